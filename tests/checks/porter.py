"""The porter's check, fltoint-check: on reports given as a file or on standard input, beside the
probe, on a board's report, and on random and damaged input."""

import concurrent.futures
import datetime
import fcntl
import json
import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
import time

from .common import (CASES, TESTS, TIMEOUT, Fail, deviations, every_processor, expect_instrumented, limit, need, probe_cmd,
                     run, run_sanitized, skip_if_no_runtime, time_scale)


# --- the porter's check, fltoint-check --------------------------------------------

# Each value and conversion line: {line number: (its case, "value" or "conversion")}.
LINE_CASE = {c[f"{kind}_line"]: (c, kind) for c in CASES for kind in ("value", "conversion")}
CAPTURES = os.path.join(TESTS, "captures")


def opposite(case):
    """The case of the same value with the other sign."""
    return next(c for c in CASES if c["value"] == case["value"] and c["negative"] != case["negative"])


def expected_of(opts, processor):
    with open(every_processor(opts)[processor]["expected"], "rb") as f:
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


def report_lines(report):
    """A report's lines, without the CR of a CR LF line end (a Windows target's)."""
    return [line[:-1] if line.endswith("\r") else line for line in report.decode().split("\n")]


def columns_of(report):
    """A report's value and conversion lines: {line number: (first column, second column)}."""
    lines = report_lines(report)
    return {n: tuple(c.lstrip("\t") for c in lines[n - 1].split(" = ")[1:]) for n in LINE_CASE}


def with_columns(report, changes):
    """The report with lines given new columns: changes is {line number: (first, second)}."""
    lines = report.decode().split("\n")
    for n, (first, second) in changes.items():
        tab = "\t" if LINE_CASE[n][1] == "conversion" else ""
        # A CR LF line end stays the line's.
        end = "\r" if lines[n - 1].endswith("\r") else ""
        lines[n - 1] = f"{lines[n - 1].split(' = ')[0]} = {first} = {tab}{second}{end}"
    return "\n".join(lines).encode()


RULE_GROUP = re.compile(r"  (?:this breaks|these break) \[([a-z-]+)\]: \S")


def rules_named(out):
    """The rules the check's listing names for each line: {line number: [tags]}."""
    named, waiting = {}, []
    for text in out.splitlines():
        line = re.match(r"line (\d+), ", text)
        if line:
            waiting.append(int(line.group(1)))
            named.setdefault(waiting[-1], [])
        elif RULE_GROUP.match(text):
            for n in waiting:
                named[n].append(RULE_GROUP.match(text).group(1))
            waiting = []
    return named


def integer_of(first, second):
    """The integer both columns of a conversion line spell, in the report's exact form, or None."""
    if not re.fullmatch(r"0x[0-9a-f]{16}", first) or not re.fullmatch(r"0|-?[1-9][0-9]{0,18}", second):
        return None
    value = int(first, 16)
    value -= (value >> 63) << 64
    return value if value == int(second) else None


def flipped(got, want):
    return got == "-" + want or want == "-" + got


def rule_is_true(tag, n, got, manual):
    """Whether the words of the rule tag are true of line n; got and manual are columns_of reports."""
    case, kind = LINE_CASE[n]
    value, v, c = case["value"], case["value_line"], case["conversion_line"]
    mine, theirs = manual[c], manual[opposite(case)["conversion_line"]]

    def nan_flipped(line):
        first, second = got[line]
        return first in ("nan", "-nan") and first == second and flipped(first, manual[line][0])

    both_flipped = flipped(got[v][0], manual[v][0]) and flipped(got[v][1], manual[v][1])
    plain = next(p["value_line"] for p in CASES if p["value"] == "nan" and not p["negative"])
    reversed_nan = next(p["value_line"] for p in CASES if p["value"] == "nan" and p["negative"])
    # mingw-w64's printf shows no NaN's sign: there a NaN line that shows one is its spelling.
    shown = manual[plain][0].startswith("-") != manual[reversed_nan][0].startswith("-")
    nan_sign_flipped = nan_flipped(v) and shown
    # A conversion line that is right for the sign its value line shows follows that line's rule.
    follows = kind == "value" or got[c] == theirs
    if tag == "nan-sign":
        return value == "nan" and shown and nan_flipped(plain) and nan_flipped(v) and follows
    if tag == "sign-reversal":
        return value == "nan" and shown and case["negative"] and not nan_flipped(plain) and nan_flipped(v) and follows
    if tag == "value-sign":
        return value != "nan" and both_flipped and mine != theirs and got[c] == theirs
    if tag == "sign-printing":
        return kind == "value" and value != "nan" and both_flipped and mine != theirs and got[c] == mine
    if tag == "value-sign-or-printing":
        return kind == "value" and value != "nan" and both_flipped and (mine == theirs or got[c] not in (mine, theirs))
    # An empty %.17g column is float printing left out of the C library, whatever the value.
    unprinted = kind == "value" and "" in (got[v][1], manual[v][1])
    if tag == "spelling-special":
        return kind == "value" and value in ("nan", "inf") and not unprinted \
            and not (nan_sign_flipped if value == "nan" else both_flipped)
    if tag == "spelling-number":
        return kind == "value" and (unprinted or value in ("max", "zero") and not both_flipped)
    integer = integer_of(*got[n]) if kind == "conversion" else None
    if tag == "integer-format":
        return kind == "conversion" and (integer is None or integer_of(*manual[n]) is None)
    if integer is None or follows and (nan_sign_flipped if value == "nan" else both_flipped):
        return False
    fingerprint = 1 if case["negative"] else -1
    shows_routine = fingerprint in (integer, integer_of(*manual[n]))
    return {"nan-conversion": value == "nan", "zero": value == "zero",
            "routine": value in ("inf", "max") and shows_routine,
            "saturation": value in ("inf", "max") and not shows_routine}.get(tag, False)


def expect_rules(result, got, manual, what, noted=b""):
    """Status 1, and each differing line, and no other, named under exactly one rule whose words are true of it;
    on standard error what was noted alone."""
    out = result.stdout.decode(errors="replace")
    named = rules_named(out)
    differing = {n for n in LINE_CASE if got[n] != manual[n]}
    wrong = {n: named.get(n) for n in differing | set(named)
             if n not in differing or len(named.get(n, [])) != 1 or not rule_is_true(named[n][0], n, got, manual)}
    # Each rule explained once, after all of its lines.
    told = [RULE_GROUP.match(text).group(1) for text in out.splitlines() if RULE_GROUP.match(text)]
    if len(told) != len(set(told)):
        wrong["explained more than once"] = told
    if result.returncode != 1 or wrong or result.stderr != noted:
        raise Fail(f"{what}: status {result.returncode}; wrong rules named for lines {wrong}\n{out[-3000:]}"
                   f"{result.stderr[-1000:]!r}")
    return out


INT_MIN, INT_MAX = -2**63, 2**63 - 1
# Integers a conversion gives somewhere, and spellings no C library prints.
INTEGERS = [0, 1, -1, INT_MIN, INT_MAX, 0x7fffffff7fffffff, -0x7fffffff80000000]
BAD_HEX, BAD_DECIMAL = ["0x0", "0X8000000000000000", "8000000000000000"], ["+1", "-0", "00"]
# Each value's other spellings, and its other values, column by column.
SPELLINGS = {
    "nan": ["nan", "-nan", "NaN", "-NaN", "+nan", "nan(0x8000000000000)"],
    "inf": ["inf", "-inf", "INF", "+inf", "infinity", "Inf"],
    "max": ["0x1.fffffffffffffp+1023", "-0x1.fffffffffffffp+1023", "0x1.fffffffffffffp1023", "0X1.FFFFFFFFFFFFFP+1023",
            "1.7976931348623157e+308", "-1.7976931348623157e+308", "1.797693134862316e+308"],
    "zero": ["0x0p+0", "-0x0p+0", "0", "-0", "0x0.0p+0", "+0"],
}


def hex_of(value):
    return f"0x{value & (2**64 - 1):016x}"


def mutations(manual):
    """Every single field of every line changed, each column alone and both together, and each case's value
    given the other sign together with its conversion: [(description, {line: (first, second)})]."""
    out = []
    for n, (case, kind) in sorted(LINE_CASE.items()):
        first, second = manual[n]
        if kind == "value":
            for i, column in enumerate((first, second)):
                for other in SPELLINGS[case["value"]]:
                    if other != column:
                        changed = (other, second) if i == 0 else (first, other)
                        out.append((f"line {n} column {i + 1} {other}", {n: changed}))
            flip = tuple(t[1:] if t.startswith("-") else "-" + t for t in (first, second))
            out.append((f"line {n} with the other sign", {n: flip}))
            c = case["conversion_line"]
            theirs = manual[opposite(case)["conversion_line"]]
            if theirs != manual[c]:
                out.append((f"line {n} with the other sign, converted so", {n: flip, c: theirs}))
        else:
            for value in INTEGERS:
                if hex_of(value) != first:
                    out.append((f"line {n} hexadecimal {hex_of(value)}", {n: (hex_of(value), second)}))
                    out.append((f"line {n} converted to {value}", {n: (hex_of(value), str(value))}))
                if str(value) != second:
                    out.append((f"line {n} decimal {value}", {n: (first, str(value))}))
            out += [(f"line {n} hexadecimal {bad}", {n: (bad, second)}) for bad in BAD_HEX]
            out += [(f"line {n} decimal {bad}", {n: (first, bad)}) for bad in BAD_DECIMAL]
    # The default NaN with the other sign, shown reversed as it must be.
    nan = [c["value_line"] for c in CASES if c["value"] == "nan"]
    out.append(("the default NaN with the other sign",
                {n: tuple(t[1:] if t.startswith("-") else "-" + t for t in manual[n]) for n in nan}))
    return out


