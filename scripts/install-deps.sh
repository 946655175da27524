#!/usr/bin/env bash
# Installs the Debian packages that building, playing, testing and the asset
# generator need. Idempotent and silent when everything is already there.
set -euo pipefail

packages=(
  # toolchain and test framework; python3 also generates the GL call
  # counter's wrappers during the build
  build-essential cmake pkg-config python3 libgtest-dev libgmock-dev
  # the game's libraries
  libglfw3-dev libglew-dev libbullet-dev libassimp-dev assimp-utils libfreeimage-dev
  libfreetype-dev libfontconfig-dev fonts-liberation libsdl2-mixer-dev libx11-dev libgl1-mesa-dri
  # a virtual display and the tools that drive and photograph it
  xvfb xauth xdotool imagemagick
  # the asset generator
  python3-numpy python3-pil espeak-ng sox lame fonts-dejavu-core
  # the package and its checks (dpkg-shlibdeps, lintian, the desktop entry, the manual page)
  dpkg-dev binutils lintian desktop-file-utils man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
