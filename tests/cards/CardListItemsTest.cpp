/*
 * Fills a scrolling card list from hand-written entries and checks what the player would see and
 * what the owner of the list hears. The fixture builds the list once and routes its two callbacks
 * into `selected` and `bought`, while refusals land in the inherited `toasts`. Each list test then
 * calls SetData, which sorts the caller's entries, creates the items and selects the first one
 * before any click happens. Expectations on `selected` therefore have to allow for that automatic
 * selection.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/specials/CardListItems.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "shop/ShopComponents.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItemPack.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;
using State = CardListItem::CardListItemState;
using Entry = CardListItemScrollParent::CardListItemSettingData;

// The smallest list the component can work with: a scroll view holding a vertical grid with 110
// units per row, and one tweened object for each arrow. The tests look objects up by these names
// and nesting, so renaming a node here breaks the paths they use.
constexpr const char* kListLayout = R"({"name":"List","components":[{"type":"CardListItemScrollParent"}],"children":[
    {"name":"1_Scroll","components":[{"type":"UIPanel"},{"type":"UIScrollView"}],"children":[
      {"name":"Grid","components":[{"type":"UIGrid","arrangement":"Vertical","cellHeight":110}]}]},
    {"name":"2_Arrows","children":[{"name":"1_Up","components":[{"type":"TweenPosition"}]},
                                   {"name":"2_Down","components":[{"type":"TweenPosition"}]}]}]})";

// Sample cards are all of special rarity Normal; card 105 is made Limited.
class CardListItemsTest : public CardsFixture {
protected:
    // The sheet edit and the layout copy come before the list is built and filled, so that both
    // are in place when the tables and the item template are read. The shop components are
    // registered because a list item carries the shop's price widget.
    CardListItemsTest() {
        RegisterShopComponents();
        CopyRepositoryLayout("ListItem/CardListItem");
        // Cell indexes count from zero with the row number in cell 0, so this sets cell 12, the
        // special rarity, to the value for Limited.
        EditRow("tabledata/51_Card", 105, {{12, "3"}});
        root = Build(kListLayout);
        list = root->GetComponent<CardListItemScrollParent>();
        list->Initilaize();
        // A null row is recorded as 0, which no sample card uses. An expectation of {0} therefore
        // means that the callback ran and reported no selection, as opposed to never having run.
        list->SetCardListItemSelectAction([this](const TableCardData* row) { selected.push_back(row ? row->no() : 0); });
        list->SetPurchaseAction([this](const TableShopItemPackData* pack) { bought.push_back(pack->no()); });
        // Any pack will do, because the tests that use it look at whether an entry has a pack and
        // at the pack's number. The pointer refers to a row the table sheet owns.
        pack = TableShopItemPack::GetSheet().begin()->second.get();
    }
    std::vector<engine::GameObject*> Items() const { return root->Find("1_Scroll/Grid")->children(); }
    // Finds the visible item for a card. Inactive objects are skipped before their card row is
    // read, since a hidden item may have no row to read. Returns null when no visible item
    // matches, and most callers dereference the result directly.
    CardListItem* ItemOf(int tableNo) const {
        for (auto* object : Items())
            if (auto* item = object->GetComponent<CardListItem>();
                item && object->activeSelf() && item->cardTableData()->no() == tableNo)
                return item;
        return nullptr;
    }
    // Reads the part's own active flag and ignores its parents, so a part can count as shown
    // inside a hidden item.
    static bool Shown(CardListItem* item, const char* part) { return item->gameObject().Find(part)->activeSelf(); }

    engine::GameObject* root;
    CardListItemScrollParent* list;
    const TableShopItemPackData* pack;
    std::vector<int> selected;
    std::vector<int> bought;
};

// The ascending sort keys explain the order: 105 is Limited and gets 105 - 10,000,000, 102 and 104
// get -99,898 and -99,896, and the owned 101 gets 101 - 100,000 + 100,000,000, which puts it last.
TEST_F(CardListItemsTest, SortsLimitedFirstAndOwnedLastAndSelectsTheFirst) {
    std::vector<Entry> entries = {{TableCard::GetData(101), nullptr, State::kAlreadyHas},
                                  {TableCard::GetData(104), nullptr, State::kNormal},
                                  {TableCard::GetData(105), nullptr, State::kNormal},
                                  {TableCard::GetData(102), nullptr, State::kNormal}};
    // SetData sorts the caller's vector in place, which is why the order can be read back from
    // `entries` afterwards.
    list->SetData(&entries, true);
    std::vector<int> order;
    for (auto& entry : entries) order.push_back(entry.cardTableData->no());
    EXPECT_EQ(order, (std::vector<int>{105, 102, 104, 101}));
    EXPECT_EQ(selected, std::vector<int>{105});
    EXPECT_TRUE(toasts.empty()) << "filling selects without a message";

    // With the flag off, 100,000,000 is subtracted for an owned entry instead of added. Card 101
    // drops to -100,099,899, below even the Limited card's -9,999,895.
    list->SetData(&entries, false);
    EXPECT_EQ(entries.front().cardTableData->no(), 101) << "owned first";
}

// The rarity steps are far larger than the card numbers, so a number orders cards within one
// rarity and cannot lift a card into another. The ownership step is larger again and outweighs
// every rarity.
TEST_F(CardListItemsTest, TheSortKeyGroupsByRarityThenNumberAndMovesOwnedEntriesToOneEnd) {
    struct Case {
        SpecialRarityType rarity;
        bool owned;
        bool ownedToBottom;
        int key;
    };
    for (const Case& c : {Case{SpecialRarityType::NONE, false, true, 105},
                          Case{SpecialRarityType::Normal, false, true, 105 - 100'000},
                          Case{SpecialRarityType::Special, false, true, 105 - 1'000'000},
                          Case{SpecialRarityType::Limited, false, true, 105 - 10'000'000},
                          Case{SpecialRarityType::Limited, true, true, 105 - 10'000'000 + 100'000'000},
                          Case{SpecialRarityType::Normal, true, false, 105 - 100'000 - 100'000'000},
                          Case{SpecialRarityType::NONE, false, false, 105}}) {
        // The two flags add at most 3 to ten times the rarity, so the traced number identifies the
        // case.
        SCOPED_TRACE(static_cast<int>(c.rarity) * 10 + c.owned * 2 + c.ownedToBottom);
        std::vector<Entry> none;
        // GetSortingKey takes no argument for the direction. It uses the one given to the latest
        // SetData, so an empty list is set first just to store the flag.
        list->SetData(&none, c.ownedToBottom);
        EXPECT_EQ(list->GetSortingKey(105, c.rarity, c.owned), c.key);
    }
}

// An item draws its card's icon, name and additional stat; the stat line shows
// only for a card with an additional stat.
TEST_F(CardListItemsTest, AnItemDrawsItsIconNameAndAdditionalStat) {
    // An empty file is enough here: the test needs a texture that loads and can be compared by
    // identity, not its pixels.
    dataDir().Write("texturespecial/special_icon_card_archer.png", "");
    // Cell 13 chooses the stat and cell 14 is a percentage of the base value, drawn as its
    // distance from 100: 120 becomes "+ 20%" and 90 becomes "- 10%". Card 104 keeps its sample
    // cells and has no additional stat.
    EditRow("tabledata/51_Card", 102, {{13, "1"}, {14, "120"}});
    EditRow("tabledata/51_Card", 103, {{13, "3"}, {14, "90"}});
    std::vector<Entry> entries = {{TableCard::GetData(102), nullptr, State::kNormal},
                                  {TableCard::GetData(103), nullptr, State::kNormal},
                                  {TableCard::GetData(104), nullptr, State::kNormal}};
    list->SetData(&entries, true);
    CardListItem* archer = ItemOf(102);
    const auto icon = ResourceLoader::LoadResource<engine::Texture>("texturespecial/special_icon_card_archer", true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(archer->gameObject().Find("1_Icon")->GetComponent<engine::UITexture>()->mainTexture, icon);
    EXPECT_EQ(archer->gameObject().Find("2_CardInfo/1_Name")->GetComponent<engine::UILabel>()->text(),
              TableCard::GetData(102)->nameText());
    struct Case {
        int card;
        bool statShown;
        const char* sprite;
        const char* text;
    };
    for (const Case& c : {Case{102, true, "hit_points_icon", "+ 20%"}, Case{103, true, "building_damage_icon", "- 10%"},
                          Case{104, false, nullptr, nullptr}}) {
        SCOPED_TRACE(c.card);
        engine::GameObject& stat = *ItemOf(c.card)->gameObject().Find("2_CardInfo/2_AdditionalStat");
        EXPECT_EQ(stat.activeSelf(), c.statShown);
        // The hidden case has null expectations, so it must stop before they are compared with the
        // widgets.
        if (!c.statShown) continue;
        EXPECT_EQ(stat.Find("1_Icon")->GetComponent<engine::UISprite>()->spriteName, c.sprite);
        EXPECT_EQ(stat.Find("2_Value")->GetComponent<engine::UILabel>()->text(), c.text);
    }
}

// A click moves the selection: the old item loses its mark, the new one
// gains it, and the owner hears the new card.
TEST_F(CardListItemsTest, ChoosingAnItemMovesTheSelectionMark) {
    std::vector<Entry> entries = {{TableCard::GetData(101), nullptr, State::kNormal},
                                  {TableCard::GetData(102), nullptr, State::kNormal}};
    list->SetData(&entries, true);
    CardListItem* first = ItemOf(101);
    CardListItem* second = ItemOf(102);
    // The fill has already selected the first item, so the click below really moves a selection
    // instead of making the first one.
    ASSERT_EQ(list->currentCardListItem(), first);
    EXPECT_TRUE(Shown(first, "4_Selected"));
    EXPECT_FALSE(Shown(second, "4_Selected"));
    second->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(list->currentCardListItem(), second);
    EXPECT_EQ(list->currentCardTableData(), TableCard::GetData(102));
    EXPECT_FALSE(Shown(first, "4_Selected"));
    EXPECT_TRUE(Shown(second, "4_Selected"));
    // The 101 comes from the fill and the 102 from the click. Clearing the old mark does not
    // report anything to the owner.
    EXPECT_EQ(selected, (std::vector<int>{101, 102}));
}

// The five entries cross ownership with having a pack. An owned card with a pack is disabled and
// loses its purchase button, a card that is neither owned nor for sale is disabled too, and an
// owned card without a pack stays enabled.
TEST_F(CardListItemsTest, OwnedAndBaselessEntriesRefuseWithTheirToasts) {
    std::vector<Entry> entries = {{TableCard::GetData(101), pack, State::kAlreadyHas},
                                  {TableCard::GetData(102), pack, State::kNoBaseCard},
                                  {TableCard::GetData(103), nullptr, State::kNormal},
                                  {TableCard::GetData(104), nullptr, State::kAlreadyHas},
                                  {TableCard::GetData(106), pack, State::kNormal}};
    list->SetData(&entries, true);
    CardListItem* owned = ItemOf(101);
    EXPECT_TRUE(Shown(owned, "5_Disable"));
    EXPECT_FALSE(Shown(owned, "10_Purchase"));
    EXPECT_TRUE(Shown(ItemOf(103), "5_Disable")) << "not owned and not for sale";
    EXPECT_FALSE(Shown(ItemOf(104), "5_Disable"));

    CardListItem* baseless = ItemOf(102);
    EXPECT_TRUE(Shown(baseless, "10_Purchase"));
    // The button is visible on an entry whose base card the player lacks, but pressing it gives a
    // toast and never reaches the purchase callback.
    baseless->PurchaseButtonClick();
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(toasts, std::vector<std::string>{TableUIString::GetUIString(1177)});

    // Clicking an owned entry gives a toast and still selects it. Card 101 sorts behind the
    // entries that are not owned, so its number at the end of `selected` comes from this click and
    // not from the fill.
    owned->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(toasts.back(), TableUIString::GetUIString(959));
    EXPECT_EQ(selected.back(), 101);

    ItemOf(106)->PurchaseButtonClick();
    EXPECT_EQ(bought, std::vector<int>{pack->no()});
}

// An empty list still reports its selection, with a null row, so the owner can clear what it
// displayed. A null list is a separate case that ends in an Info line.
TEST_F(CardListItemsTest, AnEmptyListSelectsNothing) {
    std::vector<Entry> entries;
    list->SetData(&entries, true);
    EXPECT_EQ(selected, std::vector<int>{0});
    list->SetData(nullptr, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[CardListItemScrollParent] SetData, cardTableDataList is null"));
}

TEST_F(CardListItemsTest, AnItemTemplateWithoutItsComponentLeavesTheListEmptyWithoutACrash) {
    // Replaces the layout the constructor copied. This has to happen before SetData, which is
    // where the items are created from it.
    dataDir().Write("ListItem/CardListItem.json", R"({"name":"CardListItem"})");
    std::vector<Entry> entries = {{TableCard::GetData(101), nullptr, State::kNormal},
                                  {TableCard::GetData(102), nullptr, State::kNormal}};
    list->SetData(&entries, true);
    EXPECT_EQ(selected, std::vector<int>{0});
    // Both entries are valid, yet no item could be made from the template, so the list ends in the
    // same state as an empty one.
    EXPECT_EQ(list->currentCardListItem(), nullptr);
}

TEST_F(CardListItemsTest, ArrowsOfAListWithoutItsScrollViewAreStillDrawnByTheRule) {
    engine::GameObject* arrowsOnly = Build(R"({"name":"List","children":[{"name":"2_Arrows","children":[
        {"name":"1_Up","components":[{"type":"TweenPosition"}]},{"name":"2_Down","components":[{"type":"TweenPosition"}]}]}]})");
    // ScrollListParts is used directly here, without the list component, on a tree that has arrows
    // but no 1_Scroll node.
    ScrollListParts parts;
    parts.Find(arrowsOnly);
    parts.UpdateArrows();
    EXPECT_FALSE(arrowsOnly->Find("2_Arrows/1_Up")->activeSelf()) << "nothing to scroll: no arrow";
    EXPECT_FALSE(arrowsOnly->Find("2_Arrows/2_Down")->activeSelf());
}

TEST_F(CardListItemsTest, AnItemWithoutACardRowIsAPlainLogLineAndHidden) {
    std::vector<Entry> entries = {{TableCard::GetData(101), nullptr, State::kNormal}};
    list->SetData(&entries, true);
    CardListItem* item = ItemOf(101);
    ASSERT_NE(item, nullptr);
    // The item was drawn normally first, so its being inactive afterwards is the effect of the
    // null row.
    item->SetData(nullptr);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[CardListItem] SetData, _cardTableData is null"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "[CardListItem]"));
}

TEST_F(CardListItemsTest, AnEntryForSaleShowsItsPriceInTheShopsPriceWidget) {
    const TableShopItemPackData* gold = nullptr;
    // The loop does not stop at the first match, so the last gold pack with a positive price is
    // used. If the sheet has none, the assertion below ends the test before the null pointer is
    // used.
    for (const auto& [no, row] : TableShopItemPack::GetSheet())
        if (row->wealthType() == WealthType::Gold && row->wealthValue() > 0) gold = row.get();
    ASSERT_NE(gold, nullptr);
    std::vector<Entry> entries = {{TableCard::GetData(106), gold, State::kNormal}};
    list->SetData(&entries, true);
    engine::GameObject& button = *ItemOf(106)->gameObject().Find("10_Purchase");
    EXPECT_EQ(button.Find("2_Value")->GetComponent<engine::UILabel>()->text(),
              Util::GetPriceStringFromValue(static_cast<int32_t>(gold->wealthValue())));
    EXPECT_EQ(button.Find("1_Icon")->GetComponent<engine::UISprite>()->spriteName, "gold_icon");
}

TEST_F(CardListItemsTest, ReleasingADragOfTheListRedrawsItsArrows) {
    std::vector<Entry> entries = {{TableCard::GetData(101), nullptr, State::kNormal}};
    list->SetData(&entries, true);
    engine::GameObject* up = root->Find("2_Arrows/1_Up");
    // The arrow is switched on by hand after the fill. Otherwise it would already be hidden and
    // the final check would pass without the release doing anything.
    up->SetActive(true);
    auto* scroll = root->Find("1_Scroll")->GetComponent<engine::UIScrollView>();
    // Press, drag and release go in this order because the redraw is tied to letting go of a drag.
    scroll->Press(true);
    scroll->Drag({0, 5});
    scroll->Press(false);
    EXPECT_FALSE(up->activeSelf()) << "the short list wants no arrow";
}

}  // namespace
