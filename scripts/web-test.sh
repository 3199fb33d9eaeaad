#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page's browser tests (tests/web): Debian's chromium, headless, driven by puppeteer-core,
# on the site built into build/web. Installs what is missing: chromium, Node.js and npm from
# Debian, the test tooling from the npm registry exactly as package-lock.json pins it.
#
# Usage: scripts/web-test.sh [--no-build] [TEST_FILE...]
#   --no-build   test the site already in build/web (or $ZENOVAR_WEB_SITE) as it is
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

build=1
if [[ "${1:-}" == "--no-build" ]]; then
    build=0
    shift
fi

missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends \
        "${missing[@]}" fonts-dejavu-core
fi

# The tooling, exactly as locked; no install script runs (and none downloads a browser).
if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
    npm ci --ignore-scripts --no-audit --no-fund
fi

if ((build)); then
    scripts/web.sh
fi

tests=("$@")
if ((${#tests[@]} == 0)); then
    mapfile -t tests < <(find tests/web -maxdepth 1 -name '*.test.mjs' | LC_ALL=C sort)
fi
concurrency=()
if node --help | grep -q -- '--test-concurrency'; then concurrency=(--test-concurrency=1); fi
exec node --test "${concurrency[@]}" "${tests[@]}"
