#!/usr/bin/env bash
# Builds the fuzz targets of the playlist readers with clang (in build-fuzz,
# only those targets) and runs each for a short time from its seed corpus.
# FUZZ_SECONDS sets the time per reader (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
readers=(kvp m3u pls asx)

cmake -S . -B build-fuzz -DTUNEMILL_FUZZ=ON -DTUNEMILL_TESTS=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_playlist_readers

for reader in "${readers[@]}"; do
  corpus="$(mktemp -d)"
  cp tests/fuzz/corpus/"$reader"/* "$corpus"/
  echo "fuzzing the $reader reader for ${seconds}s"
  build-fuzz/tests/fuzz/fuzz_"$reader"_reader -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=1024 -max_len=65536 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done
