#!/usr/bin/env bash
# Measures the ANSI code pages from the Windows converter: builds the
# generator with mingw-w64, runs it under Wine and writes its tables into
# src/platform/codepages/, each naming the Wine that measured it.
#
#   generate.sh                 measure and write the tables
#   generate.sh --check         measure and compare with the tables instead:
#                               all of them under the Wine that made them,
#                               under another only the units of
#                               tools/codepages/sample.txt (Windows's own
#                               data), so that a Wine update alone fails
#                               nothing
#   generate.sh --check-all     measure and compare all, whatever Wine
# With --measured DIR after --check or --check-all, the tables of DIR (say,
# measured on Windows) stand for the measuring.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tables="$root/src/platform/codepages"

usage() {
  echo "usage: $0 [--check | --check-all] [--measured DIR]" >&2
  exit 2
}
mode=write
measured=""
while [ $# -gt 0 ]; do
  case "$1" in
    --check) mode=check ;;
    --check-all) mode=check-all ;;
    --measured) [ $# -ge 2 ] || usage; measured="$2"; shift ;;
    *) usage ;;
  esac
  shift
done
[ -z "$measured" ] || [ "$mode" != write ] || usage

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -z "$measured" ]; then
  "$root/scripts/setup.sh" windows
  x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -static \
    -o "$work/generate-code-pages.exe" "$root/tools/codepages/GenerateCodePages.cpp"
  mkdir "$work/tables"
  (cd "$work" && "$root/scripts/wine-run.sh" ./generate-code-pages.exe tables)
  measured="$work/tables"
fi

if [ "$mode" = write ]; then
  cp "$measured"/CodePage*.cpp "$tables/"
  echo "wrote $(ls "$measured" | wc -l) tables into $tables"
  exit 0
fi
# The comparison reads the tables as the program does.
compiler=("${CXX:-c++}")
if command -v ccache >/dev/null; then compiler=(ccache "${compiler[@]}"); fi
for source in tools/codepages/CompareCodePages.cpp src/platform/ConversionTables.cpp; do
  "${compiler[@]}" -std=c++20 -O1 -Wall -Wextra -I "$root/src" -c -o "$work/$(basename "$source" .cpp).o" "$root/$source"
done
"${CXX:-c++}" -o "$work/compare-code-pages" "$work"/*.o
all=()
[ "$mode" = check ] || all=(--all)
"$work/compare-code-pages" "${all[@]}" "$root/tools/codepages/sample.txt" "$measured" "$tables"
