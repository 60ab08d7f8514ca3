/*
 * Checks a coupon's way from the typed code to the paid-out reward. The popup sends the code, and
 * an accepted one is stored with the user as pending and handed to the pay-out.
 * CouponRewardProcessManager then asks for one confirmation, requests the pending coupons' rewards
 * one after another and finally runs the action its caller gave. The user's pending count links
 * both halves, and the recorded request paths and bodies show what was sent and in which order.
 */
#include <algorithm>

#include "engine/ui/Controls.h"
#include "events/EventLobbyFixture.h"
#include "events/rewards/CouponUsePopup.h"
#include "tables/core/ErrorTables.h"
#include "events/rewards/CouponRewardProcessManager.h"
#include "shop/ProductDirecting.h"
#include "state/SmallRecords.h"
#include "tables/core/TableUIString.h"

namespace {

class CouponUsePopupTest : public lobbytest::EventLobbyFixture {
protected:
    CouponUsePopupTest() { UseShippedData("UIPrefab/CouponUsePopup.json"); }
    krov::CouponUsePopup* OpenCouponPopup() {
        LoadLobby();
        auto* popup = krov::PopupBase::GetPopup<krov::CouponUsePopup>(krov::UIPopupNo::kCouponUsePopup);
        popup->OpenPopup(false, true, true);
        return popup;
    }
    engine::UIInput* Input() { return Find("5_PopupView/711_CouponUsePopup/1_CodeInput")->GetComponent<engine::UIInput>(); }
    // Counts accepted coupons whose reward has not been paid out yet, so it falls when a reward
    // arrives and not when the code is accepted.
    static int Pending() { return krov::StorageUser::instance().GetUsedCouponCount(); }
};

TEST_F(CouponUsePopupTest, AnEmptyCodeIsRefusedWithTheInvalidCouponTextAndNothingIsSent) {
    auto* popup = OpenCouponPopup();
    // Loading the lobby may already have sent requests, so the count is compared with its value
    // just before the press.
    const size_t sent = paths.size();
    popup->ApplyButtonClick();
    EXPECT_EQ(paths.size(), sent);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], krov::TableMainServerError::GetMessage(9001));
}

TEST_F(CouponUsePopupTest, ACodeIsSentAsTypedAndAnAcceptedOneIsPaidOut) {
    auto* popup = OpenCouponPopup();
    // Two spaces are not an empty code. They are sent untrimmed, which leaves the judgement of
    // such a code to the server.
    Input()->SetValue("  ");
    popup->ApplyButtonClick();
    ASSERT_EQ(paths.back(), "coupon/use");
    EXPECT_EQ(bodies.back()["code"], "  ");
    // The reply's prefix and type form the pending coupon. The popup closes and the pay-out starts
    // at once, waiting at its confirmation.
    Answer(R"({"prefix": "P", "type": "T"})");
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(Pending(), 1);
    ASSERT_EQ(OpenMessages().size(), 1u) << "the pay-out asks first";

    // The same popup object is opened again, so the old code has to be cleared on opening or it
    // would still stand in the field.
    popup->OpenPopup(false, true, true);
    EXPECT_EQ(Input()->value(), "") << "reopened empty";
}

TEST_F(CouponUsePopupTest, ARefusedCodeLeavesThePopupOpenWithTheCodeAndNothingPending) {
    auto* popup = OpenCouponPopup();
    Input()->SetValue("USED-ONCE");
    popup->ApplyButtonClick();
    ASSERT_EQ(paths.back(), "coupon/use");
    // A refusal must not touch the input, so that the player can correct the code instead of
    // typing it again.
    Fail();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(Input()->value(), "USED-ONCE");
    EXPECT_EQ(Pending(), 0);
    EXPECT_TRUE(OpenMessages().empty()) << "no pay-out is offered";
}

// The pay-out of pending coupons, as the lobby's entry chain asks for it.
class CouponPayOutTest : public lobbytest::EventLobbyFixture {
protected:
    // A reward reply whose lists are all empty: it completes the pay-out without any product to
    // show.
    static constexpr const char* kReward =
        R"({"products": [], "productsFromPack": [], "shopItemTableNos": [], "wealth": []})";
    static int Pending() { return krov::StorageUser::instance().GetUsedCouponCount(); }
    // Counts over all requests recorded so far, so the expected numbers in a test add up from its
    // start.
    int Sent(const std::string& path) const { return static_cast<int>(std::count(paths.begin(), paths.end(), path)); }
};

