/*
 * Checks that the repository's own sheets load and fit together, rather than running the indexes
 * on invented rows. The fixture copies the sheets in, then the tests read tables directly, ask the
 * manager for indexes built over them, or compare the two. Some expectations are exact numbers and
 * card links taken from the data, so editing a sheet can require editing a test, while others are
 * lower bounds that leave room for more rows. Links that cross tables, such as a fusion form and
 * its fusion row, are followed to the row they need.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/UnitTables.h"
#include "tables/content/GuideTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableUserLevel.h"
#include "tables/economy/TableWealthTypeLimit.h"
#include "tables/indexes/AIOpponentTables.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/LadderIndexes.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/StoryIndexes.h"

namespace {

using namespace krov;
using Manager = TableCustomDataManager;

// Reads the repository's own sheets.
class SampleSheetsTest : public testsupport::IndexFixture {
protected:
    SampleSheetsTest() { CopyRepositorySheets(); }
};

TEST_F(SampleSheetsTest, EverySheetLoads) {
    EXPECT_EQ(TableKingdomInfo::GetTableCount(), 5);
    EXPECT_GT(TableKingdomUpgradeCost::GetTableCount(), 0);
    EXPECT_EQ(TableDonation::GetTableCount(), 11);
    EXPECT_EQ(TableKingdomPosition::GetTableCount(), 6);
    EXPECT_GT(TableQuest::GetTableCount(), 0);
    EXPECT_GT(TableQuestDetail::GetTableCount(), 0);
    EXPECT_GT(TableQuestTargetTypeControl::GetTableCount(), 0);
    EXPECT_GT(TableTutorialControl::GetTableCount(), 0);
    EXPECT_GT(TableGameTip::GetTableCount(), 0);
    EXPECT_GT(TableLoadingImage::GetTableCount(), 0);
    EXPECT_GT(TableWealthTypeLimit::GetTableCount(), 0);
    EXPECT_GT(TableAIBaseInfo::GetTableCount(), 0);
    EXPECT_GT(TableAICalibration::GetTableCount(), 0);
    // Walks the numbers from 1 to the count, so it also requires the nickname rows to be numbered
    // without holes: three rows numbered 1, 2 and 4 would fail at 3.
    for (int no = 1; no <= TableAINickName::GetTableCount(); ++no) EXPECT_NE(TableAINickName::GetData(no), nullptr);
    for (const auto& [no, row] : TableAIBaseInfo::GetSheet()) EXPECT_EQ(row->aICardLvList().size(), 5u) << no;
}

TEST_F(SampleSheetsTest, IndexesBuildFromTheSampleData) {
    auto levels = Get<Manager::KingdomUnitKingdomLvData>(Manager::kKingdomUnitKingdomLv);
    for (int card = 101; card <= 114; ++card) EXPECT_GE(levels->GetUnitAppearKingdomLv(card), 1) << card;
    // The kingdom's guardian and camp are its own from the start.
    for (int card : {115, 116}) EXPECT_EQ(levels->GetUnitAppearKingdomLv(card), 0) << card;
    auto upgrade = Get<Manager::KingdomUnitUpgradeData>(Manager::kKingdomUnitUpgradeData);
    for (int r = 1; r <= 5; ++r) EXPECT_NE(upgrade->GetKingdomUnitUpgradeData(static_cast<CardRarity>(r)), nullptr);
    EXPECT_NE(upgrade->GetKingdomNonUnitUpgradeData(UnitSummonType::Camp), nullptr);
    EXPECT_NE(upgrade->GetKingdomNonUnitUpgradeData(UnitSummonType::Guardian), nullptr);
    auto donation = Get<Manager::KingdomDonationData>(Manager::kKingdomDonationData);
    // Donations to the kingdom follow one row, of no tier; requests follow the row of the member's tier.
    int kingdomLimit = 0;
    // The limit comes back through the last argument; it starts at 0 so that the check after the
    // call proves it was filled in.
    EXPECT_NE(donation->GetDonationLimitDataDictionary(DonationType::Kingdom, LadderTier::NONE, kingdomLimit), nullptr);
    EXPECT_GT(kingdomLimit, 0);
    int kingdomRows = 0;
    // Each comparison adds 1 for a kingdom row and 0 otherwise, so a second kingdom row would make
    // the count 2 and fail.
    for (const auto& [no, row] : TableDonation::GetSheet()) kingdomRows += row->donationType() == DonationType::Kingdom;
    EXPECT_EQ(kingdomRows, 1);
    for (int tier = 1; tier <= 10; ++tier) {
        // Declared inside the loop so that a limit filled in for one tier cannot hide a missing
        // one for the next.
        int limit = 0;
        EXPECT_NE(donation->GetDonationLimitDataDictionary(DonationType::Individual, static_cast<LadderTier>(tier), limit),
                  nullptr)
            << tier;
        EXPECT_GT(limit, 0) << tier;
        EXPECT_GT(donation->GetNextDonationCoolTime(DonationType::Individual, static_cast<LadderTier>(tier)), 0) << tier;
    }
    auto position = Get<Manager::KingdomPositionData>(Manager::kKingdomPositionData);
    EXPECT_EQ(position->GetKingdomMemberTypeToNextMemberType(KingdomMemberType::ReserveKnight),
              KingdomMemberType::Commander);
    EXPECT_EQ(Get<Manager::TutorialSectionTableNoData>(Manager::kTutorialSectionTableNoData)
                  ->GetTutorialStartTableNo(TutorialSkipType::ProgressToBeginning),
              1);
    // The tip is picked at random, so only the prefix that the tips share can be checked.
    EXPECT_THAT(Get<Manager::GameTipData>(Manager::kGameTip)->GetRandomGameTip(), ::testing::StartsWith("팁: "));
    EXPECT_EQ(Get<Manager::LoadingImageData>(Manager::kLoadingImage)->GetLoadingCustomDataCount(), 3);
    EXPECT_EQ(Get<Manager::WealthLimitData>(Manager::kWealthLimitData)->GetWealthLimitValue(WealthType::CrystalPoint),
              Manager::WealthLimitData::kNoLimit);
    EXPECT_TRUE(Get<Manager::SettingLanguageData>(Manager::kSettingLanguageData)
                    ->IsSettingAbleLocalizingNations(LocalizingNations::KOR));
}

// An account's castle and guardians stand at its level: every level up to the
// highest has their stats, the opponent's base levels and the experience its
// gauge reads; the stat-control rows of the castles and guardians bound it.
TEST_F(SampleSheetsTest, EveryAccountLevelHasItsCampsStatsAndItsOpponentsBase) {
    // The level limit is read from row 1 of the init table and the loops below follow it, so
    // raising it demands more rows in the other sheets.
    const int maxLevel = TableInitTable::GetUserMaxLvLimit(1);
    ASSERT_GE(maxLevel, 1);
    // The level sheet must run exactly one row past the limit: with a limit of 15, row 16 has to
    // exist and row 17 must not.
    EXPECT_NE(TableUserLevel::GetData(maxLevel + 1), nullptr) << "the row that tells when the top gauge is full";
    EXPECT_EQ(TableUserLevel::GetData(maxLevel + 2), nullptr) << "no level past the highest";
    // Counts the camps and guardians visited, because a loop that finds none would otherwise pass
    // without checking anything.
    int placements = 0;
    for (const auto& [no, card] : TableCard::GetSheet()) {
        if (card->unitSummonType() != UnitSummonType::Camp && card->unitSummonType() != UnitSummonType::Guardian)
            continue;
        ++placements;
        // A card's stat links are checked one by one, and each must offer at least one entry per
        // level: with a limit of 15, a list of 14 entries fails.
        for (const int stats : card->unitLinkStatList())
            EXPECT_GE(static_cast<int>(TableUnitStatControl::GetStatTableLinkList(stats).size()), maxLevel) << no;
    }
    EXPECT_GT(placements, 0);
    for (int level = 1; level <= maxLevel; ++level) EXPECT_NE(TableAIBaseInfo::GetData(level), nullptr) << level;
}

TEST_F(SampleSheetsTest, EveryIndexBuildsFromTheSampleData) {
    for (int value = 0; value <= 20; ++value) {
        // Value 7 is skipped, so this loop says nothing about it; the other twenty values from 0
        // to 20 must each produce an index.
        if (value == 7) continue;
        EXPECT_NE(Get<Manager::TableCustomData>(static_cast<Manager::TableCustomDataType>(value)), nullptr) << value;
    }
    auto modes = Get<Manager::BattleModeStageData>(Manager::kBattleModeStageData);
    for (const auto& [no, mode] : TableBattleMode::GetSheet()) {
        auto rule = modes->GetBattleRuleData(mode->modeType(), 0);
        ASSERT_NE(rule, nullptr) << no;
        EXPECT_GT(rule->totalTileCount(), 0) << no;
        // Compares sizes only: a line missing from one dictionary shows up here, a wrong tile
        // inside a list does not.
        EXPECT_EQ(rule->lineLeftTileListDictionary().size(), rule->lineTileCountDictionary().size()) << no;
    }
    auto maxLevels = Get<Manager::CardMaxLevelData>(Manager::kCardMaxLevelData);
    for (int r = 1; r <= 5; ++r) EXPECT_GE(maxLevels->GetCardMaxLevel(static_cast<CardRarity>(r)), 1) << r;
    auto ladder = Get<Manager::LadderBattleInfoData>(Manager::kLadderBattleInfo);
    // A gap of 0 pays only if the tier has a row, its chain start exists and some row on the way
    // has a gap of 0 or less, so this covers the tier sheet and the point sheet together. Trophy
    // and Plunder start from different chain columns.
    for (int tier = 1; tier <= 10; ++tier)
        for (BattleModeType mode : {BattleModeType::Trophy, BattleModeType::Plunder})
            EXPECT_GT(ladder->GetCurrentBattleWinPoint(static_cast<LadderTier>(tier), mode, 0, false), 0)
                << tier << " " << EnumName(mode);
    auto tiers = Get<Manager::UnitLadderTierData>(Manager::kUnitLadderTier);
    EXPECT_NE(tiers->GetUnitAppearLadderTier(101), LadderTier::NONE);
}

// The shipped card 101 has a battle special 115 and 170 and a fusion special 116,
// card 113 a costume 150, card 102 the slot specials 103 and 104, and units 1
// and 2 fuse into card 113.
TEST_F(SampleSheetsTest, CardIndexesOverTheSampleSheets) {
    using ::testing::ElementsAre;
    using ::testing::IsSupersetOf;
    using ::testing::Pair;
    // Capture begins before the indexes are requested, so messages logged while they are built are
    // kept for the two checks at the end.
    engine::LogCapture log;
    auto specials = Get<Manager::CardSpecialData>(Manager::kCardSpecialData);
    // A variant leads back to the card it belongs to: 170 and 116 to 101, and 150 to 113. A number
    // that does not count as a variant is returned unchanged, as 103 shows.
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(170), 101);
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(116), 101);
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(150), 113);
    EXPECT_EQ(specials->GetOriginCardTableNoBySpecialCardTableNo(103), 103) << "slot specials are no variants here";
    EXPECT_EQ(specials->GetSpecialTypeBySpecialCardTableNo(116), SpecialType::FusionSpecial);
    EXPECT_EQ(specials->GetSpecialTypeBySpecialCardTableNo(170), SpecialType::NormalSpecial);
    EXPECT_EQ(specials->GetSpecialTableNoBySpecialCardTableNo(101), 101);
    EXPECT_EQ(specials->GetSpecialData(101)->GetDetailSpecialData(2)->specialTypeName(), TableUIString::GetUIString(22218));

    auto lists = Get<Manager::SpecialCardListData>(Manager::kSpecialCardListData);
    auto card101 = lists->GetCardSpecialLinkData(101);
    ASSERT_NE(card101, nullptr);
    EXPECT_EQ(card101->baseCardTableNo(), 101);
    // ElementsAre also fixes the order, both of the types and of the cards within a type, so 170
    // before 115 would fail.
    EXPECT_THAT(testsupport::Entries(card101->specialCardListDictionary()),
                ElementsAre(Pair(SpecialType::NormalSpecial, ElementsAre(115, 170)),
                            Pair(SpecialType::FusionSpecial, ElementsAre(116))));
    auto card102 = lists->GetCardSpecialLinkData(102);
    ASSERT_NE(card102, nullptr);
    EXPECT_THAT(card102->CopyCardTableNoList(SpecialType::SlotSpecial), ElementsAre(103, 104));
    EXPECT_EQ(lists->GetSpecialTypeName(SpecialType::NormalSpecial), TableUIString::GetUIString(58008));
    EXPECT_FALSE(lists->GetSpecialTypeName(SpecialType::SlotSpecial).empty());

    auto costumes = Get<Manager::CostumeData>(Manager::kCostumeData);
    std::vector<int> units;
    for (const auto* card : *costumes->GetCostumeCardTableDataListByUnitSummonType(UnitSummonType::Unit))
        units.push_back(card->no());
    // Only the cards named here are required, so the shipped sheets may list more unit costumes
    // without breaking the test.
    EXPECT_THAT(units, IsSupersetOf({115, 116, 170, 150}));

    auto fusions = Get<Manager::FusionData>(Manager::kFusionTableData);
    // The fusion is looked up from two sides: by its result, card 113, and by its source units, 1
    // and 2.
    ASSERT_NE(fusions->GetFusionTableDataByFusionCardTableNo(113), nullptr);
    EXPECT_EQ(fusions->GetFusionTableDataByFusionCardTableNo(113)->no(), 1);
    ASSERT_NE(fusions->GetSourceUnitToPossibleFusionTableData(1, 2), nullptr);
    EXPECT_EQ(fusions->GetSourceUnitToPossibleFusionTableData(1, 2)->targetFusionUnitCardTableNo(), 113);
    // A fusion form of the specials list shows the units it fuses from: its card has a fusion row.
    for (const auto& [no, row] : TableCardSpecial::GetSheet())
        if (auto link = lists->GetCardSpecialLinkData(row->baseCardIndex()))
            for (int fusionCard : link->CopyCardTableNoList(SpecialType::FusionSpecial)) {
                // Joins two indexes: the fusion cards come from the specials list, while their
                // source units come from the fusion index. A card in the first without a row in
                // the second stops the test, naming the card and its base.
                const TableFusionTableData* fusion = fusions->GetFusionTableDataByFusionCardTableNo(fusionCard);
                ASSERT_NE(fusion, nullptr) << "fusion form " << fusionCard << " of card " << row->baseCardIndex();
                EXPECT_EQ(fusion->sourceFusionUnitTableNoList().size(), 2u) << fusionCard;
            }
    EXPECT_FALSE(log.Contains("[CostumeData]")) << "every costume of the shipped sheets has its card row";
    EXPECT_FALSE(log.Contains("[CardSpecialLinkData]"));
}

}  // namespace
