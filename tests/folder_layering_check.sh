#!/bin/sh
# Fails when the folders of src/ include each other in a cycle: every folder may use only
# folders below it. An edge is an #include "folder/..." from a file of another folder.
cd "$1" || exit 2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
edges=$(for f in $(find src -name '*.cpp' -o -name '*.h'); do
    from=$(echo "$f" | cut -d/ -f2)
    grep -ho '^#include "[a-z0-9_]*/' "$f" | sed 's/#include "//; s#/##' |
        while read -r to; do [ "$to" != "$from" ] && echo "$from $to"; done
done | sort -u)
if ! echo "$edges" | tsort >/dev/null 2>"$err"; then
    echo "the folders of src/ include each other in a cycle:"
    sort -u "$err"
    exit 1
fi
exit 0
