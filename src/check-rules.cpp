// The porter's check: the rule each difference from the manual's report
// breaks, judged from the case's lines together, and the comparison that
// names them.

#include "check.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits.h>
#include <string_view>

namespace fltoint_check {

namespace {

// --- the rules a difference breaks, in a porter's words -------------------------------

enum Rule {
    // Each enumerator is an index into the rules table and into compare's told array, so the order
    // here must be that of the table's entries, and rule_count must stay last. nan_sign is 0,
    // which is also what compare's zeroed rule array holds for lines that do not differ, so that
    // array means something only where differs is set.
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

// The pointer to member names a column of CLibrary rather than a text, so that one table entry can
// be printed for as many C libraries as are built in.
struct RuleWords {
    const char* tag;
    const char* words;
    // What every C library's printf does here, in the words of its part
    // (cmake/libc/), after the rule's own; null for a rule of no C library.
    const char* CLibrary::*libraries;
};

// Indexed by Rule. Too many entries would not compile, but a missing one would move the later
// words to the wrong rule and leave the last entry's pointers null, so a new rule needs its entry
// at the same position as its enumerator.
const RuleWords rules[rule_count] = {
    {"nan-sign", "the default NaN's sign. 0/0 gives the processor's default NaN, whose sign bit the NaN line shows "
                 "(and the (-NaN) line shows reversed); the C library prints a NaN with its sign bit set as -nan",
     nullptr},
    {"sign-reversal", "the sign reversal. The (-NaN) line shows a NaN of the other sign than the manual's, while the "
                      "NaN line does not show the default NaN with the other sign: the C library's copysign, or the "
                      "compiler's bit operations that stand in for it, did not reverse the sign",
     nullptr},
    {"value-sign", "the value's sign. The value has the other sign, and its conversion shows that it really has: "
                   "the division, the negation or a constant folded at build time gave it",
     nullptr},
    {"sign-printing", "the C library's printing of the sign. The value converts as the manual's does, so it has "
                      "the manual's sign, but printf printed the other sign in both columns",
     nullptr},
    {"value-sign-or-printing", "the value's sign, or the C library's printing of it. Both columns show the other "
                               "sign: either the division, the negation or a constant folded at build time gave "
                               "the value that sign, or printf printed the sign wrongly; the conversion cannot tell "
                               "which, since it gives the same integer for both signs here",
     nullptr},
    {"spelling-special", "the C library's spelling of nan and inf. The columns are printf's %a and %.17g of one "
                         "and the same double",
     &CLibrary::special_words},
    {"spelling-number", "the C library's spelling of a number. The columns are printf's %a and %.17g of one and the "
                        "same double",
     &CLibrary::number_words},
    {"integer-format", "the C library's formatting of an integer. The columns are printf's 0x%016llx and %lld of one "
                       "and the same integer, so one of them is printed wrongly",
     &CLibrary::integer_words},
    {"nan-conversion", "what NaN converts to. Each processor's conversion gives one fixed integer for a NaN (zero, "
                       "the integer indefinite value, or one chosen by the NaN's sign), and a 32-bit routine gives "
                       "its 32-bit conversion's NaN result in both halves",
     nullptr},
    {"saturation", "what an out-of-range value converts to. A saturating conversion gives the largest integer for "
                   "+Inf and DBL_MAX and the smallest for their negatives; one with an integer indefinite value "
                   "gives that one value for all four",
     nullptr},
    {"routine", "the fingerprint of a 32-bit routine. Where a processor has no 64-bit conversion the compiler calls "
                "libgcc's __fixdfdi (or __aeabi_d2lz), which negates a negative value, converts it unsigned through "
                "32-bit conversions and negates the result, so +Inf and DBL_MAX give -1 and their negatives 1",
     nullptr},
    {"zero", "zero converts to 0. Both zeros give 0 on every processor", nullptr},
};

// "; A's and B's printf write WORDS" for each of the C libraries' own words
// of a rule, the libraries with the same words together, in their parts'
// order.
void put_library_words(const char* CLibrary::*field)
{
    // With words A, B, A for three libraries, the first pass prints the first and third together,
    // the second pass prints B's, and the third pass is skipped because A has been told.
    for (int i = 0; i < c_library_count; ++i) {
        const char* words = c_libraries[i].*field;
        // Empty words count as told from the start, so a library with nothing to say is never
        // named.
        bool told = !*words;
        for (int j = 0; j < i && !told; ++j)
            told = std::strcmp(c_libraries[j].*field, words) == 0;
        if (told)
            continue;
        const char* whose[c_library_count];
        int count = 0;
        // Starting at i is enough: had an earlier library the same words, told would have been set
        // above.
        for (int j = i; j < c_library_count; ++j)
            if (std::strcmp(c_libraries[j].*field, words) == 0)
                whose[count++] = c_libraries[j].whose;
        std::printf("; ");
        for (int k = 0; k < count; ++k)
            std::printf("%s%s", k == 0 ? "" : k == count - 1 ? " and " : ", ", whose[k]);
        std::printf(" printf %s %s", count == 1 ? "writes" : "write", words);
    }
}

// Exact spellings only: a NaN written in any other way, such as nan(ind), is not one here, and
// rule_of then puts it down to spelling rather than to a sign.
bool is_nan_text(sv s) { return s == "nan" || s == "-nan"; }

// Only the two columns decide; the line's full text, with its label, plays no part.
bool same(const Line& a, const Line& b) { return a.first == b.first && a.second == b.second; }

// The integer a conversion line spells, where both columns spell one and the
// same in the form the report gives it exactly.
bool hex_value(sv s, std::uint64_t& v)
{
    // 18 characters are 0x and the 16 digits that %016llx pads to, so a hexadecimal number without
    // its leading zeros is refused.
    if (s.size() != 18 || s[0] != '0' || s[1] != 'x')
        return false;
    // Written before the digits are checked, so v may hold part of a number when the result is
    // false; callers must not use it then.
    v = 0;
    for (char c : tail(s, 2)) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return false;
        // Sixteen digits of four bits fill the 64 bits exactly, so no digit is shifted out.
        v = v << 4 | static_cast<unsigned>(d);
    }
    return true;
}

bool decimal_value(sv s, std::uint64_t& v)
{
    // The sign is taken off first so that the magnitude can be gathered unsigned; that of the
    // smallest integer, 2^63, does not fit a signed 64-bit one.
    bool negative = !s.empty() && s[0] == '-';
    sv digits = negative ? tail(s, 1) : s;
    // Nineteen digits reach at most 9999999999999999999, which is below 2^64, so m cannot wrap in
    // the loop. Leading zeros and -0 are refused, since %lld writes neither.
    if (digits.empty() || digits.size() > 19 || (digits[0] == '0' && (digits.size() > 1 || negative)))
        return false;
    std::uint64_t m = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        m = m * 10 + static_cast<unsigned>(c - '0');
    }
    // The negative range reaches one further than the positive: -9223372036854775808 passes,
    // 9223372036854775808 does not.
    if (m > (negative ? 0x8000000000000000u : 0x7fffffffffffffffu))
        return false;
    // Unsigned negation wraps modulo 2^64 and so gives the two's complement pattern the
    // hexadecimal column shows: -1 becomes 0xffffffffffffffff.
    v = negative ? 0 - m : m;
    return true;
}

// True only where both columns are well formed and agree. On false, v may still have been changed
// by the hexadecimal column.
bool integer_of(const Line& line, std::uint64_t& v)
{
    std::uint64_t decimal = 0;
    return hex_value(line.first, v) && decimal_value(line.second, decimal) && v == decimal;
}

// A column with the other sign: "-" put in front or taken away.
bool sign_flipped(sv got, sv want)
{
    // The lengths must differ by exactly one, so equal texts are not flipped, and the side that is
    // one longer has a first character to look at. Got -inf against want inf is true, and so is
    // the reverse.
    return (got.size() == want.size() + 1 && got[0] == '-' && tail(got, 1) == want) ||
           (want.size() == got.size() + 1 && want[0] == '-' && tail(want, 1) == got);
}

bool negative_text(sv s) { return !s.empty() && s[0] == '-'; }

// The case of the same value with the other sign.
int opposite(int k)
{
    // The label is not consulted, only value and sign. Without a counterpart k itself comes back,
    // and sign_rule then compares a line with itself and settles on value_sign_or_printing.
    for (int o = 0; o < case_count; ++o)
        if (o != k && cases[o].value == cases[k].value && cases[o].negative != cases[k].negative)
            return o;
    return k;
}

// Finds the rule for one differing line through rule_of, which looks at the other lines of the
// same value for evidence. It holds references only, so the processor and both reports must
// outlive it.
struct Judge {
    const Processor& p;
    const Report& got;
    const Report& manual;

