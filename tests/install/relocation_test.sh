#!/usr/bin/env bash
# An installed Ringdive can be moved: install into a temporary prefix, move the prefix elsewhere, and play
# the first road with the moved ringdive-sim from an unrelated folder, from the moved copy's data.
#   relocation_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake_cmd=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake_cmd" --install "$build" --prefix "$tmp/first" >/dev/null

# The freedesktop layout: programs, data, the menu entry and the icon in every size.
for f in bin/ringdive bin/ringdive-sim share/ringdive/scenes/scene_list.json share/ringdive/assets/assets.json \
         share/ringdive/config/ads.json share/applications/ringdive.desktop; do
  [ -f "$tmp/first/$f" ] || fail "not installed: $f"
done
[ -x "$tmp/first/bin/ringdive" ] && [ -x "$tmp/first/bin/ringdive-sim" ] || fail "programs not executable"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$tmp/first/share/icons/hicolor/${size}x${size}/apps/ringdive.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  # The PNG header holds the width and height as 32-bit big-endian numbers at bytes 16 and 20.
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  sig=${header:0:16} w=${header:32:8} h=${header:40:8}
  [ "$sig" = 89504e470d0a1a0a ] || fail "${size}px icon is not a PNG"
  [ $((16#$w)) -eq "$size" ] && [ $((16#$h)) -eq "$size" ] || fail "${size}px icon is $((16#$w))x$((16#$h))"
done
desktop-file-validate "$tmp/first/share/applications/ringdive.desktop" || fail "desktop entry does not validate"
grep -qx 'Exec=ringdive' "$tmp/first/share/applications/ringdive.desktop" || fail "desktop entry does not start ringdive"

# Move it one folder deeper, change the moved copy's first road, and play it from somewhere unrelated.
mkdir -p "$tmp/moved" "$tmp/unrelated"
mv "$tmp/first" "$tmp/moved/prefix"
prefix="$tmp/moved/prefix"
sed -i 's/"NameLv": "Stage 1"/"NameLv": "Moved Stage"/' "$prefix/share/ringdive/scenes/Lv1.json"
grep -q '"Moved Stage"' "$prefix/share/ringdive/scenes/Lv1.json" || fail "could not change the moved data"
cd "$tmp/unrelated"
"$prefix/bin/ringdive-sim" --scene Lv1 --bot --until-scene Score --seconds 90 --trace trace.jsonl 2>err.txt ||
  fail "the moved ringdive-sim failed: $(cat err.txt)"
grep -qF "game data from '$prefix/share/ringdive' (installed beside the executable)" err.txt ||
  fail "data not taken from the moved copy: $(cat err.txt)"
grep -qF '"object":"StageText","text":"Moved Stage"' trace.jsonl || fail "the change to the moved data did not show"
grep -qF '"event":"scene","name":"Score"' trace.jsonl || fail "the first road was not played to the results"
grep -qE '"RingGet":[1-9]' trace.jsonl || fail "no rings collected on the first road"
"$prefix/bin/ringdive" --help >/dev/null || fail "the moved ringdive does not start"

# Without its data the moved copy says which folder is missing, rather than reading the build's.
rm -r "$prefix/share/ringdive"
if "$prefix/bin/ringdive-sim" --scene Lv1 --frames 10 2>err.txt >/dev/null; then fail "ran without data"; fi
grep -qF "$prefix/share/ringdive" err.txt || fail "the error does not name the folder: $(cat err.txt)"
[ "$(wc -l < err.txt)" -eq 1 ] || fail "more than one error line: $(cat err.txt)"
echo "moved install played the first road from $prefix"
