#!/usr/bin/env bash
# A damaged store on the desktop: `autoplay` and `play` tell the player on stderr where their
# saved progress went, and the menu of `play` shows the same line (a screenshot in OUT_DIR).
#   notice.sh WILDPATH OUT_DIR
set -euo pipefail
wildpath=$1 out=$2
rm -rf "$out"
mkdir -p "$out/autoplay" "$out/home/alice/.local/share/wildpath"
damage() { head -c 3000 /dev/zero | tr '\0' 'x' >"$1/prefs.db"; }
expect() {  # FILE DIR: the notice naming DIR's set-aside copy
  local want="Your saved progress could not be read; it was kept aside as $2/prefs.db.corrupt-1."
  if ! grep -qF "$want" "$1"; then
    echo "FAIL: $1 lacks the notice \"$want\"; it holds:"
    cat "$1"
    exit 1
  fi
}

damage "$out/autoplay"
"$wildpath" autoplay --level 1 --data-dir "$out/autoplay" >"$out/autoplay.out" 2>"$out/autoplay.err"
expect "$out/autoplay.err" "$out/autoplay"
echo "autoplay: $(grep -F 'saved progress' "$out/autoplay.err")"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "no xvfb-run: the window's half is skipped"
  exit 0
fi
# A folder as long as a player's (/home/alice/.local/share/wildpath): the menu's line fits it.
store=home/alice/.local/share/wildpath
damage "$out/$store"
printf 'step 60\nads close\nstep 60\nscreenshot menu\ntext Canvas/MainMenu/StoreNotice\nui check\nquit\n' >"$out/play.txt"
(cd "$out" && xvfb-run -a -s "-screen 0 1280x720x24" "$wildpath" play --data-dir "$store" \
  --script play.txt --screenshot-dir . >play.out 2>play.err)
expect "$out/play.err" "$store"
expect "$out/play.out" "$store"
if ! grep -qx 'ok \[\]' "$out/play.out"; then
  echo "FAIL: the menu with the notice has layout faults:"
  cat "$out/play.out"
  exit 1
fi
echo "play: $(grep -F 'saved progress' "$out/play.err")"
