#!/usr/bin/env bash
# Compares the probe's start-to-exit cost with the floor: a C program that
# writes the same report bytes with one write, linked with the same run-time
# search path as the probe, since the loader's search of the site directory is
# a cost that every build with that path pays. Prints wall time (hyperfine)
# and instruction counts (callgrind) for both, their ratios and the targets,
# and, as a second column, the same against the plain floor without the path.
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
read -r golden site < <(python3 -c 'import json, sys; f = json.load(open(sys.argv[1]))
print(f["golden"], f["build"]["site_libdir"])' "$work/facts.json")

od -An -v -tx1 "$golden" | sed 's/\([0-9a-f][0-9a-f]\)/0x\1,/g' >"$work/report.inc"
cc -O2 -I"$work" "$here/floor.c" -o "$work/floor"
# The same floor with the probe's run-time search path: the loader's search of
# the site directory is the same for both, so this isolates the probe's own cost.
cc -O2 -I"$work" "$here/floor.c" -Wl,-rpath,"$site" -o "$work/floor-site"
programs=("$probe" "$work/floor-site" "$work/floor")

for program in "${programs[@]}"; do
  cmp -s <("$program") "$golden" || { echo "bench: $program does not write $golden" >&2; exit 2; }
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
print(f"{len(times[programs[0]])} runs of each; ratios are fltoint over the floor with the same search path")
print(f"{'':19}{'fltoint':>11}{'floor+path':>11}{'ratio':>7}{'target':>9}{'plain floor':>12}{'ratio':>7}")
missed = False
for name, (probe, floor, floor_plain), target, show in (
        ("wall time (p10)", wall, 1.10, lambda t: f"{t * 1e6:.0f} us"),
        ("instructions", insns, 1.45, lambda n: f"{n:,}")):
    ratio = probe / floor
    missed |= ratio > target
    print(f"{name:19}{show(probe):>11}{show(floor):>11}{ratio:>7.3f}{'<= ' + str(target):>9}"
          f"{show(floor_plain):>12}{probe / floor_plain:>7.3f}  {'ok' if ratio <= target else 'MISSED'}")
sys.exit(1 if missed else 0)
PY
