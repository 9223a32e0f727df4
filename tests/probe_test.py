#!/usr/bin/env python3
"""Checks of the fltoint probe; CTest runs one check per test.

    probe_test.py cases                       names of the table-driven checks
    probe_test.py CHECK [CASE] --probe FILE --golden FILE [options]

Exit status 0 passes, 1 fails and 77 skips for a missing tool; with CI=true a
skip fails instead, since CI installs every tool first.
"""

import argparse
import concurrent.futures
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
    if golden.count(b"\n") != 25 or not golden.endswith(b"\n") or golden.endswith(b"\n\n"):
        raise Fail(f"{opts.golden} is not 25 lines ending in one newline")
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


# --- the default NaN is the processor file's -----------------------------------

def nan_sign(line):
    """The sign the report's first NaN line prints: True for -nan."""
    return line.split(" = ")[1] == "-nan"


def check_default_nan(opts, _case):
    want, where = int(opts.facts["default_nan"], 16), "the processor file's FLTOINT_DEFAULT_NAN"
    golden_line = opts.golden_bytes.decode().split("\n")[2]
    if nan_sign(golden_line) != (want >> 63 == 1):
        raise Fail(f"{where} {want} and line 3 of {opts.golden}, {golden_line!r}, disagree on the sign")
    if opts.deviations:
        with open(opts.deviations) as f:
            recorded = json.load(f)
        if "default_nan" in recorded:
            emulated = deviations(opts).get(3, (None, golden_line))[1]
            want, where = int(recorded["default_nan"], 16), f"the emulator's default NaN in {opts.deviations}"
            if nan_sign(emulated) != (want >> 63 == 1):
                raise Fail(f"{where} {want} and its line 3, {emulated!r}, disagree on the sign")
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
    if case == "dev-full":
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
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "strace.log")
        cmd = [strace, "-f", "-qq", "-e", "trace=write", "-e", "signal=none", "-o", log] + probe_cmd(opts)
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
            writes = [line.strip() for line in f if re.match(r"(\d+\s+)?write\(1,", line)]
    size = len(expected_report(opts))
    want = f"= {size}"
    if len(writes) != 1 or not writes[0].endswith(want):
        raise Fail(f"want one write of {size} bytes to standard output, got: {writes}")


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

def check_linkage_of(path, opts, runpath=None):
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


def check_build(opts, _case):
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
    build = [opts.cmake, "--build", opts.work, "--target", "fltoint", "fltoint-truncate"]
    for step in (configure, build):
        done = subprocess.run(step, capture_output=True, timeout=300)
        if done.returncode != 0:
            if opts.sanitize:
                skip_if_no_runtime(done.stdout + done.stderr)
            raise Fail(f"{' '.join(step)} failed:\n{done.stdout.decode(errors='replace')}"
                       f"{done.stderr.decode(errors='replace')}")
    probe = os.path.join(opts.work, "fltoint")
    env = dict(os.environ)
    if opts.sanitize:
        result = run_sanitized(opts, probe_cmd(opts, probe), env)
    else:
        result = run(probe_cmd(opts, probe), env=env)
    expect_report(result, opts)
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
        probe = os.path.join(root, "usr", "bin", "fltoint")
        # Exactly the files the build says it installs, and their directories,
        # both in the package and where cmake --install puts them.
        want = set()
        for path in opts.installed:
            while path not in ("", "."):
                want.add(path)
                path = os.path.dirname(path)
        in_package, outside = package_tree(dpkg_deb, deb)
        for where, got in (("the package", in_package),
                           ("cmake --install", installed_tree(opts, os.path.join(tmp, "installed")))):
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
            want = f"{opts.libc_package} (>= {glibc_needed(opts, probe)})"
            if fields["Depends"] != want:
                problems.append(f"Depends: {fields['Depends']!r}, want {want!r}")
        if problems:
            raise Fail(f"{opts.processor}: " + "; ".join(problems))
        expect_report(run(probe_cmd(opts, probe)), opts)
        check_packaged_check(opts, os.path.join(root, "usr", "bin", "fltoint-check"))
        check_lintian(deb)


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


