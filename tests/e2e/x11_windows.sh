# SPDX-License-Identifier: MIT
# Finding and clicking the program's windows on an X server by their names, with xdotool; sourced
# by the end-to-end session and the screenshot script.

# The first visible window whose name is exactly $1, waiting for it up to 20 s.
window_named() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true
}

# Waits up to 10 s until no visible window is named exactly $1.
wait_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Clicks at a point of a window's client area.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}
