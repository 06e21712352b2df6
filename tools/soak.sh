#!/usr/bin/env bash
# The long sanitizer soak: builds the asan preset and lets the bot play, headless and with mistakes, 200
# classic levels in the classic mode, 40 levels in each other game mode and 5 large pictures to their wins,
# the runs in parallel. Any sanitizer report, leak at exit, crash, time-out or line in a run's error log
# fails it. Prints one line per run with its levels and time, then the verdict.
#
#   tools/soak.sh [--quick] [--no-build] [BUILD_DIR]
#
# --no-build plays the program already in BUILD_DIR.
# --quick plays 10 classic levels, 3 in each other mode and 1 large picture (a check of the soak itself).
# BUILD_DIR is the asan build folder (default build/asan); it is configured with the asan preset.
# PB_SOAK_JOBS caps the runs at once (default: all), PB_BUILD_JOBS the build's jobs (default: the cores),
# PB_SOAK_SIZE sets the screen (default 180x320),
# PB_SOAK_SEED the bot's seed (default 5), PB_SOAK_RUNS the runs to play (default all: "classic mode1
# mode2 mode3 mode4 large").
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"

quick=0
rebuild=1
build="build/asan"
for argument in "$@"; do
  case "$argument" in
    --quick) quick=1 ;;
    --no-build) rebuild=0 ;;
    -h | --help)
      sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *) build="$argument" ;;
  esac
done
size="${PB_SOAK_SIZE:-180x320}"
seed="${PB_SOAK_SEED:-5}"
if ((quick)); then
  classicLevels=10 modeLevels=3 largePictures=1
else
  classicLevels=200 modeLevels=40 largePictures=5
fi

if ((rebuild)); then
  echo "== build asan in $build"
  cmake --preset asan -B "$build" >/dev/null
  cmake --build "$build" --target pencilbox -j "${PB_BUILD_JOBS:-$(nproc)}" >/dev/null
fi
program="$build/app/pencilbox"

# As tools/run-tests.sh: leaks count as errors; intercept_tls_get_addr=0 keeps clang 14's leak checker from
# misreading the GL driver's dynamic TLS at exit; the driver's own allocations that live until exit are not
# ours.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/platform/render/lsan.supp"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

work="$(mktemp -d "${TMPDIR:-/tmp}/pb-soak-XXXXXX")"
mkdir -p "$work/results"
kept=0
finish() { ((kept)) || rm -rf "$work"; }
trap finish EXIT

# One game process of a run on a data folder: its output into <run>.<step>.out, its trace into
# <run>.<step>.trace. Fails on a non-zero exit, a sanitizer's words in its output or a line in the data
# folder's error log.
play() {
  local run="$1" step="$2" data="$3"
  shift 3
  local out="$work/$run.$step.out"
  # A bound, not a target: far more frames than the bot needs; it quits after its last win.
  local status=0
  timeout --kill-after=30 4h "$program" --headless --frames 100000000 --size "$size" --seed "$seed" \
    --data-dir "$data" --trace "$work/$run.$step.trace" "$@" >"$out" 2>&1 || status=$?
  if ((status != 0)); then
    echo "exit status $status in $step" >>"$work/results/$run.why"
    return 1
  fi
  if grep -Eq 'ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|SUMMARY: ' "$out"; then
    echo "a sanitizer report in $step" >>"$work/results/$run.why"
    return 1
  fi
  if [[ -s "$data/error.log" ]]; then
    echo "error-log lines after $step: $(head -c 300 "$data/error.log")" >>"$work/results/$run.why"
    return 1
  fi
}

# The wins of a service over every step of a run.
wins() { cat "$work/$1".*.trace 2>/dev/null | grep -c "\"service\":\"$2\",\"event\":\"OnLevelWon\"" || true; }

