#!/usr/bin/env bash
# Measures the ANSI code pages from the Windows converter: builds the
# generator with mingw-w64, runs it under Wine and writes its tables into
# src/platform/codepages/. With --check, compares what it measures with the
# tables there instead, and fails on any difference.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tables="$root/src/platform/codepages"
"$root/scripts/setup.sh" windows

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -static \
  -o "$work/generate-code-pages.exe" "$root/tools/codepages/GenerateCodePages.cpp"
mkdir "$work/tables"
(cd "$work" && "$root/scripts/wine-run.sh" ./generate-code-pages.exe tables)

if [ "${1:-}" = "--check" ]; then
  status=0
  for made in "$work"/tables/CodePage*.cpp; do
    if ! cmp -s "$made" "$tables/$(basename "$made")"; then
      echo "code-page table $(basename "$made") differs from what the converter gives now"
      status=1
    fi
  done
  [ "$status" -eq 0 ] && echo "code-page tables: $(ls "$work"/tables | wc -l) as measured"
  exit "$status"
fi
cp "$work"/tables/CodePage*.cpp "$tables/"
echo "wrote $(ls "$work"/tables | wc -l) tables into $tables"
