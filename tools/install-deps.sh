#!/usr/bin/env bash
# Debian packages the build, the tests and the fuzzers need, and for the
# desktop program Qt 6 (Widgets, PrintSupport, Test and the platform plugins
# with offscreen and X), its font, a virtual X server for screenshots,
# ImageMagick for the sprite sheets; for sound SDL2_mixer (its MIDI played by
# FluidSynth with the TimGM6mb General MIDI soundfont) and libcdio; for the
# install test the validators of desktop entries, metainfo and MIME types,
# groff for the man pages, and what cpack needs to build the .deb
# (dpkg-shlibdeps, file).
set -euo pipefail
packages=(build-essential cmake g++ clang libclang-rt-14-dev python3 googletest libgtest-dev libgmock-dev
          libbenchmark-dev qt6-base-dev qt6-qpa-plugins fonts-liberation xvfb xauth imagemagick
          pkg-config libsdl2-mixer-dev libfluidsynth3 timgm6mb-soundfont libcdio-dev
          desktop-file-utils appstream shared-mime-info groff-base dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
