"""The facts and the tools: the facts' one reader, the native processor's personality, the driver's
docstring, tools/run-tests, and the tools' own decisions."""

import json
import os
import re
import runpy
import shutil
import sys
import tempfile

from .common import TESTS, TIME_SCALE, Fail, Skip, every_processor, expect, limit, need, run


# --- the processor files have one reader, which reads them as CMake does --------

N32 = "mips64-linux-gnuabin32.cmake"


def edit(name, old, new):
    def change(files):
        if old not in files[name]:
            raise Fail(f"{name} holds no {old!r} to change")
        files[name] = files[name].replace(old, new, 1)
    return change


def edits(*changes):
    return lambda files: [change(files) for change in changes]


# The directories of parts below cmake/, which a case may change too.
PART_DIRS = ("arith", "boards", "libc")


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
    "variant-own-arithmetic": (edits(edit("arm-linux-gnueabi.cmake", "set(FLTOINT_ARITHMETIC arm-eabi-soft)\n", ""),
                                     edit("arm-linux-gnueabi.cmake", "set(FLTOINT_VARIANT ",
                                          "set(FLTOINT_CONVERSION __aeabi_d2lz)\nset(FLTOINT_DIVISION __aeabi_ddiv)\n"
                                          "set(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)\nset(FLTOINT_VARIANT ")),
                               "arm-linux-gnueabi",
                               "whose arithmetic is not its base's must set its own FLTOINT_ARITHMETIC"),
    "variant-same-arithmetic": (edit("mips-linux-gnu.cmake", "set(FLTOINT_SAME_ARITHMETIC ON)",
                                     "set(FLTOINT_SAME_ARITHMETIC ON)\nset(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)"),
                                "mips-linux-gnu", "yet sets its own FLTOINT_DEFAULT_NAN"),
    "misspelt-fact": (edit("hppa-linux-gnu.cmake", "set(FLTOINT_GLIBC", "set(FLTOINT_GLIBK"),
                      "hppa-linux-gnu", "FLTOINT_GLIBK, which is no fact"),
    "short-nan": (edit("arith/hppa.cmake", "NAN 0x7FF4000000000000)", "NAN 0x7FF4)"),
                  "hppa-linux-gnu", "is not 0x and 16 hexadecimal digits"),
    # A part's facts, each written once: the target takes them, may set one
    # of them itself only where it says so, and a part sets only its kind's.
    "arithmetic-part": (None, "cortex-m4f-newlib",
                        {"arithmetic": "arm-eabi-soft", "conversion": "__aeabi_d2lz", "division": ["__aeabi_ddiv"],
                         "default_nan": "0x7FF8000000000000", "done_by": "libgcc `__aeabi_d2lz`, on `__aeabi_d2uiz`"}),
    "part-changed": (edit("arith/arm-eabi-soft.cmake", "NAN 0x7FF8000000000000)", "NAN 0xFFF8000000000000)"),
                     "cortex-m3-newlib-nano", {"default_nan": "0xFFF8000000000000"}),
    "board-part": (None, "cortex-m7-picolibc",
                   {"board": "mps2-an500", "machine": "mps2-an500", "cpu": "cortex-m7", "emulator": "qemu-system-arm",
                    "board_start": "cortex-m",
                    "board_link": ["-Wl,--defsym=__flash=0", "-Wl,--defsym=__flash_size=0x400000",
                                   "-Wl,--defsym=__ram=0x20000000", "-Wl,--defsym=__ram_size=0x400000",
                                   "-Wl,--start-group", "-lc", "-lsemihost", "-lgcc", "-Wl,--end-group"]}),
    # The C library's driver options stay ahead of the board's memory.
    "board-link-order": (None, "rv64imac-picolibc",
                         {"board_link": ["--crt0=semihost", "-Wl,--defsym=__flash=0x80000000",
                                         "-Wl,--defsym=__flash_size=0x100000", "-Wl,--defsym=__ram=0x80100000",
                                         "-Wl,--defsym=__ram_size=0x100000", "-Wl,--start-group", "-lc",
                                         "-lsemihost", "-lgcc", "-Wl,--end-group"]}),
    "part-fact-unsaid": (edit("x86_64-linux-gnu.cmake", "set(FLTOINT_ARITHMETIC x86-64-sse)",
                              "set(FLTOINT_ARITHMETIC x86-64-sse)\nset(FLTOINT_DONE_BY CVTTSD2SI)"),
                         "x86_64-linux-gnu", "sets FLTOINT_DONE_BY, which its part cmake/arith/x86-64-sse.cmake gives"),
    "part-fact-overridden": (edit("x86_64-linux-gnu.cmake", "set(FLTOINT_ARITHMETIC x86-64-sse)",
                                  "set(FLTOINT_ARITHMETIC x86-64-sse)\nset(FLTOINT_DONE_BY SSE2)\n"
                                  "set(FLTOINT_OVERRIDES DONE_BY)"),
                             "x86_64-linux-gnu", {"done_by": "SSE2", "conversion": "cvttsd2si", "overrides": ["DONE_BY"]}),
    "override-unset": (edit("x86_64-linux-gnu.cmake", "set(FLTOINT_ARITHMETIC x86-64-sse)",
                            "set(FLTOINT_ARITHMETIC x86-64-sse)\nset(FLTOINT_OVERRIDES CPU)"),
                       "x86_64-linux-gnu", "overrides FLTOINT_CPU (FLTOINT_OVERRIDES) but sets none"),
    "part-missing": (edit("sh4-linux-gnu.cmake", "set(FLTOINT_ARITHMETIC sh4)", "set(FLTOINT_ARITHMETIC superh)"),
                     "sh4-linux-gnu", "FLTOINT_ARITHMETIC superh has no file cmake/arith/superh.cmake"),
    "part-of-another-kind": (edit("boards/microbit.cmake", "set(FLTOINT_MACHINE microbit)",
                                  "set(FLTOINT_MACHINE microbit)\nset(FLTOINT_DEFAULT_NAN 0x7FF8000000000000)"),
                             "cortex-m0-newlib", "sets FLTOINT_DEFAULT_NAN, which is no fact of its kind of part"),
    "no-processor-include": (edit("hppa-linux-gnu.cmake", "include(${CMAKE_CURRENT_LIST_DIR}/../processor.cmake)", ""),
                             "hppa-linux-gnu", "does not end by including"),
    # Text that JSON must escape: a tab, a carriage return, a newline, a quote, a backslash.
    "escaped-text": (edit("mips64-linux-gnuabi64.cmake", 'set(FLTOINT_VARIANT "big-endian")',
                          'set(FLTOINT_VARIANT "big\\t\\r\\n\\"\\\\endian")'),
                     "mips64-linux-gnuabi64", {"variant": 'big\t\r\n"\\endian'}),
    # The C library is the name's own, and its part's facts replace the
    # base's: a musl variant takes none of glibc's versions, not even one it
    # says it overrides, and a file that names no C library gets none.
    "musl-variant": (None, "aarch64-linux-musl",
                     {"c_library": "musl", "libc": "libc.so", "libc_package": "musl", "glibc": "",
                      "glibc_later": [], "report": "aarch64-linux-gnu", "conversion": "fcvtzs"}),
    "musl-with-glibc-version": (edit("s390x-linux-musl.cmake", "set(FLTOINT_C_LIBRARY musl)\n",
                                     "set(FLTOINT_C_LIBRARY musl)\nset(FLTOINT_GLIBC_LATER printf=GLIBC_2.4)\n"
                                     "set(FLTOINT_OVERRIDES GLIBC_LATER)\n"),
                                "s390x-linux-musl", "links musl, which versions no symbols"),
    "unknown-c-library": (edit("x86_64-linux-musl.cmake", "set(FLTOINT_C_LIBRARY musl)",
                               "set(FLTOINT_C_LIBRARY uclibc)"),
                          "x86_64-linux-musl", "FLTOINT_C_LIBRARY uclibc is none of"),
    "c-library-not-inherited": (edit("x86_64-linux-musl.cmake", "set(FLTOINT_C_LIBRARY musl)\n", ""),
                                "x86_64-linux-musl", "names no FLTOINT_C_LIBRARY, whose part cmake/libc/"),
    # A C library's fact is said once, in its part: a file that sets one
    # besides stops the reader unless it says it overrides it, and a part
    # sets only a C library's facts.
    "c-library-fact-repeated": (edit("i686-w64-mingw32.cmake", "set(FLTOINT_C_LIBRARY mingw-w64)\n",
                                     "set(FLTOINT_C_LIBRARY mingw-w64)\nset(FLTOINT_PRINTF_NAN_SIGN OFF)\n"),
                                "i686-w64-mingw32", "sets FLTOINT_PRINTF_NAN_SIGN, which its part cmake/libc/mingw-w64.cmake gives"),
    "c-library-fact-changed": (None, "cortex-m3-newlib-nano-float",
                               {"c_library": "newlib-nano", "printf_nan": ["a = nan", "a = -nan"], "printf_inf": ["a = inf", "a = -inf"],
                                "printf_linked": "_printf_i", "overrides": ["PRINTF_NAN", "PRINTF_INF", "PRINTF_ZERO"]}),
    "c-library-part-misspelt": (edit("libc/musl.cmake", "set(FLTOINT_PRINTF_NAN_SIGN ON)", "set(FLTOINT_NAN_SING ON)"),
                                "x86_64-linux-musl", "sets FLTOINT_NAN_SING, which is no fact of its kind of part"),
    "vendor-redhat": (None, "x86_64-redhat-linux", {"processor": "x86_64-linux-gnu"}),
    "vendor-suse": (None, "aarch64-suse-linux", {"processor": "aarch64-linux-gnu"}),
    "vendor-alpine": (None, "x86_64-alpine-linux-musl", {"processor": "x86_64-linux-musl", "c_library": "musl"}),
    "vendor-arm": (None, "arm-none-linux-gnueabihf", {"processor": "arm-linux-gnueabihf"}),
    # A board's name is no triple to take apart.
    "board-name": (None, "cortex-m4f-newlib-nano", {"processor": "cortex-m4f-newlib-nano"}),
    # The runtime is the name's own, one of those known; a variant that links
    # another runtime than its base's builds another processor, whatever its
    # compiler, and a variant with an expected report of its own has that.
    "unknown-runtime": (edit("arm-linux-gnueabihf-compiler-rt.cmake", "set(FLTOINT_RUNTIME compiler-rt)",
                             "set(FLTOINT_RUNTIME libcompiler)"),
                        "arm-linux-gnueabihf-compiler-rt", "FLTOINT_RUNTIME libcompiler is none of"),
    "runtime-variant": (None, "arm-linux-gnueabihf-compiler-rt",
                        {"runtime": "compiler-rt", "compiler_triple": "arm-linux-gnueabihf", "abi_flags": [],
                         "report": "arm-linux-gnueabihf", "done_by": "compiler-rt `__aeabi_d2lz`, on VCVT.U32.F64"}),
    "runtime-not-inherited": (edit("mips-linux-gnu.cmake", "set(FLTOINT_VARIANT_OF mipsel-linux-gnu)",
                                   "set(FLTOINT_VARIANT_OF mipsel-linux-gnu-compiler-rt)"),
                              "mips-linux-gnu", {"runtime": "libgcc", "report": "mipsel-linux-gnu-compiler-rt"}),
    "own-report": (None, "mipsel-linux-gnu-compiler-rt",
                   {"runtime": "compiler-rt", "report": "mipsel-linux-gnu-compiler-rt"}),
    # A CPU alone, as uname -m names the machine, stands for one of its Linux processors only where their
    # reports are all alike: here aarch64-linux-musl's is made s390x's. Every processor still reads.
    "machine-unalike": (edit("aarch64-linux-musl.cmake", "set(FLTOINT_VARIANT_OF aarch64-linux-gnu)",
                             "set(FLTOINT_VARIANT_OF s390x-linux-gnu)"), "aarch64",
                        ("aarch64: the kernel's name (uname -m) of 2 processors, whose reports are not all alike: "
                         "name one of them: aarch64-linux-gnu, aarch64-linux-musl",)),
    # Defaults, and a vendor's triple.
    "defaults": (None, "x86_64-pc-linux-gnu",
                 {"processor": "x86_64-linux-gnu", "c_library": "glibc", "runtime": "libgcc", "libc": "libc.so.6",
                  "libc_package": "libc6",
                  "glibc_later": [], "cross_packages": ["g++-x86-64-linux-gnu"], "releases": ["bookworm", "trixie", "forky"]}),
}


