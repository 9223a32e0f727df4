#!/usr/bin/env python3
"""Checks of the fltoint probe; CTest runs one check per test.

    probe_test.py cases              the run, output, writes and linkage cases, as CHECK.CASE
    probe_test.py cases CHECK        the cases of check, check-beside, facts, others, deps or
                                     judge-skips
    probe_test.py locale-cases       the run cases that need the locale test's locale
    probe_test.py CHECK [CASE] --facts FILE [options]

--facts names the build's facts.json, the processor's and the build's; the
options name what a check runs or builds: --probe, --truncate, --events,
--decimal-comma, --check-program (programs and fixtures of the build), --object
(the probe's object file), --sample (check-fuzz: a sample of its inputs),
--compiler, --flags, --lto, --native, --sanitize, --trap, --work (a build of
its own), --config, --locale-dir, --installed and --package-only (the
install rules' files). Exit status 0 passes, 1 fails and 77 skips for a
missing tool; with CI=true a skip fails instead, since CI installs every tool
first.
"""

import argparse
import concurrent.futures
import copy
import errno
import gzip
import io
import json
import os
import pty
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tarfile
import tempfile
import termios
import time

SKIP = 77
TIMEOUT = 60

# Every run gets only the locale it names on purpose: an inherited LC_ALL
# would outrank the LANG or LC_NUMERIC that a run sets, and a probe that
# honoured the locale would pass.
for variable in [k for k in os.environ if re.fullmatch(r"LC_\w+|LANG|LANGUAGE", k)]:
    del os.environ[variable]

# What a default configure must name as the site directory; written out here
# rather than read back from the setting, so that a changed default shows.
SITE_DEFAULT = "/usr/korvel/lib64"
# glibc 2.34 moved the start-up code's entry; that one is not the probe's call.
START_MAIN = ("__libc_start_main", "GLIBC_2.34")
# The report's layout, from its one home (the check's build reads it too).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake", "report-layout.json")) as f:
    LAYOUT = json.load(f)
CASES = LAYOUT["cases"]
# printf's names: where long double is IEEE binary128 on POWER (the compilers'
# default from Debian 14 on), glibc's headers call it __printfieee128.
PRINTF_NAMES = ("printf", "__printfieee128")


class Skip(Exception):
    """A check that cannot run here. Its kind says why, for the tools that
    judge skips: "emulator" where an emulator cannot give what the check
    needs, "tool:NAME" where a tool or package NAME is missing."""

    def __init__(self, reason, kind):
        super().__init__(reason)
        self.kind = kind


class Fail(Exception):
    pass


def need(tool):
    path = shutil.which(tool)
    if path is None:
        raise Skip(f"{tool} is not installed", f"tool:{tool}")
    return path


def probe_cmd(opts, probe=None):
    """The command that runs the probe, through the emulator for a foreign build."""
    emulator = [need(opts.emulator[0])] + opts.emulator[1:] if opts.emulator else []
    return emulator + [probe or opts.probe]


def run(cmd, **kw):
    kw.setdefault("stdout", subprocess.PIPE)
    kw.setdefault("stderr", subprocess.PIPE)
    kw.setdefault("stdin", subprocess.DEVNULL)
    kw.setdefault("timeout", TIMEOUT)
    return subprocess.run(cmd, **kw)


def first_difference(got, want):
    got_lines, want_lines = got.split(b"\n"), want.split(b"\n")
    for n, (g, w) in enumerate(zip(got_lines, want_lines), 1):
        if g != w:
            return f"line {n}: got {g!r}, want {w!r}"
    return f"got {len(got)} bytes in {len(got_lines)} pieces, want {len(want)} in {len(want_lines)}"


def expect(result, status, stdout=None, stderr=b""):
    problems = []
    if result.returncode != status:
        problems.append(f"exit status {result.returncode}, want {status}")
    if stdout is not None and result.stdout != stdout:
        problems.append("report differs: " + first_difference(result.stdout, stdout))
    if stderr is not None and result.stderr != stderr:
        problems.append(f"standard error {result.stderr[-2000:]!r}, want {stderr!r}")
    if problems:
        raise Fail("; ".join(problems))


def deviations(opts):
    """The emulator's known deviations: {line number: (manual's text, emulated text)}."""
    if not opts.deviations:
        return {}
    with open(opts.deviations) as f:
        record = json.load(f)
    recorded = record["lines"]
    if not record.get("emulator") or not record.get("versions"):
        raise Fail(f"{opts.deviations}: says not which emulator and which of its versions showed these lines")
    lines = opts.golden_bytes.decode().split("\n")
    found = {}
    for d in recorded:
        n = d["line"]
        where = f"{opts.deviations}, line {n} of the report"
        if lines[n - 1] != d["manual"]:
            raise Fail(f"{where}: its manual's text {d['manual']!r} is not the golden line {lines[n - 1]!r}")
        if d["emulated"] == d["manual"]:
            raise Fail(f"{where}: the emulated text is the manual's, so it is no deviation")
        if not d["why"]:
            raise Fail(f"{where}: says not why the emulator differs")
        found[n] = (d["manual"], d["emulated"])
    return found


def expected_report(opts):
    """The golden report; under emulation, with the emulator's known deviations in place."""
    lines = opts.golden_bytes.decode().split("\n")
    for n, (_manual, emulated) in deviations(opts).items():
        lines[n - 1] = emulated
    return "\n".join(lines).encode()


def stale_deviations(got, opts):
    """Where a run departs from a recorded deviation, which file and line to look at."""
    notes = []
    got_lines = got.decode(errors="replace").split("\n")
    for n, (manual, emulated) in deviations(opts).items():
        line = got_lines[n - 1] if n <= len(got_lines) else None
        if line == manual:
            notes.append(f"line {n} is now the manual's: the emulator no longer deviates there, "
                         f"so remove that line's entry from {opts.deviations}")
        elif line != emulated:
            notes.append(f"line {n} is neither the manual's nor the deviation recorded in {opts.deviations}: "
                         f"{line!r}")
    return notes


def expect_report(result, opts):
    want = expected_report(opts)
    if result.stdout != want and opts.deviations:
        notes = stale_deviations(result.stdout, opts)
        if notes:
            raise Fail("; ".join(notes))
    expect(result, 0, stdout=want)


def write_error(code):
    return f"fltoint: write error: {os.strerror(code)}\n".encode()


# --- the report itself ------------------------------------------------------

def check_report(opts, _case):
    golden = opts.golden_bytes
    # Guard the fixture itself against an editor's stray final newline.
    lines = LAYOUT["lines"]
    if golden.count(b"\n") != lines or not golden.endswith(b"\n") or golden.endswith(b"\n\n"):
        raise Fail(f"{opts.golden} is not {lines} lines ending in one newline")
    expect_report(run(probe_cmd(opts)), opts)
    if opts.deviations:
        # The record names each emulator version that shows its lines: a
        # version it does not name has not been checked against it.
        with open(opts.deviations) as f:
            versions = json.load(f)["versions"]
        shown = run([opts.emulator[0], "--version"]).stdout.decode(errors="replace")
        version = re.search(r"\bversion (\d+\.\d+)", shown)
        if not version or version.group(1) not in versions:
            raise Fail(f"{opts.deviations} names versions {versions} of the emulator, and this run's "
                       f"{opts.emulator[0]} is {version.group(1) if version else repr(shown[:200])}: the "
                       f"report shows each recorded deviation, so add that version to the record")


def check_exit_status(opts, _case):
    """A board's program's status comes back through its emulator: the fixture's 3, and no output."""
    expect(run(probe_cmd(opts)), 3, stdout=b"")


# --- the default NaN is the processor file's -----------------------------------

def nan_sign(line):
    """The sign the report's first NaN line prints: True for -nan."""
    return line.split(" = ")[1] == "-nan"


def check_default_nan(opts, _case):
    want, where = int(opts.facts["default_nan"], 16), "the processor file's FLTOINT_DEFAULT_NAN"
    first_nan = CASES[0]["value_line"]
    golden_line = opts.golden_bytes.decode().split("\n")[first_nan - 1]
    if nan_sign(golden_line) != (want >> 63 == 1):
        raise Fail(f"{where} {want} and line {first_nan} of {opts.golden}, {golden_line!r}, disagree on the sign")
    if opts.deviations:
        with open(opts.deviations) as f:
            recorded = json.load(f)
        if "default_nan" in recorded:
            emulated = deviations(opts).get(first_nan, (None, golden_line))[1]
            want, where = int(recorded["default_nan"], 16), f"the emulator's default NaN in {opts.deviations}"
            if nan_sign(emulated) != (want >> 63 == 1):
                raise Fail(f"{where} {want} and its line {first_nan}, {emulated!r}, disagree on the sign")
    result = run(probe_cmd(opts))
    got = result.stdout.decode(errors="replace").strip()
    if result.returncode != 0 or got != f"0x{want:016X}":
        raise Fail(f"0/0 gives {got!r} (status {result.returncode}), want 0x{want:016X}, {where}")


# --- the conversion truncates ---------------------------------------------------

# In range, truncation gives the same everywhere. It is floor above zero and
# ceiling below, so no one value can tell it from all four rounding modes;
# each row with a fraction of a half or more gives something else under the
# other three (nearest-even, nearest-away, and ceiling above zero or floor
# below), and its negation under the fourth. The last rows guard the ends of
# the range and subnormal operands, where rounding to nearest cannot differ.
TRUNCATION = [
    # The largest double below 1: every rounding but truncation's own
    # direction gives +-1, and so does a conversion through single precision.
    (1 - 2.0**-53, 0), (-(1 - 2.0**-53), 0),
    # A half above an odd integer: nearest-even rounds away from zero here.
    (1.5, 1), (-1.5, -1),
    # Just past a half above an even integer, where nearest-even stays only on
    # the exact half: both nearest modes give +-3.
    (2.5 + 2.0**-51, 2), (-(2.5 + 2.0**-51), -2),
    # The largest doubles with a fraction, a half above an odd integer: every
    # rounding gives +-2^52, as does the add-and-subtract-2^52 trick.
    (2.0**52 - 0.5, 2**52 - 1), (-(2.0**52 - 0.5), -(2**52 - 1)),
    # Past 32-bit signed range, a half above an odd integer: a signed 32-bit
    # conversion saturates or wraps, rounding gives +-3000000002.
    (3e9 + 1.5, 3000000001), (-(3e9 + 1.5), -3000000001),
    # Past 32 bits altogether, a half above an odd integer: an unsigned 32-bit
    # conversion, or one that keeps the low word, gives +-1; rounding 2^32 + 2.
    (2.0**32 + 1.5, 2**32 + 1), (-(2.0**32 + 1.5), -(2**32 + 1)),
    # Integers, as is every double from 2^52 up, so no rounding differs: the
    # ends of the range, which a conversion narrower than 64 bits, or one that
    # saturates short of them, gets wrong.
    (2.0**63 - 1024, 9223372036854774784), (-(2.0**63 - 1024), -9223372036854774784),
    (-2.0**63, -2**63),
    # The smallest subnormals, far below a half: only ceiling (above zero) and
    # floor (below) differ, and a conversion that faults on a subnormal operand.
    (5e-324, 0), (-5e-324, 0),
]


def bits(x):
    return format(struct.unpack("<Q", struct.pack("<d", x))[0], "016x")


# 1 + 1.5 ulp and its negative, each rounded to nearest: what the fixture
# prints after the table.
ROUNDED_TO_NEAREST = ["0x1.0000000000002p+0", "-0x1.0000000000002p+0"]


def check_truncation_of(opts, fixture, env=None):
    result = run(probe_cmd(opts, fixture) + [bits(x) for x, _ in TRUNCATION], env=env)
    got = result.stdout.decode().split()
    problems = [f"{x!r} ({bits(x)}) gives {g}, want {want}"
                for (x, want), g in zip(TRUNCATION, got) if g != str(want)]
    if got[len(TRUNCATION):] != ROUNDED_TO_NEAREST:
        problems.append(f"after the conversions 1 + 1.5 ulp rounds to {got[len(TRUNCATION):]}, "
                        f"want {ROUNDED_TO_NEAREST}: the rounding mode is no longer round-to-nearest")
    if result.returncode != 0 or len(got) != len(TRUNCATION) + 2 or problems:
        raise Fail(f"truncation: status {result.returncode}, {len(got)} results; " + "; ".join(problems)
                   + f" {result.stderr[-500:]!r}")


def check_truncation(opts, _case):
    check_truncation_of(opts, opts.truncate)


# --- whatever the program is given, the report stays ------------------------

GERMAN = "de_DE.UTF-8"


def check_locale(opts, _case):
    """Makes the locale with a decimal comma once for the build tree's runs.

    The target's C library reads locale files only in its own byte order, and
    only its own say on whether it loaded one counts, so the fixture that
    prints 1.5 in it runs on the target.
    """
    shutil.rmtree(opts.locale_dir, ignore_errors=True)
    os.makedirs(opts.locale_dir)
    try:
        make_locale(opts)
    except Skip as why:
        with open(os.path.join(opts.locale_dir, "skipped"), "w") as f:
            json.dump({"reason": str(why), "kind": why.kind}, f)
        raise
    open(os.path.join(opts.locale_dir, "ready"), "w").close()


def make_locale(opts):
    if opts.c_library == "musl":
        # musl reads no locale files for numbers: its printf writes the radix
        # point as a literal "." in every locale (src/stdio/vfprintf.c), and
        # setlocale takes any name. So the runs in the German locale show the
        # report unchanged there, as here.
        shown = run(probe_cmd(opts, opts.decimal_comma), env={"LC_ALL": GERMAN})
        if shown.returncode != 0 or shown.stdout != b"1.5\n":
            raise Fail(f"musl prints 1.5 in {GERMAN} as {shown.stdout!r}, status {shown.returncode}, "
                       f"want 1.5: {shown.stderr[-500:]!r}")
        return
    localedef = need("localedef")
    if not os.path.isfile("/usr/share/i18n/locales/de_DE"):
        raise Skip("the de_DE locale's source is not installed (the locales package)", "tool:locales")
    order = {"BIG_ENDIAN": "--big-endian", "LITTLE_ENDIAN": "--little-endian"}[opts.facts["build"]["byte_order"]]
    # Compiling a locale takes a minute or more where the machine is emulated.
    made = run([localedef, order, "-i", "de_DE", "-f", "UTF-8", os.path.join(opts.locale_dir, GERMAN)],
               timeout=600)
    if made.returncode != 0:
        raise Fail(f"localedef {order} for {GERMAN}: status {made.returncode}: "
                   f"{(made.stdout + made.stderr).decode(errors='replace').strip()}")
    shown = run(probe_cmd(opts, opts.decimal_comma), env={"LOCPATH": opts.locale_dir, "LC_ALL": GERMAN})
    if shown.returncode != 0 or shown.stdout != b"1,5\n":
        raise Fail(f"{opts.processor}'s C library does not print 1.5 as 1,5 in the {order[2:]} "
                   f"{GERMAN} made in {opts.locale_dir}: status {shown.returncode}, {shown.stdout!r} "
                   f"{shown.stderr[-500:]!r}")


def german_locale(opts):
    """Where the locale test left the locale with a decimal comma."""
    if os.path.exists(os.path.join(opts.locale_dir, "ready")):
        return {"LOCPATH": opts.locale_dir}
    try:
        with open(os.path.join(opts.locale_dir, "skipped")) as f:
            skipped = json.load(f)
        raise Skip(skipped["reason"], skipped["kind"])
    except FileNotFoundError:
        raise Fail(f"no {GERMAN} in {opts.locale_dir}: the locale test makes it, and has not") from None


RUN_CASES = {
    # name: (arguments, environment changes (None: empty), how standard input is given)
    "args-help": (["--help"], {}, "devnull"),
    "args-many": (["-x", "--version", "nan", "-0", "1e308", "", "two words"] + ["arg"] * 1000, {}, "devnull"),
    "env-empty": ([], None, "devnull"),
    "env-lc-all": ([], {"LC_ALL": GERMAN}, "devnull"),
    "env-lang": ([], {"LANG": GERMAN}, "devnull"),
    "env-lc-numeric": ([], {"LC_NUMERIC": GERMAN}, "devnull"),
    "stdin-closed": ([], {}, "closed"),
    "stdin-data": ([], {}, "data"),
    # A reader of standard input would wait here for ever.
    "stdin-silent-pipe": ([], {}, "silent-pipe"),
}