# Faults a porter meets, each with the rule it must name: (processor,
# {line: new columns}, tag).
CHECK_EXAMPLES = {
    # The (-NaN) line alone wrong, the NaN line right: the reversal failed.
    "reversal-alone": ("x86_64-linux-gnu", {12: ("-nan", "-nan")}, "sign-reversal"),
    "default-nan": ("aarch64-linux-gnu", {3: ("-nan", "-nan"), 12: ("nan", "nan")}, "nan-sign"),
    # Where the conversion saturates, it tells the printing from the value.
    "inf-printed-negative": ("aarch64-linux-gnu", {6: ("-inf", "-inf")}, "sign-printing"),
    "inf-negative": ("aarch64-linux-gnu", {6: ("-inf", "-inf"), 7: (hex_of(INT_MIN), str(INT_MIN))}, "value-sign"),
    # Where it gives one integer for both signs, it cannot.
    "inf-negative-x86": ("x86_64-linux-gnu", {6: ("-inf", "-inf")}, "value-sign-or-printing"),
    "zero-positive": ("x86_64-linux-gnu", {24: ("0x0p+0", "0")}, "value-sign-or-printing"),
    "inf-spelled": ("x86_64-linux-gnu", {6: ("INF", "inf")}, "spelling-special"),
    "max-spelled": ("x86_64-linux-gnu", {9: ("0x1.fffffffffffffp1023", "1.7976931348623157e+308")}, "spelling-number"),
    "hex-alone": ("hppa-linux-gnu", {13: (hex_of(INT_MAX), str(INT_MIN))}, "integer-format"),
    "decimal-alone": ("x86_64-linux-gnu", {22: (hex_of(0), "1")}, "integer-format"),
    "saturation": ("x86_64-linux-gnu", {7: (hex_of(INT_MAX), str(INT_MAX))}, "saturation"),
    "routine-lost": ("arm-linux-gnueabihf", {16: (hex_of(INT_MIN), str(INT_MIN))}, "routine"),
    "nan-conversion": ("aarch64-linux-gnu", {4: (hex_of(INT_MAX), str(INT_MAX))}, "nan-conversion"),
    "zero": ("s390x-linux-gnu", {25: (hex_of(-1), "-1")}, "zero"),
    # newlib-nano without its float printing writes nothing for %.17g, and
    # without long long the letters of the conversion.
    "float-printed": ("cortex-m3-newlib-nano", {3: ("a", "nan")}, "spelling-number"),
    "float-unprinted": ("cortex-m3-newlib", {6: ("a", "")}, "spelling-number"),
    "long-long-printed": ("cortex-m3-newlib-nano", {7: (hex_of(-1), "-1")}, "integer-format"),
    "long-long-unprinted": ("cortex-m3-newlib", {4: ("0x000000000000000lx", "ld")}, "integer-format"),
}


def swap_cases(report, first, second):
    lines = report.split(b"\n")
    a, b = CASES[first]["value_line"] - 1, CASES[second]["value_line"] - 1
    lines[a:a + 2], lines[b:b + 2] = lines[b:b + 2], lines[a:a + 2]
    return b"\n".join(lines)


def replace_line(report, n, text):
    lines = report.split(b"\n")
    lines[n - 1] = text
    return b"\n".join(lines)


def insert_line(report, n, text):
    lines = report.split(b"\n")
    lines.insert(n - 1, text)
    return b"\n".join(lines)


KERNEL = b"[  412.118230] usb 1-1: new high-speed USB device number 3 using xhci_hcd"


def utf16(text, order, mark=True):
    """Text (bytes of UTF-8) as UTF-16 of that byte order ("le", "be"), behind its byte order mark where mark."""
    return ("\ufeff" if mark else "").encode(f"utf-16-{order}") + text.decode().encode(f"utf-16-{order}")


def powershell(report):
    """What Windows PowerShell 5's > saves of a remote run: UTF-16LE behind its byte order mark, each line ended
    CR LF, after the prompt's line."""
    return utf16(re.sub(rb"\r?\n", b"\r\n", b"PS C:\\Users\\porter> ssh board fltoint\n" + report), "le")

