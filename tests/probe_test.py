#!/usr/bin/env python3
"""Checks of the fltoint probe; CTest runs one check per test.

    probe_test.py cases                       names of the table-driven checks
    probe_test.py CHECK [CASE] --probe FILE --golden FILE [options]

Exit status 0 passes, 1 fails and 77 skips for a missing tool; with CI=true a
skip fails instead, since CI installs every tool first.
"""

import argparse
import errno
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

SKIP = 77
TIMEOUT = 60

# Symbol version of the oldest glibc ABI on each processor: the probe's calls
# must bind there, whatever glibc it was built against.
GLIBC_BASE = {"x86_64": "GLIBC_2.2.5", "aarch64": "GLIBC_2.17", "riscv64": "GLIBC_2.27"}
# glibc 2.34 moved the start-up code's entry; that one is not the probe's call.
START_MAIN = ("__libc_start_main", "GLIBC_2.34")


class Skip(Exception):
    pass


class Fail(Exception):
    pass


def need(tool):
    path = shutil.which(tool)
    if path is None:
        raise Skip(f"{tool} is not installed")
    return path


def probe_cmd(opts, probe=None):
    """The command that runs the probe, through the emulator for a foreign build."""
    emulator = [need(opts.emulator[0])] + opts.emulator[1:] if opts.emulator else []
    return emulator + [probe or opts.probe]


def run(cmd, **kw):
    kw.setdefault("stdout", subprocess.PIPE)
    kw.setdefault("stderr", subprocess.PIPE)
    kw.setdefault("stdin", subprocess.DEVNULL)
    return subprocess.run(cmd, timeout=TIMEOUT, **kw)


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


def expect_report(result, opts):
    expect(result, 0, stdout=opts.golden_bytes)


def write_error(code):
    return f"fltoint: write error: {os.strerror(code)}\n".encode()


# --- the report itself ------------------------------------------------------

def check_report(opts, _case):
    golden = opts.golden_bytes
    # Guard the fixture itself against an editor's stray final newline.
    if golden.count(b"\n") != 25 or not golden.endswith(b"\n") or golden.endswith(b"\n\n"):
        raise Fail(f"{opts.golden} is not 25 lines ending in one newline")
    expect_report(run(probe_cmd(opts)), opts)


# --- whatever the program is given, the report stays ------------------------

def german_locale(tmp):
    """A locale whose decimal point is a comma, made here so it surely exists."""
    localedef = need("localedef")
    made = subprocess.run([localedef, "-i", "de_DE", "-f", "UTF-8", os.path.join(tmp, "de_DE.UTF-8")],
                          capture_output=True, timeout=TIMEOUT)
    env = {"LOCPATH": tmp, "PATH": os.environ.get("PATH", "")}
    point = subprocess.run([need("locale"), "decimal_point"], env={**env, "LC_ALL": "de_DE.UTF-8"},
                           capture_output=True, timeout=TIMEOUT)
    if point.stdout.strip() != b",":
        raise Skip(f"cannot make the de_DE.UTF-8 locale (is the locales package installed?): "
                   f"{made.stderr.decode(errors='replace').strip()}")
    return env


RUN_CASES = {
    # name: (arguments, environment changes (None: empty), how standard input is given)
    "args-help": (["--help"], {}, "devnull"),
    "args-many": (["-x", "--version", "nan", "-0", "1e308", "", "two words"] + ["arg"] * 1000, {}, "devnull"),
    "env-empty": ([], None, "devnull"),
    "env-lc-all": ([], {"LC_ALL": "de_DE.UTF-8"}, "devnull"),
    "env-lang": ([], {"LANG": "de_DE.UTF-8"}, "devnull"),
    "env-lc-numeric": ([], {"LC_NUMERIC": "de_DE.UTF-8"}, "devnull"),
    "stdin-closed": ([], {}, "closed"),
    "stdin-data": ([], {}, "data"),
    # A reader of standard input would wait here for ever.
    "stdin-silent-pipe": ([], {}, "silent-pipe"),
}


