#!/usr/bin/env bash
# Draws the desktop icon with the game's own renderer into packaging/lanehold.png (installed
# with the game). Run after changing the models the icon shows.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh" release >/dev/null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/build/release/app/lanehold" --data-dir "$data" \
  --icon "$root/packaging/lanehold.png"
