#!/usr/bin/env bash
# Configures and builds Vorlenix (program, data folder, tests, benchmarks) in build/, or in the
# folder given first with the CMake options that follow (tools/build.sh build-sanitize
# -DVORLENIX_SANITIZE=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/${1:-build}"
shift $(($# > 0 ? 1 : 0))
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
