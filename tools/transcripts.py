"""The transcripts of fltoint-check in README.md and the manual pages, rerun.

A transcript is a shell command line starting with "$ " whose command runs
fltoint-check, followed by its output up to the next "$ " line or the end of
its block: in README.md a ``` block, in a manual page the lines between .nf
and .fi (the command line plain or as '.B "$ ..."').

Each is rerun by the check program given, with the transcript's arguments,
from the top of the tree (so that the file names it prints are the
transcript's), its standard output and standard error in one stream, as a
terminal shows them: the check flushes its output before each message. Its
input is what the transcript feeds it:

  fltoint-check FILE, < FILE, cat FILE |    that file
  build-<processor>/fltoint |               that processor's expected report,
                                            with its recorded deviations where
                                            the probe runs under an emulator
                                            (qemu-...), so none is needed
  build/fltoint |                           the probe beside the check program,
                                            run

Anything else (more stages, other redirections, another feeding program)
fails the docs check: a transcript it cannot rerun is one nobody checks.
"""
import json
import re
import shlex
import subprocess
from pathlib import Path

CHECK = "fltoint-check"
PROBE = "fltoint"


class Unrunnable(Exception):
    pass


def roff_text(line):
    """What a manual page's text line shows, for the escapes its transcripts use."""
    line = re.sub(r"\\f[BIRP]", "", line)
    for escape, char in (("\\-", "-"), ("\\(dq", '"'), ("\\(aq", "'"), ("\\&", "")):
        line = line.replace(escape, char)
    return line.replace("\\e", "\\")


def roff_line(text):
    """A line of output as a manual page's text line gives it."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    # A leading period or quote would make it a request.
    return "\\&" + text if text[:1] in (".", "'") else text


def markdown(lines):
    """Each transcript of a Markdown file: (command, first and last+1 output line)."""
    found, fenced, command = [], False, None
    for number, line in enumerate(lines + ["```"]):
        if line.startswith("```") or (fenced and line.startswith("$ ")):
            if command:
                found.append((command[0], command[1] + 1, number))
                command = None
            if line.startswith("```"):
                fenced = not fenced
                continue
        if fenced and line.startswith("$ "):
            command = (line[2:], number)
    return found


def manual(lines):
    """Each transcript of a manual page, as markdown() gives them."""
    found, filled, command = [], True, None

    def close(number):
        nonlocal command
        if command:
            found.append((command[0], command[1] + 1, number))
            command = None

    for number, line in enumerate(lines):
        if filled:
            filled = line != ".nf"
            continue
        request = re.fullmatch(r'\.B "(.*)"', line)
        shown = roff_text(request.group(1) if request else line)
        if line.startswith(".") and not request or shown.startswith("$ "):
            # Any other request ends the output, .fi among them.
            close(number)
        if line == ".fi":
            filled = True
        elif shown.startswith("$ "):
            command = (shown[2:], number)
    close(len(lines))
    return found


def runs_check(words):
    return bool(words) and Path(words[0]).name == CHECK


def expected_report(processor, emulator, every):
    """A processor's expected report, as its probe prints it under that emulator, or on the processor."""
    facts = {p["processor"]: p for p in every}.get(processor)
    if not facts:
        raise Unrunnable(f"no processor {processor}")
    lines = Path(facts["expected"]).read_text().split("\n")
    if emulator and facts["deviations"]:
        record = json.loads(Path(facts["deviations"]).read_text())
        kind = "qemu-system" if emulator.startswith("qemu-system-") else "qemu-user"
        if record["emulator"] == kind:
            for entry in record["lines"]:
                if lines[entry["line"] - 1] != entry["manual"]:
                    raise Unrunnable(f"{facts['deviations']}, line {entry['line']}: not the expected report's line")
                lines[entry["line"] - 1] = entry["emulated"]
    return "\n".join(lines).encode()


def feed(words, root, check_program, every):
    """What a stage before the check writes to it."""
    if words[0] == "cat" and len(words) == 2:
        return (root / words[1]).read_bytes()
    probes = [w for w in words if Path(w).name == PROBE]
    if len(probes) != 1:
        raise Unrunnable("its input comes neither from a file nor from the probe")
    probe = Path(probes[0])
    emulator = words[0] if words[0].startswith("qemu-") else ""
    if probe.parent.name.startswith("build-"):
        return expected_report(probe.parent.name[len("build-"):], emulator, every)
    if emulator:
        raise Unrunnable("its probe's build directory does not name the processor (build-<processor>)")
    return subprocess.run([str(Path(check_program).parent / PROBE)], capture_output=True, check=True).stdout


def rerun(command, root, check_program, every):
    """What the check prints for a transcript's command line, or None where it runs no check."""
    # A pipe or a redirection is a word of its own, spaced or not.
    lexer = shlex.shlex(command, posix=True, punctuation_chars=True)
    lexer.whitespace_split = True
    try:
        words = list(lexer)
    except ValueError as e:
        raise Unrunnable(str(e))
    stages, stage = [], []
    for word in words:
        if word == "|":
            stages.append(stage)
            stage = []
        elif set(word) <= set("();<>&|") and word != "<":
            raise Unrunnable(f"{word!r} is not rerun")
        else:
            stage.append(word)
    stages.append(stage)
    if not any(runs_check(s) for s in stages):
        return None
    check = stages[-1]
    if not runs_check(check) or len(stages) > 2:
        raise Unrunnable("only a check, or a check fed by one command, can be rerun")
    stdin = feed(stages[0], root, check_program, every) if len(stages) == 2 else None
    arguments = []
    words = iter(check[1:])
    for word in words:
        if word == "<":
            if stdin is not None:
                raise Unrunnable("its input comes from both a pipe and a file")
            stdin = (root / next(words, "")).read_bytes()
        else:
            arguments.append(word)
    done = subprocess.run([check_program] + arguments, cwd=root, input=stdin,
                          stdin=subprocess.DEVNULL if stdin is None else None,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    lines = done.stdout.decode(errors="replace").split("\n")
    return lines[:-1] if lines[-1] == "" else lines


FORMATS = {"markdown": (markdown, lambda text: text), "manual": (manual, roff_line)}


def rewrite(text, form, root, check_program, every, name):
    """The document with each transcript's output as the rerun check prints it; and what stopped a rerun."""
    find, render = FORMATS[form]
    lines = text.split("\n")
    errors = []
    # From the last, so that a changed length leaves earlier numbers right.
    for command, first, last in reversed(find(lines)):
        try:
            output = rerun(command, root, check_program, every)
        except (Unrunnable, OSError, subprocess.SubprocessError) as e:
            errors.append(f"{name}, line {first}: cannot rerun '$ {command}': {e}")
            continue
        if output is not None:
            lines[first:last] = [render(line) for line in output]
    return "\n".join(lines), list(reversed(errors))
