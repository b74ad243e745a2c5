#!/usr/bin/env bash
# Installs the Debian package into a throwaway root with dpkg and starts it as a new user would,
# on a virtual X display with a home folder of its own:
#   1. the first start lays out the user's folder and asks for the profile;
#   2. reinstalling and upgrading leave the folder as it was, and the next start goes straight to
#      the main window;
#   3. removing and purging the package leave the folder as it was;
#   4. a folder that has a database but has lost its settings file gets the default password back.
# Skipped (77) where dpkg, xvfb-run or xdotool is missing.
# usage: install-check.sh <package folder> <version> <the build's default password> <newdb tool>
#                         <addowner tool> <screenshot folder>
set -u

dir=$1 version=$2 default_password=$3 newdb=$4 addowner=$5 shots=$6

if [ -z "${BRACKWEN_PACKAGE_DISPLAY:-}" ]; then
    for tool in dpkg dpkg-deb xvfb-run xdotool; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
    done
    deb="$dir/brackwen_${version}_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || { echo "SKIP: no package was made"; exit 77; }
    if [ "$(id -u)" -ne 0 ] && ! command -v fakeroot >/dev/null; then
        echo "SKIP: not root and fakeroot is missing"
        exit 77
    fi
    exec env BRACKWEN_PACKAGE_DISPLAY=1 xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM XDG_DATA_HOME
deb="$dir/brackwen_${version}_$(dpkg --print-architecture).deb"

# shellcheck source=../e2e/x11.sh
. "$(dirname "$0")/../e2e/x11.sh"
start_session "$shots"

stage=install
shot() { /usr/bin/import -window root "$shots/$stage-$1.png" 2>/dev/null; }

# dpkg on a root of its own, with nothing else installed there.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
dpkg_root() {
    local as=()
    [ "$(id -u)" -ne 0 ] && as=(fakeroot)
    "${as[@]}" dpkg --root="$root" --force-depends --force-not-root "$@" >>"$work/dpkg.log" 2>&1 ||
        { cat "$work/dpkg.log"; fail "dpkg $*"; }
}

folder="$HOME/.local/share/brackwen"
profile_title='Brackwen - 3\.1\.1'
main_title='Brackwen  -  3\.1\.1'


# Starts the launcher the way the desktop entry does, from some other folder.
launch() {
    (cd / && exec "$root/usr/bin/brackwen") >"$work/out" 2>&1 &
    pid=$!
}
exit_from_main() {
    local win
    win=$(wait_window "$main_title" 5) || fail "the main window is not there"
    focus "$win" || fail "the main window does not take the keyboard"
    keys alt+f Up Return
    wait_exit "$pid" 20 || fail "File, Exit did not end the program"
    pid=
    [ "$status" -eq 0 ] || fail "exit status $status"
}
# Everything in a user's folder: names, kinds, modes, link targets and contents.
snapshot() {
    (cd "$1" && find . -printf '%p %y %m %l\n' | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort)
}
password_of() { sed -n 's/^Password=//p' "$1"; }

dpkg_root -i "$deb"
[ -x "$root/usr/lib/brackwen/brackwen" ] || fail "dpkg did not install the program"

stage=first-start
usr_before=$(snapshot "$root/usr")
launch
win=$(wait_window "$profile_title" 60) || fail "the first-use profile window did not appear"
shot profile
# Docks match the window to its menu entry by the window's class.
startup_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/example.velmoor.brackwen.desktop")
[ -n "$startup_class" ] && [[ $(xprop -id "$win" WM_CLASS) == *"\"$startup_class\"" ]] ||
    fail "the window's class ($(xprop -id "$win" WM_CLASS)) is not the menu entry's ($startup_class)"
# The folder is laid out and the program works in it.
[ "$(stat -c %a "$folder")" = 700 ] || fail "the user's folder is not owner-only"
[ "$(stat -c %a "$folder/brackwen.ini")" = 600 ] || fail "brackwen.ini is not owner-only"
password=$(password_of "$folder/brackwen.ini")
[[ $password =~ ^[0-9a-f]{32}$ ]] || fail "the new database password is not a fresh random one"
[ "$password" != "$default_password" ] || fail "the new database has the default password"
grep -q '^WebAddress=http' "$folder/brackwen.ini" || fail "brackwen.ini has no web address"
[ -s "$folder/traps/corvane.mgr" ] || fail "no database in the user's folder"
head -c 16 "$folder/traps/corvane.mgr" | grep -q "SQLite format 3" && fail "the user's database is not encrypted"
[ "$(stat -c %a "$folder/traps/corvane.mgr")" = 600 ] || fail "the database is readable by others"
[ -d "$folder/backups" ] || fail "no backups folder"
for name in brackwen libcorvane.so images text help; do
    case $name in
    brackwen | libcorvane.so) target=$root/usr/lib/brackwen/$name ;;
    *) target=$root/usr/share/brackwen/$name ;;
    esac
    [ "$(readlink "$folder/$name")" = "$target" ] || fail "$name is not linked to the program's files"
