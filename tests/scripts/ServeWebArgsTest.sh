#!/usr/bin/env bash
# scripts/serve-web's arguments, checked before it builds or serves anything: --help answers the
# usage and succeeds; a bad argument is named, with the script's name, and fails with 2.
set -uo pipefail
serve="$1"
failed=0
passed=0
expect() {  # NAME WANTED_STATUS PATTERN_IN_OUTPUT ARGS...
  local name="$1" status="$2" pattern="$3"
  shift 3
  local out rc
  out="$(timeout 20 "$serve" "$@" 2>&1)"
  rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -qF -- "$pattern" <<<"$out"; then
    echo "FAIL $name: exit $rc (wanted $status), output: $out"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}
expect help 0 "usage: scripts/serve-web" --help
expect short-help 0 "usage: scripts/serve-web" -h
expect unknown 2 'scripts/serve-web: unknown argument "--bogus"' --bogus
expect stray-word 2 'scripts/serve-web: unknown argument "build-web"' build-web
expect port-without-value 2 "scripts/serve-web: --port needs a value" --port
expect port-out-of-range 2 'scripts/serve-web: --port needs a port number from 0 to 65535, not "99999"' --port 99999
expect host-without-value 2 "scripts/serve-web: --host needs a value" --port 8000 --host
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
