# The baseline of measure_bench: the mean and the busiest window of a video stream from
# `ffprobe -select_streams v:0 -show_entries packet=dts,duration,size -of csv=p=0`, by the
# rules of ovalith-calc --measure (a packet without a usable stamp follows the previous
# one by that one's duration, and those before the first stamp precede it by theirs; only
# whole windows count). Needs -v num=, den= (the time
# base) and window= (seconds). Prints "mean BPS" and "peak BPS", bit/s rounded down.
BEGIN { FS = "," }
NF >= 3 && $3 ~ /^[0-9]+$/ {
    dur = ($2 ~ /^-?[0-9]+$/ && $2 > 0) ? $2 + 0 : 0
    stamp = $1 ~ /^-?[0-9]+$/
    if (n > 0 && stamp && !stamped) {
        # the first stamp after packets without one: they lie before it by their durations
        shift = $1 - (t + lastdur)
        first += shift; end += shift; t += shift
    }
    if (stamp) stamped = 1
    if (n == 0) {
        t = stamp ? $1 + 0 : 0
        first = t
        end = t
    } else if (stamp && $1 + 0 >= t) {
        t = $1 + 0
    } else {
        t = t + lastdur
    }
    if (t + dur > end) end = t + dur
    lastdur = dur
    n++
    bytes += $3
    sum[int((t - first) * num / (den * window))] += $3
}
END {
    ticks = (end - first) * num
    mean = ticks > 0 ? int(bytes * 8 * den / ticks) : 0
    full = int(ticks / (den * window))
    peak = 0
    for (w = 0; w < full; w++) if (sum[w] > peak) peak = sum[w]
    printf "mean %d\npeak %d\n", mean, (full > 0 ? int(peak * 8 / window) : mean)
}
