#!/bin/sh
# Builds the libFuzzer targets with clang and runs them all side by side, each for N seconds
# (default 60) on a core of its own, from the small corpora kept in fuzz/corpus/<target>/.
# New inputs go to <build>/fuzz-corpus/<target>/, crashes to <build>/fuzz-artifacts/, each
# target's output to <build>/fuzz-logs/<target>.log; the end prints the inputs each target ran.
# Usage: fuzz/run.sh [seconds] [build directory] [target...]
set -e
SECONDS_EACH=${1:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${2:-$ROOT/build-fuzz}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
TARGETS=${*:-"wad_directory_fuzz wad_things_fuzz map_extract_fuzz database_list_fuzz
    config_screens_fuzz unzip_fuzz dos_names_fuzz dos_path_fuzz shell_fuzz saved_games_fuzz
    return_record_fuzz delete_list_fuzz autosync_books_fuzz"}
mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)
FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer -g"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" -DTW_FUZZ=ON
cmake --build "$BUILD" --target fuzz_targets
mkdir -p "$BUILD/fuzz-artifacts" "$BUILD/fuzz-logs"
pids=""
for target in $TARGETS; do
    # The WAD directory walk runs with little memory: a file extended sparsely by its last
    # input byte may claim far more directory than any allocation may hold. The targets run
    # in their own scratch directory, so every path given to libFuzzer is absolute.
    case $target in
    wad_directory_fuzz) options="-max_len=65536 -malloc_limit_mb=1" ;;
    wad_things_fuzz | map_extract_fuzz | database_list_fuzz) options="-max_len=65536" ;;
    unzip_fuzz) options="-max_len=8192" ;;
    *) options="-max_len=4096" ;;
    esac
    corpus="$BUILD/fuzz-corpus/$target"
    mkdir -p "$corpus"
    echo "== $target: $SECONDS_EACH s"
    # shellcheck disable=SC2086
    # A slow input is only a hang when it takes minutes: the targets run side by side, often
    # under nice on a machine doing other work, where a 0.3 s input once took 28 s.
    "$BUILD/bin/$target" -max_total_time="$SECONDS_EACH" $options -timeout=120 -rss_limit_mb=2048 \
        -artifact_prefix="$BUILD/fuzz-artifacts/$target-" -print_final_stats=1 "$corpus" \
        "$ROOT/fuzz/corpus/$target" >"$BUILD/fuzz-logs/$target.log" 2>&1 &
    pids="$pids $!"
done
failed=0
for pid in $pids; do wait "$pid" || failed=1; done
for target in $TARGETS; do
    log="$BUILD/fuzz-logs/$target.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "$target: ${runs:-?} inputs, ${rate:-?}/s"
    grep -q "ERROR: libFuzzer\|ERROR: AddressSanitizer\|==ERROR" "$log" && echo "  finding: see $log"
done
exit $failed
