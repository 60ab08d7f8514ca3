/*
 * Drives one stat line of a card info panel through SetData, then reads the text, sprite, colour
 * and active state left on its child objects. The fixture first writes known numbers into the
 * table sheets and then builds the line from a small JSON layout. Each call picks an entry of an
 * info control row by its order; the entry names a stat type and a string id, and that string's
 * text holds the parameter. Tests that edit a sheet later drop the loaded resources and tables
 * before looking a row up again.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/info/CardInfoSingleStatItem.h"

#include "engine/Log.h"
#include "tables/core/TableSingleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/CardEnums.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;
using StatType = UnitInfoControlType;

// Parameter texts (UI strings): a status row, gear factors, a summoned unit and its info row.
constexpr int kParamStatusRow = 990001;
constexpr int kParamGear = 990002;
constexpr int kParamSummon = 990003;
constexpr int kParamSummonFraction = 990004;

// Tests find the parts by these child names. Pop starts disabled, so an enabled tween means that
// SetData switched it on.
constexpr const char* kLineLayout = R"({"name":"Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[
    {"name":"0_Background","components":[{"type":"UISprite"}]},
    {"name":"1_Value","components":[{"type":"UILabel"}],
     "children":[{"name":"Pop","components":[{"type":"TweenScale","enabled":false}]}]},
    {"name":"2_Icon","components":[{"type":"UISprite"}]},
    {"name":"3_Name","components":[{"type":"UILabel"}]},
    {"name":"4_Info","components":[{"type":"UIButton"}]}]})";

// Sample rows with the numbers the lines are checked against: unit 1 hits
// every 1.5 s, unit-stat rows 101 and 102 attack for 100 and 110, status
// rows 101 and 102 deal 10 then 12 every 0.3 then 0.25 s. Card 101 raises
// Attack and is of special rarity Special.
class CardInfoSingleStatItemTest : public CardsFixture {
protected:
    // The sheets are written before the first GetData call below, so the tables load the edited
    // numbers. Cells count from zero with the row number in cell 0, which is why {1, ...} replaces
    // the text of a UI string.
    CardInfoSingleStatItemTest() {
        EditRow("tabledata/110_Unit", 1, {{12, "1.5"}});
        EditRow("tabledata/111_UnitStat", 101, {{3, "100"}});
        EditRow("tabledata/111_UnitStat", 102, {{3, "110"}});
        EditRow("tabledata/117_UnitStatusEffect", 101, {{1, "10"}, {5, "0.3"}});
        EditRow("tabledata/117_UnitStatusEffect", 102, {{1, "12"}, {5, "0.25"}});
        EditRow("tabledata/51_Card", 101, {{12, "2"}, {13, "2"}, {14, "10"}});
        for (const char* sheet :
             {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"}) {
            EditRow(sheet, 399, {{1, "Lv.{0}"}});
            EditRow(sheet, 650, {{1, "s"}});
            // The text is itself a row number: string id 990001 leads to the text 101, and so to
            // status effect row 101.
            AppendRow(sheet, std::to_string(kParamStatusRow) + "\t101");
            AppendRow(sheet, std::to_string(kParamGear) + "\t0.5/1.5");
            AppendRow(sheet, std::to_string(kParamSummon) + "\t1/2");
            AppendRow(sheet, std::to_string(kParamSummonFraction) + "\t1.5/2");
        }
        // Row 1: one line of each type checked here, all named by string 20061.
        std::string header = "no\tbaseDataUnit\tbaseStat";
        // Three leading columns, four upgrade columns and ten groups of four make 47 cells, and
        // both rows below have to fill the same number.
        for (int i = 1; i <= 4; ++i) header += "\tcardUpgradeUse" + std::to_string(i);
        for (int i = 1; i <= 10; ++i)
            for (const char* column : {"unitInfo", "unitInfoString", "infoResourceString", "unitInfoTypeString"})
                header += "\t" + std::string(column) + std::to_string(i);
        std::string row = "1\t1\t1\t-1\t-1\t-1\t-1";
        // A position in this list is the order passed to Show. The row's lists drop empty cells,
        // so NONE has to stay last: placed earlier, it would shift the order of the entries after
        // it.
        const std::vector<std::pair<StatType, int>> types = {
            {StatType::DoubleDamage, kParamStatusRow},        {StatType::DamagePerSecond, kParamStatusRow},
            {StatType::HitPoints, kParamStatusRow},           {StatType::SpecialUnitDamage, kParamStatusRow},
            {StatType::Range, kParamStatusRow},               {StatType::GearDamage, kParamGear},
            {StatType::GearDamagePerSecond, kParamGear},      {StatType::SummonUnitLevel, kParamSummon},
            {StatType::SummonUnitLevel, kParamSummonFraction}, {StatType::NONE, 0}};
        for (size_t i = 0; i < 10; ++i) {
            if (types[i].first != StatType::NONE)
                row += "\t" + std::to_string(static_cast<int>(types[i].first)) + "\t20061\ticon_" + std::to_string(i) +
                       "\t" + std::to_string(types[i].second);
            else
                row += "\t-1\t-1\t-1\t-1";
        }
        // Row 2: a hit points line whose name, icon and parameter cells are empty.
        std::string bare = "2\t1\t1\t-1\t-1\t-1\t-1\t1\t-1\t-1\t-1";
        for (int i = 2; i <= 10; ++i) bare += "\t-1\t-1\t-1\t-1";
        WriteSheet("tabledata/54_CardInfoControl", header + "\n" + row + "\n" + bare + "\n");

        root = Build(kLineLayout);
        line = root->GetComponent<CardInfoSingleStatItem>();
        stats = std::make_shared<UnitStatData>(*TableUnitStat::GetData(101));
        next = std::make_shared<UnitStatData>(*TableUnitStat::GetData(102));
    }

    // Successive calls redraw the same line, so a later expectation also covers the clearing of
    // what an earlier call set. Table rows are looked up anew each time, which keeps this usable
    // after the tables were cleared.
    std::string Show(int order, bool withNext, const TableCardData* card = nullptr) {
        line->SetData(0, card, TableUnit::GetData(1), stats.get(), withNext ? next.get() : nullptr,
                      TableCardInfoControl::GetData(1), order, false);
        return Value();
    }
    std::string Value() const { return root->Find("1_Value")->GetComponent<engine::UILabel>()->text(); }
    std::string Background() const { return root->Find("0_Background")->GetComponent<engine::UISprite>()->spriteName; }
    bool Tweening() const { return root->Find("1_Value/Pop")->GetComponent<engine::TweenScale>()->enabled(); }

    engine::GameObject* root;
    CardInfoSingleStatItem* line;
    // SetData gets raw pointers to these two, so the fixture holds them for the whole test.
    std::shared_ptr<UnitStatData> stats;
    std::shared_ptr<UnitStatData> next;
};

TEST_F(CardInfoSingleStatItemTest, DoubleDamagePutsTheGainBeforeTheTimesTwo) {
    EXPECT_EQ(Show(0, false), "100 x2");
    EXPECT_FALSE(Tweening());
    EXPECT_EQ(Show(0, true), "100[8FDB29FF] +10[-] x2");
    EXPECT_TRUE(Tweening());
    EXPECT_EQ(root->Find("2_Icon")->GetComponent<engine::UISprite>()->spriteName, "icon_0");
}

// 100 / 1.5 s = 66.67 shows as 66.7; the next 110 / 1.5 s = 73.33 adds 6.67, shown as 6.7.
TEST_F(CardInfoSingleStatItemTest, DamagePerSecondHasOneDecimal) {
    EXPECT_EQ(Show(1, false), "66.7");
    EXPECT_EQ(Show(1, true), "66.7[8FDB29FF] +6.7[-]");
}

TEST_F(CardInfoSingleStatItemTest, GainsAreDecimalAndOnlyPositive) {
    // As floats, 1.3f - 1.2f is about 0.0999999, yet the text has to read 0.1 even with an empty
    // format.
    EXPECT_EQ(CardInfoSingleStatItem::GetPlusString(1.2f, 1.3f, ""), "[8FDB29FF] +0.1[-]");
    EXPECT_EQ(CardInfoSingleStatItem::GetPlusString(2, 2, ""), "");
    EXPECT_EQ(CardInfoSingleStatItem::GetPlusString(3, 2, "0.0"), "");
    // 0.25 is exact in binary, so this pins the rounding of a half: up to 0.3, not to the even
    // 0.2.
    EXPECT_EQ(CardInfoSingleStatItem::GetPlusString(1, 1.25f, "0.0"), "[8FDB29FF] +0.3[-]");
}

TEST_F(CardInfoSingleStatItemTest, SpecialUnitDamageCountsHitsFromTheApplyTime) {
    // The count is hits per second: 1 / 0.3 = 3.33 shows as 3. The gain uses the unrounded count,
    // 1 / 0.25 - 1 / 0.3 = 0.666667, while the damage gains 12 - 10 = 2.
    EXPECT_EQ(Show(3, false), "10 x 3");
    EXPECT_EQ(Show(3, true), "10[8FDB29FF] +2[-] x 3[8FDB29FF] +0.666667[-]");
    // An effect applied at no interval has no count of hits: the row is told as malformed.
    EditRow("tabledata/117_UnitStatusEffect", 101, {{5, "0"}});
    // The calls above already loaded row 101, so the cached sheet and the table built from it both
    // have to go before the edit counts.
    krov::ResourceLoader::ReleaseAllResource();
    krov::TableSingletonManager::ClearAllTableSingleton();
    engine::LogCapture log;
    EXPECT_EQ(Show(3, false), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "status effect 101 has no apply time"));
}

TEST_F(CardInfoSingleStatItemTest, GearLinesShowARangeAndItsGain) {
    // Each end of the range has its own gain. In order 5 the factors 0.5 and 1.5 turn 100 into 50
    // ~ 150 and 110 into 55 ~ 165, hence +5 ~ 15. Order 6 divides the same figures by 1.5 s.
    struct Case {
        int order;
        bool withNext;
        const char* value;
    } const cases[] = {
        {5, false, "50 ~ 150"},
        {5, true, "50 ~ 150[8FDB29FF] +5 ~ 15[-]"},
        {6, false, "33.3 ~ 100.0"},
        {6, true, "33.3 ~ 100.0[8FDB29FF] +3.3 ~ 10.0[-]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(c.order, c.withNext), c.value) << "order " << c.order;
}

TEST_F(CardInfoSingleStatItemTest, ASummonedUnitsLineNeedsTwoWholeNumbersForItsInfoButton) {
    auto* info = root->Find("4_Info");
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix
    // without tying the test to a level number.
    EXPECT_EQ(Show(7, false).rfind("Lv.", 0), 0u);
    EXPECT_TRUE(info->activeSelf());
    engine::LogCapture log;
    EXPECT_EQ(Show(8, false), "") << "a unit row number with a fraction is no row number";
    EXPECT_FALSE(info->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CardInfoSingleStatItem] SetData, param part is not a number: 1.5/2"))
        << "a malformed row is told, not taken for a short one";
}

TEST_F(CardInfoSingleStatItemTest, AFeatureTagsBackgroundFitsItsText) {
    CopyRepositoryLayout("ListItem/SpecialTypeItem");
    auto* tag = ResourceLoader::CreatePrefab("ListItem/SpecialTypeItem", nullptr, false);
    ASSERT_NE(tag, nullptr);
    auto* item = tag->GetComponent<CardInfoSpecialTypeItem>();
    item->SetData("Splash");
    const int shortWidth = item->width();
    item->SetData("Splash damage");
    EXPECT_GT(item->width(), shortWidth);
    EXPECT_EQ(item->width() - tag->Find("1_Label")->GetComponent<engine::UILabel>()->width, 24) << "the margins stay";
}

TEST_F(CardInfoSingleStatItemTest, TheAdditionalStatLineTakesTheSpecialLook) {
    const TableCardData* card = TableCard::GetData(101);
    // Damage per second follows from Attack, which card 101 raises, so the colour code is put in
    // front. The 240 checked below is its green byte, F0.
    EXPECT_EQ(Show(1, false, card), "[38F0FDFF]66.7");
    EXPECT_EQ(Background(), "status_bg_6");
    EXPECT_NEAR(root->Find("3_Name")->GetComponent<engine::UILabel>()->color.g, 240 / 255.f, 1e-6);

    // The same line is redrawn, so the plain background also shows that nothing is left over from
    // the special look.
    EXPECT_EQ(Show(2, false, card), "300") << "hit points are not what the card raises";
    EXPECT_EQ(Background(), "battle_deck_info_text_bg");
    EXPECT_EQ(Show(1, false, nullptr), "66.7") << "no card row, no additional-stat look";
}

TEST_F(CardInfoSingleStatItemTest, ALineWithoutBackgroundNeverChangesColour) {
    // The card and order that gave a coloured value above are used again; without 0_Background
    // both value and name keep their plain colour.
    auto* bare = Build(R"({"name":"Bare","components":[{"type":"CardInfoSingleStatItem"}],"children":[
        {"name":"1_Value","components":[{"type":"UILabel"}]},{"name":"3_Name","components":[{"type":"UILabel"}]}]})");
    auto* name = bare->Find("3_Name")->GetComponent<engine::UILabel>();
    const engine::Color before = name->color;
    bare->GetComponent<CardInfoSingleStatItem>()->SetData(0, TableCard::GetData(101), TableUnit::GetData(1), stats.get(),
                                                          nullptr, TableCardInfoControl::GetData(1), 1, false);
    EXPECT_EQ(bare->Find("1_Value")->GetComponent<engine::UILabel>()->text(), "66.7");
    EXPECT_FLOAT_EQ(name->color.g, before.g);
}

TEST_F(CardInfoSingleStatItemTest, NoneEntriesAndMissingStatsHideTheLine) {
    // The NONE entry is not in the row's list, so order 9 is one past the last index, 8.
    Show(9, false);
    EXPECT_FALSE(root->activeSelf());
    // Shown again by hand, or the next check would pass on the hiding already done.
    root->SetActive(true);
    line->SetData(0, nullptr, TableUnit::GetData(1), nullptr, nullptr, TableCardInfoControl::GetData(1), 0, false);
    EXPECT_FALSE(root->activeSelf());
}

// A caller that names no row, or an entry past the row's list, gets a hidden line rather than a read
// outside the list.
TEST_F(CardInfoSingleStatItemTest, NoRowOrAnEntryPastItsListHidesTheLine) {
    const TableCardInfoControlData* info = TableCardInfoControl::GetData(1);
    ASSERT_EQ(info->unitInfoList().size(), 9u);
    // The first pair sets the element type of the list, so its null needs the cast; the other
    // braces convert to that type. Orders 9 and -1 lie just outside the nine entries, one on each
    // side.
    for (auto [row, order] : {std::pair{static_cast<const TableCardInfoControlData*>(nullptr), 0}, {info, 9}, {info, -1}}) {
        SCOPED_TRACE(order);
        root->SetActive(true);
        line->SetData(0, nullptr, TableUnit::GetData(1), stats.get(), nullptr, row, order, false);
        EXPECT_FALSE(root->activeSelf());
    }
}

// The row's lists skip empty cells one by one, so a line can lack its name and icon: it is told and still
// shows its value.
TEST_F(CardInfoSingleStatItemTest, ALineWithoutItsNameOrIconIsToldAndShowsItsValue) {
    line->SetData(0, nullptr, TableUnit::GetData(1), stats.get(), nullptr, TableCardInfoControl::GetData(2), 0, false);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(Value(), "300");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[CardInfoSingleStatItem] SetData, info control 2 has no name or icon at order 0"));
}

// A special rarity the colour tables do not list takes the plain look instead of failing the line.
TEST_F(CardInfoSingleStatItemTest, AnUnlistedSpecialRarityTakesThePlainLook) {
    // The rarity cell changes from 2 to 7 while the card still raises Attack, so the plain look
    // can come from the rarity alone.
    EditRow("tabledata/51_Card", 101, {{12, "7"}});
    krov::ResourceLoader::ReleaseAllResource();
    krov::TableSingletonManager::ClearAllTableSingleton();
    EXPECT_EQ(Show(1, false, TableCard::GetData(101)), "66.7");
    EXPECT_EQ(Background(), "battle_deck_info_text_bg");
}

}  // namespace
