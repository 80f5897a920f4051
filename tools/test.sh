#!/usr/bin/env bash
# Builds the library and runs the whole test suite: a normal build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and the 32-bit
# layout checks. Installs what is missing on a fresh Debian machine: the
# compiler, CMake, GoogleTest and the 32-bit headers the layout checks
# compile against (the benchmark library only comes with the benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/deps.sh
ensure_packages g++ cmake make libgtest-dev g++-multilib

jobs=${JOBS:-$(nproc)}

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKQGLB_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs" --timeout 300

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DKQGLB_SANITIZE=ON -DKQGLB_WERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 600
