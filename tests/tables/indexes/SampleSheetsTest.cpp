#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "IndexFixture.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/UnitTables.h"
#include "tables/content/GuideTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableInitTable.h"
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
    for (int no = 1; no <= TableAINickName::GetTableCount(); ++no) EXPECT_NE(TableAINickName::GetData(no), nullptr);
    for (const auto& [no, row] : TableAIBaseInfo::GetSheet()) EXPECT_EQ(row->aICardLvList().size(), 5u) << no;
}

TEST_F(SampleSheetsTest, IndexesBuildFromTheSampleData) {
    auto levels = Get<Manager::KingdomUnitKingdomLvData>(Manager::kKingdomUnitKingdomLv);
    for (int card = 101; card <= 116; ++card) EXPECT_GE(levels->GetUnitAppearKingdomLv(card), 1) << card;
    auto upgrade = Get<Manager::KingdomUnitUpgradeData>(Manager::kKingdomUnitUpgradeData);
    for (int r = 1; r <= 5; ++r) EXPECT_NE(upgrade->GetKingdomUnitUpgradeData(static_cast<CardRarity>(r)), nullptr);
    EXPECT_NE(upgrade->GetKingdomNonUnitUpgradeData(UnitSummonType::Camp), nullptr);
    EXPECT_NE(upgrade->GetKingdomNonUnitUpgradeData(UnitSummonType::Guardian), nullptr);
    auto donation = Get<Manager::KingdomDonationData>(Manager::kKingdomDonationData);
    // Donations to the kingdom follow one row, of no tier; requests follow the row of the member's tier.
    int kingdomLimit = 0;
    EXPECT_NE(donation->GetDonationLimitDataDictionary(DonationType::Kingdom, LadderTier::NONE, kingdomLimit), nullptr);
    EXPECT_GT(kingdomLimit, 0);
    int kingdomRows = 0;
    for (const auto& [no, row] : TableDonation::GetSheet()) kingdomRows += row->donationType() == DonationType::Kingdom;
    EXPECT_EQ(kingdomRows, 1);
    for (int tier = 1; tier <= 10; ++tier) {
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
    const int maxLevel = TableInitTable::GetUserMaxLvLimit(1);
    ASSERT_GE(maxLevel, 1);
    EXPECT_NE(TableUserLevel::GetData(maxLevel + 1), nullptr) << "the row that tells when the top gauge is full";
    EXPECT_EQ(TableUserLevel::GetData(maxLevel + 2), nullptr) << "no level past the highest";
    int placements = 0;
    for (const auto& [no, card] : TableCard::GetSheet()) {
        if (card->unitSummonType() != UnitSummonType::Camp && card->unitSummonType() != UnitSummonType::Guardian)
            continue;
        ++placements;
        for (const int stats : card->unitLinkStatList())
            EXPECT_GE(static_cast<int>(TableUnitStatControl::GetStatTableLinkList(stats).size()), maxLevel) << no;
    }
    EXPECT_GT(placements, 0);
    for (int level = 1; level <= maxLevel; ++level) EXPECT_NE(TableAIBaseInfo::GetData(level), nullptr) << level;
}

TEST_F(SampleSheetsTest, EveryIndexBuildsFromTheSampleData) {
    for (int value = 0; value <= 20; ++value) {
        if (value == 7) continue;
        EXPECT_NE(Get<Manager::TableCustomData>(static_cast<Manager::TableCustomDataType>(value)), nullptr) << value;
    }
    auto modes = Get<Manager::BattleModeStageData>(Manager::kBattleModeStageData);
    for (const auto& [no, mode] : TableBattleMode::GetSheet()) {
        auto rule = modes->GetBattleRuleData(mode->modeType(), 0);
        ASSERT_NE(rule, nullptr) << no;
        EXPECT_GT(rule->totalTileCount(), 0) << no;
        EXPECT_EQ(rule->lineLeftTileListDictionary().size(), rule->lineTileCountDictionary().size()) << no;
    }
    auto maxLevels = Get<Manager::CardMaxLevelData>(Manager::kCardMaxLevelData);
    for (int r = 1; r <= 5; ++r) EXPECT_GE(maxLevels->GetCardMaxLevel(static_cast<CardRarity>(r)), 1) << r;
    auto ladder = Get<Manager::LadderBattleInfoData>(Manager::kLadderBattleInfo);
    for (int tier = 1; tier < 10; ++tier)
        EXPECT_GT(ladder->GetCurrentBattleWinPoint(static_cast<LadderTier>(tier), BattleModeType::Trophy, 0, false), 0)
            << tier;
    auto tiers = Get<Manager::UnitLadderTierData>(Manager::kUnitLadderTier);
    EXPECT_NE(tiers->GetUnitAppearLadderTier(101), LadderTier::NONE);
}

}  // namespace
