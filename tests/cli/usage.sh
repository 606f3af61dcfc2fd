#!/usr/bin/env bash
# mandibax-cli: help, usage errors and their exit statuses.
set -u
cli="$1"
cd "$(mktemp -d)" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

"$cli" --help > out.txt 2> err.txt || fail "--help exited $?"
grep -q "Usage: mandibax-cli" out.txt || fail "--help prints no usage"
grep -q -- "--folder DIR" out.txt || fail "--help does not name --folder"

for args in "--bogus" "" "--seed" "--seed abc" "--folder" "battle" "battle --nope x.ai" "tournament" "tournament --randomize"; do
  # shellcheck disable=SC2086
  "$cli" $args > out.txt 2> err.txt
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
  [ -s err.txt ] || fail "'$args' printed nothing on standard error"
done
rm -f out.txt err.txt
echo "usage: all cases passed"
