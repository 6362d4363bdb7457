#!/usr/bin/env bash
# Configures and builds everything into build/ (after installing what is
# missing): the program, the tests, the benchmarks and the packaging. Extra
# arguments go to CMake's configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
. "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DBITWRIGHT_BENCH=ON \
  -DBITWRIGHT_PACKAGING=ON "${cache_args[@]}" "$@" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
