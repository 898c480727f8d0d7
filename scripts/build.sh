#!/usr/bin/env bash
# Configures and builds one variant: release (default), debug or sanitize.
# Usage: scripts/build.sh [variant] [ninja targets...]
set -euo pipefail
cd "$(dirname "$0")/.."

variant=${1:-release}
shift || true
flags=()
case "$variant" in
  release) flags+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  debug) flags+=(-DCMAKE_BUILD_TYPE=Debug) ;;
  sanitize) flags+=(-DCMAKE_BUILD_TYPE=Debug -DPUFF_SANITIZE=ON -DPUFF_BUILD_BENCH=OFF) ;;
  *) echo "unknown variant $variant (release, debug, sanitize)" >&2; exit 2 ;;
esac
# Warnings fail every build, so they are seen where they are made, not first in CI.
flags+=(-DPUFF_WERROR=ON)

cmake -S . -B "build/$variant" -G Ninja "${flags[@]}" > /dev/null
cmake --build "build/$variant" -- "$@"
