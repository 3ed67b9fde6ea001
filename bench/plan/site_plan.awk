# The baseline of the site-plan benchmark: per-camera bandwidth, total bandwidth and
# storage of each row of a plan with the site-planning columns (a measured bitrate or
# the table figure, plus sub stream and audio, over the recorded hours and event share),
# as ovalith-calc --plan prints them. Exact while the products stay below 2^53.
BEGIN {
    FS = ","; OFS = ","
    split("CIF D1 720P 1080N 960P 1080P 3M 4M 5M 6M 8M", names, " ")
    for (i = 1; i <= 11; i++) row[tolower(names[i])] = i - 1
    split("lower low normal high higher highest", qn, " ")
    for (i = 1; i <= 6; i++) col[qn[i]] = i - 1
    split("64 192 384 512 768 1024 512 768 1024 1536 2048 2560 1024 1536 2048 2560 3072 4096 " \
          "1024 1536 2048 3072 4096 5120 1024 1536 2048 3072 4096 5120 " \
          "1024 2048 3072 4096 6144 8192 1024 2048 3072 4096 6144 8192 1024 2048 3072 4096 6144 8192 " \
          "1024 2048 3072 4096 6144 8192 1024 2048 3072 4096 6144 8192 1024 2048 3072 4096 6144 8192", h264, " ")
    split("41 124 249 512 499 665 332 499 665 998 1331 1664 665 998 1331 1664 1996 2662 " \
          "665 998 1331 1664 1996 2662 665 998 1331 1664 1996 2662 " \
          "665 1331 1996 2662 3993 5324 998 1996 2662 3993 5324 6656 998 1996 2662 3993 5324 6656 " \
          "998 1996 2662 3993 5324 6656 1024 2048 3072 4096 6144 8192 1024 2048 3072 4096 6144 8192", h265, " ")
}
NR == 1 {
    ncol = NF
    for (i = 1; i <= NF; i++) c[$i] = i
    print $0, "per_camera_kbps", "total_kbps", "storage_gb"
    next
}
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
END {
    s = "total"
    for (i = 1; i <= ncol; i++) s = s ","
    printf "%s,%.0f,%.0f\n", s, sumt, sums
}
