#!/usr/bin/env bash
# The Windows build and its tests:
#   build-win/   Ovalith.exe and ovalith-calc.exe cross-compiled with mingw-w64 (warnings are errors),
#                the zip for users, the Win32 backend's tests and the start-up bench
# It then runs, under Wine on a private Xvfb display, the backend's tests,
# ovalith-calc.exe against the compatibility fixtures and against the Linux
# build's ovalith-calc (every column and site option, byte for byte), and
# an end-to-end run of the packaged program: the window appears with the
# figures 384, 384 and 29, a language switch exits with 16, writes Config.ini
# and restarts the program, and Esc ends it (also with the language files and
# Config.ini saved as UTF-16 in either byte order); then a run at 144 DPI, where the
# window is 1.5 times the size with no text clipped (set OVALITH_SCREENSHOT_DIR
# to keep a screenshot of it); then the site planner of the packaged program
# driven from outside (scripts/win/planner-e2e.sh): an edit saved and its
# figures, and its reports in English and Chinese, against ovalith-calc.exe;
# then the installer Ovalith-<version>-win64.msi, built beside the zip, in a
# Wine prefix of its own (scripts/win/msi-test.sh): installed, its shortcuts
# and PATH entry used, a language switch in the installed copy, upgraded in
# place twice and removed without a trace and without the user's files.
# A missing tool fails the stage with one line naming it; nothing is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in x86_64-w64-mingw32-g++-posix wine wineserver wineboot Xvfb xdotool unzip iconv setpriv python3 \
           wixl msibuild msiinfo; do
    command -v "$tool" >/dev/null ||
        fail "the Windows stage cannot run: $tool is not installed (scripts/deps.sh installs it)"
done
build=build-win
jobs=$(nproc)
zip="$build/Ovalith-1.0.0.1-win64.zip"

echo "== Windows build (mingw-w64)"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=MinSizeRel -DOVALITH_BUILD_TESTS=ON -DOVALITH_BUILD_BENCH=ON \
      -DOVALITH_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"

listing=$(unzip -Z1 "$zip")
for f in Ovalith.exe ovalith-calc.exe English.lang SimpChinese.lang StartApp.bat; do
    grep -qx "$f" <<<"$listing" || fail "$zip lacks $f"
done
size=$(stat -c %s "$build/bin/Ovalith.exe")
echo "Ovalith.exe: $size bytes; package: $zip"
(( size < 2 * 1024 * 1024 )) || fail "Ovalith.exe is $size bytes, over 2 MB"

# Xvfb, the Wine prefix and set_dpi.
source scripts/win/wine-session.sh

echo "== Win32 backend tests under Wine"
ctest --test-dir "$build" --output-on-failure --no-tests=error -L win32

echo "== the same random walks over the calculator and the planner on Qt and on Win32"
# Both walkers check the dialog's rules (the planner's: a plan document given
# the same edits); the comparison fails on the first step where the two
# window systems show different things.
qt_walk=build/tests/ovalith_dialog_walk
[[ -x "$qt_walk" ]] ||
    fail "the comparison needs $qt_walk from the ordinary build (scripts/test.sh builds it)"
python3 tests/walk/walk_diff.py --first "env QT_QPA_PLATFORM=offscreen $qt_walk" \
    --second "wine $build/tests/ovalith_dialog_walk.exe" --seed 1 --walks 6 --actions 500 ||
    fail "the Qt and Win32 walks differ or broke a rule (see above)"
python3 tests/walk/walk_diff.py --planner --first "env QT_QPA_PLATFORM=offscreen $qt_walk" \
    --second "wine $build/tests/ovalith_dialog_walk.exe" --seed 1 --walks 3 --actions 200 ||
    fail "the Qt and Win32 planner walks differ or broke a rule (see above)"

echo "== ovalith-calc.exe under Wine, byte for byte against the Linux build"
# Both builds write LF line ends: the Windows one puts its standard streams in
# binary mode, so the same command gives the same bytes on either system.
linux_calc="$PWD/build/bin/ovalith-calc"
[[ -x "$linux_calc" ]] ||
    fail "the comparison needs $linux_calc from the ordinary build (scripts/test.sh builds it)"
