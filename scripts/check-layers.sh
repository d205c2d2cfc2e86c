#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above it or beside
# it in the dependency order of src/:
#   platform <- common <- playlist, player, web <- converter, ripper, burner <- app
# and also when
# - inside platform/cd, a role includes one above it (see cd_below below);
# - the platform's engine (audio, cd, devices, jobs, files, net, modules)
#   includes the platform's controls or dialogs, or a Qt Widgets header: it
#   is built without Qt Widgets;
# - a record (common/records/) includes a widget or skin header;
# - the skin generator in resources/skin/ includes more than the skin tables
#   in src/common/skin/.
# main.cpp may include anything. Run by scripts/test.sh; prints every
# offending line as file:line: include. One pass of awk over every include
# line, so that it stays quick on a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."

# The Qt Widgets headers by name, for the engine's rule (none when Qt's
# headers are not installed: the engine's build then fails on its own).
widgets_dir=$(ls -d /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets 2>/dev/null | head -n 1 || true)
widget_headers=$(mktemp)
trap 'rm -f "$widget_headers"' EXIT
if [ -n "$widgets_dir" ]; then ls "$widgets_dir" > "$widget_headers"; fi

grep -rnE '^\s*#\s*include' src resources/skin --include='*.h' --include='*.cpp' |
awk -v widgets="$widget_headers" '
BEGIN {
  # The folders each folder may include besides itself.
  below["platform"] = ""
  below["common"] = "platform"
  below["playlist"] = "common platform"
  below["player"] = "common platform"
  below["web"] = "common platform"
  below["converter"] = "playlist player web common platform"
  below["ripper"] = "playlist player web common platform"
  below["burner"] = "playlist player web common platform"
  below["app"] = "converter ripper burner playlist player web common platform"
  # Inside platform/cd the roles stand in the same kind of order:
  #   device <- read, query, write <- virtual <- the two components in cd/
  # The image drive and the image recorder fake a device and a recorder, so
  # the two scans that list real and image ones alike are the only files
  # below virtual/ that reach it.
  cd_below["device"] = ""
  cd_below["read"] = "device"
  cd_below["query"] = "device"
  cd_below["write"] = "device"
  cd_below["virtual"] = "device write"
  cd_scans["src/platform/cd/device/CdDrives.cpp"] = 1
  cd_scans["src/platform/cd/write/CdRecorders.cpp"] = 1
  engine["audio"] = engine["cd"] = engine["devices"] = engine["jobs"] = engine["files"] = engine["net"] = engine["modules"] = 1
  while ((getline name < widgets) > 0) widget[name] = 1
  status = 0
}
function report(where, why) { print where ": " why > "/dev/stderr"; status = 1 }
function allowed(list, name) { return index(" " list " ", " " name " ") > 0 }
{
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  line = rest; sub(/:.*/, "", line)
  text = substr(rest, length(line) + 2)
  where = file ":" line ": " text
  quoted = ""; angled = ""
  if (match(text, /"[^"]+"/)) quoted = substr(text, RSTART + 1, RLENGTH - 2)
  else if (match(text, /<[^>]+>/)) angled = substr(text, RSTART + 1, RLENGTH - 2)
  parts = split(file, part, "/")

  if (part[1] == "resources") {
    if (quoted ~ /\// && quoted !~ /^common\/skin\//) report(where, "the skin generator includes more than common/skin/")
    next
  }
  folder = part[2]
  if (quoted ~ /\//) {
    target = quoted; sub(/\/.*/, "", target)
    if ((folder in below) && (target in below) && target != folder && !allowed(below[folder], target))
      report(where, "includes " target "/ (against the layer order)")
    if (file ~ /^src\/common\/records\// && quoted ~ /^common\// && quoted !~ /^common\/records\//)
      report(where, "a record includes a widget or skin header")
  }
  if (folder != "platform") next
  role = part[3]
  in_engine = (role in engine) || file == "src/platform/PlatformInfo.cpp" || file == "src/platform/CallStatus.h"
  if (in_engine && quoted ~ /^platform\/(ui|controls)\//) report(where, "the engine includes a platform control or dialog")
  if (in_engine && angled != "" && (angled ~ /^QtWidgets\// || (angled in widget)))
    report(where, "the engine includes the widget header " angled)
  if (role != "cd" || !(part[4] in cd_below) || parts < 5) next
  cdrole = part[4]
  if (quoted ~ /^platform\/cd\//) {
    sub_path = substr(quoted, length("platform/cd/") + 1)
    if (sub_path !~ /\//) { report(where, "includes platform/cd/" sub_path " from below the components"); next }
    target = sub_path; sub(/\/.*/, "", target)
    if (target == cdrole || allowed(cd_below[cdrole], target)) next
    if (target == "virtual" && (file in cd_scans)) next
    report(where, "includes platform/cd/" target "/")
  } else if (quoted != "" && quoted !~ /\//) {
    # A bare include names a file of the same folder; anything else is
    # spelled with its role folder.
    sibling = file; sub(/[^\/]+$/, quoted, sibling)
    if ((getline probe < sibling) < 0) report(where, "includes " quoted ", not a file of " cdrole "/")
    close(sibling)
  }
}
END {
  if (status == 0) print "layers: every include points down"
  exit status
}'
