#!/usr/bin/env bash
# The launcher's care of each user's folder. The package's files are installed into a throwaway
# root, the program itself replaced by a stand-in that notes where and how it was started; each
# case prepares a home folder, starts /usr/bin/brackwen as an ordinary user from another folder
# with no terminal (and no display unless the case gives one), and checks what the launcher
# said, whether it started the program, what the user's folder holds, and that nothing was
# written outside the user's folder. Run as root, the cases run as a user of their own; the
# cases that need a folder of another user are skipped when not run as root.
# usage: launcher-check.sh <build folder> <default password> <version>
set -u
build=$1 default_password=$2 version=$3
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
failed=0
case=setup
fail() { echo "FAIL [$case]: $*" >&2; failed=1; }

root=$work/root
cmake --install "$build" --component deb --prefix "$root/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cannot install the package's files" >&2; exit 1; }
lib=$root/usr/lib/brackwen share=$root/usr/share/brackwen
newdb=$lib/corvane-newdb
cat >"$lib/brackwen" <<'EOF'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$LAUNCH_LOG"
EOF
chmod 755 "$lib/brackwen"

if [ "$(id -u)" -eq 0 ]; then
    user=65534 other=65533
    as=(setpriv "--reuid=$user" "--regid=$user" --clear-groups)
else
    user=$(id -u) other=
    as=()
fi
own() { [ -z "$other" ] || chown -R "$user:$user" "$@"; }
logs=$work/logs
mkdir -p "$logs" && own "$logs"

