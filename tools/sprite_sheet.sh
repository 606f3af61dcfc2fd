#!/usr/bin/env bash
# Contact sheets of every sprite in the three size sets, and screenshots of a
# battle in progress in the battle view.
# Usage: tools/sprite_sheet.sh BUILD_DIR OUTPUT_DIR
# Needs ImageMagick (montage); the screenshots run under Xvfb when it is there.
set -euo pipefail
build=${1:?build folder}
out=${2:?output folder}
sprites="$build/resources/sprites"
mkdir -p "$out"

# Small-set numbers in catalogue order, then the map pictures; the 3x3
# sprites on a sheet of their own so that every tile lines up with its label.
cells=(28 29 30 2 3 31 27 32 41 42 43 44 51 52 53 54 94 95 96 97 34 33 35 10 36
       11 12 13 14 17 18 19 20 86 15 22 16 98 99 92
       87 88 5 4 8 9 7 6 24 25 23 26 21 40)
blocks=(91 89 90 1 93)
sheet() {  # NAME SET ROLE...
  local name=$1 set=$2
  shift 2
  local files=()
  for r in "$@"; do files+=("$sprites/$((r + 100 * set)).png"); done
  montage -background '#303030' -fill white -font DejaVu-Sans -pointsize 10 -label '%t' -filter point \
    -resize 300% "${files[@]}" -tile 10x -geometry +6+6 "$out/$name"
}
for set in 0 1 2; do
  sheet "cells_set$((set + 1)).png" $set "${cells[@]}"
  sheet "blocks_set$((set + 1)).png" $set "${blocks[@]}"
done
montage -background '#303030' "$sprites/300.png" "$sprites/301.png" -tile 2x -geometry +4+4 \
  "$out/follow_cam_pictures.png"

shots() {
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}
shots "$build/display/battle-view-shots" "$out/birdseye" freeforall.scn 3 birdseye
shots "$build/display/battle-view-shots" "$out/followcam" teambattle.scn 2 followcam
shots "$build/display/battle-view-shots" "$out/small" minefield.scn 1 birdseye
echo "written to $out"
