/*
 * Checks the kingdom indexes for donation rules, member ranks, upgrade costs and the levels that
 * open cards. The line helpers fill the leading cells of a sheet line and let Cells pad the rest
 * with "-1" up to the table's width, so a short list in a test reads as absent cells. Get builds
 * the index from the written sheet. A LogCapture opened before Get sees the messages of the build,
 * and one opened after it sees those of the queries alone.
 */
#include <gmock/gmock.h>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/KingdomIndexes.h"

namespace {

using namespace krov;
using Manager = TableCustomDataManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Cells;

class KingdomIndexesTest : public testsupport::IndexFixture {};

// no, type, tier, cool-down, daily limit, ticket, no requests, then five (rarity, max, kingdom exp, player exp,
// gold) groups.
std::string DonationLine(int no, int type, int tier, std::vector<std::string> groups) {
    // These are twelve leading cells. With five groups of five cells the line has 12 + 25 = 37,
    // the width given to Cells below. The cool-down of 600 and the daily limit of 30 are the same
    // for every line, and the tests expect those values back.
    std::vector<std::string> cells = {std::to_string(no), std::to_string(type), std::to_string(tier), "600", "30", "0",
                                      "-1", "-1", "-1", "-1", "-1", "-1"};
    cells.insert(cells.end(), groups.begin(), groups.end());
    return Cells(cells, 37);
}

TEST_F(KingdomIndexesTest, DonationRulesByTypeAndTierWithPerRarityLimits) {
    WriteLines("tabledata/513_Donation",
               {// Rare's max-count cell is "-1": the max list holds 3 and 2 only, so Unique gets 0.
                DonationLine(1, 1, 2, {"1", "3", "10", "11", "100", "2", "2", "20", "21", "200", "3", "-1", "30", "31",
                                       "300", "2", "-1", "-1", "-1", "-1"}),
                DonationLine(2, 1, 2, {"5", "1", "1", "1", "1"}), DonationLine(3, 2, 2, {"1", "1", "1", "1", "1"})});
    engine::LogCapture log;
    auto donation = Get<Manager::KingdomDonationData>(Manager::kKingdomDonationData);
    ASSERT_NE(donation, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[KingdomDonationLimitData] InitializeData, "
                             "_kingdomDonationDataDictionary[tempDonationType][tempLadderTier] already contain data. "
                             "cardRarity= Rare"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[KingdomDonationLimitData] InitializeData, "
                             "_kingdomDailyDonationTableDataDictionary[tempDonationType] already contain type. type= "
                             "\t additionalData= Kingdom"));

    EXPECT_EQ(donation->GetDonationTableNo(DonationType::Kingdom, LadderTier::Show1), 1) << "the first row stays";
    EXPECT_EQ(donation->GetNextDonationCoolTime(DonationType::Kingdom, LadderTier::Show1), 600);
    // Starts at -1, a value the rule does not contain, so the 30 shows that the call wrote to it.
    int limit = -1;
    const auto* rarities = donation->GetDonationLimitDataDictionary(DonationType::Kingdom, LadderTier::Show1, limit);
    EXPECT_EQ(limit, 30);
    ASSERT_NE(rarities, nullptr);
    ASSERT_EQ(rarities->size(), 3u) << "the second row added no Legend";
    const auto& rare = *rarities->Find(CardRarity::Rare);
    // These are the values of the second group. The fourth group, which repeats the rarity with
    // "-1" in its other cells, has not overwritten them.
    EXPECT_EQ(rare.donationCardRarityMaxCount, 2);
    EXPECT_EQ(rare.kingdomExp, 20);
    EXPECT_EQ(rare.playerExp, 21);
    EXPECT_EQ(rare.rewardShopItemTableLink, 200);
    EXPECT_EQ(rare.tableNo, 1);
    EXPECT_EQ(rarities->Find(CardRarity::Unique)->donationCardRarityMaxCount, 0);
    // A missing maximum does not cost the rarity its other values: Unique is still in the map with
    // the experience from its own group.
    EXPECT_EQ(rarities->Find(CardRarity::Unique)->kingdomExp, 30);

    EXPECT_EQ(donation->GetDonationTableNo(DonationType::Individual, LadderTier::Show1), 3);
    // A known type with an unlisted tier and an unlisted type both give 0, so 0 means that there
    // is no rule.
    EXPECT_EQ(donation->GetDonationTableNo(DonationType::Individual, LadderTier::Show2), 0);
    EXPECT_EQ(donation->GetNextDonationCoolTime(DonationType::NONE, LadderTier::Show1), 0);
}

