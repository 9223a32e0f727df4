// fltoint-check: the porter's check. Runs the fltoint installed beside it, or
// reads a report captured elsewhere (a file, or - for standard input: a
// serial console's log, a terminal's copy), finds the report in it and
// compares it with the report that the processor's manual gives. Each line
// that differs is named with both texts, grouped under the one rule its
// difference breaks, judged from the case's lines together; where the
// difference is an emulator deviation this project recorded, it says so.
//
// Its data is the project's: the build writes every processor's facts,
// expected report and recorded deviations, and the report's layout, into
// fltoint-check-data.h.
//
// It links like the probe, against the C library alone: no iostreams, no
// allocation of its own, nothing of the C++ runtime. Exit status: 0 for the
// manual's report (with --emulated: for one whose every difference is a
// recorded deviation of the emulator), 1 for one that differs, 2 for
// anything that is no report or cannot be had.

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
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

namespace {

struct Deviation {
    int line;
    const char* manual;
    const char* emulated;
    const char* why;
};

struct Processor {
    const char* name;
    const char* report;      // whose expected report it has: its base's, for a variant
    const char* variant_of;
    const char* variant;
    const char* done_by;
    const char* conversion;
    const char* default_nan;
    bool routine;            // the conversion is a runtime routine built on 32-bit conversions
    const char* golden;
    const char* record;      // the deviation record's path in the project, or ""
    const char* emulator;
    const char* versions;
    const Deviation* deviations;
    int deviation_count;
};

enum class Value { nan, inf, max, zero };

struct Case {
    const char* label;
    Value value;
    bool negative;
    int value_line;
    int conversion_line;
};

#include "fltoint-check-data.h"

using sv = std::string_view;

constexpr int case_count = sizeof cases / sizeof cases[0];
constexpr int processor_count = sizeof processors / sizeof processors[0];

// A capture holds the report among a screen or two of a console's other
// output; anything longer is not read further.
constexpr std::size_t most_bytes = 64 * 1024;
// How long the probe beside the check may take, in seconds: it needs
// milliseconds on a board, and a good part of a second under an emulator.
constexpr int native_time_limit = 10;
constexpr int emulated_time_limit = 120;

const char* program = "fltoint-check";

int len(sv s) { return static_cast<int>(s.size()); }

// Parts of a text, clamped to it (string_view's own substr throws, which
// would need the C++ runtime).
sv head(sv s, std::size_t n) { return sv(s.data(), n < s.size() ? n : s.size()); }
sv tail(sv s, std::size_t from) { return from < s.size() ? sv(s.data() + from, s.size() - from) : sv(); }
sv piece(sv s, std::size_t from, std::size_t to) { return head(tail(s, from), to == sv::npos ? to : to - from); }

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

void usage(FILE* to)
{
    std::fprintf(to,
                 "usage: fltoint-check [--processor NAME] [--emulated[=EMULATOR]] [--time-limit SECONDS] [FILE | -]\n"
                 "       fltoint-check --list\n"
                 "Without FILE it runs the fltoint installed beside it; - reads standard input. The report may\n"
                 "sit in a console's capture. NAME is a processor's triple, with or without a vendor.\n"
                 "--emulated: status 0 also where every difference is a deviation of the emulator (of EMULATOR,\n"
                 "where named) that this project recorded.\n");
}

// A command line it cannot take: what is wrong, then how to use it.
[[noreturn]] void bad_usage(const char* what, const char* why)
{
    std::fprintf(stderr, "%s: %s: %s\n", program, what, why);
    usage(stderr);
    std::exit(2);
}

// --- the processors it knows -------------------------------------------------------

// A triple as the build names processors: without a vendor.
const char* normalised(const char* name)
{
    static char buf[128];
    const char* dash = std::strchr(name, '-');
    if (!dash || std::strlen(name) >= sizeof buf)
        return name;
    for (const char* vendor : vendors) {
        std::size_t n = std::strlen(vendor);
        if (std::strncmp(dash + 1, vendor, n) == 0 && dash[1 + n] == '-') {
            std::size_t head = static_cast<std::size_t>(dash - name);
            std::memcpy(buf, name, head);
            std::strcpy(buf + head, dash + 1 + n);
            return buf;
        }
    }
    return name;
}

const Processor* find_processor(sv name)
{
    for (const Processor& p : processors)
        if (name == p.name)
            return &p;
    return nullptr;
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

[[noreturn]] void unknown_processor(const char* name)
{
    int best = INT_MAX;
    for (const Processor& p : processors) {
        int d = distance(normalised(name), p.name);
        best = d < best ? d : best;
    }
    char nearest[512] = "";
    int shown = 0;
    for (const Processor& p : processors) {
        if (distance(normalised(name), p.name) != best || shown == 4)
            continue;
        std::size_t n = std::strlen(nearest);
        std::snprintf(nearest + n, sizeof nearest - n, "%s%s", shown ? ", " : "", p.name);
        ++shown;
    }
    if (best == INT_MAX)
        stop("%s: no such processor (fltoint-check --list names the %d it knows)", name, processor_count);
    stop("%s: no such processor; the nearest it knows: %s (fltoint-check --list names all %d)", name, nearest,
         processor_count);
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
char source[PATH_MAX + 64];

// Up to cap bytes from fd; -errno where reading fails. With a deadline (a
// CLOCK_MONOTONIC second), -ETIME once it passes.
long read_up_to(int fd, char* buf, std::size_t cap, long deadline = 0)
{
    std::size_t n = 0;
    while (n < cap) {
        if (deadline) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            if (now.tv_sec >= deadline)
                return -ETIME;
            pollfd wait_for{fd, POLLIN, 0};
            int ready = poll(&wait_for, 1, static_cast<int>((deadline - now.tv_sec) * 1000));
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

std::size_t read_file(const char* path)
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
    long n = read_up_to(fd, input, sizeof input);
    if (n < 0)
        stop("%s: cannot read it: %s", source, std::strerror(static_cast<int>(-n)));
    if (fd != 0)
        close(fd);
    return static_cast<std::size_t>(n);
}

// Runs the probe installed beside this program and takes what it prints,
// within the time limit.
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
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0)
        stop("%s: cannot run it: %s", path, std::strerror(errno));
    if (pid == 0) {
        dup2(report[1], 1);
        char* argv[] = {path, nullptr};
        execv(path, argv);
        int code = errno;
        ssize_t ignored = write(failed[1], &code, sizeof code);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    close(failed[1]);
    int code = 0;
    bool exec_failed = read_up_to(failed[0], reinterpret_cast<char*>(&code), sizeof code) == sizeof code;
    close(failed[0]);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long deadline = now.tv_sec + time_limit + 1;
    long n = exec_failed ? 0 : read_up_to(report[0], input, sizeof input, deadline);
    close(report[0]);
    if (n > static_cast<long>(most_bytes) || n == -ETIME)
        kill(pid, SIGKILL);
    // A probe that closed its output may still hang before it exits.
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec >= deadline && n != -ETIME) {
            kill(pid, SIGKILL);
            n = -ETIME;
        }
        timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if (exec_failed)
        stop("%s: cannot run it: %s", path, std::strerror(code));
    if (n == -ETIME)
        stop("%s: did not give its report and exit within %d %s, so it was stopped: it hangs (--time-limit gives "
             "it longer)",
             path, time_limit, time_limit == 1 ? "second" : "seconds");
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

// --- finding the report in a capture and taking it apart -----------------------------

enum class Kind { heading, empty, value, conversion };

struct Place {
    Kind kind;
    int which;  // the case, for a value or conversion line
};

Place place_of(int n)
{
    if (n == 1)
        return {Kind::heading, 0};
    for (int k = 0; k < case_count; ++k) {
        if (cases[k].value_line == n)
            return {Kind::value, k};
        if (cases[k].conversion_line == n)
            return {Kind::conversion, k};
    }
    return {Kind::empty, 0};
}

struct Line {
    sv text;
    sv first, second;  // the two columns: %a and %.17g, or hexadecimal and decimal
};

struct Report {
    Line lines[lines_in_report + 1];  // 1-based
    int start = 1;                    // the title's line in the input
};

// What reading a capture let pass.
struct Ignored {
    int before = 0, after = 0;  // lines around the report
    int reports = 0;            // titles found
    int cr_lines = 0, extra_crs = 0;
    int trailing_blanks = 0;
    int spaced_tabs = 0;
    bool title_after_cr = false;
};

// Where a message puts a line: the input's line, and the report's where they differ.
const char* where(const Report& r, int n)
{
    static char buf[64];
    if (r.start == 1)
        std::snprintf(buf, sizeof buf, "line %d", n);
    else
        std::snprintf(buf, sizeof buf, "line %d (the report's line %d)", r.start + n - 1, n);
    return buf;
}

// A line without its line end and trailing white space, counting in ignored
// what was cut.
sv trimmed(sv text, Ignored* ignored)
{
    int crs = 0;
    bool blanks = false;
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        if (text.back() == '\r')
            ++crs;
        else
            blanks = true;
        text.remove_suffix(1);
    }
    if (ignored) {
        ignored->cr_lines += crs > 0;
        ignored->extra_crs += crs > 1;
        ignored->trailing_blanks += blanks;
    }
    return text;
}

// Whether a line is the report's title: alone, or after a carriage return
// that a terminal's control sequence ended with.
bool is_title(sv text, bool* after_cr = nullptr)
{
    text = trimmed(text, nullptr);
    if (text == title)
        return true;
    if (text.size() > sizeof title - 1 && text.ends_with(title) && text[text.size() - sizeof title] == '\r') {
        if (after_cr)
            *after_cr = true;
        return true;
    }
    return false;
}

void expected_start(char* buf, std::size_t size, int k, bool conversion)
{
    std::snprintf(buf, size, "%s%-*s= ... = ...", conversion ? conversion_prefix : "", label_width, cases[k].label);
}

// Splits one value or conversion line into its columns, or stops with why it cannot.
void parse_line(const char* from, const Report& r, int n, sv text, Line& line, Ignored* ignored)
{
    line.text = text;
    Place place = place_of(n);
    bool conversion = place.kind == Kind::conversion;
    sv rest = text;
    char want[64];
    expected_start(want, sizeof want, place.which, conversion);
    sv label = cases[place.which].label;
    bool labelled = !conversion || rest.starts_with(conversion_prefix);
    if (labelled && conversion)
        rest.remove_prefix(sizeof conversion_prefix - 1);
    labelled = labelled && rest.size() > static_cast<std::size_t>(label_width) + 1 && rest.starts_with(label);
    for (std::size_t i = label.size(); labelled && i < static_cast<std::size_t>(label_width); ++i)
        labelled = rest[i] == ' ';
    if (labelled)
        labelled = rest[static_cast<std::size_t>(label_width)] == '=' &&
                   rest[static_cast<std::size_t>(label_width) + 1] == ' ';
    if (!labelled)
        stop("%s: %s: want the %s %s, \"%s\", not %s: a line out of place or foreign to the report, so this is no "
             "report of fltoint",
             from, where(r, n), cases[place.which].label, conversion ? "conversion line" : "line", want,
             quoted(text));
    rest.remove_prefix(static_cast<std::size_t>(label_width) + 2);
    std::size_t split = rest.find(" =");
    sv first = head(rest, split);
    sv gap = split == sv::npos ? sv() : tail(rest, split + 2);
    std::size_t blanks = gap.find_first_not_of(" \t");
    sv second = tail(gap, blanks == sv::npos ? gap.size() : blanks);
    sv between = head(gap, gap.size() - second.size());
    // Blanks before the = between the columns are the spacing's fault, not
    // a third column.
    std::size_t kept = first.find_last_not_of(" \t");
    bool blanks_before = kept != sv::npos && kept + 1 < first.size();
    if (blanks_before)
        first = head(first, kept + 1);
    bool blank_inside = first.find_first_of(" \t") != sv::npos || second.find_first_of(" \t") != sv::npos;
    // A C library that prints nothing for %.17g (newlib-nano without its
    // float printing) leaves a value line ending in the " = " before the
    // empty column, and the line's trailing blank is trimmed with the rest.
    bool empty_column = !conversion && split != sv::npos && gap.empty();
    if (empty_column)
        between = " ";
    if (first.empty() || (second.empty() && !empty_column) || blank_inside || between.empty())
        stop("%s: %s: want two columns after the label, %s, not %s: this is no report of fltoint", from, where(r, n),
             conversion ? "hexadecimal and decimal, as \"0x... = \\t...\"" : "%a and %.17g, as \"... = ...\"",
             quoted(text));
    bool spaces_only = between.find('\t') == sv::npos;
    if (conversion && between != " \t") {
        if (!spaces_only)
            stop("%s: %s: want \" = \\t\" between the columns, not %s: this is no report of fltoint", from,
                 where(r, n), quoted(text));
        if (ignored)
            ++ignored->spaced_tabs;
    }
    if (blanks_before || (!conversion && between != " "))
        stop("%s: %s: want one space on each side of the = between the columns, not %s: this is no report of fltoint",
             from, where(r, n), quoted(text));
    line.first = first;
    line.second = second;
}

// Finds the report (the last one, where the input holds more) and takes its
// 25 lines apart, or stops with the reason it is no report.
void parse(const char* from, const char* data, std::size_t size, Report& r, Ignored* ignored)
{
    if (size == 0)
        stop("%s: is empty: there is no report in it", from);
    if (size > most_bytes)
        stop("%s: holds more than %zu bytes, more than a report and a few screens of a console around it; read no "
             "further",
             from, most_bytes);
    sv all(data, size);
    int lines = 0, reports = 0;
    for (std::size_t at = 0; at < size;) {
        std::size_t end = all.find('\n', at);
        sv text = piece(all, at, end);
        ++lines;
        if (is_title(text)) {
            ++reports;
            r.start = lines;
        }
        at = end == sv::npos ? size : end + 1;
    }
    if (reports == 0)
        stop("%s: holds no report of fltoint: none of its %d %s is the report's title, %s", from, lines,
             lines == 1 ? "line" : "lines", quoted(title));
    int n = 0, line = 0;
    std::size_t at = 0;
    for (; at < size && n < lines_in_report; ++line) {
        std::size_t end = all.find('\n', at);
        sv raw = piece(all, at, end);
        at = end == sv::npos ? size : end + 1;
        if (line + 1 < r.start)
            continue;
        ++n;
        if (end == sv::npos)
            stop("%s: %s ends without its newline: the report is truncated", from, where(r, n));
        if (n == 1) {
            if (ignored)
                is_title(raw, &ignored->title_after_cr);
            trimmed(raw, ignored);
            r.lines[1].text = title;
            continue;
        }
        sv text = trimmed(raw, nullptr);
        // The blank after a value line's last " =" is the report's own where
        // its %.17g column is empty: not white space a copy left.
        bool own_blank = place_of(n).kind == Kind::value && text.ends_with(" =") && raw.size() > text.size() &&
                         raw[text.size()] == ' ';
        trimmed(own_blank ? tail(raw, text.size() + 1) : raw, ignored);
        for (std::size_t i = 0; i < text.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c != '\t' && (c < 0x20 || c > 0x7e))
                stop("%s: %s, column %zu: byte 0x%02x is not text, so this is no report of fltoint", from,
                     where(r, n), i + 1, c);
        }
        if (place_of(n).kind == Kind::empty) {
            if (!text.empty())
                stop("%s: %s: want the empty line between the cases, not %s: a line foreign to the report, so this is "
                     "no report of fltoint",
                     from, where(r, n), quoted(text));
            r.lines[n].text = text;
            continue;
        }
        parse_line(from, r, n, text, r.lines[n], ignored);
    }
    if (n < lines_in_report)
        stop("%s: ends after %s of the report's %d: the report is truncated", from, where(r, n), lines_in_report);
    if (ignored) {
        ignored->before = r.start - 1;
        ignored->after = lines - (r.start - 1) - lines_in_report;
        ignored->reports = reports;
    }
}

// --- the rules a difference breaks, in a porter's words -------------------------------

enum Rule {
    nan_sign,
    sign_reversal,
    value_sign,
    sign_printing,
    value_sign_or_printing,
    spelling_special,
    spelling_number,
    integer_format,
    nan_conversion,
    saturation,
    routine,
    zero,
    rule_count
};

struct RuleWords {
    const char* tag;
    const char* words;
};

const RuleWords rules[rule_count] = {
    {"nan-sign", "the default NaN's sign. 0/0 gives the processor's default NaN, whose sign bit the NaN line shows "
                 "(and the (-NaN) line shows reversed); the C library prints a NaN with its sign bit set as -nan"},
    {"sign-reversal", "the sign reversal. The (-NaN) line shows a NaN of the other sign than the manual's, while the "
                      "NaN line does not show the default NaN with the other sign: the C library's copysign, or the "
                      "compiler's bit operations that stand in for it, did not reverse the sign"},
    {"value-sign", "the value's sign. The value has the other sign, and its conversion shows that it really has: "
                   "the division, the negation or a constant folded at build time gave it"},
    {"sign-printing", "the C library's printing of the sign. The value converts as the manual's does, so it has "
                      "the manual's sign, but printf printed the other sign in both columns"},
    {"value-sign-or-printing", "the value's sign, or the C library's printing of it. Both columns show the other "
                               "sign: either the division, the negation or a constant folded at build time gave "
                               "the value that sign, or printf printed the sign wrongly; the conversion cannot tell "
                               "which, since it gives the same integer for both signs here"},
    {"spelling-special", "the C library's spelling of nan and inf. glibc's, musl's, picolibc's and newlib's printf "
                         "write nan, -nan, inf and -inf, by the sign bit, in the %.17g column, and all but newlib "
                         "built without C99 formats (which writes the letter a) in the %a column too"},
    {"spelling-number", "the C library's spelling of a number. The columns are printf's %a and %.17g of one and "
                        "the same double; a newlib built without C99 formats writes the letter a for %a, and "
                        "newlib-nano without its float printing (-u _printf_float) writes nothing for %.17g"},
    {"integer-format", "the C library's formatting of an integer. The columns are printf's 0x%016llx and %lld of one "
                       "and the same integer, so one of them is printed wrongly; newlib-nano, whose printf has no "
                       "long long, writes 0x000000000000000lx and ld for every integer, so its report shows no "
                       "conversion's result"},
    {"nan-conversion", "what NaN converts to. Each processor's conversion gives one fixed integer for a NaN (zero, "
                       "the integer indefinite value, or one chosen by the NaN's sign), and a 32-bit routine gives "
                       "its 32-bit conversion's NaN result in both halves"},
    {"saturation", "what an out-of-range value converts to. A saturating conversion gives the largest integer for "
                   "+Inf and DBL_MAX and the smallest for their negatives; one with an integer indefinite value "
                   "gives that one value for all four"},
    {"routine", "the fingerprint of a 32-bit routine. Where a processor has no 64-bit conversion the compiler calls "
                "libgcc's __fixdfdi (or __aeabi_d2lz), which negates a negative value, converts it unsigned through "
                "32-bit conversions and negates the result, so +Inf and DBL_MAX give -1 and their negatives 1"},
    {"zero", "zero converts to 0. Both zeros give 0 on every processor"},
};

bool is_nan_text(sv s) { return s == "nan" || s == "-nan"; }

bool same(const Line& a, const Line& b) { return a.first == b.first && a.second == b.second; }

// The integer a conversion line spells, where both columns spell one and the
// same in the form the report gives it exactly.
bool hex_value(sv s, std::uint64_t& v)
{
    if (s.size() != 18 || s[0] != '0' || s[1] != 'x')
        return false;
    v = 0;
    for (char c : tail(s, 2)) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return false;
        v = v << 4 | static_cast<unsigned>(d);
    }
    return true;
}

