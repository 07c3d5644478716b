#!/usr/bin/env bash
# Redraws mirazhul's icons from the program's own geometry and writes them
# into the tree, where they are committed:
#   data/icons/hicolor/scalable/apps/ID.svg     drawn by tools/make_icon.cpp
#   data/icons/hicolor/NxN/apps/ID.png          N = 48, 64, 128, 256
#   data/icons/hicolor/NxN/apps/ID.png          N = 16, 24, 32, drawn for
#                                               their size (make_icon --size=N)
# The window icon is the 16, 24, 32, 48 and 64 pixel PNGs, built into the
# program as they are (cmake/embed.cmake).
# Run it after a change to the world code that shows in the icon (the test
# icon_svg_is_current says so). Needs rsvg-convert (librsvg2-bin), installed
# here when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
id=invalid.mirazhul.Mirazhul

missing=()
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
fi
scripts/deps.sh run

cmake -S . -B build/icons -DCMAKE_BUILD_TYPE=Release -DMIRAZHUL_TESTS=OFF -DMIRAZHUL_BENCH=OFF >/dev/null
cmake --build build/icons -j "$(nproc)" --target mirazhul_make_icon >/dev/null

icons=data/icons/hicolor
mkdir -p "$icons/scalable/apps"
build/icons/mirazhul_make_icon >"$icons/scalable/apps/$id.svg"
for n in 48 64 128 256; do
    mkdir -p "$icons/${n}x${n}/apps"
    rsvg-convert -w "$n" -h "$n" "$icons/scalable/apps/$id.svg" -o "$icons/${n}x${n}/apps/$id.png"
done

for n in 16 24 32; do
    mkdir -p "$icons/${n}x${n}/apps"
    build/icons/mirazhul_make_icon --size="$n" | rsvg-convert -w "$n" -h "$n" -o "$icons/${n}x${n}/apps/$id.png"
done

echo "icons written: $icons"
