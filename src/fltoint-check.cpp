// fltoint-check: the porter's check. Runs the fltoint installed beside it, or
// reads a report captured elsewhere (a file, or - for standard input: a
// serial console's log, a terminal's copy), finds the report in it and
// compares it with the report that the processor's manual gives. Each line
// that differs is named with both texts, grouped under the one rule its
// difference breaks, judged from the case's lines together; where the
// difference is an emulator deviation this project recorded, it says so.
//
// This file has the command line, the input, the processors it knows and the
// messages; check-capture.cpp finds the report in a capture and takes it
// apart, check-rules.cpp names the rule each difference breaks and compares.
//
// Its data is the project's: the build writes every processor's facts,
// expected report and recorded deviations, and the report's layout, into
// fltoint-check-data.h, which is built into this file, and their sizes into
// fltoint-check-sizes.h, which check.h gives the others.
//
// It links like the probe, against the C library alone: no iostreams, no
// allocation of its own, nothing of the C++ runtime. Exit status: 0 for the
// manual's report (with --emulated: for one whose every difference is a
// recorded deviation of the emulator), 1 for one that differs, 2 for
// anything that is no report or cannot be had.

#include "check.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <string_view>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace fltoint_check {

// Here alone, so that the data is built in once; check.h declares what the
// other files read of it.
#include "fltoint-check-data.h"

const char* program = "fltoint-check";
char source[PATH_MAX + 64];

// --- messages --------------------------------------------------------------------

// A line of input as a message quotes it: a tab shown as \t, long ones cut.
const char* quoted(sv s)
{
    static char buf[2][2 * 90 + 8];  // every character a tab, and the quotes and dots
    static int which;
    char* q = buf[which ^= 1];
    std::size_t n = 0;
    q[n++] = '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == 90) {
            std::memcpy(q + n, "...", 3);
            n += 3;
            break;
        }
        if (s[i] == '\t') {
            q[n++] = '\\';
            q[n++] = 't';
        } else {
            q[n++] = s[i];
        }
    }
    q[n++] = '"';
    q[n] = 0;
    return q;
}

// Every message that ends the check: to standard error, status 2.
[[noreturn]] __attribute__((format(printf, 1, 2))) void stop(const char* format, ...)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: ", program);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::exit(2);
}

}  // namespace fltoint_check

using namespace fltoint_check;

