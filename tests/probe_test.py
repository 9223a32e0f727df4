#!/usr/bin/env python3
"""Checks of the fltoint probe; CTest runs one check per test.

    probe_test.py cases                       names of the table-driven checks
    probe_test.py CHECK [CASE] --probe FILE --golden FILE [options]

Exit status 0 passes, 1 fails and 77 skips for a missing tool; with CI=true a
skip fails instead, since CI installs every tool first.
"""

import argparse
import errno
import json
import os
import pty
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios

SKIP = 77
TIMEOUT = 60

# What a default configure must name as the site directory; written out here
# rather than read back from the setting, so that a changed default shows.
SITE_DEFAULT = "/usr/korvel/lib64"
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


def expected_report(opts):
    """The golden report; under emulation, with the emulator's known deviations in place."""
    if not opts.deviations:
        return opts.golden_bytes
    with open(opts.deviations) as f:
        deviations = json.load(f)["lines"]
    lines = opts.golden_bytes.decode().split("\n")
    for d in deviations:
        n = d["line"]
        if lines[n - 1] != d["manual"] or d["emulated"] == d["manual"] or not d["why"]:
            raise Fail(f"{opts.deviations}: line {n} does not match the golden report, is no deviation, "
                       "or says not why")
        lines[n - 1] = d["emulated"]
    return "\n".join(lines).encode()


def expect_report(result, opts):
    expect(result, 0, stdout=expected_report(opts))


def write_error(code):
    return f"fltoint: write error: {os.strerror(code)}\n".encode()


# --- the report itself ------------------------------------------------------

def check_report(opts, _case):
    golden = opts.golden_bytes
    # Guard the fixture itself against an editor's stray final newline.
    if golden.count(b"\n") != 25 or not golden.endswith(b"\n") or golden.endswith(b"\n\n"):
        raise Fail(f"{opts.golden} is not 25 lines ending in one newline")
    expect_report(run(probe_cmd(opts)), opts)


# --- the conversion truncates ---------------------------------------------------

# In range, truncation gives the same everywhere; each value here gives
# something else when rounded or when converted through 32 bits.
TRUNCATION = [
    (0.5, 0), (-0.5, 0), (1.5, 1), (-1.5, -1), (2.5, 2), (-2.5, -2),
    (2.0**52 - 0.5, 2**52 - 1), (-(2.0**52 - 0.5), -(2**52 - 1)),
    (3e9 + 0.5, 3000000000), (-(3e9 + 0.5), -3000000000),
    (3e9 + 1.5, 3000000001), (-(3e9 + 1.5), -3000000001),
    (2.0**63 - 1024, 9223372036854774784), (-(2.0**63 - 1024), -9223372036854774784),
    (-2.0**63, -2**63),
    (5e-324, 0), (-5e-324, 0),
]


def bits(x):
    return format(struct.unpack("<Q", struct.pack("<d", x))[0], "016x")


def check_truncation_of(opts, fixture, env=None):
    result = run(probe_cmd(opts, fixture) + [bits(x) for x, _ in TRUNCATION], env=env)
    got = result.stdout.decode().split()
    problems = [f"{x!r} ({bits(x)}) gives {g}, want {want}"
                for (x, want), g in zip(TRUNCATION, got) if g != str(want)]
    if result.returncode != 0 or len(got) != len(TRUNCATION) or problems:
        raise Fail(f"truncation: status {result.returncode}, {len(got)} results; " + "; ".join(problems)
                   + f" {result.stderr[-500:]!r}")


def check_truncation(opts, _case):
    check_truncation_of(opts, opts.truncate)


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
    else:  # reader-gone-sigpipe-ignored
        # This interpreter ignores SIGPIPE; without restoring, the child inherits that.
        w = closed_pipe()
        try:
            expect(run(cmd, stdout=w, restore_signals=False), 1, stderr=write_error(errno.EPIPE))
        finally:
            os.close(w)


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
        else:  # terminal
            result = run_on_terminal(cmd)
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
    for name in ("puts", "printf"):
        want = later.get(name, opts.glibc)
        if imports.get(name) != want:
            problems.append(f"{name} binds at {imports.get(name)}, want {want}")
    for name, version in sorted(imports.items()):
        if version != later.get(name, opts.glibc) and (name, version) != START_MAIN:
            problems.append(f"{name}@{version} is not at {later.get(name, opts.glibc)}")
    if problems:
        raise Fail(f"{path}: " + "; ".join(problems))


