# SPDX-License-Identifier: MIT
# A private X server for the start-up benchmarks, sourced by scripts/bench-startup.sh and
# bench/startup-callgrind.sh. The caller kills $xvfb_pid when it ends (its cleanup trap).

xvfb_pid=""

# Starts Xvfb with one 1280 x 1024 screen on the first free display from :90, its output in $1;
# sets $display to the display's number, or exits when the server does not start.
start_private_display() {
  local log=$1
  display=90
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && return 0
    sleep 0.05
  done
  echo "$(basename "$0"): Xvfb did not start" >&2
  cat "$log" >&2
  exit 1
}
