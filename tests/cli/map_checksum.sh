#!/usr/bin/env bash
# mandibax-cli map-checksum: checking and rewriting a map's checksum line.
# Usage: map_checksum.sh <mandibax-cli> <source-dir>
set -u
cli="$1"
# shellcheck source=lib/counted_failures.sh
source "$(dirname "$0")/lib/counted_failures.sh"

# A blank map with a flag, CR LF line ends, no checksum line yet.
row0=$(printf '0%.0s' $(seq 45))
rowF="F${row0:1}"
{
  printf '%s\r\n' "$rowF"
  for _ in $(seq 31); do printf '%s\r\n' "$row0"; done
} > "$work/arena.map"

# No checksum line: reported, status 1.
out="$("$cli" map-checksum "$work/arena.map")"; status=$?
[ "$status" -eq 1 ] || fail "missing line: status $status"
grep -qx 'stored: none' <<<"$out" || fail "missing line: $out"
grep -qx 'match: no' <<<"$out" || fail "missing line: $out"
sum="$(sed -n 's/^checksum: //p' <<<"$out")"
[ -n "$sum" ] || fail "no checksum printed: $out"

# --write adds the line; the map then matches and keeps its grid.
out="$("$cli" map-checksum --write "$work/arena.map")"; status=$?
[ "$status" -eq 0 ] || fail "write: status $status"
grep -qx "written: $work/arena.map" <<<"$out" || fail "write: $out"
[ "$(sed -n 33p "$work/arena.map")" = "chksum=$sum"$'\r' ] || fail "line 33: $(sed -n 33p "$work/arena.map" | od -c)"
[ "$(head -c 45 "$work/arena.map")" = "$rowF" ] || fail "grid changed by --write"
[ "$(wc -l < "$work/arena.map")" -eq 33 ] || fail "line count after --write"
ls "$work" | grep -qv '^arena.map$' && fail "temporary file left behind: $(ls "$work")"
out="$("$cli" map-checksum "$work/arena.map")"; status=$?
[ "$status" -eq 0 ] || fail "after write: status $status ($out)"
grep -qx 'match: yes' <<<"$out" || fail "after write: $out"
grep -qx "stored: $sum" <<<"$out" || fail "after write: $out"

# One cell changed by hand: the stored value no longer matches.
sed -i '5s/^0/H/' "$work/arena.map"
out="$("$cli" map-checksum "$work/arena.map")"; status=$?
[ "$status" -eq 1 ] || fail "hand change: status $status"
grep -qx 'match: no' <<<"$out" || fail "hand change: $out"
grep -qx "stored: $sum" <<<"$out" || fail "hand change: $out"

# Errors: unreadable file (1), usage mistakes (2).
"$cli" map-checksum "$work/absent.map" >/dev/null 2>&1; status=$?
[ "$status" -eq 1 ] || fail "absent file: status $status"
[ -e "$work/absent.map" ] && fail "absent file was created"
"$cli" map-checksum >/dev/null 2>&1; status=$?
[ "$status" -eq 2 ] || fail "no file: status $status"
"$cli" map-checksum --force "$work/arena.map" >/dev/null 2>&1; status=$?
[ "$status" -eq 2 ] || fail "unknown option: status $status"
"$cli" map-checksum "$work/arena.map" "$work/arena.map" >/dev/null 2>&1; status=$?
[ "$status" -eq 2 ] || fail "two files: status $status"

[ "$failures" -eq 0 ] || exit 1
echo "map-checksum: all checks passed"
