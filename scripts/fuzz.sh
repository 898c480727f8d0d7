#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang and runs each for a bounded time, seeded
# from the shipped assets. Usage: scripts/fuzz.sh [seconds per harness, default 30] [harness...]
# Findings are kept in build/fuzz/findings/; the corpus grows in build/fuzz/corpus/. The random
# stream starts from FUZZ_SEED (default 1), so that a run repeats; set another to look elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
all=(SceneFuzz TemplateFuzz SceneRunFuzz ProjectFuzz SettingsFuzz AnalyticsQueueFuzz InputScriptFuzz)
harnesses=("${@:-${all[@]}}")
[ $# -eq 0 ] && harnesses=("${all[@]}")

build=build/fuzz
# Light optimisation and line tables only: the build stays short on a small CI machine.
CC=clang-19 CXX=clang++-19 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DPUFF_FUZZ=ON -DPUFF_BUILD_TESTS=OFF -DPUFF_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" --target "${harnesses[@]}" > "$build/build.log" 2>&1 || {
  tail -n 40 "$build/build.log"
  exit 1
}

# Seeds: what the game ships, and a few stored files of each kind.
seeds() {
  local name=$1 dir=$2
  mkdir -p "$dir"
  case "$name" in
    SceneFuzz | SceneRunFuzz) cp assets/scenes/*.json "$dir" ;;
    TemplateFuzz) cp assets/templates/*.json "$dir" ;;
    ProjectFuzz) cp assets/project.json "$dir" ;;
    SettingsFuzz)
      printf '{"Level": 4, "MaxLevelReached": 9, "Diamond": 120, "AnalyticsOptOut": 0}' > "$dir/good"
      printf '{"Level": "4", "Diamond": 1e308, "MaxLevelReached": 18446744073709551615}' > "$dir/damaged"
      ;;
    AnalyticsQueueFuzz)
      printf '{"lastSent": 1}\n{"id": 1, "status": "Start", "level": "1", "time": "t"}\n{"id": 2, "status": "Complete", "level": "1", "time": "t"}\n' > "$dir/queue"
      ;;
    InputScriptFuzz)
      printf '# a press and a hold\n0.5 down 270 700\n1.0 move 280 650\n2.0 up\n2.5 key P\n3.0 button PauseButton\n' > "$dir/script"
      ;;
  esac
}

# Readable stacks in the reports.
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-19/bin/llvm-symbolizer
failed=0
for h in "${harnesses[@]}"; do
  corpus=$build/corpus/$h
  seedDir=$build/seeds/$h
  findings=$build/findings/$h
  rm -rf "$seedDir"
  seeds "$h" "$seedDir"
  mkdir -p "$corpus" "$findings"
  log=$build/$h.log
  if "$build/tests/fuzz/$h" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seedDir" > "$log" 2>&1; then
    runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "$h: no crash in ${seconds} s (${runs:-?} runs)"
  else
    failed=$((failed + 1))
    grep -E 'ERROR|SUMMARY|==[0-9]+==|Test unit written' "$log" | head -n 20
    echo "$h: FAILED; the whole output is in $log, the input in $findings/"
  fi
done
echo "fuzz: $(( ${#harnesses[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
