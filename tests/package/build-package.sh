#!/usr/bin/env bash
# Makes the Debian package from the build folder, as the package target does, into a folder of
# the tests' own. Skipped (77) where the Debian tools that compute the dependencies are missing.
# usage: build-package.sh <build folder> <package folder>
set -u
build=$1 out=$2
for tool in cpack dpkg-shlibdeps dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
rm -rf "$out" && mkdir -p "$out"
(cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$out") >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; echo "FAIL: cpack could not make the package" >&2; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls -l "$out"; echo "FAIL: expected one package" >&2; exit 1; }
echo "made ${debs[0]##*/}"