def check_facts(opts, case):
    change, processor, want = FACTS_CASES[case]
    with tempfile.TemporaryDirectory() as tmp:
        cmake_dir = os.path.join(tmp, "cmake")
        shutil.copytree(os.path.join(opts.source, "cmake"), cmake_dir)
        # A variant's own expected report is read from there.
        shutil.copytree(os.path.join(opts.source, "tests", "expected"), os.path.join(tmp, "tests", "expected"))
        toolchains = os.path.join(cmake_dir, "toolchains")
        # A target's file by its name, a part's by its directory and name (arith/hppa.cmake).
        files = {name: open(os.path.join(toolchains, name)).read() for name in os.listdir(toolchains)}
        for kind in PART_DIRS:
            for name in os.listdir(os.path.join(cmake_dir, kind)):
                files[f"{kind}/{name}"] = open(os.path.join(cmake_dir, kind, name)).read()
        if change:
            change(files)
        for name, text in files.items():
            with open(os.path.join(cmake_dir if "/" in name else toolchains, name), "w") as f:
                f.write(text)
        done = run([opts.cmake, f"-DPROCESSOR={processor}", "-P", os.path.join(cmake_dir, "facts.cmake")])
        every = run([opts.cmake, "-P", os.path.join(cmake_dir, "facts.cmake")])
        out, err = done.stdout.decode(), done.stderr.decode(errors="replace")
        # A fault of the name alone (a tuple of the words): every processor still reads.
        name_only = isinstance(want, tuple)
        if name_only:
            want = want[0]
        if isinstance(want, str):
            message = " ".join(err.split())
            if done.returncode == 0 or (every.returncode == 0) != name_only or want not in message:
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


