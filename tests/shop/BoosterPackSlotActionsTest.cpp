/*
 * Drives the booster pack slot actions through unlocking and opening, with recorded requests and
 * hand-written answers in place of a server. An action puts a path and a body into the recorder,
 * the test feeds an answer back, and the effects are read from the stored user records and from a
 * list of delegate events kept in call order. Held gold comes from a fixture member, which lets a
 * test raise it to the limit and meet the yes/no popup. The last test follows the local push alarm
 * from the unlock to the opening.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "platform/Device.h"
#include "rules/RuleSupport.h"
#include "shop/BoosterPackSlotActions.h"
#include "shop/ShopFixture.h"
#include "shop/ShopRequests.h"
#include "state/StorageUser.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"

using krov::BoosterData;
using krov::BoosterPackSlotActions;
using krov::LadderTier;
using krov::WealthType;

namespace {

// Holds one product from the pack and one applied buff, which the popup delegate reports as "x1
// buffs 1". It names pack 9 but no table number, so the 19 in that event has to come from the pack
// itself.
constexpr const char* kOpened =
    R"({"packNo":9,"products":[],"productsFromPack":[{"no":1,"wealthType":1,"deltaQuantity":50}],"wealth":[],"appliedBuffs":[2]})";

class BoosterPackSlotActionsTest : public testsupport::ShopFixture {
protected:
    BoosterPackSlotActionsTest() {
        std::string popup;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/MessagePopup.json", popup));
        dataDir().Write("UIPrefab/MessagePopup.json", popup);
        krov::RegisterFrameworkComponents();
        CopyRepositorySheet("tabledata/1501_PushNotification");
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        krov::rules::StateSource source;
        // The lambda reads the member when it is called, not here, so a test can change gold after
        // the fixture is built. The default of 10 is far below the limit of 1000, so openings are
        // requested without a question.
        source.heldWealth = [this](WealthType) { return gold; };
        source.wealthLimit = [](WealthType) { return std::optional<uint64_t>(1000); };
        krov::rules::SetStateSource(source);

        BoosterPackSlotActions::Delegates delegates;
        delegates.redrawSlots = [this] { events.push_back("slots"); };
        delegates.showUnlocked = [this](const std::shared_ptr<BoosterData>& unlocked) {
            events.push_back("show slot " + std::to_string(unlocked->slotNo()));
        };
        delegates.refreshCandy = [this] { events.push_back("candy"); };
        delegates.refreshAdSlotState = [this] { events.push_back("ad slot"); };
        delegates.openPackPopup = [this](int tableNo, const BoosterPackSlotActions::ProductList& fromPack,
                                         const std::vector<int>& buffs) {
            events.push_back("popup " + std::to_string(tableNo) + " x" + std::to_string(fromPack.size()) + " buffs " +
                             std::to_string(buffs.size()));
        };
        actions = std::make_unique<BoosterPackSlotActions>(delegates);
    }
    // The state source holds a lambda over this fixture. Replacing it with an empty one keeps
    // later code from calling into a destroyed object.
    ~BoosterPackSlotActionsTest() override { krov::rules::SetStateSource({}); }
    static std::shared_ptr<BoosterData> Pack(int slot, bool isAdsSlot) {
        return std::make_shared<BoosterData>(9, slot, 19, LadderTier{1}, false, false, "", isAdsSlot);
    }

    uint64_t gold = 10;
    testsupport::ShopRequests requests;
    std::vector<std::string> events;
    std::unique_ptr<BoosterPackSlotActions> actions;
    krov::StorageUser& user = krov::StorageUser::instance();
};

TEST_F(BoosterPackSlotActionsTest, UnlockStoresTheReturnedRecordAndShowsItOnItsSlot) {
    user.SetBoosterPackData(Pack(2, false));
    actions->UnlockPack(Pack(2, false));
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/unlock"}));
    EXPECT_EQ(requests.bodies[0]["packNo"], 9);
    // The pack stored beforehand is locked, so an unlocked one in slot 2 can only come from this
    // answer. The open time travels as a quoted number of milliseconds, here one minute ahead.
    requests.Answer(R"({"pack":{"no":9,"idx":2,"tableNo":19,"tier":1,"unlocked":true,"openTime":")" +
                    std::to_string(kNowMs + 60'000) + R"("}})");
    ASSERT_NE(user.GetBoosterPackData(2), nullptr);
    EXPECT_TRUE(user.GetBoosterPackData(2)->isUnlocked());
    EXPECT_EQ(events, (std::vector<std::string>{"show slot 2"}));

    // A pack flagged for the advert slot goes to a path of its own. The request stays unanswered
    // because only its path is checked.
    actions->UnlockPack(Pack(1, true));
    EXPECT_EQ(requests.paths.back(), "ads/pack/unlock");
}

TEST_F(BoosterPackSlotActionsTest, OpenRemovesThePackAndShowsItsGoods) {
    user.SetBoosterPackData(Pack(2, false));
    actions->OpenPack(Pack(2, false), true);
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"pack/open"}));
    EXPECT_EQ(requests.bodies[0]["useCandy"], true);
    requests.Answer(kOpened);
    EXPECT_EQ(user.GetBoosterPackData(2), nullptr);
    // The candy event belongs to an opening paid with candy. The advert opening in the next test
    // passes false and gets no such event.
    EXPECT_EQ(events, (std::vector<std::string>{"candy", "slots", "popup 19 x1 buffs 1"}));
}

TEST_F(BoosterPackSlotActionsTest, AdvertSlotOpeningClosesTheSlotAgain) {
    user.SetAdsSlotBoosterPack(Pack(1, true));
    // The slot is marked open beforehand, so the closed state found after the answer is a change
    // made by the opening.
    user.SetAdsSlotState(1, true);
    actions->OpenPack(Pack(1, true), false);
    EXPECT_EQ(requests.paths.back(), "ads/pack/open");
    requests.Answer(kOpened);
    EXPECT_EQ(user.GetAdsSlotBoosterPackData(1), nullptr);
    EXPECT_FALSE(user.IsOpenAdsSlotByIdx(1));
    EXPECT_EQ(events, (std::vector<std::string>{"slots", "popup 19 x1 buffs 1", "ad slot"}));
}

TEST_F(BoosterPackSlotActionsTest, AtTheGoldLimitTheOpeningWaitsForYes) {
    // Held gold equal to the limit is already enough to hold the request back behind the popup.
    gold = 1000;
    actions->OpenPack(Pack(2, false), false);
    EXPECT_TRUE(requests.paths.empty());
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    krov::GlobalMessagePopup::CurrentMessagePopupClose();  // no
    EXPECT_TRUE(requests.paths.empty());

    actions->OpenPack(Pack(2, false), false);
    // The popup is found as the last child of the UI root and its Ok button is pressed directly.
    // Exactly one request afterwards shows that the refused attempt left nothing behind.
    engine().FindObject("UI Root")->children().back()->Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(requests.paths, (std::vector<std::string>{"pack/open"}));
}

// An unlock announces the pack's open time by push row 4 (id 1004) for a booster
// slot or row 5 (id 1005) for the advert slot, unless its shop row is missing;
// opening the pack takes the alarm back. An open time further off than the
// alarm's 32-bit delay is announced at the latest delay it holds.
TEST_F(BoosterPackSlotActionsTest, AnUnlockAnnouncesTheOpenTimeAndTheOpeningTakesItBack) {
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    auto* manager = krov::LocalPushManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->isLocalPushEnable(true);
    struct Case {
        const char* what;
        bool isAdsSlot;
        int tableNo;
        int32_t pushId;  // 0: no alarm
        int64_t openInMs = 60'000;
        int64_t dueInMs = 60'000;
    };
    // Thirty days are 2,592,000,000 ms, more than the 2,147,483,647 that 32 bits hold, so the last
    // case expects that maximum cut to whole seconds, 2,147,483,000 ms.
    for (const Case& c : {Case{"booster slot", false, 19, 1004}, Case{"advert slot", true, 19, 1005},
                          Case{"no shop row", false, 9999, 0},
                          Case{"in 30 days", false, 19, 1004, 30LL * 86'400'000, int64_t{INT32_MAX} / 1000 * 1000}}) {
        SCOPED_TRACE(c.what);
        // Alarms left by the previous case would satisfy or spoil the lookups below, so each case
        // starts without them.
        manager->ClearLocalPushData();
        const std::string record =
            R"("no":9,"tier":1,"unlocked":true,"openTime":")" + std::to_string(kNowMs + c.openInMs) + R"(")";
        const std::string pack = "{" + record + R"(,"idx":1,"tableNo":)" + std::to_string(c.tableNo) + "}";
        actions->UnlockPack(Pack(1, c.isAdsSlot));
        // The pack text is the same for both slots, but the advert answer wraps it in an array
        // while the booster answer carries a single object.
        requests.Answer(c.isAdsSlot ? R"({"adsPacks":[)" + pack + "]}" : R"({"pack":)" + pack + "}");
        // Both ids are looked up in each case, so an alarm set under the wrong row fails just as a
        // missing one does.
        for (int32_t id : {1004, 1005}) {
            const auto* alarm = manager->localPush()->GetPushInfo(id);
            ASSERT_EQ(alarm != nullptr, id == c.pushId) << id;
            if (alarm) {
                EXPECT_EQ(krov::LocalPushBase::DueUtcMs(*alarm), kNowMs + c.dueInMs);
            }
        }
        if (c.pushId == 0) continue;
        actions->OpenPack(Pack(1, c.isAdsSlot), false);
        requests.Answer(kOpened);
        EXPECT_EQ(manager->localPush()->GetPushInfo(c.pushId), nullptr);
    }
    manager->isLocalPushEnable(false);
}

}  // namespace
