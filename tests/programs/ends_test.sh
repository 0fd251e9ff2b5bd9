#!/bin/bash
# ends_test.sh RUNNER WINDOW FAILING_NEW WORK SANITIZED
# How the programs end when something outside fails them.
set -u
runner=$1 window=$2 failing_new=$3 work=$4 sanitized=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }
# Background jobs keep SIGINT as it is (no job control: they would ignore it).
set -m

# --- A signal during a recording leaves no temporary file ---------------------
# 32000 random points turning for nearly an hour of the program's time: the
# animation's temporary file is there for seconds.
cat > spin.script <<'SCRIPT'
clock 1700000000
move 450 45
wait 200
click
wait 200
type 32000
key Enter
wait 200
move 400 300
wait 200
move 100 125
wait 200
click
wait 200
move 100 365
wait 200
click
wait 3597000
key Space
SCRIPT
for sig in TERM INT HUP QUIT USR1 ALRM PIPE XCPU; do
    rm -rf run && mkdir run
    (ulimit -c 0; exec "$runner" --out run/out --gif run/spin.gif spin.script) 2>/dev/null &
    pid=$!
    for _ in $(seq 1000); do
        compgen -G 'run/.spin.gif.*.tmp' >/dev/null && break
        sleep 0.01
    done
    compgen -G 'run/.spin.gif.*.tmp' >/dev/null || fail "SIG$sig: no temporary file seen while recording"
    sleep 0.2
    kill -s "$sig" "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq $((128 + $(kill -l "$sig"))) ] || fail "SIG$sig: status $rc, expected the signal's"
    left=$(find run -name '*.tmp')
    [ -z "$left" ] || fail "SIG$sig left $left"
    [ ! -e run/spin.gif ] || fail "SIG$sig: an animation was put in place"
done

# --- A run that fails writes nothing after its failure ---------------------
. "$here/sphere_points.sh"
# nothing_written WHAT: the run left no output, no animation, no temporary
# (only the output folder it made at the start).
nothing_written() {
    left=$(find run -mindepth 1 ! -type d ! -name '*.txt')
    [ -z "$left" ] || fail "$1: the failed run left $(echo $left)"
}
printf 'wait 100\n' > wait.script
# A hull file that cannot be written whole (the file size limit, a full disk
# to the program): status 2, no closing picture, tones or animation.
sphere 20000 > run-sphere.txt
rm -rf run && mkdir run && mv run-sphere.txt run/sphere.txt
bash -c 'trap "" XFSZ; ulimit -f 200; exec "$0" --points run/sphere.txt --hull run/hull.off --out run/out \
    --gif run/run.gif wait.script' "$runner" >/dev/null 2>hull.err
rc=$?
[ "$rc" -eq 2 ] && grep -q 'cannot write the hull to run/hull.off: .*File too large' hull.err ||
    fail "unwritable hull: status $rc, stderr '$(cat hull.err)'"
nothing_written "unwritable hull"
# Memory that runs out while the hull is built, at any of a few limits: the
# engine's line once, status 1, nothing written (the sanitizers' shadow
# memory does not fit such a limit).
if [ "$sanitized" != 1 ]; then
    rm -rf run && mkdir run
    sphere 1000000 > run/sphere.txt
    for limit in 80000 100000 140000; do
        rm -rf run/out run/run.gif
        out=$(bash -c 'ulimit -v '"$limit"' && exec "$0" --points run/sphere.txt --out run/out --gif run/run.gif \
            wait.script' "$runner" 2>/dev/null)
        rc=$?
        [ "$rc" -eq 1 ] && [ "$out" = "Memorie insuficienta!" ] ||
            fail "out of memory at $limit KiB: status $rc, stdout '$out'"
        nothing_written "out of memory at $limit KiB"
    done
fi

# --- The window program without an audio thread runs silently --------------
# A stack limit too large to map makes every new thread fail to start (where
# the limit may be raised that far).
if bash -c 'ulimit -s 1000000000' 2>/dev/null; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bash -c 'ulimit -s 1000000000 && exec "$0"' "$window" \
        </dev/null >audio.out 2>audio.err &
    pid=$!
    sleep 1
    kill -s TERM "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq 143 ] || fail "no audio thread: status $rc ($(cat audio.err))"
    grep -q '^hulldemo: no sound: ' audio.err && [ "$(wc -l <audio.err)" -eq 1 ] ||
        fail "no audio thread: stderr '$(cat audio.err)'"
fi

# --- Every new failing from the start: the out-of-memory line, status 1 ----
# (the sanitizers' runtime must come first; it reports failed allocations
# itself)
if [ "$sanitized" != 1 ]; then
    for program in "$runner" "$window"; do
        out=$(LD_PRELOAD="$failing_new" SDL_VIDEODRIVER=dummy "$program" --version 2>/dev/null)
        rc=$?
        [ "$rc" -eq 1 ] && [ "$out" = "Memorie insuficienta!" ] ||
            fail "$(basename "$program") with no memory at start-up: status $rc, stdout '$out'"
    done
fi
echo "ok"
