#!/usr/bin/env bash
# The herd workload side by side in one run, at N = 100, 1,000, 10,000 and 30,000 animals:
#   ours   `wildpath bench herd --n N`: the animals on the engine's walkers' pass, the levels' own;
#   tight  wildpath_bench's BM_HerdTightLoop: the walkers' vectorised pass with no engine around it;
#   peer   the peer engine's per-node scripts (variant a_node_scripts), from the folder given with
#          --peer that holds its version of the workload and its runner (run.sh), run only when
#          the peer's executable given with --peer-bin is installed.
# Prints ns per animal-frame (the median of REPEATS runs, or with --least the least of them: on a
# shared machine others' work only ever adds time) and the ratios, then the targets: ours at least
# 50 times cheaper than the peer at 1,000 and 10,000, within 4 times of the tight loop, and flat
# within 1.3 times from 100 to 30,000.
#   bench/herd/side_by_side.sh [--build DIR] [--least] [--peer DIR --peer-bin PATH]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/release
peer_dir=""
peer_bin=""
pick=median
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --least) pick=least; shift ;;
    --peer) peer_dir=$2; shift 2 ;;
    --peer-bin) peer_bin=$2; shift 2 ;;
    *) echo "unknown argument $1 (try --build DIR, --least, --peer DIR, --peer-bin PATH)" >&2; exit 2 ;;
  esac
done
ns=(100 1000 10000 30000)
repeats=${REPEATS:-3}
wildpath=$build/src/app/wildpath
bench=$build/bench/wildpath_bench
for f in "$wildpath" "$bench"; do
  [ -x "$f" ] || { echo "missing $f: build the release preset first (wildpath, wildpath_bench)" >&2; exit 2; }
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
least() { sort -g | head -n 1; }

declare -A ours tight peer
for n in "${ns[@]}"; do
  echo "==> ours N=$n" >&2
  ours[$n]=$(for _ in $(seq "$repeats"); do
    "$wildpath" bench herd --n "$n" | sed -n 's/.*ns_per_animal_frame=\([0-9.]*\).*/\1/p'
  done | $pick)
  echo "==> tight loop N=$n" >&2
  # per_animal_frame is printed with its unit prefix (e.g. 1.5ns, 980ps): turn it into ns.
  tight[$n]=$("$bench" --benchmark_filter="BM_HerdTightLoop/$n\$" --benchmark_repetitions="$repeats" 2>/dev/null |
    awk '$1 ~ /^BM_HerdTightLoop\/[0-9]+$/ { for (i = 1; i <= NF; i++) if ($i ~ /^per_animal_frame=/) {
           v = substr($i, 18); u = v; sub(/[0-9.]+/, "", u); x = v + 0;
           if (u == "ps") x /= 1000; else if (u == "us") x *= 1000; else if (u == "ms") x *= 1e6; print x } }' |
    $pick)
done

if [ -n "$peer_dir" ]; then
  if [ -n "$peer_bin" ] && [ -x "$peer_bin" ] && [ -x "$peer_dir/run.sh" ]; then
    echo "==> the peer engine (a few minutes)" >&2
    out=$(mktemp -d)
    # The runner finds the peer's executable on PATH.
    PATH="$(dirname "$peer_bin"):$PATH" OUT="$out" REPEATS="$repeats" NS="${ns[*]}" VARIANTS=a_node_scripts \
      "$peer_dir/run.sh" >"$out/lines.txt"
    while read -r n v; do peer[$n]=$v; done < <(sed -n 's/.* a_node_scripts N=\([0-9]*\) .*ns_per_animal_frame=\([0-9.]*\).*/\1 \2/p' "$out/lines.txt")
    rm -rf "$out"
  else
    echo "==> the peer engine is not installed (--peer-bin): its column stays empty" >&2
  fi
fi

# ratio A B [DECIMALS]: A / B, or - when either is missing.
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-1}" 'BEGIN { if (a == "" || b == "" || b + 0 == 0) print "-"; else printf "%.*f", d, a / b }'; }
printf '%-7s %10s %10s %10s %12s %12s\n' N ours_ns tight_ns peer_ns peer/ours ours/tight
for n in "${ns[@]}"; do
  printf '%-7s %10s %10s %10s %12s %12s\n' "$n" "${ours[$n]}" "${tight[$n]}" "${peer[$n]:--}" \
    "$(ratio "${peer[$n]:-}" "${ours[$n]}")" "$(ratio "${ours[$n]}" "${tight[$n]}")"
done
lo=${ours[100]} hi=${ours[100]}
for n in "${ns[@]}"; do
  lo=$(awk -v a="$lo" -v b="${ours[$n]}" 'BEGIN { print (b < a) ? b : a }')
  hi=$(awk -v a="$hi" -v b="${ours[$n]}" 'BEGIN { print (b > a) ? b : a }')
done
echo "flatness (dearest / cheapest per animal, 100 to 30,000): $(ratio "$hi" "$lo" 2) (target <= 1.3)"
echo "targets: peer/ours >= 50 at 1,000 and 10,000; ours/tight <= 4"
