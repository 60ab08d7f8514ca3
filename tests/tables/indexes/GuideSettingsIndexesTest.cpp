/*
 * Checks the indexes for tutorial sections, tips, loading pictures, quests, languages and wealth
 * limits on sheets of a few lines. Each test writes its sheet as raw tab-separated lines and then
 * lets Get build the index, so the order of the cells in a line has to match the table's columns.
 * Where a sheet repeats a key, the first line must win and the build must log the repeat, which is
 * why those tests open the LogCapture before Get. The random draws use seeded sources, so their
 * results repeat from run to run.
 */
#include <gmock/gmock.h>

#include <set>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/WealthType.h"
#include "tables/content/GuideTables.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/SettingsIndexes.h"

namespace {

using namespace krov;
using Manager = TableCustomDataManager;
using ::testing::FloatNear;
using ::testing::UnorderedElementsAre;

class GuideSettingsIndexesTest : public testsupport::IndexFixture {};

TEST_F(GuideSettingsIndexesTest, TutorialSectionsKeepTheirFirstRow) {
    // The cells are the row number, the section and the table number where it starts. Section
    // value 3 is Section1 and appears twice, with 100 and 300, and value 5 is Section2.
    WriteLines("tabledata/701_TutorialControl", {"1\t3\t100", "2\t5\t200", "3\t3\t300"});
    engine::LogCapture log;
    auto sections = Get<Manager::TutorialSectionTableNoData>(Manager::kTutorialSectionTableNoData);
    ASSERT_NE(sections, nullptr);
    EXPECT_TRUE(log.Contains("[TutorialSectionTableNoData] InitializeData, _tutorialSectionTableNoDictionary already "
                             "conatin key. key= \t additionalData= Section1"));
    EXPECT_EQ(sections->GetTutorialStartTableNo(TutorialSkipType::Section1), 100);
    EXPECT_EQ(sections->GetTutorialStartTableNo(TutorialSkipType::Section2), 200);
    // A section that the sheet does not list gives -1.
    EXPECT_EQ(sections->GetTutorialStartTableNo(TutorialSkipType::Section3), -1);
    EXPECT_EQ(krov::TableTutorialControl::GetTableCount(), 3) << "the table keeps both rows of section 1";
}

TEST_F(GuideSettingsIndexesTest, TipsAreCopiedAndDrawnUniformlyFromTheRandomSource) {
    WriteLines("tabledata/964_GameTip", {"1\t20001", "2\t20002", "3\t20003"});
    auto tips = Get<Manager::GameTipData>(Manager::kGameTip);
    ASSERT_NE(tips, nullptr);
    engine::Random random(7);
    std::set<std::string> drawn;
    // If the three tips are equally likely, the chance that 60 draws miss one of them is about 3 *
    // (2/3)^60, or less than one in a billion. The fixed seed also makes the outcome the same in
    // every run.
    for (int i = 0; i < 60; ++i) drawn.insert(tips->GetRandomGameTip(random));
    EXPECT_THAT(drawn, UnorderedElementsAre("tip one", "tip two", "tip three"));
    // Two sources with the same seed must pick the same tip, so the draw depends on the source
    // passed in and on nothing else that varies.
    engine::Random again(7), same(7);
    EXPECT_EQ(tips->GetRandomGameTip(again), tips->GetRandomGameTip(same));
    EXPECT_FALSE(tips->GetRandomGameTip().empty()) << "the engine's own source";
}

// The tips keep the sheet's line order, not the order of their numbers: a
// draw's position picks the tip of that line.
TEST_F(GuideSettingsIndexesTest, TipsKeepTheSheetsLineOrder) {
    // The first line carries number 3, so the order of lines and the order of numbers differ and a
    // sorted index would fail the test.
    WriteLines("tabledata/964_GameTip", {"3\t20003", "1\t20001", "2\t20002"});
    auto tips = Get<Manager::GameTipData>(Manager::kGameTip);
    const std::string lines[] = {"tip three", "tip one", "tip two"};
    // Both sources start from the same seed and move in step: one is used up by the index, the
    // other predicts the position. This holds as long as the index takes a single Range(0, 3) for
    // each draw, giving a position from 0 to 2.
    engine::Random draw(11), position(11);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(tips->GetRandomGameTip(draw), lines[position.Range(0, 3)]) << "draw " << i;
}

TEST_F(GuideSettingsIndexesTest, WithoutTipsOrPicturesTheDrawGivesNothing) {
    // Sheets with a header and no lines. The draws must notice the empty lists before picking a
    // position: a tip comes back as an empty string and a picture as null.
    WriteLines("tabledata/964_GameTip", {});
    WriteLines("tabledata/965_LoadingImage", {});
    EXPECT_EQ(Get<Manager::GameTipData>(Manager::kGameTip)->GetRandomGameTip(), "");
    auto images = Get<Manager::LoadingImageData>(Manager::kLoadingImage);
    EXPECT_EQ(images->GetLoadingCustomDataCount(), 0);
    EXPECT_EQ(images->GetRandomLoadingCustomData(), nullptr);
}

TEST_F(GuideSettingsIndexesTest, LoadingPicturesJoinRouteAndNameAndScaleTheColour) {
    // The cells are the number, the route, the name and the red, green and blue parts from 0 to
    // 255. One route ends in a slash and the other does not, which shows that the two texts are
    // joined as they are.
    WriteLines("tabledata/965_LoadingImage", {"4\tui/loading\tpic_a\t255\t0\t128", "9\tui/\tpic_b\t0\t0\t0"});
    auto images = Get<Manager::LoadingImageData>(Manager::kLoadingImage);
    ASSERT_EQ(images->GetLoadingCustomDataCount(), 2);
    engine::Random random(3);
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        auto entry = images->GetRandomLoadingCustomData(random);
        ASSERT_NE(entry, nullptr);
        drawn.insert(entry->tableNo());
        if (entry->tableNo() == 4) {
            EXPECT_EQ(entry->loadingImagePath(), "ui/loadingpic_a") << "no separator is added";
            EXPECT_EQ(entry->loadingBackgroundColor().r, 1.0f);
            EXPECT_EQ(entry->loadingBackgroundColor().g, 0.0f);
            // 128 / 255 is about 0.50196, hence the tolerance, while 255 and 0 give exactly 1 and
            // 0. The sheet has no alpha cell, and the colour comes out opaque.
            EXPECT_THAT(entry->loadingBackgroundColor().b, FloatNear(0.502f, 0.001f));
            EXPECT_EQ(entry->loadingBackgroundColor().a, 1.0f);
        } else {
            EXPECT_EQ(entry->loadingImagePath(), "ui/pic_b");
        }
    }
    // Both numbers must have been drawn, otherwise the checks of one of the two branches above
    // would never have run.
    EXPECT_THAT(drawn, UnorderedElementsAre(4, 9));
}

