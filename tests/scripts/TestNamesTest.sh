#!/usr/bin/env bash
# Every test of the build is listed by a readable name: no raw bytes of a parameter, no value
# printed after the generator's name, nothing that runs past a line.
set -uo pipefail
build="$1"
list="$(ctest --test-dir "$build" -N 2>&1)" || { echo "ctest -N failed: $list"; exit 1; }
count="$(grep -c '^ *Test *#' <<<"$list")"
if [ "$count" -lt 1 ]; then
  echo "no tests listed in $build"; exit 1
fi
bad="$(grep '^ *Test *#' <<<"$list" | grep -E 'byte object|GetParam|.{151,}')"
if [ -n "$bad" ]; then
  echo "unreadable test names:"; echo "$bad"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "$count tests named readably"
echo "1 passed, 0 failed"
