#!/usr/bin/env bash
# Starts a private X server, runs the window probe in it and drives it with a
# real X pointer and keyboard (xdotool): the mouse driver must report screen
# pixels and release counts whatever the window's scale, keys must reach
# getch with their codes, tones must come out as square waves, and Ctrl+C,
# SIGINT and a missing display must end the program as they should (a
# signal with status 128 + its number).
#
# Then the real program: its start (time to the first picture, memory, idle
# use, what it prints without a sound card) and clicks that arrive together
# with a jump of the pointer.
#
# usage: window_test.sh PROBE WORKDIR PYTHON X_SCREEN PROGRAM SANITIZED
set -u
probe=$1
work=$2
python=$3
xscreen=$4
program=$5
sanitized=$6
mkdir -p "$work"
rm -f "$work"/*

xvfb_pid=""
probe_pid=""
watchdog_pid=""
cleanup() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
trap 'echo "FAIL: timed out" >&2; exit 1' TERM
(
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep 160 & nap=$!
    wait "$nap" && kill -TERM $$
) >/dev/null 2>&1 &
watchdog_pid=$!

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
die() { echo "FAIL: $*" >&2; [ -f "$work/probe.err" ] && cat "$work/probe.err" >&2; exit 1; }
pass() { echo "ok: $*"; }
# expect_ended WHAT [STATUS]: the probe must end within 5 s, with STATUS
# (default 0).
expect_ended() {
    local want=${2:-0}
    for _ in $(seq 50); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$probe_pid" 2>/dev/null; then
        fail "$1 did not end the program"
    else
        wait "$probe_pid"
        local status=$?
        [ "$status" = "$want" ] && pass "$1 ends with status $want" || fail "$1 ended with status $status, expected $want"
    fi
    probe_pid=""
}

# --- A missing display: the reason on standard error, status 255 ------------
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    timeout 20 "$probe" </dev/null >/dev/null 2>"$work/nodisplay.err"
status=$?
if [ "$status" = 255 ] && grep -q "cannot open a window" "$work/nodisplay.err"; then
    pass "no display: status 255, $(grep "cannot open a window" "$work/nodisplay.err")"
else
    fail "no display: status $status, stderr: $(cat "$work/nodisplay.err")"
fi

# --- Private X server ----------------------------------------------------------
. "$(dirname "$0")/private_xvfb.sh"
start_private_xvfb "$work"
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/audio.raw"
xdo() { timeout 10 xdotool "$@" || die "xdotool $* failed"; }
read -r screen_w screen_h < <(xdo getdisplaygeometry)

# --- The probe, talking through a pair of pipes -----------------------------
coproc PROBE { exec "$probe" 2>"$work/probe.err"; }
probe_pid=$PROBE_PID
to_probe=${PROBE[1]}
from_probe=${PROBE[0]}
reply=""
ask() {
    echo "$1" >&"$to_probe"
    read -r -t 15 -u "$from_probe" reply || die "no answer to '$1'"
}
expect() {  # expect COMMAND ANSWER
    ask "$1"
    if [ "$reply" = "$2" ]; then pass "$1 -> $reply"; else fail "$1 -> '$reply', expected '$2'"; fi
}

read -r -t 15 -u "$from_probe" reply || die "the probe did not start"
[ "$reply" = "ready cursor 0" ] && pass "reset hides the pointer" || fail "start: '$reply'"

wid=$(timeout 10 xdotool search --sync --pid "$probe_pid" | head -1)
[ -n "$wid" ] || die "no window of the probe"
geometry() { eval "$(xdo getwindowgeometry --shell "$wid")"; }
geometry
title=$(xdo getwindowname "$wid")
[ "$title" = hulldemo ] && pass "window title $title" || fail "window title '$title'"

# Largest whole factor of 640 x 480 that fits the screen.
factor=$(( screen_w / 640 < screen_h / 480 ? screen_w / 640 : screen_h / 480 ))
[ "$factor" -lt 1 ] && factor=1
if [ "$WIDTH" = $((640 * factor)) ] && [ "$HEIGHT" = $((480 * factor)) ]; then
    pass "window ${WIDTH}x${HEIGHT} on a ${screen_w}x${screen_h} screen"
else
    fail "window ${WIDTH}x${HEIGHT}, expected $((640 * factor))x$((480 * factor))"
fi

# Window position of the centre of screen pixel (sx, sy), for the window's
# current size: the 640 x 480 picture scaled to fit, centred.
window_pos() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v sx="$1" -v sy="$2" 'BEGIN {
        s = w / 640 < h / 480 ? w / 640 : h / 480
        ox = int((w - int(640 * s)) / 2); oy = int((h - int(480 * s)) / 2)
        printf "%d %d\n", ox + (sx + 0.5) * s, oy + (sy + 0.5) * s }'
}
# check_pointer WX WY SX SY: pointer at window (WX, WY) must read as (SX, SY) +-1.
check_pointer() {
    xdo mousemove --window "$wid" --sync "$1" "$2"
    ask pos
    read -r _ px py _ <<<"$reply"
    if [ $((px - $3)) -ge -1 ] && [ $((px - $3)) -le 1 ] && [ $((py - $4)) -ge -1 ] && [ $((py - $4)) -le 1 ]; then
        pass "window ($1, $2) -> screen ($px, $py)"
    else
        fail "window ($1, $2) -> '$reply', expected screen ($3, $4)"
    fi
}
check_pixels() {
    for p in "0 0" "320 240" "639 479" "100 37" "511 300" "17 470"; do
        set -- $p
        check_pointer $(window_pos "$1" "$2") "$1" "$2"
    done
}
check_pixels

# --- The backend contract's table, with the real pointer and keyboard -----
# The same rows run against the script backend in test_platform.
table="$(dirname "$0")/backend_contract.tsv"
perform() {  # one action of the table in the scripted runner's words
    case "$1" in
        -) ;;
        "move "*) set -- $1; xdo mousemove --window "$wid" --sync $(window_pos "$2" "$3") ;;
        click) xdo click 1 ;;
        press) xdo mousedown 1 ;;
        release) xdo mouseup 1 ;;
        "type "*) xdo type --delay 20 "${1#type }" ;;
        "key "*)
            local k=${1#key }
            case "$k" in Enter) k=Return ;; Backspace) k=BackSpace ;; PageUp) k=Prior ;; PageDown) k=Next ;; esac
            xdo key --delay 20 "$k" ;;
        *) fail "unknown action '$1' in $table" ;;
    esac
}
xdo windowfocus --sync "$wid"
rows=0
while IFS=$'\t' read -r action command answer <&4; do
    case "$action" in "#"* | "") continue ;; esac
    IFS=';' read -ra actions <<<"$action"
    for a in "${actions[@]}"; do perform "$a"; done
    ask "$command"
    case "$answer" in
        "delay "*..*)
            range=${answer#delay }
            elapsed=${reply#delay }
            if [ "$elapsed" -ge "${range%..*}" ] && [ "$elapsed" -le "${range#*..}" ]; then
                pass "$action / $command -> $reply"
            else
                fail "$action / $command -> '$reply', expected $answer"
            fi ;;
        *) if [ "$reply" = "$answer" ]; then pass "$action / $command -> $reply"; else fail "$action / $command -> '$reply', expected '$answer'"; fi ;;
    esac
    rows=$((rows + 1))
done 4<"$table"
[ "$rows" -gt 0 ] || fail "no rows in $table"

# The window's own: the right button, the keypad's Enter and (Num Lock off,
# as the server starts) its cursor keys, a second tone.
xdo click 3
xdo click 1
expect rel "rel 1 1"
xdo key --delay 20 KP_Enter
expect "keys 1" "keys 13"
xdo key --delay 20 KP_Up KP_Delete
expect "keys 4" "keys 0 72 0 83"
ask "delay 150"
# The second tone is followed at once by a long delay (both commands read
# together): the device stops once the tone has faded, within the delay.
printf 'tone 5500 200\ndelay 1500\n' >&"$to_probe"
read -r -t 15 -u "$from_probe" reply || die "no answer to 'tone 5500 200'"
[ "$reply" = "tone done" ] && pass "tone 5500 200 -> $reply" || fail "tone 5500 200 -> '$reply', expected 'tone done'"
sleep 0.3
bytes0=$(stat -c %s "$work/audio.raw")
sleep 0.8
bytes1=$(stat -c %s "$work/audio.raw")
read -r -t 15 -u "$from_probe" reply || die "no answer to 'delay 1500'"
if [ "$bytes1" -eq "$bytes0" ]; then pass "the audio device rests in a delay after a tone"
else fail "the audio device runs in a delay after a tone: $((bytes1 - bytes0)) bytes of audio in 0.8 s"; fi

# --- Idle polling must not keep a core busy ---------------------------------
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$probe_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(cpu_ticks)
sleep 2
t1=$(cpu_ticks)
percent=$(( (t1 - t0) * 100 / (2 * hz) ))
if [ "$percent" -lt 50 ]; then pass "idle polling uses ${percent}% of a core"; else fail "idle polling uses ${percent}% of a core"; fi

# --- Between tones the sound device rests ----------------------------------
# SDL's audio thread writes every buffer to the disk audio file while it runs,
# silent or not; after the last tone it is stopped, and the file stays as it is.
bytes0=$(stat -c %s "$work/audio.raw")
sleep 1
bytes1=$(stat -c %s "$work/audio.raw")
if [ "$bytes1" -eq "$bytes0" ]; then pass "the audio device rests between tones"
else fail "the audio device runs between tones: $((bytes1 - bytes0)) bytes of audio in 1 s"; fi

# --- Resized window: the picture is letterboxed, the pointer still in pixels -
xdo windowsize --sync "$wid" 1000 600
ask pos
geometry
if [ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 600 ]; then
    check_pixels
    check_pointer 20 300 0 240      # left of the picture
    check_pointer 990 5 639 4       # right of it
else
    fail "window did not resize: ${WIDTH}x${HEIGHT}"
fi

# --- Ctrl+C in the window ends the program at once with status 0 ------------
xdo windowfocus --sync "$wid"
xdo key ctrl+c
expect_ended Ctrl+C

# --- The tones in the disk audio file ---------------------------------------
if "$python" - "$work/audio.raw" <<'EOF'
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder == "big":
    samples.byteswap()
rate = 44100
# Runs of sound. The device is paused soon after a tone ends, and a paused
# device writes nothing, so the silence between two tones in the file is only
# what it wrote before it paused (or none, on a loaded machine). A run
# therefore ends at 20 ms of silence, and also where the square wave's
# half-period changes to another tone's (500 Hz: 44 samples, 5500 Hz: 4).
runs, start, quiet, last = [], None, 0, 0
for i, s in enumerate(samples):
    if abs(s) > 100:
        if start is None:
            start = i
        quiet, last = 0, i
    elif start is not None:
        quiet += 1
        if quiet > rate // 50:
            runs.append((start, last)); start = None
if start is not None:
    runs.append((start, last))
def half_periods(a, b):
    """The sample indexes where the wave changes sign, within a..b."""
    return [i for i in range(a + 1, b + 1) if (samples[i] > 0) != (samples[i - 1] > 0)]
split = []
for a, b in runs:
    edges = half_periods(a, b)
    begin = a
    for k in range(2, len(edges)):
        before, now = edges[k - 1] - edges[k - 2], edges[k] - edges[k - 1]
        if max(before, now) > 3 * min(before, now):
            split.append((begin, edges[k - 1] - 1))
            begin = edges[k - 1]
    split.append((begin, b))
# A piece with hardly a wave in it is the silence between two tones.
runs = [(a, b) for a, b in split if len(half_periods(a, b)) >= 10]
ok = len(runs) == 2
for (a, b), (hz, ms) in zip(runs, [(500, 300), (5500, 200)]):
    seg = samples[a:b + 1]
    crossings = sum(1 for x, y in zip(seg, seg[1:]) if (x > 0) != (y > 0))
    duration = len(seg) / rate
    freq = crossings / 2 / duration
    peak = max(abs(x) for x in seg)
    # The device writes at its own pace: on a loaded machine a tone may
    # reach the file shorter than it sounded, never much longer.
    good = abs(freq - hz) < 0.03 * hz and ms / 2 < duration * 1000 < ms + 80 and 2000 < peak < 20000
    ok = ok and good
    print(f"{'ok' if good else 'FAIL'}: tone {freq:.0f} Hz for {duration * 1000:.0f} ms, peak {peak} (expected {hz} Hz, {ms} ms)")
if len(runs) != 2:
    print(f"FAIL: {len(runs)} tones in the audio file, expected 2")
sys.exit(0 if ok else 1)
EOF
then :; else failures=$((failures + 1)); fi

# --- SIGINT in the terminal ends the program at once with status 130 --------
# Its standard input stays open (a pipe nobody writes to) so that it keeps
# running until the signal.
mkfifo "$work/probe2.in"
# A background job of a script starts with SIGINT ignored; undo that as a
# terminal would.
SDL_AUDIODRIVER=dummy "$python" -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
    "$probe" <"$work/probe2.in" >/dev/null 2>"$work/probe2.err" &
probe_pid=$!
exec 6>"$work/probe2.in"
timeout 10 xdotool search --sync --pid "$probe_pid" >/dev/null || fail "second probe showed no window"
kill -INT "$probe_pid"
expect_ended SIGINT 130
exec 6>&-

# --- The real program starts fast and quietly ------------------------------
# No audio driver named: on a machine without a sound card the program must
# say so in one line at most, not pass on the sound system's complaints.
env -u SDL_AUDIODRIVER -u SDL_DISKAUDIOFILE "$xscreen" start --idle-ms 3000 -- "$program" \
    </dev/null >"$work/start.out" 2>"$work/start.err"
first_frame=$(awk '$1 == "first_frame_ms" { print $2 }' "$work/start.out")
rss=$(awk '$1 == "peak_rss_kb" { print $2 }' "$work/start.out")
idle=$(awk '$1 == "idle_cpu_percent" { print $2 }' "$work/start.out")
status=$(awk '$1 == "exit_status" { print $2 }' "$work/start.out")
if [ -z "$first_frame" ] || [ "$first_frame" = none ]; then
    fail "the program showed no picture: $(cat "$work/start.out" "$work/start.err")"
else
    # A figure to read, not a benchmark: only a start that blocks fails.
    [ "$first_frame" -le 1000 ] && pass "first picture ${first_frame} ms after launch" \
        || fail "first picture only ${first_frame} ms after launch"
    lines=$(wc -l <"$work/start.err")
    if [ "$lines" -le 1 ] && ! grep -q '^ALSA' "$work/start.err"; then
        pass "start prints $lines line(s): $(cat "$work/start.err")"
    else
        fail "start prints $lines lines: $(head -3 "$work/start.err")"
    fi
    if [ "$sanitized" = 1 ]; then
        pass "peak memory ${rss} kB (sanitized build, not checked)"
    elif [ "$rss" -le 40960 ]; then
        pass "peak memory ${rss} kB"
    else
        fail "peak memory ${rss} kB, more than 40 MB"
    fi
    if awk -v p="$idle" 'BEGIN { exit !(p <= 5) }'; then pass "the waiting chooser uses ${idle}% of a core"; \
    else fail "the waiting chooser uses ${idle}% of a core"; fi
    [ "$status" = 130 ] && pass "SIGINT ends the program with status 130" || fail "SIGINT: status $status"
fi

# --- Clicks that arrive with a jump of the pointer act on the button reached -
SDL_AUDIODRIVER=dummy "$program" </dev/null >"$work/program.out" 2>"$work/program.err" &
probe_pid=$!
wid=$(timeout 10 xdotool search --sync --pid "$probe_pid" | head -1)
[ -n "$wid" ] || die "no window of the program"
geometry
# root_rect SX SY W H: the root window rectangle of that part of the picture.
root_rect() {
    awk -v wx="$X" -v wy="$Y" -v w="$WIDTH" -v h="$HEIGHT" -v sx="$1" -v sy="$2" -v sw="$3" -v sh="$4" 'BEGIN {
        s = w / 640 < h / 480 ? w / 640 : h / 480
        ox = int((w - int(640 * s)) / 2); oy = int((h - int(480 * s)) / 2)
        printf "%d %d %d %d\n", wx + ox + sx * s, wy + oy + sy * s, sw * s, sh * s }'
}
banner() { "$xscreen" hash $(root_rect 10 20 610 50); }
# Choose the cube the way a person does, then leave the button.
xdo mousemove --window "$wid" --sync $(window_pos 150 45)
sleep 0.3
xdo click 1
sleep 0.3
xdo mousemove --window "$wid" --sync $(window_pos 400 300)
sleep 1
# Main menu: the banner each projection writes, after an unhurried click.
rows=(175 240 305 365)
names=("Projection on OXY" "Perspective projection" "Projection on OYZ" "Oblique projection")
declare -a want
for i in 0 1 2 3; do
    xdo mousemove --window "$wid" --sync $(window_pos 105 "${rows[$i]}")
    sleep 0.3
    xdo click 1
    sleep 0.5
    want[$i]=$(banner)
done
if [ "$(printf '%s\n' "${want[@]}" | sort -u | wc -l)" = 4 ]; then
    # Ten clicks, each sent with the jump from the previous button to the
    # next, as one xdotool command.
    acted=0
    for n in $(seq 0 9); do
        i=$((n % 4))
        xdo mousemove --window "$wid" $(window_pos 105 "${rows[$i]}") click 1
        sleep 0.5
        [ "$(banner)" = "${want[$i]}" ] && acted=$((acted + 1)) || echo "  click $((n + 1)) (${names[$i]}) did not act"
    done
    [ "$acted" = 10 ] && pass "clicks with a jump act: $acted of 10" || fail "clicks with a jump act: $acted of 10"
else
    fail "the four projections did not write four banners: ${want[*]}"
fi
# The row the two top buttons share goes to the upper one when the pointer
# comes to it from off the menu, wherever the waiting menu's pass stands.
upper_button() { "$xscreen" hash $(root_rect 0 100 211 30); }
xdo mousemove --window "$wid" --sync $(window_pos 400 300)
sleep 0.5
rest=$(upper_button)
xdo mousemove --window "$wid" --sync $(window_pos 105 120)
for _ in $(seq 40); do lit=$(upper_button); [ "$lit" != "$rest" ] && break; sleep 0.05; done
sleep 0.2
lit=$(upper_button)
upper=0
for n in $(seq 12); do
    xdo mousemove --window "$wid" --sync $(window_pos 400 300)
    for _ in $(seq 20); do [ "$(upper_button)" = "$rest" ] && break; sleep 0.05; done
    sleep 0.$((1 + n % 3))
    xdo mousemove --window "$wid" --sync $(window_pos 105 150)
    # Lit within a second (at once, unless the lower button took the row).
    for _ in $(seq 20); do
        [ "$(upper_button)" = "$lit" ] && { upper=$((upper + 1)); break; }
        sleep 0.05
    done
done
[ "$lit" != "$rest" ] || fail "the pointer on the upper button does not light it"
[ "$upper" = 12 ] && pass "row 150 goes to the upper button: $upper of 12" || fail "row 150 goes to the upper button: $upper of 12"
# (A background job starts with SIGINT ignored; SIGTERM ends it the same way.)
kill -TERM "$probe_pid"
expect_ended "SIGTERM to the program" 143

# --- A lost display ends the program within a second -----------------------
# Whatever the program waits in, a window killed from outside (its X client
# killed) or the X server ending must end it with a message and status 255;
# nothing may go on making display calls on the dead connection.
# lost_display WHAT PROBE_COMMAND window|server
lost_display() {
    rm -f "$work/lost.in" "$work/lost.out"
    mkfifo "$work/lost.in"
    SDL_AUDIODRIVER=dummy "$probe" <"$work/lost.in" >"$work/lost.out" 2>"$work/lost.err" &
    probe_pid=$!
    exec 7>"$work/lost.in"
    local w="" _
    for _ in $(seq 100); do grep -q ready "$work/lost.out" 2>/dev/null && break; sleep 0.05; done
    w=$(timeout 10 xdotool search --sync --pid "$probe_pid" | head -1)
    if [ -z "$w" ]; then
        fail "$1: no window"
    else
        [ -n "$2" ] && echo "$2" >&7
        sleep 0.3
        if [ "$3" = server ]; then kill "$xvfb_pid"; else xdo windowkill "$w"; fi
        for _ in $(seq 20); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.05; done
        if kill -0 "$probe_pid" 2>/dev/null; then
            fail "$1: still running a second after the display was lost"
            kill -KILL "$probe_pid"
            wait "$probe_pid" 2>/dev/null
        else
            wait "$probe_pid"
            local status=$?
            if [ "$status" = 255 ] && grep -q "lost the connection to the display" "$work/lost.err"; then
                pass "$1: ends with status 255 and '$(cat "$work/lost.err")'"
            else
                fail "$1: status $status, stderr '$(cat "$work/lost.err")'"
            fi
        fi
    fi
    exec 7>&-
    probe_pid=""
}
lost_display "window killed in a menu's polling" "" window
lost_display "window killed in a delay" "delay 5000" window
lost_display "window killed while waiting for a key" "keys 1" window
lost_display "X server ended in a delay" "delay 5000" server
xvfb_pid=""

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    cat "$work/probe.err" >&2
    exit 1
fi
echo "all window checks passed"
