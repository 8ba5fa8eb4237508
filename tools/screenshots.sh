#!/usr/bin/env bash
# Regenerates screenshots of every screen of the desktop game into screenshots/ (git-ignored), on a
# virtual screen: a new player's first road (launch, menu, first-run screen, map, loading, stage 1 as
# the bot plays it with its how-to line, the jump gauge, a leap's top and a combo's roll, the results
# from their first frame, map), the settings panel, the browsing screens with some progress to show, a
# lost stage with its fail panel and interstitial ad, the reward wheel, the shop, the achievements and
# the trophies played through (and locked, as silhouettes) at 1280x720 and 844x390, a stage at the top
# of a leap with its combo and the results of a stage cleared short of a star at both sizes, the
# settings' SAVE FILE page with an export, an import's confirm and the toasts of a refused file and a
# damaged store at 844x390, each obstacle kind, stage 1's training lane and the moving menu (two frames
# a second apart) at 1280x720 and 844x390, and the menu, the map and a stage in phone-sized
# windows, upright and on their side.
# Frames are found from the simulation runner's trace of the same runs, so they follow the scenes.
# Usage: tools/screenshots.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=screenshots
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target ringdive ringdive-sim >/dev/null
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
date=2026-03-15

# window WxH ARGS...: the game in a window of that size on its own virtual screen; its log is shown
# only when it fails.
window() {
  local size=$1
  shift
  local run=("$build/ringdive" --date "$date" --size "$size" "$@")
  [ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 ${size}x24" "${run[@]}")
  if ! ALSOFT_DRIVERS=null "${run[@]}" >"$work/window.log" 2>&1; then
    cat "$work/window.log" >&2
    exit 1
  fi
}
# scene_frame TRACE NAME [NTH]: the frame at which the NTH load of a scene happened (default the first).
scene_frame() {
  grep "\"event\":\"scene\",\"name\":\"$2\"" "$1" | sed -n "${3:-1}p" | sed 's/{"frame":\([0-9]*\).*/\1/'
}

echo "the first road"
{
  echo "at 500 tap StartButton"
  for f in 504 507 510 513; do echo "at $f press"; echo "at $((f + 1)) release"; done
  echo "at 520 tap GoButton"
  echo "at 540 tap Stage1"
  for f in $(seq 1500 10 5000); do echo "at $f tap BtnMenu"; done
} >"$work/road.txt"
"$build/ringdive-sim" --date "$date" --script "$work/road.txt" --bot --frames 4000 --trace "$work/road.trace" >/dev/null
menu=$(scene_frame "$work/road.trace" Menu)
training=$(scene_frame "$work/road.trace" Training)
map=$(scene_frame "$work/road.trace" Map)
load=$(scene_frame "$work/road.trace" Load)
stage=$(scene_frame "$work/road.trace" Lv1)
score=$(scene_frame "$work/road.trace" Score)
back=$(scene_frame "$work/road.trace" Map 2)
# event_frame TRACE PATTERN [NTH]: the frame of the NTH trace line matching the pattern (default the first).
event_frame() {
  grep "$2" "$1" | sed -n "${3:-1}p" | sed 's/{"frame":\([0-9]*\).*/\1/'
}
# What a player sees of the core skill in stage 1: the how-to line, the jump gauge at half and at full
# charge, a full leap at its top (about 47 frames after take-off), and the combo's roll paid in the air
# (the second combo of the bot's run) in the middle of its turn and once it is upright again.
hint=$(event_frame "$work/road.trace" '"shown","object":"HowToHint"')
half=$(event_frame "$work/road.trace" '"object":"ChargeFill","value":0.5}')
full=$(event_frame "$work/road.trace" '"shown","object":"ChargeFull"')
leap=$(event_frame "$work/road.trace" '"event":"impulse","object":"Player"')
combo=$(event_frame "$work/road.trace" '"clip":"GetCombo"' 2)
shots=(
  $((hint + 45)):training_hint.png $half:hold_half.png $full:hold_full.png $((leap + 47)):leap_top.png
  $((combo + 12)):combo_roll.png $((combo + 75)):combo_upright.png $((score + 1)):results_first_frame.png
)
shots+=(
  60:launch.png $((menu + 15)):menu.png $((training - 2)):menu_banner.png $((training + 10)):training.png $((map + 10)):map.png $((load + 60)):load.png
  $((stage + 30)):stage_start.png $((stage + 200)):stage_rings.png $((stage + 420)):stage_play.png
  $((stage + 800)):stage_later.png $((score - 200)):stage_finish.png $((score + 90)):results.png
  $((score + 300)):results_counted.png $((back + 30)):map_after_stage.png
)
args=()
for s in "${shots[@]}"; do args+=(--screenshot "${s%%:*}:$out/${s#*:}"); done
window 1280x720 --script "$work/road.txt" --bot --frames $((back + 31)) "${args[@]}"

echo "the rewarded video on the results screen, and a stage that loses its network"
# The same road up to the results screen; there the player watches the video, closes it after a few
# seconds and sees the 100 rings counted in. A second run loses the network in the middle of stage 1.
grep -v "tap BtnMenu" "$work/road.txt" >"$work/bonus.txt"
{
  echo "at $((score + 100)) tap btnGet100"
  echo "at $((score + 300)) close-ad"
} >>"$work/bonus.txt"
window 1280x720 --script "$work/bonus.txt" --bot --frames $((score + 700)) \
  --screenshot "$((score + 95)):$out/results_offer.png" --screenshot "$((score + 160)):$out/rewarded_video.png" \
  --screenshot "$((score + 330)):$out/results_bonus.png" --screenshot "$((score + 600)):$out/results_after_bonus.png"
{ cat "$work/road.txt"; echo "at $((stage + 150)) offline"; } >"$work/offline.txt"
window 1280x720 --script "$work/offline.txt" --bot --frames $((stage + 260)) --screenshot "$((stage + 250)):$out/stage_offline.png"

echo "the browsing screens"
progress=(--set RingSaveOld=1250 --set AllSaveGreenRings=5400 --set AllSaveGoldRings=120 --set StarAll=14
  --set Star1=3 --set Star2=2 --set Star3=3 --set Star4=1 --set Star5=2 --set Star6=3 --set TBronze=1
  --set 1000GRings=2 --set 5000GRings=1 --set 100GLDr=2 --set OneWeak=1 --set USESkin=5 --set Skin5=1)
for screen in Menu Map Achievements Trophies Shop Bonus RingBank; do
  window 1280x720 --scene "$screen" "${progress[@]}" --frames 240 --screenshot "239:$out/$(echo "$screen" | tr A-Z a-z)_progress.png"
done

echo "a lost stage and its interstitial"
"$build/ringdive-sim" --date "$date" --scene Lv10 --set NoLv=10 --frames 3000 --until-scene Map --trace "$work/fail.trace" >/dev/null
failed=$(scene_frame "$work/fail.trace" Map)
fail=$(event_frame "$work/fail.trace" '"shown","object":"FailUI"')
window 1280x720 --scene Lv10 --set NoLv=10 --frames $((failed + 40)) --screenshot "$((fail + 20)):$out/fail_panel.png" \
  --screenshot "$((failed - 120)):$out/stage_failing.png" --screenshot "$((failed + 30)):$out/interstitial.png"

echo "the settings panel"
printf 'at 30 tap SettingsButton\n' >"$work/settings.txt"
for size in 1280x720 844x390; do
  window "$size" --scene Menu --script "$work/settings.txt" --frames 60 --screenshot "59:$out/settings_panel_$size.png"
done

echo "the wheel, the shop, the achievements and the trophies, played"
# The bonus screen's intro brings the wheel on at frame 180; a flick of 37 pixels runs down in 74 frames.
printf 'at 200 touch-begin\nat 201 touch-move 37\nat 202 touch-end\n' >"$work/wheel.txt"
# A locked skin the bank cannot buy, then one it can: bought and put on.
printf 'at 20 tap Icon3\nat 60 tap BuyButton\nat 140 tap Icon6\nat 160 tap BuyButton\nat 165 tap UseButton\n' >"$work/shop.txt"
printf 'at 20 tap Aciv3\n' >"$work/achievements.txt"
printf 'at 20 tap TGold\nat 130 tap TSilver\n' >"$work/trophies.txt"
for size in 1280x720 844x390; do
  tag=""
  [ "$size" = 1280x720 ] || tag="_$size"
  window "$size" --scene Bonus --set RingSaveOld=120 --script "$work/wheel.txt" --frames 320 \
    --screenshot "120:$out/wheel_intro$tag.png" --screenshot "190:$out/wheel_idle$tag.png" \
    --screenshot "215:$out/wheel_turning$tag.png" --screenshot "300:$out/wheel_prize$tag.png"
  window "$size" --scene Shop "${progress[@]}" --script "$work/shop.txt" --frames 200 \
    --screenshot "10:$out/shop_start$tag.png" --screenshot "40:$out/shop_locked$tag.png" \
    --screenshot "70:$out/shop_not_enough$tag.png" --screenshot "150:$out/shop_buy$tag.png" \
    --screenshot "190:$out/shop_use$tag.png"
  window "$size" --scene Achievements "${progress[@]}" --set OneWeak=2 --script "$work/achievements.txt" --frames 60 \
    --screenshot "59:$out/achievements$tag.png"
  window "$size" --scene Trophies "${progress[@]}" --set Tsilver=2 --set TGold=1 --script "$work/trophies.txt" --frames 200 \
    --screenshot "110:$out/trophies_gold$tag.png" --screenshot "190:$out/trophies_silver$tag.png"
  # Before any trophy, and with silver won: the locked ones as silhouettes with the stars they need.
  window "$size" --scene Trophies --frames 20 --screenshot "10:$out/trophies_none$tag.png"
  printf 'at 20 tap TSilver\n' >"$work/silver.txt"
  window "$size" --scene Trophies --set StarAll=30 --set Tsilver=2 --script "$work/silver.txt" --frames 120 \
    --screenshot "110:$out/trophies_locked$tag.png"
done

echo "a stage and its results at both sizes"
# The bot's stage 1 at the top of its second leap, the combo it pays there on screen; then stage 1 left
# to swim on its own, which clears it short of the first star, and its results counted.
"$build/ringdive-sim" --date "$date" --scene Lv1 --set NoLv=1 --bot --frames 3000 --until-scene Score --trace "$work/bot.trace" >/dev/null
combo=$(event_frame "$work/bot.trace" '"clip":"GetCombo"' 2)
"$build/ringdive-sim" --date "$date" --scene Lv1 --set NoLv=1 --frames 6000 --until-scene Score --trace "$work/idle.trace" >/dev/null
idle=$(scene_frame "$work/idle.trace" Score)
for size in 1280x720 844x390; do
  window "$size" --scene Lv1 --set NoLv=1 --bot --frames $((combo + 7)) --screenshot "$((combo + 6)):$out/stage_combo_leap_$size.png"
  window "$size" --scene Lv1 --set NoLv=1 --frames $((idle + 301)) --screenshot "$((idle + 300)):$out/results_missed_star_$size.png"
done

echo "the settings panel, and a stage with ring marks on"
# The panel is set up through its own buttons in one run; the window runs then use the same store,
# and so the settings file beside it.
mkdir -p "$work/settings"
printf 'at 5 tap SettingsButton\nat 10 tap MusicDownButton\nat 12 tap MusicDownButton\nat 14 tap RingMarksButton\n' >"$work/settings.txt"
"$build/ringdive-sim" --date "$date" --scene Menu --store "$work/settings/progress.store" --script "$work/settings.txt" \
  --frames 20 >/dev/null
printf 'at 5 tap SettingsButton\n' >"$work/open_settings.txt"
window 844x390 --scene Menu --store "$work/settings/progress.store" --script "$work/open_settings.txt" --frames 30 \
  --screenshot "29:$out/settings_844x390.png"
window 844x390 --scene Lv4 --set NoLv=4 --bot --store "$work/settings/progress.store" --frames 810 \
  --screenshot "400:$out/stage_marks_gold_844x390.png" --screenshot "800:$out/stage_marks_844x390.png"

echo "the saved progress: the settings' SAVE FILE page, an export, an import's confirm, toasts"
mkdir -p "$work/save" "$work/bad" "$work/damaged"
printf 'at 10 tap SettingsButton\nat 40 tap SaveFileButton\nat 70 tap ExportSaveButton\nat 300 tap ImportSaveButton\n' >"$work/save.txt"
window 844x390 --scene Menu "${progress[@]}" --store "$work/save/progress.store" --script "$work/save.txt" --frames 330 \
  --screenshot "60:$out/save_file_844x390.png" \
  --screenshot "90:$out/save_exported_844x390.png" --screenshot "320:$out/import_confirm_844x390.png"
printf 'RDPS\001\000\000\000' >"$work/bad/ringdive-save.rdsave"
printf 'at 10 tap SettingsButton\nat 20 tap SaveFileButton\nat 30 tap ImportSaveButton\n' >"$work/bad.txt"
window 844x390 --scene Menu --store "$work/bad/progress.store" --script "$work/bad.txt" --frames 60 \
  --screenshot "59:$out/import_refused_844x390.png"
echo "not a store" >"$work/damaged/progress.store"
window 844x390 --scene Menu --store "$work/damaged/progress.store" --frames 60 --screenshot "40:$out/store_damaged_844x390.png"

echo "the stage's obstacles, its training lane and the moving menu"
# Stage 9 holds every obstacle kind: each is shot as the bot's swimmer comes up to the first of its kind,
# 12 units short of it (found from the stage file's positions and the trace's slow motions, at the
# swim speed), at both sizes; stage 1's lane lit while the swimmer is in it, under a full leap and just
# after the swimmer left it;
# the menu twice, a second apart.
"$build/ringdive-sim" --date "$date" --scene Lv9 --set NoLv=9 --bot --frames 3000 --trace "$work/lv9.trace" >/dev/null
# approach TRACE SCENE-FILE OBJECT: the first frame at which the swimmer is 12 units short of OBJECT.
approach() {
  python3 - "$1" "$2" "$3" "$(sed -n 's/.*kSwimSpeed = \([0-9.]*\)f;.*/\1/p' game/stage/player_tuning.hpp)" <<'PY'
import json, re, sys
trace, scene, name, speed = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
target = next(float(m.group(1)) for m in (re.search(r'"name": "%s", .*"position": \[([-0-9.]+)' % name, l) for l in open(scene)) if m)
scales = [(e["frame"], e["value"]) for e in map(json.loads, open(trace)) if e.get("event") == "time-scale"]
x, scale, i, frame = 0.0, 1.0, 0, 0
while x > target + 12:
    while i < len(scales) and scales[i][0] <= frame:
        scale = scales[i][1]
        i += 1
    x -= speed / 60 * scale
    frame += 1
print(frame)
PY
}
obstacles=()
for kind in HitBuoy1:buoy Iron1:iron Wood1:wood Spinner1:spinner; do
  obstacles+=("$(approach "$work/lv9.trace" scenes/Lv9.json "${kind%%:*}"):${kind#*:}")
done
"$build/ringdive-sim" --date "$date" --scene Lv1 --set NoLv=1 --bot --frames 600 --trace "$work/lv1.trace" >/dev/null
# A full leap taken inside the lane (its top 47 frames after the release).
printf 'at 40 press\nat 100 release\n' >"$work/lane_leap.txt"
lane_left=$(event_frame "$work/lv1.trace" '"renderer","object":"ZoneMarker".*"color":\[1,1,1,1\]')
for size in 1280x720 844x390; do
  tag=""
  [ "$size" = 1280x720 ] || tag="_$size"
  args=()
  last=0
  for o in "${obstacles[@]}"; do
    args+=(--screenshot "${o%%:*}:$out/obstacle_${o#*:}$tag.png")
    [ "${o%%:*}" -gt "$last" ] && last=${o%%:*}
  done
  window "$size" --scene Lv9 --set NoLv=9 --bot --frames $((last + 1)) "${args[@]}"
  window "$size" --scene Lv1 --set NoLv=1 --bot --frames $((lane_left + 4)) \
    --screenshot "60:$out/lane_lit$tag.png" --screenshot "$((lane_left + 3)):$out/lane_left$tag.png"
  window "$size" --scene Lv1 --set NoLv=1 --script "$work/lane_leap.txt" --frames 150 \
    --screenshot "147:$out/lane_leap$tag.png"
  window "$size" --scene Menu --frames 182 --screenshot "120:$out/menu_moving_a$tag.png" \
    --screenshot "180:$out/menu_moving_b$tag.png"
done

echo "phone-sized windows"
printf 'at 420 tap PauseButton\n' >"$work/pause.txt"
for size in 390x844 844x390; do
  window "$size" --scene Menu --frames 60 --screenshot "59:$out/menu_$size.png"
  window "$size" --scene Map --set StarAll=14 --set Star1=3 --set Star2=2 --set Star3=3 --set Star4=1 --set Star5=2 --set Star6=3 --set RingSaveOld=1250 --frames 60 --screenshot "59:$out/map_$size.png"
  window "$size" --scene Lv1 --set NoLv=1 --bot --script "$work/pause.txt" --frames 430 \
    --screenshot "419:$out/stage_$size.png" --screenshot "429:$out/stage_paused_$size.png"
done
echo "written to $out/"
ls "$out"
