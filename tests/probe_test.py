#!/usr/bin/env python3
"""Checks of the fltoint probe; CTest runs one check per test.

    probe_test.py cases              the run, output, writes and linkage cases, as CHECK.CASE
    probe_test.py cases CHECK        the cases of check, check-beside, configure, facts, others, deps,
                                     judge-skips, where or check-data
    probe_test.py locale-cases       the run cases that need the locale test's locale
    probe_test.py CHECK [CASE] --facts FILE [options]

--facts names the build's facts.json, the processor's and the build's; the
options name what a check runs or builds: --probe, --truncate, --events,
--decimal-comma, --preload, --check-program (programs and fixtures of the build), --object
(the probe's object file), --sample (a target's share: check-fuzz a
sample of its inputs, check bad-* the build's own report),
--compiler, --flags, --lto, --native, --sanitize, --trap, --work (a build of
its own; with --cell, the cell's targets in the tree that the cells check
built, each --cell-as one of its cells), --config, --locale-dir, --installed and --package-only (the
install rules' files). Exit status 0 passes, 1 fails and 77 skips for a
missing tool; with CI=true a skip fails instead, since CI installs every tool
first.

Each command a check runs has a time limit that only stops a hang, scaled to
the machine: FLTOINT_TIME_SCALE (a positive number) multiplies every limit;
unset, the driver times a fixed piece of its own interpreted work once and
scales by how much slower than a reference time it is, never by less than 1. A
command stopped at its limit fails the check, saying so, not that its result
was wrong.
"""

import argparse
import os
import shlex
import subprocess
import sys

# The checks are a package beside this script, which CTest runs by its path.
# Importing them writes no bytecode into the source tree, which the tests
# leave as it was checked out.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from checks import builds, code, elf, porter, report, tools
from checks.common import SKIP, TIME_SCALE, Fail, Skip, take_facts, time_scale
from checks.report import GERMAN, RUN_CASES

# Every check, by name: (its function, its cases), from the module of its section.
CHECKS = {**report.CHECKS, **elf.CHECKS, **code.CHECKS, **builds.CHECKS, **tools.CHECKS, **porter.CHECKS}
# The checks whose cases "cases CHECK" lists, one a line, for CTest to name.
CASE_LISTS = ("check", "check-beside", "configure", "facts", "others", "deps", "judge-skips", "where", "check-data")


def main():
    if sys.argv[1:] == ["cases"]:
        for check in ("run", "output", "writes", "linkage"):
            for case in CHECKS[check][1]:
                print(f"{check}.{case}")
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "cases" and sys.argv[2] in CASE_LISTS:
        print("\n".join(str(case) for case in CHECKS[sys.argv[2]][1]))
        return 0
    if sys.argv[1:] == ["locale-cases"]:
        # The run cases that need the locale test's locale.
        for case, (_args, env_changes, _stdin) in RUN_CASES.items():
            if env_changes and GERMAN in env_changes.values():
                print(f"run.{case}")
        return 0

    parser = make_parser()
    opts = parser.parse_args()
    take_facts(opts)

    function, cases = CHECKS[opts.check]
    if opts.case not in cases:
        parser.error(f"{opts.check} takes one of {cases}")
    try:
        function(opts, opts.case)
    except Skip as why:
        if os.environ.get("CI") == "true":
            print(f"FAIL: would skip, but nothing may be skipped in CI: {why}")
            return 1
        print(f"SKIP: {why}")
        print(f"SKIP-KIND: {why.kind}")
        return SKIP
    except subprocess.TimeoutExpired as why:
        command = shlex.join(map(str, why.cmd)) if isinstance(why.cmd, (list, tuple)) else str(why.cmd)
        if len(command) > 300:
            command = command[:300] + " ..."
        print(f"FAIL: {command} was stopped at its limit of {why.timeout:g} seconds, unfinished. That limit "
              f"only stops a hang and says nothing of the result; where the machine is slow, {TIME_SCALE} "
              f"(now {time_scale():g}) raises it.")
        return 1
    except Fail as why:
        print(f"FAIL: {why}")
        return 1
    print("ok")
    return 0


def make_parser():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=CHECKS)
    parser.add_argument("case", nargs="?")
    parser.add_argument("--facts", required=True, help="the build's facts.json: the processor's and the build's")
    parser.add_argument("--probe")
    parser.add_argument("--truncate", help="the truncation fixture")
    parser.add_argument("--object", help="the probe's object file, with its relocations")
    parser.add_argument("--events", default="", help="the exception-recording preload library")
    parser.add_argument("--preload", help="output-no-reason, check-output-no-reason: the library whose fflush fails without errno; "
                        "check-beside: the one whose dup2 hangs")
    parser.add_argument("--trap", action="store_true", help="undefined behaviour traps in place")
    parser.add_argument("--config", default="")
    # build, canary, refuse and conversion
    parser.add_argument("--compiler")
    parser.add_argument("--flags", default="")
    parser.add_argument("--lto", action="store_true")
    parser.add_argument("--native", action="store_true")
    parser.add_argument("--sanitize", default="", help="sanitizers with a runtime")
    parser.add_argument("--work")
    parser.add_argument("--cell", help="build, canary: the cell of the build matrix whose targets --work built")
    parser.add_argument("--cell-as", action="append", default=[],
                        help="cells: a cell of the tree, as NAME:lto:native:SANITIZERS:FLAGS (lto, native: or empty)")
    # locale, and the run cases that use its locale
    parser.add_argument("--locale-dir", help="where the locale test puts the locale with a decimal comma")
    parser.add_argument("--decimal-comma", help="the fixture that prints 1.5 in the environment's locale")
    parser.add_argument("--installed", action="append", default=[],
                        help="a file the install rules install, relative to the prefix")
    parser.add_argument("--package-only", action="append", default=[],
                        help="a file that only the package holds, relative to its prefix")
    parser.add_argument("--check-program", help="the porter's check, fltoint-check")
    parser.add_argument("--sample", action="store_true",
                        help="check-fuzz: a sample of its inputs; check bad-*: the build's own report alone")
    return parser


if __name__ == "__main__":
    sys.exit(main())
