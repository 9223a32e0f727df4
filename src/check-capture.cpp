// The porter's check: reading a capture's text (a console's log, a
// terminal's copy, a file that Windows or a web page saved), finding the
// report in it and taking its lines apart into their columns.

#include "check.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace fltoint_check {

// --- finding the report in a capture and taking it apart -----------------------------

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

namespace {

// A path as a POSIX shell reads it back, for a command the message suggests:
// in single quotes unless it holds only characters that need none.
const char* shell_word(const char* path)
{
    static char buf[4 * sizeof source + 3];
    bool plain = *path != 0;
    for (const char* c = path; *c && plain; ++c)
        plain = std::strchr("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-", *c) != nullptr;
    if (plain)
        return path;
    std::size_t n = 0;
    buf[n++] = '\'';
    for (const char* c = path; *c && n + 5 < sizeof buf; ++c) {
        if (*c == '\'') {
            std::memcpy(buf + n, "'\\''", 4);
            n += 4;
        } else {
            buf[n++] = *c;
        }
    }
    buf[n++] = '\'';
    buf[n] = 0;
    return buf;
}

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
        ignored->more_crs += crs > 2;
        ignored->trailing_blanks += blanks;
    }
    return text;
}

void expected_start(char* buf, std::size_t size, int k, bool conversion)
{
    std::snprintf(buf, size, "%s%-*s= ... = ...", conversion ? conversion_prefix : "", label_width, cases[k].label);
}

// --- what loggers and terminals put before a line ----------------------------------

bool is_digit(sv s, std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; }

// Exactly n digits at at, moving past them.
bool digits(sv s, std::size_t& at, int n)
{
    for (int i = 0; i < n; ++i)
        if (!is_digit(s, at + static_cast<std::size_t>(i)))
            return false;
    at += static_cast<std::size_t>(n);
    return true;
}

bool is(sv s, std::size_t at, char c) { return at < s.size() && s[at] == c; }

// A run of digits at at, moving past it: how many (none is 0).
int digit_run(sv s, std::size_t& at)
{
    int n = 0;
    while (is_digit(s, at)) {
        ++at;
        ++n;
    }
    return n;
}

// Writes a stamp's kind, field by field.
struct Shape {
    char* kind;
    int n = 0;
    void put(char c)
    {
        if (n < 15)
            kind[n++] = c;
    }
};

// HH:MM:SS, then a fraction of 1 to 9 digits or none, put in the kind as t
// and the fraction's digits.
bool time_at(sv s, std::size_t& at, Shape& k)
{
    std::size_t i = at;
    if (!digits(s, i, 2) || !is(s, i++, ':') || !digits(s, i, 2) || !is(s, i++, ':') || !digits(s, i, 2))
        return false;
    int fraction = 0;
    if (is(s, i, '.')) {
        std::size_t j = i + 1;
        fraction = digit_run(s, j);
        if (fraction < 1 || fraction > 9)
            return false;
        i = j;
    }
    k.put('t');
    k.put(static_cast<char>('0' + fraction));
    at = i;
    return true;
}

// Seconds and a fraction of 1 to 9 digits, put in the kind as e and the
// fraction's digits.
bool elapsed_at(sv s, std::size_t& at, Shape& k)
{
    std::size_t i = at;
    if (digit_run(s, i) == 0 || !is(s, i++, '.'))
        return false;
    int fraction = digit_run(s, i);
    if (fraction < 1 || fraction > 9)
        return false;
    k.put('e');
    k.put(static_cast<char>('0' + fraction));
    at = i;
    return true;
}

