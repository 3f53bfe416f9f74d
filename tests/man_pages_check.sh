#!/bin/sh
# Fails when a manual page draws any finding from mandoc's linter (style level and up) or a
# warning from groff, or when a page of a program is missing.
cd "$1/data/man" || exit 2
status=0
for page in tw.6 tw-setup.6 twcmd.1 twzip.1 twunzip.1; do
    if [ ! -f "$page" ]; then
        echo "missing manual page $page"
        status=1
        continue
    fi
    if command -v mandoc >/dev/null 2>&1; then
        out=$(mandoc -Tlint -Wstyle "$page" 2>&1)
    else
        out=$(groff -mandoc -ww -z "$page" 2>&1)
    fi
    if [ -n "$out" ]; then
        echo "$out"
        status=1
    fi
done
exit $status
