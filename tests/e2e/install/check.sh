#!/bin/sh
# The desktop install: builds the .deb and checks its file list, validates the menu entry and the
# metainfo, and plays level 1 with the binary installed into a staging folder, moved away from the
# build so it can only read the data installed beside it.
#   check.sh BUILD_DIR EXPECTED_FILES WORK_DIR
set -eu
build=$1 expected=$2 work=$3
rm -rf "$work"
mkdir -p "$work"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
}
deb=$(ls "$work"/package/*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files.txt"
if ! sort "$expected" | diff -u - "$work/files.txt"; then
  echo "FAIL: the package's files differ from $expected (- expected, + packed)"
  exit 1
fi
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || {
  echo "FAIL: the package does not depend on SDL2: $(dpkg-deb -f "$deb" Depends)"
  exit 1
}

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log"
mv "$work/stage/usr" "$work/moved"
desktop-file-validate "$work"/moved/share/applications/*.desktop
appstreamcli validate --no-net --explain "$work"/moved/share/metainfo/*.metainfo.xml

cd "$work"
env -u WILDPATH_ASSETS -u WILDPATH_MODEL_PACK "$work/moved/bin/wildpath" models >"$work/models.txt" || {
  echo "FAIL: the installed game cannot read its model pack"
  exit 1
}
env -u WILDPATH_ASSETS \
  "$work/moved/bin/wildpath" autoplay --level 1 >"$work/autoplay.txt"
cat "$work/autoplay.txt"
grep -q '"level":1,"outcome":"completed"' "$work/autoplay.txt" || {
  echo "FAIL: the installed game did not win level 1"
  exit 1
}
echo "install check passed"