namespace {

// How long the probe beside the check may take, in seconds: it needs
// milliseconds on a board, and a good part of a second under an emulator.
constexpr int native_time_limit = 10;
constexpr int emulated_time_limit = 120;

void usage(FILE* to)
{
    std::fprintf(to,
                 "usage: fltoint-check [--processor NAME] [--emulated[=EMULATOR]] [--time-limit SECONDS] [FILE | -]\n"
                 "       fltoint-check --list\n"
                 "Without FILE it runs the fltoint installed beside it; - reads standard input. The report may\n"
                 "sit in a console's capture. NAME is a processor's name (--list), Debian's name of its\n"
                 "architecture (arm64), a compiler's triple (x86_64-redhat-linux, arm-none-eabi, clang's and\n"
                 "rustc's: x86_64-w64-windows-gnu, riscv64gc-unknown-linux-gnu) or uname -m (aarch64).\n"
                 "--emulated: status 0 also where every difference is a deviation of the emulator (of EMULATOR,\n"
                 "where named: qemu-user or its program, qemu-hppa, with a version or without) that this\n"
                 "project recorded.\n"
                 "--time-limit: how long the probe beside it may take, or a console (an input that stays open)\n"
                 "to give a whole report.\n");
}

// A command line it cannot take: what is wrong, then how to use it.
[[noreturn]] void bad_usage(const char* what, const char* why)
{
    std::fprintf(stderr, "%s: %s: %s\n", program, what, why);
    usage(stderr);
    std::exit(2);
}

// --- the processors it knows -------------------------------------------------------

const Processor* find_processor(sv name)
{
    for (const Processor& p : processors)
        if (name == p.name)
            return &p;
    return nullptr;
}

const System* find_system(sv name)
{
    for (const System& s : systems)
        if (name == s.name)
            return &s;
    return nullptr;
}

// The part before a name's first dash: a triple's CPU.
sv cpu_of(sv name) { return head(name, name.find('-')); }

// A CPU as the kernel, LLVM or rustc spell it, as Debian spells it.
sv debian_cpu(sv cpu)
{
    for (const Spelling& c : cpus)
        if (cpu == c.theirs)
            return c.gnu;
    return cpu;
}

// A compiler's triple as the build reads it (cmake/facts.cmake's
// fltoint_name, from the same data): what follows the CPU as LLVM or rustc
// spell it (with a vendor or without) is GNU's; else a four-part triple's
// second part is its vendor, and so is a three-part one's where it is no
// system; a system without its C library has its own (linux: GNU's); the CPU
// as the kernel, LLVM or rustc spell it is Debian's. A processor's own name,
// or anything else, is left as it is. Where the reading assumes anything,
// *assumed says what.
const char* normalised(const char* name, const char** assumed = nullptr)
{
    static char buf[256];
    if (assumed)
        *assumed = nullptr;
    if (find_processor(name) || std::strlen(name) >= 128)
        return name;
    sv parts[5];
    int n = 0;
    sv rest = name;
    while (n < 5) {
        std::size_t dash = rest.find('-');
        parts[n++] = head(rest, dash);
        if (dash == sv::npos)
            break;
        rest = tail(rest, dash + 1);
    }
    if (n == 5)
        return name;
    const Spelling* spelt = nullptr;
    for (const Spelling& s : spellings) {
        int k = 1;
        for (const char* c = s.theirs; *c; ++c)
            k += *c == '-';
        sv theirs = s.theirs;
        if ((n == k + 1 || n == k + 2) && ends(name, theirs) && name[std::strlen(name) - theirs.size() - 1] == '-') {
            spelt = &s;
            break;
        }
    }
    if (spelt) {
        parts[1] = spelt->gnu;
        n = 2;
        if (assumed && *spelt->assumed)
            *assumed = spelt->assumed;
    } else {
        if (n == 4 || (n == 3 && !find_system(parts[1]))) {
            parts[1] = parts[2];
            parts[2] = parts[3];
            --n;
        }
        const System* unnamed = n == 2 ? find_system(parts[1]) : nullptr;
        if (unnamed)
            parts[n++] = unnamed->library;
    }
    parts[0] = debian_cpu(parts[0]);
    std::size_t used = 0;
    for (int i = 0; i < n; ++i)
        used += static_cast<std::size_t>(std::snprintf(buf + used, sizeof buf - used, "%s%.*s", i ? "-" : "",
                                                       len(parts[i]), parts[i].data()));
    return buf;
}

// Edits from a to b: insertions, deletions and replacements.
int distance(sv a, sv b)
{
    constexpr std::size_t most = 64;
    if (a.size() >= most || b.size() >= most)
        return INT_MAX;
    int row[most + 1];
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            int replaced = diagonal + (a[i - 1] != b[j - 1]);
            diagonal = row[j];
            int best = row[j] + 1 < row[j - 1] + 1 ? row[j] + 1 : row[j - 1] + 1;
            row[j] = replaced < best ? replaced : best;
        }
    }
    return row[b.size()];
}

// How near a typed name is to one the check takes: its edits, less three for
// each of the first four characters they share, so that a name's family (a
// CPU's first letters: amd, i3, ppc, x) counts before a short name's few edits.
int nearness(sv typed, sv known)
{
    int d = distance(typed, known);
    if (d == INT_MAX)
        return d;
    std::size_t shared = 0;
    while (shared < 4 && shared < typed.size() && shared < known.size() && typed[shared] == known[shared])
        ++shared;
    return d - 3 * static_cast<int>(shared);
}

// Debian's own build first: with Debian's own C library (FLTOINT_DEBIAN_OWN),
// and no variant of another's.
int rank(const Processor& p) { return (p.debian_own ? 2 : 0) + (*p.variant_of ? 0 : 1); }

// Whether a CPU named alone, as uname -m names the machine, is one of a
// Linux processor's: its own name's or its compiler's.
bool machine_of(const Processor& p, sv cpu)
{
    return sv(p.system) == "linux" && (cpu == cpu_of(p.name) || cpu == cpu_of(p.compiler_triple));
}