TEST_F(KingdomIndexesTest, DonationQueryWithoutARuleLogsBothFailures) {
    WriteLines("tabledata/513_Donation", {DonationLine(1, 1, 2, {})});
    auto donation = Get<Manager::KingdomDonationData>(Manager::kKingdomDonationData);
    // Opened after the build, so the messages checked here come from the query.
    engine::LogCapture log;
    int limit = -1;
    EXPECT_EQ(donation->GetDonationLimitDataDictionary(DonationType::Individual, LadderTier::Show3, limit), nullptr);
    // The output is written on failure too. The caller's earlier value is replaced by 0, and a
    // result left over from another call can't be mistaken for a limit.
    EXPECT_EQ(limit, 0);
    EXPECT_TRUE(log.Contains("[KingdomDonationLimitData] GetDonationData, returnDonationDataDictionary is null. "
                             "donationType= Individual ladderTier= \t additionalData= Show3"));
    EXPECT_TRUE(log.Contains("[KingdomDonationLimitData] GetDonationData, kingdomUserDailyTotalDonationLimitCount is "
                             "zero. donationType= Individual ladderTier= \t additionalData= Show3"));
    // Empties the capture so that the last check sees the messages of the second query alone. That
    // query finds a map and a limit of 30, so neither of the two failures applies.
    log.Clear();
    EXPECT_NE(donation->GetDonationLimitDataDictionary(DonationType::Kingdom, LadderTier::Show1, limit), nullptr)
        << "a rule without rarities still has its (empty) map";
    EXPECT_TRUE(log.Lines().empty());
}

// Rank, in use, authorities.
std::string PositionLine(int rank, int used, std::vector<std::string> authorities = {}) {
    // The rank serves as the row number as well. Authorities that are not given are padded with
    // "-1" up to 14 cells and count as an empty list.
    std::vector<std::string> cells = {std::to_string(rank), std::to_string(rank), std::to_string(used)};
    cells.insert(cells.end(), authorities.begin(), authorities.end());
    return Cells(cells, 14);
}

TEST_F(KingdomIndexesTest, RanksWalkOverRanksNotInUseAndStopAtUnlistedOnes) {
    // The ranks run from Wait at 1 over ReserveKnight, EliteKnight, Commander and Duke to King at
    // 6. EliteKnight at 3 and King at 6 are not in use, which gives one gap in the middle and one
    // at the top.
    WriteLines("tabledata/523_KingdomPosition",
               {PositionLine(1, 1), PositionLine(2, 1, {"1", "5"}), PositionLine(3, 0, {"1"}), PositionLine(4, 1),
                PositionLine(5, 1, {"2"}), PositionLine(6, 0)});
    auto position = Get<Manager::KingdomPositionData>(Manager::kKingdomPositionData);
    ASSERT_NE(position, nullptr);
    using M = KingdomMemberType;
    // Going up from rank 2 skips rank 3, which is not in use, and stops at rank 4. The next line
    // makes the same jump downwards.
    EXPECT_EQ(position->GetKingdomMemberTypeToNextMemberType(M::ReserveKnight), M::Commander);
    EXPECT_EQ(position->GetKingdomMemberTypeToPrevMemberType(M::Commander), M::ReserveKnight);
    EXPECT_EQ(position->GetKingdomMemberTypeToNextMemberType(M::Duke), M::NONE) << "King is listed but not in use";
    EXPECT_EQ(position->GetKingdomMemberTypeToNextMemberType(M::King), M::NONE);
    // ReserveKnight has no rank below it, although Wait is listed and in use. Wait is reached from
    // a higher rank when ReserveKnight is not in use, as the next test shows.
    EXPECT_EQ(position->GetKingdomMemberTypeToPrevMemberType(M::ReserveKnight), M::NONE);
    EXPECT_EQ(position->GetKingdomMemberTypeToPrevMemberType(M::Wait), M::NONE);
    EXPECT_TRUE(position->HasKingdomMemberTypeToNextMemberType(M::Wait));
    EXPECT_FALSE(position->HasKingdomMemberTypeToPrevMemberType(M::ReserveKnight));

    EXPECT_TRUE(position->IsUsedKingdomMemberType(M::Duke));
    EXPECT_FALSE(position->IsUsedKingdomMemberType(M::EliteKnight));
    EXPECT_FALSE(position->IsUsedKingdomMemberType(M::NONE));
    // A rank has permissions only if it is in use and lists at least one authority. Commander
    // fails on the second condition and EliteKnight on the first.
    EXPECT_TRUE(position->HasAutorityPermissionPossible(M::ReserveKnight));
    EXPECT_FALSE(position->HasAutorityPermissionPossible(M::Commander)) << "in use with an empty list";
    EXPECT_FALSE(position->HasAutorityPermissionPossible(M::EliteKnight)) << "listed authorities, not in use";
    EXPECT_TRUE(position->IsAuthorityPermissionPossible(M::ReserveKnight, KingdomAuthorityType::Deportation));
    EXPECT_FALSE(position->IsAuthorityPermissionPossible(M::ReserveKnight, KingdomAuthorityType::LikeReset));
    EXPECT_FALSE(position->IsAuthorityPermissionPossible(M::EliteKnight, KingdomAuthorityType::KingdomSetting));
}

