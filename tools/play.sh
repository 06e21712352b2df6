#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the game; arguments go to the game,
# e.g. tools/play.sh --headless --frames 120
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build from the repository root, but start the game from the caller's folder so relative paths work.
(
  cd "$root"
  tools/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target pencilbox -j "$(nproc)"
)
exec "$root/build/release/app/pencilbox" "$@"
