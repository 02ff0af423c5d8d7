#!/usr/bin/env bash
# A still title under Xvfb comes back whole on the window after each way X can lose its pixels:
# covered by another window, moved half off the screen and back, unmapped and mapped again.
# The game sends X only the rows that changed, so nothing else would ever repaint it.
# Usage: test_expose.sh <program> <data folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_init "$1" "$2" compare xmessage
[ -f "$datadir/title.png" ] || fail "no title.png in $datadir"
e2e_start_xvfb
e2e_make_runs game
convert "$datadir/title.png" -crop 240x320+0+0 +repage "$work/ref_title.png"

shot() {  # name: a picture of the window as X has it now
  import -window "$game" "$work/$1.png" 2>/dev/null || fail "cannot take a picture ($1)"
}
differing() {  # picture, picture: how many pixels differ at all
  compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | awk '{print int($1)}'
}
title_shown() {  # the title with the cursor on its first item: unlike title.png at the cursor only
  shot before
  local box
  box=$(convert "$work/before.png" "$work/ref_title.png" -compose difference -composite -colorspace Gray \
    -threshold 8% -format '%@' info: 2>/dev/null)
  case "$box" in 0x0* | "") return 1 ;; esac
  echo "$box" | awk -F'[x+]' '{ exit !($3 >= 64 && $4 >= 182 && $3 + $1 <= 96 && $4 + $2 <= 214) }'
}
same_as_before() {  # name
  shot "$1"
  [ "$(differing "$1" before)" = 0 ]
}
# Left alone the title gives way to the ranking after 7 s; a key down and up keeps it.
fresh_title() {
  e2e_press "$game" Down
  e2e_press "$game" Up
  e2e_poll title_shown || fail "the title with the cursor on its first item is not shown"
  sleep 0.5
  e2e_poll same_as_before settled || fail "the title did not hold still"
}

e2e_launch game
pid=$e2e_pid
box=$(e2e_wait_box "$pid") || fail "no question box appeared"
e2e_press "$box" n
game=$(e2e_wait_window "$pid" 240x320) || fail "no 240x320 game window after answering No"
read -r gx gy <<<"$(xwininfo -id "$game" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')"

# Covered by another window of the same size, then uncovered.
fresh_title
LC_ALL=C xmessage -geometry "240x320+$gx+$gy" -bg red -fg red covering &
cover=$!
covered() {
  shot covered
  [ "$(differing covered before)" -gt 10000 ]
}
e2e_poll -t 10 covered || fail "the window could not be covered"
kill "$cover"
wait "$cover" 2>/dev/null
e2e_poll -t 10 same_as_before uncovered || fail "after being uncovered the window shows $(differing uncovered before) wrong pixels"

# Moved half off the screen and back.
fresh_title
xdotool windowmove --sync "$game" -120 "$gy" || fail "cannot move the window"
xdotool windowmove --sync "$game" "$gx" "$gy" || fail "cannot move the window back"
e2e_poll -t 10 same_as_before moved || fail "after a move off the screen and back the window shows $(differing moved before) wrong pixels"

# Unmapped (the focus goes with it, so the game waits) and mapped again.
fresh_title
xdotool windowunmap --sync "$game" || fail "cannot unmap the window"
sleep 0.3
xdotool windowmap --sync "$game" || fail "cannot map the window again"
e2e_focus "$game"
e2e_poll -t 10 same_as_before mapped || fail "after being mapped again the window shows $(differing mapped before) wrong pixels"

e2e_press "$game" Escape
e2e_wait_exit "$pid" || fail "Esc did not end the game"
[ "$status" = 0 ] || fail "the game ended with $status, not 0"
e2e_keep_shots
echo "PASS: the still title is whole again after a cover, a move off the screen and a remap"
