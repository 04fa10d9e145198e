#!/usr/bin/env bash
# The layer check on a small tree of its own: each upward include is named with its file and line, the
# includes that point down pass, and a tree without the written order is an error.
set -uo pipefail
check=$1/scripts/check-layers.py
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs" "$tree/src/engine/core" "$tree/src/platform" "$tree/src/racers" "$tree/src/bridges" \
  "$tree/src/game" "$tree/src/ui" "$tree/src/app"
echo "Game folders, lowest first: game < racers < bridges < ui" > "$tree/docs/architecture.md"
# Fine: down the order, the engine from anywhere, SDL and GL in the platform, the standard library.
printf '#include <vector>\n#include "engine/core/A.h"\n' > "$tree/src/engine/core/A.cpp"
printf '#include <SDL.h>\n#include <epoxy/gl.h>\n#include "engine/core/A.h"\n' > "$tree/src/platform/W.cpp"
printf '#include "racers/R.h"\n#include "game/G.h"\n' > "$tree/src/bridges/B.cpp"
printf '#include "ui/U.h"\n#include "platform/W.h"\n' > "$tree/src/app/App.cpp"
# Wrong, one each.
printf '// a racer\n#include "game/G.h"\n#include "bridges/B.h"\n' > "$tree/src/racers/R.cpp"
printf '#include "engine/core/A.h"\n#include "racers/R.h"\n' > "$tree/src/engine/core/Up.h"
printf '#include <vector>\n#include <GL/gl.h>\n' > "$tree/src/game/G.cpp"
printf '#include "content/Scene.h"\n' > "$tree/src/ui/U.cpp"

out=$(python3 "$check" "$tree" 2>&1)
rc=$?
fail() { echo "$1"; echo "--- output:"; echo "$out"; exit 1; }
[ $rc -eq 1 ] || fail "expected exit code 1, got $rc"
for want in \
  'src/racers/R.cpp:3: #include "bridges/B.h": racers/ may not include bridges/' \
  'src/engine/core/Up.h:2: #include "racers/R.h": the engine includes nothing above it' \
  'src/game/G.cpp:2: #include <GL/gl.h>: only src/platform/ includes SDL or GL' \
  'src/ui/U.cpp:1: #include "content/Scene.h": ui/ is below content/'; do
  grep -qF "$want" <<<"$out" || fail "missing: $want"
done
[ "$(grep -c '^src/' <<<"$out")" -eq 4 ] || fail "expected exactly the four wrong includes"

echo "No order here." > "$tree/docs/architecture.md"
out=$(python3 "$check" "$tree" 2>&1)
[ $? -ne 0 ] && grep -q 'Game folders, lowest first' <<<"$out" || fail "a missing order must be an error"
echo ok