done
[ -e "$folder/brackwen.lock" ] || fail "the running copy holds no lock in the user's folder"
[ "$(readlink "/proc/$pid/cwd")" = "$(realpath "$folder")" ] || fail "the program does not work in the user's folder"
[ "$usr_before" = "$(snapshot "$root/usr")" ] || fail "the first start changed the installed files"

focus "$win" || fail "the profile window does not take the keyboard"
for text in 'Lindqvist' 'Maren' '14 Alder Road' 'Ely' 'MN' '55731' 'maren@example.org'; do
    field "$text"
done
keys alt+s
box=$(wait_window 'Record Saved Successfully' 10) || fail "the profile was not saved"
focus "$box" || fail "the saved box does not take the keyboard"
keys Return
wait_window "$main_title" 30 >/dev/null || fail "the main window did not follow the splash"
shot main
exit_from_main
[ ! -e "$folder/error.log" ] || fail "an error was logged: $(cat "$folder/error.log")"

stage=upgrade
before=$(snapshot "$folder")
dpkg_root -i "$deb"
[ "$before" = "$(snapshot "$folder")" ] || fail "reinstalling changed the user's folder"
# The same package as a newer version.
dpkg-deb -R "$deb" "$work/next" || fail "cannot unpack the package"
sed -i 's/^Version: .*/Version: '"$version"'.1/' "$work/next/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/next" "$work/next.deb" >/dev/null || fail "cannot repack the package"
dpkg_root -i "$work/next.deb"
[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Version}' brackwen)" = "$version.1" ] || fail "the upgrade did not happen"
[ "$before" = "$(snapshot "$folder")" ] || fail "upgrading changed the user's folder"

stage=second-start
launch
wait_window "$main_title" 60 "$profile_title" >/dev/null || fail "the second start did not go straight to the main window"
shot main
exit_from_main
[ "$(password_of "$folder/brackwen.ini")" = "$password" ] || fail "the settings changed"

stage=remove
before=$(snapshot "$folder")
dpkg_root --remove brackwen
[ ! -e "$root/usr/lib/brackwen" ] || fail "removing left the program's folder behind"
[ "$before" = "$(snapshot "$folder")" ] || fail "removing changed the user's folder"
dpkg_root --purge brackwen
[ "$before" = "$(snapshot "$folder")" ] || fail "purging changed the user's folder"

# A user who kept a database made with the default password but lost the settings file. The
# folder is given by XDG_DATA_HOME and the database's names are in other letter case.
stage=lost-settings
dpkg_root -i "$deb"
export XDG_DATA_HOME="$work/data"
folder="$XDG_DATA_HOME/brackwen"
mkdir -p "$folder"
printf '[Database]\nPassword=%s\n' "$default_password" >"$folder/brackwen.ini"
"$newdb" "$folder" >/dev/null && "$addowner" "$folder" || fail "cannot make the kept database"
mv "$folder/traps/corvane.mgr" "$folder/traps/Corvane.mgr" && mv "$folder/traps" "$folder/Traps"
rm "$folder/brackwen.ini"
launch
wait_window "$main_title" 60 "$profile_title" >/dev/null || fail "the kept database was not opened"
[ "$(readlink "/proc/$pid/cwd")" = "$(realpath "$folder")" ] || fail "the program does not work in \$XDG_DATA_HOME/brackwen"
[ "$(password_of "$folder/brackwen.ini")" = "$default_password" ] ||
    fail "the settings were not written with the default password"
[ "$(stat -c %a "$folder/brackwen.ini")" = 600 ] || fail "brackwen.ini is not owner-only"
[ ! -e "$folder/traps" ] || fail "a second database was made beside the kept one"
exit_from_main
echo "PASS"
