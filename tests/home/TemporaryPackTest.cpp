/*
 * Drives the temporary pack overlay from showing a held pack to the replies that open it,
 * including the offer of an advert that locks the open button for a while. The overlay takes its
 * input from outside: the pack in StorageUser, rows of the sheets, and held wealth read through
 * the state source. Most tests therefore set the sheet, hold the pack and then call Activate, in
 * that order. TemporaryPackTest runs on a small hand-built tree and records the requests, while
 * TemporaryPackInTheLobbyTest goes through the shipped lobby, where the entry chain opens the
 * overlay. Replies and advert results are fed in by hand, so the state between a press and its
 * answer can be checked.
 */
#include "LobbyHomeFixture.h"

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FirebaseController.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/PlatformGameHooks.h"
#include "framework/QVConfigHandler.h"
#include "framework/VideoAdsHelper.h"
#include "framework/enums/WealthType.h"
#include "home/LobbyHomeComponents.h"
#include "home/TemporaryPack.h"
#include "lobby/topbar/FixedUI.h"
#include "platform/MobileAnalyticsService.h"
#include "platform/RewardedVideoService.h"
#include "rules/DisplayNames.h"
#include "rules/RuleSupport.h"
#include "shop/PackOpenPopup.h"
#include "shop/ShopFixture.h"
#include "shop/ShopRequests.h"
#include "state/StorageUser.h"
#include "state/records/battlefield/SubtractiveRandom.h"
#include "state/records/shop/PackRecords.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/WealthInfoBar.h"

