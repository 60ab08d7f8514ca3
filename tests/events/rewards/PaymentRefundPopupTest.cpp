#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/rewards/PaymentRefundPopup.h"

namespace payment_refund_popup_test {

using krov::PaymentRefundPopup;

const std::string kRefundPopup = "5_PopupView/19_PaymentRefundPopup";

class PaymentRefundPopupTest : public lobbytest::EventLobbyFixture {
protected:
    PaymentRefundPopupTest() { UseShippedData("UIPrefab/PaymentRefundPopup.json"); }
    static void Records(const std::string& json) {
        krov::StorageUser::instance().SetRenewalRewardData(krov::HTTPResponse::Parse(json));
    }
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
    Open();
    EXPECT_EQ(Text("11_PaymentRefund"), "12,345");
    EXPECT_EQ(Text("1_UserPoint"), "123");
    EXPECT_EQ(Text("12_BattleRefund"), "70");
}

TEST_F(PaymentRefundPopupTest, AnAcquiredPaymentShowsNothingOfIt) {
    Records(R"([{"rewardType": 1, "wealthType": 1, "quantity": 12345, "hasAcquired": true},
                {"rewardType": 2, "wealthType": 1, "quantity": 1500, "hasAcquired": false}])");
    Open();
    EXPECT_EQ(Text("11_PaymentRefund"), "0");
    EXPECT_EQ(Text("1_UserPoint"), "0");
    EXPECT_EQ(Text("12_BattleRefund"), "1,500");
}

TEST_F(PaymentRefundPopupTest, AFailedReceiptKeepsThePopupLockedWithItsAmountsForAnotherTry) {
    Records(R"([{"rewardType": 1, "wealthType": 1, "quantity": 500, "hasAcquired": false}])");
    PaymentRefundPopup* popup = Open();
    PressBackKey();
    EXPECT_TRUE(popup->isOpen()) << "locked";

    popup->RewardReceiveButtonClick();
    ASSERT_EQ(paths.back(), "season1/reward");
    pending.clear();  // the request failed: the handler never calls back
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
    Answer(R"({"products": [], "wealth": [],
               "renewalRewards": [{"rewardType": 1, "wealthType": 1, "quantity": 500, "hasAcquired": true}]})");
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(krov::StorageUser::instance().HasRewnwalRewardReceiveData());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

}  // namespace payment_refund_popup_test
