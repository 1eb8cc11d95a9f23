#!/usr/bin/env bash
# Plays tests/e2e/client/flow.txt in a real window on a virtual display and judges the screenshots.
#   run.sh WILDPATH SHOT_CHECK SHOT_SIZE FLOW OUT_DIR
# Exit 77 (skipped) when there is no Xvfb on this machine.
set -euo pipefail
wildpath=$1 check=$2 size=$3 flow=$4 out=$5
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "no xvfb-run: the window test is skipped"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
echo "==> playing $flow in a 1280x720 window (screenshots in $out)"
status=0
xvfb-run -a -s "-screen 0 1280x720x24" "$wildpath" play --verbose --memory-prefs --script "$flow" --screenshot-dir "$out" \
  >"$out/answers.txt" 2>"$out/log.txt" || status=$?
cat "$out/answers.txt"
if [ "$status" -ne 0 ] || grep -q '^err' "$out/answers.txt"; then
  echo "FAIL: wildpath play exited $status or answered err; its log:"
  grep -v '^ALSA\|^AL lib' "$out/log.txt" | tail -20
  exit 1
fi
# The window's own input reached the game: the click hit the UI, and F fired a round.
paste -d '\t' "$flow" "$out/answers.txt" > "$out/paired.txt"
if ! grep -q $'^click 640 400\tok "ui"$' "$out/paired.txt"; then
  echo "FAIL: the click on PLAY did not reach the button"
  exit 1
fi
mapfile -t rounds < <(grep $'^get Rifle.magazine\t' "$out/paired.txt" | sed 's/.*\tok //')
if [ "${#rounds[@]}" -ne 4 ] || [ "${rounds[1]}" -ge "${rounds[0]}" ]; then
  echo "FAIL: holding F did not fire (magazine ${rounds[*]})"
  exit 1
fi
mapfile -t zoomed < <(grep $'^get Rifle.zoomed\t' "$out/paired.txt" | sed 's/.*\tok //')
if [ "${zoomed[*]}" != "false true" ] || [ "${rounds[3]}" -ne "${rounds[2]}" ]; then
  echo "FAIL: a click on the middle of ZOOM did not zoom alone (zoomed ${zoomed[*]}, magazine ${rounds[2]} -> ${rounds[3]})"
  exit 1
fi
mapfile -t paused < <(grep $'^get UIController.isPause\t' "$out/paired.txt" | sed 's/.*\tok //')
if [ "${paused[*]}" != "true false true" ]; then
  echo "FAIL: a quick tap of the back key, then the key held, did not pause the level (${paused[*]})"
  exit 1
fi
mapfile -t full < <(grep $'^prefs get Full Screen\t' "$out/paired.txt" | sed 's/.*\tok //')
if [ "${full[*]}" != "1 0" ]; then
  echo "FAIL: F11 did not write the Full Screen setting (${full[*]})"
  exit 1
fi
echo "ok: the click reached PLAY; F fired (magazine ${rounds[0]} -> ${rounds[1]}); ZOOM zoomed; Escape paused; F11 kept"
echo "==> WATCH AGAIN and SAVE REPLAY"
# OpenAL's silent device: the sound is played (and counted by `sound`) with no sound card.
ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" "$wildpath" play --verbose --memory-prefs --script "$(dirname "$flow")/watch.txt" \
  --screenshot-dir "$out" >"$out/watch-answers.txt" 2>"$out/watch-log.txt" || { cat "$out/watch-answers.txt"; exit 1; }
if grep -q '^err' "$out/watch-answers.txt"; then
  echo "FAIL: the watch flow answered err"
  exit 1
