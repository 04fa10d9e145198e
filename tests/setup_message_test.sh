#!/usr/bin/env bash
# The set-up message for a user who is not root: with sudo on the PATH it gives the sudo line, without
# it a line for su, never a sudo line that cannot run. Nothing is installed: the package check and the
# user id are stood in for.
set -uo pipefail
root=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$(command -v grep)" "$bin/grep"
message() {
  PATH="$bin" "$BASH" -c '
    source "$1/scripts/setup.sh"
    dpkg-query() { return 1; }
    id() { echo 1000; }
    SB_PACKAGES=(some-package other-package)
    sb_require_packages' _ "$root"
}
without=$(message)
case "$without" in
  *"su -c 'apt-get update && apt-get install -y some-package other-package'"*) ;;
  *) echo "without sudo, expected an su line, got: $without"; exit 1 ;;
esac
case "$without" in *"sudo "*) echo "without sudo, the message still says sudo: $without"; exit 1 ;; esac
printf '#!/bin/sh\n' > "$bin/sudo"
chmod +x "$bin/sudo"
with=$(message)
case "$with" in
  *"sudo apt-get install -y some-package other-package"*) ;;
  *) echo "with sudo, expected the sudo line, got: $with"; exit 1 ;;
esac
echo "ok"
