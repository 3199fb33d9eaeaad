#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Answer keys by the command line: rows a second and peak memory of `zenovar-cli --batch` on
# sheets of 100 000 and 1 000 000 rows, beside one call of the command line per problem.
#   bench/batch.sh [runs] [build-dir]     (default 5 runs, build/release)
#   bench/batch.sh 5 build/soft           the same with the software arithmetic (preset soft)
# Needs GNU time (/usr/bin/time, package `time`). Prints medians over the runs: wall and
# processor time, rows a second by processor time (one thread), peak RSS.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${2:-build/release}
cli="$build/src/cli/zenovar-cli"
[ -x "$cli" ] || { echo "batch.sh: build $cli first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "batch.sh: needs GNU time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A sheet as a spreadsheet in Russian exports it: ';', decimal commas, CRLF, a byte-order mark;
# the nine computable pairs in turn (one per sheet, the header names it), typical school values.
make_sheet() {  # rows pair-header file
    awk -v rows="$1" -v header="$2" 'BEGIN {
        srand(20261215);
        printf "\xef\xbb\xbf%s\r\n", header;
        for (i = 0; i < rows; i++) {
            a = int(5 + rand() * 60); b = int(rand() * 10);
            c = int(10 + rand() * 70); d = int(rand() * 100);
            printf "%d,%d;%d,%d\r\n", a, b, c, d;
        }
    }' > "$3"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs `zenovar-cli ARGS` `runs` times on stdin FILE; prints wall s, processor s, peak KiB (medians).
measure() {
    local file=$1; shift
    : > "$work/times"
    for ((r = 0; r < runs; r++)); do
        /usr/bin/time -f '%e %U %S %M' -a -o "$work/times" "$cli" "$@" < "$file" > /dev/null || true
    done
    local wall cpu rss
    wall=$(awk '{ print $1 }' "$work/times" | median)
    cpu=$(awk '{ print $2 + $3 }' "$work/times" | median)
    rss=$(awk '{ print $4 }' "$work/times" | median)
    echo "$wall $cpu $rss"
}

printf '%-34s %10s %10s %12s %10s\n' "case" "wall s" "cpu s" "rows/s (cpu)" "peak KiB"
for rows in 100000 1000000; do
    for header in "v0;angle" "angle;range"; do
        make_sheet "$rows" "$header" "$work/sheet.csv"
        for format in csv json; do
            read -r wall cpu rss < <(measure "$work/sheet.csv" --batch - --format="$format")
            rate=$(awk -v n="$rows" -v t="$cpu" 'BEGIN { printf "%.0f", (t > 0) ? n / t : 0 }')
            printf '%-34s %10s %10s %12s %10s\n' "batch $rows $header $format" "$wall" "$cpu" "$rate" "$rss"
        done
    done
done

# One process per problem, as a script calling the command line for each row would: wall and
# processor time of the whole loop (the shell's own share included), calls a second by each.
calls=1000
/usr/bin/time -f '%e %U %S' -o "$work/loop" \
    bash -c 'for ((i = 0; i < $2; i++)); do "$1" v0=20 angle=30 > /dev/null; done' _ "$cli" "$calls"
read -r wall cpu rss < <(measure /dev/null v0=20 angle=30)
awk -v n="$calls" -v rss="$rss" '{
    cpu = $2 + $3;
    printf "%-34s %10.2f %10.2f %12.0f %10s\n", "single calls, " n " in a loop", $1, cpu, n / cpu, rss;
    printf "(single calls a second by wall time: %.0f)\n", n / $1
}' "$work/loop"
