#!/bin/sh
# Runs folder_layering_check.sh over small trees, one planted include or DEPENDS list each,
# and fails when the check's verdict differs from the expected one.
# Usage: folder_layering_check_test.sh TESTS_DIR
check="$1/folder_layering_check.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A tree of four folders: top uses mid and low, mid and side use low.
make_tree() {
    rm -rf "$tmp/tree"
    mkdir -p "$tmp/tree/src/low" "$tmp/tree/src/mid" "$tmp/tree/src/top" "$tmp/tree/src/side"
    for f in low/l.h mid/m.h top/t.h side/s.h; do echo '#pragma once' >"$tmp/tree/src/$f"; done
    cat >"$tmp/tree/CMakeLists.txt" <<'CMAKE'
tw_folder_library(low SOURCES "x\\.cpp$|y(a|b)\\.cpp$")
tw_folder_library(mid DEPENDS low)
tw_folder_library(top DEPENDS mid
                  low)
tw_folder_library(side DEPENDS low)
CMAKE
}

failures=0
# Each case: expected status, file, its one line (or "cmake:" and a line added to CMakeLists.txt).
while IFS='|' read -r expected file line; do
    make_tree
    if [ "$file" = cmake ]; then
        echo "$line" >>"$tmp/tree/CMakeLists.txt"
    else
        mkdir -p "$(dirname "$tmp/tree/src/$file")"
        echo "$line" >"$tmp/tree/src/$file"
    fi
    sh "$check" "$tmp/tree" >"$tmp/out" 2>&1
    status=$?
    if [ "$status" != "$expected" ]; then
        echo "expected $expected, got $status for $file: $line"
        cat "$tmp/out"
        failures=$((failures + 1))
    fi
done <<'CASES'
0|top/t.cpp|#include "mid/m.h"
0|top/t.cpp|#include "low/l.h"
0|mid/m.cpp|#include "m.h"
0|top/t.cpp|#include "../low/l.h"
0|top/t.cpp|#include <vector>
1|low/l.cpp|#include "mid/m.h"
1|low/l.cpp|#include "../mid/m.h"
1|low/l.cpp|#include "./../top/t.h"
1|low/l.cpp|#include "low/../mid/m.h"
1|low/l.cpp|#  include <mid/m.h>
1|low/l.h|  #include "../top/t.h"
1|mid/m.cpp|#include "side/s.h"
1|low/l.cpp|#include "../../elsewhere/x.h"
1|extra/e.cpp|#include "low/l.h"
1|cmake|tw_folder_library(low DEPENDS top)
CASES
[ "$failures" -eq 0 ]