// A date before a time: YYYY-MM-DD and a space or T (minicom's %F, ISO
// 8601's), in brackets YY-MM-DD and a space (grabserial -T's %y-%m-%d), or
// bare Mon DD and a space (ts's default %b %d).
bool date_at(sv s, std::size_t& at, bool bracketed, Shape& k)
{
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    std::size_t i = at;
    if (digits(s, i, 4) && is(s, i++, '-') && digits(s, i, 2) && is(s, i++, '-') && digits(s, i, 2) &&
        (is(s, i, ' ') || is(s, i, 'T'))) {
        k.put('Y');
        k.put(s[i]);
        at = i + 1;
        return true;
    }
    i = at;
    if (bracketed && digits(s, i, 2) && is(s, i++, '-') && digits(s, i, 2) && is(s, i++, '-') && digits(s, i, 2) &&
        is(s, i, ' ')) {
        k.put('y');
        at = i + 1;
        return true;
    }
    i = at;
    std::size_t month = sv(months).find(piece(s, at, at + 3));
    if (!bracketed && at + 7 <= s.size() && month != sv::npos && month % 3 == 0 && is(s, at + 3, ' ') &&
        (i = at + 4, digits(s, i, 2)) && is(s, i, ' ')) {
        k.put('b');
        at = i + 1;
        return true;
    }
    return false;
}

// The timestamp that a serial logger puts before a line, at the line's
// start: the kinds that grabserial (-t: "[%4.6f %2.6f] ", -T), tio, minicom,
// ts (and its -s and -i) and the kernel's log write. Ends in a space, but
// on an empty line copies trim it.
bool stamp_at(sv s, Stamp& stamp)
{
    stamp = Stamp{};
    Shape k{stamp.kind};
    bool bracketed = is(s, 0, '[');
    std::size_t at = bracketed ? 1 : 0;
    if (bracketed) {
        k.put('[');
        // The kernel's "[%5lu.%06lu]" pads its seconds with spaces.
        std::size_t padded = at;
        while (is(s, padded, ' '))
            ++padded;
        if (padded > at) {
            at = padded;
            if (!elapsed_at(s, at, k))
                return false;
        } else {
            bool dated = date_at(s, at, true, k);
            if (!time_at(s, at, k) && (dated || !elapsed_at(s, at, k)))
                return false;
            // grabserial's seconds since the line before, after its time or its elapsed seconds.
            std::size_t more = at + 1;
            if (is(s, at, ' ') && elapsed_at(s, more, k))
                at = more;
        }
        if (!is(s, at++, ']'))
            return false;
        k.put(']');
    } else {
        date_at(s, at, false, k);
        if (!time_at(s, at, k))
            return false;
    }
    if (is(s, at, ' ')) {
        stamp.size = at + 1;
        return true;
    }
    for (std::size_t i = at; i < s.size(); ++i)
        if (s[i] != ' ' && s[i] != '\t' && s[i] != '\r')
            return false;
    stamp.size = at;
    stamp.bare = true;
    return true;
}

// The length of a UTF-8 byte order mark or a terminal's control sequence
// at the start of s (ECMA-48's CSI, its command strings OSC, DCS, SOS, PM
// and APC ended by ST or BEL, and the escape sequences of ECMA-35, as
// "ESC ( B"), or 0.
std::size_t noise_at(sv s)
{
    if (starts(s, "\xef\xbb\xbf"))
        return 3;
    if (s.size() < 2 || s[0] != '\x1b')
        return 0;
    auto in = [&](std::size_t i, int low, int high) {
        return i < s.size() && static_cast<unsigned char>(s[i]) >= low && static_cast<unsigned char>(s[i]) <= high;
    };
    std::size_t i = 2;
    char c = s[1];
    if (c == '[') {
        while (in(i, 0x30, 0x3f))
            ++i;
        while (in(i, 0x20, 0x2f))
            ++i;
        return in(i, 0x40, 0x7e) ? i + 1 : 0;
    }
    if (c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_') {
        for (; i < s.size(); ++i) {
            if (s[i] == '\a')
                return i + 1;
            if (s[i] == '\x1b')
                return is(s, i + 1, '\\') ? i + 2 : 0;
        }
        return 0;
    }
    for (i = 1; in(i, 0x20, 0x2f); ++i) {
    }
    return in(i, 0x30, 0x7e) ? i + 1 : 0;
}

