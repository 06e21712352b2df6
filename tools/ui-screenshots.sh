#!/usr/bin/env bash
# Renders the screens a designer reviews, headless, into one folder: a level in play with its controls,
# the final window of each final-window mode (the match window after its score and likes have risen),
# the new-picture announcement, the large-picture gallery and the pencil gallery, at a phone's small and
# large screen sizes, in English, Russian and Japanese.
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

# The window point of the middle of the interface element at `path`, from a --ui-dump of the first second.
centre_of() {
  local path=$1 size=$2
  rm -rf "$data"/run
  "$program" --headless --data-dir "$data"/run --size "$size" --frames 60 --ui-dump "$data"/dump.jsonl \
    --set gameplay_largeLevelsPresentationMode=0 2>/dev/null
  python3 -c 'import json, sys
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e["path"].endswith(sys.argv[2]):
        print(round(e["x"] + e["width"] / 2), round(e["y"] + e["height"] / 2))
        break' "$data"/dump.jsonl "$path"
}

for lang in en ru ja; do
  for size in 360x640 1080x2400; do
    shoot "play-$lang-$size" --lang "$lang" --size "$size" --autoplay --frames 240
    for final in "${finals[@]}"; do
      read -r mode window wait <<<"$final"
      shoot "final$mode-$lang-$size" --lang "$lang" --size "$size" --set gameplay_finalWindowMode="$mode" \
        --autoplay --autoplay-levels 1 --frames 3000 --screenshot-window "$window+$wait"
    done
    # The first level announces the farm; the galleries open by a tap on their buttons.
    shoot "new-picture-$lang-$size" --lang "$lang" --size "$size" --frames 600 \
      --screenshot-window NewLargeColoringWindow+40
    for gallery in "LargeGalleryButton LargeLevelsGalleryWindow large-gallery" \
      "SkinsButton PencilGalleryWindow pencil-gallery"; do
      read -r button window name <<<"$gallery"
      read -r x y <<<"$(centre_of "/$button" "$size")"
      printf '80 down %s %s\n83 up\n' "$x" "$y" >"$data"/tap
      shoot "$name-$lang-$size" --lang "$lang" --size "$size" --set gameplay_largeLevelsPresentationMode=0 \
        --input "$data"/tap --frames 600 --screenshot-window "$window+40"
    done
  done
done