calc_exe="$PWD/$build/bin/ovalith-calc.exe"
calc="$build/calc"
rm -rf "$calc" && mkdir -p "$calc"
# The compatibility fixtures: what the Linux build is held to.
compat=tests/tools/compat
runs=0
while IFS=$'\t' read -r name args; do
    [[ -z "$name" || "$name" == '#'* ]] && continue
    status=0
    (cd "$compat" && eval "wine \"\$calc_exe\" $args") >"$calc/$name.out" 2>"$calc/$name.err" ||
        status=$?
    [[ $status == 0 ]] || fail "ovalith-calc.exe $args: exit $status: $(head -3 "$calc/$name.err")"
    cmp -s "$calc/$name.out" "$compat/expected/$name.out" ||
        fail "ovalith-calc.exe $args differs from $compat/expected/$name.out (see $calc/$name.out)"
    runs=$((runs + 1))
done <"$compat/commands.txt"
(( runs > 0 )) || fail "no command in $compat/commands.txt"
echo "$runs compatibility commands: the bytes of $compat/expected"

# Every group column (a ';' plan with decimal commas under a name in two
# scripts, and a ',' plan with CRLF line ends through standard input) and
# every site option, in each output, the report file and the messages of
# bad input: standard output, standard error, exit status and report alike.
cp docs/site-plan.csv "$calc/计划 site.csv"
printf '%s\r\n' 'name,codec,standard,resolution,quality,cameras,fps,days,gop,kbps,sub_kbps,audio_kbps,hours,event_pct' \
    'Gate,h265,pal,4M,high,12,20,30,10,,512,32,12.5,35' 'Yard,h264,ntsc,1080P,normal,40,15,45,,3072,256,,24,' \
    'Dock 录像,,,,,3,,7,,2048,,64,,100' >"$calc/every.csv"
site=(--overhead 5 --reserve 10 --raid 6 --disk-tb 16 --hot-spares 1 --recorder-mbps 320
      --recorder-bays 16 --headroom 20 --link-mbps 300 --protocol-overhead 3 --link-limit 80)
site60=(--overhead 2.5 --reserve 0 --raid 60 --raid-groups 2 --disk-tb 8 --hot-spares 2
        --recorder-mbps 1000 --recorder-bays 24 --headroom 0 --link-mbps 1000
        --protocol-overhead 0 --link-limit 100)
group=(--name '北门 Gate' --codec h265 --standard ntsc --resolution 4M --quality higher --cameras 7
       --fps 15 --days 31 --gop 20 --kbps 4096 --sub-kbps 512 --audio-kbps 64 --hours 18.5
       --event-pct 40)
