#!/usr/bin/env bash
# Runs the browser tests against a built web folder in Debian's headless Chromium.
#   run.sh BUILD_WEB_DIR [SHOTS_DIR]   (screenshots go to SHOTS_DIR, default build/web-shots)
# Installs nothing: Chromium and tests/web/node_modules (npm ci in tests/web) must be there.
# Exit 77 (skipped) when there is no Chromium on this machine.
set -euo pipefail
site=$(cd "${1:?usage: run.sh BUILD_WEB_DIR [SHOTS_DIR]}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shots=${2:-$here/../../build/web-shots}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
if [ ! -f "$site/index.html" ] || [ ! -f "$site/wildpath.wasm" ]; then
  echo "FAIL: $site holds no web build (index.html, wildpath.wasm)" >&2
  exit 1
fi
if [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then
  echo "no ${CHROMIUM:-/usr/bin/chromium}: the browser tests are skipped"
  exit 77
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  echo "FAIL: puppeteer-core is missing: run npm ci in $here" >&2
  exit 1
fi
echo "==> browser tests on $site with ${CHROMIUM:-/usr/bin/chromium} (screenshots in $shots)"
cd "$here"
WILDPATH_WEB=$site WILDPATH_WEB_SHOTS=$shots exec node --test --test-concurrency=1 "$here"/*.test.mjs