bool decimal_value(sv s, std::uint64_t& v)
{
    bool negative = !s.empty() && s[0] == '-';
    sv digits = negative ? tail(s, 1) : s;
    if (digits.empty() || digits.size() > 19 || (digits[0] == '0' && (digits.size() > 1 || negative)))
        return false;
    std::uint64_t m = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        m = m * 10 + static_cast<unsigned>(c - '0');
    }
    if (m > (negative ? 0x8000000000000000u : 0x7fffffffffffffffu))
        return false;
    v = negative ? 0 - m : m;
    return true;
}

bool integer_of(const Line& line, std::uint64_t& v)
{
    std::uint64_t decimal = 0;
    return hex_value(line.first, v) && decimal_value(line.second, decimal) && v == decimal;
}

// A column with the other sign: "-" put in front or taken away.
bool sign_flipped(sv got, sv want)
{
    return (got.size() == want.size() + 1 && got[0] == '-' && tail(got, 1) == want) ||
           (want.size() == got.size() + 1 && want[0] == '-' && tail(want, 1) == got);
}

bool negative_text(sv s) { return !s.empty() && s[0] == '-'; }

// The case of the same value with the other sign.
int opposite(int k)
{
    for (int o = 0; o < case_count; ++o)
        if (o != k && cases[o].value == cases[k].value && cases[o].negative != cases[k].negative)
            return o;
    return k;
}