def compiler_cmd(opts):
    """The compiler of a check, aimed at the target processor and its ABI."""
    compiler = [need(opts.compiler), "-std=c++20"] + opts.abi_flag
    if opts.triple and "clang" in os.path.basename(opts.compiler):
        compiler.append(f"--target={opts.triple}")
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
    mnemonics, routines = set(), set()
    for line in body.group(1).splitlines():
        columns = line.split("\t")
        if re.match(r"\s+[0-9a-f]+: R_", line):
            # A relocation: the name a call or an address refers to.
            symbol = re.split(r"[+-]", columns[-1].strip())[0]
            if symbol.startswith("__") and symbol != "__gnu_local_gp":
                routines.add(symbol)
        elif len(columns) >= 3 and columns[2].strip():
            mnemonics.add(columns[2].split()[0])
    return mnemonics, routines


def check_conversion(opts, _case):
    """The probe's conversion reaches the instruction or routine that the compiler's own cast does."""
    with tempfile.TemporaryDirectory() as tmp:
        cast = disassembly(opts, tmp, "cast", "cast_conversion")
        probe = disassembly(opts, tmp, "conversion", "probe_conversion")
    problems = []
    for who, (mnemonics, routines) in (("the compiler's own cast", cast), ("the probe's conversion", probe)):
        if opts.conversion not in mnemonics | routines:
            problems.append(f"{who} does not reach {opts.conversion}: instructions {sorted(mnemonics)}, "
                            f"routines {sorted(routines)}")
    if cast[1] != probe[1]:
        problems.append(f"the cast calls {sorted(cast[1])}, the probe's conversion {sorted(probe[1])}")
    if problems:
        raise Fail(f"{opts.processor}: " + "; ".join(problems))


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


def check_refuse(opts, _case):
    source = os.path.join(opts.source, "src", "fltoint.cpp")
    result = run(compiler_cmd(opts) + opts.flags.split() + ["-fsyntax-only", source])
    if result.returncode == 0 or b"fast-math" not in result.stderr:
        raise Fail(f"{opts.flags} was not refused: status {result.returncode}, {result.stderr[-2000:]!r}")