def check_run(opts, case):
    args, env_changes, stdin = RUN_CASES[case]
    if env_changes is None:
        env = {}
    else:
        env = dict(os.environ)
        if GERMAN in env_changes.values():
            env.update(german_locale(opts))
        env.update(env_changes)
    silent_r, silent_w = os.pipe()  # nothing is ever written to it
    try:
        given = {"devnull": {},
                 "closed": {"stdin": None, "preexec_fn": lambda: os.close(0)},
                 "data": {"stdin": None, "input": b"nan\ninf\n-0\n" * 1000},
                 "silent-pipe": {"stdin": silent_r}}[stdin]
        result = run(probe_cmd(opts) + args, env=env, **given)
    finally:
        os.close(silent_r)
        os.close(silent_w)
    expect_report(result, opts)


# --- output failures ----------------------------------------------------------

def closed_pipe():
    r, w = os.pipe()
    os.close(r)
    return w


def check_output(opts, case):
    cmd = probe_cmd(opts)
    if case == "dev-full" and opts.facts["system"] == "none":
        # newlib's semihosting layer sets no errno for a failed write.
        with open("/dev/full", "wb") as full:
            result = run(cmd, stdout=full)
        if result.returncode != 1 or not result.stderr.startswith(b"fltoint: write error: "):
            raise Fail(f"on a full disk: status {result.returncode}, standard error {result.stderr[-500:]!r}, "
                       "want 1 and the probe's write error")
    elif case == "dev-full":
        with open("/dev/full", "wb") as full:
            expect(run(cmd, stdout=full), 1, stderr=write_error(errno.ENOSPC))
    elif case == "stdout-closed":
        expect(run(cmd, stdout=None, preexec_fn=lambda: os.close(1)), 1, stderr=write_error(errno.EBADF))
    elif case == "reader-gone":
        # The default action of SIGPIPE ends the process, silently.
        w = closed_pipe()
        try:
            expect(run(cmd, stdout=w, restore_signals=True), -signal.SIGPIPE)
        finally:
            os.close(w)
    else:  # reader-gone-sigpipe-ignored
        # This interpreter ignores SIGPIPE; without restoring, the child inherits that.
        w = closed_pipe()
        try:
            expect(run(cmd, stdout=w, restore_signals=False), 1, stderr=write_error(errno.EPIPE))
        finally:
            os.close(w)


OUTPUT_CASES = ["dev-full", "stdout-closed", "reader-gone", "reader-gone-sigpipe-ignored"]


# --- the report leaves in one write -----------------------------------------

TRACE_REFUSED = b"PTRACE_TRACEME: Function not implemented"


def check_writes(opts, case):
    strace = need("strace")
    # glibc's stdio hands a full buffer to write; musl's to writev, with the
    # buffer and what is still to come (src/stdio/__stdio_write.c).
    calls = {"glibc": ["write"], "musl": ["write", "writev"]}[opts.c_library]
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "strace.log")
        cmd = [strace, "-f", "-qq", "-e", f"trace={','.join(calls)}", "-e", "signal=none", "-o", log] + probe_cmd(opts)
        if case == "file":
            path = os.path.join(tmp, "report.txt")
            with open(path, "wb") as out:
                result = run(cmd, stdout=out)
            with open(path, "rb") as out:
                result.stdout = out.read()
        elif case == "pipe":
            result = run(cmd)
        else:  # terminal
            result = run_on_terminal(cmd)
        if result.returncode != 0 and TRACE_REFUSED in result.stderr:
            # As under qemu-user, which does not emulate ptrace.
            refusal = next(line for line in result.stderr.decode(errors="replace").splitlines()
                           if TRACE_REFUSED.decode() in line)
            raise Skip("strace cannot trace a program on this machine: " + refusal.strip(), "emulator")
        expect_report(result, opts)
        with open(log) as f:
            writes = [line.strip() for line in f if re.match(rf"(\d+\s+)?({'|'.join(calls)})\(1,", line)]
    size = len(expected_report(opts))
    want = f"= {size}"
    if len(writes) != 1 or not writes[0].endswith(want):
        raise Fail(f"want one {' or one '.join(calls)} of {size} bytes to standard output, got: {writes}")


WRITES_CASES = ["file", "pipe", "terminal"]


def run_on_terminal(cmd):
    """Runs cmd with standard output on a pseudo-terminal that does not rewrite newlines."""
    master, slave = pty.openpty()
    attrs = termios.tcgetattr(slave)
    attrs[1] &= ~termios.OPOST
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=slave, stderr=subprocess.PIPE)
    os.close(slave)
    out = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # EIO once the terminal's last writer is gone
            break
        if not chunk:
            break
        out += chunk
    os.close(master)
    err = proc.stderr.read()
    proc.wait(timeout=TIMEOUT)
    return subprocess.CompletedProcess(cmd, proc.returncode, out, err)


# --- linkage --------------------------------------------------------------------

# A symbol that only the C library's own printf defines, by the board's C library.
BOARD_PRINTF = {"picolibc": "__d_vfprintf", "newlib": "_vfprintf_r", "newlib-nano": "_printf_i"}


def check_board_linkage_of(path, opts):
    """A board's probe: static, no loader and no dynamic section, the C library's printf linked in."""
    readelf = need("readelf")
    headers = run([readelf, "-W", "-l", "-S", path]).stdout.decode()
    problems = [f"has {what}" for what in ("INTERP", "DYNAMIC", ".dynamic", ".interp") if
                re.search(rf"^\s+(?:\[\s*\d+\]\s+)?{re.escape(what)}\s", headers, re.M)]
    symbols = run([readelf, "-W", "-s", path]).stdout.decode()
    defined = set(re.findall(r"\s(?:FUNC|NOTYPE)\s+\w+\s+\w+\s+\d+\s+(\S+)$", symbols, re.M))
    want = ["printf", BOARD_PRINTF[opts.facts["c_library"]]]
    problems += [f"defines no {name} ({opts.facts['c_library']})" for name in want if name not in defined]
    if "RUNPATH" in run([readelf, "-W", "-d", path]).stdout.decode():
        problems.append("has a RUNPATH")
    if problems:
        raise Fail(f"{path}: " + "; ".join(problems))


def check_linkage_of(path, opts, runpath=None):
    if opts.facts["system"] == "none":
        check_board_linkage_of(path, opts)
        return
    readelf = need("readelf")
    runpath = runpath or opts.runpath
    dynamic = run([readelf, "-W", "-d", path]).stdout.decode()
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic)
    runpaths = re.findall(r"\(RUNPATH\)\s+Library runpath: \[(.*)\]", dynamic)
    rpaths = re.findall(r"\(RPATH\)\s+Library rpath: \[(.*)\]", dynamic)
    problems = []
    if needed != [opts.libc]:
        problems.append(f"needs {needed}, want only {opts.libc}")
    if runpaths != [runpath]:
        problems.append(f"RUNPATH {runpaths}, want [{runpath!r}]")
    if rpaths:
        # DT_RPATH would outrank LD_LIBRARY_PATH.
        problems.append(f"has DT_RPATH {rpaths}; the search path must be DT_RUNPATH")

    symbols = run([readelf, "-W", "--dyn-syms", path]).stdout.decode()
    if opts.c_library != "glibc":
        # No symbol versions: musl defines none, and an import that names one
        # is of another C library.
        versioned = sorted(set(re.findall(r"\sUND\s+(\w+@\S+)", symbols)))
        if versioned:
            problems.append(f"imports versioned symbols {versioned}; {opts.c_library} versions none")
        for name in ("puts", "printf"):
            if not re.search(rf"\sUND\s+{name}$", symbols, re.M):
                problems.append(f"does not import {name} from {opts.c_library}")
        if problems:
            raise Fail(f"{path}: " + "; ".join(problems))
        return
    imports = dict(re.findall(r"\sUND\s+([A-Za-z_]\w*)@(GLIBC_[\d.]+)", symbols))
    later = dict(item.split("=", 1) for item in opts.glibc_later)
    printf = [name for name in PRINTF_NAMES if name in imports] or ["printf"]
    if len(printf) > 1:
        problems.append(f"imports printf by each of its names {printf}")
    for name in ("puts", printf[0]):
        want = later.get(name, opts.glibc)
        if imports.get(name) != want:
            problems.append(f"{name} binds at {imports.get(name)}, want {want}")
    for name, version in sorted(imports.items()):
        if version != later.get(name, opts.glibc) and (name, version) != START_MAIN:
            problems.append(f"{name}@{version} is not at {later.get(name, opts.glibc)}")
    if problems:
        raise Fail(f"{path}: " + "; ".join(problems))


