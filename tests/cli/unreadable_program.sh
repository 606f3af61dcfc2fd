#!/usr/bin/env bash
# mandibax-cli battle with a program that cannot be read: the run ends with
# the game's message on standard error and status 1, never status 0 with an
# empty summary.
set -u
cli="$1"
# shellcheck source=lib/first_failure.sh
source "$(dirname "$0")/lib/first_failure.sh"

for args in "battle vanished.ai hunter.ai" "battle hunter.ai turret.ai vanished.ai"; do
  # shellcheck disable=SC2086
  "$cli" --folder "$work/game" --seed 1 $args > out.txt 2> err.txt
  status=$?
  [ "$status" -eq 1 ] || fail "'$args' exited $status, not 1"
  grep -q "A.I. File corruption detected or file not found: vanished.ai" err.txt \
    || fail "'$args' did not name the program: $(cat err.txt)"
  [ ! -s out.txt ] || fail "'$args' printed a summary: $(head -3 out.txt)"
done

# Readable programs still make a battle.
"$cli" --folder "$work/game" --seed 1 battle turret.ai hunter.ai > out.txt 2> err.txt \
  || fail "battle of readable programs exited $?: $(cat err.txt)"
grep -q "1st Place" out.txt || fail "battle printed no results"
echo "unreadable program: all cases passed"
