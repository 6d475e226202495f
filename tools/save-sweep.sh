#!/usr/bin/env bash
# The player's save under attack from outside the game: a second game on the same folder, a
# store that refuses writes, a damaged row, read-only side files, hostile settings files and
# option combinations that would rewrite progress. Each time the game must say what is wrong,
# exit with the right status and keep what the player earned.
# Usage: save-sweep.sh LANEHOLD_BINARY
set -uo pipefail
game="$1"
work="$(mktemp -d)"
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "save-sweep: $*" >&2; failures=$((failures + 1)); }
progress() { "$game" --print-save --data-dir "$1" 2>/dev/null | sed -n 's/.*"currentProgress": *\([0-9]*\).*/\1/p' | head -n 1; }
sql() { python3 -c 'import sqlite3,sys; db=sqlite3.connect(sys.argv[1]); db.executescript(sys.argv[2]); db.commit()' "$1/preferences.sqlite3" "$2"; }
command -v python3 >/dev/null || { echo "save-sweep: python3 is needed to damage the store; skipped"; exit 0; }

# A save to protect, in its own folder per case.
fresh() {
  local d="$work/$1"
  mkdir -p "$d"
  "$game" --headless --autoplay --play-save --levels 2 --seed 1 --data-dir "$d" >/dev/null 2>&1
  echo "$d"
}

# Two games on one folder: the second is refused and names the folder; a reader still works.
d="$(fresh two)"
before="$(progress "$d")"
"$game" --headless --data-dir "$d" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "$d/lanehold.lock" ] && break; sleep 0.1; done
sleep 0.5
out="$("$game" --headless --autoplay --play-save --levels 1 --data-dir "$d" 2>&1)"
status=$?
[ "$status" -eq 1 ] || fail "second game: exit status $status, not 1"
printf '%s\n' "$out" | grep -q "data folder $d is in use" || fail "second game: the folder in use is not named: $out"
"$game" --print-save --data-dir "$d" >/dev/null 2>&1 || fail "--print-save refused while the game runs"
kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null
[ "$(progress "$d")" = "$before" ] || fail "second game: the progress changed from $before"

# A store that refuses every write: --play-save exits 1, said once in the log, progress kept.
d="$(fresh refused)"
before="$(progress "$d")"
sql "$d" "CREATE TRIGGER r1 BEFORE UPDATE ON preferences BEGIN SELECT RAISE(ABORT, 'refused'); END;
          CREATE TRIGGER r2 BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'refused'); END;"
: > "$d/lanehold.log"
out="$("$game" --headless --autoplay --play-save --levels 3 --seed 2 --data-dir "$d" 2>&1)"
status=$?
[ "$status" -eq 1 ] || fail "refused writes: exit status $status, not 1"
printf '%s\n' "$out" | grep -q "Progress cannot be saved" || fail "refused writes: not said: $out"
lines="$(grep -c "could not be stored" "$d/lanehold.log")"
[ "$lines" -eq 1 ] || fail "refused writes: said $lines times in the log, not once"
[ "$(progress "$d")" = "$before" ] || fail "refused writes: the stored progress changed"

# A row of another kind where the save should be: said as damaged, copied aside before the
# game stores a new profile.
d="$(fresh damaged)"
sql "$d" "UPDATE preferences SET kind = 1, value = 12345 WHERE key = 'tarsk_mirelle_2024';"
out="$("$game" --print-save --data-dir "$d" 2>&1)"
printf '%s\n' "$out" | grep -q "damaged" || fail "damaged row: not said: $out"
printf '%s\n' "$out" | grep -q "No save" && fail "damaged row: also said to be absent: $out"
"$game" --headless --autoplay --play-save --levels 1 --data-dir "$d" >/dev/null 2>&1
copy="$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT value FROM preferences WHERE key = ?", ("tarsk_mirelle_2024.unreadable",)).fetchone())' "$d/preferences.sqlite3")"
[ "$copy" = "(12345,)" ] || fail "damaged row: not copied aside as it was ($copy)"

# Options that would rewrite the progress or mean another folder are refused with status 1.
d="$(fresh options)"
before="$(progress "$d")"
refused() {  # NAME ARGS...: the game given ARGS exits 1 before any battle
  local name="$1" out status
  shift
  out="$("$game" "$@" 2>&1)"
  status=$?
  [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
  printf '%s\n' "$out" | grep -q "^Map" && fail "$name: a battle was played before the refusal"
}
refused "--play-save with --progress" --headless --autoplay --play-save --progress 1000000 --data-dir "$d"
refused "an empty --data-dir" --print-save --data-dir ""
refused "an unknown --squad kind" --headless --autoplay --squad P_Nobody --data-dir "$d"
refused "an unwritable --report" --headless --autoplay --levels 3 --report "$work/no/such/report.json" --data-dir "$d"
[ "$(progress "$d")" = "$before" ] || fail "options: the progress changed from $before"

# Hostile services.json: a FIFO and a link to /dev/zero must not hang the start.
for kind in fifo zero; do
  d="$(fresh "services-$kind")"
  rm -f "$d/services.json"
  if [ "$kind" = fifo ]; then mkfifo "$d/services.json"; else ln -s /dev/zero "$d/services.json"; fi
  timeout 30 "$game" --headless --frames 10 --data-dir "$d" >/dev/null 2>&1
  status=$?
  [ "$status" -eq 0 ] || fail "services.json as $kind: exit status $status"
done

# Read-only side files, as a user to whom file modes apply: the refused start leaves none, and
# the store takes writes again once it is writable.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
elif [ "$(id -u)" -ne 0 ]; then
  as_user=()
else
  as_user=(skip)
fi
if [ "${as_user[0]:-}" != skip ]; then
  d="$(fresh sidefiles)"
  [ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$d"
  before="$(progress "$d")"
  chmod 444 "$d/preferences.sqlite3"
  "${as_user[@]}" "$game" --headless --autoplay --play-save --levels 1 --data-dir "$d" >/dev/null 2>&1
  [ $? -eq 1 ] || fail "read-only store: not refused with status 1"
  chmod 644 "$d/preferences.sqlite3"
  for side in wal shm; do [ -e "$d/preferences.sqlite3-$side" ] && chmod 444 "$d/preferences.sqlite3-$side"; done
  : > "$d/preferences.sqlite3-wal"; : > "$d/preferences.sqlite3-shm"
  [ "$(id -u)" -eq 0 ] && chown 65534:65534 "$d"/preferences.sqlite3-*
  chmod 444 "$d"/preferences.sqlite3-*
  out="$("${as_user[@]}" "$game" --headless --autoplay --play-save --levels 1 --seed 3 --data-dir "$d" 2>&1)"
  status=$?
  [ "$status" -eq 0 ] || fail "read-only side files: exit status $status: $out"
  after="$(progress "$d")"
  printf '%s\n' "$out" | grep -q " won " && [ "${after:-0}" -le "${before:-0}" ] && fail "read-only side files: the win was not stored"
  # A reader on a read-only folder.
  chmod 555 "$d"
  "${as_user[@]}" "$game" --print-save --data-dir "$d" >/dev/null 2>&1 || fail "--print-save refused on a read-only folder"
  chmod 755 "$d"
else
  echo "save-sweep: no way to drop root; the read-only cases are skipped"
fi

if [ "$failures" -ne 0 ]; then
  echo "save-sweep: $failures failures" >&2
  exit 1
fi
echo "save-sweep: every case held"
