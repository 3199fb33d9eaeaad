#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The AppStream metainfo passes appstreamcli's validation (no network); every remark down to the
# pedantic ones is printed, errors and warnings fail.
#   metainfo.sh FILE
# Exit 77 (skipped) where appstream is not installed.
set -euo pipefail
command -v appstreamcli >/dev/null || { echo "appstreamcli not installed"; exit 77; }
appstreamcli validate --no-net --pedantic --explain "$1"
