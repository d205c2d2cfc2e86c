#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks it as a
# desktop would see it: every file where the install rules put it, the
# FFmpeg module where the installed executable looks for it, and the desktop
# entry and the AppStream description accepted by their validators.
#   scripts/check-install.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "install: $*" >&2; failed=1; }
# The library folder as the build configured it (lib, or lib/<multiarch> under /usr).
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
expected=(
  bin/tunemill
  "$libdir/tunemill/libtunemill_ffmpeg.so"
  share/applications/tunemill.desktop
  share/metainfo/org.tunemill.tunemill.metainfo.xml
  share/icons/hicolor/scalable/apps/tunemill.svg
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/tunemill.png")
done
for file in "${expected[@]}"; do
  [[ -s "$prefix/$file" ]] || fail "missing $file"
done
[[ -x "$prefix/bin/tunemill" ]] || fail "bin/tunemill is not executable"
# Nothing else: no static library, no header, no test.
extra=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[[ -z "$extra" ]] || fail "unexpected files: $extra"

# Each PNG is the size its folder names.
for size in 16 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/tunemill.png"
  [[ -s "$png" ]] || continue
  read -r w h < <(od -An -j16 -N8 -tu1 "$png" | awk '{print $3*256+$4, $7*256+$8}')
  [[ "$w" == "$size" && "$h" == "$size" ]] || fail "$png is ${w}x${h}"
done

# The executable looks for the module in the folder it names relative to its
# own; that folder must hold the installed module.
relative=$(realpath -m --relative-to="$prefix/bin" "$prefix/$libdir/tunemill")
grep -qaF "$relative" "$prefix/bin/tunemill" \
  || fail "the executable does not look for the module in $relative, where it was installed"

desktop-file-validate "$prefix/share/applications/tunemill.desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tunemill.tunemill.metainfo.xml" >/dev/null \
  || { appstreamcli validate --no-net "$prefix/share/metainfo/org.tunemill.tunemill.metainfo.xml" >&2 || true;
       fail "appstreamcli refused the metainfo file"; }
# The entry, its icon and the metainfo's launchable name one another.
grep -qx 'Icon=tunemill' "$prefix/share/applications/tunemill.desktop" || fail "the entry names another icon"
grep -q '<launchable type="desktop-id">tunemill.desktop</launchable>' \
  "$prefix/share/metainfo/org.tunemill.tunemill.metainfo.xml" || fail "the metainfo names another desktop entry"

if ((failed)); then exit 1; fi
echo "install: every file in place and both validators content"
