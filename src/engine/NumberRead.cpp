/*
 * Turns text or an already decoded double into a number of the wanted type, or says why it can't.
 * Both routes check in steps, writing the caller's output only after the last one passes, so a
 * refused number leaves the old value in place. The fault returned can then be put into words
 * together with the range.
 */
#include "engine/NumberRead.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {

// The number's shortest text, for an error that names a range: whole
// numbers of a usual size in digits only.
std::string Shortest(double value) {
    // Below 1e15 the cast to long long can't overflow: 5.0 gives "5", while 0.5 goes on to
    // to_chars.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

template <class T>
NumberFault FitNumber(double value, T& out, T min, T max) {
    if (!std::isfinite(value)) return NumberFault::NotFinite;
    if constexpr (std::is_floating_point_v<T>) {
        // Compared as doubles, before narrowing, so a value too large for a float is refused
        // rather than converted.
        if (value < static_cast<double>(min) || value > static_cast<double>(max)) return NumberFault::OutOfRange;
        out = static_cast<T>(value);
    } else {
        // T's maximum may round up to 2^digits as a double, so that bound is exclusive.
        const double whole = std::trunc(value);
        // For a 32-bit int this is 2^31 = 2147483648: 2147483647.9 truncates to 2147483647 and
        // passes, 2147483648 is refused. The test must precede the cast, which is undefined for
        // values outside T.
        const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (whole < static_cast<double>(std::numeric_limits<T>::lowest()) || whole >= above) return NumberFault::OutOfRange;
        const T fitted = static_cast<T>(whole);
        // The limits apply to the truncated value: with a max of 10, 10.9 is accepted as 10.
        if (fitted < min || fitted > max) return NumberFault::OutOfRange;
        out = fitted;
    }
    return NumberFault::None;
}

template <class T>
NumberFault ReadNumber(std::string_view text, T& out, T min, T max) {
    const char* end = text.data() + text.size();
    T value{};
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12px" ends early and is refused,
    // as are a leading space or plus sign. Malformed text is reported ahead of an overflow.
    if (text.empty() || stop != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return NumberFault::NotANumber;
    if (ec == std::errc::result_out_of_range) return NumberFault::OutOfRange;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return NumberFault::NotFinite;
    }
    if (value < min || value > max) return NumberFault::OutOfRange;
    out = value;
    return NumberFault::None;
}

std::string DescribeNumberFault(NumberFault fault, double min, double max) {
    switch (fault) {
        case NumberFault::None: return "is a number";
        case NumberFault::NotANumber: return "is not a number";
        case NumberFault::NotFinite: return "is not finite";
        case NumberFault::OutOfRange: break;
    }
    return "is out of range (" + Shortest(min) + " to " + Shortest(max) + ")";
}

// The template bodies are visible only here, so each type needs a line below and its extern twin
// in the header.
template NumberFault ReadNumber(std::string_view, int&, int, int);
template NumberFault ReadNumber(std::string_view, long&, long, long);
template NumberFault ReadNumber(std::string_view, long long&, long long, long long);
template NumberFault ReadNumber(std::string_view, unsigned long&, unsigned long, unsigned long);
template NumberFault ReadNumber(std::string_view, float&, float, float);
template NumberFault ReadNumber(std::string_view, double&, double, double);
template NumberFault FitNumber(double, int&, int, int);
template NumberFault FitNumber(double, long&, long, long);
template NumberFault FitNumber(double, long long&, long long, long long);
template NumberFault FitNumber(double, unsigned long&, unsigned long, unsigned long);
template NumberFault FitNumber(double, float&, float, float);
template NumberFault FitNumber(double, double&, double, double);

}  // namespace engine
