#!/usr/bin/env bash
# Installs what Bitwright needs on Debian, when missing.
#   scripts/setup.sh           building, testing, benchmarks, packaging and
#                              the sanitizer builds: everything
#   scripts/setup.sh windows   everything, and what building for Windows,
#                              packing it (zip, NSIS) and running that under
#                              Wine needs
#   scripts/setup.sh program   only what building and running the program needs
set -euo pipefail

program=(
  g++ cmake make pkg-config ccache
  qt6-base-dev libgl-dev libxkbcommon-dev libicu-dev libxcb1-dev fonts-wqy-microhei
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  qt6-wayland qt6-base-private-dev libwayland-dev qt6-svg-dev
)
development=(
  libgtest-dev libbenchmark-dev
  libssl-dev zlib1g-dev libisal-dev openssl
  xvfb xauth x11-utils xclip
  desktop-file-utils appstream dpkg-dev file
  clang llvm
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi xdotool
  ibus ibus-libpinyin weston imagemagick qt6-gtk-platformtheme
  mutter kwin-wayland sway
)
case "${1:-all}" in
  program) packages=("${program[@]}") ;;
  all) packages=("${program[@]}" "${development[@]}") ;;
  windows) packages=("${program[@]}" "${development[@]}" g++-mingw-w64-x86-64 wine64 python3 nsis zip unzip) ;;
  *) echo "usage: $0 [program|windows]" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=""

install_missing() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  if [ -z "$updated" ]; then
    $sudo apt-get update -qq
    updated=1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing "${packages[@]}"
# The sanitizers' and the fuzzer's run-time libraries, of the default
# clang's own version.
if [ "${1:-all}" = all ]; then
  install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi
