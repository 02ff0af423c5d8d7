#!/usr/bin/env bash
# An installed copy starts from anywhere: installed with cmake --install into a folder of its
# own and started from another, empty folder, it shows the title and keeps its log and score
# table beside its data, leaving the start folder empty. A copy with no data folder anywhere
# ends at once with 1, says where it looked on stderr and in Log.txt, and opens no window.
# Usage: test_install.sh <program> <data folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_init "$1" "$2" cmake convert
e2e_start_xvfb
e2e_make_runs  # the lock folder only: the copies here have no data linked in

inst="$work/installed"
cmake --install "$(dirname "$program")" --prefix "$inst" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
[ -x "$inst/vorlenix" ] && [ -d "$inst/data" ] || fail "the install holds no program or no data folder"
[ ! -e "$inst/data/score.dat" ] || fail "the install already holds a score table"

start_from() {  # folder, program: output goes to $work/<folder name>.out, not into the folder
  mkdir -p "$1"
  (cd "$1" && exec "$2" >"$work/$(basename "$1").out" 2>"$work/$(basename "$1").err") &
  e2e_pid=$!
  e2e_pids="$e2e_pids $e2e_pid"
}

title_shown() {  # window
  import -window "$1" "$work/title.png" 2>/dev/null || return 1
  lit=$(convert "$work/title.png" -colorspace Gray -threshold 5% -format '%[fx:int(mean*w*h)]' info:)
  [ "$lit" -ge 1000 ]
}

# 1. From an empty folder: the question, the title, Esc.
start_from "$work/home" "$inst/vorlenix"
pid=$e2e_pid
box=$(e2e_wait_box "$pid") || fail "the installed copy showed no question box"
e2e_press "$box" n
win=$(e2e_wait_window "$pid" 240x320) || fail "no 240x320 game window after answering No"
lit=0
e2e_poll title_shown "$win" || fail "the installed copy shows no title ($lit lit pixels)"
e2e_press "$win" Escape
e2e_wait_exit "$pid" || fail "Esc did not end the installed copy"
[ "$status" = 0 ] || fail "the installed copy ended with $status after Esc"

[ -f "$inst/Log.txt" ] || fail "no Log.txt in the installed folder"
grep -q "Kit end" "$inst/Log.txt" || fail "the installed folder's log has no end line"
# The score table is made on the first start; every other file is found.
failed=$(grep "failed" "$inst/Log.txt" | grep -v "score.dat")
[ -z "$failed" ] || fail "files failed to load: $failed"
[ -f "$inst/data/score.dat" ] || fail "no score.dat in the installed data folder"
left=$(ls -A "$work/home")
[ -z "$left" ] || fail "the start folder is not empty: $left"

# 2. No data folder anywhere: the program alone in a folder, started from an empty one.
mkdir -p "$work/bare"
cp "$inst/vorlenix" "$work/bare/"
start_from "$work/nowhere" "$work/bare/vorlenix"
pid=$e2e_pid
started=$(date +%s%N)
e2e_wait_exit "$pid" || fail "without a data folder the program did not end"
took_ms=$((($(date +%s%N) - started) / 1000000))
[ "$status" = 1 ] || fail "without a data folder the program ended with $status, not 1"
[ "$took_ms" -lt 5000 ] || fail "without a data folder the program took $took_ms ms to end"
said=$(cat "$work/nowhere.err")
[ "$(wc -l <"$work/nowhere.err")" = 1 ] || fail "stderr holds not one line: $said"
case "$said" in *"$work/nowhere"*"$work/bare"*) ;; *) fail "stderr does not name both folders: $said" ;; esac
grep -qF "$said" "$work/nowhere/Log.txt" || fail "Log.txt in the start folder lacks the line"
! grep -q "Kit start" "$work/nowhere/Log.txt" || fail "the kit started without a data folder"
[ "$(ls -A "$work/nowhere")" = Log.txt ] || fail "more than Log.txt in the start folder: $(ls -A "$work/nowhere")"

e2e_keep_shots
echo "PASS: the installed copy runs from an empty folder; without data anywhere it ends with 1 at once"
