#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside data with clang (in
# build-fuzz, only those targets) and runs each for a short time from its seed
# corpus in tests/fuzz/corpus/<reader>/, which also keeps every input that once
# crashed or hung a reader. FUZZ_SECONDS sets the time per reader (default 10);
# reader names as arguments run only those.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-10}"
readers=(kvp_reader m3u_reader pls_reader asx_reader options_record update_settings version_text audio_probe conpath_reader site_library site_source
  cue_sheet recorder_ini album_file)
if [ $# -gt 0 ]; then readers=("$@"); fi

cmake -S . -B build-fuzz -DTUNEMILL_FUZZ=ON -DTUNEMILL_TESTS=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
targets=()
for reader in "${readers[@]}"; do targets+=(--target "fuzz_$reader"); done
cmake --build build-fuzz -j"$(nproc)" "${targets[@]}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for reader in "${readers[@]}"; do
  corpus="$(mktemp -d)"
  cp tests/fuzz/corpus/"$reader"/* "$corpus"/
  echo "fuzzing $reader for ${seconds}s"
  build-fuzz/tests/fuzz/fuzz_"$reader" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done
