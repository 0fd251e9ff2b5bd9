#!/usr/bin/env bash
# What the window costs while the program waits for input, and how fast a
# button lights up: runs the program under a private Xvfb, brings it to each
# waiting state with a real pointer and keyboard (xdotool), and reads the
# processor time of its threads over SECONDS in each.
#
# usage: window_idle.sh HULLDEMO POINTER_LATENCY WORKDIR [SECONDS]
set -u
program=$1
latency=$2
work=$3
seconds=${4:-10}
mkdir -p "$work"

xvfb_pid=""
program_pid=""
# The program first, while its X server still runs: one that loses its
# server on the way out can hang in its own clean-up.
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$program_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
die() { echo "window_idle: $*" >&2; exit 1; }

. "$(dirname "$0")/../../tests/programs/private_xvfb.sh"
start_private_xvfb "$work"
# No sound card here: the dummy driver's thread stands in for one, and the
# program's main thread is reported on its own as well.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" </dev/null >"$work/program.out" 2>&1 &
program_pid=$!
wid=$(timeout 10 xdotool search --sync --pid "$program_pid" | head -1)
[ -n "$wid" ] || die "no window"
sleep 1

xdo() { timeout 10 xdotool "$@" || die "xdotool $* failed"; }
move() { xdo mousemove --window "$wid" --sync $("$latency" at "$wid" "$1" "$2"); }
click() { move "$1" "$2"; sleep 0.2; xdo click 1; sleep 0.3; }

# Nanoseconds on a processor: every thread of the program, and its main thread.
cpu_all() { cat /proc/"$program_pid"/task/*/schedstat | awk '{ t += $1 } END { printf "%d\n", t }'; }
cpu_main() { awk '{ print $1 }' /proc/"$program_pid"/task/"$program_pid"/schedstat; }
measure() {
    sleep 1
    local a0 m0 a1 m1
    a0=$(cpu_all); m0=$(cpu_main)
    sleep "$seconds"
    a1=$(cpu_all); m1=$(cpu_main)
    awk -v what="$1" -v a="$((a1 - a0))" -v m="$((m1 - m0))" -v s="$seconds" 'BEGIN {
        printf "window, %-36s %6.2f %% of a core (main thread %.2f %%)\n", what ":", a / s / 1e7, m / s / 1e7 }'
}
# The rounds go to WORKDIR/latency-*.txt, the summary to the output.
highlight() {
    local r log="$work/latency-${3// /-}.txt"
    "$latency" latency "$wid" "$1" "$2" 400 300 10 >"$log" || die "latency in $3: $(cat "$log")"
    r=$(tail -1 "$log")
    echo "window, $3 move-to-highlight: ${r#latency }"
}

move 400 300
measure "the chooser waiting"
highlight 300 60 "chooser"
click 450 45
measure "the prompt waiting for a key"
xdo type --delay 50 30
xdo key Return
sleep 0.3
move 400 300
sleep 1
measure "the main menu waiting"
move 100 175
measure "the main menu, pointer on a button"
move 400 300
highlight 200 190 "main menu"
click 100 125
move 400 300
measure "the rotation menu waiting"
highlight 200 190 "rotation menu"
