#!/usr/bin/env bash
# CPU in play, side by side with powermanga (a peer arcade shooter, Debian package, installed
# here when missing) in one Xvfb: both are brought into play, and the CPU each takes (user +
# system, from /proc) over the same seconds is printed as a percentage of one core, with the
# ratio. Also prints the game's peak resident memory (VmHWM).
# Only one window has the keyboard, and the game waits while it has not, so the game keeps
# it, firing and steering all the time; powermanga plays on unattended (its enemies come and
# fire all the same). That leaves the heavier frames to the game.
# Aim: at most half of powermanga's CPU; 60 MB.
# Usage: bench/play_cpu.sh <program> <data folder> [seconds, default 30]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
bench_init "$1" "$2"
seconds=${3:-30}
peer=/usr/games/powermanga

if [ ! -x "$peer" ]; then
  echo "installing powermanga"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends powermanga >/dev/null ||
    { "${sudo_cmd[@]}" apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends powermanga >/dev/null; } ||
    { echo "cannot install powermanga" >&2; exit 1; }
fi
bench_start_xvfb

# powermanga keeps its settings and scores under HOME: a folder of the run's own.
mkdir -p "$work/peer/.config"
(cd "$work/peer" && HOME="$work/peer" XDG_CONFIG_HOME="$work/peer/.config" exec "$peer" --window >"$work/peer/out.txt" 2>&1) &
peer_pid=$!
bench_pids="$bench_pids $peer_pid"
peer_win=""
for _ in $(seq 300); do
  peer_win=$(xdotool search --onlyvisible --pid "$peer_pid" --name '^Powermanga' 2>/dev/null | head -n 1)
  [ -n "$peer_win" ] && break
  sleep 0.1
done
[ -n "$peer_win" ] || { echo "powermanga showed no window" >&2; exit 1; }
# Return ends the intro or takes the menu's first item; Space takes it too, or fires once in
# play. Without the keyboard powermanga pauses in play, but draws every frame all the same.
sleep 2
bench_press "$peer_win" Return
sleep 2
bench_press "$peer_win" space
sleep 2
bench_hold "$peer_win" space
sleep 1
bench_release space

bench_launch "$work/run"
box=$(bench_wait_window "$game_pid" box) || { echo "no question box" >&2; exit 1; }
bench_press "$box" n
game=$(bench_wait_window "$game_pid" 240x320) || { echo "no game window" >&2; exit 1; }
sleep 1
for _ in 1 2 3; do  # the title's first item, then the ship, confirmed
  bench_press "$game" z
  sleep 0.6
done
sleep 5  # the fade and the sortie

# Fire held, the ship steered left and right in turn.
steer() {  # window, fire key, seconds
  local end=$(($(date +%s) + $3)) dir=Left
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool keydown "$2"
  while [ "$(date +%s)" -lt "$end" ]; do
    xdotool keydown "$dir"
    sleep 0.4
    xdotool keyup "$dir"
    if [ "$dir" = Left ]; then dir=Right; else dir=Left; fi
  done
  xdotool keyup "$2"
}
steer "$game" z $((seconds + 2)) &
steer_game=$!
bench_pids="$bench_pids $steer_game"
sleep 1

g0=$(bench_cpu_ns "$game_pid") p0=$(bench_cpu_ns "$peer_pid") t0=$(date +%s%N)
sleep "$seconds"
g1=$(bench_cpu_ns "$game_pid") p1=$(bench_cpu_ns "$peer_pid") t1=$(date +%s%N)
wait "$steer_game" 2>/dev/null
import -window "$game" "$work/game.png" 2>/dev/null
import -window "$peer_win" "$work/peer.png" 2>/dev/null
[ -n "${VORLENIX_BENCH_SHOTS:-}" ] && cp "$work/game.png" "$work/peer.png" "$VORLENIX_BENCH_SHOTS"/
kill -0 "$game_pid" 2>/dev/null && kill -0 "$peer_pid" 2>/dev/null || { echo "a game ended early" >&2; exit 1; }
peak=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
bench_quit "$game"

awk -v g=$((g1 - g0)) -v p=$((p1 - p0)) -v ns=$((t1 - t0)) -v peak="$peak" 'BEGIN {
  s = ns / 1e9
  printf "CPU in play over %.1f s: vorlenix %.2f %% of one core, powermanga %.2f %%", s, 100 * g / 1e9 / s, 100 * p / 1e9 / s
  if (p > 0) printf ", ratio %.2f", g / p
  printf "\npeak resident memory of vorlenix: %.1f MB\n", peak / 1024
}'
grep -h "Frames:" "$work/run/Log.txt" | sed 's/^[0-9-]* [0-9:]* /kit: /'
