#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/PlatformGameHooks.h"
#include "framework/VideoAdsHelper.h"
#include "framework/enums/WealthType.h"
#include "home/LobbyHomeComponents.h"
#include "home/TemporaryPack.h"
#include "platform/RewardedVideoService.h"
#include "rules/RuleSupport.h"
#include "shop/ShopFixture.h"
#include "shop/ShopRequests.h"
#include "state/StorageUser.h"
#include "state/records/battlefield/SubtractiveRandom.h"
#include "state/records/shop/PackRecords.h"

namespace {

using krov::TemporaryPack;
using platform::RewardedVideoService;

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
        for (const char* path : {"UIPrefab/MessagePopup.json", "UIPrefab/GlobalUIBlocker.json"}) {
            std::string text;
            EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path, text)) << path;
            dataDir().Write(path, text);
        }
        SetUIStrings({{570, "Limit"}, {1428, "Gold is full, open?"}, {751, "Gold is full, watch?"}});
        krov::RegisterLobbyHomeComponents();
        krov::RegisterFrameworkComponents();
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        krov::rules::StateSource source;
        source.heldWealth = [this](krov::WealthType type) { return type == krov::WealthType::Gold ? gold : 0; };
        source.wealthLimit = [](krov::WealthType) { return std::optional<uint64_t>(1000); };
        krov::rules::SetStateSource(source);
        krov::SignedInAccount::Install(std::make_shared<AdvertAccount>(kNowMs - 1));
        RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
        krov::VideoAdsHelper::instance();
        root = Build(R"({"name":"2002_TemporaryPack","components":[{"type":"TemporaryPack"}],"children":[
          {"name":"1_Popup","children":[{"name":"1_Name","components":[{"type":"UILabel"}]},
                                        {"name":"2_Tier","components":[{"type":"UILabel"}]}]},
          {"name":"2_Buttons","components":[{"type":"UIGrid"}],"children":[
            {"name":"1_Open","components":[{"type":"UIButton"}]},{"name":"2_Ad","components":[{"type":"UIButton"}]}]},
          {"name":"3_Pack","components":[{"type":"UITexture"},{"type":"PackUIDirectionComponent","packBodyTexture":"3_Pack"}]},
          {"name":"10_Lock","children":[{"name":"1_Count","components":[{"type":"UILabel"}]}]}]})");
        pack = root->GetComponent<TemporaryPack>();
    }
    ~TemporaryPackTest() override {
        krov::rules::SetStateSource({});
        krov::StorageUser::instance().SetTemporaryPack(nullptr);
    }
    void HoldPack(int shopItemNo, int64_t openMs) {
        krov::StorageUser::instance().SetTemporaryPack(std::make_shared<krov::TemporaryPackData>(
            0, shopItemNo, krov::LadderTier{2}, true, false, std::to_string(openMs)));
    }
    void SetProbability(const std::string& value) {
        WriteRows("tabledata/902_InitTable", {{{0, "1"}, {56, value}}});
        Reset();
    }
    static krov::MessagePopup* OpenMessage() {
        return engine::Engine::Current().FindObjectOfType<krov::MessagePopup>();
    }
    static bool Blocked() {
        auto* blocker = krov::GlobalUIEventBlocker::instance();
        return blocker && blocker->isBlocked();
    }

    uint64_t gold = 0;
    engine::GameObject* root = nullptr;
    TemporaryPack* pack = nullptr;
    testsupport::ShopRequests requests;
};

TEST_F(TemporaryPackTest, WithoutAPackOrItsRowTheOverlayClosesAtOnce) {
    pack->Activate();
    EXPECT_FALSE(pack->isOpen());
    HoldPack(999, kNowMs);
    pack->Activate();
    EXPECT_FALSE(pack->isOpen());
}

TEST_F(TemporaryPackTest, ACountCutShortByTheOverlayClosingLeavesNoLockOnTheNextShowing) {
    SetProbability("0");
    HoldPack(19, kNowMs);
    pack->Activate();
    Step(1.0);
    ASSERT_EQ(pack->openButtonLockCount()->text(), "2");
    pack->Close();  // as an open reply closes it, the count stops
    Step(3.0);
    SetProbability("1");
    HoldPack(19, kNowMs);
    pack->Activate();
    ASSERT_FALSE(pack->isAbleToShowAd());
    EXPECT_FALSE(pack->openButtonLock()->activeSelf());
}

TEST_F(TemporaryPackTest, WithoutTheInitRowTheProbabilityIsZeroAndTheKeyIsLogged) {
    WriteRows("tabledata/902_InitTable", {{{0, "2"}, {56, "1"}}});
    Reset();
    HoldPack(19, kNowMs);
    pack->Activate();
    EXPECT_TRUE(log.Contains("The key is not valid : 1"));
    EXPECT_TRUE(pack->isAbleToShowAd()) << "every mean reaches a threshold of 0";
}

TEST_F(TemporaryPackTest, GoldAtItsLimitAsksBeforeOpeningWithoutTheAdvert) {
    SetProbability("1");
    HoldPack(19, kNowMs);
    pack->Activate();
    ASSERT_TRUE(pack->isOpen());
    EXPECT_FALSE(pack->isAbleToShowAd()) << "probability 1: the mean never reaches 100";
    EXPECT_FALSE(pack->adButton()->gameObject().activeSelf());

    gold = 1000;
    pack->PackOpenNowButtonClick();
    EXPECT_TRUE(requests.paths.empty());
    krov::MessagePopup* popup = OpenMessage();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(), "Gold is full, open?");
    popup->OkButtonClick();
    ASSERT_EQ(requests.paths, std::vector<std::string>{"pack/temp/open"});
    EXPECT_EQ(requests.bodies[0]["hasWatchedAds"], false);
}

TEST_F(TemporaryPackTest, AnOfferedAdvertLocksTheOpenButtonForThreeSecondsAndOpensAsWatched) {
    SetProbability("0");
    HoldPack(19, kNowMs);
    pack->Activate();
    ASSERT_TRUE(pack->isAbleToShowAd());
    EXPECT_TRUE(pack->adButton()->gameObject().activeSelf());
    std::vector<std::string> counts;
    for (int second = 0; second < 3; ++second) {
        EXPECT_TRUE(pack->openButtonLock()->activeSelf());
        counts.push_back(pack->openButtonLockCount()->text());
        Step(1.0);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(pack->openButtonLock()->activeSelf());

    pack->AdButtonClick();
    ASSERT_EQ(requests.paths, std::vector<std::string>{"ads/start"});
    EXPECT_EQ(requests.bodies[0]["adsTableNo"], 68);
    requests.Answer("{}");
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Skipped));
    EXPECT_FALSE(Blocked()) << "a skipped advert lowers the blocker";
    EXPECT_EQ(requests.paths.size(), 1u);

    pack->AdButtonClick();
    requests.Answer("{}");
    ASSERT_TRUE(RewardedVideoService::Current().FinishShow(RewardedVideoService::ShowResult::Finished));
    EXPECT_FALSE(Blocked());
    ASSERT_EQ(requests.paths.back(), "pack/temp/open");
    EXPECT_EQ(requests.bodies.back()["hasWatchedAds"], true);
}

}  // namespace
