// The porter's check: finding the report in a capture (a console's log, a
// terminal's copy) and taking its lines apart into their columns.

#include "check.h"

#include <cstddef>
#include <cstdio>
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

}  // namespace fltoint_check
