#!/bin/sh
# Wildcard commands and the archive tools at scale, side by side with the host's own tools
# (hyperfine; medians): DEL of N files named in lower case against rm, twunzip of N small
# members against unzip, twzip of N small files against zip at the same level (twzip -es and
# zip -1 both deflate at level 1; zip's -X stores, as twzip does, no extra fields), and a
# batch of N ECHO lines through twcmd against the same lines through dash.
#
#   bench/wildcards.sh [BUILD_DIR] [N]     (defaults: build, 2000)
set -eu
build=${1:-build}
n=${2:-2000}
bin=$build/bin
for program in "$bin/twcmd" "$bin/twzip" "$bin/twunzip"; do
    [ -x "$program" ] || { echo "wildcards.sh: $program is not built" >&2; exit 2; }
done
for tool in hyperfine rm unzip zip dash; do
    command -v "$tool" > /dev/null || { echo "wildcards.sh: $tool is not installed" >&2; exit 2; }
done
case $bin in
/*) ;;
*) bin=$(pwd)/$bin ;;
esac
work=$(mktemp -d /tmp/tw-wildcards-XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM

# N small files named in lower case, as Linux programs write them.
mkdir "$work/src"
i=1
while [ "$i" -le "$n" ]; do
    echo "file $i" > "$work/src/f$i.txt"
    i=$((i + 1))
done
(cd "$work/src" && zip -q -1 "$work/members.zip" ./*.txt)
fill="rm -rf $work/d && mkdir -p $work/d/files && cp $work/src/*.txt $work/d/files/"
empty="rm -rf $work/d && mkdir -p $work/d"

# A batch of N lines, and the same lines for dash.
i=1
: > "$work/lines.bat"
: > "$work/lines.sh"
while [ "$i" -le "$n" ]; do
    printf 'ECHO line %s\r\n' "$i" >> "$work/lines.bat"
    printf 'echo line %s\n' "$i" >> "$work/lines.sh"
    i=$((i + 1))
done
printf '@ECHO OFF\r\n' | cat - "$work/lines.bat" > "$work/echo.bat"

runs=${RUNS:-20}
bench() { # name-a command-a name-b command-b prepare
    hyperfine --warmup 2 --runs "$runs" --export-json "$work/t.json" --prepare "$5" \
        -n "$1" "$2" -n "$3" "$4" > /dev/null 2>&1
    sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/t.json" | awk -v a="$1" -v b="$3" '
        { m[NR] = $1 * 1000 }
        END { printf "%-34s %8.1f ms   %-14s %8.1f ms   ratio %.2f\n", a, m[1], b, m[2], m[1] / m[2] }'
}

bench "DEL FILES\\*.TXT ($n)" "cd $work/d && $bin/twcmd /C DEL FILES\\\\*.TXT" \
    "rm" "cd $work/d && rm files/*.txt" "$fill"
bench "twunzip ($n members)" "cd $work/d && $bin/twunzip -o $work/members.zip > /dev/null" \
    "unzip" "cd $work/d && unzip -q -o $work/members.zip" "$empty"
bench "twzip ($n files)" "cd $work/d/files && $bin/twzip -es $work/d/out.zip '*.TXT' > /dev/null" \
    "zip -1 -X" "cd $work/d/files && zip -q -1 -X $work/d/out.zip ./*.txt" "$fill"
bench "twcmd batch ($n ECHO lines)" "cd $work && $bin/twcmd echo.bat > /dev/null" \
    "dash" "cd $work && dash lines.sh > /dev/null" "true"
