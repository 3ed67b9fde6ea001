# shellcheck shell=bash
# The site planner of the packaged Ovalith.exe end to end under Wine, driven
# from outside by tests/win32/planner_probe.cpp as a user would drive it.
# Sourced by scripts/test-windows.sh inside its Wine session, after its
# calculator end-to-end helpers (fail, unpack, window, $e2e, $probe, $build).
#   planner_english: `Ovalith.exe --planner plan.csv` (docs/site-plan.csv in
#     the unpacked zip's folder); a group's camera count and three site options
#     changed (the disk size first: a RAID level needs it), Save; the window's groups, totals and site figures against
#     `ovalith-calc.exe --plan plan.csv --json`; Write report... through the
#     save dialog, "open in the browser" answered No, and the page the same
#     bytes as `ovalith-calc.exe --plan plan.csv --lang English --report`.
#   planner_chinese: the calculator switched to Chinese with its language
#     list, restarted; its system menu's "Site planner..." opens the planner
#     with its caption, labels and headings in Chinese; the plan opened with
#     Open..., and its report the same bytes as ovalith-calc.exe's with
#     --lang SimpChinese.

planner_probe="$PWD/$build/tests/ovalith_planner_probe.exe"
pprobe() { wine "$planner_probe" "$@"; }
# A text of a language file in dist/, as the program reads it.
lang_text() {  # FILE KEY
    awk -v key="$2=" 'index($0, key) == 1 { print substr($0, length(key) + 1); exit }' \
        "dist/$1" | tr -d '\r'
}
# The text of control ID of the planner.
planner_text() {  # ID
    pprobe texts | awk -F '\t' -v id="$1" '$1 == id { print $2; exit }'
}
# Waits up to ten seconds for the planner's caption to be CAPTION.
wait_caption() {  # CAPTION WHAT
    local caption
    for _ in $(seq 50); do
        caption=$(pprobe caption) || caption="(no planner window)"
        [[ "$caption" == "$1" ]] && return 0
        sleep 0.2
    done
    fail "planner: $2: the caption is '$caption', not '$1'"
}
# The same bytes, or the first line that differs in one line.
same_report() {  # WINDOW CALC WHAT
    [[ -s "$1" ]] || fail "planner: $3: the window wrote no report at $1"
    cmp -s "$1" "$2" && return 0
    local line
    line=$(cmp "$1" "$2" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p')
    fail "planner: $3: the window's report differs from ovalith-calc.exe's at line" \
        "${line:-?}: '$(sed -n "${line:-1}p" "$1" | cut -c1-120)' against" \
        "'$(sed -n "${line:-1}p" "$2" | cut -c1-120)' (see $1 and $2)"
}
# Write report... to REPORT through the save dialog; "open it?" answered No.
write_report() {  # REPORT LANGUAGE_FILE WHAT
    local question
    rm -f "$1"  # so the dialog does not ask to replace it
    pprobe click "$IDC_PL_REPORT" || fail "planner: $3: could not press Write report..."
    pprobe file-dialog "$(winepath -w "$1")" || fail "planner: $3: could not name the report"
    question=$(pprobe answer "$IDNO") || fail "planner: $3: no question after the report"
    [[ "$question" == "$(lang_text "$2" 'Planner.The report is written. Open it in the browser?')"* ]] ||
        fail "planner: $3: after the report it asked '$question'"
}
# Types TEXT into field ID; the planner must then say GROUP_PROBLEM and OPTION_PROBLEM.
edit() {  # ID TEXT GROUP_PROBLEM OPTION_PROBLEM
    local said
    said=$(pprobe set "$1" "$2") || fail "planner: could not type into control $1"
    [[ "$said" == "$3"$'\t'"$4" ]] ||
        fail "planner: after '$2' in control $1 it says '${said//$'\t'/' | '}', not '$3 | $4'"
}
wait_gone() {  # WHAT
    for _ in $(seq 50); do
        xdotool search --onlyvisible --class ovalith.exe >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    fail "planner: $1: Ovalith.exe did not end"
}

# Control ids (ui/res/resource.h) and the message box's No.
IDC_PL_OPEN=1101 IDC_PL_SAVE=1102 IDC_PL_REPORT=1104 IDC_PL_GROUPS=1110 IDC_PL_CAMERAS=1124
IDC_PL_NAME=1128 IDC_PL_RAID=1142 IDC_PL_DISK_TB=1143 IDC_PL_LINK=1149 IDC_PL_FIGURES=1181
IDC_PL_WARNING=1182 IDNO=7
IDM_PLANNER=0x200 SC_CLOSE=0xF060

planner_english() {
    local out="$build/planner" plan app saved title
    unpack
    rm -rf "$out" && mkdir -p "$out"
    plan="$e2e/plan.csv"
    cp docs/site-plan.csv "$plan"
    (cd "$e2e" && wine Ovalith.exe --planner plan.csv >/dev/null 2>&1) &
    app=$!
    title=$(lang_text English.lang 'Planner.Site planner')
    wait_caption "plan.csv - $title" "English start"
    # The second group, as a click on its row would choose it.
    pprobe select 1 || fail "planner: could not select the second group"
    [[ "$(planner_text $IDC_PL_NAME)" == "Car park" ]] ||
        fail "planner: selecting the second group shows '$(planner_text $IDC_PL_NAME)' in the form"
    # Each field takes its text at once, or the planner says why under the form or the
    # options; a RAID level and a disk size need each other, so only both are taken.
    edit $IDC_PL_CAMERAS 17 "" ""
    edit $IDC_PL_DISK_TB 12 "" "--disk-tb needs --raid"
    edit $IDC_PL_RAID 6 "" ""
    edit $IDC_PL_LINK 150 "" ""  # a link the load overfills: a warning, and a share above 100 %
    wait_caption "plan.csv* - $title" "after the edits"
    saved=$(stat -c %Y.%s "$plan")
    pprobe click $IDC_PL_SAVE || fail "planner: could not press Save"
    wait_caption "plan.csv - $title" "after Save"
    [[ "$(stat -c %Y.%s "$plan")" != "$saved" ]] || fail "planner: Save did not write $plan"
    echo "planner: group 'Car park' at 17 cameras, RAID 6 of 12 TB disks, a 150 Mbit/s link, saved"

    pprobe list $IDC_PL_GROUPS >"$out/groups.txt" || fail "planner: could not read the group list"
    pprobe list $IDC_PL_FIGURES >"$out/figures.txt" || fail "planner: could not read the site figures"
    pprobe text $IDC_PL_WARNING >"$out/warnings.txt" || fail "planner: could not read the warnings"
    (cd "$e2e" && wine ovalith-calc.exe --plan plan.csv --json) >"$out/calc.json" ||
        fail "planner: ovalith-calc.exe refused the saved plan: $(head -c 300 "$out/calc.json")"
    python3 scripts/win/planner_figures.py "$out/groups.txt" "$out/figures.txt" \
        "$out/warnings.txt" "$out/calc.json" --expect rows.1.cameras=17 \
        --expect site.assumptions.raid=6 --expect site.assumptions.disk_tb=12 \
        --expect site.assumptions.link_mbps=150 --expect site.network.link_warning=yes ||
        fail "planner: the window's figures differ from ovalith-calc.exe's (above; see $out)"
    echo "planner: $(wc -l <"$out/groups.txt") rows and $(wc -l <"$out/figures.txt") site figures" \
        "the same as ovalith-calc.exe --json of the saved plan"

    write_report "$e2e/report.html" English.lang "English report"
    (cd "$e2e" && wine ovalith-calc.exe --plan plan.csv --lang English --report calc-report.html) \
        >/dev/null 2>"$out/calc.err" || fail "planner: ovalith-calc.exe --report: $(head -1 "$out/calc.err")"
    same_report "$e2e/report.html" "$e2e/calc-report.html" "English report"
    echo "planner: the report written through the window is ovalith-calc.exe's, byte for byte"

    pprobe close || fail "planner: closing the saved plan left the window open"
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$app" 2>/dev/null && fail "planner: closing the saved plan did not end the program"
    ls "$e2e" | grep -q '\.tmp$' && fail "planner: a temporary file was left in $e2e"
    return 0
}

planner_chinese() {
    local out="$build/planner" plan wplan title status heading app
    plan="$e2e/plan.csv"  # as planner_english saved it
    rm -f "$e2e/Config.ini"
    (
        cd "$e2e"
        status=0
        wine Ovalith.exe >/dev/null 2>&1 || status=$?
        echo "$status" >exit-status
    ) &
    app=$!
    [[ -n "$(window 30)" ]] || fail "planner: the calculator did not appear"
    # The next language in the calculator's list.
    wine "$probe" key-down 1014 || fail "planner: could not choose the calculator's next language"
    wait "$app"
    status=$(cat "$e2e/exit-status")
    [[ "$status" == 16 ]] || fail "planner: the language switch exited with $status, not 16"
    [[ -n "$(window 30)" ]] || fail "planner: the calculator did not start again in Chinese"
    [[ "$(wine "$probe" caption | tr -d '\r')" == "$(caption_of SimpChinese.lang)" ]] ||
        fail "planner: the restarted calculator's caption is '$(wine "$probe" caption | tr -d '\r')'"
    wine "$probe" sys-command $IDM_PLANNER || fail "planner: the calculator took no system command"

    title=$(lang_text SimpChinese.lang 'Planner.Site planner')
    wait_caption "$(lang_text SimpChinese.lang 'Planner.Untitled') - $title" \
        "opened from the Chinese calculator's system menu"
    pprobe texts >"$out/texts-zh.txt" || fail "planner: could not read the Chinese planner's texts"
    local key
    for key in 'Planner.&Open...' 'Planner.Camera groups' 'Planner.Cameras' \
        'Planner.Site options' 'Planner.Site figures' 'Report.RAID level'; do
        grep -qxF "$(lang_text SimpChinese.lang "$key")" <(cut -f2 "$out/texts-zh.txt") ||
            fail "planner: no label '$(lang_text SimpChinese.lang "$key")' ($key) in Chinese (see $out/texts-zh.txt)"
    done
    heading=$(pprobe headings $IDC_PL_GROUPS) || fail "planner: could not read the list's headings"
    heading=${heading%%$'\n'*}
    [[ "$heading" == "$(lang_text SimpChinese.lang 'Planner.Name')" ]] ||
        fail "planner: the group list's first heading is '$heading' in Chinese"
    echo "planner: from the Chinese calculator's system menu, '$title' with Chinese labels and headings"

    # The window knows the plan by the path the open dialog gave, which its report names.
    wplan=$(winepath -w "$plan")
    pprobe click $IDC_PL_OPEN || fail "planner: could not press Open..."
    pprobe file-dialog "$wplan" || fail "planner: could not open the plan in Chinese"
    wait_caption "plan.csv - $title" "Chinese, after Open..."
    write_report "$e2e/report-zh.html" SimpChinese.lang "Chinese report"
    (cd "$e2e" && wine ovalith-calc.exe --plan "$wplan" --lang SimpChinese \
        --report calc-report-zh.html) >/dev/null 2>"$out/calc.err" ||
        fail "planner: ovalith-calc.exe --lang SimpChinese --report: $(head -1 "$out/calc.err")"
    same_report "$e2e/report-zh.html" "$e2e/calc-report-zh.html" "Chinese report"
    echo "planner: the Chinese report written through the window is ovalith-calc.exe's, byte for byte"

    pprobe close || fail "planner: the Chinese planner did not close"
    wine "$probe" sys-command $SC_CLOSE || fail "planner: the Chinese calculator took no close command"
    wait_gone "closing the planner, then the calculator"
}
