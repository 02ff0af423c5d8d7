#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each on a seed corpus made from
# the generated data (and the small test fixtures), for a number of inputs or a time.
#   tools/fuzz.sh [--runs N | --time SECONDS] [--seed N] [map|ranking|image|sound ...]
# Default: 20 seconds each, all four. Inputs that break one (crash, timeout, failed check) are
# kept in build-fuzz/findings/<target>/ until its next run; rerun one with build-fuzz/tests/fuzz/fuzz_<target> FILE.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
limit=(-max_total_time=20)
seed=()  # libFuzzer picks one at random unless told
targets=()
while (($#)); do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --seed) seed=(-seed="$2"); shift 2 ;;
    map|ranking|image|sound) targets+=("$1"); shift ;;
    *) echo "usage: $0 [--runs N | --time SECONDS] [--seed N] [map|ranking|image|sound ...]" >&2; exit 2 ;;
  esac
done
((${#targets[@]})) || targets=(map ranking image sound)

jobs=$(nproc); ((jobs > 8)) && jobs=8
# The seeds come from the generated data of the normal build.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target game_data -j"$jobs" >/dev/null
out="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLENIX_FUZZ=ON \
  -DVORLENIX_TESTS=OFF -DVORLENIX_BENCH=OFF >/dev/null
cmake --build "$out" -j"$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null

data="$root/build/data"
fixtures="$root/tests/fixtures"
seeds() {
  case "$1" in
    map) ls "$data"/mapdata0*.txt "$data"/stage2_0*.txt ;;
    ranking) ls "$data"/default.dat "$fixtures"/scores/*.dat ;;
    image) ls "$data"/zanki.png "$data"/back.png "$data"/back2.png "$fixtures"/kit/*.png "$fixtures"/kit/*.bmp ;;
    sound) ls "$data"/syu.mp3 "$data"/menu.wav "$data"/bi.wav "$data"/dadada.mid "$fixtures"/kit/*.wav \
              "$fixtures"/kit/*.mp3 "$fixtures"/kit/*.mid ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  findings="$out/findings/$t"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  seeds "$t" | while read -r f; do cp -f "$f" "$corpus/seed-$(basename "$f")"; done
  log="$out/fuzz_$t.log"
  # Leaks inside the decoders are the sanitize build's concern; here a leak is no finding. A
  # WAV header may promise up to 4 GB, which SDL allocates at once (untouched, so harmless).
  if ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$out/tests/fuzz/fuzz_$t" "${limit[@]}" "${seed[@]}" -rss_limit_mb=2560 -malloc_limit_mb=4200 -timeout=25 -max_len=65536 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  secs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  echo "fuzz $t: $result, ${runs:-0} inputs in ${secs:-?} s, ${cov:-cov: ?}, corpus $(ls "$corpus" | wc -l), findings $(ls "$findings" | wc -l) (log $log)"
done
exit $status
