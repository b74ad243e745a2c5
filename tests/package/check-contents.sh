#!/usr/bin/env bash
# Looks inside the Debian package as its users' tools would: the control fields, every file with
# its owner and permissions, nothing of a user's own inside, the desktop entry, the AppStream
# metainfo, the release notes for this version, the icons, the debug symbols package, the
# hardening of every binary, and lintian.
# usage: check-contents.sh <package folder> <version> <build folder>
set -u
dir=$1 version=$2 build=$3
for tool in dpkg-deb lintian desktop-file-validate appstreamcli hardening-check; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
deb="$dir/brackwen_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "SKIP: no package was made"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Control fields; the library dependencies come from the binaries.
[ "$(dpkg-deb -f "$deb" Package)" = brackwen ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libqt6printsupport6 libsqlcipher0 libchm1; do
    [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] || fail "Depends lacks $lib: $depends"
done

# Nothing runs as the package is installed, upgraded or removed, so nothing can touch a user's files.
scripts=$(dpkg-deb -I "$deb" | grep -Eo '\b(pre|post)(inst|rm)\b' | sort -u)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"

# Every file, with owner and permissions: root's, read-only to others, executable only where meant.
dpkg-deb -c "$deb" | sed -E 's#^([^ ]+) +([^ ]+) +[0-9]+ +[-0-9]+ +[:0-9]+ +\./#\1 \2 /#' >"$work/list"
expected_exec=" /usr/bin/brackwen /usr/lib/brackwen/brackwen /usr/lib/brackwen/corvane-newdb "
while read -r mode owner path; do
    [ -n "$path" ] || { fail "cannot read a line of the file list"; continue; }
    [ "$owner" = root/root ] || fail "$path is owned by $owner"
    case $mode in
    d*) [ "$mode" = drwxr-xr-x ] || fail "$path: folder mode $mode" ;;
    -*) if [[ $expected_exec == *" $path "* ]]; then
            [ "$mode" = -rwxr-xr-x ] || fail "$path: mode $mode, expected an executable"
        else
            [ "$mode" = -rw-r--r-- ] || fail "$path: mode $mode"
        fi ;;
    *) fail "$path: unexpected entry $mode" ;;
    esac
    case ${path,,} in
    /usr/lib/brackwen/* | /usr/bin/brackwen | /usr/share/applications/* | /usr/share/icons/hicolor/* | \
        /usr/share/metainfo/* | /usr/share/man/man1/* | /usr/share/doc/brackwen/* | /usr/share/brackwen/* | /usr/ | \
        /usr/lib/ | /usr/bin/ | /usr/share/ | /usr/share/man/ | /usr/share/doc/ | /usr/share/icons/ | /) ;;
    *) fail "$path lies outside the package's folders" ;;
    esac
    case ${path,,} in
    *.mgr | */brackwen.ini | */error.log | *.lock | */traps/ | */backups/) fail "$path belongs in a user's folder, not the package" ;;
    esac
done <"$work/list"
icon_sizes="16 22 24 32 48 64 128 256 512"
icons=/usr/share/icons/hicolor/scalable/apps/brackwen.svg
for size in $icon_sizes; do icons+=" /usr/share/icons/hicolor/${size}x${size}/apps/brackwen.png"; done
for f in /usr/bin/brackwen /usr/lib/brackwen/brackwen /usr/lib/brackwen/libcorvane.so /usr/lib/brackwen/corvane-newdb \
         /usr/lib/brackwen/folder.ini /usr/share/brackwen/text/About.rtf "/usr/share/brackwen/help/brackwen help.chm" \
         /usr/share/brackwen/images/velmoor.ico /usr/share/brackwen/images/bn-02.wmf /usr/share/brackwen/images/Trap_05.jpg \
         /usr/share/applications/example.velmoor.brackwen.desktop \
         /usr/share/metainfo/example.velmoor.brackwen.metainfo.xml $icons \
         /usr/share/man/man1/brackwen.1.gz /usr/share/doc/brackwen/copyright /usr/share/doc/brackwen/changelog.gz; do
    grep -qF " $f" "$work/list" || fail "the package has no $f"
done

# The desktop entry and the metainfo as the desktop's tools read them.
dpkg-deb -x "$deb" "$work/root"
share="$work/root/usr/share"
desktop-file-validate "$share/applications/example.velmoor.brackwen.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/example.velmoor.brackwen.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$share/metainfo/example.velmoor.brackwen.metainfo.xml" ||
    fail "the metainfo has no release notes for $version"
