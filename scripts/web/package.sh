#!/usr/bin/env bash
# Makes the web build's folder for any static host, and a zip of it:
#   scripts/package.sh web    (or scripts/web/package.sh)
# build/web-package/mirazhul-VERSION-web/ holds index.html, mirazhul.js,
# mirazhul.wasm, favicon.png (the program's 48-pixel icon) and LICENSE.txt;
# beside it mirazhul-VERSION-web.zip. Built with Debian's emscripten
# (emcmake cmake) in build/web. Prints the folder's path, then the sizes of
# the wasm and the JavaScript, plain and gzipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh web
build=build/web
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null 2>&1
cmake --build "$build" -j "$(nproc)" >/dev/null

version=$(sed -n 's/^project(mirazhul VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=mirazhul-$version-web
out=build/web-package
stage=$out/$name
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage"
cp "$build/index.html" "$build/mirazhul.js" "$build/mirazhul.wasm" "$build/favicon.png" "$stage/"
cp LICENSE "$stage/LICENSE.txt"
touch -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)" "$stage" "$stage"/*
(cd "$out" && zip -q -X -r "$name.zip" "$name")
echo "$stage"
for f in mirazhul.wasm mirazhul.js; do
    echo "$f: $(wc -c <"$stage/$f") bytes, $(gzip -9 -c "$stage/$f" | wc -c) gzipped" >&2
done
