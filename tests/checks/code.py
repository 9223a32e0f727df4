"""The built code: the conversion the compiler's own cast reaches, the divisions and conversions
of the probe's main, what the conversion is done by, the Debian baseline."""

import os
import re
import shutil
import tempfile

from .common import TESTS, Fail, compiler_cmd, limit, need, run


# --- conversion: the probe's conversion is the compiler's own cast's --------------
def disassembly(opts, tmp, fixture, function):
    """Mnemonics and called routines of one function of a fixture, built at -O2 for the target."""
    obj = os.path.join(tmp, fixture + ".o")
    built = run(compiler_cmd(opts) + ["-O2", "-c"] + opts.facts["baseline_flags"] +
                [os.path.join(TESTS, "fixtures", fixture + ".cpp"), "-o", obj])
    if built.returncode != 0:
        raise Fail(f"{fixture}.cpp did not build for {opts.processor}: " + built.stderr.decode(errors="replace"))
    listing = run([need(opts.objdump), "-dr", obj]).stdout.decode()
    # ELFv1 names the code of a function with a leading dot, 32-bit Windows
    # with an underscore; llvm-objdump puts a blank line after a WebAssembly
    # function's name.
    body = re.search(rf"^[0-9a-f]+ <[._]?{function}>:\n\n?(.*?)(?:\n\n|\Z)", listing, re.M | re.S)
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
    # For WASI clang names a main without parameters __original_main (14) or
    # __main_void (later), and makes main a caller of it; 32-bit Windows
    # names C functions with a leading underscore.
    every = functions(listing)
    names = [name for _, name, _ in every]
    name = next((n for n in ("__original_main", "__main_void", "_main") if n in names), "main")
    mains = [lines for _, n, lines in every if n == name]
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


def encodings(lines):
    """Each instruction's (or datum's) offset from the first and its bytes, as objdump shows them, of a
    function's lines; and the offsets where an object file's relocations leave its bytes to the linker."""
    code, relocated, start = {}, set(), None
    for line in lines:
        relocation = re.match(r"\s+([0-9a-f]+):\s+R_\w+", line)
        encoded = re.match(r"\s*([0-9a-f]+):[ \t]([^\t]*)\t", line)
        if relocation:
            relocated.add(int(relocation.group(1), 16))
        elif encoded:
            address = int(encoded.group(1), 16)
            start = address if start is None else start
            code[address] = encoded.group(2).replace(" ", "")
    return {a - start: b for a, b in code.items()}, {a - start for a in relocated} if start is not None else set()


def check_runtime(opts, routine, reached):
    """A routine from compiler-rt's builtins, as linked into the probe, is that archive's code.

    Every function it reaches is one of the archive's, with the archive's bytes
    at every offset but where a relocation of the archive's object leaves them
    to the linker (a call's target, the GOT's offset; MIPS's JALR, which GNU ld
    turns into BAL where the callee is in reach). libgcc's routines of the same names are other code."""
    archive = opts.facts["build"]["runtime_archive"]
    objdump = need(opts.objdump)
    own = {}
    # -z: a run of zero bytes (MIPS's NOP) shown as it is, not as "...".
    for _, name, lines in functions(run([objdump, "-drz", archive]).stdout.decode(errors="replace")):
        own.setdefault(name, lines)
    listing = run([objdump, "-dz", opts.probe]).stdout.decode(errors="replace")
    linked = {name: lines for _, name, lines in functions(listing)}
    where = f"{opts.processor}: {routine} as linked into {opts.probe}"
    for name in sorted(reached):
        if name not in linked:
            continue  # an alias of a function already compared
        if name not in own:
            raise Fail(f"{where} reaches {name}, which compiler-rt's archive {archive} does not define")
        want, relocated = encodings(own[name])
        got, _ = encodings(linked[name])
        # The linker may pad the function's end for the next one's alignment.
        differ = sorted(o for o in want if o not in relocated and want[o] != got.get(o))
        if differ:
            raise Fail(f"{where}: {name} is not the code of compiler-rt's archive {archive}: at +{differ[0]:#x} "
                       f"it holds {got.get(differ[0])}, the archive {want.get(differ[0])}\nlinked:\n"
                       + "\n".join(linked[name]) + "\narchive:\n" + "\n".join(own[name]))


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
    # A routine is the runtime's that the processor links.
    runtime = opts.facts["runtime"]
    if head.startswith("`") and parts[0].split()[0] != runtime:
        raise Fail(f"{where} names {parts[0].split()[0]} first, but the processor links {runtime} "
                   f"(FLTOINT_RUNTIME)")
    if runtime == "compiler-rt":
        check_runtime(opts, head.strip("`"), routine_code(opts, head.strip("`"))[1])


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
        done = run(configure, timeout=limit(300))
        if done.returncode != 0:
            raise Fail(f"configure failed: {done.stderr.decode(errors='replace')[-2000:]}")
        outcomes[baseline] = run([opts.cmake, "--build", work, "--target", "fltoint-beyond-baseline"],
                                 timeout=limit(300))
    held, free = outcomes["ON"], outcomes["OFF"]
    said = (held.stdout + held.stderr).decode(errors="replace")
    if free.returncode != 0:
        raise Fail(f"with {flags} and no baseline, {insn!r} does not build, so it shows nothing: "
                   f"{(free.stdout + free.stderr).decode(errors='replace')[-1500:]}")
    # GNU as refuses the instruction, or the later processor's code as a whole.
    if held.returncode == 0 or "Assembler messages:" not in said or "Error:" not in said:
        raise Fail(f"with {flags}, the build took {insn!r}, which the processor's Debian baseline lacks "
                   f"(status {held.returncode}): {said[-1500:]}")


CHECKS = {
    "conversion": (check_conversion, [None]),
    "run-time": (check_run_time, [None]),
    "done-by": (check_done_by, [None]),
    "baseline": (check_baseline, [None]),
}
