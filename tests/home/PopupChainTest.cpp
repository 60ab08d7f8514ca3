/*
 * Drives the home view through the run of popups that follows its opening and checks what holds
 * that run and what lets it go on. The order the tests rely on is the new arena after a promotion,
 * then the coupon request, then the renewal reward or event shop, and the donated cards last.
 * Player state and table data are set up first, OpenHome loads the scene, Answer or Fail settles
 * the coupon request, and RunFor gives the chain time to move before flags, popups and request
 * counts are read. The gains of the last battle fly into the top bar at the same opening, and they
 * too wait for a new arena.
 */
#include "LobbyHomeFixture.h"

#include <algorithm>
#include <tuple>

#include "engine/ui/Widgets.h"
#include "framework/enums/WealthType.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "home/ContentsMainView.h"
#include "lobby/topbar/FixedUI.h"
#include "net/socket/MessageServerManager.h"
#include "net/socket/SocketChatMessages.h"
#include "social/chat/DonatedCardPopup.h"
#include "state/StorageEvent.h"
#include "story/StoryComponents.h"
#include "widgets/GainWealthUIDirecting.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::ContentsMainView;
using krov::UIViewNo;
using lobbytest::LobbyHomeFixture;

class PopupChainTest : public LobbyHomeFixture {
protected:
    PopupChainTest() {
        UseShippedData("Directing/TileGainWealthUIDirectingObject.json");
    }
    // Returns with the coupon request sent but unanswered when nothing earlier holds the chain, so
    // a test can still change state before it calls Answer. After a promotion the request has not
    // gone out yet. The cast gives null if the view has another type.
    ContentsMainView* OpenHome() {
        LoadLobby();
        Answer("{}");
        return dynamic_cast<ContentsMainView*>(View(UIViewNo::kContentsMainView));
    }
    // Looks the view up again on each call, for tests that load the lobby repeatedly and must not
    // keep a pointer from an earlier load.
    ContentsMainView* home() { return dynamic_cast<ContentsMainView*>(View(UIViewNo::kContentsMainView)); }
    // The music setting is stored per user, so the key ends in the fixture's user number.
    static std::string BgmKey() { return "bgmSave" + std::to_string(lobbytest::kUserNo); }
    // Counts exact matches in the fixture's recorded request paths. The tests compare totals since
    // the start of the test, so a repeated request shows up as 2.
    int Count(const std::string& path) const { return static_cast<int>(std::count(paths.begin(), paths.end(), path)); }
    // A promotion: the new-arena popup holds the chain until it is closed.
    void PromoteAndCloseTheNewArena() {
        // The story components and the popup's prefab are set up before OpenHome loads the scene
        // that needs them.
        krov::RegisterStoryComponents();
        UseShippedData("UIPrefab/WorldOpenPopup.json");
        // One above the highest tier reached so far is what makes this a promotion. It has to be
        // set before the home view opens, since the chain starts there.
        me->SetTier(static_cast<krov::LadderTier>(static_cast<int>(me->maxTier()) + 1));
        ContentsMainView* home = OpenHome();
        RunFor(0.3);
        auto* world = krov::PopupBase::FindPopup(krov::UIPopupNo::kWorldOpenPopup);
        // A fatal assertion leaves only this helper, not the test that called it, and it needs a
        // void return type to compile.
        ASSERT_NE(world, nullptr);
        EXPECT_TRUE(world->isOpen());
        // No coupon request while the arena is open shows that the chain is held at the popup and
        // not merely slow.
        EXPECT_EQ(Count("coupon/list/unprovided"), 0);
        world->ClosePopup();
        RunFor(0.3);
        EXPECT_EQ(Count("coupon/list/unprovided"), 1) << "the chain goes on once it is closed";
        // The request went out but has no answer yet, so the coupon step is not done.
        EXPECT_FALSE(home->isUnprovidedCouponCheck());
    }
    // 120 gold and 3 tile points gained since the lobby was last entered.
    static void GainSinceTheLastVisit() {
        // The record call between the two pairs of values fixes the baseline: 1120 - 1000 gives
        // 120 gold and 13 - 10 gives 3 tile points. Recording after the second pair would leave no
        // gain to show.
        auto& user = krov::StorageUser::instance();
        user.SetUserWealth(krov::WealthType::Gold, 1000);
        user.SetUserWealth(krov::WealthType::NormalStar, 10);
        user.SetUserInGameWealthRecordData();
        user.SetUserWealth(krov::WealthType::Gold, 1120);
        user.SetUserWealth(krov::WealthType::NormalStar, 13);
    }
    // A pool keeps its idle objects in the same list, so the active flag of the game object tells
    // which icons are in flight. The pointers still belong to the pool.
    static std::vector<krov::GainWealthUIDirectingObject*> ActiveIcons(const krov::GainWealthUIDirectingPoolComponent* pool) {
        std::vector<krov::GainWealthUIDirectingObject*> active;
        for (auto* icon : pool->directionObjectList())
            if (icon->gameObject().activeSelf()) active.push_back(icon);
        return active;
    }
};

