#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The answer keys' WebAssembly module (src/web/keys/) under Node: the spreadsheet files' libraries
# built for WebAssembly (scripts/wasm-keys-libs.sh, once a machine), the module built, and its
# calls run on the files Calc saved, its keys compared with the command line's
# (tests/web/keys_module.test.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
bignum=$(scripts/wasm-libs.sh)
spreadsheet=$(scripts/wasm-keys-libs.sh)
cmake --preset wasm -DZENOVAR_WASM_BIGNUM="$bignum" -DZENOVAR_WASM_SPREADSHEET="$spreadsheet" \
  >/dev/null
nice -n 10 cmake --build --preset wasm --target zenovar-keys
cmake --preset release >/dev/null
nice -n 10 cmake --build --preset release --target zenovar-cli
node --test tests/web/keys_module.test.mjs
