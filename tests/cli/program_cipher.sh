#!/usr/bin/env bash
# mandibax-cli encipher / decipher: round trips, code pages, passwords and
# failures, all without a game folder.
set -u
cli="$1"
work="$(mktemp -d)"
cd "$work" || exit 1
export XDG_DATA_HOME="$work/xdg" HOME="$work/home"
fail() { echo "FAIL: $*"; exit 1; }

# UTF-8 plain text with LF line ends: the deciphered text is the same text in
# UTF-8 with CR LF line ends.
printf 'name Caf\xc3\xa9 Bot\n; \xe2\x82\xac sign\nmove forward\n' > utf8.txt
"$cli" encipher utf8.txt bot.ai 2> err.txt || fail "encipher exited $?: $(cat err.txt)"
head -c 8 bot.ai | od -c | grep -q '<   v   4   a   i   >  \\r  \\n' || fail "file does not start with the marker line"
awk 'NR > 1 { sub(/\r$/, ""); if (length($0) < 1) exit 1 }' bot.ai || fail "empty cipher line"
"$cli" decipher bot.ai > out.txt 2> err.txt || fail "decipher exited $?: $(cat err.txt)"
printf 'name Caf\xc3\xa9 Bot\r\n; \xe2\x82\xac sign\r\nmove forward\r\n' > expected.txt
cmp -s out.txt expected.txt || fail "deciphered text differs: $(od -c out.txt | head -5)"

# The same text in Windows-1252 bytes (not valid UTF-8) gives the same file;
# enciphering the deciphered text again gives it once more.
printf 'name Caf\xe9 Bot\r\n; \x80 sign\r\nmove forward' > cp1252.txt
"$cli" encipher cp1252.txt bot1252.ai || fail "encipher of Windows-1252 text exited $?"
cmp -s bot.ai bot1252.ai || fail "Windows-1252 and UTF-8 texts give different files"
"$cli" encipher out.txt again.ai || fail "encipher of deciphered text exited $?"
cmp -s bot.ai again.ai || fail "encipher(decipher(file)) is not the file"
{ printf '\xef\xbb\xbf'; cat utf8.txt; } > bom.txt
"$cli" encipher bom.txt again.ai || fail "encipher of text with a byte order mark exited $?"
cmp -s bot.ai again.ai || fail "a byte order mark changed the file"

# A character Windows-1252 cannot hold: the line is named, nothing written.
printf 'name X\nturn left\nsay \xe2\x86\x92\n' > arrow.txt
printf 'old' > kept.ai
"$cli" encipher arrow.txt kept.ai 2> err.txt
status=$?
[ "$status" -eq 1 ] || fail "unrepresentable character exited $status, not 1"
grep -q "line 3" err.txt || fail "error does not name line 3: $(cat err.txt)"
[ "$(cat kept.ai)" = old ] || fail "the output file was changed"
"$cli" encipher arrow.txt new.ai 2> /dev/null
[ ! -e new.ai ] || fail "a file was written for an unrepresentable character"

# A protected program opens only with its password, as the editor checks it.
printf '; guarded\npassword Sesame\nturn left\n' > guarded.txt
"$cli" encipher guarded.txt guarded.ai || fail "encipher of guarded program exited $?"
for args in "" "--password sesam" "--password"; do
  # shellcheck disable=SC2086
  "$cli" decipher guarded.ai $args > out.txt 2> err.txt
  status=$?
  if [ "$args" = "--password" ]; then
    [ "$status" -eq 2 ] || fail "'--password' without a value exited $status, not 2"
    continue
  fi
  [ "$status" -eq 1 ] || fail "decipher with '$args' exited $status, not 1"
  grep -qx "Access denied..." err.txt || fail "no 'Access denied...' for '$args'"
  [ ! -s out.txt ] || fail "program text printed for '$args'"
done
"$cli" decipher guarded.ai --password "  SESAME " > out.txt || fail "own password refused"
grep -q "turn left" out.txt || fail "protected program not printed with its password"

# Files that cannot be read.
printf 'move forward\r\n' > plain.ai
for f in missing.ai plain.ai .; do
  "$cli" decipher "$f" > out.txt 2> err.txt
  status=$?
  [ "$status" -eq 1 ] || fail "decipher $f exited $status, not 1"
  grep -qx "Error loading file..." err.txt || fail "no 'Error loading file...' for $f"
done

# Usage errors.
for args in "encipher" "encipher utf8.txt" "encipher a b c" "decipher" "decipher a.ai b.ai" "decipher a.ai --bogus"; do
  # shellcheck disable=SC2086
  "$cli" $args > /dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
done

[ ! -e "$work/xdg" ] && [ ! -e "$work/home" ] || fail "a game folder was made"
cd / && rm -rf "$work"
echo "program_cipher: all cases passed"