def check_manual(prefix, name="fltoint"):
    page = os.path.join(prefix, "share", "man", "man1", f"{name}.1.gz")
    if not os.path.isfile(page):
        raise Fail(f"the manual page is not installed at {page}")
    man = need("man")
    shown = run([man, "--warnings", "-l", page], env={**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8"})
    if shown.returncode != 0 or shown.stderr or name.encode() not in shown.stdout:
        raise Fail(f"man --warnings on {page}: status {shown.returncode}, {shown.stderr.decode(errors='replace')}")
    # Older groff lets a table run past the line without a warning. (The
    # check's page quotes its real output, whose lines are as long as they are.)
    wide = [line for line in shown.stdout.decode(errors="replace").splitlines()
            if len(re.sub(r".\x08", "", line)) > 80]
    if wide and name == "fltoint":
        raise Fail(f"{page} runs past 80 columns: {wide[0]!r}")


def install(opts, prefix):
    cmd = [opts.cmake, "--install", opts.build_dir, "--prefix", prefix]
    if opts.config:
        cmd += ["--config", opts.config]
    installed = run(cmd)
    if installed.returncode != 0:
        raise Fail("install failed: " + installed.stderr.decode(errors="replace"))


def check_linkage(opts, case):
    if case == "build":
        check_linkage_of(opts.probe, opts)
    else:  # install
        with tempfile.TemporaryDirectory() as prefix:
            install(opts, prefix)
            probe = os.path.join(prefix, "bin", "fltoint")
            check_linkage_of(probe, opts)
            expect_report(run(probe_cmd(opts, probe)), opts)
            check_manual(prefix)
            check_manual(prefix, "fltoint-check")
            check_packaged_check(opts, os.path.join(prefix, "bin", "fltoint-check"))


# --- valgrind -------------------------------------------------------------------

VALGRIND_CPU_UNKNOWN = b"valgrind: fatal error: unsupported CPU"


def check_memcheck(opts, _case):
    valgrind = need("valgrind")
    cmd = [valgrind, "-q", "--error-exitcode=99", "--leak-check=full", opts.probe]
    result = run(cmd)
    if result.returncode == 1 and VALGRIND_CPU_UNKNOWN in result.stderr:
        # valgrind reads /proc/cpuinfo, which under qemu-user is the host's.
        raise Skip("valgrind does not know this CPU: " + result.stderr.decode(errors="replace").strip().splitlines()[0],
                   "emulator")
    expect_report(result, opts)


# --- the same report from every compiler and optimiser --------------------------

# clang 14 names its runtimes libclang_rt.asan-x86_64.a under lib/clang/14.0.6/lib/linux/,
# clang 19 libclang_rt.asan_static.a under lib/clang/19/lib/x86_64-pc-linux-gnu/.
SANITIZER_RUNTIME = re.compile(rb"cannot find -l(asan|ubsan)|libclang_rt\.[\w-]+\.a|libasan\.so|libubsan\.so")
CLANG_RUNTIME_DIR = re.compile(rb"/lib/clang/(\d+)[^/\s]*/lib/\S*libclang_rt")


def skip_if_no_runtime(output):
    """A sanitizer build that fails only for want of its runtime skips instead."""
    if SANITIZER_RUNTIME.search(output):
        clang = CLANG_RUNTIME_DIR.search(output)
        whose = (f"clang {int(clang[1])}'s, in the libclang-rt-{int(clang[1])}-dev package" if clang
                 else "g++'s libasan and libubsan")
        raise Skip(f"the sanitizer runtime is not installed ({whose}): "
                   + output.decode(errors="replace").strip()[-300:], "tool:sanitizer-runtime")


def skip_if_cpu_unknown(compiler, flags):
    """A build for this very CPU skips where the compiler cannot tell what the CPU is.

    Under qemu-user /proc/cpuinfo is the host's, so GCC for MIPS or Arm finds no
    CPU of its kind there, falls back to the oldest one, and then cannot build
    for the ABI (o32 with 64-bit FPRs, or hard-float).
    """
    done = subprocess.run([compiler, *flags.split(), "-x", "c++", "-S", "-o", os.devnull, "-"],
                          input=b"int main() { return 0; }\n", capture_output=True, timeout=TIMEOUT)
    if done.returncode != 0:
        lines = done.stderr.decode(errors="replace").strip().splitlines() or ["(no message)"]
        why = next((line for line in lines if "error" in line or "sorry" in line), lines[-1])
        raise Skip(f"{os.path.basename(compiler)} cannot build for this CPU with {flags}: {why.strip()}", "emulator")


LEAK_CHECK_FAILED = b"LeakSanitizer has encountered a fatal error"


def run_sanitized(opts, cmd, env, **kw):
    """Runs a sanitized program, without LeakSanitizer where that cannot run.

    It cannot stop the world under user-mode emulation, nor, found by trying,
    where the whole machine is emulated; the programs allocate nothing, and
    the other sanitizers still run. env keeps the setting for later runs."""
    if opts.emulator:
        env["ASAN_OPTIONS"] = "detect_leaks=0"
    result = run(cmd, env=env, **kw)
    if LEAK_CHECK_FAILED in result.stderr and "ASAN_OPTIONS" not in env:
        env["ASAN_OPTIONS"] = "detect_leaks=0"
        result = run(cmd, env=env, **kw)
    return result


def build_tree(opts, targets):
    """Configures and builds targets in opts.work with the build test's options."""
    compiler = need(opts.compiler)
    shutil.rmtree(opts.work, ignore_errors=True)
    # The site directory is left at its default, which must be SITE_DEFAULT.
    configure = [opts.cmake, "-S", opts.source, "-B", opts.work, "-G", opts.generator,
                 "-DBUILD_TESTING=OFF", "-DCMAKE_BUILD_TYPE=None",
                 f"-DCMAKE_CXX_COMPILER={compiler}", f"-DCMAKE_CXX_FLAGS={opts.flags} -Werror",
                 f"-DCMAKE_INTERPROCEDURAL_OPTIMIZATION={'ON' if opts.lto else 'OFF'}",
                 f"-DFLTOINT_SANITIZE={opts.sanitize}"]
    if opts.toolchain:
        configure.append(f"-DCMAKE_TOOLCHAIN_FILE={opts.toolchain}")
    if opts.native:
        # A build for this very CPU may use what the processor's baseline lacks.
        configure.append("-DFLTOINT_BASELINE=OFF")
        skip_if_cpu_unknown(compiler, opts.flags)
    build = [opts.cmake, "--build", opts.work, "--target"] + targets
    for step in (configure, build):
        done = subprocess.run(step, capture_output=True, timeout=300)
        if done.returncode != 0:
            if opts.sanitize:
                skip_if_no_runtime(done.stdout + done.stderr)
            raise Fail(f"{' '.join(step)} failed:\n{done.stdout.decode(errors='replace')}"
                       f"{done.stderr.decode(errors='replace')}")


# The sanitizers' calls in instrumented code, as relocations of its object:
# the runtime linked into a program holds such calls of its own.
SANITIZER_CALLS = {"address": "__asan_report", "undefined": "__ubsan_handle"}


def expect_instrumented(opts, target, source, sanitizers):
    """The object of target's source holds calls of each of the sanitizers named."""
    obj = os.path.join(opts.work, "CMakeFiles", f"{target}.dir", "src", f"{source}.o")
    listing = run([need(opts.objdump), "-dr", obj]).stdout.decode(errors="replace")
    counts = {prefix: len(re.findall(rf"\sR_\w+\s+{prefix}\w*", listing))
              for name, prefix in SANITIZER_CALLS.items() if name in sanitizers}
    if not counts or not all(counts.values()):
        raise Fail(f"{obj}, built with --sanitize={opts.sanitize}, is not instrumented: calls {counts}")


def check_build(opts, _case):
    build_tree(opts, ["fltoint", "fltoint-truncate"])
    if opts.sanitize:
        # The probe has no operation that the undefined-behaviour sanitizer checks.
        expect_instrumented(opts, "fltoint", "fltoint.cpp", ["address"])
    probe = os.path.join(opts.work, "fltoint")
    env = dict(os.environ)
    if opts.sanitize:
        result = run_sanitized(opts, probe_cmd(opts, probe), env)
    else:
        result = run(probe_cmd(opts, probe), env=env)
    expect_report(result, opts)
    if opts.facts["system"] != "none":
        check_truncation_of(opts, os.path.join(opts.work, "fltoint-truncate"), env)
    if not opts.sanitize:
        check_linkage_of(probe, opts, runpath=SITE_DEFAULT)
    if opts.events and not opts.sanitize and not opts.trap:
        check_events_of(opts, probe)


# --- every exception happens at run time, in the probe, in order ------------------

EXPECTED_EVENTS = [
    "probe division invalid",            # case 1: 0/0
    "probe conversion invalid",          #         NaN
    "probe division divide-by-zero",     # case 2: 1/0
    "probe conversion invalid",          #         +Inf
    "probe conversion invalid",          # case 3: DBL_MAX
    "probe division invalid",            # case 4: 0/0
    "probe conversion invalid",          #         NaN, sign reversed
    "probe division divide-by-zero",     # case 5: -1/0
    "probe conversion invalid",          #         -Inf
    "probe conversion invalid",          # case 6: -DBL_MAX
]                                        # cases 7 and 8: none


def check_events_of(opts, probe):
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "events")
        env = {**os.environ, "LD_PRELOAD": opts.events, "FLTOINT_FPE_LOG": log}
        expect_report(run([probe], env=env), opts)
        with open(log) as f:
            events = f.read().splitlines()
    if events != EXPECTED_EVENTS:
        raise Fail("floating-point exceptions of the run:\n  " + "\n  ".join(events)
                   + "\nwant:\n  " + "\n  ".join(EXPECTED_EVENTS))


def check_events(opts, _case):
    check_events_of(opts, opts.probe)


# --- the Debian package ------------------------------------------------------------

def installed_tree(opts, prefix):
    """What the install rules put below a prefix: its files and directories, relative to it."""
    install(opts, prefix)
    tree = set()
    for top, dirs, files in os.walk(prefix):
        for name in dirs + files:
            tree.add(os.path.relpath(os.path.join(top, name), prefix))
    return tree


def package_tree(dpkg_deb, deb):
    """The package's files and directories, relative to /usr, where CPack installs."""
    listing = run([dpkg_deb, "--fsys-tarfile", deb]).stdout
    with tarfile.open(fileobj=io.BytesIO(listing)) as tar:
        names = {os.path.normpath(member.name) for member in tar.getmembers()}
    outside = names - {".", "usr"} - {n for n in names if n.startswith("usr/")}
    return {os.path.relpath(n, "usr") for n in names if n.startswith("usr/")}, outside


def glibc_needed(opts, path):
    """The newest glibc version the processor's facts let the probe import.

    Worked out from the facts, not from the executable's symbols as the build
    does, so that the two must agree; the linkage check has already held
    every import to its version."""
    versions = [opts.glibc] + [item.split("=", 1)[1] for item in opts.glibc_later]
    symbols = run([need("readelf"), "-W", "--dyn-syms", path]).stdout.decode()
    if re.search(rf"\s{START_MAIN[0]}@{START_MAIN[1]}\b", symbols):
        versions.append(START_MAIN[1])
    numbers = [v.removeprefix("GLIBC_") for v in versions]
    return max(numbers, key=lambda v: tuple(int(p) for p in v.split(".")))


def check_package(opts, _case):
    dpkg_deb = need("dpkg-deb")
    with tempfile.TemporaryDirectory() as tmp:
        made = run([opts.cpack, "-G", "DEB", "-B", tmp, "--config",
                    os.path.join(opts.build_dir, "CPackConfig.cmake")])
        debs = [f for f in os.listdir(tmp) if f.endswith(".deb")]
        if made.returncode != 0 or len(debs) != 1:
            raise Fail(f"cpack for {opts.processor}: status {made.returncode}, {debs}: "
                       f"{made.stdout.decode(errors='replace')}{made.stderr.decode(errors='replace')}")
        deb = os.path.join(tmp, debs[0])
        fields = {f: run([dpkg_deb, "-f", deb, f]).stdout.decode().strip()
                  for f in ("Package", "Version", "Architecture", "Depends")}
        problems = []
        want_name = f"fltoint_{fields['Version']}_{opts.debian_arch}.deb"
        if debs[0] != want_name:
            problems.append(f"the package is {debs[0]}, want {want_name}")
        if fields["Package"] != "fltoint" or fields["Architecture"] != opts.debian_arch:
            problems.append(f"package {fields['Package']!r} for {fields['Architecture']!r}, "
                            f"want fltoint for {opts.debian_arch}")
        root = os.path.join(tmp, "root")
        run([dpkg_deb, "-x", deb, root])
        # The changelog's newest entry and each manual page's header are of this version.
        docs = os.path.join(root, "usr", "share", "doc", "fltoint")
        with gzip.open(os.path.join(docs, "changelog.gz"), "rt") as f:
            newest = f.readline()
        if not newest.startswith(f"fltoint ({fields['Version']}) "):
            problems.append(f"the changelog's newest entry is {newest.strip()!r}, want version {fields['Version']}")
        for name in ("fltoint", "fltoint-check"):
            with gzip.open(os.path.join(root, "usr", "share", "man", "man1", f"{name}.1.gz"), "rt") as f:
                header = next((line for line in f if line.startswith(".TH ")), "")
            if f'"fltoint {fields["Version"]}"' not in header:
                problems.append(f"{name}(1)'s header {header.strip()!r} is not of version {fields['Version']}")
        probe = os.path.join(root, "usr", "bin", "fltoint")
        # Exactly the files the build says it installs, and their directories,
        # both in the package and where cmake --install puts them; and in the
        # package alone, those that only the package needs.
        def with_directories(paths):
            tree = set()
            for path in paths:
                while path not in ("", "."):
                    tree.add(path)
                    path = os.path.dirname(path)
            return tree

        in_package, outside = package_tree(dpkg_deb, deb)
        installed = installed_tree(opts, os.path.join(tmp, "installed"))
        # lintian's overrides are for the package alone.
        if "share/lintian/overrides/fltoint" not in in_package or "share/lintian" in installed:
            problems.append("the package must hold lintian's overrides, and cmake --install must not: "
                            f"the package holds {sorted(p for p in in_package if 'lintian' in p)}, "
                            f"cmake --install {sorted(p for p in installed if 'lintian' in p)}")
        for where, got, want in (
                ("the package", in_package, with_directories(opts.installed + opts.package_only)),
                ("cmake --install", installed, with_directories(opts.installed))):
            if got != want:
                problems.append(f"{where} puts down {sorted(got - want)} beyond the install list, "
                                f"and lacks {sorted(want - got)}")
        if outside:
            problems.append(f"the package holds {sorted(outside)} outside /usr")
        page = os.path.join(root, "usr", "share", "man", "man1", "fltoint.1.gz")
        if os.path.isfile(page):
            with gzip.open(page, "rt") as f:
                text = f.read()
            if opts.runpath not in text or (opts.runpath != SITE_DEFAULT and SITE_DEFAULT in text):
                problems.append(f"the manual page does not name the site directory this tree was "
                                f"configured with, {opts.runpath}")
        if not problems:
            check_linkage_of(probe, opts)
            if opts.c_library == "glibc":
                want = f"{opts.libc_package} (>= {glibc_needed(opts, probe)})"
            else:
                # Unversioned: the C library's symbols carry no version to need.
                want = opts.libc_package
            if fields["Depends"] != want:
                problems.append(f"Depends: {fields['Depends']!r}, want {want!r}")
        if problems:
            raise Fail(f"{opts.processor}: " + "; ".join(problems))
        expect_report(run(probe_cmd(opts, probe)), opts)
        check_packaged_check(opts, os.path.join(root, "usr", "bin", "fltoint-check"))
        check_lintian(deb)


# A site directory of a tree's own, which no default names.
SITE_OWN = "/opt/fltoint-site/lib"


def check_site(opts, _case):
    """A tree configured with a site directory of its own: its linkage, its install and its package."""
    shutil.rmtree(opts.work, ignore_errors=True)
    configure = [opts.cmake, "-S", opts.source, "-B", opts.work, "-G", opts.generator, "-DBUILD_TESTING=OFF",
                 f"-DFLTOINT_SITE_LIBDIR={SITE_OWN}"]
    if opts.toolchain:
        configure.append(f"-DCMAKE_TOOLCHAIN_FILE={opts.toolchain}")
    for step in (configure, [opts.cmake, "--build", opts.work]):
        done = run(step, timeout=300)
        if done.returncode != 0:
            raise Fail(f"{' '.join(step)} failed: {(done.stdout + done.stderr).decode(errors='replace')[-2000:]}")
    tree = copy.copy(opts)
    tree.facts, tree.config = os.path.join(opts.work, "facts.json"), ""
    take_facts(tree)
    tree.probe = os.path.join(opts.work, "fltoint")
    if tree.runpath != SITE_OWN:
        raise Fail(f"{tree.facts} names the site directory {tree.runpath!r}, want {SITE_OWN!r}")
    for case in ("build", "install"):
        check_linkage(tree, case)
    check_package(tree, None)


def check_packaged_check(opts, check):
    """The check as installed: linked like the probe, and it passes the expected report."""
    readelf = need("readelf")
    dynamic = run([readelf, "-W", "-d", check]).stdout.decode()
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic)
    runpaths = re.findall(r"\(RUNPATH\)\s+Library runpath: \[(.*)\]", dynamic)
    if needed != [opts.libc] or runpaths != [opts.runpath] or "(RPATH)" in dynamic:
        raise Fail(f"{check}: needs {needed}, RUNPATH {runpaths}; want only {opts.libc} and {opts.runpath!r}")
    result = run(probe_cmd(opts, check) + [opts.golden])
    if result.returncode != 0 or b"is the manual's report for " + opts.processor.encode() not in result.stdout:
        raise Fail(f"{check} on the expected report: status {result.returncode}, {result.stdout!r} {result.stderr!r}")


def check_lintian(deb):
    lintian = need("lintian")
    # lintian is a large Perl program: minutes where the machine itself is emulated.
    result = run([lintian, "--fail-on", "error,warning", deb], timeout=600)
    if result.returncode != 0 or re.search(rb"^[EW]: ", result.stdout, re.M):
        raise Fail(f"lintian: status {result.returncode}:\n{result.stdout.decode(errors='replace')}"
                   f"{result.stderr.decode(errors='replace')[-2000:]}")


# --- conversion: the probe's conversion is the compiler's own cast's --------------

def compiler_cmd(opts):
    """The compiler of a check, aimed at the target processor and its ABI."""
    compiler = [need(opts.compiler), "-std=c++20"] + opts.abi_flag
    if opts.triple and "clang" in os.path.basename(opts.compiler):
        # The cross compiler's triple, with the ABI flags above: clang then
        # finds the same binutils and sysroot as g++.
        compiler.append(f"--target={opts.triple}")
        if opts.gcc_root:
            compiler.append(f"--gcc-toolchain={opts.gcc_root}")
    return compiler


def disassembly(opts, tmp, fixture, function):
    """Mnemonics and called routines of one function of a fixture, built at -O2 for the target."""
    obj = os.path.join(tmp, fixture + ".o")
    built = run(compiler_cmd(opts) + ["-O2", "-c"] + opts.facts["baseline_flags"] +
                [os.path.join(os.path.dirname(__file__), "fixtures", fixture + ".cpp"), "-o", obj])
    if built.returncode != 0:
        raise Fail(f"{fixture}.cpp did not build for {opts.processor}: " + built.stderr.decode(errors="replace"))
    listing = run([need(opts.objdump), "-dr", obj]).stdout.decode()
    # ELFv1 names the code of a function with a leading dot.
    body = re.search(rf"^[0-9a-f]+ <\.?{function}>:\n(.*?)(?:\n\n|\Z)", listing, re.M | re.S)
    if not body:
        raise Fail(f"{function} is not in the disassembly of {fixture}.cpp:\n{listing}")
    mnemonics, routines, operands = set(), set(), []
    for line in body.group(1).splitlines():
        # A relocation: the name a call or an address refers to (llvm-objdump
        # puts two spaces after the offset, GNU objdump one).
        relocation = re.match(r"\s+[0-9a-f]+:\s+R_\w+\s+(\S+)", line)
        if relocation:
            symbol = re.split(r"[+-]", relocation.group(1))[0]
            if symbol.startswith("__") and symbol != "__gnu_local_gp":
                routines.add(symbol)
            continue
        mnemonic, ops = instruction(line)
        if mnemonic:
            mnemonics.add(mnemonic)
            if mnemonic == opts.conversion:
                operands.append(ops)
    return mnemonics, routines, operands


def check_conversion(opts, _case):
    """The probe's conversion reaches the instruction or routine that the compiler's own cast does."""
    with tempfile.TemporaryDirectory() as tmp:
        cast = disassembly(opts, tmp, "cast", "cast_conversion")
        probe = disassembly(opts, tmp, "conversion", "probe_conversion")
    problems = []
    for who, (mnemonics, routines, operands) in (("the compiler's own cast", cast),
                                                 ("the probe's conversion", probe)):
        if opts.conversion not in mnemonics | routines:
            problems.append(f"{who} does not reach {opts.conversion}: instructions {sorted(mnemonics)}, "
                            f"routines {sorted(routines)}")
        # The same instruction in another width is another conversion.
        narrow = [ops for ops in operands if not conversion_form(opts, ops)]
        if narrow:
            problems.append(f"{who} has {opts.conversion} {narrow[0]}, not its 64-bit form "
                            f"(operands matching {opts.conversion_form!r})")
    if cast[1] != probe[1]:
        problems.append(f"the cast calls {sorted(cast[1])}, the probe's conversion {sorted(probe[1])}")
    if problems:
        raise Fail(f"{opts.processor}: " + "; ".join(problems))


# --- the built probe divides and converts at run time, as the facts say ---------

def instruction(line):
    """The mnemonic and the operands of one instruction line of objdump -d, or two empty strings.

    GNU objdump puts a tab after the address, llvm-objdump a space; both put
    one after the bytes. The operands lose the spaces after their commas,
    which llvm-objdump prints on every processor and GNU objdump on some."""
    code = re.match(r"\s*[0-9a-f]+:[ \t][^\t]*\t(.*)$", line)
    if not code:
        return "", ""
    # objdump's note of the address an operand names, or of a value.
    text = re.sub(r"\s+(?:#|@|//) .*$", "", code.group(1).strip())
    mnemonic, _, operands = text.partition(" ") if "\t" not in text else text.partition("\t")
    return mnemonic.strip(), re.sub(r",\s+", ",", operands.strip())


def functions(listing):
    """Each function of an objdump -dr listing: its address, its name and its lines.

    A local label (.L2, $L2, and LoongArch's relaxation labels, L0 and a
    control character, which objdump shows as ^A) continues the function it is in; ELFv1 names the
    code of a function with a leading dot."""
    found, current = [], None
    for line in listing.splitlines():
        header = re.fullmatch(r"([0-9a-f]+) <([^>]+)>:", line)
        if header:
            name = header.group(2)
            if not name.startswith((".L", "$")) and not re.search(r"[\x00-\x1f]|\^[@-_]", name):
                current = []
                found.append((int(header.group(1), 16), name[1:] if name.startswith(".") else name, current))
        elif line.startswith("Disassembly of section"):
            current = None
        elif current is not None and line.strip() and line.strip() != "...":
            current.append(line)
    return found


