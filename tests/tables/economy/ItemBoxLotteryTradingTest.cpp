/*
 * Checks item boxes, lotteries and trading rows, three tables whose rows carry lists of links to
 * other tables. Each test writes its rows, reads the lists back without their empty cells, and
 * follows the texts when the language changes. The trading test also covers a search by type,
 * which answers with a pointer to a row's list or with null.
 */
#include <gmock/gmock.h>

#include "EconomyTableFixture.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "tables/economy/TableDrawLots.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableTrading.h"

namespace {

using namespace krov;
using testsupport::SheetRow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ItemBoxLotteryTradingTest = testsupport::EconomyTableFixture;

TEST_F(ItemBoxLotteryTradingTest, ItemBoxPairsContentsByListPosition) {
    SheetRow box(1, 50);
    box.Set(1, 700).Set(2, 1).Set(3, 0);
    // Reward and probability alternate from cell 4 on: -1/0.5, 7/0.3 and 8/0.2. There is room for
    // 20 such pairs before the texts and resource names that start at cell 44.
    box.Run(4, {"-1", "0.5", "7", "0.3", "8", "0.2"});
    box.Run(44, {"701", "itembox/", "box_bronze", "pack/", "box_bronze_pack", "sfx_open"});
    SheetRow empty(2, 50);
    empty.Set(1, 702).Set(44, 703);
    WriteRows("tabledata/806_ItemBox", 50, {box.Line(), empty.Line()});
    EXPECT_EQ(TableItemBox::GetItemBoxStringText(1), "ko 700");
    EXPECT_EQ(TableItemBox::GetItemProvideType(1), ItemProvideType::Random);
    EXPECT_EQ(TableItemBox::GetItemProvideTypeValue(1), 0);
    EXPECT_THAT(TableItemBox::GetRewardLinkList(1), ElementsAre(7, 8));
    EXPECT_THAT(TableItemBox::GetItemProbabilityList(1), ElementsAre(0.5f, 0.3f, 0.2f)) << "one more than the rewards";
    // In the sheet reward 7 sits beside 0.3. Its empty neighbour left the reward list but not the
    // probability list, so position 0 now holds 7 in one and 0.5 in the other.
    EXPECT_FLOAT_EQ(TableItemBox::GetItemProbabilityByOrder(1, 0), 0.5f) << "pairs with reward 7 by position";
    EXPECT_EQ(TableItemBox::GetItemBoxDatailsStringText(1), "ko 701");
    EXPECT_EQ(TableItemBox::GetItemBoxRoute(1) + TableItemBox::GetItemBoxImageName(1), "itembox/box_bronze");
    EXPECT_EQ(TableItemBox::GetItemBoxPackRoute(1) + TableItemBox::GetItemBoxPackImageName(1), "pack/box_bronze_pack");
    EXPECT_EQ(TableItemBox::GetItemBoxPackSoundName(1), "sfx_open");
    EXPECT_THAT(TableItemBox::GetRewardLinkList(2), IsEmpty());
    EXPECT_THAT(TableItemBox::GetItemProbabilityList(2), IsEmpty());
    ChangeLanguage(LocalizingNations::ENG);
    EXPECT_EQ(TableItemBox::GetItemBoxDatailsStringText(2), "en 703");
}

TEST_F(ItemBoxLotteryTradingTest, LotteryReadsTitlesPackagesAndCards) {
    SheetRow lots(2, 25);
    // The run fills cells 1 to 12: two types, three string keys, route and image name, then the
    // links. 101 and 103 belong to the card list, and the package list stays empty.
    lots.Run(1, {"2", "2", "700", "701", "702", "costume/", "lots_card", "-1", "-1", "101", "-1", "103"});
    WriteRows("tabledata/829_DrawLots", 25, {lots.Line()});
    EXPECT_EQ(TableDrawLots::GetTradingType(2), TradingType::CostumeCard);
    EXPECT_EQ(TableDrawLots::GetDrawLotsSubType(2), DrawLotsSubType::Limited);
    EXPECT_EQ(TableDrawLots::GetMainTitleText(2), "ko 700");
    EXPECT_EQ(TableDrawLots::GetSubTitleText(2), "ko 701");
    EXPECT_EQ(TableDrawLots::GetDateStringText(2), "ko 702");
    EXPECT_EQ(TableDrawLots::GetImageUIRoute(2) + TableDrawLots::GetImageName(2), "costume/lots_card");
    EXPECT_THAT(TableDrawLots::GetShopItemPackLinkList(2), IsEmpty());
    EXPECT_THAT(TableDrawLots::GetCardIllustratedBookList(2), ElementsAre(101, 103));
    EXPECT_EQ(TableDrawLots::GetCardIllustratedBookByOrder(2, 1), 103);
    ChangeLanguage(LocalizingNations::ENG);
    // This accessor has to come first. It brings the row's texts to the new language, and the two
    // GetData checks after it read the row directly and depend on that.
    EXPECT_EQ(TableDrawLots::GetSubTitleText(2), "en 701");
    EXPECT_EQ(TableDrawLots::GetData(2)->mainTitleText(), "en 700") << "the three texts switch together";
    EXPECT_EQ(TableDrawLots::GetData(2)->dateStringText(), "en 702");
}

TEST_F(ItemBoxLotteryTradingTest, TradingLookupTakesTheFirstRowOfAType) {
    // Rows 1 and 3 share type 1, so the search has a choice to make; row 2 has a gap between 25
    // and 26.
    WriteRows("tabledata/826_Trading", 28,
              {SheetRow(1, 28).Run(1, {"1", "21", "22"}).Line(), SheetRow(2, 28).Run(1, {"2", "25", "-1", "26"}).Line(),
               SheetRow(3, 28).Run(1, {"1", "99"}).Line()});
    engine::LogCapture log;
    const auto* raid = TableTrading::GetTradingShopItemPackTableNoByTradingType(TradingType::Raid);
    // Stops the test here on null, because the next check dereferences the pointer.
    ASSERT_NE(raid, nullptr);
    EXPECT_THAT(*raid, ElementsAre(21, 22)) << "the earlier of two rows of a type";
    // Equal addresses mean that the search returns no copy. The caller doesn't own the list, which
    // belongs to the table's row.
    EXPECT_EQ(raid, &TableTrading::GetTradingShopItemList(1)) << "the row's own list";
    // The search by plain number reaches the same list as the search by enum value.
    EXPECT_EQ(TableTrading::GetTradingShopItemPackTableNoByTradingTypeNumber(2),
              TableTrading::GetTradingShopItemPackTableNoByTradingType(TradingType::CostumeCard));
    EXPECT_THAT(*TableTrading::GetTradingShopItemPackTableNoByTradingTypeNumber(2), ElementsAre(25, 26));
    EXPECT_EQ(TableTrading::GetTradingShopItemPackTableNoByTradingType(TradingType::CostumeCastle), nullptr);
    EXPECT_EQ(TableTrading::GetTradingShopItemPackTableNoByTradingTypeNumber(-1), nullptr);
    // A type without a row, or a number such as -1, is an ordinary null answer and leaves no log
    // line.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
