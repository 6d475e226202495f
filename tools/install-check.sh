#!/usr/bin/env bash
# Installs a build into a scratch prefix and starts the installed game there: it must find
# its content on its own (no --content) and run headless. Usage: install-check.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/lanehold share/applications/lanehold.desktop share/icons/hicolor/48x48/apps/lanehold.png \
         share/lanehold/content/config/Config_Map.json; do
  [ -e "$prefix/$f" ] || { echo "install-check: $f was not installed" >&2; exit 1; }
done
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/lanehold" --headless --frames 5 \
  --data-dir "$prefix/data" >/dev/null
echo "install-check: the installed game starts and finds its content"
