#!/usr/bin/env bash
# Idle CPU at the title: runs the game under Xvfb for 10 seconds, answering the question with
# No, and prints its CPU use (user + system, from /proc) as a percentage of one core, and the
# frame rate the kit logged. Aim: under 5 %.
# Usage: bench/idle_cpu.sh <program> <data folder> [seconds]
set -uo pipefail
program=$(readlink -f "$1")
datadir=$(readlink -f "$2")
seconds=${3:-10}

work=$(mktemp -d /tmp/vorlenix-bench-XXXXXX)
xvfb_pid="" game_pid=""
cleanup() {
  for pid in $game_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  sleep 0.2
  for pid in $game_pid $xvfb_pid; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 150 250); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  if kill -0 "$xvfb_pid" 2>/dev/null && DISPLAY=":$n" xwininfo -root >/dev/null 2>&1; then
    export DISPLAY=":$n"
    break
  fi
  xvfb_pid=""
done
[ -n "$xvfb_pid" ] || { echo "could not start Xvfb" >&2; exit 1; }

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/data"
for f in "$datadir"/*; do
  case "$(basename "$f")" in score.dat | debug.txt) continue ;; esac
  ln -s "$f" "$work/data/"
done

(cd "$work" && exec "$program" >/dev/null 2>&1) &
game_pid=$!
box=""
for _ in $(seq 100); do
  box=$(xdotool search --name '^Vorlenix$' 2>/dev/null | head -1) && [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || { echo "no question box" >&2; exit 1; }
sleep 0.3
xdotool windowfocus --sync "$box"
xdotool key n
sleep 2  # loading and the first frames are not idle

ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
start_ticks=$(ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(ticks)
end_ns=$(date +%s%N)
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early" >&2; exit 1; }

game=$(xdotool search --name '^Vorlenix$' | head -1)
xdotool windowfocus --sync "$game"
xdotool keydown Escape; sleep 0.1; xdotool keyup Escape
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
game_pid=""

awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
  'BEGIN { printf "idle CPU at the title: %.1f %% of one core over %.1f s\n", 100 * t / hz / (ns / 1e9), ns / 1e9 }'
grep -h "Frames:" "$work/Log.txt" | sed 's/^[0-9-]* [0-9:]* /kit: /'
