#!/usr/bin/env bash
# Focus under Xvfb: while the game window has lost the keyboard focus the game waits, presenting
# no frames and using no CPU; once the focus is back it runs on and Esc still ends it with 0.
# Usage: test_focus.sh <program> <data folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_init "$1" "$2"
e2e_start_xvfb
e2e_make_runs game

cpu_ticks() {  # pid: user + system clock ticks so far
  awk '{print $14 + $15}' "/proc/$1/stat"
}
frames_logged() {  # the kit's count of presented frames at its end
  sed -n 's/.*Frames: \([0-9]*\) presented in \([0-9.]*\) s.*/\1 \2/p' "$work/game/Log.txt" | tail -n 1
}

e2e_launch game
pid=$e2e_pid
box=$(e2e_wait_box "$pid") || fail "no question box appeared"
e2e_press "$box" n
win=$(e2e_wait_window "$pid" 240x320) || fail "no 240x320 game window after answering No"
e2e_poll e2e_log_has game "Video: driver" || fail "the game set up no renderer"
# Xvfb reports no refresh rate, so the kit paces on its own clock and must not claim vsync.
grep "Video: driver" "$work/game/Log.txt" | grep -q "own pacing" || fail "the log does not tell how frames are paced"
! grep "Video: driver" "$work/game/Log.txt" | grep -q "vsync" || fail "the log claims vsync on a display of unknown refresh"
win=$(e2e_wait_window "$pid" 240x320) || fail "the game window went away"
e2e_focus "$win"
sleep 2

# The focus goes to the root window: the game waits, without spinning, for 4 s.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
start=$(date +%s%N)
e2e_focus "$root"
sleep 0.5
before=$(cpu_ticks "$pid")
sleep 4
after=$(cpu_ticks "$pid")
e2e_focus "$win"
paused_ns=$(($(date +%s%N) - start))
hz=$(getconf CLK_TCK)
# Waiting takes next to nothing (sound may still be mixed); spinning would take the whole core.
[ $((after - before)) -le $((4 * hz / 10)) ] ||
  fail "the game used $((after - before)) of $((4 * hz)) clock ticks while it had no focus"

sleep 2
e2e_press "$win" Escape
e2e_wait_exit "$pid" || fail "Esc did not end the game after the focus came back"
[ "$status" = 0 ] || fail "the game ended with $status, not 0"

# Frames: at 60 a second for the run minus the time without focus, not for the whole run.
read -r frames seconds <<<"$(frames_logged)"
[ -n "${frames:-}" ] || fail "the log has no frame count"
expected_max=$(awk -v s="$seconds" -v p="$paused_ns" 'BEGIN {printf "%d", (s - p / 1e9 + 0.5) * 60 + 10}')
[ "$frames" -le "$expected_max" ] ||
  fail "$frames frames in $seconds s: the game ran on while it had no focus (at most $expected_max expected)"
[ "$frames" -ge 60 ] || fail "only $frames frames: the game did not run on after the focus came back"

echo "PASS: no frames and no busy wait without the focus; runs on and ends with Esc once it is back"
