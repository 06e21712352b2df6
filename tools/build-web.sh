#!/usr/bin/env bash
# Builds the browser version: the release build's content generators first (the content is made on the
# host), then the game with Emscripten. Leaves a folder to serve as it is in BUILD_DIR/site: index.html,
# pencilbox.js, pencilbox.wasm and the content packages.
# Usage: tools/build-web.sh [BUILD_DIR]   (default build/web; the host content comes from build/release,
#        or from the folder named by PB_WEB_CONTENT_DIR)
# Needs Debian's emscripten (tools/install-deps.sh installs it); downloads nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(realpath -m "${1:-$root/build/web}")"
# Emscripten's JavaScript optimiser finds Debian's acorn here.
export NODE_PATH=/usr/share/nodejs

if ! command -v emcc >/dev/null; then
  echo "build-web: emcc not found; run tools/install-deps.sh (Debian package emscripten)" >&2
  exit 1
fi

content_dir="${PB_WEB_CONTENT_DIR:-}"
if [[ -z "$content_dir" ]]; then
  # The content generators are host programs: the release build makes the content.
  cmake --preset release -S "$root" >/dev/null
  cmake --build --preset release --target pencilbox
  content_dir="$root/build/release/app/content"
fi

cmake --preset web -S "$root" -B "$build_dir" -DPB_WEB_CONTENT_DIR="$(realpath "$content_dir")" >/dev/null
cmake --build "$build_dir"
echo "build-web: the site is in $build_dir/site (serve it with tools/serve-web.sh $build_dir/site)"
