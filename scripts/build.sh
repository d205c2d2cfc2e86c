#!/usr/bin/env bash
# Installs what is missing, then configures and builds Tunemill into build/.
# Extra arguments go to the CMake configure step (e.g. -DCMAKE_BUILD_TYPE=Debug).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build "$@" >/dev/null
cmake --build build -j"$(nproc)"
