#!/usr/bin/env bash
# Debian packages the build, the tests and the fuzzers need (Qt, Xvfb and
# ImageMagick for the desktop program, its tests and the sprite sheets).
set -euo pipefail
packages=(build-essential cmake g++ clang googletest libgtest-dev libgmock-dev libbenchmark-dev python3
          qt6-base-dev fonts-liberation xvfb xauth imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