# Everything under the work folder but the user's folder (with the folders above it that it
# makes) and the stand-in's notes.
outside() {
    find "$work" -path "${folder%/.local/share/brackwen}/.local" -prune -o -path "$folder" -prune -o \
        -path "$logs" -prune -o -path "$root" -prune -o \
        -printf '%p %y %m %u %s %l\n' | LC_ALL=C sort
}
snapshot() { (cd "$1" && find . -printf '%p %y %m %u %l\n' | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
password_of() { sed -n 's/^Password=//p' "$1"; }

# A new home folder for the case; the user's folder is $folder.
new_home() {
    home=$work/home-$case
    mkdir -p "$home" "$work/start-$case" && own "$home" "$work/start-$case"
    folder=$home/.local/share/brackwen
    env_extra=()
}
# Starts the launcher as the user: $status, $said (stderr and stdout), $started (the stand-in's
# notes: its folder, then its arguments; empty when the program was not started).
launch() {
    local before
    before=$(outside)
    rm -f "$logs/started"
    said=$(cd "$work/start-$case" && "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LAUNCH_LOG="$logs/started" \
        "${env_extra[@]}" "$root/usr/bin/brackwen" "$@" </dev/null 2>&1)
    status=$?
    started=$(cat "$logs/started" 2>/dev/null)
    [ "$before" = "$(outside)" ] || { fail "something was written outside the user's folder:"; diff <(echo "$before") <(outside) >&2; }
    return 0
}
expect_refused() { # message pattern
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [[ $said == *"brackwen: "$1* ]] || fail "said \"$said\", expected \"$1\""
    [ -z "$started" ] || fail "the program was started"
}
expect_started() {
    [ "$status" -eq 0 ] || fail "exit status $status: $said"
    [ "$(head -n1 <<<"$started")" = "$(realpath "$folder" 2>/dev/null)" ] || fail "the program was not started in the user's folder: $started"
}
expect_laid_out() {
    [ "$(stat -c '%a %u' "$folder")" = "700 $user" ] || fail "the folder is $(stat -c '%a %u' "$folder")"
    [ "$(stat -c %a "$folder/brackwen.ini")" = 600 ] || fail "brackwen.ini is not owner-only"
    [ "$(stat -c %a "$folder/traps/corvane.mgr" 2>/dev/null)" = 600 ] || fail "the database is missing or not owner-only"
    [ -d "$folder/backups" ] || fail "no backups folder"
    for name in brackwen libcorvane.so; do
        [ "$(readlink "$folder/$name")" = "$lib/$name" ] || fail "$name is not linked to $lib"
    done
    for name in images text help; do
        [ "$(readlink "$folder/$name")" = "$share/$name" ] || fail "$name is not linked to $share"
    done
}
# A database made with the build's default password, in folder $1.
kept_database() {
    mkdir -p "$1" && printf '[Database]\nPassword=%s\n' "$default_password" >"$1/brackwen.ini" &&
        "$newdb" "$1" && rm "$1/brackwen.ini" && own "$1"
}

for case in new-folder mode-0755 read-only-folder symlinked-traps backups-only backups-without-settings \
    unenterable-folder writable-by-others foreign-folder foreign-settings read-only-home version-and-help \
    shown-in-a-window; do
    new_home
    case $case in
    new-folder) # two users get folders of their own with different passwords
        launch
        expect_started
        expect_laid_out
        first=$(password_of "$folder/brackwen.ini")
        [[ $first =~ ^[0-9a-f]{32}$ ]] || fail "the password is not 128 random bits: $first"
        [ "$first" != "$default_password" ] || fail "the new database has the default password"
        case=new-folder-2 new_home
        launch
        expect_started
        [ "$(password_of "$folder/brackwen.ini")" != "$first" ] || fail "two users got the same password"
        ;;
    mode-0755) # made owner-only; an outdated link is made again
        launch && chmod 755 "$folder" && ln -sfn /usr/lib/brackwen/images "$folder/images"
        launch
        expect_started
        expect_laid_out
        ;;
    read-only-folder) # a complete folder is left exactly as it is
        launch && chmod 500 "$folder"
        before=$(snapshot "$folder")
        launch
        expect_started
        [ "$before" = "$(snapshot "$folder")" ] || fail "the read-only folder was changed"
        ;;
    symlinked-traps) # a database through a linked traps/ gets the default password, no new one
        kept_database "$home/kept"
        mkdir -p "$folder" && ln -s ../../../kept/traps "$folder/traps" && own "$home"
        launch
        expect_started
        [ "$(password_of "$folder/brackwen.ini")" = "$default_password" ] || fail "the kept database was given another password"
        [ "$(ls "$home/kept/traps")" = corvane.mgr ] || fail "another database was made"
        ;;
    backups-only | backups-without-settings) # a lost database with backups: nothing new is made
        mkdir -p "$folder/backups" && echo kept >"$folder/backups/corvane-20261201-101010.mgr"
        [ $case = backups-only ] && printf '[Database]\nPassword=kept\n' >"$folder/brackwen.ini"
        chmod -R go= "$folder" && own "$home"
        launch
        expect_started
        [ ! -e "$folder/traps" ] || fail "a new empty database was made beside the backups"
        if [ $case = backups-only ]; then
            [ "$(password_of "$folder/brackwen.ini")" = kept ] || fail "the settings were changed"
        else
            [ ! -e "$folder/brackwen.ini" ] || fail "a password the backups do not have was written"
        fi
        ;;
    unenterable-folder)
        mkdir -p "$folder" && own "$home" && chmod 000 "$folder"
        launch
        expect_refused "cannot open your folder $folder"
        chmod 700 "$folder"
        [ -z "$(ls -A "$folder")" ] || fail "something was written in the folder"
        ;;
    writable-by-others)
        mkdir -p "$folder" && own "$home" && chmod 777 "$folder"
        launch
        expect_refused "others can change $folder"
        ;;
    foreign-folder | foreign-settings)
        [ -n "$other" ] || { echo "SKIP [$case]: needs root"; continue; }
        if [ $case = foreign-folder ]; then
            # XDG_DATA_HOME pointing into a folder another user prepared.
            folder=$work/prepared/brackwen
            env_extra=(XDG_DATA_HOME="$work/prepared")
            kept_database "$folder" && printf '[Database]\nPassword=hers\n' >"$folder/brackwen.ini"
            chown -R "$other:$other" "$work/prepared" && chmod 755 "$work/prepared" "$folder"
            before=$(snapshot "$folder")
            launch
            expect_refused "$folder belongs to another user"
            [ "$before" = "$(snapshot "$folder")" ] || fail "the other user's folder was changed"
        else
            launch && chown "$other" "$folder/brackwen.ini"
            launch
            expect_refused "$folder/brackwen.ini belongs to another user"
        fi
        ;;
    read-only-home)
        chmod 500 "$home"
        launch
        expect_refused "cannot make the folder $home/.local/share"
        ;;
    version-and-help) # print and end before anything is laid out, with no display
        launch --version
        [ "$status" -eq 0 ] && [ "$said" = "Brackwen $version" ] || fail "--version said \"$said\" ($status)"
        launch --help
        [ "$status" -eq 0 ] && [[ $said == Usage:* ]] || fail "--help said \"$said\" ($status)"
        [ -z "$started" ] || fail "the program was started"
        [ ! -e "$home/.local" ] || fail "the folder was laid out"
        ;;
    shown-in-a-window) # started from the menu: the message goes to the program's error window too
        mkdir -p "$folder" && own "$home" && chmod 777 "$folder"
        env_extra=(DISPLAY=:99)
        launch
        [ "$status" -eq 1 ] && [[ $said == "brackwen: others can change"* ]] || fail "said \"$said\" ($status)"
        [ "$(sed -n 2p <<<"$started")" = --launch-error ] && [[ $(sed -n 3p <<<"$started") == *"others can change $folder"* ]] ||
            fail "the message was not shown in a window: $started"
        ;;
    esac
done
[ $failed -eq 0 ] && echo "launcher check passed"
exit $failed
