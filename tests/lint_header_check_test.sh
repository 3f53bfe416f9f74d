#!/bin/sh
# Runs clang-tidy with the repository's .clang-tidy over a file that includes one planted
# header, reached as the build reaches it (an include view, or beside a tool), in a directory
# whose path holds neither /src/ nor the checkout's name; fails when a planted finding goes
# unreported or a clean header is reported. Usage: lint_header_check_test.sh SOURCE_DIR
command -v clang-tidy >/dev/null || exit 77
config="$1/.clang-tidy"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
# Each case: the header's place, its one line, the check expected ("-" for none).
while IFS='|' read -r place line expected; do
    rm -rf "$tmp/c"
    mkdir -p "$tmp/c/$(dirname "$place")"
    echo '#pragma once' >"$tmp/c/$place"
    echo "$line" >>"$tmp/c/$place"
    case "$place" in
    build/*) dir=$(echo "$place" | cut -d/ -f1-3) include=$(echo "$place" | cut -d/ -f4-) ;;
    *) dir=$(dirname "$place") include=$(basename "$place") ;;
    esac
    printf '#include "%s"\nint main() { return 0; }\n' "$include" >"$tmp/c/user.cpp"
    clang-tidy --quiet --config-file="$config" "$tmp/c/user.cpp" -- -std=c++20 \
        -I"$tmp/c/$dir" >"$tmp/out" 2>/dev/null
    status=$?
    if [ "$expected" = - ]; then
        [ "$status" = 0 ] || { echo "reported for $place: $line"; cat "$tmp/out"; failures=$((failures + 1)); }
    elif [ "$status" = 0 ] || ! grep -q "$place.*\[$expected" "$tmp/out"; then
        echo "not reported ($expected) for $place: $line"
        cat "$tmp/out"
        failures=$((failures + 1))
    fi
done <<'CASES'
build/include-view/core/core/planted.h|inline int Planted() { return 1; }|-
build/include-view/core/core/planted.h|int Planted() { return 1; }|misc-definitions-in-headers
build/include-view/core/core/planted.h|struct planted_record { int Field; };|readability-identifier-naming
build/include-view/core/core/planted.h|struct Planted { int field; };|readability-identifier-naming
build/include-view/core/core/planted.h|inline void planted() {}|readability-identifier-naming
tools/plant/plant.h|int Planted() { return 1; }|misc-definitions-in-headers
CASES
[ "$failures" -eq 0 ]
