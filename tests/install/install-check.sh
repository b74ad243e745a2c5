#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the application folder it gives:
# every file in place, the records private to the user who installed even under a permissive
# umask, a password of its own for each install, the library found beside the program, the
# folder relocatable, and a second install leaving the user's database and settings alone.
# usage: install-check.sh <build folder> <the build's default password>
set -u
build=$1 default_password=$2
umask 022
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/first"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }

for f in brackwen libcorvane.so brackwen.ini traps/corvane.mgr text/About.rtf "help/brackwen help.chm" \
         "help/brackwen help.chm.sha256" \
         images/velmoor.ico images/bn-02.wmf images/bn-03.jpg images/trap_01.jpg images/trap_02.jpg \
         images/Trap_05.jpg share/applications/brackwen.desktop share/icons/hicolor/48x48/apps/brackwen.png; do
    [ -e "$prefix/$f" ] || fail "missing after install: $f"
done
(cd "$prefix/help" && sha256sum --check --status "brackwen help.chm.sha256") || fail "the help file does not match its digest"
for f in brackwen.ini:600 traps:700 traps/corvane.mgr:600; do
    [ "$(stat -c %a "$prefix/${f%:*}")" = "${f#*:}" ] || fail "${f%:*} is $(stat -c %a "$prefix/${f%:*}"), not ${f#*:}"
done
# Each install's database has a random password of its own.
password_of() { sed -n 's/^Password=//p' "$1/brackwen.ini"; }
cmake --install "$build" --prefix "$work/second" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
[[ $(password_of "$prefix") =~ ^[0-9a-f]{32}$ ]] || fail "the password is not 128 random bits"
[ "$(password_of "$prefix")" != "$(password_of "$work/second")" ] || fail "two installs have the same password"
[ "$(password_of "$prefix")" != "$default_password" ] || fail "the install has the default password"
# The Debian package's files stay out: its folder.ini would send the program to a per-user folder.
[ ! -e "$prefix/folder.ini" ] && [ ! -e "$prefix/lib/brackwen" ] && [ ! -e "$prefix/bin" ] || fail "the Debian package's files were installed"
grep -q "^Exec=\"$prefix/brackwen\"" "$prefix/share/applications/brackwen.desktop" || fail "the desktop entry does not start the installed program"
head -c 16 "$prefix/traps/corvane.mgr" | grep -q "SQLite format 3" && fail "the installed database is not encrypted"

# Relocatable: moved elsewhere, the program still finds its library beside it.
moved="$work/elsewhere/Brackwen"
mkdir -p "$work/elsewhere" && mv "$prefix" "$moved"
ldd "$moved/brackwen" | grep -q "libcorvane.so => $moved/libcorvane.so" || { ldd "$moved/brackwen"; fail "libcorvane.so is not found beside the moved program"; }

# A second install over a folder in use keeps the user's data.
echo "user data" >>"$moved/traps/corvane.mgr"
echo "; user setting" >>"$moved/brackwen.ini"
before=$(md5sum "$moved/traps/corvane.mgr" "$moved/brackwen.ini")
cmake --install "$build" --prefix "$moved" >"$work/install2.log" 2>&1 || { cat "$work/install2.log"; fail "second install failed"; }
[ "$before" = "$(md5sum "$moved/traps/corvane.mgr" "$moved/brackwen.ini")" ] || fail "a second install changed the database or the settings"
echo "install check passed"
