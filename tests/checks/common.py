"""What the checks share: their outcomes, running a program, the expected report, the build's
facts, and what more than one section checks of the probes it builds."""

import fnmatch
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

# The tests' own directory, above this package: the fixtures, the captures.
TESTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SKIP = 77
# A command's limit, in seconds at a scale of 1 (see limit): long enough for
# any run on a machine as fast as the reference, so that it stops a hang only.
TIMEOUT = 60
# Set by the caller, the factor of every limit; unset, the driver measures one.
TIME_SCALE = "FLTOINT_TIME_SCALE"
# A fixed piece of interpreted work (WORK_STEPS steps of a loop) takes about
# 1.2 ms on an idle x86-64 machine (the median of three); twice that is the
# reference, so a busy native machine keeps its limits, and a Debian root of
# another architecture under qemu-user, where the interpreter itself is
# emulated, gets its slowdown. Measured in the driver's own process: every
# test pays for it, so it costs a few milliseconds, not a process start.
WORK_STEPS = 20000
REFERENCE_WORK = 0.0025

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
with open(os.path.join(TESTS, "..", "cmake", "report-layout.json")) as f:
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


_time_scale = None
_time_scale_lock = threading.Lock()


def time_scale():
    """The factor of every limit: FLTOINT_TIME_SCALE, or, where that is unset, how much slower than the
    reference this machine does a fixed piece of work, never less than 1; measured once per driver run."""
    global _time_scale
    # Checks run commands from several threads; the first to ask measures.
    with _time_scale_lock:
        if _time_scale is None:
            given = os.environ.get(TIME_SCALE, "")
            if given:
                try:
                    scale = float(given)
                except ValueError:
                    scale = 0.0
                if not 0 < scale < float("inf"):
                    raise Fail(f"{TIME_SCALE}={given!r}: want a positive number, the factor of every time limit")
            else:
                took = []
                for _ in range(3):
                    started, total = time.perf_counter(), 0
                    for step in range(WORK_STEPS):
                        total += step * step
                    took.append(time.perf_counter() - started)
                scale = max(1.0, sorted(took)[1] / REFERENCE_WORK)
            _time_scale = scale
        return _time_scale


def limit(seconds):
    """A limit of seconds, scaled to this machine. It stops a hang and is no speed test: a slow
    machine, or a busy one, must not fail a check that would pass given time."""
    return seconds * time_scale()


def run(cmd, **kw):
    kw.setdefault("stdout", subprocess.PIPE)
    kw.setdefault("stderr", subprocess.PIPE)
    kw.setdefault("stdin", subprocess.DEVNULL)
    kw.setdefault("timeout", limit(TIMEOUT))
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
    lines = opts.expected_bytes.decode().split("\n")
    found = {}
    for d in recorded:
        n = d["line"]
        where = f"{opts.deviations}, line {n} of the report"
        if lines[n - 1] != d["manual"]:
            raise Fail(f"{where}: its manual's text {d['manual']!r} is not the expected line {lines[n - 1]!r}")
        if d["emulated"] == d["manual"]:
            raise Fail(f"{where}: the emulated text is the manual's, so it is no deviation")
        if not d["why"]:
            raise Fail(f"{where}: says not why the emulator differs")
        found[n] = (d["manual"], d["emulated"])
    return found


def expected_report(opts):
    """The expected report; under emulation, with the emulator's known deviations in place, and
    where the engine's host gives a NaN's sign, with the NaN lines of this host."""
    lines = opts.expected_bytes.decode().split("\n")
    for n, (_manual, emulated) in deviations(opts).items():
        lines[n - 1] = emulated
    if host_nan_differs(opts):
        for case in CASES:
            if case["value"] == "nan":
                n = case["value_line"]
                label, *columns = lines[n - 1].split(" = ")
                lines[n - 1] = " = ".join([label] + [c[1:] if c.startswith("-") else "-" + c for c in columns])
    return "\n".join(lines).encode()


def host_processor(opts):
    """This machine's processor's facts, as the one reader names it: the C++ compiler's target (the
    userland's, never the kernel's)."""
    if not hasattr(opts, "host"):
        done = run([opts.cmake, "-DPROCESSOR=host", "-P", os.path.join(opts.source, "cmake", "facts.cmake")])
        if done.returncode != 0:
            raise Fail("cmake -DPROCESSOR=host -P cmake/facts.cmake failed, so this machine's processor is not "
                       "known: " + done.stderr.decode(errors="replace")[-1500:])
        opts.host = json.loads(done.stdout)
    return opts.host


def host_default_nan(opts):
    """Where WebAssembly's engine runs: 0/0 there is the host processor's default NaN, by its facts."""
    return int(host_processor(opts)["default_nan"], 16)


def host_nan_differs(opts):
    """Whether this host's default NaN has the other sign than the one the expected report was written for."""
    if opts.facts["system"] != "wasi":
        return False
    return host_default_nan(opts) >> 63 != int(opts.facts["default_nan"], 16) >> 63


