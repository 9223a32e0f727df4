// What the porter's check's files share: fltoint-check.cpp (the command line,
// the input, the messages and the data built in), check-capture.cpp (finding
// the report in a capture and taking it apart) and check-rules.cpp (the rules
// a difference breaks, and comparing).

#ifndef FLTOINT_CHECK_H
#define FLTOINT_CHECK_H

#include <cstddef>
#include <limits.h>
#include <string_view>

namespace fltoint_check {

struct Deviation {
    int line;
    const char* manual;
    const char* emulated;
    const char* why;
};

// A C library, from its part in cmake/libc/: the words the rules say of its
// printf, each "" where it has nothing to say.
struct CLibrary {
    const char* name;
    const char* whose;          // its printf's owner, as the rules name it: "glibc's", "the UCRT's"
    const char* special_words;  // how it writes nan and inf
    const char* number_words;   // how its %a or %.17g of a number departs from glibc's
    const char* integer_words;  // how its %016llx or %lld departs from glibc's
};

struct Processor {
    const char* name;
    const char* report;      // whose expected report it has: its base's, for a variant
    const char* variant_of;
    const char* variant;
    const char* done_by;
    const char* conversion;
    const char* default_nan;
    const char* nan_sign_from;  // what gives that NaN its sign, where not the processor itself, or ""
    bool routine;            // the conversion is a runtime routine built on 32-bit conversions
    const char* expected;
    const char* record;      // the deviation record's path in the project, or ""
    const char* recorded_emulator;  // the emulator whose deviations the record holds (qemu-user), or ""
    const char* recorded_versions;  // the versions of it that the record names
    const char* emulator;    // what runs it, as its facts name it (qemu-hppa)
    const char* debian_arch; // "" for a board
    const char* c_library;
    const CLibrary* library;
    bool printf_nan_sign;    // its C library's printf shows a NaN's sign
    bool debian_own;         // its C library is that of Debian's own build of its architecture
    const char* system;      // "none" for a board
    const char* compiler_triple;
    const Deviation* deviations;
    int deviation_count;
};

// A system that may stand second in a compiler's triple, and the C library
// it has where the triple names none.
struct System {
    const char* name;
    const char* library;
};

// Another tool's spelling of a triple's part (what follows the CPU, or the
// CPU), GNU's or Debian's for it, and what reading it so assumes, or "".
struct Spelling {
    const char* theirs;
    const char* gnu;
    const char* assumed;
};

enum class Value { nan, inf, max, zero };

struct Case {
    const char* label;
    Value value;
    bool negative;
    int value_line;
    int conversion_line;
};

#include "fltoint-check-sizes.h"

// The data of fltoint-check-data.h, which only fltoint-check.cpp includes, so
// that it is built in once.
extern const CLibrary c_libraries[c_library_count];
extern const Processor processors[processor_count];
extern const Case cases[case_count];
extern const char title[title_size];
extern const char conversion_prefix[conversion_prefix_size];

using sv = std::string_view;

// A capture holds the report among a screen or two of a console's other
// output; anything longer is not read further.
constexpr std::size_t most_bytes = 64 * 1024;

extern const char* program;
// What the report was read from, as messages name it.
extern char source[PATH_MAX + 64];

inline int len(sv s) { return static_cast<int>(s.size()); }

// Parts of a text, clamped to it (string_view's own substr throws, which
// would need the C++ runtime).
inline sv head(sv s, std::size_t n) { return sv(s.data(), n < s.size() ? n : s.size()); }
inline sv tail(sv s, std::size_t from) { return from < s.size() ? sv(s.data() + from, s.size() - from) : sv(); }
inline sv piece(sv s, std::size_t from, std::size_t to) { return head(tail(s, from), to == sv::npos ? to : to - from); }
// starts_with and ends_with by the same parts: string_view's own take a
// checked substr, whose throw, unoptimised, needs the C++ runtime.
inline bool starts(sv s, sv prefix) { return head(s, prefix.size()) == prefix; }
inline bool ends(sv s, sv suffix) { return s.size() >= suffix.size() && tail(s, s.size() - suffix.size()) == suffix; }

// --- messages --------------------------------------------------------------------

const char* quoted(sv s);
[[noreturn]] __attribute__((format(printf, 1, 2))) void stop(const char* format, ...);

// --- finding the report in a capture and taking it apart -----------------------------

enum class Kind { heading, empty, value, conversion };

struct Place {
    Kind kind;
    int which;  // the case, for a value or conversion line
};

Place place_of(int n);

struct Line {
    sv text;
    sv first, second;  // the two columns: %a and %.17g, or hexadecimal and decimal
};

struct Report {
    Line lines[lines_in_report + 1];  // 1-based
    int start = 1;                    // the title's line in the input
};

// A serial logger's timestamp before a line: its length, and its kind, the
// shape of its fields (a date, a time and its fraction's digits, elapsed
// seconds), which every line of one log shares whatever the time.
struct Stamp {
    std::size_t size = 0;
    char kind[16] = {};
    bool bare = false;  // on an empty line, its trailing space trimmed
};

// How the input's text was encoded: UTF-8 (ASCII among it) or UTF-16.
enum class Encoding { utf8, utf16le, utf16be };

// What reading a capture let pass.
struct Ignored {
    int before = 0, after = 0;  // lines around the report
    int reports = 0;            // titles found
    int cr_lines = 0, extra_crs = 0, more_crs = 0;  // lines with a CR before their LF, with two or more, three or more
    int trailing_blanks = 0;
    int spaced_tabs = 0;
    bool title_after_cr = false;
    int lf_crs = 0;             // lines begun by the CR of an LF CR line end
    sv noise[2];                // byte order marks and control sequences before the title, either side of its stamp
    sv stamp;                   // the title's line's timestamp, dropped from every line
    int bare_stamps = 0;
    Encoding encoding = Encoding::utf8;
    bool marked = false;                      // UTF-16 by its byte order mark, not by its zero bytes
    bool cr_ends = false;                     // lines ended by a CR alone, the input holding no LF
    const unsigned char* nbsp_map = nullptr;  // a bit for each line of the input that held a non-breaking space
    int nbsp_lines = 0;                       // the report's lines of those
    bool own_crlf = false;                    // the processor's report ends its lines CR LF (its C library's text mode)
};

// The input's bytes as parse reads them, in a buffer of their own: UTF-16
// decoded to UTF-8, a CR read as a line end where no LF is, non-breaking
// spaces read as spaces; what it did said in ignored. Stops where the input
// is empty, too large or UTF-32.
sv readable(const char* from, const char* data, std::size_t size, Ignored& ignored);

// Says on standard error what reading the capture dropped of a logger's or
// a terminal's: timestamps, control sequences, LF CR line ends.
void say_dropped(const Ignored& ignored);
// Says what the line ends were, where they are not the report's own: CR LF
// or more CRs, CRs alone, a Windows target's CR LF without its CRs.
void say_line_ends(const Ignored& ignored);

void parse_line(const char* from, const Report& r, int n, sv text, Line& line, Ignored* ignored);
void parse(const char* from, const char* data, std::size_t size, Report& r, Ignored* ignored);
bool title_line(sv text, bool first);

// --- comparing -------------------------------------------------------------------------

int compare(const Processor& p, const Report& got, const Ignored& ignored, const char* emulated, const char* version);

}  // namespace fltoint_check

#endif
