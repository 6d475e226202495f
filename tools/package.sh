#!/usr/bin/env bash
# Builds the release preset and makes the Debian package from it (build/release/lanehold_*.deb).
# Install it with `sudo apt install ./build/release/lanehold_<version>_amd64.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh release
(cd build/release && cpack -G DEB)
