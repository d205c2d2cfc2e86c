#!/usr/bin/env bash
# Installs what is missing, then configures and builds Tunemill into build/.
#   scripts/build.sh [cmake options] [--target name]...
# Options such as -DCMAKE_BUILD_TYPE=Debug go to the configure step; each
# --target limits the build to that target (without one, everything the
# configuration holds is built).
set -euo pipefail
cd "$(dirname "$0")/.."
configure=()
targets=()
while (($#)); do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) configure+=("$1"); shift ;;
  esac
done
scripts/install-deps.sh
cmake -S . -B build "${configure[@]}" >/dev/null
cmake --build build -j"$(nproc)" "${targets[@]}"
