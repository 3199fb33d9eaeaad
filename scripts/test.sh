#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test: the whole suite in the optimised build,
# the WebAssembly core for the web page under Node (its calls, and the differential tests' cases
# against the reference), the web page in a real browser (Debian's chromium), a bounded fuzzing
# run of the number reader and the compute command,
# and the whole suite again built with the address and undefined-behaviour sanitizers.
set -euo pipefail
here=$(dirname "$0")
"$here/setup.sh"
"$here/build.sh" release
(cd "$here/.." && ctest --preset release)
"$here/web-core-test.sh"
"$here/web-test.sh"
"$here/fuzz.sh" "${ZENOVAR_FUZZ_SECONDS:-60}"
"$here/sanitize.sh"
