#pragma once

#include <optional>
#include <string>

#include "framework/DateTime.h"

namespace krov {

// The texts every kingdom ranking and hall-of-fame row shares.
namespace kingdom_ranking {

// The medal sprite of places 1 to 3; none for any other.
const char* MedalOf(int rank);
// A server time text; none when empty or unreadable.
std::optional<DateTime> RankingTime(const std::string& text);
// The date of a moment as UI string 869 writes it: year, month, day.
std::string DateText(const DateTime& time);
// The date of a server time text; empty when it is unreadable.
std::string DateText(const std::string& text);

}  // namespace kingdom_ranking
}  // namespace krov
