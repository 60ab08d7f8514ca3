/*
 * Checks the refund popup from the stored renewal reward records to the gain shown in the top bar.
 * Each test stores records as JSON, opens the popup over a loaded lobby and reads its labels.
 * Reward type 1 fills the payment amount and the user points derived from it, type 2 the battle
 * amount. The popup holds the back key locked until a receipt succeeds; the reply then replaces
 * the records and brings the new stock.
 */
#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/rewards/PaymentRefundPopup.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "widgets/GainWealthUIDirecting.h"
#include "widgets/WealthInfoBar.h"

namespace payment_refund_popup_test {

using krov::PaymentRefundPopup;

const std::string kRefundPopup = "5_PopupView/19_PaymentRefundPopup";

class PaymentRefundPopupTest : public lobbytest::EventLobbyFixture {
protected:
    PaymentRefundPopupTest() { UseShippedData("UIPrefab/PaymentRefundPopup.json"); }
    // Goes through the same response parsing as a server reply. An open popup shows new records
    // after its SetData is called.
    static void Records(const std::string& json) {
        krov::StorageUser::instance().SetRenewalRewardData(krov::HTTPResponse::Parse(json));
    }
    // Records have to be stored before this call, because the labels are filled from them on
    // opening.
    PaymentRefundPopup* Open() {
        LoadLobby();
        pending.clear();  // the lobby's own requests
        auto* popup = krov::PopupBase::GetPopup<PaymentRefundPopup>(krov::UIPopupNo::kPaymentRefundPopup);
        popup->OpenDefaultPopup();
        return popup;
    }
    std::string Text(const std::string& part) { return Find(kRefundPopup + "/" + part)->GetComponent<engine::UILabel>()->text(); }
};

TEST_F(PaymentRefundPopupTest, AmountsWithSeparatorsAndAHundredthAsUserPoints) {
    Records(R"([{"rewardType": 1, "wealthType": 1, "quantity": 12345, "hasAcquired": false},
                {"rewardType": 2, "wealthType": 1, "quantity": 70, "hasAcquired": false}])");
    PaymentRefundPopup* popup = Open();
    EXPECT_EQ(Text("11_PaymentRefund"), "12,345");
    // 12345 / 100 is 123 with the remainder of 45 dropped. The battle refund of 70 adds nothing to
    // the points.
    EXPECT_EQ(Text("1_UserPoint"), "123");
    EXPECT_EQ(Text("12_BattleRefund"), "70");

    // The user points are the payment's whole hundreds.
    struct Case {
        int payment;
        const char* points;
    };
    // 99 is just below the first whole hundred and 199 just below the second, which rules out
    // rounding up. 1234567 gives 12345 points, so the points get separators too.
    for (const Case& c : {Case{99, "0"}, Case{100, "1"}, Case{199, "1"}, Case{1234567, "12,345"}}) {
        Records(R"([{"rewardType": 1, "wealthType": 1, "quantity": )" + std::to_string(c.payment) +
                R"(, "hasAcquired": false}])");
        // Refills the labels of the popup that is already open, which spares loading the lobby
        // again for each case.
        popup->SetData();
        EXPECT_EQ(Text("1_UserPoint"), c.points) << c.payment;
    }
}

TEST_F(PaymentRefundPopupTest, AnAcquiredPaymentShowsNothingOfIt) {
    Records(R"([{"rewardType": 1, "wealthType": 1, "quantity": 12345, "hasAcquired": true},
                {"rewardType": 2, "wealthType": 1, "quantity": 1500, "hasAcquired": false}])");
    Open();
    // The record still holds 12345, but being acquired it counts as 0, and the points derived from
    // it become 0 as well. The open battle refund is not affected.
    EXPECT_EQ(Text("11_PaymentRefund"), "0");
    EXPECT_EQ(Text("1_UserPoint"), "0");
    EXPECT_EQ(Text("12_BattleRefund"), "1,500");
}

