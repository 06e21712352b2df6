#!/usr/bin/env bash
# Serves the built web site on this machine for a phone-sized browser window (a browser's device
# emulation, or a narrow window); prints the address. Ctrl+C stops it.
# Usage: tools/serve-web.sh [SITE_DIR] [PORT]   (defaults build/web/site and 8080)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec node "$root/tests/web/server.mjs" "$(realpath -m "${1:-$root/build/web/site}")" "${2:-8080}"
