/*
 * Checks how two cards are ordered, first with the comparer alone and then through the sort button
 * built from a JSON layout. The comparer tests read just the sign of the result: negative puts the
 * first card ahead. The button tests register card lists by pointer, set a criterion and a
 * direction, and then click; the button reorders the registered lists in place and runs the click
 * action, which counts into a shared counter. Table rows come from the fixture's data directory,
 * so a test that edits rows does so before it compares.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/deck/SortCardData.h"
#include "cards/deck/SortCardDataButton.h"
#include "engine/ui/Controls.h"
#include "state/KingdomCardData.h"
#include "widgets/SelectionWidgets.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;

class SortCardDataTest : public CardsFixture {
protected:
    // A fresh comparer is made for each call, so no criterion or direction carries over from one
    // expectation to the next.
    int Compare(CardSortingType type, bool orderBy, const CardData& x, const CardData& y) {
        SortCardData sort;
        sort.SetCardSortingType(type);
        sort.SetOrderBy(orderBy);
        return sort.Compare(x, y);
    }
};

// Card numbers are 5 and 9 while the table numbers run the other way (102 and 101), so the sign
// shows that the card number breaks the tie. Both argument orders and both directions are tried: 5
// comes before 9 even when the main order is reversed.
TEST_F(SortCardDataTest, EqualRaritySortsByCardNumberInBothDirections) {
    auto low = Card(5, 102);
    auto high = Card(9, 101);
    for (bool orderBy : {true, false}) {
        EXPECT_LT(Compare(CardSortingType::kSortByRarity, orderBy, *low, *high), 0);
        EXPECT_GT(Compare(CardSortingType::kSortByRarity, orderBy, *high, *low), 0);
    }
}

// Two walkers with card numbers 9 and 1 compare as 0, so this criterion leaves their relative
// order open. Against the flyer the walker comes first in either direction.
TEST_F(SortCardDataTest, TypeTiesFallToTheFirstUnitsFlyingType) {
    auto walker = Card(9, 101);
    auto otherWalker = Card(1, 102);
    auto flyer = Card(2, 104);
    EXPECT_EQ(Compare(CardSortingType::kSortByType, true, *walker, *otherWalker), 0) << "card numbers do not count";
    EXPECT_LT(Compare(CardSortingType::kSortByType, true, *walker, *flyer), 0);
    EXPECT_LT(Compare(CardSortingType::kSortByType, false, *walker, *flyer), 0) << "tie-break ignores the direction";
}

// The cards are numbered 9 and 1, so a positive result means the tie went to the card number. The
// value 42 has no case of its own and takes the same path as kCount, again regardless of
// direction.
TEST_F(SortCardDataTest, NoneComparesEqualAndValuesFromCountUpTieOnCardNumber) {
    auto cheap = Card(9, 101);
    auto dear = Card(1, 114);
    EXPECT_EQ(Compare(CardSortingType::kNone, true, *cheap, *dear), 0);
    EXPECT_GT(Compare(CardSortingType::kCount, true, *cheap, *dear), 0);
    EXPECT_GT(Compare(static_cast<CardSortingType>(42), false, *cheap, *dear), 0);
}

// The raw levels, 5 against 4, would put the normal card first in descending order. The shown
// levels, 5 against 6, put it second, hence the positive sign.
TEST_F(SortCardDataTest, LevelUsesTheDisplayedLevel) {
    // Normal level 5 shows 5; Rare (start level 2) level 4 shows 6.
    auto normal = Card(1, 101, 5);
    auto rare = Card(2, 103, 4);
    EXPECT_GT(Compare(CardSortingType::kSortByLevel, true, *normal, *rare), 0);
}

TEST_F(SortCardDataTest, UnsetDirectionCountsAsDescending) {
    SortCardData sort;
    sort.SetCardSortingType(CardSortingType::kSortByMana);
    // Card 114 costs more mana than 101, so a negative result means the dearer card leads. The
    // temporary cards live until the end of the full expression, which covers the comparison.
    EXPECT_LT(sort.Compare(*Card(1, 114), *Card(2, 101)), 0);
}

// A card the table does not know, or whose first unit has no row, would
// throw out of the comparer in the middle of a sort and could drop a card
// from the list; it sorts with a key of 0 and as neither ground nor flying.
TEST_F(SortCardDataTest, CardsWithMissingRowsSortWithoutLosingAnyCard) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/51_Card.txt", text));
    // Searching for the newline, the key and the tab together matches 101 only as a whole first
    // column, not as a number further along a row. The +1 then skips the newline.
    std::string row = text.substr(text.find("\n101\t") + 1);
    row = row.substr(0, row.find('\n'));
    row.replace(0, 3, "199");
    AppendRow("tabledata/51_Card", row);
    EditRow("tabledata/51_Card", 199, {{10, "-1"}, {17, "9999"}});

    for (CardSortingType type : {CardSortingType::kSortByType, CardSortingType::kSortByMana}) {
        // Two different gaps are mixed with two complete cards: 199 has a card row but no unit
        // row, and 998 has no card row at all.
        std::vector<std::shared_ptr<CardData>> cards = {Card(1, 104), Card(2, 199), Card(3, 998), Card(4, 101)};
        SortCardData sort;
        sort.SetCardSortingType(type);
        std::sort(cards.begin(), cards.end(), [&](const auto& x, const auto& y) { return sort.Compare(*x, *y) < 0; });
        std::vector<uint64_t> numbers;
        for (auto& card : cards) numbers.push_back(card->cardNo());
        // Sorting the numbers again removes the order from the check: what matters here is that
        // the four cards survive std::sort, not where they end up.
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, (std::vector<uint64_t>{1, 2, 3, 4}));
    }
    EXPECT_LT(Compare(CardSortingType::kSortByType, true, *Card(2, 199), *Card(4, 101)), 0)
        << "same summon type; the missing unit moves as neither, before the walker";
    EXPECT_LT(Compare(CardSortingType::kSortByMana, false, *Card(3, 998), *Card(4, 101)), 0) << "no row: mana 0";
}

// Row is the item that choiceListItem points to, by a path from the root. It starts inactive, so
// it does not count as an offered choice itself.
constexpr const char* kSortLayout = R"({"name":"Sort","components":[{"type":"SortCardDataButton"}],"children":[
  {"name":"1_Choice","children":[{"name":"List","components":[{"type":"ChoiceList","choiceListItem":"1_Choice/List/Row"}],
    "children":[
      {"name":"Row","active":false,"components":[{"type":"ChoiceListItem"}],"children":[
          {"name":"0_Back","components":[{"type":"UIButton"},{"type":"UISprite"}]},
          {"name":"1_Label","components":[{"type":"UILabel"}]},
          {"name":"2_Selected"}]},
      {"name":"1_Value","components":[{"type":"UILabel"}]},
      {"name":"2_Open","components":[{"type":"UIButton"}],"children":[{"name":"1_Up"},{"name":"2_Down"}]},
      {"name":"10_Rows","components":[{"type":"UIGrid","arrangement":"Vertical","cellHeight":50}]}]}]},
  {"name":"11_Up","components":[{"type":"UIButton"}]},
  {"name":"12_Down","components":[{"type":"UIButton"}]}]})";

class SortCardDataButtonTest : public CardsFixture {
protected:
    SortCardDataButtonTest() {
        root = Build(kSortLayout);
        button = root->GetComponent<SortCardDataButton>();
        // The action stands in for the owner's redraw: a rise in the counter means the button
        // reported a change.
        button->SetSortButtonClickAction([this] { ++clicks; });
    }
    std::vector<int> TableNos(const SortCardDataButton::CardDataList& list) const {
        std::vector<int> out;
        for (auto& card : list) out.push_back(card->tableNo());
        return out;
    }
    engine::GameObject* Up() const { return root->Find("11_Up"); }
    engine::GameObject* Down() const { return root->Find("12_Down"); }
    ChoiceList* Choice() const { return root->Find("1_Choice/List")->GetComponent<ChoiceList>(); }
    std::vector<int> OfferedValues() const {
        std::vector<int> values;
        for (auto& row : Choice()->choiceListItemList())
            if (row->gameObject().activeSelf()) values.push_back(row->itemValue());
        return values;
    }

    engine::GameObject* root;
    SortCardDataButton* button;
    int clicks = 0;
};

// Up is the button shown while the order is descending, and clicking it switches to ascending. The
// mana order goes 114, 105, 101, then reversed, then back, with one notification for each real
// flip.
TEST_F(SortCardDataButtonTest, DirectionButtonsFlipTheManaOrderAndOnlyOneShows) {
    button->Initialize(SortCardDataButton::SortCardDataButtonType::kNormal, CardSortingType::kSortByMana, true);
    // The button keeps the address of this vector and sorts it in place, so the vector has to stay
    // alive and unmoved while the button may still sort.
    SortCardDataButton::CardDataList cards = {Card(1, 105), Card(2, 101), Card(3, 114)};
    button->AddCardDataList(&cards);
    button->SortAllCardDataList();
    EXPECT_EQ(TableNos(cards), (std::vector<int>{114, 105, 101}));
    EXPECT_TRUE(Up()->activeSelf());
    EXPECT_FALSE(Down()->activeSelf());

    Down()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(clicks, 0) << "the hidden direction's action does nothing";

    Up()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(TableNos(cards), (std::vector<int>{101, 105, 114}));
    EXPECT_FALSE(button->isOrderBy());
    EXPECT_FALSE(Up()->activeSelf());
    EXPECT_TRUE(Down()->activeSelf());
    EXPECT_EQ(clicks, 1);

    button->DownButtonClick();
    EXPECT_EQ(TableNos(cards), (std::vector<int>{114, 105, 101}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(SortCardDataButtonTest, ChoiceSetsOfferTheirCriteriaInOrder) {
    struct Case {
        SortCardDataButton::SortCardDataButtonType type;
        std::vector<int> values;
    };
    // A new layout is built for each case, so rows left from a longer set cannot show up in a
    // shorter one. Kingdom adds value 7 to the normal set, and value 3 is the rarity criterion
    // passed in.
    for (const Case& c : {Case{SortCardDataButton::SortCardDataButtonType::kNormal, {3, 1, 2, 4, 5}},
                          Case{SortCardDataButton::SortCardDataButtonType::kKingdom, {3, 1, 2, 4, 5, 7}},
                          Case{SortCardDataButton::SortCardDataButtonType::kWave, {3, 2, 5}}}) {
        auto* other = Build(kSortLayout)->GetComponent<SortCardDataButton>();
        other->Initialize(c.type, CardSortingType::kSortByRarity, true);
        auto* list = other->gameObject().Find("1_Choice/List")->GetComponent<ChoiceList>();
        std::vector<int> values;
        for (auto& row : list->choiceListItemList())
            if (row->gameObject().activeSelf()) values.push_back(row->itemValue());
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(list->currentValue(), 3);
    }
}

TEST_F(SortCardDataButtonTest, ChoosingACriterionResortsEveryListAndRedraws) {
    button->Initialize(SortCardDataButton::SortCardDataButtonType::kKingdom, CardSortingType::kSortByRarity, true);
    SortCardDataButton::CardDataList first = {Card(1, 101), Card(2, 114)};
    SortCardDataButton::CardDataList kingdom = {Card(3, 114), std::make_shared<KingdomCardData>(101, 1, 0, 12)};
    button->AddCardDataList(&first);
    button->AddCardDataList(&kingdom);

    Choice()->ListButtonClick();
    // The kingdom set is 3, 1, 2, 4, 5, 7, so index 5 is the row with value 7. The list has to be
    // opened first for its rows to be clicked.
    root->Find("1_Choice/List/10_Rows")->children()[5]->Find("0_Back")->GetComponent<engine::UIButton>()->OnPointerClick();

    EXPECT_EQ(button->currentCardSortingType(), CardSortingType::kSortByKingdomCardLike);
    EXPECT_EQ(Choice()->currentValue(), 7);
    EXPECT_EQ(TableNos(first), (std::vector<int>{101, 114})) << "no likes: card number decides";
    EXPECT_EQ(TableNos(kingdom), (std::vector<int>{101, 114})) << "the liked kingdom card first";
    EXPECT_EQ(clicks, 1);
}

TEST_F(SortCardDataButtonTest, InvalidChoicesAndMissingListsAreLoggedAndChangeNothing) {
    button->Initialize(SortCardDataButton::SortCardDataButtonType::kNormal, CardSortingType::kSortByMana, true);
    // 0, 8 and -1 lie outside the offered values; they are logged, the criterion stays on mana and
    // the click action does not run.
    for (int value : {0, 8, -1}) button->SortButtonClick(value);
    EXPECT_TRUE(log.Contains("[SortCardDataButton] SortButtonClick, selectedValue is not correct value."));
    EXPECT_EQ(button->currentCardSortingType(), CardSortingType::kSortByMana);
    EXPECT_EQ(clicks, 0);

    SortCardDataButton::CardDataList cards = {Card(1, 101), Card(2, 114)};
    // The null list is stored at index 0, not dropped, so the later sort meets it first and stops.
    // Descending mana would have put 114 ahead of 101; the unchanged order shows that the second
    // list was not reached.
    button->AddCardDataList(nullptr);
    button->AddCardDataList(&cards);
    button->SortAllCardDataList();
    EXPECT_TRUE(log.Contains("[SortCardDataButton] SortAllCardDataList, _cardDataList[0] is null"));
    EXPECT_EQ(TableNos(cards), (std::vector<int>{101, 114})) << "sorting stopped at the missing list";
}

}  // namespace