    const Line& g(int n) const { return got.lines[n]; }
    const Line& w(int n) const { return manual.lines[n]; }

    // A NaN's value line with the other sign, both columns alike.
    bool nan_flipped(int n) const
    {
        // The report's two columns are equal here, so one comparison with the manual's first
        // column covers both.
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
        // The plain NaN line has no reversal in it, so its wrong sign can only be the default
        // NaN's.
        if (!cases[k].negative)
            return nan_sign;
        int o = opposite(k);
        int plain = cases[o].value_line, reversed = cases[k].value_line;
        // Where the manual has nan and then -nan, a report with -nan and then nan has both lines
        // flipped and still opposite, so the default NaN alone is to blame. With nan on both lines
        // the plain one is right, and the reversal is what failed.
        bool plain_flipped = nan_flipped(plain);
        bool still_reversed = negative_text(g(plain).first) != negative_text(g(reversed).first);
        return plain_flipped && still_reversed ? nan_sign : sign_reversal;
    }

    // Takes the conversion as the witness of the sign the value really has, since printf's columns
    // for the value cannot show whether the value or its printing is wrong.
    Rule sign_rule(int k) const
    {
        int o = opposite(k);
        const Line &mine = w(cases[k].conversion_line), &other = w(cases[o].conversion_line);
        const Line& converted = g(cases[k].conversion_line);
        // Must come first: where the manual gives one integer for both signs, as for the two zeros
        // or for an integer indefinite value, the comparisons below would both match and prove
        // nothing.
        if (same(mine, other))
            return value_sign_or_printing;
        // Say the manual converts +Inf to 0x7fffffffffffffff and -Inf to 0x8000000000000000. If
        // the report prints -inf for +Inf but still converts it to the first, the value was
        // positive and only the printing is wrong; if it converts to the second, the value itself
        // is negative.
        if (same(converted, mine))
            return sign_printing;
        if (same(converted, other))
            return value_sign;
        // The integer is neither sign's, so the conversion is wrong as well and is no evidence
        // either way.
        return value_sign_or_printing;
    }

