#!/usr/bin/env bash
# Damages every content file in turn (cut in half, emptied, turned into a JSON array) and
# starts the game on the damaged copy: each start must stop with exit status 2 and one
# line naming the file, and never crash. Usage: content-sweep.sh LANEHOLD_BINARY CONTENT_DIR
set -uo pipefail
game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
runs=0
while IFS= read -r -d '' file; do
  relative="${file#"$work/content/"}"
  cp "$file" "$work/original"
  size=$(stat -c %s "$work/original")
  for damage in cut empty array; do
    case "$damage" in
      cut) head -c $((size / 2)) "$work/original" >"$file" ;;
      empty) : >"$file" ;;
      array) printf '[1, 2, 3]\n' >"$file" ;;
    esac
    "$game" --headless --frames 2 --content "$work/content" --data-dir "$work/data" >/dev/null 2>"$work/err"
    status=$?
    runs=$((runs + 1))
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -qF "$relative" "$work/err"; then
      echo "content-sweep: $relative ($damage): exit status $status, $lines line(s):" >&2
      sed 's/^/    /' "$work/err" >&2
      failures=$((failures + 1))
    fi
  done
  cp "$work/original" "$file"
done < <(find "$work/content" -name '*.json' -print0 | sort -z)
echo "content-sweep: $runs damaged starts, $failures wrong"
[ "$failures" -eq 0 ]
