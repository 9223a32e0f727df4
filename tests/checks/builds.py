"""The builds: the same report from every compiler and optimiser, the instrumented builds' canaries,
and the math modes that must not build."""

import json
import os
import shlex
import shutil
import subprocess

from .common import (SITE_DEFAULT, TIMEOUT, Fail, Skip, check_events_of, check_linkage_of, check_truncation_of,
                     compiler_cmd, expect, expect_instrumented, expect_report, limit, need, probe_cmd, run,
                     run_sanitized, skip_if_no_runtime)


# --- the same report from every compiler and optimiser --------------------------
def skip_if_cpu_unknown(compiler, flags):
    """A build for this very CPU skips where the compiler cannot tell what the CPU is.

    Under qemu-user /proc/cpuinfo is the host's, so GCC for MIPS or Arm finds no
    CPU of its kind there, falls back to the oldest one, and then cannot build
    for the ABI (o32 with 64-bit FPRs, or hard-float).
    """
    done = subprocess.run([compiler, *flags.split(), "-x", "c++", "-S", "-o", os.devnull, "-"],
                          input=b"int main() { return 0; }\n", capture_output=True, timeout=limit(TIMEOUT))
    if done.returncode != 0:
        lines = done.stderr.decode(errors="replace").strip().splitlines() or ["(no message)"]
        why = next((line for line in lines if "error" in line or "sorry" in line), lines[-1])
        raise Skip(f"{os.path.basename(compiler)} cannot build for this CPU with {flags}: {why.strip()}", "emulator")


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
        done = subprocess.run(step, capture_output=True, timeout=limit(300))
        if done.returncode != 0:
            if opts.sanitize:
                skip_if_no_runtime(done.stdout + done.stderr)
            raise Fail(f"{' '.join(step)} failed:\n{done.stdout.decode(errors='replace')}"
                       f"{done.stderr.decode(errors='replace')}")


CELLS_LOG = "cells.log"


def check_cells(opts, _case):
    """Configures one compiler's tree once and builds every cell of the build matrix in it.

    A cell that fails to build leaves the others built (the build keeps going):
    its own test says why, from the log."""
    compiler = need(opts.compiler)
    shutil.rmtree(opts.work, ignore_errors=True)
    names = []
    configure = [opts.cmake, "-S", opts.source, "-B", opts.work, "-G", opts.generator,
                 "-DBUILD_TESTING=OFF", "-DCMAKE_BUILD_TYPE=None", f"-DCMAKE_CXX_COMPILER={compiler}",
                 "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"]
    for described in opts.cell_as:
        name, lto, native, sanitize, flags = described.split(":", 4)
        names.append(name)
        configure += [f"-DFLTOINT_CELL_{name}={flags}", f"-DFLTOINT_CELL_{name}_LTO={'ON' if lto else 'OFF'}",
                      f"-DFLTOINT_CELL_{name}_NATIVE={'ON' if native else 'OFF'}",
                      f"-DFLTOINT_CELL_{name}_SANITIZE={sanitize}"]
    configure.append("-DFLTOINT_CELLS=" + ";".join(names))
    if opts.toolchain:
        configure.append(f"-DCMAKE_TOOLCHAIN_FILE={opts.toolchain}")
    done = subprocess.run(configure, capture_output=True, timeout=limit(300))
    if done.returncode != 0:
        raise Fail(f"{' '.join(configure)} failed:\n{done.stdout.decode(errors='replace')}"
                   f"{done.stderr.decode(errors='replace')}")
    keep_going = ["-k", "0"] if "Ninja" in opts.generator else ["-k"]
    jobs = str(len(os.sched_getaffinity(0)))
    build = [opts.cmake, "--build", opts.work, "--target", "fltoint-cells", "-j", jobs, "--"] + keep_going
    done = subprocess.run(build, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=limit(600))
    with open(os.path.join(opts.work, CELLS_LOG), "wb") as f:
        f.write(done.stdout)
    built = [n for n in names if os.path.exists(os.path.join(opts.work, f"fltoint-{n}{opts.exe_suffix}"))]
    print(f"cells built: {' '.join(built) or 'none'}; not built: {' '.join(sorted(set(names) - set(built))) or 'none'}")


