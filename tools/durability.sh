#!/usr/bin/env bash
# Kills the game with SIGKILL at seeded random instants while the bot plays, ROUNDS times, restarting it
# each time; after each kill the preferences must load, the stored progress must be neither ahead of what
# the bot did nor behind it by more than the path in play, and every saved picture must decode (the
# end-to-end test E2eKillDurability, run long). Prints the result and the seed to rerun it with.
#
#   tools/durability.sh [ROUNDS] [SEED] [BUILD_DIR]
#
# ROUNDS defaults to 200, SEED to a random one, BUILD_DIR to build/ci (configured with the ci preset when
# it holds no build yet; an asan build folder plays the kills under the sanitizers).
# PB_BUILD_JOBS sets the build's jobs (default: the cores).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

rounds="${1:-200}"
seed="${2:-$((RANDOM * 32768 + RANDOM))}"
build="${3:-build/ci}"
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ && "$seed" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/durability.sh [ROUNDS >= 1] [SEED >= 0] [BUILD_DIR]" >&2
  exit 2
fi

echo "== build e2e_tests in $build"
[[ -f "$build/CMakeCache.txt" ]] || cmake --preset ci -B "$build" >/dev/null
cmake --build "$build" --target e2e_tests -j "${PB_BUILD_JOBS:-$(nproc)}" >/dev/null

# As tools/run-tests.sh, for an asan build folder: leaks are errors, the GL driver's own are not ours.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/platform/render/lsan.supp"

echo "== $rounds kills, seed $seed"
started=$SECONDS
if PB_KILL_ROUNDS="$rounds" PB_KILL_SEED="$seed" "$build/tests/e2e_tests" \
  --gtest_filter='E2eKillDurability.*' --gtest_brief=1; then
  echo "== durability passed: $rounds kills (seed $seed) in $((SECONDS - started)) s"
else
  echo "== durability FAILED after $((SECONDS - started)) s; rerun: tools/durability.sh $rounds $seed"
  exit 1
fi
