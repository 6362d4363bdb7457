#!/usr/bin/env bash
# Builds Bitwright if needed and opens its window. Only what the program
# needs is installed and built: no tests, benchmarks or packaging.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" program
. "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DBITWRIGHT_BENCH=OFF \
  -DBITWRIGHT_PACKAGING=OFF "${cache_args[@]}" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target bitwright >/dev/null
exec "$root/build/bitwright" "$@"