def check_run(opts, case):
    args, env_changes, stdin = RUN_CASES[case]
    with tempfile.TemporaryDirectory() as tmp:
        if env_changes is None:
            env = {}
        else:
            env = dict(os.environ)
            if any(v.startswith("de_DE") for v in env_changes.values()):
                env.update(german_locale(tmp))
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
    elif case == "reader-gone-sigpipe-ignored":
        # This interpreter ignores SIGPIPE; without restoring, the child inherits that.
        w = closed_pipe()
        try:
            expect(run(cmd, stdout=w, restore_signals=False), 1, stderr=write_error(errno.EPIPE))
        finally:
            os.close(w)
    else:
        raise KeyError(case)


OUTPUT_CASES = ["dev-full", "stdout-closed", "reader-gone", "reader-gone-sigpipe-ignored"]


# --- the report leaves in one write -----------------------------------------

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
        else:
            raise KeyError(case)
        expect_report(result, opts)
        with open(log) as f:
            writes = [line.strip() for line in f if re.match(r"(\d+\s+)?write\(1,", line)]
    want = f"= {len(opts.golden_bytes)}"
    if len(writes) != 1 or not writes[0].endswith(want):
        raise Fail(f"want one write of {len(opts.golden_bytes)} bytes to standard output, got: {writes}")


WRITES_CASES = ["file", "pipe"]


# --- linkage --------------------------------------------------------------------

def check_linkage_of(path, opts):
    readelf = need("readelf")
    dynamic = run([readelf, "-W", "-d", path]).stdout.decode()
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic)
    paths = re.findall(r"\((?:RUNPATH|RPATH)\)\s+Library (?:runpath|rpath): \[(.*)\]", dynamic)
    problems = []
    if needed != ["libc.so.6"]:
        problems.append(f"needs {needed}, want only libc.so.6")
    if paths != [opts.runpath]:
        problems.append(f"run-time search path {paths}, want [{opts.runpath!r}]")

    base = GLIBC_BASE.get(opts.processor)
    if base is None:
        raise Fail(f"no glibc base version is known for processor {opts.processor}")
    symbols = run([readelf, "-W", "--dyn-syms", path]).stdout.decode()
    imports = dict(re.findall(r"\sUND\s+([A-Za-z_]\w*)@(GLIBC_[\d.]+)", symbols))
    for name in ("puts", "printf"):
        if imports.get(name) != base:
            problems.append(f"{name} binds at {imports.get(name)}, want {base}")
    for name, version in sorted(imports.items()):
        if version != base and (name, version) != START_MAIN:
            problems.append(f"{name}@{version} is not at {base}")
    if problems:
        raise Fail(f"{path}: " + "; ".join(problems))


def check_linkage(opts, case):
    if case == "build":
        check_linkage_of(opts.probe, opts)
    elif case == "install":
        with tempfile.TemporaryDirectory() as prefix:
            cmd = [opts.cmake, "--install", opts.build_dir, "--prefix", prefix]
            if opts.config:
                cmd += ["--config", opts.config]
            installed = run(cmd)
            if installed.returncode != 0:
                raise Fail("install failed: " + installed.stderr.decode(errors="replace"))
            probe = os.path.join(prefix, "bin", "fltoint")
            check_linkage_of(probe, opts)
            expect_report(run(probe_cmd(opts, probe)), opts)
    else:
        raise KeyError(case)


# --- valgrind -------------------------------------------------------------------

def check_memcheck(opts, _case):
    valgrind = need("valgrind")
    cmd = [valgrind, "-q", "--error-exitcode=99", "--leak-check=full", opts.probe]
    expect_report(run(cmd), opts)


# --- the same report from every compiler and optimiser --------------------------

