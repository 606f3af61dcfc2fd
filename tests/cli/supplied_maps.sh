#!/usr/bin/env bash
# Every supplied arena passes its checksum test, and its border is closed.
set -u
cli="$1"
# shellcheck source=lib/first_failure.sh
source "$(dirname "$0")/lib/first_failure.sh"
"$cli" --folder "$work/game" settings > /dev/null || fail "could not prepare a game folder"
count=0
for map in "$work"/game/*.map "$work/game/default.dat"; do
  "$cli" map-checksum "$map" > out.txt || fail "$(basename "$map") fails its checksum: $(cat out.txt)"
  rows=$(grep -v '^chksum=' "$map" | tr -d '\r' | grep -c .)
  [ "$rows" -eq 32 ] || fail "$(basename "$map") has $rows rows"
  # Border: first and last rows and first and last columns are barrier codes.
  grep -v '^chksum=' "$map" | tr -d '\r' | awk -v name="$(basename "$map")" '
    NR == 1 || NR == 32 { if ($0 !~ /^[HV1-8]+$/) { print name ": open border in row " NR; bad = 1 } }
    { if (substr($0, 1, 1) !~ /[HV1-8]/ || substr($0, 45, 1) !~ /[HV1-8]/) { print name ": open border in row " NR; bad = 1 } }
    END { exit bad }' || fail "open border"
  count=$((count + 1))
done
[ "$count" -ge 7 ] || fail "only $count maps supplied"
echo "supplied_maps: $count maps passed"