    // Expects a value or conversion line that differs from the manual's; compare has filtered out
    // the others, for which place.which names no case. The order of the tests matters, as each one
    // relies on the earlier ones having failed.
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
            // A NaN's sign is evidence only where this processor's C library prints it; elsewhere
            // a differing sign counts as spelling.
            if (c.value == Value::nan)
                return nan_flipped(n) && p.printf_nan_sign ? nan_rule(k) : spelling_special;
            // Both columns must be flipped. A sign wrong in just one of them cannot come from the
            // value, which both columns print, and falls through to the spelling rules.
            if (value_flipped(n))
                return sign_rule(k);
            return c.value == Value::inf ? spelling_special : spelling_number;
        }
        std::uint64_t integer = 0, manual_integer = 0;
        // Columns that spell no integer, or two different ones, say nothing about the conversion,
        // so the formatting is settled before any rule on the integer itself.
        if (!integer_of(g(n), integer) || !integer_of(w(n), manual_integer))
            return integer_format;
        // A conversion that is right for the value its value line shows
        // follows from that line's rule.
        int o = opposite(k);
        // Example: the +Inf line shows -inf and its conversion gives the manual's integer for
        // -Inf. The conversion did its work on a negative value, so both lines go under value_sign
        // and saturation is not blamed.
        if (same(g(n), w(cases[o].conversion_line))) {
            if (c.value == Value::nan && nan_flipped(c.value_line) && p.printf_nan_sign)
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
        // Either side may carry the fingerprint: the report's, where a routine ran in place of the
        // manual's conversion, or the manual's, where the routine was expected and something else
        // ran. For +Inf it is all 64 bits set, which is -1.
        return integer == fingerprint || manual_integer == fingerprint ? routine : saturation;
    }
};

// --- comparing -------------------------------------------------------------------------

bool deviation_matches(const Deviation& d, const Line& got)
{
    // The recorded text is taken apart into columns like a report's line, with an empty report as
    // the context parse_line asks for.
    Report scratch;
    Line emulated;
    parse_line("the deviation record", scratch, d.line, d.emulated, emulated, nullptr);
    return same(emulated, got);
}

// The line number and the columns must both match, so another wrong result on a line with a
// recorded deviation still counts as unrecorded. The pointer returned is into p's own table; null
// means none.
const Deviation* deviation_for(const Processor& p, int n, const Line& got)
{
    for (int i = 0; i < p.deviation_count; ++i)
        if (p.deviations[i].line == n && deviation_matches(p.deviations[i], got))
            return &p.deviations[i];
    return nullptr;
}

