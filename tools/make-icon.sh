#!/usr/bin/env bash
# Draws the desktop icons with the game's own renderer into packaging/icons/<N>x<N>/lanehold.png
# (installed under hicolor with the game), each size drawn on its own rather than scaled down.
# Run after changing the models the icon shows.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh" release >/dev/null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for size in 16 32 48 64 128 256 512; do
  mkdir -p "$root/packaging/icons/${size}x${size}"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/build/release/app/lanehold" --data-dir "$data" \
    --icon "$root/packaging/icons/${size}x${size}/lanehold.png" --icon-size "$size"
done