def read_code(lines):
    """Instructions (mnemonic, operands), and the symbols that relocations name, of a function's lines."""
    instructions, relocated = [], []
    for line in lines:
        # llvm-objdump puts two spaces after a relocation's offset, GNU objdump one.
        relocation = re.match(r"\s+[0-9a-f]+:\s+R_\w+\s+(\S+)", line)
        if relocation:
            relocated.append(re.split(r"[+-]", relocation.group(1))[0])
        elif instruction(line)[0]:
            instructions.append(instruction(line))
    return instructions, relocated


def probe_main(opts):
    """main of the built probe, from its object file, where relocations name the routines it calls."""
    listing = run([need(opts.objdump), "-dr", opts.object]).stdout.decode(errors="replace")
    mains = [lines for _, name, lines in functions(listing) if name == "main"]
    if len(mains) != 1:
        raise Fail(f"no one main in the disassembly of {opts.object}:\n{listing[-3000:]}")
    return read_code(mains[0])


def conversion_form(opts, operands):
    return not opts.conversion_form or re.search(opts.conversion_form, operands)


def check_run_time(opts, _case):
    """The probe's main divides four times (cases 1, 2, 4 and 5) and converts eight times, at run time.

    Each with the processor's own division and its conversion in the 64-bit
    form (FLTOINT_DIVISION, FLTOINT_CONVERSION and FLTOINT_CONVERSION_FORM);
    where those are runtime routines, by calling them."""
    instructions, relocated = probe_main(opts)
    divisions = [m for m, _ in instructions if m in opts.division] + [r for r in relocated if r in opts.division]
    problems = []
    if len(divisions) != 4:
        problems.append(f"{len(divisions)} divisions ({' '.join(opts.division)}), want 4, one for each of "
                        f"cases 1, 2, 4 and 5")
    conversions = [ops for m, ops in instructions if m == opts.conversion]
    if conversions:
        narrow = [ops for ops in conversions if not conversion_form(opts, ops)]
        if narrow:
            problems.append(f"{opts.conversion} {narrow[0]} is not its 64-bit form "
                            f"(operands matching {opts.conversion_form!r})")
        if len(conversions) != 8:
            problems.append(f"{len(conversions)} conversions ({opts.conversion}), want 8, one for each case")
    elif opts.conversion not in relocated:
        problems.append(f"no conversion: neither the instruction nor a call of {opts.conversion}")
    if problems:
        seen = sorted({m for m, _ in instructions})
        raise Fail(f"{opts.processor}, main of {opts.object}: " + "; ".join(problems)
                   + f"\ninstructions: {' '.join(seen)}\nrelocations: {' '.join(sorted(set(relocated)))}")


def spells(name, mnemonic):
    """Whether objdump's mnemonic is the instruction that a manual names: in
    lower case, with or without the dots of a size suffix (FMOVE.L, fmovel),
    or with AT&T's suffix of a 64-bit integer operand (FISTP, fistpll)."""
    name = name.lower()
    return mnemonic in (name, name.replace(".", ""), name + "ll")


def routine_code(opts, routine):
    """The instructions and the routines of a runtime routine as linked into the
    probe: its own code and that of every function it reaches by name."""
    objdump = need(opts.objdump)
    names = {}
    for line in run([objdump, "-t", opts.probe]).stdout.decode(errors="replace").splitlines():
        symbol = re.match(r"([0-9a-f]+) .* F \S+\s+[0-9a-f]+\s+(?:\.hidden\s+)?(\S+)$", line)
        if symbol:
            names[symbol.group(2)] = int(symbol.group(1), 16)
    listing = run([objdump, "-d", opts.probe]).stdout.decode(errors="replace")
    bodies = {address: lines for address, _, lines in functions(listing)}

    def start(name):
        # A Thumb function's symbol is its address plus one.
        address = names.get(name)
        return address if address in bodies else address - 1 if address and address - 1 in bodies else None

    seen, todo, instructions = set(), [start(routine)], []
    if todo[0] is None:
        raise Fail(f"{routine} is not linked into {opts.probe}")
    while todo:
        address = todo.pop()
        if address in seen:
            continue
        seen.add(address)
        lines = bodies[address]
        instructions += read_code(lines)[0]
        offsets = {}
        for line in lines:
            for name in re.findall(r"<([^>+@]+)(?:\+0x[0-9a-f]+)?>", line):
                if start(name) is not None:
                    todo.append(start(name))
            # SuperH calls by an offset from the call that a register holds,
            # loaded from the constant pool (objdump shows its value after !).
            loaded = re.search(r"\tmov\.l\t\S+ <[^>]+>,(r\d+)\t! ([0-9a-f]+)$", line)
            if loaded:
                offsets[loaded.group(1)] = int(loaded.group(2), 16)
            call = re.match(r"\s*([0-9a-f]+):.*\tbsrf\t(r\d+)$", line)
            if call and call.group(2) in offsets:
                target = (int(call.group(1), 16) + 4 + offsets[call.group(2)]) & 0xffffffff
                if target in bodies:
                    todo.append(target)
    reached = {name for name, address in names.items() if start(name) in seen}
    return instructions, reached


def check_done_by(opts, _case):
    """What the facts say the conversion is done by is what the built probe calls or executes.

    FLTOINT_DONE_BY's first part ends with the instruction, or the routine in
    backticks, that main reaches, which must be FLTOINT_CONVERSION; a part
    "on NAME" names an instruction or routine that the routine runs."""
    done_by = opts.facts["done_by"]
    parts = done_by.split(", ")
    head = parts[0].split()[-1]
    pieces = [part[3:] for part in parts[1:] if part.startswith("on ")]
    where = f"{opts.processor}: done by {done_by!r}"

    def found(name, instructions, routines):
        if name.startswith("`"):
            return name.strip("`") in routines
        return any(spells(name, m) for m, _ in instructions)

    instructions, relocated = probe_main(opts)
    if head.startswith("`") and head.strip("`") != opts.conversion or \
            not head.startswith("`") and not spells(head, opts.conversion):
        raise Fail(f"{where} names {head}, but the conversion is {opts.conversion} (FLTOINT_CONVERSION)")
    if not found(head, instructions, set(relocated)):
        raise Fail(f"{where}: main of {opts.object} neither executes nor calls {head}: instructions "
                   f"{' '.join(sorted({m for m, _ in instructions}))}; calls {' '.join(sorted(set(relocated)))}")
    if pieces and not head.startswith("`"):
        raise Fail(f"{where}: only a routine runs on something, and {head} is an instruction")
    if pieces:
        code, reached = routine_code(opts, head.strip("`"))
        for piece in pieces:
            if not found(piece, code, reached):
                raise Fail(f"{where}: {head} as linked into {opts.probe} neither executes nor calls {piece}: "
                           f"it runs {' '.join(sorted({m for m, _ in code}))} and reaches "
                           f"{' '.join(sorted(reached))}")


# --- baseline: the build holds the code to the processor's Debian baseline --------

def check_baseline(opts, _case):
    """Told to build for a later processor, the build still refuses an instruction the baseline lacks.

    The later processor's flags stand before the build's own, where
    CMAKE_CXX_FLAGS stand, on the fixture alone (cmake/facts.cmake: its
    FLTOINT_BEYOND_BASELINE and _FLAGS)."""
    insn = opts.facts["beyond_baseline"]
    flags = " ".join(opts.facts["beyond_baseline_flags"])
    outcomes = {}
    for baseline in ("ON", "OFF"):
        work = os.path.join(opts.work, baseline)
        shutil.rmtree(work, ignore_errors=True)
        configure = [opts.cmake, "-S", opts.source, "-B", work, "-G", opts.generator, "-DBUILD_TESTING=OFF",
                     f"-DCMAKE_CXX_COMPILER={need(opts.compiler)}", f"-DFLTOINT_BASELINE={baseline}"]
        if opts.toolchain:
            configure.append(f"-DCMAKE_TOOLCHAIN_FILE={opts.toolchain}")
        done = run(configure, timeout=300)
        if done.returncode != 0:
            raise Fail(f"configure failed: {done.stderr.decode(errors='replace')[-2000:]}")
        outcomes[baseline] = run([opts.cmake, "--build", work, "--target", "fltoint-beyond-baseline"], timeout=300)
    held, free = outcomes["ON"], outcomes["OFF"]
    said = (held.stdout + held.stderr).decode(errors="replace")
    if free.returncode != 0:
        raise Fail(f"with {flags} and no baseline, {insn!r} does not build, so it shows nothing: "
                   f"{(free.stdout + free.stderr).decode(errors='replace')[-1500:]}")
    # GNU as refuses the instruction, or the later processor's code as a whole.
    if held.returncode == 0 or "Assembler messages:" not in said or "Error:" not in said:
        raise Fail(f"with {flags}, the build took {insn!r}, which the processor's Debian baseline lacks "
                   f"(status {held.returncode}): {said[-1500:]}")


# --- refuse: math modes that assume NaN and infinity away do not build ------------

def check_refuse(opts, _case):
    source = os.path.join(opts.source, "src", "fltoint.cpp")
    result = run(compiler_cmd(opts) + opts.flags.split() + ["-fsyntax-only", source])
    if result.returncode == 0 or b"fast-math" not in result.stderr:
        raise Fail(f"{opts.flags} was not refused: status {result.returncode}, {result.stderr[-2000:]!r}")


# --- canary: the instrumented builds see the fault they are there for -------------

def check_canary(opts, _case):
    """The undefined-behaviour build must be able to see the fault it is there to rule out.

    The fault is a target of the build, made as the build test makes its own,
    so whatever the build's own options take away from the instrumentation
    shows here."""
    build_tree(opts, ["fltoint-plain-cast"])
    exe = os.path.join(opts.work, "fltoint-plain-cast")
    if opts.sanitize:
        result = run_sanitized(opts, probe_cmd(opts, exe), dict(os.environ))
    else:
        result = run(probe_cmd(opts, exe))
    if opts.trap:
        # Trapped in place: the process dies by a signal before printing.
        caught = result.returncode != 0 and result.stdout == b""
    else:
        caught = result.returncode != 0 and b"outside the range of representable values" in result.stderr
    if not caught:
        raise Fail(f"a plain cast of NaN went unreported: status {result.returncode}, "
                   f"{result.stdout!r} {result.stderr[-1000:]!r}")


# --- the processor files have one reader, which reads them as CMake does --------

N32 = "mips64-linux-gnuabin32.cmake"


def edit(name, old, new):
    return lambda files: files.__setitem__(name, files[name].replace(old, new, 1))


# name: (how the copied files change, the processor asked for, the facts it
# must then have, or the words of the error that must stop it)
FACTS_CASES = {
    # Legal CMake that a line-by-line reader misread.
    "quoted-value": (edit("aarch64-linux-gnu.cmake", "set(FLTOINT_DEBIAN_ARCH arm64)",
                          'set(FLTOINT_DEBIAN_ARCH "arm64")'),
                     "aarch64-linux-gnu", {"debian_arch": "arm64"}),
    "trailing-comment": (edit("aarch64-linux-gnu.cmake", "set(FLTOINT_EMULATOR qemu-aarch64)",
                              "set(FLTOINT_EMULATOR qemu-aarch64)  # user-mode"),
                         "aarch64-linux-gnu", {"emulator": "qemu-aarch64"}),
    # big-endian n32 is a variant of little-endian n32, itself one of n64.
    "variant-of-variant": (None, "mips64-linux-gnuabin32",
                           {"compiler_triple": "mips64-linux-gnuabi64", "abi_flags": ["-mabi=n32"],
                            "report": "mips64el-linux-gnuabi64", "debian_arch": "mipsn32",
                            "conversion": "trunc.l.d", "variant_of": "mips64el-linux-gnuabin32"}),
    # A variant's compiler is never its base's by default: that would build
    # for the base's processor.
    "variant-without-compiler": (edit(N32, "set(FLTOINT_COMPILER_TRIPLE mips64-linux-gnuabi64)\n", ""),
                                 "mips64-linux-gnuabin32", {"compiler_triple": "mips64-linux-gnuabin32"}),
    "variant-with-base-compiler": (edit(N32, "set(FLTOINT_COMPILER_TRIPLE mips64-linux-gnuabi64)",
                                        "set(FLTOINT_COMPILER_TRIPLE mips64el-linux-gnuabi64)"),
                                   "mips64-linux-gnuabin32", "exactly as its base"),
    "variant-circle": (edit("mips64el-linux-gnuabin32.cmake", "set(FLTOINT_VARIANT_OF mips64el-linux-gnuabi64)",
                            "set(FLTOINT_VARIANT_OF mips64-linux-gnuabin32)"),
                       "mips64-linux-gnuabin32", "go round in a circle"),
    "variant-without-base": (edit(N32, "set(FLTOINT_VARIANT_OF mips64el-linux-gnuabin32)",
                                  "set(FLTOINT_VARIANT_OF mips64eb-linux-gnuabin32)"),
                             "mips64-linux-gnuabin32", "has no file in cmake/toolchains/"),
    # What a user reads of a variant's arithmetic is its own, unless it says
    # that it divides and converts as its base does.
    "variant-own-arithmetic": (edit("arm-linux-gnueabi.cmake", 'set(FLTOINT_DONE_BY "libgcc', "# ("),
                               "arm-linux-gnueabi",
                               "whose arithmetic is not its base's must set its own FLTOINT_DONE_BY"),
    "variant-same-arithmetic": (edit("mips-linux-gnu.cmake", "set(FLTOINT_SAME_ARITHMETIC ON)",
                                     "set(FLTOINT_SAME_ARITHMETIC ON)\nset(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)"),
                                "mips-linux-gnu", "yet sets its own FLTOINT_DEFAULT_NAN"),
    "misspelt-fact": (edit("hppa-linux-gnu.cmake", "set(FLTOINT_DEFAULT_NAN", "set(FLTOINT_DEFUALT_NAN"),
                      "hppa-linux-gnu", "FLTOINT_DEFUALT_NAN, which is no fact"),
    "short-nan": (edit("hppa-linux-gnu.cmake", "NAN 0x7FF4000000000000)", "NAN 0x7FF4)"),
                  "hppa-linux-gnu", "is not 0x and 16 hexadecimal digits"),
    "no-processor-include": (edit("hppa-linux-gnu.cmake", "include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)", ""),
                             "hppa-linux-gnu", "does not end by including"),
    # Text that JSON must escape: a tab, a carriage return, a newline, a quote, a backslash.
    "escaped-text": (edit("mips64-linux-gnuabi64.cmake", 'set(FLTOINT_VARIANT "big-endian")',
                          'set(FLTOINT_VARIANT "big\\t\\r\\n\\"\\\\endian")'),
                     "mips64-linux-gnuabi64", {"variant": 'big\t\r\n"\\endian'}),
    # The C library is the name's own: a musl variant takes none of glibc's
    # versions, and the default is glibc, never the base's.
    "musl-variant": (None, "aarch64-linux-musl",
                     {"c_library": "musl", "libc": "libc.so", "libc_package": "musl", "glibc": "",
                      "glibc_later": [], "report": "aarch64-linux-gnu", "conversion": "fcvtzs"}),
    "musl-with-glibc-version": (edit("s390x-linux-musl.cmake", 'set(FLTOINT_GLIBC_LATER "")\n', ""),
                                "s390x-linux-musl", "links musl, which versions no symbols"),
    "unknown-c-library": (edit("x86_64-linux-musl.cmake", "set(FLTOINT_C_LIBRARY musl)",
                               "set(FLTOINT_C_LIBRARY uclibc)"),
                          "x86_64-linux-musl", "FLTOINT_C_LIBRARY uclibc is none of"),
    "c-library-not-inherited": (edit("x86_64-linux-musl.cmake", "set(FLTOINT_C_LIBRARY musl)\n", ""),
                                "x86_64-linux-musl", "FLTOINT_GLIBC"),
    # Defaults, and a vendor's triple.
    "defaults": (None, "x86_64-pc-linux-gnu",
                 {"processor": "x86_64-linux-gnu", "c_library": "glibc", "libc": "libc.so.6", "libc_package": "libc6",
                  "glibc_later": [], "cross_packages": ["g++-x86-64-linux-gnu"], "releases": ["bookworm", "trixie", "forky"]}),
}