void parse_expected(const Processor& p, Report& r)
{
    parse("the expected report built in", p.expected, std::strlen(p.expected), r, nullptr);
}

// Headings and empty lines are left out of every comparison in compare and resembles.
bool is_line(int n) { return place_of(n).kind == Kind::value || place_of(n).kind == Kind::conversion; }

enum class Resemblance { none, manual, but_for_deviations };

// Whether the report is q's manual one, or that but for q's recorded
// deviations: every differing line must be one of them, however many.
Resemblance resembles(const Processor& q, const Report& got)
{
    // One difference without a record ends the search with none; recorded ones only lower the
    // result from manual to but_for_deviations.
    Report manual;
    parse_expected(q, manual);
    bool deviates = false;
    for (int n = 1; n <= lines_in_report; ++n) {
        if (!is_line(n) || same(got.lines[n], manual.lines[n]))
            continue;
        if (!deviation_for(q, n, got.lines[n]))
            return Resemblance::none;
        deviates = true;
    }
    return deviates ? Resemblance::but_for_deviations : Resemblance::manual;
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
    // Sized for the extreme case in which every processor is named.
    const char* exact[processor_count];
    const char* deviating[processor_count];
    int exact_count = 0, deviating_count = 0;
    for (const Processor& q : processors) {
        // Leaves out p itself and whatever shares its expected report, which would match or fail
        // just as p does.
        if (sv(q.report) == p.report)
            continue;
        Resemblance how = resembles(q, got);
        if (how == Resemblance::manual) {
            // Variants share their base's report, so its name would come up once for each of them.
            // The deviating list takes the processor's own name instead, since deviations are
            // recorded for each processor.
            bool seen = false;
            for (int i = 0; i < exact_count; ++i)
                seen = seen || sv(exact[i]) == q.report;
            if (!seen)
                exact[exact_count++] = q.report;
        } else if (how == Resemblance::but_for_deviations) {
            deviating[deviating_count++] = q.name;
        }
    }
    if (exact_count) {
        // In line, the names go into the middle of compare's sentence, so they take brackets and
        // no line end; otherwise they make a sentence of their own.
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
    // A variant whose arithmetic gives a report of its own needs no pointer to it.
    if (*p.variant_of && std::strcmp(p.report, p.name) != 0)
        std::printf(" (whose report is %s's)", p.report);
}

// All of this goes to standard error, apart from the verdict on standard output, and each message
// appears only where its count or flag is set.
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
    say_dropped(i);
    if (i.title_after_cr)
        std::fprintf(stderr, "%s: ignored: what came before a carriage return on the title's line (a terminal's "
                             "control sequence)\n",
                     program);
    say_line_ends(i);
    if (i.trailing_blanks)
        std::fprintf(stderr, "%s: ignored: white space at the end of %d %s (as a terminal's copy leaves it)\n", program,
                     i.trailing_blanks, i.trailing_blanks == 1 ? "line" : "lines");
    if (i.spaced_tabs)
        std::fprintf(stderr, "%s: ignored: spaces in place of the tab before the decimal column on %d %s (the tab "
                             "turned into spaces, as when pasted into a mail or a terminal)\n",
                     program, i.spaced_tabs, i.spaced_tabs == 1 ? "line" : "lines");
    // Puts these messages out before compare prints its verdict, even where standard error has
    // been given a buffer.
    std::fflush(stderr);
}

// Whether a version that qemu gives (10.0, 10.0.2) is one that the record's
// versions ("7.2, 10.0 and 11.1") name.
bool version_recorded(sv version, sv versions)
{
    // Cuts out runs of digits and dots; the commas, spaces and letters between them give empty
    // runs, which are passed over one character at a time.
    std::size_t i = 0;
    while (i < versions.size()) {
        std::size_t end = i;
        while (end < versions.size() && ((versions[end] >= '0' && versions[end] <= '9') || versions[end] == '.'))
            ++end;
        sv recorded = piece(versions, i, end);
        // The recorded version must end where the given one does or at a dot: 10.0 covers 10.0 and
        // 10.0.2 but not 10.01.
        if (!recorded.empty() && starts(version, recorded) &&
            (version.size() == recorded.size() || version[recorded.size()] == '.'))
            return true;
        i = end + 1;
    }
    return false;
}

}  // namespace

