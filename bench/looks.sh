#!/usr/bin/env bash
# Screenshots of the same frames from two builds of the game, compared pixel by pixel: the Map, the
# menu, the shop and a stage of each look (Lv1 calm, Lv10 dusk, Lv19 night, four seconds in with the
# bot playing), at 1280x720 on Xvfb's software renderer. Prints a CSV row per screen (the share of
# pixels changed, the share changed by more than 8/255, the mean change of a changed pixel, the
# largest) and keeps the pictures side by side (before | after | difference x8) in the output folder.
# A change of how the game draws is kept only where these show a player cannot tell.
# Usage: bench/looks.sh BEFORE-BUILD AFTER-BUILD [output-folder]   (default bench/results/looks)
set -euo pipefail
cd "$(dirname "$0")/.."
before=${1:?usage: bench/looks.sh BEFORE-BUILD AFTER-BUILD [output-folder]}
after=${2:?usage: bench/looks.sh BEFORE-BUILD AFTER-BUILD [output-folder]}
out=${3:-bench/results/looks}
size=${LOOKS_SIZE:-1280x720}
cmake --build "$after" --target picture_diff >/dev/null
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot BUILD SCENE FRAME PNG: the frame of the scene, the bot playing, on a fresh store.
shot() {
  local run=("$1/ringdive" --date 2026-03-15 --size "$size" --mute --store "$work/$RANDOM.store"
             --scene "$2" --bot --frames "$(($3 + 1))" --screenshot "$3:$4")
  [ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 ${size}x24" "${run[@]}")
  ALSOFT_DRIVERS=null "${run[@]}" >"$work/log" 2>&1 || { cat "$work/log" >&2; return 1; }
}

echo "screen,changed_share,changed_over_8_share,mean_change,largest_change"
for entry in Map:60 Menu:60 Shop:60 Lv1:240 Lv10:240 Lv19:240; do
  scene=${entry%%:*} frame=${entry##*:}
  shot "$before" "$scene" "$frame" "$work/before.png"
  shot "$after" "$scene" "$frame" "$work/after.png"
  echo "$scene,$("$after/picture_diff" "$work/before.png" "$work/after.png" "$out/$scene.png")"
done
