# The start the CLI test scripts that stop at their first failure share;
# sourced after `cli="$1"`. They work in a scratch folder removed at exit.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