namespace {

using krov::TemporaryPack;
using platform::RewardedVideoService;

// The advert is offered when the mean of two draws below 100 reaches the threshold. Seed 235 draws
// 49 and 77, so its mean is (49 + 77) / 2 = 63. Exact numbers are pinned because a change to the
// generator, the seed or the rounding would change which packs get an offer.
TEST(TemporaryPackAdvertRule, TheSeedDrawsAndThresholdAreThoseOfEveryDevice) {
    krov::SubtractiveRandom random(235);
    EXPECT_EQ(random.Next(100), 49);
    EXPECT_EQ(random.Next(100), 77);
    EXPECT_EQ(TemporaryPack::AdDrawMean(235), 63);
    EXPECT_EQ(TemporaryPack::AdThreshold(0.29f), 29) << "single precision, not 28";
    EXPECT_EQ(TemporaryPack::AdThreshold(0.3f), 30);
    EXPECT_EQ(TemporaryPack::AdThreshold(0.0f), 0);

    // 2020-01-01 00:01:40.235: 100 whole seconds and 235 ms.
    const auto openTime = krov::DateTime::FromUnixMilliseconds(1'577'836'800'000 + 100'235);
    // The seed is the sum of the whole seconds since the reference time and the millisecond part,
    // 100 + 235 = 335, so the reference time itself gives 0.
    EXPECT_EQ(TemporaryPack::AdSeed(openTime), 335);
    EXPECT_EQ(TemporaryPack::AdSeed(TemporaryPack::SEED_REFERENCE_DATETIME), 0);
}

// The overlay over sample sheets: shop item 19 is a silver pack (kind 104,
// whose advert reward is on); gold is held against a limit of 1,000.
// An account whose advert row 68 had its limit reset at `resetMs`, with five gains a day.
struct AdvertAccount : krov::SignedInAccount {
    explicit AdvertAccount(int64_t resetMs) : resetMs(resetMs) {}
    int64_t resetMs;
    uint64_t UserNo() const override { return 0; }
    std::optional<krov::SignedInUserInfo> User() const override { return std::nullopt; }
    std::optional<krov::ShopItemLimitInfo> ShopItemLimit(int32_t no) const override {
        // Row 68 is the one the overlay names as adsTableNo in its ads/start request; other rows
        // have no limit on this account.
        if (no != 68) return std::nullopt;
        return krov::ShopItemLimitInfo{0, std::to_string(resetMs)};
    }
    std::optional<int32_t> ShopItemAbleToGainCount(int32_t) const override { return 5; }
    std::optional<krov::ShopItemPackPrice> ShopItemPack(int32_t) const override { return std::nullopt; }
};

class TemporaryPackTest : public testsupport::ShopFixture {
protected:
    TemporaryPackTest() {
        for (const char* path : {"tabledata/412_AdvertisementRewardPack", "tabledata/902_InitTable", "tabledata/301_LadderTier"})
            CopyRepositorySheet(path);
        // The question and notice popups and the event blocker come from these two prefabs, which
        // OpenMessage and Blocked look for later.
        for (const char* path : {"UIPrefab/MessagePopup.json", "UIPrefab/GlobalUIBlocker.json"}) {
            std::string text;
            // ASSERT_TRUE cannot be used in a constructor, so a failed read is only recorded here
            // and the setup goes on.
            EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path, text)) << path;
            dataDir().Write(path, text);
        }
        SetUIStrings({{570, "Limit"}, {1428, "Gold is full, open?"}, {751, "Gold is full, watch?"}, {1308, "Notice"},
                      {813, "No advert is ready"}});
        // The tree built below names its components by type text, so the types are registered
        // first.
        krov::RegisterLobbyHomeComponents();
        krov::RegisterFrameworkComponents();
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        krov::rules::StateSource source;
        // The lambda captures this and reads gold at each call, so a test can fill the purse after
        // the overlay is shown. It must not outlive the fixture; the destructor takes the source
        // away.
        source.heldWealth = [this](krov::WealthType type) { return type == krov::WealthType::Gold ? gold : 0; };
        source.wealthLimit = [](krov::WealthType) { return std::optional<uint64_t>(1000); };
        krov::rules::SetStateSource(source);
        // The limit was reset one millisecond before kNowMs.
        krov::SignedInAccount::Install(std::make_shared<AdvertAccount>(kNowMs - 1));
        RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
        krov::VideoAdsHelper::instance();
        // The buttons carry no click handlers in this tree, so the tests built on it call the
        // overlay's click methods directly. The lock starts inactive, so a lock seen active was
        // raised by the overlay.
        root = Build(R"({"name":"2002_TemporaryPack","components":[{"type":"TemporaryPack"}],"children":[
          {"name":"1_Popup","children":[{"name":"1_Name","components":[{"type":"UILabel"}]},
                                        {"name":"2_Tier","components":[{"type":"UILabel"}]}]},
          {"name":"2_Buttons","components":[{"type":"UIGrid"}],"children":[
            {"name":"1_Open","components":[{"type":"UIButton"}]},{"name":"2_Ad","components":[{"type":"UIButton"}]}]},
          {"name":"3_Pack","components":[{"type":"UITexture"},{"type":"PackUIDirectionComponent","packBodyTexture":"3_Pack"}]},
          {"name":"10_Lock","active":false,"children":[{"name":"1_Count","components":[{"type":"UILabel"}]}]}]})");
        pack = root->GetComponent<TemporaryPack>();
    }
    // Both the state source and StorageUser live on after a test. A source left in place would
    // read gold from a destroyed fixture, and a held pack would show up in the next test.
    ~TemporaryPackTest() override {
        krov::rules::SetStateSource({});
        krov::StorageUser::instance().SetTemporaryPack(nullptr);
    }
    void HoldPack(int shopItemNo, int64_t openMs) { HoldPackStamped(shopItemNo, std::to_string(openMs)); }
    // Takes the open time as text, the form the record keeps, so that a test can also pass an
    // empty or unreadable one.
    void HoldPackStamped(int shopItemNo, std::string openTime) {
        krov::StorageUser::instance().SetTemporaryPack(std::make_shared<krov::TemporaryPackData>(
            0, shopItemNo, krov::LadderTier{2}, true, false, std::move(openTime)));
    }
    // The silver pack shown with every draw reaching the threshold: its advert offered.
    void ShowWithTheAdvertOffered() {
        // Probability 0 gives a threshold of 0, which a mean of any two draws reaches, so the
        // offer does not depend on the open time.
        SetProbability("0");
        HoldPack(19, kNowMs);
        pack->Activate();
        ASSERT_TRUE(pack->isAbleToShowAd());
    }
    // Shows the held pack: the overlay opens, the advert offered or not.
    void ShowExpectingTheOffer(bool offered) {
        pack->Activate();
        // A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
        ASSERT_TRUE(pack->isOpen());
        EXPECT_EQ(pack->isAbleToShowAd(), offered);
        EXPECT_EQ(pack->adButton()->gameObject().activeSelf(), offered);
    }
    void SetProbability(const std::string& value) {
        // The written sheet holds init row 1 and nothing else, with the probability in column 56.
        // Reset comes after the write and before the pack is shown, as with the other sheets
        // rewritten in this file.
        WriteRows("tabledata/902_InitTable", {{{0, "1"}, {56, value}}});
        Reset();
    }
    static krov::MessagePopup* OpenMessage() {
        return engine::Engine::Current().FindObjectOfType<krov::MessagePopup>();
    }
    // A popup that has been closed may still exist, so being found is not enough; it must also be
    // active.
    static bool MessageShown() {
        krov::MessagePopup* popup = OpenMessage();
        return popup && popup->gameObject().activeInHierarchy();
    }
    // With no blocker created yet, nothing is blocked.
    static bool Blocked() {
        auto* blocker = krov::GlobalUIEventBlocker::instance();
        return blocker && blocker->isBlocked();
    }

    uint64_t gold = 0;
    engine::GameObject* root = nullptr;
    TemporaryPack* pack = nullptr;
    testsupport::ShopRequests requests;
};