same_as_linux() {  # NAME EXPECTED_STATUS ARGS... (standard input from $input)
    local name=$1 expected=$2 side status part
    shift 2
    for side in linux windows; do
        status=0
        if [[ $side == linux ]]; then
            (cd "$calc" && "$linux_calc" "$@") <"${input:-/dev/null}" \
                >"$calc/$name.$side.out" 2>"$calc/$name.$side.err" || status=$?
        else
            (cd "$calc" && wine "$calc_exe" "$@") <"${input:-/dev/null}" \
                >"$calc/$name.$side.out" 2>"$calc/$name.$side.err" || status=$?
        fi
        echo "$status" >"$calc/$name.$side.status"
        if [[ -f "$calc/report.html" ]]; then mv "$calc/report.html" "$calc/$name.$side.html"; fi
    done
    [[ "$(cat "$calc/$name.linux.status")" == "$expected" ]] ||
        fail "ovalith-calc $*: exit $(cat "$calc/$name.linux.status"), not $expected: $(head -3 "$calc/$name.linux.err")"
    [[ -s "$calc/$name.linux.out" || -s "$calc/$name.linux.err" ]] || fail "ovalith-calc $*: no output"
    for part in out err status html; do
        [[ -e "$calc/$name.linux.$part" || -e "$calc/$name.windows.$part" ]] || continue
        cmp -s "$calc/$name.linux.$part" "$calc/$name.windows.$part" ||
            fail "ovalith-calc.exe $*: its $part differs from the Linux build's (see $calc/$name.*.$part)"
    done
}
input=
same_as_linux plan_csv 0 --plan '计划 site.csv' "${site[@]}"
same_as_linux plan_json 0 --plan '计划 site.csv' "${site[@]}" --json
same_as_linux plan_report 0 --plan '计划 site.csv' "${site[@]}" --report report.html
same_as_linux every_csv 0 --plan every.csv "${site60[@]}"
same_as_linux every_json 0 --plan every.csv "${site60[@]}" --json --disk-gb 500000
same_as_linux single_text 0 "${group[@]}" "${site[@]}"
same_as_linux single_json 0 "${group[@]}" "${site60[@]}" --json
same_as_linux single_chinese 0 "${group[@]}" "${site[@]}" --lang SimpChinese
same_as_linux single_report 0 "${group[@]}" --report report.html
same_as_linux empty_value 2 --kbps ''
same_as_linux bad_raid 2 --raid 7
same_as_linux help 0 --help
input="$calc/every.csv"
same_as_linux stdin_csv 0 --plan - "${site[@]}"
printf 'codec,standard,resolution,quality,cameras,fps,days\r\nh264,pal,CIF,normal,1,25,7\r\nh264,pal,CIF,normal,1,99,7\r\n' >"$calc/bad.csv"
input="$calc/bad.csv"
same_as_linux stdin_bad 2 --plan - "${site[@]}"
input=
[[ -s "$calc/plan_report.windows.html" ]] || fail "ovalith-calc.exe wrote no report"
ls "$calc" | grep -q '\.tmp$' && fail "ovalith-calc.exe left a temporary file in $calc"
measure=$(wine "$calc_exe" --measure x.mp4 2>&1 >/dev/null) && fail "ovalith-calc.exe --measure succeeded"
[[ "$measure" == "ovalith-calc: --measure: this build cannot measure"* && "$measure" != *$'\n'* ]] ||
    fail "ovalith-calc.exe --measure says: $measure"
echo "every column and site option: outputs, report and messages the same bytes as on Linux"

echo "== per-user settings under Wine: read-only program folder, unprivileged user"
# The user's own Wine prefix and home; the program folder belongs to someone
# else and cannot be written, so Config.ini must go to %APPDATA%\Ovalith while
# the language file is still the program folder's.
peruser="$PWD/$build/peruser"
rm -rf "$peruser" && mkdir -p "$peruser/program" "$peruser/home"
cp "$build/tests/ovalith_settings_probe.exe" "$peruser/program/"
as_user=()
if [[ $(id -u) == 0 ]]; then
    chown 65534:65534 "$peruser/home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 0555 "$peruser/program"
out=$("${as_user[@]}" env -u DISPLAY HOME="$peruser/home" WINEPREFIX="$peruser/home/wine" \
      wine "$peruser/program/ovalith_settings_probe.exe" switch 2>"$peruser/wine.log" |
      tr -d '\r') ||
    fail "the settings probe could not store the language as an unprivileged user: $(tail -3 "$peruser/wine.log")"
"${as_user[@]}" env HOME="$peruser/home" WINEPREFIX="$peruser/home/wine" wineserver -k || true
chmod 0755 "$peruser/program"
[[ ! -e "$peruser/program/Config.ini" ]] || fail "Config.ini was written into the read-only program folder"
config=$(find "$peruser/home/wine/drive_c/users" -path '*/Ovalith/Config.ini' | head -1)
[[ -n "$config" ]] || fail "no Config.ini under %APPDATA%\\Ovalith; the probe said: $out"
grep -q '^Solution=SimpChinese' <(tr -d '\r' <"$config") || fail "$config lacks Solution=SimpChinese"
[[ "$(sed -n 1p <<<"$out")" == *'\Ovalith\Config.ini' ]] || fail "settings file used: $out"
[[ "$(sed -n 2p <<<"$out")" == *'\program\SimpChinese.lang' ]] || fail "language file: $out"
echo "Config.ini in %APPDATA%\\Ovalith, language file from the program folder"

