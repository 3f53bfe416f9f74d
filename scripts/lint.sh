#!/bin/sh
# Checks the formatting of every source file and runs clang-tidy with the repository's
# .clang-tidy over the program's sources. Usage: scripts/lint.sh BUILD_DIR
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
    'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp')
echo "clang-format check"
clang-format --dry-run --Werror $files
echo "clang-tidy over src/ and tools/"
git ls-files 'src/*.cpp' 'tools/*.cpp' |
    xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet \
        --extra-arg=-Wno-unknown-warning-option 2>/dev/null