# --- a C library's spellings are its expected reports' ------------------------

def check_libc_facts(opts, _case):
    """Every expected report's NaN, infinity and zero lines are its C library's spellings (FLTOINT_PRINTF_NAN,
    _INF and _ZERO, sign clear and sign set), the NaN's sign by the default NaN's; and a C library that shows
    no NaN's sign (FLTOINT_PRINTF_NAN_SIGN OFF) spells both NaNs alike, one that shows it does not."""
    with open(os.path.join(opts.source, "cmake", "report-layout.json")) as f:
        cases = json.load(f)["cases"]
    problems = []
    for name, facts in sorted(every_processor(opts).items()):
        with open(facts["expected"], newline="") as f:
            lines = f.read().replace("\r\n", "\n").split("\n")
        nan = facts["printf_nan"]
        spelled = any(column not in ("", "a") for column in nan[0].split(" = "))
        if facts["printf_nan_sign"] != (nan[0] != nan[1]) and spelled:
            problems.append(f"{name}: FLTOINT_PRINTF_NAN_SIGN {facts['printf_nan_sign']}, but its NaNs are spelled {nan}")
        for case in cases:
            if case["value"] not in ("nan", "inf", "zero"):
                continue
            sign = case["negative"]
            if case["value"] == "nan":
                sign ^= int(facts["default_nan"], 16) >> 63 == 1
            want = facts[f"printf_{case['value']}"][sign]
            line = lines[case["value_line"] - 1]
            if line.split(" = ", 1)[1] != want:
                problems.append(f"{name}: line {case['value_line']} of {facts['expected']}, {line!r}, is not "
                                f"{facts['c_library']}'s {want!r} (FLTOINT_PRINTF_{case['value'].upper()})")
    if problems:
        raise Fail("; ".join(problems))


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


