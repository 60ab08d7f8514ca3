// Display texts: time spans, dates, names of tiers, languages, rarities,
// card types and kingdom ranks, and rank ranges.

#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"

#include <chrono>
#include <cmath>

#include "framework/DateTime.h"
#include "framework/TimeSpan.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/RuleSupport.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/LocalizingNations.h"
#include "tables/core/StringTableLoader.h"

namespace krov {

namespace {
// Each constant builds on the one before, so one day is 24 * 60 * 60 * kTicksPerSecond ticks.
constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

// The parts of a span, each signed like the span.
struct SpanParts {
    // Only days is unbounded; hours stay within -23 to 23, and minutes and seconds within -59 to
    // 59.
    int64_t days, hours, minutes, seconds;
};
SpanParts PartsOf(const TimeSpan& span) {
    // Division and remainder bind equally and run left to right, so each part is the whole count
    // of its unit, reduced by the next larger one. A span of 90061 seconds gives 1 day, 25 % 24 =
    // 1 hour, 1501 % 60 = 1 minute and 90061 % 60 = 1 second. Fractions of a second are cut off
    // toward zero, and a negative span has no part above zero.
    return {span.ticks / kTicksPerDay, span.ticks / kTicksPerHour % 24, span.ticks / kTicksPerMinute % 60,
            span.ticks / DateTime::kTicksPerSecond % 60};
}

std::chrono::year_month_day DateOf(const DateTime& time) {
    const int64_t sinceEpoch = time.ticks - DateTime::kUnixEpochTicks;
    // Integer division truncates toward zero, which would put times before the epoch one day too
    // late. Shifting them by a day less one tick rounds down instead: one tick before the epoch
    // gives day -1, 31 December 1969, and exactly one day before also gives -1.
    const int64_t days = sinceEpoch >= 0 ? sinceEpoch / kTicksPerDay : (sinceEpoch - kTicksPerDay + 1) / kTicksPerDay;
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}
}  // namespace

// Shows only the largest unit that is not zero and drops the rest, so 1 day 23 hours is formatted
// with just the 1.
std::string KROVUtil::GetDisplayTimeSimpleString(const TimeSpan& timeSpan) {
    const auto [days, hours, minutes, seconds] = PartsOf(timeSpan);
    constexpr std::string_view method = "GetDisplayTimeSimpleString";
    if (days >= 1) return rules::FormatUIString(method, 1289, {days});
    if (hours >= 1) return rules::FormatUIString(method, 1290, {hours});
    // Tested before the minutes text, so this also takes zero and negative spans, which pass none
    // of the tests above; their seconds are then zero or negative.
    if (minutes < 1) return rules::FormatUIString(method, 1292, {seconds});
    return rules::FormatUIString(method, 1291, {minutes});
}

// Shows the two largest units. The smaller one is passed even when it is zero, unlike in
// GetDisplayElapsedTimeString.
std::string KROVUtil::GetDisplayTimeString(const TimeSpan& timeSpan) {
    const auto [days, hours, minutes, seconds] = PartsOf(timeSpan);
    constexpr std::string_view method = "GetDisplayTimeString";
    if (days >= 1) return rules::FormatUIString(method, 484, {days, hours});
    if (hours >= 1) return rules::FormatUIString(method, 485, {hours, minutes});
    if (minutes >= 1) return rules::FormatUIString(method, 486, {minutes, seconds});
    // Tests the span itself, not the seconds part: half a second has a seconds part of 0 but still
    // gets the seconds text, while a zero or negative span falls through to the dash.
    if (timeSpan.TotalMilliseconds() > 0) return rules::FormatUIString(method, 487, {seconds});
    return "-";
}

std::string KROVUtil::GetDisplayElapsedTimeString(const TimeSpan& timeSpan) {
    const auto [days, hours, minutes, seconds] = PartsOf(timeSpan);
    constexpr std::string_view method = "GetDisplayElapsedTimeString";
    std::string text;
    // A smaller unit of zero gets a row of its own that takes one argument, so 2 hours 0 minutes
    // 40 seconds uses row 719 with 2. Seconds are never shown. Spans under a minute, negative ones
    // included, return row 739 at once and so skip the ending added below.
    if (days >= 1)
        text = hours > 0 ? rules::FormatUIString(method, 176, {days, hours}) : rules::FormatUIString(method, 718, {days});
    else if (hours >= 1)
        text = minutes > 0 ? rules::FormatUIString(method, 177, {hours, minutes})
                           : rules::FormatUIString(method, 719, {hours});
    else if (minutes >= 1)
        text = rules::FormatUIString(method, 720, {minutes});
    else
        return rules::UIString(739);
    // Joined with nothing between, so any blank before the ending has to come from the string
    // table.
    return text + rules::UIString(722);
}

// A span that has run out still gets the prefix, followed by the dash from GetDisplayTimeString.
std::string KROVUtil::GetDisplayRemainingTimeString(const TimeSpan& timeSpan) {
    return rules::UIString(536) + " : " + GetDisplayTimeString(timeSpan);
}

// Both ends are cut to their calendar day by DateOf, with no time zone conversion here; the end
// date is shown as given, not moved back a day.
std::string KROVUtil::GetDateTermString(const DateTime& startDate, const DateTime& endDate) {
    const auto start = DateOf(startDate);
    const auto end = DateOf(endDate);
    // The chrono year converts explicitly to int, month and day to unsigned; widening them all to
    // int64_t gives every placeholder the same argument type.
    auto number = [](auto part) { return FormatArgument(static_cast<int64_t>(part)); };
    // The pattern is a literal, so the order year, month, day is the same in every language.
    return TextFormat::Format("{0}. {1}. {2} ~ {3}. {4}. {5}",
                              {number(static_cast<int>(start.year())), number(static_cast<unsigned>(start.month())),
                               number(static_cast<unsigned>(start.day())), number(static_cast<int>(end.year())),
                               number(static_cast<unsigned>(end.month())), number(static_cast<unsigned>(end.day()))});
}

std::string KROVUtil::GetTierName(LadderTier tier) {
    // The tier's numeric value is the row number; a tier without a row gives an empty text and no
    // log entry.
    const auto* row = TableLadderTier::GetData(static_cast<int>(tier));
    return row ? row->tierNameStringText() : std::string();
}

std::string KROVUtil::ConvertConditionRankToString(RankCalculateType rankCalculateType, float min, float max) {
    if (rankCalculateType == RankCalculateType::NONE) {
        // Here the bounds are ranks held as floats. They are truncated before the comparison, so 1
        // and 1 give "1", and 1 and 10 give "1 ~ 10".
        const int low = static_cast<int>(min);
        const int high = static_cast<int>(max);
        return low == high ? std::to_string(low) : std::to_string(low) + " ~ " + std::to_string(high);
    }
    if (rankCalculateType == RankCalculateType::Percentage) {
        // Halves round to even, as the percentages are shown everywhere else.
        const auto percent = [](float fraction) { return std::to_string(static_cast<int>(std::nearbyint(fraction * 100.0f))); };
        // The bounds are fractions, so 0.01 and 0.1 give "1 ~ 10%". Equal bounds are not merged as
        // they are for ranks.
        return percent(min) + " ~ " + percent(max) + "%";
    }
    return {};
}

std::string KROVUtil::GetCurrentLocalizingNationLowerString() {
    // Follows the language the string tables are set to at the time of the call; nothing is cached
    // here.
    return rules::ToLower(EnumName(StringTableLoader::instance().localizing()));
}

std::string KROVUtil::GetLocalizeNationName(LocalizingNations nation) {
    // The row numbers do not follow the order of the cases, so they cannot be computed from the
    // enum value. Thai is a literal and does not depend on the string table; a nation not listed
    // gives an empty text.
    switch (nation) {
        case LocalizingNations::KOR: return rules::UIString(653);
        case LocalizingNations::ENG: return rules::UIString(654);
        case LocalizingNations::CHN: return rules::UIString(656);
        case LocalizingNations::JPN: return rules::UIString(657);
        case LocalizingNations::TWN: return rules::UIString(655);
        case LocalizingNations::THA: return "ไทย";
        case LocalizingNations::IDN: return rules::UIString(659);
        case LocalizingNations::DEU: return rules::UIString(660);
        case LocalizingNations::ESP: return rules::UIString(661);
        case LocalizingNations::FRA: return rules::UIString(662);
        case LocalizingNations::ITA: return rules::UIString(663);
        case LocalizingNations::PRT: return rules::UIString(664);
        case LocalizingNations::VNM: return rules::UIString(665);
        case LocalizingNations::RUS: return rules::UIString(658);
        case LocalizingNations::ESPR: return rules::UIString(1216);
        case LocalizingNations::PRTB: return rules::UIString(1217);
        default: return {};
    }
}

std::string KROVUtil::GetCardRarityName(CardRarity rarity) {
    const int value = static_cast<int>(rarity);
    // The rarity's value doubles as its UI string row, so rarity 3 reads row 3. Renumbering either
    // side would show wrong names; the range check keeps other values from reading unrelated rows.
    return value >= 1 && value <= 5 ? rules::UIString(value) : std::string();
}

std::string KROVUtil::GetCardTypeName(UnitSummonType unitSummonType) {
    switch (unitSummonType) {
        case UnitSummonType::Unit: return rules::UIString(724);
        case UnitSummonType::Spell: return rules::UIString(725);
        case UnitSummonType::Building: return rules::UIString(726);
        default: return {};
    }
}

std::string KROVUtil::GetKingdomUserMemberTypeName(KingdomMemberType memberType) {
    // Having no role and waiting share the dash, while a value outside the enum's listed cases
    // gives an empty text. The rows count down from 62 for ReserveKnight to 58 for King.
    switch (memberType) {
        case KingdomMemberType::NONE:
        case KingdomMemberType::Wait: return "-";
        case KingdomMemberType::ReserveKnight: return rules::UIString(62);
        case KingdomMemberType::EliteKnight: return rules::UIString(61);
        case KingdomMemberType::Commander: return rules::UIString(60);
        case KingdomMemberType::Duke: return rules::UIString(59);
        case KingdomMemberType::King: return rules::UIString(58);
        default: return {};
    }
}

std::string JoinWithBlank(const std::string& text, const std::string& after) {
    // The blank is added unconditionally, so an empty text leaves a leading one.
    return text + " " + after;
}

}  // namespace krov
