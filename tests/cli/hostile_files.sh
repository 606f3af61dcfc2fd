#!/usr/bin/env bash
# Hostile files and the machine around mandibax-cli: inputs too large or not
# regular files, targets that are devices, FIFOs, folders or locked, honest
# exit statuses and messages, UTF-8 on standard output, CR-only texts.
set -u
cli="$1"
work="$(mktemp -d)"
cd "$work" || exit 1
export XDG_DATA_HOME="$work/xdg" HOME="$work/home"
background=()
cleanup() {
  for pid in "${background[@]}"; do kill "$pid" 2> /dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
folder="$work/game"
"$cli" --folder "$folder" settings > /dev/null || fail "the game folder could not be made"

# expect STATUS TEXT COMMAND...: the command exits STATUS within 60 s and its
# standard error holds TEXT.
expect() {
  local want="$1" text="$2"
  shift 2
  timeout 60 "$@" > out.txt 2> err.txt < /dev/null
  local status=$?
  [ "$status" -eq "$want" ] || fail "'$*' exited $status, not $want: $(head -c 300 err.txt)"
  [ -z "$text" ] || grep -qF -- "$text" err.txt || fail "'$*' did not say '$text': $(head -c 300 err.txt)"
}

# --- Inputs: bounded, regular files only ----------------------------------
truncate -s 3M "$folder/big.ai"
truncate -s 1M "$folder/huge.scn"
truncate -s 2M big.txt
truncate -s 1M big.map
mkfifo "$folder/pipe.ai" "$folder/pipe.scn" pipe.map
expect 1 "big.ai (it is too large (3145728 bytes; at most 2097152))" \
  "$cli" --folder "$folder" battle big.ai hunter.ai
expect 1 "huge.scn: it is too large" "$cli" --folder "$folder" /S:huge.scn
expect 1 "big.txt: it is too large" "$cli" encipher big.txt out.ai
expect 1 "big.map: it is too large" "$cli" map-checksum big.map
# A FIFO nobody writes to is refused at once, never waited on.
expect 1 "pipe.ai (it is not a regular file)" "$cli" --folder "$folder" battle pipe.ai hunter.ai
expect 1 "pipe.scn: it is not a regular file" "$cli" --folder "$folder" /S:pipe.scn
expect 1 "pipe.map: it is not a regular file" "$cli" map-checksum pipe.map
# A scenario of nothing but empty lines, just within its bound, once aborted.
head -c 65000 /dev/zero | tr '\0' '\n' > "$folder/empty.scn"
timeout 60 "$cli" --folder "$folder" /S:empty.scn > out.txt 2> err.txt
status=$?
[ "$status" -le 1 ] || fail "a scenario of empty lines ended with status $status: $(head -c 300 err.txt)"
# A settings file of 100 MB is told about and left unused; the battle runs.
truncate -s 100M "$folder/settings.dat"
expect 0 "settings.dat: it is too large" "$cli" --folder "$folder" --seed 1 battle hunter.ai turret.ai
grep -q "1st Place" out.txt || fail "no battle with a huge settings.dat"
rm "$folder/settings.dat"

# --- Targets: devices and FIFOs written in place, nothing else replaced ----
mkfifo "$folder/summary.fifo"
cat "$folder/summary.fifo" > got.txt &
background+=($!)
# The reader may not have opened the FIFO yet on a busy machine, and a FIFO
# nobody reads is refused: try again until it has.
for _ in $(seq 1 100); do
  timeout 60 "$cli" --folder "$folder" --seed 3 /S:duel.scn /B:summary.fifo > out.txt 2> err.txt < /dev/null
  status=$?
  grep -q "no program is reading it" err.txt || break
  sleep 0.1
done
[ "$status" -eq 0 ] || fail "/B: into a FIFO being read exited $status: $(head -c 300 err.txt)"
wait "${background[-1]}"
grep -q "1st Place" got.txt || fail "the summary did not come through the FIFO"
[ -p "$folder/summary.fifo" ] || fail "the FIFO was replaced"
expect 1 "summary.fifo: no program is reading it" "$cli" --folder "$folder" /S:duel.scn /B:summary.fifo
[ -p "$folder/summary.fifo" ] || fail "the FIFO was replaced"
expect 0 "" "$cli" --folder "$folder" /S:duel.scn /B:/dev/null /M:/dev/null
[ -c /dev/null ] || fail "/dev/null is no longer a device"

# Recordings that cannot be written: status 1 and the reason.
mkdir "$folder/adir.rec"
long="$(printf 'r%.0s' $(seq 1 300)).rec"
expect 1 "adir.rec: Is a directory" "$cli" --folder "$folder" /S:duel.scn /M:adir.rec
expect 1 "nofolder/x.rec: No such file or directory" "$cli" --folder "$folder" /S:duel.scn /M:nofolder/x.rec
expect 1 "File name too long" "$cli" --folder "$folder" /S:duel.scn "/M:$long"
expect 1 "Could not write" "$cli" --folder "$folder" --debug-watch adir.rec battle hunter.ai turret.ai
# A disk that fills up during the run: the old recording stays whole.
printf 'the old recording\r\n' > "$folder/keep.rec"
( trap '' XFSZ; ulimit -f 40; "$cli" --folder "$folder" --seed 2 /S:duel.scn /M:keep.rec > /dev/null 2> err.txt )
status=$?
[ "$status" -eq 1 ] || fail "a full disk during the recording exited $status"
grep -q "keep.rec: File too large" err.txt || fail "the full disk was not told: $(cat err.txt)"
[ "$(cat "$folder/keep.rec")" = $'the old recording\r' ] || fail "the old recording was lost"
ls -A "$folder" | grep -q '^\.mandibax-' && fail "a temporary file was left behind"

# A recording being written by another run is refused.
( exec 9>> "$folder/held.rec"; flock 9; exec sleep 60 ) &
background+=($!)
for _ in $(seq 1 100); do flock -n "$folder/held.rec" true || break; sleep 0.1; done
expect 1 "held.rec: another battle is writing it" "$cli" --folder "$folder" /S:duel.scn /M:held.rec

# Two tournaments at once in one folder each fight their own entrants.
"$cli" --folder "$folder" --seed 4 tournament hunter.ai turret.ai > first.txt 2> /dev/null &
one=$!
"$cli" --folder "$folder" --seed 5 tournament sniper.ai wanderer.ai > second.txt 2> /dev/null &
two=$!
wait "$one" || fail "the first tournament failed"
wait "$two" || fail "the second tournament failed"
grep -q "Hunter" first.txt && ! grep -qE "Sniper|Wanderer" first.txt || fail "first tournament mixed entrants"
grep -q "Sniper" second.txt && ! grep -qE "Hunter|Turret" second.txt || fail "second tournament mixed entrants"

# --- Honest exit statuses --------------------------------------------------
expect 1 "A.I. File corruption detected or file not found: vanished.ai" \
  "$cli" --folder "$folder" tournament vanished.ai hunter.ai
printf 'title=No ammo\r\nmap=open.map\r\nunit=hunter.ai\r\nunit=turret.ai\r\nammo=0\r\nfuel=0\r\n' \
  > "$folder/noammo.scn"
expect 1 "its ammunition and fuel read as 0" "$cli" --folder "$folder" /S:noammo.scn
printf '<v4ai>\r\n<<not a cipher>>\r\n' > broken.ai
expect 1 "does not decipher" "$cli" decipher broken.ai
[ ! -s out.txt ] || fail "the cipher text was printed"
for args in "battle hunter.ai turret.ai" "settings" "--help"; do
  # shellcheck disable=SC2086
  "$cli" --folder "$folder" $args > /dev/full 2> err.txt
  status=$?
  [ "$status" -eq 1 ] || fail "'$args' to a full standard output exited $status"
  grep -q "cannot write to standard output" err.txt || fail "'$args' did not tell the full output"
done

# --- decipher: the folder's master password, passwords kept off the command line
printf 'password Sesame\nturn left\n' > guarded.txt
"$cli" encipher guarded.txt guarded.ai || fail "encipher of a guarded program failed"
sed -i 's/^Master_Password=.*/Master_Password=other\r/' "$folder/loadlist.dat"
expect 1 "Access denied..." "$cli" --folder "$folder" decipher guarded.ai --password swarm
expect 0 "" "$cli" --folder "$folder" decipher guarded.ai --password other
sed -i 's/^Master_Password=.*/Master_Password=\r/' "$folder/loadlist.dat"
expect 1 "Access denied..." "$cli" --folder "$folder" decipher guarded.ai --password swarm
echo sesame | "$cli" decipher guarded.ai --password-stdin > out.txt 2> err.txt \
  || fail "--password-stdin was refused: $(cat err.txt)"
grep -q "turn left" out.txt || fail "--password-stdin printed no text"
echo wrong | "$cli" decipher guarded.ai --password-stdin > out.txt 2> err.txt
[ $? -eq 1 ] || fail "a wrong password on standard input was accepted"
expect 2 "not both" "$cli" decipher guarded.ai --password x --password-stdin
# On a terminal with no password given, a prompt asks for it without echo.
(sleep 1; printf 'sesame\n') | timeout 30 script -qec "'$cli' decipher guarded.ai" /dev/null > tty.txt
grep -q "Password:" tty.txt || fail "no password prompt on a terminal: $(od -c tty.txt | head -3)"
grep -q "turn left" tty.txt || fail "the prompted password was refused: $(od -c tty.txt | head -3)"
grep -v "password Sesame" tty.txt | grep -qi "sesame" && fail "the typed password was echoed"

# --- UTF-8 on standard output, Windows-1252 in files; CR-only texts -------
printf 'name Z\xc3\xa9bulon\nmove forward\n' > zeb.txt
"$cli" encipher zeb.txt "$folder/zeb.ai" || fail "encipher of a UTF-8 name failed"
"$cli" --folder "$folder" --seed 1 battle zeb.ai turret.ai > out.txt 2> err.txt || fail "battle failed"
grep -q $'Z\xc3\xa9bulon' out.txt || fail "the summary on standard output is not UTF-8"
printf 'title=Zeb\r\nmap=open.map\r\nunit=zeb.ai\r\nunit=turret.ai\r\n' > "$folder/zeb.scn"
"$cli" --folder "$folder" --seed 1 /S:zeb.scn > out.txt || fail "/S: failed"
grep -q $'Z\xc3\xa9bulon' out.txt || fail "the /S: summary on standard output is not UTF-8"
"$cli" --folder "$folder" --seed 1 /S:zeb.scn /B:zeb.txt || fail "/S: /B: failed"
grep -q $'Z\xe9bulon' "$folder/zeb.txt" || fail "the summary file is not Windows-1252"

printf 'name CrOnly\rturn left\rmove forward\r' > cr.txt
"$cli" encipher cr.txt cr.ai || fail "encipher of a CR-only text failed"
"$cli" decipher cr.ai > out.txt || fail "decipher of a CR-only program failed"
[ "$(cat out.txt)" = $'name CrOnly\r\nturn left\r\nmove forward\r' ] || fail "CR-only lines: $(od -c out.txt | head)"
tr -d '\n' < "$folder/open.map" > cr.map
"$cli" map-checksum cr.map > out.txt || fail "a CR-only map failed its checksum: $(cat out.txt)"
tr -d '\n' < "$folder/duel.scn" > "$folder/crduel.scn"
"$cli" --folder "$folder" --seed 1 /S:crduel.scn > out.txt 2> err.txt || fail "a CR-only scenario failed"
"$cli" --folder "$folder" --seed 1 /S:duel.scn > lf.txt 2> /dev/null
cmp -s out.txt lf.txt || fail "a CR-only scenario ran another battle"

echo "hostile files: all cases passed"
