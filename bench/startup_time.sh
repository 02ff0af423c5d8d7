#!/usr/bin/env bash
# Start-up time under Xvfb, as a player sees it: from starting the program to the question box
# painted, and from the "No" key to the first title frame painted (measured from outside by
# bench/window_clock.c, which watches the windows every millisecond). Prints every run and the
# medians. Aim: 200 ms in all.
# Usage: bench/startup_time.sh <program> <data folder> [runs]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
bench_init "$1" "$2"
runs=${3:-9}
bench_start_xvfb

cc -O2 -o "$work/window_clock" "$here/window_clock.c" -lX11 -ldl || exit 1
boxes=() titles=() totals=()
for i in $(seq "$runs"); do
  line=$(cd "$work/run" && "$work/window_clock" "$program") || { echo "run $i failed" >&2; exit 1; }
  echo "run $i: $line"
  box=$(sed 's/.*box_ms=\([0-9]*\).*/\1/' <<<"$line")
  title=$(sed 's/.*title_ms=\([0-9]*\).*/\1/' <<<"$line")
  boxes+=("$box") titles+=("$title") totals+=($((box + title)))
done
echo "start-up, median of $runs: $(bench_median "${boxes[@]}") ms to the question box," \
  "$(bench_median "${titles[@]}") ms from No to the title, $(bench_median "${totals[@]}") ms in all"
