#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

for variant in release sanitize; do
  echo "== $variant build"
  scripts/build.sh "$variant"
  echo "== $variant tests"
  ctest --test-dir "build/$variant" --output-on-failure -j "$jobs" --timeout 600
done

echo "== level check of the shipped scenes"
build/release/app/puffpush check
