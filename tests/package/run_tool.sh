#!/bin/sh
# run_tool.sh TOOL DEBIAN-PACKAGE [ARG...]: runs TOOL with the arguments, or
# fails in one line naming what to install when TOOL is missing.
tool=$1 package=$2
shift 2
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAILED: cannot run: $tool is not installed (package $package; scripts/deps.sh installs it)"
    exit 1
fi
exec "$tool" "$@"
