#!/usr/bin/env bash
# Builds the release preset and runs every benchmark; each prints one line per figure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pencilbox bench_frame_cpu
build/release/bench/bench_frame_cpu build/release/app/content
