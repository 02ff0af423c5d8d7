#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, headless game, soak and
# end-to-end): first the normal build in build/, then the same suite built with ASan and UBSan
# (leak checking on) in build-sanitize/. Both must pass.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"

"$root/tools/build.sh"
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")

echo "== The suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)"
start=$(date +%s)
"$root/tools/build.sh" build-sanitize -DVORLENIX_SANITIZE=ON
(cd "$root/build-sanitize" && ctest --output-on-failure -j"$(nproc)")
echo "== Sanitized build and suite: $(($(date +%s) - start)) s"

# A fixed seed, so a run here repeats the same inputs; tools/fuzz.sh alone explores afresh.
echo "== Fuzz targets, 10 s each (build-fuzz/)"
"$root/tools/fuzz.sh" --time 10 --seed 1