struct Judge {
    const Report& got;
    const Report& manual;

    const Line& g(int n) const { return got.lines[n]; }
    const Line& w(int n) const { return manual.lines[n]; }

    // A NaN's value line with the other sign, both columns alike.
    bool nan_flipped(int n) const
    {
        return is_nan_text(g(n).first) && g(n).first == g(n).second && sign_flipped(g(n).first, w(n).first);
    }

    // Both columns of a value line with the other sign.
    bool value_flipped(int n) const
    {
        return sign_flipped(g(n).first, w(n).first) && sign_flipped(g(n).second, w(n).second);
    }

    // Where both value lines' NaN signs are wrong together, the (-NaN) line
    // only shows the default NaN's wrong sign reversed.
    Rule nan_rule(int k) const
    {
        if (!cases[k].negative)
            return nan_sign;
        int o = opposite(k);
        int plain = cases[o].value_line, reversed = cases[k].value_line;
        bool plain_flipped = nan_flipped(plain);
        bool still_reversed = negative_text(g(plain).first) != negative_text(g(reversed).first);
        return plain_flipped && still_reversed ? nan_sign : sign_reversal;
    }

    Rule sign_rule(int k) const
    {
        int o = opposite(k);
        const Line &mine = w(cases[k].conversion_line), &other = w(cases[o].conversion_line);
        const Line& converted = g(cases[k].conversion_line);
        if (same(mine, other))
            return value_sign_or_printing;
        if (same(converted, mine))
            return sign_printing;
        if (same(converted, other))
            return value_sign;
        return value_sign_or_printing;
    }