// The first call has no pack at all; the second holds one whose shop item 999 has no row to show.
TEST_F(TemporaryPackTest, WithoutAPackOrItsRowTheOverlayClosesAtOnce) {
    pack->Activate();
    EXPECT_FALSE(pack->isOpen());
    HoldPack(999, kNowMs);
    pack->Activate();
    EXPECT_FALSE(pack->isOpen());
}

// The count is stopped at 2 and the next showing has no offer. A lock left over from the first
// showing would then cover the open button with no count running to remove it.
TEST_F(TemporaryPackTest, ACountCutShortByTheOverlayClosingLeavesNoLockOnTheNextShowing) {
    SetProbability("0");
    HoldPack(19, kNowMs);
    pack->Activate();
    Step(1.0);
    ASSERT_EQ(pack->openButtonLockCount()->text(), "2");
    pack->Close();  // as an open reply closes it, the count stops
    // Longer than the two seconds left on the count, so a count still running would have ended by
    // now.
    Step(3.0);
    SetProbability("1");
    HoldPack(19, kNowMs);
    pack->Activate();
    ASSERT_FALSE(pack->isAbleToShowAd());
    EXPECT_FALSE(pack->openButtonLock()->activeSelf());
}

TEST_F(TemporaryPackTest, WithoutTheInitRowTheProbabilityIsZeroAndTheKeyIsLogged) {
    // Row 2 carries probability 1, which would rule the offer out; the offer made below shows that
    // the missing row 1 counts as 0 and that no other row is used in its place.
    WriteRows("tabledata/902_InitTable", {{{0, "2"}, {56, "1"}}});
    Reset();
    HoldPack(19, kNowMs);
    pack->Activate();
    EXPECT_TRUE(log.Contains("The key is not valid : 1"));
    EXPECT_TRUE(pack->isAbleToShowAd()) << "every mean reaches a threshold of 0";
}

