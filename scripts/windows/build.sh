#!/usr/bin/env bash
# Cross-builds mirazhul for 64-bit Windows on Debian with mingw-w64:
#   scripts/windows/build.sh [TARGET...]     (default: the program alone)
# It installs Debian's mingw-w64 compiler (the POSIX-threads one) and
# mingw-w64's zlib (scripts/deps.sh windows), fetches the Debian source packages of GLFW and libpng
# (adding a deb-src entry for the archive this machine already uses) and
# googletest's source from its Debian package, builds them once as static
# libraries into build/cross-windows/deps, then builds the given targets in
# build/cross-windows: one mirazhul.exe that needs no DLL beside it.
# scripts/windows/test.sh and scripts/windows/package.sh call it.
set -euo pipefail
cd "$(dirname "$0")/../.."
triple=x86_64-w64-mingw32
build=build/cross-windows
deps=$PWD/$build/deps
jobs=${JOBS:-$(nproc)}

scripts/deps.sh "${WINDOWS_DEPS:-windows}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)

mkdir -p "$deps/src"
cat > "$build/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple $deps/prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib as a static library too, not its DLL's import library.
set(ZLIB_LIBRARY /usr/$triple/lib/libz.a)
set(ZLIB_INCLUDE_DIR /usr/$triple/include)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINDOWS_EMULATOR:-wine})
TOOLCHAIN
toolchain=$PWD/$build/toolchain.cmake

# The Debian source package $1, unpacked once into deps/src; prints its tree.
source_package() {
    local have
    have=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1)
    if [ -z "$have" ]; then
        if ! apt-get source --print-uris -qq "$1" 2>/dev/null | grep -q "^'"; then
            # Sources from the main archive this machine already uses (its
            # security suite serves none).
            local mirror keyring
            mirror=$({ grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}'
                       grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | awk '{print $2}'; } |
                     grep -v security | grep -i debian | head -n 1)
            # The same key as the binary entries of that archive, if they name one.
            keyring=$(grep -h '^Signed-By:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' |
                      head -n 1)
            echo "deb-src ${keyring:+[signed-by=$keyring] }${mirror:-http://deb.debian.org/debian} bookworm main" |
                "${sudo[@]}" tee /etc/apt/sources.list.d/mirazhul-sources.list >/dev/null
            "${apt[@]}" update -qq >&2
        fi
        (cd "$deps/src" && apt-get source -qq "$1" >/dev/null 2>&1) ||
            { echo "windows/build.sh: apt-get source $1 failed" >&2; exit 1; }
        have=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1)
    fi
    echo "$have"
}

# Builds the CMake project in $2 once, statically, into deps/prefix.
static_dependency() {
    local name=$1 tree=$2; shift 2
    [ -e "$deps/$name.done" ] && return
    echo "== Dependency $name for Windows" >&2
    cmake -S "$tree" -B "$deps/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DBUILD_SHARED_LIBS=OFF \
          "$@" >/dev/null
    cmake --build "$deps/build-$name" -j "$jobs" >/dev/null
    cmake --install "$deps/build-$name" >/dev/null
    touch "$deps/$name.done"
}

glfw_tree=$(source_package glfw3)
png_tree=$(source_package libpng1.6)
static_dependency glfw "$glfw_tree" -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
static_dependency libpng "$png_tree" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
static_dependency googletest /usr/src/googletest -DINSTALL_GTEST=ON -DBUILD_GMOCK=OFF

echo "== Cross build for Windows" >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DMIRAZHUL_BENCH=OFF ${WINDOWS_CMAKE_ARGS:-} >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(mirazhul)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
