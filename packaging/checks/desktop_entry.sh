#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop entry passes desktop-file-validate without a word, hints included.
#   desktop_entry.sh FILE
# Exit 77 (skipped) where desktop-file-utils is not installed.
set -euo pipefail
if ! command -v desktop-file-validate >/dev/null; then
  echo "desktop-file-validate not installed"
  exit 77
fi
report=$(desktop-file-validate "$1" 2>&1) || { echo "$report"; exit 1; }
if [ -n "$report" ]; then
  echo "$report"
  exit 1
fi