// Shop item 19 is of kind 104, so the three sheets stand for its reward switched on, switched off
// and absent. An absent row means no offer, as a switched-off one does, but its key is also
// logged.
TEST_F(TemporaryPackTest, TheAdvertRewardRowOfThePacksKindDecidesTheOffer) {
    SetProbability("0");  // every draw reaches the threshold
    const struct {
        const char* sheet;
        bool offered;
        bool logged;
    } cases[] = {{"no\tadvertisementRewardPack\n104\t1\n", true, false},
                 {"no\tadvertisementRewardPack\n104\t0\n", false, false},
                 {"no\tadvertisementRewardPack\n106\t1\n", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        WriteSheet("tabledata/412_AdvertisementRewardPack", c.sheet);
        Reset();
        // Keeps messages of the earlier cases and of the reload out of this case's log check.
        log.Clear();
        HoldPack(19, kNowMs);
        ShowExpectingTheOffer(c.offered);
        EXPECT_EQ(log.Contains("The key is not valid : 104"), c.logged);
        // Each case must start from a closed overlay, or the isOpen check of the next one could
        // pass on this showing.
        pack->Close();
    }
}

// A record without "openTime" keeps the empty text, which reads as the epoch;
// a time that is not a number is logged and read the same way. Either pack
// is still shown with its buttons set; the epoch's two draws have a mean of 57.
TEST_F(TemporaryPackTest, APackWithoutAReadableTimeStampDrawsItsOfferFromTheEpoch) {
    // The first two cases fix the mean from both sides: 57 reaches the threshold 57 of probability
    // 0.57 but not the 58 of 0.58. An empty stamp is not reported, while an unreadable one is
    // logged with its text.
    const struct {
        const char* openTime;
        const char* probability;
        bool offered;
        bool logged;
    } cases[] = {{"", "0.57", true, false}, {"", "0.58", false, false}, {"12abc", "0.57", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.openTime) + " " + c.probability);
        SetProbability(c.probability);
        log.Clear();
        HoldPackStamped(19, c.openTime);
        ShowExpectingTheOffer(c.offered);
        EXPECT_EQ(log.Contains("12abc"), c.logged);
        pack->Close();
    }
}

TEST_F(TemporaryPackTest, GoldAtItsLimitAsksBeforeOpeningWithoutTheAdvert) {
    SetProbability("1");
    HoldPack(19, kNowMs);
    pack->Activate();
    ASSERT_TRUE(pack->isOpen());
    EXPECT_FALSE(pack->isAbleToShowAd()) << "probability 1: the mean never reaches 100";
    EXPECT_FALSE(pack->adButton()->gameObject().activeSelf());

    // Held gold equal to the limit of 1,000 is enough to bring up the question; it need not be
    // above it.
    gold = 1000;
    pack->PackOpenNowButtonClick();
    // Nothing may be sent until the question is answered; the OK below sends the open request.
    EXPECT_TRUE(requests.paths.empty());
    krov::MessagePopup* popup = OpenMessage();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(), "Gold is full, open?");
    popup->OkButtonClick();
    ASSERT_EQ(requests.paths, std::vector<std::string>{"pack/temp/open"});
    EXPECT_EQ(requests.bodies[0]["hasWatchedAds"], false);
}