fi
paste -d '\t' "$(dirname "$flow")/watch.txt" "$out/watch-answers.txt" > "$out/watch-paired.txt"
mapfile -t watched < <(grep $'^watch[a-z ]*\t' "$out/watch-paired.txt" | sed 's/.*\tok //')
mapfile -t stores < <(grep $'^prefs dump\t' "$out/watch-paired.txt" | sed 's/.*\tok //')
played() { sed -n 's/.*"played":\([0-9]*\).*/\1/p' <<<"$1"; }
if [ "${#watched[@]}" -ne 7 ] || [ "$(played "${watched[0]}")" -lt 1 ] || [ "$(played "${watched[5]}")" -le "$(played "${watched[4]}")" ] \
  || ! grep -q '"speed":2,' <<<"${watched[5]}" || [ "${watched[6]}" != '{"watching":false}' ]; then
  echo "FAIL: the watch did not play, speed up and end (${watched[*]})"
  exit 1
fi
# Away from the window it played no frame and drew the same picture; back, it went on.
if [ "$(played "${watched[2]}")" -ne "$(played "${watched[1]}")" ] || [ "$(played "${watched[3]}")" -le "$(played "${watched[2]}")" ] \
  || ! cmp -s "$out/watch_away.png" "$out/watch_away_later.png"; then
  echo "FAIL: the watch did not hold while the window was left and go on after (${watched[*]:1:3})"
  exit 1
fi
if [ "${#stores[@]}" -ne 2 ] || [ "${stores[0]}" != "${stores[1]}" ]; then
  echo "FAIL: the player's store changed while watching (${stores[*]})"
  exit 1
fi
# The game's sound is held while the watch plays its own (at its pace at 1x and 2x, silent at 4x, held
# with it while the window is left), and comes back as it was when the watch is left.
mapfile -t sounds < <(grep $'^sound\t' "$out/watch-paired.txt" | sed 's/.*\tok //')
if [ "${#sounds[@]}" -ne 7 ] || ! grep -q '"device":true,"game":{"playing":[1-9][0-9]*,"held":false},"watch":null' <<<"${sounds[0]}" \
  || ! grep -q '"game":{"playing":0,"held":true},"watch":{"playing":[1-9][0-9]*,"heard":[1-9][0-9]*,"rate":1,"effects":1,"music":1}' <<<"${sounds[1]}" \
  || ! grep -q '"game":{"playing":0,"held":true},"watch":{"playing":0,"heard":0,"rate":1,' <<<"${sounds[2]}" \
  || ! grep -q '"game":{"playing":0,"held":true},"watch":{"playing":[1-9][0-9]*,"heard":[1-9][0-9]*,"rate":1,' <<<"${sounds[3]}" \
  || ! grep -q '"game":{"playing":0,"held":true},"watch":{"playing":[0-9]*,"heard":[0-9]*,"rate":2,' <<<"${sounds[4]}" \
  || ! grep -q '"heard":0,"rate":4,"effects":0,"music":0}' <<<"${sounds[5]}" || [ "${sounds[6]}" != "${sounds[0]}" ]; then
  echo "FAIL: the watch's sound did not play in place of the game's and stop when left:"
  printf '  %s\n' "${sounds[@]}"
  exit 1
fi
if [ "$(grep $'^active Canvas/HUD/GameOverPanel\t' "$out/watch-paired.txt" | sed 's/.*\tok //' | tr '\n' ' ')" != "true true " ]; then
  echo "FAIL: the end panel was not back after the watch"
  exit 1
fi
if ! grep -q $'^text Canvas/HUD/GameOverPanel/WatchNote\tok "The replay ended early: this hunt could not be replayed exactly"$' "$out/watch-paired.txt" \
  || ! grep -q 'The recorded hunt stopped: frame [0-9]* differs from the recording' "$out/watch-log.txt"; then
  echo "FAIL: a watch that parted from the recording did not tell the player, or the log lost where it parted"
  exit 1
fi
if ! "$wildpath" replay "$out/wildpath-hunt-1.wprp" >"$out/saved-replay.txt" 2>&1; then
  echo "FAIL: the hunt SAVE REPLAY wrote does not replay:"
  cat "$out/saved-replay.txt"
  exit 1
