# Driving the real program on an X display, for the end-to-end scripts (sourced, not run).
# Every wait is for a window, a file or a process, bounded by a number of seconds; a wait that
# runs out returns 1 and the caller fails the run. The caller sets $pid to the program's process
# when it has started it: a window wait gives up at once when that process has gone.

# Visible windows whose whole title matches the pattern $1, newest last.
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

program_running() { [ -z "${pid:-}" ] || kill -0 "$pid" 2>/dev/null; }

# Waits up to $2 seconds for a visible window whose whole title matches $1; prints its id.
# A window titled $3, when given, must not appear meanwhile (then prints "unwanted").
wait_window() {
    local title=$1 limit=$2 unwanted=${3:-} id
    for _ in $(seq $((limit * 10))); do
        id=$(windows_named "$title" | head -n1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        if [ -n "$unwanted" ] && [ -n "$(windows_named "$unwanted")" ]; then
            echo "unwanted"
            return 1
        fi
        program_running || return 1
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds until no visible window has the whole title $1.
wait_gone() {
    for _ in $(seq $(($2 * 10))); do
        [ -z "$(windows_named "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for a visible window of the program other than those whose ids are
# in $3 (a list); prints its id.
wait_new_window() {
    local limit=$1 known=$2 id
    for _ in $(seq $((limit * 10))); do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
            grep -qx "$id" <<<"$known" || { echo "$id"; return 0; }
        done
        program_running || return 1
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for process $1 to end; sets $status.
wait_exit() {
    local which=$1 limit=$2
    for _ in $(seq $((limit * 10))); do
        if ! kill -0 "$which" 2>/dev/null; then
            wait "$which" && status=0 || status=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for the file $1 to be written: not empty, and the same size twice.
wait_file() {
    local size last=-1
    for _ in $(seq $(($2 * 10))); do
        size=$(stat -c %s "$1" 2>/dev/null || echo 0)
        [ "$size" -gt 0 ] && [ "$size" = "$last" ] && return 0
        last=$size
        sleep 0.1
    done
    return 1
}

# The whole screen as a checksum, to see whether something was drawn.
screen_sum() { { /usr/bin/import -silent -window root rgb:- 2>/dev/null || true; } | md5sum | cut -d' ' -f1; }

# Waits up to $1 seconds for the X display to answer.
wait_display() {
    for _ in $(seq $(($1 * 10))); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A window inside the main window is no window of its own on the display: waits up to $2
# seconds for the screen to change from the checksum $1 and then hold still.
wait_drawn() {
    local before=$1 limit=$2 now last=
    for _ in $(seq $((limit * 10))); do
        now=$(screen_sum)
        [ "$now" != "$before" ] && [ "$now" = "$last" ] && return 0
        last=$now
        program_running || return 1
        sleep 0.1
    done
    return 1
}

# Gives the keyboard to window $1 and waits until it has it.
focus() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null
}

# Presses keys one after another, at a person's pace.
keys() { xdotool key --delay 250 "$@"; }

# Replaces the text of the control that has the focus and moves on with Tab.
field() { xdotool key ctrl+a; xdotool type --delay 15 -- "$1"; xdotool key Tab; }

# A copy of the application folder $1 at $2: the program, its library and settings, and the
# pictures, texts and help it has.
copy_app_folder() {
    local from=$1 to=$2 sub
    mkdir -p "$to" || return 1
    cp -a "$from/brackwen" "$from"/libcorvane.so* "$from/brackwen.ini" "$to/" || return 1
    for sub in images text help; do
        if [ -d "$from/$sub" ]; then cp -a "$from/$sub" "$to/" || return 1; fi
    done
}

# A session of the program in a throwaway folder: sets $work, a home and a runtime folder of its
# own, empties the screenshot folder $1, and kills the program ($pid) and removes $work on exit.
# It also gives the caller fail, which stops the run with a screenshot (the caller's
# "shot failed") and the program's output from $work/out; the caller sets $stage as it goes.
start_session() {
    work=$(mktemp -d)
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    mkdir -p "$1" && rm -f "$1"/*.png
    pid=
    trap end_session EXIT
    fail() {
        shot failed
        echo "FAIL (${stage:-}): $*" >&2
        [ -s "$work/out" ] && { echo "--- program output:" >&2; cat "$work/out" >&2; }
        exit 1
    }
}
end_session() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