# --- driver: the entry point's docstring names its sub-commands and options ------

def entry_point():
    """The names that tests/probe_test.py defines: its docstring, its parser and its case lists.

    Run by its path, not imported, since it is a script and assembles its
    table from this module; under another name, so that its main stays idle."""
    return runpy.run_path(os.path.join(TESTS, "probe_test.py"), run_name="probe_test")


def check_driver(_opts, _case):
    driver = entry_point()
    doc = " ".join(driver["__doc__"].split())
    options = [o for action in driver["make_parser"]()._actions for o in action.option_strings
               if o not in ("-h", "--help")]
    unnamed = [o for o in options if not re.search(rf"{re.escape(o)}\b(?!-)", doc)]
    unnamed += [f"cases {c}" for c in driver["CASE_LISTS"] if not re.search(rf"\b{re.escape(c)}\b", doc)]
    unnamed += [c for c in ("probe_test.py cases", "probe_test.py locale-cases") if c not in doc]
    unnamed += [v for v in (TIME_SCALE,) if v not in doc]
    if unnamed:
        raise Fail(f"the driver's docstring does not name {unnamed}")


# --- tools/run-tests names each skip with its own reason ---------------------------

SKIPPING_SUITE = """
add_test(first-skip sh -c "echo 'SKIP: the first reason'; exit 77")
add_test(passes sh -c "echo ok")
add_test(second-skip sh -c "echo some output; echo 'SKIP: the second reason'; echo 'SKIP-KIND: emulator'; exit 77")
add_test(third-skip sh -c "echo 'SKIP: the third reason'; exit 77")
add_test(slowest sh -c "sleep 1")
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
        # As many tests at once as there are cores it may use: a stand-in
        # ctest says what it was asked, held to one core.
        stand_in = os.path.join(tmp, "bin")
        os.mkdir(stand_in)
        with open(os.path.join(stand_in, "ctest"), "w") as f:
            f.write('#!/bin/sh\necho "$@"\n')
        os.chmod(os.path.join(stand_in, "ctest"), 0o755)
        core = sorted(os.sched_getaffinity(0))[:1]
        one_core = run([sys.executable, tool, tmp], env={**env, "PATH": stand_in + os.pathsep + env["PATH"]},
                       preexec_fn=lambda: os.sched_setaffinity(0, core)).stdout.decode(errors="replace")
    out = result.stdout.decode(errors="replace")
    problems = []
    want_recorded = [("first-skip", ""), ("second-skip", "emulator"), ("third-skip", "")]
    if recorded != want_recorded:
        problems.append(f"Testing/skipped.json holds {recorded}, want {want_recorded}")
    if result.returncode != 0 or not out.endswith(SKIP_REPORT):
        problems.append(f"status {result.returncode}, report:\n{out[-1500:]}\nwant it to end with:\n{SKIP_REPORT}")
    if ci.returncode != 1:
        problems.append(f"with CI=true the skips give status {ci.returncode}, want 1")
    slowest = out.split("the five slowest tests:\n", 1)[-1].splitlines()[:6]
    if len(slowest) < 6 or not slowest[0].endswith(" s  slowest") or slowest[5].startswith("  "):
        problems.append(f"want the five slowest tests named, the slowest first:\n{out[-1500:]}")
    asked = one_core.split()
    if "-j" not in asked or asked[asked.index("-j") + 1:][:1] != ["1"]:
        problems.append(f"held to one core, it asks ctest for {one_core.strip()!r}, want -j 1")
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
# machine's compiler; the Debian release, or None for this machine's; the
# host that names, or None for this machine's)
OTHERS_CASES = {
    "native": (None, None, None),
    # A vendor's triple, as clang gives it: the host is still that processor.
    "foreign-host": ("aarch64-unknown-linux-gnu", "trixie", "aarch64-linux-gnu"),
    # Fedora's and Alpine's g++: another vendor, a system without its C library.
    "vendor-host": ("x86_64-redhat-linux", "trixie", "x86_64-linux-gnu"),
    "vendor-musl-host": ("x86_64-alpine-linux-musl", "trixie", "x86_64-linux-musl"),
    "bookworm": ("riscv64-linux-gnu", "bookworm", "riscv64-linux-gnu"),
    "unknown-release": (None, "sid", None),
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
    triple, release, host = OTHERS_CASES[case]
    env, host = dict(os.environ), host or opts.processor
    with tempfile.TemporaryDirectory() as tmp:
        if triple:
            compiler = os.path.join(tmp, "c++")
            with open(compiler, "w") as f:
                f.write(f"#!/bin/sh\necho {triple}\n")
            os.chmod(compiler, 0o755)
            env["CXX"] = compiler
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


def vendor_triple(processor):
    """This machine's processor as a compiler of another vendor names it: Fedora's x86_64-redhat-linux."""
    cpu, rest = processor.split("-", 1)
    return f"{cpu}-redhat-linux" if rest == "linux-gnu" else f"{cpu}-redhat-{rest}"


# A configure given -DPROCESSOR: (its options, the processor whose file it
# must take as its toolchain file, or None where it must stop; the words it
# must say). A toolchain that is not installed stops the configure in the
# processor's file, which shows that the file was taken.
NOT_BUILT = ("x86_64-w64-mingw32ucrt is not built on Debian bookworm, whose archive has no cross toolchain or C "
             "library for it (only: trixie, forky), so tools/deps cross does not install it there")
CONFIGURE_CASES = {
    # WASI's current name, as the facts read it.
    "processor": (["-DPROCESSOR=wasm32-wasip1"], "wasm32-wasi", ""),
    "processor-unknown": (["-DPROCESSOR=amd46"], None, "-DPROCESSOR=amd46: no such processor; "),
    # The UCRT's toolchain is trixie's and later: a configure as on bookworm names it so, whether it stops for
    # want of the compiler or finds one all the same.
    "release": (["-DPROCESSOR=x86_64-w64-mingw32ucrt", "-DRELEASE=bookworm"], "x86_64-w64-mingw32ucrt", NOT_BUILT),
}


def check_configure(opts, case):
    """A native configure with a compiler whose -dumpmachine names a vendor takes this machine's facts; one given
    -DPROCESSOR takes that processor's file as its toolchain file, or stops and says why."""
    if case == "vendor":
        configure_vendor(opts)
        return
    options, processor, words = CONFIGURE_CASES[case]
    with tempfile.TemporaryDirectory() as tmp:
        build = os.path.join(tmp, "build")
        done = run([opts.cmake, "-S", opts.source, "-B", build, "-G", opts.generator, "-DBUILD_TESTING=OFF"]
                   + options, timeout=limit(300))
        err = " ".join(done.stderr.decode(errors="replace").split())
        cache_file = os.path.join(build, "CMakeCache.txt")
        cache = open(cache_file).read() if os.path.exists(cache_file) else ""
        facts_file = os.path.join(build, "facts.json")
        facts = json.load(open(facts_file)) if os.path.exists(facts_file) else {}
    problems = []
    if words not in err:
        problems.append(f"it does not say {words!r}")
    if "not used by the project" in err:
        problems.append("it leaves a variable unused")
    if processor is None:
        if done.returncode == 0:
            problems.append("it does not stop")
    else:
        toolchain = os.path.join(os.path.realpath(opts.source), "cmake", "toolchains", processor + ".cmake")
        if f"CMAKE_TOOLCHAIN_FILE:FILEPATH={toolchain}\n" not in cache:
            problems.append(f"its toolchain file is not {toolchain}")
        if done.returncode == 0 and facts.get("processor") != processor:
            problems.append(f"it builds for {facts.get('processor')!r}")
        if done.returncode != 0 and f"cmake/toolchains/{processor}.cmake" not in err:
            problems.append("it stops before the processor's file")
        if processor == "x86_64-w64-mingw32ucrt" and "tools/deps cross installs it" in err:
            problems.append("it says that tools/deps cross installs it")
    if problems:
        raise Fail(f"{' '.join(options)}: status {done.returncode}, " + "; ".join(problems) + f": {err[-2000:]}")


