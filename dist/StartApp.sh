#!/bin/sh
# Starts Ovalith again after a language switch. The program runs this script
# from its own folder and waits for it, so the new instance is started in the
# background, in a session of its own, and the script returns at once. It
# exits 1, saying why, when the program beside it cannot be started.
#
# The folder is cut from $0 by the shell itself: a command substitution would
# strip trailing line breaks from the folder's name. Tools are called by their
# system paths, so nothing planted in PATH (or in the current folder) runs.
PATH=/usr/bin:/bin
export PATH
case $0 in
    */*) dir=${0%/*} ;;
    *) dir=. ;;
esac
program="$dir/Ovalith"
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    printf '%s\n' "StartApp.sh: cannot start $program: there is no such program" >&2
    exit 1
fi
if [ -x /usr/bin/setsid ]; then
    /usr/bin/setsid "$program" </dev/null >/dev/null 2>&1 &
elif [ -x /bin/setsid ]; then
    /bin/setsid "$program" </dev/null >/dev/null 2>&1 &
else
    "$program" </dev/null >/dev/null 2>&1 &
fi
exit 0
