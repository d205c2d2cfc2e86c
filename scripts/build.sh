#!/usr/bin/env bash
# Installs what is missing, then configures and builds Tunemill into build/.
#   scripts/build.sh [cmake options] [--target name]...
# Options such as -DCMAKE_BUILD_TYPE=Debug go to the configure step; each
# --target limits the build to that target (without one, everything the
# configuration holds is built). The packages installed follow the options:
# the program's alone, the tests' too with -DTUNEMILL_TESTS=ON or
# -DTUNEMILL_FUZZ=ON, the benchmarks' too with -DTUNEMILL_BENCH=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=()
targets=()
packages=()
while (($#)); do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    -DTUNEMILL_BENCH=ON) packages=(--bench); configure+=("$1"); shift ;;
    -DTUNEMILL_TESTS=ON|-DTUNEMILL_FUZZ=ON)
      [[ ${#packages[@]} -gt 0 ]] || packages=(--tests); configure+=("$1"); shift ;;
    *) configure+=("$1"); shift ;;
  esac
done
scripts/install-deps.sh "${packages[@]}"
cmake -S . -B build "${configure[@]}" >/dev/null
cmake --build build -j"$(nproc)" "${targets[@]}"
