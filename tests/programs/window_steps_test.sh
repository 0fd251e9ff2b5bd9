#!/usr/bin/env bash
# The program with --steps in a real window under a private X server, driven
# by a real pointer and keyboard (xdotool) and read back from the screen: the cube
# chosen, the step screen shows the double triangle, Right the first point
# and its horizon, a drag in the picture turns it and the wheel zooms it,
# R gives the fit back, End and Enter go on to the first view, Ctrl+C ends.
#
# usage: window_steps_test.sh HULLDEMO WORKDIR X_SCREEN
set -u
program=$1
work=$2
x_screen=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
rm -f "$work"/*

xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() { echo "FAIL: $*" >&2; [ -f "$work/program.err" ] && cat "$work/program.err" >&2; exit 1; }
pass() { echo "ok: $*"; }

. "$here/private_xvfb.sh"
start_private_xvfb "$work"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
xdo() { timeout 10 xdotool "$@" || die "xdotool $* failed"; }

"$program" --steps </dev/null >"$work/program.out" 2>"$work/program.err" &
program_pid=$!
wid=$(timeout 10 xdotool search --sync --pid "$program_pid" | head -1)
[ -n "$wid" ] || die "no window of the program"
eval "$(xdo getwindowgeometry --shell "$wid")"
scale=$((WIDTH / 640))
[ "$scale" -ge 1 ] || die "window ${WIDTH}x${HEIGHT}"
. "$here/window_picture.sh"
CYAN=00AAAA LIGHTGREY=AAAAAA WHITE=FFFFFF LIGHTRED=FF5555 YELLOW=FFFF55
start_step() { has $CYAN "$1" && has $LIGHTGREY "$1" && ! has $WHITE "$1" && ! has $LIGHTRED "$1" && ! has $YELLOW "$1"; }
first_point() { has $WHITE "$1" && has $LIGHTRED "$1"; }
# Faces of the first view come in colours that no step uses.
first_view() { has 00AA00 "$1" || has AA00AA "$1" || has AA5500 "$1" || has 0000AA "$1"; }

xdo mousemove --window "$wid" --sync $(at 150 45)
sleep 0.3
xdo click 1
xdo mousemove --window "$wid" --sync $(at 400 300)
wait_for "the cube chosen, the step screen shows the double triangle and the points to come" start_step
xdo key Right
wait_for "Right shows the first point's cross and its horizon" first_point
fitted=$(picture)
xdo mousemove --window "$wid" --sync $(at 390 300)
xdo mousedown 1
for x in 410 420 430 440 450; do
    xdo mousemove --window "$wid" --sync $(at $x 290)
    sleep 0.05
done
xdo mouseup 1
wait_for_change "a drag in the picture turns it" "$fitted"
turned=$(picture)
xdo click 4
wait_for_change "the wheel zooms it" "$turned"
xdo key r
for _ in $(seq 50); do [ "$(picture)" = "$fitted" ] && break; sleep 0.2; done
[ "$(picture)" = "$fitted" ] && pass "R gives the fitted picture back" || fail "R: not the fitted picture"
xdo key End
sleep 0.3
xdo key Return
wait_for "End and Enter go on to the first view" first_view

xdo key ctrl+c
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "Ctrl+C did not end the program"
else
    wait "$program_pid"
    status=$?
    [ "$status" = 0 ] && pass "Ctrl+C ends with status 0" || fail "Ctrl+C ended with status $status"
fi
program_pid=""

[ "$failures" = 0 ] || exit 1
echo "all checks passed"
