#!/usr/bin/env bash
# Builds the fuzz targets of the readers over bytes (the playlist formats and
# the site library) with clang, in build-fuzz and only those targets, and runs
# each for a short time from its seed corpus. FUZZ_SECONDS sets the time per
# target (default: 15 for each playlist reader, 5 for each site target).
set -euo pipefail
cd "$(dirname "$0")/.."
# target:corpus folder:seconds
targets=(
  kvp_reader:kvp:15 m3u_reader:m3u:15 pls_reader:pls:15 asx_reader:asx:15
  site_library:sitelib:5 site_source:sitesrc:5
)

cmake -S . -B build-fuzz -DTUNEMILL_FUZZ=ON -DTUNEMILL_TESTS=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_playlist_readers fuzz_site_readers

for entry in "${targets[@]}"; do
  IFS=: read -r target folder seconds <<< "$entry"
  seconds="${FUZZ_SECONDS:-$seconds}"
  corpus="$(mktemp -d)"
  cp tests/fuzz/corpus/"$folder"/* "$corpus"/
  echo "fuzzing $target for ${seconds}s"
  build-fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=1024 -max_len=65536 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done
