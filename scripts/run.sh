#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and starts the calculator.
set -euo pipefail
here=$(dirname "$0")
"$here/setup.sh"
"$here/build.sh" release
exec "$here/../build/release/src/app/zenovar"
