#!/usr/bin/env bash
# tools/codepages/generate.sh --check against tables that stand for another
# measuring (--measured): the source tree's own tables, with the Wine they
# name and one unit changed. Under the Wine that made the tables any change
# fails; under another only a change in the sample does, and --check-all
# still sees the rest. No Wine needed.
set -uo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
tables="$root/src/platform/codepages"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
recorded="$(sed -n 's|^// Measured under: ||p' "$tables/CodePage932.cpp")"
if [ -z "$recorded" ]; then
  echo "the tables do not name the Wine that measured them"
  exit 1
fi
count="$(ls "$tables"/CodePage[0-9]*.cpp | wc -l)"
recorded_re="$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$recorded")"
# Neither unit is in tools/codepages/sample.txt for its code page, then both.
outside="1252 4E00=41"
inside="932 00C0=42"

# measured VERSION [CODE-PAGE TOKEN]: the tables as measured under VERSION,
# with TOKEN added to the encode section, the last, of one of them.
measured() {
  rm -rf "$work/measured"
  cp -r "$tables" "$work/measured"
  sed -i "s|^// Measured under: .*|// Measured under: $1|" "$work/measured"/CodePage*.cpp
  if [ $# -gt 1 ]; then
    sed -i "s|^};\$|    \"$3\",\n};|" "$work/measured/CodePage$2.cpp"
  fi
}

failures=0
# Each case: name; the Wine of the measuring; the change; the mode; the
# status; then patterns (grep -E), each of which a line of output matches.
while IFS='|' read -r name version change mode want patterns; do
  # shellcheck disable=SC2086 # the change is a code page and a token, or nothing
  measured "$version" $change
  out="$("$root/tools/codepages/generate.sh" "$mode" --measured "$work/measured" 2>&1)"
  status=$?
  problem=""
  [ "$status" -eq "$want" ] || problem="status $status, expected $want"
  IFS='|' read -r -a each <<<"$patterns"
  for pattern in "${each[@]}"; do
    grep -Eq -e "$pattern" <<<"$out" || problem="$problem; no line matches /$pattern/"
  done
  if [ -n "$problem" ]; then
    printf 'FAIL %s: %s\n%s\n' "$name" "$problem" "$out"
    failures=$((failures + 1))
  fi
done <<EOF
same Wine, nothing changed|$recorded||--check|0|^code-page tables: $count as measured\$
same Wine, a unit outside the sample changed|$recorded|$outside|--check|1|CodePage1252.cpp differs|code page 1252, U\+4E00 encoded: 3F in the tables, 41 measured
other Wine, a unit outside the sample changed|wine-99.0 (fake)|$outside|--check|0|measured under "$recorded_re", the converter now is "wine-99.0 \(fake\)".*only the units in the sample|$count as measured in the sample\$|1 unit outside the sample differs
other Wine, a unit outside the sample changed, all compared|wine-99.0 (fake)|$outside|--check-all|1|code page 1252, U\+4E00 encoded
other Wine, a sample unit changed|wine-99.0 (fake)|$inside|--check|1|code page 932, U\+00C0 encoded: 41 in the tables, 42 measured
EOF
[ "$failures" -eq 0 ] && echo "code-page check: all cases as expected"
exit $((failures > 0))
