#!/usr/bin/env bash
# Many starts of the real program under Xvfb while every core is kept busy: each start must
# show its question box and, once answered No, its game window, and end with 0 on Esc. Prints
# how many starts got their windows and, for every other, its exit status and last log line.
# The busy loops (one per core) end with the script, and at the latest after the time limit.
# Usage: bench/start_many.sh <program> <data folder> [starts, default 200] [busy loops, default
# one per core]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
bench_init "$1" "$2"
starts=${3:-200}
loops=${4:-$(nproc)}
limit=1800  # seconds the busy loops may run at most
bench_start_xvfb

for _ in $(seq "$loops"); do
  timeout "$limit" bash -c 'while :; do :; done' &
  bench_pids="$bench_pids $!"
done

windows=0 failed=0 started=$(date +%s)
for i in $(seq "$starts"); do
  rm -f "$work/run/Log.txt"
  bench_launch "$work/run"
  why=""
  if ! box=$(bench_wait_window "$game_pid" box); then
    why="no question box"
  else
    bench_press "$box" n
    if ! game=$(bench_wait_window "$game_pid" 240x320); then
      why="no game window"
    else
      windows=$((windows + 1))
      bench_quit "$game"
    fi
  fi
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  status=$?
  if [ -n "$why" ] || [ "$status" != 0 ]; then
    failed=$((failed + 1))
    echo "start $i: ${why:-ended with $status}, exit $status; log: $(grep -v "^$" "$work/run/Log.txt" 2>/dev/null | tail -n 1 | cut -c 21-)"
    [ -n "${VORLENIX_BENCH_KEEP:-}" ] && cp -r "$work/run" "$VORLENIX_BENCH_KEEP/start-$i"
  fi
done
echo "$starts starts with $loops busy loops in $(($(date +%s) - started)) s: $windows windows, $failed failures"
[ "$failed" = 0 ]
