/*
 * Opens the recommended deck popup over small deck sheets and checks the deck shown, its average
 * cost, its unit-type counts and the stepping between worlds. OpenPopupOver rewrites the sheet,
 * rebuilds the layer and opens the popup; SetData, the arrows and the deck buttons then choose a
 * world by its position and a deck within it. Helpers read the result back from the popup's items
 * or from the labels in the layout. The later tests remove rows, components or whole layout parts
 * first, to show what the popup still displays without them.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CardsFixture.h"
#include "cards/deck/DeckButtons.h"
#include "cards/placement/RecommendedDeckPopup.h"
#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/enums/LadderTier.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "widgets/InGameCard.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;

// World 1 holds two decks, listed after world 2's in sort order; world 2's
// single deck names a card without a row.
constexpr const char* kDecks =
    "no\tworld\tsortNumber\tcardTableNo1\tcardTableNo2\tcardTableNo3\tcardTableNo4\tcardTableNo5\tcardTableNo6\t"
    "cardTableNo7\tcardTableNo8\n"
    "1\t1\t2\t101\t103\t-1\t-1\t-1\t-1\t-1\t-1\n"
    "2\t2\t1\t109\t999\t-1\t-1\t-1\t-1\t-1\t-1\n"
    "3\t1\t1\t101\t102\t103\t107\t106\t105\t104\t109\n";

// The constructor already opens the popup over kDecks, so a test needing other decks or an altered
// layout calls OpenPopupOver again.
class RecommendedDeckPopupTest : public CardsFixture {
protected:
    // The layouts are copied before the popup is built, since building the layer reads them.
    RecommendedDeckPopupTest() {
        for (const char* layout : {"UIUnitCard/SummonCard", "UIComponentPrefab/CardInfoGauge",
                                   "UIComponentPrefab/CardRankGauge", "ListItem/DeckTypeButton",
                                   "ListItem/RecommendedDeckUnitTypeItem", "UIPrefab/RecommendedDeckPopup"})
            CopyRepositoryLayout(layout);
        popup = OpenPopupOver(kDecks);
    }
    // Opens a popup built afresh over these decks.
    RecommendedDeckPopup* OpenPopupOver(const std::string& decks) {
        // The old views go first, so that the popup number leads to the newly built popup. The
        // sheet is then written and Reset called before the build, because opening already reads
        // the decks. The popup returned may be closed again: without decks it closes itself.
        PopupBase::DestroyAllView();
        WriteSheet("tabledata/63_RecommendedDeck", decks);
        Reset();
        layer = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"92_RecommendedDeckPopup","layout":"UIPrefab/RecommendedDeckPopup"}]})");
        PopupBase::InitializePopupBase(layer);
        auto* opened = PopupBase::GetPopup<RecommendedDeckPopup>(UIPopupNo::kRecommendedDeckPopup);
        opened->OpenPopup(true, false, false);
        return opened;
    }
    ~RecommendedDeckPopupTest() override { PopupBase::DestroyAllView(); }

    // Starts from layer, which OpenPopupOver replaces, so paths lead into the latest popup built.
    engine::GameObject* Part(const std::string& path) const { return layer->Find("92_RecommendedDeckPopup/" + path); }
    std::string Text(const std::string& path) const { return Part(path)->GetComponent<engine::UILabel>()->text(); }
    // One entry per card item, hidden ones included, so an index here is the card's slot in the
    // deck.
    std::vector<bool> ShownCards() const {
        std::vector<bool> shown;
        for (auto& item : popup->deckCardItems()) shown.push_back(item->gameObject().activeSelf());
        return shown;
    }
    // Lists the types in the order they were counted, which need not be their order on screen. The
    // popup keeps ownership of the items.
    std::vector<const RecommendedDeckUnitTypeItem*> ShownUnitTypes() const {
        std::vector<const RecommendedDeckUnitTypeItem*> shown;
        for (auto& item : popup->unitTypeItems())
            if (item->gameObject().activeSelf()) shown.push_back(item.get());
        return shown;
    }

    // layer is renewed inside OpenPopupOver, while popup takes whatever its caller assigns. Part
    // and Text go through the first, ShownCards and ShownUnitTypes through the second.
    engine::GameObject* layer;
    RecommendedDeckPopup* popup;
};

// World 1 owns rows 1 and 3 of kDecks. Row 3 has sort number 1 against 2 for row 1, so the deck of
// eight cards opens first. The order 0 is the world's position in the list, not its number.
TEST_F(RecommendedDeckPopupTest, OpensOnTheFirstWorldsLowestSortNumberWithTheDeckAtLevelTen) {
    EXPECT_EQ(popup->currentOrder(), 0);
    EXPECT_EQ(Text("2_WorldDescription/1_WorldName"), KROVUtil::GetTierName(LadderTier::Prologue));
    EXPECT_EQ(Text("2_WorldDescription/2_WorldNameShadow"), Text("2_WorldDescription/1_WorldName"));
    EXPECT_EQ(ShownCards(), std::vector<bool>(8, true));
    EXPECT_EQ(KROVUtil::GetCardUILevel(popup->deckCardItems()[2]->summonCard()->cardData().get()), 10) << "a Rare card";
    // 3, 3, 4, 4, 2, 5, 3, 4
    EXPECT_FLOAT_EQ(popup->currentDeckManaAverage(), 3.5f);
    EXPECT_EQ(Text("6_ManaAverage"), "3.5");
    const auto& buttons = popup->deckTypeButtons();
    // Two buttons for the two decks of world 1. The size is asserted because both are indexed
    // below.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(Part("1_DeckTypeButtonGrid")->childCount(), 2);
    EXPECT_EQ(buttons[0]->gameObject().Find("1_Label")->GetComponent<engine::UILabel>()->text(), "01");
    EXPECT_TRUE(buttons[0]->gameObject().Find("2_Selected")->activeSelf());
    EXPECT_FALSE(buttons[1]->gameObject().Find("2_Selected")->activeSelf());
    // The first world has nothing before it, while world 2 follows, so just one arrow shows.
    EXPECT_FALSE(Part("4_PrevWorld")->activeSelf());
    EXPECT_TRUE(Part("5_NextWorld")->activeSelf());
}

TEST_F(RecommendedDeckPopupTest, UnitTypesAreCountedMostFrequentFirstOnABackgroundWideEnoughForThem) {
    const auto shown = ShownUnitTypes();
    ASSERT_GE(shown.size(), 2u);
    // Each card counts towards one unit type, so the quantities add up to the number of cards.
    int total = 0;
    for (const auto* item : shown) total += item->quantity();
    EXPECT_EQ(total, 8) << "every card of the deck has units";
    // Named by cards minus count, so the grid's name order puts the largest count first.
    std::vector<std::string> names;
    for (const auto* item : shown) {
        names.push_back(item->gameObject().name());
        // A type with 4 cards gets a name starting with 4, one with a single card a name starting
        // with 7. With eight cards the difference stays a single digit, so comparing names as text
        // gives the right order.
        EXPECT_EQ(names.back().substr(0, 1), std::to_string(8 - item->quantity()));
    }
    const int width = Part("8_UnitTypeBackground")->GetComponent<engine::UISprite>()->width;
    // The first type takes 116 and each further one 78, so three types need 116 + 2 * 78 = 272.
    EXPECT_EQ(width, 116 + static_cast<int>(shown.size() - 1) * 78);
    popup->SetUnitTypeBackgroundSize(3);
    EXPECT_EQ(Part("8_UnitTypeBackground")->GetComponent<engine::UISprite>()->width, 272);
    // Without types the width stays at that of one instead of dropping to 116 - 78 = 38.
    popup->SetUnitTypeBackgroundSize(0);
    EXPECT_EQ(Part("8_UnitTypeBackground")->GetComponent<engine::UISprite>()->width, 116);
}

TEST_F(RecommendedDeckPopupTest, DeckButtonsRedrawOnlyForAnotherDeck) {
    const auto& buttons = popup->deckTypeButtons();
    buttons[0]->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FLOAT_EQ(popup->currentDeckManaAverage(), 3.5f) << "the selected deck stays";
    // The second deck averages (3 + 4) / 2 = 3.5, the same as the first, so only the shown cards
    // prove the change. Its six -1 cells are not counted in the divisor; otherwise the result
    // would be 7 / 8.
    buttons[1]->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FLOAT_EQ(popup->currentDeckManaAverage(), 3.5f) << "101 and 103 cost 3 and 4";
    EXPECT_EQ(ShownCards(), (std::vector<bool>{true, true, false, false, false, false, false, false}));
    EXPECT_TRUE(buttons[1]->gameObject().Find("2_Selected")->activeSelf());
}

TEST_F(RecommendedDeckPopupTest, TheArrowsStepWorldsToTheirFirstDeckAndACardWithoutARowStillDivides) {
    // Starts on the second deck, so that coming back to this world later can show that the choice
    // falls back to the first.
    popup->SetData(0, 1);
    Part("5_NextWorld")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(popup->currentOrder(), 1);
    EXPECT_EQ(ShownCards(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    // A card number without a row adds no cost but still counts in the divisor: 4 / 2 = 2.0, not
    // 4.0.
    EXPECT_EQ(Text("6_ManaAverage"), "2.0") << "card 109 costs 4, card 999 has no row";
    // World 2 has a single deck, yet both buttons remain in the list and under the grid; stepping
    // between worlds creates no new ones.
    EXPECT_EQ(popup->deckTypeButtons().size(), 2u) << "the buttons are reused";
    EXPECT_EQ(Part("1_DeckTypeButtonGrid")->childCount(), 2);
    EXPECT_FALSE(Part("5_NextWorld")->activeSelf());
    // Called directly because the arrow is hidden on the last world; the call must leave the
    // position where it is.
    popup->OnNextWorldButtonClick();
    EXPECT_EQ(popup->currentOrder(), 1);
    popup->OnPrevWorldButtonClick();
    EXPECT_EQ(popup->currentOrder(), 0);
    EXPECT_FLOAT_EQ(popup->currentDeckManaAverage(), 3.5f);
    EXPECT_TRUE(popup->deckTypeButtons()[0]->gameObject().Find("2_Selected")->activeSelf()) << "the world's first deck";
    // World -4 becomes 0, and deck 9 becomes 1, the last deck of that world.
    popup->SetData(-4, 9);
    EXPECT_EQ(popup->currentOrder(), 0) << "out-of-range choices are clamped";
    EXPECT_TRUE(popup->deckTypeButtons()[1]->gameObject().Find("2_Selected")->activeSelf());
}

// The card grid lays the items out itself, four to a row, and a hidden card keeps its place.
TEST_F(RecommendedDeckPopupTest, TheCardGridKeepsEachCardInItsPlaceAroundAHiddenOne) {
    auto* grid = Part("3_DeckCardGrid")->GetComponent<engine::UIGrid>();
    ASSERT_NE(grid, nullptr) << "the popup repositions the card grid";
    // World 2's deck shows one card, which leaves seven hidden items whose places can be checked.
    popup->SetData(1, 0);
    ASSERT_EQ(ShownCards(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    const auto& items = popup->deckCardItems();
    // Columns are 130 apart and rows 170, with the four columns centred on 0. Item 5 is column 1
    // of row 1: x = -195 + 130 = -65, y = -170.
    const std::vector<std::pair<float, float>> places = {{-195, 0},   {-65, 0},    {65, 0},    {195, 0},
                                                         {-195, -170}, {-65, -170}, {65, -170}, {195, -170}};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->gameObject().localPosition().x, places[i].first) << i;
        EXPECT_FLOAT_EQ(items[i]->gameObject().localPosition().y, places[i].second) << i;
    }
}

TEST_F(RecommendedDeckPopupTest, WorldsKeepTheOrderOfTheirFirstRows) {
    // Keeps the heading line of kDecks with its newline, so the rows appended below fit the same
    // columns.
    const std::string header = std::string(kDecks).substr(0, std::string(kDecks).find('\n') + 1);
    auto* shown = OpenPopupOver(header + "1\t2\t2\t101\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n" +
                                "2\t1\t5\t101\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n" +
                                "3\t2\t1\t101\t103\t-1\t-1\t-1\t-1\t-1\t-1\n");
    EXPECT_EQ(Text("2_WorldDescription/1_WorldName"), KROVUtil::GetTierName(static_cast<LadderTier>(2)))
        << "world 2 comes first in the file";
    // The average tells the two decks of world 2 apart: row 3 gives (3 + 4) / 2 = 3.5, while row
    // 1, with card 101 alone, would give 3.
    EXPECT_FLOAT_EQ(shown->currentDeckManaAverage(), 3.5f) << "its lowest sort number, row 3, comes first";
    shown->OnNextWorldButtonClick();
    EXPECT_EQ(Text("2_WorldDescription/1_WorldName"), KROVUtil::GetTierName(static_cast<LadderTier>(1)));
}

TEST_F(RecommendedDeckPopupTest, WithoutDecksItLogsAndCloses) {
    // A heading without rows is enough; the missing card columns don't matter as there is no row
    // to read them from.
    auto* empty = OpenPopupOver("no\tworld\tsortNumber\tcardTableNo1\n");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[RecommendedDeckPopup] OpenPopup, No data."));
    EXPECT_FALSE(empty->isOpen());
    // With no worlds there is no valid position to clamp to, so even 0, 0 must return without
    // indexing anything.
    empty->SetData(0, 0);
    EXPECT_FALSE(empty->isOpen()) << "no tier to clamp to: nothing to show";
    EXPECT_TRUE(empty->deckTypeButtons().empty());
}

// A deck row of only -1 cells has no card to divide by: it averages 0, not NaN.
TEST_F(RecommendedDeckPopupTest, ADeckListingNoCardAveragesZero) {
    const std::string header = std::string(kDecks).substr(0, std::string(kDecks).find('\n') + 1);
    popup = OpenPopupOver(header + "1\t1\t1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    EXPECT_FLOAT_EQ(popup->currentDeckManaAverage(), 0.f);
    // The label's number format writes no zero before the point, so an average of 0 reads ".0".
    EXPECT_EQ(Text("6_ManaAverage"), ".0");
    EXPECT_EQ(ShownCards(), std::vector<bool>(8, false));
}

TEST_F(RecommendedDeckPopupTest, ACardWhoseItemIsGoneStillCountsItsCostAndUnitType) {
    // Destroys the object of the first slot, which held card 101. Its cost and type must still
    // count, so the average stays 28 / 8 and the total 8. A slot the layout never had is treated
    // differently, as the test with six card items shows.
    engine().DestroyImmediate(&popup->deckCardItems()[0]->gameObject());
    popup->SetData(0, 0);
    EXPECT_FLOAT_EQ(popup->currentDeckManaAverage(), 3.5f);
    int total = 0;
    for (const auto* item : ShownUnitTypes()) total += item->quantity();
    EXPECT_EQ(total, 8);
}

// A unit-type layout without its component makes no item; the deck still shows.
TEST_F(RecommendedDeckPopupTest, AUnitTypeLayoutWithoutItsComponentShowsNoUnitTypes) {
    // Replaces the copied layout by a bare object, and must do so before the popup is rebuilt.
    dataDir().Write("ListItem/RecommendedDeckUnitTypeItem.json", R"({"name": "RecommendedDeckUnitTypeItem"})");
    auto* shown = OpenPopupOver(kDecks);
    EXPECT_TRUE(shown->isOpen());
    EXPECT_TRUE(shown->unitTypeItems().empty());
    EXPECT_EQ(Text("6_ManaAverage"), "3.5");
}

// A card grid with fewer items than the deck has cards shows the first cards only, and only they
// add their cost and unit type; the average still divides by every card number of the row.
TEST_F(RecommendedDeckPopupTest, ADeckLongerThanItsCardItemsShowsWhatFitsAndDividesByAllItsCards) {
    const std::string path = dataDir().path() + "/UIPrefab/RecommendedDeckPopup.json";
    std::string text;
    ASSERT_TRUE(engine::ReadFile(path, text));
    auto layout = nlohmann::json::parse(text);
    // Erases everything from the seventh card item on and leaves the rest of the layout alone, so
    // the labels and grids the checks read are still there.
    for (auto& child : layout["children"])
        if (child["name"] == "3_DeckCardGrid") child["children"].erase(child["children"].begin() + 6, child["children"].end());
    dataDir().Write("UIPrefab/RecommendedDeckPopup.json", layout.dump());
    popup = OpenPopupOver(kDecks);
    EXPECT_EQ(ShownCards(), std::vector<bool>(6, true));
    // 3, 3, 4, 4, 2, 5 of the eight cards
    EXPECT_FLOAT_EQ(popup->currentDeckManaAverage(), 21.f / 8);
    EXPECT_EQ(Text("6_ManaAverage"), "2.6");
    int counted = 0;
    for (const auto* item : ShownUnitTypes()) counted += item->quantity();
    EXPECT_EQ(counted, 6);
}

// The shipped unit-type grid sorts by name, so the largest count stands leftmost even when
// a rarer type is counted first (card 104's flier leads this deck).
TEST_F(RecommendedDeckPopupTest, TheUnitTypeGridShowsTheLargestCountFirst) {
    const std::string header = std::string(kDecks).substr(0, std::string(kDecks).find('\n') + 1);
    // The same eight cards as row 3 of kDecks with 104 moved to the front, so the counts stay the
    // same and only the counting order changes.
    popup = OpenPopupOver(header + "1\t1\t1\t104\t101\t102\t103\t107\t106\t105\t109\n");
    auto shown = ShownUnitTypes();
    ASSERT_GE(shown.size(), 2u);
    ASSERT_EQ(popup->unitTypeItems()[0]->quantity(), 1) << "the flier is counted first";
    // ShownUnitTypes returns the counting order, so the items are sorted by x position to get what
    // the player sees from left to right. The flier's name starts with 7 and the largest type's
    // with 4, which puts the flier further right.
    std::sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) {
        return a->gameObject().localPosition().x < b->gameObject().localPosition().x;
    });
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i - 1]->quantity(), shown[i]->quantity()) << i;
    EXPECT_EQ(shown[0]->quantity(), 4);
}

// A deck button layout without its component makes no button; the deck still shows.
TEST_F(RecommendedDeckPopupTest, ADeckButtonLayoutWithoutItsComponentShowsTheDeckWithoutButtons) {
    dataDir().Write("ListItem/DeckTypeButton.json", R"({"name": "DeckTypeButton"})");
    auto* shown = OpenPopupOver(kDecks);
    EXPECT_TRUE(shown->isOpen());
    EXPECT_TRUE(shown->deckTypeButtons().empty());
    EXPECT_EQ(ShownCards(), std::vector<bool>(8, true));
    EXPECT_EQ(Text("6_ManaAverage"), "3.5");
}

// A popup layout that lacks its parts opens on the decks without touching what is not there.
TEST_F(RecommendedDeckPopupTest, APopupLayoutWithoutItsPartsStillOpens) {
    dataDir().Write("UIPrefab/RecommendedDeckPopup.json",
                    R"({"name": "RecommendedDeckPopup", "components": [{"type": "UIPanel"}, {"type": "RecommendedDeckPopup"}]})");
    auto* shown = OpenPopupOver(kDecks);
    EXPECT_TRUE(shown->isOpen());
    EXPECT_TRUE(shown->deckCardItems().empty());
    EXPECT_FLOAT_EQ(shown->currentDeckManaAverage(), 0.f) << "no item shows a card, so none adds its cost";
    // Stepping works on the deck data alone, so the position moves on even though the layout has
    // no arrows or labels to update.
    shown->OnNextWorldButtonClick();
    EXPECT_EQ(shown->currentOrder(), 1);
}

TEST_F(RecommendedDeckPopupTest, ATierWithoutItsLadderRowIsLoggedAndCloses) {
    const std::string header = std::string(kDecks).substr(0, std::string(kDecks).find('\n') + 1);
    // The world cell doubles as the tier number. World 299 has decks but no ladder row, and this
    // comes to light only when its world is shown, so the popup opens normally on world 1.
    auto* shown = OpenPopupOver(header + "1\t1\t1\t101\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n" +
                                "2\t299\t1\t101\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n");
    ASSERT_TRUE(shown->isOpen()) << "the first tier has its row";
    EXPECT_NE(shown->deckCardItems()[0]->summonCard(), nullptr);
    EXPECT_EQ(shown->deckCardItems()[1]->summonCard(), nullptr) << "an item no deck has filled makes no card yet";
    shown->OnNextWorldButtonClick();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[RecommendedDeckPopup] SetData, ladderTierTableData is null. tier= EndArena"));
    EXPECT_FALSE(shown->isOpen());
}

// Runs without the fixture on an item that was never initialised, so it needs a log capture of its
// own. The refused call must leave the quantity at 0, not 3.
TEST(RecommendedDeckUnitTypeItemTest, RefusesDataBeforeInitialisation) {
    engine::LogCapture log;
    RecommendedDeckUnitTypeItem item;
    item.SetData("icon", 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[RecommendedDeckUnitTypeItem] SetData, Need to initialize."));
    EXPECT_EQ(item.quantity(), 0);
}

}  // namespace