TEST_F(CouponPayOutTest, SeveralCouponsAreConfirmedOnceThenPaidOutInTurnBeforeTheChainGoesOn) {
    LoadLobby();
    auto& user = krov::StorageUser::instance();
    user.AddUseCouponData(std::make_shared<krov::UseCouponData>("A", "one"));
    user.AddUseCouponData(std::make_shared<krov::UseCouponData>("B", "two"));
    int topBarRefreshes = 0;
    // The counter is a local of this test, captured by reference, so that the end action below can
    // compare it at the moment it runs.
    krov::GrantTopBarLink::RefreshAll::Install([&topBarRefreshes] { ++topBarRefreshes; });
    krov::CouponRewardProcessManager* manager = krov::CouponRewardProcessManager::instance();
    ASSERT_NE(manager, nullptr);
    int chainGoesOn = 0;
    manager->ProcessCoupon([&] {
        // Checked inside the action because afterwards both counters read 1 and the order could no
        // longer be seen.
        EXPECT_EQ(topBarRefreshes, 1) << "the top bar is refreshed before the chain goes on";
        ++chainGoesOn;
    });

    const auto asked = OpenMessages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->gameObject().Find("1_Title")->GetComponent<engine::UILabel>()->text(),
              krov::TableUIString::GetUIString(404));
    EXPECT_EQ(asked[0]->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(),
              krov::TableUIString::GetUIString(1288));
    EXPECT_EQ(Sent("coupon/reward"), 0) << "nothing before the confirmation";
    // Runs the button's click handlers directly. This single confirmation covers both pending
    // coupons.
    asked[0]->gameObject().Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();

    ASSERT_EQ(Sent("coupon/reward"), 1);
    // Coupons are paid in the order they were added, and the prefix tells the server which one is
    // meant.
    EXPECT_EQ(bodies.back()["prefix"], "A");
    Answer(kReward);
    // Gives the first reward's directing time to end, since that end is what requests the next
    // coupon.
    RunFor(5);
    EXPECT_EQ(Pending(), 1);
    ASSERT_EQ(Sent("coupon/reward"), 2) << "the next coupon follows its directing without asking again";
    EXPECT_EQ(bodies.back()["prefix"], "B");
    EXPECT_TRUE(OpenMessages().empty());
    // With one coupon still pending neither the chain nor the top bar may move on: both wait for
    // the last reward.
    EXPECT_EQ(chainGoesOn, 0);
    EXPECT_EQ(topBarRefreshes, 0);
    Answer(kReward);
    RunFor(5);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(chainGoesOn, 1);
    EXPECT_EQ(topBarRefreshes, 1);
    EXPECT_EQ(Sent("coupon/reward"), 2);
}

TEST_F(CouponPayOutTest, WithoutPendingCouponsTheChainGoesOnAtOnceAndAFailedRewardKeepsItsCoupon) {
    LoadLobby();
    krov::CouponRewardProcessManager* manager = krov::CouponRewardProcessManager::instance();
    ASSERT_NE(manager, nullptr);
    int chainGoesOn = 0;
    // With nothing to pay the action runs inside this very call, without a question and without
    // time passing.
    manager->ProcessCoupon([&chainGoesOn] { ++chainGoesOn; });
    EXPECT_EQ(chainGoesOn, 1);
    EXPECT_TRUE(OpenMessages().empty());

    krov::StorageUser::instance().AddUseCouponData(std::make_shared<krov::UseCouponData>("A", "one"));
    manager->ProcessCoupon([&chainGoesOn] { ++chainGoesOn; });
    ASSERT_EQ(OpenMessages().size(), 1u);
    OpenMessages()[0]->gameObject().Find("100_Buttons/1_Ok")->GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_EQ(Sent("coupon/reward"), 1);
    // The failed request leaves the coupon pending and does not run the action, so the counter
    // keeps the 1 from the first call.
    Fail();
    RunFor(1);
    EXPECT_EQ(Pending(), 1) << "offered again next time";
    EXPECT_EQ(chainGoesOn, 1);
}

TEST_F(CouponPayOutTest, TheLastEndActionStaysHeldAfterItRan) {
    LoadLobby();
    krov::CouponRewardProcessManager* manager = krov::CouponRewardProcessManager::instance();
    ASSERT_NE(manager, nullptr);
    int chainGoesOn = 0;
    manager->ProcessCoupon([&chainGoesOn] { ++chainGoesOn; });
    ASSERT_EQ(chainGoesOn, 1);
    // Called here without any directing having played. The manager still holds the action, so the
    // counter goes from 1 to 2. An action handed to ProcessCoupon must therefore bear being run
    // more than once.
    manager->ProductDirectingEndAction();
    EXPECT_EQ(chainGoesOn, 2) << "the end of a directing runs the action the last call gave";
}

}  // namespace
