#!/usr/bin/env bash
# The game on a hostile machine: no display, no sound device, a read-only data folder, a full
# disk. Each time it must say what is wrong and go on or stop cleanly (no crash), and the save
# made before must still read with its progress. Usage: env-sweep.sh LANEHOLD_BINARY
set -uo pipefail
game="$1"
work="$(mktemp -d)"
data="$work/data"
cleanup() { chattr -R -i "$work" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "env-sweep: $*" >&2; failures=$((failures + 1)); }
progress() { "$game" --print-save --data-dir "$data" 2>/dev/null | sed -n 's/.*"currentProgress": *\([0-9]*\).*/\1/p' | head -n 1; }
crashed() { [ "$1" -ge 128 ]; }  # killed by a signal (segfault, abort)

# A save to protect: two levels won.
"$game" --headless --autoplay --play-save --levels 2 --seed 1 --data-dir "$data" >/dev/null 2>&1
saved="$(progress)"
[ -n "$saved" ] && [ "$saved" -ge 1 ] || fail "the first campaign made no save (progress '$saved')"

# No display: the game command says so in one line and the bot plays instead.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 120 "$game" --data-dir "$data" 2>&1)"
status=$?
crashed $status && fail "no display: crashed (status $status)"
printf '%s\n' "$out" | grep -q "headless instead" || fail "no display: not said: $out"

# No sound device: the window still runs (silent) and closes cleanly when asked to.
timeout -s TERM --preserve-status 4 env SDL_AUDIODRIVER=nosuchdevice "$game" --data-dir "$data" >"$work/out" 2>&1
status=$?
crashed $status && fail "no sound device: crashed (status $status): $(tail -3 "$work/out")"
[ "$(progress)" -ge "$saved" ] || fail "no sound device: progress went back"

# A read-only data folder: one clear line, a clean stop, the save untouched.
chattr +i "$data" "$data"/* 2>/dev/null || { echo "env-sweep: chattr is not available; read-only case skipped"; }
if lsattr -d "$data" 2>/dev/null | cut -d' ' -f1 | grep -q i; then
  out="$("$game" --headless --autoplay --play-save --levels 1 --data-dir "$data" 2>&1)"
  status=$?
  crashed $status && fail "read-only: crashed (status $status)"
  [ "$status" -ne 0 ] || fail "read-only: reported success"
  printf '%s\n' "$out" | grep -qi "cannot write" || fail "read-only: not said: $out"
  chattr -i "$data" "$data"/*
fi
[ "$(progress)" -ge "$saved" ] || fail "read-only: the save was lost"

# A full disk: every write past a few kilobytes fails. The game may stop or go on; it must not
# crash, and the save must still read afterwards with its progress.
saved="$(progress)"
(trap '' XFSZ; ulimit -f 8; exec "$game" --headless --autoplay --play-save --levels 2 --seed 2 --data-dir "$data") \
  >"$work/out" 2>&1
status=$?
crashed $status && fail "full disk: crashed (status $status): $(tail -3 "$work/out")"
after="$(progress)"
[ -n "$after" ] && [ "$after" -ge "$saved" ] || fail "full disk: the save reads '$after', was $saved"

[ "$failures" -eq 0 ] && echo "env-sweep: no display, no sound, read-only folder, full disk: all handled"
[ "$failures" -eq 0 ]
