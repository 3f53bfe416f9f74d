#!/bin/sh
# Runs cases of one test program as the unprivileged user nobody, so that rules root is exempt
# from (a file this user may not write is read-only) are tested also when the suite runs as
# root. The program is copied into a scratch directory of its own, which nobody may read, and
# runs there with that directory as its home and temporary directory; the cases must pass
# there, none of them skipped. Not run as root, it ends with 77 (skipped): the suite's own run
# of the cases then tests the rule already.
# Usage: run-unprivileged.sh PROGRAM GTEST_FILTER
prog=$1 filter=$2
[ "$(id -u)" = 0 ] || exit 77
command -v setpriv >/dev/null || { echo "setpriv (util-linux) is missing" >&2; exit 1; }
uid=$(id -u nobody) gid=$(id -g nobody) || exit 1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tw-unprivileged-XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 129' HUP
trap 'exit 143' TERM
chmod 755 "$scratch"
cp "$prog" "$scratch/tests" || exit 1
mkdir "$scratch/home" && chown "$uid:$gid" "$scratch/home" || exit 1
out=$(cd "$scratch/home" && env -i PATH=/usr/bin:/bin HOME="$scratch/home" \
    TMPDIR="$scratch/home" setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    "$scratch/tests" --gtest_filter="$filter" 2>&1)
status=$?
printf '%s\n' "$out"
[ $status = 0 ] || exit 1
if printf '%s\n' "$out" | grep -q '^\[  SKIPPED \]'; then
    echo "skipped as $(id -un "$uid"): the rule went untested" >&2
    exit 1
fi
printf '%s\n' "$out" | grep -q '^\[  PASSED  \] [1-9]' || { echo "no case ran" >&2; exit 1; }
