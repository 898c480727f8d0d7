#!/usr/bin/env bash
# A campaign recorded by the release build replays bit for bit in the sanitize build (no
# optimisation, sanitizers on): how the game is compiled must not change how it plays.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
build/release/app/puffpush --headless --autoplay --levels 5 --data-dir "$dir/played" \
  --record "$dir/run.replay" --trace "$dir/release.trace" > /dev/null
build/sanitize/app/puffpush --headless --replay "$dir/run.replay" \
  --trace "$dir/sanitize.trace" > /dev/null
build/release/app/puffpush diff-trace "$dir/release.trace" "$dir/sanitize.trace"
