#!/usr/bin/env bash
# Start-up under Xvfb: the question box shows its text; "No" gives the 240x320 window titled
# "Vorlenix" with the loading text during the load and then the title scene; a second copy
# exits with 255; Esc ends with 0; Enter, Right and a click answer the box too; without a
# display the program ends with 255.
# Usage: test_startup.sh <program> <data folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_init "$1" "$2" compare
e2e_start_xvfb
e2e_make_runs game second other

# The first stage map file becomes a pipe that we fill only after a look at the screen, so the
# stage load waits there with its loading text up.
feed=""
if [ -f "$datadir/mapdata01.txt" ]; then
  feed="$work/game/data/mapdata01.txt"
  rm "$feed" && mkfifo "$feed"
fi

# Text and buttons: a few colours and some dark pixels, on a light face. The first paint may
# come late, so look until it is there.
box_drawn() {  # window
  import -window "$1" "$work/box.png" 2>/dev/null || return 1
  colours=$(convert "$work/box.png" -format '%k' info:)
  dark=$(convert "$work/box.png" -colorspace Gray -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:)
  [ "$colours" -ge 3 ] && [ "$dark" -ge 100 ] && [ "$dark" -le 8000 ]
}

# The loading text: white pixels in the top rows.
loading_shown() {  # window
  import -window "$1" "$work/loading.png" 2>/dev/null || return 1
  white=$(convert "$work/loading.png" -crop 240x20+0+0 -colorspace Gray -threshold 90% \
    -format '%[fx:int(mean*w*h)]' info:)
  [ "$white" -ge 20 ]
}

# The title: some lit pixels, and (when the load was held) no longer the loading screen.
title_shown() {  # window
  import -window "$1" "$work/game.png" 2>/dev/null || return 1
  if [ -n "$feed" ]; then
    changed=$(compare -metric AE "$work/loading.png" "$work/game.png" null: 2>&1)
    [ "${changed%% *}" != 0 ] || return 1
  fi
  lit=$(convert "$work/game.png" -colorspace Gray -threshold 5% -format '%[fx:int(mean*w*h)]' info:)
  [ "$lit" -ge 100 ]
}

# 1. The question box, with its text drawn.
e2e_launch game
game_pid=$e2e_pid
box=$(e2e_wait_box "$game_pid") || fail "no question box appeared"
box_size=$(e2e_size_of "$box")
[ "$box_size" != "240x320" ] || fail "the question box has the game window's size"
colours=0 dark=0
e2e_poll box_drawn "$box" || fail "the question box looks blank ($colours colours, $dark dark pixels)"

# 2. "No": the 240x320 window titled Vorlenix.
e2e_press "$box" n
game=$(e2e_wait_window "$game_pid" 240x320) || fail "no 240x320 game window after answering No"
if [ -n "$feed" ]; then
  white=0
  e2e_poll loading_shown "$game" ||
    fail "no loading text on the screen while the stage loads ($white white pixels)"
  cat "$datadir/mapdata01.txt" >"$feed" &
  e2e_pids="$e2e_pids $!"
fi
if [ -f "$datadir/title.png" ]; then
  lit=0
  e2e_poll title_shown "$game" || fail "the game window shows nothing of the title ($lit lit pixels)"
else
  import -window "$game" "$work/game.png" 2>/dev/null || fail "cannot take a picture of the game window"
fi
[ "$(xdotool getwindowname "$game")" = "Vorlenix" ] || fail "the game window is not titled Vorlenix"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after answering No"

# 3. A second copy meanwhile: its own question answered, it ends with 255 (StartKit's -1).
import -window root "$work/screen.png" 2>/dev/null
e2e_launch second
second_pid=$e2e_pid
second_box=$(e2e_wait_box "$second_pid") || fail "the second copy showed no question box"
e2e_press "$second_box" n
e2e_wait_exit "$second_pid" || fail "the second copy did not end"
[ "$status" = 255 ] || fail "the second copy ended with $status, not 255"
grep -q "another copy" "$work/second/Log.txt" || fail "the second copy's log does not say why it ended"
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended when the second started"

# 4. Esc ends the game with 0.
e2e_press "$game" Escape
e2e_wait_exit "$game_pid" || fail "Esc did not end the game"
[ "$status" = 0 ] || fail "the game ended with $status after Esc, not 0"
grep -q "Kit end" "$work/game/Log.txt" || fail "the log has no end line"

# 5. The other ways to answer: Enter takes the focused button (Yes at first, Right moves it to
# No), a click takes the button under the mouse, also one that comes with the focus. Yes asks
# for the 640x480 full screen (without a window manager it stays a 640x480 window).
click_no() {  # box: the No button sits right of the middle, in the row under the text
  local w
  w=$(e2e_size_of "$1"); w=${w%x*}
  xdotool mousemove --window "$1" $((w / 2 + 50)) 69 click 1
}
answer_by() {  # how, expected window size
  rm -f "$work/other/Log.txt"
  e2e_launch other
  local pid=$e2e_pid box win
  box=$(e2e_wait_box "$pid") || fail "$1: no question box appeared"
  e2e_focus "$box"
  case "$1" in
    enter) xdotool key Return ;;
    right-enter) xdotool key Right; sleep 0.1; xdotool key Return ;;
    click-no) click_no "$box" ;;
    click-with-focus)
      # The focus and the click reach the box together (as a window manager's click-to-focus
      # does, or a busy machine): the click still answers.
      kill -STOP "$pid"
      e2e_focus "$(xwininfo -root | awk '/Window id:/ {print $4}')"
      e2e_focus "$box"
      click_no "$box"
      kill -CONT "$pid" ;;
  esac
  win=$(e2e_wait_window "$pid" "$2") || fail "$1: no $2 window after the answer"
  # SDL may replace the window once while it sets up its renderer; once the kit logs its
  # renderer, the window it has is the one it keeps.
  e2e_poll e2e_log_has other "Video: driver" || fail "$1: the game set up no renderer"
  win=$(e2e_wait_window "$pid" "$2") || fail "$1: the $2 window went away"
  e2e_press "$win" Escape
  e2e_wait_exit "$pid" || fail "$1: Esc did not end the game"
  [ "$status" = 0 ] || fail "$1: the game ended with $status after Esc"
}
answer_by enter 640x480
answer_by right-enter 240x320
answer_by click-no 240x320
answer_by click-with-focus 240x320

# 6. No display at all: the question is answered No by itself and the game ends with 255.
rm -f "$work/second/Log.txt"
e2e_launch second env -u DISPLAY -u WAYLAND_DISPLAY
second_pid=$e2e_pid
e2e_wait_exit "$second_pid" || fail "without a display the game did not end"
[ "$status" = 255 ] || fail "without a display the game ended with $status, not 255"
grep -q "no display" "$work/second/Log.txt" || fail "without a display the log does not say so"

e2e_keep_shots
echo "PASS: question box, loading text, window, single copy, Esc, the other answers, no display"
