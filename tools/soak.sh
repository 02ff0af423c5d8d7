#!/usr/bin/env bash
# The soak for any count: seeded random keys through every scene of the real main loop on the
# headless kit, one process per run, several side by side. Prints every run's figures and the
# totals; fails when a run met a fault (a high-score file that is not a valid ten-entry table
# after a name entry, the loop ending early, a sanitizer report) or when no run reached some
# scene. A seed repeats its run exactly: `tools/soak.sh 1 FRAMES SEED` again.
# Usage: tools/soak.sh [--sanitize] [RUNS [FRAMES [FIRST_SEED]]]   (defaults: 8 20000 1)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = --sanitize ]; then
  build="$root/build-sanitize"
  shift
fi
runs=${1:-8}
frames=${2:-20000}
first=${3:-1}
jobs=${VORLENIX_SOAK_JOBS:-$(($(nproc) > 8 ? 8 : $(nproc)))}

if [ "$build" = "$root/build-sanitize" ]; then
  "$root/tools/build.sh" build-sanitize -DVORLENIX_SANITIZE=ON >/dev/null
else
  "$root/tools/build.sh" >/dev/null
fi
program="$build/tests/soak"

out=$(mktemp -d /tmp/vorlenix-soak-XXXXXX)
trap 'rm -rf "$out"' EXIT
start=$(date +%s%N)
seq "$first" $((first + runs - 1)) |
  xargs -P "$jobs" -I{} sh -c '"$1" {} "$2" >"$3/{}.txt" 2>"$3/{}.err"; echo $? >"$3/{}.rc"' _ \
    "$program" "$frames" "$out"
nanos=$(($(date +%s%N) - start))

failed=0
for seed in $(seq "$first" $((first + runs - 1))); do
  line=$(cat "$out/$seed.txt" 2>/dev/null || true)
  echo "${line:-seed $seed: no figures}"
  if [ "$(cat "$out/$seed.rc")" != 0 ]; then
    failed=1
    echo "FAIL: seed $seed (exit $(cat "$out/$seed.rc"))"
    head -n 40 "$out/$seed.err"
  fi
done

awk -v runs="$runs" -v nanos="$nanos" -v jobs="$jobs" '
  { for (i = 1; i <= NF; i++) {
      if ($i == "frames") total += $(i + 1)
      if ($i == "names") names += $(i + 1)
      if ($i == "games") games += $(i + 1)
      if ($i ~ /^[0-8]:[0-9]+$/) { split($i, p, ":"); if (p[2] > 0) seen[p[1]] = 1 }
    } }
  END {
    seconds = nanos / 1e9
    missed = ""
    for (s = 0; s <= 8; s++) if (!(s in seen)) missed = missed " " s
    printf "soak: %d runs, %d frames (%d games, %d names entered) in %.1f s with %d side by side: %.0f frames per second, %.0f per run\n",
      runs, total, games, names, seconds, jobs, total / seconds, total / seconds / (runs < jobs ? runs : jobs)
    if (missed != "") { print "FAIL: scenes no run reached:" missed; exit 1 }
  }' "$out"/*.txt || failed=1
exit $failed
