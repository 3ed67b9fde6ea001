#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own on a private
# Xvfb display (run by scripts/test-windows.sh; alone: scripts/win/msi-test.sh
# [BUILD], BUILD being the cross build's folder, build-win by default):
#   - `msiexec /i Ovalith-<version>-win64.msi /qn` installs the files under
#     Program Files\Ovalith (the build's own bytes), two Start menu shortcuts,
#     the folder on the machine's PATH and one installed-programs entry with
#     name, version, publisher and icon;
#   - each shortcut starts its window: the calculator's, the site planner's;
#   - `ovalith-calc --help` runs from a new console through the PATH (and is not
#     found there before the installation nor after the removal);
#   - a language switch in the installed copy writes the user's Config.ini under
#     %APPDATA%\Ovalith (the program folder cannot be written by the user, as on
#     Windows) and restarts the program in the new language;
#   - the same source built with a higher fourth number, then with a higher
#     third one, each replaces the installed package in place: one entry, the
#     new version, the PATH entry once, the user's settings and plan untouched;
#   - `msiexec /x ... /qn` leaves the machine's and the user's registry as they
#     were before the installation, no installed file, folder or shortcut, and
#     the user's settings and plan as they were.
# As root everything under Wine runs as an unprivileged user (nobody), as a
# Windows user runs programs. Every wait ends on its event, with a bound
# scaled to this machine's pace of Wine (the time the prefix took to
# prepare). Set OVALITH_SCREENSHOT_DIR to keep pictures of the installed
# program's windows. A missing tool or file fails with one line.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
fail() {
    echo "FAILED: msi: $*" >&2
    if [[ -n "${DISPLAY:-}" ]]; then  # what was on the screen and running, to tell why
        echo "windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | sort -u | tr '\n' ';')" >&2
        echo "Wine processes: $(pgrep -a -u "${wine_uid:-$(id -u)}" . 2>/dev/null | cut -c1-80 | tr '\n' ';')" >&2
    fi
    exit 1
}
for tool in wine wineserver wineboot Xvfb xdotool msiinfo iconv cmp; do
    command -v "$tool" >/dev/null ||
        fail "the installer test cannot run: $tool is not installed (scripts/deps.sh installs it)"
done
as_user=()
if [[ $(id -u) == 0 ]]; then
    command -v setpriv >/dev/null ||
        fail "the installer test cannot run: setpriv is not installed (package util-linux)"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    wine_uid=65534
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null) ||
    true
[[ -n "$version" ]] || fail "$build is not a configured cross build (scripts/test-windows.sh makes it)"
msi="$build/Ovalith-$version-win64.msi"
[[ -f "$msi" ]] ||
    fail "$msi is missing: the cross build makes it with wixl and msibuild (msitools; scripts/deps.sh installs them)"
