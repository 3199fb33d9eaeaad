#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the screenshots in docs/ from the real program: a private Xvfb with the openbox window
# manager, the Russian locale, the values typed and the buttons clicked as a user does. For each
# throw the main window (its client area) after the compute, and the solution window; for a
# compute that fails, the solution window alone.
#
#   scripts/screenshots.sh [build-dir] [out-dir]     (defaults: build/release, docs)
#
# Needs Xvfb, openbox, xdotool, x11-utils and imagemagick (scripts/setup.sh installs them).
set -euo pipefail

build=${1:-build/release}
out=${2:-docs}
cd "$(dirname "$0")/.."
program="$build/src/app/zenovar"
[ -x "$program" ] || { echo "screenshots: $program is not built" >&2; exit 1; }
for tool in Xvfb openbox xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
  for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1400x1050x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "screenshots: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

mkdir -p "$work/locales"
localedef -c -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" >/dev/null 2>&1 || true
[ -e "$work/locales/ru_RU.UTF-8/LC_NUMERIC" ] || { echo "screenshots: no ru_RU.UTF-8" >&2; exit 1; }

# shellcheck source=../tests/e2e/x11_windows.sh
source tests/e2e/x11_windows.sh

# shoot NAME SECOND_LIST_STEPS VALUE1 VALUE2 [failure]: the second list moved down by
# SECOND_LIST_STEPS entries from its start (the throw angle), the two values typed, computed, the
# verdict (or, with "failure", the error box) closed.
shoot() {
  local name=$1 steps=$2 value1=$3 value2=$4 failure=${5:-}
  LOCPATH="$work/locales" LC_ALL=ru_RU.UTF-8 "$program" >"$work/program.log" 2>&1 &
  app_pid=$!
  local main
  main=$(window_named "Зеновар")
  [ -n "$main" ] || { cat "$work/program.log" >&2; echo "screenshots: no main window" >&2; exit 1; }
  sleep 0.5
  if [ "$steps" -gt 0 ]; then
    click "$main" $((40 + 100)) $((344 + 11))    # ComboBox2's text
    for _ in $(seq "$steps"); do xdotool key Down; sleep 0.1; done
  fi
  click "$main" $((344 + 20)) $((272 + 11))      # Edit1
  xdotool type --delay 40 "$value1"
  click "$main" $((344 + 20)) $((344 + 11))      # Edit2
  xdotool type --delay 40 "$value2"
  click "$main" $((40 + 56)) $((384 + 21))       # Вычислить
  [ -n "$(window_named zenovar)" ] || { echo "screenshots: no verdict or error box" >&2; exit 1; }
  sleep 0.3
  xdotool key Return
  wait_gone "zenovar"
  sleep 0.5
  [ -n "$failure" ] || import -window "$main" "$out/throw-$name.png"
  click "$main" $((448 + 56)) $((614 + 21))      # Решение
  local solution
  solution=$(window_named "Решение")
  if [ -n "$solution" ]; then
    sleep 0.5
    import -window "$solution" "$out/solution-$name.png"
  else
    echo "screenshots: no solution window for $name" >&2
  fi
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "$name"
}

shoot typical 0 20 30
shoot range 2 20 30
shoot vertical 0 "9,8" 90
shoot satellite 0 8000 45
shoot failure 2 20 100 failure

# The README's picture of the main window is the typical throw.
cp "$out/throw-typical.png" "$out/screenshot.png"