echo "== end to end: the packaged Ovalith.exe under Wine"
# A folder named in several scripts: every path the program builds (language
# file, Config.ini, StartApp.bat, its own executable) must survive it.
e2e="$build/e2e/录像 Überwachung"
caption_of() { grep -m1 '^Ovalith=' "dist/$1" | cut -d= -f2- | tr -d '\r'; }
probe="$PWD/$build/tests/ovalith_probe.exe"
# Waits up to $1 seconds: a Wine program on a busy machine may take half a minute to show.
window() { timeout "$1" xdotool search --sync --onlyvisible --class ovalith.exe 2>/dev/null | head -1; }
# The packaged files in a fresh $e2e; with an encoding (UTF-16LE or UTF-16BE)
# the language files and a Config.ini are saved in it with its byte-order
# mark, as Windows Notepad saves "Unicode" text.
unpack() {  # [ENCODING]
    rm -rf "$build/e2e" && mkdir -p "$e2e" && unzip -q "$zip" -d "$e2e"
    [[ -n "${1:-}" ]] || return 0
    for f in English.lang SimpChinese.lang; do
        to_utf16 "$1" <"$e2e/$f" >"$e2e/$f.new" && mv "$e2e/$f.new" "$e2e/$f"
    done
    printf '; mine\r\n[themes]\r\nSolution=English\r\n[Language]\r\nlanguage=0\r\n' |
        to_utf16 "$1" >"$e2e/Config.ini"
}
bom_of() { [[ "$1" == UTF-16LE ]] && printf '\xff\xfe' || printf '\xfe\xff'; }
to_utf16() { bom_of "$1"; iconv -f UTF-8 -t "$1"; }
hex_start() { head -c "$2" "$1" | od -An -tx1 | tr -d ' \n'; }
# The shown window's first figures, and its caption as the language file gives it.
check_window() {  # WHICH LANGUAGE_FILE
    figures=$(wine "$probe" figures | tr -d '\r')
    [[ "$figures" == "384 384 29" ]] || fail "$1 figures are '$figures', not '384 384 29'"
    caption=$(wine "$probe" caption | tr -d '\r')
    [[ "$caption" == "$(caption_of "$2")" ]] || fail "$1 caption is '$caption'"
}
# Start, switch language with the keyboard, restart through StartApp.bat, Esc.
switch_language() {  # [ENCODING]
    local how=${1:-UTF-8} status config
    unpack "${1:-}"
    (
        cd "$e2e"
        status=0
        wine Ovalith.exe || status=$?
        echo "$status" >exit-status
    ) &
    app=$!
    first=$(window 90) || true
    [[ -n "$first" ]] || fail "$how: the Ovalith window did not appear"
    check_window "$how first" English.lang
    echo "$how: window shown, caption '$caption', figures $figures"
    size96=$(wine "$probe" client-size | tr -d '\r')

    wine "$probe" key-down 1014  # the user picks the next language
    wait "$app"
    status=$(cat "$e2e/exit-status")
    [[ "$status" == 16 ]] || fail "$how: the language switch exited with $status, not 16"
    if [[ -n "${1:-}" ]]; then
        # Written back in the encoding it was read in, the user's line kept.
        [[ "$(hex_start "$e2e/Config.ini" 2)" == "$(bom_of "$1" | od -An -tx1 | tr -d ' \n')" ]] ||
            fail "$how: Config.ini lost its byte-order mark: $(hex_start "$e2e/Config.ini" 16)"
        config=$(tail -c +3 "$e2e/Config.ini" | iconv -f "$1" -t UTF-8) ||
            fail "$how: Config.ini is no longer $1"
        grep -q '^; mine' <<<"$config" || fail "$how: Config.ini lost its comment line"
    else
        config=$(cat "$e2e/Config.ini")
    fi
    grep -q '^Solution=SimpChinese' <<<"$config" || fail "$how: Config.ini lacks Solution=SimpChinese"
    grep -q '^language=1' <<<"$config" || fail "$how: Config.ini lacks language=1"
    echo "$how: language switch exit 16, Config.ini written${1:+ in $1}"

    second=$(window 90) || true
    [[ -n "$second" ]] || fail "$how: StartApp.bat did not start the program again"
    check_window "$how restarted" SimpChinese.lang
    xdotool windowfocus --sync "$second" 2>/dev/null || true
    xdotool key Escape
    for _ in $(seq 50); do
        xdotool search --onlyvisible --class ovalith.exe >/dev/null 2>&1 || break
        sleep 0.2
    done
    xdotool search --onlyvisible --class ovalith.exe >/dev/null 2>&1 && fail "$how: Esc did not end the program"
    echo "$how: restarted in the new language ('$caption'), Esc ended it"
}
switch_language UTF-16LE
switch_language UTF-16BE
switch_language

