#!/usr/bin/env bash
# The unattended scenario run from a fresh game folder: every supplied
# scenario, the summary and recording files, reproducibility and failures.
set -u
cli="$1"
# shellcheck source=lib/first_failure.sh
source "$(dirname "$0")/lib/first_failure.sh"

folder="$work/game"
for scn in duel.scn freeforall.scn teambattle.scn nodebattle.scn minefield.scn; do
  "$cli" --folder "$folder" --seed 7 "/S:$scn" > "out-$scn.txt" 2> err.txt || fail "$scn exited $?: $(cat err.txt)"
  grep -q "1st Place" "out-$scn.txt" || fail "$scn printed no results"
  [ ! -s err.txt ] || fail "$scn wrote to standard error: $(cat err.txt)"
done

# /B: and /M: write the summary and the recording; the same seed gives the same bytes.
for run in 1 2; do
  "$cli" --folder "$folder" --seed 11 /S:duel.scn "/B:summary$run.txt" "/M:movie$run.rec" > stdout.txt \
    || fail "run $run exited $?"
  [ ! -s stdout.txt ] || fail "with /B: the summary still went to standard output"
done
[ -s "$folder/summary1.txt" ] || fail "no summary file"
[ -s "$folder/movie1.rec" ] || fail "no recording file"
cmp -s "$folder/summary1.txt" "$folder/summary2.txt" || fail "summaries differ between runs"
cmp -s "$folder/movie1.rec" "$folder/movie2.rec" || fail "recordings differ between runs"
# The summary file ends with the CR LF that saving adds.
tail -c 2 "$folder/summary1.txt" | od -An -c | grep -q '\\r  *\\n' || fail "summary file lacks its final CR LF"

# Failures: status 1 and the reason on standard error.
"$cli" --folder "$folder" /S:nothing.scn > out.txt 2> err.txt; status=$?
[ "$status" -eq 1 ] || fail "missing scenario exited $status"
grep -q "nothing.scn" err.txt || fail "missing scenario not named"

printf 'title=Broken map\r\nmap=bad.map\r\nunit=hunter.ai\r\nunit=turret.ai\r\n' > "$folder/badmap.scn"
sed 's/^chksum=.*/chksum=1/' "$folder/open.map" > "$folder/bad.map"
"$cli" --folder "$folder" /S:badmap.scn > out.txt 2> err.txt; status=$?
[ "$status" -eq 1 ] || fail "map checksum failure exited $status"
grep -q "CheckSum Failure: This map is bad or was not created with the map editor." err.txt \
  || fail "checksum message missing: $(cat err.txt)"

printf 'title=Missing program\r\nmap=open.map\r\nunit=hunter.ai\r\nunit=ghost.ai\r\n' > "$folder/ghost.scn"
"$cli" --folder "$folder" /S:ghost.scn > out.txt 2> err.txt; status=$?
[ "$status" -eq 1 ] || fail "missing program exited $status"
grep -q "A.I. File corruption detected or file not found: ghost.ai" err.txt \
  || fail "loader message missing: $(cat err.txt)"

"$cli" --folder "$folder" "/?" > out.txt 2> err.txt || fail "/? exited $?"
grep -q "/S: scenario file" out.txt || fail "/? shows no switches"
echo "scenario_run: all cases passed"