// Moves past the noise at at: how much there was.
sv skip_noise(sv s, std::size_t& at)
{
    std::size_t from = at;
    for (std::size_t n; (n = noise_at(tail(s, at))) != 0;)
        at += n;
    return piece(s, from, at);
}

// Bytes as a message shows them: a control byte as \e, \a, \r or \xNN, long
// ones cut.
const char* shown(sv s)
{
    static char bufs[2][4 * 60 + 8];
    static int which;
    char* buf = bufs[which ^= 1];
    std::size_t n = 0;
    buf[n++] = '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == 60) {
            std::memcpy(buf + n, "...", 3);
            n += 3;
            break;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0x1b || c == '\a' || c == '\r' || c == '\t' || c == '"' || c == '\\') {
            buf[n++] = '\\';
            buf[n++] = c == 0x1b ? 'e' : c == '\a' ? 'a' : c == '\r' ? 'r' : c == '\t' ? 't' : static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            n += static_cast<std::size_t>(std::snprintf(buf + n, 5, "\\x%02x", c));
        } else {
            buf[n++] = static_cast<char>(c);
        }
    }
    buf[n++] = '"';
    buf[n] = 0;
    return buf;
}

// Whether text could be the report's line n: empty for an empty line, else
// beginning with its label and its "= ".
bool fits(int n, sv text)
{
    Place place = place_of(n);
    if (place.kind == Kind::empty)
        return text.empty();
    char want[64];
    std::snprintf(want, sizeof want, "%s%-*s= ", place.kind == Kind::conversion ? conversion_prefix : "", label_width,
                  cases[place.which].label);
    return starts(text, want);
}

// --- what encodings and copies make of the text ------------------------------------

