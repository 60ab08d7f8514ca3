/*
 * Enters the lobby again and again, taps its buttons and records the screens that open, then holds
 * the result against two hand-kept lists. The search is breadth-first over paths of taps: Replay
 * rebuilds a lobby and repeats a path, OpenScreens and TappableButtons read what then shows, and
 * Crawl queues the paths worth extending. Screens are compared by name, so the "view " and "popup
 * " prefixes must be the same in the lists, in ForEachScreen and in the tests. A second test
 * checks the numbers of the view and popup enums against the registered screens without tapping
 * anything.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LobbyRoadFixture.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/Enum.h"
#include "framework/LayoutMisses.h"
#include "framework/PopupBase.h"
#include "framework/SceneChanger.h"
#include "framework/UIScreenNumbers.h"
#include "modes/menu/BattleMenuPage.h"
#include "state/StorageUser.h"

namespace {

// The screens of the shipped lobby that no tap reaches from the home view of
// an account without cards, decks, kingdom or history (each request answered
// empty), each with what opens it instead.
const std::map<std::string, std::string> kOpenedByFlows = {
    {"popup kApproveKingdomPopup", "a king's list of applicants from the server (KingdomApplicants)"},
    {"popup kBattleMapInfoPopup", "nothing: no operation of the client opens it"},
    {"popup kBoosterPackInfoPopup", "a held or unlocking pack of the booster pack page, with packs from the server"},
    {"popup kBuffPurchasePopup", "a profile's buff slot (ProfileUserUI), with the profile from the server"},
    {"popup kCardLevelUpPopup", "the level-up of an owned card (DeckInfoView, KingdomCardPage), with cards from the server"},
    {"popup kConnectionRewardInfoPopup", "the lobby's connection reward, when the server grants one (ContentsMainView)"},
    {"popup kCostumeBaseCardInfoPopup", "a costume-only card of the deck view, with costumes from the server"},
    {"popup kCouponUsePopup", "the account options' coupon button when the server allows coupons"},
    {"popup kDonatedCardPopup", "the lobby's entry chain, when the message server reports donated cards (road KingdomDonation)"},
    {"popup kDonationPopup", "a card request in the kingdom chat (ChattingViewDonation)"},
    {"popup kEmoticonSelectPopup", "a profile's emoticon button, or the own profile itself while a new emoticon waits (ProfileUserUI), with the profile from the server (road Friends)"},
    {"popup kEventShopPopup", "the lobby's entry chain and the event shop banner, when the server opens an event shop"},
    {"popup kFriendBattleFormPopup", "nothing: the friends' menu keeps its match button hidden and no invitation reaches the form"},
    {"popup kKingdomBattleDailyRewardPopup", "the kingdom main view of a member, which no screen a player reaches opens"},
    {"popup kKingdomBattleKingdomRewardPopup", "the kingdom battle reward views, below the kingdom main view, which no screen a player reaches opens"},
    {"popup kKingdomCardInfoPopup", "a kingdom card of the kingdom card pages, below the kingdom main view, which no screen a player reaches opens"},
    {"popup kKingdomCardInfoPopupWithoutButton", "a kingdom card seen without rights (KingdomCardPage, KingdomBattleInfoView), below the kingdom main view, which no screen a player reaches opens"},
    {"popup kKingdomCardSlotSpecialInfoPopup", "nothing: the kingdom card pages give the info popup's slot-special button no action"},
    {"popup kKingdomCardSpecialInfoPopup", "a kingdom card's special (KingdomCardPage), below the kingdom main view, which no screen a player reaches opens"},
    {"popup kKingdomHallOfFameDetailPopup", "an entry of the kingdom hall of fame, from the server's list"},
    {"popup kKingdomHallOfFamePopup", "the hall of fame view and the kingdom main view, neither opened from a screen a player reaches"},
    {"popup kKingdomItemBuyPopup", "the kingdom card detail view and the kingdom mark setting, for a kingdom member"},
    {"popup kKingdomMarkSettingPopup", "the kingdom creation form and settings, once the kingdom views are reached"},
    {"popup kKingdomMessagePopup", "a kingdom of the server's kingdom list (KingdomInfoListView)"},
    {"popup kKingdomNonUnitUpgradePopup", "the kingdom battle info view's castle and guardian upgrades, below the kingdom main view, which no screen a player reaches opens"},
    {"popup kKingdomReplayInfoPopup", "a kingdom replay shared in the kingdom chat (road KingdomReplay)"},
    {"popup kKingdomSpecialBuyPopup", "nothing: the kingdom special popup keeps its buy button hidden, and the slot special popup, whose buy button opens it, is opened by no kingdom page"},
    {"popup kPaymentRefundPopup", "the lobby's entry chain, when the server holds a renewal reward"},
    {"popup kPlacementUnitSettingPopup", "a profile's placement and castle pages, with the profile from the server"},
    {"popup kProfilePopup", "the top bar's name, ranking rows and kingdom members, with the profile from the server"},
    {"popup kRecordWaveDeckInfoPopup", "a wave record of the record room, from the server's records"},
    {"popup kRequestReplaySharePopup", "the share action of a replay record, from the server's records"},
    {"popup kShopBuyCardPopup", "a card-slot offer of the shop, from the server's card slots"},
    {"popup kShopBuyPackageCommonPopup", "the crystal pack timer's reset, once a free pack waits out its cool time, and the wave mode's pack, when the server offers one"},
    {"popup kShopGetEmoticonPopup", "the grant directing of an emoticon (ProductDirecting), after a purchase or reward"},
    {"popup kShopGetNewItemPopup", "the grant directing of a new item (ProductDirecting), after a purchase or reward"},
    {"popup kShopGetSpecialPopup", "the grant directing of a special card (ProductDirecting, GachaOpen), after a purchase or reward"},
    {"popup kTutorialCardSelectPopup", "the story panel's tutorial step 100, the starter card choice of a new player (road StarterCard)"},
    {"popup kUserCardInfoPopup", "an owned card of the deck view, with cards from the server"},
    {"popup kUserCardSlotSpecialInfoPopup", "an owned card's slot special in the deck view, with cards from the server"},
    {"popup kUserCardSpecialInfoPopup", "an owned card's special in the deck view, with cards from the server"},
    {"popup kUserLevelUpPopup", "a level gained by the player (UserLevelInfoGauge), after an owned card's level-up, a battle or a reward"},
    {"popup kWaveDeckSettingPopup", "the wave panel's deck setting, in a wave season from the server"},
    {"popup kSynopsisPlayPopup", "the lobby's entry chain, when the player reaches a new world with a scenario, and the story map page's watch-story button, agreed to in its message"},
    {"popup kWorldOpenPopup", "the lobby's entry chain, when the player reaches a new world: a higher top tier in the lobby's account reply or a tutorial's completion"},
    {"view kHallOfFame", "nothing a player reaches: the ranking hub's hall-of-fame entry only tells it is coming, and only its number opens the view"},
    {"view kKingdomBattleInfoView", "the kingdom main view, which no screen a player reaches opens"},
    {"view kKingdomBattleKingdomRewardView", "the kingdom main view's opening with a ranking reward to claim; the main view opens from these alone"},
    {"view kKingdomBattlePersonalRewardView", "the kingdom main view's opening with a ranking reward to claim; the main view opens from these alone"},
    {"view kKingdomBattleRewardInfoView", "the kingdom main view, which no screen a player reaches opens"},
    {"view kKingdomCardDetailView", "the kingdom main view, which no screen a player reaches opens"},
    {"view kKingdomCardListView", "the kingdom battle info and deck setting views and the kingdom main view, below the kingdom main view, which no screen a player reaches opens"},
    {"view kKingdomCreateView", "the kingdom view's create button once the server's kingdom list is in"},
    {"view kKingdomDeckSettingView", "the kingdom battle info view, below the kingdom main view, which no screen a player reaches opens"},
    {"view kKingdomDetailInfoView", "the member count of the kingdom info view of a member of that kingdom"},
    {"view kKingdomInfoView", "the top bar's kingdom, the chat and the kingdom button, for a member of a kingdom"},
    {"view kKingdomMainView", "nothing a player reaches: only the kingdom battle reward views' main-view button opens it, and only it opens them"},
    {"view kKingdomSettingView", "the kingdom info list of a king, from the server's kingdom"},
    {"view 82_OrlenNewsView", "nothing: no control of the lobby opens it and no list of the client feeds its rows"},
};

// The numbers of the screen lists for which the shipped lobby holds no
// screen, each with why none is built.
const std::map<std::string, std::string> kNumbersWithoutAScreen = {
    {"popup kArenaCoinBuyPopup", "a popup with no behaviour beyond opening and closing, which nothing opens"},
    {"popup kDeleteAccountPoup", "a number only: nothing opens it and it has no behaviour"},
    {"popup kKingdomBuyPopup", "a number only: nothing opens it and it has no behaviour"},
    {"view kStoryModeView", "a number only: the story mode is a panel of the battle menu page"},
};

// Every view and popup the shipped lobby registers is opened either by a
// control bound in its layouts, reached by tapping from the lobby's home
// view, or by one of the flows listed above.
class ReachabilityTest : public testsupport::LobbyRoadFixture {
protected:
    using Taps = std::vector<std::string>;
    // A path of this length is still replayed and its screens recorded, but Crawl tries no further
    // button from it. A screen that needs a fifth tap therefore counts as not reached and has to
    // be listed with a flow.
    static constexpr size_t kMostTaps = 4;

    // Set in the constructor, so the value is in place before the test body enters its first
    // lobby.
    ReachabilityTest() { krov::StorageUser::instance().SetAvaliableSubStoryNo(100); }

    // The lobby as the player finds it, then the taps in order; false when
    // a tap leaves the lobby for another scene.
    bool Replay(const Taps& taps) {
        // An earlier replay returns as soon as a tap starts a scene change, which may still be
        // running here. It has to end before the lobby is entered again.
        FinishSceneChange();
        // The lobby reopens the views an earlier visit left open.
        krov::BattleMenuPageBase::_isPageOpen = false;
        // Both this list and the page flag are static and outlive the scene. If they were kept, a
        // path would start with screens left open by the path before it, and Crawl would credit
        // those screens to the wrong taps.
        krov::BackButton::openViewList().clear();
        EnterLobby();
        RunAnswering(1);
        for (const std::string& tap : taps) {
            // A button that is absent or hidden at this point is passed over and the replay goes
            // on, so a path {A, B} whose B does not show ends in the same state as {A}. The
            // handler is called on the component itself, with no pointer position involved.
            if (auto* button = Button(tap)) button->OnPointerClick();
            RunAnswering(0.5);
            // Checked after each tap, the last one included. The paths of later buttons belong to
            // the lobby, so the remaining taps are dropped once it is being left.
            if (krov::SceneChanger::IsChangingScene() || ActiveScene() != krov::ToInt(krov::SceneList::Lobby)) return false;
        }
        return true;
    }
    void FinishSceneChange() {
        // At most 600 steps of 1/30, which is 20 in all. The bound keeps a scene change that never
        // ends from hanging the test; the function then returns with the change still running.
        for (int frame = 0; frame < 600 && krov::SceneChanger::IsChangingScene(); ++frame) RunAnswering(1.0 / 30);
    }
    engine::UIButton* Button(const std::string& path) {
        engine::GameObject* object = engine().FindObject(path);
        // The object is looked up anew by path for each tap, because the pointers of one lobby
        // mean nothing in the next.
        if (!object || !object->activeInHierarchy()) return nullptr;
        return object->GetComponent<engine::UIButton>();
    }
    // Each registered screen by name, with whether it is shown now.
    template <class Visit>
    void ForEachScreen(Visit visit) {
        // Views come with their full name from the fixture, while the popups below get their
        // prefix here.
        ForEachLobbyView([&](const std::string& name, krov::ContentsUIBase& view) {
            visit(name, view.gameObject().activeInHierarchy());
        });
        // Popups are found by asking for each enum value in turn. A value without a popup gives
        // null and is not visited, so it is missing from both OpenScreens and RegisteredScreens. A
        // popup counts as shown only if it is open and its object is active too.
        for (const auto& entry : krov::EnumEntries<krov::UIPopupNo>())
            if (entry.value != krov::UIPopupNo::kNone)
                if (auto* popup = Registered([&] { return krov::PopupBase::GetPopup(entry.value); }))
                    visit("popup " + std::string(entry.name), popup->isOpen() && popup->gameObject().activeInHierarchy());
    }
    std::set<std::string> OpenScreens() {
        std::set<std::string> open;
        ForEachScreen([&](const std::string& screen, bool shown) {
            if (shown) open.insert(screen);
        });
        return open;
    }
    std::set<std::string> RegisteredScreens() {
        std::set<std::string> registered;
        ForEachScreen([&](const std::string& screen, bool) { registered.insert(screen); });
        return registered;
    }
    // The buttons a player can tap now, under the lobby's UI root.
    std::vector<std::string> TappableButtons() {
        std::vector<std::string> paths;
        for (engine::GameObject* root : engine().activeScene()->rootObjects())
            for (engine::UIButton* button : root->GetComponentsInChildren<engine::UIButton>(false))
                paths.push_back(krov::LayoutMisses::PathOf(&button->gameObject()));
        return paths;
    }
    // From the lobby's home view, every button tapped in a fresh lobby; a
    // tap that opens a screen or shows buttons not tapped yet is searched
    // the same way. The taps that first opened each screen.
    std::map<std::string, Taps> Crawl() {
        // For example, home shows A and B, and both are marked tried. If A opens popup P, reached
        // gets P with {A}, and {A} is queued. If B opens nothing and shows only A and B, it is
        // dropped. Later {A} is replayed, and if it shows A and C, only C is new and {A, C} is
        // tried next.
        std::map<std::string, Taps> reached;
        // Starts with one empty path, the home view itself; with an empty queue the loop would not
        // run at all. Taking from the front and adding at the back explores shorter paths before
        // longer ones.
        std::deque<Taps> unexplored{Taps{}};
        // Shared by the whole search: a button path is tapped only from the first state that shows
        // it. This keeps the number of replays bounded by the number of different button paths.
        std::set<std::string> tried;
        while (!unexplored.empty()) {
            // A copy, because pop_front destroys the element.
            const Taps taps = unexplored.front();
            unexplored.pop_front();
            // The result can be ignored: the empty path has no tap that could leave the lobby, and
            // any other queued path has already returned true once.
            Replay(taps);
            const std::set<std::string> before = OpenScreens();
            // emplace keeps an existing entry, so the path that first opened a screen stays. This
            // line is what records the screens already open at home.
            for (const std::string& screen : before) reached.emplace(screen, taps);
            if (taps.size() >= kMostTaps) continue;
            std::vector<std::string> untried;
            // The whole list is gathered before any replay, since the first one replaces this
            // lobby. Marking all of these buttons now also lets the check after each tap recognise
            // buttons that this state did not show.
            for (const std::string& button : TappableButtons())
                if (tried.insert(button).second) untried.push_back(button);
            for (const std::string& button : untried) {
                Taps next = taps;
                next.push_back(button);
                // A tap that leaves the lobby records no screen and is not extended, and its
                // button stays marked as tried.
                if (!Replay(next)) continue;
                bool opened = false;
                for (const std::string& screen : OpenScreens())
                    if (!before.count(screen) && reached.emplace(screen, next).second) opened = true;
                // New buttons alone are reason enough to go on, for instance when a tap switches a
                // panel without opening a registered screen.
                for (const std::string& shown : TappableButtons()) opened = opened || !tried.count(shown);
                if (opened) unexplored.push_back(next);
            }
        }
        return reached;
    }
};

TEST_F(ReachabilityTest, EveryRegisteredScreenOpensFromAControlOrAListedFlow) {
    EnterLobby();
    // Read while this first lobby stands, because the crawl replaces it and its last replay may
    // end in another scene.
    const std::set<std::string> registered = RegisteredScreens();
    const std::map<std::string, Taps> reached = Crawl();
    for (const std::string& screen : registered) {
        // Exactly one of the two must hold. Neither means a screen nobody can account for; both
        // means the list has gone stale. The expectations do not stop the test, so one run names
        // all the screens concerned.
        const bool byTaps = reached.count(screen) > 0;
        const bool byFlow = kOpenedByFlows.count(screen) > 0;
        EXPECT_TRUE(byTaps || byFlow) << screen << " opens from no control and is listed with no flow";
        EXPECT_FALSE(byTaps && byFlow) << screen << " opens from a control: strike it from the flows";
    }
    // The loop above walks registered screens only, so a misspelt or outdated entry of the list
    // would go unnoticed without this opposite check.
    for (const auto& [screen, flow] : kOpenedByFlows)
        EXPECT_TRUE(registered.count(screen)) << screen << " is listed but not registered";
}

// Every number of the view and popup lists is a screen of the shipped lobby
// or one listed as having none.
TEST_F(ReachabilityTest, EveryScreenNumberIsRegisteredOrListedWithoutAScreen) {
    EnterLobby();
    const std::set<std::string> registered = RegisteredScreens();
    std::set<std::string> numbers;
    for (const auto& entry : krov::EnumEntries<krov::UIViewNo>())
        if (entry.value != krov::UIViewNo::kNone) numbers.insert("view " + std::string(entry.name));
    for (const auto& entry : krov::EnumEntries<krov::UIPopupNo>())
        if (entry.value != krov::UIPopupNo::kNone) numbers.insert("popup " + std::string(entry.name));
    // Taken out of the comparison, so this view needs neither a registered screen nor an entry in
    // the list.
    numbers.erase("view kContentsMainView");
    // Each count is 0 or 1, so unequal counts mean that exactly one side knows the number. A
    // listed number without a screen gives 0 and 1 and passes; 1 and 1 fails as listed needlessly,
    // and 0 and 0 fails as unaccounted for. Registered names that match no number are not looked
    // at here.
    for (const std::string& number : numbers)
        EXPECT_NE(registered.count(number), kNumbersWithoutAScreen.count(number))
            << number << (registered.count(number) ? " has a screen: strike it from the list" : " has no screen and is not listed");
}

}  // namespace
