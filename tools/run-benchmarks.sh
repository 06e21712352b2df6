#!/usr/bin/env bash
# Builds the release preset and runs every benchmark; each prints one line per figure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pencilbox bench_frame_cpu bench_level_load bench_startup bench_memory >/dev/null
content=build/release/app/content
build/release/bench/bench_startup build/release/app/pencilbox "$content"
build/release/bench/bench_level_load "$content"
build/release/bench/bench_frame_cpu "$content"
# The bot plays 20 and then 200 classic levels: several minutes.
build/release/bench/bench_memory build/release/app/pencilbox "$content"
