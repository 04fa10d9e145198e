#!/usr/bin/env bash
# ./play --web [--port N] [--lan]: builds the WebAssembly page into build/web/ and serves it.
set -euo pipefail
SB_ROOT=$(cd "$(dirname "$0")/.." && pwd)
port=8080
lan=()
while [ $# -gt 0 ]; do
  case "$1" in
    --web) ;;
    --port)
      [ $# -ge 2 ] || { echo "./play --web: --port needs a number" >&2; exit 2; }
      port=$2
      shift
      ;;
    --port=*) port=${1#--port=} ;;
    --lan) lan=(--lan) ;;
    *) echo "./play --web: unknown option '$1' (try --port N, --lan)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in '' | *[!0-9]*) echo "./play --web: --port needs a number, not '$port'" >&2; exit 2 ;; esac

source "$SB_ROOT/scripts/setup.sh"
source "$SB_ROOT/scripts/web-setup.sh"
sb_require_web_packages || exit 1
sb_web_deps || exit 1
sb_web_configure "$SB_ROOT/build/web"
cmake --build "$SB_ROOT/build/web" --target snowbridge_page -j "$(sb_jobs)"
exec /usr/bin/python3 "$SB_ROOT/web/serve.py" "$SB_ROOT/build/web/site" --port "$port" "${lan[@]}"
