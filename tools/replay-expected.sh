#!/usr/bin/env bash
# Saves the expected screen of one frame of a golden replay as a PNG, beside the actual screen
# that a failing replay saved: builds the code the golden file was recorded with (the last
# commit that changed tests/replay/golden/, or the commit given) in build/replay-ref/ and
# replays the case up to that frame there.
#   tools/replay-expected.sh CASE FRAME [COMMIT]     e.g. tools/replay-expected.sh WholeGameWon 4210
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 CASE FRAME [COMMIT]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
case_name="$1"
frame="$2"
commit="${3:-$(git -C "$root" log -1 --format=%H -- tests/replay/golden)}"
ref="$root/build/replay-ref"
rm -rf "$ref/src"
mkdir -p "$ref/src" "$root/build/replay-out"
git -C "$root" archive "$commit" | tar -x -C "$ref/src"
cmake -S "$ref/src" -B "$ref/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ref/build" -j8 --target test_replay >/dev/null
cd "$ref/build/tests"
VORLENIX_REPLAY_DUMP_FRAME="$frame" VORLENIX_REPLAY_OUT="$root/build/replay-out" \
  ./test_replay --gtest_filter="ReplayTest.$case_name" | grep '^\[ replay \]'
