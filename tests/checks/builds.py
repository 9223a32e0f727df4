"""The builds: the same report from every compiler and optimiser, the instrumented builds' canaries,
and the math modes that must not build."""

import os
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


def check_build(opts, _case):
    # Unoptimised, the check too, here natively: what -O0 leaves uninlined must still need
    # nothing beyond the C library it links.
    check = "-O0" in opts.flags.split() and not opts.emulator and opts.facts["system"] != "none"
    build_tree(opts, ["fltoint", "fltoint-truncate"] + (["fltoint-check"] if check else []))
    if check:
        expect(run([os.path.join(opts.work, "fltoint-check"), opts.golden]), 0, stdout=None, stderr=None)
    if opts.sanitize:
        # The probe has no operation that the undefined-behaviour sanitizer checks.
        expect_instrumented(opts, "fltoint", "fltoint.cpp", ["address"])
    probe = os.path.join(opts.work, "fltoint" + opts.exe_suffix)
    env = dict(os.environ)
    if opts.sanitize:
        result = run_sanitized(opts, probe_cmd(opts, probe), env)
    else:
        result = run(probe_cmd(opts, probe), env=env)
    expect_report(result, opts)
    if opts.facts["system"] != "none":
        check_truncation_of(opts, os.path.join(opts.work, "fltoint-truncate" + opts.exe_suffix), env)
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
    "build": (check_build, [None]),
    "canary": (check_canary, [None]),
    "refuse": (check_refuse, [None]),
}
