#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program on a private X server and uses it like a person would: types two values,
# computes, reads the message, opens the help, moves and closes it, opens it again, and closes
# the program. Then it runs the program again under a window manager (openbox), where the help
# window must belong to the main window: a transient of it, off the taskbar, minimized and
# restored with it. Last, under openbox on the screens schools have (1280 x 1024, 1024 x 768):
# the main window at its stored place, the help window whole on the screen, the solution window
# beside the main window and clear of its controls each time it is shown (and over the
# maximized main window, clear of them too), Escape closing it, the boxes as dialogs that
# minimizing does not take off the screen, a compute with typed text in a list asking for a
# quantity, and no control of the main window made a native window of its own; and on the
# screens smaller than the window (1024 x 600, 800 x 600, 1920 x 1080 at twice the scale): the
# frame whole on the screen and as high as it, the controls below the results reached by
# scrolling. Screenshots of every step go to the screenshot directory.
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

# A private display of $1 (WIDTHxHEIGHT) pixels on a free number: the server writes the number
# it took. -noreset: by default the server resets when its last client leaves, and a client
# connecting during that reset is refused (openbox started just after the check below would be).
start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb gave no display number"
  export DISPLAY=":$(head -1 "$work/display")"
  # Clients connect once the server answers on its socket (a server just ended may still have
  # been removing its own).
  for _ in $(seq 100); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
  done
  xprop -root >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
  echo "display $DISPLAY, $1"
}

# Wide enough for the help window at its stored place, whose right edge lies beyond 1280 pixels.
start_display 1400x1050
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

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
  # For the programs started from here; this shell itself cannot load it (it reads LOCPATH
  # from its own start-up environment) and would warn.
  { export LOCPATH="$work/locales" LC_ALL=ru_RU.UTF-8; } 2>/dev/null
else
  echo "ru_RU.UTF-8 could not be compiled: running in the C locale"
fi

# Types the initial speed 20 into Edit1 and the throw angle 30 into Edit2 of the main window.
type_speed_and_angle() {
  click "$main" $((344 + 20)) $((272 + 11))   # Edit1
  xdotool type --delay 60 "20"
  click "$main" $((344 + 20)) $((344 + 11))   # Edit2
  xdotool type --delay 60 "30"
}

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
type_speed_and_angle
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

# openbox with its own settings, plus keys for its Iconify and Maximize actions on the focused
# window.
start_openbox() {
  mkdir -p "$work/config/openbox"
  sed 's|<keyboard>|<keyboard><keybind key="A-F9"><action name="Iconify"/></keybind><keybind key="A-F10"><action name="Maximize"/></keybind>|' \
    /etc/xdg/openbox/rc.xml >"$work/config/openbox/rc.xml"
  XDG_CONFIG_HOME="$work/config" openbox --config-file "$work/config/openbox/rc.xml" \
    >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
    cat "$work/openbox.log" "$work/xvfb.log" >&2
    kill -0 "$xvfb_pid" 2>/dev/null || echo "the X server has ended" >&2
    fail "openbox did not start"
  }
}

step "start a window manager"
start_openbox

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
type_speed_and_angle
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

# ---------------------------------------------------------------------------------------------
# Under the window manager on smaller screens.

