#!/usr/bin/env bash
# Runs every fuzz target for a set time, one after the other, each on its own
# corpus (kept in the build folder, so a later run goes on from there), seeded
# from the test corpora, the fixtures and the inputs of earlier findings.
#
#   tools/fuzz.sh BUILD_DIR SECONDS [TARGET...]
#
# Prints each target's time and coverage (libFuzzer's cov and ft) and fails
# when a target finds an input that crashes, leaks, hangs or runs out of
# memory; the input is then in BUILD_DIR/findings/TARGET/. A fuzzer keeps one
# core busy: JOBS targets (default: one per core) run side by side, each for
# the whole time.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2

# The targets and their seeds, one a line ("fuzz_png tests/data/pngsuite"), as
# the fuzzing configuration built them (tests/fuzz/CMakeLists.txt).
list=$build/tests/fuzz/targets.txt
if [ ! -f "$list" ]; then
  echo "$list is missing: configure $build with QUORVEL_FUZZ=ON first (make fuzz does)" >&2
  exit 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(cut -d' ' -f1 "$list"))
fi

# Seeds of each target: the corpora and fixtures of its format.
seeds_of() {
  if ! grep -q "^$1 " "$list"; then
    echo "no fuzz target $1 in $list" >&2
    return 1
  fi
  grep "^$1 " "$list" | cut -d' ' -f2-
}

# fuzz_one TARGET: one target's run; fails on a finding.
fuzz_one() {
  local target=$1
  local name=${target#fuzz_}
  local corpus=$build/corpus/$target
  local findings=$build/findings/$target
  local log=$build/logs/$target.log
  mkdir -p "$corpus" "$findings" "$build/logs"
  local seeds dict=()
  seeds=($(seeds_of "$target")) || return 1
  [ -d "tests/fuzz/regressions/$name" ] && seeds+=("tests/fuzz/regressions/$name")
  [ -f "tests/fuzz/dict/$name.dict" ] && dict=(-dict="tests/fuzz/dict/$name.dict")

  # A hang is an input that takes five minutes: a picture at the pixel bound
  # (a gigabyte) takes seconds, and minutes on a busy machine at the lowest
  # priority. Memory is capped at 3 GB: that picture, its decoder's
  # working copies and the sanitizer's own share.
  local started=$SECONDS status
  nice -n 19 "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=300 -rss_limit_mb=3072 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1
  status=$?
  local elapsed=$((SECONDS - started))

  # The last status line holds the coverage reached: "#N ... cov: C ft: F corp: K/S ...".
  local last cov ft runs
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  runs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last")
  echo "$target: ${elapsed} s, ${runs:-0} runs, cov ${cov:-?}, ft ${ft:-?}"
  if [ $status -ne 0 ] || ls "$findings" | grep -qE '^(crash|leak|timeout|oom)-'; then
    echo "$target: FINDING, see $log and $findings/" >&2
    return 1
  fi
}

jobs=${JOBS:-$(nproc)}
failed=0
running=()
for target in "${targets[@]}"; do
  # Wait for a free core: the oldest run still going ends first.
  if [ ${#running[@]} -ge "$jobs" ]; then
    wait "${running[0]}" || failed=1
    running=("${running[@]:1}")
  fi
  fuzz_one "$target" &
  running+=($!)
done
for pid in "${running[@]}"; do
  wait "$pid" || failed=1
done
exit $failed
