# The start the CLI test scripts that count their failures share; sourced
# after `cli="$1"`. Gives a scratch folder removed at exit, fail() that
# reports and counts, and the twelve supplied sample programs.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
samples=(wanderer.ai turret.ai hunter.ai sniper.ai grenadier.ai minelayer.ai nodeholder.ai
         pack_leader.ai raider.ai queen.ai guard.ai pack_scout.ai)
