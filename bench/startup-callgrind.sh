#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up in instructions (callgrind: exact and reproducible, unlike times on a shared machine),
# from exec to the end of the main window's first paint and on to the process's end, beside the
# floor program, on Qt's offscreen platform and on an X server (a private Xvfb of 1280 x 1024 that
# the script starts and stops); on X, the program's side only.
#
#   bench/startup-callgrind.sh [build-dir] [callgrind-dir]    (defaults: build/release, a temporary
#                                                              folder removed at the end)
#
# For each platform it prints
#   - the whole process of startup_zenovar (the program's own start-up, bench/startup_zenovar.cpp)
#     and of floor_window, and their ratio: the figure start-up is judged by;
#   - the same start-ups taken apart, step by step (startup_steps and floor_window --steps, each
#     step a callgrind dump of its own: bench/callgrind_steps.h), the floor's steps beside the
#     program's: loading (exec to main: the dynamic linker and static initialisers),
#     application (the application object and the platform), set_up (title, icon, separators,
#     Qt's translations), font_database (Qt's font database, filled once by either, here made a
#     step of its own so it shows apart), main_window / window, help_window, show (the window made
#     and mapped), event_loop (to the end of the first paint), and the rest (windows deleted,
#     the application object, exit).
# With a callgrind folder given, the dumps are kept there for callgrind_annotate.
set -euo pipefail

build=${1:-build/release}
keep=${2:-}
cd "$(dirname "$0")/.."
for exe in floor_window startup_zenovar startup_steps; do
  [ -x "$build/bench/$exe" ] || { echo "startup-callgrind: $build/bench/$exe is not built" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "startup-callgrind: needs valgrind" >&2; exit 1; }

# shellcheck source=private_display.sh
source bench/private_display.sh
work=$(mktemp -d)
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
out=${keep:-$work/callgrind}
mkdir -p "$out"
# Figures written with a decimal point in any locale; the programs measured keep the caller's.
awk() { LC_ALL=C command awk "$@"; }

# Runs $2... under callgrind with its dumps as $out/$1[.N]; prints nothing.
profile() {
  local name=$1
  shift
  rm -f "$out/$name" "$out/$name".*
  valgrind --tool=callgrind --callgrind-out-file="$out/$name" "$@" >/dev/null 2>"$work/err" || {
    echo "startup-callgrind: $* failed:" >&2; cat "$work/err" >&2; exit 1; }
}

total() { awk '/^summary:/ { print $2 }' "$1"; }

# The whole run of $1: its dumps added up (a program that marks steps dumps in parts).
whole() {
  local part sum=0
  for part in "$out/$1" "$out/$1".*; do
    [ -e "$part" ] && sum=$((sum + $(total "$part")))
  done
  echo "$sum"
}

# "step instructions" per dump of a run, in order, the last one named "rest".
steps() {
  local name=$1 n=1
  while [ -e "$out/$name.$n" ]; do
    echo "$(sed -n 's/^desc: Trigger: Client Request: //p' "$out/$name.$n") $(total "$out/$name.$n")"
    n=$((n + 1))
  done
  echo "rest $(total "$out/$name")"
}

measure() {
  local platform=$1
  echo "== $platform"
  profile "$platform.floor" "$build/bench/floor_window"
  profile "$platform.program" "$build/bench/startup_zenovar"
  local floor program
  floor=$(whole "$platform.floor")
  program=$(whole "$platform.program")
  awk -v f="$floor" -v p="$program" 'BEGIN {
    printf "  whole process: floor %.2f million, program %.2f million, ratio %.3f (%+.2f million)\n",
      f / 1e6, p / 1e6, p / f, (p - f) / 1e6 }'

  profile "$platform.floor-steps" "$build/bench/floor_window" --steps
  profile "$platform.program-steps" "$build/bench/startup_steps"
  steps "$platform.floor-steps" >"$work/floor"
  steps "$platform.program-steps" >"$work/program"
  printf '  %-14s %14s %14s %14s\n' step "floor (M)" "program (M)" "difference"
  # The steps of both in the program's order; a step one of them lacks counts 0 there. The
  # floor's "window" (a widget and a label) stands beside the program's "main_window".
  awk 'NR == FNR { sub(/^window /, "main_window "); floor[$1] = $2; next }
       { order[++n] = $1; program[$1] = $2 }
       END {
         for (i = 1; i <= n; i++) {
           s = order[i]; f = floor[s] + 0; p = program[s]
           printf "  %-14s %14.2f %14.2f %+14.2f\n", s, f / 1e6, p / 1e6, (p - f) / 1e6
           tf += f; tp += p
           if (s == "main_window" || s == "help_window" || s == "show") { wf += f; wp += p }
         }
         printf "  %-14s %14.2f %14.2f %+14.2f   (main_window to show)\n", "windows", wf / 1e6, wp / 1e6, (wp - wf) / 1e6
         printf "  %-14s %14.2f %14.2f %+14.2f\n", "all", tf / 1e6, tp / 1e6, (tp - tf) / 1e6
       }' "$work/floor" "$work/program"
}

QT_QPA_PLATFORM=offscreen measure offscreen

start_private_display "$work/xvfb.log"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb measure xcb
