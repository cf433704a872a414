#!/usr/bin/env bash
# Installs the Debian packages CHEMREP builds and tests with, when some are missing (needs root).
# HarfBuzz's subsetter prepares the font of PDF pages, zlib compresses them.
# clang and its sanitizer runtimes build the sanitizer run of the tests (and the fuzz harnesses).
set -euo pipefail
packages=(cmake ninja-build g++ libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux ncurses-base python3 libreoffice-calc-nogui
          pkgconf libssl-dev libcairo2-dev libharfbuzz-dev zlib1g-dev fonts-dejavu-core poppler-utils libsqlite3-dev libpqxx-dev postgresql libinih-dev libzip-dev
          dpkg-dev file man-db lintian clang libclang-rt-dev time)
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
  # Another apt (an unattended upgrade, a second build) may hold the dpkg lock: wait for it.
  lock_wait=(-o DPkg::Lock::Timeout=600)
  apt-get "${lock_wait[@]}" update -qq
  apt-get "${lock_wait[@]}" install -y -qq "${missing[@]}" >/dev/null
fi
