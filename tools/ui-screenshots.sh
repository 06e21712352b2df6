#!/usr/bin/env bash
# Renders the screens a designer reviews, headless, into one folder: a level in play with its controls and
# the final window of each final-window mode (the match window after its score and likes have risen),
# at a phone's small and large screen sizes, in English, Russian and Japanese.
#
#   tools/ui-screenshots.sh [OUT_DIR] [PROGRAM]     (defaults: ui-screenshots, the release build's game)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out=${1:-ui-screenshots}
program=${2:-}
if [[ -z $program ]]; then
  tools/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target pencilbox >/dev/null
  program=build/release/app/pencilbox
fi
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# mode number, the window that mode shows, frames to wait after it has come up
finals=("0 ClassicFinalWindow 20" "1 MatchFinalWindow 330" "2 FinalPencilProgressWindow 150" "3 ClassicFinalWindow 20")

shoot() {
  local name=$1
  shift
  rm -rf "$data"/run
  if ! "$program" --headless --seed 7 --data-dir "$data"/run --screenshot "$out/$name.png" "$@" 2>"$data"/log; then
    echo "$name: the game failed" >&2
    cat "$data"/log >&2
    return 1
  fi
  [[ -f $out/$name.png ]] || { echo "$name: no screenshot" >&2; return 1; }
  echo "$out/$name.png"
}

for lang in en ru ja; do
  for size in 360x640 1080x2400; do
    shoot "play-$lang-$size" --lang "$lang" --size "$size" --autoplay --frames 240
    for final in "${finals[@]}"; do
      read -r mode window wait <<<"$final"
      shoot "final$mode-$lang-$size" --lang "$lang" --size "$size" --set gameplay_finalWindowMode="$mode" \
        --autoplay --autoplay-levels 1 --frames 3000 --screenshot-window "$window+$wait"
    done
  done
done
