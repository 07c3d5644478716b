#!/usr/bin/env bash
# Builds the Debian package of mirazhul: mirazhul_VERSION_ARCH.deb in the
# build directory (build/package unless given), and prints its path.
#   scripts/package.sh [BUILD_DIR]
# The program goes to /usr/games, the rest of the install tree under /usr;
# it is built with Debian's hardening flags and stripped, and its
# dependencies are computed from the binary.
#
#   scripts/package.sh windows
# builds the zip for 64-bit Windows instead (scripts/windows-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = windows ] && exec scripts/windows-package.sh
build=${1:-build/package}
scripts/deps.sh package

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRAZHUL_TESTS=OFF -DMIRAZHUL_BENCH=OFF \
    -DMIRAZHUL_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/mirazhul_*.deb
