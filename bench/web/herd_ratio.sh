#!/usr/bin/env bash
# The herd workload on the browser build's command line under node against the desktop build,
# side by side: the best of three runs of each, for N = 1,000 and 10,000. Like with like: the
# browser's pass runs WebAssembly's 4-lane vectors, so the desktop's is held to 4 lanes (SSE4.2,
# `--lanes 4`). Target: the browser build within 1.3 times the desktop's cost per animal-frame.
# Exits 1 when over it. Node compiles the wasm at once with its optimising tier (--no-liftoff
# --no-wasm-lazy-compilation): the code a page runs once it has tiered up, within its first seconds;
# otherwise a run of N = 1,000 (about 12 ms of frames) is timed mostly on the baseline compiler's
# code, about 1.5 times slower, where N = 10,000 runs long enough to tier up.
#   bench/web/herd_ratio.sh [NATIVE_WILDPATH] [WEB_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build/release/src/app/wildpath}
web=${2:-build/wasm}/src/app/wildpath.js
target=1.3
for f in "$native" "$web"; do
  [ -e "$f" ] || { echo "missing $f: build the release and web presets first" >&2; exit 2; }
done

best() {  # the smallest ns_per_animal_frame of three runs of "$@"
  for _ in 1 2 3; do "$@" | sed -n 's/.*ns_per_animal_frame=\([0-9.]*\).*/\1/p'; done | sort -g | head -n 1
}

status=0
for n in 1000 10000; do
  a=$(best "$native" bench herd --n "$n" --lanes 4)
  b=$(best node --no-experimental-fetch --no-liftoff --no-wasm-lazy-compilation "$web" bench herd --n "$n")
  ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", b / a }')
  verdict=ok
  awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r > t) }' && { verdict="over $target"; status=1; }
  echo "herd N=$n native_ns=$a node_ns=$b ratio=$ratio $verdict"
done
exit $status
