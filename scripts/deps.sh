#!/usr/bin/env bash
# Installs the Debian packages mirazhul needs that are missing.
#   scripts/deps.sh run    what building and running the program needs
#   scripts/deps.sh package  that, plus what building the Debian package needs
#   scripts/deps.sh test   all of that, plus what the test suite and benchmarks
#                          need (the desktop-file, AppStream, manual page and
#                          package checkers among them)
#   scripts/deps.sh windows  what cross-building for Windows needs (mingw-w64,
#                          its zlib, the tools that fetch and unpack Debian's
#                          source packages, googletest's source, zip)
#   scripts/deps.sh windows-test  that, plus wine, Xvfb, openbox and xdotool
#                          for running the Windows build's tests
#   scripts/deps.sh web    what the web build and its browser tests need:
#                          emscripten, chromium, node and npm (npm only where
#                          no npm is there: a node from elsewhere brings its own)
set -euo pipefail

run_pkgs=(cmake make g++ pkg-config libglfw3-dev libgl-dev libx11-dev libxrandr-dev libgl1-mesa-dri libpng-dev)
test_pkgs=(libgtest-dev libbenchmark-dev xvfb xauth openbox wmctrl xdotool x11-utils
           imagemagick clang libclang-rt-14-dev procps strace
           desktop-file-utils appstream man-db lintian x11-xkb-utils xscreensaver
           ffmpeg dosfstools exfatprogs exfat-fuse)
package_pkgs=(dpkg-dev file)
windows_pkgs=(cmake make ca-certificates dpkg-dev xz-utils g++-mingw-w64-x86-64-posix
              binutils-mingw-w64-x86-64 libz-mingw-w64-dev googletest zip)
windows_test_pkgs=(wine wine64 libgl1-mesa-dri xvfb xauth openbox xdotool procps unzip)
web_pkgs=(cmake make emscripten chromium nodejs zip)
command -v npm >/dev/null || web_pkgs+=(npm)

pkgs=("${run_pkgs[@]}")
case "${1:-run}" in
    package) pkgs+=("${package_pkgs[@]}") ;;
    test)    pkgs+=("${package_pkgs[@]}" "${test_pkgs[@]}") ;;
    windows) pkgs=("${windows_pkgs[@]}") ;;
    windows-test) pkgs=("${windows_pkgs[@]}" "${windows_test_pkgs[@]}") ;;
    web)     pkgs=("${web_pkgs[@]}") ;;
esac

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "mirazhul: installing ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "mirazhul: please install as root: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