def configure_vendor(opts):
    compiler = need(opts.compiler or "g++")
    triple = vendor_triple(opts.processor)
    with tempfile.TemporaryDirectory() as tmp:
        wrapper = os.path.join(tmp, "c++")
        with open(wrapper, "w") as f:
            f.write(f'#!/bin/sh\n[ "$*" = -dumpmachine ] && exec echo {triple}\nexec {compiler} "$@"\n')
        os.chmod(wrapper, 0o755)
        build = os.path.join(tmp, "build")
        done = run([opts.cmake, "-S", opts.source, "-B", build, "-G", opts.generator, "-DBUILD_TESTING=OFF",
                    f"-DCMAKE_CXX_COMPILER={wrapper}"], timeout=limit(300))
        err = " ".join(done.stderr.decode(errors="replace").split())
        facts_file = os.path.join(build, "facts.json")
        facts = json.load(open(facts_file)) if os.path.exists(facts_file) else {}
        if done.returncode != 0 or "No processor file" in err or facts.get("processor") != opts.processor:
            raise Fail(f"configured with a compiler for {triple}: status {done.returncode}, processor "
                       f"{facts.get('processor')!r}, want {opts.processor}: {err[-1500:]}")


# name: (how the table changes, words configure must print or stop with, a test the suite must not have)
WHERE_CASES = {
    # newlib-nano's boards leave out default-nan, saying why.
    "left-out": (None, "default-nan: newlib-nano's printf writes no long long", "default-nan"),
    "unlisted": (lambda t: t["none"]["runs"].remove({"name": "exit-status"}),
                 "registers exit-status, which tests/where.json does not name for the none suite", None),
    "unregistered": (lambda t: t["none"]["runs"].append({"name": "memcheck"}),
                     "names memcheck for the none suite, which tests/board.cmake does not register", None),
}


