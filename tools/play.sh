#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the build folder (which holds data/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
cd "$root/build"
exec ./vorlenix
