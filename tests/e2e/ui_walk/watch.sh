#!/usr/bin/env bash
# Walks the hunt watched again (watch.txt) in a real window at each size of run.sh, the touch
# screens through `play --css-scale`, `ui check` judging each state, and fails on any fault, any
# command that did not work, or a watch that ended before its states were judged.
#   watch.sh WILDPATH WALK OUT_DIR
# Exit 77 (skipped) when there is no Xvfb on this machine.
set -euo pipefail
wildpath=$1 walk=$2 out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "no xvfb-run: the watch's walk is skipped"
  exit 77
fi
mkdir -p "$out"
failed=0
for size in 1920x1080 1280x720 2400x1080 1024x768 2532x1170@3 2220x1080@3 2048x1536@2; do
  screen=${size%@*}
  device=()
  [ "$size" != "$screen" ] && device=(--css-scale "${size#*@}")
  xvfb-run -a -s "-screen 0 2560x1600x24" "$wildpath" play --memory-prefs --width "${screen%x*}" \
    --height "${screen#*x}" "${device[@]}" --script "$walk" >"$out/answers-$size.txt" 2>"$out/log-$size.txt" || true
  paste -d '\t' "$walk" "$out/answers-$size.txt" >"$out/paired-$size.txt"
  if ! awk -F '\t' -v size="$size" '
      /^# / { state = substr($1, 3) }
      $2 ~ /^err/ || ($1 !~ /^#/ && $2 == "") { print "FAIL " size ", " state ": " $1 " -> " $2; bad = 1 }
      $1 ~ /^ui check/ { n++; if ($2 != "ok []") { print "FAIL " size ", " state ": " $2; bad = 1 } }
      $1 == "watch" && $2 !~ /"watching":true/ { print "FAIL " size ", " state ": the watch had ended: " $2; bad = 1 }
      END { if (!bad) print "ok " size ": " n " screens clean"; exit bad }' "$out/paired-$size.txt"; then
    failed=1
  fi
done
exit $failed