// emulated: null for a plain comparison, else the emulator whose recorded
// deviations count as right ("" for any), as the records or the processor's
// file name it; version: the emulator's, where given.
int compare(const Processor& p, const Report& got, const Ignored& ignored, const char* emulated, const char* version)
{
    Report manual;
    parse_expected(p, manual);
    Judge judge{p, got, manual};
    // One element more than the lines, as line numbers start at 1; element 0 stays unused.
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
        // Looked up whether or not an emulator was named, because a plain comparison also reports
        // recorded deviations; only the result depends on emulated.
        recorded[n] = deviation_for(p, n, got.lines[n]);
        deviations += recorded[n] != nullptr;
    }
    // The null test comes first, since the rest reads the text. The name may be the one in the
    // records or that of the program that runs the processor.
    bool its_emulator = emulated && (!*emulated || sv(emulated) == p.recorded_emulator || sv(emulated) == p.emulator);
    // A missing version, or a record that names none, is no ground for refusing the deviations.
    bool emulator_counts = its_emulator && (!version || !*p.recorded_versions || version_recorded(version, p.recorded_versions));
    // Where standard output is in text mode (Windows), every line of the
    // report ends CR LF: those carriage returns are the report's own.
    Ignored shown = ignored;
    shown.own_crlf = std::strstr(p.expected, "\r\n") != nullptr;
    say_ignored(shown);
    // source holds at most PATH_MAX + 63 characters, and the words and line number around it need
    // fewer than 50, so the longer message fits too.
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
                    count == 1 ? "a deviation" : "all of them deviations", p.recorded_emulator, p.recorded_versions);
    else if (deviations)
        std::printf(", %d of them %s of %s %s that this project has recorded", deviations,
                    deviations == 1 ? "a deviation" : "deviations", p.recorded_emulator, p.recorded_versions);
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
            // The columns are views into a larger text with no null after them, hence a length
            // with each.
            std::printf("line %d, %s%s: the report says %.*s = %.*s; the manual gives %.*s = %.*s\n", m,
                        cases[place.which].label, place.kind == Kind::conversion ? " converted" : "", len(g.first),
                        g.first.data(), len(g.second), g.second.data(), len(w.first), w.first.data(), len(w.second),
                        w.second.data());
            if (const Deviation* d = recorded[m])
                std::printf("  a deviation of %s %s on %s that this project recorded (in its source tree, %s): %s\n",
                            p.recorded_emulator, p.recorded_versions, p.report, p.record, d->why);
        }
        std::printf("  %s [%s]: %s", breaking == 1 ? "this breaks" : "these break", rules[r].tag, rules[r].words);
        if (rules[r].libraries)
            put_library_words(rules[r].libraries);
        // default_nan[2] is the first digit after 0x and holds the sign bit, which is set from 8
        // up; the letters a to f come after the digits in ASCII. 0x7ff8 at the start gives clear,
        // 0xfff8 set.
        if (r == nan_sign)
            std::printf("; the manual's default NaN for %s is %s, sign %s", p.name, p.default_nan,
                        p.default_nan[2] >= '8' ? "set" : "clear");
        if (r == nan_sign && *p.nan_sign_from)
            std::printf(", but %s", p.nan_sign_from);
        if (r == routine)
            std::printf("; the manual's conversion here is %s, %s",
                        p.routine ? "that routine" : "a 64-bit one", p.done_by);
        std::printf("\n");
    }
    say_resemblance(p, got, false);
    // Without an emulator a recorded deviation is still a difference, so the result is 1 even when
    // all of them are recorded.
    if (!emulated)
        return 1;
    if (!emulator_counts || deviations < count) {
        // With 5 differences of which 3 are recorded, 2 are unrecorded under the recorded
        // emulator, but all 5 under another emulator or version, for which the records do not
        // count.
        int unrecorded = count - (emulator_counts ? deviations : 0);
        std::printf("%s: under %s%s%s, %d of the %d differences %s no deviation recorded for %s", program,
                    *emulated ? emulated : "an emulator", version ? " " : "", version ? version : "", unrecorded,
                    count, unrecorded == 1 ? "is" : "are", p.name);
        if (!emulator_counts && *p.recorded_emulator)
            std::printf(" (its recorded deviations are of %s %s, whose program for it is %s)", p.recorded_emulator, p.recorded_versions,
                        p.emulator);
        std::printf("\n");
        return 1;
    }
    // Reached only when the emulator counts and each difference has its record, which is the one
    // way a differing report gives 0.
    std::printf("%s: every difference is a deviation of %s %s on %s that this project recorded (in its source tree, "
                "%s), so the report is the one expected under that emulator\n",
                program, p.recorded_emulator, p.recorded_versions, p.report, p.record);
    return 0;
}

}  // namespace fltoint_check