def check_facts(opts, case):
    change, processor, want = FACTS_CASES[case]
    with tempfile.TemporaryDirectory() as tmp:
        cmake_dir = os.path.join(tmp, "cmake")
        shutil.copytree(os.path.join(opts.source, "cmake"), cmake_dir)
        toolchains = os.path.join(cmake_dir, "toolchains")
        files = {name: open(os.path.join(toolchains, name)).read() for name in os.listdir(toolchains)}
        if change:
            change(files)
        for name, text in files.items():
            with open(os.path.join(toolchains, name), "w") as f:
                f.write(text)
        done = run([opts.cmake, f"-DPROCESSOR={processor}", "-P", os.path.join(cmake_dir, "facts.cmake")])
        every = run([opts.cmake, "-P", os.path.join(cmake_dir, "facts.cmake")])
        out, err = done.stdout.decode(), done.stderr.decode(errors="replace")
        if isinstance(want, str):
            message = " ".join(err.split())
            if done.returncode == 0 or every.returncode == 0 or want not in message:
                raise Fail(f"{case}: status {done.returncode} (every processor: {every.returncode}), "
                           f"want a failure saying {want!r}: {out[-500:]}{err[-1500:]}")
            return
        if done.returncode != 0 or every.returncode != 0:
            raise Fail(f"{case}: status {done.returncode} (every processor: {every.returncode}): {err[-1500:]}"
                       f"{every.stderr.decode(errors='replace')[-1500:]}")
        facts = json.loads(out)
        wrong = {k: facts.get(k) for k, v in want.items() if facts.get(k) != v}
        listed = [p for p in json.loads(every.stdout)["processors"] if p["processor"] == facts["processor"]]
        if wrong or listed != [facts]:
            raise Fail(f"{case}: {processor} has {wrong}, want {want}; among every processor: {listed}")
        if case == "variant-without-compiler":
            # Configured, it stops and says how to get the compiler it names.
            configure = run([opts.cmake, "-S", opts.source, "-B", os.path.join(tmp, "build"),
                             f"-DCMAKE_TOOLCHAIN_FILE={os.path.join(toolchains, N32)}"])
            message = " ".join(configure.stderr.decode(errors="replace").split())
            if configure.returncode == 0 or "mips64-linux-gnuabin32-g++" not in message \
                    or "tools/deps cross installs it" not in message:
                raise Fail(f"configuring with a missing cross compiler: status {configure.returncode}, {message[-1500:]}")


def check_personality(opts, _case):
    """The native processor is the compiler's target, whatever the kernel says it is."""
    setarch = need("setarch")
    uname = run([setarch, "linux32", "uname", "-m"])
    if uname.returncode != 0:
        raise Skip("this kernel has no 32-bit personality: " + uname.stderr.decode(errors="replace").strip(),
                   "tool:linux32")
    with tempfile.TemporaryDirectory() as tmp:
        configure = run([setarch, "linux32", opts.cmake, "-S", opts.source, "-B", tmp, "-DBUILD_TESTING=OFF"])
        script = run([setarch, "linux32", opts.cmake, "-DPROCESSOR=host", "-DFACT=processor", "-P",
                      os.path.join(opts.source, "cmake", "facts.cmake")])
        try:
            with open(os.path.join(tmp, "facts.json")) as f:
                configured = json.load(f)["processor"]
        except OSError:
            configured = None
    host = script.stdout.decode().strip()
    if configured != opts.processor or host != opts.processor:
        raise Fail(f"with uname -m saying {uname.stdout.decode().strip()}, a native build reads the facts of "
                   f"{configured} and cmake/facts.cmake names the host {host!r}; want {opts.processor}: "
                   f"{configure.stderr.decode(errors='replace')[-1000:]}{script.stderr.decode(errors='replace')}")


# --- driver: this file's docstring names its sub-commands and options ------------

def check_driver(_opts, _case):
    doc = " ".join(__doc__.split())
    options = [o for action in make_parser()._actions for o in action.option_strings if o not in ("-h", "--help")]
    unnamed = [o for o in options if not re.search(rf"{re.escape(o)}\b(?!-)", doc)]
    unnamed += [f"cases {c}" for c in CASE_LISTS if not re.search(rf"\b{re.escape(c)}\b", doc)]
    unnamed += [c for c in ("probe_test.py cases", "probe_test.py locale-cases") if c not in doc]
    if unnamed:
        raise Fail(f"the driver's docstring does not name {unnamed}")


# --- tools/run-tests names each skip with its own reason ---------------------------

SKIPPING_SUITE = """
add_test(first-skip sh -c "echo 'SKIP: the first reason'; exit 77")
add_test(passes sh -c "echo ok")
add_test(second-skip sh -c "echo some output; echo 'SKIP: the second reason'; echo 'SKIP-KIND: emulator'; exit 77")
add_test(third-skip sh -c "echo 'SKIP: the third reason'; exit 77")
set_tests_properties(first-skip second-skip third-skip PROPERTIES SKIP_RETURN_CODE 77)
"""
SKIP_REPORT = """3 tests skipped:
  first-skip: the first reason
  second-skip: the second reason
  third-skip: the third reason
"""


def check_run_tests(opts, _case):
    tool = os.path.join(opts.source, "tools", "run-tests")
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "CTestTestfile.cmake"), "w") as f:
            f.write(SKIPPING_SUITE)
        env = {k: v for k, v in os.environ.items() if k != "CI"}
        # One test at a time, so that the log keeps their order.
        result = run([sys.executable, tool, tmp, "-j", "1"], env=env)
        with open(os.path.join(tmp, "Testing", "skipped.json")) as f:
            recorded = [(skip["test"], skip["kind"]) for skip in json.load(f)]
        ci = run([sys.executable, tool, tmp, "-j", "1"], env={**env, "CI": "true"})
    out = result.stdout.decode(errors="replace")
    problems = []
    want_recorded = [("first-skip", ""), ("second-skip", "emulator"), ("third-skip", "")]
    if recorded != want_recorded:
        problems.append(f"Testing/skipped.json holds {recorded}, want {want_recorded}")
    if result.returncode != 0 or not out.endswith(SKIP_REPORT):
        problems.append(f"status {result.returncode}, report:\n{out[-1500:]}\nwant it to end with:\n{SKIP_REPORT}")
    if ci.returncode != 1:
        problems.append(f"with CI=true the skips give status {ci.returncode}, want 1")
    if problems:
        raise Fail("; ".join(problems))


# --- others, deps, cross-suites, judge-skips: the tools' own decisions -----------

def this_release():
    with open("/etc/os-release") as f:
        found = re.search(r'^VERSION_CODENAME="?([^"\n]*)"?$', f.read(), re.M)
    if not found or not found[1]:
        raise Skip("/etc/os-release names no Debian release", "tool:os-release")
    return found[1]


# name: (what the C++ compiler's -dumpmachine says, or None for this
# machine's compiler; the Debian release, or None for this machine's)
OTHERS_CASES = {
    "native": (None, None),
    # A vendor's triple, as clang gives it: the host is still that processor.
    "foreign-host": ("aarch64-unknown-linux-gnu", "trixie"),
    "bookworm": ("riscv64-linux-gnu", "bookworm"),
    "unknown-release": (None, "sid"),
}


def others(opts, release=None, env=None):
    """The processors of a release, as cmake/facts.cmake names them: (names, standard error)."""
    cmd = [opts.cmake, "-DPROCESSOR=others", "-DFACT=processor"]
    if release:
        cmd.append(f"-DRELEASE={release}")
    done = run(cmd + ["-P", os.path.join(opts.source, "cmake", "facts.cmake")], env=env)
    if done.returncode != 0:
        raise Fail(f"-DPROCESSOR=others: status {done.returncode}: {done.stderr.decode(errors='replace')}")
    return [line.split()[0] for line in done.stdout.decode().splitlines()], done.stderr.decode(errors="replace")


def expected_others(opts, host, release):
    """Every processor but the host whose releases hold the release, and those named as lacking it."""
    every = every_processor(opts)
    built = [p for p, f in every.items() if p != host and release in f["releases"]]
    lacking = [p for p, f in every.items() if p != host and release not in f["releases"]]
    return built, lacking


def check_others(opts, case):
    triple, release = OTHERS_CASES[case]
    env, host = dict(os.environ), opts.processor
    with tempfile.TemporaryDirectory() as tmp:
        if triple:
            compiler = os.path.join(tmp, "c++")
            with open(compiler, "w") as f:
                f.write(f"#!/bin/sh\necho {triple}\n")
            os.chmod(compiler, 0o755)
            env["CXX"] = compiler
            host = re.sub(r"^([^-]+)-(pc|unknown)-", r"\1-", triple)
        else:
            env.pop("CXX", None)
        got, err = others(opts, release, env)
    built, lacking = expected_others(opts, host, release or this_release())
    problems = []
    if got != built:
        problems.append(f"names {got}, want {built}")
    message = " ".join(err.split())
    unnamed = [p for p in lacking if f"{p}: not built on Debian {release or this_release()}" not in message]
    if unnamed or f"{host}:" in message:
        problems.append(f"standard error names not {unnamed} as lacking the release, or names the host "
                        f"{host}: {message[-2000:]}")
    if problems:
        raise Fail(f"{case} (host {host}): " + "; ".join(problems))


def deps(opts, *args):
    done = run(["sh", os.path.join(opts.source, "tools", "deps")] + list(args))
    if done.returncode != 0:
        raise Fail(f"tools/deps {' '.join(args)}: status {done.returncode}: {done.stderr.decode(errors='replace')}")
    return done.stdout.decode().split()


# clang -dumpversion of Debian 12's clang and of Debian 13's: the runtime's
# package is named after the major version alone.
CLANG_RUNTIMES = {"14.0.6": "libclang-rt-14-dev", "19.1.7": "libclang-rt-19-dev", "21": "libclang-rt-21-dev"}
DEPS_STEPS = ["build", "test", "cross", "bench", "roots"]


def unknown_to_apt(packages):
    """The packages (an architecture's, too) that this machine's apt has never heard of."""
    apt_cache = need("apt-cache")
    names = sorted({p.split(":")[0] for p in packages})
    shown = run([apt_cache, "show", "--no-all-versions"] + names).stdout.decode(errors="replace")
    known = set(re.findall(r"^Package: (\S+)", shown, re.M))
    if not known and not run([apt_cache, "show", "dpkg"]).stdout:
        raise Skip("apt has no package lists here (apt-get update makes them)", "tool:apt-lists")
    return [n for n in names if n not in known]


def check_deps(opts, case):
    if case == "clang-runtime":
        got = {v: deps(opts, "--clang-runtime", v) for v in CLANG_RUNTIMES}
        want = {v: [name] for v, name in CLANG_RUNTIMES.items()}
        if got != want:
            raise Fail(f"clang's runtime packages: {got}, want {want}")
        return
    if case == "steps":
        printed = {step: deps(opts, "--print", step) for step in DEPS_STEPS}
        problems = [f"{step} lacks {sorted(set(printed[less]) - set(printed[step]))} of {less}"
                    for less, step in (("build", "test"), ("test", "cross"), ("build", "bench"), ("build", "roots"))
                    if not set(printed[less]) <= set(printed[step])]
        runtime = deps(opts, "--clang-runtime", run([need("clang"), "-dumpversion"]).stdout.decode().strip())
        if not set(runtime) <= set(printed["test"]):
            problems.append(f"test names not clang's runtime {runtime}: {printed['test']}")
        # Debian builds every one of these tools for amd64 alone (valgrind is
        # not built for armel, for one; tools/deps says so and goes on), and
        # cross toolchains for few architectures; elsewhere the one name made
        # by a rule is held to what apt knows.
        if run([need("dpkg"), "--print-architecture"]).stdout.decode().strip() == "amd64":
            asked = [p for step in DEPS_STEPS if step != "cross" for p in printed[step]]
        else:
            asked = runtime
        unknown = unknown_to_apt(asked)
        if unknown:
            problems.append(f"names packages that apt does not know: {unknown}")
        if problems:
            raise Fail("; ".join(problems))
        return
    # releases: each release's cross toolchains, as the facts give them.
    releases = sorted({r for f in every_processor(opts).values() for r in f["releases"]} | {this_release()})
    test = set(deps(opts, "--print", "test"))
    for release in releases:
        built, _lacking = expected_others(opts, opts.processor, release)
        want = {"qemu-user"}
        for p in built:
            facts = every_processor(opts)[p]
            want |= set(facts["cross_packages"]) | {f"{e}:{facts['debian_arch']}" for e in facts["emulated_packages"]}
        got = set(deps(opts, "--print", "cross", release)) - test
        # The test step's packages already there (g++, for x86-64 with musl).
        want -= test
        if got != want:
            raise Fail(f"tools/deps --print cross {release}: names {sorted(got - want)} beyond the facts' "
                       f"packages of that release, and lacks {sorted(want - got)}")
        if release == this_release() and run([need("dpkg"), "--print-architecture"]).stdout.decode().strip() == "amd64":
            unknown = unknown_to_apt(got)
            if unknown:
                raise Fail(f"tools/deps cross names packages that apt does not know: {unknown}")


def check_cross_suites(opts, _case):
    tool = os.path.join(opts.source, "tools", "cross-suites")
    with open(os.path.join(opts.source, "tools", "suite-seconds")) as f:
        written = dict(line.split() for line in f if line.strip() and not line.startswith("#"))

    def longest_first(processors, prefix=""):
        # A suite's seconds: its tree's last run, else as written down for the
        # tree, else for the processor with its own compiler.
        def seconds(processor):
            costs = os.path.join(opts.source, f"build-{prefix}{processor}", "Testing", "Temporary",
                                 "CTestCostData.txt")
            if os.path.isfile(costs) and os.path.getsize(costs):
                with open(costs) as f:
                    return int(sum(float(words[2]) for words in map(str.split, f) if len(words) == 3))
            return int(written.get(prefix + processor, written.get(processor, 0)))
        return sorted(processors, key=lambda p: (-seconds(p), p))

    facts, _err = others(opts)
    problems = []
    for args, want in ((["--list"], longest_first(facts)),
                       (["--list", "s390x-linux-gnu", "aarch64-linux-gnu"],
                        longest_first(["s390x-linux-gnu", "aarch64-linux-gnu"])),
                       # Of clang, only what clang builds, by the seconds of the clang trees.
                       (["--list", "--compiler", "clang++"],
                        longest_first([p for p in facts if every_processor(opts)[p]["clang"]], "clang-"))):
        listed = run(["bash", tool] + args)
        got = listed.stdout.decode().split()
        if listed.returncode != 0 or not want or got != want:
            problems.append(f"{' '.join(args)}: status {listed.returncode}, {got}, want {want}")

    # A suite of clang's, run with a stand-in cmake and run-tests that only
    # say what they were asked, in a copy of the tool.
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "tools"))
        os.makedirs(os.path.join(tmp, "bin"))
        for name in ("cross-suites", "suite-seconds"):
            shutil.copy(os.path.join(opts.source, "tools", name), os.path.join(tmp, "tools", name))
        calls = os.path.join(tmp, "calls")
        for stand_in in (os.path.join(tmp, "bin", "cmake"), os.path.join(tmp, "tools", "run-tests")):
            with open(stand_in, "w") as f:
                f.write(f'#!/bin/sh\necho "$(basename "$0") $*" >>{calls}\n')
            os.chmod(stand_in, 0o755)
        env = {**os.environ, "PATH": os.path.join(tmp, "bin") + os.pathsep + os.environ["PATH"]}
        ran = run(["bash", os.path.join(tmp, "tools", "cross-suites"), "--compiler", "clang++",
                   "aarch64-linux-gnu"], env=env)
        said = []
        if os.path.exists(calls):
            with open(calls) as f:
                said = f.read().splitlines()
        tree = "build-clang-aarch64-linux-gnu"
        want = [f"cmake -S . -B {tree} -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake "
                "-DCMAKE_CXX_COMPILER=clang++", f"cmake --build {tree}", f"run-tests {tree} -j 1"]
        if ran.returncode != 0 or said != want or not os.path.isfile(os.path.join(tmp, f"{tree}.log")):
            problems.append(f"--compiler clang++ aarch64-linux-gnu: status {ran.returncode}, ran {said}, want {want}, "
                            f"its log {'in' if os.path.isfile(os.path.join(tmp, f'{tree}.log')) else 'not in'} "
                            f"{tree}.log: {ran.stdout.decode(errors='replace')[-1000:]}")
    if problems:
        raise Fail("tools/cross-suites " + "; ".join(problems))


