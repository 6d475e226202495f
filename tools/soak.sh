#!/usr/bin/env bash
# The bot plays 200 generated levels in a row, in the sanitizer build by default: no
# sanitizer report, no crash, and resident memory after level 200 within 10 % of after
# level 10. Usage: soak.sh [preset=asan] [levels=200]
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
# One level more than measured, so the process is still alive when level N is read.
coproc GAME { exec "$game" --headless --autoplay --progress 21 --levels $((levels + 1)) --seed 5 --data-dir "$data" 2>"$data/err"; }
pid=$GAME_PID
n=0 early="" late=""
while IFS= read -r line <&"${GAME[0]}"; do
  case "$line" in Map*) n=$((n + 1)) ;; *) continue ;; esac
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
echo "soak: $n levels played; resident memory $early kB after level 10, $late kB after level $levels"
if [ $((late * 10)) -gt $((early * 11)) ]; then
  echo "soak: memory grew by more than 10 %" >&2
  exit 1
fi
