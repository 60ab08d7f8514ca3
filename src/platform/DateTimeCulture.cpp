/*
 * Turns a local date and time into text and back by walking a pattern of field letters and literal
 * characters. The constructor builds two patterns: Format and FormatShort each pass one to
 * FormatWith, while Parse follows the general one. Writing and reading both rely on IsField and
 * RunLength to split the pattern, so a new field letter must be added to IsField and to both
 * switches.
 */
#include "platform/DateTimeCulture.h"

#include <cctype>
#include <chrono>
#include <cstdio>

namespace platform {

namespace {
// The run of one pattern letter starting at `at`, and its length.
size_t RunLength(std::string_view pattern, size_t at) {
    size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
    return end - at;
}

bool IsField(char c) { return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't'; }

// Midnight and noon both read 12 on this clock: 0 and 12 give 12, and 15 gives 3.
int Hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// The long time without its seconds and the one separator written before them.
std::string WithoutSeconds(std::string_view longTimePattern) {
    std::string pattern(longTimePattern);
    const size_t seconds = pattern.find('s');
    if (seconds == std::string::npos) return pattern;
    // The character before the seconds goes too, but only if it is a separator: "h:mm:ss tt" has
    // its seconds at 5, so three characters are erased from 4, leaving "h:mm tt".
    const size_t from = seconds > 0 && !IsField(pattern[seconds - 1]) ? seconds - 1 : seconds;
    pattern.erase(from, seconds + RunLength(pattern, seconds) - from);
    return pattern;
}
}  // namespace

DateTimeCulture::DateTimeCulture(std::string shortDatePattern, std::string longTimePattern, std::string amDesignator,
                                 std::string pmDesignator, std::string shortTimePattern)
    : _pattern(shortDatePattern + " " + longTimePattern),
      _shortPattern(shortDatePattern + " " +
                    (shortTimePattern.empty() ? WithoutSeconds(longTimePattern) : shortTimePattern)),
      _am(std::move(amDesignator)),
      _pm(std::move(pmDesignator)) {}

DateTimeCulture DateTimeCulture::Invariant() { return DateTimeCulture("MM/dd/yyyy", "HH:mm:ss", "AM", "PM", "HH:mm"); }

std::string DateTimeCulture::Format(const LocalDateTime& time) const { return FormatWith(_pattern, time); }

std::string DateTimeCulture::FormatShort(const LocalDateTime& time) const { return FormatWith(_shortPattern, time); }

std::string DateTimeCulture::FormatWith(std::string_view pattern, const LocalDateTime& time) const {
    std::string text;
    for (size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        // A field advances by its whole run, so "MM" writes the month once and "tt" one
        // designator; a literal advances by one.
        const size_t run = IsField(c) ? RunLength(pattern, at) : 1;
        const auto number = [&](int value) {
            char digits[16];
            // The run is a minimum width: month 3 gives "03" for MM and "3" for M, while month 12
            // gives "12" for both.
            std::snprintf(digits, sizeof digits, "%0*d", static_cast<int>(run), value);
            text += digits;
        };
        switch (c) {
            case 'y': number(time.year); break;
            case 'M': number(time.month); break;
            case 'd': number(time.day); break;
            case 'H': number(time.hour); break;
            case 'h': number(Hour12(time.hour)); break;
            case 'm': number(time.minute); break;
            case 's': number(time.second); break;
            case 't': text += time.hour < 12 ? _am : _pm; break;
            default: text += c;
        }
        at += run;
    }
    return text;
}

std::optional<LocalDateTime> DateTimeCulture::Parse(std::string_view text) const {
    // Fields that the pattern does not mention keep their defaults, 1970-01-01 00:00:00.
    LocalDateTime time;
    // -1 means no 12-hour field was read. The conversion waits until the whole text is read,
    // because the designator may stand before or after the hour.
    int hour12 = -1;
    std::optional<bool> pm;
    size_t pos = 0;
    for (size_t at = 0; at < _pattern.size();) {
        const char c = _pattern[at];
        const size_t run = IsField(c) ? RunLength(_pattern, at) : 1;
        at += run;
        if (c == 't') {
            // An empty designator never matches, so a pattern with t then fails to parse.
            const auto starts = [&](const std::string& word) { return !word.empty() && text.substr(pos, word.size()) == word; };
            if (starts(_am)) {
                pm = false;
                pos += _am.size();
            } else if (starts(_pm)) {
                pm = true;
                pos += _pm.size();
            } else {
                return std::nullopt;
            }
            continue;
        }
        if (!IsField(c)) {
            if (pos >= text.size() || text[pos] != c) return std::nullopt;
            ++pos;
            continue;
        }
        // A doubled letter takes exactly its digits (four for the year); a single one one or two.
        const size_t least = run >= 2 ? run : 1, most = run >= 2 ? run : 2;
        size_t digits = 0;
        int value = 0;
        for (; digits < most && pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++digits)
            value = value * 10 + (text[pos++] - '0');
        // "3/14/2024" against "MM/dd/yyyy" stops here: the slash ends the month after one digit
        // where two are needed.
        if (digits < least) return std::nullopt;
        switch (c) {
            case 'y': time.year = value; break;
            case 'M': time.month = value; break;
            case 'd': time.day = value; break;
            case 'H': time.hour = value; break;
            case 'h': hour12 = value; break;
            case 'm': time.minute = value; break;
            case 's': time.second = value; break;
        }
    }
    // Text left over once the pattern is used up, even a trailing space, is refused.
    if (pos != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12 || !pm) return std::nullopt;
        // The remainder turns 12 into 0, so 12 AM becomes hour 0, 12 PM hour 12 and 3 PM hour 15.
        time.hour = hour12 % 12 + (*pm ? 12 : 0);
    }
    using namespace std::chrono;
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)}, day{static_cast<unsigned>(time.day)}};
    // ok() refuses dates the calendar lacks, such as 30 February. Signs are not accepted above, so
    // the time needs upper bounds only.
    if (!date.ok() || time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
    return time;
}

}  // namespace platform
