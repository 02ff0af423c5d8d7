# Shared plumbing of the end-to-end scripts (sourced, not run): a private Xvfb, per-run working
# folders, starting and ending copies of the game, and waits for its windows.
#
# Every wait polls and returns as soon as its condition holds, up to a deadline that is generous
# on purpose: a machine busy with the rest of a build can starve the game and X for seconds.
#
# Use: source it, then e2e_init <program> <data folder> [tool...]; e2e_start_xvfb;
# e2e_make_runs <folder>...; then e2e_launch, e2e_wait_box, e2e_wait_window, e2e_press,
# e2e_wait_exit. Sets program, datadir, work, DISPLAY, XDG_RUNTIME_DIR.

E2E_DEADLINE=${VORLENIX_E2E_DEADLINE:-30}  # seconds any one wait may take

e2e_xvfb_pid=""
e2e_pids=""  # copies of the game still to be ended by the cleanup

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*/Log.txt; do
    [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  e2e_keep_shots
  exit 1
}

# VORLENIX_E2E_SHOTS=<folder> keeps the pictures for a look.
e2e_keep_shots() {
  [ -n "${VORLENIX_E2E_SHOTS:-}" ] && cp "$work"/*.png "$VORLENIX_E2E_SHOTS"/ 2>/dev/null
  return 0
}

e2e_alive() {
  local pid
  for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}

e2e_stop() {  # pids: asked to end, then killed after 2 s
  [ $# -gt 0 ] || return 0
  kill "$@" 2>/dev/null
  local _
  for _ in $(seq 20); do
    e2e_alive "$@" || break
    sleep 0.1
  done
  kill -9 "$@" 2>/dev/null
}

e2e_cleanup() {
  # The games first: pulling the X server from under them is a crash, not a test.
  e2e_stop $e2e_pids
  e2e_stop $e2e_xvfb_pid
  rm -rf "$work"
}

e2e_init() {  # program, data folder, tools the script needs besides the common ones
  program=$(readlink -f "$1")
  datadir=$(readlink -f "$2")
  shift 2
  work=$(mktemp -d /tmp/vorlenix-e2e-XXXXXX)
  trap e2e_cleanup EXIT
  local tool
  for tool in Xvfb xdotool xwininfo import convert "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  [ -x "$program" ] || fail "no program at $program"
}

# Runs the command until it succeeds, every 0.1 s, for up to the deadline (or N seconds with
# -t N as the first arguments); a command that returns 99 gives up at once.
e2e_poll() {
  local limit=$E2E_DEADLINE
  if [ "$1" = -t ]; then limit=$2; shift 2; fi
  local end=$(($(date +%s%N) + limit * 1000000000))
  while :; do
    "$@"
    case $? in 0) return 0 ;; 99) return 1 ;; esac
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Our own X server. Xvfb picks a free display itself (by its lock files, so test runs side by side
# never share one). -noreset: by default X resets when its last client leaves; the question box
# is often that client, and a game connecting during the reset finds no display.
# Optional: the screen's depth (default 24) and more Xvfb options.
e2e_start_xvfb() {
  local numfile="$work/xvfb.display" depth=${1:-24}
  shift $(($# > 0 ? 1 : 0))
  : >"$numfile"
  Xvfb -displayfd 3 -noreset -screen 0 "1024x768x$depth" -nolisten tcp "$@" 3>"$numfile" >"$work/xvfb.log" 2>&1 &
  e2e_xvfb_pid=$!
  e2e_poll e2e_xvfb_ready "$numfile" || { cat "$work/xvfb.log" >&2; fail "could not start Xvfb"; }
  export DISPLAY=":$(head -n 1 "$numfile")"
  xwininfo -root >/dev/null 2>&1 || fail "Xvfb on $DISPLAY takes no connections"
}
e2e_xvfb_ready() {
  kill -0 "$e2e_xvfb_pid" 2>/dev/null || return 99
  grep -q '^[0-9]' "$1"  # written once the server takes connections
}

# Each copy gets its own working directory with the data linked file by file (without the
# score table and debug switches, which a run writes or reads), and the test its own lock
# folder, so test runs side by side do not meet.
e2e_make_runs() {  # folder names under $work
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  local dir f
  for dir in "$@"; do
    mkdir -p "$work/$dir/data"
    for f in "$datadir"/*; do
      [ -e "$f" ] || continue
      case "$(basename "$f")" in score.dat | debug.txt) continue ;; esac
      ln -s "$f" "$work/$dir/data/"
    done
  done
}

# Starts a copy in $work/<folder> (output to out.txt there); sets e2e_pid. Extra arguments run
# before the program (e.g. env -u DISPLAY).
e2e_launch() {  # folder [command prefix...]
  local dir=$1
  shift
  (cd "$work/$dir" && exec "$@" "$program" >"$work/$dir/out.txt" 2>&1) &
  e2e_pid=$!
  e2e_pids="$e2e_pids $e2e_pid"
}

# The mapped windows titled Vorlenix that the process made (SDL sets _NET_WM_PID), one id a line.
e2e_windows_of() {  # pid
  xdotool search --all --onlyvisible --pid "$1" --name '^Vorlenix$' 2>/dev/null
}

e2e_size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# The question box: before it is answered, the only window the process has. Prints its id.
e2e_wait_box() {  # pid
  e2e_poll e2e_first_window "$1"
}
e2e_first_window() {
  local id
  id=$(e2e_windows_of "$1" | head -n 1)
  [ -n "$id" ] && echo "$id"
}

# A mapped window of the process titled Vorlenix and of the given size (X may give the game's
# window the box's old id, so the size tells them apart). Prints its id.
e2e_wait_window() {  # pid, WxH
  e2e_poll e2e_sized_window "$1" "$2"
}
e2e_sized_window() {
  local id
  for id in $(e2e_windows_of "$1"); do
    [ "$(e2e_size_of "$id")" = "$2" ] && { echo "$id"; return 0; }
  done
  return 1
}

# Waits for a process to end and puts its exit status into $status. (Not run in a $(...)
# subshell: only this shell can collect its children's status.)
e2e_wait_exit() {  # pid
  local pid=$1
  e2e_poll e2e_ended "$pid" || return 1
  wait "$pid"
  status=$?
  e2e_pids=$(echo "$e2e_pids" | tr ' ' '\n' | grep -vx "$pid" | tr '\n' ' ')
}
e2e_ended() { ! kill -0 "$1" 2>/dev/null; }

e2e_focus() {  # window: there is no window manager, so the test hands out the keyboard
  xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}

e2e_press() {  # window, key: focused, the key held briefly (the kit counts even a short press)
  e2e_focus "$1"
  xdotool keydown "$2"
  sleep 0.1
  xdotool keyup "$2"
}

# A line in the log of the copy in $work/<folder>.
e2e_log_has() {  # folder, fixed text
  grep -qF "$2" "$work/$1/Log.txt" 2>/dev/null
}
