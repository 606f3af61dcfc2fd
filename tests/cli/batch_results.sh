#!/usr/bin/env bash
# Batch runs: --click-limit sets the setup field for the run, --json writes one
# JSON object a battle that a JSON parser reads back, and the progress line
# reaches standard error only when that is a terminal.
# Usage: batch_results.sh <mandibax-cli> <source-dir>
set -u
cli="$1"
# shellcheck source=lib/counted_failures.sh
source "$(dirname "$0")/lib/counted_failures.sh"
folder="$work/g"
twelve=("${samples[@]}")

# --click-limit: each battle ends at the click given, whatever the settings
# file or the scenario says; bad values are usage errors.
for limit in 40 7; do
  "$cli" --folder "$folder" --seed 2 --json --click-limit "$limit" battle wanderer.ai turret.ai \
    > "$work/limit.json" 2> "$work/err.txt" || fail "battle --click-limit $limit exited $?"
  grep -q "\"clicks\":$limit,\"end\":\"click limit\"" "$work/limit.json" \
    || fail "battle at --click-limit $limit: $(cat "$work/limit.json")"
done
"$cli" --folder "$folder" --seed 2 --json --click-limit 60 /S:freeforall.scn > "$work/scn.json" 2> "$work/err.txt" \
  || fail "/S: --click-limit exited $?"
grep -q '"clicks":60,"end":"click limit"' "$work/scn.json" || fail "/S: kept its own click limit: $(cat "$work/scn.json")"
for bad in -1 32768 x ""; do
  "$cli" --folder "$folder" --click-limit "$bad" battle wanderer.ai > /dev/null 2>&1; status=$?
  [ "$status" -eq 2 ] || fail "--click-limit '$bad' exited $status"
done

# --json: the tournament's battles, one object a line, with every field and
# the same places the text summary gives.
"$cli" --folder "$folder" --seed 3 --click-limit 400 tournament "${twelve[@]}" > "$work/text.txt" 2> "$work/err.txt" \
  || fail "text tournament exited $?"
"$cli" --folder "$folder" --seed 3 --click-limit 400 --json tournament "${twelve[@]}" > "$work/t.json" 2> "$work/err.txt" \
  || fail "json tournament exited $?"
python3 - "$work/t.json" "$work/text.txt" <<'PY' || fail "tournament JSON did not read back"
import json, re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
text = open(sys.argv[2], encoding="cp1252").read()
battles = [json.loads(line) for line in lines]
assert len(battles) == text.count("Tournament Battle: "), (len(battles), text.count("Tournament Battle: "))
assert [b["battle"] for b in battles] == list(range(1, len(battles) + 1))
unit_fields = {"slot": int, "program": str, "name": str, "author": str, "team": str, "place": int,
               "score": int, "team_total": int, "damage": int, "fuel": int, "ammo": int, "alive": bool}
entrants = set()
for b in battles:
    assert set(b) == {"battle", "clicks", "end", "units"}, b.keys()
    assert 0 < b["clicks"] <= 400 and b["end"] in {"queen died", "one unit left", "one team left",
        "no movement", "out of fuel", "click limit", "stopped"}, b
    assert [u["slot"] for u in b["units"]] == list(range(1, len(b["units"]) + 1))
    for u in b["units"]:
        assert set(u) == set(unit_fields), u.keys()
        for k, t in unit_fields.items():
            assert type(u[k]) is t, (k, u[k])
        entrants.add(u["program"])
    best = max(u["score"] for u in b["units"])
    assert all((u["place"] == 1) == (u["score"] == best) for u in b["units"]), b
# The first round holds every entrant once.
assert len(entrants) == 12, entrants
# Each battle's block of the summary places the units as the JSON does
# (names are cut to nine characters there).
blocks = {int(m.group(1)): m.group(2) for m in
          re.finditer(r"Tournament Battle: +(\d+)(.*?)(?=Tournament Battle:|\Z)", text, re.S)}
for b in battles:
    rows = re.findall(r"^(\d+)\w\w Place +(.{13}) Damage: (\d+) .*?Score: +(-?\d+) ", blocks[b["battle"]], re.M)
    got = sorted((int(p), n.rstrip(), int(d), int(s)) for p, n, d, s in rows)
    want = sorted((u["place"], u["name"][:13], u["damage"], u["score"]) for u in b["units"])
    assert got == want, (got, want)
PY
grep -q "Tournament Battle" "$work/t.json" && fail "--json also printed the text summary"

# The progress line: a pseudo-terminal on standard error sees it, a pipe does not.
"$cli" --folder "$folder" --seed 3 --click-limit 2000 tournament "${twelve[@]}" > /dev/null 2> "$work/pipe.txt" \
  || fail "tournament into a pipe exited $?"
grep -q "battle 1 of" "$work/pipe.txt" && fail "progress line written into a pipe: $(cat "$work/pipe.txt")"
python3 - "$cli" "$folder" "${twelve[@]}" <<'PY' || fail "no progress line on a terminal"
import os, pty, subprocess, sys
cli, folder, entrants = sys.argv[1], sys.argv[2], sys.argv[3:]
primary, secondary = pty.openpty()
run = subprocess.Popen([cli, "--folder", folder, "--seed", "3", "--click-limit", "2000", "tournament", *entrants],
                       stdout=subprocess.DEVNULL, stderr=secondary)
os.close(secondary)
seen = b""
while True:
    try:
        chunk = os.read(primary, 4096)
    except OSError:  # the terminal closes with the program
        break
    if not chunk:
        break
    seen += chunk
assert run.wait() == 0, run.returncode
assert b"battle 1 of 3  click " in seen and b"elapsed 0:" in seen and b"remaining " in seen, seen
# The line is rubbed out at the end: the last thing written is a carriage return.
assert seen.endswith(b"\r"), seen[-80:]
PY

[ "$failures" -eq 0 ] || exit 1
echo "batch results: all cases passed"
