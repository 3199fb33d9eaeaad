#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test: the whole suite in the optimised build,
# the WebAssembly core for the web page under Node (its calls, and the differential tests' cases
# against the reference), the answer keys' WebAssembly module under Node, the web page in a real
# browser (Debian's chromium), a bounded fuzzing run of the number reader, the compute command,
# the sheet reader, requests for variants and the spreadsheet files, and the whole suite again
# built with the address and undefined-behaviour sanitizers (computing with the software
# arithmetic). Each step's time is printed as it ends, and all of them at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

started=$SECONDS
times=()
step() {
    local name=$1 begin=$SECONDS
    shift
    "$@"
    times+=("$(printf '%-34s %3d min %02d s' "$name" $(((SECONDS - begin) / 60)) $(((SECONDS - begin) % 60)))")
    echo "== $name: $((SECONDS - begin)) s"
}

step "packages" scripts/setup.sh
step "optimised build" scripts/build.sh release
step "optimised build's tests" ctest --preset release -j "$(nproc)"
step "WebAssembly core under Node" scripts/web-core-test.sh
step "WebAssembly keys module under Node" scripts/web-keys-test.sh
step "the page in chromium" scripts/web-test.sh
step "fuzzing" scripts/fuzz.sh "${ZENOVAR_FUZZ_SECONDS:-60}"
step "sanitized build and its tests" scripts/sanitize.sh

echo
printf '%s\n' "${times[@]}"
printf '%-34s %3d min %02d s\n' "everything" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60))