// The UTF-8 character at the start of s: its length, or 0 where none starts
// there. A UTF-16 surrogate's three bytes are taken too: readable writes a
// lone one so, for the message to name it.
std::size_t utf8_at(sv s, unsigned& code)
{
    auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    unsigned c = byte(0);
    std::size_t n = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    if (c < 0x80) {
        code = c;
        return s.empty() ? 0 : 1;
    }
    if (n == 0)
        return 0;
    code = c & (0x7f >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    // No longer form than the shortest, nothing past U+10FFFF.
    if ((n == 3 && code < 0x800) || (n == 4 && (code < 0x10000 || code > 0x10ffff)))
        return 0;
    return n;
}

std::size_t put_utf8(char* to, unsigned code)
{
    if (code < 0x80) {
        to[0] = static_cast<char>(code);
        return 1;
    }
    std::size_t n = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    for (std::size_t i = n - 1; i > 0; --i, code >>= 6)
        to[i] = static_cast<char>(0x80 | (code & 0x3f));
    to[0] = static_cast<char>((0xf00 >> n) | code);
    return n;
}

// Stops at what on a line of the report is not its text: a character by its
// code and its bytes in the input's encoding, or a byte that begins none. All
// before it is ASCII, so that its column counts bytes and characters alike.
[[noreturn]] void not_text(const char* from, const char* line_at, sv line, std::size_t at, Encoding encoding)
{
    unsigned code = 0;
    std::size_t n = utf8_at(tail(line, at), code);
    unsigned char byte = static_cast<unsigned char>(line[at]);
    char what[96];
    if (n == 0 || (n == 1 && encoding == Encoding::utf8)) {
        std::snprintf(what, sizeof what, "byte 0x%02x", byte);
    } else {
        int used = std::snprintf(what, sizeof what, "U+%04X (%s", code,
                                 encoding == Encoding::utf16le   ? "UTF-16LE"
                                 : encoding == Encoding::utf16be ? "UTF-16BE"
                                                                 : "UTF-8");
        // UTF-16's units: a character past U+FFFF is a surrogate pair.
        bool pair = code >= 0x10000;
        unsigned units[2] = {pair ? 0xd800 + ((code - 0x10000) >> 10) : code, 0xdc00 + (code & 0x3ff)};
        for (int i = 0; encoding != Encoding::utf8 && i < 1 + pair; ++i) {
            bool le = encoding == Encoding::utf16le;
            used += std::snprintf(what + used, sizeof what - static_cast<std::size_t>(used), " %02X %02X",
                                  (le ? units[i] : units[i] >> 8) & 0xff, (le ? units[i] >> 8 : units[i]) & 0xff);
        }
        for (std::size_t i = 0; encoding == Encoding::utf8 && i < n; ++i)
            used += std::snprintf(what + used, sizeof what - static_cast<std::size_t>(used), " %02X",
                                  static_cast<unsigned char>(line[at + i]));
        std::snprintf(what + used, sizeof what - static_cast<std::size_t>(used), ")");
    }
    const char* why = code < 0x20 || code == 0x7f ? " is not text"
                      : code >= 0xd800 && code < 0xe000
                          ? ", one half of a UTF-16 surrogate pair without the other, is not text"
                          : " is no character of a report, which is ASCII";
    if (n == 0)
        why = byte == 0xa0 ? " is not text (a non-breaking space in Latin-1 and Windows-1252, as a web page's copy saved "
                             "in those has it; one in UTF-8 is read as a space)"
                           : " is not text";
    stop("%s: %s, column %zu: %s%s, so this is no report of fltoint", from, line_at, at + 1, what, why);
}

// Where the title stands on its line, and what stands before it.
struct TitlePlace {
    bool after_cr = false;  // after a carriage return that ended what came before
    bool lf_cr = false;     // after the CR of the line before's LF CR end
    sv noise[2];
    sv stamp_text;
    Stamp stamp;
};

// Whether a line is the report's title: alone, after a logger's timestamp
// and the CR of an LF CR line end, byte order marks and terminal control
// sequences, or after a carriage return that a terminal's control sequence
// ended with. first: the input's first line, whose leading CR follows no LF.
bool is_title(sv text, bool first, TitlePlace* where = nullptr)
{
    TitlePlace found;
    text = trimmed(text, nullptr);
    std::size_t at = 0;
    if (!first && is(text, 0, '\r')) {
        found.lf_cr = true;
        at = 1;
    }
    found.noise[0] = skip_noise(text, at);
    if (stamp_at(tail(text, at), found.stamp) && !found.stamp.bare) {
        found.stamp_text = piece(text, at, at + found.stamp.size);
        at += found.stamp.size;
        if (!found.lf_cr && found.noise[0].empty() && is(text, at, '\r')) {
            found.lf_cr = true;
            ++at;
        }
    } else {
        found.stamp = Stamp{};
    }
    std::size_t stamped = at;
    found.noise[1] = skip_noise(text, at);
    sv rest = tail(text, at);
    if (rest != title) {
        rest = tail(text, stamped);
        std::size_t cr = rest.size() - (sizeof title - 1) - 1;
        if (rest.size() < sizeof title || !ends(rest, title) || rest[cr] != '\r')
            return false;
        // What came before the carriage return, control sequences and all,
        // is the terminal's.
        found.after_cr = true;
        found.noise[1] = sv();
        if (found.stamp_text.empty())
            found.noise[0] = sv();
    }
    if (where)
        *where = found;
    return true;
}

}  // namespace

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
    bool labelled = !conversion || starts(rest, conversion_prefix);
    if (labelled && conversion)
        rest.remove_prefix(sizeof conversion_prefix - 1);
    labelled = labelled && rest.size() > static_cast<std::size_t>(label_width) + 1 && starts(rest, label);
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

namespace {

// The text that readable gives: UTF-16's two bytes for a character make at
// most three of UTF-8, and its four for a pair four.
char text[most_bytes / 2 * 3 + 1];
unsigned char nbsp_map[most_bytes / 8 + 1];

}  // namespace

