#!/usr/bin/env bash
# SIGTERM and SIGINT end the window program in every phase: while it reads
# its points, while each algorithm builds the hull of many points, on the
# step screen and in the main menu. It ends soon, with status 128 + the
# signal's number, and writes nothing after the signal (no --hull file).
# Escape stops every long build (status 2, no --hull file), and gift
# wrapping of many points is asked for first; the same for Jarvis's march
# in the plane (--plane takes no --hull: nothing is written there anyway).
#
# usage: window_stop_test.sh HULLDEMO WORKDIR SANITIZED
set -u
program=$1
work=$2
sanitized=$3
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
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* failed"; }

# Background jobs keep SIGINT as it is (no job control: they would ignore it).
set -m
. "$here/private_xvfb.sh"
start_private_xvfb "$work"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

. "$here/sphere_points.sh"
# Under the sanitizers the program is several times slower and larger:
# fewer points keep the builds long enough and the memory small.
many=1000000 recorded=300000 some=100000
[ "$sanitized" = 1 ] && many=300000 recorded=100000 some=40000
sphere "$many" >"$work/many.txt"
head -"$some" "$work/many.txt" >"$work/some.txt"
head -"$recorded" "$work/many.txt" >"$work/recorded.txt"
printf '0 0 0\n10 0 0\n0 10 0\n0 0 10\n' >"$work/tetrahedron.txt"
# Points on a circle in the plane: thousands of corners among two million
# points, so that Jarvis's march is asked for and then runs for many seconds.
awk 'BEGIN { srand(1); for (i = 0; i < 2000000; ++i) { a = rand() * 6.283185307; printf "%d %d\n", 32000 * cos(a), 32000 * sin(a) } }' \
    >"$work/circle.txt"

# ends_on SIGNAL WHEN WHAT ARGS...: starts the program with ARGS, sends
# SIGNAL (a signal's name, or Escape; Enter-SIGNAL answers gift wrapping's
# question first) once it is in the phase WHEN, and expects it to end within
# 3 s with the signal's status (2 for Escape). WHEN is "reading" (a moment after it starts, before
# its window), "building" (a moment after its window shows, with --hull: no
# hull file may be written) or "waiting" (the same moment, the hull of a few
# points long built). The builds take far longer than a moment on these
# points (the slowest for minutes), so a program that goes on building and
# then writes its hull is told apart from one that ends.
ends_on() {
    local sig=$1 when=$2 what=$3
    shift 3
    rm -f "$work/hull.off"
    case " $* " in
        *" --plane "*) ;;
        *) [ "$when" = waiting ] || set -- "$@" --hull "$work/hull.off" ;;
    esac
    "$program" "$@" </dev/null >"$work/program.out" 2>"$work/program.err" &
    program_pid=$!
    if [ "$when" = reading ]; then
        sleep 0.2
    else
        wid=$(timeout 20 xdotool search --sync --pid "$program_pid" | head -1)
        [ -n "$wid" ] || {
            fail "$what: no window ($(cat "$work/program.err"))"
            kill -9 "$program_pid"; wait "$program_pid" 2>/dev/null; program_pid=""
            return
        }
        sleep 0.3
    fi
    kill -0 "$program_pid" 2>/dev/null || { fail "$what: ended before the signal"; program_pid=""; return; }
    if [ "${sig#Enter-}" != "$sig" ]; then
        # The question of gift wrapping or Jarvis's march answered first.
        grep -q ' points: up to .* million tests' "$work/program.err" || fail "$what: no estimate: $(cat "$work/program.err")"
        xdo windowfocus --sync "$wid"
        xdo key Return
        sleep 1
        sig=${sig#Enter-}
    fi
    if [ "$sig" = Escape ]; then
        xdo windowfocus --sync "$wid"
        xdo key Escape
    else
        kill -s "$sig" "$program_pid"
    fi
    local ended=""
    for _ in $(seq 30); do
        kill -0 "$program_pid" 2>/dev/null || { ended=1; break; }
        sleep 0.1
    done
    if [ -z "$ended" ]; then
        fail "$what: still running 3 s after $sig"
        kill -9 "$program_pid"
        wait "$program_pid" 2>/dev/null
    else
        wait "$program_pid"
        local status=$? want=2
        [ "$sig" = Escape ] || want=$((128 + $(kill -l "$sig")))
        if [ "$status" != "$want" ]; then
            fail "$what: status $status after $sig, expected $want"
        elif [ -e "$work/hull.off" ]; then
            fail "$what: the hull was written after $sig"
        else
            pass "$what: $sig ends it, status $want"
        fi
    fi
    program_pid=""
    find "$work" -name '*.tmp' | grep -q . && fail "$what: a temporary file was left"
}

ends_on TERM reading "reading the points" --points "$work/many.txt"
for algorithm in incremental quickhull randomized; do
    ends_on TERM building "building with $algorithm" --points "$work/many.txt" --algorithm "$algorithm"
done
ends_on Enter-TERM building "building with giftwrap" --points "$work/some.txt" --algorithm giftwrap
ends_on TERM building "building with divide" --points "$work/many.txt" --algorithm divide
ends_on INT building "building with incremental" --points "$work/many.txt"
ends_on INT building "building step by step" --points "$work/recorded.txt" --steps
ends_on TERM waiting "the step screen" --points "$work/tetrahedron.txt" --steps
ends_on INT waiting "the main menu" --points "$work/tetrahedron.txt"

# Escape: at gift wrapping's question (its estimate on standard error), and
# in the builds.
ends_on Escape building "asked whether to wrap" --points "$work/some.txt" --algorithm giftwrap
grep -q 'gift wrapping not started' "$work/program.err" || fail "declined gift wrapping: $(cat "$work/program.err")"
ends_on Enter-Escape building "building with giftwrap, then Escape" --points "$work/some.txt" --algorithm giftwrap
ends_on Escape building "building with divide, Escape" --points "$work/many.txt" --algorithm divide
ends_on Escape building "building step by step, Escape" --points "$work/recorded.txt" --steps
ends_on Escape building "building with incremental, Escape" --points "$work/many.txt"
grep -q 'the build was stopped (Escape)' "$work/program.err" || fail "Escape: $(cat "$work/program.err")"

# The plane: Jarvis's march asked for, declined; answered, then Escape or a
# signal during the march.
plane_jarvis=(--plane --algorithm jarvis --points "$work/circle.txt")
ends_on Escape building "the plane: asked whether to march" "${plane_jarvis[@]}"
grep -q "Jarvis's march over 2000000 points: up to" "$work/program.err" &&
    grep -q "Jarvis's march not started" "$work/program.err" || fail "declined Jarvis's march: $(cat "$work/program.err")"
ends_on Enter-Escape building "the plane: Jarvis's march, then Escape" "${plane_jarvis[@]}"
grep -q 'the build was stopped (Escape)' "$work/program.err" || fail "the plane's Escape: $(cat "$work/program.err")"
ends_on Enter-TERM building "the plane: Jarvis's march, then SIGTERM" "${plane_jarvis[@]}"

[ "$failures" -eq 0 ] || exit 1
echo "all ok"
