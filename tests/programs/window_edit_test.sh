#!/usr/bin/env bash
# The program with --edit in a real window under a private X server, driven
# by a real pointer and keyboard (xdotool) and read back from the screen and
# the files it saves: hovering outside the cube lights the faces a point
# there sees and inside lights none, a click adds a point, a drag moves it
# and the picture follows (the point outside the cube, so a vertex of the
# hull), Ctrl+Z and Ctrl+Y undo and redo the drag, S saves
# points-N.txt, Enter goes on to the first view with the edited hull.
#
# usage: window_edit_test.sh HULLDEMO WORKDIR X_SCREEN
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

printf '0 0 0\n40 0 0\n0 40 0\n40 40 0\n0 0 40\n40 0 40\n0 40 40\n40 40 40\n' > "$work/cube.txt"
# S saves in the working directory.
cd "$work" || exit 1
"$program" --edit --points cube.txt --hull edited.off </dev/null >program.out 2>program.err &
program_pid=$!
wid=$(timeout 10 xdotool search --sync --pid "$program_pid" | head -1)
[ -n "$wid" ] || die "no window of the program"
eval "$(xdo getwindowgeometry --shell "$wid")"
scale=$((WIDTH / 640))
[ "$scale" -ge 1 ] || die "window ${WIDTH}x${HEIGHT}"
. "$here/window_picture.sh"
# wait_for_file NAME: until the program has written it.
wait_for_file() {
    for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.2; done
    fail "no $1 saved"
    return 1
}

CYAN=00AAAA YELLOW=FFFF55
hull_shown() { has $CYAN "$1"; }
lit() { has $CYAN "$1" && has $YELLOW "$1"; }
unlit() { has $CYAN "$1" && ! has $YELLOW "$1"; }
first_view() { has 00AA00 "$1" || has AA00AA "$1" || has AA5500 "$1" || has 0000AA "$1"; }

wait_for "the edit screen shows the cube's hull" hull_shown
# The picture's middle is the cube's centre: a point there is inside.
xdo mousemove --window "$wid" --sync $(at 427 287)
wait_for "hovering inside lights no face" unlit
xdo mousemove --window "$wid" --sync $(at 225 120)
wait_for "hovering outside lights the faces a point there sees" lit
before=$(picture)
xdo mousemove --window "$wid" --sync $(at 230 450)
sleep 0.3
xdo click 1
wait_for_change "a click adds a point" "$before"
added=$(picture)
xdo mousedown 1
for x in 240 250 260 270; do
    xdo mousemove --window "$wid" --sync $(at $x 450)
    sleep 0.05
done
xdo mouseup 1
wait_for_change "a drag moves the point and the picture follows" "$added"
xdo key s
wait_for_file points-1.txt
xdo key ctrl+z
xdo key s
wait_for_file points-2.txt
xdo key ctrl+y
xdo key s
wait_for_file points-3.txt
[ "$(wc -l < points-1.txt)" = 9 ] && pass "the click added one point" || fail "points-1.txt: $(cat points-1.txt)"
head -8 points-1.txt | cmp -s - cube.txt && pass "the cube's points kept" || fail "points-1.txt: $(cat points-1.txt)"
[ "$(tail -1 points-1.txt)" != "$(tail -1 points-2.txt)" ] && pass "Ctrl+Z takes the drag back" ||
    fail "after Ctrl+Z the point is where the drag left it"
cmp -s points-1.txt points-3.txt && pass "Ctrl+Y makes the drag again" || fail "after Ctrl+Y: $(tail -1 points-3.txt)"
xdo key Return
wait_for "Enter goes on to the first view" first_view
for _ in $(seq 50); do [ -s edited.off ] && break; sleep 0.2; done
grep -q "^$(tail -1 points-3.txt)\$" edited.off && pass "the hull written is the edited points'" ||
    fail "the dragged point is not in edited.off"

xdo key ctrl+c
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "Ctrl+C did not end the program"
program_pid=""

[ "$failures" = 0 ] || exit 1
echo "all checks passed"
