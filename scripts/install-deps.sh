#!/usr/bin/env bash
# Installs every Debian package Tunemill needs to build, test and (optionally)
# benchmark, but only the ones that are missing. Runs as root or through sudo.
#   scripts/install-deps.sh           build and test packages
#   scripts/install-deps.sh --bench   also what the benchmarks compare with: the command-line
#                                     encoders, the players the start-up is measured beside, and
#                                     cd-paranoia (libcdio-paranoia's tool) beside the rip
set -euo pipefail

packages=(
  # build tools
  cmake g++ make pkg-config googletest libgtest-dev libgmock-dev
  # Qt 6; Qt SVG for the scalable program icon
  qt6-base-dev qt6-svg-dev
  # the skin generator writes its opaque pictures through libpng
  libpng-dev
  # audio libraries
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libmp3lame-dev libvorbis-dev libtwolame-dev libsndfile1-dev libtag1-dev libfftw3-dev
  # CD reading and writing
  libcdio-dev libcdio-paranoia-dev libcddb2-dev libburn-dev
  # mixer lines; the player's output on the sound server
  libasound2-dev libpulse-dev
  # tests: sound server with a null sink, a virtual X display, fuzz targets
  pulseaudio pulseaudio-utils xvfb clang libclang-rt-14-dev
  # tests: the validators of the installed desktop entry and AppStream file
  desktop-file-utils appstream
  # benchmarks: google benchmark, watching the X display for the window
  libbenchmark-dev libxcb1-dev
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(lame vorbis-tools twolame ffmpeg audacious qmmp cd-paranoia)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "install-deps: every package is installed"
  exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
