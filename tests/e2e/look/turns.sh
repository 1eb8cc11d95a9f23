#!/usr/bin/env bash
# How far a half-second drag turns the view in level 1, through `wildpath drive`: at 60, 30 and 10
# frames a second on a 3x phone (2532 x 1170), the same CSS distance on the same phone at 1x
# (844 x 390), and in the scope at 10 degrees. Prints the angles; fails when the frame rate or the
# density changes the turn by more than the look allows (3 %, 10 % at 10 frames a second, the
# unfinished catch-up of the anchor when the finger lifts) or the scope does not turn by its field
# of view.
set -euo pipefail
wildpath=$1

# turn FPS SCREEN X0 Y0 X1 Y1 [ZOOM]: degrees of yaw a drag of half a second turns.
turn() {
  local fps=$1 screen=$2 x0=$3 y0=$4 x1=$5 y1=$6 zoom=${7:-}
  local frames=$((fps / 2))
  local commands=("prefs set Level Number 1" "load GamePlayAnimals" "call gameManager.GameStart" "step 5")
  [ -n "$zoom" ] && commands+=("call GunHolder.ZoomLevel $zoom")
  commands+=("step 2" "get FPSController.yaw" "drag 3 $x0 $y0 $x1 $y1 $frames" "step 5" "get FPSController.yaw" "quit")
  local answers
  answers=$(printf '%s\n' "${commands[@]}" | "$wildpath" drive --fps "$fps" --screen "$screen")
  if grep -q '^err' <<<"$answers"; then
    echo "FAIL: the driver answered err at $fps fps on $screen: $answers" >&2
    exit 1
  fi
  # The answers of the two gets: the yaw before and after the drag.
  local n=${#commands[@]}
  sed -n "$((n - 4))p;$((n - 1))p" <<<"$answers" | awk '{ v[NR] = $2 } END { printf "%.4f\n", v[2] - v[1] }'
}

phone60=$(turn 60 2532x1170 900 600 1050 600)
phone30=$(turn 30 2532x1170 900 600 1050 600)
phone10=$(turn 10 2532x1170 900 600 1050 600)
plain60=$(turn 60 844x390 300 200 350 200)
scope60=$(turn 60 2532x1170 900 600 1050 600 2.5)
echo "a 50 CSS px drag of half a second turns, in degrees:"
echo "  3x phone (2532 x 1170): 60 fps $phone60, 30 fps $phone30, 10 fps $phone10"
echo "  1x phone (844 x 390):   60 fps $plain60"
echo "  3x phone in the scope at 10 degrees: 60 fps $scope60"
awk -v a60="$phone60" -v a30="$phone30" -v a10="$phone10" -v plain="$plain60" -v scope="$scope60" 'BEGIN {
  off = 0
  r30 = a30 / a60 - 1; r10 = a10 / a60 - 1; rd = plain / a60 - 1; rs = scope / a60 - 10 / 60
  printf "  30 fps %+.2f %%, 10 fps %+.2f %%, 1x %+.2f %% of 60 fps at 3x; the scope %.4f of the unzoomed turn\n",
         100 * r30, 100 * r10, 100 * rd, scope / a60
  if (a60 <= 1) { print "FAIL: the drag hardly turned"; off = 1 }
  if (r30 < -0.03 || r30 > 0.03) { print "FAIL: 30 fps turns more than 3 % apart from 60"; off = 1 }
  if (r10 < -0.10 || r10 > 0.10) { print "FAIL: 10 fps turns more than 10 % apart from 60"; off = 1 }
  if (rd < -0.03 || rd > 0.03) { print "FAIL: 1x turns more than 3 % apart from 3x"; off = 1 }
  if (rs < -0.002 || rs > 0.002) { print "FAIL: the scope does not turn by its field of view"; off = 1 }
  exit off
}'
