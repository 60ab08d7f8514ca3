/*
 * Builds league result rows from the shipped prefab, feeds them card data and steps engine time to
 * watch them. SetData fills the labels and sets the gauge to the card's present rank, then
 * UpdateData takes the row's place in the list and sets the gauge going. Labels are therefore
 * checked right after SetData, and the gauge's start and final rank over later steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardComponents.h"
#include "widgets/CardGauges.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/ViewFixture.h"
#include "modes/LeagueInfoItem.h"
#include "state/CardRecords.h"
#include "tables/battle/CardSideTables.h"
#include "tables/indexes/DropTablesAndIndexes.h"
#include "widgets/CommonWidgets.h"
#include "widgets/InGameCard.h"

namespace {

// Shipped league result rows over the shipped tables.
class LeagueRowTest : public viewtest::ViewFixture {
protected:
    // Component types are registered before a prefab is created, because the tests use the result
    // of GetComponent without a null check. Tables are dropped here and again in the destructor,
    // so none loaded by another test is carried over.
    LeagueRowTest() {
        testsupport::DropTablesAndIndexes();
        krov::RegisterCommonWidgetComponents();
        krov::RegisterCardComponents();
        engine::ComponentRegistry::Global().Register<krov::LeagueInfoItem>("LeagueInfoItem");
        UseShippedSheets();
        for (const char* path : {"ListItem/ArenaLeagueCardInfo.json", "UIUnitCard/SummonCard.json",
                                 "UIComponentPrefab/CardRankGauge.json"})
            UseShippedData(path);
    }
    ~LeagueRowTest() override { testsupport::DropTablesAndIndexes(); }
};

TEST_F(LeagueRowTest, RowsStartTheirGaugesOneAfterAnotherAfterAShortWait) {
    std::vector<krov::LeagueInfoItem*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = krov::ResourceLoader::CreatePrefab("ListItem/ArenaLeagueCardInfo", nullptr, false)
                        ->GetComponent<krov::LeagueInfoItem>();
        row->SetData(std::make_shared<krov::CardData>(i + 1, 105, 1, 1, 1, 0, 0, 0), 5, 1, true, false);
        row->UpdateData(i);
        rows.push_back(row);
    }
    // -1 marks a gauge not yet seen running. Just the first sighting is stored, so an icon that
    // goes off and on again does not move the time.
    std::vector<int> startedAtMs(3, -1);
    // Samples 10 ms apart are finer than the 20 ms between rows, so neighbours cannot fall on the
    // same one: row 1 is due at 100 + 300 + 20 = 420 ms.
    for (int ms = 10; ms <= 600; ms += 10) {
        Step(0.01);
        for (int i = 0; i < 3; ++i)
            if (startedAtMs[i] < 0 && rows[i]->rankGauge()->gameObject().Find("21_HotTimeBuffIcon")->activeSelf())
                startedAtMs[i] = ms;
    }
    EXPECT_EQ(startedAtMs, (std::vector<int>{400, 420, 440})) << "0.1 s, then 0.3 s plus 0.02 s per row";
}

TEST_F(LeagueRowTest, TheLabelsShowTheGainWithItsSignAndTheBonusOnlyWhenThereIsOne) {
    struct Case {
        int gain, bonus;
        bool dragable;
        const char* delta;
        const char* bonusText;  // nullptr: the bonus label is hidden
    };
    // A gain of zero carries no sign, and a bonus of -3 is hidden just as 0 is. The drag flag does
    // not follow the sign of the gain.
    for (const Case& c : std::vector<Case>{{0, 0, false, "0", nullptr},
                                           {-12, 0, true, "-12", nullptr},
                                           {5, 1, false, "+5", "+1"},
                                           {7, -3, true, "+7", nullptr}}) {
        auto* row = krov::ResourceLoader::CreatePrefab("ListItem/ArenaLeagueCardInfo", nullptr, false)
                        ->GetComponent<krov::LeagueInfoItem>();
        row->SetData(std::make_shared<krov::CardData>(1, 105, 1, 1, 1, 10, 0, 0), c.gain, c.bonus, c.gain >= 0,
                     c.dragable);
        SCOPED_TRACE(c.delta);
        EXPECT_EQ(row->trophyDelta()->text(), c.delta);
        EXPECT_EQ(row->additionalTrophy()->gameObject().activeSelf(), c.bonusText != nullptr);
        if (c.bonusText) {
            EXPECT_EQ(row->additionalTrophy()->text(), c.bonusText);
        }
        EXPECT_EQ(row->dragObject()->activeSelf(), c.dragable);
    }
}

TEST_F(LeagueRowTest, TheGaugeClimbsRanksUpToTheHighest) {
    const int maxRank = krov::TableCardArenaTrophy::GetMaxRank();
    const int topMin = krov::TableCardArenaTrophy::GetDataByRank(maxRank).trophyMin();
    struct Case {
        int rank, trophy, gain, bonus, expectedRank;
        const char* what;
    };
    // Gain and bonus both count towards the rank: 95 + 10 = 105 passes 100 and gives rank 2,
    // whereas 95 + 3 + 2 = 100 is still rank 1, because the band includes its upper end.
    for (const Case& c : std::vector<Case>{{1, 95, 10, 0, 2, "95 of a band ending at 100, plus 10"},
                                           {1, 95, 3, 2, 1, "the bonus counts, 100 stays in the band"},
                                           {1, 95, 200, 0, 3, "two ranks at once"},
                                           {maxRank, topMin + 1, 100000, 0, maxRank, "the highest rank stays"},
                                           {0, 0, 10, 0, 0, "a rank without a row leaves the gauge alone"}}) {
        auto* row = krov::ResourceLoader::CreatePrefab("ListItem/ArenaLeagueCardInfo", nullptr, false)
                        ->GetComponent<krov::LeagueInfoItem>();
        // A new capture for each case keeps the rank 0 error from being counted for another case.
        engine::LogCapture log;
        row->SetData(std::make_shared<krov::CardData>(1, 105, 1, 1, c.rank, c.trophy, 0, 0), c.gain, c.bonus, true, true);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[LeagueInfoItem] no card arena trophy row for rank 0"), c.rank == 0)
            << c.what << ": a missing row is reported, not thrown out of the result screen";
        EXPECT_EQ(row->rankGauge()->currentRank(), c.rank) << c.what << ": the card's own rank row";
        EXPECT_TRUE(row->summonCard()->costLabel()->gameObject().activeSelf()) << "the card shows its cost";
        row->UpdateData(0);
        // Three seconds go well past the 0.4 s wait of row 0 and leave time to climb two ranks.
        for (int i = 0; i < 30; ++i) Step(0.1);
        EXPECT_EQ(row->rankGauge()->currentRank(), c.expectedRank) << c.what;
    }
}

}  // namespace
