// fltoint-check: the porter's check. Runs the fltoint installed beside it, or
// reads a report captured elsewhere (a file, or - for standard input), and
// compares it with the report that the processor's manual gives: for each
// line that differs it names the case, both texts and the rule broken, and
// says where the difference is an emulator deviation this project recorded.
//
// Its data is the project's: the build writes every processor's facts,
// expected report and recorded deviations into fltoint-check-data.h.
//
// It links like the probe, against the C library alone: no iostreams, no
// allocation, nothing of the C++ runtime. Exit status: 0 for the manual's
// report, 1 for one that differs, 2 for anything that is no report or
// cannot be had.

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <string_view>
#include <sys/wait.h>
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

#include "fltoint-check-data.h"

using sv = std::string_view;

constexpr int lines_in_report = 25;
// The longest report a C library could print is well under 1,500 bytes (869
// on x86-64); a serial console's CRs and a mailer's spaces add little.
// Anything longer is no report, and is not read further.
constexpr std::size_t most_bytes = 4096;

constexpr sv title = "Test of selected floating-point conversions to integers:";
constexpr sv conversion_prefix = "(long long int)";
constexpr int label_field = 11;
constexpr const char* labels[8] = {"NaN", "Inf", "DBL_MAX", "(-NaN)", "(-Inf)", "(-DBL_MAX)", "(+0)", "(-0)"};

// --- output, buffered, through write(2) ---------------------------------------

struct Out {
    int fd;
    std::size_t n;
    char buf[1 << 15];
};
Out out{1, 0, {}};
Out err{2, 0, {}};
const char* program = "fltoint-check";

