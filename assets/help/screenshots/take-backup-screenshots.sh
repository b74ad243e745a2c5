#!/bin/bash
# Takes the Restore from Backup window for the Backup and Restore help page, and (into SHOTS,
# not the help) the start-up boxes for a damaged database and a missing settings file. Needs a
# built program (BUILD, default the worktree's build/), Xvfb, xdotool and ImageMagick.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${BUILD:-$HERE/../../../build}
OUT=${OUT:-$HERE/../images}
SHOTS=${SHOTS:-/tmp/brackwen-backup-shots}
CONVERT=/usr/bin/convert
IMPORT=/usr/bin/import
DISPLAY_NO=${DISPLAY_NO:-$((600 + RANDOM % 300))}
WORK=$(mktemp -d /tmp/brackwen-shots.XXXXXX)
XVFB_PID=
APP_PID=

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$OUT" "$SHOTS"

export DISPLAY=:$DISPLAY_NO
Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
# shellcheck source=../../../tests/e2e/x11.sh
. "$HERE/../../../tests/e2e/x11.sh"
pid=
wait_display 10 || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }

make_folder() {
    local dir=$1
    mkdir -p "$dir/traps"
    cp -a "$BUILD/app/brackwen" "$BUILD/app/libcorvane.so" "$BUILD/app/brackwen.ini" "$dir/"
    cp -a "$BUILD/app/images" "$BUILD/app/text" "$BUILD/app/help" "$dir/"
    "$BUILD/datacomp/corvane-newdb" "$dir"
}

run_sql() { # dir, file, sql: the password goes to sqlcipher on its standard input only
    local pass
    pass=$(sed -n 's/^Password=//p' "$1/brackwen.ini" | head -n1 | tr -d '\r')
    pass=${pass//\'/\'\'}
    printf "PRAGMA key = '%s';\nPRAGMA cipher_page_size = 4096;\n%s\n" "$pass" "$3" | sqlcipher "$2" >/dev/null
}

start_app() {
    (cd "$1" && exec ./brackwen >"$WORK/app.log" 2>&1) &
    APP_PID=$!
    pid=$APP_PID
}

stop_app() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    pid=
}

# Stops the run with the screen kept for a person to look at.
fail() {
    "$IMPORT" -window root "$SHOTS/failed.png"
    echo "$* (screen kept in $SHOTS/failed.png)" >&2
    exit 1
}
window() { # title, seconds: the window's id once it is drawn, or the run stops
    local id
    id=$(wait_window "$1" "$2") || fail "window \"$1\" did not appear"
    wait_drawn "" 10 || fail "window \"$1\" was not drawn"
    echo "$id"
}

shoot() { # window id, file
    "$IMPORT" -window "$1" "$WORK/raw.png"
    "$CONVERT" "$WORK/raw.png" -resize '898x>' -bordercolor '#9aa88f' -border 1 -strip -colors 256 "PNG8:$2"
    echo "$2"
}

traps_sql() { # count
    local i sql="BEGIN;"
    for ((i = 1; i <= $1; i++)); do
        sql+="INSERT INTO tblTraps (TrapID, TrapType, TrapBrand, TrapSize, Treatment, Qty, Notes) VALUES ('BN-$i', 'Coil Spring', 'Duke', '1.5', 'Dyed', 6, '');"
        sql+="INSERT INTO tblCatch (CatchID, TrapType, Animal, Notes) VALUES ('C-$i', 'Coil Spring', 'Red Fox', '');"
    done
    echo "$sql INSERT INTO tblPelts (PeltID, Animal, Grade, Buyer, Qty, Price, Notes) VALUES ('P-1', 'Red Fox', 'XL', 'Fur Harvesters', 5, 42.5, ''); INSERT INTO tblAddress (AddressID, FName, LName, FullName) VALUES ('A-1', 'Ann', 'Lee', 'Ann Lee'); COMMIT;"
}

# A season's backups: two good ones, then an empty one made after a mishap.
dir=$WORK/restore
make_folder "$dir"
run_sql "$dir" "$dir/traps/corvane.mgr" "INSERT INTO tblOwner (OwnerID, LName, FName, FullName) VALUES ('Lee - 371', 'Lee', 'Sam', 'Sam Lee');"
mkdir -p "$dir/backups"
cp "$dir/traps/corvane.mgr" "$dir/backups/corvane-20261203-071500.mgr"
run_sql "$dir" "$dir/backups/corvane-20261203-071500.mgr" "$(traps_sql 40)"
cp "$dir/traps/corvane.mgr" "$dir/backups/corvane-20261210-064210.mgr"
run_sql "$dir" "$dir/backups/corvane-20261210-064210.mgr" "$(traps_sql 57)"
cp "$dir/traps/corvane.mgr" "$dir/backups/corvane-20261214-180305.mgr"
touch -d '2026-12-03 07:15' "$dir/backups/corvane-20261203-071500.mgr"
start_app "$dir"
main=$(window 'Brackwen  -  3.1.1' 30)
focus "$main" || fail "the main window does not take the keyboard"
xdotool mousemove 67 8 click 1
wait_drawn "" 5 || fail "the Utilities menu was not drawn"
# Restore from Backup is the third item from the bottom of the Utilities menu.
xdotool key --delay 150 Up Up Up Return
win=$(window 'Restore from Backup - Brackwen' 10)
shoot "$win" "$OUT/frmRestore.png"
stop_app

# The start-up box for a damaged database.
dir=$WORK/damaged
make_folder "$dir"
run_sql "$dir" "$dir/traps/corvane.mgr" "$(traps_sql 600)"
size=$(stat -c %s "$dir/traps/corvane.mgr")
printf '\xde\xad\xbe\xef%.0s' {1..64} | dd of="$dir/traps/corvane.mgr" bs=1 seek=$((size / 2048 * 1024 + 100)) conv=notrunc 2>/dev/null
start_app "$dir"
win=$(window 'Brackwen' 30)
shoot "$win" "$SHOTS/damaged-box.png"
stop_app

# The start-up box for a missing settings file.
dir=$WORK/nosettings
make_folder "$dir"
rm "$dir/brackwen.ini"
start_app "$dir"
win=$(window 'Brackwen' 30)
shoot "$win" "$SHOTS/settings-box.png"
stop_app
