# What the plan benchmarks' awk baselines share: the bitrate table, the header row
# (columns indexed by name, three result columns added) and the total row. It comes
# first on awk's command line (awk -f plan_report.awk -f BASELINE.awk): its header rule
# ends the header row's handling, so the baseline's own rules see the data rows only.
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
END {
    s = "total"
    for (i = 1; i <= ncol; i++) s = s ","
    printf "%s,%.0f,%.0f\n", s, sumt, sums
}
