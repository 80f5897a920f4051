#!/usr/bin/env bash
# The main job: builds the library and the sample host, then builds the
# offset polyhedral model of each sample face through the library's public
# entry and prints what came back. Installs what is missing on a fresh
# Debian machine.
set -euo pipefail
cd "$(dirname "$0")/.."

pkgs=(g++ cmake make libgtest-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run -j"$(nproc)" --target kqglb kq_sample_host
./build/run/kq_sample_host