def cell_program(opts, name):
    """A program that the cell's build made, or why it is missing."""
    path = os.path.join(opts.work, f"{name}-{opts.cell}{opts.exe_suffix}")
    if os.path.exists(path):
        return path
    log_path = os.path.join(opts.work, CELLS_LOG)
    log = open(log_path, "rb").read() if os.path.exists(log_path) else b"(no log: the cells' tree was not built)"
    if opts.native:
        skip_if_cpu_unknown(need(opts.compiler), opts.flags)
    if opts.sanitize:
        skip_if_no_runtime(log)
    ours = [line for line in log.decode(errors="replace").splitlines() if f"-{opts.cell}" in line or "rror" in line]
    raise Fail(f"the cell {opts.cell} ({opts.flags}) did not build {name} in {opts.work}:\n" + "\n".join(ours[-60:]))


def expect_cell_flags(opts):
    """The cell's probe was compiled with every flag of the cell, and warnings as errors."""
    with open(os.path.join(opts.work, "compile_commands.json")) as f:
        commands = json.load(f)
    want = f"fltoint-{opts.cell}.dir"
    entry = next((c for c in commands if want in c.get("output", c["command"])), None)
    if entry is None:
        raise Fail(f"{opts.work}/compile_commands.json has no compile of fltoint-{opts.cell}")
    given = shlex.split(entry["command"])
    missing = [flag for flag in opts.flags.split() + ["-Werror"] if flag not in given]
    if opts.lto and not any(flag.startswith("-flto") for flag in given):
        missing.append("-flto")
    if missing:
        raise Fail(f"fltoint-{opts.cell} was compiled without {' '.join(missing)}: {entry['command']}")


def check_build(opts, _case):
    # Unoptimised, the check too, here natively: what -O0 leaves uninlined must still need
    # nothing beyond the C library it links.
    check = "-O0" in opts.flags.split() and not opts.emulator and opts.facts["system"] != "none"
    if opts.cell:
        probe = cell_program(opts, "fltoint")
        expect_cell_flags(opts)
        truncate = cell_program(opts, "fltoint-truncate") if opts.facts["system"] != "none" else None
        checker = cell_program(opts, "fltoint-check") if check else None
        object_name = f"fltoint-{opts.cell}"
    else:
        build_tree(opts, ["fltoint", "fltoint-truncate"] + (["fltoint-check"] if check else []))
        probe = os.path.join(opts.work, "fltoint" + opts.exe_suffix)
        truncate = os.path.join(opts.work, "fltoint-truncate" + opts.exe_suffix)
        checker = os.path.join(opts.work, "fltoint-check")
        object_name = "fltoint"
    if check:
        expect(run([checker, opts.expected]), 0, stdout=None, stderr=None)
    if opts.sanitize:
        # The probe has no operation that the undefined-behaviour sanitizer checks.
        expect_instrumented(opts, object_name, "fltoint.cpp", ["address"])
    env = dict(os.environ)
    if opts.sanitize:
        result = run_sanitized(opts, probe_cmd(opts, probe), env)
    else:
        result = run(probe_cmd(opts, probe), env=env)
    expect_report(result, opts)
    if opts.facts["system"] != "none":
        check_truncation_of(opts, truncate, env)
    if not opts.sanitize:
        check_linkage_of(probe, opts, runpath=SITE_DEFAULT)
    if opts.events and not opts.sanitize and not opts.trap:
        check_events_of(opts, probe)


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
    if opts.cell:
        exe = cell_program(opts, "fltoint-plain-cast")
    else:
        build_tree(opts, ["fltoint-plain-cast"])
        exe = os.path.join(opts.work, "fltoint-plain-cast" + opts.exe_suffix)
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


CHECKS = {
    "cells": (check_cells, [None]),
    "build": (check_build, [None]),
    "canary": (check_canary, [None]),
    "refuse": (check_refuse, [None]),
}