TEST_F(TemporaryPackTest, AnOfferedAdvertLocksTheOpenButtonForThreeSecondsAndOpensAsWatched) {
    ShowWithTheAdvertOffered();
    EXPECT_TRUE(pack->adButton()->gameObject().activeSelf());
    std::vector<std::string> counts;
    // The text is read before each step, so the readings fall at 0, 1 and 2 seconds and give 3, 2,
    // 1. The third step ends the count and takes the lock away.
    for (int second = 0; second < 3; ++second) {
        EXPECT_TRUE(pack->openButtonLock()->activeSelf());
        counts.push_back(pack->openButtonLockCount()->text());
        Step(1.0);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(pack->openButtonLock()->activeSelf());

    // An advert that ends unwatched lowers the blocker and runs neither the open nor the no-advert popup.
    for (auto result : {RewardedVideoService::ShowResult::Skipped, RewardedVideoService::ShowResult::Failed}) {
        SCOPED_TRACE(static_cast<int>(result));
        // Requests pile up over both results, so each round is measured from the count at its
        // start: one more for ads/start and none for opening.
        const size_t sent = requests.paths.size();
        pack->AdButtonClick();
        ASSERT_EQ(requests.paths.size(), sent + 1);
        EXPECT_EQ(requests.paths.back(), "ads/start");
        EXPECT_EQ(requests.bodies.back()["adsTableNo"], 68);
        // The advert is shown on the reply to ads/start, not on the press, so FinishShow has a
        // show to end only after this answer.
        requests.Answer("{}");
        EXPECT_TRUE(Blocked());
        ASSERT_TRUE(RewardedVideoService::Current().FinishShow(result));
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(requests.paths.size(), sent + 1);
        EXPECT_FALSE(MessageShown());
    }

    // The same path with a finished advert: now the open request follows at once and reports the
    // advert as watched.
    pack->AdButtonClick();
    requests.Answer("{}");
    ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Finished));
    EXPECT_FALSE(Blocked());
    ASSERT_EQ(requests.paths.back(), "pack/temp/open");
    EXPECT_EQ(requests.bodies.back()["hasWatchedAds"], true);
}

// The shipped overlay's lock covers the open button while it counts: a tap
// there opens nothing until the lock goes, and the advert stays in reach.
TEST_F(TemporaryPackTest, TheShippedLockCatchesTheOpenButtonsTapsUntilItGoes) {
    std::string shipped;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/TemporaryPack.json", shipped));
    // Replaces the fixture's hand-built overlay, so it must come before the helper below, which
    // works on pack.
    pack = Build(shipped)->GetComponent<TemporaryPack>();
    ShowWithTheAdvertOffered();
    // The tap is injected by path and handled in the next step, so it passes through the input
    // system where the lock can catch it. Calling the click method directly would go around the
    // lock.
    const auto tap = [this](const std::string& button) {
        engine().input().InjectPointer({"TemporaryPack/2_Buttons/" + button, engine::PointerEventKind::Click, {}, {}, {}});
        Step();
    };
    tap("1_Open");
    EXPECT_TRUE(requests.paths.empty()) << "the tap opened the pack through its lock";
    tap("2_Ad");
    ASSERT_EQ(requests.paths, std::vector<std::string>{"ads/start"});
    requests.Answer("{}");
    // A skipped advert sends no open request, which keeps the count at one until the open button
    // is tapped below.
    ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Skipped));

    // The count started at 3 when the overlay was shown, so three more whole seconds are enough to
    // end it whatever the taps' own steps took.
    for (int second = 0; second < 3; ++second) Step(1.0);
    ASSERT_FALSE(pack->openButtonLock()->activeSelf());
    tap("1_Open");
    ASSERT_EQ(requests.paths.size(), 2u);
    EXPECT_EQ(requests.paths.back(), "pack/temp/open");
    EXPECT_EQ(requests.bodies.back()["hasWatchedAds"], false);
}

// An advert that is not ready when it is to be shown lowers the blocker and
// says so in the popup 1308/813; nothing is opened and both buttons still work.
TEST_F(TemporaryPackTest, AnAdvertNotReadyAfterItsStartIsToldAndOpensNothing) {
    ShowWithTheAdvertOffered();
    EXPECT_EQ(pack->packName()->text(), krov::TableShopItem::GetData(19)->nameText());
    EXPECT_EQ(pack->packTierName()->text(), krov::KROVUtil::GetTierName(krov::LadderTier{2}));

    pack->AdButtonClick();
    ASSERT_EQ(requests.paths, std::vector<std::string>{"ads/start"});
    // Readiness is withdrawn between the request and its reply, so the press goes through and the
    // check made when the advert is due to be shown is the one that fails.
    RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, false);
    requests.Answer("{}");
    EXPECT_FALSE(Blocked());
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(OpenMessage()->titleText(), "Notice");
    EXPECT_EQ(OpenMessage()->messageText(), "No advert is ready");
    EXPECT_EQ(OpenMessage()->type(), krov::GlobalMessagePopup::PopupType::Yes);
    OpenMessage()->OkButtonClick();
    EXPECT_EQ(requests.paths.size(), 1u) << "the popup's OK does nothing";
    EXPECT_TRUE(pack->isOpen());

    // No second has been stepped, so the lock's count is not over. The lock catches taps only, and
    // this direct call goes through.
    pack->PackOpenNowButtonClick();
    EXPECT_EQ(requests.paths.back(), "pack/temp/open");
    EXPECT_EQ(requests.bodies.back()["hasWatchedAds"], false);
}

