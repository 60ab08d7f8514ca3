/*
 * Turns a ranking place into a medal sprite name and a server time into a date line; the text
 * overload of DateText goes through RankingTime, so a malformed number gives an empty string
 * instead of an exception.
 */
#include "kingdom/views/KingdomRankingTexts.h"

#include <chrono>

#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "kingdom/views/KingdomViewParts.h"

namespace krov::kingdom_ranking {

namespace {

constexpr int kSeasonDateString = 869;

}  // namespace

const char* MedalOf(int rank) {
    switch (rank) {
        case 1: return "gold_medal_icon";
        case 2: return "silver_icon";
        case 3: return "copper_icon";
        default: return nullptr;
    }
}

std::optional<DateTime> RankingTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        return Util::ConvertUnixTimeToDateTime(text);
    } catch (const NumberFormatError&) {
        return std::nullopt;
    }
}

std::string DateText(const DateTime& time) {
    // Ticks are counted from the Unix epoch and cut to milliseconds. The floor to days keeps a
    // moment before 1970 on its own day: -1 ms gives 31 December 1969, not 1 January 1970.
    const int64_t ms = (time.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(std::chrono::sys_time<std::chrono::milliseconds>{std::chrono::milliseconds{ms}})};
    return TextFormat::Format(kingdom_view::UI(kSeasonDateString),
                              {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                               static_cast<int>(static_cast<unsigned>(date.day()))},
                              TextFormat::MissingArgument::Empty);
}

std::string DateText(const std::string& text) {
    const auto time = RankingTime(text);
    return time ? DateText(*time) : std::string();
}

}  // namespace krov::kingdom_ranking
