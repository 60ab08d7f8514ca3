/*
 * Drives the deck view against a fake server and a recording lobby, and checks its lists, layout,
 * deck editing, popups and tutorial steps. The fixture fills the user's records, builds the view
 * from a JSON layout and keeps each request's callback, so a test decides when, with what values
 * and whether a reply comes. SetData rebuilds the card lists from the records and RefreshView
 * draws them, so a test that changes records calls them in that order. User data, tables, the
 * lobby and the tutorial state are reached through shared instances, which the fixtures set up,
 * reload or take out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "CardsFixture.h"
#include "battle/objects/views/BattleViewComponents.h"
#include "cards/costume/InGameUnitPreviewComponent.h"
#include "cards/specials/UserCardSpecialPopups.h"
#include "cards/deck/DeckCardLists.h"
#include "cards/deck/DeckInfoItem.h"
#include "cards/deck/DeckInfoView.h"
#include "cards/deck/DeckViewLobby.h"
#include "cards/info/CardLevelUpPopup.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ViewComponents.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "lobby/topbar/FixedUI.h"
#include "rules/DeviceChoices.h"
#include "shop/ShopComponents.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "framework/ResourceLoader.h"
#include "framework/TutorialState.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableSingleton.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/InGameCard.h"

namespace deck_info_view_test {

using namespace krov;
using testsupport::CardsFixture;

// The number is also the suffix of the user's preference keys, such as "Deck1_7" for a deck name
// and "newCardList7" for the new marks.
constexpr uint64_t kUserNo = 7;

// Only the owned list has a position of its own, y -300; the lists below it get theirs from the
// view. The owned and costume grids have rows of 200 with four cards each, numbers that the height
// and scroll tests calculate with. Some tests replace pieces of this text to add a panel or a
// page, or to drop a grid, so those pieces must keep their exact spelling here.
constexpr const char* kViewLayout = R"({"name":"DeckView","components":[{"type":"DeckInfoView"}],"children":[
  {"name":"100_Directing","children":[{"name":"1_Panel","children":[
    {"name":"1_UserDeck","children":[
      {"name":"1_Tabs","children":[{"name":"1_Tab","components":[{"type":"UIButton"},{"type":"DeckSlotButton"}],"children":[{"name":"1_Select"},{"name":"2_Label","components":[{"type":"UILabel"}]}]},
        {"name":"2_Tab","components":[{"type":"UIButton"},{"type":"DeckSlotButton"}],"children":[{"name":"1_Select"},{"name":"2_Label","components":[{"type":"UILabel"}]}]},
        {"name":"3_Tab","components":[{"type":"UIButton"},{"type":"DeckSlotButton"}],"children":[{"name":"1_Select"},{"name":"2_Label","components":[{"type":"UILabel"}]}]}]},
      {"name":"2_Name","components":[{"type":"UIInput"}]},
      {"name":"3_NameButtons","children":[{"name":"1_Edit","components":[{"type":"UIButton"}]},
                                         {"name":"2_Confirm","components":[{"type":"UIButton"}]}]},
      {"name":"5_Mana","components":[{"type":"UILabel"}]},
      {"name":"6_Count","components":[{"type":"UILabel"}]}]},
    {"name":"2_Deck","children":[{"name":"1_Grid","components":[{"type":"UIGrid"}]}]},
    {"name":"3_Owned","position":[0,-300,0],"children":[{"name":"1_Grid","components":[{"type":"UIGrid","cellHeight":200,"maxPerLine":4}]}]},
    {"name":"4_Costume","children":[{"name":"1_Grid","components":[{"type":"UIGrid","cellHeight":200,"maxPerLine":4}]}]},
    {"name":"5_Prearranged","children":[{"name":"1_Grid","components":[{"type":"UIGrid"}]}]},
    {"name":"6_Findable","children":[{"name":"1_Grid","components":[{"type":"UIGrid"}]}]},
    {"name":"10_Floating"},
    {"name":"12_EndLine"}]}]}]})";

// Stands in for the server: a request is only written down together with its callbacks, and
// nothing is answered until a test calls one. No record changes either, so a test that needs the
// server's effect on the data makes that change itself.
struct FakeDeckRequests : DeckRequests {
    struct SetCard {
        int deckIdx, cardIdx;
        uint64_t cardNo;
        SetCardReply reply;
    };
    // Both indexes count from 1, so the first slot of deck 1 is asked for as 1, 1. The reply names
    // a deck, a slot and a card again, and those need not be the ones asked for.
    void SetCardInDeck(int deckIdx, int cardIdx, uint64_t cardNo, SetCardReply reply, NoReply noReply) override {
        setCards.push_back({deckIdx, cardIdx, cardNo, std::move(reply)});
        noReplies.push_back(std::move(noReply));
    }
    // Selecting a deck, like a reward and a training step, comes without a no-reply callback. An
    // index into noReplies therefore matches the other lists only while a test sends one kind of
    // request.
    void SelectDeck(int deckIdx, SelectDeckReply reply) override { selects.emplace_back(deckIdx, std::move(reply)); }
    void CardLevelUp(uint64_t cardNo, CardLevelUpReply reply, NoReply noReply) override {
        levelUps.emplace_back(cardNo, std::move(reply));
        noReplies.push_back(std::move(noReply));
    }
    void CardReward(uint64_t cardNo, DoneReply reply) override { rewards.emplace_back(cardNo, std::move(reply)); }
    void UseUserSpecial(uint64_t cardNo, int cardTableNo, DoneReply reply, NoReply noReply) override {
        costumes.push_back({cardNo, cardTableNo, std::move(reply)});
        noReplies.push_back(std::move(noReply));
    }
    void TrainingQuestStep(DoneReply reply) override { trainingSteps.push_back(std::move(reply)); }
    struct Costume {
        uint64_t cardNo;
        int cardTableNo;
        DoneReply reply;
    };
    std::vector<Costume> costumes;
    std::vector<SetCard> setCards;
    std::vector<std::pair<int, SelectDeckReply>> selects;
    std::vector<std::pair<uint64_t, CardLevelUpReply>> levelUps;
    std::vector<DoneReply> trainingSteps;
    std::vector<std::pair<uint64_t, DoneReply>> rewards;
    // What the set-card, level-up and costume requests run when they end without a reply, in sending order.
    std::vector<NoReply> noReplies;
};

// The lobby around the view: the units it shows, the tutorial steps
// started and where the tutorial finger points.
struct RecordingLobby : DeckViewLobby {
    void ShowTopBar() override {}
    void ShowLobbyUnit(int cardTableNo) override { shown.push_back(cardTableNo); }
    void MoveLobbyCamera(bool focus, float focusY) override { cameraMoves.emplace_back(focus, focusY); }
    void InitializeMapInfoPage(engine::GameObject&) override {}
    // A stored tier stands for an open page, so opening sets it, closing clears it and no separate
    // flag can disagree with it.
    bool IsMapInfoPageOpen(engine::GameObject&) override { return mapPageTier.has_value(); }
    void OpenMapInfoPage(engine::GameObject&, LadderTier tier) override {
        mapPageTier = tier;
        ++mapPageOpens;
    }
    void CloseMapInfoPage(engine::GameObject&) override { mapPageTier.reset(); }
    void ShowSoftTutorial(int softTutorialNo) override { softTutorials.push_back(softTutorialNo); }
    // The step's number and the view's action are kept, but the action is not run and the last
    // callback is dropped. Tests run a step's action by calling the view directly.
    void StartTutorial(int tableNo, TutorialAction action, std::function<void(int)>) override {
        started.push_back(tableNo);
        additionalAction = std::move(action);
    }
    void SetTutorialFingerWorldPosition(engine::Vec3 at) override { fingers.push_back(at); }
    std::vector<int> shown;
    std::vector<int> started;
    TutorialAction additionalAction;
    std::vector<engine::Vec3> fingers;
    std::vector<std::pair<bool, float>> cameraMoves;
    std::optional<LadderTier> mapPageTier;
    int mapPageOpens = 0;
    std::vector<int> softTutorials;
};

// The user owns cards 1001 (table 101), 1002 (102) and 1003 (103); deck 1
// holds 1001 and 1003, deck 2 holds 1002 and 1001. The ladder tiers list
// the open cards 101 to 112. Card 102's slot row links it to 103 and 104.
class DeckInfoViewTest : public CardsFixture {
protected:
    // The layouts and the records have to exist before BuildView, because it makes the card items
    // and fills them from the user's decks and cards at once.
    DeckInfoViewTest() {
        CopyRepositoryLayout("UIUnitCard/SummonCard");
        CopyRepositoryLayout("UIComponentPrefab/CardInfoGauge");
        CopyRepositoryLayout("UIComponentPrefab/CardRankGauge");
        CopyRepositoryLayout("ListItem/DeckCardInfo");
        auto& user = StorageUser::instance();
        user.SetUserNo(kUserNo);
        auto userData = std::make_shared<UserData>(kUserNo, "nick", "id", 1, 0, LadderTier::Prologue, 0,
                                                   LadderTier::Prologue, 0);
        DeckDataMap decks;
        decks.Add(1, std::make_shared<OutGameDeckData>(1, std::vector<uint64_t>{1001, 1003}));
        decks.Add(2, std::make_shared<OutGameDeckData>(2, std::vector<uint64_t>{1002, 1001}));
        // Deck 1 is the selected one. The pointer is kept in the fixture because the user data
        // links to the same object, so a test can switch the selected deck as the server would.
        privateData = std::make_shared<PrivateUserData>(1, decks, nullptr, "");
        userData->SetPrivateUserDataLink(privateData);
        UserDataPoolManager::instance().AddUserData(userData);
        for (auto [cardNo, tableNo] : {std::pair<uint64_t, int>{1001, 101}, {1002, 102}, {1003, 103}})
            user.SetCardData(Card(cardNo, tableNo, 1, 0), false);

        requests = std::make_shared<FakeDeckRequests>();
        BuildView(kViewLayout);
    }
    // Tests that change the layout destroy the old root and call this again, which also renews the
    // root and view pointers. The requests are set before Initialize, and the lists are built
    // before they are drawn. RefreshView(false) skips the appear sequence, so every deck card is
    // visible without stepping time.
    void BuildView(const std::string& layout) {
        root = Build(layout);
        view = root->GetComponent<DeckInfoView>();
        view->SetRequests(requests);
        view->Initialize();
        view->SetData();
        view->RefreshView(false);
    }
    // The hit source and the current slot item are static. A test's hit source captures an item of
    // its own view, so it must not stay installed once that view is gone.
    ~DeckInfoViewTest() override {
        CardInfoItem::SetPointerHitSource(nullptr);
        SlotItemBase::ResetCurrent();
    }

    static std::vector<uint64_t> CardNos(const DeckCardLists::CardDataList& list) {
        std::vector<uint64_t> out;
        for (auto& card : list) out.push_back(card->cardNo());
        return out;
    }
    // Finds a card's visible item, passing over empty entries and inactive items. The result is
    // null when the card is in the deck or not owned, which some tests use as the check itself.
    DeckInfoItem* OwnedItem(uint64_t cardNo) const {
        for (auto& item : view->ownedItems())
            if (item && item->gameObject().activeSelf() && item->cardData()->cardNo() == cardNo) return item.get();
        return nullptr;
    }

    std::shared_ptr<PrivateUserData> privateData;
    std::shared_ptr<FakeDeckRequests> requests;
    engine::GameObject* root;
    DeckInfoView* view;
};

// The averages here and in the next test give the costs away: card 103 costs 4 and card 101 costs
// 3, so (3 + 4) / 2 = 3.5. The maximum of 12 is the 3 owned cards plus the 9 still to find.
TEST_F(DeckInfoViewTest, BuildsTheListsAndCountsFromTheRecords) {
    auto& lists = view->lists();
    EXPECT_EQ(CardNos(lists.deckCardDataList()), (std::vector<uint64_t>{1001, 1003})) << "slot order";
    EXPECT_EQ(CardNos(lists.ownedCardDataList()), std::vector<uint64_t>{1002});
    EXPECT_EQ(lists.findableCardDataList().size(), 9u) << "open cards 104 to 112; Close cards are not listed";
    EXPECT_EQ(lists.maxCardCount(), 12);
    EXPECT_EQ(lists.currentCollectCardCount(), 3);
    EXPECT_FLOAT_EQ(lists.currentDeckManaAverage(), 3.5f);
    EXPECT_EQ(root->Find("100_Directing/1_Panel/1_UserDeck/5_Mana")->GetComponent<engine::UILabel>()->text(), "3.5");
    EXPECT_EQ(view->deckItems().size(), 2u);
    // Slot indexes start at 1 while the item list starts at 0, so the second item sits in slot 2.
    EXPECT_EQ(view->deckItems()[1]->slotIndex(), 2);
}

TEST_F(DeckInfoViewTest, ADeckCardTheUserLacksKeepsTheSlotsOfTheCardsAfterIt) {
    // The record's own index starts at 0, so this puts a card the user does not own into slot 1.
    StorageUser::instance().GetDeckData(1)->SetCardUnitNoInDeck(0, 4242);
    view->SetData();
    view->RefreshView(false);
    ASSERT_EQ(view->deckItems().size(), 1u);
    EXPECT_EQ(view->deckItems()[0]->slotIndex(), 2) << "card 1003 stays in slot 2";
    // The divisor stays at two cards: (0 + 4) / 2 = 2.0. Leaving the lacking card out of the count
    // would give 4.
    EXPECT_FLOAT_EQ(view->lists().currentDeckManaAverage(), 2.0f) << "the lacking card counts and costs nothing";
}

// Costumes: one whose base card the user owns is not listed, one entry per
// costume card of a base card the user lacks, none for a costume without a row.
TEST_F(DeckInfoViewTest, ACostumeIsListedOnlyWhenItsBaseCardIsNotOwned) {
    auto& user = StorageUser::instance();
    // The second number is the base card and the third is the costume's card. Base 101 is owned,
    // so 112 is left out; base 113 is not owned and brings in 150 and 201; the pair 9999 and 202
    // adds nothing.
    user.SetSpecialData(std::make_shared<CardSpecialData>(1, 101, 112, false), true);
    user.SetSpecialData(std::make_shared<CardSpecialData>(2, 113, 150, false), true);
    user.SetSpecialData(std::make_shared<CardSpecialData>(3, 113, 201, false), true);
    user.SetSpecialData(std::make_shared<CardSpecialData>(4, 9999, 202, false), true);
    view->SetData();
    view->RefreshView(false);
    std::vector<int> tableNos;
    for (const auto& card : view->lists().costumeOnlyCardDataList()) {
        tableNos.push_back(card->tableNo());
        // An entry made for a card the user lacks has card number 0, level 1 and quantity 0; only
        // its table number tells it apart from others.
        EXPECT_EQ(card->cardNo(), 0u);
        EXPECT_EQ(card->level(), 1);
        EXPECT_EQ(card->quantity(), 0);
    }
    // The check is about which costumes are listed, so the order they come in is removed first.
    std::sort(tableNos.begin(), tableNos.end());
    EXPECT_EQ(tableNos, (std::vector<int>{150, 201}));
    EXPECT_EQ(view->lists().currentCollectCardCount(), 3) << "costumes are not owned cards";
    EXPECT_TRUE(root->Find("100_Directing/1_Panel/4_Costume")->activeSelf());
}

// The ladder tiers' cards the user lacks by their public type: Close, NONE and
// a missing row neither count nor list; Prearranged and Open count and list;
// another type counts only. An owned card counts and is not listed.
TEST_F(DeckInfoViewTest, TheCardsStillToCollectFollowTheirPublicType) {
    // Finds a column by its name in the sheet's header line, so the test does not depend on where
    // the column stands. An unknown name is reported as a failure, and the index returned then
    // lies past the last column.
    const auto column = [this](const std::string& sheet, const std::string& name) {
        std::string text;
        EXPECT_TRUE(engine::ReadFile(dataDir().path() + "/" + sheet + ".txt", text));
        std::stringstream header(text.substr(0, text.find('\n')));
        size_t index = 0;
        for (std::string cell; std::getline(header, cell, '\t'); ++index)
            if (cell == name) return index;
        ADD_FAILURE() << name;
        return index;
    };
    const size_t first = column("tabledata/301_LadderTier", "appearUnit1");
    // Seven neighbouring unit columns get one case each. Of these, 170 is listed as prearranged
    // and counted, 114 is counted only, and the owned 101 is counted once more; 115, 0, 9999 and
    // 113 add nothing.
    EditRow("tabledata/301_LadderTier", 5,
            {{first, "115"}, {first + 1, "170"}, {first + 2, "0"}, {first + 3, "9999"}, {first + 4, "113"},
             {first + 5, "114"}, {first + 6, "101"}});
    const size_t type = column("tabledata/51_Card", "cardPublicType");
    EditRow("tabledata/51_Card", 113, {{type, "0"}});
    EditRow("tabledata/51_Card", 114, {{type, "4"}});
    // The fixture has already read these sheets while building the view. The cached text, the
    // tables and the lists derived from them must all go, or SetData would still work with the old
    // rows.
    ResourceLoader::ReleaseAllResource();
    TableSingletonManager::ClearAllTableSingleton();
    TableCustomDataManager::ClearTableCustomDataList();
    view->SetData();
    auto& lists = view->lists();
    ASSERT_EQ(lists.prearrangedCardDataList().size(), 1u);
    EXPECT_EQ(lists.prearrangedCardDataList()[0]->tableNo(), 170);
    EXPECT_EQ(lists.prearrangedCardDataList()[0]->cardNo(), 0u);
    // 12 + 3 = 15. The owned 101 counts on each appearance, so the total follows the tier's unit
    // columns and not the number of different cards.
    EXPECT_EQ(lists.findableCardDataList().size(), 9u) << "104 to 112 as before";
    // 12 before, and 170, 114 and the second appearance of the owned 101.
    EXPECT_EQ(lists.maxCardCount(), 15);
}

// The list scrolls only to bring the selected card into view: a = 720 (the
// panel), h = 200 (a row), the owned card at e = -300, the deck card at 0.
TEST_F(DeckInfoViewTest, SelectingACardScrollsItIntoViewOnlyWhenItIsOutside) {
    std::string layout = kViewLayout;
    const std::string panel = R"({"name":"1_Panel","children")";
    // The added UIPanel gives the scroll code a view height to compare with. If the searched text
    // no longer occurs in the layout, replace throws instead of quietly testing a layout without a
    // panel.
    layout.replace(layout.find(panel), panel.size(), R"({"name":"1_Panel","components":[{"type":"UIPanel"}],"children")");
    engine().Destroy(root);
    Step();
    BuildView(layout);
    engine::GameObject* scrolled = root->Find("100_Directing/1_Panel");
    DeckInfoItem* owned = OwnedItem(1002);
    DeckInfoItem* deckCard = view->deckItems()[0];
    ASSERT_TRUE(owned && deckCard);
    // A case without a target expects the spring to be left alone.
    struct Case {
        float panelY;
        bool inDeck;
        std::optional<float> target;
    };
    const Case cases[] = {
        {0, false, std::nullopt},  // in view
        {-300, false, -120},       // below: its lower edge 100 above the bottom (720 - 300 - 200 - 100)
        {150, false, 100},         // above: its upper edge at the top (-(200 - 300))
        {-600, true, std::nullopt},  // a deck card below the view never scrolls
        {150, true, -200},
    };
    for (const Case& c : cases) {
        // The owned card is tapped first in every round, and the deck card afterwards where the
        // case needs it, so the selection does not depend on the round before.
        owned->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
        if (c.inDeck) deckCard->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
        auto* spring = scrolled->GetComponent<engine::SpringPanel>();
        ASSERT_NE(spring, nullptr);
        // These marker values cannot come from a scroll in this table. If they are still there
        // afterwards, the view has not touched the spring; after a scroll the strength is the 40
        // passed in.
        spring->target = {9, 9, 9};
        spring->strength = 1;
        scrolled->SetLocalPosition({0, c.panelY, 0});
        view->SetScrollPositionByCurrentSelectItem(40);
        if (c.target) {
            // For the last case the deck card lies at 0, so its target is -(200 - 0) = -200, by
            // the same formula that gives 100 for the owned card at -300.
            EXPECT_FLOAT_EQ(spring->target.y, *c.target) << c.panelY << (c.inDeck ? " deck" : " owned");
            EXPECT_FLOAT_EQ(spring->strength, 40);
            EXPECT_TRUE(spring->enabled());
        } else {
            EXPECT_FLOAT_EQ(spring->target.y, 9) << c.panelY << (c.inDeck ? " deck" : " owned");
            EXPECT_FLOAT_EQ(spring->strength, 1);
        }
        // The panel goes back to 0 so that the next round's taps start from the same place.
        scrolled->SetLocalPosition({0, 0, 0});
    }
}

// A deck name lives in the player preferences under the deck's and the user's number. The input
// shows it only after a refresh, and falls back to the word for deck and the number while nothing
// is stored.
TEST_F(DeckInfoViewTest, ADeckWithoutAStoredNameShowsItsNumberAndSortingDeselects) {
    auto* input = root->Find("100_Directing/1_Panel/1_UserDeck/2_Name")->GetComponent<engine::UIInput>();
    EXPECT_EQ(input->value(), "덱 1");
    KROVUtil::SetDeckName(1, "Alpha");
    EXPECT_EQ(QVPlayerPrefs::GetString("Deck1_" + std::to_string(kUserNo)), "Alpha");
    view->RefreshView(false);
    EXPECT_EQ(input->value(), "Alpha");

    OwnedItem(1002)->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_NE(view->currentSelectItem(), nullptr);
    view->SortCardDataButtonClick();
    EXPECT_EQ(view->currentSelectItem(), nullptr);
    // The second card would still be hidden if sorting started the appear sequence, so its being
    // active right away shows that sorting redraws without one.
    EXPECT_TRUE(view->deckItems()[1]->gameObject().activeSelf()) << "no appear sequence";
}

// With no owned card left to list, the owned list is hidden and takes neither height nor gap. The
// costume list moves up to -300, and its one card makes a row: -300 - 200 - 100 = -600 for the
// next list.
TEST_F(DeckInfoViewTest, WithEveryOwnedCardInTheDeckTheNextListTakesTheOwnedListsPlace) {
    DeckDataMap decks;
    decks.Add(1, std::make_shared<OutGameDeckData>(1, std::vector<uint64_t>{1001, 1002, 1003}));
    StorageUser::instance().userData()->SetPrivateUserDataLink(std::make_shared<PrivateUserData>(1, decks, nullptr, ""));
    StorageUser::instance().SetSpecialData(std::make_shared<CardSpecialData>(2, 113, 150, false), true);
    view->SetData();
    view->RefreshView(false);
    const std::string panel = "100_Directing/1_Panel/";
    EXPECT_FALSE(root->Find(panel + "3_Owned")->activeSelf());
    EXPECT_FLOAT_EQ(root->Find(panel + "4_Costume")->localPosition().y, -300) << "where the owned list is";
    EXPECT_FLOAT_EQ(root->Find(panel + "5_Prearranged")->localPosition().y, -600) << "one row of 200 and the gap";
}

// The height is the number of started rows times the cell height times the grid's y scale. Five
// cards at four per line start a second row: 2 x 200 = 400, or 200 once the scale is 0.5.
TEST_F(DeckInfoViewTest, AListIsAsTallAsItsRowsOfCards) {
    auto* gridObject = Build(R"({"name":"Grid","components":[{"type":"UIGrid","cellHeight":200,"maxPerLine":4}]})");
    auto* grid = gridObject->GetComponent<engine::UIGrid>();
    const std::pair<int, float> rows[] = {{0, 0}, {1, 200}, {4, 200}, {5, 400}, {9, 600}};
    for (auto [count, height] : rows) EXPECT_FLOAT_EQ(DeckInfoView::GetCardListHeight(grid, count), height) << count;
    gridObject->SetLocalScale({1, 0.5f, 1});
    EXPECT_FLOAT_EQ(DeckInfoView::GetCardListHeight(grid, 5), 200) << "times the grid's y scale";
    // A grid without a line limit holds every card on one line (the count of a
    // line would otherwise divide by zero).
    grid->maxPerLine = 0;
    // One line of 200 at the scale of 0.5 set above gives 100, however many cards there are.
    EXPECT_FLOAT_EQ(DeckInfoView::GetCardListHeight(grid, 7), 100);
}

// A list laid out without its grid still shows its cards, under the list itself.
TEST_F(DeckInfoViewTest, AListWithoutItsGridHoldsItsCardsItself) {
    std::string layout = kViewLayout;
    const std::string costume =
        R"({"name":"4_Costume","children":[{"name":"1_Grid","components":[{"type":"UIGrid","cellHeight":200,"maxPerLine":4}]}]})";
    layout.replace(layout.find(costume), costume.size(), R"({"name":"4_Costume"})");
    engine().Destroy(root);
    Step();
    StorageUser::instance().SetSpecialData(std::make_shared<CardSpecialData>(2, 113, 150, false), true);
    BuildView(layout);
    engine::GameObject* list = root->Find("100_Directing/1_Panel/4_Costume");
    ASSERT_TRUE(list->activeSelf());
    // The item is searched from the list downwards because the layout has no grid object that it
    // could be looked up under.
    auto* item = list->GetComponentInChildren<DeckInfoItem>(false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->cardData()->tableNo(), 150);
}

// The three lists share y -600 because an empty list adds neither a height nor a gap. A missing
// grid gives height 0 for any count, so the stacking needs no special case for it.
TEST_F(DeckInfoViewTest, ListsStackDownwardsAndEmptyListsTakeNoRoom) {
    const std::string panel = "100_Directing/1_Panel/";
    // One owned card: one row of 200 plus the gap of 100 below y -300.
    EXPECT_FLOAT_EQ(root->Find(panel + "4_Costume")->localPosition().y, -600);
    EXPECT_FLOAT_EQ(root->Find(panel + "5_Prearranged")->localPosition().y, -600) << "no costume-only cards";
    EXPECT_FLOAT_EQ(root->Find(panel + "6_Findable")->localPosition().y, -600);
    EXPECT_FLOAT_EQ(DeckInfoView::GetCardListHeight(nullptr, 3), 0);
    EXPECT_EQ(root->Find(panel + "1_UserDeck/6_Count")->GetComponent<engine::UILabel>()->text(), "수집 3/12");
}

// The view's default refresh in these tests passes false; this one passes true, which hides the
// cards after the first until their turn. The two steps add up to 0.07 seconds, enough for the
// second card to appear.
TEST_F(DeckInfoViewTest, TheAppearSequenceShowsTheDeckOneCardAtATime) {
    view->RefreshView(true);
    auto items = view->deckItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->gameObject().activeSelf()) << "the first card shows at once";
    EXPECT_FALSE(items[1]->gameObject().activeSelf());
    Step(0.06);
    Step(0.01);
    EXPECT_TRUE(items[1]->gameObject().activeSelf());
}

// A tap on the selected deck's own tab must not reach the server. For another deck the lists stay
// as they are until the reply, since the server decides whether the switch takes place.
TEST_F(DeckInfoViewTest, SwitchingDecksWaitsForTheReplyAndMovesTheCards) {
    view->DeckSelectButtonClick(1);
    EXPECT_TRUE(requests->selects.empty()) << "the selected deck sends nothing";
    view->DeckSelectButtonClick(2);
    ASSERT_EQ(requests->selects.size(), 1u);
    EXPECT_EQ(CardNos(view->lists().deckCardDataList()), (std::vector<uint64_t>{1001, 1003})) << "no reply yet";
    // The fake changes no data, so the test moves the selected deck in the record before it lets
    // the reply run. The new lists then show deck 2, and card 1003, which only deck 1 holds, goes
    // to the owned list.
    privateData->SetSelectedDeckNo(2);
    requests->selects[0].second(2);
    EXPECT_EQ(CardNos(view->lists().deckCardDataList()), (std::vector<uint64_t>{1002, 1001}));
    EXPECT_EQ(CardNos(view->lists().ownedCardDataList()), std::vector<uint64_t>{1003});
}

// The fixture's user has no deck 3, yet the third tab shows its number and sends a request, so the
// tabs follow the layout and not the decks on record.
TEST_F(DeckInfoViewTest, TheTabsShowTheSelectedDeckAndAskForAnother) {
    const std::string tabs = "100_Directing/1_Panel/1_UserDeck/1_Tabs/";
    EXPECT_TRUE(root->Find(tabs + "1_Tab/1_Select")->activeSelf());
    EXPECT_FALSE(root->Find(tabs + "3_Tab/1_Select")->activeSelf());
    EXPECT_EQ(root->Find(tabs + "3_Tab/2_Label")->GetComponent<engine::UILabel>()->text(), "03");
    root->Find(tabs + "3_Tab")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(requests->selects.size(), 1u);
    EXPECT_EQ(requests->selects[0].first, 3);
}

// The second tap neither deselects the card nor is ignored: the lobby is asked to show the units
// again, which is why 102 is recorded twice.
TEST_F(DeckInfoViewTest, SelectingACardShowsItsUnitsInTheLobbyAndTappingItAgainKeepsIt) {
    const auto lobby = std::make_shared<RecordingLobby>();
    DeckViewLobby::Install(lobby);
    DeckInfoItem* owned = OwnedItem(1002);
    ASSERT_NE(owned, nullptr);
    owned->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    owned->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(view->currentSelectItem(), owned);
    EXPECT_TRUE(owned->isSelected());
    EXPECT_EQ(lobby->shown, (std::vector<int>{102, 102}));
}

// The lobby camera follows the view: the opening focuses it and closes an
// open world map page, and only the first close sends the camera back.
TEST_F(DeckInfoViewTest, OpeningFocusesTheLobbyCameraAndOnlyTheFirstCloseSendsItBack) {
    const auto lobby = std::make_shared<RecordingLobby>();
    // A stored tier makes the recording lobby report an open page, which the opening then has to
    // close.
    lobby->mapPageTier = LadderTier::Show1;
    DeckViewLobby::Install(lobby);
    std::string layout = kViewLayout;
    const std::string directing = R"({"name":"100_Directing","children":[)";
    // The map page is put in as the first child under the directing object, since the shared
    // layout has none and the view needs one to open or close.
    layout.replace(layout.find(directing), directing.size(), directing + R"({"name":"500_MapInfoPage"},)");
    engine().Destroy(root);
    Step();
    BuildView(layout);
    view->OpenView();
    // The expected height depends on how far the screen's height to width ratio is from 0.5625. A
    // ratio of exactly 0.5625 gives -70; a screen 720 wide and 1280 high gives about 1.2153 x -747
    // x 0.3 - 70, or roughly -342.3. It is worked out from the running engine's screen so that the
    // test does not rely on one size.
    const engine::Screen& screen = engine::Engine::Current().screen();
    const float focusY =
        std::abs(0.5625f - static_cast<float>(screen.height()) / static_cast<float>(screen.width())) * -747.0f * 0.3f -
        70.0f;
    ASSERT_EQ(lobby->cameraMoves.size(), 1u);
    EXPECT_TRUE(lobby->cameraMoves[0].first);
    EXPECT_FLOAT_EQ(lobby->cameraMoves[0].second, focusY);
    EXPECT_FALSE(lobby->mapPageTier.has_value()) << "the open world map page closes";
    EXPECT_EQ(lobby->softTutorials, std::vector<int>{11});

    view->OpenMapInfoPage();
    view->OpenMapInfoPage();
    EXPECT_EQ(lobby->mapPageTier, LadderTier::Prologue);
    EXPECT_EQ(lobby->mapPageOpens, 1) << "an open page is not opened again";

    DeckInfoItem* owned = OwnedItem(1002);
    ASSERT_NE(owned, nullptr);
    owned->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    // The second close must add no camera move: one from the opening and one from the first close
    // make two. The selection is dropped as well, so nothing stays selected in a closed view.
    view->CloseView();
    view->CloseView();
    EXPECT_EQ(view->currentSelectItem(), nullptr);
    ASSERT_EQ(lobby->cameraMoves.size(), 2u);
    EXPECT_FALSE(lobby->cameraMoves[1].first);
}

TEST_F(DeckInfoViewTest, ScrollingWithoutASelectionIsLogged) {
    view->SetScrollPositionByCurrentSelectItem(15);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[DeckInfoView] SetScrollPositionByCurrentSelectItem, _currentSelectItem is null."));
}

// From deck 1 the previous one is 3, and from 3 the next one is 1. The wrap goes by the three
// tabs, although only two decks are on record.
TEST_F(DeckInfoViewTest, PrevAndNextWrapAroundTheTabs) {
    view->PrevDeckChange();
    ASSERT_EQ(requests->selects.size(), 1u);
    EXPECT_EQ(requests->selects[0].first, 3);
    // The record and the reply both move to deck 3 before the next change is asked for, as the
    // fake does not update the record.
    privateData->SetSelectedDeckNo(3);
    requests->selects[0].second(3);
    view->NextDeckChange();
    ASSERT_EQ(requests->selects.size(), 2u);
    EXPECT_EQ(requests->selects[1].first, 1);
}

// A name needs 1 to 16 characters. A refused name costs one toast and leaves the edit mode on, so
// the player can correct it; an accepted one is stored and ends the mode.
TEST_F(DeckInfoViewTest, DeckNamesMustFitTheLimits) {
    auto* input = root->Find("100_Directing/1_Panel/1_UserDeck/2_Name")->GetComponent<engine::UIInput>();
    view->DeckNameEditButtonClick();
    input->SetValue("");
    view->DeckNameSettingButtonClick();
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(view->isDeckNameEditMode());
    input->SetValue(std::string(17, 'a'));
    view->DeckNameSettingButtonClick();
    EXPECT_EQ(toasts.size(), 2u);
    // Characters are counted, not their UTF-16 units: sixteen emoji fit.
    std::string emoji;
    // Each of these characters takes four bytes in UTF-8 and two units in UTF-16. Sixteen of them
    // are 64 bytes or 32 units, so a limit on either would refuse the name.
    for (int i = 0; i < 16; ++i) emoji += "\xF0\x9F\x98\x80";
    for (const std::string& name : {std::string("a"), std::string(16, 'b'), emoji}) {
        view->DeckNameEditButtonClick();
        input->SetValue(name);
        view->DeckNameSettingButtonClick();
        EXPECT_FALSE(view->isDeckNameEditMode());
        EXPECT_EQ(KROVUtil::GetDeckName(1), name);
    }
    EXPECT_EQ(toasts.size(), 2u);
}

// The deck-setting mode compares the chosen card's links with the cards in the deck. Card 102 is
// linked to 103, which sits in slot 2, so that slot alone takes the card and slot 1 shows its
// disabled mark.
TEST_F(DeckInfoViewTest, ALinkedCardCanOnlyReplaceTheCardItIsLinkedTo) {
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    ASSERT_TRUE(view->isDeckSettingMode());
    const auto slots = view->deckItems();
    EXPECT_TRUE(slots[0]->disableObject()->activeSelf()) << "card 101 is not linked";
    EXPECT_FALSE(slots[1]->disableObject()->activeSelf());
    // The lookup returns the card number of the linked card found in the deck, 1003 here, and 0
    // when there is none. Zero means no restriction, not a refusal.
    EXPECT_EQ(DeckInfoView::GetSlotSpecialLinkCardNoByCardTableNoToCardDeckCardList(slots, 102), 1003u);
    EXPECT_EQ(DeckInfoView::GetSlotSpecialLinkCardNoByCardTableNoToCardDeckCardList(slots, 101), 0u);

    engine::GameObject* floating = &view->selectCardInfoItem()->gameObject();
    // The drop is handed to the slot directly, so the refusal is checked in the slot's own
    // handling and not just in its look.
    slots[0]->OnDrop(floating);
    EXPECT_TRUE(requests->setCards.empty()) << "a refused slot takes no drop";
    slots[1]->OnDrop(floating);
    ASSERT_EQ(requests->setCards.size(), 1u);
    EXPECT_EQ(requests->setCards[0].deckIdx, 1);
    EXPECT_EQ(requests->setCards[0].cardIdx, 2);
    EXPECT_EQ(requests->setCards[0].cardNo, 1002u);
}

// A tap on a deck slot in the deck-setting mode asks for that slot; a slot the
// link rule refuses takes no tap. Without a reply nothing changes and the mode
// stays until the player leaves it, which gives every slot its selection back.
TEST_F(DeckInfoViewTest, TappingASlotAsksForItAndARefusedSlotTakesNoTap) {
    auto tap = [](DeckInfoItem* item) { item->gameObject().GetComponent<engine::UIButton>()->OnPointerClick(); };
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    const auto slots = view->deckItems();
    ASSERT_EQ(slots.size(), 2u);
    tap(slots[0]);
    EXPECT_TRUE(requests->setCards.empty()) << "card 101 is not the linked card";
    tap(slots[1]);
    ASSERT_EQ(requests->setCards.size(), 1u);
    EXPECT_EQ(requests->setCards[0].deckIdx, 1);
    EXPECT_EQ(requests->setCards[0].cardIdx, 2);
    EXPECT_EQ(requests->setCards[0].cardNo, 1002u);

    EXPECT_TRUE(view->isDeckSettingMode()) << "no reply: the mode stays";
    // The record must be as it was before the tap: a slot changes through the reply, not through
    // the request.
    EXPECT_EQ(StorageUser::instance().GetDeckData(1)->cardUnitNoList(), (std::vector<uint64_t>{1001, 1003}));
    // Leaving the mode hides the floating card and clears the disabled marks. Slot 1, refused
    // before, must then react to a tap as a plain selection and send nothing.
    view->BackboardButtonClick();
    EXPECT_FALSE(view->isDeckSettingMode());
    EXPECT_FALSE(view->selectCardInfoItem()->gameObject().activeSelf());
    const auto after = view->deckItems();
    EXPECT_FALSE(after[0]->disableObject()->activeSelf());
    tap(after[0]);
    EXPECT_EQ(view->currentSelectItem(), after[0]) << "outside the mode a tap selects";
    EXPECT_EQ(requests->setCards.size(), 1u);
}

// Card 102's row links it to 103 and 104; with neither in the deck every slot
// takes the card.
TEST_F(DeckInfoViewTest, ACardWhoseLinkedCardsAreOutsideTheDeckFitsEverySlot) {
    StorageUser::instance().SetCardData(Card(1005, 105), false);
    // Index 1 is slot 2, so this replaces card 1003 and with it the only linked card in the deck.
    StorageUser::instance().GetDeckData(1)->SetCardUnitNoInDeck(1, 1005);
    view->SetData();
    view->RefreshView(false);
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    const auto slots = view->deckItems();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(DeckInfoView::GetSlotSpecialLinkCardNoByCardTableNoToCardDeckCardList(slots, 102), 0u);
    engine::GameObject* floating = &view->selectCardInfoItem()->gameObject();
    for (DeckInfoItem* slot : slots) {
        EXPECT_FALSE(slot->disableObject()->activeSelf());
        // Both slots can be tried in one go because the fake does not answer: without a reply the
        // mode goes on after the first drop.
        slot->OnDrop(floating);
    }
    ASSERT_EQ(requests->setCards.size(), 2u);
    EXPECT_EQ(requests->setCards[0].cardIdx, 1);
    EXPECT_EQ(requests->setCards[1].cardIdx, 2);
}

// The card is dropped on slot 2 but the reply names slot 1, and the reply wins. The deck goes from
// 1001, 1003 to 1002, 1003, so 1001 is the card that returns to the owned list.
TEST_F(DeckInfoViewTest, TheReplyDecidesTheSlotAndTheReplacedCardReturnsToTheOwnedList) {
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    view->deckItems()[1]->OnDrop(&view->selectCardInfoItem()->gameObject());
    ASSERT_EQ(requests->setCards.size(), 1u);
    EXPECT_TRUE(view->isDeckSettingMode()) << "nothing changes before the reply";
    requests->setCards[0].reply(1, 1, 1002);
    EXPECT_EQ(StorageUser::instance().GetDeckData(1)->cardUnitNoList(), (std::vector<uint64_t>{1002, 1003}));
    EXPECT_EQ(CardNos(view->lists().ownedCardDataList()), std::vector<uint64_t>{1001});
    EXPECT_FALSE(view->isDeckSettingMode());
}

TEST_F(DeckInfoViewTest, AReplySlotBeforeTheFirstIsLoggedAsItsOwnSlotAndChangesNoSlot) {
    engine::LogCapture log;
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    view->deckItems()[1]->OnDrop(&view->selectCardInfoItem()->gameObject());
    ASSERT_EQ(requests->setCards.size(), 1u);
    const auto before = StorageUser::instance().GetDeckData(1)->cardUnitNoList();
    // The reply's slot counts from 1 and is turned into an index by taking 1 away. For the
    // smallest int that gives -2147483649, which does not fit in 32 bits, so the logged value
    // shows that the subtraction is done in a wider type.
    requests->setCards[0].reply(1, std::numeric_limits<int>::min(), 1002);
    EXPECT_EQ(StorageUser::instance().GetDeckData(1)->cardUnitNoList(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no such slot. slotIdx= \t additionalData= -2147483649"));
}

// The press, drag and release all arrive in one frame and no drop follows, so the mode has to end
// in that same Step and without a request.
TEST_F(DeckInfoViewTest, ReleasingOverNothingLeavesTheModeAtTheEndOfTheFrame) {
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    const std::string floating = "DeckView/100_Directing/1_Panel/10_Floating/DeckCardInfo";
    engine().input().InjectPointer({floating, engine::PointerEventKind::Press, {}, {}, {}});
    engine().input().InjectPointer({floating, engine::PointerEventKind::Drag, {0, 50}, {}, {}});
    engine().input().InjectPointer({floating, engine::PointerEventKind::Release, {}, {}, {}});
    Step();
    EXPECT_FALSE(view->isDeckSettingMode()) << "within the frame of the release";
    EXPECT_TRUE(requests->setCards.empty());
}

TEST_F(DeckInfoViewTest, TheFloatingCardDraggedOntoASlotByTheUiEventsIsPlacedThere) {
    // The injected pointer events need a UICamera in the scene; the tests that call OnDrop or
    // OnPress directly do without one.
    engine::GameObject::Create("Camera")->AddComponent<engine::UICamera>();
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    const std::string floating = "DeckView/100_Directing/1_Panel/10_Floating/DeckCardInfo";
    engine().input().InjectPointer({floating, engine::PointerEventKind::Press, {}, {}, {}});
    Step();
    engine().input().InjectPointer({floating, engine::PointerEventKind::Drag, {30, -10}, {}, {}});
    Step();
    EXPECT_NEAR(view->selectCardInfoItem()->gameObject().localPosition().x, 30, 0.01) << "the card follows the press";
    EXPECT_NEAR(view->selectCardInfoItem()->gameObject().localPosition().y, -10, 0.01);
    // The index in brackets counts objects of the same name from 0, so [1] is the second deck
    // card, which is slot 2 in the request.
    engine().input().InjectPointer(
        {"DeckView/100_Directing/1_Panel/2_Deck/1_Grid/DeckCardInfo[1]", engine::PointerEventKind::Drop, {}, {}, {}});
    Step();
    ASSERT_EQ(requests->setCards.size(), 1u);
    EXPECT_EQ(requests->setCards[0].cardIdx, 2);
    EXPECT_TRUE(view->isDeckSettingMode()) << "the drop cancelled the release's refresh; the reply decides";
}

TEST_F(DeckInfoViewTest, TheFloatingCardFollowsThePointerAndRaisesTheSlotBeneath) {
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    DeckInfoItem* slot = view->deckItems()[1];
    // The hit source takes the place of a real ray, so the test can say what lies under the
    // pointer without placing colliders. It captures the slot, and the fixture's destructor
    // removes it.
    CardInfoItem::SetPointerHitSource([slot] { return std::vector<engine::RaycastHit>{{&slot->gameObject(), 1, {}}}; });
    engine::GameObject& floating = view->selectCardInfoItem()->gameObject();
    engine().input().InjectTouch({0, {100, 100}, engine::TouchPhase::Began});
    Step();
    view->selectCardInfoItem()->OnPress(true);
    // The touch moves from 100, 100 to 130, 90, and the card, starting at 0, 0, must move by the
    // same 30 and -10.
    engine().input().InjectTouch({0, {130, 90}, engine::TouchPhase::Moved});
    Step();
    EXPECT_NEAR(floating.localPosition().x, 30, 0.01);
    EXPECT_NEAR(floating.localPosition().y, -10, 0.01);
    EXPECT_FLOAT_EQ(slot->gameObject().localScale().x, 1.2f);
    // The floating card's own collider is off while it is held, so it does not cover the slot
    // under the pointer.
    EXPECT_FALSE(floating.GetComponent<engine::BoxCollider>()->enabled());
}

// Both ends of a drop are checked: the dragged object has to be the floating card, and the target
// has to be one of the deck's slots. Either one being a foreign object is enough to send nothing.
TEST_F(DeckInfoViewTest, ADropOfAnotherObjectIsIgnored) {
    view->DeckSettingButtonClickAction(StorageUser::instance().GetCardData(1002));
    auto* stranger = Build(R"({"name":"Stranger"})");
    view->DeckCardItemDropAction(stranger, &view->deckItems()[1]->gameObject());
    view->DeckCardItemDropAction(&view->selectCardInfoItem()->gameObject(), stranger);
    EXPECT_TRUE(requests->setCards.empty());
}

// Level 6 is the top level of card 114, so the view answers with the text of string 411 and leaves
// the server out of it.
TEST_F(DeckInfoViewTest, UpgradingAMaxLevelCardOnlyToasts) {
    view->UpgradeCardButtonClick(Card(1001, 114, 6, 0));
    EXPECT_EQ(toasts, std::vector<std::string>{TableUIString::GetUIString(411)});
    EXPECT_TRUE(requests->levelUps.empty());
}

TEST_F(DeckInfoViewTest, TheLevelUpPopupGetsTheCardBeforeAndAfterTheReply) {
    auto* layer = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
        {"name":"29_LevelUp","components":[{"type":"CardLevelUpPopup","levelUpEffectCardParent":"29_LevelUp/CardParent"}],
         "children":[{"name":"2_Level","components":[{"type":"UILabel"}]},{"name":"CardParent"}]}]})");
    PopupBase::InitializePopupBase(layer);
    auto card = StorageUser::instance().GetCardData(1001);
    view->UpgradeCardButtonClick(card);
    ASSERT_EQ(requests->levelUps.size(), 1u);
    EXPECT_EQ(requests->levelUps[0].first, 1001u);
    auto* popup = PopupBase::GetPopup<CardLevelUpPopup>(UIPopupNo::kCardLevelUpPopup);
    EXPECT_FALSE(popup->isOpen()) << "nothing before the reply";

    // The user's card is raised to level 2 before the reply runs. The popup must still show level
    // 1 for the card as it was, so the view has to keep a copy from the time of asking; the shared
    // card no longer has the old level.
    card->UpdateCardData(2, 0, 0, 0);
    requests->levelUps[0].second(card);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->levelUpEffectCard()->cardData()->level(), 1) << "the card as it was";
    PopupBase::DestroyAllView();
}

// The spent exp flies from the information popup's exp icon into the top bar; an information popup laid out
// without that icon leaves the top bar to refresh every value.
TEST_F(DeckInfoViewTest, TheLevelUpClosesAlsoBesideAnInformationPopupWithoutItsExpIcon) {
    auto* layer = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
        {"name":"21_Info","components":[{"type":"UserCardInfoPopup"}]},
        {"name":"29_LevelUp","components":[{"type":"CardLevelUpPopup","levelUpEffectCardParent":"29_LevelUp/CardParent"}],
         "children":[{"name":"2_Level","components":[{"type":"UILabel"}]},{"name":"CardParent"}]}]})");
    PopupBase::InitializePopupBase(layer);
    // The top bar has to exist for this case, since closing the level-up popup is what sends the
    // spent exp to it.
    Build(R"({"name":"FixedUI","components":[{"type":"FixedUI"}]})");
    ASSERT_NE(FixedUI::instance(), nullptr);
    auto card = StorageUser::instance().GetCardData(1001);
    view->UpgradeCardButtonClick(card);
    ASSERT_EQ(requests->levelUps.size(), 1u);
    requests->levelUps[0].second(card);
    auto* popup = PopupBase::GetPopup<CardLevelUpPopup>(UIPopupNo::kCardLevelUpPopup);
    ASSERT_TRUE(popup->isOpen());
    popup->ClosePopup();
    // Closing runs over several frames, so time is stepped before the popup is checked as closed.
    Step(1);
    EXPECT_FALSE(popup->isOpen());
    PopupBase::DestroyAllView();
}

TEST_F(DeckInfoViewTest, TrainingStartsOnlyOnTheQuestReply) {
    // Another mode is set first so that a change made too early would be noticed.
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Trophy, 0);
    view->OnTrainingButtonClick();
    ASSERT_EQ(requests->trainingSteps.size(), 1u);
    EXPECT_EQ(StorageBattle::instance().battleMode(), BattleModeType::Trophy) << "nothing before the reply";
    requests->trainingSteps[0]();
    EXPECT_EQ(StorageBattle::instance().battleMode(), BattleModeType::Training);
}

TEST_F(DeckInfoViewTest, AFindableCardOpensTheInfoWithoutButtonsAndOpeningClearsTheNewMarks) {
    CopyRepositoryLayout("ListItem/SpecialTypeItem");
    BuildCardInfoPopups();
    auto* withButtons = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopup);
    auto* withoutButtons = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    const std::string userNo = std::to_string(kUserNo);
    // Two marks are planted in each list and only card 1002 is opened, so the test sees both that
    // its mark goes and that 1003 keeps its own.
    for (const char* list : {"newCardList", "newCardDirectingList"}) {
        QVPlayerPrefs::AddList(list + userNo, uint64_t{1002}, false);
        QVPlayerPrefs::AddList(list + userNo, uint64_t{1003}, false);
    }

    // A card the user does not own has card number 0. The item type decides which of the two
    // popups opens: findable takes the one without buttons, owned the one with them.
    view->OpenCardInfoPopup(Card(0, 104), nullptr, static_cast<int>(DeckInfoItem::CardInfoItemType::kFindable));
    EXPECT_TRUE(withoutButtons->isOpen());
    EXPECT_FALSE(withButtons->isOpen());
    view->OpenCardInfoPopup(StorageUser::instance().GetCardData(1002), nullptr,
                            static_cast<int>(DeckInfoItem::CardInfoItemType::kOwned));
    EXPECT_TRUE(withButtons->isOpen());
    EXPECT_FALSE(withoutButtons->isOpen()) << "the new popup replaces the open one";
    for (const char* list : {"newCardList", "newCardDirectingList"}) {
        const auto marks = QVPlayerPrefs::GetListByUINT64(list + userNo);
        EXPECT_EQ(std::count(marks.begin(), marks.end(), 1002u), 0) << list;
        EXPECT_EQ(std::count(marks.begin(), marks.end(), 1003u), 1) << list;
    }
    PopupBase::DestroyAllView();
}

TEST_F(DeckInfoViewTest, AtTheUserLevelLimitWithFullExpTheLevelUpAsksFirst) {
    RegisterViewComponents();
    CopyRepositoryLayout("UIPrefab/MessagePopup");
    Build(R"({"name":"UI Root"})");
    auto userData = StorageUser::instance().userData();
    // Level 30 with 3000 exp puts the user at the limit where a level-up leads to a question
    // first. The other level-up tests stay below it and send their request at once.
    userData->SetLevel(30);
    StorageUser::instance().SetUserExpInfo(3000);
    // The message popup is made by the view when it is needed, so it is searched for among the
    // live objects. The result is null while none is showing.
    auto openMessage = [] {
        for (auto* popup : engine::Engine::Current().FindObjectsOfType<MessagePopup>())
            if (popup->gameObject().activeInHierarchy()) return popup;
        return static_cast<MessagePopup*>(nullptr);
    };
    view->UpgradeCardButtonClick(StorageUser::instance().GetCardData(1001));
    MessagePopup* question = openMessage();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(requests->levelUps.empty()) << "nothing before the answer";
    question->CancelButtonClick();
    Step();
    EXPECT_TRUE(requests->levelUps.empty()) << "No sends nothing";
    view->UpgradeCardButtonClick(StorageUser::instance().GetCardData(1001));
    // The popup is looked up again because the first question was cancelled, and the second need
    // not be the same object.
    ASSERT_NE(question = openMessage(), nullptr);
    question->OkButtonClick();
    ASSERT_EQ(requests->levelUps.size(), 1u);
    EXPECT_EQ(requests->levelUps[0].first, 1001u);
}

TEST_F(DeckInfoViewTest, ACardRewardIsAskedForTheItemsCardAndTheViewRefreshesOnTheReply) {
    DeckInfoItem* item = OwnedItem(1002);
    ASSERT_NE(item, nullptr);
    view->CardRewardReceiveButtonClickAction(item);
    ASSERT_EQ(requests->rewards.size(), 1u);
    EXPECT_EQ(requests->rewards[0].first, 1002u);
    // The new card is put into the records before the reply. Its item must still be missing
    // afterwards, because the reply only redraws; lists change when SetData runs, which this reply
    // does not call.
    StorageUser::instance().SetCardData(Card(1004, 104), false);
    requests->rewards[0].second();
    EXPECT_EQ(OwnedItem(1004), nullptr) << "the reply grants wealth: the view refreshes, its lists stay";
}

// Reports a tutorial that is running, at whatever step the test sets, so the checks can start in
// any section.
struct NormalTrack : TutorialState {
    bool IsPlayTutorial() const override { return true; }
    int NormalTutorialStep() const override { return step; }
    int step = 0;
};

// Sections 13 to 14-3 run from step 903 to 914; step 914 links to 916.
// The tutorial cards 2 and 42 are owned (cards 1004 and 1005).
class DeckInfoViewTutorialTest : public DeckInfoViewTest {
protected:
    DeckInfoViewTutorialTest() {
        // The shipped data holds the tutorial's card 2 and its deck section, steps 901 to 914.
        CopyCardRow(101, 42);
        // The base fixture has already loaded the tables, so they are cleared to bring in the
        // added row. The lobby and the tutorial state are members with initialisers, so they exist
        // by the time they are installed below.
        ResourceLoader::ReleaseAllResource();
        TableSingletonManager::ClearAllTableSingleton();
        TableCustomDataManager::ClearTableCustomDataList();
        StorageUser::instance().SetCardData(Card(1004, 2), false);
        StorageUser::instance().SetCardData(Card(1005, 42), false);
        DeckViewLobby::Install(lobby);
        TutorialState::Install(track);
        view->SetData();
        view->RefreshView(false);
    }
    // Takes the lobby and the tutorial state out again, because both are installed statically and
    // would carry over into the next test.
    ~DeckInfoViewTutorialTest() override {
        DeckViewLobby::Install(nullptr);
        TutorialState::Install(nullptr);
    }
    void CopyCardRow(int from, int to) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/51_Card.txt", text));
        const std::string prefix = std::to_string(from) + "\t";
        // The search starts at a line break and ends with a tab, so 101 matches only as a full
        // first column and not inside 1101 or in another column.
        const size_t at = text.find("\n" + prefix);
        ASSERT_NE(at, std::string::npos);
        const std::string row = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        // The prefix is the old number and its tab; cutting one character less keeps the tab.
        // Copying 101 to 42 joins "42" to the row from its first tab on. A last row without a line
        // break works too, since substr stops at the end of the text.
        AppendRow("tabledata/51_Card", std::to_string(to) + row.substr(prefix.size() - 1));
    }
    // The step's additional action, and what it finished with (none: not yet); what it set the step's
    // blocker to goes to `blockerSettings`.
    std::vector<bool> Run(int tableNo, bool isSaveConditionSatisfy) {
        auto finished = std::make_shared<std::vector<bool>>();
        view->ProcessTutorialAddtionalAction(
            tableNo, isSaveConditionSatisfy, [this](bool isActive) { blockerSettings.push_back(isActive); },
            [finished](bool isContinue) { finished->push_back(isContinue); });
        lastFinished = finished;
        return *finished;
    }
    std::vector<bool> blockerSettings;
    std::shared_ptr<RecordingLobby> lobby = std::make_shared<RecordingLobby>();
    std::shared_ptr<NormalTrack> track = std::make_shared<NormalTrack>();
    std::shared_ptr<std::vector<bool>> lastFinished;
};

TEST_F(DeckInfoViewTutorialTest, TheCheckStartsTheStepOfTheCurrentSection) {
    struct Case {
        int current, argument;
        uint64_t secondDeckCard;
        std::optional<int> started;
    };
    const Case cases[] = {
        {904, 0, 1003, 904},
        {904, 0, 1004, 906},           // card 2 is already in the deck: the placement is skipped
        {910, 914, 1003, 915},         // 914 inside the section gives way to its next link
        {1223, 0, 1003, 1223},
        {1223, 0, 1005, 1226},         // card 42 is already in the deck
        {1318, 0, 1003, 1318},
        {1361, 0, 1003, 1361},
        {1400, 0, 1003, std::nullopt},
        {800, 0, 1003, std::nullopt},
    };
    for (const Case& c : cases) {
        track->step = c.current;
        // Index 1 is slot 2. It is set in every round, so a tutorial card placed by one case does
        // not stay in the deck for the next.
        StorageUser::instance().GetDeckData(1)->SetCardUnitNoInDeck(1, c.secondDeckCard);
        lobby->started.clear();
        view->ShowTutorialCheck(c.argument);
        // Comparing the complete list also catches a step that is started twice, or one started
        // where none is expected.
        EXPECT_EQ(lobby->started, c.started ? std::vector<int>{*c.started} : std::vector<int>{})
            << "step " << c.current << " with " << c.argument;
    }
}

// Inside the section the next link comes from the tutorial table's accessor:
// without the row of 914 the check fails on the missing key and starts nothing.
TEST_F(DeckInfoViewTutorialTest, WithoutTheRowOfStep914TheCheckFailsOnTheMissingKey) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/702_Tutorial.txt", text));
    const size_t at = text.find("\n914\t");
    ASSERT_NE(at, std::string::npos);
    // Removes the row together with its own line break: the erase begins after the break before
    // it, and the length, counted from that break, takes in the one at the row's end. The
    // neighbouring rows stay intact.
    text.erase(at + 1, text.find('\n', at + 1) - at);
    dataDir().Write("tabledata/702_Tutorial.txt", text);
    // The tables must be read again after the file is rewritten, or the loaded row of 914 would
    // still answer.
    TableSingletonManager::ClearAllTableSingleton();
    track->step = 910;
    engine::LogCapture log;
    EXPECT_THROW(view->ShowTutorialCheck(914), TableKeyError);
    EXPECT_TRUE(log.Contains("The key is not valid : 914"));
    EXPECT_TRUE(lobby->started.empty());
}

// The second argument of Run tells the step whether its result is already there. With true nothing
// is sent; with false card 2, which is card 1004 of this user, is asked for in slot 1 and the step
// waits for the reply.
TEST_F(DeckInfoViewTutorialTest, ThePlacementPutsTheTutorialCardIntoSlotOneAndFinishesOnTheReply) {
    EXPECT_EQ(Run(906, true), std::vector<bool>{true}) << "already placed: it finishes at once";
    EXPECT_TRUE(requests->setCards.empty());

    EXPECT_TRUE(Run(906, false).empty());
    ASSERT_EQ(requests->setCards.size(), 1u);
    EXPECT_EQ(requests->setCards[0].cardIdx, 1);
    EXPECT_EQ(requests->setCards[0].cardNo, 1004u);
    EXPECT_TRUE(lastFinished->empty()) << "not before the reply";
    requests->setCards[0].reply(1, 1, 1004);
    EXPECT_EQ(*lastFinished, std::vector<bool>{true});
    EXPECT_EQ(StorageUser::instance().GetDeckData(1)->cardUnitNoList()[0], 1004u);
}

// A step waiting for its request's reply still waits when the request ends without one (a server error, a
// reply it cannot read), but lowers the step's blocker, which would leave the player no way on.
TEST_F(DeckInfoViewTutorialTest, AStepWhoseRequestEndsWithoutAReplyLowersItsBlockerAndStillWaits) {
    // Each of these steps sends one request that carries a no-reply callback. The lists are
    // cleared per round, so index 0 belongs to the step being run.
    for (const int step : {906, 1225, 913}) {
        SCOPED_TRACE(step);
        requests->noReplies.clear();
        blockerSettings.clear();
        EXPECT_TRUE(Run(step, false).empty());
        ASSERT_EQ(requests->noReplies.size(), 1u) << "one request sent";
        EXPECT_TRUE(blockerSettings.empty()) << "the blocker stays up while the request waits";
        ASSERT_TRUE(requests->noReplies[0]);
        requests->noReplies[0]();
        EXPECT_EQ(blockerSettings, std::vector<bool>{false});
        EXPECT_TRUE(lastFinished->empty()) << "the step does not finish";
    }
}

// Step 903 selects the card to scroll it into view, and waits. Half a second is enough for that;
// only then is the selection dropped, the finger moved and the step finished, so the finger gets
// the card's place after scrolling.
TEST_F(DeckInfoViewTutorialTest, PointingAtTheCardWaitsForTheScrollThenDeselectsAndMovesTheFinger) {
    EXPECT_TRUE(Run(903, false).empty());
    ASSERT_NE(view->currentSelectItem(), nullptr);
    EXPECT_EQ(view->currentSelectItem()->cardData()->cardNo(), 1004u);
    RunFor(0.5);
    EXPECT_EQ(*lastFinished, std::vector<bool>{true});
    EXPECT_EQ(view->currentSelectItem(), nullptr);
    EXPECT_EQ(lobby->fingers.size(), 1u);
}

TEST_F(DeckInfoViewTutorialTest, StepsOfTheFirstDeckCardAndTheSectionsEnd) {
    EXPECT_EQ(Run(911, false), std::vector<bool>{true});
    EXPECT_EQ(view->currentSelectItem()->cardData()->cardNo(), 1001u) << "slot 1";
    EXPECT_TRUE(Run(913, false).empty());
    ASSERT_EQ(requests->levelUps.size(), 1u);
    EXPECT_EQ(requests->levelUps[0].first, 1001u);
    // Step 913 raises the level of the card in slot 1 and, like the placement, finishes on the
    // reply and not on sending.
    requests->levelUps[0].second(StorageUser::instance().GetCardData(1001));
    EXPECT_EQ(*lastFinished, std::vector<bool>{true});
    for (const int closing : {1226, 1321}) {
        std::vector<bool> finished, finishedAtBack;
        // The back button's event copies what had finished at the moment it runs. Had it run
        // before the finish, the copy would be empty instead of holding the one false.
        BackButton::instance()->SetBackButtonEvent(engine::EventDelegate([&] { finishedAtBack = finished; }));
        view->ProcessTutorialAddtionalAction(closing, false, {}, [&](bool isContinue) { finished.push_back(isContinue); });
        EXPECT_EQ(finished, std::vector<bool>{false}) << closing;
        EXPECT_EQ(finishedAtBack, std::vector<bool>{false}) << closing << ": the back button runs after the finish";
    }
    // An unknown step finishes at once with true, so the tutorial does not stall on a step this
    // view has no part in.
    EXPECT_EQ(Run(1000, false), std::vector<bool>{true}) << "a step of no screen part";
}

TEST_F(DeckInfoViewTutorialTest, TheUseStepPointsAtTheUseButtonAndTheNextEntersTheSettingMode) {
    EXPECT_TRUE(Run(904, false).empty()) << "it waits for the scroll";
    DeckInfoItem* tutorialCard = view->GetTutorialProcessingCardByOwendCardList(2);
    ASSERT_NE(tutorialCard, nullptr);
    EXPECT_EQ(view->currentSelectItem(), tutorialCard);
    RunFor(0.5);
    EXPECT_EQ(*lastFinished, std::vector<bool>{true});
    ASSERT_EQ(lobby->fingers.size(), 1u);
    // The expected place is read after the scroll, as the button has moved along with its card.
    // Only x and y are compared.
    const engine::Vec3 use = tutorialCard->useButtonTransform()->position();
    EXPECT_EQ(lobby->fingers[0].x, use.x);
    EXPECT_EQ(lobby->fingers[0].y, use.y);
    EXPECT_EQ(view->currentSelectItem(), tutorialCard) << "the card stays selected for its use button";

    // Step 905 acts on the card that step 904 left selected, so the two run in this order.
    EXPECT_EQ(Run(905, false), std::vector<bool>{true});
    EXPECT_TRUE(view->isDeckSettingMode());
    EXPECT_EQ(view->selectCardInfoItem()->cardData()->cardNo(), 1004u);
    EXPECT_TRUE(requests->setCards.empty()) << "the placement is the next step's";
}

TEST_F(DeckInfoViewTutorialTest, TheInformationStepOpensTheFirstDeckCardAndTheLevelUpsEndClosesItsPopup) {
    // The information popup here comes from the repository's layout, so the layouts it is made of
    // are copied before it is built.
    CopyRepositoryLayout("ListItem/SpecialTypeItem");
    for (const char* layout : {"UIPrefab/UserCardInfoPopup", "UIPrefab/UserCardInfoPopupWithoutButton"})
        CopyRepositoryLayout(layout);
    PopupBase::InitializePopupBase(Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
        {"name":"21_Info","layout":"UIPrefab/UserCardInfoPopup"},
        {"name":"29_LevelUp","components":[{"type":"CardLevelUpPopup","levelUpEffectCardParent":"29_LevelUp/CardParent"}],
         "children":[{"name":"2_Level","components":[{"type":"UILabel"}]},{"name":"CardParent"}]}]})"));
    auto* info = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopup);
    EXPECT_EQ(Run(912, false), std::vector<bool>{true});
    EXPECT_TRUE(info->isOpen());
    ASSERT_NE(info->cardData(), nullptr);
    EXPECT_EQ(info->cardData()->cardNo(), 1001u) << "slot 1";

    auto* levelUp = PopupBase::GetPopup<CardLevelUpPopup>(UIPopupNo::kCardLevelUpPopup);
    // Step 914 must finish whether or not the level-up popup is open. It is run once with the
    // popup closed and once with it open, and only the second run has something to close.
    EXPECT_EQ(Run(914, false), std::vector<bool>{true}) << "nothing to close";
    levelUp->OpenDefaultPopup();
    ASSERT_TRUE(levelUp->isOpen());
    EXPECT_EQ(Run(914, false), std::vector<bool>{true});
    EXPECT_FALSE(levelUp->isOpen());
    PopupBase::DestroyAllView();
}

// The costume steps act on the player's card of origin 154; an account the
// server gave none (this fixture's) gets an error, no request, and the step's
// blocker lowered, as for a request that ends without a reply.
TEST_F(DeckInfoViewTutorialTest, CostumeStepsWithoutTheirCardSendNothingAndLowerTheBlocker) {
    for (const int step : {1363, 1364}) {
        SCOPED_TRACE(step);
        blockerSettings.clear();
        engine::LogCapture capture;
        EXPECT_TRUE(Run(step, false).empty()) << "the step does not finish";
        EXPECT_TRUE(capture.Contains("[DeckInfoView] ProcessTutorialAddtionalAction, the tutorial card is not owned."));
        EXPECT_TRUE(requests->costumes.empty());
        EXPECT_EQ(blockerSettings, std::vector<bool>{false});
    }
}

// The costume lesson on card 154 (card 1006) and its costume 526.
class DeckInfoViewCostumeTutorialTest : public DeckInfoViewTutorialTest {
protected:
    // The base fixtures have run by now, so the tables are cleared once more for the copied row
    // 526. The battle and shop components are registered before the popups that use them are
    // built, and the lists are rebuilt after card 1006 is added.
    DeckInfoViewCostumeTutorialTest() {
        RegisterBattleViewComponents();
        RegisterShopComponents();
        CopyCardRow(101, 526);
        ResourceLoader::ReleaseAllResource();
        TableSingletonManager::ClearAllTableSingleton();
        TableCustomDataManager::ClearTableCustomDataList();
        for (const char* path :
             {"ListItem/SpecialTypeItem", "UIPrefab/UserCardInfoPopupWithoutButton", "UIComponentPrefab/InGameUnitPreview",
              "ListItem/SpecialListItemNormal", "ListItem/SpecialListItemFusionSpecial",
              "ListItem/SpecialListItemSlotSpecial", "UIPrefab/UserCardSpecialInfoPopup"})
            CopyRepositoryLayout(path);
        PopupBase::InitializePopupBase(Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"22_Info","layout":"UIPrefab/UserCardInfoPopupWithoutButton"},
            {"name":"23_Special","layout":"UIPrefab/UserCardSpecialInfoPopup"}]})"));
        StorageUser::instance().SetCardData(Card(1006, 154), false);
        view->SetData();
        view->RefreshView(false);
        special = PopupBase::GetPopup<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup);
        info = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    }
    // Runs before the base destructors, so the popups are gone before the lobby and the tutorial
    // state are taken out.
    ~DeckInfoViewCostumeTutorialTest() override { PopupBase::DestroyAllView(); }
    UserCardSpecialInfoPopup* special;
    UserCardInfoPopup* info;
};

TEST_F(DeckInfoViewCostumeTutorialTest, TheFingerFindsTheCostumeCardInTheDeckOrAmongTheOwnedCards) {
    // For a card among the owned ones the step selects it to scroll to it, then deselects it and
    // points at its item, like step 903.
    EXPECT_TRUE(Run(1361, false).empty());
    DeckInfoItem* owned = view->GetTutorialProcessingCardByOwendCardList(154);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(view->currentSelectItem(), owned) << "not in the deck: selected among the owned cards";
    RunFor(0.5);
    EXPECT_EQ(*lastFinished, std::vector<bool>{true});
    EXPECT_EQ(view->currentSelectItem(), nullptr);
    ASSERT_EQ(lobby->fingers.size(), 1u);
    EXPECT_EQ(lobby->fingers[0].y, owned->gameObject().position().y);

    // Card 1006 now takes slot 2. Rebuilding the lists moves it out of the owned cards, so the
    // second run has to find it among the deck's items, where it needs no selection.
    StorageUser::instance().GetDeckData(1)->SetCardUnitNoInDeck(1, 1006);
    view->SetData();
    view->RefreshView(false);
    EXPECT_TRUE(Run(1361, false).empty());
    EXPECT_EQ(view->currentSelectItem(), nullptr) << "in the deck: nothing is selected";
    RunFor(0.5);
    EXPECT_EQ(*lastFinished, std::vector<bool>{true});
    DeckInfoItem* inDeck = view->GetTutorialProcessingCardByCurrendDeckList(154);
    ASSERT_NE(inDeck, nullptr);
    ASSERT_EQ(lobby->fingers.size(), 2u);
    EXPECT_EQ(lobby->fingers[1].y, inDeck->gameObject().position().y);
}

TEST_F(DeckInfoViewCostumeTutorialTest, TheCostumeUseThatEndsWithoutAReplyLowersTheStepsBlockerAndStillWaits) {
    // Step 1362 selects the card and opens its special popup, on which step 1363 then uses the
    // costume, so it has to run first here and in the next test.
    EXPECT_EQ(Run(1362, false), std::vector<bool>{true});
    EXPECT_TRUE(Run(1363, false).empty());
    ASSERT_EQ(requests->noReplies.size(), 1u);
    ASSERT_TRUE(requests->noReplies[0]);
    requests->noReplies[0]();
    EXPECT_EQ(blockerSettings, std::vector<bool>{false});
    EXPECT_TRUE(lastFinished->empty()) << "the step does not finish";
}

TEST_F(DeckInfoViewCostumeTutorialTest, TheCostumeStepsOpenTheSpecialPopupUseTheCostumeOnItsReplyAndShowIt) {
    EXPECT_EQ(Run(1362, false), std::vector<bool>{true});
    ASSERT_NE(view->currentSelectItem(), nullptr);
    EXPECT_EQ(view->currentSelectItem()->cardData()->cardNo(), 1006u);
    EXPECT_TRUE(special->isOpen());

    EXPECT_TRUE(Run(1363, false).empty());
    ASSERT_EQ(requests->costumes.size(), 1u);
    EXPECT_EQ(requests->costumes[0].cardNo, 1006u);
    EXPECT_EQ(requests->costumes[0].cardTableNo, 526);
    EXPECT_TRUE(lastFinished->empty()) << "not before the reply";
    // The reply finishes the step but changes no record in this test, so the card still has table
    // number 154 when step 1364 runs.
    requests->costumes[0].reply();
    EXPECT_EQ(*lastFinished, std::vector<bool>{true});

    EXPECT_EQ(Run(1364, false), std::vector<bool>{true});
    EXPECT_TRUE(info->isOpen());
    EXPECT_TRUE(special->isOpen()) << "the information opens over the special popup";
    ASSERT_NE(info->cardData(), nullptr);
    EXPECT_EQ(info->cardData()->tableNo(), 526) << "a copy wearing the costume";
    EXPECT_EQ(StorageUser::instance().GetCardData(1006)->tableNo(), 154) << "the player's card is untouched";
    engine::GameObject* unit = special->preview()->unitParent();
    EXPECT_FALSE(unit->activeSelf()) << "the special popup's unit gives way";
    info->ClosePopup();
    // The unit comes back once the information popup has finished closing, so time is stepped
    // before the check.
    RunFor(1);
    EXPECT_TRUE(unit->activeSelf()) << "and comes back when the information closes";
}

// "#.0" rounds halves away from zero, as a deck of four cards costing 9 shows.
TEST(DeckManaAverageText, OneDecimalHalvesAwayFromZeroWithoutALeadingZero) {
    // The first three averages are exact in binary, so they are true ties: rounding to even would
    // give 2.2 and 3.2, while 2.75 comes out as 2.8 either way. A whole part of 0 is not written,
    // so 0.5 is ".5" and 0.04 is ".0", but 10 keeps its decimal.
    const std::pair<float, const char*> cases[] = {{2.25f, "2.3"}, {3.25f, "3.3"}, {2.75f, "2.8"},
                                                   {0.5f, ".5"},   {0.04f, ".0"},  {10.f, "10.0"}};
    for (const auto& [average, text] : cases) EXPECT_EQ(krov::ManaAverageText(average), text) << average;
}

}  // namespace deck_info_view_test

