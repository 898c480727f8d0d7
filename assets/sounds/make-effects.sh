#!/usr/bin/env bash
# Builds the game's short sound effects as OGG files: a tap for a touch, a puff while a man
# inflates, a thump when he starts pushing, a crunch when a gate breaks, a splat for a death,
# a ding for a coin, a creak and chime for the chest, a rising fanfare for a win and a falling
# one for a fail. Needs sox (Debian package "sox").
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=22050

make() {  # name, then sox effects making the sound from silence
  local name=$1
  shift
  sox -n -r $rate -c 1 -b 16 "$work/$name.wav" "$@"
  sox "$work/$name.wav" -C 3 "$name.ogg"
}

tone() {  # file, seconds, synth arguments, fade out seconds
  sox -n -r $rate -c 1 -b 16 "$1" synth "$2" $3 fade 0.005 "$2" "$4"
}

make Touch synth 0.08 sine 880-1320 fade 0.002 0.08 0.05 vol 0.6
make Inflate synth 0.22 sine 260-420 tremolo 30 60 fade 0.02 0.22 0.1 vol 0.35
make Push synth 0.18 sine 110-55 fade 0.002 0.18 0.12 overdrive 8 vol 0.7
make GateBreak synth 0.45 brownnoise fade 0.002 0.45 0.35 lowpass 1800 overdrive 10 vol 0.8
make Death synth 0.25 pinknoise fade 0.002 0.25 0.2 lowpass 900 pitch -300 vol 0.7
make Coin synth 0.09 square 1318 synth 0.09 square 1760 : synth 0.18 square 1760 fade 0 0.18 0.15 vol 0.25

# The chest: a low creak, then a bright chime.
sox -n -r $rate -c 1 -b 16 "$work/creak.wav" synth 0.35 sawtooth 90-140 tremolo 18 80 fade 0.01 0.35 0.1 vol 0.35
tone "$work/chime.wav" 0.5 "pluck 1568" 0.4
sox "$work/creak.wav" "$work/chime.wav" "$work/chest.wav"
sox "$work/chest.wav" -C 3 Chest.ogg

fanfare() {  # name, step seconds, notes
  local name=$1 step=$2
  shift 2
  local files=() i=0
  for note in "$@"; do
    tone "$work/$name-$i.wav" "$step" "pluck $note" 0.05
    files+=("$work/$name-$i.wav")
    i=$((i + 1))
  done
  tone "$work/$name-end.wav" 0.6 "pluck ${*: -1}" 0.5
  sox "${files[@]}" "$work/$name-end.wav" "$work/$name.wav" vol 0.8
  sox "$work/$name.wav" -C 3 "$name.ogg"
}
fanfare Win 0.12 C5 E5 G5 C6
fanfare Fail 0.2 G4 E4 C4
