#!/bin/sh
# Fails when a folder of src/ includes a header of a folder that its tw_folder_library() call in
# CMakeLists.txt does not list under DEPENDS, however the include is spelt ("folder/x.h",
# <folder/x.h>, "../folder/x.h", "folder/../other/x.h"), and when the includes or the DEPENDS
# lists form a cycle. Usage: folder_layering_check.sh SOURCE_DIR
cd "$1" || exit 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The DEPENDS list of every folder library: "folder dep dep ...", one line each.
tr '\n' ' ' <CMakeLists.txt | grep -o 'tw_folder_library([^)]*' |
    sed 's/tw_folder_library(//; s/ SOURCES .*//; s/ DEPENDS / /; s/  */ /g' >"$tmp/depends"
ls src >"$tmp/folders"

# Every include of every file as "from to file:line"; to is the folder of src/ the include
# reaches as the compiler finds it: a path from "." or ".." beside the including file, any
# other path through the include directory of its first folder, a link to src/FOLDER (so
# "core/../launch/x.h" reaches launch).
grep -rHn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src --include='*.cpp' \
    --include='*.h' |
    awk -v folders="$tmp/folders" '
    function normal(path,    n, parts, out, i, k) {
        n = split(path, parts, "/")
        k = 0
        for (i = 1; i <= n; i++) {
            if (parts[i] == "" || parts[i] == ".") continue
            if (parts[i] == "..") { if (k > 0) k--; else out[++k] = ".."; continue }
            out[++k] = parts[i]
        }
        path = ""
        for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
        return path
    }
    BEGIN { while ((getline f < folders) > 0) known[f] = 1 }
    {
        split($0, head, ":")
        file = head[1]; line = head[2]
        split(file, parts, "/"); from = parts[2]
        text = substr($0, length(file) + length(line) + 3)
        sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", text)
        sub(/[">].*$/, "", text)
        dir = file; sub(/\/[^\/]*$/, "", dir)
        to = ""
        if (text ~ /^\./) {
            reached = normal(dir "/" text)
        } else if (text ~ /\//) {
            reached = normal("src/" text)
        } else {
            next
        }
        split(reached, p, "/")
        if (p[1] != "src") to = "outside"
        else if (p[2] in known) to = p[2]
        if (to != "" && to != from) print from, to, file ":" line
    }' >"$tmp/edges"

status=0
awk -v depends="$tmp/depends" '
    BEGIN {
        while ((getline line < depends) > 0) {
            n = split(line, w, " ")
            listed[w[1]] = 1
            for (i = 2; i <= n; i++) allowed[w[1] " " w[i]] = 1
        }
    }
    !($1 in listed) { print $3 ": folder " $1 " has no tw_folder_library() in CMakeLists.txt"; next }
    $2 == "outside" { print $3 ": " $1 " includes a file outside src/"; next }
    !(($1 " " $2) in allowed) {
        print $3 ": " $1 " includes " $2 ", which its DEPENDS in CMakeLists.txt do not list"
    }' "$tmp/edges" >"$tmp/wrong"
if [ -s "$tmp/wrong" ]; then
    cat "$tmp/wrong"
    status=1
fi

# No cycle among the includes, nor among the DEPENDS lists.
cut -d' ' -f1,2 "$tmp/edges" | sort -u >"$tmp/pairs"
awk '{ for (i = 2; i <= NF; i++) print $1, $i }' "$tmp/depends" >>"$tmp/pairs"
if ! tsort "$tmp/pairs" >/dev/null 2>"$tmp/err"; then
    echo "the folders of src/ depend on each other in a cycle:"
    sort -u "$tmp/err"
    status=1
fi
exit $status
