#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// Why a number from outside the client was refused.
enum class NumberFault { None, NotANumber, NotFinite, OutOfRange };

// The one reader of numbers that come from outside (scripts, sheets,
// preferences, replies, files, options): the whole text is a decimal number
// in the invariant format, finite, and within [min, max]. `out` is set only
// when the number is accepted. "nan" and "inf" read as numbers that are not
// finite, so that a caller can tell a bad number from a word.
template <class T>
NumberFault ReadNumber(std::string_view text, T& out, T min = std::numeric_limits<T>::lowest(),
                       T max = std::numeric_limits<T>::max());

// A number already decoded (a JSON value's double) as T, by the same rules;
// a whole-number T takes the value truncated toward zero.
template <class T>
NumberFault FitNumber(double value, T& out, T min = std::numeric_limits<T>::lowest(),
                      T max = std::numeric_limits<T>::max());

// "is not a number", "is not finite", or "is out of range (min to max)".
std::string DescribeNumberFault(NumberFault fault, double min, double max);

extern template NumberFault ReadNumber(std::string_view, int&, int, int);
extern template NumberFault ReadNumber(std::string_view, long&, long, long);
extern template NumberFault ReadNumber(std::string_view, long long&, long long, long long);
extern template NumberFault ReadNumber(std::string_view, unsigned long&, unsigned long, unsigned long);
extern template NumberFault ReadNumber(std::string_view, float&, float, float);
extern template NumberFault ReadNumber(std::string_view, double&, double, double);
extern template NumberFault FitNumber(double, int&, int, int);
extern template NumberFault FitNumber(double, long&, long, long);
extern template NumberFault FitNumber(double, long long&, long long, long long);
extern template NumberFault FitNumber(double, unsigned long&, unsigned long, unsigned long);
extern template NumberFault FitNumber(double, float&, float, float);
extern template NumberFault FitNumber(double, double&, double, double);

}  // namespace engine
