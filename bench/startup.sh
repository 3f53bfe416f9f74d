#!/bin/sh
# Whole runs of Tarnwick with hyperfine: start-up with 750 WADs, 749 archives in the WAD path
# and a saved-game archive and notes per WAD, against a run with only the game's own IWAD.
# Each run draws the list, takes Esc and Y from standard input and ends.
#
#   bench/startup.sh [BUILD_DIR]     (default: build)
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
"$bin/list_bench" --setup "$work/full" 750
"$bin/list_bench" --setup "$work/one" 1
printf '\033Y' > "$work/keys"
# A game directory in use has aged: its entries are on disk (a directory of thousands of
# entries just written and not yet flushed reads several times slower), and it changed more
# than two seconds ago (listings of directories changed since are not kept between lookups).
sync
sleep 3
hyperfine --warmup 5 --runs "${RUNS:-60}" --export-json "$work/times.json" \
    -n "750 WADs" "cd $work/full && TWBAT=1 $bin/tarnwick < $work/keys > /dev/null" \
    -n "1 WAD" "cd $work/one && TWBAT=1 $bin/tarnwick < $work/keys > /dev/null"
# Medians resist the outliers of a busy machine better than the means above.
sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/times.json" | awk '
    { m[NR] = $1 * 1000 }
    END { printf "medians: 750 WADs %.1f ms, 1 WAD %.1f ms, ratio %.2f\n", m[1], m[2], m[1] / m[2] }'
