"""The report and its runs: arguments, environment, standard input, output failures, writes, the
exceptions raised, valgrind."""

import errno
import json
import os
import pty
import re
import shutil
import signal
import subprocess
import tempfile
import termios

from .common import (CASES, LAYOUT, TIMEOUT, Fail, Skip, check_events_of, check_truncation_of, deviations,
                     expect, expect_report, expected_report, host_nan_differs, limit, need, probe_cmd, run, write_error)


# --- the report itself ------------------------------------------------------

def check_report(opts, _case):
    expected = opts.expected_bytes
    # Guard the fixture itself against an editor's stray final newline.
    lines = LAYOUT["lines"]
    if expected.count(b"\n") != lines or not expected.endswith(b"\n") or expected.endswith(b"\n\n"):
        raise Fail(f"{opts.expected} is not {lines} lines ending in one newline")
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
    """The sign the report's first NaN line prints: True for -nan (-1.#IND, -nan(ind) on Windows)."""
    return line.split(" = ")[1].startswith("-")


def check_default_nan(opts, _case):
    want, where = int(opts.facts["default_nan"], 16), "the processor file's FLTOINT_DEFAULT_NAN"
    if host_nan_differs(opts):
        want, where = want ^ 1 << 63, f"the processor file's FLTOINT_DEFAULT_NAN with this host's NaN sign"
    first_nan = CASES[0]["value_line"]
    expected_line = opts.expected_bytes.decode().split("\n")[first_nan - 1]
    if not opts.facts["printf_nan_sign"]:
        # Its printf shows no NaN's sign (FLTOINT_PRINTF_NAN_SIGN), so the line must show none.
        if nan_sign(expected_line):
            raise Fail(f"line {first_nan} of {opts.expected}, {expected_line!r}, shows a sign, which "
                       f"{opts.c_library}'s printf never shows for a NaN (FLTOINT_PRINTF_NAN_SIGN)")
    elif nan_sign(expected_line) != (want >> 63 == 1):
        raise Fail(f"{where} {want} and line {first_nan} of {opts.expected}, {expected_line!r}, disagree on the sign")
    if opts.deviations:
        with open(opts.deviations) as f:
            recorded = json.load(f)
        if "default_nan" in recorded:
            emulated = deviations(opts).get(first_nan, (None, expected_line))[1]
            want, where = int(recorded["default_nan"], 16), f"the emulator's default NaN in {opts.deviations}"
            if nan_sign(emulated) != (want >> 63 == 1):
                raise Fail(f"{where} {want} and its line {first_nan}, {emulated!r}, disagree on the sign")
    result = run(probe_cmd(opts))
    got = result.stdout.decode(errors="replace").strip()
    if result.returncode != 0 or got != f"0x{want:016X}":
        raise Fail(f"0/0 gives {got!r} (status {result.returncode}), want 0x{want:016X}, {where}")


# --- the conversion truncates ---------------------------------------------------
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
    if not opts.facts["numeric_locale"]:
        # A C library that reads no locale files for numbers (FLTOINT_NUMERIC_LOCALE, musl's: its
        # printf writes the radix point as a literal "." in every locale, and setlocale takes any
        # name). So the runs in the German locale show the report unchanged there, as here.
        shown = run(probe_cmd(opts, opts.decimal_comma), env={"LC_ALL": GERMAN})
        if shown.returncode != 0 or shown.stdout != b"1.5\n":
            raise Fail(f"{opts.c_library} prints 1.5 in {GERMAN} as {shown.stdout!r}, status {shown.returncode}, "
                       f"want 1.5, since it reads no locale for numbers (FLTOINT_NUMERIC_LOCALE): "
                       f"{shown.stderr[-500:]!r}")
        return
    localedef = need("localedef")
    if not os.path.isfile("/usr/share/i18n/locales/de_DE"):
        raise Skip("the de_DE locale's source is not installed (the locales package)", "tool:locales")
    order = {"BIG_ENDIAN": "--big-endian", "LITTLE_ENDIAN": "--little-endian"}[opts.facts["build"]["byte_order"]]
    # Compiling a locale takes a minute or more where the machine is emulated.
    made = run([localedef, order, "-i", "de_DE", "-f", "UTF-8", os.path.join(opts.locale_dir, GERMAN)],
               timeout=limit(600))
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
        # newlib's semihosting layer sets no errno for a failed write, and the
        # probe must not call that "Success".
        with open("/dev/full", "wb") as full:
            expect(run(cmd, stdout=full), 1, stderr=NO_REASON)
    elif case == "dev-full":
        want = write_error(errno.ENOSPC)
        if opts.facts["system"] == "windows":
            # Standard error is in text mode too.
            want = want.replace(b"\n", b"\r\n")
        with open("/dev/full", "wb") as full:
            expect(run(cmd, stdout=full), 1, stderr=want)
    elif case == "stdout-closed":
        expect(run(cmd, stdout=None, preexec_fn=lambda: os.close(1)), 1, stderr=write_error(errno.EBADF))
    elif case == "reader-gone" and opts.facts["system"] == "wasi":
        # Node.js ignores SIGPIPE for itself, whatever it was given: the write fails.
        w = closed_pipe()
        try:
            expect(run(cmd, stdout=w, restore_signals=True), 1, stderr=write_error(errno.EPIPE))
        finally:
            os.close(w)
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

NO_REASON = b"fltoint: write error: the C library gave no reason\n"


def check_no_reason(opts, _case):
    """A C library call that fails without setting errno, by a preloaded fflush."""
    env = {**os.environ, "LD_PRELOAD": opts.preload}
    expect(run(probe_cmd(opts), env=env), 1, stdout=None, stderr=NO_REASON)


# --- the report leaves in one write -----------------------------------------

TRACE_REFUSED = b"PTRACE_TRACEME: Function not implemented"


def check_writes(opts, case):
    strace = need("strace")
    # The calls its C library's stdio writes with (FLTOINT_WRITE_CALLS): glibc's hands a full
    # buffer to write; musl's to writev, with the buffer and what is still to come.
    calls = opts.facts["write_calls"]
    if not calls:
        raise Fail(f"{opts.c_library}'s part in cmake/libc/ names no calls that its stdio writes with "
                   f"(FLTOINT_WRITE_CALLS)")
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
    proc.wait(timeout=limit(TIMEOUT))
    return subprocess.CompletedProcess(cmd, proc.returncode, out, err)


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


# --- every exception happens at run time, in the probe, in order ------------------
def check_events(opts, _case):
    check_events_of(opts, opts.probe)


CHECKS = {
    "report": (check_report, [None]),
    "truncation": (check_truncation, [None]),
    "default-nan": (check_default_nan, [None]),
    "exit-status": (check_exit_status, [None]),
    "events": (check_events, [None]),
    "locale": (check_locale, [None]),
    "run": (check_run, list(RUN_CASES)),
    "output": (check_output, OUTPUT_CASES),
    "output-no-reason": (check_no_reason, [None]),
    "writes": (check_writes, WRITES_CASES),
    "memcheck": (check_memcheck, [None]),
}
