#!/usr/bin/env bash
# Cross-builds mirazhul for another processor and runs its tests that need no
# display under user-mode emulation:
#   scripts/cross-test.sh arm64
# (Windows, run under wine, has its own: scripts/windows/test.sh.) It adds
# the architecture to this machine's packages (dpkg multiarch) and installs
# Debian's cross compiler, qemu-user-static and the development
# packages of that architecture, then builds in build/cross-ARCH: the
# program, the exactness tests of the ground and the cacti, the height,
# mesh, vector, tube, cactus, field, config and command-line tests and the
# fuzz-corpus replays, all run through qemu, then `mirazhul --help`.
#
# Emulation is many times slower than the real processor, so the exactness
# sweeps run at MIRAZHUL_SWEEP (default 0.2 here) of their random trials;
# every table of cases still runs whole. Set it to 1 for the full sweep.
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:-}
case "$arch" in
    arm64) triple=aarch64-linux-gnu; processor=aarch64; qemu=qemu-aarch64-static ;;
    *) echo "usage: scripts/cross-test.sh arm64 (for Windows: scripts/windows/test.sh)" >&2; exit 2 ;;
esac

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "cross-test: needs root to install packages" >&2; exit 1; }
    sudo=(sudo)
fi
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive

pkgs=(cmake make ca-certificates "g++-$triple" qemu-user-static
      "libglfw3-dev:$arch" "libgl-dev:$arch" "libgtest-dev:$arch" "libc6-dev:$arch"
      "libpng-dev:$arch" "libx11-dev:$arch" "libxrandr-dev:$arch")
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "cross-test: adding the $arch architecture to this machine's packages" >&2
    "${sudo[@]}" dpkg --add-architecture "$arch"
    "${apt[@]}" update -qq
fi
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "cross-test: installing ${missing[*]}" >&2
    "${apt[@]}" update -qq
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build=build/cross-$arch
mkdir -p "$build"
cat > "$build/toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $processor)
set(CMAKE_CXX_COMPILER $triple-g++)
set(CMAKE_LIBRARY_ARCHITECTURE $triple)
set(CMAKE_CROSSCOMPILING_EMULATOR $qemu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
TOOLCHAIN

tests=(test_terrain_exactness test_cacti_exactness test_height test_terrain_mesh
       test_vecmath test_tube test_cactus test_field test_config test_cmdline
       fuzz_config_replay fuzz_cmdline_replay)
jobs=${JOBS:-$(nproc)}
echo "== Cross build for $arch"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/$build/toolchain.cmake" \
      -DMIRAZHUL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target mirazhul "${tests[@]}"

echo "== Tests under $qemu"
export MIRAZHUL_SWEEP=${MIRAZHUL_SWEEP:-0.2}
# A death test's child is forked, not started afresh: an exec of the test
# would need the emulator registered with the kernel. The one death test
# that must start afresh (the terrain grid's first growth past its budget)
# is left to the native runs, and so is the save held inside its write by
# strace: under user-mode emulation the traced process is the emulator,
# whose system calls are the host's, not the emulated program's.
export GTEST_DEATH_TEST_STYLE=fast
export GTEST_FILTER=-TerrainMeshTest.ScratchArraysPastTheirBudgetSaveAndExit:Config.InPlaceSaveKilledBeforeItsWriteKeepsTheOldText
regex="^($(IFS='|'; echo "${tests[*]}"))\$"
(cd "$build" && ctest -j "$jobs" -R "$regex" --output-on-failure)

echo "== mirazhul --help under $qemu"
"$qemu" "$build/mirazhul" --help
echo "cross-test: $arch passed"
