#!/usr/bin/env bash
# Re-records the golden replays (tests/replay/golden/*.txt) from the game as it is built now,
# then checks them once. Run it after a change meant to alter what a player sees or hears, and
# commit the files with that change.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh"
cd "$root/build"
VORLENIX_REPLAY_RECORD=1 ctest -R '^ReplayTest\.' -j8 --output-on-failure
ctest -R '^ReplayTest\.' -j8 --output-on-failure
git -C "$root" diff --stat -- tests/replay/golden
