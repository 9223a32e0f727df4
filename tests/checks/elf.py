"""The ELF, its linkage and the package: the built, installed and packaged executables, the manual
pages, a site directory of a tree's own, lintian."""

import copy
import gzip
import io
import os
import re
import shutil
import tarfile
import tempfile

from .common import (SITE_DEFAULT, START_MAIN, Fail, Skip, check_linkage_of, expect_report, limit, need, probe_cmd, run,
                     take_facts)


# --- linkage --------------------------------------------------------------------
def check_manual(prefix, name="fltoint"):
    page = os.path.join(prefix, "share", "man", "man1", f"{name}.1.gz")
    if not os.path.isfile(page):
        raise Fail(f"the manual page is not installed at {page}")
    man = need("man")
    shown = run([man, "--warnings", "-l", page], env={**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8"})
    if shown.returncode != 0 or shown.stderr or name.encode() not in shown.stdout:
        raise Fail(f"man --warnings on {page}: status {shown.returncode}, {shown.stderr.decode(errors='replace')}")
    # Older groff lets a table run past the line without a warning. (The
    # check's page quotes its real output, whose lines are as long as they are.)
    wide = [line for line in shown.stdout.decode(errors="replace").splitlines()
            if len(re.sub(r".\x08", "", line)) > 80]
    if wide and name == "fltoint":
        raise Fail(f"{page} runs past 80 columns: {wide[0]!r}")


def install(opts, prefix):
    cmd = [opts.cmake, "--install", opts.build_dir, "--prefix", prefix]
    if opts.config:
        cmd += ["--config", opts.config]
    installed = run(cmd)
    if installed.returncode != 0:
        raise Fail("install failed: " + installed.stderr.decode(errors="replace"))


def check_linkage(opts, case):
    if case == "build":
        check_linkage_of(opts.probe, opts)
    else:  # install
        with tempfile.TemporaryDirectory() as prefix:
            install(opts, prefix)
            probe = os.path.join(prefix, "bin", "fltoint")
            check_linkage_of(probe, opts)
            expect_report(run(probe_cmd(opts, probe)), opts)
            check_manual(prefix)
            check_manual(prefix, "fltoint-check")
            check_packaged_check(opts, os.path.join(prefix, "bin", "fltoint-check"))


# --- the Debian package ------------------------------------------------------------

def installed_tree(opts, prefix):
    """What the install rules put below a prefix: its files and directories, relative to it."""
    install(opts, prefix)
    tree = set()
    for top, dirs, files in os.walk(prefix):
        for name in dirs + files:
            tree.add(os.path.relpath(os.path.join(top, name), prefix))
    return tree


def package_tree(dpkg_deb, deb):
    """The package's files and directories, relative to /usr, where CPack installs."""
    listing = run([dpkg_deb, "--fsys-tarfile", deb]).stdout
    with tarfile.open(fileobj=io.BytesIO(listing)) as tar:
        names = {os.path.normpath(member.name) for member in tar.getmembers()}
    outside = names - {".", "usr"} - {n for n in names if n.startswith("usr/")}
    return {os.path.relpath(n, "usr") for n in names if n.startswith("usr/")}, outside


def glibc_needed(opts, path):
    """The newest glibc version the processor's facts let the probe import.

    Worked out from the facts, not from the executable's symbols as the build
    does, so that the two must agree; the linkage check has already held
    every import to its version."""
    versions = [opts.glibc] + [item.split("=", 1)[1] for item in opts.glibc_later]
    symbols = run([need("readelf"), "-W", "--dyn-syms", path]).stdout.decode()
    if re.search(rf"\s{START_MAIN[0]}@{START_MAIN[1]}\b", symbols):
        versions.append(START_MAIN[1])
    numbers = [v.removeprefix("GLIBC_") for v in versions]
    return max(numbers, key=lambda v: tuple(int(p) for p in v.split(".")))


def check_package(opts, _case):
    dpkg_deb = need("dpkg-deb")
    with tempfile.TemporaryDirectory() as tmp:
        made = run([opts.cpack, "-G", "DEB", "-B", tmp, "--config",
                    os.path.join(opts.build_dir, "CPackConfig.cmake")])
        debs = [f for f in os.listdir(tmp) if f.endswith(".deb")]
        if made.returncode != 0 or len(debs) != 1:
            raise Fail(f"cpack for {opts.processor}: status {made.returncode}, {debs}: "
                       f"{made.stdout.decode(errors='replace')}{made.stderr.decode(errors='replace')}")
        deb = os.path.join(tmp, debs[0])
        fields = {f: run([dpkg_deb, "-f", deb, f]).stdout.decode().strip()
                  for f in ("Package", "Version", "Architecture", "Depends")}
        problems = []
        want_name = f"fltoint_{fields['Version']}_{opts.debian_arch}.deb"
        if debs[0] != want_name:
            problems.append(f"the package is {debs[0]}, want {want_name}")
        if fields["Package"] != "fltoint" or fields["Architecture"] != opts.debian_arch:
            problems.append(f"package {fields['Package']!r} for {fields['Architecture']!r}, "
                            f"want fltoint for {opts.debian_arch}")
        root = os.path.join(tmp, "root")
        run([dpkg_deb, "-x", deb, root])
        # The changelog's newest entry and each manual page's header are of this version.
        docs = os.path.join(root, "usr", "share", "doc", "fltoint")
        with gzip.open(os.path.join(docs, "changelog.gz"), "rt") as f:
            newest = f.readline()
        if not newest.startswith(f"fltoint ({fields['Version']}) "):
            problems.append(f"the changelog's newest entry is {newest.strip()!r}, want version {fields['Version']}")
        for name in ("fltoint", "fltoint-check"):
            with gzip.open(os.path.join(root, "usr", "share", "man", "man1", f"{name}.1.gz"), "rt") as f:
                header = next((line for line in f if line.startswith(".TH ")), "")
            if f'"fltoint {fields["Version"]}"' not in header:
                problems.append(f"{name}(1)'s header {header.strip()!r} is not of version {fields['Version']}")
        probe = os.path.join(root, "usr", "bin", "fltoint")
        # Exactly the files the build says it installs, and their directories,
        # both in the package and where cmake --install puts them; and in the
        # package alone, those that only the package needs.
        def with_directories(paths):
            tree = set()
            for path in paths:
                while path not in ("", "."):
                    tree.add(path)
                    path = os.path.dirname(path)
            return tree

        in_package, outside = package_tree(dpkg_deb, deb)
        installed = installed_tree(opts, os.path.join(tmp, "installed"))
        # lintian's overrides are for the package alone.
        if "share/lintian/overrides/fltoint" not in in_package or "share/lintian" in installed:
            problems.append("the package must hold lintian's overrides, and cmake --install must not: "
                            f"the package holds {sorted(p for p in in_package if 'lintian' in p)}, "
                            f"cmake --install {sorted(p for p in installed if 'lintian' in p)}")
        for where, got, want in (
                ("the package", in_package, with_directories(opts.installed + opts.package_only)),
                ("cmake --install", installed, with_directories(opts.installed))):
            if got != want:
                problems.append(f"{where} puts down {sorted(got - want)} beyond the install list, "
                                f"and lacks {sorted(want - got)}")
        if outside:
            problems.append(f"the package holds {sorted(outside)} outside /usr")
        page = os.path.join(root, "usr", "share", "man", "man1", "fltoint.1.gz")
        if os.path.isfile(page):
            with gzip.open(page, "rt") as f:
                text = f.read()
            if opts.runpath not in text or (opts.runpath != SITE_DEFAULT and SITE_DEFAULT in text):
                problems.append(f"the manual page does not name the site directory this tree was "
                                f"configured with, {opts.runpath}")
        if not problems:
            check_linkage_of(probe, opts)
            if opts.glibc:
                want = f"{opts.libc_package} (>= {glibc_needed(opts, probe)})"
            else:
                # Unversioned: the C library's symbols carry no version to need.
                want = opts.libc_package
            if fields["Depends"] != want:
                problems.append(f"Depends: {fields['Depends']!r}, want {want!r}")
        if problems:
            raise Fail(f"{opts.processor}: " + "; ".join(problems))
        expect_report(run(probe_cmd(opts, probe)), opts)
        check_packaged_check(opts, os.path.join(root, "usr", "bin", "fltoint-check"))
        check_lintian(deb)


# A site directory of a tree's own, which no default names.
SITE_OWN = "/opt/fltoint-site/lib"


def check_site(opts, _case):
    """A tree configured with a site directory of its own: its linkage, its install and its package."""
    shutil.rmtree(opts.work, ignore_errors=True)
    configure = [opts.cmake, "-S", opts.source, "-B", opts.work, "-G", opts.generator, "-DBUILD_TESTING=OFF",
                 f"-DFLTOINT_SITE_LIBDIR={SITE_OWN}"]
    if opts.toolchain:
        configure.append(f"-DCMAKE_TOOLCHAIN_FILE={opts.toolchain}")
    for step in (configure, [opts.cmake, "--build", opts.work]):
        done = run(step, timeout=limit(300))
        if done.returncode != 0:
            raise Fail(f"{' '.join(step)} failed: {(done.stdout + done.stderr).decode(errors='replace')[-2000:]}")
    tree = copy.copy(opts)
    tree.facts, tree.config = os.path.join(opts.work, "facts.json"), ""
    take_facts(tree)
    tree.probe = os.path.join(opts.work, "fltoint")
    if tree.runpath != SITE_OWN:
        raise Fail(f"{tree.facts} names the site directory {tree.runpath!r}, want {SITE_OWN!r}")
    for case in ("build", "install"):
        check_linkage(tree, case)
    check_package(tree, None)


def searched_directories(loader):
    """How many directories glibc's loader tries in each directory of a search path, by its own
    account (--help): the glibc-hwcaps subdirectory of each level it searches, then the directory
    itself, which before glibc 2.37 is every combination of its legacy subdirectories (tls, the
    platform's, each hwcap's) that it searches, a power set in which the directory is the empty one."""
    told = run([loader, "--help"])
    text = told.stdout.decode(errors="replace")
    if told.returncode != 0 or "glibc-hwcaps" not in text:
        raise Skip(f"{loader} --help lists no glibc-hwcaps subdirectories: not glibc's loader of 2.33 or "
                   f"later", "tool:glibc-loader")
    sections = re.split(r"^(?=\S.*:$)", text, flags=re.M)
    levels = [section for section in sections if section.startswith("Subdirectories of glibc-hwcaps")]
    legacy = [section for section in sections if section.startswith("Legacy HWCAP subdirectories")]
    searched = [len(re.findall(r"\bsearched\)$", section, re.M)) for section in levels + legacy]
    return searched[0] + (2 ** searched[1] if legacy else 1)


def check_site_search(opts, _case):
    """What an absent site directory costs the start: an openat of the C library and a stat of the
    directory tried, in each directory the loader tries there, all failing, and nothing else."""
    strace = need("strace")
    if os.path.exists(opts.runpath):
        raise Skip(f"the site directory {opts.runpath} exists here, so its search finds something",
                   "site-directory")
    interpreter = re.search(r"\[Requesting program interpreter: (\S+)\]",
                            run([need("readelf"), "-W", "-l", opts.probe]).stdout.decode())
    want = 2 * searched_directories(interpreter[1])
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "strace.log")
        expect_report(run([strace, "-qq", "-e", "trace=%file", "-o", log, opts.probe]), opts)
        with open(log) as f:
            calls = [line.strip() for line in f if f'"{opts.runpath}' in line]
    failed = [call for call in calls if re.search(r"= -1 E[A-Z]+ ", call)]
    if len(failed) != want or len(calls) != want:
        raise Fail(f"the search of the absent {opts.runpath}: {len(failed)} failing calls of {len(calls)}, "
                   f"want {want}, 2 for each directory that the loader says it tries:\n  " + "\n  ".join(calls))


def check_packaged_check(opts, check):
    """The check as installed: linked like the probe, and it passes the expected report."""
    readelf = need("readelf")
    dynamic = run([readelf, "-W", "-d", check]).stdout.decode()
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic)
    runpaths = re.findall(r"\(RUNPATH\)\s+Library runpath: \[(.*)\]", dynamic)
    if needed != [opts.libc] or runpaths != [opts.runpath] or "(RPATH)" in dynamic:
        raise Fail(f"{check}: needs {needed}, RUNPATH {runpaths}; want only {opts.libc} and {opts.runpath!r}")
    result = run(probe_cmd(opts, check) + [opts.expected])
    if result.returncode != 0 or b"is the manual's report for " + opts.processor.encode() not in result.stdout:
        raise Fail(f"{check} on the expected report: status {result.returncode}, {result.stdout!r} {result.stderr!r}")


def check_lintian(deb):
    lintian = need("lintian")
    # lintian is a large Perl program: minutes where the machine itself is emulated.
    result = run([lintian, "--fail-on", "error,warning", deb], timeout=limit(600))
    if result.returncode != 0 or re.search(rb"^[EW]: ", result.stdout, re.M):
        raise Fail(f"lintian: status {result.returncode}:\n{result.stdout.decode(errors='replace')}"
                   f"{result.stderr.decode(errors='replace')[-2000:]}")


CHECKS = {
    "package": (check_package, [None]),
    "site": (check_site, [None]),
    "site-search": (check_site_search, [None]),
    "linkage": (check_linkage, ["build", "install"]),
}