TEST_F(PopupChainTest, UnprovidedCouponsAreAskedOncePerScene) {
    ContentsMainView* home = OpenHome();
    ASSERT_EQ(Count("coupon/list/unprovided"), 1);
    Answer(R"({"couponInfos": []})");
    RunFor(0.3);
    // An empty coupon list is a complete answer: the step counts as done without any popup.
    EXPECT_TRUE(home->isUnprovidedCouponCheck());

    // Opening another view and then home again gives the chain a second start. The count stays at
    // 1 because the finished check is remembered.
    StandIn(UIViewNo::kDeckView)->OpenView();
    home->OpenView();
    RunFor(0.3);
    EXPECT_EQ(Count("coupon/list/unprovided"), 1);
}

TEST_F(PopupChainTest, ACouponRequestThatNeverAnswersHoldsTheChainUntilTheViewCloses) {
    // No card was donated: the chain's last step ends at once once it is reached.
    krov::MessageServerManager::instance()->SetShowDonatedData(std::nullopt);
    ContentsMainView* home = OpenHome();
    ASSERT_EQ(Count("coupon/list/unprovided"), 1);
    // The request fails instead of being answered. A full second passes afterwards, so the false
    // flags below mean a held chain and not one that had too little time.
    Fail();
    RunFor(1.0);
    EXPECT_FALSE(home->isUnprovidedCouponCheck());
    EXPECT_FALSE(home->isShowDonatedCheck()) << "the steps after the coupons wait";

    StandIn(UIViewNo::kDeckView)->OpenView();
    home->OpenView();
    RunFor(0.3);
    // The check was never marked as done, so reopening the view sends a second request. Once that
    // one is answered the chain runs through to its last step.
    EXPECT_EQ(Count("coupon/list/unprovided"), 2) << "the next opening asks again";
    Answer(R"({"couponInfos": []})");
    RunFor(0.3);
    EXPECT_TRUE(home->isUnprovidedCouponCheck());
    EXPECT_TRUE(home->isShowDonatedCheck());
}

// A coupon request that never answers holds the chain; the close of the
// battle menu page starts it again, once, and so asks again.
TEST_F(PopupChainTest, TheBattleMenuPagesCloseStartsTheChainAgain) {
    ContentsMainView* home = OpenHome();
    ASSERT_EQ(Count("coupon/list/unprovided"), 1);
    Fail();
    // Opening the battle menu page must not restart the chain by itself, hence the count of 1
    // below. Closing the page raises it to 2.
    home->PlayButtonClick();
    auto* page = Find("3_ContentsView/99_ContentsMainView/30_BattleMenuPage")->GetComponent<lobbytest::StandInBattleMenuPage>();
    ASSERT_TRUE(page->isOpen());
    RunFor(0.3);
    EXPECT_EQ(Count("coupon/list/unprovided"), 1);
    page->ClosePage();
    RunFor(0.3);
    EXPECT_EQ(Count("coupon/list/unprovided"), 2);
    Answer(R"({"couponInfos": []})");
    RunFor(0.3);
    EXPECT_TRUE(home->isUnprovidedCouponCheck());
}