TEST_F(KingdomIndexesTest, RankBelowWalksDownToWait) {
    // Rank 2 is not in use, so the walk down from EliteKnight at 3 goes on to Wait at 1.
    WriteLines("tabledata/523_KingdomPosition", {PositionLine(1, 1), PositionLine(2, 0), PositionLine(3, 1)});
    auto position = Get<Manager::KingdomPositionData>(Manager::kKingdomPositionData);
    EXPECT_EQ(position->GetKingdomMemberTypeToPrevMemberType(KingdomMemberType::EliteKnight), KingdomMemberType::Wait);
}

TEST_F(KingdomIndexesTest, UpgradeCostsByRarityAndBySummonType) {
    WriteLines("tabledata/512_KingdomUpgradeCost",
               {Cells({"1", "2", "2", "50", "0", "0", "5", "6"}, 66), Cells({"2", "0", "3", "60"}, 66),
                Cells({"3", "4", "0"}, 66)});
    auto upgrade = Get<Manager::KingdomUnitUpgradeData>(Manager::kKingdomUnitUpgradeData);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(upgrade->GetKingdomUnitUpgradeData(CardRarity::Rare), nullptr);
    EXPECT_EQ(upgrade->GetKingdomUnitUpgradeData(CardRarity::Rare)->no(), 1);
    // The cells after 6 are "-1" and don't count, so the list ends after two entries.
    EXPECT_THAT(upgrade->GetKingdomUnitUpgradeData(CardRarity::Rare)->nextUpgradeCardCountList(), ElementsAre(5, 6));
    EXPECT_EQ(upgrade->GetKingdomNonUnitUpgradeData(UnitSummonType::Camp)->no(), 1) << "one row fills both maps";
    EXPECT_EQ(upgrade->GetKingdomNonUnitUpgradeData(UnitSummonType::Guardian)->no(), 2);
    EXPECT_EQ(upgrade->GetKingdomUnitUpgradeData(CardRarity::Hero)->no(), 3);
    EXPECT_EQ(upgrade->GetKingdomUnitUpgradeData(CardRarity::NONE), nullptr);
    EXPECT_EQ(upgrade->GetKingdomNonUnitUpgradeData(UnitSummonType::NONE), nullptr);
    EXPECT_EQ(upgrade->GetKingdomUnitUpgradeData(CardRarity::Legend), nullptr);
}

// Level, exp, seven upgrade limits, then the cards the level opens.
std::string InfoLine(int level, int exp, std::vector<std::string> cards) {
    // Ten cells come before the cards: the level, a 0, the experience and seven upgrade limits of
    // 1. The cards therefore start at cell 10.
    std::vector<std::string> cells = {std::to_string(level), "0", std::to_string(exp), "1", "1", "1", "1", "1", "1", "1"};
    cells.insert(cells.end(), cards.begin(), cards.end());
    return Cells(cells, 30);
}

TEST_F(KingdomIndexesTest, CardOpeningLevelsKeepTheFirstLevel) {
    // Card 102 is opened at level 2 and again at level 3. The "-1" ahead of it on level 3 is an
    // empty cell in the middle of the list, and the cards after it still have to be read.
    WriteLines("tabledata/511_KingdomInfo",
               {InfoLine(1, 0, {}), InfoLine(2, 100, {"101", "102"}), InfoLine(3, 200, {"-1", "102", "103"})});
    engine::LogCapture log;
    auto levels = Get<Manager::KingdomUnitKingdomLvData>(Manager::kKingdomUnitKingdomLv);
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(log.Contains("[KingdomUnitKingdomLvData] InitializeData, KingdomInfoData kingdomLVOpenCardList is "
                             "wrong. Kingdom Lv= 3, cardTableNo= \t additionalData= 102"));
    EXPECT_EQ(levels->GetUnitAppearKingdomLv(102), 2);
    EXPECT_EQ(levels->GetUnitAppearKingdomLv(103), 3);
    // A card that no level opens gives 0, which is not a level in this sheet.
    EXPECT_EQ(levels->GetUnitAppearKingdomLv(999), 0);
    std::vector<std::pair<int, int>> entries(levels->GetEnumerator().begin(), levels->GetEnumerator().end());
    // The entries come in the order in which the cards were first met, and neither the "-1" nor
    // the second 102 adds one.
    EXPECT_THAT(entries, ElementsAre(std::pair(101, 2), std::pair(102, 2), std::pair(103, 3)));
    Manager::ClearTableCustomDataList();
    // The index is still held by the test, but the clear has emptied it in place, so an old
    // pointer gives no stale levels.
    EXPECT_THAT(levels->GetEnumerator(), IsEmpty());
}

}  // namespace
