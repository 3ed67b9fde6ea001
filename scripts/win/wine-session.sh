# A Wine session for the Windows build in $build: a private Xvfb display,
# the Wine prefix $build/wine (prepared once, with the fonts the dialog
# needs) and set_dpi. Sourced by scripts/test-windows.sh and
# scripts/soak-dialog.sh after they have set `build` and `fail`; stops Xvfb
# and Wine when the calling script exits.
# Wine names Linux files in the locale's character set: UTF-8, so that the
# end-to-end folder's name reaches the program as written.
export LC_ALL=C.UTF-8
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
source scripts/win/display.sh
start_display

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    echo "== preparing Wine in $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    (printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE scripts/win/fonts.reg.in) >"$build/fonts.reg"
    wine regedit /S "$(winepath -w "$build/fonts.reg")"
    wineserver -w
fi

# Wine's screen resolution setting, the one the system's display scaling sets
# on Windows; every run starts from 96 DPI, whatever an earlier run left.
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -w
}
set_dpi 96

# The random walks open and close hundreds of boxes: their windows are left
# unmanaged, which spares each one Wine's wait for a window manager that Xvfb
# does not have.
for exe in win32_walk_tests.exe ovalith_dialog_walk.exe; do
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\X11 Driver" /v Managed /t REG_SZ /d N /f \
        >/dev/null 2>&1
done
wineserver -w
