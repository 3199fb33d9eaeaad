#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built manual pages render without a warning from man and groff (as lintian checks them),
# and zenovar-cli(1) documents every option that `zenovar-cli --help` lists.
#   man_pages.sh ZENOVAR_CLI DIR PAGE...     (DIR holds PAGE.1.gz for every PAGE)
# Exit 77 (skipped) where man-db is not installed.
set -euo pipefail
command -v man >/dev/null || { echo "man not installed"; exit 77; }
cli=$1 dir=$2
shift 2
status=0
for page in "$@"; do
  file="$dir/$page.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
             man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null) || status=1
  if [ -n "$warnings" ]; then
    echo "$page(1):"
    echo "$warnings"
    status=1
  fi
done

# Options in the help text, against the page's source (roff writes a minus as \-).
page_text=$(gzip -dc "$dir/zenovar-cli.1.gz" | sed 's/\\-/-/g')
while read -r option; do
  if ! grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|\$)" <<<"$page_text"; then
    echo "zenovar-cli --help lists $option, zenovar-cli(1) does not"
    status=1
  fi
done < <("$cli" --help | grep -oE -- '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*' |
         sed 's/^[^-]*//' | sort -u)
exit $status
