/*
 * Feeds hand-written sheet rows to the economy tables and checks the typed columns, lists and
 * localized texts that come back. A test writes its sheets first and then asks the static table
 * accessors, because loading happens on access. Empty cells, repeated tiers, absent keys and short
 * rows are included on purpose, and log captures tell lookups that report a problem from those
 * that stay silent. Texts read as a language prefix plus a text number, such as "ko 701", so a
 * language switch shows in the result.
 */
#include <gmock/gmock.h>

#include "EconomyTableFixture.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/WealthType.h"
#include "tables/core/TableErrors.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableShopCardData.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/economy/TableShopItemPackSlotIdx.h"
#include "tables/economy/TableShopItemTypeDefine.h"

namespace {

using namespace krov;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kShopItem = "tabledata/801_ShopItem";
constexpr const char* kShopItemPack = "tabledata/802_ShopItemPack";

class ShopTablesTest : public testsupport::EconomyTableFixture {
protected:
    // A shop item row with the given (tier, link) pairs from pair 0 on.
    static SheetRow ItemWithPairs(int no, std::initializer_list<std::pair<const char*, const char*>> pairs) {
        // The row number takes cell 0, so the cells run from 0 to 67 and the pairs from cell 12
        // have room for 28 at most.
        SheetRow row(no, 68);
        row.Set(7, 700);
        int cell = 12;
        for (auto [tier, link] : pairs) {
            row.Set(cell, tier).Set(cell + 1, link);
            cell += 2;
        }
        return row;
    }
};

TEST_F(ShopTablesTest, ShopItemReadsItsColumnsAndDropsEmptyPairsFromBothLists) {
    SheetRow row = ItemWithPairs(18, {{"1", "11"}, {"2", "12"}, {"-1", "-1"}, {"-1", "-1"}, {"5", "15"}});
    // Eleven values fill cells 1 to 11 and end right before the first pair; a twelfth would
    // overwrite its tier. Cell 7 changes the helper's name text 700 to 701.
    row.Run(1, {"104", "1", "1", "3600", "10800", "2", "701", "pack/", "pack_silver", "sfx_open", "4"});
    WriteRows(kShopItem, 68, {row.Line()});
    EXPECT_EQ(TableShopItem::GetWealthType(18), WealthType::SilverPack);
    EXPECT_EQ(TableShopItem::GetWealthValue(18), 1);
    EXPECT_EQ(TableShopItem::GetLimitType(18), ShopLimitType::Daily);
    EXPECT_EQ(TableShopItem::GetLimitValue(18), 3600);
    EXPECT_EQ(TableShopItem::GetGainCoolTime(18), 10800);
    EXPECT_EQ(TableShopItem::GetAbleToGainCount(18), 2);
    EXPECT_EQ(TableShopItem::GetNameText(18), "ko 701");
    EXPECT_EQ(TableShopItem::GetImageRoute(18) + TableShopItem::GetImageName(18), "pack/pack_silver");
    EXPECT_EQ(TableShopItem::GetSoundName(18), "sfx_open");
    EXPECT_EQ(TableShopItem::GetItemFixedTier(18), LadderTier::Show3);
    EXPECT_THAT(TableShopItem::GetTierList(18), ElementsAre(LadderTier::Prologue, LadderTier::Show1, LadderTier::Show4));
    EXPECT_THAT(TableShopItem::GetTierLinkList(18), ElementsAre(11, 12, 15));
    EXPECT_EQ(TableShopItem::GetTierLinkByOrder(18, 2), 15) << "pair 5 follows at index 2, still paired";
}

TEST_F(ShopTablesTest, TierLinkByTier) {
    // Show3 twice; Show4 with a negative link; a pair whose tier cell alone is
    // "-1", which shortens the tier list only.
    WriteRows(kShopItem, 68,
              {ItemWithPairs(1, {{"4", "11"}, {"4", "12"}, {"5", "-3"}, {"-1", "30"}, {"7", "31"}}).Line()});
    // Dropping the "-1" cell leaves the tiers 4, 4, 5, 7 beside the links 11, 12, -3, 30, 31. Tier
    // 7, Show6, is now at index 3 and answers 30, although it was written next to 31. A tier that
    // is not in the list gives -2; a negative link is returned as it stands, but with the same
    // error line.
    struct Case {
        LadderTier tier;
        int link;
        const char* log;
    } cases[] = {
        {LadderTier::Show3, 12, nullptr},  // the last pair of a repeated tier wins
        {LadderTier::Show4, -3, "Invalid tier : Show4"},
        {LadderTier::Show5, -2, "Invalid tier : Show5"},
        {LadderTier::Show6, 30, nullptr},  // pairing is by list position
        {static_cast<LadderTier>(77), -2, "Invalid tier : 77"},
    };
    // This access loads the table before a capture starts, so lines logged while loading cannot
    // upset the empty-log checks below.
    ASSERT_EQ(TableShopItem::GetTableCount(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.tier));
        engine::LogCapture log;
        EXPECT_EQ(TableShopItem::GetTierLinkByTier(1, c.tier), c.link);
        if (c.log) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST_F(ShopTablesTest, TierLinkByTierIsSilentInLiveBuildsAndFailsOnAMissingRow) {
    WriteRows(kShopItem, 68, {ItemWithPairs(1, {{"4", "11"}}).Line()});
    auto& config = QVConfigHandler::instance().configData();
    // The configuration is a shared singleton, so the old mode is kept and put back; left at 6, it
    // could silence error lines that other checks wait for. EXPECT carries on after a failed check
    // and so still reaches the restore.
    int mode = config.devMode;
    config.devMode = 6;
    {
        engine::LogCapture log;
        EXPECT_EQ(TableShopItem::GetTierLinkByTier(1, LadderTier::Show5), -2);
        EXPECT_FALSE(log.Contains("Invalid tier"));
    }
    config.devMode = mode;
    engine::LogCapture log;
    EXPECT_THROW(TableShopItem::GetTierLinkByTier(2, LadderTier::Show3), TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 2"));
}

// The shop item's name and the buff's two texts: each reads the language in
// force at its first text access after a change.
TEST_F(ShopTablesTest, ShopItemAndBuffTextsFollowALanguageChange) {
    WriteRows(kShopItem, 68, {ItemWithPairs(1, {}).Line()});
    WriteRows("tabledata/810_Buff", 25, {SheetRow(1, 25).Set(11, 1).Set(12, "0.2").Set(23, 701).Set(24, 702).Line()});
    struct Case {
        const char* column;
        std::string (*read)();
        const char* korean;
        const char* english;
    } cases[] = {
        {"shop item name", [] { return TableShopItem::GetNameText(1); }, "ko 700", "en 700"},
        {"buff tooltip", [] { return TableBuff::GetBuffApplyTooltipStringText(1); }, "ko 701", "en 701"},
        {"buff pack opening", [] { return TableBuff::GetPackOpenStringText(1); }, "ko 702", "en 702"},
    };
    // This pass makes the tables take their Korean texts before the switch. Without it the first
    // text access would come after the change, and the test could not show that texts already
    // loaded are replaced.
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.korean) << c.column;
    ChangeLanguage(LocalizingNations::ENG);
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.english) << c.column;
}

TEST_F(ShopTablesTest, ShopItemPackKeepsTriplesAlignedAndResolvesItsTrailingTexts) {
    SheetRow row(7, 96);
    row.Set(1, 700).Set(2, "-1").Set(7, "krov.product.7").Set(8, 2).Set(9, 45).Set(17, 3).Set(21, 701);
    // Groups of kind, link and count start at cell 22. The third group is "-1" throughout and
    // leaves all three lists together, so 1, 7, 4 moves up to index 2 and index 3 is out of range.
    // Cells 22 to 93 have room for 24 groups, which puts the last two texts at 94 and 95.
    row.Run(22, {"1", "5", "2", "2", "3", "1", "-1", "-1", "-1", "1", "7", "4"});
    row.Set(94, 702).Set(95, 703);
    WriteRows(kShopItemPack, 96, {row.Line()});
    EXPECT_EQ(TableShopItemPack::GetShopItemPackLink(7), -1) << "a scalar -1 is a value";
    EXPECT_EQ(TableShopItemPack::GetIAPProductID(7), "krov.product.7");
    EXPECT_EQ(TableShopItemPack::GetWealthType(7), WealthType::Candy);
    EXPECT_EQ(TableShopItemPack::GetWealthValue(7), 45);
    EXPECT_EQ(TableShopItemPack::GetIPType(7), IPType::Quenmara);
    EXPECT_THAT(TableShopItemPack::GetItemInfoList(7),
                ElementsAre(ShopItemPackType::ShopItem, ShopItemPackType::ItemBox, ShopItemPackType::ShopItem));
    EXPECT_THAT(TableShopItemPack::GetShopItemLinkList(7), ElementsAre(5, 3, 7));
    EXPECT_THAT(TableShopItemPack::GetShopItemCountList(7), ElementsAre(2, 1, 4));
    EXPECT_EQ(TableShopItemPack::GetItemInfoByOrder(7, 1), ShopItemPackType::ItemBox);
    EXPECT_THROW(TableShopItemPack::GetShopItemCountByOrder(7, 3), std::out_of_range);
    EXPECT_EQ(TableShopItemPack::GetPackageNameText(7), "ko 700");
    EXPECT_EQ(TableShopItemPack::GetImageNameText(7), "ko 701");
    EXPECT_EQ(TableShopItemPack::GetDiscountRateText(7), "ko 702");
    EXPECT_EQ(TableShopItemPack::GetShopItemExplanationText(7), "ko 703");

    ChangeLanguage(LocalizingNations::ENG);
    // The order of these checks matters. GetData hands out the row without refreshing its texts,
    // so the Korean text has to be read before GetDiscountRateText switches the row; the GetData
    // reads after that find English without a text accessor of their own.
    EXPECT_EQ(TableShopItemPack::GetData(7)->discountRateText(), "ko 702") << "rows keep their texts until a text access";
    EXPECT_EQ(TableShopItemPack::GetDiscountRateText(7), "en 702");
    EXPECT_EQ(TableShopItemPack::GetData(7)->packageNameText(), "en 700") << "all four texts switch together";
    EXPECT_EQ(TableShopItemPack::GetData(7)->shopItemExplanationText(), "en 703");
}

// The slot table is one run of eight cells: every slot is read, a "-1" slot
// is left out, and a line needs all nine cells.
TEST_F(ShopTablesTest, ShopItemPackSlotsAreOneRunOfEight) {
    constexpr const char* kSlots = "tabledata/822_ShopItemPackSlotIdx";
    WriteRows(kSlots, 9, {SheetRow(2, 9).Run(1, {"4", "-1", "6", "7", "8", "9", "10", "11"}).Line()});
    EXPECT_THAT(TableShopItemPackSlotIdx::GetShopItemPackTableNoSlotList(2), ElementsAre(4, 6, 7, 8, 9, 10, 11));
    EXPECT_EQ(TableShopItemPackSlotIdx::GetShopItemPackTableNoSlotByOrder(2, 6), 11) << "the eighth slot";
    // The checks above have already loaded this table, so it must be reset before the shorter
    // sheet can be read and its load error can appear.
    Reset();
    WriteRows(kSlots, 9, {SheetRow(2, 8).Line()});
    EXPECT_THROW(TableShopItemPackSlotIdx::GetTableCount(), TableLoadError) << "one cell short";
}

TEST_F(ShopTablesTest, CardSlotDataAndTypeDefinitions) {
    WriteSheet("tabledata/804_ShopCardData", "no\trarity\tadvert\n7\t3\t29\n");
    // Rate, count and price repeat from cell 4: 0.5, 1, 100, then "-1", 2, 180. Only the empty
    // rate is dropped, so the rate list ends up shorter than the other two and an index no longer
    // means the same group in all three.
    WriteRows("tabledata/821_ShopItemTypeDefine", 19,
              {SheetRow(1, 19).Run(1, {"3", "2", "1", "0.5", "1", "100", "-1", "2", "180"}).Line()});
    engine::LogCapture log;
    EXPECT_EQ(TableShopCardData::GetData(8), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "GetData is the silent test";
    EXPECT_EQ(TableShopCardData::GetShopCardRarityData(7), CardRarity::Unique);
    EXPECT_EQ(TableShopCardData::GetAdvertisementRarityLimitLink(7), 29);
    EXPECT_EQ(TableShopItemTypeDefine::GetProductType(1), WealthType::Card);
    EXPECT_THAT(TableShopItemTypeDefine::GetRateList(1), ElementsAre(0.5f));
    EXPECT_THAT(TableShopItemTypeDefine::GetCountList(1), ElementsAre(1, 2));
    EXPECT_THAT(TableShopItemTypeDefine::GetPriceList(1), ElementsAre(100, 180));
}

}  // namespace
