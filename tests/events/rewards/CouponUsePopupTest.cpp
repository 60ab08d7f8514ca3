#include "engine/ui/Controls.h"
#include "events/EventLobbyFixture.h"
#include "events/rewards/CouponUsePopup.h"
#include "tables/core/ErrorTables.h"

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
    static int Pending() { return krov::StorageUser::instance().GetUsedCouponCount(); }
};

TEST_F(CouponUsePopupTest, AnEmptyCodeIsRefusedWithTheInvalidCouponTextAndNothingIsSent) {
    auto* popup = OpenCouponPopup();
    const size_t sent = paths.size();
    popup->ApplyButtonClick();
    EXPECT_EQ(paths.size(), sent);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], krov::TableMainServerError::GetMessage(9001));
}

TEST_F(CouponUsePopupTest, ACodeIsSentAsTypedAndAnAcceptedOneIsPaidOut) {
    auto* popup = OpenCouponPopup();
    Input()->SetValue("  ");
    popup->ApplyButtonClick();
    ASSERT_EQ(paths.back(), "coupon/use");
    EXPECT_EQ(bodies.back()["code"], "  ");
    Answer(R"({"prefix": "P", "type": "T"})");
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(Pending(), 1);
    ASSERT_EQ(OpenMessages().size(), 1u) << "the pay-out asks first";

    popup->OpenPopup(false, true, true);
    EXPECT_EQ(Input()->value(), "") << "reopened empty";
}

TEST_F(CouponUsePopupTest, ARefusedCodeLeavesThePopupOpenWithTheCodeAndNothingPending) {
    auto* popup = OpenCouponPopup();
    Input()->SetValue("USED-ONCE");
    popup->ApplyButtonClick();
    ASSERT_EQ(paths.back(), "coupon/use");
    Fail();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(Input()->value(), "USED-ONCE");
    EXPECT_EQ(Pending(), 0);
    EXPECT_TRUE(OpenMessages().empty()) << "no pay-out is offered";
}

}  // namespace
