#!/usr/bin/env bash
# The main job: builds the library and the sample host, then builds the
# offset polyhedral model of each sample face through the library's public
# entry and prints what came back. Installs what is missing on a fresh
# Debian machine.
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/deps.sh
ensure_packages g++ cmake make libgtest-dev

cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run -j"$(nproc)" --target kqglb kq_sample_host
./build/run/kq_sample_host