TEST_F(GuideSettingsIndexesTest, QuestSubChecksByTargetType) {
    // Target type 11 has sub-check 1 and type 12 has 0, which is NONE. Replay has no line and
    // gives NONE as well, so a caller can't tell a missing type from one without a sub-check.
    WriteLines("tabledata/603_QuestTargetTypeControl", {"1\t11\t1", "2\t12\t0"});
    auto quest = Get<Manager::QuestData>(Manager::kQuestData);
    EXPECT_EQ(quest->GetSubCheckTypeToQuestTargetType(QuestTargetType::NormalBattleWin), SubCheckType::ImmediatelyComplete);
    EXPECT_EQ(quest->GetSubCheckTypeToQuestTargetType(QuestTargetType::NormalBattleWins), SubCheckType::NONE);
    EXPECT_EQ(quest->GetSubCheckTypeToQuestTargetType(QuestTargetType::Replay), SubCheckType::NONE);
}

// A target type the sheet repeats is reported, and its first row stays.
TEST_F(GuideSettingsIndexesTest, ARepeatedQuestTargetTypeIsLoggedAndTheFirstRowKept) {
    // The second line has sub-check 0, so the answer would be NONE if it replaced the first.
    WriteLines("tabledata/603_QuestTargetTypeControl", {"1\t11\t1", "2\t11\t0"});
    engine::LogCapture log;
    auto quest = Get<Manager::QuestData>(Manager::kQuestData);
    EXPECT_EQ(quest->GetSubCheckTypeToQuestTargetType(QuestTargetType::NormalBattleWin), SubCheckType::ImmediatelyComplete);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[QuestData] InitializeData, _questSubCheckTypeList already contain key. key= "));
}

