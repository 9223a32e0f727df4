#!/usr/bin/env bash
# Compares the probe's start-to-exit cost with the floor: a C program that
# writes the same report bytes with one write. Prints wall time (hyperfine)
# and instruction counts (callgrind) for both, their ratios and the targets.
#
#   bench/run.sh [RUNS]        RUNS: timed runs of each program (default 3000)
#
# Runs alternate in rounds, so that drift of the machine's load touches both
# programs alike; the figures are medians, which a few slow outliers do not move.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runs=${1:-3000}
rounds=20
work=${BENCH_DIR:-$root/build-bench}

for tool in hyperfine valgrind cc cmake python3; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is not installed" >&2; exit 2; }
done

case "$(uname -m)" in
  x86_64) golden=$root/tests/golden/x86_64.txt ;;
  *) golden=$root/tests/golden/$(uname -m).txt ;;
esac

cmake -S "$root" -B "$work" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work" >/dev/null
probe=$work/fltoint

od -An -v -tx1 "$golden" | sed 's/\([0-9a-f][0-9a-f]\)/0x\1,/g' >"$work/report.inc"
cc -O2 -I"$work" "$here/floor.c" -o "$work/floor"
floor=$work/floor

cmp -s <("$probe") "$golden" || { echo "bench: the probe's report differs from $golden" >&2; exit 1; }
cmp -s <("$floor") "$golden" || { echo "bench: the floor's output differs from $golden" >&2; exit 1; }

rm -f "$work"/times-*.json
for round in $(seq "$rounds"); do
  # Alternate which program goes first, too.
  if ((round % 2)); then order=("$probe" "$floor"); else order=("$floor" "$probe"); fi
  hyperfine -N --warmup 20 --runs $((runs / rounds)) --export-json "$work/times-$round.json" \
    "${order[@]}" >/dev/null 2>&1
done

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}

python3 - "$(instructions "$probe")" "$(instructions "$floor")" "$work"/times-*.json <<'PY'
import json, statistics, sys
insns = [int(sys.argv[1]), int(sys.argv[2])]
runs = [[], []]
for path in sys.argv[3:]:
    for result in json.load(open(path))["results"]:
        runs[result["command"].endswith("/floor")] += result["times"]
times = [statistics.median(r) for r in runs]
rows = [("wall time (median)", f"{times[0] * 1e6:.0f} us", f"{times[1] * 1e6:.0f} us", times[0] / times[1], 1.10),
        ("instructions", f"{insns[0]:,}", f"{insns[1]:,}", insns[0] / insns[1], 1.45)]
print(f"{len(runs[0])} runs of each")
print(f"{'':18} {'fltoint':>12} {'floor':>12} {'ratio':>7} {'target':>7}")
missed = False
for name, probe, floor, ratio, target in rows:
    verdict = "ok" if ratio <= target else "MISSED"
    missed |= ratio > target
    print(f"{name:18} {probe:>12} {floor:>12} {ratio:>7.3f} {'<= ' + str(target):>7}  {verdict}")
sys.exit(1 if missed else 0)
PY
