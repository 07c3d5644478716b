#!/usr/bin/env bash
# Builds the Debian package of mirazhul: mirazhul_VERSION_ARCH.deb in the
# build directory (build/package unless given), and prints its path.
#   scripts/package.sh [BUILD_DIR]
# The program goes to /usr/games, the rest of the install tree under /usr;
# it is built with Debian's hardening flags and stripped, and its
# dependencies are computed from the binary.
# The package is reproducible: built again from the same commit, in any
# build directory, from a git checkout or from a copy without git, it is
# the same bytes. Its times are the latest changelog entry's, and the paths
# of the source and of the build directory are kept out of the binary.
# The zip for 64-bit Windows: scripts/windows/package.sh; the folder and zip
# for a static web host: scripts/package.sh web (scripts/web/package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = windows ] && { echo "package.sh: the Windows zip is made by scripts/windows/package.sh" >&2; exit 2; }
[ "${1:-}" = web ] && exec scripts/web/package.sh
build=${1:-build/package}
scripts/deps.sh package

# The changelog is in every copy of the source; git's history is not.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH
mkdir -p "$build"
buildPath=$(cd "$build" && pwd -P)

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# dpkg-buildflags maps the source directory (the working directory) to ".";
# the build directory, given last so that it counts first, maps to one name
# wherever it is.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$CXXFLAGS -ffile-prefix-map=$buildPath=build"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# Given on the command line, not through the environment, which only a
# build directory's first configuration reads: a directory built before
# takes today's flags too.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRAZHUL_TESTS=OFF -DMIRAZHUL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DMIRAZHUL_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/mirazhul_*.deb
