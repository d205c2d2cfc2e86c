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

# Inside platform/cd the roles stand in the same kind of order:
#   device <- read, query, write <- virtual <- the two components in cd/
# The image drive and the image recorder fake a device and a recorder, so the
# two scans that list real and image ones alike (device/CdDrives.cpp,
# write/CdRecorders.cpp) are the only files below virtual/ that reach it.
declare -A cd_below=(
  [device]=""
  [read]="device"
  [query]="device"
  [write]="device"
  [virtual]="device write"
)
declare -A cd_scans=([src/platform/cd/device/CdDrives.cpp]=1 [src/platform/cd/write/CdRecorders.cpp]=1)
for role in "${!cd_below[@]}"; do
  [ -d "src/platform/cd/$role" ] || continue
  allowed=" $role ${cd_below[$role]} "
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/^[^:]+:[0-9]+:\s*#\s*include\s*"platform\/cd\/([^"]+)".*/\1/' <<<"$hit")
    if [[ "$target" != */* ]]; then
      report "${hit%%:#*}" "includes platform/cd/$target from below the components"
      continue
    fi
    target=${target%%/*}
    [[ "$allowed" == *" $target "* ]] && continue
    [[ "$target" == virtual && -n "${cd_scans[$file]+x}" ]] && continue
    report "${hit%%:#*}" "includes platform/cd/$target/"
  done < <(grep -rnE '^\s*#\s*include\s*"platform/cd/' "src/platform/cd/$role" --include='*.h' --include='*.cpp' || true)
  # A bare include names a file of the same folder; anything else is spelled
  # with its role folder.
  while IFS= read -r hit; do
    name=$(sed -E 's/^[^:]+:[0-9]+:\s*#\s*include\s*"([^"]+)".*/\1/' <<<"$hit")
    [ -f "src/platform/cd/$role/$name" ] || report "${hit%%:#*}" "includes $name, not a file of $role/"
  done < <(grep -rnE '^\s*#\s*include\s*"[^/"]+"' "src/platform/cd/$role" --include='*.h' --include='*.cpp' || true)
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