# Runs a whole run in the background and writes its line when it ends.
start() {
  local run="$1" what="$2" classicWanted="$3" largeWanted="$4"
  shift 4
  [[ " ${PB_SOAK_RUNS:-$run} " == *" $run "* ]] || return 0
  (
    started=$SECONDS
    verdict=ok
    "$@" || verdict=FAILED
    if [[ $verdict == ok ]] && { (($(wins "$run" classic) < classicWanted)) || (($(wins "$run" large) < largeWanted)); }; then
      verdict=FAILED
      echo "fewer wins than asked for" >"$work/results/$run.why"
    fi
    line="$(printf '%-8s %-6s %-34s %5ds' "$verdict" "$run" "$what" $((SECONDS - started)))"
    line+="  classic wins $(wins "$run" classic), large wins $(wins "$run" large)"
    [[ -f "$work/results/$run.why" ]] && line+=": $(cat "$work/results/$run.why")"
    echo "$line" >"$work/results/$run.line"
    echo "$line"
  ) &
  # At most $PB_SOAK_JOBS runs at once.
  while (($(jobs -rp | wc -l) >= ${PB_SOAK_JOBS:-99})); do wait -n || true; done
}

classicRun() {
  play classic play "$work/classic.data" --autoplay=mistakes --autoplay-levels "$classicLevels" \
    --set gameplay_gameMode=0
}
modeRun() {
  play "mode$1" play "$work/mode$1.data" --autoplay=mistakes --autoplay-levels "$modeLevels" \
    --set "gameplay_gameMode=$1"
}
# Large pictures open as classic levels are won: the bot first wins enough of them to open five pictures
# that need no advertisement. Each picture is then coloured to its win (and one classic level more is won)
# from its own copy of that data folder, all at once: one takes tens of minutes under the sanitizers.
openingWins=24
largeRun() {
  play large opening "$work/large.data" --autoplay --autoplay-levels "$openingWins" || return 1
  local pictures picture failed=0
  mapfile -t pictures < <(python3 - "$build/app/content/levels/large.json" "$openingWins" "$largePictures" <<'PY'
import json, sys
listed = json.load(open(sys.argv[1]))["levels"]
wins, wanted = int(sys.argv[2]), int(sys.argv[3])
free = [entry["ID"] for entry in listed if not entry.get("forReward") and entry.get("openLevel", 1) <= wins]
print("\n".join(free[:wanted]))
PY
  )
  if ((${#pictures[@]} < largePictures)); then
    echo "only ${#pictures[@]} large pictures open after $openingWins wins: ${pictures[*]}" >>"$work/results/large.why"
    return 1
  fi
  for picture in "${pictures[@]}"; do
    cp -a "$work/large.data" "$work/large-$picture.data"
    play large "picture-$picture" "$work/large-$picture.data" --autoplay=mistakes --autoplay-large 100000 \
      --autoplay-large-picture "$picture" --autoplay-levels 1 &
  done
  for picture in "${pictures[@]}"; do wait -n || failed=1; done
  ((!failed))
}

echo "== soak: $program, screen $size, seed $seed, files in $work"
start classic "$classicLevels classic levels, classic mode" "$classicLevels" 0 classicRun
for mode in 1 2 3 4; do
  start "mode$mode" "$modeLevels classic levels, game mode $mode" "$modeLevels" 0 modeRun "$mode"
done
start large "$largePictures large pictures" 0 "$largePictures" largeRun
wait

failed=0
for line in "$work"/results/*.line; do grep -q '^ok ' "$line" || failed=1; done
# Every run asked for: the classic mode, the four other modes and the large pictures.
runs="${PB_SOAK_RUNS:-classic mode1 mode2 mode3 mode4 large}"
[[ "$(find "$work/results" -name '*.line' | wc -l)" -eq "$(wc -w <<<"$runs")" ]] || failed=1
if ((failed)); then
  kept=1
  echo "== soak FAILED; the runs' files are kept in $work"
  for why in "$work"/results/*.why; do
    [[ -f "$why" ]] || continue
    run="$(basename "$why" .why)"
    echo "-- $run: $(cat "$why")"
    for out in "$work/$run".*.out; do last="$out"; done
    tail -n 40 "$last"
  done
  exit 1
fi
echo "== soak passed: every run ended cleanly, with no sanitizer report, leak or error-log line"
