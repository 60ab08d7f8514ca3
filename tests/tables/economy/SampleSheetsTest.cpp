/*
 * Loads the repository's own economy sheets and checks that they agree with each other. The first
 * test only asks whether each listed table loads and has rows. The others walk through the rows
 * with GetSheet and follow the numbers in them, such as links, values and rewards, to the table
 * they refer to, where GetData returns null for a missing row. A failure here usually points to a
 * sheet that was edited without its counterpart, and the row number in the message says where to
 * look.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableFixture.h"
#include "tables/core/TableInitTable.h"
#include "tables/economy/TableAdvertisementRewardPack.h"
#include "tables/economy/TableAllUserPackReward.h"
#include "tables/economy/TableArenaPass.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableBuffPercentage.h"
#include "tables/economy/TableCastleGuardianCostume.h"
#include "tables/economy/TableConnectBenefits.h"
#include "tables/economy/TableDrawLots.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableEmoticonCycle.h"
#include "tables/economy/TableFullPackOpenValue.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TablePackCycle.h"
#include "tables/economy/TablePackOpenCardProbability.h"
#include "tables/economy/TablePackTypeInfo.h"
#include "tables/economy/TableRewardCycle.h"
#include "tables/economy/TableShopCardData.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemCycle.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/economy/TableShopItemPackSlotIdx.h"
#include "tables/economy/TableShopItemTypeDefine.h"
#include "tables/economy/TableSpecailRarityRefund.h"
#include "tables/economy/TableSpecialCardCycle.h"
#include "tables/economy/TableSpecialItemCycle.h"
#include "tables/economy/TableSpecialRefund.h"
#include "tables/economy/TableTierPack.h"
#include "tables/economy/TableTrading.h"
#include "tables/economy/TableUserLevel.h"
#include "tables/economy/TableWealthTypeLimit.h"
#include "tables/economy/TableWorldRaidRewardTable.h"

namespace {

using namespace krov;

// The repository's sheets, copied into the fixture's data folder.
class EconomySampleSheetsTest : public testsupport::TableFixture {
protected:
    // GoogleTest builds the fixture anew for each test, so the sheets are in place before a test
    // body touches a table.
    EconomySampleSheetsTest() { CopyRepositorySheets(); }
    // Both bounds are markers and are not packs themselves. The test depends on the enum keeping
    // the pack types between them.
    static bool IsPack(WealthType type) { return type > WealthType::StartPack && type < WealthType::EndPack; }
};

TEST_F(EconomySampleSheetsTest, EverySheetLoads) {
    // The list is kept by hand, so a new table is covered here once it has its own line. The name
    // serves as a label for failures, and the function makes the table load.
    std::pair<const char*, std::function<int()>> tables[] = {
        {"801_ShopItem", TableShopItem::GetTableCount},
        {"804_ShopCardData", TableShopCardData::GetTableCount},
        {"821_ShopItemTypeDefine", TableShopItemTypeDefine::GetTableCount},
        {"823_ShopItemCycle", TableShopItemCycle::GetTableCount},
        {"802_ShopItemPack", TableShopItemPack::GetTableCount},
        {"822_ShopItemPackSlotIdx", TableShopItemPackSlotIdx::GetTableCount},
        {"810_Buff", TableBuff::GetTableCount},
        {"811_BuffPercentage", TableBuffPercentage::GetTableCount},
        {"402_TierPack", TableTierPack::GetTableCount},
        {"406_PackOpenCardProbability", TablePackOpenCardProbability::GetTableCount},
        {"410_FullPackOpenValue", TableFullPackOpenValue::GetTableCount},
        {"411_PackTypeInfo", TablePackTypeInfo::GetTableCount},
        {"403_RewardCycle", TableRewardCycle::GetTableCount},
        {"404_PackCycle", TablePackCycle::GetTableCount},
        {"407_PlunderRewardCycle", TablePlunderRewardCycle::GetTableCount},
        {"408_FullPackBattleRewardCycle", TableFullPackBattleRewardCycle::GetTableCount},
        {"409_AllUserPackReward", TableAllUserPackReward::GetTableCount},
        {"412_AdvertisementRewardPack", TableAdvertisementRewardPack::GetTableCount},
        {"803_SpecialItemCycle", TableSpecialItemCycle::GetTableCount},
        {"815_SpecialCardCycle", TableSpecialCardCycle::GetTableCount},
        {"806_ItemBox", TableItemBox::GetTableCount},
        {"826_Trading", TableTrading::GetTableCount},
        {"829_DrawLots", TableDrawLots::GetTableCount},
        {"814_EmoticonCycle", TableEmoticonCycle::GetTableCount},
        {"820_Emoticon", TableEmoticon::GetTableCount},
        {"827_CastleGuardianCostume", TableCastleGuardianCostume::GetTableCount},
        {"828_ArenaPass", TableArenaPass::GetTableCount},
        {"831_ConnectBenefits", TableConnectBenefits::GetTableCount},
        {"807_WealthTypeLimit", TableWealthTypeLimit::GetTableCount},
        {"824_SpecialRefund", TableSpecialRefund::GetTableCount},
        {"825_WorldRaidRewardTable", TableWorldRaidRewardTable::GetTableCount},
        {"830_SpecailRarityRefund", TableSpecailRarityRefund::GetTableCount},
        {"901_UserLevel", TableUserLevel::GetTableCount},
    };
    for (const auto& [name, count] : tables) {
        SCOPED_TRACE(name);
        // Starts at 0 so that a load that throws fails the row check as well. A sheet that loads
        // but holds no rows fails there too. Both checks are non-fatal, so one broken sheet
        // doesn't hide the others.
        int rows = 0;
        EXPECT_NO_THROW(rows = count());
        EXPECT_GT(rows, 0);
    }
}

TEST_F(EconomySampleSheetsTest, ShopItemsProductsAndPacksFitTogether) {
    // Numbers 1 to 30 must exist both as items and as packs; a gap in either table ends the test
    // at once.
    for (int no = 1; no <= 30; ++no) {
        ASSERT_NE(TableShopItem::GetData(no), nullptr) << no;
        ASSERT_NE(TableShopItemPack::GetData(no), nullptr) << no;
    }
    // The advert counters the client counts its adverts by: the temporary pack's, the advert slot's,
    // the card list's renewal and the daily total; each row gives its advert's daily count.
    for (WealthType advert : {WealthType::AdvertisementRewardPack, WealthType::AdvertisementSlot,
                              WealthType::AdvertisementShopCard, WealthType::Advertisement}) {
        // For adverts the wealth type's number is also the row number of the item. The row is
        // dereferenced below, hence the fatal check.
        const auto* row = TableShopItem::GetData(ToInt(advert));
        ASSERT_NE(row, nullptr) << ToInt(advert);
        EXPECT_EQ(row->wealthType(), advert);
        EXPECT_GT(row->ableToGainCount(), 0);
    }
    for (const auto& [no, item] : TableShopItem::GetSheet()) {
        SCOPED_TRACE(no);
        WealthType type = item->wealthType();
        // What wealthValue refers to depends on the item's type: a card for these three types, a
        // buff or an emoticon for the types below. For other types the number isn't followed here.
        if (type == WealthType::Card || type == WealthType::Special || type == WealthType::CastleGuardian) {
            EXPECT_NE(TableCard::GetData(item->wealthValue()), nullptr);
        }
        if (type == WealthType::Buff) {
            EXPECT_NE(TableBuff::GetData(item->wealthValue()), nullptr);
        }
        if (type == WealthType::Emoticon) {
            EXPECT_NE(TableEmoticon::GetData(item->wealthValue()), nullptr);
        }
        if (!IsPack(type)) continue;
        // This table is keyed by the wealth type's number, not by the number of the item.
        EXPECT_NE(TableAdvertisementRewardPack::GetData(ToInt(type)), nullptr);
        // For pack items each tier from 1 to 10 must link to its own number, so tier 3 has to give
        // 3.
        for (int tier = 1; tier <= 10; ++tier)
            EXPECT_EQ(TableShopItem::GetTierLinkByTier(no, static_cast<LadderTier>(tier)), tier);
    }
    for (const auto& [no, pack] : TableShopItemPack::GetSheet()) {
        SCOPED_TRACE(no);
        const auto& kinds = pack->itemInfoList();
        // Kind, link and count of an entry share one position. An empty cell in one column would
        // shorten its list and shift what follows, so the sizes have to match before the loop uses
        // one index for all three.
        ASSERT_EQ(kinds.size(), pack->shopItemLinkList().size());
        ASSERT_EQ(kinds.size(), pack->shopItemCountList().size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            int link = pack->shopItemLinkList()[i];
            // Readers draw an entry only as one of the two kinds; any other number shows nothing.
            EXPECT_TRUE(kinds[i] == ShopItemPackType::ShopItem || kinds[i] == ShopItemPackType::ItemBox)
                << "entry " << i << " kind " << ToInt(kinds[i]);
            // The same link number means a different row in each table, so the entry's kind has to
            // be looked at first.
            if (kinds[i] == ShopItemPackType::ItemBox) {
                EXPECT_NE(TableItemBox::GetData(link), nullptr);
            }
            else EXPECT_NE(TableShopItem::GetData(link), nullptr);
        }
        // Zero or a negative number means that the pack has no further pack linked to it.
        if (pack->shopItemPackLink() > 0) {
            EXPECT_NE(TableShopItemPack::GetData(pack->shopItemPackLink()), nullptr);
        }
    }
    for (const auto& [no, tierPack] : TableTierPack::GetSheet()) {
        EXPECT_NE(TablePackTypeInfo::GetData(tierPack->packTypeInfo()), nullptr) << no;
        int cards = 0;
        // Adds up the positive counts: 0, 0, 0, 1, 0 gives 1, and the row's total must then be 1.
        // Loading the table doesn't compare the two, so a mismatch in the sheet comes to light
        // here.
        for (int count : tierPack->appearCardCountList()) cards += count > 0 ? count : 0;
        EXPECT_EQ(cards, tierPack->totalCardCount()) << no;
    }
    for (const auto& [no, box] : TableItemBox::GetSheet())
        for (int link : box->rewardLinkList()) {
            // Box rewards are single shop items, not packs.
            EXPECT_NE(TableShopItem::GetData(link), nullptr) << no;
        }
    for (const auto& [no, card] : TableShopCardData::GetSheet()) {
        // A card row shares its number with the pack it belongs to. Its rarity limit link must
        // lead to an item in each row, with no exception for an empty one.
        EXPECT_NE(TableShopItemPack::GetData(no), nullptr);
        EXPECT_NE(TableShopItem::GetData(card->advertisementRarityLimitLink()), nullptr);
    }
}

TEST_F(EconomySampleSheetsTest, OffersNameExistingProducts) {
    // Goes from a pack to its first entry and from there to that item's type. Later entries of the
    // pack aren't looked at, so they may be of other kinds.
    auto firstItemType = [](int packNo) {
        return TableShopItem::GetWealthType(TableShopItemPack::GetShopItemLinkByOrder(packNo, 0));
    };
    // A buff with a link of 0 or less is not offered in a pack and is passed over. The emoticons
    // below follow the same rule.
    for (const auto& [no, buff] : TableBuff::GetSheet())
        if (buff->shopItemLink() > 0) {
            EXPECT_EQ(firstItemType(buff->shopItemLink()), WealthType::Buff) << no;
        }
    for (const auto& [no, emoticon] : TableEmoticon::GetSheet())
        if (emoticon->shopItemLink() > 0) {
            EXPECT_EQ(firstItemType(emoticon->shopItemLink()), WealthType::Emoticon);
        }
    // There is no such exception for costumes: each one must link to a pack whose first item is a
    // castle guardian.
    for (const auto& [no, costume] : TableCastleGuardianCostume::GetSheet())
        EXPECT_EQ(firstItemType(costume->shopItemLink()), WealthType::CastleGuardian) << no;
    for (const auto& [no, pass] : TableArenaPass::GetSheet()) {
        // The number of the pass is itself a pack number, whereas the entries in its list are shop
        // items.
        EXPECT_NE(TableShopItemPack::GetData(no), nullptr);
        for (int item : pass->arenaPassItemList()) {
            EXPECT_NE(TableShopItem::GetData(item), nullptr);
        }
    }
    // The reward of a step is a pack number, so it is looked up among the packs and not among the
    // items.
    for (const auto& [no, step] : TableConnectBenefits::GetSheet())
        EXPECT_NE(TableShopItemPack::GetData(step->connectReward()), nullptr) << no;
    // At least one trading row must be of the raid type, otherwise the search gives null and the
    // test stops.
    ASSERT_NE(TableTrading::GetTradingShopItemPackTableNoByTradingType(TradingType::Raid), nullptr);
    for (const auto& [no, trading] : TableTrading::GetSheet())
        for (int pack : trading->tradingShopItemList()) {
            EXPECT_NE(TableShopItemPack::GetData(pack), nullptr);
        }
    ASSERT_NE(TableDrawLots::GetData(2), nullptr) << "the costume-shop tutorial opens lottery 2";
    for (const auto& [no, lots] : TableDrawLots::GetSheet()) {
        // A lottery can offer packs and show cards. The two lists refer to different tables, and
        // either may be empty.
        for (int pack : lots->shopItemPackLinkList()) {
            EXPECT_NE(TableShopItemPack::GetData(pack), nullptr);
        }
        for (int card : lots->cardIllustratedBookList()) {
            EXPECT_NE(TableCard::GetData(card), nullptr);
        }
    }
    // The reward number leads to a single shop item here, unlike the connect reward above.
    for (const auto& [no, reward] : TableWorldRaidRewardTable::GetSheet())
        EXPECT_NE(TableShopItem::GetData(reward->rewardTableNo()), nullptr);
}

TEST_F(EconomySampleSheetsTest, LevelsLimitsAndRefundsCoverThePlayer) {
    // One row with the deck slot type and a limit above zero is enough; its row number doesn't
    // matter.
    bool deckSlots = false;
    for (const auto& [no, limit] : TableWealthTypeLimit::GetSheet())
        deckSlots = deckSlots || (limit->wealthTypeLimit() == WealthType::ArenaDeckSlot && limit->wealthTypeLimitValue() > 0);
    EXPECT_TRUE(deckSlots) << "the wave mode's deck slots";
    // The highest level comes from row 1 of the init table, so raising it there calls for more
    // rows in the level sheet.
    int maxLevel = TableInitTable::GetUserMaxLvLimit(1);
    // Runs from level 2 to one past the maximum: a maximum of 50 would need the levels 2 to 51.
    // Level 1 is left out, so it may ask for 0. A level without a row throws and ends the test.
    for (int level = 2; level <= maxLevel + 1; ++level) {
        EXPECT_GT(TableUserLevel::GetNeedExp(level), 0) << level;
    }
    // Each rarity from 1 to 5 needs a refund row. The search compares the rarity column, so the
    // rows may have any number and stand in any order.
    for (int rarity = 1; rarity <= 5; ++rarity) {
        bool found = false;
        for (const auto& [no, refund] : TableSpecialRefund::GetSheet())
            found = found || ToInt(refund->specialRarity()) == rarity;
        EXPECT_TRUE(found) << rarity;
    }
}

}  // namespace