bool flush(Out& o)
{
    std::size_t done = 0;
    while (done < o.n) {
        ssize_t w = write(o.fd, o.buf + done, o.n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            o.n = 0;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    o.n = 0;
    return true;
}

void put(Out& o, sv s)
{
    while (!s.empty()) {
        if (o.n == sizeof o.buf)
            flush(o);
        std::size_t take = s.size() < sizeof o.buf - o.n ? s.size() : sizeof o.buf - o.n;
        std::memcpy(o.buf + o.n, s.data(), take);
        o.n += take;
        s.remove_prefix(take);
    }
}

void put_number(Out& o, unsigned long long v)
{
    char digits[24];
    int i = sizeof digits;
    do {
        digits[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    put(o, sv(digits + i, sizeof digits - i));
}

// What a report's reading let pass, with the number of lines it touched.
void say_ignored(Out& o, sv what, int lines, sv why)
{
    if (lines == 0)
        return;
    put(o, program);
    put(o, ": ignored: ");
    put(o, what);
    put_number(o, static_cast<unsigned>(lines));
    put(o, lines == 1 ? " line" : " lines");
    put(o, why);
}

// A line of input as a message quotes it: a tab shown as \t, long ones cut.
void put_quoted(Out& o, sv s)
{
    put(o, "\"");
    std::size_t shown = 0;
    for (char c : s) {
        if (++shown > 90) {
            put(o, "...");
            break;
        }
        put(o, c == '\t' ? sv("\\t") : sv(&c, 1));
    }
    put(o, "\"");
}

// Every message that ends the check: to standard error, status 2.
[[noreturn]] void stop()
{
    put(err, "\n");
    flush(out);
    flush(err);
    std::exit(2);
}

void say_error(sv source)
{
    flush(out);
    put(err, program);
    put(err, ": ");
    put(err, source);
    put(err, ": ");
}

void usage()
{
    put(err, "usage: fltoint-check [--processor TRIPLE] [FILE | -]\n"
             "       fltoint-check --list\n"
             "Without FILE it runs the fltoint installed beside it; - reads standard input.");
}

// --- the processors it knows -----------------------------------------------------

constexpr int processor_count = sizeof processors / sizeof processors[0];

const Processor* find_processor(sv name)
{
    for (const Processor& p : processors)
        if (name == p.name)
            return &p;
    return nullptr;
}

void list_processors()
{
    for (const Processor& p : processors) {
        put(out, p.name);
        if (*p.variant_of) {
            put(out, " (a variant of ");
            put(out, p.variant_of);
            put(out, ": ");
            put(out, p.variant);
            put(out, ")");
        }
        if (sv(p.name) == built_for)
            put(out, ", the one this check is built for");
        put(out, "\n");
    }
}

// --- reading a report ------------------------------------------------------------

// Up to cap bytes from fd; -errno where reading fails.
long read_up_to(int fd, char* buf, std::size_t cap)
{
    std::size_t n = 0;
    while (n < cap) {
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

char input[most_bytes + 1];
char source_name[PATH_MAX + 64];

void set_source(sv a, sv b = "")
{
    std::size_t n = 0;
    for (sv part : {a, b})
        for (char c : part)
            if (n + 1 < sizeof source_name)
                source_name[n++] = c;
    source_name[n] = 0;
}

[[noreturn]] void stop_with_errno(sv source, sv what, int code)
{
    say_error(source);
    put(err, what);
    put(err, ": ");
    put(err, std::strerror(code));
    stop();
}

std::size_t read_file(const char* path)
{
    int fd = 0;
    if (sv(path) == "-") {
        set_source("standard input");
    } else {
        set_source(path);
        fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            stop_with_errno(source_name, "cannot open it", errno);
    }
    long n = read_up_to(fd, input, sizeof input);
    if (n < 0)
        stop_with_errno(source_name, "cannot read it", static_cast<int>(-n));
    if (fd != 0)
        close(fd);
    return static_cast<std::size_t>(n);
}

// Runs the probe installed beside this program and takes what it prints.
std::size_t run_probe()
{
    static char path[PATH_MAX + 16];
    ssize_t len = readlink("/proc/self/exe", path, PATH_MAX);
    if (len <= 0)
        stop_with_errno("/proc/self/exe", "cannot find where this program is", errno);
    path[len] = 0;
    char* slash = std::strrchr(path, '/');
    std::strcpy(slash ? slash + 1 : path, "fltoint");
    set_source(path);

    int report[2], failed[2];
    if (pipe2(report, O_CLOEXEC) != 0 || pipe2(failed, O_CLOEXEC) != 0)
        stop_with_errno(source_name, "cannot make a pipe to run it", errno);
    pid_t pid = fork();
    if (pid < 0)
        stop_with_errno(source_name, "cannot run it", errno);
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
    long n = exec_failed ? 0 : read_up_to(report[0], input, sizeof input);
    close(report[0]);
    if (n > static_cast<long>(most_bytes))
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (exec_failed)
        stop_with_errno(source_name, "cannot run it", code);
    if (n < 0)
        stop_with_errno(source_name, "cannot read its report", static_cast<int>(-n));
    if (n <= static_cast<long>(most_bytes)) {
        if (WIFSIGNALED(status)) {
            say_error(source_name);
            put(err, "was ended by signal ");
            put_number(err, static_cast<unsigned>(WTERMSIG(status)));
            put(err, " (");
            put(err, strsignal(WTERMSIG(status)));
            put(err, "), so its report is not to be trusted");
            stop();
        }
        if (WEXITSTATUS(status) != 0) {
            say_error(source_name);
            put(err, "exited with status ");
            put_number(err, static_cast<unsigned>(WEXITSTATUS(status)));
            put(err, ", so its report is not whole");
            stop();
        }
    }
    set_source("the report of ", path);
    return static_cast<std::size_t>(n);
}

// --- a report, taken apart -------------------------------------------------------

struct Line {
    sv text;
    sv first, second;  // the two columns: %a and %.17g, or hexadecimal and decimal
};

struct Report {
    Line lines[lines_in_report + 1];  // 1-based
    int cr_lines = 0;                 // lines that ended in CR LF
    int spaced_tabs = 0;              // conversion lines whose tab became spaces
};

enum class Kind { title, empty, value, conversion };

Kind kind_of(int n)
{
    if (n == 1)
        return Kind::title;
    if (n % 3 == 2)
        return Kind::empty;
    return n % 3 == 0 ? Kind::value : Kind::conversion;
}

// The case a value or conversion line belongs to, 0 to 7.
int case_of(int n) { return (n - 3) / 3; }

// What the line should start with: its label in a field of 11, then "= ".
bool starts_with_field(sv text, sv label)
{
    if (text.size() < label_field + 2 || !text.starts_with(label))
        return false;
    for (std::size_t i = label.size(); i < label_field; ++i)
        if (text[i] != ' ')
            return false;
    return text[label_field] == '=' && text[label_field + 1] == ' ';
}

[[noreturn]] void bad_line(sv source, int n, sv what, sv text)
{
    say_error(source);
    put(err, "line ");
    put_number(err, static_cast<unsigned>(n));
    put(err, ": ");
    put(err, what);
    put(err, ", not ");
    put_quoted(err, text);
    put(err, ": this is no report of fltoint");
    stop();
}

void expected_start(Out& o, int n)
{
    put(o, "the ");
    put(o, labels[case_of(n)]);
    put(o, kind_of(n) == Kind::value ? " line" : " conversion line");
    put(o, ", \"");
    if (kind_of(n) == Kind::conversion)
        put(o, conversion_prefix);
    put(o, labels[case_of(n)]);
    for (std::size_t i = std::strlen(labels[case_of(n)]); i < label_field; ++i)
        put(o, " ");
    put(o, "= ...\"");
}

// Splits one line into its columns, or says why it cannot. Counts in report
// the whitespace it ignored.
void parse_line(sv source, int n, sv text, Line& line, Report& report)
{
    line.text = text;
    line.first = line.second = sv();
    switch (kind_of(n)) {
    case Kind::title:
        if (text != title)
            bad_line(source, n, "want the report's title, \"Test of selected floating-point conversions to integers:\"",
                     text);
        return;
    case Kind::empty:
        if (!text.empty())
            bad_line(source, n, "want the empty line that opens a case", text);
        return;
    case Kind::value:
    case Kind::conversion:
        break;
    }
    sv rest = text;
    bool conversion = kind_of(n) == Kind::conversion;
    if (conversion) {
        if (rest.starts_with(conversion_prefix))
            rest.remove_prefix(conversion_prefix.size());
        else
            rest = sv();
    }
    if (!starts_with_field(rest, labels[case_of(n)])) {
        flush(out);
        say_error(source);
        put(err, "line ");
        put_number(err, static_cast<unsigned>(n));
        put(err, ": want ");
        expected_start(err, n);
        put(err, ", not ");
        put_quoted(err, text);
        put(err, ": a line out of place, so this is no report of fltoint");
        stop();
    }
    rest.remove_prefix(label_field + 2);
    std::size_t split = rest.find(" =");
    sv first = split == sv::npos ? rest : sv(rest.data(), split);
    sv gap = split == sv::npos ? sv() : sv(rest.data() + split + 2, rest.size() - split - 2);
    std::size_t spaces = 0;
    while (spaces < gap.size() && (gap[spaces] == ' ' || gap[spaces] == '\t'))
        ++spaces;
    sv second(gap.data() + spaces, gap.size() - spaces);
    sv between(gap.data(), spaces);
    bool blank_inside = first.find_first_of(" \t") != sv::npos || second.find_first_of(" \t") != sv::npos;
    if (first.empty() || second.empty() || blank_inside || between.empty()) {
        bad_line(source, n,
                 conversion ? "want two columns after the label, hexadecimal and decimal, as \"0x... = \\t...\""
                            : "want two columns after the label, %a and %.17g, as \"... = ...\"",
                 text);
    }
    if (between != (conversion ? sv(" \t") : sv(" "))) {
        if (!conversion)
            bad_line(source, n, "want one space on each side of the = between the columns", text);
        ++report.spaced_tabs;
    }
    line.first = first;
    line.second = second;
}

// Takes the bytes apart into 25 lines, or stops with the reason they are no report.
void parse(sv source, const char* data, std::size_t size, Report& report)
{
    if (size == 0) {
        say_error(source);
        put(err, "is empty: there is no report in it");
        stop();
    }
    if (size > most_bytes) {
        say_error(source);
        put(err, "holds more than ");
        put_number(err, most_bytes);
        put(err, " bytes, far more than any report of fltoint (25 lines, under 1,500 bytes); read no further");
        stop();
    }
    int n = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        bool cr_lf = c == '\r' && i + 1 < size && data[i + 1] == '\n';
        if (c != '\n' && c != '\t' && !cr_lf && (c < 0x20 || c > 0x7e)) {
            say_error(source);
            put(err, "line ");
            put_number(err, static_cast<unsigned>(n));
            put(err, ", column ");
            put_number(err, i - start + 1);
            put(err, ": byte 0x");
            put(err, sv(&"0123456789abcdef"[c >> 4], 1));
            put(err, sv(&"0123456789abcdef"[c & 15], 1));
            put(err, " is not text, so this is no report of fltoint");
            stop();
        }
        if (c != '\n')
            continue;
        std::size_t end = i;
        if (end > start && data[end - 1] == '\r') {
            --end;
            ++report.cr_lines;
        }
        if (n > lines_in_report)
            bad_line(source, n, "want the end of the report after its 25 lines", sv(data + start, end - start));
        parse_line(source, n, sv(data + start, end - start), report.lines[n], report);
        ++n;
        start = i + 1;
    }
    if (start < size) {
        say_error(source);
        put(err, "line ");
        put_number(err, static_cast<unsigned>(n));
        put(err, " ends without its newline: the report is truncated");
        stop();
    }
    if (n <= lines_in_report) {
        say_error(source);
        put(err, "ends after line ");
        put_number(err, static_cast<unsigned>(n - 1));
        put(err, " of the report's 25: the report is truncated");
        stop();
    }
}

// --- the rules a difference breaks, in a porter's words; each one here alone --------

enum Rule { nan_sign, nan_conversion, saturation, routine, zero, spelling_special, spelling_number };

struct RuleWords {
    const char* tag;
    const char* words;
};

const RuleWords rules[] = {
    {"nan-sign", "the default NaN's sign. 0/0 gives the processor's default NaN, whose sign bit the NaN line shows "
                 "and the (-NaN) line shows reversed; the C library prints a NaN with its sign bit set as -nan"},
    {"nan-conversion", "what NaN converts to. Each processor's conversion gives one fixed integer for a NaN (zero, "
                       "the integer indefinite value, or one chosen by the NaN's sign), and a 32-bit routine gives "
                       "its 32-bit conversion's NaN result in both halves"},
    {"saturation", "whether out-of-range values saturate or give the integer indefinite value. A saturating "
                   "conversion gives the largest integer for +Inf and DBL_MAX and the smallest for their negatives; "
                   "one with an integer indefinite value gives that one value for all four"},
    {"routine", "the fingerprint of a 32-bit routine. Where a processor has no 64-bit conversion the compiler calls "
                "libgcc's __fixdfdi (or __aeabi_d2lz), which negates a negative value, converts it unsigned through "
                "32-bit conversions and negates the result, so +Inf and DBL_MAX give -1 and their negatives 1"},
    {"zero", "zero converts to 0. Both zeros give 0 on every processor"},
    {"spelling-special", "the C library's spelling of nan and inf. glibc's printf writes nan, -nan, inf and -inf, "
                         "by the sign bit, in both the %a and the %.17g column"},
    {"spelling-number", "the C library's spelling of a number. The columns are printf's %a and %.17g, and for the "
                        "integer 0x%016llx and %lld, which must be one and the same integer"},
};

bool is_nan_text(sv s) { return s == "nan" || s == "-nan"; }

// The integer a column spells, in the form the report gives it exactly.
bool hex_value(sv s, std::uint64_t& v)
{
    if (s.size() != 18 || s[0] != '0' || s[1] != 'x')
        return false;
    v = 0;
    for (char c : sv(s.data() + 2, s.size() - 2)) {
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
    sv digits = negative ? sv(s.data() + 1, s.size() - 1) : s;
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

Rule rule_of(int n, const Line& got, const Line& want)
{
    if (kind_of(n) == Kind::value) {
        if (n == 3 || n == 12) {
            if (is_nan_text(got.first) && got.first == got.second && got.first != want.first)
                return nan_sign;
            return spelling_special;
        }
        return n == 6 || n == 15 ? spelling_special : spelling_number;
    }
    std::uint64_t hex, decimal, manual = 0;
    hex_value(want.first, manual);
    if (!hex_value(got.first, hex) || !decimal_value(got.second, decimal) || hex != decimal)
        return spelling_number;
    if (n == 4 || n == 13)
        return nan_conversion;
    if (n == 22 || n == 25)
        return zero;
    // +Inf and DBL_MAX give -1 through the routine, their negatives 1.
    std::uint64_t fingerprint = n == 7 || n == 10 ? ~std::uint64_t(0) : 1;
    return hex == fingerprint || manual == fingerprint ? routine : saturation;
}

// --- comparing ---------------------------------------------------------------------

const Deviation* deviation_for(const Processor& p, int n, const Line& got)
{
    for (int i = 0; i < p.deviation_count; ++i) {
        const Deviation& d = p.deviations[i];
        if (d.line != n)
            continue;
        Report scratch;
        Line emulated;
        parse_line("the deviation record", n, d.emulated, emulated, scratch);
        if (emulated.first == got.first && emulated.second == got.second)
            return &d;
    }
    return nullptr;
}

void put_columns(const Line& line)
{
    put(out, line.first);
    put(out, " = ");
    put(out, line.second);
}

void put_processor(const Processor& p)
{
    put(out, p.name);
    if (*p.variant_of) {
        put(out, " (whose report is ");
        put(out, p.report);
        put(out, "'s)");
    }
}

int compare(const Processor& p, const Report& got)
{
    Report manual;
    parse("the expected report built in", p.golden, std::strlen(p.golden), manual);
    bool differs[lines_in_report + 1] = {};
    const Deviation* recorded[lines_in_report + 1] = {};
    int count = 0, deviations = 0;
    for (int n = 3; n <= lines_in_report; ++n) {
        if (kind_of(n) == Kind::empty)
            continue;
        const Line &g = got.lines[n], &w = manual.lines[n];
        if (g.first == w.first && g.second == w.second)
            continue;
        differs[n] = true;
        ++count;
        recorded[n] = deviation_for(p, n, g);
        deviations += recorded[n] != nullptr;
    }
    say_ignored(err, "a carriage return before the newline of ", got.cr_lines,
                " (CR LF line endings, as a serial console sends them)\n");
    say_ignored(err, "spaces in place of the tab before the decimal column on ", got.spaced_tabs,
                " (the tab turned into spaces, as when pasted into a mail)\n");
    flush(err);
    put(out, program);
    put(out, ": ");
    put(out, source_name);
    if (count == 0) {
        put(out, " is the manual's report for ");
        put_processor(p);
        put(out, ": its conversion is done by ");
        put(out, p.done_by);
        put(out, "\n");
        return 0;
    }
    put(out, " differs from the manual's report for ");
    put_processor(p);
    put(out, ", whose conversion is done by ");
    put(out, p.done_by);
    put(out, ", in ");
    put_number(out, static_cast<unsigned>(count));
    put(out, count == 1 ? " line" : " lines");
    if (deviations) {
        if (deviations == count) {
            put(out, count == 1 ? ", a deviation" : ", all of them deviations");
        } else {
            put(out, ", ");
            put_number(out, static_cast<unsigned>(deviations));
            put(out, deviations == 1 ? " of them a deviation" : " of them deviations");
        }
        put(out, " of ");
        put(out, p.emulator);
        put(out, " that this project has recorded");
    }
    put(out, ":\n");
    for (int n = 3; n <= lines_in_report; ++n) {
        if (!differs[n])
            continue;
        const Line &g = got.lines[n], &w = manual.lines[n];
        put(out, "line ");
        put_number(out, static_cast<unsigned>(n));
        put(out, ", ");
        put(out, labels[case_of(n)]);
        put(out, kind_of(n) == Kind::conversion ? " converted" : "");
        put(out, ": the report says ");
        put_columns(g);
        put(out, "; the manual gives ");
        put_columns(w);
        put(out, "\n  breaks [");
        Rule rule = rule_of(n, g, w);
        put(out, rules[rule].tag);
        put(out, "]: ");
        put(out, rules[rule].words);
        if (rule == nan_sign) {
            put(out, "; the manual's default NaN for ");
            put(out, p.name);
            put(out, " is ");
            put(out, p.default_nan);
            put(out, p.default_nan[2] >= '8' ? ", sign set" : ", sign clear");
        }
        if (rule == routine) {
            put(out, p.routine ? "; the manual's conversion here is that routine, " : "; the manual's conversion here "
                                                                                      "is a 64-bit one, ");
            put(out, p.done_by);
        }
        put(out, "\n");
        if (const Deviation* d = recorded[n]) {
            put(out, "  a recorded deviation of ");
            put(out, p.emulator);
            put(out, " ");
            put(out, p.versions);
            put(out, " (");
            put(out, p.record);
            put(out, "): ");
            put(out, d->why);
            put(out, "\n");
        }
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* file = nullptr;
    const char* name = nullptr;
    bool list = false, options = true;
    for (int i = 1; i < argc; ++i) {
        sv arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--list") {
            list = true;
        } else if (options && (arg == "--help" || arg == "-h")) {
            usage();
            put(err, "\n");
            flush(err);
            return 0;
        } else if (options && arg == "--processor") {
            if (++i == argc) {
                say_error("--processor");
                put(err, "names no processor\n");
                usage();
                stop();
            }
            name = argv[i];
        } else if (options && arg.starts_with("--processor=")) {
            name = argv[i] + 12;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            say_error(arg);
            put(err, "no such option\n");
            usage();
            stop();
        } else if (file) {
            say_error(arg);
            put(err, "one report at a time\n");
            usage();
            stop();
        } else {
            file = argv[i];
        }
    }
    if (list) {
        list_processors();
        return flush(out) ? 0 : 2;
    }
    if (!name && !*built_for) {
        say_error("--processor");
        put(err, "this check was built for no processor it knows: name one (fltoint-check --list names them)");
        stop();
    }
    const Processor* p = find_processor(name ? name : built_for);
    if (!p) {
        say_error(name);
        put(err, "no such processor; fltoint-check --list names the ");
        put_number(err, processor_count);
        put(err, " it knows");
        stop();
    }
    std::size_t size = file ? read_file(file) : run_probe();
    static Report report;
    parse(source_name, input, size, report);
    int status = compare(*p, report);
    if (!flush(out)) {
        put(err, program);
        put(err, ": write error: ");
        put(err, std::strerror(errno));
        stop();
    }
    return status;
}
