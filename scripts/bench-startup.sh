#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark: how long the program takes from being started until its main window has
# been shown and painted once, and its peak resident memory, beside the floor program (an empty
# window of the same size with one label), on Qt's offscreen platform and on an X server (a
# private Xvfb this script starts and stops).
#
#   scripts/bench-startup.sh [runs] [build-dir]      (defaults: 20, build/release)
#
# Both programs are benchmark executables from bench/: startup_zenovar links the program's own
# window code and start-up, floor_window is the floor. Each quits right after the first paint of
# its main window. Runs of the two alternate, so both see the same load. For every program and
# platform the script prints the median, the minimum and maximum, and the spread between the
# 25th and 75th percentile of
#   paint    time from just before starting the process to the end of the first paint (ms)
#   cpu      processor time (user and system) the process had used by the end of the first paint (ms)
#   wall     the whole run, start to exit (ms)
#   rss      peak resident set size (MiB, GNU time's %M)
# then the ratio of the program's medians to the floor's and, less disturbed by other work on a
# shared machine, the median of the ratios run by run (each program run over the floor run just
# before it).
set -euo pipefail

runs=${1:-20}
build=${2:-build/release}
cd "$(dirname "$0")/.."

floor="$build/bench/floor_window"
program="$build/bench/startup_zenovar"
[ -x "$floor" ] || { echo "bench-startup: $floor is not built" >&2; exit 1; }
programs=("$floor")
if [ -x "$program" ]; then
  programs+=("$program")
else
  echo "bench-startup: $program is not built (the window code is missing); measuring the floor only" >&2
fi
[ -x /usr/bin/time ] || { echo "bench-startup: needs GNU time (Debian package: time)" >&2; exit 1; }

# shellcheck source=../bench/private_display.sh
source bench/private_display.sh
work=$(mktemp -d)
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One run: appends "paint_us wall_us rss_kb cpu_us" to $work/<platform>.<name>.
run_once() {
  local platform=$1 exe=$2 name out t0 t1 rss paint cpu
  name=$(basename "$exe")
  out="$work/out"
  t0=$(date +%s%N)
  /usr/bin/time -o "$work/time" -f %M "$exe" "--t0=$t0" >"$out" 2>"$work/err" || {
    echo "bench-startup: $name failed on $platform:" >&2; cat "$work/err" >&2; exit 1; }
  t1=$(date +%s%N)
  rss=$(tail -n 1 "$work/time")
  paint=$(sed -n 's/^first_paint_us=//p' "$out")
  cpu=$(sed -n 's/^first_paint_cpu_us=//p' "$out")
  [ -n "$paint" ] || { echo "bench-startup: $name never painted on $platform" >&2; exit 1; }
  echo "$paint $(((t1 - t0) / 1000)) $rss $cpu" >>"$work/$platform.$name"
}

# Median, min, max, 25th and 75th percentile of column $2 of file $1, scaled by $3.
stats() {
  cut -d' ' -f"$2" "$1" | sort -n | awk -v scale="$3" '
    { v[NR] = $1 / scale }
    function q(p,  i) { i = 1 + int(p * (NR - 1) + 0.5); return v[i] }
    END { printf "%s %s %s %s %s\n", q(0.5), v[1], v[NR], q(0.25), q(0.75) }'
}

measure() {
  local platform=$1
  echo "== $platform: $runs runs each"
  for exe in "${programs[@]}"; do run_once "$platform" "$exe"; done  # warm the file cache
  for exe in "${programs[@]}"; do : >"$work/$platform.$(basename "$exe")"; done
  for ((i = 0; i < runs; i++)); do
    for exe in "${programs[@]}"; do run_once "$platform" "$exe"; done
  done
  printf '  %-16s %-6s %9s %9s %9s %9s\n' program figure median min max p25-p75
  local -A median
  for exe in "${programs[@]}"; do
    local name col label scale
    name=$(basename "$exe")
    for col in 1 4 2 3; do
      case $col in
        1) label=paint scale=1000 ;; 4) label=cpu scale=1000 ;; 2) label=wall scale=1000 ;; 3) label=rss scale=1024 ;;
      esac
      read -r med lo hi p25 p75 < <(stats "$work/$platform.$name" "$col" "$scale")
      median[$name.$label]=$med
      printf '  %-16s %-6s %9.2f %9.2f %9.2f %4.2f-%.2f\n' "$name" "$label" "$med" "$lo" "$hi" "$p25" "$p75"
    done
  done
  if [ "${#programs[@]}" -gt 1 ]; then
    for label in paint cpu wall rss; do
      awk -v a="${median[startup_zenovar.$label]}" -v b="${median[floor_window.$label]}" -v l="$label" \
        'BEGIN { printf "  ratio %-6s startup_zenovar / floor_window = %.3f\n", l, a / b }'
    done
    local col
    for col in 1 4; do
      case $col in 1) label=paint ;; 4) label=cpu ;; esac
      paste -d' ' "$work/$platform.startup_zenovar" "$work/$platform.floor_window" |
        awk -v c="$col" '{ print $c / $(c + 4) }' | sort -g |
        awk -v l="$label" '{ v[NR] = $1 } END {
          printf "  ratio %-6s run by run, median (p25-p75) = %.3f (%.3f-%.3f)\n", l,
            v[1 + int(0.5 * (NR - 1) + 0.5)], v[1 + int(0.25 * (NR - 1) + 0.5)], v[1 + int(0.75 * (NR - 1) + 0.5)] }'
    done
  fi
}

QT_QPA_PLATFORM=offscreen measure offscreen

# Where the program's start-up time goes (offscreen): medians of each step over the runs.
steps="$build/bench/startup_steps"
if [ -x "$steps" ]; then
  echo "== offscreen: start-up steps of the program, medians over $runs runs: time (ms), peak RSS after the step (MiB)"
  for ((i = 0; i < runs; i++)); do QT_QPA_PLATFORM=offscreen "$steps" 2>/dev/null; done >"$work/steps"
  awk '{ if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } v[$1, ++c[$1]] = $2; r[$1, c[$1]] = $3 }
    END {
      for (k = 1; k <= n; k++) {
        name = order[k]; m = c[name]
        for (i = 1; i <= m; i++) a[i] = v[name, i]
        for (i = 2; i <= m; i++) { x = a[i]; j = i - 1; while (j > 0 && a[j] > x) { a[j + 1] = a[j]; j-- } a[j + 1] = x }
        t = a[int((m + 1) / 2)]
        for (i = 1; i <= m; i++) a[i] = r[name, i]
        for (i = 2; i <= m; i++) { x = a[i]; j = i - 1; while (j > 0 && a[j] > x) { a[j + 1] = a[j]; j-- } a[j + 1] = x }
        printf "  %-26s %8.2f ms %8.2f MiB\n", name, t / 1000, a[int((m + 1) / 2)] / 1024
      }
    }' "$work/steps"
fi

start_private_display "$work/xvfb.log"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb measure "xcb (Xvfb :$display)"