// no, language, then the eleven link and flag columns of the settings sheet.
std::string LanguageLine(int no, int nation, const std::string& tag) {
    std::string line = std::to_string(no) + "\t" + std::to_string(nation);
    // The links are written in column order. These eight, then the flag "0" and the two links
    // added at the end, make up the eleven columns. The tag in front of each link shows which line
    // it came from.
    for (const char* column : {"terms", "privacy", "qna", "shop", "facebook", "notice", "patch", "faq"})
        line += "\t" + tag + "/" + column;
    return line + "\t0\t" + tag + "/probability\t" + tag + "/drawlots";
}

TEST_F(GuideSettingsIndexesTest, LanguagesInFileOrderWithTheirPageLinks) {
    auto kor = static_cast<int>(LocalizingNations::KOR), eng = static_cast<int>(LocalizingNations::ENG);
    // English stands before Korean, one line has nation 0, and the last line repeats English with
    // links that start with "again".
    WriteLines("tabledata/903_SettingLocalizing",
               {LanguageLine(1, eng, "en"), LanguageLine(2, 0, "none"), LanguageLine(3, kor, "ko"),
                LanguageLine(4, eng, "again")});
    engine::LogCapture log;
    auto languages = Get<Manager::SettingLanguageData>(Manager::kSettingLanguageData);
    ASSERT_NE(languages, nullptr);
    EXPECT_TRUE(log.Contains("[SettingLanguageData] InitializeData, _settingAbleLocalizingNationsDataDictionary already "
                             "conatin key. Key=\t additionalData= ENG"));
    std::vector<LocalizingNations> order;
    for (const auto& [nation, links] : languages->GetSettingAbleLocalizingNationsEnumerator()) order.push_back(nation);
    // The order is that of the sheet. Nation 0 is left out and the repeated English line adds no
    // second entry.
    EXPECT_EQ(order, (std::vector{LocalizingNations::ENG, LocalizingNations::KOR}));
    EXPECT_TRUE(languages->IsSettingAbleLocalizingNations(LocalizingNations::KOR));
    EXPECT_FALSE(languages->IsSettingAbleLocalizingNations(LocalizingNations::NONE));

    using Page = Manager::SettingLanguageData;
    // Every column holds a different text, so a page type that read the wrong column would fail
    // here. The prefix "en" also shows that the first English line was kept over the repeated one.
    const std::pair<Page::PAGE_LINK_TYPE, std::string> cases[] = {
        {Page::kTermsOfService, "en/terms"}, {Page::kPersonalInformationCollection, "en/privacy"},
        {Page::kNotice, "en/notice"},        {Page::kContact, "en/qna"},
        {Page::kShoppingTerms, "en/shop"},   {Page::kProbability, "en/probability"},
        {Page::kFacebook, "en/facebook"},    {Page::kFAQ, "en/faq"},
        {Page::kPatchNote, "en/patch"},      {Page::kDrawlots, "en/drawlots"},
        {Page::kNone, ""}};
    for (const auto& [page, link] : cases)
        EXPECT_EQ(languages->GetLocalizingPageLink(LocalizingNations::ENG, page), link) << page;
    // A language that the sheet does not list gives an empty link for a page that the others do
    // have.
    EXPECT_EQ(languages->GetLocalizingPageLink(LocalizingNations::JPN, Page::kNotice), "");
}

TEST_F(GuideSettingsIndexesTest, WealthLimitsWithNoLimitForMinusOneAndMissingTypes) {
    // Type 1 is Gold, with 5000 and later 7, so the first line must stay. Type 2 is Candy, whose
    // -1 means no limit.
    WriteLines("tabledata/807_WealthTypeLimit", {"1\t1\t5000", "2\t2\t-1", "3\t1\t7"});
    engine::LogCapture log;
    auto limits = Get<Manager::WealthLimitData>(Manager::kWealthLimitData);
    ASSERT_NE(limits, nullptr);
    EXPECT_TRUE(log.Contains("[WealthLimitData] InitializeData, _wealthLimitDataDictionary already contain key. key= "
                             "\t additionalData= Gold"));
    EXPECT_EQ(limits->GetWealthLimitValue(WealthType::Gold), 5000u);
    // No limit is given as the largest 64-bit value, so a caller can compare an amount with it and
    // never exceed it. Exp has no line and gets the same value, written out in digits below.
    EXPECT_EQ(limits->GetWealthLimitValue(WealthType::Candy), UINT64_MAX);
    EXPECT_EQ(limits->GetWealthLimitValue(WealthType::Exp), 18446744073709551615ull);
}

}  // namespace