# The frame of a managed window, "x y width height": its client area widened by the window
# manager's frame extents.
frame_geometry() {
  local x y w h l r t b
  read -r x y w h < <(geometry "$1")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# How many native child windows the program made inside a window.
native_children() { xwininfo -id "$1" -children | awk '/ child(ren)?[.:]$/ { print $1; exit }'; }

expect_no_native_children() {
  local count
  count=$(native_children "$main")
  [ "$count" = 0 ] || fail "$1: the main window's controls are $count native windows"
}

# Whether rectangles "x y w h" $1..$4 and $5..$8 share a pixel.
overlap() {
  (($1 < $5 + $7 && $5 < $1 + $3 && $2 < $6 + $8 && $6 < $2 + $4))
}

# The main window's lists, value fields, buttons and result fields, in its client area.
main_controls=(
  "40 272 285 23" "40 344 285 23" "40 384 112 42" "344 272 214 23" "344 344 216 23"
  "200 448 151 23" "200 480 151 23" "200 512 151 23" "200 544 151 23" "200 576 151 23"
  "192 384 112 42" "344 384 112 42" "328 614 112 42" "448 614 112 42"
)

# Checks that the solution window lies whole on the screen, clear of every control of the main
# window and of its title bar (with the window manager's buttons), wherever it lies.
expect_clear_of_controls() {
  local what=$1 sx sy sw sh fx fy fw mx my cx cy cw ch control
  read -r sx sy sw sh < <(frame_geometry "$solution")
  read -r fx fy fw _ < <(frame_geometry "$main")
  read -r mx my _ _ < <(geometry "$main")
  echo "$what: solution window frame ${sw}x${sh} at $sx,$sy"
  ((sx >= 0 && sy >= 0 && sx + sw <= width && sy + sh <= height)) ||
    fail "$what: the solution window is not whole on the ${width}x${height} screen"
  for control in "${main_controls[@]}" "$((fx - mx)) $((fy - my)) $fw $((my - fy))"; do
    read -r cx cy cw ch <<<"$control"
    overlap "$sx" "$sy" "$sw" "$sh" $((mx + cx)) $((my + cy)) "$cw" "$ch" &&
      fail "$what: the solution window covers the control at $control of the main window"
  done
  return 0
}

# Checks that the solution window lies whole on the screen, beside the main window (clear of its
# frame, so of its controls) and clear of every control.
expect_beside_main() {
  local what=$1 sx sy sw sh fx fy fw fh
  expect_clear_of_controls "$what"
  read -r sx sy sw sh < <(frame_geometry "$solution")
  read -r fx fy fw fh < <(frame_geometry "$main")
  echo "$what: main window frame ${fw}x${fh} at $fx,$fy"
  overlap "$sx" "$sy" "$sw" "$sh" "$fx" "$fy" "$fw" "$fh" &&
    fail "$what: the solution window lies over the main window"
  return 0
}

# Checks that a box is a modal dialog without minimize and maximize buttons as far as the
# program can say so, and that openbox allows neither maximizing nor resizing it.
expect_dialog_box() {
  local box=$1 hints flags functions decorations
  xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG' ||
    fail "the box is not a dialog: $(xprop -id "$box" _NET_WM_WINDOW_TYPE)"
  xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
    fail "the box is not modal: $(xprop -id "$box" _NET_WM_STATE)"
  hints=$(xprop -id "$box" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
  read -r flags functions decorations _ <<<"$hints"
  # Functions (flag 1): all (1), minimize (8), maximize (16); decorations (flag 2): all (1),
  # minimize (32), maximize (64).
  ((!(flags & 1) || !(functions & (1 | 8 | 16)))) ||
    fail "the box offers minimize or maximize in its Motif hints: $hints"
  ((!(flags & 2) || !(decorations & (1 | 32 | 64)))) ||
    fail "the box asks for minimize or maximize buttons in its Motif hints: $hints"
  xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -qE 'MAXIMIZE|RESIZE' &&
    fail "the window manager lets the box be maximized or resized: $(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)"
  echo "box: $(xprop -id "$box" _NET_WM_WINDOW_TYPE); Motif hints $hints"
}

# A fresh X server of $width x $height pixels with openbox, and the program on it at a scale of
# $2 ($1 names the session in messages); $main is its main window, managed by openbox.
start_under_openbox() {
  local name=$1 scale=$2
  step "$name: start the program under the window manager"
  kill "$wm_pid" "$xvfb_pid" 2>/dev/null
  wait "$wm_pid" "$xvfb_pid" 2>/dev/null
  wm_pid=""
  xvfb_pid=""
  start_display "${width}x${height}"
  start_openbox
  local scaling=()
  [ "$scale" -ne 1 ] && scaling=(QT_SCALE_FACTOR="$scale")
  env "${scaling[@]}" "$program" >"$work/program.log" 2>&1 &
  app_pid=$!
  main=$(window_named "Зеновар")
  [ -n "$main" ] || {
    cat "$work/program.log" "$work/xvfb.log" "$work/openbox.log" >&2
    kill -0 "$xvfb_pid" 2>/dev/null || echo "the X server has ended" >&2
    fail "$name: the main window did not appear"
  }
  wait_state "$main" Normal || fail "$name: the window manager does not manage the main window"
  sleep 0.5
}

# One session of the program under openbox on a screen of $1 x $2 pixels.
screen_session() {
  width=$1
  height=$2
  local name="${width}x${height}" hx hy hw hh ex ey fx fy fw
  start_under_openbox "$name" 1
  expect_no_native_children "$name, at start"
  read -r fx fy _ _ < <(frame_geometry "$main")
  [ "$fx" -eq 407 ] && [ "$fy" -eq 8 ] || fail "$name: the main window's frame is at $fx,$fy, not 407,8"

  step "$name: the help window whole on the screen"
  click "$main" $((344 + 56)) $((384 + 21))   # Button3 "Справка"
  help=$(window_named "Справка")
  [ -n "$help" ] || fail "$name: the help window did not appear"
  wait_state "$help" Normal || fail "$name: the window manager does not manage the help window"
  sleep 0.5
  read -r hx hy hw hh < <(frame_geometry "$help")
  # At its stored place (739, 146) moved the least distance that keeps the frame on the screen.
  ex=$((739 + hw <= width ? 739 : width - hw))
  ey=$((146 + hh <= height ? 146 : height - hh))
  echo "$name: help window frame ${hw}x${hh} at $hx,$hy"
  [ "$hx" -eq "$ex" ] && [ "$hy" -eq "$ey" ] ||
    fail "$name: the help window's frame is at $hx,$hy, expected $ex,$ey"
  shot "$name-help"
  expect_no_native_children "$name, with the help window"
  "$close_tool" "$help" || fail "could not ask the help window to close"
  wait_gone "Справка" || fail "$name: the help window did not close"
  click "$main" $((344 + 56)) $((384 + 21))
  help=$(window_named "Справка")
  [ -n "$help" ] || fail "$name: the help window did not show again"
  sleep 0.5
  expect_no_native_children "$name, with the help window shown again"
  "$close_tool" "$help" || fail "could not ask the help window to close"
  wait_gone "Справка" || fail "$name: the help window did not close"

  step "$name: a box is a dialog that minimizing does not take off the screen"
  type_speed_and_angle
  click "$main" $((40 + 56)) $((384 + 21))    # Button1 "Вычислить"
  box=$(window_named "zenovar")
  [ -n "$box" ] || fail "$name: no message box after computing"
  wait_state "$box" Normal || fail "$name: the window manager does not manage the box"
  sleep 0.3
  expect_dialog_box "$box"
  # openbox offers minimize on every dialog; chosen, it would take the whole program away.
  xdotool windowminimize "$box"
  sleep 1
  wait_state "$box" Normal && viewable "$box" || fail "$name: minimizing the box hid it"
  wait_state "$main" Normal && viewable "$main" || fail "$name: minimizing the box hid the program"
  shot "$name-box"
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
  wait_gone "zenovar" || fail "$name: Return did not close the box"

  step "$name: the solution window beside the main window"
  click "$main" $((448 + 56)) $((614 + 21))   # "Решение"
  solution=$(window_named "Решение")
  [ -n "$solution" ] || fail "$name: the solution window did not appear"
  wait_state "$solution" Normal || fail "$name: the window manager does not manage the solution"
  sleep 0.5
  expect_beside_main "$name"
  shot "$name-solution"
  expect_no_native_children "$name, with the solution window"
  xdotool windowactivate --sync "$solution"
  xdotool key Escape
  wait_gone "Решение" || fail "$name: Escape did not close the solution window"

  step "$name: shown again beside the main window where it is now"
  xdotool windowmove --sync "$main" 0 0
  sleep 0.5
  click "$main" $((448 + 56)) $((614 + 21))
  solution=$(window_named "Решение")
  [ -n "$solution" ] || fail "$name: the solution window did not appear again"
  wait_state "$solution" Normal || fail "$name: the window manager does not manage the solution"
  sleep 0.5
  expect_beside_main "$name, the main window moved"
  read -r fx _ fw _ < <(frame_geometry "$main")
  read -r sx _ _ _ < <(frame_geometry "$solution")
  [ "$sx" -eq $((fx + fw + 8)) ] || fail "$name: the solution window is not to the main window's right"
  shot "$name-solution-moved"
  expect_no_native_children "$name, with the solution window shown again"
  "$close_tool" "$solution" || fail "could not ask the solution window to close"
  wait_gone "Решение" || fail "$name: the solution window did not close"

  if [ "$width" -eq 1024 ]; then
    step "$name: the solution window over the maximized main window, clear of its controls"
    xdotool windowactivate --sync "$main"
    xdotool key alt+F10
    for _ in $(seq 50); do
      xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT && break
      sleep 0.1
    done
    sleep 0.5
    click "$main" $((448 + 56)) $((614 + 21))
    solution=$(window_named "Решение")
    [ -n "$solution" ] || fail "$name: the solution window did not appear over the maximized window"
    wait_state "$solution" Normal || fail "$name: the window manager does not manage the solution"
    sleep 0.5
    expect_clear_of_controls "$name, maximized"
    shot "$name-maximized-solution"
    "$close_tool" "$solution" || fail "could not ask the solution window to close"
    wait_gone "Решение" || fail "$name: the solution window did not close"
    xdotool windowactivate --sync "$main"
    xdotool key alt+F10   # openbox's Maximize toggles
    sleep 0.5
  fi

  step "$name: a list holding typed text asks for a quantity"
  click "$main" $((40 + 100)) $((272 + 11))   # ComboBox1's text
  xdotool key ctrl+a
  xdotool type --delay 60 "x"
  click "$main" $((40 + 56)) $((384 + 21))    # Button1 "Вычислить"
  box=$(window_named "zenovar")
  [ -n "$box" ] || fail "$name: a compute with typed text in a list said nothing"
  sleep 0.3
  shot "$name-choose"
  xdotool key Return
  wait_gone "zenovar" || fail "$name: Return did not close the box"

  close_program
}

# One session on a screen smaller than the main window, $1 x $2 device pixels at a scale of $3:
# the frame whole on the screen and as high as it, the values typed and computed at the top, the
# client area scrolled down with the wheel to «Решение», which opens the solution window.
small_screen_session() {
  width=$1
  height=$2
  local scale=$3 name="${1}x${2}" fx fy fw fh mx my cw ch offset x y
  [ "$scale" -ne 1 ] && name="$name-scale-$scale"
  start_under_openbox "$name" "$scale"
  read -r fx fy fw fh < <(frame_geometry "$main")
  echo "$name: main window frame ${fw}x${fh} at $fx,$fy"
  ((fx >= 0 && fy >= 0 && fx + fw <= width && fy + fh <= height)) ||
    fail "$name: the main window's frame is not whole on the screen"
  # As high as the screen (at twice the scale, the frame's odd device pixels may round one off).
  ((height - fh < scale)) || fail "$name: the main window's frame is $fh high, not the screen's $height"
  shot "$name-start"

  step "$name: compute at the top, then scroll down to «Решение»"
  click "$main" $(((344 + 20) * scale)) $(((272 + 11) * scale))   # Edit1
  xdotool type --delay 60 "20"
  click "$main" $(((344 + 20) * scale)) $(((344 + 11) * scale))   # Edit2
  xdotool type --delay 60 "30"
  click "$main" $(((40 + 56) * scale)) $(((384 + 21) * scale))    # Button1 "Вычислить"
  box=$(window_named "zenovar")
  [ -n "$box" ] || fail "$name: no message box after computing"
  sleep 0.3
  xdotool key Return
  wait_gone "zenovar" || fail "$name: Return did not close the box"
  # The wheel over the window's left margin, beside the controls, down to the bottom.
  xdotool mousemove --window "$main" $((8 * scale)) $((200 * scale))
  for _ in $(seq 15); do xdotool click 5; done
  sleep 0.5
  shot "$name-scrolled"
  read -r mx my cw ch < <(geometry "$main")
  offset=$((665 - ch / scale))   # the client area scrolled to its bottom, in its own pixels
  x=$(((448 + 56) * scale))
  y=$(((614 + 21 - offset) * scale))
  ((y > 0 && y < ch)) || fail "$name: «Решение» is not in the window once scrolled (y $y)"
  click "$main" "$x" "$y"
  solution=$(window_named "Решение")
  [ -n "$solution" ] || { shot "$name-no-solution"; fail "$name: «Решение» could not be reached"; }
  wait_state "$solution" Normal || fail "$name: the window manager does not manage the solution"
  sleep 0.5
  read -r fx fy fw fh < <(frame_geometry "$solution")
  ((fx >= 0 && fy >= 0 && fx + fw <= width && fy + fh <= height)) ||
    fail "$name: the solution window is not whole on the screen"
  shot "$name-solution"
  "$close_tool" "$solution" || fail "could not ask the solution window to close"
  wait_gone "Решение" || fail "$name: the solution window did not close"
  close_program
}

screen_session 1280 1024
screen_session 1024 768
small_screen_session 1024 600 1
small_screen_session 800 600 1
small_screen_session 1920 1080 2

echo "screenshots in $shots"
echo "PASS"
