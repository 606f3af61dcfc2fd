#!/usr/bin/env bash
# tournament --jobs N: a shuffled 60-entrant tournament gives byte-identical
# standard output, contest file and JSON with one battle at a time and with
# four at once.
# Usage: tournament_jobs.sh <mandibax-cli> <source-dir>
set -u
cli="$1"
# shellcheck source=lib/counted_failures.sh
source "$(dirname "$0")/lib/counted_failures.sh"
folder="$work/g"
entrants=()
for _ in 1 2 3 4 5; do entrants+=("${samples[@]}"); done

for jobs in 1 4; do
  "$cli" --folder "$folder" --seed 11 --click-limit 1500 tournament --randomize --jobs "$jobs" "${entrants[@]}" \
    > "$work/out$jobs.txt" 2> "$work/err$jobs.txt" || fail "--jobs $jobs exited $?: $(cat "$work/err$jobs.txt")"
  # The contest file opens with the date and time of the run and an empty line.
  sed '1,/^\r\?$/d' "$folder/contest.txt" > "$work/contest$jobs.txt"
  "$cli" --folder "$folder" --seed 11 --click-limit 1500 --json tournament --randomize --jobs "$jobs" \
    "${entrants[@]}" > "$work/json$jobs.txt" 2> /dev/null || fail "--json --jobs $jobs exited $?"
done
battles=$(grep -c "^Tournament Battle: " "$work/out1.txt")
[ "$battles" -eq 7 ] || fail "60 entrants fought $battles battles, not 7 (six groups of ten and the final)"
[ "$(wc -l < "$work/json1.txt")" -eq 7 ] || fail "JSON lines: $(wc -l < "$work/json1.txt")"
grep -q "Battle play by play:" "$work/contest1.txt" || fail "contest file holds no battle summaries"
for f in out contest json; do
  cmp -s "$work/${f}1.txt" "$work/${f}4.txt" || fail "$f differs between --jobs 1 and --jobs 4"
done
cmp -s "$work/err1.txt" "$work/err4.txt" || fail "standard error differs between --jobs 1 and --jobs 4"

for bad in 0 -2 x ""; do
  "$cli" --folder "$folder" tournament --jobs "$bad" wanderer.ai turret.ai > /dev/null 2>&1; status=$?
  [ "$status" -eq 2 ] || fail "--jobs '$bad' exited $status"
done

[ "$failures" -eq 0 ] || exit 1
echo "tournament jobs: all cases passed"
