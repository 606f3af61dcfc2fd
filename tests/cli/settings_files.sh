#!/bin/bash
# Every run of mandibax-cli uses the player's settings table: a fresh game
# folder gets the factory table as blob.dat, a table the player changed is
# loaded as it is and never overwritten, and --restore-defaults brings the
# factory table back.
set -u
cli="$1"
src="$2"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
setting() { grep -E "^[A-Za-z ]{11}$1 " "$folder/out" | awk '{print $NF}'; }

"$cli" --folder "$folder" settings >"$folder/out" 2>"$folder/err" || fail "first run failed"
cmp -s "$folder/blob.dat" "$src/content/defaults.dat" || fail "blob.dat is not the factory table"
[ "$(setting a6)" = 1 ] || fail "node ammo $(setting a6), expected 1"
[ "$(setting d17)" = 0.5 ] || fail "mine damage $(setting d17), expected 0.5"

# Start ammo 150 and mine damage 75 in the player's table: loaded, file kept.
sed -i -e 's/^\(a1        a2        Start                         \)30  /\1150 /' \
       -e 's/^\(d1        d17       Mine %                        \)50/\175/' "$folder/blob.dat"
cp "$folder/blob.dat" "$folder/edited"
cmp -s "$folder/edited" "$src/content/defaults.dat" && fail "could not edit blob.dat"
"$cli" --folder "$folder" settings >"$folder/out" 2>"$folder/err" || fail "second run failed"
grep -qx '99 is the Maximum allowed.(t1)' "$folder/err" || fail "no message for start ammo 150"
[ "$(setting a2)" = 99 ] || fail "start ammo $(setting a2), expected 99"
[ "$(setting d17)" = 0.75 ] || fail "mine damage $(setting d17), expected 0.75"
cmp -s "$folder/blob.dat" "$folder/edited" || fail "the player's table was overwritten"

"$cli" --folder "$folder" settings --restore-defaults >"$folder/out" 2>"$folder/err" || fail "restore failed"
cmp -s "$folder/blob.dat" "$src/content/defaults.dat" || fail "restore left the player's table"
[ "$(setting a2)" = 30 ] || fail "start ammo $(setting a2) after restore, expected 30"

"$cli" --folder "$folder" settings --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown argument is not a usage error"
echo "ok"
