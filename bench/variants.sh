#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Variants for a class by the command line: the time and peak memory of
# `zenovar-cli --variants=500` with every file written (the sheet as .ods, .xlsx and .csv), for a
# few pairs, with and without the worked solutions on the answer sheet.
#   bench/variants.sh [runs] [build-dir]     (default 5 runs, build/release)
#   bench/variants.sh 5 build/soft           the same with the software arithmetic (preset soft)
# Needs GNU time (/usr/bin/time, package `time`). Prints medians over the runs: wall and
# processor time, peak RSS, and the size of each file of the last run.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${2:-build/release}
cli="$build/src/cli/zenovar-cli"
[ -x "$cli" ] || { echo "variants.sh: build $cli first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "variants.sh: needs GNU time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wide enough ranges for 500 distinct variants of each pair.
cases=(
  "v0,angle|--range=v0:10:60:1"
  "v0,range|--range=v0:10:60:1 --range=range:10:200:1"
  "time,range|--range=range:10:200:1"
  "angle,height|--range=height:1,0:40,0:0,5"
)

printf '%-44s %8s %8s %10s\n' "case" "wall s" "cpu s" "peak KiB"
for entry in "${cases[@]}"; do
    given=${entry%%|*}
    ranges=${entry#*|}
    for solutions in "" "--solutions"; do
        : > "$work/times"
        for ((r = 0; r < runs; r++)); do
            rm -rf "$work/out"
            # shellcheck disable=SC2086  # the ranges are separate arguments
            /usr/bin/time -f '%e %U %S %M' -a -o "$work/times" \
                "$cli" --variants=500 --given="$given" --seed=1 $ranges $solutions \
                --sheet=ods,xlsx,csv --output="$work/out" > /dev/null
        done
        wall=$(awk '{ print $1 }' "$work/times" | median)
        cpu=$(awk '{ print $2 + $3 }' "$work/times" | median)
        rss=$(awk '{ print $4 }' "$work/times" | median)
        printf '%-44s %8s %8s %10s\n' "500 $given ${solutions:-(answers only)}" "$wall" "$cpu" "$rss"
    done
done
echo
echo "files of the last run:"
(cd "$work/out" && ls -l | awk 'NR > 1 { printf "  %-14s %9d bytes\n", $9, $5 }')
