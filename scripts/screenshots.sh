#!/usr/bin/env bash
# Renders the pictures in docs/images under a virtual display: the start menu, Level1 in
# play, the finish, the win screen and the pause menu, at three phone sizes.
# Usage: scripts/screenshots.sh [WxH...]   (default: 720x1280 1080x1920 1170x2532)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh release puffpush > /dev/null
out=docs/images
mkdir -p "$out"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(720x1280 1080x1920 1170x2532)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '5.0 button PauseButton\n' > "$work/pause.txt"

# name, frames at 60 per second, then the game's options.
shots=(
  "start 30"
  "level 1000 --autoplay --level Level1"
  "finish 2680 --autoplay --level Level1"
  "win 2990 --autoplay --level Level1"
  "pause 330 --level Level1 --input $work/pause.txt"
)

for size in "${sizes[@]}"; do
  w=${size%x*} h=${size#*x}
  # Tall phones have a notch and a home bar; the interface keeps clear of them.
  safe=0,0
  if [ $((h * 100 / w)) -ge 200 ]; then safe=$((h * 47 / 1000)),$((h * 34 / 1000)); fi
  for shot in "${shots[@]}"; do
    read -r name frames args <<< "$shot"
    data="$work/data-$name-$size"
    mkdir -p "$data"
    # shellcheck disable=SC2086
    xvfb-run -a -s "-screen 0 ${w}x${h}x24" build/release/app/puffpush --data-dir "$data" \
      --window "$size" --safe-area "$safe" --screenshot "$out/$name-$size.png" \
      --frames "$frames" $args > /dev/null
    echo "$out/$name-$size.png"
  done
done
