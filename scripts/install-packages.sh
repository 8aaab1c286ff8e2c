#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# With --peers also the two engines that `make bench` compares against; no test needs them.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libgtest-dev libgmock-dev
  libgtk-3-dev fonts-dejavu-core
  xvfb xauth xdotool
  qemu-user
)
if [ "${1:-}" = "--peers" ]; then
  packages+=(stockfish toga2)
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--peers]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
