#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, the level check of the shipped scenes,
# then the tests again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

echo "== release build"
scripts/build.sh release
echo "== release tests"
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 600

echo "== level check of the shipped scenes"
build/release/app/puffpush check

echo "== sanitize build"
scripts/build.sh sanitize
echo "== sanitize tests"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 600