sv readable(const char* from, const char* data, std::size_t size, Ignored& ignored)
{
    if (size == 0)
        stop("%s: is empty: there is no report in it", from);
    if (size > most_bytes)
        stop("%s: holds more than %zu bytes, more than a report and a few screens of a console around it; read no "
             "further",
             from, most_bytes);
    auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(data[i])); };
    if (size >= 4 && ((byte(0) == 0xff && byte(1) == 0xfe && !byte(2) && !byte(3)) ||
                      (!byte(0) && !byte(1) && byte(2) == 0xfe && byte(3) == 0xff)))
        stop("%s: is UTF-32 text, as its byte order mark says, which this check does not read: save the report as "
             "UTF-8 or UTF-16",
             from);
    // UTF-16 by its byte order mark, or without one by ASCII's zero byte
    // beside each character: after it in UTF-16LE, before it in UTF-16BE.
    std::size_t pairs = size / 2, low = 0, high = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        low += byte(i) && !byte(i + 1);
        high += !byte(i) && byte(i + 1);
    }
    ignored.encoding = Encoding::utf8;
    ignored.cr_ends = false;
    ignored.nbsp_map = nullptr;
    ignored.marked = size >= 2 && ((byte(0) == 0xff && byte(1) == 0xfe) || (byte(0) == 0xfe && byte(1) == 0xff));
    if (ignored.marked)
        ignored.encoding = byte(0) == 0xff ? Encoding::utf16le : Encoding::utf16be;
    else if (2 * low > pairs)
        ignored.encoding = Encoding::utf16le;
    else if (2 * high > pairs)
        ignored.encoding = Encoding::utf16be;
    std::size_t n = 0;
    if (ignored.encoding == Encoding::utf8) {
        std::memcpy(text, data, size);
        n = size;
    } else {
        bool le = ignored.encoding == Encoding::utf16le;
        auto unit = [&](std::size_t i) { return le ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1); };
        // An odd byte at the end is half a character, left out as a cut line's end is.
        for (std::size_t i = ignored.marked ? 2 : 0; i + 1 < size; i += 2) {
            unsigned code = unit(i);
            if (code >= 0xd800 && code < 0xdc00 && i + 3 < size && unit(i + 2) >= 0xdc00 && unit(i + 2) < 0xe000) {
                code = 0x10000 + ((code - 0xd800) << 10) + (unit(i + 2) - 0xdc00);
                i += 2;
            }
            n += put_utf8(text + n, code);
        }
    }
    // Line ends of a CR alone, where no LF ends any line.
    sv all(text, n);
    if (all.find('\n') == sv::npos && all.find('\r') != sv::npos) {
        ignored.cr_ends = true;
        for (std::size_t i = 0; i < n; ++i)
            if (text[i] == '\r')
                text[i] = '\n';
    }
    // A web page's non-breaking spaces, where its copy has them for spaces.
    std::memset(nbsp_map, 0, sizeof nbsp_map);
    std::size_t kept = 0, line = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '\xc2' && i + 1 < n && text[i + 1] == '\xa0') {
            text[kept++] = ' ';
            nbsp_map[line / 8] = static_cast<unsigned char>(nbsp_map[line / 8] | 1 << line % 8);
            ignored.nbsp_map = nbsp_map;
            ++i;
            continue;
        }
        line += text[i] == '\n';
        text[kept++] = text[i];
    }
    return sv(text, kept);
}

