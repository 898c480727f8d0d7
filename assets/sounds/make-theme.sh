#!/usr/bin/env bash
# Builds Theme.ogg, the game's looping music: a plucked arpeggio over a square-wave bass,
# four bars of C, Am, F and G at 120 beats per minute. Needs sox (Debian package "sox").
# Every note ends inside its own step, so the loop joins without a click.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=22050
# Eighth notes of the arpeggio, one bar per line.
melody=(E4 G4 C5 G4 E4 G4 D5 C5
        A4 C5 E5 C5 A4 C5 D5 C5
        F4 A4 C5 A4 F4 A4 G4 A4
        G4 B4 D5 B4 G4 A4 B4 D5)
# Quarter notes of the bass.
bass=(C2 C2 C3 C2  A1 A1 A2 A1  F1 F1 F2 F1  G1 G1 G2 G1)

notes() {  # step seconds, sox synth arguments after the note, then the notes
  local step=$1 voice=$2 prefix=$3
  shift 3
  local files=() i=0
  for note in "$@"; do
    local file="$work/$prefix-$(printf %03d $i).wav"
    # shellcheck disable=SC2086
    sox -n -r $rate -c 1 -b 16 "$file" synth "$step" $voice "$note" fade 0.005 "$step" 0.04
    files+=("$file")
    i=$((i + 1))
  done
  sox "${files[@]}" "$work/$prefix.wav"
}

notes 0.25 pluck melody "${melody[@]}"
notes 0.5 square bass "${bass[@]}"
sox "$work/melody.wav" -p vol 0.55 | sox -m - -v 0.18 "$work/bass.wav" "$work/theme.wav"
sox "$work/theme.wav" -C 4 Theme.ogg
