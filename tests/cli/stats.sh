#!/usr/bin/env bash
# mandibax-cli --stats: one line "clicks N lines N seconds S" on standard
# error after the battles of a run, nothing else changed.
# Usage: stats.sh <mandibax-cli> <source-dir>
set -u
cli="$1"
# shellcheck source=lib/counted_failures.sh
source "$(dirname "$0")/lib/counted_failures.sh"
pattern='^clicks ([0-9]+) lines ([0-9]+) seconds [0-9]+\.[0-9]{3}$'

# Prints "clicks lines" of the one stats line in file $1, or fails.
stats_of() {
  local n
  n="$(grep -cE "$pattern" "$1")"
  [ "$n" -eq 1 ] || { fail "$2: $n stats lines in: $(cat "$1")"; echo "0 0"; return; }
  sed -nE "s/$pattern/\\1 \\2/p" "$1"
}

# The scenario run: clicks stop at its click limit; stdout is the same summary
# with and without --stats.
"$cli" --folder "$work/g" --seed 1 --stats /S:freeforall.scn > "$work/with.txt" 2> "$work/err.txt" \
  || fail "/S: with --stats exited $?"
"$cli" --folder "$work/g" --seed 1 /S:freeforall.scn > "$work/without.txt" 2> "$work/err2.txt" \
  || fail "/S: without --stats exited $?"
cmp -s "$work/with.txt" "$work/without.txt" || fail "--stats changed the summary"
grep -qE "$pattern" "$work/err2.txt" && fail "stats printed without --stats"
read -r clicks lines <<<"$(stats_of "$work/err.txt" "/S:")"
[ "$clicks" -eq 5000 ] || fail "/S: counted $clicks clicks, the scenario stops at 5000"
[ "$lines" -ge "$clicks" ] && [ "$lines" -le $((clicks * 10 * 10)) ] || fail "/S: $lines lines for $clicks clicks"

# Two units that only jump back to their label, one command a click: every
# click runs exactly one line of each.
printf 'name Idle\r\nwait:\r\ngoto wait\r\n' > "$work/idle.zai"
"$cli" encipher "$work/idle.zai" "$work/g/idle.ai" > /dev/null || fail "encipher exited $?"
"$cli" --folder "$work/g" --seed 1 --stats battle idle.ai idle.ai > /dev/null 2> "$work/err.txt" \
  || fail "battle exited $?"
read -r clicks lines <<<"$(stats_of "$work/err.txt" "battle")"
[ "$clicks" -gt 0 ] || fail "battle counted no clicks"
[ "$lines" -eq $((clicks * 2)) ] || fail "battle: $lines lines for $clicks clicks of two units"

# A tournament of twenty: two groups of ten, then the final; the line
# counts them all.
entrants=""
for p in wanderer turret hunter sniper grenadier minelayer nodeholder pack_leader raider queen; do
  entrants="$entrants $p.ai $p.ai"
done
# shellcheck disable=SC2086
"$cli" --folder "$work/g" --seed 1 --stats tournament $entrants > /dev/null 2> "$work/err.txt" \
  || fail "tournament exited $?"
read -r clicks lines <<<"$(stats_of "$work/err.txt" "tournament")"
[ "$clicks" -gt 0 ] && [ "$lines" -ge "$clicks" ] || fail "tournament: $clicks clicks, $lines lines"

# Commands that run no battle print no stats.
"$cli" --folder "$work/g" --stats settings > /dev/null 2> "$work/err.txt"
grep -qE "$pattern" "$work/err.txt" && fail "settings printed stats"

[ "$failures" -eq 0 ] || exit 1
echo "stats: all checks passed"
