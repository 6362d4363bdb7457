#!/usr/bin/env bash
# Builds Bitwright if needed and opens its window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
exec "$root/build/bitwright" "$@"
