# The baseline of the plan benchmark: computes per-camera bandwidth, total
# bandwidth and storage for each row of a plan, as ovalith-calc --plan does.
# Runs after plan_report.awk, which sets up the table and writes the header and total rows.
BEGIN { gop = 2 }
{
    g = ("gop" in c) ? $(c["gop"]) + 0 : gop
    f = (tolower($(c["standard"])) == "pal") ? 25 : 30
    k = row[tolower($(c["resolution"]))] * 6 + col[tolower($(c["quality"]))] + 1
    rate = (tolower($(c["codec"])) == "h264") ? h264[k] : h265[k]
    pc = int(($(c["fps"]) * g + 10) * rate / (g * f + 10))
    tot = pc * $(c["cameras"])
    st = int($(c["days"]) * tot * 86400 / 8000000)
    sumt += tot; sums += st
    print $0, pc, tot, st
}
