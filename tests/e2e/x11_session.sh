#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program on a private X server and uses it like a person would: types two values,
# computes, reads the message, opens the help, moves and closes it, opens it again, and closes
# the program. Then it runs the program again under a window manager (openbox), where the help
# window must belong to the main window: a transient of it, off the taskbar, minimized and
# restored with it. Screenshots of every step go to the screenshot directory.
#
# Usage: x11_session.sh PROGRAM CLOSE_WINDOW_TOOL SCREENSHOT_DIR
# Exit code 77 (skipped) when Xvfb or xdotool is missing.

set -uo pipefail

program=$1
close_tool=$2
shots=$3

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"
for tool in xwininfo xprop import compare openbox; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (x11-utils, imagemagick, openbox)"
done
[ -x "$program" ] || fail "no program at $program"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
wm_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -p "$shots"
rm -f "$shots"/*.png

# A private display on a free number: the server writes the number it took. Wide enough for
# the help window, which lies beyond 1280 pixels on the right.
Xvfb -displayfd 3 -screen 0 1400x1050x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
echo "display $DISPLAY"

# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"

# Prints "x y width height" of a window on the screen.
geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# Checks a window's size exactly and its position within a few pixels (a window manager's frame,
# if there ever is one, may shift the client area a little).
expect_geometry() {
  local what=$1 id=$2 ex=$3 ey=$4 ew=$5 eh=$6
  read -r x y w h < <(geometry "$id")
  echo "$what: ${w}x${h} at $x,$y"
  [ "$w" = "$ew" ] && [ "$h" = "$eh" ] || fail "$what is ${w}x${h}, expected ${ew}x${eh}"
  local dx=$((x - ex)) dy=$((y - ey))
  ((dx >= 0 && dx <= 30 && dy >= 0 && dy <= 30)) || fail "$what is at $x,$y, expected about $ex,$ey"
}


shot() { import -window root "$shots/$1.png"; }

# Number of pixels that differ between the same rectangle (WxH+X+Y) of two screenshots.
changed_pixels() {
  local a=$1 b=$2 rect=$3
  convert "$shots/$a.png" -crop "$rect" +repage "$work/a.png"
  convert "$shots/$b.png" -crop "$rect" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1
}

# Closes the main window as its close box does, and checks that the program ends with exit
# code 0.
close_program() {
  "$close_tool" "$main" || fail "could not ask the main window to close"
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end when its main window was closed"
  wait "$app_pid"
  status=$?
  app_pid=""
  [ "$status" -eq 0 ] || { cat "$work/program.log" >&2; fail "the program ended with exit code $status"; }
}

# The program runs in our users' Russian locale, so numbers show with a decimal comma. glibc
# reads locales compiled into $LOCPATH; without the locale sources the C locale stays.
mkdir -p "$work/locales"
if localedef -c -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" >/dev/null 2>&1 ||
   [ -e "$work/locales/ru_RU.UTF-8/LC_NUMERIC" ]; then
  export LOCPATH="$work/locales" LC_ALL=ru_RU.UTF-8
else
  echo "ru_RU.UTF-8 could not be compiled: running in the C locale"
fi

step "start"
"$program" >"$work/program.log" 2>&1 &
app_pid=$!
main=$(window_named "Зеновар")
[ -n "$main" ] || { cat "$work/program.log" >&2; fail "the main window did not appear"; }
sleep 0.5
expect_geometry "main window" "$main" 407 8 572 665
read -r mx my _ _ < <(geometry "$main")
# The help window is created hidden, with no X window at all until it is first shown.
if xdotool search --name '^Справка$' >/dev/null 2>&1; then fail "a help window exists at start"; fi
shot 01-start

step "type the initial speed and the throw angle"
click "$main" $((344 + 20)) $((272 + 11))   # Edit1
xdotool type --delay 60 "20"
click "$main" $((344 + 20)) $((344 + 11))   # Edit2
xdotool type --delay 60 "30"
sleep 0.3
shot 02-typed
for field in "Edit1 214x23+$((mx + 344))+$((my + 272))" "Edit2 216x23+$((mx + 344))+$((my + 344))"; do
  read -r name rect <<<"$field"
  [ "$(changed_pixels 01-start 02-typed "$rect")" -gt 0 ] || fail "typing into $name showed nothing"
done

step "compute"
click "$main" $((40 + 56)) $((384 + 21))    # Button1 "Вычислить"
box=$(window_named "zenovar")               # the message box carries the program's title
[ -n "$box" ] || fail "no message box after computing"
sleep 0.3
shot 03-message
xdotool key Return
wait_gone "zenovar" || fail "Return did not close the message box"
sleep 0.3
shot 04-results
results="151x151+$((mx + 200))+$((my + 448))"    # Edit3 to Edit7
[ "$(changed_pixels 02-typed 04-results "$results")" -gt 0 ] || fail "no results were written"
import -window root -crop "572x665+$mx+$my" +repage "$shots/main-window.png"

step "help"
click "$main" $((344 + 56)) $((384 + 21))   # Button3 "Справка"
help=$(window_named "Справка")
[ -n "$help" ] || fail "the help window did not appear"
sleep 0.5
expect_geometry "help window" "$help" 739 146 573 446
shot 05-help

xdotool key Escape
sleep 0.5
xwininfo -id "$help" | grep -q IsViewable || fail "Escape closed the help window"

step "move the help window, close it, open it again"
xdotool windowmove "$help" 300 250
sleep 0.5
"$close_tool" "$help" || fail "could not ask the help window to close"
wait_gone "Справка" || fail "the help window did not close"
kill -0 "$app_pid" 2>/dev/null || fail "closing the help window ended the program"
xwininfo -id "$main" | grep -q IsViewable || fail "closing the help window hid the main window"
click "$main" $((344 + 56)) $((384 + 21))
help=$(window_named "Справка")
[ -n "$help" ] || fail "the help button did not show the help window again"
sleep 0.5
expect_geometry "help window shown again" "$help" 300 250 573 446
click "$main" $((344 + 56)) $((384 + 21))   # a second press while it is open
count=$(xdotool search --onlyvisible --name '^Справка$' | wc -l)
[ "$count" -eq 1 ] || fail "$count help windows are open"
shot 06-help-again

step "close the program"
close_program

# ---------------------------------------------------------------------------------------------
# Under a window manager.

# The ICCCM state of a window: Normal, Iconic, or nothing while the window manager has none.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ { print $3 }'; }

# Waits up to 10 s until a window's state is $2.
wait_state() {
  for _ in $(seq 100); do
    [ "$(wm_state "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# Whether a window is mapped (the window manager unmaps the windows it iconifies).
viewable() { xwininfo -id "$1" | grep -q IsViewable; }

# The windows a taskbar shows for the program: those the window manager lists as its clients,
# of the program's process, that do not ask to be left off the taskbar.
taskbar_windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" _NET_WM_PID | grep -q "= $app_pid\$" || continue
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
    echo "$id"
  done
}

# Checks that window $1 (named $2) is a transient of the main window and off the taskbar, and
# that the program has the main window's taskbar button only.
expect_owned() {
  local window=$1 name=$2 owner
  owner=$(xprop -id "$window" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')
  [ -n "$owner" ] && [ $((owner)) -eq $((main)) ] ||
    fail "the $name is not a transient of the main window: $(xprop -id "$window" WM_TRANSIENT_FOR)"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the $name is not kept off the taskbar: $(xprop -id "$window" _NET_WM_STATE)"
  local buttons
  buttons=$(taskbar_windows)
  [ "$(echo "$buttons" | grep -c .)" -eq 1 ] && [ $((buttons)) -eq $((main)) ] ||
    fail "the program would have taskbar buttons for: ${buttons//$'\n'/ } (main window $main)"
}

expect_owned_help() { expect_owned "$help" "help window"; }

# Checks that minimizing the main window in the way $1 names minimizes the help window too and
# that activating the main window, as a taskbar button does, brings both back.
expect_minimized_together() {
  local how=$1 shot_name=$2
  wait_state "$main" Iconic || fail "$how did not minimize the main window"
  wait_state "$help" Iconic || fail "$how minimized the main window but not the help window"
  sleep 0.3
  viewable "$help" && fail "$how left the help window on the screen"
  shot "$shot_name-minimized"
  xdotool windowactivate "$main"
  wait_state "$main" Normal || fail "activating the main window did not restore it ($how)"
  wait_state "$help" Normal || fail "restoring the main window did not restore the help window ($how)"
  sleep 0.5
  viewable "$main" && viewable "$help" || fail "the windows are not both back on the screen ($how)"
  shot "$shot_name-restored"
}

step "start a window manager"
# openbox with its own settings, plus a key for its Iconify action on the focused window.
mkdir -p "$work/config/openbox"
sed 's|<keyboard>|<keyboard><keybind key="A-F9"><action name="Iconify"/></keybind>|' \
  /etc/xdg/openbox/rc.xml >"$work/config/openbox/rc.xml"
XDG_CONFIG_HOME="$work/config" openbox --config-file "$work/config/openbox/rc.xml" \
  >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
  { cat "$work/openbox.log" >&2; fail "openbox did not start"; }

step "start under the window manager and open the help"
"$program" >"$work/program.log" 2>&1 &
app_pid=$!
main=$(window_named "Зеновар")
[ -n "$main" ] || { cat "$work/program.log" >&2; fail "the main window did not appear"; }
wait_state "$main" Normal || fail "the window manager does not manage the main window"
sleep 0.5
click "$main" $((344 + 56)) $((384 + 21))   # Button3 "Справка"
help=$(window_named "Справка")
[ -n "$help" ] || fail "the help window did not appear"
wait_state "$help" Normal || fail "the window manager does not manage the help window"
sleep 0.5
shot 07-wm-help
expect_owned_help

step "minimize the main window, then activate it"
xdotool windowminimize "$main"
expect_minimized_together "minimizing the main window" 08-wm-minimize

step "iconify the main window with the window manager's own action"
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool key alt+F9
expect_minimized_together "the window manager's iconify" 09-wm-iconify

step "close the help window and open it again"
"$close_tool" "$help" || fail "could not ask the help window to close"
wait_gone "Справка" || fail "the help window did not close"
click "$main" $((344 + 56)) $((384 + 21))
help=$(window_named "Справка")
[ -n "$help" ] || fail "the help button did not show the help window again"
wait_state "$help" Normal || fail "the window manager does not manage the help window shown again"
sleep 0.5
expect_owned_help
xdotool windowminimize "$main"
expect_minimized_together "minimizing the main window after the help was shown again" 10-wm-again

step "compute and open the solution under the window manager"
"$close_tool" "$help" || fail "could not ask the help window to close"
wait_gone "Справка" || fail "the help window did not close"
click "$main" $((344 + 20)) $((272 + 11))   # Edit1
xdotool type --delay 60 "20"
click "$main" $((344 + 20)) $((344 + 11))   # Edit2
xdotool type --delay 60 "30"
click "$main" $((40 + 56)) $((384 + 21))    # Button1 "Вычислить"
box=$(window_named "zenovar")
[ -n "$box" ] || fail "no message box after computing under the window manager"
sleep 0.3
xdotool key Return
wait_gone "zenovar" || fail "Return did not close the message box"
click "$main" $((448 + 56)) $((614 + 21))   # "Решение"
solution=$(window_named "Решение")
[ -n "$solution" ] || { shot 11-wm-no-solution; fail "the solution window did not appear"; }
wait_state "$solution" Normal || fail "the window manager does not manage the solution window"
sleep 0.5
shot 11-wm-solution
expect_owned "$solution" "solution window"
xdotool windowminimize "$main"
wait_state "$main" Iconic || fail "minimizing the main window did not minimize it"
wait_state "$solution" Iconic || fail "minimizing the main window left the solution window"
xdotool windowactivate "$main"
wait_state "$solution" Normal || fail "restoring the main window did not restore the solution window"

step "close the program under the window manager"
close_program

echo "screenshots in $shots"
echo "PASS"
