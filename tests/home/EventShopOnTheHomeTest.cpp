/*
 * Drives the event shop popup, its arena pass page and the lobby's shop button through a loaded
 * lobby scene. A test first feeds packs and shops, then opens the popup, presses its objects and
 * answers the requests that follow. The pass page is met in two states, with the battle menu's
 * arena pass page closed and with it open, and the two differ in tabs, price and what a tap does.
 * The last test leads the lobby button through tiers, shop lists, a purchase and a change of day,
 * where a step builds on the state the former one left.
 */
#include "LobbyHomeFixture.h"

#include <memory>

#include "engine/ui/Widgets.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "home/ContentsMainView.h"
#include "rules/DeviceChoices.h"
#include "shop/ShopBuyPopups.h"
#include "shopviews/EventShopArenaPassMenu.h"
#include "shopviews/EventShopFixture.h"
#include "shopviews/EventShopPages.h"
#include "shopviews/ServerEventShopButton.h"

namespace event_shop_test {

constexpr const char* kTopRight = "3_ContentsView/99_ContentsMainView/200_WrappedUI/200_TopRight/13_ServerEventShop";

// The event shop on the home view, which holds the arena pass menu and the lobby's button for the shop.
class EventShopOnTheHomeTest : public EventShopTest {
protected:
    // Runs before a test body loads the lobby, so the edited scene and the installed arena pass
    // menu are in place when Start or Open is called.
    EventShopOnTheHomeTest() {
        krov::EncryptedPlayerPrefs::SetKeys({"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"});
        EditLobbyScene(lobbytest::AddLobbyHome);
        lobbytest::PassTheTutorial();
        krov::EventShopArenaPassMenu::Install(std::make_shared<krov::ArenaPassMenuOfMainView>());
    }

    lobbytest::StandInBattleMenuPage* BattleMenu() {
        return Find("3_ContentsView/99_ContentsMainView/30_BattleMenuPage")->GetComponent<lobbytest::StandInBattleMenuPage>();
    }
};

TEST_F(EventShopOnTheHomeTest, AwayFromTheArenaPassMenuThePassPageOnlyLeadsThere) {
    Pack(91, {{"repeatCount", "3"}});
    // Both shops sell pack 91, and the two tabs counted below come from these two rows.
    Shops({{11, 1, {91}, 0, 8}, {12, 2, {91}}});
    EventShopPopup* popup = Open();
    // The cast yields null for another type of page, so the assert settles which page is shown and
    // guards the moveButton calls further down.
    auto* page = dynamic_cast<krov::EventShopPopupDetailShopArenaPass*>(popup->shownPage());
    ASSERT_NE(page, nullptr);
    krov::EventShopPack* pass = ShownPack(*popup, 91);
    EXPECT_FALSE(pass->gameObject().Find("1_Price")->activeSelf());
    EXPECT_FALSE(pass->limitCountLabel()->gameObject().activeSelf());
    EXPECT_EQ(Tabs(*popup).size(), 2u);
    EXPECT_TRUE(popup->gameObject().Find("1_EventShopList/Grid")->activeSelf()) << "the tabs stay";
    ASSERT_TRUE(page->moveButton()->activeSelf());
    Press(pass->gameObject());
    auto* confirm = krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackagePopup);
    EXPECT_FALSE(confirm->isOpen()) << "a tap here buys nothing";

