# Sourced by the window tests: start_private_xvfb WORKDIR starts an X server
# of its own (it picks a free display number itself), sets xvfb_pid and
# DISPLAY, or calls die with the reason.
start_private_xvfb() {
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1920x1080x24 \
        3>"$1/display" 2>"$1/xvfb.err" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || die "Xvfb did not start: $(cat "$1/xvfb.err")"
        sleep 0.1
    done
    [ -s "$1/display" ] || die "Xvfb did not report a display"
    export DISPLAY=":$(head -1 "$1/display")"
    unset WAYLAND_DISPLAY
}
