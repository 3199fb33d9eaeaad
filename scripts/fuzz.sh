#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets (clang, ASan, UBSan; preset fuzz) and runs each for a bounded
# time, one after the other.
#   scripts/fuzz.sh            about 60 s per target
#   scripts/fuzz.sh 600        600 s per target
# New corpus entries go to build/fuzz/corpus/<target>; the committed seeds in fuzz/corpus are
# only read. A crash or sanitizer report stops the script with the failing input in
# build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2

for target in text solve batch variants spreadsheet; do
  corpus=build/fuzz/corpus/$target
  artifacts=build/fuzz/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$artifacts/")
  if [ -f "fuzz/$target.dict" ]; then options+=(-dict="fuzz/$target.dict"); fi
  echo "fuzz: zenovar_${target}_fuzz for ${seconds} s" >&2
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/zenovar_${target}_fuzz" "${options[@]}" "$corpus" "fuzz/corpus/$target" \
    2> "build/fuzz/$target.log" || { tail -n 60 "build/fuzz/$target.log" >&2; exit 1; }
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^Done ' "build/fuzz/$target.log" >&2 || true
done
echo "fuzz: no crash, no sanitizer report" >&2
