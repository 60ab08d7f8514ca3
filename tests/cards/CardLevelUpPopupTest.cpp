#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/info/CardLevelUpPopup.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/EffectAudioController.h"
#include "framework/LayoutMisses.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableErrors.h"
#include "widgets/InGameCard.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;

std::string PopupLayout(int statLines = 4) {
    std::string lines;
    for (int i = 0; i < statLines; ++i)
        lines += std::string(i ? "," : "") + R"({"name":")" + std::to_string(i) +
                 R"(_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]})";
    return R"({"name":"LevelUp","components":[{"type":"CardLevelUpPopup","levelUpEffectCardParent":"CardParent"}],"children":[
      {"name":"1_Gauge","children":[{"name":"1_Label","components":[{"type":"UILabel"}]},{"name":"2_Slider","components":[{"type":"UISlider"}]}]},
      {"name":"2_Level","components":[{"type":"UILabel"},{"type":"TweenScale","enabled":false}]},
      {"name":"3_Name","components":[{"type":"UILabel"}]},
      {"name":"4_Stats","children":[)" + lines + R"(]},
      {"name":"CardParent"}]})";
}

// Card 101 goes from level 1 to 2, which costs 2 copies; its info-control
// row 1 lists hit points, damage, hit speed, range and move speed.
class CardLevelUpPopupTest : public CardsFixture {
protected:
    CardLevelUpPopupTest() {
        CopyRepositoryLayout("UIUnitCard/SummonCard");
        for (const char* sheet :
             {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"})
            EditRow(sheet, 463, {{1, "Lv.{0}"}});
    }
    CardLevelUpPopup* Open(const std::string& layout = PopupLayout()) {
        root = Build(layout);
        auto* popup = root->GetComponent<CardLevelUpPopup>();
        popup->OpenPopup(true, true, false);
        popup->SetData(Card(1, 101, 1, 0), Card(1, 101, 2, 0));
        return popup;
    }
    // Info-control row 1 of the card: its upgrade entries and the types of its info list.
    void WriteInfoControl(const std::vector<int>& upgrades, const std::vector<int>& infoTypes) {
        std::string header = "no\tbaseDataUnit\tbaseStat";
        for (size_t i = 1; i <= upgrades.size(); ++i) header += "\tcardUpgradeUse" + std::to_string(i);
        for (int i = 1; i <= 10; ++i)
            for (const char* column : {"unitInfo", "unitInfoString", "infoResourceString", "unitInfoTypeString"})
                header += "\t" + std::string(column) + std::to_string(i);
        std::string row = "1\t1\t1";
        for (int type : upgrades) row += "\t" + std::to_string(type);
        for (int type : infoTypes) row += "\t" + std::to_string(type) + "\t20061\ticon\t21061";
        for (size_t i = infoTypes.size(); i < 10; ++i) row += "\t-1\t-1\t-1\t-1";
        WriteSheet("tabledata/54_CardInfoControl", header + "\n" + row + "\n");
    }
    // The shipped popup, its stat lines the shipped stat-line layout.
    std::string ShippedLayout() {
        CopyRepositoryLayout("UIComponentPrefab/CardInfoSingleStatItem");
        std::string text;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/CardLevelUpPopup.json", text));
        return text;
    }
    std::string Text(const std::string& path) const { return root->Find(path)->GetComponent<engine::UILabel>()->text(); }

    engine::GameObject* root = nullptr;
};

TEST_F(CardLevelUpPopupTest, TheGaugeDrainsThenTheNewLevelShows) {
    CardLevelUpPopup* popup = Open();
    EXPECT_EQ(Text("2_Level"), "Lv.1");
    EXPECT_EQ(Text("3_Name"), TableCard::GetData(101)->nameText());
    ASSERT_NE(popup->levelUpEffectCard(), nullptr);
    EXPECT_EQ(popup->levelUpEffectCard()->cardData()->level(), 1) << "the card as it was";
    RunFor(0.5, 0.1);
    EXPECT_EQ(Text("1_Gauge/1_Label"), "1/2");
    RunFor(0.6, 0.1);
    EXPECT_EQ(Text("1_Gauge/1_Label"), "0/2");
    EXPECT_FLOAT_EQ(root->Find("1_Gauge/2_Slider")->GetComponent<engine::UISlider>()->value(), 0);
    EXPECT_EQ(Text("2_Level"), "");
    RunFor(0.8, 0.1);
    EXPECT_EQ(Text("2_Level"), "Lv.2");
    EXPECT_TRUE(root->Find("2_Level")->GetComponent<engine::TweenScale>()->enabled());
}

TEST_F(CardLevelUpPopupTest, ClosingDuringTheDrainStopsIt) {
    CardLevelUpPopup* popup = Open();
    RunFor(0.3, 0.1);
    popup->ClosePopup();
    RunFor(3, 0.1);
    EXPECT_EQ(Text("2_Level"), "Lv.1");
}

TEST_F(CardLevelUpPopupTest, AFreeLevelDrainsZeroOfZero) {
    EditRow("tabledata/52_CardExp", 1, {{1, "0"}});
    Open();
    RunFor(0.5, 0.1);
    EXPECT_EQ(Text("1_Gauge/1_Label"), "0/0");
}

TEST_F(CardLevelUpPopupTest, UpgradeEntriesPickTheirTypesPositionsAndNoneHidesItsItem) {
    // The info list holds hit points at positions 0 and 2.
    WriteInfoControl({1, 0, 3, 1}, {1, 3, 1});
    Open();
    EXPECT_TRUE(root->Find("4_Stats/0_Line")->activeSelf());
    EXPECT_FALSE(root->Find("4_Stats/1_Line")->activeSelf());
    EXPECT_EQ(Text("4_Stats/0_Line/1_Value"), "300[8FDB29FF] +30[-]");
    EXPECT_EQ(Text("4_Stats/2_Line/1_Value"), "60[8FDB29FF] +6[-]");
    EXPECT_EQ(Text("4_Stats/3_Line/1_Value"), "300[8FDB29FF] +30[-]") << "the second hit-points position";
}

TEST_F(CardLevelUpPopupTest, AnEntryWhoseTypeTheInfoListHoldsNoMoreOfIsHiddenNotLeftWithAnEarlierLine) {
    WriteInfoControl({1, 1, 1, 3}, {1, 3, 1});
    Open();
    for (auto* line : root->Find("4_Stats")->children())
        line->Find("1_Value")->GetComponent<engine::UILabel>()->SetText("an earlier card's line");
    root->GetComponent<CardLevelUpPopup>()->SetData(Card(1, 101, 1, 0), Card(1, 101, 2, 0));
    for (auto* line : root->Find("4_Stats")->children()) {
        if (!line->activeSelf()) continue;
        EXPECT_NE(Text("4_Stats/" + line->name() + "/1_Value"), "an earlier card's line") << line->name();
    }
    EXPECT_EQ(Text("4_Stats/1_Line/1_Value"), "300[8FDB29FF] +30[-]") << "the second hit-points position";
    EXPECT_FALSE(root->Find("4_Stats/2_Line")->activeSelf()) << "a third hit-points entry has no position";
    EXPECT_EQ(Text("4_Stats/3_Line/1_Value"), "60[8FDB29FF] +6[-]");
}

// Card level L takes stat link L - 1: a level-up past the card's 14 links fails the drawing of its stats.
TEST_F(CardLevelUpPopupTest, ALevelPastTheStatLinksFailsTheStatLookup) {
    root = Build(PopupLayout());
    auto* popup = root->GetComponent<CardLevelUpPopup>();
    popup->OpenPopup(true, true, false);
    EXPECT_NO_THROW(popup->SetData(Card(1, 101, 13, 0), Card(1, 101, 14, 0)));
    EXPECT_THROW(popup->SetData(Card(1, 101, 14, 0), Card(1, 101, 15, 0)), TableOrderError);
}

TEST_F(CardLevelUpPopupTest, AMissingCopyCostIsAnErrorAndDrainsZero) {
    std::map<size_t, std::string> onlyTheFirstCost;
    for (size_t cell = 2; cell <= 15; ++cell) onlyTheFirstCost[cell] = "-1";
    EditRow("tabledata/52_CardExp", 1, onlyTheFirstCost);
    engine::LogCapture log;
    root = Build(PopupLayout());
    auto* popup = root->GetComponent<CardLevelUpPopup>();
    popup->OpenPopup(true, true, false);
    popup->SetData(Card(1, 101, 2, 0), Card(1, 101, 3, 0));
    RunFor(0.5, 0.1);
    EXPECT_EQ(Text("1_Gauge/1_Label"), "0/0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CardLevelUpPopup] SetUI, card exp row 1 has no copy cost at index 1"));
}

// The shipped popup: its progress bar drains with the label, card 101's two upgrade entries (hit points and
// damage) fill the first two of its six stat lines, and opening it sounds the upgrade.
TEST_F(CardLevelUpPopupTest, TheShippedPopupDrainsItsBarAndFillsItsStatLinesWithASound) {
    dataDir().Write("effectsound/unit_upgrade_sound.clip", "length=1");
    testsupport::UpperStub::Get().effectSoundSetting = [] { return 1.0f; };
    Open(ShippedLayout());
    int plays = 0;
    for (auto& slot : EffectAudioController::instance()->effectAudioPlayDataList())
        plays += slot->audioClipName() == "unit_upgrade_sound" ? 1 : 0;
    EXPECT_EQ(plays, 1) << "the bundles' upgrade sound";
    EXPECT_EQ(Text("2_Level"), "Lv.1");
    EXPECT_EQ(Text("3_UnitName"), TableCard::GetData(101)->nameText());
    EXPECT_EQ(Text("4_StatInfo/0_Line/1_Value"), "300[8FDB29FF] +30[-]");
    EXPECT_EQ(Text("4_StatInfo/1_Line/1_Value"), "60[8FDB29FF] +6[-]");
    EXPECT_TRUE(root->Find("4_StatInfo/0_Line")->activeSelf());
    EXPECT_TRUE(root->Find("4_StatInfo/1_Line")->activeSelf());
    auto* bar = root->Find("1_ExpGauge/2_Slider")->GetComponent<engine::UIProgressBar>();
    RunFor(0.5, 0.1);
    EXPECT_EQ(Text("1_ExpGauge/1_Label"), "1/2");
    EXPECT_NEAR(bar->value(), 0.5f, 0.11f);
    RunFor(0.6, 0.1);
    EXPECT_EQ(Text("1_ExpGauge/1_Label"), "0/2");
    EXPECT_FLOAT_EQ(bar->value(), 0);
}

// A popup reopened after its level animation draws the next level-up from the level label's resting state:
// the tween off and the scale whole, the level before shown again.
TEST_F(CardLevelUpPopupTest, AReopenedPopupResetsTheLevelTweenAndScale) {
    CardLevelUpPopup* popup = Open(ShippedLayout());
    RunFor(2, 0.1);
    auto* tween = root->Find("2_Level")->GetComponent<engine::TweenScale>();
    ASSERT_TRUE(tween->enabled());
    EXPECT_EQ(Text("2_Level"), "Lv.2");
    root->Find("2_Level")->SetLocalScale({2, 2, 2});
    popup->ClosePopup();
    popup->OpenPopup(true, true, false);
    popup->SetData(Card(1, 101, 2, 0), Card(1, 101, 3, 0));
    EXPECT_FALSE(tween->enabled());
    const engine::Vec3 scale = root->Find("2_Level")->localScale();
    EXPECT_EQ((std::vector<float>{scale.x, scale.y, scale.z}), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(Text("2_Level"), "Lv.2");
}

// Without the copy-cost row the popup still opens and draws: every level-up reads as free, with the table's error.
TEST_F(CardLevelUpPopupTest, WithoutTheCopyCostRowTheGaugeDrainsZeroOfZero) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/52_CardExp.txt", text));
    WriteSheet("tabledata/52_CardExp", text.substr(0, text.find('\n') + 1));
    engine::LogCapture log;
    Open();
    RunFor(0.5, 0.1);
    EXPECT_EQ(Text("1_Gauge/1_Label"), "0/0");
    EXPECT_EQ(Text("3_Name"), TableCard::GetData(101)->nameText());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CardLevelUpPopup] SetUI, card exp row 1 has no copy cost at index 0"));
}

