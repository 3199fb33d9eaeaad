#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The WebAssembly core under Node: its calls as the page makes them (tests/web/core_api.test.mjs),
# and the core against the reference, bit for bit: the differential tests' cases with the
# reference's answers, made by the native build, run on the core as the page loads it
# (tests/differential/wasm_differential.mjs).
#   scripts/web-core-test.sh          the short run (as the native differential tests' normal run)
#   scripts/web-core-test.sh --long   the long run: a million texts and values, 100000 computes
# ZENOVAR_DIFF_SEED and ZENOVAR_DIFF_SCALE steer the run as for the native differential tests.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") ;;
  --long) export ZENOVAR_DIFF_LONG=1 ;;
  *) echo "usage: $0 [--long]" >&2; exit 2 ;;
esac

scripts/web.sh --core-only
nice -n 10 cmake --build --preset wasm --target zenovar-core-probe
cmake --preset release >/dev/null
nice -n 10 cmake --build --preset release --target zenovar_wasm_cases
node --test tests/web/core_api.test.mjs
build/release/tests/differential/zenovar_wasm_cases |
  node tests/differential/wasm_differential.mjs build/wasm/src/web build/wasm/tests/differential
