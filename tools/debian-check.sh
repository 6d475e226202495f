#!/usr/bin/env bash
# Proves the package names every library it needs: installs it with apt into a minimal
# Debian 12 system (debootstrap's minbase, from Debian's own mirror) and runs the installed
# game there headless, then draws a screenshot off screen, as a fresh machine would.
# Needs root and the network; not part of the tests.
# Usage: debian-check.sh [DEB] [CHROOT_DIR]   (defaults: the package tools/package.sh made, a
# fresh folder under the temporary folder; an existing CHROOT_DIR is reused as it is).
set -euo pipefail
cd "$(dirname "$0")/.."
deb="${1:-$(ls build/package/lanehold_*_amd64.deb 2>/dev/null | head -n 1)}"
[ -f "$deb" ] || { echo "debian-check: no package; run tools/package.sh first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "debian-check: needs root (debootstrap and chroot)" >&2; exit 1; }
chroot_dir="${2:-$(mktemp -d)/bookworm}"
tools/setup.sh debootstrap

if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
  echo "debian-check: making a minimal Debian 12 system in $chroot_dir"
  debootstrap --variant=minbase bookworm "$chroot_dir" http://deb.debian.org/debian >/dev/null
fi
mounted=()
cleanup() { for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done; }
trap cleanup EXIT
for fs in proc sys dev; do
  mountpoint -q "$chroot_dir/$fs" || { mount --rbind "/$fs" "$chroot_dir/$fs"; mounted+=("$chroot_dir/$fs"); }
done
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
cp "$deb" "$chroot_dir/root/lanehold.deb"

in_chroot() { chroot "$chroot_dir" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/root "$@"; }
in_chroot apt-get update -qq
# The package's own Depends are all that is installed: no recommendations, nothing by hand.
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /root/lanehold.deb \
  >/dev/null
echo "debian-check: installed $(in_chroot dpkg-query -W -f='${Package} ${Version}' lanehold)"
in_chroot sh -c 'command -v lanehold'
in_chroot lanehold --version | head -n 1
in_chroot ls /usr/share/man/man6/lanehold.6.gz

# The installed game, with no display and no sound card, in a new user's folders.
in_chroot rm -rf /root/.local
in_chroot env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy lanehold --headless --frames 120
in_chroot env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy lanehold --headless --autoplay --seed 7
in_chroot env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy lanehold --screenshot /root/menu.png --shot main
in_chroot ls /root/.local/share/lanehold /root/.local/state/lanehold
# Only now the manual's index (man-db is no dependency, so it must not help the runs above).
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends man-db >/dev/null
in_chroot mandb -q
in_chroot man -k lanehold
cp "$chroot_dir/root/menu.png" build/package/debian-check-menu.png
echo "debian-check: the package installs and runs on a minimal Debian 12 system" \
  "(its screenshot: build/package/debian-check-menu.png)"
