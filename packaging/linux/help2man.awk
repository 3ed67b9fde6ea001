# Turns a program's --help text into a manual page (roff), so the page says
# exactly what the program's own help says:
#   PROGRAM --help | awk -v name=PROGRAM -v version=V -v date=YYYY-MM-DD -f help2man.awk
# The help's shape: a first paragraph whose first line is "PROGRAM: summary.",
# then "Usage: ...", sections headed by a line at column 0 ending in ':'
# ("Options:") or written in capitals ("EXAMPLES"); under "Options:" each
# "  --option VALUE   text" line (two or more spaces before the text) is one
# entry, deeper-indented lines continue it. Other lines are kept as written.

function roff(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    sub(/^[.']/, "\\\\&&", s)
    return s
}
function flush_entry() {
    if (entry != "") print ".TP\n\\fB" roff(entry) "\\fR\n" roff(text)
    entry = ""; text = ""
}
function start_section(title) {
    flush_entry()
    if (verbatim) print ".fi"
    verbatim = 0
    print ".SH " toupper(title)
    section = toupper(title)
}

BEGIN {
    print ".\\\" Generated from " name " --help; edit the help, not this page."
    print ".TH " toupper(name) " 1 \"" date "\" \"" name " " version "\" \"User Commands\""
    part = "head"
}

part == "head" && NR == 1 {
    summary = $0
    sub("^" name ":[ ]*", "", summary)
    sub(/\.$/, "", summary)
    print ".SH NAME\n" roff(name) " \\- " roff(summary)
    next
}
part == "head" && /^Usage:/ {
    usage = $0
    sub(/^Usage:[ ]*/, "", usage)
    print ".SH SYNOPSIS\n" roff(usage)
    print ".SH DESCRIPTION" description
    part = "body"
    next
}
part == "head" { description = description "\n" roff($0); next }

/^[^ ].*:$/ || /^[A-Z][A-Z ]+$/ {
    title = $0
    sub(/:$/, "", title)
    start_section(title)
    next
}
/^$/ { flush_entry(); if (!verbatim) print ".PP"; else print ""; next }
section == "OPTIONS" && match($0, /^  +-[^ ]*( [^ ]+)?  +/) {
    flush_entry()
    entry = substr($0, 1, RLENGTH); sub(/^ +/, "", entry); sub(/ +$/, "", entry)
    text = substr($0, RLENGTH + 1)
    next
}
section == "OPTIONS" && entry != "" && /^      / {
    line = $0; sub(/^ +/, "", line)
    text = text " " line
    next
}
{
    flush_entry()
    if (section == "" || section == "OPTIONS") { line = $0; sub(/^ +/, "", line); print roff(line); next }
    if (!verbatim) print ".nf"
    verbatim = 1
    line = $0
    sub(/^  /, "", line)  # the help's own indent of section text
    print roff(line)
}
END {
    flush_entry()
    if (verbatim) print ".fi"
}
