#!/usr/bin/env bash
# scripts/check-format against a small checkout: it passes a tree laid out as .clang-format says,
# fails one with a file that is not (tracked or new), naming that file and no other.
set -uo pipefail
check="$1"
style="$2"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0
expect() {
  local want="$1" why="$2" out status
  out="$(bash "$check" "$tree" 2>&1)"
  status=$?
  if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
    echo "FAIL ($why): expected a pass, got $status: $out"
    failures=$((failures + 1))
  elif [ "$want" != pass ] && { [ "$status" -ne 1 ] || [[ "$out" != *"$want"* ]] ||
    [[ "$out" == *"good.cpp"* ]]; }; then
    echo "FAIL ($why): expected exit 1 naming $want alone, got $status: $out"
    failures=$((failures + 1))
  fi
}
cp "$style" "$tree/.clang-format"
git -C "$tree" init -q
mkdir -p "$tree/game"
printf 'int Good() {\n    return 1;\n}\n' >"$tree/game/good.cpp"
git -C "$tree" add -A
expect pass "a laid-out tree"
printf 'int  Bad( ){return 2;}\n' >"$tree/game/bad.cpp"
expect game/bad.cpp "a new file not yet added"
git -C "$tree" add -A
expect game/bad.cpp "a tracked file"
printf 'int Bad() {\n    return 2;\n}\n' >"$tree/game/bad.cpp"
expect pass "the file laid out again"
[ "$failures" -eq 0 ] && echo "check-format: every case held"
exit "$failures"
