# The baseline of the site-plan benchmark: per-camera bandwidth, total bandwidth and
# storage of each row of a plan with the site-planning columns (a measured bitrate or
# the table figure, plus sub stream and audio, over the recorded hours and event share),
# as ovalith-calc --plan prints them. Exact while the products stay below 2^53.
# Runs after plan_report.awk, which sets up the table and writes the header and total rows.
{
    if ($(c["kbps"]) != "") {
        main = $(c["kbps"]) + 0
    } else {
        g = $(c["gop"]) + 0
        f = (tolower($(c["standard"])) == "pal") ? 25 : 30
        k = row[tolower($(c["resolution"]))] * 6 + col[tolower($(c["quality"]))] + 1
        rate = (tolower($(c["codec"])) == "h264") ? h264[k] : h265[k]
        main = int(($(c["fps"]) * g + 10) * rate / (g * f + 10))
    }
    pc = main + $(c["sub_kbps"]) + $(c["audio_kbps"])
    tot = pc * $(c["cameras"])
    h = $(c["hours"]) == "" ? 2400 : int($(c["hours"]) * 100 + 0.5)
    p = $(c["event_pct"]) == "" ? 10000 : int($(c["event_pct"]) * 100 + 0.5)
    # A day is tot x 9 x h x p twentieths of a byte; a GB is 2 x 10^10 twentieths.
    st = int(tot * 9 * h * p * $(c["days"]) / 20000000000)
    sumt += tot; sums += st
    print $0, pc, tot, st
}
