#!/usr/bin/env bash
# Line coverage of src/ reached by the dialog fuzzer's inputs: replays a
# corpus (default: tests/fuzz/corpus) through a clang build instrumented for
# source coverage and prints llvm-cov's report for the program's sources.
#   scripts/fuzz-coverage.sh [CORPUS_DIR ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-coverage"
flags="-fprofile-instr-generate -fcoverage-mapping"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBITWRIGHT_GUI=OFF \
  -DBITWRIGHT_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" -j"$(nproc)" --target dialog-fuzz-replay
corpora=("$@")
[ ${#corpora[@]} -gt 0 ] || corpora=("$root/tests/fuzz/corpus")
profiles="$(mktemp -d)"
trap 'rm -rf "$profiles"' EXIT
# Coverage counters slow every action; time is not what is measured here.
BW_FRAME_MS=10000 LLVM_PROFILE_FILE="$profiles/%p.profraw" "$build/tests/fuzz/dialog-fuzz-replay" "${corpora[@]}" >/dev/null
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
llvm-cov report "$build/tests/fuzz/dialog-fuzz-replay" -instr-profile="$profiles/all.profdata" \
  "$root/src" -ignore-filename-regex='src/qt/|src/app/'
