#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The spreadsheet files: rows a second and peak memory of writing and reading .ods and .xlsx of
# 100 000 and 1 000 000 rows: a teacher's sheet (3 columns), an answer key (10 columns), and the
# sheet with a pupil's name in each row read from an .xlsx with a shared-strings table (every
# name a string of its own: what an .xlsx keeps in memory).
#   bench/spreadsheet.sh [runs] [build-dir]     (default 3 runs, build/release)
# Needs GNU time (/usr/bin/time). Prints medians over the runs: processor time (user and system,
# one thread), rows a second by it, peak RSS, and the file's size.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
build=${2:-build/release}
tool="$build/bench/spreadsheet_rows"
[ -x "$tool" ] || { echo "spreadsheet.sh: build $tool first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "spreadsheet.sh: needs GNU time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure ROWS ARGS...: runs the tool `runs` times; prints the medians "cpu rows/s rss".
measure() {
    local rows=$1; shift
    : > "$work/times"
    for ((r = 0; r < runs; r++)); do
        /usr/bin/time -f '%U %S %M' -a -o "$work/times" "$tool" "$@" > /dev/null
    done
    local cpu rss
    cpu=$(awk '{ print $1 + $2 }' "$work/times" | median)
    rss=$(awk '{ print $3 }' "$work/times" | median)
    awk -v n="$rows" -v t="$cpu" -v m="$rss" 'BEGIN { printf "%10.2f %12.0f %10d", t, (t > 0) ? n / t : 0, m }'
}

printf '%-28s %10s %12s %10s %12s\n' "case" "cpu s" "rows/s" "peak KiB" "file KiB"
for rows in 100000 1000000; do
    for shape in sheet key; do
        for format in ods xlsx; do
            file="$work/$shape.$format"
            line=$(measure "$rows" write "$format" "$shape" "$rows" "$file")
            printf '%-28s %s %12d\n' "write $format $shape $rows" "$line" "$(( $(stat -c %s "$file") / 1024 ))"
            line=$(measure "$rows" read "$file")
            printf '%-28s %s %12s\n' "read $format $shape $rows" "$line" ""
        done
    done
    file="$work/names.xlsx"
    "$tool" write shared names "$rows" "$file"
    line=$(measure "$rows" read "$file")
    printf '%-28s %s %12d\n' "read xlsx names $rows" "$line" "$(( $(stat -c %s "$file") / 1024 ))"
done
