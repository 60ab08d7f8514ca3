/*
 * Drives a booster pack page built from small JSON layouts and checks what it shows, which
 * requests it sends and how it takes the replies. A base fixture copies tables and item layouts
 * into a data directory and builds the page; two derived fixtures build their own page over it,
 * one around the advert slot, one around the star, huge and arena buttons. Tests store packs,
 * points or advert counts first and open the page afterwards, since OpenPage on an open page
 * redraws nothing; later changes need ClosePage and OpenPage again. Requests are recorded, and a
 * test answers or fails them by hand.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "shop/BoosterPackPage.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/BuffDisplay.h"
#include "shop/PackOpenPopup.h"
#include "shop/ShopFixture.h"
#include "shop/ShopRequests.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalUIEventBlocker.h"
#include "net/http/HTTPHandlerBase.h"
#include "framework/VideoAdsHelper.h"
#include "platform/RewardedVideoService.h"
#include "support/TutorialStateStub.h"
#include "framework/enums/WealthType.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/StorageUserHooks.h"
#include "state/records/shop/PackRecords.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/ToastMessage.h"
#include "framework/GlobalMessagePopup.h"
#include "rules/RuleSupport.h"
#include "state/UserData.h"
#include "shop/ShopText.h"
#include "rules/DisplayTexts.h"
#include "framework/KROVTimer.h"
#include "framework/enums/LadderTier.h"
#include "rules/DisplayNames.h"
#include "rules/Feedback.h"
#include <climits>
#include "framework/enums/BattleModeType.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ReplyMembers.h"

using krov::BoosterData;
using krov::BoosterPackPage;
using krov::LadderTier;

namespace {

// The child names are the paths the tests look up, so renaming one breaks its Find. This layout
// has no advert, star or arena part, and the page has to open without them.
constexpr const char* kPage = R"({"name":"BoosterPage","components":[{"type":"BoosterPackPage"}],"children":[
    {"name":"1_Slot"},{"name":"2_Slot"},{"name":"3_Slot"},{"name":"4_Slot"},
    {"name":"10_Huge","components":[{"type":"UIButton"}],"children":[{"name":"2_TimerIcon"},
      {"name":"3_Timer","components":[{"type":"UILabel"}]},{"name":"4_Ready"}]},
    {"name":"99_Close","components":[{"type":"UIButton"}]},
    {"name":"100_Buffs","components":[{"type":"BuffDisplayParent"}],"children":[{"name":"1_Grid","components":[{"type":"UIGrid"}]}]}]})";

// Holds the state the page tests share. The derived fixtures run this constructor first, so their
// tests have these tables and item layouts too, but work on a page of their own.
class BoosterPackPageTest : public testsupport::ShopFixture {
protected:
    // Files are copied before the layout is built, so whatever the page loads while being built or
    // opened is already in the data directory. A file that can't be read is reported by
    // EXPECT_TRUE, which lets the constructor run on.
    BoosterPackPageTest() {
        for (const char* path :
             {"tabledata/1501_PushNotification", "tabledata/301_LadderTier", "tabledata/807_WealthTypeLimit",
              "tabledata/240_BattleMode", "tabledata/250_BattleRule", "tabledata/215_StageDifficulty",
              "tabledata/221_StageTileInit", "tabledata/222_StageFixedTIleInit", "tabledata/261_SubStory",
              "tabledata/51_Card", "tabledata/1004_ContentsClientError", "tabledata/902_InitTable"})
            CopyRepositorySheet(path);
        std::string item;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/ListItem/BoosterPackItem.json", item));
        dataDir().Write("ListItem/BoosterPackItem.json", item);
        for (const char* layout : {"UIPrefab/PackOpenPopup", "ListItem/PackOpenResult", "ListItem/PackOpenItem"}) {
            std::string text;
            EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text));
            dataDir().Write(std::string(layout) + ".json", text);
        }
        // The component is looked up on the root object itself, because the layout puts
        // BoosterPackPage there and not on a child.
        root = Build(kPage);
        page = root->GetComponent<BoosterPackPage>();
    }
    // The opened pack's shop item and its reveal steps, as the pack opening popup shows them.
    std::string Opened() const {
        // Folds the popup's state into one string, so a test compares pack and step count
        // together: one product gives "packopenobject/<image> x1", an empty product list "... x0".
        // No popup, a popup of another type and one that isn't open all read as "closed".
        auto* popup = dynamic_cast<krov::PackOpenPopup*>(krov::GlobalPackOpenPopup::instance().currentPopup());
        if (!popup || !popup->isOpen()) return "closed";
        return popup->packOpenObjectPath() + " x" + std::to_string(popup->packDirectionDataList().size());
    }
    // Makes a slot pack of shop item 19 at ladder tier 1 with an empty open time. With isUnlocked
    // true such a pack can be opened at once; with false it merely occupies its slot.
    static std::shared_ptr<BoosterData> Pack(uint64_t no, int slot, bool isUnlocked) {
        return std::make_shared<BoosterData>(no, slot, 19, LadderTier{1}, isUnlocked, false, "", false);
    }

    // Collects paths and bodies in step, so index 0 of both belongs to the same request. Several
    // tests clear the paths between cases to compare the whole list with a single expected path.
    testsupport::ShopRequests requests;
    // Both pointers are set by the constructor and set again by a derived fixture that builds
    // another layout; they must be reassigned together, as page is a component of root.
    engine::GameObject* root = nullptr;
    BoosterPackPage* page = nullptr;
    krov::StorageUser& user = krov::StorageUser::instance();
};

// The page with its advert slot; shop item 71 counts the slot's adverts, three a day.
class BoosterAdSlotTest : public BoosterPackPageTest {
protected:
    // Runs after the base constructor has built a page from kPage. Reset comes before the rest of
    // the set-up, and root and page are then assigned anew from kAdPage, so the earlier pointers
    // are not used again.
    BoosterAdSlotTest() {
        for (const char* layout : {"UIPrefab/MessagePopupWithDescription"}) {
            std::string text;
            EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text));
            dataDir().Write(std::string(layout) + ".json", text);
        }
        Reset();
        krov::RegisterFrameworkComponents();
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        tutorial = testsupport::TutorialStateStub::Install();
        krov::SignedInAccount::Install(std::make_shared<krov::AccountOfStorageUser>());
        // The advert is marked as loaded before the page exists, so a slot with adverts left shows
        // its advert button; tests of a missing advert switch this off themselves.
        platform::RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
        krov::VideoAdsHelper::instance();
        root = Build(kAdPage);
        page = root->GetComponent<BoosterPackPage>();
    }
    // Stores one usage record for shop item 71 whose reset time is one millisecond before kNowMs.
    // With a count of 1 the slot still offers an advert; with 3, the daily number, it shows the
    // timer icon instead.
    void AdsUsed(int count) {
        user.SetShopItemLimitDataList(Json(R"([{"userNo":7,"tableNo":71,"count":)" + std::to_string(count) +
                                           R"(,"resetTime":")" + std::to_string(kNowMs - 1) + R"("}])"));
    }
    // Reads the part's own active flag, not that of its parents. The part has to exist in the
    // layout, because the result of Find is used without a check.
    bool Shown(const char* part) const { return root->Find(std::string("6_Ads/") + part)->activeSelf(); }
    static bool Blocked() { return krov::GlobalUIEventBlocker::instance()->isBlocked(); }
    // The question is taken to be the last child of UI Root, so call this directly after the click
    // that raises it, before anything else is added there.
    void ConfirmOffer() {
        engine::GameObject* question = engine().FindObject("UI Root")->children().back();
        question->Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();
    }

    // Only the slots and the advert slot are laid out. The timer icon and the lock are buttons
    // too, because tapping either one shows a text.
    static constexpr const char* kAdPage = R"({"name":"BoosterPage","components":[{"type":"BoosterPackPage"}],"children":[
        {"name":"1_Slot"},{"name":"2_Slot"},{"name":"3_Slot"},{"name":"4_Slot"},
        {"name":"6_Ads","children":[{"name":"1_Label","components":[{"type":"UILabel"}]},
          {"name":"2_TimerIcon","components":[{"type":"UIButton"}]},{"name":"3_Timer","components":[{"type":"UILabel"}]},
          {"name":"4_Lock","components":[{"type":"UIButton"}]},{"name":"5_Disable"},
          {"name":"10_Ad","components":[{"type":"UIButton"}]},{"name":"20_Pack"},
          {"name":"21_Info","components":[{"type":"UIButton"}]}]}]})";
    // Kept as a member so that a test can swap the step function while the page lives; the page
    // sees the new step the next time it is opened.
    std::shared_ptr<testsupport::TutorialStateStub> tutorial;
};

// Checks both sides of the boundary: at the unlock step itself the slot is still locked, and one
// step later it is free.
TEST_F(BoosterAdSlotTest, TheSlotStaysLockedUpToItsTutorialStep) {
    krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    page->Initialize();
    const int unlockStep = page->adUnlockTutorialTableNo();
    ASSERT_GT(unlockStep, 0) << "from the init table";
    for (auto [step, locked] : {std::pair{unlockStep, true}, {unlockStep + 1, false}}) {
        SCOPED_TRACE(step);
        // The init capture copies step by value. A structured binding can't be captured by plain
        // name before C++20, and a reference would dangle once the loop moves on while the stub
        // still holds the function.
        tutorial->step = [step = step] { return step; };
        // Closing first makes OpenPage draw again in the second round; without it the page would
        // stay as drawn for the locked step.
        page->ClosePage();
        page->OpenPage();
        EXPECT_EQ(page->adSlotParts()->isLock(), locked);
        EXPECT_EQ(Shown("4_Lock"), locked);
        // An unlocked slot may show either the advert or the countdown, depending on the advert
        // counts, which this test leaves alone. The check therefore accepts either one and only
        // rules out both while locked.
        EXPECT_EQ(Shown("10_Ad") || Shown("2_TimerIcon"), !locked);
        EXPECT_FALSE(Shown("21_Info"));
    }
    // The last round left the slot unlocked, so the lock is put back by hand before its click is
    // tried.
    page->adSlotParts()->SetLock(true);
    page->adSlotParts()->LockButtonClick();
    EXPECT_FALSE(krov::ToastMessage::requests().empty()) << "the locked slot says why";
}

// Follows an advert from the click over the question, the start request, the show and the reward
// request to the open slot. The second half repeats the offer with no advert loaded, which ends
// right after the start reply.
TEST_F(BoosterAdSlotTest, AWatchedAdvertOpensTheSlotAndAMissingOneReopensThePage) {
    AdsUsed(1);
    page->OpenPage();
    ASSERT_TRUE(Shown("10_Ad")) << "an advert is ready";
    EXPECT_FALSE(Shown("2_TimerIcon"));
    page->adSlotParts()->AdButtonClick();
    EXPECT_TRUE(requests.paths.empty()) << "asked first";
    ConfirmOffer();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"ads/start"}));
    EXPECT_EQ(requests.bodies[0]["adsTableNo"], 71);
    requests.Answer("{}");
    // The blocker goes up once the start request is answered and has to span the whole advert and
    // the reward request, so that the page can't be tapped in between.
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(platform::RewardedVideoService::Current().FinishShow(platform::RewardedVideoService::ShowResult::Finished));
    EXPECT_TRUE(Blocked()) << "up until the reward is in";
    ASSERT_EQ(requests.paths.back(), "ads/reward");
    EXPECT_EQ(requests.bodies.back()["adsTableNo"], 71);
    // The reply carries no products, only the new state of advert slot 1; that state alone
    // switches the slot from the advert button to the info button.
    requests.Answer(R"({"products":[],"productsFromPack":[],"adsPacks":[{"idx":1,"closed":false}]})");
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(Shown("21_Info")) << "open and empty";
    EXPECT_FALSE(Shown("10_Ad"));

    // The reward has left the slot open, so its stored state is set back and redrawn by hand;
    // otherwise there would be no advert to offer a second time.
    user.SetAdsSlotState(1, false);
    page->adSlotParts()->RefreshAdSlotState();
    platform::RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, false);
    int closed = 0;
    // Counting the callback tells a reopened page from one that never closed: isOpen is true in
    // both cases, but only a close raises the count to 1.
    page->SetCloseAfterFunc([&closed] { ++closed; });
    page->adSlotParts()->AdButtonClick();
    ConfirmOffer();
    requests.Answer("{}");
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(log.Contains("[BoosterPackPage] CallbackNoMoreAds, No More Ads"));
    EXPECT_EQ(closed, 1) << "closed and opened again";
    EXPECT_TRUE(page->isOpen());
}

// Adverts used up with their reset time already past (the server has not yet
// reset the counts): a countdown to that time would end at once and draw the
// slot again without end. The slot waits with no time left instead.
TEST_F(BoosterAdSlotTest, UsedUpAdvertsWhoseResetTimeHasPassedWaitWithNoTimeLeft) {
    // 3'600'000 milliseconds are one hour, so the reset time lies well before kNowMs.
    const std::string anHourAgo = std::to_string(kNowMs - 3'600'000);
    user.SetShopItemLimitDataList(Json(R"([{"userNo":7,"tableNo":73,"count":3,"resetTime":")" + anHourAgo +
                                       R"("},{"userNo":7,"tableNo":71,"count":3,"resetTime":")" + anHourAgo + R"("}])"));
    page->OpenPage();
    EXPECT_FALSE(Shown("10_Ad"));
    EXPECT_TRUE(Shown("2_TimerIcon"));
    // A default TimeSpan is zero, so the expected text is the page's own format for no time left
    // and the test doesn't depend on how that is written.
    EXPECT_EQ(root->Find("6_Ads/3_Timer")->GetComponent<engine::UILabel>()->text(),
              krov::KROVUtil::GetDisplayTimeString(krov::TimeSpan()));
}

// A failed reward request does not reach the page's callback, so the page itself neither opens the
// slot nor lowers the blocker; the test shows both before and after the blocker comes down.
TEST_F(BoosterAdSlotTest, ARefusedRewardIsNotCalledBackAndLeavesTheSlotAsItWas) {
    AdsUsed(1);
    page->OpenPage();
    page->adSlotParts()->AdButtonClick();
    ConfirmOffer();
    requests.Answer("{}");
    ASSERT_TRUE(platform::RewardedVideoService::Current().FinishShow(platform::RewardedVideoService::ShowResult::Finished));
    ASSERT_EQ(requests.paths.back(), "ads/reward");
    ASSERT_TRUE(Blocked());
    requests.Fail();
    EXPECT_TRUE(Blocked()) << "not called back";
    // The game handler lowers its own key on the refused reply, which takes
    // the unkeyed raise down with it.
    krov::GlobalUIEventBlocker::instance()->SetBlocker(false, krov::EventBlockType::None, krov::HTTPHandlerBase::HTTP_BLOCK_KEY);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(Shown("10_Ad")) << "still closed";
}

// Skipped and failed shows have to end alike: blocker down, no reward request, no close. Both run
// on the same opened page, so the second round also proves that the slot can be offered again
// after the first.
TEST_F(BoosterAdSlotTest, AnAdvertEndedUnwatchedLowersTheBlockerAndLeavesThePageAsItWas) {
    AdsUsed(1);
    page->OpenPage();
    int closed = 0;
    page->SetCloseAfterFunc([&closed] { ++closed; });
    for (auto result : {platform::RewardedVideoService::ShowResult::Skipped, platform::RewardedVideoService::ShowResult::Failed}) {
        SCOPED_TRACE(static_cast<int>(result));
        page->adSlotParts()->AdButtonClick();
        ConfirmOffer();
        requests.Answer("{}");
        ASSERT_TRUE(Blocked());
        ASSERT_TRUE(platform::RewardedVideoService::Current().FinishShow(result));
        EXPECT_FALSE(Blocked()) << "the page is usable again";
        EXPECT_EQ(requests.paths.back(), "ads/start") << "no reward";
        // An advert that was shown but not finished must not take the path of a missing advert,
        // which would close and reopen the page and raise the count below.
        EXPECT_FALSE(log.Contains("[BoosterPackPage] CallbackNoMoreAds, No More Ads"));
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(Shown("10_Ad"));
    }
}

// A reset time from the server that is no unix time: the slot is drawn whole, as one not ready.
TEST_F(BoosterAdSlotTest, AResetTimeThatIsNoUnixTimeShowsTheSlotNotReady) {
    // The count is 0, so nothing is used up; the unreadable reset time alone makes the slot not
    // ready.
    user.SetShopItemLimitDataList(Json(R"([{"userNo":7,"tableNo":71,"count":0,"resetTime":"soon"}])"));
    // A failed number conversion must not leave OpenPage as an exception, or the rest of the slot
    // would stay undrawn; the parts checked below show that drawing went on to the end.
    EXPECT_NO_THROW(page->OpenPage());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AdManager] AbleToShowAd, resetTime is not a unix time. tableNo= "));
    EXPECT_FALSE(Shown("10_Ad"));
    EXPECT_FALSE(Shown("1_Label"));
    EXPECT_TRUE(Shown("2_TimerIcon"));
    EXPECT_TRUE(Shown("3_Timer"));
    EXPECT_TRUE(Shown("5_Disable"));
}

// Three of three adverts are used, so the slot shows the timer icon and the disabled look even
// though an advert is loaded.
TEST_F(BoosterAdSlotTest, UsedUpAdvertsCountDownToTheNextOne) {
    AdsUsed(3);
    page->OpenPage();
    EXPECT_FALSE(Shown("10_Ad"));
    EXPECT_TRUE(Shown("2_TimerIcon"));
    EXPECT_TRUE(Shown("5_Disable"));
}

TEST_F(BoosterAdSlotTest, TheLockAndTheCountdownEachSayTheirOwnText) {
    krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    // Returns a copy of the newest message. The list must not be empty, so it is called only after
    // a click that shows a toast.
    const auto lastToast = [] { return krov::ToastMessage::requests().back().message; };
    page->Initialize();
    page->adSlotParts()->SetLock(true);
    root->Find("6_Ads/4_Lock")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(lastToast(), krov::FormatShopUIString("", 807, {krov::KROVUtil::GetTierName(LadderTier::Show1)}));

    // The largest possible step lies beyond any unlock step below it, so the lock can't hide the
    // countdown that is tapped next.
    tutorial->step = [] { return INT_MAX; };
    AdsUsed(3);
    page->OpenPage();
    ASSERT_TRUE(Shown("2_TimerIcon"));
    const auto* countdown = root->Find("6_Ads")->GetComponent<krov::KROVTimer>();
    // Integer division drops the started minute, so 119'999 milliseconds count as 1. The value is
    // read from the slot's own timer before the click, and the toast has to name the same number.
    const int64_t minutes = countdown->GetRemaningTime().TotalMilliseconds() / 60'000;
    root->Find("6_Ads/2_TimerIcon")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(lastToast(), krov::FormatShopUIString("", 1000, {minutes}));
}

// Pack 9 replaces pack 7 in the store while the page is open. The second OpenPage returns false
// and slot 2 still holds number 7, which proves that the early return comes before any drawing.
TEST_F(BoosterPackPageTest, OpeningShowsTheStoredSlotPacksAndClosingRunsTheCallbackOnce) {
    user.SetBoosterPackData(Pack(7, 2, false));
    EXPECT_TRUE(page->OpenPage());
    user.SetBoosterPackData(Pack(9, 2, false));
    EXPECT_FALSE(page->OpenPage()) << "already open: nothing is redrawn";
    for (int slot = 1; slot <= 4; ++slot) ASSERT_NE(page->GetSlot(slot), nullptr) << slot;
    EXPECT_EQ(page->GetSlot(2)->boosterData()->boosterNo(), 7u);
    // An empty slot is still created and returned by GetSlot; only its object is switched off.
    EXPECT_FALSE(page->GetSlot(1)->gameObject().activeSelf());
    EXPECT_FALSE(root->Find("100_Buffs")->activeSelf());  // no buff acts on packs
    EXPECT_TRUE(log.Contains("[ContentsMainView] SetFreeBoosterData, freeBoosterData is Null"));

    int closed = 0;
    // The callback is used up by the first close. The page is then opened and closed once more
    // without setting it again, and the count has to stay at 1.
    page->SetCloseAfterFunc([&closed] { ++closed; });
    root->Find("99_Close")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(page->isOpen());
    page->OpenPage();
    page->ClosePage();
    EXPECT_EQ(closed, 1);
}

// The bar rebuilds itself with every buff in force whenever it is shown, so a
// bar that an opening without pack buffs hid is shown before it gets the pack
// buffs: shown after, it would end with every buff, each in its full form.
TEST_F(BoosterPackPageTest, TheBuffBarHiddenOnceShowsOnlyThePackBuffsInTheirSimpleFormOnTheNextOpening) {
    std::string icon;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/BuffDisplayObject.json", icon));
    dataDir().Write("UIPrefab/BuffDisplayObject.json", icon);
    // Shop item 15 sells a gold buff, 16 the buff that shortens pack openings.
    const auto addBuff = [](uint64_t no, int shopItem) {
        // The buff runs out 90 seconds after kNowMs, so it is in force during both openings.
        krov::BuffDataManager::instance().AddBuffDataFromItemData(
            krov::ItemData(no, shopItem, 1, std::to_string(kNowMs + 90'000), ""));
    };
    addBuff(4, 15);
    page->OpenPage();
    ASSERT_FALSE(root->Find("100_Buffs")->activeSelf()) << "no buff acts on packs";
    page->ClosePage();
    // Two pack buffs are added while the gold buff 4 stays in force, so a bar that failed to
    // filter would list three icons instead of two.
    addBuff(7, 16);
    addBuff(8, 16);
    page->OpenPage();
    EXPECT_TRUE(root->Find("100_Buffs")->activeSelf());
    std::vector<uint64_t> shown;
    for (const auto& buffIcon : root->Find("100_Buffs")->GetComponent<krov::BuffDisplayParent>()->buffDisplayObjects()) {
        // Null entries and switched-off icons are skipped, because the list may hold more entries
        // than the bar shows at the moment.
        if (!buffIcon || !buffIcon->gameObject().activeSelf()) continue;
        shown.push_back(buffIcon->buffData()->no());
        EXPECT_FALSE(buffIcon->gameObject().Find("2_RemainingTime")->activeSelf()) << "the simple form has no time";
    }
    // Compares order as well as content: buffs 7 and 8 appear as added, and 4 is left out.
    EXPECT_EQ(shown, (std::vector<uint64_t>{7, 8}));
}

// Uses a second page that has only the two tweens, one on the page object and one on its
// background child. It has no slots or buttons, so opening and closing must also cope with those
// being absent.
TEST_F(BoosterPackPageTest, TheSlideAndBackgroundTweensPlayForwardOnOpeningAndInReverseOnClosing) {
    engine::GameObject* tweened = Build(R"({"name":"BoosterPage","components":[{"type":"BoosterPackPage"},
        {"type":"TweenPosition"}],"children":[{"name":"0_Back","components":[{"type":"TweenAlpha"}]}]})");
    auto* slide = tweened->GetComponent<engine::TweenPosition>();
    // The lookup by the base class finds the TweenAlpha, as the direction is all the test needs
    // from it.
    auto* fade = tweened->Find("0_Back")->GetComponent<engine::UITweener>();
    ASSERT_TRUE(slide && fade);
    auto* tweenedPage = tweened->GetComponent<BoosterPackPage>();
    tweenedPage->OpenPage();
    EXPECT_TRUE(slide->playingForward());
    EXPECT_TRUE(fade->playingForward());
    tweenedPage->ClosePage();
    EXPECT_FALSE(slide->playingForward());
    EXPECT_FALSE(fade->playingForward());
}

// The tap sends the open request, and the slot is emptied only through the reply. The reply holds
// one product, which becomes the single reveal step in "x1".
TEST_F(BoosterPackPageTest, TappingAnOpenablePackOpensItAndEmptiesItsSlot) {
    user.SetBoosterPackData(Pack(8, 1, true));  // unlocked without an open time: openable at once
    page->OpenPage();
    page->GetSlot(1)->BackboardButtonClick();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/open"}));
    EXPECT_EQ(requests.bodies[0]["useCandy"], false);
    requests.Answer(R"({"packNo":8,"products":[],"productsFromPack":[{"no":1,"wealthType":1,"deltaQuantity":5}],)"
                    R"("wealth":[],"appliedBuffs":[]})");
    EXPECT_EQ(Opened(), "packopenobject/" + krov::TableShopItem::GetData(19)->imageName() + " x1");
    EXPECT_EQ(user.GetBoosterPackData(1), nullptr);
    EXPECT_FALSE(page->GetSlot(1)->gameObject().activeSelf());
}

// Activation one minute ahead gives a toast and no request; activation one millisecond ago gives
// the request. The page is reopened in between so that the ready mark is drawn for the new record.
TEST_F(BoosterPackPageTest, FreeHugePackNotReadyIsRefusedAndAReadyOneIsOpened) {
    krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    user.SetFreeHugeBoosterPack(std::make_shared<krov::FreeBoosterData>(31, 18, false, false, std::to_string(kNowMs + 60'000), ""));
    page->OpenPage();
    page->FreeHugePackClick();
    EXPECT_TRUE(requests.paths.empty());
    EXPECT_FALSE(krov::ToastMessage::requests().empty());

    user.SetFreeHugeBoosterPack(std::make_shared<krov::FreeBoosterData>(31, 18, false, false, std::to_string(kNowMs - 1), ""));
    page->ClosePage();
    page->OpenPage();
    EXPECT_TRUE(root->Find("10_Huge/4_Ready")->activeSelf());
    page->FreeHugePackClick();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/free/huge/open"}));
    EXPECT_EQ(requests.bodies[0]["packNo"], 31);
    requests.Answer(R"({"tableNo":18,"freeHugePacks":[],"products":[],"productsFromPack":[],"wealth":[],"appliedBuffs":[]})");
    // The reply lists no products, so the popup still opens for shop item 18 but has no reveal
    // steps.
    EXPECT_EQ(Opened(), "packopenobject/" + krov::TableShopItem::GetData(18)->imageName() + " x0");
}

// The star and arena pack buttons of a player of ladder tier 2 (ten star
// points needed) whose league record is of tier 120, outside the league
// tiers: its arena need is read from the unranked league (five points), not
// from tier 120 (ten). Held gold and candy and their limit (1000) are set
// per case.
class FreePackTapTest : public BoosterPackPageTest {
protected:
    // Sets up wealth source, user, league record and story progress before the page is built, so
    // that each tap is held back only by what its test changes.
    FreePackTapTest() {
        UseMessagePopupAndToasts();
        krov::rules::StateSource source;
        // The function reads gold and candy through this at the time of the call, so a test can
        // change the members between taps without installing a new source.
        source.heldWealth = [this](krov::WealthType type) { return type == krov::WealthType::Gold ? gold : candy; };
        source.wealthLimit = [](krov::WealthType) { return std::optional<uint64_t>(1000); };
        krov::rules::SetStateSource(source);

        user.SetUserNo(77);
        me = std::make_shared<krov::UserData>(77, "Hero", "hero", 2, 0, LadderTier{2}, 0, LadderTier{2}, 0);
        const krov::ReplyMembers arena = krov::HTTPResponse::Parse(
            R"({"leagueTier": 120, "currMaxLeagueTier": 120, "rank": 3, "seasonScore": 0, "prevLeagueTier": 99,
            "prevRank": 0, "achievedLeagueTier": 120, "maxLeagueTier": 120, "maxRank": 3, "maxSeasonScore": 0,
            "currLeagueNo": 2, "prevLeagueNo": 1, "lastRewardLeagueNo": 0, "ableToRequestReward": false,
            "winningStreakCount": 0, "maxWinningStreakCount": 0})").DecodeDic();
        me->SetLeagueUserDataLink(krov::ArenaUserData::ConvertToData(&arena));
        krov::UserDataPoolManager::instance().AddUserData(me);
        const auto stages = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
            krov::TableCustomDataManager::kBattleModeStageData);
        // Falls back to 0 when the stage data is missing; the test that relies on the limit
        // asserts that it is above 0 first.
        arenaLimit = stages ? stages->GetBattleModeLimitStory(krov::BattleModeType::League, 0) : 0;
        // The story is set to exactly the stage the arena asks for, so the arena button is
        // unlocked unless a test lowers it.
        user.SetAvaliableSubStoryNo(arenaLimit);

        root = Build(kTapPage);
        page = root->GetComponent<BoosterPackPage>();
    }
    // The installed source holds a pointer to this fixture, so it has to be cleared before the
    // object goes away; a later read would otherwise use destroyed members.
    ~FreePackTapTest() override { krov::rules::SetStateSource({}); }
    // Builds a free pack of shop item 18 from a number and an activation time in milliseconds. A
    // time before kNowMs is ready; a later one counts down.
    static std::shared_ptr<krov::FreeBoosterData> Free(uint64_t no, int64_t activateMs) {
        return std::make_shared<krov::FreeBoosterData>(no, 18, false, false, std::to_string(activateMs), "");
    }
    // Goes through the button's click list, so it also covers the page having connected the
    // button.
    void Tap(const char* button) { root->Find(button)->GetComponent<engine::UIButton>()->onClick.Execute(); }
    // Gives an empty string when no toast was shown, so a comparison fails cleanly instead of
    // reading the back of an empty list.
    static std::string LastToast() {
        const auto& toasts = krov::ToastMessage::requests();
        return toasts.empty() ? std::string() : toasts.back().message;
    }
    // Gives "none" when no question is open, so a table of cases can state in one field whether a
    // question is expected and which. An open question is read from the last child of UI Root.
    std::string Question() {
        if (!krov::GlobalMessagePopup::IsMessagePopupOpen()) return "none";
        return engine().FindObject("UI Root")->children().back()->Find("2_Message")->GetComponent<engine::UILabel>()->text();
    }
    // Needs an open question as the last child of UI Root; check Question first, since nothing
    // here tests for one.
    void Yes() {
        engine().FindObject("UI Root")->children().back()->Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();
    }

    // Holds the three free pack buttons. Star and arena have a point label on top of the timer and
    // ready mark, and the arena also has a lock label for the story condition.
    static constexpr const char* kTapPage = R"({"name":"BoosterPage","components":[{"type":"BoosterPackPage"}],"children":[
        {"name":"1_Slot"},{"name":"9_Star","components":[{"type":"UIButton"}],"children":[{"name":"1_Point","components":[{"type":"UILabel"}]},
          {"name":"2_TimerIcon"},{"name":"3_Timer","components":[{"type":"UILabel"}]},{"name":"4_Ready"}]},
        {"name":"10_Huge","components":[{"type":"UIButton"}],"children":[{"name":"2_TimerIcon"},
          {"name":"3_Timer","components":[{"type":"UILabel"}]},{"name":"4_Ready"}]},
        {"name":"11_Arena","components":[{"type":"UIButton"}],"children":[{"name":"1_Point","components":[{"type":"UILabel"}]},
          {"name":"2_TimerIcon"},{"name":"3_Timer","components":[{"type":"UILabel"}]},{"name":"4_Ready"},
          {"name":"5_LimitLock","components":[{"type":"UILabel"}]}]}]})";
    // Both amounts start well under the limit of 1000, so no question gets in the way unless a
    // test raises them.
    uint64_t gold = 10;
    uint64_t candy = 10;
    int arenaLimit = 0;
    std::shared_ptr<krov::UserData> me;
};

// Drawn on opening, the arena button also takes the unranked league's need (five) for a tier outside the league's.
TEST_F(FreePackTapTest, OnOpeningTheArenaButtonReadsAnOutOfRangeTiersNeedFromTheUnrankedLeague) {
    struct Case {
        uint64_t held;
        bool ready;
        const char* points;  // the "{0}/{1}" label, when shown
    };
    user.SetArenaBoosterPack(Free(42, kNowMs - 1));
    // One point under the need and exactly at it: 4 shows "4/5" and no ready mark, while 5 shows
    // the mark and hides the label. A need of ten would leave 5 unready.
    for (const Case& c : {Case{4, false, "4/5"}, Case{5, true, nullptr}}) {
        SCOPED_TRACE(c.held);
        user.SetUserWealth(krov::WealthType::ArenaStar, c.held);
        page->ClosePage();
        page->OpenPage();
        EXPECT_EQ(root->Find("11_Arena/4_Ready")->activeSelf(), c.ready);
        engine::GameObject* points = root->Find("11_Arena/1_Point");
        ASSERT_EQ(points->activeSelf(), c.points != nullptr);
        if (c.points) {
            EXPECT_EQ(points->GetComponent<engine::UILabel>()->text(), c.points);
        }
    }
}

// A tier the ladder table lacks (50) has no need: the table's failure stops the tap, which sends nothing.
TEST_F(FreePackTapTest, AStarTapForATierTheLadderTableLacksSendsNothing) {
    user.SetTileBoosterPack(Free(41, kNowMs - 1));
    // A thousand points rule out a shortage, so the missing table row is the only thing that can
    // stop the tap.
    user.SetUserWealth(krov::WealthType::NormalStar, 1000);
    page->OpenPage();
    // The tier changes after opening, so the button was drawn normally and the failure comes from
    // the tap alone.
    me->SetTier(LadderTier{50});
    ASSERT_EQ(me->tier(), LadderTier{50});
    Tap("9_Star");
    EXPECT_TRUE(log.Contains("The key is not valid : 50"));
    EXPECT_TRUE(requests.paths.empty());
}

// A ready star pack tapped once the signed-in user's record is gone has no tier to read a need for: the tap
// is refused as short of points and sends nothing.
TEST_F(FreePackTapTest, AStarTapWithoutAUserRecordIsRefusedAndSendsNothing) {
    user.SetTileBoosterPack(Free(41, kNowMs - 1));
    user.SetUserWealth(krov::WealthType::NormalStar, 1000);
    page->OpenPage();
    // No record was added for user 78, so userData turns null while the pack and the points stay
    // in place.
    user.SetUserNo(78);
    ASSERT_EQ(user.userData(), nullptr);
    Tap("9_Star");
    EXPECT_TRUE(requests.paths.empty());
    // It is the same message as for a star pack with too few points, although 1000 are held.
    EXPECT_EQ(LastToast(), krov::TableContentsClientError::GetMessageText(3));
}

// A player of tier 0 (no tier: a server's value, as no player is given one) has a star button left undrawn on
// opening; a tap on its ready pack fails at the need, for the ladder table has no row 0, and sends nothing.
TEST_F(FreePackTapTest, AtTierNoneTheStarButtonIsLeftUndrawnAndATapSendsNothing) {
    ASSERT_EQ(krov::TableLadderTier::GetData(0), nullptr);
    // The record is overwritten in place, so the pool and me still share the same object and only
    // the tier differs.
    me->UpdateData(krov::UserData(77, "Hero", "hero", 2, 0, LadderTier{0}, 0, LadderTier{2}, 0));
    ASSERT_EQ(me->tier(), LadderTier{0});
    user.SetTileBoosterPack(Free(41, kNowMs - 1));
    user.SetUserWealth(krov::WealthType::NormalStar, 1000);
    EXPECT_TRUE(page->OpenPage());
    // The two log checks split the behaviour: opening skips the need lookup for tier 0, and the
    // tap is the first to ask for row 0.
    EXPECT_FALSE(log.Contains("The key is not valid : 0"));
    EXPECT_FALSE(root->Find("9_Star/4_Ready")->activeSelf());
    Tap("9_Star");
    EXPECT_TRUE(log.Contains("The key is not valid : 0"));
    EXPECT_TRUE(requests.paths.empty());
}

// The player's tier turning into one the ladder table lacks (50) between two openings fails only the star
// button's drawing: the page opens whole (the arena button drawn anew), the star button keeps no ready mark
// of before and counts down to the pack it now shows, and the page closes with the opener's callback and
// opens again.
TEST_F(FreePackTapTest, ATierTheLadderTableLacksLeavesOnlyTheStarButtonUndrawnAndThePageOpensAgain) {
    // Each case names the pack shown while the tier is valid and the one stored before the tier
    // goes wrong, so leftovers of the first drawing can be told from the second.
    struct Case {
        const char* what;
        uint64_t firstPack, thenPack;
        int64_t firstMs, thenMs;  // the later pack opens first and is the one shown
    };
    for (const Case& c : {Case{"counting down", 44, 45, kNowMs + 120'000, kNowMs + 60'000},
                          Case{"ready", 41, 43, kNowMs - 1, kNowMs - 2}}) {
        SCOPED_TRACE(c.what);
        // True while the later pack still lies ahead. For +60'000 the timer must show; for -2 the
        // pack is ready, so neither timer nor mark may show.
        const bool isDue = c.thenMs > kNowMs;
        me->SetTier(LadderTier{2});
        user.SetTileBoosterPack(Free(c.firstPack, c.firstMs));
        user.SetArenaBoosterPack(Free(42, kNowMs - 1));
        user.SetUserWealth(krov::WealthType::NormalStar, 1000);
        // Four arena points are one short, so the label shows now; with five on the next opening
        // it gives way to the ready mark, which proves that the arena button was drawn again.
        user.SetUserWealth(krov::WealthType::ArenaStar, 4);
        page->ClosePage();
        ASSERT_TRUE(page->OpenPage());
        ASSERT_EQ(root->Find("9_Star/4_Ready")->activeSelf(), !isDue);
        ASSERT_TRUE(root->Find("11_Arena/1_Point")->activeSelf());
        page->ClosePage();

        // Without clearing, the second case would find the key message that the first one logged.
        log.Clear();
        me->SetTier(LadderTier{50});
        user.SetTileBoosterPack(Free(c.thenPack, c.thenMs));
        user.SetUserWealth(krov::WealthType::ArenaStar, 5);
        EXPECT_TRUE(page->OpenPage());
        int closed = 0;
        page->SetCloseAfterFunc([&closed] { ++closed; });
        EXPECT_TRUE(log.Contains("The key is not valid : 50"));
        EXPECT_FALSE(root->Find("9_Star/4_Ready")->activeSelf()) << "no mark of before";
        EXPECT_FALSE(root->Find("9_Star/1_Point")->activeSelf());
        EXPECT_EQ(root->Find("9_Star/3_Timer")->activeSelf(), isDue);
        if (isDue) {
            const auto* countdown = root->Find("9_Star")->GetComponent<krov::KROVTimer>();
            // The first drawing counted 120'000, so exactly 60'000 proves that the timer was
            // started again although the need lookup failed.
            EXPECT_EQ(countdown->GetRemaningTime().TotalMilliseconds(), 60'000) << "to the pack now shown";
        }
        EXPECT_TRUE(root->Find("11_Arena/4_Ready")->activeSelf()) << "drawn anew";
        EXPECT_FALSE(root->Find("11_Arena/1_Point")->activeSelf());
        // The failed drawing must not leave the page half open: it closes, runs the callback and
        // opens once more, and the tap on the star button still sends nothing.
        EXPECT_TRUE(page->ClosePage());
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(page->OpenPage());
        Tap("9_Star");
        EXPECT_TRUE(requests.paths.empty());
    }
}

// Each refused case breaks one condition and meets the others, so its toast names the check that
// stopped the tap. The star passes at 10 and fails at 9; the arena passes at 5 and fails at 4.
TEST_F(FreePackTapTest, StarAndArenaTapsRefuseInTheirOrderAndSendOnlyWhenReadyWithEnoughPoints) {
    using krov::TableContentsClientError;
    using krov::TableUIString;
    using krov::WealthType;
    struct Case {
        const char* what;
        const char* button;
        int64_t activateMs;
        WealthType points;
        int held;
        bool storyReached;
        std::string toast;  // empty: the pack is asked for
        const char* path;
    };
    ASSERT_GT(arenaLimit, 0) << "the shipped arena needs a cleared story stage";
    // Built from the same limit the page reads, so the expected text follows the tables instead of
    // a fixed stage name.
    const std::string storyLock =
        krov::FormatShopUIString("", 807, {krov::TableSubStory::GetSubStoryNameText(arenaLimit)});
    const std::vector<Case> cases = {
        {"star not ready", "9_Star", kNowMs + 60'000, WealthType::NormalStar, 10, true, TableUIString::GetUIString(410), ""},
        {"star short of points", "9_Star", kNowMs - 1, WealthType::NormalStar, 9, true,
         TableContentsClientError::GetMessageText(3), ""},
        {"star ready", "9_Star", kNowMs - 1, WealthType::NormalStar, 10, true, "", "pack/winner/open"},
        {"arena story not cleared", "11_Arena", kNowMs - 1, WealthType::ArenaStar, 10, false, storyLock, ""},
        {"arena not ready", "11_Arena", kNowMs + 60'000, WealthType::ArenaStar, 10, true, TableUIString::GetUIString(1254), ""},
        {"arena short of the unranked need", "11_Arena", kNowMs - 1, WealthType::ArenaStar, 4, true,
         TableContentsClientError::GetMessageText(36), ""},
        {"arena with the unranked need", "11_Arena", kNowMs - 1, WealthType::ArenaStar, 5, true, "", "pack/arena/open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both packs get the same time, but only the button of the case is tapped; the pack number
        // in the request, 41 or 42, then shows that the right one was taken.
        user.SetTileBoosterPack(Free(41, c.activateMs));
        user.SetArenaBoosterPack(Free(42, c.activateMs));
        user.SetUserWealth(c.points, static_cast<uint64_t>(c.held));
        // One stage below the limit is the closest value that still keeps the arena locked.
        user.SetAvaliableSubStoryNo(c.storyReached ? arenaLimit : arenaLimit - 1);
        requests.paths.clear();
        requests.bodies.clear();
        // Toasts pile up over the cases, so the count from before the tap is what shows whether
        // this tap added one or none.
        const size_t toasts = krov::ToastMessage::requests().size();
        page->ClosePage();
        page->OpenPage();
        Tap(c.button);
        if (c.toast.empty()) {
            EXPECT_EQ(krov::ToastMessage::requests().size(), toasts);
            ASSERT_EQ(requests.paths, (std::vector<std::string>{c.path}));
            EXPECT_EQ(requests.bodies[0]["packNo"], c.points == WealthType::NormalStar ? 41 : 42);
            // Answering finishes the request before the next case stores new packs and taps again.
            requests.Answer(R"({"tableNo":18,"products":[],"productsFromPack":[],"wealth":[],"appliedBuffs":[]})");
        } else {
            EXPECT_TRUE(requests.paths.empty());
            ASSERT_EQ(krov::ToastMessage::requests().size(), toasts + 1);
            EXPECT_EQ(LastToast(), c.toast);
        }
        // Points of this kind go back to zero so that they can't help a later case that uses the
        // other kind.
        user.SetUserWealth(c.points, 0);
    }
}

// The limit is 1000, and reaching it is enough for a question. With both full only gold is named;
// with 999 gold and 1000 candy it is candy; at 999 each the request goes out at once.
TEST_F(FreePackTapTest, AFreePackAtTheGoldLimitNamesGoldElseCandyAndASlotPackAsksOnlyForGold) {
    struct Case {
        uint64_t gold, candy;
        std::string question;  // "none": sent at once
    };
    const std::vector<Case> cases = {
        {1000, 1000, krov::TableUIString::GetUIString(751)},
        {999, 1000, krov::TableUIString::GetUIString(752)},
        {999, 999, "none"},
    };
    user.SetFreeHugeBoosterPack(Free(31, kNowMs - 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        gold = c.gold;
        candy = c.candy;
        requests.paths.clear();
        page->ClosePage();
        page->OpenPage();
        Tap("10_Huge");
        EXPECT_EQ(Question(), c.question);
        if (c.question != "none") {
            EXPECT_TRUE(requests.paths.empty()) << "nothing before yes";
            Yes();
        }
        // Holds for each case, asked or not: one tap and at most one yes lead to exactly one
        // request.
        ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/free/huge/open"}));
        requests.Answer(R"({"tableNo":18,"freeHugePacks":[],"products":[],"productsFromPack":[],"wealth":[],"appliedBuffs":[]})");
        // The reply lists no huge packs any more, so the pack is stored again for the next case
        // and for its redraw.
        user.SetFreeHugeBoosterPack(Free(31, kNowMs - 1));
    }

    // This is the pair of amounts that raised the candy question for the free pack, so a slot pack
    // that goes straight to the request shows that candy isn't checked for it.
    gold = 999;
    candy = 1000;
    user.SetBoosterPackData(Pack(8, 1, true));  // openable at once
    requests.paths.clear();
    page->ClosePage();
    page->OpenPage();
    ASSERT_NE(page->GetSlot(1), nullptr);
    page->GetSlot(1)->BackboardButtonClick();
    EXPECT_EQ(Question(), "none") << "a slot pack checks gold only";
    EXPECT_EQ(requests.paths, (std::vector<std::string>{"pack/open"}));
}

}  // namespace