// The card after whose info-control or stat-control row is missing draws no stat line (dereferencing the
// missing row would bring the client down): an error, and the gauge still drains.
TEST_F(CardLevelUpPopupTest, AMissingControlRowIsAnErrorAndTheGaugeStillDrains) {
    for (const char* sheet : {"tabledata/54_CardInfoControl", "tabledata/120_UnitStatControl"}) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + sheet + ".txt", text));
        const std::string saved = text;
        WriteSheet(sheet, text.substr(0, text.find('\n') + 1));
        engine::LogCapture log;
        Open();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[CardLevelUpPopup] SetUI, the card's info-control or stat-control row is missing. tableNo= 101"))
            << sheet;
        RunFor(0.5, 0.1);
        EXPECT_EQ(Text("1_Gauge/1_Label"), "1/2") << sheet;
        WriteSheet(sheet, saved);
    }
}

// An upgrade list longer than the layout's stat lines fills the lines there are and reports the missing one
// (looking it up blindly would bring the client down).
TEST_F(CardLevelUpPopupTest, AnUpgradeListLongerThanTheStatLinesReportsTheMissingLine) {
    WriteInfoControl({1, 3, 1, 3}, {1, 3, 1, 3});
    std::vector<std::string> misses;
    LayoutMisses::SetCollector([&](const std::string& miss) { misses.push_back(miss); });
    Open(PopupLayout(3));
    LayoutMisses::SetCollector(nullptr);
    std::erase_if(misses, [](const std::string& miss) { return !miss.starts_with("stat item "); });
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0].rfind("stat item 3 missing under ", 0), 0u) << misses[0];
    EXPECT_EQ(Text("4_Stats/2_Line/1_Value"), "300[8FDB29FF] +30[-]");
}

}  // namespace
