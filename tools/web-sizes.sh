#!/usr/bin/env bash
# The web build's figures, one line each with its goal: the game code raw and gzip -9, then, measured in
# the browser (tests/web/measure.mjs), the content fetched before the first level can be played, the time
# to the first interactive frame, the page's heap while the bot plays and the gaps between animation
# frames after the first interactive frame (the longest, the 99th percentile, the count over 50 ms).
# Usage: tools/web-sizes.sh [SITE_DIR]   (default build/web/site)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$(realpath -m "${1:-$root/build/web/site}")"

for file in pencilbox.wasm pencilbox.js; do
  if [[ ! -f "$site/$file" ]]; then
    echo "web-sizes: no $file in $site; build the site first (tools/build-web.sh)" >&2
    exit 1
  fi
done

kb() { awk -v bytes="$1" 'BEGIN { printf "%.1f", bytes / 1024 }'; }
figure() {
  # name bytes [goal_kb]
  local line
  line="$(printf '%-34s %9s KB' "$1" "$(kb "$2")")"
  if [[ $# -gt 2 ]]; then
    local verdict=ok
    (($2 > $3 * 1024)) && verdict=over
    line+="  goal $3 KB  $verdict"
  fi
  echo "$line"
}

code_gzip=0
for file in pencilbox.wasm pencilbox.js; do
  raw=$(stat -c %s "$site/$file")
  packed=$(gzip -9c "$site/$file" | wc -c)
  code_gzip=$((code_gzip + packed))
  figure "$file raw" "$raw"
  figure "$file gzip" "$packed"
done
figure "game code gzip (wasm + js)" "$code_gzip" 600

if [[ ! -d "$root/tests/web/node_modules/playwright-core" ]]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund >/dev/null)
fi
exec node "$root/tests/web/measure.mjs" "$site"
