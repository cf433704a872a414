#!/usr/bin/env bash
# Installs the Debian packages CHEMREP builds and tests with, when some are missing (needs root).
# With --fuzz, also clang and its libFuzzer runtime, which only the fuzz harnesses need.
set -euo pipefail
packages=(cmake ninja-build g++ libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux ncurses-base python3 libreoffice-calc-nogui
          pkgconf libssl-dev libcairo2-dev fonts-dejavu-core poppler-utils libsqlite3-dev libpqxx-dev postgresql libinih-dev libzip-dev
          dpkg-dev file man-db lintian time)
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run as root, or install them with apt-get)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