DENIED_VALGRIND = "deps: valgrind: this Debian release has none for armel; not installed\n"
# name: (the skips as (test, kind), whether the root is emulated, the run's
# log, the architecture, the tests whose skips must be refused)
JUDGE_CASES = {
    "emulator-emulated": ([("writes.pipe", "emulator"), ("memcheck", "emulator")], True, "", "arm64", []),
    "emulator-native": ([("writes.pipe", "emulator")], False, "", "amd64", ["writes.pipe"]),
    "tool-lacking": ([("memcheck", "tool:valgrind")], False, DENIED_VALGRIND, "armel", []),
    "tool-lacking-elsewhere": ([("memcheck", "tool:valgrind")], True, DENIED_VALGRIND, "armhf", ["memcheck"]),
    "tool-not-installed": ([("memcheck", "tool:valgrind")], True, "deps: installing: valgrind\n", "armel",
                           ["memcheck"]),
    "tool-other": ([("writes.pipe", "tool:strace")], True, DENIED_VALGRIND, "armel", ["writes.pipe"]),
    "no-kind": ([("locale", "")], True, "", "arm64", ["locale"]),
    "mixed": ([("writes.pipe", "emulator"), ("memcheck", "tool:valgrind"), ("locale", "tool:locales")],
              False, DENIED_VALGRIND, "armel", ["writes.pipe", "locale"]),
}


def check_judge_skips(opts, case):
    skips, emulated, log, arch, want = JUDGE_CASES[case]
    with tempfile.TemporaryDirectory() as tmp:
        skipped, log_file = os.path.join(tmp, "skipped.json"), os.path.join(tmp, "tests.log")
        with open(skipped, "w") as f:
            json.dump([{"test": t, "kind": k, "reason": f"the reason of {t}"} for t, k in skips], f)
        with open(log_file, "w") as f:
            f.write(log)
        result = run([sys.executable, os.path.join(opts.source, "tools", "judge-skips"), skipped, arch, log_file]
                     + (["--emulated"] if emulated else []))
    err = result.stderr.decode(errors="replace")
    named = re.findall(r"^(\S+) skipped: the reason of \1$", err, re.M)
    if result.returncode != (1 if want else 0) or named != want or result.stdout:
        raise Fail(f"{case}: status {result.returncode}, refused {named}, want {want} refused: {err[-1500:]}")


# --- the porter's check, fltoint-check --------------------------------------------

# Each value and conversion line: {line number: (its case, "value" or "conversion")}.
LINE_CASE = {c[f"{kind}_line"]: (c, kind) for c in CASES for kind in ("value", "conversion")}
CAPTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "captures")


def opposite(case):
    """The case of the same value with the other sign."""
    return next(c for c in CASES if c["value"] == case["value"] and c["negative"] != case["negative"])


def every_processor(opts):
    """Every processor's facts, from the one reader."""
    if not hasattr(opts, "every"):
        done = run([opts.cmake, "-P", os.path.join(opts.source, "cmake", "facts.cmake")])
        if done.returncode != 0:
            raise Fail("cmake -P cmake/facts.cmake failed: " + done.stderr.decode(errors="replace"))
        opts.every = {p["processor"]: p for p in json.loads(done.stdout)["processors"]}
    return opts.every


def golden_of(opts, processor):
    with open(every_processor(opts)[processor]["golden"], "rb") as f:
        return f.read()


def recorded_lines(facts):
    """A processor's recorded deviations: {line number: emulated text}."""
    if not facts["deviations"]:
        return {}
    with open(facts["deviations"]) as f:
        return {d["line"]: d["emulated"] for d in json.load(f)["lines"]}


def run_check(opts, args, data=None, check=None, env=None):
    """The check under the emulator; data, where given, on standard input."""
    cmd = probe_cmd(opts, check or opts.check_program) + args
    if data is None:
        return run(cmd, env=env)
    return run(cmd, stdin=None, input=data, env=env)


def columns_of(report):
    """A report's value and conversion lines: {line number: (first column, second column)}."""
    lines = report.decode().split("\n")
    return {n: tuple(c.lstrip("\t") for c in lines[n - 1].split(" = ")[1:]) for n in LINE_CASE}


def with_columns(report, changes):
    """The report with lines given new columns: changes is {line number: (first, second)}."""
    lines = report.decode().split("\n")
    for n, (first, second) in changes.items():
        tab = "\t" if LINE_CASE[n][1] == "conversion" else ""
        lines[n - 1] = f"{lines[n - 1].split(' = ')[0]} = {first} = {tab}{second}"
    return "\n".join(lines).encode()


RULE_GROUP = re.compile(r"  (?:this breaks|these break) \[([a-z-]+)\]: \S")


def rules_named(out):
    """The rules the check's listing names for each line: {line number: [tags]}."""
    named, waiting = {}, []
    for text in out.splitlines():
        line = re.match(r"line (\d+), ", text)
        if line:
            waiting.append(int(line.group(1)))
            named.setdefault(waiting[-1], [])
        elif RULE_GROUP.match(text):
            for n in waiting:
                named[n].append(RULE_GROUP.match(text).group(1))
            waiting = []
    return named


def integer_of(first, second):
    """The integer both columns of a conversion line spell, in the report's exact form, or None."""
    if not re.fullmatch(r"0x[0-9a-f]{16}", first) or not re.fullmatch(r"0|-?[1-9][0-9]{0,18}", second):
        return None
    value = int(first, 16)
    value -= (value >> 63) << 64
    return value if value == int(second) else None


def flipped(got, want):
    return got == "-" + want or want == "-" + got


def rule_is_true(tag, n, got, manual):
    """Whether the words of the rule tag are true of line n; got and manual are columns_of reports."""
    case, kind = LINE_CASE[n]
    value, v, c = case["value"], case["value_line"], case["conversion_line"]
    mine, theirs = manual[c], manual[opposite(case)["conversion_line"]]

    def nan_flipped(line):
        first, second = got[line]
        return first in ("nan", "-nan") and first == second and flipped(first, manual[line][0])

    both_flipped = flipped(got[v][0], manual[v][0]) and flipped(got[v][1], manual[v][1])
    plain = next(p["value_line"] for p in CASES if p["value"] == "nan" and not p["negative"])
    # A conversion line that is right for the sign its value line shows follows that line's rule.
    follows = kind == "value" or got[c] == theirs
    if tag == "nan-sign":
        return value == "nan" and nan_flipped(plain) and nan_flipped(v) and follows
    if tag == "sign-reversal":
        return value == "nan" and case["negative"] and not nan_flipped(plain) and nan_flipped(v) and follows
    if tag == "value-sign":
        return value != "nan" and both_flipped and mine != theirs and got[c] == theirs
    if tag == "sign-printing":
        return kind == "value" and value != "nan" and both_flipped and mine != theirs and got[c] == mine
    if tag == "value-sign-or-printing":
        return kind == "value" and value != "nan" and both_flipped and (mine == theirs or got[c] not in (mine, theirs))
    # An empty %.17g column is float printing left out of the C library, whatever the value.
    unprinted = kind == "value" and "" in (got[v][1], manual[v][1])
    if tag == "spelling-special":
        return kind == "value" and value in ("nan", "inf") and not unprinted \
            and not (nan_flipped(v) if value == "nan" else both_flipped)
    if tag == "spelling-number":
        return kind == "value" and (unprinted or value in ("max", "zero") and not both_flipped)
    integer = integer_of(*got[n]) if kind == "conversion" else None
    if tag == "integer-format":
        return kind == "conversion" and (integer is None or integer_of(*manual[n]) is None)
    if integer is None or follows and (nan_flipped(v) if value == "nan" else both_flipped):
        return False
    fingerprint = 1 if case["negative"] else -1
    shows_routine = fingerprint in (integer, integer_of(*manual[n]))
    return {"nan-conversion": value == "nan", "zero": value == "zero",
            "routine": value in ("inf", "max") and shows_routine,
            "saturation": value in ("inf", "max") and not shows_routine}.get(tag, False)


def expect_rules(result, got, manual, what):
    """Status 1, and each differing line, and no other, named under exactly one rule whose words are true of it."""
    out = result.stdout.decode(errors="replace")
    named = rules_named(out)
    differing = {n for n in LINE_CASE if got[n] != manual[n]}
    wrong = {n: named.get(n) for n in differing | set(named)
             if n not in differing or len(named.get(n, [])) != 1 or not rule_is_true(named[n][0], n, got, manual)}
    # Each rule explained once, after all of its lines.
    told = [RULE_GROUP.match(text).group(1) for text in out.splitlines() if RULE_GROUP.match(text)]
    if len(told) != len(set(told)):
        wrong["explained more than once"] = told
    if result.returncode != 1 or wrong or result.stderr:
        raise Fail(f"{what}: status {result.returncode}; wrong rules named for lines {wrong}\n{out[-3000:]}"
                   f"{result.stderr[-1000:]!r}")
    return out


INT_MIN, INT_MAX = -2**63, 2**63 - 1
# Integers a conversion gives somewhere, and spellings no C library prints.
INTEGERS = [0, 1, -1, INT_MIN, INT_MAX, 0x7fffffff7fffffff, -0x7fffffff80000000]
BAD_HEX, BAD_DECIMAL = ["0x0", "0X8000000000000000", "8000000000000000"], ["+1", "-0", "00"]
# Each value's other spellings, and its other values, column by column.
SPELLINGS = {
    "nan": ["nan", "-nan", "NaN", "-NaN", "+nan", "nan(0x8000000000000)"],
    "inf": ["inf", "-inf", "INF", "+inf", "infinity", "Inf"],
    "max": ["0x1.fffffffffffffp+1023", "-0x1.fffffffffffffp+1023", "0x1.fffffffffffffp1023", "0X1.FFFFFFFFFFFFFP+1023",
            "1.7976931348623157e+308", "-1.7976931348623157e+308", "1.797693134862316e+308"],
    "zero": ["0x0p+0", "-0x0p+0", "0", "-0", "0x0.0p+0", "+0"],
}


def hex_of(value):
    return f"0x{value & (2**64 - 1):016x}"


def mutations(manual):
    """Every single field of every line changed, each column alone and both together, and each case's value
    given the other sign together with its conversion: [(description, {line: (first, second)})]."""
    out = []
    for n, (case, kind) in sorted(LINE_CASE.items()):
        first, second = manual[n]
        if kind == "value":
            for i, column in enumerate((first, second)):
                for other in SPELLINGS[case["value"]]:
                    if other != column:
                        changed = (other, second) if i == 0 else (first, other)
                        out.append((f"line {n} column {i + 1} {other}", {n: changed}))
            flip = tuple(t[1:] if t.startswith("-") else "-" + t for t in (first, second))
            out.append((f"line {n} with the other sign", {n: flip}))
            c = case["conversion_line"]
            theirs = manual[opposite(case)["conversion_line"]]
            if theirs != manual[c]:
                out.append((f"line {n} with the other sign, converted so", {n: flip, c: theirs}))
        else:
            for value in INTEGERS:
                if hex_of(value) != first:
                    out.append((f"line {n} hexadecimal {hex_of(value)}", {n: (hex_of(value), second)}))
                    out.append((f"line {n} converted to {value}", {n: (hex_of(value), str(value))}))
                if str(value) != second:
                    out.append((f"line {n} decimal {value}", {n: (first, str(value))}))
            out += [(f"line {n} hexadecimal {bad}", {n: (bad, second)}) for bad in BAD_HEX]
            out += [(f"line {n} decimal {bad}", {n: (first, bad)}) for bad in BAD_DECIMAL]
    # The default NaN with the other sign, shown reversed as it must be.
    nan = [c["value_line"] for c in CASES if c["value"] == "nan"]
    out.append(("the default NaN with the other sign",
                {n: tuple(t[1:] if t.startswith("-") else "-" + t for t in manual[n]) for n in nan}))
    return out


# Faults a porter meets, each with the rule it must name: (processor,
# {line: new columns}, tag).
CHECK_EXAMPLES = {
    # The (-NaN) line alone wrong, the NaN line right: the reversal failed.
    "reversal-alone": ("x86_64-linux-gnu", {12: ("-nan", "-nan")}, "sign-reversal"),
    "default-nan": ("aarch64-linux-gnu", {3: ("-nan", "-nan"), 12: ("nan", "nan")}, "nan-sign"),
    # Where the conversion saturates, it tells the printing from the value.
    "inf-printed-negative": ("aarch64-linux-gnu", {6: ("-inf", "-inf")}, "sign-printing"),
    "inf-negative": ("aarch64-linux-gnu", {6: ("-inf", "-inf"), 7: (hex_of(INT_MIN), str(INT_MIN))}, "value-sign"),
    # Where it gives one integer for both signs, it cannot.
    "inf-negative-x86": ("x86_64-linux-gnu", {6: ("-inf", "-inf")}, "value-sign-or-printing"),
    "zero-positive": ("x86_64-linux-gnu", {24: ("0x0p+0", "0")}, "value-sign-or-printing"),
    "inf-spelled": ("x86_64-linux-gnu", {6: ("INF", "inf")}, "spelling-special"),
    "max-spelled": ("x86_64-linux-gnu", {9: ("0x1.fffffffffffffp1023", "1.7976931348623157e+308")}, "spelling-number"),
    "hex-alone": ("hppa-linux-gnu", {13: (hex_of(INT_MAX), str(INT_MIN))}, "integer-format"),
    "decimal-alone": ("x86_64-linux-gnu", {22: (hex_of(0), "1")}, "integer-format"),
    "saturation": ("x86_64-linux-gnu", {7: (hex_of(INT_MAX), str(INT_MAX))}, "saturation"),
    "routine-lost": ("arm-linux-gnueabihf", {16: (hex_of(INT_MIN), str(INT_MIN))}, "routine"),
    "nan-conversion": ("aarch64-linux-gnu", {4: (hex_of(INT_MAX), str(INT_MAX))}, "nan-conversion"),
    "zero": ("s390x-linux-gnu", {25: (hex_of(-1), "-1")}, "zero"),
    # newlib-nano without its float printing writes nothing for %.17g, and
    # without long long the letters of the conversion.
    "float-printed": ("cortex-m3-newlib-nano", {3: ("a", "nan")}, "spelling-number"),
    "float-unprinted": ("cortex-m3-newlib", {6: ("a", "")}, "spelling-number"),
    "long-long-printed": ("cortex-m3-newlib-nano", {7: (hex_of(-1), "-1")}, "integer-format"),
    "long-long-unprinted": ("cortex-m3-newlib", {4: ("0x000000000000000lx", "ld")}, "integer-format"),
}


def swap_cases(report, first, second):
    lines = report.split(b"\n")
    a, b = CASES[first]["value_line"] - 1, CASES[second]["value_line"] - 1
    lines[a:a + 2], lines[b:b + 2] = lines[b:b + 2], lines[a:a + 2]
    return b"\n".join(lines)


def replace_line(report, n, text):
    lines = report.split(b"\n")
    lines[n - 1] = text
    return b"\n".join(lines)


