#!/usr/bin/env bash
# deb_e2e.sh PACKAGE.deb: the Debian package as a user meets it. Unpacked into
# a temporary root, the commands on its PATH run from there: ovalith-calc
# computes, and ovalith opens its window on a private Xvfb display with the
# texts of the installed language files, in English by default and in
# Chinese once Config.ini chooses it.
set -euo pipefail
deb=$1
for tool in dpkg-deb Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAILED: cannot run: $tool is not installed (scripts/deps.sh installs it)"
        exit 1
    fi
done

work=$(mktemp -d)
xvfb=0 app=0
cleanup() {
    [[ $app != 0 ]] && kill -9 "$app" 2>/dev/null
    [[ $xvfb != 0 ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

calc=$("$root/usr/bin/ovalith-calc" --cameras 2 --days 1)
[[ $calc == *kbit/s* ]] || { echo "ovalith-calc from the package printed: $calc"; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.1; done
display=:$(head -n1 "$work/display")
[[ $display != : ]] || { echo "Xvfb did not start"; exit 1; }

# Starts the installed program and waits for a window titled exactly $1;
# Esc must then end it with status 0.
expect_window() {
    local title=$1 window status
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" \
        XDG_CONFIG_HOME="$work/config" "$root/usr/bin/ovalith" &
    app=$!
    window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" |
             head -n1) || true
    if [[ -z $window ]]; then
        echo "no window titled '$title' from the unpacked package"
        exit 1
    fi
    for _ in $(seq 20); do
        DISPLAY=$display xdotool windowfocus --sync "$window" key Escape 2>/dev/null || true
        kill -0 "$app" 2>/dev/null || break
        sleep 0.25
    done
    status=0
    wait "$app" || status=$?
    app=0
    [[ $status == 0 ]] || { echo "ovalith ended with status $status after Esc"; exit 1; }
}

expect_window "Ovalith Recording Storage Calculator"
printf '[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n' >"$root/usr/lib/ovalith/Config.ini"
expect_window "Ovalith 录像存储容量计算器"
echo "package unpacked and run: window in English and in Chinese"