TEST_F(PaymentRefundPopupTest, AFailedReceiptKeepsThePopupLockedWithItsAmountsForAnotherTry) {
    Records(R"([{"rewardType": 1, "wealthType": 1, "quantity": 500, "hasAcquired": false}])");
    PaymentRefundPopup* popup = Open();
    // Before any receipt the back key must not close the popup, or the player could leave without
    // taking the refund.
    PressBackKey();
    EXPECT_TRUE(popup->isOpen()) << "locked";

    popup->RewardReceiveButtonClick();
    ASSERT_EQ(paths.back(), "season1/reward");
    pending.clear();  // the request failed: the handler never calls back
    // Some time passes so that a delayed close or unlock would show up in the checks that follow.
    RunFor(0.3);
    PressBackKey();
    EXPECT_TRUE(popup->isOpen()) << "still locked";
    EXPECT_TRUE(krov::BackButton::instance()->isLock());
    EXPECT_EQ(Text("11_PaymentRefund"), "500");
    popup->RewardReceiveButtonClick();
    EXPECT_EQ(paths.back(), "season1/reward") << "the player tries again";
}

TEST_F(PaymentRefundPopupTest, AReceiptClosesThePopupAndUnlocksTheBackKey) {
    Records(R"([{"rewardType": 1, "wealthType": 1, "quantity": 500, "hasAcquired": false}])");
    PaymentRefundPopup* popup = Open();
    popup->RewardReceiveButtonClick();
    // The reply returns the record as acquired. Nothing is left to receive, and with that the
    // popup may close and release the back key.
    Answer(R"({"products": [], "wealth": [],
               "renewalRewards": [{"rewardType": 1, "wealthType": 1, "quantity": 500, "hasAcquired": true}]})");
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(krov::StorageUser::instance().HasRewnwalRewardReceiveData());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

// The received gold flies into the top bar from the receive button, and the
// gold bar counts up to the reply's stock.
TEST_F(PaymentRefundPopupTest, AReceiptFliesTheGainFromTheReceiveButtonIntoTheTopBar) {
    // The stock before the receipt. The reply later names the new total of 170, not the gain, so
    // the two differ by the 70 shown.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 100);
    Records(R"([{"rewardType": 2, "wealthType": 1, "quantity": 70, "hasAcquired": false}])");
    PaymentRefundPopup* popup = Open();
    krov::FixedUI* topBar = krov::FixedUI::instance();
    ASSERT_NE(topBar, nullptr);
    // The top bar takes over the stock of 100 here and then gets a second to settle, so that its
    // label has a firm starting value.
    topBar->UpdateUIData();
    RunFor(1.0);
    krov::WealthInfoBar* gold = topBar->GetWealthInfoBar(krov::FixedUI::InfoType::kGold);
    ASSERT_EQ(gold->valueLabel()->text(), "100");
    engine::GameObject* receive = Find(kRefundPopup + "/21_Receive");
    // An arbitrary place that no layout default is likely to match, so that the gain's starting
    // point can be traced to this button.
    receive->SetPosition(engine::Vec3{123, -45, 0});

    popup->RewardReceiveButtonClick();
    Answer(R"({"products": [], "wealth": [{"tableNo": 1, "quantity": 170}],
               "renewalRewards": [{"rewardType": 2, "wealthType": 1, "quantity": 70, "hasAcquired": true}]})");
    EXPECT_FALSE(popup->isOpen());
    // The pool also holds idle labels, so the active one is the gain now being shown.
    const engine::GameObject* rising = nullptr;
    for (auto* label : topBar->directingPool()->deltaValueDirectionObjectList())
        if (label->gameObject().activeSelf()) rising = &label->gameObject();
    ASSERT_NE(rising, nullptr) << "the gain is shown";
    EXPECT_EQ(rising->GetComponent<engine::UILabel>()->text(), "+70");
    EXPECT_FLOAT_EQ(rising->position().x, 123) << "rising from the receive button";
    EXPECT_EQ(gold->valueLabel()->text(), "100") << "the bar waits for the icons";
    // After the flight the bar has counted up from 100 to the total of 170.
    RunFor(2.0);
    EXPECT_EQ(gold->valueLabel()->text(), "170");
}

}  // namespace payment_refund_popup_test
