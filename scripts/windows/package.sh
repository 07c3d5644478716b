#!/usr/bin/env bash
# Makes the zip a Windows user unpacks and runs:
#   scripts/windows/package.sh
# build/cross-windows/mirazhul-VERSION-windows-x86_64.zip, holding one folder
# of that name with mirazhul.exe (cross-built by scripts/windows/build.sh,
# static and stripped, its icon and version inside), the same program as
# the screensaver mirazhul.scr, README.txt (the short one for Windows users,
# packaging/windows/README.txt) and LICENSE.txt, and in licences/ the licences of what the program carries
# within it: GLFW, libpng, zlib and mingw-w64's runtime. Prints its path.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/cross-windows
scripts/windows/build.sh mirazhul >&2

version=$(sed -n 's/^project(mirazhul VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=mirazhul-$version-windows-x86_64
stage=$build/zip/$name
rm -rf "$build/zip" "$build/$name.zip"
mkdir -p "$stage/licences"
x86_64-w64-mingw32-strip -o "$stage/mirazhul.exe" "$build/mirazhul.exe"
cp "$stage/mirazhul.exe" "$stage/mirazhul.scr"
# Texts with Windows' line ends, for any editor there.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf packaging/windows/README.txt "$stage/README.txt"
crlf LICENSE "$stage/LICENSE.txt"
crlf "$(ls -d "$build"/deps/src/glfw3-*/LICENSE.md | head -n 1)" "$stage/licences/GLFW.txt"
crlf "$(ls -d "$build"/deps/src/libpng1.6-*/LICENSE | head -n 1)" "$stage/licences/libpng.txt"
crlf /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/licences/zlib.txt"
crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/mingw-w64.txt"
touch -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)" "$stage" "$stage"/* "$stage"/licences/*
(cd "$build/zip" && zip -q -X -r "../$name.zip" "$name")
echo "$build/$name.zip"