// At the gold limit the advert button asks first (570/751); No sends
// nothing, Yes starts the advert.
TEST_F(TemporaryPackTest, GoldAtItsLimitAsksBeforeTheAdvertAndNoLeavesItBe) {
    ShowWithTheAdvertOffered();
    gold = 1000;
    pack->AdButtonClick();
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(OpenMessage()->type(), krov::GlobalMessagePopup::PopupType::YesNo);
    EXPECT_EQ(OpenMessage()->titleText(), "Limit");
    EXPECT_EQ(OpenMessage()->messageText(), "Gold is full, watch?");
    // No must leave nothing behind: the next press asks the same question again, and the single
    // ads/start at the end comes from Yes alone.
    OpenMessage()->CancelButtonClick();
    EXPECT_TRUE(requests.paths.empty());
    pack->AdButtonClick();
    OpenMessage()->OkButtonClick();
    EXPECT_EQ(requests.paths, std::vector<std::string>{"ads/start"});
}

// The overlay of the shipped lobby, shown by the home view's entry chain to a
// player who holds a silver pack (shop item 19).
class TemporaryPackInTheLobbyTest : public lobbytest::LobbyHomeFixture {
protected:
    TemporaryPackInTheLobbyTest() {
        for (const char* path : {"UIPrefab/TemporaryPack.json", "UIPrefab/PackOpenPopup.json", "ListItem/PackOpenResult.json",
                                 "ListItem/PackOpenItem.json"})
            UseShippedData(path);
    }
    // The open time is fixed, but no check in the lobby test depends on whether it leads to an
    // offer.
    void Hold(int shopItemNo) {
        krov::StorageUser::instance().SetTemporaryPack(std::make_shared<krov::TemporaryPackData>(
            0, shopItemNo, krov::LadderTier{2}, true, false, "1798286400000"));
    }
    TemporaryPack* Overlay() {
        engine::GameObject* overlay = Find("3_ContentsView/99_ContentsMainView/2002_TemporaryPack");
        return overlay ? overlay->GetComponent<TemporaryPack>() : nullptr;
    }
    // Null both when no popup is current and when the current one is of another type.
    static krov::PackOpenPopup* PackOpening() {
        return dynamic_cast<krov::PackOpenPopup*>(krov::GlobalPackOpenPopup::instance().currentPopup());
    }
    // Picks out pack openings by their wealthType parameter, so other events logged by the lobby
    // do not disturb the comparison.
    static std::vector<std::string> PackOpenEvents() {
        std::vector<std::string> kinds;
        for (const auto& event : platform::MobileAnalyticsService::Current().loggedEvents())
            if (event.parameters.contains("wealthType")) kinds.push_back(event.parameters.at("wealthType"));
        return kinds;
    }
};

