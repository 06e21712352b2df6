#!/usr/bin/env bash
# Builds the release preset and runs every benchmark; each prints one line per figure, with its goal
# where there is one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pencilbox bench_frame_cpu bench_level_load bench_startup bench_memory \
  bench_importer bench_render_work >/dev/null
content=build/release/app/content
echo "machine load: $(uptime | sed 's/.*load average/load average/')"
build/release/bench/bench_startup build/release/app/pencilbox "$content"
build/release/bench/bench_level_load "$content"
build/release/bench/bench_frame_cpu "$content"
build/release/bench/bench_render_work "$content"
# Every OpenMoji colour picture through the importer on two workers: a few minutes.
build/release/bench/bench_importer build/release/npm/node_modules/openmoji
# The bot plays 20 and then 200 classic levels: several minutes.
build/release/bench/bench_memory build/release/app/pencilbox "$content"
