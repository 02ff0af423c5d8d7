# Shared plumbing of the benchmark scripts (sourced, not run): a private Xvfb, a working
# folder with the data linked in, and the cleanup.
# Use: source it, then bench_init <program> <data folder>; bench_start_xvfb. Sets program,
# datadir, work (the game's working folder is $work/run), DISPLAY, XDG_RUNTIME_DIR.

bench_xvfb_pid=""
bench_pids=""  # processes the cleanup ends

bench_cleanup() {
  local pid
  for pid in $bench_pids $bench_xvfb_pid; do kill "$pid" 2>/dev/null; done
  sleep 0.2
  for pid in $bench_pids $bench_xvfb_pid; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}

bench_init() {  # program, data folder
  program=$(readlink -f "$1")
  datadir=$(readlink -f "$2")
  [ -x "$program" ] || { echo "no program at $1" >&2; exit 1; }
  [ -d "$datadir" ] || { echo "no data folder at $2" >&2; exit 1; }
  work=$(mktemp -d /tmp/vorlenix-bench-XXXXXX)
  trap bench_cleanup EXIT
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$work/run/data"
  local f
  for f in "$datadir"/*; do
    case "$(basename "$f")" in score.dat | debug.txt) continue ;; esac
    ln -s "$f" "$work/run/data/"
  done
}

bench_start_xvfb() {
  : >"$work/xvfb.display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" >/dev/null 2>&1 &
  bench_xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    grep -q '^[0-9]' "$work/xvfb.display" && break
    sleep 0.1
  done
  grep -q '^[0-9]' "$work/xvfb.display" || { echo "could not start Xvfb" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/xvfb.display")"
}

# The median of the numbers given.
bench_median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Starts the game in the given folder (output to out.txt there); sets game_pid.
bench_launch() {  # folder
  (cd "$1" && ulimit -c unlimited && exec "$program" >"$1/out.txt" 2>&1) &
  game_pid=$!
  bench_pids="$bench_pids $game_pid"
}

# A mapped window of the process titled Vorlenix: "box" for the question box (any size but the
# game's), else WxH. Prints its id; waits up to 30 s.
bench_wait_window() {  # pid, box | WxH
  local _ id size
  for _ in $(seq 300); do
    for id in $(xdotool search --all --onlyvisible --pid "$1" --name '^Vorlenix$' 2>/dev/null); do
      size=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
      if [ "$2" = box ] && [ "$size" != 240x320 ] || [ "$size" = "$2" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

bench_press() {  # window, key: focused (there is no window manager), held briefly
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool keydown "$2"
  sleep 0.1
  xdotool keyup "$2"
}

bench_hold() { xdotool windowfocus --sync "$1" 2>/dev/null; xdotool keydown "$2"; }  # window, key
bench_release() { xdotool keyup "$1"; }  # key

# Esc, then up to 5 s for the game to end.
bench_quit() {  # window
  bench_press "$1" Escape
  local _
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
}

# CPU time of a process's live threads so far, in nanoseconds (the scheduler's own count).
# "%.0f", since mawk's "%d" stops at 2^31 - 1: about 2.1 s, which powermanga passes in a run.
bench_cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {printf "%.0f\n", t}'; }
