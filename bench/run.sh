#!/usr/bin/env bash
# Compares the probe's start-to-exit cost with its floor: a C program
# (printf-floor.c) that makes the very calls of the C library that the report
# needs, the same puts and sixteen printf calls with the same formats, on
# values made at run time the same way, and writes through the same buffer,
# so that what is left is the probe's own cost: its conversions and its
# start-up. Both have the probe's run-time search path, since the loader's
# search of the site directory is a cost every build with that path pays.
# As a second column, the one-write program (floor.c), which writes the same
# bytes already formatted, with the same path: how much of the cost is the C
# library's formatting. Prints wall time (hyperfine) and instruction counts
# (callgrind) for each, the ratios and the targets.
#
#   bench/run.sh [RUNS]        RUNS: timed runs of each program (default 3000)
#
# Exit status: 0 when both targets are met, 1 when one is missed, 2 when a
# tool is missing or a program does not print the expected report.
# Needs: tools/deps bench.
#
# Runs alternate in rounds, so that drift of the machine's load touches all
# programs alike. The wall-time figure is each program's 10th percentile: on a
# shared machine the median wanders with other work by more than the target's
# margin, while the fast end of the distribution, what the program costs when
# nothing gets in its way, holds steady within a percent or two.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runs=${1:-3000}
rounds=20
work=${BENCH_DIR:-$root/build-bench}

for tool in hyperfine valgrind cc cmake python3; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is not installed" >&2; exit 2; }
done

cmake -S "$root" -B "$work" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work" >/dev/null
probe=$work/fltoint
# The build's facts: the expected report of the processor it built for, and
# the site directory it was configured with.
[ -f "$work/facts.json" ] || { echo "bench: no processor file for this compiler's target" >&2; exit 2; }
read -r expected site < <(python3 -c 'import json, sys; f = json.load(open(sys.argv[1]))
print(f["expected"], f["build"]["site_libdir"])' "$work/facts.json")

od -An -v -tx1 "$expected" | sed 's/\([0-9a-f][0-9a-f]\)/0x\1,/g' >"$work/report.inc"
# The expected report's conversion results, in its order.
sed -n 's/^(long long int).* = \(0x[0-9a-f]*\) = .*/\1ULL,/p' "$expected" >"$work/results.inc"
# Linked as the probe is: its search path as RUNPATH.
path=(-Wl,--enable-new-dtags -Wl,-rpath,"$site")
cc -O2 -I"$work" "$here/printf-floor.c" "${path[@]}" -o "$work/printf-floor"
cc -O2 -I"$work" "$here/floor.c" "${path[@]}" -o "$work/write-floor"
programs=("$probe" "$work/printf-floor" "$work/write-floor")

for program in "${programs[@]}"; do
  cmp -s <("$program") "$expected" || { echo "bench: $program does not write $expected" >&2; exit 2; }
done

rm -f "$work"/times-*.json
for round in $(seq "$rounds"); do
  # Rotate which program goes first, too.
  order=("${programs[@]:round % 3}" "${programs[@]:0:round % 3}")
  hyperfine -N --warmup 20 --runs $((runs / rounds)) --export-json "$work/times-$round.json" \
    "${order[@]}" >/dev/null 2>&1
done

# The same small environment for every count: callgrind's total moves with its size.
for program in "${programs[@]}"; do
  env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null "$program" 2>&1 >/dev/null |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' >"$program.insns"
done

python3 - "${programs[@]}" "$work"/times-*.json <<'PY'
import json, statistics, sys
programs, reports = sys.argv[1:4], sys.argv[4:]
times = {p: [] for p in programs}
for path in reports:
    for result in json.load(open(path))["results"]:
        times[result["command"]] += result["times"]
wall = [statistics.quantiles(times[p], n=10)[0] for p in programs]
insns = [int(open(p + ".insns").read()) for p in programs]
print(f"{len(times[programs[0]])} runs of each; each with the probe's search path; ratios are fltoint over each")
print(f"{'':19}{'fltoint':>11}{'printf floor':>13}{'ratio':>7}{'target':>10}{'write floor':>12}{'ratio':>7}")
missed = False
for name, (probe, floor, write), target, show in (
        ("wall time (p10)", wall, 1.05, lambda t: f"{t * 1e6:.0f} us"),
        ("instructions", insns, 1.01, lambda n: f"{n:,}")):
    ratio = probe / floor
    missed |= ratio > target
    print(f"{name:19}{show(probe):>11}{show(floor):>13}{ratio:>7.3f}{'<= ' + str(target):>10}"
          f"{show(write):>12}{probe / write:>7.3f}  {'ok' if ratio <= target else 'MISSED'}")
sys.exit(1 if missed else 0)
PY
