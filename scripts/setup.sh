#!/usr/bin/env bash
# Installs the Debian packages the game needs: "run" (the default) for building and playing
# it, "build" for that plus what building the tests, benchmarks and sanitizer builds takes
# (GoogleTest, Google Benchmark, clang and its sanitizer runtimes), "test" for all that plus
# the tools the tests use (Xvfb and the X tools, a window manager and a Wayland compositor to
# run the game under, zenity for its boxes there and libdecor's plugin for its window's frame,
# ImageMagick, sox, the Debian packaging checkers).
# Does nothing when they are all present; runs apt-get update only when an install is needed.
# Installing needs root: another user goes through sudo, and is told what to do without it.
set -euo pipefail

weight=${1:-run}

run_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libfluidsynth-dev libespeak-ng-dev libgl-dev libpng-dev
  # The game links GL through libOpenGL and libGLX; libgl-dev alone brings only the legacy libGL.
  libopengl-dev libglx-dev
  libx11-dev
  # The scaled picture reaches the X server through shared memory (MIT-SHM).
  libxext-dev
  libgl1-mesa-dri fonts-dejavu-core timgm6mb-soundfont xfonts-base
  # cpack -G DEB finds the executable's libraries with it.
  file
)
build_packages=(
  libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev llvm-14
)
test_packages=(
  xvfb xdotool imagemagick x11-apps x11-utils x11-xserver-utils sox openbox wmctrl weston zenity
  libdecor-0-plugin-1-cairo
  dpkg-dev lintian desktop-file-utils appstream python3
)

case $weight in
run) packages=("${run_packages[@]}") ;;
build) packages=("${run_packages[@]}" "${build_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${build_packages[@]}" "${test_packages[@]}") ;;
*)
  echo "usage: $0 [run|build|test]" >&2
  exit 2
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "$0: installing ${missing[*]} needs root: run this as root, or install sudo" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
# fontconfig's cache, brought up to date with the fonts just installed: the install leaves the X
# fonts' folders out of it, and while they are missing openbox manages no window for minutes
# (on a fresh machine the tests' game window was then never mapped).
if command -v fc-cache >/dev/null; then
  "${sudo_cmd[@]}" fc-cache
fi
