# Sourced by the window tests that read the step picture back from a
# private X server: with $X, $Y (the window's place), $scale, $x_screen and
# the test's die, pass and fail, these read the picture (the drawing area
# between the words above and the legend below) and wait for it.
#
# at SX SY: the window position of the centre of screen pixel (SX, SY).
at() { echo $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }
picture_region() { echo "$((X + 215 * scale)) $((Y + 109 * scale)) $((425 * scale)) $((357 * scale))"; }
# colours: the picture's colours now, one "RRGGBB count" a line; picture: a
# hash of it.
colours() { timeout 10 "$x_screen" colours $(picture_region) || die "cannot read the screen"; }
picture() { timeout 10 "$x_screen" hash $(picture_region) || die "cannot read the screen"; }
has() { grep -q "^$1 " <<<"$2"; }
# wait_for WHAT TEST: polls the picture until TEST (a function of the
# colours) holds, for up to 10 s.
wait_for() {
    local c
    for _ in $(seq 50); do
        c=$(colours)
        if "$2" "$c"; then pass "$1"; return 0; fi
        sleep 0.2
    done
    fail "$1; picture: $(tr '\n' ' ' <<<"$c")"
    return 1
}
# wait_for_change WHAT BEFORE: polls until the picture's hash is not BEFORE.
wait_for_change() {
    for _ in $(seq 50); do
        [ "$(picture)" != "$2" ] && { pass "$1"; return 0; }
        sleep 0.2
    done
    fail "$1: the picture stayed as it was"
}