TEST_F(PopupChainTest, DonatedCardsAreShownOnceAndTheirRecordIsClearedOnClose) {
    UseShippedData("UIPrefab/DonatedCardPopup.json");
    UseShippedData("UIUnitCard/SummonCard.json");
    krov::proto::DonorMap donors;
    // Two donors with 2 and 1 cards: the popup's total has to add them up to 3, which a single
    // donor's quantity could not produce.
    for (auto [donor, quantity] : {std::pair{uint64_t{5}, 2}, std::pair{uint64_t{9}, 1}}) {
        MessageProtocol::DonationProgress progress;
        progress.UserNo = donor;
        progress.Nick = "d" + std::to_string(donor);
        progress.Quantity = quantity;
        donors.Add(donor, progress);
    }
    // The record is in place before the view opens, as the chain reads it when it reaches its last
    // step.
    krov::MessageServerManager::instance()->SetShowDonatedData(krov::ShowDonatedData(5001, donors));
    ContentsMainView* home = OpenHome();
    Answer(R"({"couponInfos": []})");
    RunFor(0.3);
    auto* popup = dynamic_cast<krov::DonatedCardPopup*>(krov::PopupBase::FindPopup(krov::UIPopupNo::kDonatedCardPopup));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->totalLabel()->text(), "x 3") << "filled with the message server's record";
    // An open popup leaves the donated step unfinished; the flag turns true after the close.
    EXPECT_FALSE(home->isShowDonatedCheck());

    popup->ClosePopup();
    RunFor(0.3);
    EXPECT_TRUE(home->isShowDonatedCheck());
    // The record and its completion mark are both cleared, so a later run of the chain finds
    // nothing to show again.
    EXPECT_FALSE(krov::MessageServerManager::instance()->showDonatedData());
    EXPECT_FALSE(krov::MessageServerManager::instance()->isShowDonatedDataSettingComplete());
}

TEST_F(PopupChainTest, TheRenewalRewardHoldsTheChainAboveTheFirstTierOnly) {
    UseShippedData("UIPrefab/PaymentRefundPopup.json");
    krov::MessageServerManager::instance()->SetShowDonatedData(std::nullopt);
    // One unclaimed reward serves both rounds of the loop. The first round does not open the
    // popup, so the reward is still there for the second.
    krov::StorageUser::instance().SetRenewalRewardData(
        krov::HTTPResponse::Parse(R"([{"rewardType": 2, "wealthType": 1, "quantity": 70, "hasAcquired": false}])"));
    // Tier 1 skips the popup and the chain reaches its end at once. Tier 2 opens it, and the end
    // is reached after the close.
    for (int tier : {1, 2}) {
        SCOPED_TRACE(tier);
        me->SetTier(static_cast<krov::LadderTier>(tier));
        // Settles the change of tier made above, so that the round tests the refund popup and is
        // not held by a new arena.
        me->SetChangedMaxTierComplete();
        ContentsMainView* home = OpenHome();
        Answer(R"({"couponInfos": []})");
        RunFor(0.3);
        auto* refund = krov::PopupBase::FindPopup(krov::UIPopupNo::kPaymentRefundPopup);
        // The popup object has to exist in both rounds; whether it is open is what tells them
        // apart.
        ASSERT_NE(refund, nullptr);
        EXPECT_EQ(refund->isOpen(), tier > 1);
        EXPECT_EQ(home->isShowDonatedCheck(), tier == 1) << "the chain waits for the popup";
        if (tier == 1) continue;
        refund->ClosePopup();
        RunFor(0.3);
        EXPECT_TRUE(home->isShowDonatedCheck()) << "and goes on once it is closed";
    }
}