    Press(*page->moveButton());
    for (int softTutorialNo : {1, 2, 3, 4}) EXPECT_TRUE(krov::KROVUtil::IsShownSoftTutorial(softTutorialNo)) << softTutorialNo;
    EXPECT_TRUE(BattleMenu()->IsArenaPassPageOpen());
    // The comparison is exact: a second entry in modes, even another Wave, would fail it.
    EXPECT_EQ(BattleMenu()->modes, std::vector{krov::BattleModeType::Wave});
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(EventShopOnTheHomeTest, OnTheArenaPassMenuThePassIsBoughtAndThePopupCloses) {
    Pack(91);
    Shops({{11, 1, {91}, 0, 8}, {12, 2, {91}}});
    Start();
    // The pass page has to be open before the popup is. The missing tabs and move button below are
    // the popup's answer to that state; in the test above it opened with the pass page closed.
    BattleMenu()->OpenArenaPassPage();
    Popup()->OpenDefaultPopup();
    Step();
    EventShopPopup* popup = Popup();
    auto* page = dynamic_cast<krov::EventShopPopupDetailShopArenaPass*>(popup->shownPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(popup->gameObject().Find("1_EventShopList/Grid")->activeSelf()) << "the menu page has no tabs";
    EXPECT_FALSE(page->moveButton()->activeSelf());
    krov::EventShopPack* pass = ShownPack(*popup, 91);
    EXPECT_TRUE(pass->gameObject().Find("1_Price")->activeSelf());

    bool closedAfter = false;
    popup->SetCloseAfterFunc([&closedAfter] { closedAfter = true; });
    Press(pass->gameObject());
    auto* confirm = krov::PopupBase::GetPopup<krov::ShopBuyPackagePopup>(krov::UIPopupNo::kShopBuyPackagePopup);
    ASSERT_TRUE(confirm->isOpen());
    confirm->OnClickBuy();
    ASSERT_EQ(paths.back(), "shop/buy");
    // The reply lists no products and no wealth, and that is enough: the popup still closes and
    // runs its callback.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": []})");
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(closedAfter) << "the arena pass page learns of the purchase";
}

TEST_F(EventShopOnTheHomeTest, TheLobbyButtonOffersARunningTargetedShopUntilItsFirstPackIsBought) {
    Pack(51);
    Pack(52);
    // Shop 11 is empty and stands before 12, so the button has nothing to offer even at a tier
    // that may see it. The later list drops 11 and starts with 13, and the search then ends at 12.
    Shops({{11, 1, {}, 1}, {12, -1, {51, 52}, 1}, {13, -2, {52}, 0}});
    Tier(LadderTier::Show1);
    Start();
    auto* main = View(krov::UIViewNo::kContentsMainView);
    main->OpenView();
    Step();
    engine::GameObject* object = Find(kTopRight);
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<krov::ServerEventShopButton>();
    EXPECT_FALSE(object->activeSelf()) << "Show1 never sees it";

    Tier(LadderTier::Show2);
    button->SetData();
    EXPECT_FALSE(object->activeSelf()) << "the first running shop has no packs: it ends the search";

    // An event naming no shop row and a shop switched off (both rows came with the first list, when the sheet
    // was read) are passed over on the way to the running shop.
    Shops({{13, -2, {52}, 0}, {12, -1, {51, 52}, 1}});
    // Index 1 lies just behind the opening bracket of the array, hence the trailing comma. The
    // event runs from 0 to one day (86,400,000 ms) after kNowMs, so its missing shop row is the
    // reason to pass over it, not its time.
    eventsJson.insert(1, R"({"contentsType": 10, "eventType": 9, "startTime": 0, "endTime": )" +
                             std::to_string(kNowMs + 86'400'000) + R"(, "increase": 98},)");
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(eventsJson));
    // The lobby's refresh (also run as a new arena's popup closes) re-reads the button.
    dynamic_cast<krov::ContentsMainView*>(main)->RefreshLobbyData();
    ASSERT_TRUE(object->activeSelf());
    EXPECT_EQ(button->openedServerEventShopTableData()->no(), 12);
    EXPECT_TRUE(button->newMark()->activeSelf());

    Press(*object);
    EventShopPopup* popup = Popup();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(Tabs(*popup), (std::vector{12}));
    // Pack 52 of the same shop stays unbought, and the button still goes away.
    Bought(51, 1, false);
    popup->ClosePopup();
    Step();
    EXPECT_FALSE(object->activeSelf()) << "the close re-reads the shop: bought";

    // The shop's stored state is cleared before the button is read again, so the unlit mark rests
    // on the earlier press and not on the purchase.
    krov::StorageShop::instance().ClearData();
    button->SetData();
    EXPECT_FALSE(button->newMark()->activeSelf()) << "pressed today";
    // Half of 86,400,000 is 43,200,000 ms, twelve hours. The wall clock and the lobby's server
    // time move by the same amount, so the two keep agreeing.
    wallClock().SetUtcMs(kNowMs + 86'400'000 / 2);
    krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs + 43'200'000));
    button->SetData();
    EXPECT_TRUE(button->newMark()->activeSelf()) << "a new lobby day";
}

}  // namespace event_shop_test
