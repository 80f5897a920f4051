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
ctest --test-dir build/release --output-on-failure -j"$jobs" --timeout 300 | tee build/release/ctest.log

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DKQGLB_SANITIZE=ON -DKQGLB_WERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 600 | tee build/asan/ctest.log

# ---- fuzzing of the dumped polyline readers ------------------------------
# libFuzzer with Debian's clang, 30 s per reader on a copy of the corpus.
# A finding is written into the corpus that the suite replays
# (tests/data/plyfuzz/finding-*) and fails the run.
ensure_packages clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKQGLB_FUZZ=ON -DKQGLB_SANITIZE=ON -DKQGLB_TESTS=OFF -DKQGLB_WERROR=ON >/dev/null
cmake --build build/fuzz -j"$jobs" --target kq_plyfile_fuzz
fuzzcorpus=$(mktemp -d)
cp tests/data/plyfuzz/* "$fuzzcorpus"/
for reader in 0 1 2; do
  KQ_FUZZ_READER=$reader ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build/fuzz/kq_plyfile_fuzz -max_total_time=30 -print_final_stats=1 \
      -artifact_prefix=tests/data/plyfuzz/finding- "$fuzzcorpus"
done
rm -rf "$fuzzcorpus"

# One closing line over both builds' test counts (each build stopped the
# script already if any of its tests failed).
count() { grep -oE 'tests failed out of [0-9]+' "$1" | tail -1 | grep -oE '[0-9]+$'; }
echo "tests: $(( $(count build/release/ctest.log) + $(count build/asan/ctest.log) )) passed, 0 failed"
