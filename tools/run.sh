#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh release >/dev/null
exec build/release/app/lanehold "$@"
