#!/usr/bin/env bash
# Cross-builds mirazhul for 64-bit Windows (scripts/windows-build.sh) and
# runs it under wine, on an X server of its own (Xvfb, 1920x1080, since wine
# fits windows to the screen) with openbox:
#   scripts/cross-test.sh windows
# First the unit tests that need none of Linux's tools, through ctest with
# wine as the emulator, then the program as a person uses it: started with
# no settings file, a key changes a setting, P writes a picture, Escape ends
# the run with the settings saved in the profile folder. Everything runs in
# a wine prefix of its own in build/cross-windows/wine, made anew each time.
#
# The exactness sweeps run at MIRAZHUL_SWEEP (default 0.2 here) of their
# random trials, as under emulation; every table of cases still runs whole.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/cross-windows
start=$(date +%s)

tests=(test_terrain_exactness test_cacti_exactness test_height test_terrain_mesh test_vecmath
       test_tube test_cactus test_field test_cmdline test_camera test_keys test_panel test_font
       test_bombs test_explosion test_autopilot test_gamepad test_capture test_batch
       test_windows_saves)
WINDOWS_EXTRA_PKGS="wine64 libgl1-mesa-dri xvfb xauth openbox xdotool procps" \\
WINDOWS_EMULATOR="$PWD/$build/wine-run" scripts/windows-build.sh mirazhul "${tests[@]}"

# The private prefix and display. wineserver is started persistent and
# apart from ctest: one that lingers after a program ends would hold ctest's
# output pipe for seconds after every test.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
cleanup() {
    wineserver -k 2>/dev/null || true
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
wineboot -i >/dev/null 2>&1
# Windows of wine's own, not the window manager's: closing one would
# otherwise wait for openbox to agree.
wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -p </dev/null >/dev/null 2>&1 &
echo "== wine prefix ready after $(( $(date +%s) - start )) s"

# The emulator ctest runs each test through: wine's output goes to a file,
# so that no helper process of wine keeps ctest's pipe, and comes back
# without its carriage returns.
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

echo "== Unit tests under wine"
export MIRAZHUL_SWEEP=${MIRAZHUL_SWEEP:-0.2}
jobs=${JOBS:-$(nproc)}
regex="^($(IFS='|'; echo "${tests[*]}"))\$"
(cd "$build" && ctest -j "$jobs" -R "$regex" --output-on-failure)

echo "== mirazhul.exe under wine"
scripts/windows-smoke.sh "$build/mirazhul.exe"
echo "cross-test: windows passed in $(( $(date +%s) - start )) s"
