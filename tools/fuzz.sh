#!/usr/bin/env bash
# Builds the fuzz targets with clang++ and runs each for a bounded time from
# its seed corpus. Any crash, hang, leak or sanitizer report fails the run.
# FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
targets=(program_file battle_program map settings_files recording rtf_reader)

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMANDIBAX_FUZZ=ON -DMANDIBAX_TESTS=OFF -DMANDIBAX_BENCH=OFF
cmake --build build-fuzz -j2 $(printf -- '--target fuzz-%s ' "${targets[@]}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for t in "${targets[@]}"; do
  # New inputs go to a scratch copy so the committed seeds stay small.
  mkdir -p "$work/$t" "$work/artifacts-$t"
  cp tests/fuzz/corpus/"$t"/* "$work/$t"/
  dict=()
  [ -f tests/fuzz/"$t".dict ] && dict=(-dict=tests/fuzz/"$t".dict)
  echo "== fuzz-$t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      build-fuzz/tests/fuzz/fuzz-"$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 "${dict[@]}" -artifact_prefix="$work/artifacts-$t/" \
      "$work/$t" > "$work/$t.log" 2>&1; then
    tail -n 60 "$work/$t.log"
    echo "fuzz-$t FAILED; the failing input:"
    for a in "$work/artifacts-$t"/*; do [ -e "$a" ] && { echo "$a"; od -c "$a" | head -40; }; done
    failed=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$work/$t.log" || true
  fi
done
if ((failed)); then
  echo "fuzzing found faults"
  exit 1
fi
echo "fuzzing: every target ran clean"
