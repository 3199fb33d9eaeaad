#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything, the Qt windows and their tests included, with GCC's address and
# undefined-behaviour sanitizers (preset asan) and runs every test under them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j 2
ctest --preset asan -j "$(nproc)"
