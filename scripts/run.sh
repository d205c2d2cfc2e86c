#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the executable, the
# FFmpeg module and the skin it is built with; no tests, no benchmarks, even
# when build/ was configured for them) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --target tunemill
exec build/src/tunemill
