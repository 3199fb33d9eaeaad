#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions per call of every benchmark case, counted by callgrind (reproducible, unlike times
# on a shared machine): each case runs with 0 and with N repetitions, and the difference is
# divided by N.
#
#   bench/callgrind.sh [read|write|solve|click|solution|all] [N] [build-dir]
#                                                          (defaults: all, 200, build/release)
set -euo pipefail
which=${1:-all}
n=${2:-200}
build=${3:-build/release}
cd "$(dirname "$0")/.."
exe="$build/bench/count_instructions"
[ -x "$exe" ] || { echo "callgrind.sh: $exe is not built" >&2; exit 1; }

labels() {  # the labels of one table in bench/cases.h
  awk -v table="$1" '$0 ~ table "\\[\\] = \\{" { on = 1; next } on && /^\};/ { on = 0 } on' bench/cases.h |
    grep -o '{"[^"]*"' | sed 's/^{"//; s/"$//'   # every case, however many stand on a line
}

count() {  # total instructions of one run
  local out
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" "$exe" "$@" >/dev/null 2>&1
  awk '/^summary:/ { print $2 }' "$out"
  rm -f "$out"
}

for kind in read write solve click solution; do
  [ "$which" = all ] || [ "$which" = "$kind" ] || continue
  case $kind in read) table=kTexts ;; write) table=kValues ;; *) table=kPairs ;; esac
  echo "== $kind: instructions per call"
  while IFS= read -r label; do
    base=$(count "$kind" "$label" 0)
    total=$(count "$kind" "$label" "$n")
    printf '  %-44s %10d\n' "$label" $(((total - base) / n))
  done < <(labels "$table")
done