    Rule rule_of(int n) const
    {
        Place place = place_of(n);
        int k = place.which;
        const Case& c = cases[k];
        if (place.kind == Kind::value) {
            // Nothing for %.17g is the C library's float printing left out,
            // whatever the value.
            if (g(n).second.empty() || w(n).second.empty())
                return spelling_number;
            if (c.value == Value::nan)
                return nan_flipped(n) ? nan_rule(k) : spelling_special;
            if (value_flipped(n))
                return sign_rule(k);
            return c.value == Value::inf ? spelling_special : spelling_number;
        }
        std::uint64_t integer = 0, manual_integer = 0;
        if (!integer_of(g(n), integer) || !integer_of(w(n), manual_integer))
            return integer_format;
        // A conversion that is right for the value its value line shows
        // follows from that line's rule.
        int o = opposite(k);
        if (same(g(n), w(cases[o].conversion_line))) {
            if (c.value == Value::nan && nan_flipped(c.value_line))
                return nan_rule(k);
            if (c.value != Value::nan && value_flipped(c.value_line) && sign_rule(k) == value_sign)
                return value_sign;
        }
        if (c.value == Value::nan)
            return nan_conversion;
        if (c.value == Value::zero)
            return zero;
        // +Inf and DBL_MAX give -1 through the routine, their negatives 1.
        std::uint64_t fingerprint = c.negative ? 1 : ~std::uint64_t(0);
        return integer == fingerprint || manual_integer == fingerprint ? routine : saturation;
    }
};

