#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window when there is a display, otherwise a
# headless run in which the bot plays. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh release puffpush
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/puffpush "$@"
else
  exec build/release/app/puffpush --headless --autoplay --seconds 300 "$@"
fi
