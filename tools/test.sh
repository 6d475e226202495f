#!/usr/bin/env bash
# Sets up, builds and runs every test. `tools/test.sh asan` runs them in the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
tools/build.sh "$preset"
# Every test runs without a display or a sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset "$preset"