// Finds the report (the last one, where the input holds more) and takes its
// 25 lines apart, or stops with the reason it is no report.
void parse(const char* from, const char* data, std::size_t size, Report& r, Ignored* ignored)
{
    if (size == 0)
        stop("%s: is empty: there is no report in it", from);
    // The CR of the last line's LF CR end begins no line of its own.
    if (size >= 2 && data[size - 1] == '\r' && data[size - 2] == '\n')
        --size;
    sv all(data, size);
    int lines = 0, reports = 0, foreign = 0;
    sv foreign_before;
    TitlePlace title_at;
    for (std::size_t at = 0; at < size;) {
        std::size_t end = all.find('\n', at);
        sv text = piece(all, at, end);
        ++lines;
        if (is_title(text, lines == 1, &title_at)) {
            ++reports;
            r.start = lines;
        } else if (sv t = trimmed(text, nullptr); t.size() >= sizeof title && ends(t, title)) {
            foreign = lines;
            foreign_before = head(t, t.size() - (sizeof title - 1));
        }
        at = end == sv::npos ? size : end + 1;
    }
    if (reports == 0 && foreign)
        stop("%s: line %d: %s before the report's title is neither a serial logger's timestamp nor a terminal's "
             "control sequence, so the line is not the report's title and this is no report of fltoint",
             from, foreign, shown(foreign_before));
    if (reports == 0)
        stop("%s: holds no report of fltoint: none of its %d %s is the report's title, %s", from, lines,
             lines == 1 ? "line" : "lines", quoted(title));
    sv raw_lines[lines_in_report + 1];
    bool ended[lines_in_report + 1] = {};
    int got = 0, line = 0;
    for (std::size_t at = 0; at < size && got < lines_in_report; ++line) {
        std::size_t end = all.find('\n', at);
        sv raw = piece(all, at, end);
        at = end == sv::npos ? size : end + 1;
        if (line + 1 < r.start)
            continue;
        raw_lines[++got] = raw;
        ended[got] = end != sv::npos;
    }
    // Lines begun by a CR with text after it: the line ends are LF CR, and
    // an empty line's CR is the one after its LF, not one before it.
    const Stamp& want = title_at.stamp;
    bool lf_cr = false;
    for (int n = 2; n <= got; ++n) {
        Stamp stamp;
        std::size_t d = want.size && stamp_at(raw_lines[n], stamp) ? stamp.size : 0;
        sv rest = tail(raw_lines[n], d);
        lf_cr = lf_cr || (rest.size() > 1 && rest[0] == '\r' && rest[1] != '\r');
    }
    int n = 0;
    while (n < got) {
        sv raw = raw_lines[++n];
        if (!ended[n] && n == lines_in_report && sv(from) == "standard input")
            stop("%s: %s ends without its newline: the report is truncated, and a cut number can look whole. If only "
                 "the newline after the last line was lost, as a paste without its last line end loses it, paste the "
                 "report again and press Enter before Ctrl-D",
                 from, where(r, n));
        if (!ended[n] && n == lines_in_report && !starts(sv(from), "the report of "))
            stop("%s: %s ends without its newline: the report is truncated, and a cut number can look whole. If only "
                 "the newline after the last line was lost, as a paste without its last line end loses it, add it "
                 "(echo >> %s) and check the file again",
                 from, where(r, n), shell_word(from));
        if (!ended[n])
            stop("%s: %s ends without its newline: the report is truncated", from, where(r, n));
        if (n == 1) {
            if (ignored) {
                ignored->title_after_cr = title_at.after_cr;
                ignored->lf_crs += title_at.lf_cr;
                ignored->noise[0] = title_at.noise[0];
                ignored->noise[1] = title_at.noise[1];
                ignored->stamp = title_at.stamp_text;
            }
            trimmed(raw, ignored);
            r.lines[1].text = title;
            continue;
        }
        // A logger stamps every line or none.
        Stamp stamp;
        bool stamped = stamp_at(raw, stamp);
        std::size_t dropped = 0;
        if (want.size) {
            if (!stamped || std::strcmp(stamp.kind, want.kind) != 0)
                stop("%s: %s: want a timestamp like the title's line's, %s, before it, as a logger puts one before "
                     "every line, not %s: a prefix on some lines and not others, so this is no report of fltoint",
                     from, where(r, n), shown(title_at.stamp_text), shown(trimmed(raw, nullptr)));
            dropped = stamp.size;
            if (ignored)
                ignored->bare_stamps += stamp.bare;
        } else if (stamped && fits(n, trimmed(tail(raw, stamp.size), nullptr))) {
            stop("%s: %s: %s before it is a logger's timestamp, which the title's line has not: a prefix on some "
                 "lines and not others, so this is no report of fltoint",
                 from, where(r, n), shown(head(raw, stamp.size)));
        }
        if (lf_cr && is(raw, dropped, '\r')) {
            ++dropped;
            if (ignored)
                ++ignored->lf_crs;
        }
        raw = tail(raw, dropped);
        sv text = trimmed(raw, nullptr);
        // The blank after a value line's last " =" is the report's own where
        // its %.17g column is empty: not white space a copy left.
        bool own_blank = place_of(n).kind == Kind::value && ends(text, " =") && raw.size() > text.size() &&
                         raw[text.size()] == ' ';
        trimmed(own_blank ? tail(raw, text.size() + 1) : raw, ignored);
        for (std::size_t i = 0; i < text.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c != '\t' && (c < 0x20 || c > 0x7e))
                not_text(from, where(r, n), raw_lines[n], dropped + i, ignored ? ignored->encoding : Encoding::utf8);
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
        for (int line = r.start - 1; ignored->nbsp_map && line < r.start - 1 + lines_in_report; ++line)
            ignored->nbsp_lines += ignored->nbsp_map[line / 8] >> line % 8 & 1;
        ignored->before = r.start - 1;
        ignored->after = lines - (r.start - 1) - lines_in_report;
        ignored->reports = reports;
    }
}

