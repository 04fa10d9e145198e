#!/usr/bin/env bash
# Runs every fuzz harness built in BUILD_DIR for SECONDS each, side by side, from its seed corpus in
# fuzz/corpus and every saved crash case in fuzz/crashes (new inputs go to a scratch corpus under
# BUILD_DIR, so the repository's stays small).
# Prints the inputs each tried; fails when one crashed, leaving the input under BUILD_DIR/fuzz-crashes.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=$2
out="$build/fuzz-runs"
crashes="$build/fuzz-crashes"
rm -rf "$out"
mkdir -p "$out" "$crashes"
pids=()
names=()
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  mkdir -p "$out/$name/corpus"
  # libFuzzer stops at a corpus folder that is not there: a new harness may have no saved cases yet.
  inputs=("$out/$name/corpus")
  for dir in "$root/fuzz/corpus/$name" "$root/fuzz/crashes/$name"; do
    [ -d "$dir" ] && inputs+=("$dir")
  done
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$crashes/$name-" "${inputs[@]}" >"$out/$name/log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name/log" | tail -1)
    printf '  %-18s %10s inputs in %s s, no crash\n' "$name" "${runs:-?}" "$seconds"
  else
    failed=1
    echo "  $name: CRASHED; the input is in $crashes (fix it, then keep it in fuzz/crashes/$name/):"
    grep -E "ERROR|SUMMARY|Test unit written" "$out/$name/log" | head -5 | sed 's/^/    /'
  fi
done
exit $failed
