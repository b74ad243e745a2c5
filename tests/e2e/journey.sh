#!/usr/bin/env bash
# A trapper's first session with the real program, on a virtual X display, from a fresh
# application folder with an empty database: the first-use profile, the splash, two traps,
# a catch, two fur sales, an address, the fur sales report exported to PDF, File, Exit.
# Then the database is read back with the sqlcipher command-line tool.
# usage: journey.sh <application folder> <newdb tool> <screenshot folder>
set -u

appdir=$1 newdb=$2 shots=$3

if [ -z "${BRACKWEN_E2E_DISPLAY:-}" ]; then
    exec env BRACKWEN_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM
# Prices are typed with a decimal point; the C locale reads them that way.
export LC_ALL=C.UTF-8

# shellcheck source=x11.sh
. "$(dirname "$0")/x11.sh"
start_session "$shots"

stage=starting

shot_count=0
shot() { # name: for a person to look at afterwards
    shot_count=$((shot_count + 1))
    /usr/bin/import -window root "$shots/$(printf %02d "$shot_count")-$1.png" 2>/dev/null
}


# The version in the captions, from the build's version header beside the application folder.
version=$(sed -n 's/^#define BRACKWEN_VERSION "\(.*\)"$/\1/p' "$appdir/../generated/BrackwenVersion.h")
[ -n "$version" ] || fail "no version in $appdir/../generated/BrackwenVersion.h"
main_title="Brackwen  -  ${version//./\\.}"
saved_title='Record Saved Successfully'

# Tab walks through a date picker's day, month and year before it leaves it.
skip_date() { keys Tab Tab Tab; }

main_window() {
    local id
    id=$(wait_window "$main_title" "${1:-10}") || fail "the main window is not there"
    focus "$id" || fail "the main window does not take the keyboard"
}

# Gives the main window the keys $2... and waits for the window they open inside it; $1 says
# what it is for the failure message.
open_inside() {
    local what=$1 before
    shift
    main_window
    wait_drawn "" 5 || fail "the screen does not hold still before $what"
    before=$(screen_sum)
    keys "$@"
    wait_drawn "$before" 15 || fail "$what did not open"
}

# Answers the box that follows a save: y adds another record, n closes the window.
answer_saved() {
    local box
    if ! box=$(wait_window "$saved_title" 10); then
        # A failed check shows a box titled with the program's name instead.
        wait_window 'Brackwen' 1 >/dev/null && fail "the entry was refused by a check ($1)"
        fail "no \"$saved_title\" box after saving ($1)"
    fi
    shot "saved-$1"
    focus "$box" || fail "the \"$saved_title\" box does not take the keyboard ($1)"
    keys "$2"
    wait_gone "$saved_title" 10 || fail "the \"$saved_title\" box stayed ($1)"
    # The box gave the keyboard back to nothing in particular; the window must be active again
    # for the next record's date picker to take Tab as it should.
    [ "$2" = y ] && main_window
}

# A folder without its pictures or documents would still run; a person would see the gaps.
for f in images/velmoor.ico images/bn-02.wmf images/bn-03.jpg text/About.rtf; do
    [ -e "$appdir/$f" ] || fail "the application folder has no $f"
done

app="$work/app"
copy_app_folder "$appdir" "$app" || fail "cannot copy the program"
"$newdb" "$app" >/dev/null || fail "cannot make the database"

(cd / && exec "$app/brackwen") >"$work/out" 2>&1 &
pid=$!

stage="first-use profile"
win=$(wait_window "Brackwen - ${version//./\\.}" 60) || fail "the profile window did not appear"
shot profile
focus "$win" || fail "the profile window does not take the keyboard"
# Last name, first name, address, city, state, postal code, email; blanks around to be trimmed.
for text in '  Lindqvist  ' '  Maren ' ' 14 Alder Road ' ' Ely  ' ' MN ' ' 55731 ' ' maren@example.org '; do
    field "$text"
done
shot profile-filled
keys alt+s
box=$(wait_window "$saved_title" 10) || fail "no \"Profile Information Saved! \" box"
focus "$box" || fail "the saved box does not take the keyboard"
keys Return

stage=splash
wait_gone "$saved_title" 10 || fail "the saved box stayed"
wait_new_window 20 "" >/dev/null || fail "no window followed the profile"
wait_drawn "" 5 || fail "the splash was not drawn"
shot splash
wait_window "$main_title" 20 >/dev/null || fail "the main window did not follow the splash"
main_window
wait_drawn "" 5 || fail "the main window was not drawn"
shot main

stage="File, Traps"
open_inside "File, Traps" alt+f Return
shot traps
field 'Coil Spring'
field 'Duke'
field '1.5'
field '  Dyed and waxed  '
skip_date
field '12'
keys alt+s
answer_saved trap-1 y
field 'Bodygrip'
field 'Belisle'
field '330 - Mag'
field 'Boiled'
skip_date
field '4'
shot traps-second
keys alt+s
answer_saved trap-2 n

