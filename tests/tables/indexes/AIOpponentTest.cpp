/*
 * Checks how an AI opponent's camp, guardian and card levels are worked out from a base row, the
 * user's cards and a calibration row. FromBase picks the starting levels according to the
 * calibration type, and ApplyCalibrationData then adds offsets and clamps the sums.
 * ComputeAIOpponentLevels runs the whole path from a scripted opponent's row and a user level,
 * taking its limits from further tables, so those sheets must be written before it is called.
 */
#include <gmock/gmock.h>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/core/TableInitTable.h"
#include "tables/indexes/AIOpponentLevels.h"
#include "tables/indexes/AIOpponentTables.h"

namespace {

using namespace krov;
using testsupport::RowOf;
using ::testing::ElementsAre;
using ::testing::Pair;

class AIOpponentTest : public testsupport::IndexFixture {
protected:
    // Row 1: camp 10, guardians 8, cards Normal 5 to Legend 1; row 2 with a "-1" in column 5.
    void WriteBase() { WriteLines("tabledata/704_AIBaseInfo", {"1\t10\t8\t5\t4\t3\t2\t1", "2\t3\t3\t5\t4\t-1\t2\t1"}); }
    // Copies the levels into a vector of pairs, so one matcher can check which rarities are
    // present, their order and their levels.
    static std::vector<std::pair<CardRarity, int>> Cards(const AIOpponentLevels& levels) {
        return {levels.cardLevels().begin(), levels.cardLevels().end()};
    }
    // Legend gets a lower cap than the rest, which shows that the limit is asked for each rarity
    // separately.
    static int MaxLevel(CardRarity rarity) { return rarity == CardRarity::Legend ? 3 : 14; }
};

TEST_F(AIOpponentTest, BaseLevelsFollowTheListPositions) {
    WriteBase();
    // Row 2 has "-1" where Unique belongs. The empty cell is dropped before rarities are assigned,
    // so 5, 4, 2, 1 go to Normal, Rare, Unique and Hero, and Legend is left without a level.
    // CardLevel then answers 1 and logs it.
    auto levels = AIOpponentLevels::FromBase(*TableAIBaseInfo::GetData(2), LVCalibrationType::AIBase, {});
    EXPECT_EQ(levels.campLevel(), 3);
    EXPECT_THAT(Cards(levels), ElementsAre(Pair(CardRarity::Normal, 5), Pair(CardRarity::Rare, 4),
                                           Pair(CardRarity::Unique, 2), Pair(CardRarity::Hero, 1)));
    engine::LogCapture log;
    EXPECT_EQ(levels.CardLevel(CardRarity::Legend), 1);
    EXPECT_TRUE(log.Contains("[AIOpponentLevels] CardLevel, the base row gives no level. cardRarity= \t "
                             "additionalData= Legend"));
}

TEST_F(AIOpponentTest, UserHandTakesTheMeanOfTheUserCardsRoundedDown) {
    WriteBase();
    // Rare averages (3 + 4 + 4) / 3 = 3.67 and becomes 3, replacing its base level 4. Normal,
    // Unique and Legend have no user card and keep 5, 3 and 1, while the NONE card adds no entry.
    auto levels = AIOpponentLevels::FromBase(*TableAIBaseInfo::GetData(1), LVCalibrationType::UserHand,
                                             {{CardRarity::Rare, 3}, {CardRarity::Rare, 4}, {CardRarity::Rare, 4},
                                              {CardRarity::Hero, 9}, {CardRarity::NONE, 12}});
    EXPECT_THAT(Cards(levels), ElementsAre(Pair(CardRarity::Normal, 5), Pair(CardRarity::Rare, 3),
                                           Pair(CardRarity::Unique, 3), Pair(CardRarity::Hero, 9),
                                           Pair(CardRarity::Legend, 1)));
    EXPECT_EQ(levels.campLevel(), 10) << "camp and guardians keep their base";
    EXPECT_EQ(levels.guardianLevel(), 8);
}

TEST_F(AIOpponentTest, CalibrationClampsToOneAndTheCaps) {
    WriteBase();
    WriteLines("tabledata/706_AICalibration", {"1\t-20\t50\t0\t4\t-9\t20\t4"});
    const auto& calibration = *TableAICalibration::GetData(1);

    auto levels = AIOpponentLevels::FromBase(*TableAIBaseInfo::GetData(1), LVCalibrationType::AIBase, {});
    // The offsets follow the column order of the base row. Camp is 10 - 20 = -10, raised to 1, and
    // guardians are 8 + 50 = 58, cut to 30. Unique is 3 - 9 = -6, raised to 1; Hero is 2 + 20 =
    // 22, cut to 14; Legend is 1 + 4 = 5, cut to 3.
    levels.ApplyCalibrationData(calibration, 30, &MaxLevel);
    EXPECT_EQ(levels.campLevel(), 1);
    EXPECT_EQ(levels.guardianLevel(), 30);
    EXPECT_THAT(Cards(levels), ElementsAre(Pair(CardRarity::Normal, 5), Pair(CardRarity::Rare, 8),
                                           Pair(CardRarity::Unique, 1), Pair(CardRarity::Hero, 14),
                                           Pair(CardRarity::Legend, 3)));

    auto selected = AIOpponentLevels::FromBase(*TableAIBaseInfo::GetData(1), LVCalibrationType::Select, {});
    EXPECT_THAT(Cards(selected), ::testing::Each(Pair(::testing::_, 0)));
    EXPECT_EQ(selected.campLevel(), 0) << "camp and guardians start from nothing too";
    EXPECT_EQ(selected.guardianLevel(), 0);
    selected.ApplyCalibrationData(calibration, 30, &MaxLevel);
    EXPECT_EQ(selected.campLevel(), 1) << "0 - 20 is held at 1";
    EXPECT_EQ(selected.guardianLevel(), 30);
    EXPECT_THAT(Cards(selected), ElementsAre(Pair(CardRarity::Normal, 1), Pair(CardRarity::Rare, 4),
                                             Pair(CardRarity::Unique, 1), Pair(CardRarity::Hero, 14),
                                             Pair(CardRarity::Legend, 3)))
        << "the offsets alone decide, within 1 and the rarity's maximum";

    const auto& base = *TableAIBaseInfo::GetData(1);
    auto placed = AIOpponentLevels::FromBase(base, LVCalibrationType::Select, {}, SelectStart::kFromBasePlacements);
    EXPECT_THAT(Cards(placed), ::testing::Each(Pair(::testing::_, 0)));
    EXPECT_EQ(placed.campLevel(), base.aICastleLv()) << "camp and guardians keep their base levels";
    EXPECT_EQ(placed.guardianLevel(), base.aIGuardianLv());
}

TEST_F(AIOpponentTest, ScriptedOpponentLevelsFromItsCalibrationRow) {
    WriteBase();
    WriteLines("tabledata/706_AICalibration", {"3\t-20\t50\t0\t4\t-9\t20\t4"});
    // Calibration row 3 is the only one written. Opponent 1 refers to it, whereas neither 1 nor 8
    // in opponent 2's cells names an existing row.
    WriteRows("tabledata/703_TutorialAI", {std::move(RowOf<TableTutorialAIData>(1).Set(14, 3).Set(15, 3)),
                                           std::move(RowOf<TableTutorialAIData>(2).Set(14, 1).Set(15, 8))});
    WriteRows("tabledata/902_InitTable", {std::move(RowOf<TableInitTableData>(1).Set(44, 30))});
    // Rarity 2, Rare, gets the maximum level 3. The other rarities have no row, and their maximum
    // of 0 wins over the lower bound of 1.
    WriteRows("tabledata/53_CardUpgradeCost", {std::move(RowOf<TableCardUpgradeCostData>(1).Set(1, 2).Set(2, 3))});

    auto selected = ComputeAIOpponentLevels(*TableTutorialAI::GetData(1), 1, {});
    EXPECT_EQ(selected.campLevel(), 1);
    EXPECT_EQ(selected.guardianLevel(), 30) << "the user level cap";
    EXPECT_THAT(Cards(selected), ElementsAre(Pair(CardRarity::Normal, 0), Pair(CardRarity::Rare, 3),
                                             Pair(CardRarity::Unique, 0), Pair(CardRarity::Hero, 0),
                                             Pair(CardRarity::Legend, 0)))
        << "a rarity without an upgrade-cost row has the maximum level 0";

    auto uncalibrated = ComputeAIOpponentLevels(*TableTutorialAI::GetData(2), 2, {});
    EXPECT_EQ(uncalibrated.campLevel(), 3) << "no calibration row: the base levels as they stand";
    // Normal keeps 5 although it has no upgrade-cost row, so the maximum levels take effect only
    // together with a calibration.
    EXPECT_EQ(uncalibrated.CardLevel(CardRarity::Normal), 5);

    engine::LogCapture log;
    auto missing = ComputeAIOpponentLevels(*TableTutorialAI::GetData(2), 40, {});
    EXPECT_EQ(missing.campLevel(), 1);
    EXPECT_TRUE(missing.cardLevels().empty());
    EXPECT_TRUE(log.Contains("[AIOpponentLevels] ComputeAIOpponentLevels, no base row for the user level. userLevel= "
                             "\t additionalData= 40"));
}

}  // namespace
