#!/usr/bin/env bash
# The window's frame time and draw calls for every level at each graphics quality, under Xvfb
# with software GL (llvmpipe) at 1280 x 720, while the level runs on from its start.
#   bench/render/frame_times.sh [WILDPATH] [LEVELS...]
# GALLIUM_NOOP=1 in the environment measures the CPU side alone (Mesa's no-op driver draws
# nothing). One line per level and quality:
#   level=N quality=Q frame_ms=X draw_calls=D triangles=T models=M
# frame_ms is the least of five readings of the window's smoothed frame time, half a second
# apart: the machine's other work only ever adds to it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wildpath=${1:-$here/../../build/release/src/app/wildpath}
shift || true
levels=("$@")
[ "${#levels[@]}" -gt 0 ] || levels=(1 2 3 4 5 6 7 8 9 10)
readings=5
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "no xvfb-run on this machine" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$work/script.txt
# A level run first, untimed: the shaders compile and the caches fill on its frames.
cat >"$script" <<SCRIPT
prefs set Level Number 1
load GamePlayAnimals
press Canvas/HUD/Objective/Start
run 2
SCRIPT
for level in "${levels[@]}"; do
  for quality in low medium high; do
    cat >>"$script" <<SCRIPT
quality $quality
prefs set Level Number $level
load GamePlayAnimals
press Canvas/HUD/Objective/Start
run 1.5
SCRIPT
    for ((i = 0; i < readings; ++i)); do printf 'run 0.5\nframe\n' >>"$script"; done
  done
done
echo quit >>"$script"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x720x24" "$wildpath" play --memory-prefs --script "$script" >"$work/answers.txt" \
  2>"$work/log.txt" || { tail -5 "$work/log.txt" >&2; exit 1; }
grep '^ok {"drawCalls"' "$work/answers.txt" |
  sed -E 's/^ok \{"drawCalls":([0-9]+),"triangles":([0-9]+),"models":([0-9]+),"frameMs":([0-9.e+-]+).*/\4 \1 \2 \3/' | {
  for level in "${levels[@]}"; do
    for quality in low medium high; do
      best=""
      for ((i = 0; i < readings; ++i)); do
        read -r ms calls triangles models
        if [ -z "$best" ] || awk "BEGIN{exit !($ms < $best)}"; then
          best=$ms best_line="draw_calls=$calls triangles=$triangles models=$models"
        fi
      done
      echo "level=$level quality=$quality frame_ms=$best $best_line"
    done
  done
}