// A name of several processors: Debian's name of an architecture, or a CPU
// alone as uname -m names the machine (what) stands for the one of the
// highest rank, and the others are said, to be named where meant. A machine's
// name stands for one only where its processors' reports are all alike
// (armv7l, the kernel's one name for both 32-bit Arm ports); where they are
// not, the porter says which.
template <class Member>
const Processor* one_of(const char* name, const char* what, bool machine, Member member)
{
    const Processor* taken = nullptr;
    bool alike = true;
    for (const Processor& p : processors) {
        if (!member(p))
            continue;
        if (taken && sv(p.report) != taken->report)
            alike = false;
        if (!taken || rank(p) > rank(*taken))
            taken = &p;
    }
    if (!taken)
        return nullptr;
    char others[2048] = "";
    int count = 0;
    for (const Processor& p : processors) {
        if (&p == taken || !member(p))
            continue;
        std::size_t n = std::strlen(others);
        std::snprintf(others + n, sizeof others - n, "%s%s", count++ ? ", " : "", p.name);
    }
    if (machine && !alike)
        stop("%s: %s of %d processors, whose reports are not all alike: name one of them with --processor: %s, %s",
             name, what, count + 1, taken->name, others);
    if (count)
        std::fprintf(stderr, "%s: %s is %s of %s, which is checked, and of %s (name %s to check %s)\n", program, name,
                     what, taken->name, others, count == 1 ? "that" : "one of those", count == 1 ? "it" : "one");
    return taken;
}

// Every name the check takes, with the processor it stands for: each
// processor's own, Debian's name of its architecture, its CPU alone and in
// each spelling, and its triple as LLVM or rustc spell what follows the CPU.
struct Known {
    char name[64];
    const Processor* p;
};
constexpr int most_known = processor_count * (4 + static_cast<int>(sizeof cpus / sizeof *cpus)
                                              + static_cast<int>(sizeof spellings / sizeof *spellings));
Known known[most_known];

int known_names()
{
    int count = 0;
    auto add = [&count](const Processor& p, sv a, sv b = "") {
        if (a.empty() || a.size() + b.size() >= sizeof known[0].name)
            return;
        char name[sizeof known[0].name];
        std::snprintf(name, sizeof name, "%.*s%.*s", len(a), a.data(), len(b), b.data());
        for (int i = 0; i < count; ++i) {
            if (sv(known[i].name) == name) {
                if (rank(p) > rank(*known[i].p))
                    known[i].p = &p;
                return;
            }
        }
        if (count < most_known) {
            std::memcpy(known[count].name, name, sizeof name);
            known[count++].p = &p;
        }
    };
    for (const Processor& p : processors) {
        sv cpu = cpu_of(p.name);
        add(p, p.name);
        add(p, p.debian_arch);
        if (sv(p.system) == "linux") {
            add(p, cpu);
            for (const Spelling& c : cpus)
                if (cpu == c.gnu)
                    add(p, c.theirs);
        }
        for (const Spelling& s : spellings)
            if (ends(p.name, s.gnu) && cpu.size() + 1 + std::strlen(s.gnu) == std::strlen(p.name))
                add(p, head(p.name, cpu.size() + 1), s.theirs);
    }
    return count;
}

[[noreturn]] void unknown_processor(const char* name)
{
    int count = known_names();
    auto score = [name](const Known& k) {
        int typed = nearness(name, k.name), read = nearness(normalised(name), k.name);
        return typed < read ? typed : read;
    };
    int best = INT_MAX;
    for (int i = 0; i < count; ++i) {
        int d = score(known[i]);
        best = d < best ? d : best;
    }
    if (best == INT_MAX)
        stop("%s: no such processor (fltoint-check --list names the %d it knows)", name, processor_count);
    char nearest[1024] = "";
    int shown = 0;
    for (int i = 0; i < count && shown < 4; ++i) {
        if (score(known[i]) != best)
            continue;
        std::size_t n = std::strlen(nearest);
        if (sv(known[i].name) == known[i].p->name)
            std::snprintf(nearest + n, sizeof nearest - n, "%s%s", shown ? ", " : "", known[i].name);
        else
            std::snprintf(nearest + n, sizeof nearest - n, "%s%s (%s)", shown ? ", " : "", known[i].name,
                          known[i].p->name);
        ++shown;
    }
    stop("%s: no such processor; the nearest it knows: %s (fltoint-check --list names all %d)", name, nearest,
         processor_count);
}

