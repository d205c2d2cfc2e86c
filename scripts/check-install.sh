#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks it as a
# desktop would see it: every file where the install rules put it, every
# module where the installed executable looks for it, and the desktop
# entry and the AppStream description accepted by their validators; then
# uninstalls it and finds nothing left but the folder that was there before.
# The user's own install record and cmake's manifest stay as they were: the
# check keeps a record of its own, and puts the manifest back.
#   scripts/check-install.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
prefix="$work/prefix"
manifest="$build/install_manifest.txt"
user_record="$build/tunemill_installed.txt"
restore_manifest() {
  if [[ -f "$work/manifest" ]]; then cp -p "$work/manifest" "$manifest"; else rm -f "$manifest"; fi
}
trap 'restore_manifest; rm -rf "$work"' EXIT
[[ ! -f "$manifest" ]] || cp -p "$manifest" "$work/manifest"
user_record_before=$(cat "$user_record" 2>/dev/null || echo none)
export TUNEMILL_INSTALL_RECORD="$work/record"
# A folder of the prefix that exists before the install, as /usr/local/bin
# does on a fresh system: the uninstall must leave it.
mkdir -p "$prefix/bin"
cmake --install "$build" --prefix "$prefix" >/dev/null
restore_manifest

failed=0
fail() { echo "install: $*" >&2; failed=1; }
# The library folder as the build configured it (lib, or lib/<multiarch> under /usr).
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
# The module folder relative to the executable's, in the install and in the
# build alike.
relative=$(realpath -m --relative-to="$prefix/bin" "$prefix/$libdir/tunemill")
# Every module the build made (each loaded on first use), where the installed
# executable looks for it: beside the shared engine, libtunemill_core.so.
core="$libdir/tunemill/libtunemill_core.so"
modules=()
for module in "$(realpath -m "$build/src/$relative")"/libtunemill_*.so; do
  [[ -e "$module" && "$(basename "$module")" != libtunemill_core.so ]] \
    && modules+=("$libdir/tunemill/$(basename "$module")")
done
((${#modules[@]})) || fail "the build made no module"
expected=(
  bin/tunemill
  "$core"
  "${modules[@]}"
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

# The executable finds the shared engine, and the modules beside it, through
# its run path, the module folder relative to its own folder; no build path
# is left in it.
runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
[[ "$(runpath "$prefix/bin/tunemill")" == "\$ORIGIN/$relative" ]] \
  || fail "the executable's run path is '$(runpath "$prefix/bin/tunemill")', not \$ORIGIN/$relative, where the engine was installed"

# Stripped, as a package installs them, the executable still finds that
# folder, no binary names the build folder, and each module still hands out
# its entry point.
cp "$prefix/bin/tunemill" "$work/stripped"
strip "$work/stripped"
[[ "$(runpath "$work/stripped")" == "\$ORIGIN/$relative" ]] || fail "the stripped executable lost its run path"
cp "$prefix/$core" "$work/core.so"
strip --strip-unneeded "$work/core.so"
build_folder=$(realpath "$build")
for binary in "$work/stripped" "$work/core.so"; do
  ! grep -qaF "$build_folder" "$binary" || fail "the stripped $(basename "$binary") names the build folder $build_folder"
done
for module in "${modules[@]}"; do
  name=$(basename "$module" .so)
  cp "$prefix/$module" "$work/$name.so"
  strip --strip-unneeded "$work/$name.so"
  nm -D --defined-only "$work/$name.so" | grep -qw "tunemill_${name#libtunemill_}_entries" \
    || fail "the stripped $name.so has no entry point"
  readelf -n "$work/$name.so" | grep -q '^ *Tunemill ' || fail "the stripped $name.so lost its build stamp"
  ! grep -qaF "$build_folder" "$work/$name.so" || fail "the stripped $name.so names the build folder $build_folder"
done

desktop-file-validate "$prefix/share/applications/tunemill.desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tunemill.tunemill.metainfo.xml" >/dev/null \
  || { appstreamcli validate --no-net "$prefix/share/metainfo/org.tunemill.tunemill.metainfo.xml" >&2 || true;
       fail "appstreamcli refused the metainfo file"; }
# The entry, its icon and the metainfo's launchable name one another.
grep -qx 'Icon=tunemill' "$prefix/share/applications/tunemill.desktop" || fail "the entry names another icon"
grep -q '<launchable type="desktop-id">tunemill.desktop</launchable>' \
  "$prefix/share/metainfo/org.tunemill.tunemill.metainfo.xml" || fail "the metainfo names another desktop entry"

# The program reads no command line, so the entry offers to open no file type.
! grep -q '^MimeType=' "$prefix/share/applications/tunemill.desktop" \
  || fail "the entry offers to open files, which the program never reads"

cmake --build "$build" --target uninstall >/dev/null || fail "the uninstall target failed"
left=$(cd "$prefix" && find . -mindepth 1 | sed 's|^\./||' | sort)
[[ "$left" == "bin" ]] || fail "after the uninstall, left behind: $(echo "$left" | grep -vx bin | tr '\n' ' ')"
[[ ! -e "$TUNEMILL_INSTALL_RECORD" ]] || fail "the uninstall kept its record: $(cat "$TUNEMILL_INSTALL_RECORD")"

# Installed stripped, as the README tells users to, into a fresh prefix: the
# same files, the same run path, and the uninstall takes them all.
stripped="$work/stripped-prefix"
cmake --install "$build" --strip --prefix "$stripped" >/dev/null
restore_manifest
for file in "${expected[@]}"; do
  [[ -s "$stripped/$file" ]] || fail "stripped: missing $file"
done
[[ "$(runpath "$stripped/bin/tunemill")" == "\$ORIGIN/$relative" ]] || fail "stripped: the executable lost its run path"
cmake --build "$build" --target uninstall >/dev/null || fail "stripped: the uninstall target failed"
left=$([[ ! -d "$stripped" ]] || (cd "$stripped" && find . -type f | sed 's|^\./||'))
[[ -z "$left" ]] || fail "stripped: after the uninstall, left behind: $(echo "$left" | tr '\n' ' ')"

[[ "$(cat "$user_record" 2>/dev/null || echo none)" == "$user_record_before" ]] \
  || fail "the user's install record $user_record changed"
if [[ -f "$work/manifest" ]]; then
  cmp -s "$work/manifest" "$manifest" || fail "cmake's manifest $manifest changed"
else
  [[ ! -e "$manifest" ]] || fail "the check left a manifest $manifest behind"
fi

if ((failed)); then exit 1; fi
echo "install: every file in place, both validators content, and the uninstall left nothing"
