#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
here=$(dirname "$0")
"$here/setup.sh"
"$here/build.sh" release
cd "$here/.."
ctest --preset release
