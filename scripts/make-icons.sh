#!/usr/bin/env bash
# Redraws mirazhul's icons from the program's own geometry and writes them
# into the tree, where they are committed:
#   data/icons/hicolor/scalable/apps/ID.svg     drawn by tools/make_icon.cpp
#   data/icons/hicolor/NxN/apps/ID.png          N = 48, 64, 128, 256
#   src/app/icon_pixels.cpp                     the window icon, 48 and 64
# Run it after a change to the world code that shows in the icon (the test
# icon_svg_is_current says so). Needs rsvg-convert (librsvg2-bin) and
# ImageMagick's convert, installed here when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
id=invalid.mirazhul.Mirazhul

missing=()
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v convert >/dev/null || missing+=(imagemagick)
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

# The window icon: each size's pixels as rows of RGBA bytes, top row first.
pixels() {  # NAME SIZE
    echo "const unsigned char $1[$2 * $2 * 4] = {"
    convert "$icons/${2}x${2}/apps/$id.png" -depth 8 rgba:- | od -An -v -tu1 -w16 |
        sed -E 's/^ +//; s/ +/, /g; s/^/    /; s/$/,/'
    echo "};"
}
{
    echo "// app/icon_pixels.cpp -- the window icon's pixels, written by scripts/make-icons.sh"
    echo "// from data/icons/hicolor: do not edit, run the script again."
    echo '#include "app/icon.h"'
    echo
    pixels kIconPixels48 48
    echo
    pixels kIconPixels64 64
} >src/app/icon_pixels.cpp
echo "icons written: $icons, src/app/icon_pixels.cpp"
