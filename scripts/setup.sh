#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the game needs.
# Does nothing when they are all present; runs apt-get update only when an install is needed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libfluidsynth-dev libespeak-ng-dev libx11-dev
  libgl-dev libgl1-mesa-dri fonts-dejavu-core timgm6mb-soundfont
  libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  xvfb xdotool imagemagick x11-apps x11-utils xfonts-base sox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
