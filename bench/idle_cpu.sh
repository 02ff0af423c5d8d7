#!/usr/bin/env bash
# Idle CPU at the title: runs the game under Xvfb, answering the question with No, and prints
# its CPU use (user + system, from /proc) over the given time as a percentage of one core, and
# the frame rate the kit logged. Aim: at most 1.5 %.
# Usage: bench/idle_cpu.sh <program> <data folder> [seconds, default 30]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
bench_init "$1" "$2"
seconds=${3:-30}
bench_start_xvfb

bench_launch "$work/run"
box=$(bench_wait_window "$game_pid" box) || { echo "no question box" >&2; exit 1; }
bench_press "$box" n
game=$(bench_wait_window "$game_pid" 240x320) || { echo "no game window" >&2; exit 1; }
sleep 2  # loading and the first frames are not idle

cpu0=$(bench_cpu_ns "$game_pid")
start_ns=$(date +%s%N)
sleep "$seconds"
cpu1=$(bench_cpu_ns "$game_pid")
end_ns=$(date +%s%N)
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early" >&2; exit 1; }
bench_quit "$game"

awk -v t=$((cpu1 - cpu0)) -v ns=$((end_ns - start_ns)) \
  'BEGIN { printf "idle CPU at the title: %.2f %% of one core over %.1f s\n", 100 * t / 1e9 / (ns / 1e9), ns / 1e9 }'
grep -h "Frames:" "$work/run/Log.txt" | sed 's/^[0-9-]* [0-9:]* /kit: /'
