/*
 * Checks the texts the player reads: time spans, elapsed times, date ranges, rank ranges, and
 * names of cards, members, languages and tiers. The fixture's constructor writes numbered string
 * templates to a sheet, and the KROVUtil calls look them up by number and fill them in, so an
 * expected text proves both the choice of template and the values put into it. Tier names and icon
 * paths also need a ladder tier row, written by the test that uses it. Failures are checked
 * through a log capture, which must exist before the call that logs.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/DateTime.h"
#include "framework/TimeSpan.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/DeviceChoices.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "rules/RulesFixture.h"
#include "rules/SpriteNames.h"
#include "tables/core/LocalizingNations.h"
#include "tables/core/StringTableLoader.h"

namespace {

namespace KROVUtil = krov::KROVUtil;
using krov::TimeSpan;
using testsupport::SheetRow;

// The 24LL moves the whole sum to 64 bits before it is scaled to milliseconds. Span(1, 0, 30, 0)
// is 1470 minutes, or 88,200 seconds, and so 88,200,000 ms.
TimeSpan Span(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
    return TimeSpan::FromMilliseconds((((days * 24LL + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds);
}

class DisplayTextsTest : public testsupport::RulesFixture {
protected:
    DisplayTextsTest() {
        // Three families of time templates are kept apart: 484 to 487 put a space between units,
        // 1289 to 1292 spell out a single unit, and 176, 177 and 718 to 720 are the tight forms
        // used for elapsed times.
        WriteUIStrings({{484, "{0}d {1}h"}, {485, "{0}h {1}m"}, {486, "{0}m {1}s"}, {487, "{0}s"},
                        {536, "Left"}, {1289, "{0} days"}, {1290, "{0} hours"}, {1291, "{0} minutes"},
                        {1292, "{0} seconds"}, {176, "{0}d{1}h"}, {718, "{0}d"}, {177, "{0}h{1}m"},
                        {719, "{0}h"}, {720, "{0}m"}, {722, " ago"}, {739, "just now"}, {20001, "Bronze"},
                        {3, "Unique"}, {724, "Unit"}, {60, "Commander"}, {654, "English"}, {1216, "Latin Spanish"},
                        {900, "{0 broken"}});
    }
};

TEST_F(DisplayTextsTest, TimeSpansShowTwoUnitsSecondsAloneOrADash) {
    // The largest non-zero unit picks the template and the next one down is shown even at zero, so
    // the 30 minutes are dropped.
    EXPECT_EQ(KROVUtil::GetDisplayTimeString(Span(1, 0, 30, 0)), "1d 0h");
    EXPECT_EQ(KROVUtil::GetDisplayTimeString(Span(0, 3, 5, 9)), "3h 5m");
    EXPECT_EQ(KROVUtil::GetDisplayTimeString(Span(0, 0, 59, 59)), "59m 59s");
    // Half a second is still above zero and shows as "0s"; the dash is for exactly zero or a
    // negative span.
    EXPECT_EQ(KROVUtil::GetDisplayTimeString(Span(0, 0, 0, 0, 500)), "0s");
    EXPECT_EQ(KROVUtil::GetDisplayTimeString(Span(0, 0, 0, 0)), "-");
    EXPECT_EQ(KROVUtil::GetDisplayTimeString(TimeSpan::FromMilliseconds(-5000)), "-");
    EXPECT_EQ(KROVUtil::GetDisplayRemainingTimeString(Span(0, 0, 0, 7)), "Left : 7s");

    EXPECT_EQ(KROVUtil::GetDisplayTimeSimpleString(Span(2, 5, 0, 0)), "2 days");
    EXPECT_EQ(KROVUtil::GetDisplayTimeSimpleString(Span(0, 5, 9, 0)), "5 hours");
    EXPECT_EQ(KROVUtil::GetDisplayTimeSimpleString(Span(0, 0, 9, 3)), "9 minutes");
    EXPECT_EQ(KROVUtil::GetDisplayTimeSimpleString(Span(0, 0, 0, 3)), "3 seconds");
}

TEST_F(DisplayTextsTest, ElapsedTimesEndWithTheAgoTextExceptUnderAMinute) {
    EXPECT_EQ(KROVUtil::GetDisplayElapsedTimeString(Span(0, 2, 0, 0)), "2h ago");
    // Unlike the remaining time, an elapsed time leaves out a second unit of zero: 3 days and 5
    // minutes has 0 hours, so it reads "3d".
    EXPECT_EQ(KROVUtil::GetDisplayElapsedTimeString(Span(0, 2, 5, 0)), "2h5m ago");
    EXPECT_EQ(KROVUtil::GetDisplayElapsedTimeString(Span(3, 0, 5, 0)), "3d ago");
    EXPECT_EQ(KROVUtil::GetDisplayElapsedTimeString(Span(3, 4, 0, 0)), "3d4h ago");
    EXPECT_EQ(KROVUtil::GetDisplayElapsedTimeString(Span(0, 0, 12, 0)), "12m ago");
    EXPECT_EQ(KROVUtil::GetDisplayElapsedTimeString(Span(0, 0, 0, 30)), "just now");
}

TEST_F(DisplayTextsTest, DateTermsAreNotPadded) {
    const auto day = [](int64_t unixDays) { return krov::DateTime::FromUnixMilliseconds(unixDays * 86'400'000); };
    // 2019-03-05 and 2019-04-10.
    EXPECT_EQ(KROVUtil::GetDateTermString(day(17960), day(17996)), "2019. 3. 5 ~ 2019. 4. 10");
}

TEST_F(DisplayTextsTest, RankRangesAndNames) {
    using krov::RankCalculateType;
    // Ranks are cut to whole numbers before they are compared, so 3.9 and 3.2 both become 3 and
    // the range shrinks to one number.
    EXPECT_EQ(KROVUtil::ConvertConditionRankToString(RankCalculateType::NONE, 3.9f, 3.2f), "3");
    EXPECT_EQ(KROVUtil::ConvertConditionRankToString(RankCalculateType::NONE, 1, 10), "1 ~ 10");
    // Percentages arrive as fractions: 0.05 and 0.2 are multiplied by 100, and the sign is written
    // once, after the high end.
    EXPECT_EQ(KROVUtil::ConvertConditionRankToString(RankCalculateType::Percentage, 0.05f, 0.2f), "5 ~ 20%");
    EXPECT_EQ(KROVUtil::ConvertConditionRankToString(static_cast<RankCalculateType>(7), 1, 2), "");

    EXPECT_EQ(KROVUtil::GetCardRarityName(krov::CardRarity::Unique), "Unique");
    EXPECT_EQ(KROVUtil::GetCardRarityName(krov::CardRarity::NONE), "");
    EXPECT_EQ(KROVUtil::GetCardTypeName(krov::UnitSummonType::Unit), "Unit");
    EXPECT_EQ(KROVUtil::GetCardTypeName(krov::UnitSummonType::Camp), "");
    EXPECT_EQ(KROVUtil::GetKingdomUserMemberTypeName(krov::KingdomMemberType::Wait), "-");
    EXPECT_EQ(KROVUtil::GetKingdomUserMemberTypeName(krov::KingdomMemberType::Commander), "Commander");
    EXPECT_EQ(KROVUtil::GetLocalizeNationName(krov::LocalizingNations::ENG), "English");
    EXPECT_EQ(KROVUtil::GetLocalizeNationName(krov::LocalizingNations::ESPR), "Latin Spanish");
    EXPECT_EQ(KROVUtil::GetLocalizeNationName(krov::LocalizingNations::THA), "ไทย");
    EXPECT_EQ(KROVUtil::GetLocalizeNationName(krov::LocalizingNations::NONE), "");

    // This changes the language of a shared loader, so it comes after the name look-ups above.
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ESPR);
    EXPECT_EQ(KROVUtil::GetCurrentLocalizingNationLowerString(), "espr");
}

TEST_F(DisplayTextsTest, TierNamesAndSeriesIconsComeFromTheLadderTierRow) {
    // Cell 1 is the tier, 2 the string number of its name, 20 the logo, 21 the texture folder and
    // 22 the icon.
    WriteRows("tabledata/301_LadderTier", 123,
              {SheetRow(1, 123).Set(1, 1).Set(2, 20001).Set(20, "logo_glimmer").Set(21, "Texture/Arena/").Set(22, "arena_1").Line()});
    EXPECT_EQ(KROVUtil::GetTierName(krov::LadderTier::Prologue), "Bronze");
    EXPECT_EQ(KROVUtil::GetTierName(krov::LadderTier::Show5), "");
    EXPECT_EQ(KROVUtil::GetIPLogoSpriteNameByTier(krov::LadderTier::Prologue), "logo_glimmer");
    // With false, the first tier's folder is joined to a fixed icon name; with true, the second
    // tier's row gives both folder and icon.
    EXPECT_EQ(KROVUtil::GetArenaIconTexturePath(krov::LadderTier::Prologue, krov::LadderTier::NONE, false),
              "Texture/Arena/non_challenge_icon");
    EXPECT_EQ(KROVUtil::GetArenaIconTexturePath(krov::LadderTier::NONE, krov::LadderTier::Prologue, true),
              "Texture/Arena/arena_1");
    // A tier without a row has no route to build on: the path is empty and the reason is logged.
    engine::LogCapture log;
    EXPECT_EQ(KROVUtil::GetArenaIconTexturePath(krov::LadderTier::Show5, krov::LadderTier::NONE, false), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ladderTierData is null. tier= Show5"));
}

TEST_F(DisplayTextsTest, AFormatThatCannotBeFilledIsLoggedAndShownUnfilled) {
    // The brace is never closed, so the deck number has no place to go and the raw template comes
    // back.
    WriteUIStrings({{741, "{0 broken"}});
    engine::LogCapture log;
    EXPECT_EQ(KROVUtil::GetDeckName(2), "{0 broken");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KROVUtil] GetDeckName, malformed format text"));
}

}  // namespace