// A processor by any name a porter types: its own, Debian's name of its
// architecture (dpkg --print-architecture), a compiler's triple (LLVM's and
// rustc's spellings too), or its CPU alone as uname -m names the machine.
const Processor* resolve(const char* name)
{
    if (const Processor* p = find_processor(name))
        return p;
    // Debian's name stands for its processor as Debian builds it, no
    // variant of another's (compiler-rt's).
    auto arch = [name](const Processor& each) { return *each.debian_arch && sv(name) == each.debian_arch; };
    if (const Processor* p = one_of(name, "Debian's architecture", false, arch))
        return p;
    // A board's compiler builds for several boards, whose reports differ
    // from each other's and from any Linux processor's: which one is for
    // the porter to say.
    const char* assumed = nullptr;
    char own[256];
    std::snprintf(own, sizeof own, "%s", normalised(name, &assumed));
    char boards[2048] = "";
    int count = 0;
    for (const Processor& p : processors) {
        if (sv(p.system) != "none" || sv(own) != normalised(p.compiler_triple))
            continue;
        std::size_t n = std::strlen(boards);
        std::snprintf(boards + n, sizeof boards - n, "%s%s", count++ ? ", " : "", p.name);
    }
    if (count)
        stop("%s: the compiler of %d boards, whose reports are not all alike: name one of them with --processor: %s",
             name, count, boards);
    if (const Processor* p = find_processor(own)) {
        if (assumed)
            std::fprintf(stderr, "%s: %s is checked as %s: %s\n", program, name, p->name, assumed);
        return p;
    }
    if (sv(own).find('-') != sv::npos)
        return nullptr;
    auto machine = [&own](const Processor& each) { return machine_of(each, own); };
    return one_of(name, "the kernel's name (uname -m)", true, machine);
}

// A version as qemu gives it: digits and dots.
bool is_version(sv s)
{
    bool digit = false;
    for (char c : s) {
        if (c == '.' && !digit)
            return false;
        digit = c >= '0' && c <= '9';
        if (!digit && c != '.')
            return false;
    }
    return digit;
}

// The emulator an --emulated names, as the records (qemu-user) or the
// processors' files (qemu-hppa) name it, with its version after a space or
// a dash, or none; an emulator neither names stops the check.
const char* emulator_named(const char* arg, const char*& version)
{
    const char* found = nullptr;
    version = nullptr;
    for (const Processor& p : processors) {
        for (const char* known : {p.recorded_emulator, p.emulator}) {
            std::size_t n = std::strlen(known);
            if (!n || std::strncmp(arg, known, n) != 0 || (found && std::strlen(found) >= n))
                continue;
            if (arg[n] == 0) {
                found = known;
                version = nullptr;
            } else if ((arg[n] == ' ' || arg[n] == '-') && is_version(arg + n + 1)) {
                found = known;
                version = arg + n + 1;
            }
        }
    }
    if (found)
        return found;
    const char* known_names[2 * processor_count];
    int count = 0;
    for (const Processor& p : processors) {
        for (const char* known : {p.recorded_emulator, p.emulator}) {
            bool seen = !*known;
            for (int i = 0; i < count && !seen; ++i)
                seen = sv(known_names[i]) == known;
            if (!seen)
                known_names[count++] = known;
        }
    }
    char names[2048] = "";
    for (int i = 0; i < count; ++i) {
        std::size_t n = std::strlen(names);
        std::snprintf(names + n, sizeof names - n, "%s%s", i ? ", " : "", known_names[i]);
    }
    stop("--emulated=%s: no emulator that this project's records or processors name; they name %s, each with its "
         "version after a space or a dash or without one",
         arg, names);
}

void list_processors()
{
    for (const Processor& p : processors) {
        std::printf("%s", p.name);
        if (*p.variant_of)
            std::printf(" (a variant of %s: %s)", p.variant_of, p.variant);
        if (sv(p.name) == built_for)
            std::printf(", the one this check is built for");
        std::printf("\n");
    }
}

