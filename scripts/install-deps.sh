#!/usr/bin/env bash
# Installs the Debian packages Tunemill needs, but only the ones that are
# missing. Runs as root or through sudo.
#   scripts/install-deps.sh           what building and running the program needs
#   scripts/install-deps.sh --tests   also what the tests add
#   scripts/install-deps.sh --bench   also what the tests and the benchmarks add: the
#                                     command-line encoders, the players the start-up is
#                                     measured beside, cd-paranoia beside the rip, and
#                                     what scripts/screenshot.sh grabs the windows with
# The program plays through the desktop's sound server with PulseAudio's client
# library and never brings a server of its own. The tests need one for their
# private null sink: a machine that has neither PulseAudio nor PipeWire's
# PulseAudio service gets PulseAudio; one that has either keeps what it has.
set -euo pipefail

set_name=${1:-}
case "$set_name" in
  ""|--tests|--bench) ;;
  *) echo "usage: $0 [--tests|--bench]" >&2; exit 2 ;;
esac

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

packages=(
  # build tools
  cmake g++ make pkg-config
  # Qt 6; Qt SVG for the scalable program icon; the Wayland platform for a
  # Wayland session without XWayland
  qt6-base-dev qt6-svg-dev qt6-wayland
  # the skin generator writes its opaque pictures through libpng
  libpng-dev
  # audio libraries
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libmp3lame-dev libvorbis-dev libtwolame-dev libsndfile1-dev libtag1-dev libfftw3-dev
  # CD reading and writing
  libcdio-dev libcdio-paranoia-dev libcddb2-dev libburn-dev
  # mixer lines; the client library of the sound server the player plays on
  libasound2-dev libpulse-dev
)
if [[ -n "$set_name" ]]; then
  packages+=(
    googletest libgtest-dev libgmock-dev
    # tests: pactl for the private null sink, a virtual X display, fuzz targets
    pulseaudio-utils xvfb clang libclang-rt-14-dev
    # tests: the validators of the installed desktop entry and AppStream file
    desktop-file-utils appstream
    # benchmarks: google benchmark, watching the X display for the window
    libbenchmark-dev libxcb1-dev
  )
  if ! installed pulseaudio && ! installed pipewire-pulse; then
    packages+=(pulseaudio)
  fi
fi
if [[ "$set_name" == "--bench" ]]; then
  packages+=(lame vorbis-tools twolame ffmpeg audacious qmmp cd-paranoia)
  # scripts/screenshot.sh: xdotool finds the windows, ffmpeg grabs them
  packages+=(xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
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
