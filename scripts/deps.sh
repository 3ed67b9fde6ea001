#!/usr/bin/env bash
# Installs the Debian 12 packages Ovalith needs to build, run and test, and
# nothing when they are all present already. Runs apt-get as root or via sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcli11-dev nlohmann-json3-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool x11-utils
    fonts-noto-cjk fonts-liberation2
    g++-mingw-w64-x86-64-posix googletest wine64 unzip
)
if [[ "${OVALITH_DEPS_EXTRA:-}" != "" ]]; then
    read -r -a extra <<<"$OVALITH_DEPS_EXTRA"
    packages+=("${extra[@]}")
fi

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
