#!/usr/bin/env bash
# The Windows program as a person uses it, under wine:
#   scripts/windows/smoke.sh PATH/mirazhul.exe
# with DISPLAY on an X server with a window manager and WINEPREFIX a wine
# prefix of its own (scripts/windows/test.sh makes both). It checks
# `mirazhul.exe --version`; then, with no settings file in the profile
# folder, starts a flight in a scratch folder, raises the mountains' height
# with I, takes a picture with P (in the Pictures folder, removed again),
# ends the run with Escape and checks the exit status, the picture and the
# settings file the run left in the profile folder; then ends another run,
# once it flies, with Ctrl+C and checks its save.
set -euo pipefail
exe=$(realpath "$1")
: "${DISPLAY:?needs an X server}" "${WINEPREFIX:?needs a wine prefix of its own}"
fail() { echo "windows smoke: $*" >&2; [ -n "${work:-}" ] && tail -c 2000 "$work/err" >&2; exit 1; }

version=$(wine "$exe" --version </dev/null 2>/dev/null | tr -d '\r' | head -n 1)
case "$version" in mirazhul\ [0-9]*) echo "windows smoke: $version" ;; *) fail "--version said '$version'" ;; esac

profile=$(wine cmd /c echo %USERPROFILE% </dev/null 2>/dev/null | tr -d '\r')
cfg=$(winepath -u "$profile" 2>/dev/null)/.mirazhul.cfg
rm -f "$cfg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && exec wine "$exe" </dev/null >"$work/out" 2>"$work/err") &
run=$!

# Waits up to $2 seconds for the command $1 to succeed.
waitFor() {
    local end=$(( $(date +%s) + $2 ))
    until eval "$1" >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$end" ] || return 1
        sleep 0.3
    done
}
# Waits up to $2 seconds for the process $1 to end; kills it if it does not.
waitForEnd() {
    local end=$(( $(date +%s) + $2 ))
    while kill -0 "$1" 2>/dev/null; do
        [ "$(date +%s)" -lt "$end" ] || { kill -9 "$1" 2>/dev/null; return 1; }
        sleep 0.3
    done
}
waitFor "xdotool search --name '^mirazhul\$'" 60 || fail "no window"
window=$(xdotool search --name '^mirazhul$' | head -n 1)
waitFor "grep -q 'mtnH=6-26' '$work/out'" 60 || fail "no status line"
xdotool windowfocus --sync "$window"
xdotool key i
waitFor "grep -q 'mtnH=6-27' '$work/out'" 30 || fail "I did not raise the mountains"
xdotool key p
# The picture goes to the user's Pictures folder; the console names it.
waitFor "grep -q 'screenshot: ' '$work/out'" 30 || fail "P wrote no picture"
shown=$(tr '\r' '\n' <"$work/out" | sed -n 's/^screenshot: //p' | head -n 1)
picture=$(winepath -u "$shown" 2>/dev/null)
case "$shown" in *Pictures*) ;; *) fail "the picture is not in the Pictures folder: $shown" ;; esac
[ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the picture is no PNG"
rm -f "$picture"
xdotool key Escape
waitForEnd "$run" 60 || fail "the run did not end within 60 s of Escape"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "the run ended with status $status"
grep -qx 'mountainMaxH 27.00000' "$cfg" || fail "the settings were not saved to $cfg"
[ "$(wc -l <"$cfg")" -eq 12 ] || fail "the settings file is not twelve lines"
echo "windows smoke: flew, changed a setting, took $shown, saved $profile\\.mirazhul.cfg"

# Ctrl+C in the console (wine hands SIGINT to the program as one) ends the
# run as Escape does: status 0 and the settings saved. Wine makes the
# Ctrl+C thread inside its SIGINT handler, which can deadlock a process
# that the signal interrupts while it is itself making threads (seen in
# about one run of eight at the start, when the first field's workers are
# made). Windows makes that thread from outside the process. So the signal
# is sent once the run is flying, a key handled by its frame loop seen on
# the console, and over a desert without cacti, whose field is then built
# on the frame loop's own thread: no thread is made while it flies.
: >"$work/out"
(cd "$work" && exec wine "$exe" --cactus-hue=0.5 --cactus-freq=0 </dev/null >"$work/out" 2>"$work/err") &
run=$!
waitFor "grep -q 'cactusHue=0.500' '$work/out'" 60 || fail "no status line for the Ctrl+C run"
window=$(xdotool search --name '^mirazhul$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key i
waitFor "grep -q 'mtnH=6-28' '$work/out'" 30 || fail "the Ctrl+C run is not flying"
kill -INT "$run"
waitForEnd "$run" 60 || fail "the run did not end within 60 s of Ctrl+C"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "Ctrl+C ended the run with status $status"
grep -qx 'cactusHue 0.50000' "$cfg" || fail "Ctrl+C ended the run without saving the settings"
grep -qx 'mountainMaxH 28.00000' "$cfg" || fail "Ctrl+C ended the run without saving the settings"
echo "windows smoke: Ctrl+C ended a run with its settings saved"
