#!/usr/bin/env bash
# The include-graph check: the real tree passes; a small tree with an upward
# include and a cycle, or with a folder the floor table does not know, fails.
set -euo pipefail
source_dir=$1
check="python3 $source_dir/tools/check_layers.py"

out=$($check "$source_dir")
grep -q '^0 cycles, 0 faults$' <<<"$out" || { echo "$out"; echo "the tree does not pass"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/base" "$tmp/mechanics" "$tmp/interpreter" "$tmp/maps/gui"
printf '#include "base/context.h"\n' >"$tmp/mechanics/move.cpp"
printf '#include "mechanics/move.h"\n' >"$tmp/interpreter/run.cpp"
printf '#include "interpreter/run.h"\n#include "base/context.h"\n' >"$tmp/mechanics/scan.cpp"
printf '#include "mechanics/move.h"\n#include "shell/main.h"\n' >"$tmp/maps/gui/editor.cpp"
: >"$tmp/base/context.h"

if out=$($check "$tmp"); then echo "$out"; echo "a cycle passed"; exit 1; fi
grep -q '^cycle between interpreter, mechanics$' <<<"$out" || { echo "$out"; echo "cycle not named"; exit 1; }
grep -q 'mechanics -> interpreter: 1  UPWARD' <<<"$out" || { echo "$out"; echo "upward arrow not marked"; exit 1; }
grep -q 'maps/gui -> mechanics: 1$' <<<"$out" || { echo "$out"; echo "gui folder not its own node"; exit 1; }
grep -q 'maps/gui -> shell: 1  UPWARD' <<<"$out" || { echo "$out"; echo "gui reaching the shell not marked"; exit 1; }

mkdir -p "$tmp/newfolder"
: >"$tmp/newfolder/x.cpp"
rm "$tmp/mechanics/scan.cpp" "$tmp/maps/gui/editor.cpp"
if out=$($check "$tmp"); then echo "$out"; echo "an unknown folder passed"; exit 1; fi
grep -q '^unknown folder newfolder' <<<"$out" || { echo "$out"; echo "unknown folder not named"; exit 1; }
echo ok
