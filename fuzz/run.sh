#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for N seconds (default 60).
# Usage: fuzz/run.sh [seconds] [build directory]
set -e
SECONDS_EACH=${1:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${2:-$ROOT/build-fuzz}
mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)
FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer -g"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" -DTW_FUZZ=ON
cmake --build "$BUILD" --target fuzz_targets
for target in wad_directory_fuzz wad_things_fuzz map_extract_fuzz; do
    corpus="$BUILD/fuzz-corpus/$target"
    mkdir -p "$corpus" "$BUILD/fuzz-artifacts"
    echo "== $target: $SECONDS_EACH s"
    "$BUILD/bin/$target" -max_total_time="$SECONDS_EACH" -max_len=65536 -rss_limit_mb=2048 \
        -artifact_prefix="$BUILD/fuzz-artifacts/" -print_final_stats=1 "$corpus" "$ROOT/fuzz/seeds"
done
