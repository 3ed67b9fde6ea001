#!/usr/bin/env bash
# ovalith-calc --plan against the awk programs in bench/plan, the project's second, plain
# implementation of the bitrate table and the storage formulas (typed in from the table,
# not read from the code). Two plans: every codec, standard, resolution and quality with
# frame rates and GOPs at their edges and between; and every site-planning column (measured
# bitrates, sub streams, audio, hours and event shares with two decimals). The reports must
# be equal byte for byte.
# Usage: awk_oracle_test.sh OVALITH-CALC AWK_DIR
set -euo pipefail
calc=$1
awkdir=$2
for f in plan_report.awk plan.awk site_plan.awk; do
    [[ -f "$awkdir/$f" ]] || { echo "FAILED: $awkdir/$f is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/ovalith-awk-oracle-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Every table cell, each at the lowest, a middle and the highest frame rate its row allows
# (30 for CIF and D1, 25 above), and GOPs 1, 2 and 30.
awk 'BEGIN {
    split("CIF D1 720P 1080N 960P 1080P 3M 4M 5M 6M 8M", res, " ")
    split("lower low normal high higher highest", q, " ")
    split("h264 h265", codec, " "); split("pal ntsc", std, " ")
    split("1 2 30", gop, " ")
    print "codec,standard,resolution,quality,cameras,fps,days,gop"
    n = 0
    for (c = 1; c <= 2; c++) for (s = 1; s <= 2; s++) for (r = 1; r <= 11; r++)
    for (k = 1; k <= 6; k++) for (g = 1; g <= 3; g++) {
        top = r <= 2 ? 30 : 25
        split("1 " int(top / 2) " " top, fps, " ")
        for (f = 1; f <= 3; f++) {
            n++
            printf "%s,%s,%s,%s,%d,%d,%d,%d\n", codec[c], std[s], res[r], q[k], 1 + n % 97, fps[f], n % 401, gop[g]
        }
    }
}' >"$work/table.csv"

# Every site-planning column; a third of the rows measured, the rest from the table.
awk 'BEGIN {
    split("CIF D1 720P 1080N 960P 1080P 3M 4M 5M 6M 8M", res, " ")
    split("lower low normal high higher highest", q, " ")
    print "codec,standard,resolution,quality,cameras,fps,days,gop,name,kbps,sub_kbps,audio_kbps,hours,event_pct"
    seed = 12345
    for (i = 0; i < 3000; i++) {
        r = i % 11 + 1
        top = r <= 2 ? 30 : 25
        hours = (i * 37) % 2401; pct = (i * 7919) % 10001
        h = int(hours / 100) (hours % 100 ? sprintf(".%02d", hours % 100) : "")
        p = int(pct / 100) (pct % 100 ? sprintf(".%02d", pct % 100) : "")
        if (i % 3 == 0)
            printf ",,,,%d,,%d,,Group %d,%d", 1 + i % 32, i % 101, i, 64 + (i * 131) % 10000
        else
            printf "%s,%s,%s,%s,%d,%d,%d,%d,Group %d,", (i % 2 ? "h264" : "h265"), (i % 4 < 2 ? "pal" : "ntsc"),
                   res[r], q[int(i / 11) % 6 + 1], 1 + i % 32, 1 + i % top, i % 101, 1 + i % 30, i
        printf ",%d,%d,%s,%s\n", (i * 53) % 1025, (i * 11) % 129, h, p
    }
}' >"$work/site.csv"

check() {  # PLAN BASELINE
    "$calc" --plan "$work/$1" >"$work/$1.calc"
    awk -f "$awkdir/plan_report.awk" -f "$awkdir/$2" "$work/$1" >"$work/$1.awk"
    if ! cmp -s "$work/$1.calc" "$work/$1.awk"; then
        echo "FAILED: ovalith-calc --plan $1 and $2 disagree; first differences:" >&2
        diff "$work/$1.awk" "$work/$1.calc" | head -6 >&2
        exit 1
    fi
    echo "$1: $(($(wc -l <"$work/$1.calc") - 2)) rows equal to $2's"
}
check table.csv plan.awk
check site.csv site_plan.awk
