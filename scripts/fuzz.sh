#!/usr/bin/env bash
# Fuzz the game's readers of outside data: a clang build with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, a seed corpus per target written by the project's
# own writers, then a while of fuzzing each target in turn. Prints one summary line a target
# (runs, coverage, corpus, findings); the whole log of each is in build-fuzz/fuzz-logs/.
#
#   scripts/fuzz.sh                 every target, about 60 s in all (./check runs this)
#   scripts/fuzz.sh 600             every target for 600 s each
#   scripts/fuzz.sh 600 fuzz_sound  the named targets only
#   FUZZ_SECONDS=600 scripts/fuzz.sh, FUZZ_PARALLEL=1 (every target at once)
#
# Exits non-zero on a finding; the input that caused it is left in build-fuzz/fuzz-artifacts/
# and the end of the target's log is printed.
set -euo pipefail

# The targets, each with the kind of seeds make_fuzz_seeds writes for it and its longest input.
# A new target is one line here (and one in tests/fuzz/CMakeLists.txt).
TARGETS=(
  "fuzz_image_library   library 4096"
  "fuzz_kit_blit        blit    4096"
  "fuzz_sound           sound   8192"
  "fuzz_key_script      keys    4096"
  "fuzz_progress_record record  512"
)
TOTAL_SECONDS=60

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

seconds=${FUZZ_SECONDS:-}
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
chosen=()
for entry in "${TARGETS[@]}"; do
  read -r name _ <<<"$entry"
  if [ $# -eq 0 ] || [[ " $* " == *" $name "* ]]; then chosen+=("$entry"); fi
done
[ ${#chosen[@]} -gt 0 ] || { echo "fuzz.sh: no such target: $*" >&2; exit 2; }
[ -n "$seconds" ] || seconds=$(( TOTAL_SECONDS / ${#chosen[@]} ))

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DKVD_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
names=()
for entry in "${chosen[@]}"; do read -r name _ <<<"$entry"; names+=("$name"); done
cmake --build "$build" --target "${names[@]}" make_fuzz_seeds > "$build/build.log" 2>&1 ||
  { tail -50 "$build/build.log"; exit 1; }

logs=$build/fuzz-logs
artifacts=$build/fuzz-artifacts
mkdir -p "$logs" "$artifacts"

# One target: its seeds, then the fuzzing; the status is libFuzzer's.
run_target() {
  local name=$1 kind=$2 max_len=$3
  local seeds=$build/fuzz-seeds/$name corpus=$build/fuzz-corpus/$name
  rm -rf "$seeds" "$artifacts/$name"
  mkdir -p "$seeds" "$corpus" "$artifacts/$name"
  "$build/tests/fuzz/make_fuzz_seeds" "$seeds" "$kind"
  "$build/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name/" "$corpus" "$seeds" > "$logs/$name.log" 2>&1
}

# The summary line of a finished target.
summarise() {
  local name=$1 status=$2 log=$logs/$1.log
  local runs cov ft corpus findings
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
  cov=$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  ft=$( (grep -o 'ft: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  corpus=$( (grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  findings=$(find "$artifacts/$name" -type f | wc -l)
  printf '%-20s %4s s  runs %-10s cov %-6s ft %-6s corpus %-12s findings %s\n' "$name" "$seconds" \
    "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$findings"
  if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    echo "--- $name failed (status $status); the end of $log:"
    tail -40 "$log"
    ls "$artifacts/$name"
    return 1
  fi
}

echo "fuzzing ${#chosen[@]} target(s), $seconds s each"
failed=0
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  pids=()
  for entry in "${chosen[@]}"; do
    read -r name kind max_len <<<"$entry"
    run_target "$name" "$kind" "$max_len" & pids+=($!)
  done
  i=0
  for entry in "${chosen[@]}"; do
    read -r name _ <<<"$entry"
    status=0
    wait "${pids[$i]}" || status=$?
    summarise "$name" "$status" || failed=1
    i=$((i + 1))
  done
else
  for entry in "${chosen[@]}"; do
    read -r name kind max_len <<<"$entry"
    status=0
    run_target "$name" "$kind" "$max_len" || status=$?
    summarise "$name" "$status" || failed=1
  done
fi
exit $failed
