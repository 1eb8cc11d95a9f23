#!/usr/bin/env bash
# Walks every screen (walk.txt) at each size, `ui check` judging each state, and fails on any
# fault or any command that did not work. A size with a CSS scale is judged as a touch screen of
# that many screen pixels per CSS pixel (a phone's 844 x 390 CSS pixels at 3 is 2532 x 1170).
#   run.sh WILDPATH WALK OUT_DIR
set -euo pipefail
wildpath=$1 walk=$2 out=$3
mkdir -p "$out"
failed=0
for size in 1920x1080 1280x720 2400x1080 1024x768 2532x1170@3 2220x1080@3 2048x1536@2; do
  screen=${size%@*}
  check="ui check"
  [ "$size" != "$screen" ] && check="ui check --css-scale ${size#*@}"
  sed "s/^ui check\$/$check/" "$walk" >"$out/walk-$size.txt"
  device=()
  [ "$size" != "$screen" ] && device=(--css-scale "${size#*@}")
  "$wildpath" drive --screen "$screen" "${device[@]}" <"$out/walk-$size.txt" >"$out/answers-$size.txt"
  paste -d '\t' "$out/walk-$size.txt" "$out/answers-$size.txt" >"$out/paired-$size.txt"
  # Each `ui check` is judged under the name of the state before it.
  if ! awk -F '\t' -v size="$size" '
      /^# / { state = substr($1, 3) }
      $2 ~ /^err/ { print "FAIL " size ", " state ": " $1 " -> " $2; bad = 1 }
      $1 ~ /^ui check/ { n++; if ($2 != "ok []") { print "FAIL " size ", " state ": " $2; bad = 1 } }
      END { if (!bad) print "ok " size ": " n " screens clean"; exit bad }' "$out/paired-$size.txt"; then
    failed=1
  fi
done
if [ "$failed" -eq 0 ]; then
  echo "screens walked:"
  grep '^# ' "$walk" | tail -n +4 | sed 's/^# /  /'
fi
exit $failed
