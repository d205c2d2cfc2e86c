#!/usr/bin/env bash
# Installs what is missing, builds Tunemill and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/src/tunemill