echo "== high DPI: the packaged Ovalith.exe at 144 DPI (150%) under Wine"
# The program declares itself DPI-aware: the dialog, its font and the tip's
# font scale by 1.5 together and every text still fits.
set_dpi 144
rm -f "$e2e/Config.ini"
rm -f "$e2e/exit-status"
(
    cd "$e2e"
    status=0
    wine Ovalith.exe >/dev/null 2>&1 || status=$?
    echo "$status" >exit-status
) &
app=$!
scaled=$(window 90) || true
[[ -n "$scaled" ]] || fail "the Ovalith window did not appear at 144 DPI"
check_window "144-DPI" English.lang
size144=$(wine "$probe" client-size | tr -d '\r')
ratio=$(awk -v a="$size96" -v b="$size144" 'BEGIN {
    split(a, x, " "); split(b, y, " "); printf "%.2f %.2f", y[1] / x[1], y[2] / x[2] }')
echo "client size $size96 at 96 DPI, $size144 at 144 DPI: ratio $ratio"
awk -v r="$ratio" 'BEGIN { split(r, q, " "); exit !(q[1] > 1.4 && q[1] < 1.6 && q[2] > 1.4 && q[2] < 1.6) }' ||
    fail "at 144 DPI the client size is $size144, not about 1.5 times $size96"
wine "$build/tests/win32_fit_tests.exe" --gtest_brief=1 || fail "texts clipped or fonts unscaled at 144 DPI"
if [[ -n "${OVALITH_SCREENSHOT_DIR:-}" && -x build/tests/grab_window ]]; then
    build/tests/grab_window "$scaled" "$OVALITH_SCREENSHOT_DIR/windows-144dpi.png"
fi
xdotool windowfocus --sync "$scaled" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 50); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$app" 2>/dev/null && fail "Esc did not end the program at 144 DPI"
wait "$app"
[[ "$(cat "$e2e/exit-status")" == 0 ]] ||
    fail "at 144 DPI Ovalith.exe exited with $(cat "$e2e/exit-status"), not 0, after Esc"
set_dpi 96
echo "at 144 DPI: 1.5 times the size, no text clipped, the tip's font scaled"
if [[ -n "${OVALITH_SCREENSHOT_DIR:-}" && -x build/tests/grab_window ]]; then
    # The site planner for the README, started as on Windows: Ovalith.exe --planner PLAN.
    cp docs/site-plan.csv "$e2e/"
    (cd "$e2e" && wine Ovalith.exe --planner site-plan.csv >/dev/null 2>&1 || true) &
    app=$!
    planner=$(timeout 30 xdotool search --sync --onlyvisible --name 'Site planner$' | head -1) ||
        fail "Ovalith.exe --planner site-plan.csv showed no planner"
    sleep 2  # let it paint
    build/tests/grab_window "$planner" "$OVALITH_SCREENSHOT_DIR/windows-planner.png"
    xdotool windowfocus --sync "$planner" key Escape 2>/dev/null || true
    wait "$app"
fi

echo "== end to end: the site planner of the packaged Ovalith.exe under Wine"
# Driven from outside: an edit and a save whose figures are ovalith-calc.exe's,
# the report written through the window against ovalith-calc.exe's bytes, and
# the planner in Chinese from the switched calculator's system menu.
source scripts/win/planner-e2e.sh
planner_english
planner_chinese

echo "== the installer: install, shortcuts, PATH, language switch, upgrades, removal"
scripts/win/msi-test.sh "$build"

echo "== start-up under Wine against a bare Win32 dialog"
bench/win32/startup.sh "$build"