# What the where.* cases' script stands in for: the board's suite as tests/board.cmake registers it, each test's
# name said in place of registering it.
WHERE_SCRIPT = """cmake_minimum_required(VERSION 3.25)
include({source}/cmake/facts.cmake)
fltoint_read(cortex-m3-newlib-nano)
set(processor ${{FLTOINT_PROCESSOR}})
set(CMAKE_CROSSCOMPILING ON)
function(probe_test name)
  message(STATUS "registered: ${{name}}")
endfunction()
function(build_cell family cell)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "REGISTER" "")
  cmake_language(CALL ${{arg_REGISTER}} build.${{family}}-${{cell}} build)
endfunction()
include({tests}/where.cmake)
include({tests}/board.cmake)
suite_tests_done()
"""


def check_where(opts, case):
    """A board's suite, registered from a copy of the tests whose table of where tests run is changed."""
    change, words, absent = WHERE_CASES[case]
    with tempfile.TemporaryDirectory() as tmp:
        tests = os.path.join(tmp, "tests")
        shutil.copytree(os.path.join(opts.source, "tests"), tests, ignore=shutil.ignore_patterns("checks", "expected"))
        table_path = os.path.join(tests, "where.json")
        with open(table_path) as f:
            table = json.load(f)
        if change:
            change(table["suites"])
        with open(table_path, "w") as f:
            json.dump(table, f)
        script = os.path.join(tmp, "where.cmake")
        with open(script, "w") as f:
            f.write(WHERE_SCRIPT.format(source=opts.source, tests=tests))
        done = run([opts.cmake, "-P", script])
        said = " ".join((done.stdout + done.stderr).decode(errors="replace").split())
        if words not in said or (done.returncode == 0) != (absent is not None):
            raise Fail(f"{case}: status {done.returncode}, want it to say {words!r}: {said[-1500:]}")
        if absent and (f"registered: {absent} " in said + " " or "registered: report " not in said):
            raise Fail(f"{case}: the board's suite has {absent}, or no report: {said[-1500:]}")


# name: (a change to the copied source, made once the check's data is built, and what the data must then hold)
DATA_CASES = {
    # A file renamed keeps its time: the list of files still says it changed.
    "renamed": (lambda src: [os.rename(os.path.join(src, *a), os.path.join(src, *b)) for a, b in (
        (("cmake", "toolchains", "sh4-linux-gnu.cmake"), ("cmake", "toolchains", "sh4eb-linux-gnu.cmake")),
        (("tests", "expected", "sh4-linux-gnu.txt"), ("tests", "expected", "sh4eb-linux-gnu.txt")))],
                '.name = "sh4eb-linux-gnu"'),
    # A part's fact reaches the check.
    "part-edited": (lambda src: edit_file(os.path.join(src, "cmake", "arith", "sh4.cmake"),
                                          '"libgcc `__fixdfdi`, on FTRC"', '"libgcc `__fixdfdi`, on FTRC.L"'),
                    "on FTRC.L"),
}


def edit_file(path, old, new):
    with open(path) as f:
        text = f.read()
    if old not in text:
        raise Fail(f"{path} holds no {old!r} to change")
    with open(path, "w") as f:
        f.write(text.replace(old, new))


def check_data(opts, case):
    """The check's data is made again when what it is made from changes, in a tree built before."""
    change, want = DATA_CASES[case]
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "source")
        shutil.copytree(opts.source, source, ignore=shutil.ignore_patterns(".git", "build*", ".deps"))
        build = os.path.join(tmp, "build")
        steps = [[opts.cmake, "-S", source, "-B", build, "-G", opts.generator, "-DBUILD_TESTING=OFF"],
                 [opts.cmake, "--build", build, "--target", "fltoint-check-data"]]
        for step in steps:
            expect(run(step, timeout=limit(300)), 0, stdout=None, stderr=None)
        change(source)
        expect(run(steps[1], timeout=limit(300)), 0, stdout=None, stderr=None)
        with open(os.path.join(build, "fltoint-check-data.h")) as f:
            if want not in f.read():
                raise Fail(f"{case}: the check's data, built again, holds no {want!r}")


def deps(opts, *args):
    done = run(["sh", os.path.join(opts.source, "tools", "deps")] + list(args))
    if done.returncode != 0:
        raise Fail(f"tools/deps {' '.join(args)}: status {done.returncode}: {done.stderr.decode(errors='replace')}")
    return done.stdout.decode().split()


# clang -dumpversion of Debian 12's clang and of Debian 13's: the runtime's
# package is named after the major version alone.
CLANG_RUNTIMES = {"14.0.6": "libclang-rt-14-dev", "19.1.7": "libclang-rt-19-dev", "21": "libclang-rt-21-dev"}
DEPS_STEPS = ["build", "test", "cross", "bench", "roots"]
# Each release's clang, whose runtime package holds compiler-rt's builtins.
RELEASE_CLANG = {"bookworm": "14.0.6", "trixie": "19.1.7"}


