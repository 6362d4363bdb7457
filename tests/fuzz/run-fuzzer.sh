#!/bin/sh
# Fuzzes the dialog for a bounded time, starting from the saved corpus. New
# inputs go to a scratch folder; the saved corpus is only read.
set -u
fuzzer="$1"
corpus="$2"
seconds="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir new
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 new "$corpus" >log 2>&1
status=$?
# A failure prints its scenario and the sanitizer's report; show them whole.
if [ "$status" -ne 0 ]; then cat log; else tail -n 12 log; fi
exit "$status"