// --- comparing -------------------------------------------------------------------------

bool deviation_matches(const Deviation& d, const Line& got)
{
    Report scratch;
    Line emulated;
    parse_line("the deviation record", scratch, d.line, d.emulated, emulated, nullptr);
    return same(emulated, got);
}

const Deviation* deviation_for(const Processor& p, int n, const Line& got)
{
    for (int i = 0; i < p.deviation_count; ++i)
        if (p.deviations[i].line == n && deviation_matches(p.deviations[i], got))
            return &p.deviations[i];
    return nullptr;
}

void parse_golden(const Processor& p, Report& r)
{
    parse("the expected report built in", p.golden, std::strlen(p.golden), r, nullptr);
}

bool is_line(int n) { return place_of(n).kind == Kind::value || place_of(n).kind == Kind::conversion; }

// 0: the manual's report of q; 1: that but for q's recorded deviations; -1: neither.
int resembles(const Processor& q, const Report& got)
{
    Report manual;
    parse_golden(q, manual);
    int deviations = 0;
    for (int n = 1; n <= lines_in_report; ++n) {
        if (!is_line(n) || same(got.lines[n], manual.lines[n]))
            continue;
        if (!deviation_for(q, n, got.lines[n]))
            return -1;
        ++deviations;
    }
    return deviations > 0;
}