def check_manual(prefix):
    page = os.path.join(prefix, "share", "man", "man1", "fltoint.1")
    if not os.path.isfile(page):
        raise Fail(f"the manual page is not installed at {page}")
    man = need("man")
    shown = run([man, "--warnings", "-l", page], env={**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8"})
    if shown.returncode != 0 or shown.stderr or b"fltoint" not in shown.stdout:
        raise Fail(f"man --warnings on {page}: status {shown.returncode}, {shown.stderr.decode(errors='replace')}")


def check_linkage(opts, case):
    if case == "build":
        check_linkage_of(opts.probe, opts)
    else:  # install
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
            check_manual(prefix)


# --- valgrind -------------------------------------------------------------------

def check_memcheck(opts, _case):
    valgrind = need("valgrind")
    cmd = [valgrind, "-q", "--error-exitcode=99", "--leak-check=full", opts.probe]
    expect_report(run(cmd), opts)


# --- the same report from every compiler and optimiser --------------------------

SANITIZER_RUNTIME = re.compile(rb"cannot find -l(asan|ubsan)|libclang_rt\.\w+[-.]\w+\.a|libasan\.so|libubsan\.so")


def skip_if_no_runtime(output):
    """A sanitizer build that fails only for want of its runtime skips instead."""
    if SANITIZER_RUNTIME.search(output):
        raise Skip("the sanitizer runtime is not installed (for clang: the libclang-rt-14-dev package; "
                   "for g++: libasan8 and libubsan1): " + output.decode(errors="replace").strip()[-300:])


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
    if opts.sanitize and opts.emulator:
        # LeakSanitizer cannot stop the world under user-mode emulation.
        env["ASAN_OPTIONS"] = "detect_leaks=0"
    expect_report(run(probe_cmd(opts, probe), env=env), opts)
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

def check_package(opts, _case):
    dpkg_deb = need("dpkg-deb")
    need("dpkg-shlibdeps")
    with tempfile.TemporaryDirectory() as tmp:
        made = run([opts.cpack, "-G", "DEB", "-B", tmp, "--config",
                    os.path.join(opts.build_dir, "CPackConfig.cmake")])
        debs = [f for f in os.listdir(tmp) if f.endswith(".deb")]
        if made.returncode != 0 or len(debs) != 1:
            raise Fail(f"cpack: status {made.returncode}, {debs}: {made.stdout.decode(errors='replace')}"
                       f"{made.stderr.decode(errors='replace')}")
        deb = os.path.join(tmp, debs[0])
        fields = {f: run([dpkg_deb, "-f", deb, f]).stdout.decode().strip()
                  for f in ("Package", "Architecture", "Depends")}
        files = run([dpkg_deb, "-c", deb]).stdout.decode()
        arch = run([need("dpkg"), "--print-architecture"]).stdout.decode().strip()
        problems = []
        if fields["Package"] != "fltoint" or fields["Architecture"] != arch:
            problems.append(f"package {fields['Package']!r} for {fields['Architecture']!r}, want fltoint for {arch}")
        if not re.fullmatch(r"libc6 \(>= [\d.]+\)", fields["Depends"]):
            problems.append(f"Depends: {fields['Depends']!r}, want libc6 (>= version) from dpkg-shlibdeps")
        for path in ("./usr/bin/fltoint", "./usr/share/man/man1/fltoint.1"):
            if not re.search(re.escape(path) + r"$", files, re.M):
                problems.append(f"{path} is not in the package")
        if problems:
            raise Fail("; ".join(problems))
        root = os.path.join(tmp, "root")
        run([dpkg_deb, "-x", deb, root])
        expect_report(run([os.path.join(root, "usr", "bin", "fltoint")]), opts)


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


CHECKS = {
    "report": (check_report, [None]),
    "truncation": (check_truncation, [None]),
    "events": (check_events, [None]),
    "package": (check_package, [None]),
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
    parser.add_argument("--runpath", default=SITE_DEFAULT, help="the site directory this tree was configured with")
    parser.add_argument("--libc", default="libc.so.6", help="file name of the C library")
    parser.add_argument("--glibc", default="GLIBC_2.2.5", help="glibc's oldest symbol version")
    parser.add_argument("--glibc-later", action="append", default=[], help="NAME=VERSION bound later")
    parser.add_argument("--deviations", default="", help="the emulator's known deviations (JSON)")
    parser.add_argument("--truncate", help="the truncation fixture")
    parser.add_argument("--events", default="", help="the exception-recording preload library")
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--trap", action="store_true", help="undefined behaviour traps in place")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--build-dir")
    parser.add_argument("--config", default="")
    # build, canary and refuse
    parser.add_argument("--compiler")
    parser.add_argument("--flags", default="")
    parser.add_argument("--lto", action="store_true")
    parser.add_argument("--sanitize", default="", help="sanitizers with a runtime")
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
