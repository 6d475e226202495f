#!/usr/bin/env bash
# Sets up, builds and runs every test. `tools/test.sh asan` runs them in the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
tools/build.sh "$preset"
ctest --preset "$preset"