// Shops 11-14 each sell the always buyable pack 61: 11 is listed, 12 is for
// new users only, 13 is unlisted (shop order -1); 14 is listed and sells
// nothing. The chain opens the shop of the day only for what its plain list
// shows, once a day, above the first tier.
TEST_F(PopupChainTest, TheEventShopOfTheDayOpensForWhatItsListSellsOnceADay) {
    for (const char* path : {"UIPrefab/EventShopPopup.json", "ListItem/EventShopButton.json", "ListItem/EventShopPack.json",
                             "UIPrefab/BoosterPackDetailInfoTooltip.json"})
        UseShippedData(path);
    // Adds pack 61 as an unchanged copy of row 1; the shops below refer to it by that number.
    CopySheetRow("802_ShopItemPack", 1, 61, {});
    // The tuples read shop number, shop order, eventActivate and the pack in the first item slot.
    // A pack of -1 leaves that slot empty, as in shop 14, and the other two slots are empty for
    // all four shops.
    for (const auto& [no, order, activate, pack] :
         std::vector<std::tuple<int, int, int, int>>{{11, 1, 0, 61}, {12, 2, 1, 61}, {13, -1, 0, 61}, {14, 3, 0, -1}})
        CopySheetRow("1106_EventShop", 1, no,
                     {{"shopOrder", std::to_string(order)}, {"eventActivate", std::to_string(activate)},
                      {"itemInfo1", std::to_string(pack)}, {"itemInfo2", "-1"}, {"itemInfo3", "-1"}});
    krov::MessageServerManager::instance()->SetShowDonatedData(std::nullopt);
    // Midday on the 15th: the cases compare the stored day with 15, so 14 means not yet shown
    // today and 15 means already shown.
    constexpr int64_t kNowMs = 1'800'014'400'000;  // 2027-01-15 12:00 UTC
    const std::string dayKey = "eventShopOpenDay" + std::to_string(lobbytest::kUserNo);
    struct Case {
        const char* what;
        int tier;
        int storedDay;
        // Numbers of the shops that have a running event. Shop 14 is in every case, so a listed
        // shop is always running and the outcome depends on whether the list has anything to sell.
        std::vector<int> running;
        bool opens;
    };
    for (const Case& c : std::vector<Case>{
             {"a listed shop sells the pack", 2, 14, {11, 14}, true},
             {"the day was shown already", 2, 15, {11, 14}, false},
             {"the first tier", 1, 14, {11, 14}, false},
             {"only a shop for new users sells it", 2, 14, {12, 14}, false},
             {"only an unlisted shop sells it", 2, 14, {13, 14}, false}}) {
        SCOPED_TRACE(c.what);
        me->SetTier(static_cast<krov::LadderTier>(c.tier));
        me->SetChangedMaxTierComplete();
        // Written anew in each round because the case that opens the shop changes it from 14 to
        // 15.
        krov::QVPlayerPrefs::SetInt(dayKey, c.storedDay);
        OpenHome();
        // The clock and the events may be set after the scene has loaded because the unanswered
        // coupon request still holds the chain. They must be in place before Answer lets it go on
        // to the shop.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
        std::string events;
        // Builds a comma-separated list of events that started at time 0 and end 86,400,000 ms,
        // one day, after the fixed moment. The shop number travels in the increase field.
        for (int no : c.running)
            events += std::string(events.empty() ? "" : ",") + R"({"contentsType": 10, "eventType": 9, "startTime": "0",
                "endTime": ")" + std::to_string(kNowMs + 86'400'000) + R"(", "increase": )" + std::to_string(no) + "}";
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[" + events + "]"));
        Answer(R"({"couponInfos": []})");
        RunFor(0.3);
        auto* shop = krov::PopupBase::FindPopup(krov::UIPopupNo::kEventShopPopup);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->isOpen(), c.opens);
        // Opening stores today's day, 15. A shop that stays shut must leave the stored value
        // alone, otherwise a day on which nothing was shown would count as used.
        EXPECT_EQ(krov::QVPlayerPrefs::GetInt(dayKey, 0), c.opens ? 15 : c.storedDay);
        if (!c.opens) continue;
        EXPECT_FALSE(home()->isShowDonatedCheck()) << "the chain waits for the popup";
        shop->ClosePopup();
        RunFor(0.3);
        EXPECT_TRUE(home()->isShowDonatedCheck()) << "and goes on once it is closed";
    }
    // The event storage is a shared instance, so the last round's events are replaced with an
    // empty list before the test ends.
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
}

TEST_F(PopupChainTest, TheGainsOfTheLastBattleFlyIntoTheTopBarOnce) {
    // Comes before OpenHome because the icons start with the opening of the view; they are checked
    // without any RunFor.
    GainSinceTheLastVisit();

    OpenHome();
    auto* tiles = Find("3_ContentsView/99_ContentsMainView/3000_TileDirectingObjectPool")
                      ->GetComponent<krov::GainWealthUIDirectingPoolComponent>();
    ASSERT_NE(tiles, nullptr);
    const auto icons = ActiveIcons(tiles);
    // One icon for each of the 3 tile points gained.
    ASSERT_EQ(icons.size(), 3u);
    for (auto* icon : icons) EXPECT_EQ(icon->gameObject().GetComponent<engine::UISprite>()->spriteName, "blueteam_tile");
    const auto goldIcons = ActiveIcons(krov::FixedUI::instance()->directingPool()).size();
    // The number of gold icons is left open, since 120 gold need not mean 120 icons.
    EXPECT_GT(goldIcons, 0u) << "the gold flies into its bar";

    // Gives the first flight time to finish, so that an icon active after the return to home would
    // have to come from a second showing.
    RunFor(2.0);
    Find("3_ContentsView/1_DeckView")->GetComponent<krov::ContentsUIBase>()->OpenView();
    View(UIViewNo::kContentsMainView)->OpenView();
    EXPECT_TRUE(ActiveIcons(tiles).empty()) << "shown once";
}

