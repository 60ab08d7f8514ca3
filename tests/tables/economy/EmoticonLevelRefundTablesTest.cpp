/*
 * Checks the smaller economy tables for emoticons, passes, benefits, costumes, levels, limits,
 * raid rewards and refunds. Each test writes a few literal rows, then reads them through the
 * tables' static accessors, which look a row up by its number. Single columns are read as they
 * stand, even when they hold -1 or 0, while list columns leave out cells of -1. The fixture
 * supplies strings 700 to 709 in Korean and English for the text columns.
 */
#include <gmock/gmock.h>

#include "EconomyTableFixture.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableArenaPass.h"
#include "tables/economy/TableCastleGuardianCostume.h"
#include "tables/economy/TableConnectBenefits.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableEmoticonCycle.h"
#include "tables/economy/TableSpecailRarityRefund.h"
#include "tables/economy/TableSpecialRefund.h"
#include "tables/economy/TableUserLevel.h"
#include "tables/economy/TableWealthTypeLimit.h"
#include "tables/economy/TableWorldRaidRewardTable.h"

namespace {

using namespace krov;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EmoticonLevelRefundTablesTest = testsupport::EconomyTableFixture;

TEST_F(EmoticonLevelRefundTablesTest, EmoticonListKeepsOnlyTheFilledResourceCells) {
    // In row 1 the resource list starts at cell 6 with "salute", -1 and "cheer". Cell 1 is also
    // -1, but it is a single column and keeps that value. Row 2 fills nothing after its base name
    // in cell 5.
    WriteRows("tabledata/820_Emoticon", 14,
              {SheetRow(1, 14).Run(1, {"-1", "17", "icon_knight", "700", "knight", "salute", "-1", "cheer"}).Line(),
               SheetRow(2, 14).Run(1, {"0", "-1", "icon_basic", "701", "basic"}).Line()});
    EXPECT_EQ(TableEmoticon::GetEmoticonUseType(1), -1);
    EXPECT_EQ(TableEmoticon::GetShopItemLink(1), 17);
    EXPECT_EQ(TableEmoticon::GetTitleEmotiocnResourceName(1), "icon_knight");
    EXPECT_EQ(TableEmoticon::GetTitleEmoticonStringText(1), "ko 700");
    EXPECT_EQ(TableEmoticon::GetBaseResourceName(1), "knight");
    EXPECT_THAT(TableEmoticon::GetResourceNameList(1), ElementsAre("salute", "cheer"));
    EXPECT_EQ(TableEmoticon::GetResourceNameByOrder(1, 1), "cheer") << "positions count only kept entries";
    EXPECT_THAT(TableEmoticon::GetResourceNameList(2), IsEmpty());
    ChangeLanguage(LocalizingNations::ENG);
    // The row holds the text it was given in Korean, and GetData hands it out without a refresh.
    // After a language change it stays Korean until the table is told to reload its texts.
    EXPECT_EQ(TableEmoticon::GetData(2)->titleEmoticonStringText(), "ko 701");
    TableEmoticon::ReloadLocalizedTableKeyText(LocalizingNations::ENG);
    EXPECT_EQ(TableEmoticon::GetData(2)->titleEmoticonStringText(), "en 701");
}

TEST_F(EmoticonLevelRefundTablesTest, PassBenefitsAndCostumes) {
    WriteSheet("tabledata/814_EmoticonCycle", "no\titem\n1\t17\n");
    // Row 29 has -1 between 4 and 18, which closes up to three items. Row 30 sets nothing beyond
    // its number and is still a valid row, with an empty list.
    WriteRows("tabledata/828_ArenaPass", 6, {SheetRow(29, 6).Run(1, {"1", "4", "-1", "18"}).Line(), SheetRow(30, 6).Line()});
    // The columns are link, limit and reward in that order. The accessors below read from both
    // rows, so a lookup that ignored the row number would show up.
    WriteSheet("tabledata/831_ConnectBenefits", "no\tlink\tlimit\treward\n1\t2\t600\t1\n2\t0\t1800\t4\n");
    WriteSheet("tabledata/827_CastleGuardianCostume", "no\tuse\tlink\n1\t1\t27\n2\t0\t-1\n");
    EXPECT_EQ(TableEmoticonCycle::GetEmoticonItem(1), 17);
    EXPECT_THAT(TableArenaPass::GetArenaPassItemList(29), ElementsAre(1, 4, 18));
    EXPECT_THAT(TableArenaPass::GetArenaPassItemList(30), IsEmpty());
    EXPECT_EQ(TableConnectBenefits::GetLinkNo(1), 2);
    EXPECT_EQ(TableConnectBenefits::GetLimitValue(2), 1800);
    EXPECT_EQ(TableConnectBenefits::GetConnectReward(2), 4);
    EXPECT_EQ(TableCastleGuardianCostume::GetCostumeUseType(2), 0);
    EXPECT_EQ(TableCastleGuardianCostume::GetShopItemLink(1), 27);
}

TEST_F(EmoticonLevelRefundTablesTest, LevelsLimitsRaidRewardsAndRefunds) {
    WriteSheet("tabledata/901_UserLevel", "no\tneedExp\n1\t0\n2\t100\n");
    WriteSheet("tabledata/807_WealthTypeLimit", "no\ttype\tvalue\n1\t1500\t3\n");
    // The row number is 3 although it is the first line, so the accessors have to find it by its
    // number and not by its position.
    WriteSheet("tabledata/825_WorldRaidRewardTable", "no\ttype\tmin\tmax\treward\n3\t1\t0\t0.1\t26\n");
    WriteSheet("tabledata/824_SpecialRefund", "no\trarity\twealth\tvalue\n5\t5\t0\t0\n");
    WriteRows("tabledata/830_SpecailRarityRefund", 8, {SheetRow(1, 8).Run(1, {"2", "-1", "0.5", "4", "1.5"}).Line()});
    EXPECT_EQ(TableUserLevel::GetNeedExp(2), 100);
    engine::LogCapture log;
    // A level without a row throws and logs its key; it does not come back as 0, which is a real
    // value for level 1 in this sheet.
    EXPECT_THROW(TableUserLevel::GetNeedExp(3), TableKeyError) << "levels are asked for directly";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 3"));
    EXPECT_EQ(TableWealthTypeLimit::GetWealthTypeLimit(1), WealthType::ArenaDeckSlot);
    EXPECT_EQ(TableWealthTypeLimit::GetWealthTypeLimitValue(1), 3);
    EXPECT_EQ(TableWorldRaidRewardTable::GetRankCalculateType(3), RankCalculateType::Percentage);
    EXPECT_FLOAT_EQ(TableWorldRaidRewardTable::GetRoundRankMax(3), 0.1f);
    EXPECT_FLOAT_EQ(TableWorldRaidRewardTable::GetRoundRankMin(3), 0.0f);
    EXPECT_EQ(TableWorldRaidRewardTable::GetRewardTableNo(3), 26);
    EXPECT_EQ(TableSpecialRefund::GetSpecialRarity(5), CardRarity::Legend);
    // The zeros in this row are values, not empty cells: wealth type 0 reads as NONE and the
    // amount as 0.
    EXPECT_EQ(TableSpecialRefund::GetWealthType(5), WealthType::NONE);
    EXPECT_EQ(TableSpecialRefund::GetWealthValue(5), 0);
    EXPECT_EQ(TableSpecailRarityRefund::GetSpecialRarityType(1), SpecialRarityType::Special);
    EXPECT_THAT(TableSpecailRarityRefund::GetRefundTypeList(1), ElementsAre(UnitSummonType::Spell));
    // The pairs from cell 2 on are -1/0.5 and 4/1.5. The type list loses its -1 and the
    // magnification list keeps both numbers, so Spell stands at position 0 and its 1.5 at position
    // 1.
    EXPECT_THAT(TableSpecailRarityRefund::GetRefundMagnificationList(1), ElementsAre(0.5f, 1.5f));
    EXPECT_FLOAT_EQ(TableSpecailRarityRefund::GetRefundMagnificationByOrder(1, 1), 1.5f);
}

}  // namespace
