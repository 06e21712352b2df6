#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/ and the SVG reader's of tools/level-import) with clang and runs each
# for SECONDS on a scratch copy of its corpus; the repository's corpora are never written. One line per
# target; exits non-zero when any target finds a fault, naming the reproducer and the run's log.
#
# Usage: tools/run-fuzzers.sh [-j RUNS] [SECONDS] [BUILD_DIR]
#   SECONDS    per target, default 60
#   BUILD_DIR  default build/fuzz (the "fuzz" preset's folder)
#   -j RUNS    targets run at the same time, default $PB_FUZZ_JOBS or 1 (2 suits a 2-core CI machine)
# Reproduce a fault with: BUILD_DIR/fuzz/<target> <reproducer>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

runs="${PB_FUZZ_JOBS:-1}"
if [[ "${1:-}" == "-j" ]]; then
  runs="${2:?-j needs a number}"
  shift 2
fi
seconds="${1:-60}"
build="${2:-$root/build/fuzz}"
if ! [[ "$seconds" =~ ^[0-9]+$ && "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/run-fuzzers.sh [-j RUNS] [SECONDS] [BUILD_DIR]" >&2
  exit 2
fi

mkdir -p "$build"
# Optimised, but with the game's asserts kept (no NDEBUG): they are programmer mistakes worth finding.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DPB_FUZZ=ON \
  -DPB_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  >"$build/configure-fuzzers.log" 2>&1 || {
  cat "$build/configure-fuzzers.log" >&2
  exit 1
}
cmake --build "$build" --target fuzzers

# target|binary|corpus|max_len: max_len leaves room above the largest real file of each kind.
targets=(
  "level_file|fuzz/level_file_fuzzer|fuzz/corpus/level_file|65536"
  "level_sequence|fuzz/level_sequence_fuzzer|fuzz/corpus/level_sequence|16384"
  "large_levels|fuzz/large_levels_fuzzer|fuzz/corpus/large_levels|16384"
  "pencil_list|fuzz/pencil_list_fuzzer|fuzz/corpus/pencil_list|32768"
  "preferences|fuzz/preferences_fuzzer|fuzz/corpus/preferences|8192"
  "game_config|fuzz/game_config_fuzzer|fuzz/corpus/game_config|4096"
  "png|fuzz/png_fuzzer|fuzz/corpus/png|65536"
  "localized_strings|fuzz/localized_strings_fuzzer|fuzz/corpus/localized_strings|32768"
  "localize_styles|fuzz/localize_styles_fuzzer|fuzz/corpus/localize_styles|32768"
  "fake_users|fuzz/fake_users_fuzzer|fuzz/corpus/fake_users|16384"
  "audio_config|fuzz/audio_config_fuzzer|fuzz/corpus/audio_config|4096"
  "nice_words|fuzz/nice_words_fuzzer|fuzz/corpus/nice_words|8192"
  "svg_reader|tools/level-import/fuzz_svg_reader|tools/level-import/fuzz-corpus|16384"
)
for source in "$root"/fuzz/*_fuzzer.cpp; do
  name="$(basename "$source" _fuzzer.cpp)"
  printf '%s\n' "${targets[@]}" | grep -q "^$name|" || {
    echo "run-fuzzers: fuzz/${name}_fuzzer.cpp has no line in this script's target table" >&2
    exit 1
  }
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/pencilbox-fuzz.XXXXXX")"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Runs one target and leaves its one-line result in $scratch/<name>.result.
run_target() {
  local name="$1" binary="$2" corpus="$3" max_len="$4"
  local work="$scratch/$name"
  mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
  cp -R "$root/$corpus/." "$work/corpus/"
  local status=0
  # TMPDIR: the scratch files of the targets that read through a file go with the run.
  # -close_fd_mask=2 mutes the readers' error log (every bad input is reported there); libFuzzer and the
  # sanitizers still report. Run the target on the reproducer by hand to see what the reader logged.
  TMPDIR="$work/tmp" "$build/$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="$max_len" -close_fd_mask=2 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1 || status=$?
  local runs_done coverage reproducer
  runs_done="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)"
  coverage="$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' "$work/log" | tail -n 1 || true)"
  reproducer="$(find "$work/artifacts" -type f | head -n 1)"
  if [[ "$status" -eq 0 && -z "$reproducer" ]]; then
    printf 'PASS %-18s %s runs, %s\n' "$name" "${runs_done:-?}" "${coverage:-no coverage line}" >"$work.result"
  else
    printf 'FAIL %-18s exit %s, reproducer %s, log %s\n' "$name" "$status" "${reproducer:-none}" \
      "$work/log" >"$work.result"
  fi
  cat "$work.result"
}

for line in "${targets[@]}"; do
  IFS='|' read -r name binary corpus max_len <<<"$line"
  while (($(jobs -rp | wc -l) >= runs)); do wait -n || true; done
  run_target "$name" "$binary" "$corpus" "$max_len" &
done
wait

if grep -q '^FAIL' "$scratch"/*.result; then
  echo "run-fuzzers: faults found; the runs are kept in $scratch" >&2
  exit 1
fi
rm -rf "$scratch"
echo "run-fuzzers: no faults in ${#targets[@]} targets, ${seconds} s each"
