# shellcheck shell=bash
# A private Xvfb display for the Windows stage's scripts: start_display picks
# the first free display from :120 on, starts Xvfb there, exports DISPLAY and
# sets xvfb_pid (the caller stops it). Fails through the caller's `fail`.
start_display() {
    local n
    DISPLAY=""
    for n in $(seq 120 160); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        sleep 0.5
        if kill -0 "$xvfb_pid" 2>/dev/null; then DISPLAY=":$n"; break; fi
    done
    [[ -n "$DISPLAY" ]] || fail "no free X display for Xvfb"
    export DISPLAY
}