// After a promotion the gains of the battle wait for the new arena to close:
// gold and tiles fly then, and no world-raid points were gained.
TEST_F(PopupChainTest, APromotionsGainsFlyOnlyOnceTheNewArenaIsClosed) {
    krov::RegisterStoryComponents();
    UseShippedData("UIPrefab/WorldOpenPopup.json");
    GainSinceTheLastVisit();
    me->SetTier(static_cast<krov::LadderTier>(static_cast<int>(me->maxTier()) + 1));

    OpenHome();
    RunFor(0.3);
    auto* world = krov::PopupBase::FindPopup(krov::UIPopupNo::kWorldOpenPopup);
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->isOpen());
    auto* tiles = Find("3_ContentsView/99_ContentsMainView/3000_TileDirectingObjectPool")
                      ->GetComponent<krov::GainWealthUIDirectingPoolComponent>();
    krov::FixedUI* topBar = krov::FixedUI::instance();
    // Neither pool may have started while the arena is open, although the view has been open for
    // 0.3 seconds.
    EXPECT_TRUE(ActiveIcons(tiles).empty());
    EXPECT_TRUE(ActiveIcons(topBar->directingPool()).empty());

    world->ClosePopup();
    RunFor(0.3);
    EXPECT_EQ(ActiveIcons(tiles).size(), 3u);
    const auto gold = ActiveIcons(topBar->directingPool());
    ASSERT_FALSE(gold.empty());
    // Checking the sprite of each active icon in the top bar rules out icons of another currency
    // in the same pool.
    for (auto* icon : gold) EXPECT_EQ(icon->gameObject().GetComponent<engine::UISprite>()->spriteName, "gold_icon");
}

TEST_F(PopupChainTest, APromotionShowsTheNewArenaAndTheChainWaitsForIt) {
    PromoteAndCloseTheNewArena();
}

// The new arena stores its tier's sound as the lobby's music: the shipped
// Show1 links sound 2; a tier linking none leaves the stored one.
TEST_F(PopupChainTest, TheNewArenaStoresTheSoundItsTierLinks) {
    // A value other than the expected 2, so the test can tell a stored sound from an untouched
    // setting.
    krov::QVPlayerPrefs::SetInt(BgmKey(), 9);
    PromoteAndCloseTheNewArena();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(BgmKey(), 0), 2);
}

TEST_F(PopupChainTest, ANewArenaLinkingNoSoundLeavesTheStoredOne) {
    // Row 2 is copied onto its own number, which changes the sound link alone. The 9 stored below
    // must then survive the promotion.
    CopySheetRow("301_LadderTier", 2, 2, {{"soundTableLink", "-1"}});
    krov::QVPlayerPrefs::SetInt(BgmKey(), 9);
    PromoteAndCloseTheNewArena();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(BgmKey(), 0), 9);
}

// The scenario popup is added to the scene before the lobby loads, so the chain can find it. The
// helper then demands the same as without a scenario: the new arena opens and holds the chain
// until it is closed.
TEST_F(PopupChainTest, AScenarioThatCannotBeShownLeavesTheNewArenaToFollow) {
    // The shipped tiers name a scenario that this data folder does not hold.
    EditLobbyScene([](nlohmann::ordered_json& scene) {
        // Hangs the popup under 5_PopupView with its component and its 1_ObjectParent child; other
        // nodes of the scene stay as they are.
        for (auto& child : scene["children"])
            if (child["name"] == "5_PopupView")
                child["children"].push_back({{"name", "1000_SynopsisPlayPopup"},
                                             {"components", {{{"type", "SynopsisPlayPopup"}}}},
                                             {"children", {{{"name", "1_ObjectParent"}}}}});
    });
    PromoteAndCloseTheNewArena();
    auto* synopsis = krov::PopupBase::FindPopup(krov::UIPopupNo::kSynopsisPlayPopup);
    // The popup must exist for the next check to mean anything: it was available and still did not
    // open.
    ASSERT_NE(synopsis, nullptr);
    EXPECT_FALSE(synopsis->isOpen());
}

}  // namespace
