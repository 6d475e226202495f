#!/usr/bin/env bash
# Kills a headless campaign (SIGKILL) at random moments and restarts it, again and again, on
# one save: after every kill the save must read, and the progress must never go back (a level
# being played when the game died is simply played again).
# Usage: kill-sweep.sh LANEHOLD_BINARY [KILLS=100]
set -uo pipefail
game="$1"
kills="${2:-100}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
RANDOM=7  # the same moments every run
last=0
for ((i = 1; i <= kills; i++)); do
  "$game" --headless --autoplay --play-save --levels 100000 --seed "$i" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! save="$("$game" --print-save --data-dir "$data" 2>&1)" && [[ "$save" != *"No save is stored yet"* ]]; then
    echo "kill-sweep: after kill $i the save does not read: $save" >&2
    exit 1
  fi
  progress="$(printf '%s\n' "$save" | sed -n 's/.*"currentProgress": *\([0-9]*\).*/\1/p' | head -n 1)"
  progress="${progress:-0}"  # killed before the first save: a new profile
  if [ "$progress" -lt "$last" ]; then
    echo "kill-sweep: after kill $i the progress went back from $last to $progress" >&2
    exit 1
  fi
  last="$progress"
done
echo "kill-sweep: $kills kills, the save read every time; progress reached $last"
