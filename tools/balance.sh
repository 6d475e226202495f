#!/usr/bin/env bash
# The difficulty curve of the campaign: the bot plays each of the 21 authored levels on its own
# (progress 0..20, one battle each) over several seeds, once with the squad a new player starts
# with and once with a squad bought as a player would, and prints the win rate per level for
# both. The early levels should fall to the starting squad; later ones should need the bought one.
# Usage: balance.sh LANEHOLD_BINARY [SEEDS=6] [JOBS=2]
#   BOUGHT="--squad bought" (the default) sets the second squad's options, e.g.
#   BOUGHT="--squad P_Swat,P_Tank --unit-level 2" balance.sh build/app/lanehold
set -uo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 LANEHOLD_BINARY [SEEDS=6] [JOBS=2]" >&2
  exit 2
fi
game="$1"
seeds="${2:-6}"
jobs="${3:-2}"
bought="${BOUGHT:---squad bought}"
if [ ! -x "$game" ]; then
  echo "balance: '$game' is not an executable" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One battle: prints "SQUAD PROGRESS SEED won|lost|error" (each run keeps its log to itself).
play() {
  local squad="$1" progress="$2" seed="$3" extra="" out
  [ "$squad" = bought ] && extra="$bought"
  local data="$work/run-$squad-$progress-$seed"
  mkdir -p "$data"
  # shellcheck disable=SC2086  # the squad options are words on purpose
  if ! out="$("$game" --headless --autoplay --progress "$progress" --levels 1 --seed "$seed" \
      --data-dir "$data" $extra 2>&1)"; then
    echo "$squad $progress $seed error"
    printf 'balance: %s squad, progress %s, seed %s: %s\n' "$squad" "$progress" "$seed" \
      "$(printf '%s\n' "$out" | tail -n 1)" >&2
    return
  fi
  if printf '%s\n' "$out" | grep -q '^Map[0-9]* *Level[0-9]* *won'; then
    echo "$squad $progress $seed won"
  else
    echo "$squad $progress $seed lost"
  fi
}
export -f play
export game work bought

for squad in start bought; do
  for ((p = 0; p <= 20; p++)); do
    for ((s = 1; s <= seeds; s++)); do echo "$squad $p $s"; done
  done
done | xargs -P "$jobs" -n 3 bash -c 'play "$0" "$1" "$2"' >"$work/results"

maps=(Map1 Map2 Map3)
printf '%-8s %-14s %-10s %-10s\n' progress level start bought
for ((p = 0; p <= 20; p++)); do
  row=""
  for squad in start bought; do
    won=$(grep -c "^$squad $p [0-9]* won$" "$work/results")
    row+="$(printf '%-10s ' "$won/$seeds")"
  done
  printf '%-8s %-14s %s\n' "$p" "${maps[p / 7]} Level$((p % 7))" "$row"
done
for squad in start bought; do
  won=$(grep -c "^$squad [0-9]* [0-9]* won$" "$work/results")
  printf '%-6s squad: %d of %d battles won\n' "$squad" "$won" $((21 * seeds))
done
errors=$(grep -c ' error$' "$work/results")
[ "$errors" -eq 0 ] || { echo "balance: $errors battles could not be played" >&2; exit 1; }