def unknown_to_apt(packages):
    """The packages (an architecture's, too) that this machine's apt has never heard of. One of an
    architecture that dpkg has not been given (wine32:i386 before tools/deps adds i386) is one apt
    cannot know yet, and is left out."""
    apt_cache = need("apt-cache")
    dpkg = need("dpkg")
    architectures = set(run([dpkg, "--print-foreign-architectures"]).stdout.decode().split()) | \
        {run([dpkg, "--print-architecture"]).stdout.decode().strip()}
    names = sorted({p.split(":")[0] for p in packages if ":" not in p or p.split(":")[1] in architectures})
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
            if facts["runtime"] == "compiler-rt":
                want.add(f"{CLANG_RUNTIMES[RELEASE_CLANG[release]]}:{facts['debian_arch']}")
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


# A --shard that names no shard, refused as a usage error.
BAD_SHARDS = ["0/2", "3/2", "x/y", "1/0", "2", "1/2/3", ""]
# A suite's line as it ends: its tree, what its tests gave, its seconds, the suites left.
PROGRESS = r"^cross-suites: (\S+): (.*) in \d+ s; (\d+) left$"


def shard_parts(tool, shard):
    """A shard's parts by --shard K/N --list: (status, [(release, name, seconds)])."""
    done = run(["bash", tool, "--shard", shard, "--list"])
    parts = [line.split() for line in done.stdout.decode().splitlines()]
    if not all(len(part) == 3 and part[2].isdigit() for part in parts):
        raise Fail(f"tools/cross-suites --shard {shard} --list: lines not 'RELEASE NAME SECONDS': {parts[:5]}")
    return done.returncode, [(release, name, int(sec)) for release, name, sec in parts]


def check_shards(opts, tool, facts):
    """CI dealt into 1 to 4 shards: each part of both releases in exactly one, the shards' seconds
    within the greedy bound, the same by any tree's last run, and no shard for a bad --shard."""
    this = this_release()
    other = "trixie" if this == "bookworm" else "bookworm"
    whole = {(this, "test"), (this, "clang"), (this, "clang-aarch64-linux-gnu"), (other, "commands")}
    whole |= {(this, p) for p in facts} | {(other, p) for p in others(opts, other)[0]}
    problems = []
    for n in range(1, 5):
        shards = [shard_parts(tool, f"{k}/{n}") for k in range(1, n + 1)]
        if any(status != 0 for status, _ in shards):
            problems.append(f"--shard K/{n} --list: status {[status for status, _ in shards]}")
            continue
        dealt = [(r, name) for _, parts in shards for r, name, _ in parts]
        twice = sorted({d for d in dealt if dealt.count(d) > 1})
        if twice or set(dealt) != whole:
            problems.append(f"{n} shards: deal {twice} more than once, {sorted(whole - set(dealt))} to none, "
                            f"{sorted(set(dealt) - whole)} beyond CI's whole run")
        loads = [sum(sec for _, _, sec in parts) for _, parts in shards]
        seconds = [sec for _, parts in shards for _, _, sec in parts]
        if seconds and max(loads) > sum(seconds) / n + max(seconds):
            problems.append(f"{n} shards: seconds {loads}, the most beyond {sum(seconds)}/{n} + the longest part, "
                            f"{max(seconds)}")
    # Dealt by the table alone: a tree's last run here changes no shard.
    with tempfile.TemporaryDirectory() as tmp:
        os.mkdir(os.path.join(tmp, "tools"))
        for name in ("cross-suites", "suite-seconds"):
            shutil.copy(os.path.join(opts.source, "tools", name), os.path.join(tmp, "tools"))
        for name in ("cmake", "tests"):
            os.symlink(os.path.join(opts.source, name), os.path.join(tmp, name))
        costs = os.path.join(tmp, f"build-{facts[-1]}", "Testing", "Temporary")
        os.makedirs(costs)
        with open(os.path.join(costs, "CTestCostData.txt"), "w") as f:
            f.write("report 1 5000\n---\n")
        copy = os.path.join(tmp, "tools", "cross-suites")
        for k in range(1, 4):
            if shard_parts(copy, f"{k}/3") != shard_parts(tool, f"{k}/3"):
                problems.append(f"--shard {k}/3: another shard when build-{facts[-1]} last took 5000 s")
    for bad in BAD_SHARDS:
        status, parts = shard_parts(tool, bad)
        if status != 2 or parts:
            problems.append(f"--shard {bad!r}: status {status}, {len(parts)} parts, want status 2 and none")
    # .ci/run deals by the tool, and refuses as it does.
    ci = os.path.join(opts.source, ".ci", "run")
    listed = run(["bash", ci, "--shard", "2/3", "--list"])
    if listed.returncode != 0 or listed.stdout != run(["bash", tool, "--shard", "2/3", "--list"]).stdout:
        problems.append(f".ci/run --shard 2/3 --list: status {listed.returncode}, not the tool's shard")
    refused = run(["bash", ci, "--shard", "3/2", "--list"])
    if refused.returncode != 2 or refused.stdout:
        problems.append(f".ci/run --shard 3/2 --list: status {refused.returncode}, want 2")
    return problems