zcat "$share/doc/brackwen/changelog.gz" | head -n1 | grep -q "^brackwen ($version) " ||
    fail "the changelog does not begin with $version"
for size in $icon_sizes; do
    file "$share/icons/hicolor/${size}x${size}/apps/brackwen.png" | grep -q "PNG image data, $size x $size" ||
        fail "the ${size}x${size} icon is not ${size}x${size}"
done

grep -q '<url type="bugtracker">http' "$share/metainfo/example.velmoor.brackwen.metainfo.xml" ||
    fail "the metainfo has no bug-tracker address"

# The debug symbols, in a package of their own found by the binaries' build IDs.
ddeb="$dir/brackwen-dbgsym_${version}_$(dpkg --print-architecture).ddeb"
if [ -f "$ddeb" ]; then
    dpkg-deb -c "$ddeb" >"$work/dbglist"
    for f in brackwen corvane-newdb libcorvane.so; do
        id=$(readelf -n "$work/root/usr/lib/brackwen/$f" | sed -n 's/.*Build ID: //p')
        [ -n "$id" ] && grep -q "/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" "$work/dbglist" ||
            fail "the debug symbols of /usr/lib/brackwen/$f are not in the dbgsym package"
    done
else
    fail "no debug symbols package"
fi

# Every binary built with Debian's hardening: hardening-check fails on a missing item. Two of its
# items raise false alarms here, and are checked another way instead:
#  - Fortify: a call to memcpy, read and the like is fortified only where the compiler knows the
#    size of its buffer; C++ code whose buffers are all Qt or standard containers has none of those
#    ("only unprotected functions found"). The printf family, which the fortified headers replace
#    whatever the buffers, must not be among the unprotected; the flag itself is looked for in every
#    compile command of the build.
#  - Control flow integrity: the linker marks a binary only when every object in it is marked, and
#    this platform's C start files (crti.o) are not; the code's landing pads are looked for, and the
#    compiler's options in the debug symbols.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
crti_marked=$(readelf -n "$(c++ -print-file-name=crti.o)" 2>/dev/null | grep -c "x86 feature: IBT" || true)
[ -f "$build/compile_commands.json" ] || fail "no compile commands in $build"
unfortified=$(awk -v src="$source" '/"command":/ { command = $0 }
    /"file":/ && index($0, src "/app/") + index($0, src "/datacomp/") + index($0, src "/shared/") > 0 &&
        command !~ /-D_FORTIFY_SOURCE=[23]/ { print $2 }' "$build/compile_commands.json" | head -n 3)
[ -z "$unfortified" ] || fail "compiled without _FORTIFY_SOURCE: $unfortified"
dpkg-deb -x "$ddeb" "$work/dbg" 2>/dev/null || true
for f in brackwen corvane-newdb libcorvane.so; do
    bin=$work/root/usr/lib/brackwen/$f
    skip=(--nofortify)
    [ "$crti_marked" -gt 0 ] || skip+=(--nocfprotection)
    hardening-check "${skip[@]}" "$bin" >"$work/hardening" 2>&1 || { cat "$work/hardening"; fail "hardening-check /usr/lib/brackwen/$f"; }
    hardening-check --verbose "$bin" >"$work/hardening" 2>&1
    if grep -q "Fortify Source functions: no" "$work/hardening"; then
        always=$(sed -n 's/^\tunprotected: //p' "$work/hardening" | grep -E '^v?(f|s|sn|d|as)?printf$|syslog')
        [ -z "$always" ] || fail "/usr/lib/brackwen/$f calls unfortified $always"
    fi
    objdump -d --no-show-raw-insn "$bin" | grep -q endbr64 || fail "/usr/lib/brackwen/$f has no control-flow landing pads"
    id=$(readelf -n "$bin" | sed -n 's/.*Build ID: //p')
    producer=$(readelf --debug-dump=info "$work/dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" 2>/dev/null |
        grep -m1 DW_AT_producer)
    for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
        [[ $producer == *" $flag"* ]] || fail "/usr/lib/brackwen/$f was not compiled with $flag: $producer"
    done
done

# lintian: no errors and no warnings; what is kept is overridden in the package with the reason.
lintian --fail-on error,warning --info "$deb" >"$work/lintian" 2>&1 || fail "lintian"
echo "--- lintian:"
cat "$work/lintian"
exit $failed
