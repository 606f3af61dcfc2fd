#!/usr/bin/env bash
# mandibax-cli under a shrinking memory limit: every run either works or ends
# with a message and status 1 ("mandibax-cli: out of memory"), never with an
# abort or a crash. (127: the limit left no room to load the program at all.)
set -u
cli="$1"
# shellcheck source=lib/first_failure.sh
source "$(dirname "$0")/lib/first_failure.sh"

"$cli" --folder "$work/game" settings > /dev/null || fail "the game folder could not be made"
told=0
for limit in $(seq 4000 250 16000); do
  ( ulimit -v "$limit"; "$cli" --folder "$work/game" --seed 1 battle hunter.ai turret.ai > /dev/null 2> err.txt )
  status=$?
  case $status in
    0 | 127) ;;
    1) grep -q "out of memory" err.txt && told=1 ;;
    *) fail "with $limit KiB of memory the run ended with status $status: $(head -c 300 err.txt)" ;;
  esac
done
[ "$told" -eq 1 ] || fail "no limit made the run say it was out of memory"
echo "out of memory: all cases passed"
