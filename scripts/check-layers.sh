#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above it or beside
# it in the dependency order of src/:
#   platform <- common <- playlist, player, web <- converter, ripper, burner <- app
# and, inside common, fails when a record (common/records/) includes a widget
# or skin header (common/widgets/, common/skin/). main.cpp may include
# anything; the skin generator in resources/skin/ only the skin tables in
# src/common/skin/. Run by scripts/test.sh; prints every
# offending line as file:line: include.
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders each folder may include besides itself.
declare -A below=(
  [platform]=""
  [common]="platform"
  [playlist]="common platform"
  [player]="common platform"
  [web]="common platform"
  [converter]="playlist player web common platform"
  [ripper]="playlist player web common platform"
  [burner]="playlist player web common platform"
  [app]="converter ripper burner playlist player web common platform"
)

status=0
report() {
  echo "$1: $2 (against the layer order)" >&2
  status=1
}

for folder in "${!below[@]}"; do
  [ -d "src/$folder" ] || continue
  allowed=" $folder ${below[$folder]} "
  while IFS= read -r hit; do
    target=$(sed -E 's/^[^:]+:[0-9]+:\s*#\s*include\s*"([^/"]+)\/.*/\1/' <<<"$hit")
    [ -n "${below[$target]+x}" ] || continue  # not one of our folders (Qt, a sibling file)
    [[ "$allowed" == *" $target "* ]] || report "${hit%%:#*}" "includes $target/"
  done < <(grep -rnE '^\s*#\s*include\s*"[^/"]+/' "src/$folder" --include='*.h' --include='*.cpp' || true)
done

# Within common, the records (settings files, texts, paths) build without the
# widgets: they include only each other and the platform.
while IFS= read -r hit; do
  [[ "$hit" == *'"common/records/'* ]] || report "${hit%%:#*}" "a record includes a widget or skin header"
done < <(grep -rnE '^\s*#\s*include\s*"common/' src/common/records --include='*.h' --include='*.cpp' || true)

while IFS= read -r hit; do
  [[ "$hit" == *'"common/skin/'* ]] || report "${hit%%:#*}" "the skin generator includes more than common/skin/"
done < <(grep -rnE '^\s*#\s*include\s*"[^/"]+/' resources/skin --include='*.h' --include='*.cpp' || true)

if [ "$status" -eq 0 ]; then
  echo "layers: every include points down"
fi
exit "$status"
