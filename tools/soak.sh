#!/usr/bin/env bash
# The bot plays 200 levels in a row with a bought squad, in the sanitizer build by default: no
# sanitizer report, no crash, most battles won (so the levels played are distinct, not one
# level replayed), and resident memory after the last level within 10 % of after level 10.
# With SOAK_EXTREME=1 it plays instead on a player's save that holds the largest and the
# negative values a save can hold (the game must bring them into range, with no overflow).
# Usage: soak.sh [preset=asan] [levels=200]
set -uo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
levels="${2:-200}"
[ -n "${SOAK_GAME:-}" ] || tools/build.sh "$preset" >/dev/null || exit 1
game="${SOAK_GAME:-build/$preset/app/lanehold}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The sanitizer keeps freed memory in quarantine (256 MB by default) to catch use after free;
# filling it would read as growth, so it is kept small here.
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:exitcode=99:quarantine_size_mb=16" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
rss() { sed -n "s/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status" 2>/dev/null; }
play=(--squad bought --progress 21)
if [ -n "${SOAK_EXTREME:-}" ]; then
  # A first run makes the store; the save is then replaced by one of extreme values.
  "$game" --headless --autoplay --play-save --levels 1 --seed 5 --data-dir "$data" >/dev/null 2>&1
  python3 - "$data/preferences.sqlite3" <<'PY' || { echo "soak: cannot write the extreme save" >&2; exit 1; }
import sqlite3, sys
big = 2147483647
doc = ('{"obtainUnits":[0,1,2,4,5,6,7,8],"equippedUnits":[0,1,2,4,5,6,7],"atkLevel":%d,"hpLevel":%d,'
       '"unitLevelData":{"P_Swat":%d,"P_Barrie":-%d},"adsToGetUnit":{"P_Tank":%d},"obtainBoosters":{"Nuke":%d,"Unit":-5},'
       '"coin":%d,"dailyRewardDay":%d,"currentProgress":%d,"maxProgress":%d}') % ((big,) * 10)
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE preferences SET value = CAST(? AS BLOB) WHERE key = 'tarsk_mirelle_2024'", (doc,))
db.commit()
PY
  play=(--play-save)
fi
# One level more than measured, so the process is still alive when level N is read.
coproc GAME { exec "$game" --headless --autoplay "${play[@]}" --levels $((levels + 1)) --seed 5 --data-dir "$data" 2>"$data/err"; }
pid=$GAME_PID
n=0 won=0 early="" late=""
while IFS= read -r line <&"${GAME[0]}"; do
  case "$line" in Map*) n=$((n + 1)) ;; *) continue ;; esac
  case "$line" in *" won "*) won=$((won + 1)) ;; esac
  [ "$n" -eq 10 ] && early="$(rss "$pid")"
  [ "$n" -eq "$levels" ] && late="$(rss "$pid")"
  [ $((n % 20)) -eq 0 ] && echo "soak: $n levels, $(rss "$pid") kB resident"
done
wait "$pid"
status=$?
if [ "$status" -ne 0 ] || grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$data/err"; then
  echo "soak: the game failed (exit status $status) after $n levels:" >&2
  grep -E -A20 "Sanitizer|runtime error" "$data/err" | head -60 >&2
  exit 1
fi
if [ -z "$early" ] || [ -z "$late" ]; then
  echo "soak: only $n levels were played" >&2
  exit 1
fi
echo "soak: $n levels played, $won won; resident memory $early kB after level 10, $late kB after level $levels"
if [ -z "${SOAK_EXTREME:-}" ] && [ $((won * 2)) -lt "$n" ]; then
  echo "soak: fewer than half the battles were won, so the same levels were replayed" >&2
  exit 1
fi
if [ $((late * 10)) -gt $((early * 11)) ]; then
  echo "soak: memory grew by more than 10 %" >&2
  exit 1
fi