# No report: (the input made from the expected report, or a path's kind, or
# arguments; the words that the error must hold). Each gives status 2.
CHECK_BAD = {
    "title": (lambda g: g.replace(b"Test of", b"Tests of", 1), "holds no report of fltoint: none of its 25 lines"),
    "out-of-place": (lambda g: swap_cases(g, 1, 2), "line 6: want the Inf line"),
    "no-prefix": (lambda g: g.replace(b"(long long int)NaN", b"NaN", 1), "line 4: want the NaN conversion line"),
    "one-column": (lambda g: replace_line(g, 9, b"DBL_MAX    = 0x1.fffffffffffffp+1023"), "line 9: want two columns"),
    "spacing-before": (lambda g: g.replace(b"p+1023 = 1.79", b"p+1023  = 1.79", 1),
                       "line 9: want one space on each side of the ="),
    "spacing-after": (lambda g: g.replace(b"p+1023 = 1.79", b"p+1023 =  1.79", 1),
                      "line 9: want one space on each side of the ="),
    "spacing-label": (lambda g: g.replace(b"DBL_MAX    =", b"DBL_MAX     =", 1), "line 9: want the DBL_MAX line"),
    "truncated": (lambda g: g[:len(g) // 2], "the report is truncated"),
    "truncated-line": (lambda g: g[:-1], "line 25 ends without its newline: the report is truncated, and a cut "
                       "number can look whole. If only the newline after the last line was lost, as a paste without "
                       "its last line end loses it, paste the report again and press Enter before Ctrl-D"),
    "truncated-file": ("a file of the report but its last newline", "line 25 ends without its newline: the report "
                       "is truncated, and a cut number can look whole. If only the newline after the last line was "
                       "lost, as a paste without its last line end loses it, add it (echo >> "),
    "kernel-message": (lambda g: insert_line(b"$ fltoint\n" + g, 15, KERNEL),
                       "line 15 (the report's line 14): want the empty line between the cases, "
                       "not \"[ 412.118230] usb"),
    "binary": (lambda g: replace_line(g, 9, b"DBL_MAX    = 0x1.f\0ffffffffffffp+1023 = 1.7976931348623157e+308"),
               "line 9, column 19: byte 0x00 is not text"),
    # A byte order mark cut short, and a prompt, before the title: no logger's and no terminal's.
    "binary-in-title": (lambda g: b"\xef\xbb" + g, 'line 1: "\\xef\\xbb" before the report\'s title is neither a serial '
                        "logger's timestamp nor a terminal's control sequence"),
    "text-before-title": (lambda g: b"root@board:~# " + g, 'line 1: "root@board:~# " before the report\'s title is '
                          "neither"),
    # A byte above 0x7f reads alike where char is signed and where it is unsigned.
    "high-byte": (lambda g: replace_line(g, 9, b"DBL_MAX    = 0x1.f\xffffffffffffp+1023 = 1.7976931348623157e+308"),
                  "line 9, column 19: byte 0xff is not text"),
    # The longest quotation a message makes: every character of the line a tab.
    "tabs": (lambda g: replace_line(g, 9, b"\t" * 200 + b"x"), "line 9: want the DBL_MAX line"),
    "long-processor": (["--processor", "x" * 300, "-"], "no such processor (fltoint-check --list names the"),
    "lone-cr": (lambda g: g.replace(b"DBL_MAX    =", b"DBL_MAX\r    =", 1), "line 9, column 8: byte 0x0d is not text"),
    # Characters beyond ASCII, which no report holds, named by their code and their bytes, however encoded: a web
    # page's minus sign, a lone half of a surrogate pair, a Latin-1 non-breaking space.
    "minus-sign": (lambda g: replace_line(g, 9, "DBL_MAX    = \u22120x1.fffffffffffffp+1023".encode()),
                   "line 9, column 14: U+2212 (UTF-8 E2 88 92) is no character of a report, which is ASCII"),
    "minus-sign-utf-16": (lambda g: utf16(replace_line(g, 9, "DBL_MAX    = \u2212\u22120x1.f".encode()), "le"),
                          "line 9, column 14: U+2212 (UTF-16LE 12 22) is no character of a report, which is ASCII"),
    "astral-utf-16": (lambda g: utf16(replace_line(g, 9, "DBL_MAX  \U0001f600 = 0x1.f".encode()), "be", mark=False),
                      "line 9, column 10: U+1F600 (UTF-16BE D8 3D DE 00) is no character of a report"),
    "lone-surrogate": (lambda g: utf16(g, "be").replace("DBL_MAX ".encode("utf-16-be"),
                                                       "DBL_MAX".encode("utf-16-be") + b"\xd8\x3d", 1),
                       "line 9, column 8: U+D83D (UTF-16BE D8 3D), one half of a UTF-16 surrogate pair without the "
                       "other, is not text"),
    "latin-1-nbsp": (lambda g: g.replace(b"DBL_MAX    =", b"DBL_MAX\xa0   =", 1),
                     "line 9, column 8: byte 0xa0 is not text (a non-breaking space in Latin-1 and Windows-1252"),
    "utf-32": (lambda g: b"\xff\xfe\0\0" + g.decode().encode("utf-32-le"),
               "is UTF-32 text, as its byte order mark says, which this check does not read"),
    "empty": (lambda g: b"", "is empty"),
    "too-large": (lambda g: b"$\n" * 32768 + g, "holds more than 65536 bytes"),
    "endless-stdin": ("/dev/zero on standard input", "holds more than 65536 bytes"),
    "endless-file": (["/dev/zero"], "/dev/zero: holds more than 65536 bytes"),
    "directory": ("a directory", "cannot read it: Is a directory"),
    "missing": ("a missing file", "cannot open it: No such file or directory"),
    "unknown-processor": (["--processor", "x86-64-linux-gnu", "-"],
                          "x86-64-linux-gnu: no such processor; the nearest it knows: x86_64-linux-gnu ("),
    "unknown-vendor": (["--processor", "x86_64-redhat-freebsd", "-"], "x86_64-redhat-freebsd: no such processor"),
    # A misspelt name's nearest among every name the check takes, Debian's and uname -m's too, of its
    # family (its first letters) before any short name of another.
    "misspelt-amd46": (["--processor", "amd46", "-"], "amd46: no such processor; the nearest it knows: amd64 "
                       "(x86_64-linux-gnu) ("),
    "misspelt-i368": (["--processor", "i368", "-"], "the nearest it knows: i386 (i686-linux-gnu) ("),
    "misspelt-x32": (["--processor", "x32", "-"], "the nearest it knows: x86_64 (x86_64-linux-gnu) ("),
    "misspelt-ppc46le": (["--processor", "ppc46le", "-"], "the nearest it knows: ppc64le (powerpc64le-linux-gnu) ("),
    "misspelt-parsic": (["--processor", "parsic", "-"], "the nearest it knows: parisc (hppa-linux-gnu) ("),
    "misspelt-windows": (["--processor", "x86_64-pc-windows-gun", "-"],
                         "the nearest it knows: x86_64-windows-gnu (x86_64-w64-mingw32) ("),
    "processor-unnamed": (["--processor"], "--processor: names no processor"),
    "unknown-option": (["--frobnicate", "-"], "--frobnicate: no such option"),
    "bad-time-limit": (["--time-limit", "0", "-"], "--time-limit: want a number of seconds"),
    "two-reports": (["-", "-"], "one report at a time"),
}

# Compared all the same, and said what was ignored: (the input, the words).
def crlf(report):
    """Every line ended CR LF: a Windows target's report, whose lines end so already, stays as it is."""
    return re.sub(rb"\r?\n", b"\r\n", report)


# The words of the line ends that the check ignores where they are a console's,
# and reads as the report's own where every line of the target's ends CR LF.
CR_LF_IGNORED = "ignored: a carriage return"
CR_LF_NOTE = (b"fltoint-check: ignored: a carriage return before the newline of 25 lines (CR LF line endings, as a "
              b"serial console sends them)\n")
# And where the processor's report is a Windows target's, whose C library writes CR LF, those CRs gone.
NO_CR_NOTE = (b"fltoint-check: ignored: no carriage return before the newline of 25 lines, where the target's C library "
              b"writes CR LF in text mode (the carriage returns gone, as a copy or a transfer in text mode takes them "
              b"away)\n")


class Unsaid(str):
    """Words that standard error must not hold, where they would not fit what the input holds."""


CHECK_LENIENT = {
    "crlf": (crlf, "ignored: a carriage return before the newline of 25 lines"),
    "cr-cr-lf": (lambda g: g.replace(b"\n", b"\r\r\n"), "ignored: carriage returns before the newline of 25 lines"),
    "tab-as-spaces": (lambda g: g.expandtabs(8),
                      "ignored: spaces in place of the tab before the decimal column on 8 lines"),
    "tab-as-one-space": (lambda g: g.replace(b"\t", b" "), "ignored: spaces in place of the tab"),
    "both": (lambda g: crlf(g.expandtabs(8)), (CR_LF_IGNORED, "ignored: spaces in place of the tab")),
    "trailing-spaces": (lambda g: g.replace(b"\n", b"  \n"), "ignored: white space at the end of 25 lines"),
    "around": (lambda g: b"login: root\n$ fltoint\n" + g + b"\n$ \n$ ",
               "ignored: 2 lines before the report's title and 3 after its 25th line"),
    "after-carriage-return": (lambda g: b"\x1b[?2004l\r" + g,
                              "ignored: what came before a carriage return on the title's"),
    "earlier-report": (lambda g: g.replace(b"inf = inf", b"INF = inf", 1) + b"$ fltoint\n" + g,
                       "ignored: 1 earlier report; the last one, whose title is line 27, is checked"),
    # UTF-16 of either byte order, by its byte order mark or by ASCII's zero bytes.
    "powershell": (powershell, ("decoded: UTF-16LE text, as its byte order mark says (as Windows PowerShell 5's >",
                                "ignored: 1 line before the report's title",
                                "ignored: a carriage return before the newline of 25 lines (CR LF line endings, as "
                                "Windows writes text)")),
    "utf-16be-marked": (lambda g: utf16(g, "be"), "decoded: UTF-16BE text, as its byte order mark says"),
    "utf-16le-unmarked": (lambda g: utf16(g, "le", mark=False),
                          "decoded: UTF-16LE text without a byte order mark, as the zero byte after each ASCII"),
    "utf-16be-unmarked": (lambda g: b"$ fltoint\n".decode().encode("utf-16-be") + utf16(g, "be", mark=False),
                          "decoded: UTF-16BE text without a byte order mark, as the zero byte before each ASCII"),
    # A web page's non-breaking spaces: for one of each two spaces of a run, after every line, for every space.
    "nbsp": (lambda g: g.replace(b"  ", b"\xc2\xa0 "),
             "ignored: non-breaking spaces (U+00A0, in UTF-8 C2 A0) in place of spaces on 14 lines, read as spaces"),
    "nbsp-trailing": (lambda g: g.replace(b"\n", b"\xc2\xa0\n"),
                      ("ignored: non-breaking spaces (U+00A0, in UTF-8 C2 A0) in place of spaces on 25 lines",
                       "ignored: white space at the end of 25 lines")),
    "nbsp-everywhere": (lambda g: g.replace(b" ", b"\xc2\xa0"),
                        "ignored: non-breaking spaces (U+00A0, in UTF-8 C2 A0) in place of spaces on 17 lines"),
    "nbsp-utf-16": (lambda g: utf16(g.replace(b"  ", "\u00a0 ".encode()), "le"),
                    ("decoded: UTF-16LE", "ignored: non-breaking spaces (U+00A0) in place of spaces on 14 lines")),
    # Line ends of a CR alone, and a Windows target's without their CRs or with one more.
    # A Windows target's among them, whose LFs and not its CRs are gone.
    "cr-only": (lambda g: re.sub(rb"\r?\n", b"\r", g),
                ("read: a carriage return alone as the end of each line, the input holding no newline (CR line "
                 "endings", Unsaid("no carriage return"))),
    "no-cr-windows": (lambda g: g.replace(b"\r\n", b"\n"), NO_CR_NOTE.decode().split(": ", 1)[1].strip()),
    "cr-cr-lf-windows": (lambda g: g.replace(b"\r\n", b"\r\r\n"),
                         "ignored: a carriage return before the newline of 25 lines besides the one of the CR LF that "
                         "the target's C library writes in text mode (CR CR LF line endings, as a second step"),
}

MONTHS = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()
# A log's clock: line i's time, 0.4 s apart, from a second before the new year.
START = datetime.datetime(2026, 12, 31, 23, 59, 59, 900000)


def clock(i):
    return START + datetime.timedelta(microseconds=400000 * i)


def since(i):
    """Line i's seconds and microseconds since the log began, from 9.6 s: one digit more from the second line."""
    return divmod(9600000 + 400000 * i, 1000000)


# What each serial logger puts before every line, as its source writes it: line i's prefix.
STAMPS = {
    # grabserial -t: "[%4.6f %2.6f] " % (elapsed, delta); -T: its time and the delta, and
    # before version 1.9.4 a date and time without a fraction.
    "grabserial-t": lambda i: b"[%4.6f %2.6f] " % (since(i)[0] + since(i)[1] / 1e6, 0.4),
    "grabserial-T": lambda i: b"[%s %2.6f] " % (clock(i).strftime("%H:%M:%S.%f").encode(), 0.4),
    "grabserial-T-dated": lambda i: b"[%s %2.6f] " % (clock(i).strftime("%y-%m-%d %H:%M:%S").encode(), 0.4),
    # The kernel's printk: "[%5lu.%06lu] ".
    "kernel": lambda i: b"[%5d.%06d] " % since(i),
    # tio: "[%H:%M:%S.%03ld] ", and its iso8601 form.
    "tio": lambda i: b"[%s.%03d] " % (clock(i).strftime("%H:%M:%S").encode(), clock(i).microsecond // 1000),
    "tio-iso8601": lambda i: b"[%s.%03d] " % (clock(i).strftime("%Y-%m-%dT%H:%M:%S").encode(),
                                              clock(i).microsecond // 1000),
    # minicom's simple and extended timestamps: "[%F %T" then "] " or ".%03ld] ".
    "minicom": lambda i: b"[%s] " % clock(i).strftime("%Y-%m-%d %H:%M:%S").encode(),
    "minicom-extended": lambda i: b"[%s.%03d] " % (clock(i).strftime("%Y-%m-%d %H:%M:%S").encode(),
                                                   clock(i).microsecond // 1000),
    # ts: "%b %d %H:%M:%S" and a space; with -s or -i "%H:%M:%S"; %.S with six digits.
    "ts": lambda i: b"%s %s " % (MONTHS[clock(i).month - 1].encode(), clock(i).strftime("%d %H:%M:%S").encode()),
    "ts-s": lambda i: b"%02d:%02d:%02d " % (i // 3600, i // 60 % 60, i % 60),
    "ts-hires": lambda i: b"%s %s " % (MONTHS[clock(i).month - 1].encode(),
                                       clock(i).strftime("%d %H:%M:%S.%f").encode()),
}


def stamped(report, stamp, trim_empty=False, before=b"", skip=None, only=None):
    """The report with stamp(i) before its line i (from 0), after what comes before the title; an empty line's
    prefix without its trailing space where trim_empty; line skip (from 1) left bare, or only line only stamped."""
    lines = report.split(b"\n")[:-1]
    out = []
    for i, line in enumerate(lines):
        prefix = stamp(i) if (only is None or i + 1 == only) and i + 1 != skip else b""
        # An empty line of a Windows target's report holds its CR alone.
        out.append((prefix.rstrip(b" ") if trim_empty and line in (b"", b"\r") else prefix) + line)
    return before + b"\n".join(out) + b"\n"


def said_stamp(name, what, i=0):
    return f"ignored: a serial logger's timestamp before each of the report's 25 lines, as \"{STAMPS[name](i).decode()}\" " \
           f"on the title's line ({what})"


def lf_cr(report):
    return report.replace(b"\n", b"\n\r")


def logged_lf_cr(report, stamp):
    """What a logger that stamps each line (ts) writes of LF CR line ends: each CR after the next line's stamp,
    and the last one stamped as a line of its own."""
    return b"\n".join(stamp(i) + piece for i, piece in enumerate(lf_cr(report).split(b"\n")))


# Captures as loggers and terminals write them: (the input made from the expected report, the status, the
# words on standard error). The prefix found on the title's line is dropped from every line of the report,
# which must all carry one of its kind.
CHECK_LOGGED = {
    **{name: (lambda g, name=name: stamped(g, STAMPS[name]), 0, said_stamp(name, what)) for name, what in [
        ("grabserial-t", "elapsed seconds and the seconds since the line before, in brackets"),
        ("grabserial-T", "a time and the seconds since the line before, in brackets"),
        ("grabserial-T-dated", "a date and a time and the seconds since the line before, in brackets"),
        ("kernel", "elapsed seconds, in brackets"),
        ("tio", "a time, in brackets"),
        ("tio-iso8601", "a date and a time, in brackets"),
        ("minicom", "a date and a time, in brackets"),
        ("minicom-extended", "a date and a time, in brackets"),
        ("ts", "a date and a time"),
        ("ts-s", "a time"),
        ("ts-hires", "a date and a time")]},
    # A copy trims the space after the prefix of an empty line.
    "ts-empty-trimmed": (lambda g: stamped(g, STAMPS["ts"], trim_empty=True), 0,
                         said_stamp("ts", "a date and a time") + ", on 8 empty lines without its trailing space"),
    "around": (lambda g: stamped(b"$ fltoint\n" + g + b"$ \n", STAMPS["tio"]), 0,
               "ignored: 1 line before the report's title and 1 after its 25th line"),
    # On some lines and not others, or of another kind: refused, naming the line.
    "unstamped-line": (lambda g: stamped(g, STAMPS["tio"], skip=9), 2,
                       'line 9: want a timestamp like the title\'s line\'s, "[23:59:59.900] ", before it'),
    "unstamped-empty-line": (lambda g: stamped(g, STAMPS["ts"], skip=2), 2,
                             'line 2: want a timestamp like the title\'s line\'s, "Dec 31 23:59:59 ", before it'),
    "other-kind": (lambda g: stamped(g, lambda i: STAMPS["tio" if i != 8 else "ts-s"](i)), 2,
                   'line 9: want a timestamp like the title\'s line\'s, "[23:59:59.900] ", before it, as a logger '
                   'puts one before every line, not "00:00:08 DBL_MAX'),
    "other-fraction": (lambda g: stamped(g, lambda i: STAMPS["tio"](i) if i != 3 else b"[00:00:01.10000] "), 2,
                       'line 4: want a timestamp like the title\'s line\'s, "[23:59:59.900] ", before it'),
    "stamped-below": (lambda g: stamped(g, STAMPS["tio"], only=9), 2,
                      'line 9: "[00:00:03.100] " before it is a logger\'s timestamp, which the title\'s line has not'),
    "stamped-empty-below": (lambda g: stamped(g, STAMPS["kernel"], only=5), 2,
                            'line 5: "[   11.200000] " before it is a logger\'s timestamp, which the title\'s line'),
    "not-a-time": (lambda g: stamped(g, lambda i: b"[board] "), 2,
                   'line 1: "[board] " before the report\'s title is neither a serial logger\'s timestamp'),
    # A byte order mark and terminal control sequences before the title.
    "bom": (lambda g: b"\xef\xbb\xbf" + g, 0, "ignored: a UTF-8 byte order mark before the title on its line"),
    "sgr-reset": (lambda g: b"$ fltoint\n\x1b[0m" + g, 0,
                  'ignored: a terminal\'s control sequence before the title on its line, "\\e[0m"'),
    "sgr0": (lambda g: b"\x1b(B\x1b[m" + g, 0,
             'ignored: terminals\' control sequences before the title on its line, "\\e(B", "\\e[m"'),
    "osc-bel": (lambda g: b"\x1b]0;root@board: ~\x07" + g, 0,
                'before the title on its line, "\\e]0;root@board: ~\\a"'),
    "osc-st": (lambda g: b"\x1b]2;board\x1b\\\x1b[1;32m" + g, 0,
               'before the title on its line, "\\e]2;board\\e\\\\", "\\e[1;32m"'),
    "osc-unended": (lambda g: b"\x1b]0;board" + g, 2,
                    'line 1: "\\e]0;board" before the report\'s title is neither'),
    # What else terminals write there: a clear screen and the cursor home, a line erased, the cursor hidden (CSI
    # of other final and private bytes), a window's title ended by ST, the keypad's mode (an escape sequence
    # without an intermediate byte; sgr0's character set has one).
    "csi-clear-home": (lambda g: b"\x1b[H\x1b[2J" + g, 0,
                       'ignored: terminals\' control sequences before the title on its line, "\\e[H", "\\e[2J"'),
    "csi-erase-line": (lambda g: b"$ fltoint\n\x1b[2K" + g, 0,
                       'ignored: a terminal\'s control sequence before the title on its line, "\\e[2K"'),
    "csi-cursor-hidden": (lambda g: b"\x1b[?25l" + g, 0,
                          'ignored: a terminal\'s control sequence before the title on its line, "\\e[?25l"'),
    "osc-title-st": (lambda g: b"\x1b]0;fltoint\x1b\\" + g, 0, 'before the title on its line, "\\e]0;fltoint\\e\\\\"'),
    "esc-keypad": (lambda g: b"\x1b=" + g, 0,
                   'ignored: a terminal\'s control sequence before the title on its line, "\\e="'),
    "bom-then-stamp": (lambda g: stamped(g, STAMPS["ts"], before=b"\xef\xbb\xbf"), 0,
                       "ignored: a UTF-8 byte order mark before the title on its line"),
    "stamp-then-sgr": (lambda g: stamped(g.replace(b"Test of", b"\x1b[0mTest of", 1), STAMPS["minicom"]), 0,
                       'ignored: a terminal\'s control sequence before the title on its line, "\\e[0m"'),
    # LF CR line ends, as bare-metal UART code writes "\n\r".
    "lf-cr": (lambda g: lf_cr(b"boot\n" + g), 0, "ignored: a carriage return after the newline before 25 lines "
              "(LF CR line endings"),
    "lf-cr-first": (lambda g: lf_cr(g), 0, "ignored: a carriage return after the newline before 24 lines"),
    "lf-cr-stamped": (lambda g: logged_lf_cr(g, STAMPS["ts"]), 0,
                      "ignored: a carriage return after the newline before 24 lines"),
}

# Real captures of the probe on x86-64 (tests/captures/): with script(1), and
# through a pty to an interactive shell whose next prompt ends the capture
# without a newline. (file, status, words on standard error, or on standard
# output for status 0.)
CHECK_CAPTURES = {
    "script": ("script.log", 0, "ignored: 4 lines before the report's title and 4 after its 25th line"),
    "pty": ("pty.log", 0, "ignored: what came before a carriage return on the title's line"),
    "cr-cr-lf": ("cr-cr-lf.log", 0, "ignored: carriage returns before the newline of 25 lines (CR CR LF line endings, "
                 "as a console sends them where both the program and the terminal put a CR before each LF)"),
    "trailing-spaces": ("trailing-spaces.log", 0, "ignored: white space at the end of 16 lines"),
    "kernel-message": ("kernel-message.log", 2,
                       "line 15 (the report's line 14): want the empty line between the cases"),
    "two-reports": ("two-reports.log", 0,
                    "ignored: 1 earlier report; the last one, whose title is line 28, is checked"),
    "ts": ("ts.log", 0, "ignored: a serial logger's timestamp before each of the report's 25 lines, as "
           "\"Dec 26 00:30:05 \" on the title's line (a date and a time)"),
}

# A report whose %.17g column is empty, as newlib-nano prints it: each value
# line ends in the " = " before the column. (the input made from that
# report, the status, the words on standard error: none where it is read
# as it is.) Only a value line may end so, and only after one " =".
EMPTY_COLUMN = "cortex-m3-newlib-nano"
CHECK_EMPTY_COLUMN = {
    "as-printed": (lambda g: g, 0, None),
    "blank-trimmed": (lambda g: g.replace(b"= a = \n", b"= a =\n"), 0, None),
    "trailing-spaces": (lambda g: g.replace(b"\n", b"  \n"), 0, "ignored: white space at the end of 25 lines"),
    "trailing-tab": (lambda g: g.replace(b"= a = \n", b"= a =\t\n"), 0, "ignored: white space at the end of 8 lines"),
    "crlf": (lambda g: g.replace(b"\n", b"\r\n"), 0, "ignored: a carriage return before the newline of 25 lines"),
    "spacing-before": (lambda g: g.replace(b"= a = \n", b"= a  = \n", 1), 2,
                       "line 3: want one space on each side of the ="),
    "no-space": (lambda g: g.replace(b"= a = \n", b"= a=\n", 1), 2, "line 3: want two columns"),
    "first-empty": (lambda g: g.replace(b"= a = \n", b"=  = \n", 1), 2, "line 3: want two columns"),
    "conversion-empty": (lambda g: g.replace(b"= \tld\n", b"= \t\n", 1), 2, "line 4: want two columns"),
}

MUSL = "(name that to check it)"
# Names as porters type them, each with its verdict: (the arguments; the
# report on standard input: a processor's expected report, or with "+qemu"
# that report under its emulator, with the recorded deviations; the status;
# words that the output, standard output and error together, must hold;
# words it must not). A board compiler's message must list exactly its boards.
CHECK_NAMES = {
    # Debian's architecture names, as dpkg --print-architecture gives them:
    # the glibc processor, the musl one said.
    "debian-arm64": (["--processor", "arm64"], "aarch64-linux-gnu", 0,
                     ["is the manual's report for aarch64-linux-gnu ",
                      "arm64 is Debian's architecture of aarch64-linux-gnu, which is checked, and of aarch64-linux-musl "
                      + MUSL], []),
    "debian-amd64": (["--processor", "amd64"], "x86_64-linux-gnu", 0,
                     ["is the manual's report for x86_64-linux-gnu ",
                      "amd64 is Debian's architecture of x86_64-linux-gnu, which is checked, and of x86_64-linux-musl "
                      + MUSL], []),
    # Debian's own build, not a variant that links another runtime.
    "debian-armhf": (["--processor", "armhf"], "arm-linux-gnueabihf", 0,
                     ["is the manual's report for arm-linux-gnueabihf ",
                      "armhf is Debian's architecture of arm-linux-gnueabihf, which is checked, and of "
                      "arm-linux-gnueabihf-compiler-rt "], ["compiler-rt __aeabi_d2lz"]),
    "debian-armel": (["--processor", "armel"], "arm-linux-gnueabihf", 0,
                     ["is the manual's report for arm-linux-gnueabi (whose report is arm-linux-gnueabihf's)"], []),
    "debian-ppc64el": (["--processor", "ppc64el"], "powerpc64le-linux-gnu", 0,
                       ["is the manual's report for powerpc64le-linux-gnu "], []),
    "debian-i386": (["--processor", "i386"], "i686-linux-gnu", 0, ["is the manual's report for i686-linux-gnu "], []),
    # A board's compiler builds for several boards: it asks which.
    "board-arm-none-eabi": (["--processor", "arm-none-eabi"], "cortex-m3-newlib", 2,
                            ["arm-none-eabi: the compiler of ", "name one of them with --processor: "], ["-linux-"]),
    "board-riscv64-unknown-elf": (["--processor", "riscv64-unknown-elf"], "rv64gc-picolibc", 2,
                                  ["riscv64-unknown-elf: the compiler of "], ["-linux-"]),
    # A board's name is no triple to take apart.
    "own-board-name": (["--processor", "cortex-m4f-newlib-nano"], "cortex-m3-newlib-nano", 0,
                   ["is the manual's report for cortex-m4f-newlib-nano (whose report"], []),
    # Any vendor, as config.sub reads a triple: four parts, or three whose
    # second is no system; a system without its C library is GNU's.
    "vendor-redhat": (["--processor", "x86_64-redhat-linux"], "x86_64-linux-gnu", 0,
                      ["is the manual's report for x86_64-linux-gnu "], []),
    "vendor-redhat-gnu": (["--processor", "x86_64-redhat-linux-gnu"], "x86_64-linux-gnu", 0,
                          ["is the manual's report for x86_64-linux-gnu "], []),
    "vendor-suse": (["--processor", "aarch64-suse-linux"], "aarch64-linux-gnu", 0,
                    ["is the manual's report for aarch64-linux-gnu "], []),
    "vendor-alpine": (["--processor", "x86_64-alpine-linux-musl"], "x86_64-linux-gnu", 0,
                      ["is the manual's report for x86_64-linux-musl "], []),
    "vendor-arm": (["--processor", "arm-none-linux-gnueabihf"], "arm-linux-gnueabihf", 0,
                   ["is the manual's report for arm-linux-gnueabihf "], []),
    "no-vendor-no-library": (["--processor", "riscv64-linux"], "riscv64-linux-gnu", 0,
                             ["is the manual's report for riscv64-linux-gnu "], []),
    # The emulator as the records (qemu-user) and the processors' files
    # (qemu-hppa) name it, with a version or without.
    "emulated-program": (["--processor", "hppa-linux-gnu", "--emulated=qemu-hppa"], "hppa-linux-gnu+qemu", 0,
                         ["every difference is a deviation of qemu-user 7.2, 10.0 and 11.1 on hppa-linux-gnu that "
                          "this project recorded (in its source tree, tests/expected/hppa-linux-gnu.qemu.json)"],
                         ["differences is no deviation"]),
    "emulated-program-version": (["--processor", "hppa-linux-gnu", "--emulated=qemu-hppa-7.2"], "hppa-linux-gnu+qemu",
                                 0, ["every difference is a deviation of qemu-user"], []),
    "emulated-record-version": (["--processor", "sh4-linux-gnu", "--emulated=qemu-user 10.0.2"], "sh4-linux-gnu+qemu",
                                0, ["every difference is a deviation of qemu-user 10.0 and 11.1 on sh4-linux-gnu"], []),
    "emulated-unrecorded-version": (["--processor", "sh4-linux-gnu", "--emulated=qemu-user-9.0"], "sh4-linux-gnu+qemu",
                                    1, ["under qemu-user 9.0, 2 of the 2 differences are no deviation recorded for "
                                        "sh4-linux-gnu (its recorded deviations are of qemu-user 10.0 and 11.1"], []),
    "emulated-other-program": (["--processor", "hppa-linux-gnu", "--emulated=qemu-sh4"], "hppa-linux-gnu+qemu", 1,
                               ["under qemu-sh4, 1 of the 1 differences is no deviation recorded for hppa-linux-gnu"],
                               []),
    "emulated-unknown": (["--processor", "hppa-linux-gnu", "--emulated=valgrind"], "hppa-linux-gnu+qemu", 2,
                         ["--emulated=valgrind: no emulator that this project's records or processors name; they name ",
                          "qemu-user", "qemu-hppa", "qemu-system-arm"], ["every difference"]),
    "emulated-unknown-version": (["--processor", "hppa-linux-gnu", "--emulated=qemu-hppa-seven"],
                                 "hppa-linux-gnu+qemu", 2, ["--emulated=qemu-hppa-seven: no emulator"], []),
}

# Names as porters' own tools print them, each with the processor it stands
# for and the note said beside it (empty: none): uname -m on the machine
# itself, Debian's multiarch triple, LLVM's normalised triples (clang
# -dumpmachine), rustc's target names, WASI's current name. The build takes
# each for the same processor (names-cmake).
CHECK_SPELLED = {
    "uname-aarch64": ("aarch64", "aarch64-linux-gnu", "aarch64 is the kernel's name (uname -m) of aarch64-linux-gnu, "
                      "which is checked, and of aarch64-linux-musl " + MUSL),
    "uname-x86_64": ("x86_64", "x86_64-linux-gnu", "x86_64 is the kernel's name (uname -m) of x86_64-linux-gnu, "
                     "which is checked, and of x86_64-linux-musl " + MUSL),
    "uname-ppc64le": ("ppc64le", "powerpc64le-linux-gnu", ""),
    "uname-ppc": ("ppc", "powerpc-linux-gnu", ""),
    # The kernel's one name under both 32-bit Arm ports, whose reports are alike: Debian's hard-float.
    "uname-armv7l": ("armv7l", "arm-linux-gnueabihf", "armv7l is the kernel's name (uname -m) of arm-linux-gnueabihf, "
                     "which is checked, and of arm-linux-gnueabi, arm-linux-gnueabihf-compiler-rt (name one of those "
                     "to check one)"),
    "uname-armv8l": ("armv8l", "arm-linux-gnueabihf", "armv8l is the kernel's name (uname -m) of arm-linux-gnueabihf,"),
    "uname-i686": ("i686", "i686-linux-gnu", ""),
    "uname-parisc": ("parisc", "hppa-linux-gnu", ""),
    "uname-parisc64": ("parisc64", "hppa-linux-gnu", ""),
    "uname-loongarch64": ("loongarch64", "loongarch64-linux-gnu", ""),
    "multiarch-i386": ("i386-linux-gnu", "i686-linux-gnu", ""),
    "llvm-mingw": ("x86_64-w64-windows-gnu", "x86_64-w64-mingw32", ""),
    "llvm-mingw-i686": ("i686-w64-windows-gnu", "i686-w64-mingw32", ""),
    "llvm-wasi": ("wasm32-unknown-wasi", "wasm32-wasi", ""),
    "llvm-wasip1": ("wasm32-unknown-wasip1", "wasm32-wasi", ""),
    "wasip1": ("wasm32-wasip1", "wasm32-wasi", ""),
    "rustc-windows-gnu": ("x86_64-pc-windows-gnu", "x86_64-w64-mingw32", ""),
    "rustc-i686-windows-gnu": ("i686-pc-windows-gnu", "i686-w64-mingw32", ""),
    "rustc-riscv64gc": ("riscv64gc-unknown-linux-gnu", "riscv64-linux-gnu", ""),
    "rustc-armv7": ("armv7-unknown-linux-gnueabihf", "arm-linux-gnueabihf", ""),
    "rustc-i586": ("i586-unknown-linux-gnu", "i686-linux-gnu", ""),
    "rustc-musl": ("aarch64-unknown-linux-musl", "aarch64-linux-musl", ""),
    # MSVC's programs print with the UCRT.
    "rustc-msvc": ("x86_64-pc-windows-msvc", "x86_64-w64-mingw32ucrt", "x86_64-pc-windows-msvc is checked as "
                   "x86_64-w64-mingw32ucrt: the UCRT's report, MSVC's compiler assumed to convert as GCC's does there"),
}

# What a report resembles, for a record of one line and of two: (the report's
# processor, the processor it is checked as, the processors named as those
# whose manual report it is but for their recorded deviations).
RESEMBLANCE_LINE = ("this is, but for the deviations of its emulator recorded in this project, the manual's report "
                    "for ")
CHECK_RESEMBLANCE = {
    # hppa's and sparc64's records are of one line: (-NaN) converted.
    "one-line": ("riscv64-linux-gnu", "x86_64-linux-gnu", "hppa-linux-gnu, sparc-linux-gnu and sparc64-linux-gnu"),
    # sh4's and m68k's are of two, both NaN conversions. qemu's FTRC gives
    # 0x7FFFFFFF in each half of sh4's for either NaN, as MIPS's TRUNC.W.D
    # does in each half of mipsel's routine; the Cortex-M0's routine gives it
    # for the NaN alone, so one line of sh4's record is its report's.
    "two-lines": ("mipsel-linux-gnu", "x86_64-linux-gnu", "m68k-linux-gnu and sh4-linux-gnu"),
    "one-line-of-two": ("cortex-m0-picolibc", "cortex-m3-picolibc", "sh4-linux-gnu"),
}

# Standard input that stays open after what it gives, as a board's serial
# console does: (what is written, the check's arguments, the status, the words
# of the error or None). The check must end by itself while the writer waits.
CHECK_LIVE = {
    "whole": (lambda g: b"U-Boot 2024.01\n=> run fltoint\n" + g, [], 0, None),
    "whole-crlf": (lambda g: g.replace(b"\n", b"\r\n"), ["--time-limit", "60"], 0, None),
    "half": (lambda g: b"".join(g.splitlines(True)[:13]) + b"(long long", ["--time-limit", "1"], 2,
             "standard input: no whole report within 1 second: 14 lines arrived (the report's title and 12 of "
             "the 24 lines after it), the last \"(long long\", its newline yet to come"),
    # All but the last newline, as a paste without its last Enter: not yet whole.
    "unended": (lambda g: g[:-1], ["--time-limit", "1"], 2, "standard input: no whole report within 1 second: 25 "
                "lines arrived (the report's title and 23 of the 24 lines after it), the last \""),
    "foreign": (lambda g: b"login: \n", ["--time-limit", "1"], 2, "standard input: no whole report within 1 "
                "second: 1 line arrived, not the report's title, the last \"login:\""),
    "nothing": (lambda g: b"", ["--time-limit", "1"], 2,
                "standard input: no whole report within 1 second: nothing arrived"),
}

CHECK_CASES = (["own-file", "own-stdin", "capture-stdin", "probe", "list", "help", "triples", "deviations",
                "processors", "rules", "write-error"]
               + [f"example-{c}" for c in CHECK_EXAMPLES] + [f"bad-{c}" for c in CHECK_BAD]
               + [f"lenient-{c}" for c in CHECK_LENIENT] + [f"logged-{c}" for c in CHECK_LOGGED]
               + [f"capture-{c}" for c in CHECK_CAPTURES] + [f"live-{c}" for c in CHECK_LIVE]
               + [f"empty-column-{c}" for c in CHECK_EMPTY_COLUMN] + [f"names-{c}" for c in CHECK_NAMES]
               + [f"names-spelled-{c}" for c in CHECK_SPELLED] + ["names-debian-every", "names-cmake"]
               + [f"resemblance-{c}" for c in CHECK_RESEMBLANCE])


def expect_match(result, opts, processor):
    facts = every_processor(opts)[processor]
    out = result.stdout.decode(errors="replace")
    done_by = facts["done_by"].replace("`", "")
    if result.returncode != 0 or out.count("\n") != 1 \
            or not re.search(f"is the manual's report for {re.escape(processor)}[ :]", out) \
            or done_by not in out:
        raise Fail(f"want status 0 and one line naming {processor} and {done_by!r}: status {result.returncode}, "
                   f"{out!r} {result.stderr[-1000:]!r}")


def expect_status(result, status, what):
    if result.returncode != status:
        raise Fail(f"{what}: status {result.returncode}, want {status}: {result.stdout[-2000:]!r} "
                   f"{result.stderr[-1000:]!r}")


def emulated_report(opts, processor):
    """A processor's expected report with its recorded deviations, as its emulator prints it."""
    lines = expected_of(opts, processor).decode().split("\n")
    for n, text in recorded_lines(every_processor(opts)[processor]).items():
        lines[n - 1] = text
    return "\n".join(lines).encode()


def check_names(opts, case):
    every = every_processor(opts)
    if case == "debian-every":
        # Every Debian architecture of the facts names its processor with Debian's own C library
        # (FLTOINT_DEBIAN_OWN), Debian's own build before a variant of another's, and says the others.
        problems = []
        for arch in sorted({f["debian_arch"] for f in every.values() if f["debian_arch"]}):
            named = [p for p, f in every.items() if f["debian_arch"] == arch]
            debians = min(named, key=lambda p: (not every[p]["debian_own"], bool(every[p]["variant_of"])))
            result = run_check(opts, ["--processor", arch, "-"], expected_of(opts, every[debians]["report"]))
            err = " ".join(result.stderr.decode(errors="replace").split())
            others = [p for p in named if p != debians]
            try:
                expect_match(result, opts, debians)
            except Fail as why:
                problems.append(f"{arch}: {why}")
            if (others and not all(p in err for p in others)) or (not others and err):
                problems.append(f"{arch}: the others of the architecture, {others}, not said: {err!r}")
        if problems:
            raise Fail("\n".join(problems))
        return
    if case.startswith("spelled-"):
        name, processor, note = CHECK_SPELLED[case[8:]]
        result = run_check(opts, ["--processor", name, "-"], expected_of(opts, every[processor]["report"]))
        expect_match(result, opts, processor)
        err = " ".join(result.stderr.decode(errors="replace").split())
        if note not in err or (err and not note):
            raise Fail(f"{name}: want {'the note ' + repr(note) if note else 'no note'} on standard error: {err!r}")
        return
    if case == "cmake":
        # The build reads each name as the check does, from the same data.
        def one(item):
            name, processor, _ = item
            done = run([opts.cmake, f"-DPROCESSOR={name}", "-DFACT=processor", "-P",
                        os.path.join(opts.source, "cmake", "facts.cmake")])
            got = done.stdout.decode().strip()
            return None if got == processor else f"{name}: facts.cmake takes it for {got!r}, not {processor}: " \
                f"{done.stderr.decode(errors='replace')[-500:]}"
        problems = in_parallel(one, CHECK_SPELLED.values())
        if problems:
            raise Fail("\n".join(problems))
        return
    args, report, status, words, absent = CHECK_NAMES[case]
    processor, _, emulated = report.partition("+")
    data = emulated_report(opts, processor) if emulated else expected_of(opts, processor)
    result = run_check(opts, args + ["-"], data)
    out = " ".join((result.stdout + result.stderr).decode(errors="replace").split())
    if case.startswith("board-"):
        triple = args[1]
        boards = [p for p, f in every.items() if f["system"] == "none" and f["compiler_triple"] == triple]
        words = words + [f"the compiler of {len(boards)} boards", "--processor: " + ", ".join(boards)]
    missing = [w for w in words if w not in out]
    present = [w for w in absent if w in out]
    if result.returncode != status or missing or present:
        raise Fail(f"{' '.join(args)}: status {result.returncode}, want {status}; missing {missing}, "
                   f"present {present}: {out[-2500:]!r}")


def check_resemblance(opts, case):
    report_of, processor, names = CHECK_RESEMBLANCE[case]
    result = run_check(opts, ["--processor", processor, "-"], expected_of(opts, report_of))
    lines = result.stdout.decode(errors="replace").splitlines()
    if result.returncode != 1 or RESEMBLANCE_LINE + names not in lines:
        raise Fail(f"{report_of}'s report as {processor}'s: status {result.returncode}, want 1 and the line "
                   f"{RESEMBLANCE_LINE + names!r}:\n" + "\n".join(lines[-6:]))


def in_parallel(function, items):
    """Each item's problem, or None, run side by side: under an emulator each run takes a while."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        return [p for p in pool.map(function, items) if p]


def check_deviations(opts):
    """Under --emulated the status alone says whether every difference is a recorded deviation, whole lines."""
    problems = []
    for processor, facts in every_processor(opts).items():
        recorded = recorded_lines(facts)
        if not recorded:
            continue
        expected = expected_of(opts, processor)
        manual = columns_of(expected)
        emulated = expected.decode().split("\n")
        for n, text in recorded.items():
            emulated[n - 1] = text
        emulated = "\n".join(emulated).encode()
        with open(facts["deviations"]) as f:
            record = json.load(f)
        emulator = record["emulator"]
        # Where it names them, it names the emulator and the versions that the record names.
        said = run_check(opts, ["--processor", processor, "--emulated", "-"], emulated).stdout.decode()
        versions = record["versions"]
        versions = " and ".join(filter(None, [", ".join(versions[:-1]), versions[-1]]))
        if f"{emulator} {versions}" not in said:
            problems.append(f"{processor}: the emulator and its versions {record['versions']} are not named: {said}")
        runs = [(emulated, [], 1), (emulated, ["--emulated"], 0), (emulated, [f"--emulated={emulator}"], 0),
                (emulated, ["--emulated=qemu-x86_64"], 1), (expected, ["--emulated"], 0)]
        # One more difference that no record names.
        other = next(n for n in sorted(LINE_CASE) if n not in recorded and LINE_CASE[n][1] == "conversion")
        runs.append((with_columns(emulated, {other: (manual[other][0], "1")}), ["--emulated"], 1))
        # A recorded line matches only whole: each column alone the emulated one is no deviation.
        for n in recorded:
            got = columns_of(emulated)[n]
            for half in ((got[0], manual[n][1]), (manual[n][0], got[1])):
                if half != manual[n] and half != got:
                    runs.append((with_columns(expected, {n: half}), ["--emulated"], 1))

        def one(item, processor=processor):
            data, args, status = item
            result = run_check(opts, ["--processor", processor] + args + ["-"], data)
            if result.returncode != status:
                return (f"{processor} {args} on {data.decode().split(chr(10))[sorted(recorded)[0] - 1]!r}...: "
                        f"status {result.returncode}, want {status}: {result.stdout[-1500:]!r}")
            return None

        problems += in_parallel(one, runs)
    if problems:
        raise Fail("\n".join(problems[:5]))


def check_processors(opts):
    """Each expected report against every processor's: right lines and rules, status, and what it resembles."""
    every = every_processor(opts)
    items = []
    for report_of in sorted({f["report"] for f in every.values()}):
        for processor, facts in every.items():
            items.append((report_of, processor))

    def one(item):
        report_of, processor = item
        report, mine = expected_of(opts, report_of), expected_of(opts, processor)
        result = run_check(opts, ["--processor", processor, "-"], report)
        try:
            if mine == report:
                expect_match(result, opts, processor)
                return None
            what = f"{report_of}'s report for {processor}"
            # A Windows target's CR LF line ends, where the processor's report has none, are a console's to it;
            # where the processor's report has them and the report not, they are gone.
            noted = {(True, False): CR_LF_NOTE, (False, True): NO_CR_NOTE}.get((b"\r\n" in report, b"\r\n" in mine),
                                                                               b"")
            out = expect_rules(result, columns_of(report), columns_of(mine), what, noted)
            # A variant points to the report it shares, and one of its own to none.
            facts = every[processor]
            shared = f" (whose report is {facts['report']}'s)" if facts["report"] != processor else ""
            if f"the manual's report for {processor}{shared}, whose " not in out:
                return f"{what}: does not name {processor}{shared} as the one it is held to:\n{out[-1500:]}"
            if "\nthis is the manual's report for " not in out or report_of not in out.rsplit("\nthis is the", 1)[1]:
                return f"{what}: does not say that it is the manual's report for {report_of}:\n{out[-1500:]}"
            recorded = recorded_lines(every[processor])
            lines, manual_lines = report_lines(report), report_lines(mine)
            all_recorded = all(lines[n - 1] in (manual_lines[n - 1], recorded.get(n)) for n in LINE_CASE)
            expect_status(run_check(opts, ["--processor", processor, "--emulated", "-"], report),
                          0 if all_recorded else 1, f"{what} --emulated")
        except Fail as why:
            return str(why)
        return None

    problems = in_parallel(one, items)
    if problems:
        raise Fail(f"{len(problems)} of {len(items)} pairs: " + "\n".join(problems[:3]))


def check_rules(opts):
    """Every field of every processor's expected report changed: one rule named per line, and its words true."""
    every = every_processor(opts)
    reports = sorted({f["report"] for f in every.values()})
    items = []
    for report_of in reports:
        expected = expected_of(opts, report_of)
        manual = columns_of(expected)
        for what, changes in mutations(manual):
            items.append((report_of, what, expected, manual, changes))

    def one(item):
        report_of, what, expected, manual, changes = item
        changed = with_columns(expected, changes)
        try:
            expect_rules(run_check(opts, ["--processor", report_of, "-"], changed), columns_of(changed), manual,
                         f"{report_of}, {what}")
        except Fail as why:
            return str(why)
        return None

    problems = in_parallel(one, items)
    if problems:
        raise Fail(f"{len(problems)} of {len(items)} changed reports: " + "\n".join(problems[:4]))


def expect_refused(result, words):
    err = " ".join(result.stderr.decode(errors="replace").split())
    if result.returncode != 2 or result.stdout or not err.startswith("fltoint-check: ") or words not in err:
        raise Fail(f"want status 2 and an error saying {words!r}: status {result.returncode}, "
                   f"{result.stdout[-1000:]!r}, {err[-1500:]!r}")


def expect_on_every_report(opts, make, expectation):
    """make applied to each processor's expected report, checked as that processor's by expectation(processor,
    result); a report that make leaves as it was (its text has not what make changes) is passed over."""
    def one(item):
        report_of, data = item
        try:
            expectation(report_of, run_check(opts, ["--processor", report_of, "-"], data))
        except Fail as why:
            return f"{report_of}: {why}"
        return None

    made = [(r, make(expected_of(opts, r))) for r in sorted({f["report"] for f in every_processor(opts).values()})]
    applied = [(r, data) for r, data in made if data != expected_of(opts, r)]
    if not applied:
        raise Fail("the change applies to no processor's expected report")
    problems = in_parallel(one, applied)
    if problems:
        raise Fail(f"{len(problems)} of {len(applied)} reports: " + "\n".join(problems[:3]))


def check_live(opts, case):
    make, args, status, words = CHECK_LIVE[case]
    check = subprocess.Popen(probe_cmd(opts, opts.check_program) + args + ["-"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    with check:
        check.stdin.write(make(opts.expected_bytes))
        check.stdin.flush()
        # Its verdict, or its time limit's end, comes with the input still open (its few lines of
        # output fit in the pipes meanwhile).
        try:
            check.wait(timeout=limit(10))
        except subprocess.TimeoutExpired:
            check.kill()
            raise Fail(f"{' '.join(args + ['-'])}: no answer from the check in {limit(10):.0f} s while its "
                       f"standard input stayed open") from None
        result = subprocess.CompletedProcess(check.args, check.returncode, check.stdout.read(),
                                             check.stderr.read())
    if status == 0:
        expect_match(result, opts, opts.processor)
    else:
        expect_refused(result, words)


def check_check(opts, case):
    expected = opts.expected_bytes
    if case.startswith("live-"):
        check_live(opts, case[5:])
        return
    if case == "own-file":
        expect_match(run_check(opts, [opts.expected]), opts, opts.processor)
    elif case == "own-stdin":
        expect_match(run_check(opts, ["-"], expected), opts, opts.processor)
    elif case == "capture-stdin":
        # Its own report as a terminal's capture gives it: a prompt and a
        # control sequence before it, CR LF ends, the next prompt unended.
        capture = b"$ fltoint\r\n\x1b[?2004l\r" + expected.replace(b"\n", b"\r\n") + b"$ "
        result = run_check(opts, ["-"], capture)
        expect_match(result, opts, opts.processor)
        err = " ".join(result.stderr.decode(errors="replace").split())
        if "ignored: a carriage return before the newline of 25 lines" not in err:
            raise Fail(f"the check does not say what it ignored: {err!r}")
    elif case == "probe":
        # The probe's own report, as this processor (or its emulator) gives it: the manual's, or under the
        # emulator the manual's but for the recorded deviations, which only --emulated lets pass.
        report = run(probe_cmd(opts)).stdout
        expect_status(run_check(opts, ["--emulated", "-"], report), 0, "the probe's report, --emulated")
        expect_status(run_check(opts, ["-"], report), 1 if deviations(opts) else 0, "the probe's report")
    elif case == "list":
        result = run_check(opts, ["--list"])
        every = every_processor(opts)
        want = [p + (f" (a variant of {f['variant_of']}: {f['variant']})" if f["variant_of"] else "")
                + (", the one this check is built for" if p == opts.processor else "") for p, f in every.items()]
        if result.returncode != 0 or result.stdout.decode().splitlines() != want:
            raise Fail(f"--list: status {result.returncode}, {result.stdout.decode()!r}, want {want}")
    elif case == "help":
        result = run_check(opts, ["--help"])
        if result.returncode != 0 or not result.stdout.startswith(b"usage: fltoint-check ") or result.stderr:
            raise Fail(f"--help: status {result.returncode}, {result.stdout!r}, {result.stderr!r}")
    elif case == "triples":
        # The names the build takes for a processor, as facts.cmake normalises them: a triple's with a
        # vendor too; a name of more parts (a variant's, arm-linux-gnueabihf-compiler-rt) is no triple.
        names = [opts.processor]
        if len(opts.processor.split("-")) <= 3:
            names += [re.sub(r"^([^-]+)-", r"\1-pc-", opts.processor),
                      re.sub(r"^([^-]+)-", r"\1-unknown-", opts.processor)]
        for triple in names:
            done = run([opts.cmake, f"-DPROCESSOR={triple}", "-DFACT=processor", "-P",
                        os.path.join(opts.source, "cmake", "facts.cmake")])
            if done.stdout.decode().strip() != opts.processor:
                raise Fail(f"facts.cmake takes {triple} for {done.stdout!r}, not {opts.processor}")
            expect_match(run_check(opts, ["--processor", triple, "-"], expected), opts, opts.processor)
    elif case == "deviations":
        check_deviations(opts)
    elif case == "processors":
        check_processors(opts)
    elif case == "rules":
        check_rules(opts)
    elif case.startswith("example-"):
        processor, changes, tag = CHECK_EXAMPLES[case[8:]]
        expected = expected_of(opts, processor)
        changed = with_columns(expected, changes)
        result = run_check(opts, ["--processor", processor, "-"], changed)
        expect_rules(result, columns_of(changed), columns_of(expected), case)
        named = rules_named(result.stdout.decode())
        if any(named[n] != [tag] for n in changes):
            raise Fail(f"want [{tag}] for lines {sorted(changes)}, named {named}")
    elif case.startswith("bad-"):
        make, words = CHECK_BAD[case[4:]]
        if callable(make) and opts.sample:
            # In a target's suite, what its C library and its C++ can change: its own report.
            expect_refused(run_check(opts, ["-"], make(expected)), words)
            return
        if callable(make):
            # Each processor's expected report so damaged, where the damage applies to it.
            expect_on_every_report(opts, make, lambda report_of, result: expect_refused(result, words))
            return
        with tempfile.TemporaryDirectory() as tmp:
            if isinstance(make, list):
                result = run_check(opts, make, b"")
            elif make == "a directory":
                result = run_check(opts, [tmp])
            elif make == "a missing file":
                result = run_check(opts, [os.path.join(tmp, "report.txt")])
            elif make == "a file of the report but its last newline":
                # A name the shell must have quoted: the mend the message gives is run as it stands,
                # and must make the file whole.
                path = os.path.join(tmp, "it's a report.txt")
                with open(path, "wb") as f:
                    f.write(expected[:-1])
                result = run_check(opts, [path])
                expect_refused(result, words)
                err = result.stderr.decode(errors="replace")
                if ") and check the file again" not in err:
                    raise Fail(f"no mend of the file given: {err!r}")
                mend = err[err.index("(echo >> ") + 1:err.index(") and check the file again")]
                subprocess.run(["sh", "-c", mend], check=True, timeout=limit(TIMEOUT))
                with open(path, "rb") as f:
                    if f.read() != expected:
                        raise Fail(f"{mend!r}, the mend the check gives, does not make the file whole")
            else:  # endless standard input: it must stop reading, not wait for the end
                with open("/dev/zero", "rb") as zero:
                    result = run(probe_cmd(opts, opts.check_program) + ["-"], stdin=zero)
        expect_refused(result, words)
    elif case.startswith("lenient-"):
        make, words = CHECK_LENIENT[case[8:]]

        def lenient(report_of, result):
            expect_match(result, opts, report_of)
            said = " ".join(result.stderr.decode(errors="replace").split())
            own_crlf = b"\r\n" in expected_of(opts, report_of)
            for want in (words,) if isinstance(words, str) else words:
                if own_crlf and (want == CR_LF_IGNORED or want.startswith(CR_LF_IGNORED + " before the newline of 25 "
                                                                             "lines (CR LF line endings")):
                    # Its own line ends: read as the report's, and not said to be ignored.
                    if "carriage return" in said:
                        raise Fail(f"the check says it ignored the report's own CR LF line ends: {said!r}")
                elif isinstance(want, Unsaid):
                    if want in said:
                        raise Fail(f"the check says {want!r}, which does not fit the input: {said!r}")
                elif want not in said:
                    raise Fail(f"the check does not say what it ignored ({want!r}): {result.stderr!r}")

        expect_on_every_report(opts, make, lenient)
    elif case == "write-error":
        # Its verdict unwritten is no verdict: status 2 and the reason, whatever the report.
        with open("/dev/full", "wb") as full:
            result = run(probe_cmd(opts, opts.check_program) + [opts.expected], stdout=full)
        err = result.stderr.decode(errors="replace")
        if result.returncode != 2 or err != "fltoint-check: write error: No space left on device\n":
            raise Fail(f"its output on /dev/full: status {result.returncode}, want 2: {err!r}")
    elif case.startswith("names-"):
        check_names(opts, case[6:])
    elif case.startswith("resemblance-"):
        check_resemblance(opts, case[12:])
    elif case.startswith("logged-"):
        make, status, words = CHECK_LOGGED[case[7:]]
        # Read as standard error is, its runs of white space as one.
        words = " ".join(words.split())

        def logged(report_of, result):
            if status == 0:
                expect_match(result, opts, report_of)
            else:
                expect_refused(result, words)
            if words not in " ".join(result.stderr.decode(errors="replace").split()):
                raise Fail(f"want standard error to say {words!r}: {result.stderr!r}")

        expect_on_every_report(opts, make, logged)
    elif case.startswith("empty-column-"):
        make, status, words = CHECK_EMPTY_COLUMN[case[13:]]
        result = run_check(opts, ["--processor", EMPTY_COLUMN, "-"], make(expected_of(opts, EMPTY_COLUMN)))
        err = " ".join(result.stderr.decode(errors="replace").split())
        if status == 0:
            expect_match(result, opts, EMPTY_COLUMN)
        elif result.returncode != status or result.stdout or not err.startswith("fltoint-check: "):
            raise Fail(f"{case}: status {result.returncode}, want {status}: {result.stdout[-1000:]!r}, {err!r}")
        if (words or "") not in err or (words is None and err):
            raise Fail(f"{case}: want standard error to say {words or 'nothing'!r}: {err!r}")
    else:  # a real capture
        name, status, words = CHECK_CAPTURES[case[8:]]
        result = run_check(opts, ["--processor", "x86_64-linux-gnu", os.path.join(CAPTURES, name)])
        err = " ".join(result.stderr.decode(errors="replace").split())
        if status == 0:
            expect_match(result, opts, "x86_64-linux-gnu")
        elif result.returncode != status or result.stdout:
            raise Fail(f"{name}: status {result.returncode}, want {status}: {result.stdout!r}, {err!r}")
        if words not in err:
            raise Fail(f"{name}: want standard error to say {words!r}: {err!r}")


# The probe beside the check, natively only (qemu-user runs no foreign child
# by itself): (what stands in for fltoint, the check's arguments, the words of
# the error or None).
CHECK_BESIDE = {
    "probe": ("the probe", [], None),
    "missing": (None, [], "cannot run it: No such file or directory"),
    "not-executable": ("text", [], "cannot run it: Permission denied"),
    "exits-non-zero": ("#!/bin/sh\ncat '{expected}'\nexit 3\n", [], "exited with status 3"),
    "killed": ("#!/bin/sh\nkill -SEGV $$\n", [], "was ended by signal 11"),
    "not-a-report": ("#!/bin/sh\necho hello\n", [], "holds no report of fltoint"),
    "endless": ("#!/bin/sh\nexec cat /dev/zero\n", [], "holds more than 65536 bytes"),
    "hangs": ("#!/bin/sh\nhead -n 3 '{expected}'\nexec sleep 60\n", ["--time-limit", "1"],
              "did not give its report and exit within 1 second, so it was stopped: it hangs"),
    "hangs-after-report": ("#!/bin/sh\ncat '{expected}'\nexec sleep 60 >&-\n", ["--time-limit", "1"],
                           "did not give its report and exit within 1 second, so it was stopped: it hangs"),
    # What it started (its pid in ./child) ends with it: the limit ends the probe's process group.
    "hangs-with-child": ("#!/bin/sh\nsleep 60 >/dev/null 2>&1 &\necho $! > \"${{0%/*}}/child\"\nexec sleep 60\n",
                         ["--time-limit", "1"], "did not give its report and exit within 1 second"),
    # The check's child hangs before the exec, in a preloaded dup2 (BESIDE_PRELOADED).
    "hangs-before-exec": ("#!/bin/sh\ncat '{expected}'\n", ["--time-limit", "1"],
                          "did not start within 1 second: the check's child hung between fork and exec"),
}
# The cases run with --preload's library, whose dup2 hangs.
BESIDE_PRELOADED = {"hangs-before-exec"}


def other_host_nan(report):
    """A report with the other sign in both NaN value lines: WebAssembly's on the other kind of host."""
    lines = report.decode().split("\n")
    for case in CASES:
        if case["value"] == "nan":
            label, *columns = lines[case["value_line"] - 1].split(" = ")
            lines[case["value_line"] - 1] = " = ".join([label] + [c[1:] if c.startswith("-") else "-" + c
                                                                  for c in columns])
    return "\n".join(lines).encode()


def check_engine_hosts(opts, check, report):
    """A module's report from either kind of host: the manual's where the host's NaN sign is the
    facts' own, and otherwise the NaN lines alone, and each by the NaN's sign."""
    nan_lines = [f"line {case['value_line']}, " for case in CASES if case["value"] == "nan"]
    for given in (report, other_host_nan(report)):
        result = run(check + ["-"], stdin=None, input=given)
        if given == opts.expected_bytes:
            expect_match(result, opts, opts.processor)
            continue
        out = result.stdout.decode(errors="replace")
        named = re.findall(r"^line \d+, ", out, re.M)
        if result.returncode != 1 or named != nan_lines or re.findall(r"\[([\w-]+)\]", out) != ["nan-sign"] \
                or ", but " + opts.facts["nan_sign_from"] not in out:
            raise Fail(f"a report from the other kind of host: want status 1, {nan_lines} as nan-sign alone, and "
                       f"what gives the NaN its sign ({opts.facts['nan_sign_from']!r}): status {result.returncode}, "
                       f"{out!r}")


def check_board(opts, _case):
    """The host's check on a board's report, given on standard input as from its console."""
    # The host's tree may be shared by the suites of several boards run at
    # once (tools/cross-suites shares one): one builds it at a time, and the
    # others find it built, as the build's own dependencies judge.
    os.makedirs(os.path.dirname(os.path.abspath(opts.work)), exist_ok=True)
    with open(opts.work + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        steps = [[opts.cmake, "--build", opts.work, "--target", "fltoint-check"]]
        if not os.path.exists(os.path.join(opts.work, "CMakeCache.txt")):
            steps.insert(0, [opts.cmake, "-S", opts.source, "-B", opts.work, "-G", opts.generator,
                             "-DBUILD_TESTING=OFF"])
        for step in steps:
            done = subprocess.run(step, capture_output=True, timeout=limit(300))
            if done.returncode != 0:
                raise Fail(f"{' '.join(step)} failed:\n{done.stdout.decode(errors='replace')}"
                           f"{done.stderr.decode(errors='replace')}")
    check = [os.path.join(opts.work, "fltoint-check"), "--processor", opts.processor]
    report = run(probe_cmd(opts)).stdout
    emulated = run(check + ["--emulated", "-"], stdin=None, input=report)
    expect_status(emulated, 0, "the board's report, --emulated")
    result = run(check + ["-"], stdin=None, input=report)
    if deviations(opts):
        expect_status(result, 1, "the board's report")
    elif opts.facts["system"] == "wasi":
        check_engine_hosts(opts, check, report)
    else:
        expect_match(result, opts, opts.processor)
    if b"\r\n" in opts.expected_bytes and result.stderr:
        # A target that writes CR LF: its report as it is, nothing ignored.
        raise Fail(f"the check reads its own report, whose lines end CR LF, as damaged: "
                   f"{result.stderr[-1000:]!r}")
    listed = run([check[0], "--list"]).stdout.decode().splitlines()
    if not any(line.split()[0] == opts.processor for line in listed if line):
        raise Fail(f"fltoint-check --list does not name {opts.processor}: {listed}")


def child_left(pid_file):
    """The pid written in pid_file, where that process still runs a moment after the check ended (and
    is then ended here), else None."""
    try:
        with open(pid_file) as f:
            pid = int(f.read())
    except (FileNotFoundError, ValueError):
        return None
    deadline = time.monotonic() + 2
    while time.monotonic() < deadline:
        try:
            with open(f"/proc/{pid}/stat") as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return None
        except FileNotFoundError:
            return None
        time.sleep(0.05)
    os.kill(pid, signal.SIGKILL)
    return pid


def check_beside(opts, case):
    stand_in, args, words = CHECK_BESIDE[case]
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
                f.write(stand_in.format(expected=opts.expected))
            os.chmod(probe, 0o644 if stand_in == "text" else 0o755)
        if "--time-limit" in args:
            # Started just after a second of CLOCK_MONOTONIC (time.monotonic's clock) turns, where a limit
            # counted in whole seconds of that clock would run most of a second over.
            time.sleep(1.05 - time.monotonic() % 1)
        env = {**os.environ, "LD_PRELOAD": opts.preload} if case in BESIDE_PRELOADED else None
        started = time.monotonic()
        # The check's own --time-limit is under test; this one only stops the check if that fails.
        result = run([check] + args, timeout=limit(20), env=env)
        took = time.monotonic() - started
        survivor = child_left(os.path.join(tmp, "child"))
    if survivor:
        raise Fail(f"what the probe started, pid {survivor}, outlives the check's limit")
    err = " ".join(result.stderr.decode(errors="replace").split())
    if result.returncode != 2 or result.stdout or words not in err:
        raise Fail(f"want status 2 and an error saying {words!r}: status {result.returncode}, "
                   f"{result.stdout[-500:]!r}, {err[-1500:]!r}")
    if "--time-limit" in args:
        # The probe is stopped once its seconds are up: not before, nor a large part of a second after,
        # however busy the machine.
        seconds = int(args[args.index("--time-limit") + 1])
        if not seconds <= took < seconds + min(0.5 * time_scale(), 0.8):
            raise Fail(f"--time-limit {seconds}: the probe was stopped after {took:.2f} s")


SANITIZER_REPORT = re.compile(rb"Sanitizer|runtime error:")


def check_fuzz(opts, _case):
    """Random bytes, damaged reports and captures, and every truncation of a real one: an answer, never a crash."""
    check, env = opts.check_program, dict(os.environ)
    if opts.sanitize:
        check = build_sanitized_check(opts)
    started = time.monotonic()
    if opts.sanitize:
        run_sanitized(opts, probe_cmd(opts, check) + ["-"], env, stdin=None, input=b"")
    else:
        run_check(opts, ["-"], b"", check=check, env=env)
    # Every truncation and hundreds of random inputs; in a target's suite,
    # or where the whole machine is emulated and one run takes most of a
    # second (a sanitized one there takes several), a sample: the
    # truncations at and around every line's end, and at every 16th byte.
    emulated = opts.sample or time.monotonic() - started > 0.5
    expected = opts.expected_bytes
    rng = random.Random(1)
    ends = {i for i, byte in enumerate(expected) if byte == ord("\n")}
    cuts = [n for n in range(len(expected))
            if not emulated or n % 16 == 0 or n in ends or n - 1 in ends or n + 1 in ends]
    inputs = [(expected[:n], 2) for n in cuts]
    inputs += [(bytes(rng.randrange(256) for _ in range(rng.randrange(5000))), 2)
               for _ in range(10 if emulated else 50)]

    def noise():
        return bytes(rng.choice(b"\0\t\n\r\x1b -0179afnx=()[]$#\x7f\xff") for _ in range(rng.randrange(300)))

    with open(os.path.join(CAPTURES, "pty.log"), "rb") as f:
        capture = f.read()
    for _ in range(40 if emulated else 300):
        damaged = bytearray(expected)
        for _ in range(rng.randrange(1, 4)):
            damaged[rng.randrange(len(damaged))] = rng.choice(b"\0\t\n\r -0179afnx=()\x7f\xff")
        inputs.append((bytes(damaged), None))
        # The report in a capture: noise around it, a second title, CRs and
        # blanks at line ends, and the capture cut anywhere.
        pieces = [noise(), bytes(damaged) if rng.random() < 0.5 else expected, noise()]
        if rng.random() < 0.3:
            pieces.insert(rng.randrange(3), expected[:rng.randrange(len(expected))])
        around = b"\n".join(pieces)
        if rng.random() < 0.5:
            around = around.replace(b"\n", rng.choice([b"\r\n", b"\r\r\n", b" \n", b"\t\r\n", b"\n\r"]))
        # As a logger stamps it, a line or two perhaps left bare, behind a byte order mark and control sequences.
        if rng.random() < 0.3:
            stamp = STAMPS[rng.choice(sorted(STAMPS))]
            around = stamped(around + b"\n", stamp, trim_empty=rng.random() < 0.5, skip=rng.choice([None, 1, 9, 30]),
                             before=rng.choice([b"", b"\xef\xbb\xbf", b"\x1b[0m", b"\x1b]0;t\x07", b"\x1b]0;t"]))
        # A web page's non-breaking spaces, and UTF-16 of either byte order, marked or not, with a lone
        # surrogate perhaps.
        if rng.random() < 0.2:
            around = around.replace(b"  ", b"\xc2\xa0 ")
        if rng.random() < 0.2:
            order = rng.choice(["le", "be"])
            around = utf16(around.decode("latin-1").encode(), order, mark=rng.random() < 0.5)
            at = rng.randrange(len(around) + 1) & ~1
            around = around[:at] + rng.choice([b"", b"\xd8\x3d", b"\x3d\xd8", b"\xdc\x00"]) + around[at:]
        inputs.append((around[:rng.randrange(len(around) + 1)], None))
        cut = bytearray(capture)
        cut[rng.randrange(len(cut))] = rng.choice(b"\0\r\n\x1b ")
        inputs.append((bytes(cut[:rng.randrange(len(cut) + 1)]), None))
    # The longest quotation a message makes.
    inputs.append((replace_line(expected, 9, b"\t" * 200 + b"x"), 2))
    # Each logger's stamps, and LF CR line ends, on the report.
    inputs += [(stamped(expected, stamp), 0) for stamp in STAMPS.values()] + [(lf_cr(expected), 0)]
    # At the size limit, and one byte past it.
    # After the report, whatever the report's length, a prompt without its
    # newline: what follows the 25th line is no truncation.
    filler = b"$ \n" * ((65536 - len(expected)) // 3 - 1)
    prompt = b"$ " + b"x" * 65536
    inputs += [(filler + expected + prompt[:65536 - len(filler) - len(expected)], 0),
               (filler + expected + prompt[:65537 - len(filler) - len(expected)], 2)]
    # UTF-16 at the size limit whose every character takes three bytes of UTF-8, the most it decodes to.
    inputs.append((utf16(("\uffff" * 32767).encode(), "le"), 2))

    def one(item):
        data, status = item
        result = run_check(opts, ["-"], data, check=check, env=env)
        allowed = (status,) if status is not None else (0, 1, 2)
        if SANITIZER_REPORT.search(result.stderr) or result.returncode not in allowed:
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
        done = subprocess.run(step, capture_output=True, timeout=limit(300))
        if done.returncode != 0:
            skip_if_no_runtime(done.stdout + done.stderr)
            raise Fail(f"{' '.join(step)} failed:\n{done.stdout.decode(errors='replace')}"
                       f"{done.stderr.decode(errors='replace')}")
    expect_instrumented(opts, "fltoint-check", "fltoint-check.cpp", opts.sanitize.split(","))
    return os.path.join(opts.work, "fltoint-check")


def check_output_no_reason(opts, _case):
    """The check's output failing with errno left at zero, by a preloaded fflush."""
    env = {**os.environ, "LD_PRELOAD": opts.preload}
    result = run(probe_cmd(opts, opts.check_program) + [opts.expected], env=env)
    err = result.stderr.decode(errors="replace")
    if result.returncode != 2 or err != "fltoint-check: write error: the C library gave no reason\n":
        raise Fail(f"its output failing without errno: status {result.returncode}, want 2: {err!r}")


CHECKS = {
    "check": (check_check, CHECK_CASES),
    "check-output-no-reason": (check_output_no_reason, [None]),
    "check-beside": (check_beside, list(CHECK_BESIDE)),
    "check-board": (check_board, [None]),
    "check-fuzz": (check_fuzz, [None]),
}
