#!/usr/bin/env bash
# Installs what is missing, builds Tunemill with its tests and runs them all,
# with a private sound server (null sink and loopback source) for the tests of
# the real sound path. The sound server is ended whatever the tests do.
set -euo pipefail
cd "$(dirname "$0")/.."
# No include may point up or sideways against the layers of src/.
scripts/check-layers.sh
scripts/build.sh -DTUNEMILL_TESTS=ON
# The install into a temporary prefix: files in place, desktop files valid.
scripts/check-install.sh

export QT_QPA_PLATFORM=offscreen
source scripts/pulse-null.sh
trap pulse_stop EXIT
pulse_start || true

# A short fuzz run of the readers of outside data (a small clang build of their own),
# first, so that the test summary closes the output.
scripts/fuzz-readers.sh > build/fuzz.log 2>&1 || { cat build/fuzz.log; exit 1; }
echo "fuzz: the readers ran clean (log in build/fuzz.log)"

ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
