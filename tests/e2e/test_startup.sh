#!/usr/bin/env bash
# Start-up under Xvfb: the question box shows its text; "No" gives the 240x320 window titled
# "Vorlenix" with the loading text during the load and then the title scene; a second copy
# exits with 255; Esc ends with 0; Enter, Right and a click answer the box too; without a
# display the program ends with 255.
# Usage: test_startup.sh <program> <data folder>
set -uo pipefail

program=$(readlink -f "$1")
datadir=$(readlink -f "$2")

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/{game,second,other}/Log.txt; do
    [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

work=$(mktemp -d /tmp/vorlenix-e2e-XXXXXX)
xvfb_pid="" game_pid="" second_pid=""
alive() {
  local pid
  for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}
stop() {  # pids: asked to end, then killed after 2 s
  [ $# -gt 0 ] || return 0
  kill "$@" 2>/dev/null
  for _ in $(seq 20); do
    alive "$@" || break
    sleep 0.1
  done
  kill -9 "$@" 2>/dev/null
}
cleanup() {
  # The games first: pulling the X server from under them is a crash, not a test.
  stop $second_pid $game_pid
  stop $xvfb_pid
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$program" ] || fail "no program at $1"

# A display number nobody uses; the lock file of a racing Xvfb makes it fail and we try the next.
for n in $(seq 90 190); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && DISPLAY=":$n" xwininfo -root >/dev/null 2>&1; then
    export DISPLAY=":$n"
    break
  fi
  xvfb_pid=""
done
[ -n "$xvfb_pid" ] || fail "could not start Xvfb"

# Each copy gets its own working directory with the data linked file by file, and the test its
# own lock folder, so test runs side by side do not meet.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
for dir in game second other; do
  mkdir -p "$work/$dir/data"
  for f in "$datadir"/*; do
    [ -e "$f" ] || continue
    case "$(basename "$f")" in score.dat | debug.txt) continue ;; esac
    ln -s "$f" "$work/$dir/data/"
  done
done

# Waits for a window titled Vorlenix that is not one of the given ids; prints its id.
wait_window() {
  local known=" $* " id
  for _ in $(seq 100); do
    for id in $(xdotool search --name '^Vorlenix$' 2>/dev/null); do
      case "$known" in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
    done
    sleep 0.1
  done
  return 1
}

# Waits (up to 10 s) for a process to end and puts its exit status into $status. (Not run in
# a $(...) subshell: only this shell can collect its children's status.)
wait_exit() {
  local pid=$1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 1
  wait "$pid"
  status=$?
}

size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# Waits for the game's own window: titled Vorlenix and 240x320 (X may give it the box's old id).
wait_game_window() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --name '^Vorlenix$' 2>/dev/null); do
      [ "$(size_of "$id")" = "240x320" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

press() {  # window, key: focus it (there is no window manager) and hold the key briefly
  xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
  sleep 0.2
  xdotool keydown "$2"
  sleep 0.1
  xdotool keyup "$2"
}

# The first stage map file becomes a pipe that we fill only after a look at the screen, so the
# stage load waits there with its loading text up.
feed=""
if [ -f "$datadir/mapdata01.txt" ]; then
  feed="$work/game/data/mapdata01.txt"
  rm "$feed" && mkfifo "$feed"
fi

# 1. The question box, with its text drawn.
(cd "$work/game" && exec "$program" >"$work/game/out.txt" 2>&1) &
game_pid=$!
box=$(wait_window) || fail "no question box appeared"
sleep 0.5
box_size=$(size_of "$box")
[ "$box_size" != "240x320" ] || fail "the question box has the game window's size"
# Text and buttons: a few colours and some dark pixels, on a light face. On a busy machine the
# first paint may come late, so look a few times.
for _ in $(seq 10); do
  import -window "$box" "$work/box.png" 2>/dev/null || fail "cannot take a picture of the question box"
  colours=$(convert "$work/box.png" -format '%k' info:)
  dark=$(convert "$work/box.png" -colorspace Gray -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:)
  [ "$colours" -ge 3 ] && [ "$dark" -ge 100 ] && [ "$dark" -le 8000 ] && break
  sleep 0.3
done
[ "$colours" -ge 3 ] && [ "$dark" -ge 100 ] && [ "$dark" -le 8000 ] ||
  fail "the question box looks blank ($colours colours, $dark dark pixels)"

# 2. "No": the 240x320 window titled Vorlenix.
press "$box" n
game=$(wait_game_window) || fail "no 240x320 game window after answering No"
if [ -n "$feed" ]; then
  sleep 0.5
  import -window "$game" "$work/loading.png" 2>/dev/null || fail "cannot take a picture of the game window"
  white=$(convert "$work/loading.png" -crop 240x20+0+0 -colorspace Gray -threshold 90% \
    -format '%[fx:int(mean*w*h)]' info:)
  [ "$white" -ge 20 ] || fail "no loading text on the screen while the stage loads ($white white pixels)"
  cat "$datadir/mapdata01.txt" >"$feed" &
fi
sleep 1
[ "$(xdotool getwindowname "$game")" = "Vorlenix" ] || fail "the game window is not titled Vorlenix"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after answering No"
import -window "$game" "$work/game.png" 2>/dev/null || fail "cannot take a picture of the game window"
if [ -f "$datadir/title.png" ]; then
  lit=$(convert "$work/game.png" -colorspace Gray -threshold 5% -format '%[fx:int(mean*w*h)]' info:)
  [ "$lit" -ge 100 ] || fail "the game window shows nothing of the title ($lit lit pixels)"
fi

# 3. A second copy meanwhile: its own question answered, it ends with 255 (StartKit's -1).
import -window root "$work/screen.png" 2>/dev/null
(cd "$work/second" && exec "$program" >"$work/second/out.txt" 2>&1) &
second_pid=$!
second_box=$(wait_window "$box" "$game") || fail "the second copy showed no question box"
sleep 0.3
press "$second_box" n
wait_exit "$second_pid" || fail "the second copy did not end"
second_pid=""
[ "$status" = 255 ] || fail "the second copy ended with $status, not 255"
grep -q "another copy" "$work/second/Log.txt" || fail "the second copy's log does not say why it ended"
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended when the second started"

# 4. Esc ends the game with 0.
press "$game" Escape
wait_exit "$game_pid" || fail "Esc did not end the game"
game_pid=""
[ "$status" = 0 ] || fail "the game ended with $status after Esc, not 0"
grep -q "Kit end" "$work/game/Log.txt" || fail "the log has no end line"

# 5. The other ways to answer: Enter takes the focused button (Yes at first, Right moves it to
# No), a click takes the button under the mouse. Yes asks for the 640x480 full screen (without
# a window manager it stays a 640x480 window).
answer_by() {  # how, expected window size
  (cd "$work/other" && exec "$program" >"$work/other/out.txt" 2>&1) &
  game_pid=$!
  local box win
  box=$(wait_window) || fail "$1: no question box appeared"
  sleep 0.3
  xdotool windowfocus --sync "$box" || fail "$1: cannot focus the question box"
  case "$1" in
    enter) xdotool key Return ;;
    right-enter) xdotool key Right; sleep 0.1; xdotool key Return ;;
    click-no)
      local w
      w=$(size_of "$box"); w=${w%x*}
      # The No button sits right of the middle, in the row under the text.
      xdotool mousemove --window "$box" $((w / 2 + 50)) 69 click 1 ;;
  esac
  # SDL may replace the window once while it sets up its renderer: look again after a moment.
  find_sized() {
    win=""
    for _ in $(seq 100); do
      for id in $(xdotool search --name '^Vorlenix$' 2>/dev/null); do
        [ "$(size_of "$id")" = "$1" ] && win=$id && return 0
      done
      sleep 0.1
    done
    return 1
  }
  find_sized "$2" || fail "$1: no $2 window after the answer"
  sleep 1
  find_sized "$2" || fail "$1: the $2 window went away"
  press "$win" Escape
  wait_exit "$game_pid" || fail "$1: Esc did not end the game"
  game_pid=""
  [ "$status" = 0 ] || fail "$1: the game ended with $status after Esc"
}
answer_by enter 640x480
answer_by right-enter 240x320
answer_by click-no 240x320

# 6. No display at all: the question is answered No by itself and the game ends with 255.
rm -f "$work/second/Log.txt"
(cd "$work/second" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$program" >/dev/null 2>&1) &
second_pid=$!
wait_exit "$second_pid" || fail "without a display the game did not end"
second_pid=""
[ "$status" = 255 ] || fail "without a display the game ended with $status, not 255"
grep -q "no display" "$work/second/Log.txt" || fail "without a display the log does not say so"

# VORLENIX_E2E_SHOTS=<folder> keeps the pictures for a look.
[ -n "${VORLENIX_E2E_SHOTS:-}" ] && cp "$work"/*.png "$VORLENIX_E2E_SHOTS"/
echo "PASS: question box, loading text, window, single copy, Esc, the other answers, no display"
