#!/usr/bin/env bash
# The journey under Xvfb, checked by screenshots against the data pictures: question box,
# title, down to the options and back, the ship select with a switch of ship, the fade and the
# sortie into play (Esc ends that copy with 0); then a second copy quits by the title's third
# item with 0.
# Usage: test_journey.sh <program> <data folder>
set -uo pipefail

program=$(readlink -f "$1")
datadir=$(readlink -f "$2")

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/run*/Log.txt; do
    [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  [ -n "${VORLENIX_E2E_SHOTS:-}" ] && cp "$work"/*.png "$VORLENIX_E2E_SHOTS"/ 2>/dev/null
  exit 1
}

work=$(mktemp -d /tmp/vorlenix-e2e-XXXXXX)
xvfb_pid="" game_pid=""
cleanup() {
  for pid in $game_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
  done
  sleep 0.2
  for pid in $game_pid $xvfb_pid; do
    kill -9 "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool xwininfo import convert compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$program" ] || fail "no program at $1"
for f in title.png jikidetect1.png jikidetect2.png syutugeki.png; do
  [ -f "$datadir/$f" ] || fail "no $f in $datadir"
done

# A display number nobody uses; the lock file of a racing Xvfb makes it fail and we try the next.
for n in $(seq 191 290); do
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

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
for dir in run1 run2; do
  mkdir -p "$work/$dir/data"
  for f in "$datadir"/*; do
    [ -e "$f" ] || continue
    case "$(basename "$f")" in score.dat | debug.txt) continue ;; esac
    ln -s "$f" "$work/$dir/data/"
  done
done

# The reference pictures, cut to the playfield.
convert "$datadir/title.png" -crop 240x320+0+0 +repage "$work/ref_title.png"
convert "$datadir/jikidetect1.png" -crop 240x320+0+0 +repage "$work/ref_ship0.png"
convert "$datadir/jikidetect2.png" -crop 240x320+0+0 +repage "$work/ref_ship1.png"

size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

wait_window() {  # a window titled Vorlenix; prints its id
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --name '^Vorlenix$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_game_window() {  # titled Vorlenix and 240x320 (X may give it the box's old id)
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --name '^Vorlenix$' 2>/dev/null); do
      [ "$(size_of "$id")" = "240x320" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

wait_exit() {  # up to 10 s; prints the exit status
  local pid=$1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 1
  wait "$pid"
  echo $?
}

press() {  # window, key: focus it (there is no window manager) and hold the key briefly
  xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
  sleep 0.1
  xdotool keydown "$2"
  sleep 0.1
  xdotool keyup "$2"
  sleep 0.3
}

shot() {  # window, name: a picture of the window's playfield
  import -window "$1" "$work/$2.png" 2>/dev/null || fail "cannot take a picture ($2)"
  convert "$work/$2.png" -crop 240x320+0+0 +repage "$work/$2.png"
}

# Bounding box (WxH+X+Y) of the pixels where two pictures differ clearly; "none" when alike.
diff_box() {
  local box
  box=$(convert "$1" "$2" -compose difference -composite -colorspace Gray -threshold 8% \
    -format '%@' info: 2>/dev/null)
  case "$box" in 0x0*) echo none ;; *) echo "$box" ;; esac
}

# 1 when box (WxH+X+Y or none) lies inside the rectangle x1 y1 x2 y2.
box_inside() {
  [ "$1" = none ] && { echo 1; return; }
  echo "$1" | awk -F'[x+]' -v x1="$2" -v y1="$3" -v x2="$4" -v y2="$5" \
    '{ print ($3 >= x1 && $4 >= y1 && $3 + $1 <= x2 && $4 + $2 <= y2) ? 1 : 0 }'
}

lit_in() {  # picture, x y w h: pixels brighter than 10% in that rectangle
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 10% \
    -format '%[fx:int(mean*w*h)]' info:
}

# The title with its cursor on item n: the picture differs from title.png only at the cursor.
expect_title() {  # name, item
  local box y=$((182 + 32 * $2))
  box=$(diff_box "$work/$1.png" "$work/ref_title.png")
  [ "$box" != none ] || fail "$1: no cursor drawn on the title"
  [ "$(box_inside "$box" 64 "$y" 96 $((y + 32)))" = 1 ] ||
    fail "$1: not the title with the cursor on item $2 (differs at $box)"
}

# The ship select showing ship n: the ship picture, with the red caption over its top rows.
expect_ship() {  # name, ship
  local box
  box=$(diff_box "$work/$1.png" "$work/ref_ship$2.png")
  [ "$box" != none ] || fail "$1: no caption on the ship select"
  [ "$(box_inside "$box" 0 0 240 16)" = 1 ] || fail "$1: not the ship select on ship $2 (differs at $box)"
}

# The sortie: rows 0-199 of the window are a strip of the sortie picture, scrolled. Prints the
# picture row the window starts at, or nothing.
sortie_row() {
  local out rmse row
  convert "$work/$1.png" -crop 240x200+0+0 +repage "$work/strip.png"
  out=$(compare -metric RMSE -subimage-search "$datadir/syutugeki.png" "$work/strip.png" null: 2>&1)
  rmse=$(echo "$out" | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' | head -n 1)
  row=$(echo "$out" | sed -n 's/.*@ *[0-9]*,\([0-9]*\).*/\1/p' | head -n 1)
  [ -n "$rmse" ] && [ -n "$row" ] && awk -v r="$rmse" 'BEGIN { exit !(r < 0.02) }' && echo "$row"
}

