/*
 * Follows pending coupons through the chain of steps that runs when the lobby is entered. After
 * the home view opens, a second reply lists the coupons, one question offers them, and OK requests
 * their pay-out one after another. The chain's next step, seen through `isShowDonatedCheck`, is
 * reached once no coupon is left to pay out.
 */
#include "LobbyHomeFixture.h"

#include <algorithm>

#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/MessagePopup.h"
#include "home/ContentsMainView.h"
#include "net/socket/MessageServerManager.h"
#include "state/SmallRecords.h"
#include "tables/core/TableUIString.h"

namespace {

using krov::ContentsMainView;
using krov::UIViewNo;
using lobbytest::LobbyHomeFixture;

class CouponTest : public LobbyHomeFixture {
protected:
    CouponTest() {
        UseShippedData("UIPrefab/CouponUsePopup.json");
        // No card was donated: the chain's last step ends at once once it is reached.
        krov::MessageServerManager::instance()->SetShowDonatedData(std::nullopt);
    }
    // Answers user/info only, so the next Answer in a test is the reply that lists the coupons.
    ContentsMainView* OpenHome() {
        LoadLobby();
        Answer("{}");
        return dynamic_cast<ContentsMainView*>(View(UIViewNo::kContentsMainView));
    }
    int Count(const std::string& path) const { return static_cast<int>(std::count(paths.begin(), paths.end(), path)); }
    static bool Says(krov::MessagePopup* popup, const std::string& text) {
        // Whole texts are compared; a label that holds the text among other words does not count.
        for (auto* label : popup->gameObject().GetComponentsInChildren<engine::UILabel>(true))
            if (label->text() == text) return true;
        return false;
    }
    static int Pending() { return krov::StorageUser::instance().GetUsedCouponCount(); }
};

TEST_F(CouponTest, PendingCouponsAtLobbyEntryArePaidOutInTurnAfterOneQuestion) {
    ContentsMainView* home = OpenHome();
    Answer(R"({"couponInfos": [{"prefix": "A", "type": "1"}, {"prefix": "B", "type": "2"},
                               {"prefix": "C", "type": "3"}]})");
    RunFor(0.3);
    const auto messages = OpenMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Says(messages[0], krov::TableUIString::GetUIString(404)));
    EXPECT_TRUE(Says(messages[0], krov::TableUIString::GetUIString(1288)));
    EXPECT_FALSE(home->isShowDonatedCheck()) << "the chain waits for the coupons";

    messages[0]->OkButtonClick();
    // Each request must wait for the reply to the one before. Were all three sent at once, the
    // last body in the first round would carry C, not A.
    for (const char* prefix : {"A", "B", "C"}) {
        ASSERT_EQ(paths.back(), "coupon/reward");
        EXPECT_EQ(bodies.back()["prefix"].get<std::string>(), prefix);
        Answer(R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [], "products": [], "productsFromPack": []})");
        RunFor(0.05);
    }
    EXPECT_EQ(Count("coupon/reward"), 3);
    EXPECT_EQ(Pending(), 0);
    EXPECT_TRUE(OpenMessages().empty()) << "asked once";
    RunFor(0.3);
    EXPECT_TRUE(home->isShowDonatedCheck()) << "the chain went on";
}

TEST_F(CouponTest, WithoutPendingCouponsTheChainGoesOnAtOnce) {
    ContentsMainView* home = OpenHome();
    Answer(R"({"couponInfos": []})");
    RunFor(0.3);
    EXPECT_TRUE(OpenMessages().empty());
    EXPECT_TRUE(home->isShowDonatedCheck());
}

TEST_F(CouponTest, AFailedPayOutHoldsTheChainStepAndKeepsTheCouponPending) {
    ContentsMainView* home = OpenHome();
    Answer(R"({"couponInfos": [{"prefix": "A", "type": "1"}]})");
    RunFor(0.3);
    OpenMessages().at(0)->OkButtonClick();
    ASSERT_EQ(paths.back(), "coupon/reward");
    pending.clear();  // the request failed: the handler never calls back
    // Longer than the 0.3 s after which the chain has gone on in the other tests, so the step is
    // held and not merely late.
    RunFor(0.5);
    EXPECT_FALSE(home->isShowDonatedCheck()) << "the entry chain waits for the pay-out until the view closes";
    EXPECT_EQ(Pending(), 1) << "offered again next time";
}

}  // namespace
