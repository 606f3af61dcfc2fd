#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the core
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# The desktop program's window tests run offscreen (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 600 -LE soak)

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMANDIBAX_SANITIZE=ON -DMANDIBAX_BENCH=OFF \
  -DMANDIBAX_DESKTOP=OFF
cmake --build build-sanitize -j2
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j2 --timeout 900 -L core)

# Fuzz every reader of a player's file and the interpreter for a bounded time.
tools/fuzz.sh
