#!/usr/bin/env bash
# Walks every screen (walk.txt) at each size and at the larger UI sizes, `ui check` judging each
# state, and fails on any fault or any command that did not work. A size with a CSS scale is
# judged as a touch screen of that many screen pixels per CSS pixel (a phone's 844 x 390 CSS
# pixels at 3 is 2532 x 1170).
#   run.sh WILDPATH WALK OUT_DIR
set -euo pipefail
wildpath=$1 walk=$2 out=$3
mkdir -p "$out"
failed=0
# Each size at the default UI size, and at 125 and 150 % (the ACCESS page's UI Size 2 and 3,
# ui_size.txt) where text and touch areas grow past what the screens were drawn for.
for ui in 0 2 3; do
  for size in 1920x1080 1280x720 2400x1080 1024x768 2532x1170@3 2220x1080@3 2048x1536@2; do
    screen=${size%@*}
    check="ui check"
    [ "$size" != "$screen" ] && check="ui check --css-scale ${size#*@}"
    run=$size
    [ "$ui" -ne 0 ] && run=$size-ui$ui
    {
      [ "$ui" -ne 0 ] && sed "s/UI_SIZE/$ui/" "$(dirname "$walk")/ui_size.txt"
      sed "s/^ui check\$/$check/" "$walk"
    } >"$out/walk-$run.txt"
    device=()
    [ "$size" != "$screen" ] && device=(--css-scale "${size#*@}")
    "$wildpath" drive --screen "$screen" "${device[@]}" <"$out/walk-$run.txt" >"$out/answers-$run.txt"
    paste -d '\t' "$out/walk-$run.txt" "$out/answers-$run.txt" >"$out/paired-$run.txt"
    # Each `ui check` is judged under the name of the state before it.
    if ! awk -F '\t' -v size="$run" '
        /^# / { state = substr($1, 3) }
        $2 ~ /^err/ { print "FAIL " size ", " state ": " $1 " -> " $2; bad = 1 }
        $1 ~ /^ui check/ { n++; if ($2 != "ok []") { print "FAIL " size ", " state ": " $2; bad = 1 } }
        END { if (!bad) print "ok " size ": " n " screens clean"; exit bad }' "$out/paired-$run.txt"; then
      failed=1
    fi
  done
done
if [ "$failed" -eq 0 ]; then
  echo "screens walked:"
  grep '^# ' "$walk" | tail -n +4 | sed 's/^# /  /'
fi
exit $failed
