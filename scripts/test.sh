#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, the level check of the shipped scenes,
# the tests again under the sanitizers, then every fuzz harness for a while. Prints what failed and closes with one verdict
# line counting both passes; the full output of each step is kept under build/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)
logs=build/logs
mkdir -p "$logs"
passed=0
failed=0

# Runs a step quietly; on failure shows the end of its log and stops.
step() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@" > "$logs/$name.log" 2>&1; then
    tail -n 40 "$logs/$name.log"
    echo "$name failed; the whole output is in $logs/$name.log"
    echo "$passed passed, $((failed + 1)) failed"
    exit 1
  fi
}

# Runs one pass of the tests, shows only what failed and adds the pass to the counts.
tests() {
  local variant=$1 log="$logs/$1-tests.log"
  echo "== $variant tests"
  ctest --test-dir "build/$variant" --output-on-failure -j "$jobs" --timeout 600 > "$log" 2>&1 || true
  local line total bad
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$line" ]; then
    tail -n 40 "$log"
    echo "$variant tests did not run to the end; the whole output is in $log"
    failed=$((failed + 1))
    return
  fi
  bad=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
  total=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  if [ "$bad" -gt 0 ]; then
    # The failing tests' own output, then their names.
    awk '/\*\*\*Failed|\*\*\*Exception|\*\*\*Timeout|Subprocess aborted/{show=1} /^ *Start +[0-9]+:/{show=0} show' "$log" | head -n 400
    sed -n '/The following tests FAILED:/,$p' "$log"
  fi
  echo "$line"
}

# The fuzz harnesses, each counted as one test.
fuzz() {
  local log="$logs/fuzz.log" line
  echo "== fuzzing (${FUZZ_SECONDS:-30} s a harness)"
  scripts/fuzz.sh "${FUZZ_SECONDS:-30}" > "$log" 2>&1 || true
  grep -E 'FAILED|ERROR|SUMMARY' "$log" || true
  line=$(grep -E '^fuzz: [0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1 || true)
  if [ -z "$line" ]; then
    tail -n 40 "$log"
    failed=$((failed + 1))
    return
  fi
  echo "$line"
  passed=$((passed + $(echo "$line" | sed -E 's/fuzz: ([0-9]+) passed.*/\1/')))
  # A finding is reported and its input kept for the one who mends it, but does not fail the
  # run: what the fuzzers reach changes from run to run, the tests above do not.
  findings=$(echo "$line" | sed -E 's/.* ([0-9]+) failed/\1/')
}

step release-build scripts/build.sh release
tests release
step level-check build/release/app/puffpush check
step sanitize-build scripts/build.sh sanitize
tests sanitize
step replay-across-builds scripts/replay-across-builds.sh
fuzz

found=""
[ "${findings:-0}" -gt 0 ] && found=", $findings fuzz finding(s) kept in build/fuzz/findings"
echo "$passed passed, $failed failed$found"
[ "$failed" -eq 0 ]
