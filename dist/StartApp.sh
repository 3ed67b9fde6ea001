#!/bin/sh
# Starts Ovalith again after a language switch. The program runs this script
# from its own folder and waits for it, so the new instance is started in the
# background, in a session of its own, and the script returns at once.
dir=$(dirname -- "$0")
if command -v setsid >/dev/null 2>&1; then
    setsid "$dir/Ovalith" </dev/null >/dev/null 2>&1 &
else
    "$dir/Ovalith" </dev/null >/dev/null 2>&1 &
fi
exit 0