// "a", "a and b", "a, b and c" of the names picked.
void put_names(const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        std::printf("%s%s", i == 0 ? "" : i == count - 1 ? " and " : ", ", names[i]);
}

// Names the other processors whose manual report (or whose report but for
// recorded deviations) this is: the commonest mistake is the wrong --processor.
void say_resemblance(const Processor& p, const Report& got, bool in_line)
{
    const char* exact[processor_count];
    const char* deviating[processor_count];
    int exact_count = 0, deviating_count = 0;
    for (const Processor& q : processors) {
        if (sv(q.report) == p.report)
            continue;
        int how = resembles(q, got);
        if (how == 0) {
            bool seen = false;
            for (int i = 0; i < exact_count; ++i)
                seen = seen || sv(exact[i]) == q.report;
            if (!seen)
                exact[exact_count++] = q.report;
        } else if (how == 1) {
            deviating[deviating_count++] = q.name;
        }
    }
    if (exact_count) {
        std::printf(in_line ? " (as it is for " : "this is the manual's report for ");
        put_names(exact, exact_count);
        std::printf(in_line ? ")" : "\n");
    }
    if (deviating_count && !in_line) {
        std::printf("this is, but for the deviations of its emulator recorded in this project, the manual's report "
                    "for ");
        put_names(deviating, deviating_count);
        std::printf("\n");
    }
}

