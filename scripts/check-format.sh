#!/usr/bin/env bash
# Every C++ source of the game, its tests, benchmarks and fuzz harnesses follows the root .clang-format
# (Debian's clang-format-14). Names each file and line that differs; exits 1 if any does.
# To apply the format: scripts/check-format.sh --fix
set -uo pipefail
root=${SB_FORMAT_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
fmt=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$fmt" ]; then
  echo "check-format: clang-format-14 is not installed (apt-get install clang-format-14)" >&2
  exit 2
fi
mapfile -d '' files < <(find "$root/src" "$root/tests" "$root/bench" "$root/fuzz" \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = "--fix" ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
"$fmt" --dry-run --Werror "${files[@]}" 2>&1 | grep -E '^[^ ].*: (error|warning):' | sed "s|^$root/||" | head -50
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] && exit 0
echo "check-format: these files differ from .clang-format; run scripts/check-format.sh --fix" >&2
exit 1
