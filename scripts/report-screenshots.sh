#!/bin/sh
# Screenshots of the HTML report of docs/site-plan.csv, in English and in Chinese, made
# by the real ovalith-calc and headless Chromium, for the README:
# docs/screenshots/site-report.png and docs/screenshots/site-report-zh.png.
# Usage: scripts/report-screenshots.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
calc="$root/$build/bin/ovalith-calc"
[ -x "$calc" ] || { echo "report-screenshots: $calc is not built" >&2; exit 1; }
command -v chromium >/dev/null || { echo "report-screenshots: chromium is missing (scripts/deps.sh test)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
for lang in English SimpChinese; do
    suffix=$([ "$lang" = English ] && echo "" || echo "-zh")
    (cd "$root/docs" && "$calc" --plan site-plan.csv --overhead 5 --reserve 10 \
        --raid 6 --disk-tb 16 --hot-spares 1 --recorder-mbps 320 --recorder-bays 16 \
        --link-mbps 300 --protocol-overhead 3 --lang "$lang" \
        --report "$work/site$suffix.html" >/dev/null)
    chromium --headless --no-sandbox --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile" --hide-scrollbars --window-size=900,1900 \
        --screenshot="$root/docs/screenshots/site-report$suffix.png" \
        "file://$work/site$suffix.html" >/dev/null 2>&1
done
echo "docs/screenshots/site-report.png docs/screenshots/site-report-zh.png"