void put_processor(const Processor& p)
{
    std::printf("%s", p.name);
    if (*p.variant_of)
        std::printf(" (whose report is %s's)", p.report);
}

void say_ignored(const Ignored& i)
{
    if (i.reports > 1)
        std::fprintf(stderr, "%s: ignored: %d earlier %s; the last one, whose title is line %d, is checked\n", program,
                     i.reports - 1, i.reports == 2 ? "report" : "reports", i.before + 1);
    if (i.before || i.after)
        std::fprintf(stderr,
                     "%s: ignored: %d %s before the report's title and %d after its %dth line (a console's prompts "
                     "and other output)\n",
                     program, i.before, i.before == 1 ? "line" : "lines", i.after, lines_in_report);
    if (i.title_after_cr)
        std::fprintf(stderr, "%s: ignored: what came before a carriage return on the title's line (a terminal's "
                             "control sequence)\n",
                     program);
    if (i.cr_lines)
        std::fprintf(stderr, "%s: ignored: %s before the newline of %d %s (CR LF line endings, as a serial console "
                             "sends them)\n",
                     program, i.extra_crs ? "carriage returns" : "a carriage return", i.cr_lines,
                     i.cr_lines == 1 ? "line" : "lines");
    if (i.trailing_blanks)
        std::fprintf(stderr, "%s: ignored: white space at the end of %d %s (as a terminal's copy leaves it)\n", program,
                     i.trailing_blanks, i.trailing_blanks == 1 ? "line" : "lines");
    if (i.spaced_tabs)
        std::fprintf(stderr, "%s: ignored: spaces in place of the tab before the decimal column on %d %s (the tab "
                             "turned into spaces, as when pasted into a mail or a terminal)\n",
                     program, i.spaced_tabs, i.spaced_tabs == 1 ? "line" : "lines");
    std::fflush(stderr);
}

