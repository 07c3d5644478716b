#!/usr/bin/env bash
# The Windows program as a person uses it, under wine:
#   scripts/windows/smoke.sh PATH/mirazhul.exe
# with DISPLAY on an X server with a window manager and WINEPREFIX a wine
# prefix of its own (scripts/windows/test.sh makes both). It checks
# that the program is a windowed one (no console of its own), that
# `mirazhul.exe --version` answers, from cmd too and into a file there;
# then, with no settings file, starts a flight in a scratch folder, raises
# the mountains' height with I, takes a picture with P (in the Pictures
# folder, removed again), goes full screen and back with Alt+Enter, ends
# the run with Escape and checks the exit status, the picture and the
# settings file the run left in the application data folder; then, with a
# settings file of an older version in the profile folder, ends another run
# as Windows' log-off does (wine's end of session) and checks that the old
# file was moved and the run saved. Last, mirazhul.scr beside the program:
# /s flies until a key and saves nothing, /c says where its options are.
set -euo pipefail
exe=$(realpath "$1")
: "${DISPLAY:?needs an X server}" "${WINEPREFIX:?needs a wine prefix of its own}"
fail() { echo "windows smoke: $*" >&2; [ -n "${work:-}" ] && tail -c 2000 "$work/err" >&2; exit 1; }

subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | grep '^Subsystem')
case "$subsystem" in *"(Windows GUI)"*) ;; *) fail "the program is not a windowed one: $subsystem" ;; esac
version=$(wine "$exe" --version </dev/null 2>/dev/null | tr -d '\r' | head -n 1)
case "$version" in mirazhul\ [0-9]*) echo "windows smoke: $version" ;; *) fail "--version said '$version'" ;; esac
winexe=$(winepath -w "$exe" 2>/dev/null)
fromCmd=$(wine cmd /c "$winexe" --version </dev/null 2>/dev/null | tr -d '\r' | head -n 1)
[ "$fromCmd" = "$version" ] || fail "--version from cmd said '$fromCmd'"
drive=$(winepath -u 'C:\' 2>/dev/null)
rm -f "$drive/v.txt"
wine cmd /c "$winexe" --version '>' 'C:\v.txt' </dev/null >/dev/null 2>&1 || true
[ "$(head -n 1 "$drive/v.txt" 2>/dev/null | tr -d '\r')" = "$version" ] || fail "--version > v.txt in cmd wrote no line"
rm -f "$drive/v.txt"
echo "windows smoke: a windowed program; --version answers from cmd, and into a file there"

profile=$(wine cmd /c echo %USERPROFILE% </dev/null 2>/dev/null | tr -d '\r')
appData=$(wine cmd /c echo %APPDATA% </dev/null 2>/dev/null | tr -d '\r')
oldCfg=$(winepath -u "$profile" 2>/dev/null)/.mirazhul.cfg
cfg=$(winepath -u "$appData" 2>/dev/null)/mirazhul/mirazhul.cfg
rm -f "$cfg" "$oldCfg"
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
# Alt+Enter: full screen (the whole of the X server's screen) and back.
size() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'; }
screen=$(xdotool getdisplaygeometry | tr ' ' x)
windowed=$(size)
xdotool key alt+Return
waitFor '[ "$(size)" = "$screen" ]' 30 || fail "Alt+Enter did not go full screen ($(size), screen $screen)"
xdotool key alt+Return
waitFor '[ "$(size)" = "$windowed" ]' 30 || fail "Alt+Enter did not come back to the window ($(size))"
xdotool key Escape
waitForEnd "$run" 60 || fail "the run did not end within 60 s of Escape"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "the run ended with status $status"
grep -qx 'mountainMaxH 27.00000' "$cfg" || fail "the settings were not saved to $cfg"
[ "$(wc -l <"$cfg")" -eq 12 ] || fail "the settings file is not twelve lines"
echo "windows smoke: flew, changed a setting, took $shown, full screen and back with Alt+Enter, saved $appData\\mirazhul\\mirazhul.cfg"

# Logging off: a windowed program hears of it as the end of the session,
# which wine's wineboot --end-session sends; the run ends as Escape ends it,
# status 0 and the settings saved. Its settings come from a file of an
# older version in the profile folder, which moves to the application data
# folder at the start.
mv "$cfg" "$oldCfg"
: >"$work/out"
(cd "$work" && exec wine "$exe" --cactus-hue=0.5 </dev/null >"$work/out" 2>"$work/err") &
run=$!
waitFor "grep -q 'cactusHue=0.500' '$work/out'" 60 || fail "no status line for the log-off run"
grep -q 'mtnH=6-27' "$work/out" || fail "the old profile's settings file was not read"
[ ! -e "$oldCfg" ] && [ -e "$cfg" ] || fail "the old settings file was not moved to $cfg"
wineboot --end-session </dev/null >/dev/null 2>&1 &
waitForEnd "$run" 60 || fail "the run did not end within 60 s of the session's end"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "the session's end ended the run with status $status"
grep -qx 'cactusHue 0.50000' "$cfg" || fail "the session's end ended the run without saving the settings"
grep -qx 'mountainMaxH 27.00000' "$cfg" || fail "the session's end lost the moved settings"
echo "windows smoke: the old settings file moved to AppData; log-off ended a run with its settings saved"

# The screensaver: /s flies full screen and the first key ends it, with
# status 0 and the settings file untouched.
scr=$(dirname "$exe")/mirazhul.scr
[ -x "$scr" ] || [ -f "$scr" ] || fail "no mirazhul.scr beside the program"
before=$(cat "$cfg")
(cd "$work" && exec wine "$scr" /S </dev/null >"$work/out" 2>"$work/err") &
run=$!
waitFor "xdotool search --name '^mirazhul\$'" 60 || fail "mirazhul.scr /S showed no window"
window=$(xdotool search --name '^mirazhul$' | head -n 1)
waitFor '[ "$(size)" = "$screen" ]' 30 || fail "mirazhul.scr /S is not full screen ($(size))"
sleep 2   # past the time in which the pointer only comes to rest
xdotool windowfocus --sync "$window"
xdotool key space
waitForEnd "$run" 60 || fail "mirazhul.scr /S did not end on a key"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "mirazhul.scr /S ended with status $status"
[ "$(cat "$cfg")" = "$before" ] || fail "mirazhul.scr /S changed the settings file"
echo "windows smoke: mirazhul.scr /S flew full screen, ended on a key and saved nothing"

# /c: a message box that says where the options are set; no argument at
# all asks the same.
for request in /c ""; do
    (cd "$work" && exec wine "$scr" $request </dev/null >"$work/out" 2>"$work/err") &
    run=$!
    waitFor "xdotool search --name '^mirazhul screensaver\$'" 60 || fail "mirazhul.scr $request showed no message"
    box=$(xdotool search --name '^mirazhul screensaver$' | head -n 1)
    xdotool windowfocus --sync "$box"
    xdotool key Return
    waitForEnd "$run" 30 || fail "mirazhul.scr $request did not end when its message was closed"
    status=0
    wait "$run" || status=$?
    [ "$status" -eq 0 ] || fail "mirazhul.scr $request ended with status $status"
done
echo "windows smoke: mirazhul.scr /c and no argument say where the options are set"