def check_canary(opts, _case):
    """The undefined-behaviour build must be able to see the fault it is there to rule out."""
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "plain_cast")
        built = run(compiler_cmd(opts) + ["-O2"] + opts.flags.split() +
                    [os.path.join(os.path.dirname(__file__), "fixtures", "plain_cast.cpp"), "-o", exe])
        if built.returncode != 0:
            skip_if_no_runtime(built.stdout + built.stderr)
            raise Fail("fixture did not build: " + built.stderr.decode(errors="replace"))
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
    "misspelt-fact": (edit("hppa-linux-gnu.cmake", "set(FLTOINT_DEFAULT_NAN", "set(FLTOINT_DEFUALT_NAN"),
                      "hppa-linux-gnu", "FLTOINT_DEFUALT_NAN, which is no fact"),
    "short-nan": (edit("hppa-linux-gnu.cmake", "NAN 0x7FF4000000000000)", "NAN 0x7FF4)"),
                  "hppa-linux-gnu", "is not 0x and 16 hexadecimal digits"),
    "no-processor-include": (edit("hppa-linux-gnu.cmake", "include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)", ""),
                             "hppa-linux-gnu", "does not end by including"),
    # Defaults, and a vendor's triple.
    "defaults": (None, "x86_64-pc-linux-gnu",
                 {"processor": "x86_64-linux-gnu", "libc": "libc.so.6", "libc_package": "libc6",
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


# --- the porter's check, fltoint-check --------------------------------------------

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


def named_lines(out):
    """What the check's output names: {line number: (rule tag, marked as a recorded deviation)}."""
    named = {}
    for block in re.split(r"^(?=line \d+, )", out, flags=re.M)[1:]:
        n = int(re.match(r"line (\d+), ", block).group(1))
        tag = re.search(r"^  breaks \[([a-z-]+)\]: \S", block, re.M)
        named[n] = (tag.group(1) if tag else None, "\n  a recorded deviation of " in block)
    return named


def with_line(report, n, old, new):
    lines = report.decode().split("\n")
    if old not in lines[n - 1]:
        raise Fail(f"the case expects {old!r} in line {n} of the expected report, {lines[n - 1]!r}")
    lines[n - 1] = lines[n - 1].replace(old, new, 1)
    return "\n".join(lines).encode()


LABELS = ["NaN", "Inf", "DBL_MAX", "(-NaN)", "(-Inf)", "(-DBL_MAX)", "(+0)", "(-0)"]
INT_MIN, INT_MAX = "0x8000000000000000 = \t-9223372036854775808", "0x7fffffffffffffff = \t9223372036854775807"
ZERO, ONE, MINUS_ONE = "0x0000000000000000 = \t0", "0x0000000000000001 = \t1", "0xffffffffffffffff = \t-1"

# One line of a processor's expected report changed: (processor, line, old
# text, new text, the rule the check must name).
CHECK_RULES = {
    "nan-sign": ("x86_64-linux-gnu", 3, "-nan = -nan", "nan = nan", "nan-sign"),
    "nan-sign-reversed": ("aarch64-linux-gnu", 12, "-nan = -nan", "nan = nan", "nan-sign"),
    "nan-conversion": ("aarch64-linux-gnu", 4, ZERO, INT_MAX, "nan-conversion"),
    "nan-conversion-reversed": ("s390x-linux-gnu", 13, INT_MIN, ZERO, "nan-conversion"),
    "saturation-inf": ("x86_64-linux-gnu", 7, INT_MIN, INT_MAX, "saturation"),
    "saturation-max": ("riscv64-linux-gnu", 10, INT_MAX, INT_MIN, "saturation"),
    "saturation-neg-inf": ("aarch64-linux-gnu", 16, INT_MIN, INT_MAX, "saturation"),
    # Alpha has recorded deviations, on other lines: none may be claimed here.
    "saturation-neg-max": ("alpha-linux-gnu", 19, ZERO, INT_MIN, "saturation"),
    "routine-shown": ("powerpc64le-linux-gnu", 7, INT_MAX, MINUS_ONE, "routine"),
    "routine-lost": ("arm-linux-gnueabihf", 16, ONE, INT_MIN, "routine"),
    "zero": ("x86_64-linux-gnu", 22, ZERO, ONE, "zero"),
    "negative-zero": ("s390x-linux-gnu", 25, ZERO, MINUS_ONE, "zero"),
    "spelling-inf": ("x86_64-linux-gnu", 6, "inf = inf", "Inf = inf", "spelling-special"),
    "spelling-nan": ("x86_64-linux-gnu", 3, "-nan = -nan", "-NaN = -nan", "spelling-special"),
    "spelling-hexfloat": ("x86_64-linux-gnu", 9, "0x1.fffffffffffffp+1023 =", "0x1.fffffffffffff0p+1023 =",
                          "spelling-number"),
    "spelling-negative-zero": ("x86_64-linux-gnu", 24, "-0x0p+0 = -0", "-0x0p+0 = 0", "spelling-number"),
    "spelling-hex-column": ("x86_64-linux-gnu", 22, "0x0000000000000000 =", "0x0 =", "spelling-number"),
    # m68k's recorded deviation is on this line, but in another form.
    "spelling-columns-disagree": ("m68k-linux-gnu", 4, "= \t-1", "= \t1", "spelling-number"),
}


def swap_cases(report, first, second):
    lines = report.split(b"\n")
    a, b = 3 * first + 2, 3 * second + 2  # each case's value line, 0-based
    lines[a:a + 2], lines[b:b + 2] = lines[b:b + 2], lines[a:a + 2]
    return b"\n".join(lines)


def replace_line(report, n, text):
    lines = report.split(b"\n")
    lines[n - 1] = text
    return b"\n".join(lines)


# No report: (the input made from the expected report, or a path's kind, or
# arguments; the words that the error must hold). Each gives status 2.
CHECK_BAD = {
    "title": (lambda g: g.replace(b"Test of", b"Tests of", 1), "line 1: want the report's title"),
    "out-of-place": (lambda g: swap_cases(g, 1, 2), "line 6: want the Inf line"),
    "no-prefix": (lambda g: g.replace(b"(long long int)NaN", b"NaN", 1), "line 4: want the NaN conversion line"),
    "one-column": (lambda g: replace_line(g, 9, b"DBL_MAX    = 0x1.fffffffffffffp+1023"), "line 9: want two columns"),
    "truncated": (lambda g: g[:len(g) // 2], "the report is truncated"),
    "truncated-line": (lambda g: g[:-1], "line 25 ends without its newline: the report is truncated"),
    "extra-line": (lambda g: g + b"$ \n", "line 26: want the end of the report"),
    "extra-empty-line": (lambda g: g + b"\n", "line 26: want the end of the report"),
    "binary": (lambda g: replace_line(g, 9, b"DBL_MAX    = 0x1.f\0ffffffffffffp+1023 = 1.7976931348623157e+308"),
               "line 9, column 19: byte 0x00 is not text"),
    "binary-high": (lambda g: b"\xef\xbb\xbf" + g, "line 1, column 1: byte 0xef is not text"),
    "lone-cr": (lambda g: g.replace(b"DBL_MAX    =", b"DBL_MAX\r    =", 1), "line 9, column 8: byte 0x0d is not text"),
    "empty": (lambda g: b"", "is empty"),
    "too-large": (lambda g: g * 6, "holds more than 4096 bytes"),
    "endless-stdin": ("/dev/zero on standard input", "holds more than 4096 bytes"),
    "endless-file": (["/dev/zero"], "/dev/zero: holds more than 4096 bytes"),
    "directory": ("a directory", "cannot read it: Is a directory"),
    "missing": ("a missing file", "cannot open it: No such file or directory"),
    "unknown-processor": (["--processor", "vax-linux-gnu", "-"], "vax-linux-gnu: no such processor"),
    "processor-unnamed": (["--processor"], "--processor: names no processor"),
    "unknown-option": (["--frobnicate", "-"], "--frobnicate: no such option"),
    "two-reports": (["-", "-"], "one report at a time"),
}

# Compared all the same, and said what was ignored: (the input, the words).
CHECK_LENIENT = {
    "crlf": (lambda g: g.replace(b"\n", b"\r\n"), "ignored: a carriage return before the newline of 25 lines"),
    "tab-as-spaces": (lambda g: g.expandtabs(8), "ignored: spaces in place of the tab before the decimal column on 8 lines"),
    "tab-as-one-space": (lambda g: g.replace(b"\t", b" "), "ignored: spaces in place of the tab"),
    "both": (lambda g: g.expandtabs(8).replace(b"\n", b"\r\n"), "ignored: a carriage return"),
}

CHECK_CASES = (["own-file", "own-stdin", "list", "deviations", "processors"] + [f"rule-{c}" for c in CHECK_RULES]
               + [f"bad-{c}" for c in CHECK_BAD] + [f"lenient-{c}" for c in CHECK_LENIENT])


def expect_match(result, opts, processor):
    facts = every_processor(opts)[processor]
    out = result.stdout.decode(errors="replace")
    done_by = facts["done_by"].replace("`", "")
    if result.returncode != 0 or out.count("\n") != 1 or "is the manual's report for " + processor not in out \
            or done_by not in out:
        raise Fail(f"want status 0 and one line naming {processor} and {done_by!r}: status {result.returncode}, "
                   f"{out!r} {result.stderr[-1000:]!r}")


def expect_named(result, want, what):
    """Status 1, and exactly the lines of want ({n: (tag or None for any, deviation)}) named."""
    out = result.stdout.decode(errors="replace")
    named = named_lines(out)
    wrong = {n: named.get(n) for n in set(named) | set(want)
             if n not in named or n not in want or named[n][1] != want[n][1] or named[n][0] is None
             or want[n][0] not in (None, named[n][0])}
    if result.returncode != 1 or wrong or result.stderr:
        raise Fail(f"{what}: status {result.returncode}; named {named}, want {want}; wrong: {wrong}\n"
                   f"{out[-3000:]}{result.stderr[-1000:]!r}")
    return out


def check_check(opts, case):
    golden = opts.golden_bytes
    if case == "own-file":
        expect_match(run_check(opts, [opts.golden]), opts, opts.processor)
    elif case == "own-stdin":
        expect_match(run_check(opts, ["-"], golden), opts, opts.processor)
    elif case == "list":
        result = run_check(opts, ["--list"])
        every = every_processor(opts)
        want = [p + (f" (a variant of {f['variant_of']}: {f['variant']})" if f["variant_of"] else "")
                + (", the one this check is built for" if p == opts.processor else "") for p, f in every.items()]
        if result.returncode != 0 or result.stdout.decode().splitlines() != want:
            raise Fail(f"--list: status {result.returncode}, {result.stdout.decode()!r}, want {want}")
    elif case == "deviations":
        # Every recorded deviation, each processor's, recognised as one.
        for processor, facts in every_processor(opts).items():
            recorded = recorded_lines(facts)
            if not recorded:
                continue
            report = golden_of(opts, processor).decode().split("\n")
            for n, emulated in recorded.items():
                report[n - 1] = emulated
            result = run_check(opts, ["--processor", processor, "-"], "\n".join(report).encode())
            out = expect_named(result, {n: (None, True) for n in recorded}, f"{processor}'s emulated report")
            with open(facts["deviations"]) as f:
                record = json.load(f)
            for word in [record["emulator"]] + record["versions"]:
                if f"a recorded deviation of {record['emulator']}" not in out or word not in out:
                    raise Fail(f"{processor}: the deviations are not said to be {record['emulator']}'s, "
                               f"of versions {record['versions']}: {out}")
    elif case == "processors":
        # Each processor's expected report against every processor's; under
        # an emulator, this processor's against every other and every other's
        # against this one's, since the pairs differ there only in the data.
        every = every_processor(opts)
        for report_of in sorted({f["report"] for f in every.values()}):
            report = golden_of(opts, report_of)
            for processor, facts in every.items():
                if opts.emulator and opts.facts["report"] not in (report_of, facts["report"]):
                    continue
                result = run_check(opts, ["--processor", processor, "-"], report)
                mine = golden_of(opts, processor)
                if mine == report:  # its own, or another's that the manuals make the same
                    expect_match(result, opts, processor)
                    continue
                mine = mine.split(b"\n")
                recorded = recorded_lines(facts)
                want = {n: (None, recorded.get(n) == line.decode())
                        for n, line in enumerate(report.split(b"\n"), 1) if line != mine[n - 1]}
                expect_named(result, want, f"{report_of}'s report for {processor}")
    elif case.startswith("rule-"):
        processor, n, old, new, tag = CHECK_RULES[case[5:]]
        changed = with_line(golden_of(opts, processor), n, old, new)
        result = run_check(opts, ["--processor", processor, "-"], changed)
        out = expect_named(result, {n: (tag, False)}, f"{processor}'s report with line {n} changed")
        label = LABELS[n // 3 - 1]
        if f"line {n}, {label}" not in out or new.replace("\t", "") not in out or old.replace("\t", "") not in out:
            raise Fail(f"the check does not name the case {label} with both texts: {out}")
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
    else:  # lenient
        make, words = CHECK_LENIENT[case[8:]]
        result = run_check(opts, ["-"], make(golden))
        expect_match(result, opts, opts.processor)
        if words not in " ".join(result.stderr.decode(errors="replace").split()):
            raise Fail(f"the check does not say what it ignored ({words!r}): {result.stderr!r}")


# The probe beside the check, natively only (qemu-user runs no foreign child
# by itself): (what stands in for fltoint, the words of the error or None).
CHECK_BESIDE = {
    "probe": ("the probe", None),
    "missing": (None, "cannot run it: No such file or directory"),
    "not-executable": ("text", "cannot run it: Permission denied"),
    "exits-non-zero": ("#!/bin/sh\ncat '{golden}'\nexit 3\n", "exited with status 3"),
    "killed": ("#!/bin/sh\nkill -SEGV $$\n", "was ended by signal 11"),
    "not-a-report": ("#!/bin/sh\necho hello\n", "line 1: want the report's title"),
    "endless": ("#!/bin/sh\nexec cat /dev/zero\n", "holds more than 4096 bytes"),
}


def check_beside(opts, case):
    stand_in, words = CHECK_BESIDE[case]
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
        result = run([check])
    err = " ".join(result.stderr.decode(errors="replace").split())
    if result.returncode != 2 or result.stdout or words not in err:
        raise Fail(f"want status 2 and an error saying {words!r}: status {result.returncode}, "
                   f"{result.stdout[-500:]!r}, {err[-1500:]!r}")


SANITIZER_REPORT = re.compile(rb"Sanitizer|runtime error:")


def check_fuzz(opts, _case):
    """Random bytes, damaged reports and every truncation of a real one: an answer, never a crash."""
    check, env = opts.check_program, dict(os.environ)
    if opts.sanitize:
        check = build_sanitized_check(opts)
    started = time.monotonic()
    if opts.sanitize:
        run_sanitized(opts, probe_cmd(opts, check) + ["-"], env, stdin=None, input=b"")
    else:
        run_check(opts, ["-"], b"", check=check, env=env)
    # Natively every truncation and hundreds of random inputs; under an
    # emulator, or where the whole machine is emulated and one run takes
    # most of a second (a sanitized one there takes several), a sample: the
    # truncations at and around every line's end, and at every 16th byte.
    emulated = bool(opts.emulator) or time.monotonic() - started > 0.5
    golden = opts.golden_bytes
    rng = random.Random(1)
    ends = {i for i, byte in enumerate(golden) if byte == ord("\n")}
    cuts = [n for n in range(len(golden))
            if not emulated or n % 16 == 0 or n in ends or n - 1 in ends or n + 1 in ends]
    inputs = [(golden[:n], 2) for n in cuts]
    inputs += [(bytes(rng.randrange(256) for _ in range(rng.randrange(5000))), 2)
               for _ in range(10 if emulated else 50)]
    for _ in range(40 if emulated else 300):
        damaged = bytearray(golden)
        for _ in range(rng.randrange(1, 4)):
            damaged[rng.randrange(len(damaged))] = rng.choice(b"\0\t\n\r -0179afnx=()\x7f\xff")
        inputs.append((bytes(damaged), None))

    def one(item):
        data, status = item
        result = run_check(opts, ["-"], data, check=check, env=env)
        if SANITIZER_REPORT.search(result.stderr) or result.returncode not in ((status,) if status else (0, 1, 2)):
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
    opts.triple = opts.processor if build["cross"] else ""
    opts.abi_flag = facts["abi_flags"]
    opts.libc, opts.libc_package, opts.glibc = facts["libc"], facts["libc_package"], facts["glibc"]
    opts.glibc_later = facts["glibc_later"]
    opts.debian_arch, opts.conversion = facts["debian_arch"], facts["conversion"]
    opts.runpath, opts.source, opts.build_dir = build["site_libdir"], build["source_dir"], build["binary_dir"]
    opts.cmake, opts.cpack, opts.generator = build["cmake"], build["cpack"], build["generator"]
    opts.objdump, opts.toolchain = build["objdump"] or "objdump", build["toolchain_file"]
    opts.compiler = opts.compiler or build["compiler_gcc"]


CHECKS = {
    "report": (check_report, [None]),
    "truncation": (check_truncation, [None]),
    "default-nan": (check_default_nan, [None]),
    "events": (check_events, [None]),
    "package": (check_package, [None]),
    "conversion": (check_conversion, [None]),
    "run-tests": (check_run_tests, [None]),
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
    "check-fuzz": (check_fuzz, [None]),
}


def main():
    if sys.argv[1:] == ["cases"]:
        for check in ("run", "output", "writes", "linkage"):
            for case in CHECKS[check][1]:
                print(f"{check}.{case}")
        return 0
    if sys.argv[1:] in (["cases", "check"], ["cases", "check-beside"]):
        print("\n".join(str(case) for case in CHECKS[sys.argv[2]][1]))
        return 0
    if sys.argv[1:] == ["cases", "facts"]:
        print("\n".join(FACTS_CASES))
        return 0
    if sys.argv[1:] == ["locale-cases"]:
        # The run cases that need the locale test's locale.
        for case, (_args, env_changes, _stdin) in RUN_CASES.items():
            if env_changes and GERMAN in env_changes.values():
                print(f"run.{case}")
        return 0

    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=CHECKS)
    parser.add_argument("case", nargs="?")
    parser.add_argument("--facts", required=True, help="the build's facts.json: the processor's and the build's")
    parser.add_argument("--probe")
    parser.add_argument("--truncate", help="the truncation fixture")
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
    parser.add_argument("--check-program", help="the porter's check, fltoint-check")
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


if __name__ == "__main__":
    sys.exit(main())