def check_build(opts, _case):
    compiler = need(opts.compiler)
    shutil.rmtree(opts.work, ignore_errors=True)
    configure = [opts.cmake, "-S", opts.source, "-B", opts.work, "-G", opts.generator,
                 "-DBUILD_TESTING=OFF", "-DCMAKE_BUILD_TYPE=None",
                 f"-DCMAKE_CXX_COMPILER={compiler}", f"-DCMAKE_CXX_FLAGS={opts.flags} -Werror",
                 f"-DCMAKE_INTERPROCEDURAL_OPTIMIZATION={'ON' if opts.lto else 'OFF'}",
                 f"-DFLTOINT_SANITIZE={opts.sanitize}", f"-DFLTOINT_SITE_LIBDIR={opts.runpath}"]
    if opts.toolchain:
        configure.append(f"-DCMAKE_TOOLCHAIN_FILE={opts.toolchain}")
    for step in (configure, [opts.cmake, "--build", opts.work]):
        done = subprocess.run(step, capture_output=True, timeout=300)
        if done.returncode != 0:
            raise Fail(f"{' '.join(step)} failed:\n{done.stdout.decode(errors='replace')}"
                       f"{done.stderr.decode(errors='replace')}")
    probe = os.path.join(opts.work, "fltoint")
    env = dict(os.environ)
    if opts.sanitize and opts.emulator:
        # LeakSanitizer cannot stop the world under user-mode emulation.
        env["ASAN_OPTIONS"] = "detect_leaks=0"
    expect_report(run(probe_cmd(opts, probe), env=env), opts)
    if not opts.sanitize:
        check_linkage_of(probe, opts)


def compiler_cmd(opts):
    """The compiler of a check, aimed at the target processor."""
    compiler = [need(opts.compiler), "-std=c++20"]
    if opts.triple and "clang" in os.path.basename(opts.compiler):
        compiler.append(f"--target={opts.triple}")
    return compiler


def check_refuse(opts, _case):
    source = os.path.join(opts.source, "src", "fltoint.cpp")
    result = run(compiler_cmd(opts) + opts.flags.split() + ["-fsyntax-only", source])
    if result.returncode == 0 or b"fast-math" not in result.stderr:
        raise Fail(f"{opts.flags} was not refused: status {result.returncode}, {result.stderr[-2000:]!r}")


def check_canary(opts, _case):
    """The sanitizer build must be able to see the fault it is there to rule out."""
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "plain_cast")
        built = run(compiler_cmd(opts) + ["-O2", f"-fsanitize={opts.sanitize}", "-fno-sanitize-recover=all",
                     os.path.join(os.path.dirname(__file__), "fixtures", "plain_cast.cpp"), "-o", exe])
        if built.returncode != 0:
            raise Fail("fixture did not build: " + built.stderr.decode(errors="replace"))
        result = run(probe_cmd(opts, exe))
    if result.returncode == 0 or b"outside the range of representable values" not in result.stderr:
        raise Fail(f"a plain cast of NaN went unreported: status {result.returncode}, {result.stderr!r}")


CHECKS = {
    "report": (check_report, [None]),
    "run": (check_run, list(RUN_CASES)),
    "output": (check_output, OUTPUT_CASES),
    "writes": (check_writes, WRITES_CASES),
    "linkage": (check_linkage, ["build", "install"]),
    "memcheck": (check_memcheck, [None]),
    "build": (check_build, [None]),
    "canary": (check_canary, [None]),
    "refuse": (check_refuse, [None]),
}


def main():
    if sys.argv[1:] == ["cases"]:
        for check in ("run", "output", "writes"):
            for case in CHECKS[check][1]:
                print(f"{check}.{case}")
        return 0

    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=CHECKS)
    parser.add_argument("case", nargs="?")
    parser.add_argument("--probe")
    parser.add_argument("--golden", required=True)
    parser.add_argument("--emulator", action="append", default=[],
                        help="one word of the command that runs a foreign executable")
    parser.add_argument("--processor", default="x86_64")
    parser.add_argument("--runpath", default="/usr/korvel/lib64")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--build-dir")
    parser.add_argument("--config", default="")
    # build, canary and refuse
    parser.add_argument("--compiler")
    parser.add_argument("--flags", default="")
    parser.add_argument("--lto", action="store_true")
    parser.add_argument("--sanitize", default="")
    parser.add_argument("--source")
    parser.add_argument("--work")
    parser.add_argument("--toolchain", default="")
    parser.add_argument("--triple", default="", help="target of a cross build")
    parser.add_argument("--generator", default="Unix Makefiles")
    opts = parser.parse_args()
    with open(opts.golden, "rb") as f:
        opts.golden_bytes = f.read()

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
        return SKIP
    except (Fail, subprocess.TimeoutExpired) as why:
        print(f"FAIL: {why}")
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