def leb128(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def wasm_imports(path):
    """The (module, name, kind) of each import of a WebAssembly module, from its import section."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\0asm\1\0\0\0":
        raise Fail(f"{path} is no WebAssembly module of version 1")
    at, imports = 8, []
    while at < len(data):
        section, at = data[at], at + 1
        size, at = leb128(data, at)
        end = at + size
        if section == 2:
            count, at = leb128(data, at)
            for _ in range(count):
                names = []
                for _ in range(2):
                    length, at = leb128(data, at)
                    names.append(data[at:at + length].decode())
                    at += length
                kind, at = data[at], at + 1
                # The import's description: a type index, a table, a memory or a global.
                if kind == 0:
                    _, at = leb128(data, at)
                elif kind == 1:
                    at += 1
                    flags, at = leb128(data, at)
                    _, at = leb128(data, at)
                    if flags & 1:
                        _, at = leb128(data, at)
                elif kind == 2:
                    flags, at = leb128(data, at)
                    _, at = leb128(data, at)
                    if flags & 1:
                        _, at = leb128(data, at)
                else:
                    at += 2
                imports.append((names[0], names[1], ("func", "table", "memory", "global")[kind]))
        at = end
    return imports


def check_wasm_linkage_of(path, opts):
    """A module imports the functions of its C library's module (WASI's, FLTOINT_LIBC) alone, nothing
    of a loader or another library's, fd_write among them, through which printf writes."""
    imports = wasm_imports(path)
    problems = [f"imports {kind} {module}.{name}" for module, name, kind in imports
                if module != opts.libc or kind != "func"]
    if not any(name == "fd_write" for _, name, _ in imports):
        problems.append(f"does not import {opts.libc}.fd_write, through which {opts.c_library}'s stdio writes")
    if problems:
        raise Fail(f"{path}: " + "; ".join(problems) + f"; want only {opts.libc}'s functions")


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


def take_facts(opts):
    """Every fact a check needs, from the one file the build wrote."""
    with open(opts.facts) as f:
        facts = json.load(f)
    build = facts["build"]
    opts.facts = facts
    opts.processor = facts["processor"]
    opts.expected = facts["expected"]
    with open(opts.expected, "rb") as f:
        opts.expected_bytes = f.read()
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
    opts.clang_header_flags = build.get("clang_header_flags", [])
    # A Windows program's file ends in .exe.
    opts.exe_suffix = build.get("executable_suffix", "")


# --- shared by the report's checks and the builds' ---------------------------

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


def check_board_linkage_of(path, opts):
    """A board's probe: static, no loader and no dynamic section, the C library's printf linked in."""
    readelf = need("readelf")
    headers = run([readelf, "-W", "-l", "-S", path]).stdout.decode()
    problems = [f"has {what}" for what in ("INTERP", "DYNAMIC", ".dynamic", ".interp") if
                re.search(rf"^\s+(?:\[\s*\d+\]\s+)?{re.escape(what)}\s", headers, re.M)]
    symbols = run([readelf, "-W", "-s", path]).stdout.decode()
    defined = set(re.findall(r"\s(?:FUNC|NOTYPE)\s+\w+\s+\w+\s+\d+\s+(\S+)$", symbols, re.M))
    # printf, and a symbol that only the C library's own printf defines (FLTOINT_PRINTF_LINKED).
    want = ["printf", opts.facts["printf_linked"]]
    problems += [f"defines no {name} ({opts.facts['c_library']})" for name in want if name not in defined]
    if "RUNPATH" in run([readelf, "-W", "-d", path]).stdout.decode():
        problems.append("has a RUNPATH")
    if problems:
        raise Fail(f"{path}: " + "; ".join(problems))


# The DLLs a Windows program must never import: the C++ runtime's, libgcc's
# and the POSIX threads' that mingw-w64's posix thread model brings.
FORBIDDEN_DLLS = re.compile(r"libstdc\+\+|libgcc|libwinpthread", re.I)


