#!/usr/bin/env bash
# A degenerate set in the window program started without a terminal (as from
# the desktop): its message is on standard output and in a message box over
# the window, and the program ends with status 1 once the box is dismissed.
#
# usage: window_message_test.sh HULLDEMO WORKDIR
set -u
program=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
rm -f "$work"/*

xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
die() { echo "FAIL: $*" >&2; exit 1; }

. "$here/private_xvfb.sh"
start_private_xvfb "$work"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

printf '0 0 0\n1 2 3\n2 4 6\n' >"$work/line.txt"
# setsid: a session of its own, with no controlling terminal.
setsid "$program" --points "$work/line.txt" </dev/null >"$work/program.out" 2>"$work/program.err" &
program_pid=$!
# The box is a second top-level window named like the program.
main=$(timeout 10 xdotool search --sync --pid "$program_pid" | head -1)
[ -n "$main" ] || die "no window of the program"
box=""
for _ in $(seq 100); do
    for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "hulldemo".*/\1/p'); do
        [ $((id)) -ne "$main" ] && box=$id
    done
    [ -n "$box" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$box" ] || die "no message box (program: $(cat "$work/program.out" "$work/program.err"))"
grep -qx 'All points are Collinear!' "$work/program.out" || die "stdout: $(cat "$work/program.out")"
kill -0 "$program_pid" 2>/dev/null || die "the program ended before the box was dismissed"
timeout 10 xdotool key --window "$box" Return
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && die "the program goes on after the box was dismissed"
wait "$program_pid"
rc=$?
program_pid=""
[ "$rc" -eq 1 ] || die "status $rc, expected 1"
echo "ok: message box shown and dismissed"