TEST_F(TemporaryPackInTheLobbyTest, TheOpenReplyClearsThePackAndShowsItsGoodsAThirdOfASecondLater) {
    // The pack is held before the lobby loads because the entry chain activates the overlay by
    // itself and would close it at once without a pack.
    Hold(19);
    LoadLobby();
    Answer("{}");
    RunFor(0.2);
    ASSERT_EQ(paths.back(), "coupon/list/unprovided") << "the entry chain asks first";
    Answer(R"({"couponInfos": []})");
    RunFor(0.5);
    TemporaryPack* pack = Overlay();
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(pack->isOpen()) << "the entry chain reached the overlay";
    krov::QVConfigHandler::instance().configData().devMode = 6;  // analytics leave LIVE builds only
    // Analytics are made available before the first press, so that the opening's event is there to
    // be checked.
    krov::FirebaseController::instance().FirebaseInitialize();
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);

    // The row of the reply's pack exists and buffs were applied; then a reply naming no row, without buffs.
    const struct {
        // Nothing clears the logged events between the cases, so the second still sees the first
        // one's SilverPack. A list of one entry there means that the reply naming row 999 added no
        // event.
        int replyPack;
        const char* buffs;
        std::vector<std::string> events;
        bool buffShown;
    } cases[] = {{19, "[1]", {"SilverPack"}, true}, {999, "[]", {"SilverPack"}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replyPack);
        // The first case uses the overlay as the entry chain opened it. Its reply clears the pack
        // and closes the overlay, so the second case has to hold a pack and activate again.
        if (!pack->isOpen()) {
            Hold(19);
            pack->Activate();
            ASSERT_TRUE(pack->isOpen());
        }
        // Requests left from loading or from the case before are dropped, so that the press must
        // account for the whole list and Answer replies to the open request.
        pending.clear();
        paths.clear();
        // The click goes straight to the button and not through the input system, so a lock raised
        // by an offered advert would not stop it.
        Find("3_ContentsView/99_ContentsMainView/2002_TemporaryPack/2_Buttons/1_Open")
            ->GetComponent<engine::UIButton>()
            ->OnPointerClick();
        ASSERT_EQ(paths, std::vector<std::string>{"pack/temp/open"});
        krov::PackOpenPopup* opening = PackOpening();
        ASSERT_NE(opening, nullptr);
        EXPECT_TRUE(opening->isOpen()) << "the pack opening waits from the press";
        // One product of quantity 2 makes one card, not two. The wealth entry sets the candy total
        // of 90 that the bar reaches at the end.
        Answer(R"({"tableNo": )" + std::to_string(c.replyPack) + R"(, "products": [], "appliedBuffs": )" + c.buffs +
               R"(, "productsFromPack": [{"no": 1001, "wealthType": 3, "directionType": 0, "subValue": 101, "deltaQuantity": 2}],
               "wealth": [{"tableNo": 2, "quantity": 90}], "shopItemLimits": []})");
        // The pack is gone as soon as the reply is handled, while the overlay itself stays open
        // for the wait checked next.
        EXPECT_EQ(krov::StorageUser::instance().temporaryPackData(), nullptr);
        EXPECT_EQ(PackOpenEvents(), c.events);
        // The two runs bracket the 0.3 s wait: still open at 0.2 s, closed by 0.35 s.
        RunFor(0.2);
        EXPECT_TRUE(pack->isOpen()) << "the overlay waits 0.3 s";
        RunFor(0.15);
        EXPECT_FALSE(pack->isOpen());
        // The popup that appeared on the press must be the one that shows the goods; a second one
        // opened by the reply would fail here.
        ASSERT_EQ(PackOpening(), opening);
        EXPECT_TRUE(opening->isOpen());
        EXPECT_EQ(opening->packDirectionDataList().size(), 1u) << "the card from the pack";
        engine::GameObject* buffs = Find("PackOpenPopup/10_BuffInfoParent");
        ASSERT_NE(buffs, nullptr);
        EXPECT_EQ(buffs->activeSelf(), c.buffShown);
    }
    // Gives the candy bar time to finish counting, since its value climbs to the new total and
    // does not jump there.
    RunFor(3.0);
    EXPECT_EQ(krov::FixedUI::instance()->GetWealthInfoBar(krov::FixedUI::InfoType::kCandy)->currentValue(), 90u)
        << "the candy bar counted up to the reply's candy";
}

}  // namespace
