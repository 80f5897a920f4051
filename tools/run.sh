#!/usr/bin/env bash
# The main job: builds the library and the sample host quietly (the build
# log is shown only when the build fails), builds the offset polyhedral
# model of each sample face through the library's public entry and the
# boundary model along the shared edge of each sample pair of faces, and
# prints the two result tables; then installs the libraries and headers under
# build/run/install and builds and runs the minimal example against them.
# Installs what is missing on a fresh Debian machine (compiler, CMake).
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/deps.sh
ensure_packages g++ cmake make

build=build/run
prefix="$PWD/$build/install"
log="$build/build.log"
mkdir -p "$build"

quietly() {
  if ! "$@" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "build failed: $*" >&2
    exit 1
  fi
}

: >"$log"
quietly cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKQGLB_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix"
quietly cmake --build "$build" -j"${JOBS:-$(nproc)}" --target kqglb kq_sample_host kq_minimal
"./$build/kq_sample_host"

# The minimal example against the installed libraries, as a host builds it.
quietly cmake --install "$build"
quietly "${CXX:-c++}" -std=c++20 -O2 examples/kq_minimal.cpp -I"$prefix/include/kqglb" \
  -L"$prefix/lib" -lkqsample -lkqglb -lkqplat -Wl,-rpath,"$prefix/lib" \
  -o "$build/kq_minimal_installed"
echo
echo "minimal example (examples/kq_minimal.cpp, built against $prefix):"
"./$build/kq_minimal_installed"
