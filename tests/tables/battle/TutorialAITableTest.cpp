/*
 * Checks the tutorial opponent table and the trophy count drawn for such an opponent. AIRow builds
 * a wide row from fixed columns followed by a script of lane, time and card triples, which the
 * table must split into three lists. The trophy draw takes a window around the player's own count
 * and narrows it to the opponent's range. Its limits are tested with fixed seeds, including counts
 * at both ends of int, and the last check ties the default random source to the engine's.
 */
#include <gmock/gmock.h>

#include <array>
#include <limits>
#include <set>

#include "ModeLadderSheets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"

namespace {

using krov::LineType;
using krov::TableTutorialAI;
using testsupport::SheetRow;
using ::testing::ElementsAre;

// A row whose script steps are (lane, time, card) triples from step 0 on.
SheetRow AIRow(int no, const std::vector<std::array<int, 3>>& steps) {
    SheetRow row(no, 115);
    // The seventeen values fill cells 2 to 18, right up to the script. Cells 2 and 3 are the
    // opponent's lowest and highest trophies, 800 and 1500. Cells 4 and 5 are the offsets below
    // and above the player's count, -100 and 200.
    row.Set(1, 20003).Run(2, {"800", "1500", "-100", "200", "-1", "1", "1", "0", "0", "portrait_1", "3", "1", "0", "0",
                              "200", "180", "1"});
    // Step k starts at cell 19 + 3k, so the card of step 1 lands in 19 + 3 + 2 = 24. A row of 115
    // cells has room for 32 steps, and unset steps drop out of the lists.
    for (size_t k = 0; k < steps.size(); ++k)
        for (int c = 0; c < 3; ++c) row.Set(19 + 3 * static_cast<int>(k) + c, steps[k][static_cast<size_t>(c)]);
    return row;
}

class TutorialAITableTest : public testsupport::ModeLadderTableTest {
protected:
    void WriteAI(const std::vector<SheetRow>& rows) { WriteRows("tabledata/703_TutorialAI", rows); }
};

TEST_F(TutorialAITableTest, ColumnsAndScriptTriples) {
    // Cell 23 is 19 + 3 + 1, the time of the second step. It holds -1, so row 2 lists a single
    // time.
    WriteAI({AIRow(1, {{2, 3, 101}, {1, 5, 102}, {3, 9, 103}}), AIRow(2, {{2, 1, 104}}).Set(23, "-1")});
    EXPECT_EQ(TableTutorialAI::GetAiNameText(1), "ko 3");
    EXPECT_EQ(TableTutorialAI::GetAITrophymin(1), 800);
    EXPECT_EQ(TableTutorialAI::GetAITrophyMinusPermissibleRange(1), -100);
    EXPECT_EQ(TableTutorialAI::GetMapData(1), -1);
    EXPECT_EQ(TableTutorialAI::GetAIFancyicon(1), "portrait_1");
    EXPECT_FLOAT_EQ(TableTutorialAI::GetAICostSpeed(1), 1.0f);
    EXPECT_EQ(TableTutorialAI::GetLVCalibrationType(1), krov::LVCalibrationType::NONE);
    EXPECT_EQ(TableTutorialAI::GetInitMana(1), 200);
    EXPECT_EQ(TableTutorialAI::GetLimitTime(1), 180);
    EXPECT_EQ(TableTutorialAI::GetAIFunctionData(1), 1);
    EXPECT_THAT(TableTutorialAI::GetSummonLineList(1), ElementsAre(LineType::Middle, LineType::Top, LineType::Bottom));
    EXPECT_THAT(TableTutorialAI::GetSummonTimeList(1), ElementsAre(3, 5, 9));
    EXPECT_THAT(TableTutorialAI::GetUnitNoLinkList(1), ElementsAre(101, 102, 103));
    EXPECT_EQ(TableTutorialAI::GetUnitNoLinkByOrder(1, 2), 103);
    // Three steps take positions 0 to 2, so 3 is the first position past the end. A missing row,
    // as with key 3 below, raises a different error.
    EXPECT_THROW(TableTutorialAI::GetSummonTimeByOrder(1, 3), std::out_of_range);
    EXPECT_THAT(TableTutorialAI::GetSummonTimeList(2), ElementsAre(1)) << "the second step's time cell alone";
    EXPECT_THROW(TableTutorialAI::GetLimitTime(3), krov::TableKeyError);
}

TEST_F(TutorialAITableTest, ShownTrophiesStayInTheNarrowedRange) {
    // Row 2 differs from row 1 in its highest trophy count, raised to the largest int, so the
    // upper limit no longer narrows the window.
    WriteAI({AIRow(1, {{2, 0, 101}}), AIRow(2, {{2, 0, 101}}).Set(3, std::numeric_limits<int>::max())});
    const auto& ai = *TableTutorialAI::GetData(1);
    engine::Random random(7);
    std::set<int> seen;
    // For 1000 the window is 900 to 1200, inside 800 to 1500. It has 301 values, and 3000 draws
    // from a fixed seed reach both ends, which shows that both are included.
    for (int i = 0; i < 3000; ++i) seen.insert(krov::DrawShownTrophies(ai, 1000, random));
    EXPECT_EQ(*seen.begin(), 900);
    EXPECT_EQ(*seen.rbegin(), 1200);
    // The window for 5000 is 4900 to 5200 and misses the range altogether, so the draw settles on
    // the nearest limit. For 0 it is -100 to 200, below 800.
    EXPECT_EQ(krov::DrawShownTrophies(ai, 5000, random), 1500) << "player far above: the opponent's maximum";
    EXPECT_EQ(krov::DrawShownTrophies(ai, 0, random), 800) << "player far below: its minimum";
    EXPECT_EQ(krov::DrawShownTrophies(ai, std::numeric_limits<int>::min(), random), 800)
        << "ladder points at the bottom of the range: its minimum, the window not wrapping round";

    // An opponent whose range reaches the largest count still draws over the whole window.
    std::set<int> top;
    // The upper offset would pass the largest int, so the window is cut there and keeps 101
    // values. A sum that wrapped round would give a wrong or empty window.
    for (int i = 0; i < 200; ++i)
        top.insert(krov::DrawShownTrophies(*TableTutorialAI::GetData(2), std::numeric_limits<int>::max(), random));
    EXPECT_EQ(*top.begin(), std::numeric_limits<int>::max() - 100);
    EXPECT_EQ(*top.rbegin(), std::numeric_limits<int>::max());

    // The expected value is the first draw after seeding with 42. The engine's source is seeded
    // the same way just before its own draw, because any draw in between would put the two out of
    // step.
    engine::Random replay(42);
    int expected = krov::DrawShownTrophies(ai, 1000, replay);
    engine().random().Seed(42);
    EXPECT_EQ(krov::DrawShownTrophies(ai, 1000), expected) << "the engine's source by default";
}

}  // namespace
