#!/usr/bin/env bash
# Cross-builds mirazhul for 64-bit Windows (scripts/windows/build.sh) and
# runs it under wine, on an X server of its own (Xvfb, 1920x1080, since wine
# fits windows to the screen) with openbox:
#   scripts/windows/test.sh
# First the unit tests that need none of Linux's tools, through ctest with
# wine as the emulator, in a wine prefix of its own (build/cross-windows/
# wine); then the zip (scripts/windows/package.sh) is unpacked and its
# program used as a person uses it, in another fresh prefix: --version,
# then started with no settings file, a key changes a setting, P writes a
# picture, Escape ends the run with the settings saved in the profile folder
# (scripts/windows/smoke.sh). Both prefixes are made anew each time; in
# them a program that crashes ends instead of waiting in wine's debugger.
#
# The exactness sweeps run at MIRAZHUL_SWEEP (default 0.2 here) of their
# random trials, as under emulation; every table of cases still runs whole.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/cross-windows
start=$(date +%s)

# The emulator ctest runs each test through: wine's output goes to a file,
# so that no helper process of wine keeps ctest's pipe, and comes back
# without its carriage returns.
mkdir -p "$build"
cat >"$build/wine-run" <<'RUN'
#!/bin/sh
out=$(mktemp)
wine "$@" >"$out" 2>&1 </dev/null
rc=$?
tr -d '\r' <"$out"
rm -f "$out"
exit $rc
RUN
chmod +x "$build/wine-run"

export WINDOWS_DEPS=windows-test
WINDOWS_EMULATOR="$PWD/$build/wine-run" scripts/windows/build.sh all

# The display, and a private wine prefix for the tests and another for the
# zip. wineserver is started persistent and apart from ctest: one that
# lingers after a program ends would hold ctest's output pipe for seconds
# after every test.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
prefixes=()
cleanup() {
    for p in "${prefixes[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null || true; done
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
}
trap cleanup EXIT
read -r display < <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp -noreset 2>/dev/null & echo "$!" >"$build/xvfb.pid")
xvfb=$(cat "$build/xvfb.pid")
export DISPLAY=:$display
openbox --sm-disable >/dev/null 2>&1 &
wm=$!

# Makes a fresh prefix in $1 and points WINEPREFIX at it.
freshPrefix() {
    export WINEPREFIX=$1
    rm -rf "$WINEPREFIX"
    prefixes+=("$WINEPREFIX")
    wineboot -i >/dev/null 2>&1
    # Windows of wine's own, not the window manager's: closing one would
    # otherwise wait for openbox to agree.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -p </dev/null >/dev/null 2>&1 &
}
freshPrefix "$PWD/$build/wine"
echo "== wine prefix ready after $(( $(date +%s) - start )) s"

echo "== Unit tests under wine"
export MIRAZHUL_SWEEP=${MIRAZHUL_SWEEP:-0.2}
# The two tests that point HOME elsewhere to see where a dying run saved:
# the Windows program's settings file is in the profile folder, wherever
# HOME points (the saving itself is checked there by test_windows_saves).
export GTEST_FILTER=-HeightTest.CraterListPastItsBudgetSavesAndExits:TerrainMeshTest.ScratchArraysPastTheirBudgetSaveAndExit
jobs=${JOBS:-$(nproc)}
(cd "$build" && ctest -j "$jobs" --output-on-failure)

echo "== The zip, unpacked into a fresh prefix"
zip=$(scripts/windows/package.sh)
rm -rf "$build/unpacked"
mkdir -p "$build/unpacked"
unzip -q "$zip" -d "$build/unpacked"
readme=$(ls "$build"/unpacked/*/README.txt)
head -n 1 "$readme" | grep -q '^mirazhul for Windows' || { echo "cross-test: README.txt is not the Windows one" >&2; exit 1; }
! grep -q -e '\./play' -e 'apt-get' -e '\.png' "$readme" || { echo "cross-test: README.txt speaks of Linux or a picture" >&2; exit 1; }
# The program's icon holds the small sizes drawn for them, each the PNG
# committed for its size (an entry's width byte: 0 stands for 256).
ico=$build/generated/mirazhul.ico
widths=$(for i in 0 1 2 3 4 5 6; do od -An -tu1 -j $((6 + 16 * i)) -N 1 "$ico"; done | tr -s ' \n' ' ')
[ "$widths" = " 16 24 32 48 64 128 0 " ] || { echo "cross-test: the icon's sizes are$widths" >&2; exit 1; }
for n in 16 24 32; do
    png=data/icons/hicolor/${n}x${n}/apps/invalid.mirazhul.Mirazhul.png
    offset=$(od -An -tu4 -j $((6 + 16 * (n / 8 - 2) + 12)) -N 4 "$ico" | tr -d ' ')
    cmp -s -n "$(wc -c <"$png")" -i "$offset:0" "$ico" "$png" ||
        { echo "cross-test: the icon's ${n}px image is not $png" >&2; exit 1; }
done
# The version resource's copyright, its year the changelog's (UTF-16 in
# the program, so every byte is matched with a zero byte after it).
year=$(dpkg-parsechangelog -l packaging/changelog -S Date | awk '{print $4}')
pattern=$(printf 'Copyright \251 %s The mirazhul authors' "$year" | od -An -tx1 | tr -s ' \n' ' ' |
          sed 's/ \([0-9a-f][0-9a-f]\)/\\x\1\\x00/g; s/ $//')
LC_ALL=C grep -qaP "$pattern" "$build/mirazhul.exe" ||
    { echo "cross-test: no LegalCopyright of $year in the program" >&2; exit 1; }
freshPrefix "$PWD/$build/wine-zip"
scripts/windows/smoke.sh "$build"/unpacked/*/mirazhul.exe
echo "cross-test: windows passed in $(( $(date +%s) - start )) s"
