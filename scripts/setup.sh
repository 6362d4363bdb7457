#!/usr/bin/env bash
# Installs what building and testing Bitwright needs on Debian, when missing;
# with the argument "windows", also what building it for Windows and running
# that under Wine needs.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev libxkbcommon-dev libicu-dev
  libgtest-dev libbenchmark-dev
  libssl-dev zlib1g-dev libisal-dev openssl
  xvfb xauth x11-utils xclip libxcb1-dev fonts-wqy-microhei
  qt6-svg-dev desktop-file-utils appstream dpkg-dev file
  clang llvm libclang-rt-14-dev
)
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64 wine64)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