def check_pe_linkage_of(path, opts):
    """A Windows program: it imports only the DLLs its facts allow, the C runtime's among them, and the
    printf of its C library: msvcrt.dll's or the UCRT's own, or mingw-w64's linked in."""
    listing = run([need(opts.objdump), "-p", path]).stdout.decode(errors="replace")
    # Each DLL and the names it gives the program, from the import table.
    imports, current = {}, None
    for line in listing.splitlines():
        dll = re.match(r"\s*DLL Name: (\S+)", line)
        if dll:
            current = imports.setdefault(dll.group(1), [])
            continue
        # binutils 2.40 gives the hint alone after the address, 2.44 an
        # ordinal, "<none>", before it.
        name = re.match(r"\s+[0-9a-f]+\s+(?:(?:<none>|[0-9a-f]+)\s+)*([A-Za-z_]\w*)$", line)
        if name and current is not None:
            current.append(name.group(1))
        elif not line.strip():
            current = None
    problems = []
    if not imports:
        problems.append("has no import table")
    allowed = opts.facts["pe_imports"]
    for dll in imports:
        if FORBIDDEN_DLLS.search(dll) or not any(fnmatch.fnmatch(dll.lower(), p.lower()) for p in allowed):
            problems.append(f"imports {dll}, which is none of {allowed}")
    # The C runtime's DLLs (FLTOINT_LIBC_DLLS): the UCRT's API sets besides ucrtbase.dll.
    runtime = [dll for dll in imports if any(fnmatch.fnmatch(dll.lower(), p.lower()) for p in opts.facts["libc_dlls"])]
    if not runtime:
        problems.append(f"imports nothing of its C runtime {opts.libc}: {sorted(imports)}")
    printf = [dll for dll in runtime if "printf" in imports[dll]
              or "__stdio_common_vfprintf" in imports[dll]]
    symbols = run([need(opts.objdump), "-t", path]).stdout.decode(errors="replace")
    # A printf linked in is named by its own code's symbol (FLTOINT_PRINTF_LINKED); any other
    # Windows C library's such printf must be absent where the runtime's writes the report.
    linked = opts.facts["printf_linked"]
    others = {p["printf_linked"] for p in every_processor(opts).values() if p["system"] == "windows"} - {linked, ""}
    defined = lambda name: re.search(rf"\s_?{re.escape(name)}$", symbols, re.M) is not None
    if linked:
        if not defined(linked):
            problems.append(f"has not {opts.c_library}'s printf ({linked}) linked in")
    else:
        problems += [f"has {name} linked in, another C library's printf, not {opts.libc}'s alone"
                     for name in sorted(others) if defined(name)]
        if not printf:
            problems.append(f"imports no printf from its C runtime {opts.libc}")
    if problems:
        raise Fail(f"{path}: " + "; ".join(problems))


# The C library's one data object that the report needs: the stream that
# setvbuf, fflush and ferror take. The loader looks up each data object an
# executable names at every start (a copy relocation, or a GOT entry), before
# main, so another one (stderr, for a message that only a failure prints)
# would be a cost of the failure path paid by every run.
SUCCESS_DATA = {"stdout"}


def data_imports(readelf, path):
    """The data objects of other objects that an executable names: those copied into it, and those it
    reaches undefined, through its GOT."""
    relocations = run([readelf, "-W", "-r", path]).stdout.decode()
    copied = re.findall(r"\sR_\w+_COPY\s+[0-9a-f]+\s+([A-Za-z_]\w*)", relocations)
    symbols = run([readelf, "-W", "--dyn-syms", path]).stdout.decode()
    undefined = re.findall(r"^\s*\d+:\s+[0-9a-f]+\s+\d+\s+(?:OBJECT|TLS)\s+\w+\s+\w+\s+UND\s+([A-Za-z_]\w*)",
                           symbols, re.M)
    return set(copied) | set(undefined)


def check_linkage_of(path, opts, runpath=None):
    if opts.facts["system"] == "none":
        check_board_linkage_of(path, opts)
        return
    if opts.facts["system"] == "wasi":
        check_wasm_linkage_of(path, opts)
        return
    if opts.facts["system"] == "windows":
        check_pe_linkage_of(path, opts)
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
    beyond = sorted(data_imports(readelf, path) - SUCCESS_DATA)
    if beyond:
        problems.append(f"names the data objects {beyond}, which the loader resolves at every start; "
                        f"the report needs only {sorted(SUCCESS_DATA)}")

    symbols = run([readelf, "-W", "--dyn-syms", path]).stdout.decode()
    if not opts.glibc:
        # No symbol versions where its C library's part says it has none
        # (an empty FLTOINT_GLIBC): an import that names one is of another C library.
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


# --- the sanitizers, in the builds of the probe and of the check ---------------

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


# --- the compiler of a check, and every processor's facts ----------------------

def compiler_cmd(opts):
    """The compiler of a check, aimed at the target processor and its ABI."""
    compiler = [need(opts.compiler), "-std=c++20"] + opts.abi_flag
    if opts.triple and "clang" in os.path.basename(opts.compiler):
        # The cross compiler's triple, with the ABI flags above: clang then
        # finds the same binutils and sysroot as g++.
        compiler.append(f"--target={opts.triple}")
        if opts.gcc_root:
            compiler.append(f"--gcc-toolchain={opts.gcc_root}")
        compiler += opts.clang_header_flags
    return compiler


def every_processor(opts):
    """Every processor's facts, from the one reader."""
    if not hasattr(opts, "every"):
        done = run([opts.cmake, "-P", os.path.join(opts.source, "cmake", "facts.cmake")])
        if done.returncode != 0:
            raise Fail("cmake -P cmake/facts.cmake failed: " + done.stderr.decode(errors="replace"))
        opts.every = {p["processor"]: p for p in json.loads(done.stdout)["processors"]}
    return opts.every
