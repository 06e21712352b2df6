#!/usr/bin/env bash
# Installs what is missing, checks formatting, then builds and runs every test twice: with warnings as errors
# (preset ci, g++) and under AddressSanitizer + UndefinedBehaviorSanitizer (preset asan, clang), lets the bot
# play 20 levels under the sanitizers, fuzzes every reader of outside data for a minute, then builds the
# browser version and plays it in a phone-sized browser. Stops at the first failing step.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="$(nproc)"
# intercept_tls_get_addr=0: clang 14's leak checker misreads the dynamic TLS of the GL driver's libraries
# under this glibc and crashes at exit, depending on nothing more than the length of argv.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The GL driver's own allocations that live until exit are not ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/platform/render/lsan.supp"

step() { echo "== $*"; }

step "dependencies"
tools/install-deps.sh
step "formatting"
tools/check-format.sh

for preset in ci asan; do
  step "configure $preset"
  cmake --preset "$preset"
  step "build $preset"
  cmake --build --preset "$preset" -j "$jobs"
  step "test $preset"
  ctest --preset "$preset" --output-on-failure -j "$jobs"
done

# A longer run than any test: the bot plays 20 classic levels, with mistakes, under the sanitizers. A
# sanitizer report, a crash or a line in the error log fails it.
step "soak asan"
soak="$(mktemp -d)"
if ! build/asan/app/pencilbox --headless --autoplay=mistakes --autoplay-levels 20 --seed 5 \
  --data-dir "$soak/data" >"$soak/output" 2>&1; then
  tail -n 40 "$soak/output"
  exit 1
fi
if [[ -s "$soak/data/error.log" ]]; then
  cat "$soak/data/error.log"
  exit 1
fi
rm -rf "$soak"

# Every reader of outside data gets a minute of libFuzzer (clang, ASan + UBSan), all targets at once.
step "fuzz"
tools/run-fuzzers.sh -j "$jobs" 60

# The browser build takes the content the ci build has just made.
step "build web"
PB_WEB_CONTENT_DIR="$PWD/build/ci/app/content" tools/build-web.sh build/web
step "test web"
(cd tests/web && npm ci --no-audit --no-fund)
node --test tests/web/
node tests/web/run.mjs build/web/site
node tests/web/broken-level.mjs build/web/site
node tests/web/language-fonts.mjs build/web/site
# Figures only: a size over its goal is reported, not failed.
tools/web-sizes.sh build/web/site
