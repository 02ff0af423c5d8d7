#!/usr/bin/env bash
# The journey under Xvfb, checked by screenshots against the data pictures: question box,
# title, down to the options and back, the ship select with a switch of ship, the fade and the
# sortie into play (Esc ends that copy with 0); then a second copy quits by the title's third
# item with 0.
# Usage: test_journey.sh <program> <data folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_init "$1" "$2" compare
for f in title.png jikidetect1.png jikidetect2.png syutugeki.png; do
  [ -f "$datadir/$f" ] || fail "no $f in $datadir"
done
e2e_start_xvfb
e2e_make_runs run1 run2

# The reference pictures, cut to the playfield.
convert "$datadir/title.png" -crop 240x320+0+0 +repage "$work/ref_title.png"
convert "$datadir/jikidetect1.png" -crop 240x320+0+0 +repage "$work/ref_ship0.png"
convert "$datadir/jikidetect2.png" -crop 240x320+0+0 +repage "$work/ref_ship1.png"
convert "$datadir/syutugeki.png" -crop 96x640+0+0 +repage "$work/ref_sortie_left.png"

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

# Each check below looks at a fresh picture of the window and says in $why what it saw wrong;
# expect retries it until the game has caught up with the key just pressed.
expect() {  # check, arguments...
  why="$1: never checked"
  e2e_poll "$@" || fail "$why"
}

# The title with its cursor on item n: the picture differs from title.png only at the cursor.
title_on() {  # name, item
  local box y=$((182 + 32 * $2))
  shot "$game" "$1"
  box=$(diff_box "$work/$1.png" "$work/ref_title.png")
  [ "$box" != none ] || { why="$1: no cursor drawn on the title"; return 1; }
  [ "$(box_inside "$box" 64 "$y" 96 $((y + 32)))" = 1 ] ||
    { why="$1: not the title with the cursor on item $2 (differs at $box)"; return 1; }
}

# The ship select showing ship n: the ship picture, with the red caption over its top rows.
ship_on() {  # name, ship
  local box
  shot "$game" "$1"
  box=$(diff_box "$work/$1.png" "$work/ref_ship$2.png")
  [ "$box" != none ] || { why="$1: no caption on the ship select"; return 1; }
  [ "$(box_inside "$box" 0 0 240 16)" = 1 ] ||
    { why="$1: not the ship select on ship $2 (differs at $box)"; return 1; }
}

options_on_first() {
  shot "$game" options
  [ "$(lit_in "$work/options.png" 0 12 32 32)" -gt 0 ] || { why="options: no cursor on the first row"; return 1; }
  [ "$(lit_in "$work/options.png" 32 20 120 80)" -gt 50 ] || { why="options: the rows are not drawn"; return 1; }
  [ "$(lit_in "$work/options.png" 0 120 240 150)" = 0 ] || { why="options: the title picture still shows"; return 1; }
}

options_on_back() {
  shot "$game" options_back
  [ "$(lit_in "$work/options_back.png" 0 76 32 32)" -gt 0 ] || { why="options: Up did not wrap to BACK"; return 1; }
  [ "$(lit_in "$work/options_back.png" 0 12 32 32)" = 0 ] ||
    { why="options: the cursor stayed on the first row"; return 1; }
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

# Any frame of the sortie, also once the picture has scrolled past its top and the ship climbs
# through the strip above: the window's lower left (clear of the ship) is part of the picture.
in_sortie() {
  local out rmse
  convert "$work/$1.png" -crop 96x160+0+160 +repage "$work/left.png"
  out=$(compare -metric RMSE -subimage-search "$work/ref_sortie_left.png" "$work/left.png" null: 2>&1)
  rmse=$(echo "$out" | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' | head -n 1)
  [ -n "$rmse" ] && awk -v r="$rmse" 'BEGIN { exit !(r < 0.02) }'
}

start_game() {  # run folder: starts a copy and answers No; sets game and game_pid
  e2e_launch "$1"
  game_pid=$e2e_pid
  local box
  box=$(e2e_wait_box "$game_pid") || fail "$1: no question box appeared"
  e2e_press "$box" n
  game=$(e2e_wait_window "$game_pid" 240x320) || fail "$1: no 240x320 game window after answering No"
}

# Run 1: title, options and back, ship select, fade, sortie, play.
start_game run1
expect title_on title 0

e2e_press "$game" Down
expect title_on title_down 1

e2e_press "$game" z
expect options_on_first

e2e_press "$game" Up
expect options_on_back

e2e_press "$game" z
expect title_on title_again 1

e2e_press "$game" Up
expect title_on title_up 0
e2e_press "$game" z
expect ship_on select 0

e2e_press "$game" Right
expect ship_on select_right 1

# The title's Z held into the scene may or may not have counted; one or two presses start the
# fade. A Z too many during the fade does nothing, so when the picture has not begun to fade a
# while after the first, press again.
fading() {
  shot "$game" fading
  [ "$(box_inside "$(diff_box "$work/fading.png" "$work/ref_ship1.png")" 0 0 240 16)" = 0 ]
}
e2e_press "$game" z
if ! e2e_poll -t 3 fading; then
  e2e_press "$game" z
fi

# The fade (about 2 s), then the sortie, found by its picture.
sortie_seen="" rows="" i=0
sortie_shown() {
  i=$((i + 1))
  shot "$game" poll
  row=$(sortie_row poll) || return 1
  cp "$work/poll.png" "$work/sortie_$i.png"
  rows="$rows $row"
}
e2e_poll sortie_shown || fail "no sortie picture appeared after the ship select"
# Then every picture until it is over, while the window moves up the picture: the rows found fall.
sortie_over() {
  sortie_shown
  ! in_sortie poll
}
e2e_poll sortie_over || fail "still the sortie after its 90 frames"
first=$(echo $rows | awk '{print $1}')
last=$(echo $rows | awk '{print $NF}')
[ "$(echo $rows | wc -w)" -lt 2 ] || [ "$last" -lt "$first" ] || fail "the sortie did not scroll (rows $rows)"

# Play: the map drawn and moving.
play_moves() {
  shot "$game" play1
  shot "$game" play2
  [ -z "$(sortie_row play2)" ] && ! in_sortie play2 || { why="still the sortie after its 90 frames"; return 1; }
  [ "$(diff_box "$work/play1.png" "$work/play2.png")" != none ] || { why="play: the picture does not move"; return 1; }
  [ "$(lit_in "$work/play2.png" 0 0 240 320)" -gt 10000 ] || { why="play: the map is not drawn"; return 1; }
}
expect play_moves
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the sortie"

e2e_press "$game" Escape
e2e_wait_exit "$game_pid" || fail "Esc did not end the game in play"
[ "$status" = 0 ] || fail "the game ended with $status after Esc in play, not 0"

# Run 2: the title's third item ends the program with 0.
start_game run2
expect title_on title_start 0
e2e_press "$game" Down
expect title_on title_second 1
e2e_press "$game" Down
expect title_on title_quit 2
e2e_press "$game" z
e2e_wait_exit "$game_pid" || fail "the third title item did not end the game"
[ "$status" = 0 ] || fail "the game ended with $status after the quit item, not 0"

e2e_keep_shots
echo "PASS: title, options and back, ship select, fade, sortie, play; quit item"
