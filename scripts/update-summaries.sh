#!/usr/bin/env bash
# Rewrites the kept race summaries (tests/golden/summaries) from a build, for a change that is meant to
# change play: scripts/update-summaries.sh [build dir, default build/dev]. Review the diff before committing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe="${1:-$root/build/dev}/snowbridge"
golden="$root/tests/golden/summaries"
[ -x "$exe" ] || { echo "no game at $exe: build it first" >&2; exit 1; }
mkdir -p "$golden"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in 0 1 2 3 4 5 6 7 8 9; do
    for seed in 1 2 3 4 5 6 7 8 9 10; do
        "$exe" --headless --autoplay --level "$level" --seed "$seed" --prefs-dir "$work/$level-$seed" \
            --summary-json "$golden/$level-$seed.json" >/dev/null
    done
done
echo "rewrote $(ls "$golden" | wc -l) summaries in $golden; see: git diff --stat -- tests/golden"
