#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS (60 by
# default): the save document reader, then the content loader seeded with the game's own
# content files. Exits non-zero when either finds a crash, a hang or runaway memory; the input
# that did it is kept in build/fuzz/findings/ and named in the output. What each run finds is
# kept in build/fuzz/corpus-*/ and read again by the next run. Usage: fuzz.sh [seconds=60]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "usage: tools/fuzz.sh [seconds=60]" >&2; exit 1 ;; esac
tools/setup.sh clang libclang-rt-dev || exit 1  # clang and its libFuzzer
build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DLANEHOLD_FUZZ=ON -DLANEHOLD_BENCH=OFF >/dev/null || exit 1
fi
cmake --build "$build" --target fuzz_save_document fuzz_content_document || exit 1

mkdir -p "$build/findings"
# Undefined behaviour counts as a find, as in the sanitizer build; no display or sound card.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# One input may take at most 10 s (a hang otherwise) and the process 4 GB.
run() {
  local target="$1"
  shift
  mkdir -p "$build/corpus-$target"
  echo "fuzz: $target for $seconds s"
  "$build/tests/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$build/corpus-$target" "$@" 2>"$build/$target.log"
  local status=$?
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb|new_units_added)" "$build/$target.log"
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $target failed (exit status $status); the log is $build/$target.log:" >&2
    grep -E -A30 "==ERROR|ERROR: libFuzzer|runtime error|Test unit written" "$build/$target.log" | head -80 >&2
  fi
  return "$status"
}
failed=0
run save_document || failed=1
# The content folder seeds the corpus; new finds go to the first folder, never into content/.
run content_document content || failed=1
exit "$failed"
