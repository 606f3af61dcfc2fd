#!/usr/bin/env bash
# Pictures of the title, setup, battle and summary screens at each window size,
# taken under a virtual X server, then the other windows' shot sets (all, or
# those named): tools/screenshots.sh [OUTPUT_FOLDER [SET_NAME...]]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
shift $(( $# > 0 ? 1 : 0 ))
# The program works inside its game folder, so the pictures need a full path.
mkdir -p "$out"
out="$(cd "$out" && pwd)"
[ -f build/CMakeCache.txt ] || cmake -S . -B build >/dev/null
cmake --build build -j2 --target take-screenshots >/dev/null
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  build/shell/take-screenshots "$folder" "$out" "$@"
