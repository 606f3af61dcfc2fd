#!/usr/bin/env bash
# mandibax-cli chart: a recorded run's charts as a standalone SVG file.
set -u
cli="$1"
# shellcheck source=lib/first_failure.sh
source "$(dirname "$0")/lib/first_failure.sh"

folder="$work/game"
"$cli" --folder "$folder" --seed 3 /S:duel.scn "/M:duel.rec" > /dev/null 2> err.txt || fail "battle exited $?: $(cat err.txt)"

out="$("$cli" chart "$folder/duel.rec" "$work/duel.svg")"; status=$?
[ "$status" -eq 0 ] || fail "chart exited $status"
echo "$out" | grep -q "^written: $work/duel.svg (1 battle, [0-9]* clicks)$" || fail "unexpected report: $out"
head -c 5 "$work/duel.svg" | grep -q "<?xml" || fail "not an XML file"
tail -n 1 "$work/duel.svg" | grep -q "^</svg>$" || fail "SVG not closed"
# Two units: one line each in the score, damage and fuel panels.
[ "$(grep -c '<polyline' "$work/duel.svg")" -ge 6 ] || fail "too few lines drawn"
for caption in Score Damage Fuel "Battle 1:"; do
  grep -q ">$caption" "$work/duel.svg" || fail "no $caption caption"
done
if command -v xmllint > /dev/null; then
  xmllint --noout "$work/duel.svg" || fail "SVG is not well-formed"
fi

# Failures: an unreadable recording is status 1 and writes nothing;
# wrong arguments are status 2.
"$cli" chart "$work/absent.rec" "$work/absent.svg" > /dev/null 2> err.txt; status=$?
[ "$status" -eq 1 ] || fail "missing recording exited $status"
grep -q "absent.rec" err.txt || fail "missing recording not named"
[ ! -e "$work/absent.svg" ] || fail "an SVG was written for a missing recording"
"$cli" chart "$folder/duel.rec" > /dev/null 2>&1; status=$?
[ "$status" -eq 2 ] || fail "one argument exited $status"
"$cli" chart --wide "$folder/duel.rec" "$work/x.svg" > /dev/null 2>&1; status=$?
[ "$status" -eq 2 ] || fail "unknown option exited $status"
echo "ok"
