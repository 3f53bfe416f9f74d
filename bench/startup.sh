#!/bin/sh
# Whole runs of Tarnwick with hyperfine: start-up with 750 WADs, 749 archives in the WAD path
# and a saved-game archive and notes per WAD, against a run with only the game's own IWAD.
# Each run draws the list, takes Esc and Y from standard input and ends.
#
#   [ROUNDS=6] [RUNS=20] bench/startup.sh [BUILD_DIR]     (default: build)
set -eu
build=${1:-build}
bin=$build/bin
for program in "$bin/tarnwick" "$bin/list_bench"; do
    [ -x "$program" ] || { echo "startup.sh: $program is not built" >&2; exit 2; }
done
command -v hyperfine > /dev/null || { echo "startup.sh: hyperfine is not installed" >&2; exit 2; }
case $bin in
/*) ;;
*) bin=$(pwd)/$bin ;;
esac
work=$(mktemp -d /tmp/tw-startup-XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
# Tarnwick keeps the listings of large directories in its cache folder: the bench's own, unless
# the caller names one (XDG_CACHE_HOME=/proc/none, where none can be made, times runs that
# read every directory).
export XDG_CACHE_HOME="${XDG_CACHE_HOME:-$work/cache}"
"$bin/list_bench" --setup "$work/full" 750
"$bin/list_bench" --setup "$work/one" 1
printf '\033Y' > "$work/keys"
# A game directory in use has been used before (the first run copies the item list into the
# data directory), its entries are on disk, and it changed more than two seconds ago
# (listings of directories changed since then are not kept between lookups).
for dir in full one; do
    (cd "$work/$dir" && TWBAT=1 "$bin/tarnwick" < "$work/keys" > /dev/null)
done
sync
sleep 3
# Each run is started by dash, which execs Tarnwick in the game directory (hyperfine's own
# shell is not used: it subtracts an estimate of that shell's start that is as large as the
# differences measured here).
full="dash -c 'cd $work/full && TWBAT=1 exec $bin/tarnwick < $work/keys > /dev/null'"
one="dash -c 'cd $work/one && TWBAT=1 exec $bin/tarnwick < $work/keys > /dev/null'"
# hyperfine times one command's runs after the other's, so a change in the load of a shared
# machine would fall on one side: the two are timed in ROUNDS rounds, taking turns first.
rounds=${ROUNDS:-6}
runs=${RUNS:-20}
: > "$work/medians"
round=0
while [ "$round" -lt "$rounds" ]; do
    if [ $((round % 2)) -eq 0 ]; then
        set -- "750 WADs" "$full" "1 WAD" "$one"
        order='{ print $1, $2 }'
    else
        set -- "1 WAD" "$one" "750 WADs" "$full"
        order='{ print $2, $1 }'
    fi
    hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$work/round.json" \
        -n "$1" "$2" -n "$3" "$4" > /dev/null
    sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/round.json" | paste -s -d ' ' - |
        awk "$order" >> "$work/medians"
    round=$((round + 1))
done
# Per round the medians (they resist a busy machine's outliers better than means), and the
# median of the rounds.
awk '{ printf "round %d: 750 WADs %.2f ms, 1 WAD %.2f ms, ratio %.2f\n", NR, $1 * 1000, $2 * 1000, $1 / $2 }' \
    "$work/medians"
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
a=$(awk '{ print $1 * 1000 }' "$work/medians" | median)
b=$(awk '{ print $2 * 1000 }' "$work/medians" | median)
r=$(awk '{ print $1 / $2 }' "$work/medians" | median)
printf 'medians of %d rounds: 750 WADs %.2f ms, 1 WAD %.2f ms, ratio %.2f\n' "$rounds" "$a" "$b" "$r"
