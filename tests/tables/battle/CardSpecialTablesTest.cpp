/*
 * Covers the tables for special cards, special slots, upgrade costs and lobby formation, along
 * with two helpers that combine their lists: ShopItemOfSpecialCard and LobbyFormationPositions.
 * Rows are assembled with SheetRow, where cells left unset read as empty list cells. Lists drop
 * their empty cells independently of one another, so entries that shared a group in the sheet may
 * end up at different positions, and the helpers pair by position in the list.
 */
#include <gmock/gmock.h>

#include "engine/Log.h"
#include "framework/enums/CardEnums.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/core/SheetRow.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableFixture.h"

namespace {

using namespace krov;
using ::testing::ElementsAre;
using testsupport::Sheet;
using testsupport::SheetRow;

class CardTablesTest : public testsupport::TableFixture {
protected:
    CardTablesTest() {
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n710\tslot\n711\tfusion\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n710\tslot-ko\n711\tfusion-ko\n");
        WriteSheet("tabledatalocalize/1001_UIString_ENG", "no\ttext\n710\tslot-en\n711\tfusion-en\n");
    }
    // Builds a 40-cell row whose base card index equals its row number. Slots are pairs of type
    // and name text from cell 2; cards are groups of three from cell 10, with the unit link second
    // and the shop item third.
    static std::string Special(int no, std::initializer_list<const char*> slots,
                               std::initializer_list<const char*> cards) {
        return SheetRow(no, 40).Set(1, no).Run(2, slots).Run(10, cards).Line();
    }
};

TEST_F(CardTablesTest, SpecialSlotsAndCardsEachListTakingItsOwnCells) {
    WriteSheet(
        "tabledata/58_CardSpecial",
        Sheet(40, {Special(101, {"1", "710", "-1", "-1", "-1", "-1", "-1", "-1"}, {"0", "115", "4", "1", "116", "5"}),
                   Special(102, {"1", "-1", "3", "711"}, {"0", "501", "-1", "1", "502", "31"})}));
    EXPECT_THAT(TableCardSpecial::GetSpecialTypeList(101), ElementsAre(SpecialType::NormalSpecial));
    EXPECT_THAT(TableCardSpecial::GetSpecialSlotNameTextList(101), ElementsAre("slot-ko"));
    EXPECT_THAT(TableCardSpecial::GetSpecialUnitLinkList(101), ElementsAre(115, 116));
    EXPECT_EQ(TableCardSpecial::GetShopItemLinkByOrder(101, 1), 5);
    // A half-filled pair shifts the pairing: 711 now names slot 0.
    EXPECT_THAT(TableCardSpecial::GetSpecialTypeList(102),
                ElementsAre(SpecialType::NormalSpecial, SpecialType::FusionSpecial));
    EXPECT_THAT(TableCardSpecial::GetSpecialSlotNameTextList(102), ElementsAre("fusion-ko"));
    // Card 501 has no shop item, so the 31 written beside 502 closes up to position 0.
    EXPECT_THAT(TableCardSpecial::GetShopItemLinkList(102), ElementsAre(31));

    struct Case {
        // The lookup finds the card's position in the unit links and takes the shop item at that
        // position. For base 102, card 501 is at 0 and gets 31, while 502 is at 1, past the end of
        // the one-item list, and gets -1. An unknown card or base row also answers -1 and does not
        // throw.
        int base, card, shopItem;
    } cases[] = {{101, 116, 5}, {101, 115, 4}, {102, 501, 31}, {102, 502, -1}, {101, 999, -1}, {555, 115, -1}};
    for (const auto& c : cases) EXPECT_EQ(ShopItemOfSpecialCard(c.base, c.card), c.shopItem) << c.base << "/" << c.card;
}

TEST_F(CardTablesTest, LanguageSwitchReachesSlotNamesOnlyThroughTextAccessors) {
    WriteSheet("tabledata/58_CardSpecial", Sheet(40, {Special(101, {"1", "710", "3", "711"}, {})}));
    WriteSheet("tabledata/64_CardSlotSpecial",
               Sheet(13, {SheetRow(102, 13).Set(1, 710).Set(2, 102).Run(3, {"103", "-1", "104"}).Line(),
                          SheetRow(103, 13).Set(1, 711).Set(2, 103).Line()}));
    EXPECT_EQ(TableCardSlotSpecial::GetSpecialSlotNameText(102), "slot-ko");
    EXPECT_EQ(TableCardSpecial::GetSpecialSlotNameTextByOrder(101, 1), "fusion-ko");
    StringTableLoader::instance().ChangeLocalizeNation(LocalizingNations::ENG);
    // A plain accessor comes first after the switch to show that it leaves the table in Korean;
    // with a text accessor first, the KOR check below would fail.
    EXPECT_EQ(TableCardSpecial::GetBaseCardIndex(101), 101);
    EXPECT_EQ(TableCardSpecial::localizedTableKeyNations(), LocalizingNations::KOR) << "plain accessors never reload";
    EXPECT_THAT(TableCardSpecial::GetSpecialSlotNameTextList(101), ElementsAre("slot-en", "fusion-en"));
    EXPECT_EQ(TableCardSlotSpecial::GetSpecialSlotNameText(102), "slot-en");
    EXPECT_THAT(TableCardSlotSpecial::GetSpecialUnitLinkList(102), ElementsAre(103, 104));
    EXPECT_TRUE(TableCardSlotSpecial::GetSpecialUnitLinkList(103).empty());
}

TEST_F(CardTablesTest, UpgradeCostListsAndFormationPositions) {
    SheetRow cost(3, 35);
    // Cells 1 to 4 are single values and the costs start at cell 5, so position 0 is the step from
    // level 1 to 2. Experience is a separate list from cell 20.
    cost.Run(1, {"3", "13", "50", "20", "100", "200", "400"}).Run(20, {"5", "10"});
    WriteSheet("tabledata/53_CardUpgradeCost", Sheet(35, {cost.Line()}));
    EXPECT_EQ(TableCardUpgradeCost::GetRarity(3), CardRarity::Unique);
    EXPECT_EQ(TableCardUpgradeCost::GetMaxLevel(3), 13);
    EXPECT_EQ(TableCardUpgradeCost::GetMaxCardValueExcessReturnGold(3), 20);
    EXPECT_EQ(TableCardUpgradeCost::GetNextUpgradeCostByOrder(3, 2), 400) << "level 3 to 4";
    EXPECT_THAT(TableCardUpgradeCost::GetUpgradeEXPList(3), ElementsAre(5, 10));
    EXPECT_THROW(TableCardUpgradeCost::GetNextUpgradeCostByOrder(3, 3), std::out_of_range);

    // Pair 3 empty: units 3 onward take the later pairs; "-1.0" is an offset, "-1" no cell.
    SheetRow formation(5, 25);
    formation.Run(1, {"0", "0", "-1.0", "1", "1.5", "-0.5", "-1", "-1", "2", "-1.0"});
    SheetRow shortDepths(2, 25);  // a second x without its z: no second point
    shortDepths.Run(1, {"0.5", "0.25", "1.5", "-1"});
    WriteSheet("tabledata/57_CardLobbyFormation", Sheet(25, {formation.Line(), shortDepths.Line()}));
    EXPECT_THAT(TableCardLobbyFormation::GetUnitFormationXList(5), ElementsAre(0.f, -1.f, 1.5f, 2.f));
    const auto lobby = LobbyFormationPositions();
    ASSERT_EQ(lobby.size(), 2u);
    // A position takes x from the x list and uses the z offset for both y and z, so (0.5, 0.25)
    // becomes (0.5, 0.25, 0.25). The map is keyed by the row number.
    EXPECT_EQ(lobby.at(2), (std::vector<engine::Vec3>{{0.5f, 0.25f, 0.25f}}));
    const auto& positions = lobby.at(5);
    ASSERT_EQ(positions.size(), 4u);
    // Position 3 comes from the fifth pair of cells, (2, -1.0), because the empty fourth pair was
    // dropped from both lists.
    EXPECT_FLOAT_EQ(positions[3].x, 2.f);
    EXPECT_FLOAT_EQ(positions[3].y, -1.f);
    EXPECT_FLOAT_EQ(positions[3].z, -1.f);
    EXPECT_FLOAT_EQ(positions[1].z, 1.f);
}

}  // namespace