def insert_line(report, n, text):
    lines = report.split(b"\n")
    lines.insert(n - 1, text)
    return b"\n".join(lines)


KERNEL = b"[  412.118230] usb 1-1: new high-speed USB device number 3 using xhci_hcd"

# No report: (the input made from the expected report, or a path's kind, or
# arguments; the words that the error must hold). Each gives status 2.
CHECK_BAD = {
    "title": (lambda g: g.replace(b"Test of", b"Tests of", 1), "holds no report of fltoint: none of its 25 lines"),
    "out-of-place": (lambda g: swap_cases(g, 1, 2), "line 6: want the Inf line"),
    "no-prefix": (lambda g: g.replace(b"(long long int)NaN", b"NaN", 1), "line 4: want the NaN conversion line"),
    "one-column": (lambda g: replace_line(g, 9, b"DBL_MAX    = 0x1.fffffffffffffp+1023"), "line 9: want two columns"),
    "spacing-before": (lambda g: g.replace(b"p+1023 = 1.79", b"p+1023  = 1.79", 1),
                       "line 9: want one space on each side of the ="),
    "spacing-after": (lambda g: g.replace(b"p+1023 = 1.79", b"p+1023 =  1.79", 1),
                      "line 9: want one space on each side of the ="),
    "spacing-label": (lambda g: g.replace(b"DBL_MAX    =", b"DBL_MAX     =", 1), "line 9: want the DBL_MAX line"),
    "truncated": (lambda g: g[:len(g) // 2], "the report is truncated"),
    "truncated-line": (lambda g: g[:-1], "line 25 ends without its newline: the report is truncated"),
    "kernel-message": (lambda g: insert_line(b"$ fltoint\n" + g, 15, KERNEL),
                       "line 15 (the report's line 14): want the empty line between the cases, "
                       "not \"[ 412.118230] usb"),
    "binary": (lambda g: replace_line(g, 9, b"DBL_MAX    = 0x1.f\0ffffffffffffp+1023 = 1.7976931348623157e+308"),
               "line 9, column 19: byte 0x00 is not text"),
    "binary-in-title": (lambda g: b"\xef\xbb\xbf" + g, "holds no report of fltoint"),
    # The longest quotation a message makes: every character of the line a tab.
    "tabs": (lambda g: replace_line(g, 9, b"\t" * 200 + b"x"), "line 9: want the DBL_MAX line"),
    "long-processor": (["--processor", "x" * 300, "-"], "no such processor (fltoint-check --list names the"),
    "lone-cr": (lambda g: g.replace(b"DBL_MAX    =", b"DBL_MAX\r    =", 1), "line 9, column 8: byte 0x0d is not text"),
    "empty": (lambda g: b"", "is empty"),
    "too-large": (lambda g: b"$\n" * 32768 + g, "holds more than 65536 bytes"),
    "endless-stdin": ("/dev/zero on standard input", "holds more than 65536 bytes"),
    "endless-file": (["/dev/zero"], "/dev/zero: holds more than 65536 bytes"),
    "directory": ("a directory", "cannot read it: Is a directory"),
    "missing": ("a missing file", "cannot open it: No such file or directory"),
    "unknown-processor": (["--processor", "x86-64-linux-gnu", "-"],
                          "x86-64-linux-gnu: no such processor; the nearest it knows: x86_64-linux-gnu ("),
    "unknown-vendor": (["--processor", "x86_64-redhat-linux-gnu", "-"], "x86_64-redhat-linux-gnu: no such processor"),
    "processor-unnamed": (["--processor"], "--processor: names no processor"),
    "unknown-option": (["--frobnicate", "-"], "--frobnicate: no such option"),
    "bad-time-limit": (["--time-limit", "0", "-"], "--time-limit: want a number of seconds"),
    "two-reports": (["-", "-"], "one report at a time"),
}

# Compared all the same, and said what was ignored: (the input, the words).
CHECK_LENIENT = {
    "crlf": (lambda g: g.replace(b"\n", b"\r\n"), "ignored: a carriage return before the newline of 25 lines"),
    "cr-cr-lf": (lambda g: g.replace(b"\n", b"\r\r\n"), "ignored: carriage returns before the newline of 25 lines"),
    "tab-as-spaces": (lambda g: g.expandtabs(8),
                      "ignored: spaces in place of the tab before the decimal column on 8 lines"),
    "tab-as-one-space": (lambda g: g.replace(b"\t", b" "), "ignored: spaces in place of the tab"),
    "both": (lambda g: g.expandtabs(8).replace(b"\n", b"\r\n"), "ignored: a carriage return"),
    "trailing-spaces": (lambda g: g.replace(b"\n", b"  \n"), "ignored: white space at the end of 25 lines"),
    "around": (lambda g: b"login: root\n$ fltoint\n" + g + b"\n$ \n$ ",
               "ignored: 2 lines before the report's title and 3 after its 25th line"),
    "after-carriage-return": (lambda g: b"\x1b[?2004l\r" + g,
                              "ignored: what came before a carriage return on the title's"),
    "earlier-report": (lambda g: g.replace(b"inf = inf", b"INF = inf", 1) + b"$ fltoint\n" + g,
                       "ignored: 1 earlier report; the last one, whose title is line 27, is checked"),
}

# Real captures of the probe on x86-64 (tests/captures/): with script(1), and
# through a pty to an interactive shell whose next prompt ends the capture
# without a newline. (file, status, words on standard error, or on standard
# output for status 0.)
CHECK_CAPTURES = {
    "script": ("script.log", 0, "ignored: 4 lines before the report's title and 4 after its 25th line"),
    "pty": ("pty.log", 0, "ignored: what came before a carriage return on the title's line"),
    "cr-cr-lf": ("cr-cr-lf.log", 0, "ignored: carriage returns before the newline of 25 lines"),
    "trailing-spaces": ("trailing-spaces.log", 0, "ignored: white space at the end of 16 lines"),
    "kernel-message": ("kernel-message.log", 2,
                       "line 15 (the report's line 14): want the empty line between the cases"),
    "two-reports": ("two-reports.log", 0,
                    "ignored: 1 earlier report; the last one, whose title is line 28, is checked"),
}

# A report whose %.17g column is empty, as newlib-nano prints it: each value
# line ends in the " = " before the column. (the input made from that
# report, the status, the words on standard error: none where it is read
# as it is.) Only a value line may end so, and only after one " =".
EMPTY_COLUMN = "cortex-m3-newlib-nano"
CHECK_EMPTY_COLUMN = {
    "as-printed": (lambda g: g, 0, None),
    "blank-trimmed": (lambda g: g.replace(b"= a = \n", b"= a =\n"), 0, None),
    "trailing-spaces": (lambda g: g.replace(b"\n", b"  \n"), 0, "ignored: white space at the end of 25 lines"),
    "trailing-tab": (lambda g: g.replace(b"= a = \n", b"= a =\t\n"), 0, "ignored: white space at the end of 8 lines"),
    "crlf": (lambda g: g.replace(b"\n", b"\r\n"), 0, "ignored: a carriage return before the newline of 25 lines"),
    "spacing-before": (lambda g: g.replace(b"= a = \n", b"= a  = \n", 1), 2,
                       "line 3: want one space on each side of the ="),
    "no-space": (lambda g: g.replace(b"= a = \n", b"= a=\n", 1), 2, "line 3: want two columns"),
    "first-empty": (lambda g: g.replace(b"= a = \n", b"=  = \n", 1), 2, "line 3: want two columns"),
    "conversion-empty": (lambda g: g.replace(b"= \tld\n", b"= \t\n", 1), 2, "line 4: want two columns"),
}

CHECK_CASES = (["own-file", "own-stdin", "probe", "list", "help", "triples", "deviations", "processors", "rules"]
               + [f"example-{c}" for c in CHECK_EXAMPLES] + [f"bad-{c}" for c in CHECK_BAD]
               + [f"lenient-{c}" for c in CHECK_LENIENT] + [f"capture-{c}" for c in CHECK_CAPTURES]
               + [f"empty-column-{c}" for c in CHECK_EMPTY_COLUMN])


def expect_match(result, opts, processor):
    facts = every_processor(opts)[processor]
    out = result.stdout.decode(errors="replace")
    done_by = facts["done_by"].replace("`", "")
    if result.returncode != 0 or out.count("\n") != 1 or "is the manual's report for " + processor not in out \
            or done_by not in out:
        raise Fail(f"want status 0 and one line naming {processor} and {done_by!r}: status {result.returncode}, "
                   f"{out!r} {result.stderr[-1000:]!r}")


def expect_status(result, status, what):
    if result.returncode != status:
        raise Fail(f"{what}: status {result.returncode}, want {status}: {result.stdout[-2000:]!r} "
                   f"{result.stderr[-1000:]!r}")


def in_parallel(function, items):
    """Each item's problem, or None, run side by side: under an emulator each run takes a while."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        return [p for p in pool.map(function, items) if p]


def check_deviations(opts):
    """Under --emulated the status alone says whether every difference is a recorded deviation, whole lines."""
    problems = []
    for processor, facts in every_processor(opts).items():
        recorded = recorded_lines(facts)
        if not recorded:
            continue
        golden = golden_of(opts, processor)
        manual = columns_of(golden)
        emulated = golden.decode().split("\n")
        for n, text in recorded.items():
            emulated[n - 1] = text
        emulated = "\n".join(emulated).encode()
        with open(facts["deviations"]) as f:
            record = json.load(f)
        emulator = record["emulator"]
        # Where it names them, it names the emulator and the versions that the record names.
        said = run_check(opts, ["--processor", processor, "--emulated", "-"], emulated).stdout.decode()
        versions = record["versions"]
        versions = " and ".join(filter(None, [", ".join(versions[:-1]), versions[-1]]))
        if f"{emulator} {versions}" not in said:
            problems.append(f"{processor}: the emulator and its versions {record['versions']} are not named: {said}")
        runs = [(emulated, [], 1), (emulated, ["--emulated"], 0), (emulated, [f"--emulated={emulator}"], 0),
                (emulated, ["--emulated=valgrind"], 1), (golden, ["--emulated"], 0)]
        # One more difference that no record names.
        other = next(n for n in sorted(LINE_CASE) if n not in recorded and LINE_CASE[n][1] == "conversion")
        runs.append((with_columns(emulated, {other: (manual[other][0], "1")}), ["--emulated"], 1))
        # A recorded line matches only whole: each column alone the emulated one is no deviation.
        for n in recorded:
            got = columns_of(emulated)[n]
            for half in ((got[0], manual[n][1]), (manual[n][0], got[1])):
                if half != manual[n] and half != got:
                    runs.append((with_columns(golden, {n: half}), ["--emulated"], 1))

        def one(item, processor=processor):
            data, args, status = item
            result = run_check(opts, ["--processor", processor] + args + ["-"], data)
            if result.returncode != status:
                return (f"{processor} {args} on {data.decode().split(chr(10))[sorted(recorded)[0] - 1]!r}...: "
                        f"status {result.returncode}, want {status}: {result.stdout[-1500:]!r}")
            return None

        problems += in_parallel(one, runs)
    if problems:
        raise Fail("\n".join(problems[:5]))


def check_processors(opts):
    """Each expected report against every processor's: right lines and rules, status, and what it resembles."""
    every = every_processor(opts)
    items = []
    for report_of in sorted({f["report"] for f in every.values()}):
        for processor, facts in every.items():
            # Under an emulator: this processor's report against every
            # other and every other's against it; the pairs differ there
            # only in the data.
            if not opts.emulator or opts.facts["report"] in (report_of, facts["report"]):
                items.append((report_of, processor))

    def one(item):
        report_of, processor = item
        report, mine = golden_of(opts, report_of), golden_of(opts, processor)
        result = run_check(opts, ["--processor", processor, "-"], report)
        try:
            if mine == report:
                expect_match(result, opts, processor)
                return None
            what = f"{report_of}'s report for {processor}"
            out = expect_rules(result, columns_of(report), columns_of(mine), what)
            if f"\nthis is the manual's report for " not in out or report_of not in out.rsplit("\nthis is the", 1)[1]:
                return f"{what}: does not say that it is the manual's report for {report_of}:\n{out[-1500:]}"
            recorded = recorded_lines(every[processor])
            lines, manual_lines = report.decode().split("\n"), mine.decode().split("\n")
            all_recorded = all(lines[n - 1] in (manual_lines[n - 1], recorded.get(n)) for n in LINE_CASE)
            expect_status(run_check(opts, ["--processor", processor, "--emulated", "-"], report),
                          0 if all_recorded else 1, f"{what} --emulated")
        except Fail as why:
            return str(why)
        return None

    problems = in_parallel(one, items)
    if problems:
        raise Fail(f"{len(problems)} of {len(items)} pairs: " + "\n".join(problems[:3]))


def check_rules(opts):
    """Every field of every processor's expected report changed: one rule named per line, and its words true."""
    every = every_processor(opts)
    reports = sorted({f["report"] for f in every.values()})
    if opts.emulator:
        reports = [opts.facts["report"]]
    items = []
    for report_of in reports:
        golden = golden_of(opts, report_of)
        manual = columns_of(golden)
        for what, changes in mutations(manual):
            items.append((report_of, what, golden, manual, changes))

    def one(item):
        report_of, what, golden, manual, changes = item
        changed = with_columns(golden, changes)
        try:
            expect_rules(run_check(opts, ["--processor", report_of, "-"], changed), columns_of(changed), manual,
                         f"{report_of}, {what}")
        except Fail as why:
            return str(why)
        return None

    problems = in_parallel(one, items)
    if problems:
        raise Fail(f"{len(problems)} of {len(items)} changed reports: " + "\n".join(problems[:4]))


def check_check(opts, case):
    golden = opts.golden_bytes
    if case == "own-file":
        expect_match(run_check(opts, [opts.golden]), opts, opts.processor)
    elif case == "own-stdin":
        expect_match(run_check(opts, ["-"], golden), opts, opts.processor)
    elif case == "probe":
        # The probe's own report, as this processor (or its emulator) gives it: the manual's, or under the
        # emulator the manual's but for the recorded deviations, which only --emulated lets pass.
        report = run(probe_cmd(opts)).stdout
        expect_status(run_check(opts, ["--emulated", "-"], report), 0, "the probe's report, --emulated")
        expect_status(run_check(opts, ["-"], report), 1 if deviations(opts) else 0, "the probe's report")
    elif case == "list":
        result = run_check(opts, ["--list"])
        every = every_processor(opts)
        want = [p + (f" (a variant of {f['variant_of']}: {f['variant']})" if f["variant_of"] else "")
                + (", the one this check is built for" if p == opts.processor else "") for p, f in every.items()]
        if result.returncode != 0 or result.stdout.decode().splitlines() != want:
            raise Fail(f"--list: status {result.returncode}, {result.stdout.decode()!r}, want {want}")
    elif case == "help":
        result = run_check(opts, ["--help"])
        if result.returncode != 0 or not result.stdout.startswith(b"usage: fltoint-check ") or result.stderr:
            raise Fail(f"--help: status {result.returncode}, {result.stdout!r}, {result.stderr!r}")
    elif case == "triples":
        # The names the build takes for a processor, as facts.cmake normalises them.
        for triple in (opts.processor, re.sub(r"^([^-]+)-", r"\1-pc-", opts.processor),
                       re.sub(r"^([^-]+)-", r"\1-unknown-", opts.processor)):
            done = run([opts.cmake, f"-DPROCESSOR={triple}", "-DFACT=processor", "-P",
                        os.path.join(opts.source, "cmake", "facts.cmake")])
            if done.stdout.decode().strip() != opts.processor:
                raise Fail(f"facts.cmake takes {triple} for {done.stdout!r}, not {opts.processor}")
            expect_match(run_check(opts, ["--processor", triple, "-"], golden), opts, opts.processor)
    elif case == "deviations":
        check_deviations(opts)
    elif case == "processors":
        check_processors(opts)
    elif case == "rules":
        check_rules(opts)
    elif case.startswith("example-"):
        processor, changes, tag = CHECK_EXAMPLES[case[8:]]
        golden = golden_of(opts, processor)
        changed = with_columns(golden, changes)
        result = run_check(opts, ["--processor", processor, "-"], changed)
        expect_rules(result, columns_of(changed), columns_of(golden), case)
        named = rules_named(result.stdout.decode())
        if any(named[n] != [tag] for n in changes):
            raise Fail(f"want [{tag}] for lines {sorted(changes)}, named {named}")
    elif case.startswith("bad-"):
        make, words = CHECK_BAD[case[4:]]
        with tempfile.TemporaryDirectory() as tmp:
            if callable(make):
                result = run_check(opts, ["-"], make(golden))
            elif isinstance(make, list):
                result = run_check(opts, make, b"")
            elif make == "a directory":
                result = run_check(opts, [tmp])
            elif make == "a missing file":
                result = run_check(opts, [os.path.join(tmp, "report.txt")])
            else:  # endless standard input: it must stop reading, not wait for the end
                with open("/dev/zero", "rb") as zero:
                    result = run(probe_cmd(opts, opts.check_program) + ["-"], stdin=zero)
        err = " ".join(result.stderr.decode(errors="replace").split())
        if result.returncode != 2 or result.stdout or not err.startswith("fltoint-check: ") or words not in err:
            raise Fail(f"want status 2 and an error saying {words!r}: status {result.returncode}, "
                       f"{result.stdout[-1000:]!r}, {err[-1500:]!r}")
    elif case.startswith("lenient-"):
        make, words = CHECK_LENIENT[case[8:]]
        result = run_check(opts, ["-"], make(golden))
        expect_match(result, opts, opts.processor)
        if words not in " ".join(result.stderr.decode(errors="replace").split()):
            raise Fail(f"the check does not say what it ignored ({words!r}): {result.stderr!r}")
    elif case.startswith("empty-column-"):
        make, status, words = CHECK_EMPTY_COLUMN[case[13:]]
        result = run_check(opts, ["--processor", EMPTY_COLUMN, "-"], make(golden_of(opts, EMPTY_COLUMN)))
        err = " ".join(result.stderr.decode(errors="replace").split())
        if status == 0:
            expect_match(result, opts, EMPTY_COLUMN)
        elif result.returncode != status or result.stdout or not err.startswith("fltoint-check: "):
            raise Fail(f"{case}: status {result.returncode}, want {status}: {result.stdout[-1000:]!r}, {err!r}")
        if (words or "") not in err or (words is None and err):
            raise Fail(f"{case}: want standard error to say {words or 'nothing'!r}: {err!r}")
    else:  # a real capture
        name, status, words = CHECK_CAPTURES[case[8:]]
        result = run_check(opts, ["--processor", "x86_64-linux-gnu", os.path.join(CAPTURES, name)])
        err = " ".join(result.stderr.decode(errors="replace").split())
        if status == 0:
            expect_match(result, opts, "x86_64-linux-gnu")
        elif result.returncode != status or result.stdout:
            raise Fail(f"{name}: status {result.returncode}, want {status}: {result.stdout!r}, {err!r}")
        if words not in err:
            raise Fail(f"{name}: want standard error to say {words!r}: {err!r}")


# The probe beside the check, natively only (qemu-user runs no foreign child
# by itself): (what stands in for fltoint, the check's arguments, the words of
# the error or None).
CHECK_BESIDE = {
    "probe": ("the probe", [], None),
    "missing": (None, [], "cannot run it: No such file or directory"),
    "not-executable": ("text", [], "cannot run it: Permission denied"),
    "exits-non-zero": ("#!/bin/sh\ncat '{golden}'\nexit 3\n", [], "exited with status 3"),
    "killed": ("#!/bin/sh\nkill -SEGV $$\n", [], "was ended by signal 11"),
    "not-a-report": ("#!/bin/sh\necho hello\n", [], "holds no report of fltoint"),
    "endless": ("#!/bin/sh\nexec cat /dev/zero\n", [], "holds more than 65536 bytes"),
    "hangs": ("#!/bin/sh\nhead -n 3 '{golden}'\nexec sleep 60\n", ["--time-limit", "1"],
              "did not give its report and exit within 1 second, so it was stopped: it hangs"),
    "hangs-after-report": ("#!/bin/sh\ncat '{golden}'\nexec sleep 60 >&-\n", ["--time-limit", "1"],
                           "did not give its report and exit within 1 second, so it was stopped: it hangs"),
}


def check_board(opts, _case):
    """The host's check on a board's report, given on standard input as from its console."""
    shutil.rmtree(opts.work, ignore_errors=True)
    configure = [opts.cmake, "-S", opts.source, "-B", opts.work, "-G", opts.generator, "-DBUILD_TESTING=OFF"]
    build = [opts.cmake, "--build", opts.work, "--target", "fltoint-check"]
    for step in (configure, build):
        done = subprocess.run(step, capture_output=True, timeout=300)
        if done.returncode != 0:
            raise Fail(f"{' '.join(step)} failed:\n{done.stdout.decode(errors='replace')}"
                       f"{done.stderr.decode(errors='replace')}")
    check = [os.path.join(opts.work, "fltoint-check"), "--processor", opts.processor]
    report = run(probe_cmd(opts)).stdout
    emulated = run(check + ["--emulated", "-"], stdin=None, input=report)
    expect_status(emulated, 0, "the board's report, --emulated")
    result = run(check + ["-"], stdin=None, input=report)
    if deviations(opts):
        expect_status(result, 1, "the board's report")
    else:
        expect_match(result, opts, opts.processor)
    listed = run([check[0], "--list"]).stdout.decode().splitlines()
    if not any(line.split()[0] == opts.processor for line in listed if line):
        raise Fail(f"fltoint-check --list does not name {opts.processor}: {listed}")


def check_beside(opts, case):
    stand_in, args, words = CHECK_BESIDE[case]
    if stand_in == "the probe":
        # As built: the probe beside it in the build tree.
        expect_match(run([opts.check_program]), opts, opts.processor)
        return
    with tempfile.TemporaryDirectory() as tmp:
        check = os.path.join(tmp, "fltoint-check")
        shutil.copy(opts.check_program, check)
        if stand_in:
            probe = os.path.join(tmp, "fltoint")
            with open(probe, "w") as f:
                f.write(stand_in.format(golden=opts.golden))
            os.chmod(probe, 0o644 if stand_in == "text" else 0o755)
        result = run([check] + args, timeout=20)
    err = " ".join(result.stderr.decode(errors="replace").split())
    if result.returncode != 2 or result.stdout or words not in err:
        raise Fail(f"want status 2 and an error saying {words!r}: status {result.returncode}, "
                   f"{result.stdout[-500:]!r}, {err[-1500:]!r}")


SANITIZER_REPORT = re.compile(rb"Sanitizer|runtime error:")


def check_fuzz(opts, _case):
    """Random bytes, damaged reports and captures, and every truncation of a real one: an answer, never a crash."""
    check, env = opts.check_program, dict(os.environ)
    if opts.sanitize:
        check = build_sanitized_check(opts)
    started = time.monotonic()
    if opts.sanitize:
        run_sanitized(opts, probe_cmd(opts, check) + ["-"], env, stdin=None, input=b"")
    else:
        run_check(opts, ["-"], b"", check=check, env=env)
    # Every truncation and hundreds of random inputs; in a target's suite,
    # or where the whole machine is emulated and one run takes most of a
    # second (a sanitized one there takes several), a sample: the
    # truncations at and around every line's end, and at every 16th byte.
    emulated = opts.sample or time.monotonic() - started > 0.5
    golden = opts.golden_bytes
    rng = random.Random(1)
    ends = {i for i, byte in enumerate(golden) if byte == ord("\n")}
    cuts = [n for n in range(len(golden))
            if not emulated or n % 16 == 0 or n in ends or n - 1 in ends or n + 1 in ends]
    inputs = [(golden[:n], 2) for n in cuts]
    inputs += [(bytes(rng.randrange(256) for _ in range(rng.randrange(5000))), 2)
               for _ in range(10 if emulated else 50)]

    def noise():
        return bytes(rng.choice(b"\0\t\n\r\x1b -0179afnx=()[]$#\x7f\xff") for _ in range(rng.randrange(300)))

    with open(os.path.join(CAPTURES, "pty.log"), "rb") as f:
        capture = f.read()
    for _ in range(40 if emulated else 300):
        damaged = bytearray(golden)
        for _ in range(rng.randrange(1, 4)):
            damaged[rng.randrange(len(damaged))] = rng.choice(b"\0\t\n\r -0179afnx=()\x7f\xff")
        inputs.append((bytes(damaged), None))
        # The report in a capture: noise around it, a second title, CRs and
        # blanks at line ends, and the capture cut anywhere.
        pieces = [noise(), bytes(damaged) if rng.random() < 0.5 else golden, noise()]
        if rng.random() < 0.3:
            pieces.insert(rng.randrange(3), golden[:rng.randrange(len(golden))])
        around = b"\n".join(pieces)
        if rng.random() < 0.5:
            around = around.replace(b"\n", rng.choice([b"\r\n", b"\r\r\n", b" \n", b"\t\r\n"]))
        inputs.append((around[:rng.randrange(len(around) + 1)], None))
        cut = bytearray(capture)
        cut[rng.randrange(len(cut))] = rng.choice(b"\0\r\n\x1b ")
        inputs.append((bytes(cut[:rng.randrange(len(cut) + 1)]), None))
    # The longest quotation a message makes.
    inputs.append((replace_line(golden, 9, b"\t" * 200 + b"x"), 2))
    # At the size limit, and one byte past it.
    filler = b"$ \n" * ((65536 - len(golden)) // 3)
    inputs += [(filler + golden + b"x" * (65536 - len(filler) - len(golden)), 0),
               (filler + golden + b"x" * (65537 - len(filler) - len(golden)), 2)]

    def one(item):
        data, status = item
        result = run_check(opts, ["-"], data, check=check, env=env)
        allowed = (status,) if status is not None else (0, 1, 2)
        if SANITIZER_REPORT.search(result.stderr) or result.returncode not in allowed:
            return f"{data[:80]!r}... ({len(data)} bytes): status {result.returncode}, {result.stderr[-1500:]!r}"
        return None

    # Under emulation each sanitized run takes most of a second.
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        failures = [f for f in pool.map(one, inputs) if f]
    if failures:
        raise Fail(f"{len(failures)} of {len(inputs)} inputs: " + "\n".join(failures[:5]))


def build_sanitized_check(opts):
    compiler = need(opts.compiler)
    shutil.rmtree(opts.work, ignore_errors=True)
    configure = [opts.cmake, "-S", opts.source, "-B", opts.work, "-G", opts.generator, "-DBUILD_TESTING=OFF",
                 f"-DCMAKE_CXX_COMPILER={compiler}", "-DCMAKE_CXX_FLAGS=-O1 -Werror",
                 f"-DFLTOINT_SANITIZE={opts.sanitize}"]
    if opts.toolchain:
        configure.append(f"-DCMAKE_TOOLCHAIN_FILE={opts.toolchain}")
    for step in (configure, [opts.cmake, "--build", opts.work, "--target", "fltoint-check"]):
        done = subprocess.run(step, capture_output=True, timeout=300)
        if done.returncode != 0:
            skip_if_no_runtime(done.stdout + done.stderr)
            raise Fail(f"{' '.join(step)} failed:\n{done.stdout.decode(errors='replace')}"
                       f"{done.stderr.decode(errors='replace')}")
    expect_instrumented(opts, "fltoint-check", "fltoint-check.cpp", opts.sanitize.split(","))
    return os.path.join(opts.work, "fltoint-check")


def take_facts(opts):
    """Every fact a check needs, from the one file the build wrote."""
    with open(opts.facts) as f:
        facts = json.load(f)
    build = facts["build"]
    opts.facts = facts
    opts.processor = facts["processor"]
    opts.golden = facts["golden"]
    with open(opts.golden, "rb") as f:
        opts.golden_bytes = f.read()
    opts.emulator = build["emulator_command"]
    # The emulator's known faults count only where it runs the probe.
    opts.deviations = facts["deviations"] if opts.emulator else ""
    opts.triple = facts["compiler_triple"] if build["cross"] else ""
    opts.abi_flag = facts["abi_flags"] + build["cxx_header_flags"]
    opts.libc, opts.libc_package, opts.glibc = facts["libc"], facts["libc_package"], facts["glibc"]
    opts.glibc_later = facts["glibc_later"]
    opts.c_library = facts["c_library"]
    opts.debian_arch, opts.conversion = facts["debian_arch"], facts["conversion"]
    opts.conversion_form, opts.division = facts["conversion_form"], facts["division"]
    opts.runpath, opts.source, opts.build_dir = build["site_libdir"], build["source_dir"], build["binary_dir"]
    opts.cmake, opts.cpack, opts.generator = build["cmake"], build["cpack"], build["generator"]
    opts.objdump, opts.toolchain = build["objdump"] or "objdump", build["toolchain_file"]
    opts.compiler = opts.compiler or build["compiler_gcc"]
    opts.gcc_root = build["gcc_root"]


CHECKS = {
    "report": (check_report, [None]),
    "truncation": (check_truncation, [None]),
    "default-nan": (check_default_nan, [None]),
    "exit-status": (check_exit_status, [None]),
    "events": (check_events, [None]),
    "package": (check_package, [None]),
    "site": (check_site, [None]),
    "conversion": (check_conversion, [None]),
    "run-time": (check_run_time, [None]),
    "done-by": (check_done_by, [None]),
    "run-tests": (check_run_tests, [None]),
    "driver": (check_driver, [None]),
    "facts": (check_facts, list(FACTS_CASES)),
    "personality": (check_personality, [None]),
    "locale": (check_locale, [None]),
    "run": (check_run, list(RUN_CASES)),
    "output": (check_output, OUTPUT_CASES),
    "writes": (check_writes, WRITES_CASES),
    "linkage": (check_linkage, ["build", "install"]),
    "memcheck": (check_memcheck, [None]),
    "build": (check_build, [None]),
    "canary": (check_canary, [None]),
    "refuse": (check_refuse, [None]),
    "baseline": (check_baseline, [None]),
    "check": (check_check, CHECK_CASES),
    "check-beside": (check_beside, list(CHECK_BESIDE)),
    "check-board": (check_board, [None]),
    "check-fuzz": (check_fuzz, [None]),
    "others": (check_others, list(OTHERS_CASES)),
    "deps": (check_deps, ["clang-runtime", "steps", "releases"]),
    "cross-suites": (check_cross_suites, [None]),
    "judge-skips": (check_judge_skips, list(JUDGE_CASES)),
}
# The checks whose cases "cases CHECK" lists, one a line, for CTest to name.
CASE_LISTS = ("check", "check-beside", "facts", "others", "deps", "judge-skips")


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
    except (Fail, subprocess.TimeoutExpired) as why:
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
    parser.add_argument("--trap", action="store_true", help="undefined behaviour traps in place")
    parser.add_argument("--config", default="")
    # build, canary, refuse and conversion
    parser.add_argument("--compiler")
    parser.add_argument("--flags", default="")
    parser.add_argument("--lto", action="store_true")
    parser.add_argument("--native", action="store_true")
    parser.add_argument("--sanitize", default="", help="sanitizers with a runtime")
    parser.add_argument("--work")
    # locale, and the run cases that use its locale
    parser.add_argument("--locale-dir", help="where the locale test puts the locale with a decimal comma")
    parser.add_argument("--decimal-comma", help="the fixture that prints 1.5 in the environment's locale")
    parser.add_argument("--installed", action="append", default=[],
                        help="a file the install rules install, relative to the prefix")
    parser.add_argument("--package-only", action="append", default=[],
                        help="a file that only the package holds, relative to its prefix")
    parser.add_argument("--check-program", help="the porter's check, fltoint-check")
    parser.add_argument("--sample", action="store_true", help="check-fuzz: a sample of its inputs")
    return parser


if __name__ == "__main__":
    sys.exit(main())
