#!/usr/bin/env bash
# The command behaves as a GNU program: -h/--help and -V/--version, help that fits 79 columns
# and is the one the README shows, output into a full disk is a failure, mistakes name the
# option, "--" ends the options, and a normal start prints nothing on the terminal while its
# log goes to the XDG state folder. Usage: command-check.sh LANEHOLD_BINARY README
set -uo pipefail
game="$1"
readme="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "command-check: $*" >&2; failures=$((failures + 1)); }

"$game" --help >"$work/help" 2>"$work/err" || fail "--help failed"
[ -s "$work/err" ] && fail "--help wrote to stderr: $(cat "$work/err")"
head -n 1 "$work/help" | grep -q '^Usage: lanehold \[OPTION\]\.\.\.$' || fail "--help does not start with the usage line"
"$game" -h | cmp -s - "$work/help" || fail "-h differs from --help"
awk 'length > 79 { print FILENAME ":" NR ": " length " columns"; bad = 1 } END { exit bad }' "$work/help" ||
  fail "help lines wider than 79 columns"

# The README shows the real help, letter for letter.
sed -n '/^Usage: lanehold \[OPTION\]/,/^```$/p' "$readme" | sed '$d' >"$work/readme-help"
diff -u "$work/readme-help" "$work/help" >"$work/diff" ||
  fail "the README's help text is not the program's --help:$(printf '\n'; cat "$work/diff")"

"$game" --version >"$work/version" || fail "--version failed"
grep -q '^lanehold [0-9]' "$work/version" || fail "--version does not start with 'lanehold VERSION'"
grep -q '^Copyright (C) ' "$work/version" || fail "--version has no copyright line"
"$game" -V | cmp -s - "$work/version" || fail "-V differs from --version"

# Help or version into a full disk: status 1 and a line saying why.
for option in --help --version; do
  "$game" "$option" >/dev/full 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "$option > /dev/full: status $status, not 1"
  grep -q "No space left on device" "$work/err" || fail "$option > /dev/full: not said: $(cat "$work/err")"
done

# Mistakes: status 1, one line naming what is wrong, a pointer to --help, nothing on stdout.
while IFS='|' read -r args said; do
  # shellcheck disable=SC2086
  "$game" $args >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "'$args': status $status, not 1"
  [ -s "$work/out" ] && fail "'$args': wrote to stdout"
  grep -qF "lanehold: $said" "$work/err" || fail "'$args': does not say \"$said\": $(cat "$work/err")"
  grep -qF "Try 'lanehold --help'" "$work/err" || fail "'$args': no pointer to --help"
done <<'EOF'
--fly|unknown option '--fly'
-x|unknown option '-x'
--frames|--frames needs a value (N)
--frames=ten|--frames needs a whole number of frames (0 or more), not 'ten'
--headless=yes|--headless takes no value
-- --headless|unexpected argument '--headless'
EOF

# A normal start says nothing on the terminal; its log is in the state folder, the save in the
# data folder, both under the XDG folders.
home="$work/home"
mkdir -p "$home"
for spelling in "--frames=30" "--frames 30"; do
  rm -rf "$home"
  # shellcheck disable=SC2086
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
    "$game" --headless $spelling >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "--headless $spelling: status $status: $(cat "$work/err")"
  [ -s "$work/err" ] && fail "--headless $spelling: a normal start wrote to stderr: $(head -5 "$work/err")"
  [ -f "$home/state/lanehold/lanehold.log" ] || fail "--headless $spelling: no log in \$XDG_STATE_HOME/lanehold"
  [ -f "$home/data/lanehold/preferences.sqlite3" ] || fail "--headless $spelling: no save in \$XDG_DATA_HOME/lanehold"
  [ -e "$home/data/lanehold/lanehold.log" ] && fail "--headless $spelling: the log is in the data folder"
done

[ "$failures" -eq 0 ] && echo "command-check: the command follows the conventions"
[ "$failures" -eq 0 ]