fi
echo "ok: the hunt was watched at 1x and 2x, held while the window was left, and left, heard in place of the game's sound, the store unchanged; the saved hunt replays"
echo "==> the model gallery"
xvfb-run -a -s "-screen 0 1280x720x24" "$wildpath" play --memory-prefs --test-scene --script "$(dirname "$flow")/gallery.txt" \
  --screenshot-dir "$out" >"$out/gallery-answers.txt" 2>"$out/gallery-log.txt" || { cat "$out/gallery-answers.txt"; exit 1; }
echo "==> every species at 50, 150 and 250 m through the scope at its closest zoom, and every level at its start"
xvfb-run -a -s "-screen 0 1280x720x24" "$wildpath" play --memory-prefs --test-scene --script "$(dirname "$flow")/range_gallery.txt" \
  --screenshot-dir "$out" >"$out/range-answers.txt" 2>"$out/range-log.txt" || { cat "$out/range-answers.txt"; exit 1; }
if grep -q '^err' "$out/range-answers.txt"; then
  echo "FAIL: the range gallery answered err"
  exit 1
fi
echo "==> judging the screenshots"
failed=0
# Regions (fractions from the top left) that must show text or drawing: the menu's title and
# buttons, the store's title, the objective panel, the HUD's kill counter and ammunition.
"$check" "$out/menu.png" 0.3 0.12 0.7 0.3 0.36 0.38 0.64 0.5 || failed=1
"$check" "$out/store.png" 0.3 0.02 0.7 0.14 || failed=1
"$check" "$out/objective.png" 0.35 0.25 0.65 0.38 0.38 0.62 0.62 0.72 || failed=1
"$check" "$out/play.png" 0.07 0.03 0.16 0.14 0.88 0.83 0.98 0.94 || failed=1
"$check" "$out/zoomed.png" 0.07 0.03 0.16 0.14 || failed=1
"$check" "$out/bullet.png" || failed=1
"$check" "$out/after.png" 0.07 0.03 0.16 0.14 || failed=1
# The watch bar over the hunt watched again, and the end panel's buttons after it.
"$check" "$out/watch_1x.png" 0.25 0.01 0.75 0.09 0.07 0.03 0.16 0.14 || failed=1
"$check" "$out/watch_2x.png" 0.25 0.01 0.75 0.09 || failed=1
"$check" "$out/watch_left.png" 0.2 0.82 0.8 0.92 || failed=1
# The gallery: the near row of animals, the birds and the props behind them all drawn.
"$check" "$out/gallery.png" 0.03 0.5 0.3 0.68 0.3 0.5 0.7 0.68 0.7 0.5 0.98 0.68 0.28 0.42 0.7 0.52 0.15 0.2 0.45 0.45 || failed=1
# Each animal stands out from the ground below the aim point: the whole body near, a few pixels far.
for shot in "$out"/range_*_50.png; do "$check" "$shot" 0.3 0.505 0.7 0.75 || failed=1; done
for shot in "$out"/range_*_150.png "$out"/range_*_250.png; do "$check" "$shot" 0.45 0.505 0.55 0.56 || failed=1; done
for n in 1 2 3 4 5 6 7 8 9 10; do "$check" "$out/level_$n.png" 0.07 0.03 0.16 0.14 || failed=1; done
# Through the starting rifle's closest zoom at 1280 x 720, an animal 250 m away stands at least
# 16 pixels tall and a bird's wings span at least 10. A crocodile lies low: at least 8 pixels
# tall and 40 long.
for animal in stag bear wolf boar hippo rhino lion; do
  "$size" "$out/range_${animal}_250.png" "$out/range_empty.png" 16 1 || failed=1
done
"$size" "$out/range_crocodile_250.png" "$out/range_empty.png" 8 40 || failed=1
for bird in eagle owl duck pigeon crow; do
  "$size" "$out/range_${bird}_250.png" "$out/range_empty.png" 1 10 || failed=1
done
exit $failed