mapfile -t upgrades < <(find "$build/msi-test" -maxdepth 1 -name 'Ovalith-*-win64.msi' 2>/dev/null | sort -V)
[[ ${#upgrades[@]} == 2 ]] ||
    fail "$build/msi-test lacks the two higher-version packages (target ovalith_msi_upgrades)"
probe="$build/tests/ovalith_probe.exe"
planner_probe="$build/tests/ovalith_planner_probe.exe"
for f in "$probe" "$planner_probe" "$build/bin/ovalith-calc.exe"; do
    [[ -f "$f" ]] || fail "$f is missing (the cross build with tests makes it)"
done

# The private session: a prefix and a home folder in a temporary folder, the
# packages and probes copied where the unprivileged user may read them.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
chmod 0755 "$work"
home="$work/home"
mkdir -p "$home" "$work/files"
cp "$msi" "${upgrades[@]}" "$probe" "$planner_probe" docs/site-plan.csv "$work/files/"
chmod -R a+rX "$work/files"
[[ ${#as_user[@]} == 0 ]] || chown 65534:65534 "$home"
prefix="$home/wine"
xvfb_pid=""
run() {  # COMMAND... as the user, in the private prefix
    "${as_user[@]}" env HOME="$home" WINEPREFIX="$prefix" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" DISPLAY="$DISPLAY" "$@"
}
cleanup() {
    run wineserver -k 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source scripts/win/display.sh
start_display

echo "== the installer under Wine: preparing a private prefix"
started=$SECONDS
run wineboot -i >/dev/null 2>&1 || fail "wineboot could not prepare $prefix"
(printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE scripts/win/fonts.reg.in) >"$work/files/fonts.reg"
run wine regedit /S "Z:${work//\//\\}\\files\\fonts.reg"
run wineserver -w
# Wine's pace here: preparing a prefix takes about ten seconds on a quiet machine.
pace=$(( (SECONDS - started + 9) / 10 ))
(( pace >= 1 )) || pace=1
echo "prefix ready in $((SECONDS - started)) s: waits allow $pace times their base"

winpath() { local p="Z:$1"; echo "${p//\//\\}"; }
files=$(winpath "$work/files")
program_dir="$prefix/drive_c/Program Files/Ovalith"
installed=(Ovalith.exe ovalith-calc.exe English.lang SimpChinese.lang StartApp.bat)
shortcuts=("Ovalith.lnk" "Ovalith Site Planner.lnk")
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
environment_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
caption_of() { grep -m1 '^Ovalith=' "dist/$1" | cut -d= -f2- | tr -d '\r'; }

# Every value of the registry as the wineserver keeps it, once it has written it
# out, as "[key] value" lines. Left out: keys without values (Windows Installer
# keeps its own empty bookkeeping keys, as on Windows), the state of the
# devices Wine's services write at each start, Wine's record of the Linux menu
# entries it mirrors the Start menu into, and the machine's PATH, which
# path_entries compares.
registry() {  # FILE (system.reg or user.reg)
    run wineserver -w
    awk '
        /^#/ { next }
        /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); next }
        key ~ /^\[(System\\\\CurrentControlSet\\\\(Enum|Control\\\\(Class|DeviceClasses|Video))|Hardware|HARDWARE|Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\NetworkCards|Software\\\\Wine\\\\MenuFiles)/ { next }
        /^"PATH"=/ || /^$/ { next }
        { print key " " $0 }' "$prefix/$1"
}
# The machine's PATH as the registry holds it, and its entries one a line. Wine's
# installer leaves the separator of an entry it removes (an empty entry, which
# Windows skips), so empty entries do not count.
machine_path() {
    run wine reg query "$environment_key" /v PATH 2>/dev/null | tr -d '\r' |
        awk '$1 == "PATH" { sub(/^[ \t]*PATH[ \t]+REG_[A-Z_]+[ \t]+/, ""); print }'
}
path_entries() { machine_path | tr ';' '\n' | sed '/^$/d'; }
# The keys under KEY whose value NAME is "Ovalith", as "key<TAB>value name<TAB>value" lines.
keys_named_ovalith() {  # KEY NAME
    run wine reg query "$1" /s 2>/dev/null | tr -d '\r' | awk -v named="$2" '
        /^HKEY_/ { key = $0; next }
        match($0, /^[ \t]+[^ \t]+[ \t]+REG_[A-Z_]+/) {
            line = $0; sub(/^[ \t]+/, "", line); name = line; sub(/[ \t].*/, "", name)
            sub(/^[^ \t]+[ \t]+REG_[A-Z_]+[ \t]*/, "", line); value[key, name] = line; keys[key] = 1
        }
        END { for (k in keys) if (value[k, named] == "Ovalith")
                  for (n in value) { split(n, part, SUBSEP)
                      if (part[1] == k) print k "\t" part[2] "\t" value[n] } }'
}
# The installed-programs entries named Ovalith, and a value of the one there is.
entries() { keys_named_ovalith "$uninstall_key" DisplayName; }
entry_value() {  # NAME
    entries | awk -F '\t' -v name="$1" '$2 == name { print $3 }'
}
# The icon the installed-programs list shows for the package: the product's
# ProductIcon, which Windows Installer publishes beside the product.
product_icon() {
    keys_named_ovalith 'HKLM\Software\Classes\Installer\Products' ProductName |
        awk -F '\t' '$2 == "ProductIcon" { print $3 }'
}
# The Start menu shortcuts, wherever the installer put them (Wine's installer puts a
# machine-wide package's into the user's own Start menu, Windows' into the common one).
menu_links() { find "$prefix/drive_c" -path '*/Start Menu/Programs/*' -name '*.lnk' | sort; }
# The user cannot write the program folder, as on Windows; the installer can.
lock_program() { chmod -R a-w "$program_dir"; }
unlock_program() { [[ ! -d "$program_dir" ]] || chmod -R u+w "$program_dir"; }
# `ovalith-calc --help` in a new console started in the user's own folder.
calc_in_console() {
    (cd "$home" && run wine cmd /c ovalith-calc --help 2>/dev/null | tr -d '\r')
}
window_of() {  # TITLE_REGEX SECONDS: the first visible window whose title matches
    timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1
}
# Ends the program through its window with Esc, typed as a user types it into the
# focused window; waits until no window of it is left.
close_window() {  # WINDOW WHAT
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key Escape
    local deadline=$((SECONDS + 10 * pace))
    while xdotool search --onlyvisible --class ovalith.exe >/dev/null 2>&1; do
        (( SECONDS < deadline )) || fail "$2: Esc did not end the program"
        sleep 0.2
    done
}

# What is there before: the registries, and the user's own plan in Documents.
run wineserver -w
system_before=$(registry system.reg)
user_before=$(registry user.reg)
path_before=$(path_entries)
[[ -n "$path_before" ]] || fail "no PATH in $environment_key before the installation"
[[ -z "$(calc_in_console)" ]] || fail "ovalith-calc ran from a console before the installation"
documents=$(find "$prefix/drive_c/users" -maxdepth 2 -name Documents ! -path '*/Public/*' | head -1)
[[ -n "$documents" ]] || fail "the prefix has no Documents folder for the user"
run cp "$work/files/site-plan.csv" "$documents/site-plan.csv"

echo "== msiexec /i $(basename "$msi") /qn"
run wine msiexec /i "$files\\$(basename "$msi")" /qn || fail "msiexec /i $(basename "$msi") /qn: exit $?"
for f in "${installed[@]}"; do
    [[ -f "$program_dir/$f" ]] || fail "the installation has no Program Files\\Ovalith\\$f"
    cmp -s "$program_dir/$f" "$build/bin/$f" || fail "Program Files\\Ovalith\\$f is not the build's $f"
done
links=$(menu_links)
[[ "$(sed 's|.*/||' <<<"$links")" == "$(printf '%s\n' "${shortcuts[@]}" | sort)" ]] ||
    fail "the Start menu shortcuts are not '${shortcuts[*]}': ${links:-none}"
menu_dir=$(dirname "$(head -1 <<<"$links")")
[[ "$(sed 's|/[^/]*$||' <<<"$links" | sort -u)" == "$menu_dir" ]] || fail "the shortcuts are in two folders"
[[ "$(entries | cut -f1 | sort -u | wc -l)" == 1 ]] ||
    fail "not one installed-programs entry named Ovalith: $(entries | cut -f1 | sort -u)"
[[ "$(entry_value DisplayVersion)" == "$version" ]] ||
    fail "the entry's version is '$(entry_value DisplayVersion)', not $version"
publisher=$(sed -n 's/.*kCompanyName = "\([^"]*\)".*/\1/p' ui/res/version.h)
[[ "$(entry_value Publisher)" == "$publisher" ]] ||
    fail "the entry's publisher is '$(entry_value Publisher)', not '$publisher'"
icon=$(product_icon)
[[ "$icon" == *.ico ]] || fail "the entry's icon is '$icon'"
icon_file=$(run winepath -u "$icon" 2>/dev/null)
cmp -s "$icon_file" ui/res/ovalith.ico || fail "the entry's icon $icon is not the program's icon"
path_installed=$(path_entries)
[[ "$path_installed" == "$path_before"$'\n''C:\Program Files\Ovalith\' ]] ||
    fail "the machine's PATH is '$(machine_path)' after the installation"
echo "installed: $((${#installed[@]})) files, ${#shortcuts[@]} shortcuts, PATH entry, entry $version by $publisher"

echo "== the Start menu shortcuts start their windows"
lock_program
calculator_title="^$(caption_of English.lang)\$"
# Opens shortcut LINK as the Start menu does, in the background; its program's exit
# status and messages go to $work/link.status and $work/link.log.
open_link() {  # LINK
    rm -f "$work/link.status"
    (
        status=0
        run wine start /wait /unix "$1" >"$work/link.log" 2>&1 || status=$?
        echo "$status" >"$work/link.status"
    ) &
    link_pid=$!
}
link_outcome() {
    echo "exit status $(cat "$work/link.status" 2>/dev/null || echo '(still running)'), said '$(head -c 300 "$work/link.log")'"
}
open_link "$menu_dir/Ovalith.lnk"
window=$(window_of "$calculator_title" $((60 * pace))) || true
[[ -n "$window" ]] || fail "the Ovalith shortcut showed no '$(caption_of English.lang)' window: $(link_outcome)"
if [[ -n "${OVALITH_SCREENSHOT_DIR:-}" && -x build/tests/grab_window ]]; then
    build/tests/grab_window "$window" "$OVALITH_SCREENSHOT_DIR/windows-installed.png"
fi
close_window "$window" "the calculator from its shortcut"
wait "$link_pid"
open_link "$menu_dir/Ovalith Site Planner.lnk"
window=$(window_of 'Site planner$' $((60 * pace))) || true
[[ -n "$window" ]] || fail "the site planner shortcut showed no planner window: $(link_outcome)"
close_window "$window" "the planner from its shortcut"
wait "$link_pid"
echo "shortcuts: the calculator's window, the site planner's window"

echo "== the installed planner's figures: digits grouped by a no-break space"
# Every Windows face has the no-break space; a thin space would show as a box.
(cd "$documents" && run wine "$program_dir/Ovalith.exe" --planner site-plan.csv >/dev/null 2>&1) &
app=$!
window=$(window_of '^site-plan.csv - Site planner$' $((60 * pace))) || true
[[ -n "$window" ]] || fail "the installed Ovalith.exe --planner site-plan.csv showed no planner"
figures=$(run wine "$work/files/ovalith_planner_probe.exe" list 1181 | tr -d '\r')
[[ "$figures" == *[0-9]$'\xc2\xa0'[0-9][0-9][0-9]* ]] ||
    fail "the planner's site figures group no digits by a no-break space: $(head -3 <<<"$figures")"
[[ "$figures" != *$'\xe2\x80\x89'* && "$figures" != *$'\xe2\x80\xaf'* ]] ||
    fail "the planner's site figures hold a thin space: $(grep -m1 $'\xe2\x80[\x89\xaf]' <<<"$figures")"
if [[ -n "${OVALITH_SCREENSHOT_DIR:-}" && -x build/tests/grab_window ]]; then
    sleep 2  # let it paint
    build/tests/grab_window "$window" "$OVALITH_SCREENSHOT_DIR/windows-planner-installed.png"
fi
close_window "$window" "the installed planner"
wait "$app"
echo "site figures: $(grep -c $'\xc2\xa0' <<<"$figures") of $(wc -l <<<"$figures") grouped by a no-break space"

echo "== ovalith-calc --help from a new console, through the PATH"
help=$(calc_in_console)
direct=$(run wine "$program_dir/ovalith-calc.exe" --help 2>/dev/null | tr -d '\r')
[[ -n "$direct" ]] || fail "the installed ovalith-calc.exe --help printed nothing"
[[ "$help" == "$direct" ]] || fail "'cmd /c ovalith-calc --help' printed '$(head -2 <<<"$help")'"
echo "cmd /c ovalith-calc --help: $(wc -l <<<"$help") lines, the installed program's help"

echo "== a language switch in the installed copy"
status_file="$work/exit-status"
(
    status=0
    run wine "$program_dir/Ovalith.exe" >/dev/null 2>&1 || status=$?
    echo "$status" >"$status_file"
) &
app=$!
window=$(window_of "$calculator_title" $((60 * pace))) || true
[[ -n "$window" ]] || fail "the installed Ovalith.exe showed no window"
run wine "$work/files/ovalith_probe.exe" key-down 1014 >/dev/null ||
    fail "the probe could not pick the next language"
wait "$app"
[[ "$(cat "$status_file")" == 16 ]] || fail "the language switch exited with $(cat "$status_file"), not 16"
config=$(find "$prefix/drive_c/users" -path '*/Ovalith/Config.ini' | head -1)
[[ -n "$config" ]] || fail "the language switch wrote no Config.ini under %APPDATA%\\Ovalith"
[[ ! -e "$program_dir/Config.ini" ]] || fail "Config.ini went into the program folder"
grep -q '^Solution=SimpChinese' <(tr -d '\r' <"$config") || fail "$config lacks Solution=SimpChinese"
chinese_title="^$(caption_of SimpChinese.lang)\$"
window=$(window_of "$chinese_title" $((60 * pace))) || true
[[ -n "$window" ]] || fail "StartApp.bat did not start the installed program again in Chinese"
close_window "$window" "the restarted program"
cp "$config" "$work/config-saved"
plan_saved="$work/plan-saved"
cp "$documents/site-plan.csv" "$plan_saved"
echo "language switch: exit 16, ${config#"$prefix/drive_c/"} written, restarted in Chinese"

# The user's files are the same bytes as before.
users_files_kept() {  # WHAT
    cmp -s "$config" "$work/config-saved" || fail "$1 changed or removed the user's Config.ini"
    cmp -s "$documents/site-plan.csv" "$plan_saved" || fail "$1 changed or removed the user's plan"
}

for upgrade in "${upgrades[@]}"; do
    name=$(basename "$upgrade")
    next=${name#Ovalith-}
    next=${next%-win64.msi}
    echo "== msiexec /i $name /qn over the installed package"
    unlock_program
    run wine msiexec /i "$files\\$name" /qn || fail "msiexec /i $name /qn: exit $?"
    [[ "$(entries | cut -f1 | sort -u | wc -l)" == 1 ]] ||
        fail "$name: not one installed-programs entry: $(entries | cut -f1 | sort -u | tr '\n' ' ')"
    [[ "$(entry_value DisplayVersion)" == "$next" ]] ||
        fail "$name: the entry's version is '$(entry_value DisplayVersion)', not $next"
    for f in "${installed[@]}"; do
        cmp -s "$program_dir/$f" "$build/bin/$f" || fail "$name: Program Files\\Ovalith\\$f is missing or not the build's"
    done
    [[ "$(menu_links)" == "$links" ]] || fail "$name: the shortcuts are $(menu_links | tr '\n' ' ')"
    [[ "$(path_entries)" == "$path_installed" ]] || fail "$name: the machine's PATH is '$(machine_path)'"
    users_files_kept "$name"
    echo "$name: one entry, version $next, files, shortcuts and PATH in place, the user's files kept"
done

last=$(basename "${upgrades[-1]}")
echo "== msiexec /i $(basename "$msi") /qn over the newer $last: refused"
status=0
run wine msiexec /i "$files\\$(basename "$msi")" /qn || status=$?
[[ $status != 0 ]] || fail "the older $(basename "$msi") installed over $last"
[[ "$(entries | cut -f1 | sort -u | wc -l)" == 1 && "$(entry_value DisplayVersion)" == "$next" ]] ||
    fail "the refused older package left the entries: $(entries | grep DisplayVersion | tr '\n' ' ')"
for f in "${installed[@]}"; do
    cmp -s "$program_dir/$f" "$build/bin/$f" || fail "the refused older package changed Program Files\\Ovalith\\$f"
done
users_files_kept "the refused older package"
echo "refused with exit status $status; $last stays installed"

echo "== msiexec /x ... /qn"
unlock_program
run wine msiexec /x "$files\\$last" /qn || fail "msiexec /x $last /qn: exit $?"
[[ ! -e "$program_dir" ]] || fail "the removal left $(find "$program_dir" | head -3 | tr '\n' ' ')"
[[ -z "$(menu_links)" ]] || fail "the removal left the shortcuts $(menu_links | tr '\n' ' ')"
[[ -z "$(entries)" ]] || fail "the removal left the installed-programs entry"
[[ "$(path_entries)" == "$path_before" ]] || fail "the machine's PATH is '$(machine_path)' after the removal"
[[ -z "$(calc_in_console)" ]] || fail "ovalith-calc still runs from a console after the removal"
users_files_kept "the removal"
diff <(echo "$system_before") <(registry system.reg) >"$work/system.diff" ||
    fail "the removal left the machine's registry changed: $(head -c 600 "$work/system.diff")"
diff <(echo "$user_before") <(registry user.reg) >"$work/user.diff" ||
    fail "the removal left the user's registry changed: $(head -c 600 "$work/user.diff")"
echo "removed: files, folder, shortcuts, PATH entry, entry and every registry value; the user's files kept"
