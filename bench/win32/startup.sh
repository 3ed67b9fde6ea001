#!/usr/bin/env bash
# Reports, in one run, Ovalith.exe's size and its start-up under Wine (process
# start until the dialog shows, median of alternating runs) beside a bare
# Win32 dialog with the same 30 controls built the same way. Targets: at most
# 1.2x the bare dialog's time, and an executable under 2 MB.
# Usage: bench/win32/startup.sh BUILD_DIR   (Wine prefix and DISPLAY set up by the caller)
set -euo pipefail
build=${1:-build-win}
runs=${OVALITH_STARTUP_RUNS:-15}
app="$build/bin/Ovalith.exe"
bare="$build/bench/bare_dialog.exe"
# The timer's own words (which program showed no window) are the failure's message.
if ! out=$(wine "$build/bench/startup_timer.exe" "$runs" "$(winepath -w "$app")" \
      "$(winepath -w "$bare")" | tr -d '\r'); then
    echo "FAILED: start-up benchmark: ${out:-startup_timer.exe did not run}" >&2
    exit 1
fi
app_ms=$(sed -n 1p <<<"$out" | awk '{print $NF}')
bare_ms=$(sed -n 2p <<<"$out" | awk '{print $NF}')
printf 'Ovalith.exe   %8d bytes  start-up %7.1f ms (median of %d)\n' \
       "$(stat -c %s "$app")" "$app_ms" "$runs"
printf 'bare dialog   %8d bytes  start-up %7.1f ms\n' "$(stat -c %s "$bare")" "$bare_ms"
awk -v a="$app_ms" -v b="$bare_ms" 'BEGIN { printf "ratio %.2fx (target at most 1.2x)\n", a / b }'