def check_cross_suites(opts, _case):
    tool = os.path.join(opts.source, "tools", "cross-suites")
    listed = run(["bash", tool, "--list"])
    facts, _err = others(opts)
    got = listed.stdout.decode().split()
    if listed.returncode != 0 or not facts or sorted(got) != sorted(facts):
        raise Fail(f"tools/cross-suites --list: status {listed.returncode}, {got}, want the facts' {facts}")
    # The longest first: by a tree's last run, else by the table, else last.
    with tempfile.TemporaryDirectory() as tmp:
        os.mkdir(os.path.join(tmp, "tools"))
        shutil.copy(tool, os.path.join(tmp, "tools"))
        with open(os.path.join(tmp, "tools", "suite-seconds"), "w") as f:
            f.write("# seconds\nfast 10\nslow 30\nlast-run 20\n")
        costs = os.path.join(tmp, "build-last-run", "Testing", "Temporary")
        os.makedirs(costs)
        with open(os.path.join(costs, "CTestCostData.txt"), "w") as f:
            f.write("report 1 30.5\nbuild.gcc-O2 2 19.5\n---\n")
        named = run(["bash", os.path.join(tmp, "tools", "cross-suites"), "--list",
                     "unknown", "fast", "slow", "last-run"]).stdout.decode().split()
    problems = check_shards(opts, tool, facts)
    if named != ["last-run", "slow", "fast", "unknown"]:
        problems.append(f"--list names {named}, want the longest first: ['last-run', 'slow', 'fast', 'unknown']")
    # Of clang, only what clang builds.
    clang = run(["bash", tool, "--list", "--compiler", "clang++"]).stdout.decode().split()
    of_clang = [p for p in facts if every_processor(opts)[p]["clang"]]
    if not of_clang or sorted(clang) != sorted(of_clang):
        problems.append(f"--list --compiler clang++ names {clang}, want the processors clang builds: {of_clang}")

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
                # What CTest says at the end: riscv64's suite fails one test of two.
                if stand_in.endswith("run-tests"):
                    f.write('case "$1" in *riscv64*) echo "50% tests passed, 1 tests failed out of 2"; exit 8 ;; esac\n'
                            'echo "100% tests passed, 0 tests failed out of 3"\n')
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
                f"-DCMAKE_CXX_COMPILER=clang++ -DFLTOINT_HOST_CHECK_TREE={tmp}/build-host-check",
                f"cmake --build {tree}", f"run-tests {tree} -j 1"]
        logged = os.path.isfile(os.path.join(tmp, f"{tree}.log"))
        out = ran.stdout.decode(errors="replace")
        if ran.returncode != 0 or said != want or not logged or \
                [m.groups() for m in re.finditer(PROGRESS, out, re.M)] != [("clang-aarch64-linux-gnu", "3/3 passed", "0")]:
            problems.append(f"--compiler clang++ aarch64-linux-gnu: status {ran.returncode}, ran {said}, want {want}, "
                            f"its log {'in' if logged else 'not in'} {tree}.log, "
                            f"want only 'cross-suites: clang-aarch64-linux-gnu: 3/3 passed in N s; 0 left': {out[-1000:]}")
        # Two suites, one failing: a line as each ends, then the failed one's log alone.
        ran = run(["bash", os.path.join(tmp, "tools", "cross-suites"), "aarch64-linux-gnu", "riscv64-linux-gnu"],
                  env=env)
        out = ran.stdout.decode(errors="replace")
        lines = sorted((m[1], m[2], m[3]) for m in re.finditer(PROGRESS, out, re.M))
        left = [m[3] for m in re.finditer(PROGRESS, out, re.M)]
        want = [("aarch64-linux-gnu", "3/3 passed"), ("riscv64-linux-gnu", "1 failed of 2")]
        if ran.returncode != 1 or [line[:2] for line in lines] != want or left != ["1", "0"] or \
                "== riscv64-linux-gnu\n" not in out or "== aarch64-linux-gnu\n" in out:
            problems.append(f"aarch64-linux-gnu riscv64-linux-gnu, the second failing: status {ran.returncode}, "
                            f"want 1, a line as each ends ({want}, 1 then 0 left) and riscv64's log alone: "
                            f"{out[-1500:]}")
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


CHECKS = {
    "run-tests": (check_run_tests, [None]),
    "driver": (check_driver, [None]),
    "facts": (check_facts, list(FACTS_CASES)),
    "personality": (check_personality, [None]),
    "libc-facts": (check_libc_facts, [None]),
    "others": (check_others, list(OTHERS_CASES)),
    "where": (check_where, list(WHERE_CASES)),
    "check-data": (check_data, list(DATA_CASES)),
    "configure": (check_configure, ["vendor"] + list(CONFIGURE_CASES)),
    "deps": (check_deps, ["clang-runtime", "steps", "releases"]),
    "cross-suites": (check_cross_suites, [None]),
    "judge-skips": (check_judge_skips, list(JUDGE_CASES)),
}
