#!/usr/bin/env bash
# Starts the real program from a temporary copy of the application folder and drives it.
# usage: run-app.sh <exit|second-copy|missing-database> <application folder> <newdb tool> <addowner tool>
set -u

case_name=$1 appdir=$2 newdb=$3 addowner=$4

# Everything below runs on one virtual display of its own.
if [ -z "${BRACKWEN_E2E_DISPLAY:-}" ]; then
    exec env BRACKWEN_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=x11.sh
. "$(dirname "$0")/x11.sh"

press() { # window, keys...
    local id=$1
    shift
    focus "$id" || fail "window $id does not take the keyboard"
    keys "$@"
}

app="$work/app"
copy_app_folder "$appdir" "$app" || fail "cannot copy the program"
if [ "$case_name" != missing-database ]; then
    "$newdb" "$app" >/dev/null || fail "cannot make the database"
    "$addowner" "$app" || fail "cannot store the owner profile"
fi

start_copy() { (cd / && exec "$app/brackwen") >"$work/out.$1" 2>&1 & pids+=($!); }

# The version in the captions, from the build's version header beside the application folder.
version=$(sed -n 's/^#define BRACKWEN_VERSION "\(.*\)"$/\1/p' "$appdir/../generated/BrackwenVersion.h")
[ -n "$version" ] || fail "no version in $appdir/../generated/BrackwenVersion.h"
main_title="Brackwen  -  ${version//./\\.}"
case "$case_name" in
exit)
    # A copy killed outright leaves its lock behind; the next start must not be refused.
    start_copy 0
    wait_window "$main_title" 60 >/dev/null || fail "the main window did not appear"
    kill -9 "${pids[0]}"
    wait "${pids[0]}" 2>/dev/null
    [ -e "$app/brackwen.lock" ] || fail "no instance lock was taken"
    start_copy 1
    pid=${pids[1]}
    win=$(wait_window "$main_title" 60) || fail "the main window did not appear after a killed copy"
    # Started from /, it works in its own folder.
    [ "$(readlink "/proc/$pid/cwd")" = "$(realpath "$app")" ] || fail "the current folder is not the application folder"
    press "$win" alt+f Up Return
    wait_exit "$pid" 20 || fail "File, Exit did not end the program"
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ ! -e "$app/brackwen.lock" ] || fail "the instance lock was left behind"
    [ ! -e "$app/error.log" ] || fail "an error was logged: $(cat "$app/error.log")"
    ;;
second-copy)
    start_copy 1
    first=${pids[0]}
    wait_window "$main_title" 60 >/dev/null || fail "the first copy's main window did not appear"
    start_copy 2
    second=${pids[1]}
    box=$(wait_window 'Brackwen' 30) || fail "the second copy showed no message"
    press "$box" Return
    wait_exit "$second" 15 || fail "the second copy did not end"
    [ "$status" -eq 0 ] || fail "second copy's exit status $status"
    kill -0 "$first" 2>/dev/null || fail "the first copy ended as well"
    ;;
missing-database)
    start_copy 1
    pid=${pids[0]}
    box=$(wait_window ' ERROR - DATABASE NOT FOUND' 30) || fail "no database message"
    xdotool search --onlyvisible --name "^${main_title}\$" >/dev/null 2>&1 && fail "the main window was shown"
    press "$box" Return
    wait_exit "$pid" 15 || fail "the program did not end"
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ ! -e "$app/error.log" ] || fail "an error was logged"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
