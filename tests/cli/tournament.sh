#!/usr/bin/env bash
# The headless tournament: the entrant count rule and a full run.
set -u
cli="$1"
# shellcheck source=lib/first_failure.sh
source "$(dirname "$0")/lib/first_failure.sh"
folder="$work/game"

eleven=(wanderer.ai turret.ai hunter.ai sniper.ai grenadier.ai minelayer.ai nodeholder.ai
        pack_leader.ai raider.ai queen.ai guard.ai)
"$cli" --folder "$folder" tournament "${eleven[@]}" > out.txt 2> err.txt; status=$?
[ "$status" -eq 1 ] || fail "eleven entrants exited $status"
grep -qx " 11 Please add at least one more Zibbit to even out the tournament" err.txt \
  || fail "refusal message wrong: $(cat err.txt)"

twelve=("${eleven[@]}" pack_scout.ai)
"$cli" --folder "$folder" --seed 3 tournament --randomize "${twelve[@]}" > out.txt 2> err.txt \
  || fail "twelve entrants exited $?: $(cat err.txt)"
battles=$(grep -c "^Tournament Battle: " out.txt)
[ "$battles" -eq 3 ] || fail "twelve entrants fought $battles battles, not 3"
grep -q "Battle play by play:" "$folder/contest.txt" || fail "contest file holds no battle summaries"
"$cli" --folder "$folder" tournament --bogus a.ai > out.txt 2> err.txt; status=$?
[ "$status" -eq 2 ] || fail "unknown option exited $status"
echo "tournament: all cases passed"