// Whether one line of a capture, without its newline, is a report's title
// as parse finds it: for a reader that waits for a whole report to arrive.
bool title_line(sv text, bool first) { return is_title(text, first); }

// --- what was dropped ---------------------------------------------------------------

void say_dropped(const Ignored& i)
{
    if (i.encoding != Encoding::utf8) {
        bool le = i.encoding == Encoding::utf16le;
        if (i.marked)
            std::fprintf(stderr, "%s: decoded: UTF-16%s text, as its byte order mark says (%s)\n", program,
                         le ? "LE" : "BE",
                         le ? "as Windows PowerShell 5's > and Out-File and Notepad's \"UTF-16 LE\" write it"
                            : "as Notepad's \"UTF-16 BE\" writes it");
        else
            std::fprintf(stderr, "%s: decoded: UTF-16%s text without a byte order mark, as the zero byte %s each "
                                 "ASCII character says\n",
                         program, le ? "LE" : "BE", le ? "after" : "before");
    }
    int marks = 0, sequences = 0;
    char listed[512] = "";
    for (sv noise : i.noise) {
        for (std::size_t at = 0, n; at < noise.size(); at += n) {
            n = noise_at(tail(noise, at));
            if (n == 0)
                break;
            if (n == 3 && noise[at] != '\x1b') {
                ++marks;
                continue;
            }
            std::size_t used = std::strlen(listed);
            std::snprintf(listed + used, sizeof listed - used, "%s%s", sequences++ ? ", " : "",
                          shown(piece(noise, at, at + n)));
        }
    }
    if (marks)
        std::fprintf(stderr, "%s: ignored: %s before the title on its line (as a log that an editor or a terminal "
                             "saved as UTF-8 may begin)\n",
                     program, marks == 1 ? "a UTF-8 byte order mark" : "UTF-8 byte order marks");
    if (sequences)
        std::fprintf(stderr, "%s: ignored: %s before the title on its line, %s (a prompt's colours, a window's "
                             "title)\n",
                     program, sequences == 1 ? "a terminal's control sequence" : "terminals' control sequences",
                     listed);
    if (!i.stamp.empty()) {
        Stamp stamp;
        stamp_at(i.stamp, stamp);
        const char* kind = stamp.kind;
        bool time = std::strchr(kind, 't') != nullptr, date = std::strpbrk(kind, "Yyb") != nullptr;
        int fields = 0;
        for (const char* c = kind; *c; ++c)
            fields += *c == 't' || *c == 'e';
        char bare[64] = "";
        if (i.bare_stamps)
            std::snprintf(bare, sizeof bare, ", on %d empty %s without its trailing space", i.bare_stamps,
                          i.bare_stamps == 1 ? "line" : "lines");
        std::fprintf(stderr,
                     "%s: ignored: a serial logger's timestamp before each of the report's %d lines, as %s on the "
                     "title's line (%s%s%s)%s\n",
                     program, lines_in_report, shown(i.stamp),
                     time ? (date ? "a date and a time" : "a time") : "elapsed seconds",
                     fields > 1 ? " and the seconds since the line before" : "", kind[0] == '[' ? ", in brackets" : "",
                     bare);
    }
    if (i.lf_crs)
        std::fprintf(stderr, "%s: ignored: a carriage return after the newline before %d %s (LF CR line endings, as "
                             "bare-metal code that writes \"\\n\\r\" sends them)\n",
                     program, i.lf_crs, i.lf_crs == 1 ? "line" : "lines");
    if (i.nbsp_lines)
        std::fprintf(stderr, "%s: ignored: non-breaking spaces (U+00A0%s) in place of spaces on %d %s, read as spaces "
                             "(as a copy from a web page has them)\n",
                     program, i.encoding == Encoding::utf8 ? ", in UTF-8 C2 A0" : "", i.nbsp_lines,
                     i.nbsp_lines == 1 ? "line" : "lines");
}

