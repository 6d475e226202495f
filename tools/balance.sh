#!/usr/bin/env bash
# The difficulty curve of the campaign, over several seeds:
# * start:    each of the 21 authored levels (progress 0..20) played alone, one battle, with the
#             squad a new player starts with;
# * bought:   the same with a preset squad of bought kinds (BOUGHT below), a fixed reference;
# * campaign: the levels played in order on one save, as a player plays them: between battles
#             the bot spends the coins the game paid (wheels, lose screens) in the shop
#             (--shop), and a lost level is tried again after shopping. The column gives the
#             seeds that won the level at the first try, and the tries all seeds needed;
# * turret:   each level alone with no unit placed: the enemies the turret killed on its own
#             (the most over the seeds) and the battles it won (it should win none).
# Usage: balance.sh LANEHOLD_BINARY [SEEDS=6] [JOBS=2]
#   BOUGHT="--squad bought" (the default) sets the preset squad's options, e.g.
#   BOUGHT="--squad P_Swat,P_Tank --unit-level 2" balance.sh build/app/lanehold
#   CAMPAIGN_BATTLES=60 (the default) caps the battles of one campaign.
set -uo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 LANEHOLD_BINARY [SEEDS=6] [JOBS=2]" >&2
  exit 2
fi
game="$1"
seeds="${2:-6}"
jobs="${3:-2}"
bought="${BOUGHT:---squad bought}"
battles="${CAMPAIGN_BATTLES:-60}"
if [ ! -x "$game" ]; then
  echo "balance: '$game' is not an executable" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One battle: prints "SQUAD PROGRESS SEED won|lost|error KILLED" (each run keeps its log to itself).
play() {
  local squad="$1" progress="$2" seed="$3" extra="" out line
  [ "$squad" = bought ] && extra="$bought"
  [ "$squad" = turret ] && extra="--no-units"
  local data="$work/run-$squad-$progress-$seed"
  mkdir -p "$data"
  # shellcheck disable=SC2086  # the squad options are words on purpose
  if ! out="$("$game" --headless --autoplay --progress "$progress" --levels 1 --seed "$seed" \
      --data-dir "$data" $extra 2>&1)"; then
    echo "$squad $progress $seed error 0"
    printf 'balance: %s squad, progress %s, seed %s: %s\n' "$squad" "$progress" "$seed" \
      "$(printf '%s\n' "$out" | tail -n 1)" >&2
    return
  fi
  line="$(printf '%s\n' "$out" | grep -m1 '^Map[0-9]* *Level[0-9]* ')"
  local killed
  killed="$(printf '%s\n' "$line" | sed -n 's/.* \([0-9]*\) killed .*/\1/p')"
  if printf '%s\n' "$line" | grep -q '^Map[0-9]* *Level[0-9]* *won'; then
    echo "$squad $progress $seed won ${killed:-0}"
  else
    echo "$squad $progress $seed lost ${killed:-0}"
  fi
}

# One campaign from a new save: prints "campaign PROGRESS SEED won|lost" per battle, in order,
# up to the 21st win.
campaign() {
  local seed="$1" out
  local data="$work/campaign-$seed"
  mkdir -p "$data"
  if ! out="$("$game" --headless --autoplay --shop --progress 0 --levels "$battles" --seed "$seed" \
      --data-dir "$data" 2>&1)"; then
    echo "campaign - $seed error"
    printf 'balance: campaign, seed %s: %s\n' "$seed" "$(printf '%s\n' "$out" | tail -n 1)" >&2
    return
  fi
  printf '%s\n' "$out" | grep '^Map[0-9]* *Level[0-9]* ' |
    awk -v seed="$seed" 'BEGIN { p = 0 } p < 21 { r = ($3 == "won") ? "won" : "lost"; print "campaign " p " " seed " " r; if (r == "won") p++ }'
  printf '%s\n' "$out" | grep '^Map[0-9]* *Level[0-9]* ' >"$work/campaign-$seed.txt"
}
export -f play campaign
export game work bought battles

{
  for squad in start bought turret; do
    for ((p = 0; p <= 20; p++)); do
      for ((s = 1; s <= seeds; s++)); do echo "play $squad $p $s"; done
    done
  done
  for ((s = 1; s <= seeds; s++)); do echo "campaign $s"; done
} | xargs -P "$jobs" -L 1 bash -c '"$0" "$@"' >"$work/results"

maps=(Map1 Map2 Map3)
printf '%-8s %-13s %-7s %-7s %-16s %-12s\n' progress level start bought "campaign (tries)" "turret kills"
for ((p = 0; p <= 20; p++)); do
  row=""
  for squad in start bought; do
    won=$(grep -c "^$squad $p [0-9]* won" "$work/results")
    row+="$(printf '%-7s ' "$won/$seeds")"
  done
  first=0
  for ((s = 1; s <= seeds; s++)); do
    r=$(grep -m1 "^campaign $p $s " "$work/results" | awk '{print $4}')
    [ "$r" = won ] && first=$((first + 1))
  done
  tries=$(grep -c "^campaign $p " "$work/results")
  reached=$(grep "^campaign $p " "$work/results" | awk '{print $3}' | sort -u | wc -l)
  row+="$(printf '%-16s ' "$first/$reached ($tries)")"
  kills=$(grep "^turret $p " "$work/results" | awk 'BEGIN { m = 0 } $5 > m { m = $5 } END { print m }')
  twon=$(grep -c "^turret $p [0-9]* won" "$work/results")
  row+="$(printf '%s, %s won' "$kills" "$twon")"
  printf '%-8s %-13s %s\n' "$p" "${maps[p / 7]} Level$((p % 7))" "$row"
done
for squad in start bought; do
  won=$(grep -c "^$squad [0-9]* [0-9]* won" "$work/results")
  printf '%-8s squad: %d of %d battles won\n' "$squad" "$won" $((21 * seeds))
done
done_=0
for ((s = 1; s <= seeds; s++)); do
  n=$(grep -c "^campaign [0-9]* $s won" "$work/results")
  [ "$n" -ge 21 ] && done_=$((done_ + 1))
done
first=$(for ((s = 1; s <= seeds; s++)); do grep "^campaign [0-9]* $s " "$work/results" |
  awk '!seen[$2]++ && $4 == "won"'; done | wc -l)
tries=$(grep -c '^campaign ' "$work/results")
printf 'campaign: %d of %d seeds won all 21 levels within %d battles; %d of %d levels won at the first try; %d battles played\n' \
  "$done_" "$seeds" "$battles" "$first" $((21 * seeds)) "$tries"
if [ -n "${CAMPAIGN_LOG:-}" ]; then cat "$work"/campaign-*.txt >"$CAMPAIGN_LOG"; fi
errors=$(grep -c ' error' "$work/results")
[ "$errors" -eq 0 ] || { echo "balance: $errors battles could not be played" >&2; exit 1; }