stage="File, Catches, Add Catch Records"
open_inside "File, Catches, Add Catch Records" alt+f Down Return Return
shot catch
field 'Coil Spring'
field 'Duke'
field '1.5'
field '  Willow creek  '
field 'Dirt hole'
skip_date
field 'Fox urine'
field 'Red Fox'
keys alt+s
answer_saved catch n

stage="File, Fur Sales"
open_inside "File, Fur Sales" alt+f Down Down Return
shot pelts
field 'Red Fox'
field 'One'
field '  Hollis Fur Co  '
field '3'
field '45.50'
keys alt+s
answer_saved pelt-1 y
field 'Beaver'
field 'Two'
field 'North Star Pelts'
field '2'
field '30.25'
keys alt+s
answer_saved pelt-2 n

stage="File, Address List"
open_inside "File, Address List" alt+f Up Up Return
shot address
field '  Ada  '
field 'Korhonen'
field '9 Birch Lane'
field 'Tower'
field 'MN'
field '55790'
keys alt+s
answer_saved address n

stage="Reports, Fur Sale Records"
open_inside "Reports, Fur Sale Records" alt+r Down Return
shot report
keys alt+e
dialog=$(wait_window 'Export to PDF' 10) || fail "Export's access key opened no file dialog"
shot export-dialog
pdf="$work/fursales.pdf"
focus "$dialog" || fail "the file dialog does not take the keyboard"
xdotool key ctrl+a
xdotool type --delay 15 -- "$pdf"
keys Return
wait_gone 'Export to PDF' 10 || fail "the file dialog stayed"
wait_file "$pdf" 10 || fail "no PDF was written"
text=$(pdftotext -layout "$pdf" -) || fail "pdftotext cannot read the PDF"
grep -q 'Fur Sales Report' <<<"$text" || fail "the PDF has no report title"
grep -q 'Maren Lindqvist' <<<"$text" || fail "the PDF is not titled with the owner's name"
grep -Eq 'Total:[[:space:]]+\$75\.75' <<<"$text" || fail "the PDF does not show the total \$75.75: $text"
shot after-export

stage="File, Exit"
main_window
keys alt+f Up Return
wait_exit "$pid" 20 || fail "File, Exit did not end the program"
pid=
[ "$status" -eq 0 ] || fail "exit status $status"
[ ! -e "$app/error.log" ] || fail "an error was logged: $(cat "$app/error.log")"

stage="database"
# The password comes from the settings and goes to sqlcipher on its standard input only.
password=$(sed -n 's/^[Pp]assword=//p' "$app/brackwen.ini" | head -n1)
sql() {
    {
        echo ".output /dev/null"
        printf "PRAGMA key = '%s';\n" "${password//\'/\'\'}"
        echo "PRAGMA cipher_page_size = 4096;"
        echo ".output stdout"
        echo ".separator |"
        echo "$1"
    } | sqlcipher "$app/traps/corvane.mgr" 2>&1
}
expect() { # query, expected rows
    local got
    got=$(sql "$1")
    [ "$got" = "$2" ] || fail "$1
expected:
$2
got:
$got"
}
expect "SELECT TrapID, TrapType, TrapBrand, TrapSize, '[' || Treatment || ']', Qty FROM tblTraps ORDER BY ID;" \
"BN-1|Coil Spring|Duke|1.5|[Dyed and waxed]|12
BN-2|Bodygrip|Belisle|330 - Mag|[Boiled]|4"
expect "SELECT CatchID, TrapType, TrapBrand, TrapSize, '[' || Location || ']', SetType, Bait, Animal FROM tblCatch;" \
"C-1|Coil Spring|Duke|1.5|[Willow creek]|Dirt hole|Fox urine|Red Fox"
expect "SELECT PeltID, Animal, Grade, '[' || Buyer || ']', Qty, printf('%.2f', Price) FROM tblPelts ORDER BY ID;" \
"P-1|Red Fox|One|[Hollis Fur Co]|3|45.50
P-2|Beaver|Two|[North Star Pelts]|2|30.25"
expect "SELECT AddressID, '[' || FName || ']', LName, City, State, Zip, FullName FROM tblAddress;" \
"A-1|[Ada]|Korhonen|Tower|MN|55790|Ada Korhonen"
expect "SELECT '[' || LName || ']', '[' || FName || ']', '[' || Address || ']', '[' || City || ']', State, Zip, Email, FullName FROM tblOwner;" \
"[Lindqvist]|[Maren]|[14 Alder Road]|[Ely]|MN|55731|maren@example.org|Maren Lindqvist"

echo "PASS: journey (screenshots in $shots)"