// emulated: null for a plain comparison, else the emulator whose recorded
// deviations count as right ("" for any).
int compare(const Processor& p, const Report& got, const Ignored& ignored, const char* emulated)
{
    Report manual;
    parse_golden(p, manual);
    Judge judge{got, manual};
    bool differs[lines_in_report + 1] = {};
    Rule rule[lines_in_report + 1] = {};
    const Deviation* recorded[lines_in_report + 1] = {};
    int count = 0, deviations = 0;
    for (int n = 1; n <= lines_in_report; ++n) {
        if (!is_line(n) || same(got.lines[n], manual.lines[n]))
            continue;
        differs[n] = true;
        ++count;
        rule[n] = judge.rule_of(n);
        recorded[n] = deviation_for(p, n, got.lines[n]);
        deviations += recorded[n] != nullptr;
    }
    bool emulator_counts = emulated && (!*emulated || sv(emulated) == p.emulator);
    say_ignored(ignored);
    char in[PATH_MAX + 128];
    if (got.start == 1)
        std::snprintf(in, sizeof in, "%s", source);
    else
        std::snprintf(in, sizeof in, "the report in %s (its title on line %d)", source, got.start);
    std::printf("%s: %s ", program, in);
    if (count == 0) {
        std::printf("is the manual's report for ");
        put_processor(p);
        say_resemblance(p, got, true);
        std::printf(": its conversion is done by %s\n", p.done_by);
        return 0;
    }
    std::printf("differs from the manual's report for ");
    put_processor(p);
    std::printf(", whose conversion is done by %s, in %d %s", p.done_by, count, count == 1 ? "line" : "lines");
    if (deviations == count)
        std::printf(", %s of %s %s that this project has recorded",
                    count == 1 ? "a deviation" : "all of them deviations", p.emulator, p.versions);
    else if (deviations)
        std::printf(", %d of them %s of %s %s that this project has recorded", deviations,
                    deviations == 1 ? "a deviation" : "deviations", p.emulator, p.versions);
    std::printf(":\n");
    bool told[rule_count] = {};
    for (int n = 1; n <= lines_in_report; ++n) {
        if (!differs[n] || told[rule[n]])
            continue;
        Rule r = rule[n];
        told[r] = true;
        int breaking = 0;
        for (int m = n; m <= lines_in_report; ++m) {
            if (!differs[m] || rule[m] != r)
                continue;
            ++breaking;
            Place place = place_of(m);
            const Line &g = got.lines[m], &w = manual.lines[m];
            std::printf("line %d, %s%s: the report says %.*s = %.*s; the manual gives %.*s = %.*s\n", m,
                        cases[place.which].label, place.kind == Kind::conversion ? " converted" : "", len(g.first),
                        g.first.data(), len(g.second), g.second.data(), len(w.first), w.first.data(), len(w.second),
                        w.second.data());
            if (const Deviation* d = recorded[m])
                std::printf("  a recorded deviation of %s %s (%s): %s\n", p.emulator, p.versions, p.record, d->why);
        }
        std::printf("  %s [%s]: %s", breaking == 1 ? "this breaks" : "these break", rules[r].tag, rules[r].words);
        if (r == nan_sign)
            std::printf("; the manual's default NaN for %s is %s, sign %s", p.name, p.default_nan,
                        p.default_nan[2] >= '8' ? "set" : "clear");
        if (r == routine)
            std::printf("; the manual's conversion here is %s, %s",
                        p.routine ? "that routine" : "a 64-bit one", p.done_by);
        std::printf("\n");
    }
    say_resemblance(p, got, false);
    if (!emulated)
        return 1;
    if (!emulator_counts || deviations < count) {
        std::printf("%s: under %s, %d of the %d differences %s no deviation recorded for %s\n", program,
                    *emulated ? emulated : "an emulator", count - (emulator_counts ? deviations : 0), count,
                    count - (emulator_counts ? deviations : 0) == 1 ? "is" : "are", p.name);
        return 1;
    }
    std::printf("%s: every difference is a deviation of %s %s recorded in %s, so the report is the one expected "
                "under that emulator\n",
                program, p.emulator, p.versions, p.record);
    return 0;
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
    const char* file = nullptr;
    const char* name = nullptr;
    const char* emulated = nullptr;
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
        } else if (options && arg.starts_with("--processor=")) {
            name = argv[i] + 12;
        } else if (options && arg.starts_with("--time-limit=")) {
            time_limit = number_of("--time-limit", argv[i] + 13);
        } else if (options && arg == "--emulated") {
            emulated = "";
        } else if (options && arg.starts_with("--emulated=")) {
            emulated = argv[i] + 11;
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
    const Processor* p = find_processor(name ? normalised(name) : built_for);
    if (!p)
        unknown_processor(name);
    if (!time_limit)
        time_limit = emulated ? emulated_time_limit : native_time_limit;
    std::size_t size = file ? read_file(file) : run_probe(time_limit);
    static Report report;
    static Ignored ignored;
    parse(source, input, size, report, &ignored);
    int status = compare(*p, report, ignored, emulated);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        stop("write error: %s", std::strerror(errno));
    return status;
}