void say_line_ends(const Ignored& i)
{
    auto lines = [](int n) { return n == 1 ? "line" : "lines"; };
    if (i.cr_ends)
        std::fprintf(stderr, "%s: read: a carriage return alone as the end of each line, the input holding no newline "
                             "(CR line endings, as classic Mac OS saved text and as a device that ends its lines with "
                             "\"\\r\" alone sends them)\n",
                     program);
    if (i.own_crlf) {
        // The report's own lines end CR LF: its C library's text mode writes a CR before each LF.
        int bare = lines_in_report - i.cr_lines;
        if (bare && !i.cr_ends && !i.lf_crs)
            std::fprintf(stderr, "%s: ignored: no carriage return before the newline of %d %s, where the target's C "
                                 "library writes CR LF in text mode (the carriage returns gone, as a copy or a "
                                 "transfer in text mode takes them away)\n",
                         program, bare, lines(bare));
        if (i.extra_crs)
            std::fprintf(stderr, "%s: ignored: %s before the newline of %d %s besides the one of the CR LF that the "
                                 "target's C library writes in text mode (%s)\n",
                         program, i.more_crs ? "carriage returns" : "a carriage return", i.extra_crs,
                         lines(i.extra_crs),
                         i.more_crs ? "as further steps in text mode, each putting a CR before each LF, make them"
                                    : "CR CR LF line endings, as a second step in text mode that puts a CR before "
                                      "each LF, a console's or a copy's, makes them");
        return;
    }
    int once = i.cr_lines - i.extra_crs;
    if (once)
        std::fprintf(stderr, "%s: ignored: a carriage return before the newline of %d %s (CR LF line endings, as %s)\n",
                     program, once, lines(once),
                     i.encoding == Encoding::utf8 ? "a serial console sends them" : "Windows writes text");
    if (i.extra_crs)
        std::fprintf(stderr, "%s: ignored: carriage returns before the newline of %d %s (%s)\n", program, i.extra_crs,
                     lines(i.extra_crs),
                     i.more_crs ? "runs of CRs before an LF, as several steps that each put a CR before each LF make "
                                  "them"
                                : "CR CR LF line endings, as a console sends them where both the program and the "
                                  "terminal put a CR before each LF");
}

}  // namespace fltoint_check
