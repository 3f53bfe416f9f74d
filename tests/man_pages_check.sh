#!/bin/sh
# Fails when a manual page draws a warning or error from mandoc's linter or from groff, or
# when a page of a program is missing.
cd "$1/data/man" || exit 2
if ! command -v mandoc >/dev/null 2>&1 && ! command -v groff >/dev/null 2>&1; then
    echo "no manual page linter: install mandoc (scripts/install-deps.sh)"
    exit 1
fi
status=0
for page in tw.6 tw-setup.6 tarnwick.6 twcmd.1 twzip.1 twunzip.1; do
    if [ ! -f "$page" ]; then
        echo "missing manual page $page"
        status=1
        continue
    fi
    out=""
    if command -v mandoc >/dev/null 2>&1; then
        out=$(mandoc -Tlint -Wwarning "$page" 2>&1)
    fi
    if command -v groff >/dev/null 2>&1; then
        out="$out$(groff -mandoc -ww -z "$page" 2>&1)"
    fi
    if [ -n "$out" ]; then
        echo "$out"
        status=1
    fi
done
exit $status
