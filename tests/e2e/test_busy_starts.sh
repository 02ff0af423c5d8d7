#!/usr/bin/env bash
# Starts on a busy machine: with every core kept busy, each of several starts under Xvfb shows
# its question box and, answered No, its game window on the X server (never SDL's offscreen
# stand-in), and ends with 0 on Esc, without an X error.
# Usage: test_busy_starts.sh <program> <data folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

starts=${VORLENIX_BUSY_STARTS:-20}
e2e_init "$1" "$2"
e2e_start_xvfb
e2e_make_runs game

# One busy loop per core, ended with the test (at the latest after two minutes).
for _ in $(seq "$(nproc)"); do
  timeout 120 bash -c 'while :; do :; done' &
  e2e_pids="$e2e_pids $!"
done

for i in $(seq "$starts"); do
  rm -f "$work/game/Log.txt"
  e2e_launch game
  pid=$e2e_pid
  box=$(e2e_wait_box "$pid") || fail "start $i: no question box"
  e2e_press "$box" n
  win=$(e2e_wait_window "$pid" 240x320) || fail "start $i: no game window after answering No"
  e2e_press "$win" Escape
  e2e_wait_exit "$pid" || fail "start $i: Esc did not end the game"
  [ "$status" = 0 ] || fail "start $i: ended with $status after Esc: $(grep -v ALSA "$work/game/out.txt" | head -n 3)"
  ! grep -q "X Error" "$work/game/out.txt" || fail "start $i: an X error: $(grep -A2 "X Error" "$work/game/out.txt")"
  grep -q "Video: driver x11" "$work/game/Log.txt" || fail "start $i: not on the X server: $(grep Video "$work/game/Log.txt")"
done

echo "PASS: $starts starts on a busy machine, each with its box and window on the X server, each ending with 0"
