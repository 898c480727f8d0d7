#!/usr/bin/env bash
# Plays a long headless campaign with the bot and samples the game's resident memory (VmRSS) as
# it goes, to show that memory stays flat from level to level.
# Usage: scripts/rss-flat.sh [levels=200] [from=10] [seed=1]
# Prints one "level=N rss_kb=K" line per level (sampled while that level is played) and a last
# line comparing every sample from level `from` on with the one at `from`.
set -euo pipefail
cd "$(dirname "$0")/.."

levels=${1:-200}
from=${2:-10}
seed=${3:-1}
game=build/release/app/puffpush
[[ -x $game ]] || { echo "build the release variant first: scripts/build.sh release" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$game" --headless --autoplay --levels "$levels" --seed "$seed" --data-dir "$work/data" \
  > "$work/out" 2>&1 &
pid=$!

# A level's sample is the first one taken after the level before it has ended; the first level
# is not sampled, as the process may not have loaded anything yet.
sampled=1
while kill -0 "$pid" 2> /dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)
  ended=$(grep -c '^level=' "$work/out" || true)
  if [[ -n $rss ]] && ((ended >= sampled && ended < levels)); then
    echo "level=$((ended + 1)) rss_kb=$rss"
    sampled=$((ended + 1))
  fi
  sleep 0.05
done > "$work/rss"
wait "$pid" || { echo "the game failed:" >&2; tail -5 "$work/out" >&2; exit 1; }
cat "$work/rss"
awk -F'[= ]' -v from="$from" '
  $2 >= from { if (!base) base = $4; if (!min || $4 < min) min = $4; if ($4 > max) max = $4 }
  END {
    if (!base) { print "no sample from level " from " on"; exit 1 }
    printf "rss from level %d: %d kB; lowest %d kB (%+.2f %%), highest %d kB (%+.2f %%)\n",
           from, base, min, (min - base) * 100 / base, max, (max - base) * 100 / base
  }' "$work/rss"
