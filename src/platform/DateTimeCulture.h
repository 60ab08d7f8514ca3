#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A local date and time, field by field.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// How a culture writes a date and time in its general form: its short date
// pattern and its long time pattern joined by a space; in its short form the
// short time takes the long time's place. Patterns use yyyy, MM/M, dd/d,
// HH/H (24 h), hh/h (12 h), mm, ss and tt (the AM/PM designator); a doubled
// letter writes two digits, a single one no leading zero; any other
// character stands for itself. A text is read back only in the general form.
class DateTimeCulture {
public:
    // Without a short time pattern the short time is the long time without
    // its seconds, as cultures write it.
    DateTimeCulture(std::string shortDatePattern, std::string longTimePattern, std::string amDesignator = "AM",
                    std::string pmDesignator = "PM", std::string shortTimePattern = {});
    // The culture-independent form: "MM/dd/yyyy HH:mm:ss", short "MM/dd/yyyy HH:mm".
    static DateTimeCulture Invariant();

    std::string Format(const LocalDateTime& time) const;
    // The short date and the short time.
    std::string FormatShort(const LocalDateTime& time) const;
    // Nothing when the text is not this culture's general form or names no real date and time.
    std::optional<LocalDateTime> Parse(std::string_view text) const;

private:
    std::string FormatWith(std::string_view pattern, const LocalDateTime& time) const;

    std::string _pattern;
    std::string _shortPattern;
    std::string _am;
    std::string _pm;
};

}  // namespace platform
