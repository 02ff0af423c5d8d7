#!/usr/bin/env bash
# A still title under Xvfb comes back whole on the window after each way X can lose its pixels:
# covered by another window, moved half off the screen and back, unmapped and mapped again.
# The game sends X only the rows that changed, so nothing else would ever repaint it. Each of
# the window's ways to X is tried: its own shared memory, SDL's surface on a server without
# shared memory, and SDL's surface on a 16-bit screen.
# Usage: test_expose.sh <program> <data folder> [shm | no-shm | 16-bit]
set -uo pipefail
if [ $# -lt 3 ]; then
  for server in shm no-shm 16-bit; do
    bash "${BASH_SOURCE[0]}" "$1" "$2" "$server" || exit 1
  done
  exit 0
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

server=$3
e2e_init "$1" "$2" compare xmessage
[ -f "$datadir/title.png" ] || fail "no title.png in $datadir"
case "$server" in
  shm) e2e_start_xvfb 24 ;;
  no-shm) e2e_start_xvfb 24 -extension MIT-SHM ;;
  16-bit) e2e_start_xvfb 16 ;;
  *) fail "unknown server $server" ;;
esac
e2e_make_runs game
convert "$datadir/title.png" -crop 240x320+0+0 +repage "$work/ref_title.png"

shot() {  # name: a picture of the window as X has it now
  import -window "$game" "$work/$1.png" 2>/dev/null || fail "cannot take a picture ($1)"
}
differing() {  # picture, picture: how many pixels differ at all
  compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | awk '{print int($1)}'
}
title_on() {  # item: the title with the cursor on it, unlike title.png at the cursor only
  shot before
  local box
  box=$(convert "$work/before.png" "$work/ref_title.png" -compose difference -composite -colorspace Gray \
    -threshold 8% -format '%@' info: 2>/dev/null)
  case "$box" in 0x0* | "") return 1 ;; esac
  echo "$box" | awk -F'[x+]' -v y=$((182 + 32 * $1)) '{ exit !($3 >= 64 && $4 >= y && $3 + $1 <= 96 && $4 + $2 <= y + 32) }'
}
same_as_before() {  # name
  shot "$1"
  [ "$(differing "$1" before)" = 0 ]
}
# Left alone the title gives way to the ranking after 7 s; a key down and up keeps it.
fresh_title() {
  e2e_press "$game" Down
  e2e_poll title_on 1 || fail "Down did not move the title's cursor to its second item"
  e2e_press "$game" Up
  e2e_poll title_on 0 || fail "Up did not move the title's cursor back to its first item"
  sleep 0.5
  e2e_poll same_as_before settled || fail "the title did not hold still"
}

e2e_launch game
pid=$e2e_pid
box=$(e2e_wait_box "$pid") || fail "no question box appeared"
e2e_press "$box" n
game=$(e2e_wait_window "$pid" 240x320) || fail "no 240x320 game window after answering No"
e2e_poll e2e_log_has game "Video: driver" || fail "the log does not tell how the window is drawn"
case "$server" in
  shm) e2e_log_has game "shared-memory frames" ;;
  *) e2e_log_has game "no shared-memory frames" && e2e_log_has game "the window's own surface" ;;
esac || fail "$server: the window is not drawn the way expected: $(grep 'Video' "$work/game/Log.txt")"
# Keys pressed before the title runs do not count there.
e2e_poll title_on 0 || fail "no title with the cursor on its first item"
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
echo "PASS ($server): the still title is whole again after a cover, a move off the screen and a remap"
