#!/usr/bin/env bash
# Installs the Debian 12 packages Ovalith needs, and nothing when they are all
# present already. Runs apt-get as root or via sudo.
#   scripts/deps.sh run    what building and running the calculator needs
#   scripts/deps.sh test   that, plus everything every test stage needs
#                          (the default)
set -euo pipefail

run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev zlib1g-dev
    libcli11-dev nlohmann-json3-dev
    libavformat-dev libavcodec-dev libavutil-dev
    fonts-noto-cjk fonts-liberation2
)
# Ordinary tests and benchmarks (ffmpeg makes and serves the clips that --measure
# reads; GStreamer's RTSP server, driven from Python, plays one as a camera does, with
# the demuxers, parsers and RTP payloaders its pipeline uses); the sanitizer and libFuzzer builds (clang);
# the end-to-end tests on a private X server and headless Chromium (GNU time
# measures peak memory in the benchmarks; poppler's pdfinfo, pdftoppm and
# pdftotext read the report Chromium prints to PDF); the Windows stage (cross
# compiler, GoogleTest sources for it, Wine with its `wine` command, unzip,
# msitools' wixl and msibuild for the installer);
# the Debian package's build and validators; the accessibility test (a
# private D-Bus session, the AT-SPI bus, and its client library for Python,
# and a real window manager, openbox, for the part a desktop user meets).
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev ffmpeg
    gir1.2-gst-rtsp-server-1.0 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    gstreamer1.0-plugins-bad
    clang libclang-rt-14-dev
    xvfb xauth xdotool x11-utils chromium time poppler-utils
    g++-mingw-w64-x86-64-posix googletest wine wine64 unzip wixl msitools
    dpkg-dev lintian desktop-file-utils appstream
    dbus-daemon at-spi2-core python3 python3-gi gir1.2-atspi-2.0 openbox
)

mode=${1:-test}
case "$mode" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: scripts/deps.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