start_game() {  # run folder: starts a copy and answers No; sets game and game_pid
  (cd "$work/$1" && exec "$program" >"$work/$1/out.txt" 2>&1) &
  game_pid=$!
  local box
  box=$(wait_window) || fail "$1: no question box appeared"
  sleep 0.5
  press "$box" n
  game=$(wait_game_window) || fail "$1: no 240x320 game window after answering No"
  sleep 1
}

# Run 1: title, options and back, ship select, fade, sortie, play.
start_game run1
shot "$game" title
expect_title title 0

press "$game" Down
shot "$game" title_down
expect_title title_down 1

press "$game" z
shot "$game" options
[ "$(lit_in "$work/options.png" 0 12 32 32)" -gt 0 ] || fail "options: no cursor on the first row"
[ "$(lit_in "$work/options.png" 32 20 120 80)" -gt 50 ] || fail "options: the rows are not drawn"
[ "$(lit_in "$work/options.png" 0 120 240 150)" = 0 ] || fail "options: the title picture still shows"

press "$game" Up
shot "$game" options_back
[ "$(lit_in "$work/options_back.png" 0 76 32 32)" -gt 0 ] || fail "options: Up did not wrap to BACK"
[ "$(lit_in "$work/options_back.png" 0 12 32 32)" = 0 ] || fail "options: the cursor stayed on the first row"

press "$game" z
shot "$game" title_again
expect_title title_again 1

press "$game" Up
press "$game" z
shot "$game" select
expect_ship select 0

press "$game" Right
shot "$game" select_right
expect_ship select_right 1

# The title's Z held into the scene may or may not have counted; one or two presses start the fade.
press "$game" z
shot "$game" fading
if [ "$(box_inside "$(diff_box "$work/fading.png" "$work/ref_ship1.png")" 0 0 240 16)" = 1 ]; then
  press "$game" z
fi

# Up to 8 s: the fade (about 2 s), then the sortie, found by its picture.
sortie_seen="" rows=""
for i in $(seq 80); do
  shot "$game" poll
  row=$(sortie_row poll)
  if [ -n "$row" ]; then
    sortie_seen=1
    rows="$rows $row"
    cp "$work/poll.png" "$work/sortie_$i.png"
  elif [ -n "$sortie_seen" ]; then
    break
  fi
  sleep 0.05
done
[ -n "$sortie_seen" ] || fail "no sortie picture appeared after the ship select"
# The window moves up the picture: the rows found fall.
first=$(echo $rows | awk '{print $1}')
last=$(echo $rows | awk '{print $NF}')
[ "$(echo $rows | wc -w)" -lt 2 ] || [ "$last" -lt "$first" ] || fail "the sortie did not scroll (rows $rows)"

sleep 2
shot "$game" play1
sleep 0.5
shot "$game" play2
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the sortie"
[ -z "$(sortie_row play2)" ] || fail "still the sortie after its 90 frames"
[ "$(diff_box "$work/play1.png" "$work/play2.png")" != none ] || fail "play: the picture does not move"
[ "$(lit_in "$work/play2.png" 0 0 240 320)" -gt 10000 ] || fail "play: the map is not drawn"

press "$game" Escape
status=$(wait_exit "$game_pid") || fail "Esc did not end the game in play"
game_pid=""
[ "$status" = 0 ] || fail "the game ended with $status after Esc in play, not 0"

# Run 2: the title's third item ends the program with 0.
start_game run2
press "$game" Down
press "$game" Down
shot "$game" title_quit
expect_title title_quit 2
press "$game" z
status=$(wait_exit "$game_pid") || fail "the third title item did not end the game"
game_pid=""
[ "$status" = 0 ] || fail "the game ended with $status after the quit item, not 0"

[ -n "${VORLENIX_E2E_SHOTS:-}" ] && cp "$work"/*.png "$VORLENIX_E2E_SHOTS"/
echo "PASS: title, options and back, ship select, fade, sortie, play; quit item"
