#!/usr/bin/env bash
# The Windows packages as a person gets them: cpack makes the zip and the
# installer from the build folder (into a folder of this run's own); the
# zip must hold the program and its licence and nothing else; the installer,
# run silently in a fresh Wine prefix, must put the program, the Start-menu
# shortcut and the entry of the list of installed programs in place; the
# installed program must start and paint its window; the uninstaller, run
# silently, must take all of that away again.
# Usage: check-packages.sh BUILD_DIR SOURCE_DIR VERSION (with a DISPLAY:
# run it under tests/gui/with-display.sh).
set -euo pipefail
build=$1 source=$2 version=$3
fail() { echo "check-packages: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY; run it under tests/gui/with-display.sh"

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries of the installed shortcut on
# the machine's own desktop (Wine's menu builder would write them there).
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo "$(dirname "$wine")/wineserver")
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# ---- The packages ----------------------------------------------------------
# Stripping stamps the program with the time unless told one: both packages
# then hold the same bytes.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)}
(cd "$build" && cpack --config CPackConfig.cmake -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
name="Bitwright-$version-win64"
zip="$work/out/$name.zip"
setup="$work/out/$name-setup.exe"
[ -f "$zip" ] || fail "no $name.zip"
[ -f "$setup" ] || fail "no $name-setup.exe"

# The zip: one folder, and in it the program and its licence alone.
entries=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' "$name/LICENSE.txt" "$name/bitwright.exe")
[ "$entries" = "$expected" ] || fail "the zip holds:
$entries
and should hold:
$expected"
unzip -q "$zip" -d "$work/zip"
cmp -s "$work/zip/$name/LICENSE.txt" "$source/LICENSE" || fail "the zip's licence is not LICENSE"
exe="$work/zip/$name/bitwright.exe"
# A 64-bit program for the window system (PE32+, x86-64, GUI subsystem),
# stripped of its debug information.
file "$exe" | grep -q 'PE32+ executable (GUI) x86-64' || fail "not a 64-bit Windows program: $(file "$exe")"
if x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_'; then fail "the zip's program is not stripped"; fi

# ---- The installer, silently, in a fresh prefix ------------------------------
WINEDLLOVERRIDES="$WINEDLLOVERRIDES" "$wine" wineboot -i >/dev/null 2>&1 || true
"$wineserver" -w
drive="$WINEPREFIX/drive_c"
"$wine" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer failed ($?)"
# Whatever it left running (it starts nothing) is done before anything is judged.
"$wineserver" -w

dir="$drive/Program Files/Bitwright"
[ -d "$dir" ] || fail "nothing installed in C:\\Program Files\\Bitwright"
[ ! -e "$drive/Program Files (x86)/Bitwright" ] || fail "installed in Program Files (x86)"
installed=$(cd "$dir" && ls | sort | tr '\n' ' ')
[ "$installed" = "LICENSE.txt Uninstall.exe bitwright.exe " ] || fail "installed: $installed"
cmp -s "$dir/bitwright.exe" "$exe" || fail "the installed program is not the zip's"
cmp -s "$dir/LICENSE.txt" "$source/LICENSE" || fail "the installed licence is not LICENSE"

programs="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
link="$programs/Bitwright/Bitwright.lnk"
[ -f "$link" ] || fail "no shortcut Programs\\Bitwright\\Bitwright.lnk; the Start menu holds: $(cd "$programs" && find . | tr '\n' ' ')"
# The shortcut names the installed program (the link's target path is kept
# in it as text).
grep -aqF 'C:\Program Files\Bitwright\bitwright.exe' "$link" || fail "the shortcut does not lead to the installed program"

# The entry of "Apps & features", in the 64-bit registry: each value as
# reg.exe prints it ("    NAME    TYPE    DATA").
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Bitwright'
"$wine" reg query "$key" </dev/null 2>/dev/null | tr -d '\r' >"$work/key.txt" || fail "no key $key"
value() { sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p" "$work/key.txt"; }
check_value() {
  local got
  got=$(value "$1")
  [ "$got" = "$2" ] || fail "$1 is '$got', should be '$2'"
}
check_value DisplayName "REG_SZ Bitwright"
check_value DisplayVersion "REG_SZ $version"
check_value Publisher "REG_SZ The Bitwright developers"
check_value DisplayIcon 'REG_SZ C:\Program Files\Bitwright\bitwright.exe'
check_value UninstallString 'REG_SZ "C:\Program Files\Bitwright\Uninstall.exe"'
size=$(value EstimatedSize)
[[ "$size" =~ ^REG_DWORD\ 0x([0-9a-fA-F]+)$ ]] || fail "EstimatedSize is '$size'"
kib=$((16#${BASH_REMATCH[1]}))
files_kib=$(( ($(stat -c %s "$dir/bitwright.exe") + $(stat -c %s "$dir/Uninstall.exe")) / 1024 ))
((kib >= files_kib && kib <= files_kib + 64)) || fail "EstimatedSize is $kib KiB; the files take $files_kib KiB"
if "$wine" reg query 'HKLM\Software\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Bitwright' \
  </dev/null >/dev/null 2>&1; then
  fail "the entry is in the 32-bit registry too"
fi

# ---- The installed program starts and paints its window --------------------
# No window manager runs on the test's display: a window handed to one would
# wait for it.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
shown=$(timeout 120 "$wine" 'C:\Program Files\Bitwright\bitwright.exe' --exit-when-shown </dev/null 2>/dev/null) ||
  fail "the installed program did not start ($?)"
[[ "$shown" == shown\ * ]] || fail "the installed program did not paint its window: '$shown'"

# ---- The uninstaller, silently ---------------------------------------------
# It copies itself away and returns at once; the copy's end is the end of
# the prefix's last program, which wineserver -w waits for.
"$wine" 'C:\Program Files\Bitwright\Uninstall.exe' /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed ($?)"
"$wineserver" -w
[ ! -e "$dir" ] || fail "left behind: $(cd "$dir" && ls | tr '\n' ' ')"
[ ! -e "$link" ] || fail "the shortcut is left behind"
[ ! -e "$programs/Bitwright" ] || fail "the Start-menu folder is left behind"
if "$wine" reg query "$key" </dev/null >/dev/null 2>&1; then fail "the key $key is left behind"; fi
echo "check-packages: the zip, the installer and the uninstaller are as they should be"
