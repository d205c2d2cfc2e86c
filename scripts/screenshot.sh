#!/usr/bin/env bash
# Starts the built program on a private virtual display, in a fresh home of
# its own, and saves a picture of its windows as they first show, so that the
# README's picture is always the program's own.
#   scripts/screenshot.sh [picture]     (default: docs/tunemill.png)
# Needs Xvfb, xdotool and ffmpeg (scripts/install-deps.sh --bench brings them).
set -euo pipefail
cd "$(dirname "$0")/.."
picture=${1:-docs/tunemill.png}
[[ -x build/src/tunemill ]] || scripts/build.sh --target tunemill

work=$(mktemp -d /tmp/tunemill-screenshot.XXXXXX)
xvfb_pid="" program_pid=""
cleanup() {
  [[ -z "$program_pid" ]] || kill "$program_pid" 2>/dev/null || true
  [[ -z "$xvfb_pid" ]] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and names it on the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "screenshot: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$(cat "$work/display")"

mkdir -p "$work/home"
env -i PATH="$PATH" DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$work/home" \
  XDG_RUNTIME_DIR="$work/home" TUNEMILL_AUDIO=null TUNEMILL_REAL_DRIVES=0 \
  TUNEMILL_UPDATE_URL=http://127.0.0.1:9/ TUNEMILL_FREEDB_URL=http://127.0.0.1:9/ \
  build/src/tunemill >"$work/program.log" 2>&1 &
program_pid=$!

# The program's windows that show, one "x y width height title" a line.
windows() {
  local id
  for id in $(DISPLAY="$display" xdotool search --onlyvisible --class tunemill 2>/dev/null); do
    (eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$id")"
     echo "$X $Y $WIDTH $HEIGHT $(DISPLAY="$display" xdotool getwindowname "$id")")
  done
}
wait_for_windows() {
  for _ in $(seq 1 300); do [[ -n "$(windows)" ]] && return 0; sleep 0.1; done
  echo "screenshot: no window showed" >&2; cat "$work/program.log" >&2; exit 1
}
grab() {
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size 1280x900 -i "$display" -frames:v 1 "$1"
}

wait_for_windows
# A fresh home starts with the live update's first-run question; the picture
# is of the program as the user sees it once that is answered.
dialog=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Live Update$' 2>/dev/null | head -n1 || true)
if [[ -n "$dialog" ]]; then
  DISPLAY="$display" xdotool windowfocus --sync "$dialog" key Escape
  for _ in $(seq 1 100); do
    DISPLAY="$display" xdotool search --onlyvisible --name '^Live Update$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  wait_for_windows
fi
# Then until two grabs a moment apart are the same: the first paint is done.
grab "$work/a.png"
for _ in $(seq 1 50); do
  sleep 0.2
  grab "$work/b.png"
  cmp -s "$work/a.png" "$work/b.png" && break
  mv "$work/b.png" "$work/a.png"
done

read -r left top right bottom < <(windows | awk '
  NR == 1 {l=$1; t=$2; r=$1+$3; b=$2+$4}
  {if ($1 < l) l=$1; if ($2 < t) t=$2; if ($1+$3 > r) r=$1+$3; if ($2+$4 > b) b=$2+$4}
  END {print (l < 0 ? 0 : l), (t < 0 ? 0 : t), (r > 1280 ? 1280 : r), (b > 900 ? 900 : b)}')
mkdir -p "$(dirname "$picture")"
ffmpeg -loglevel error -y -i "$work/a.png" -vf "crop=$((right - left)):$((bottom - top)):$left:$top" "$picture"
echo "screenshot: $picture ($((right - left))x$((bottom - top)))"