// --- getting the bytes --------------------------------------------------------------

char input[most_bytes + 1];

// Milliseconds of CLOCK_MONOTONIC.
long long now_ms()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Up to cap bytes from fd; -errno where reading fails. With a deadline (in
// now_ms's milliseconds), -ETIME once it passes.
long read_up_to(int fd, char* buf, std::size_t cap, long long deadline = 0)
{
    std::size_t n = 0;
    while (n < cap) {
        if (deadline) {
            long long left = deadline - now_ms();
            if (left <= 0)
                return -ETIME;
            pollfd wait_for{fd, POLLIN, 0};
            int ready = poll(&wait_for, 1, static_cast<int>(left));
            if (ready < 0 && errno != EINTR)
                return -errno;
            if (ready <= 0)
                continue;
        }
        ssize_t r = read(fd, buf + n, cap - n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -errno;
        if (r == 0)
            break;
        n += static_cast<std::size_t>(r);
    }
    return static_cast<long>(n);
}

// What has arrived of an input that stays open: the lines ended so far, and
// the last title's line among them, as parse finds the report.
struct Arrival {
    std::size_t scanned = 0;  // where the first line not yet ended starts
    int lines = 0;
    int title = 0;  // 0 before any
    // The title's line and the 24 after it ended: a report parse can read.
    bool whole() const { return title && lines - title >= lines_in_report - 1; }
};

void take_lines(Arrival& a, sv data)
{
    for (std::size_t end; (end = data.find('\n', a.scanned)) != sv::npos; a.scanned = end + 1) {
        ++a.lines;
        if (title_line(piece(data, a.scanned, end), a.lines == 1))
            a.title = a.lines;
    }
}

// After a whole report, what follows on its heels is read too, as a pipe
// from a file gives it: the last report is checked, as in a file.
constexpr long long heels_ms = 200;

// Reads an input that stays open, a console's: up to a whole report (and
// its heels), the input's end or the cap. time_limit (0: none) bounds the
// wait; a whole report missing at its end stops the check.
long read_live(int fd, int time_limit)
{
    long long deadline = time_limit ? now_ms() + 1000LL * time_limit : 0;
    long long heels_end = 0;
    Arrival a;
    std::size_t n = 0;
    bool ended = false;
    while (n < sizeof input) {
        long long now = now_ms();
        if (!a.whole())
            heels_end = 0;
        else if (!heels_end)
            heels_end = now + heels_ms;
        long long until = deadline && (!heels_end || deadline < heels_end) ? deadline : heels_end;
        if (until && until <= now)
            break;
        pollfd wait_for{fd, POLLIN, 0};
        int ready = poll(&wait_for, 1, until ? static_cast<int>(until - now) : -1);
        if (ready < 0 && errno != EINTR)
            return -errno;
        if (ready <= 0)
            continue;
        ssize_t r = read(fd, input + n, sizeof input - n);
        if (r < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (r < 0)
            return -errno;
        if (r == 0) {
            ended = true;
            break;
        }
        n += static_cast<std::size_t>(r);
        take_lines(a, sv(input, n));
    }
    if (ended || a.whole() || n == sizeof input)
        return static_cast<long>(n);
    const char* unit = time_limit == 1 ? "second" : "seconds";
    if (n == 0)
        stop("%s: no whole report within %d %s: nothing arrived", source, time_limit, unit);
    // The last line, ended or not.
    bool open_line = a.scanned < n;
    int lines = a.lines + open_line;
    std::size_t to = open_line ? n : n - 1, from = to;
    while (from > 0 && input[from - 1] != '\n')
        --from;
    sv last(input + from, to - from);
    while (!last.empty() && (last.back() == '\r' || last.back() == ' ' || last.back() == '\t'))
        last.remove_suffix(1);
    char title_seen[96];
    std::snprintf(title_seen, sizeof title_seen, ", %s the report's title", lines == 1 ? "not" : "none of them");
    if (a.title)
        std::snprintf(title_seen, sizeof title_seen, " (the report's title and %d of the %d lines after it)",
                      a.lines - a.title, lines_in_report - 1);
    stop("%s: no whole report within %d %s: %d %s arrived%s, the last %s%s", source, time_limit, unit, lines,
         lines == 1 ? "line" : "lines", title_seen, quoted(last), open_line ? ", its newline yet to come" : "");
}

// A file is read whole; an input that cannot seek (a pipe, a terminal, a
// serial line) may stay open after the report, as a console does.
std::size_t read_file(const char* path, int time_limit)
{
    int fd = 0;
    if (sv(path) == "-") {
        std::snprintf(source, sizeof source, "standard input");
    } else {
        std::snprintf(source, sizeof source, "%s", path);
        fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            stop("%s: cannot open it: %s", source, std::strerror(errno));
    }
    bool live = lseek(fd, 0, SEEK_CUR) < 0 && errno == ESPIPE;
    long n = live ? read_live(fd, time_limit) : read_up_to(fd, input, sizeof input);
    if (n < 0)
        stop("%s: cannot read it: %s", source, std::strerror(static_cast<int>(-n)));
    if (fd != 0)
        close(fd);
    return static_cast<std::size_t>(n);
}

// The probe's process group, which a signal that ends the check ends too:
// in a group of its own, the terminal's Ctrl-C no longer reaches it.
volatile sig_atomic_t probe_group;

// The probe's group, or the probe alone where no group could be made.
void end_probe(pid_t pid)
{
    if (kill(-pid, SIGKILL) != 0)
        kill(pid, SIGKILL);
}

void end_with_probe(int sig)
{
    if (probe_group > 0)
        end_probe(probe_group);
    signal(sig, SIG_DFL);
    raise(sig);
}

// Runs the probe installed beside this program and takes what it prints,
// all within the time limit, from the fork on. The probe runs in a process
// group of its own, so that at the limit whatever it started ends with it.
std::size_t run_probe(int time_limit)
{
    static char path[PATH_MAX + 16];
    ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0)
        stop("/proc/self/exe: cannot find where this program is: %s", std::strerror(errno));
    path[length] = 0;
    char* slash = std::strrchr(path, '/');
    std::strcpy(slash ? slash + 1 : path, "fltoint");

    int report[2], failed[2];
    if (pipe2(report, O_CLOEXEC) != 0 || pipe2(failed, O_CLOEXEC) != 0)
        stop("%s: cannot make a pipe to run it: %s", path, std::strerror(errno));
    // A signal that the check's caller ignores (nohup's SIGHUP) stays ignored.
    for (int sig : {SIGHUP, SIGINT, SIGTERM})
        if (signal(sig, end_with_probe) == SIG_IGN)
            signal(sig, SIG_IGN);
    std::fflush(stdout);
    long long deadline = now_ms() + 1000LL * time_limit;
    pid_t pid = fork();
    if (pid < 0)
        stop("%s: cannot run it: %s", path, std::strerror(errno));
    if (pid == 0) {
        setpgid(0, 0);
        dup2(report[1], 1);
        char* argv[] = {path, nullptr};
        execv(path, argv);
        int code = errno;
        ssize_t ignored = write(failed[1], &code, sizeof code);
        (void)ignored;
        _exit(127);
    }
    // As the child does, whichever runs first: the group exists from here.
    setpgid(pid, pid);
    probe_group = pid;
    close(report[1]);
    close(failed[1]);
    // The pipe closes at the exec (or carries its errno): a child that hangs
    // before it, in the C library's fork or under an emulator, is stopped.
    int code = 0;
    long got = read_up_to(failed[0], reinterpret_cast<char*>(&code), sizeof code, deadline);
    close(failed[0]);
    bool exec_failed = got == sizeof code, unstarted = got == -ETIME;
    long n = exec_failed || unstarted ? 0 : read_up_to(report[0], input, sizeof input, deadline);
    close(report[0]);
    bool stopped = unstarted || n == -ETIME;
    if (n > static_cast<long>(most_bytes) || stopped)
        end_probe(pid);
    // A probe that closed its output may still hang before it exits.
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        if (now_ms() >= deadline && !stopped) {
            end_probe(pid);
            stopped = true;
            n = -ETIME;
        }
        timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    probe_group = 0;
    const char* unit = time_limit == 1 ? "second" : "seconds";
    if (unstarted)
        stop("%s: did not start within %d %s: the check's child hung between fork and exec, before it could run it, so "
             "it was stopped",
             path, time_limit, unit);
    if (exec_failed)
        stop("%s: cannot run it: %s", path, std::strerror(code));
    if (n == -ETIME)
        stop("%s: did not give its report and exit within %d %s, so it was stopped: it hangs (--time-limit gives "
             "it longer)",
             path, time_limit, unit);
    if (n < 0)
        stop("%s: cannot read its report: %s", path, std::strerror(static_cast<int>(-n)));
    if (n <= static_cast<long>(most_bytes)) {
        if (WIFSIGNALED(status))
            stop("%s: was ended by signal %d (%s), so its report is not to be trusted", path, WTERMSIG(status),
                 strsignal(WTERMSIG(status)));
        if (WEXITSTATUS(status) != 0)
            stop("%s: exited with status %d, so its report is not whole", path, WEXITSTATUS(status));
    }
    std::snprintf(source, sizeof source, "the report of %s", path);
    return static_cast<std::size_t>(n);
}

// Read digit by digit: glibc 2.38 gives strtol a newer symbol version, which
// the package's dependency on the C library would then have to name.
int number_of(const char* option, const char* text)
{
    int v = 0;
    const char* c = text;
    for (; *c >= '0' && *c <= '9' && v <= 86400; ++c)
        v = v * 10 + (*c - '0');
    if (c == text || *c || v < 1 || v > 86400)
        stop("%s: want a number of seconds from 1 to 86400, not %s", option, quoted(text));
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    // Room for all that the check prints, so that its output is written at
    // the end in one flush whose failure is that write's own: a verdict
    // quotes the report's lines once, with some pages of words around them.
    static char output[2 * most_bytes];
    std::setvbuf(stdout, output, _IOFBF, sizeof output);
    const char* file = nullptr;
    const char* name = nullptr;
    const char* emulated = nullptr;
    const char* version = nullptr;
    int time_limit = 0;
    bool list = false, options = true;
    for (int i = 1; i < argc; ++i) {
        sv arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--list") {
            list = true;
        } else if (options && (arg == "--help" || arg == "-h")) {
            usage(stdout);
            return std::fflush(stdout) == 0 ? 0 : 2;
        } else if (options && (arg == "--processor" || arg == "--time-limit")) {
            if (++i == argc)
                bad_usage(argv[i - 1], arg == "--processor" ? "names no processor" : "gives no time");
            if (arg == "--processor")
                name = argv[i];
            else
                time_limit = number_of("--time-limit", argv[i]);
        } else if (options && starts(arg, "--processor=")) {
            name = argv[i] + 12;
        } else if (options && starts(arg, "--time-limit=")) {
            time_limit = number_of("--time-limit", argv[i] + 13);
        } else if (options && arg == "--emulated") {
            emulated = "";
        } else if (options && starts(arg, "--emulated=")) {
            emulated = emulator_named(argv[i] + 11, version);
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            bad_usage(argv[i], "no such option");
        } else if (file) {
            bad_usage(argv[i], "one report at a time");
        } else {
            file = argv[i];
        }
    }
    if (list) {
        list_processors();
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    if (!name && !*built_for)
        stop("--processor: this check was built for no processor it knows: name one (fltoint-check --list names them)");
    const Processor* p = name ? resolve(name) : find_processor(built_for);
    if (!p)
        unknown_processor(name);
    // A console's input waits as long as it is given, or for its end.
    std::size_t size = file ? read_file(file, time_limit)
                            : run_probe(time_limit ? time_limit : emulated ? emulated_time_limit : native_time_limit);
    static Report report;
    static Ignored ignored;
    sv text = readable(source, input, size, ignored);
    parse(source, text.data(), text.size(), report, &ignored);
    int status = compare(*p, report, ignored, emulated, version);
    // The verdict waits whole in the buffer for this one write, so errno is
    // that write's own, or still zero where the C library's failed write gave
    // no reason (strerror(0) would be "Success"): the printing before may
    // leave any errno behind (glibc's, where an allocation found brk refused).
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        stop("write error: %s", errno ? std::strerror(errno) : "the C library gave no reason");
    return status;
}
