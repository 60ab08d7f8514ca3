/*
 * Walks the booster pack page as a player would: enter the lobby, put a pack or an advert slot
 * state into StorageUser, open the page with its lobby button, then press buttons and read back
 * what the widgets show. The state is stored before the page is opened, so the page opens on it.
 * Slot, popup and parts are looked up by object path on each call, so a renamed object in the
 * shipped lobby breaks these tests. Button handlers are called directly, while the tooltip test
 * also injects touches and steps frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "LobbyRoadFixture.h"
#include "engine/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/DateTime.h"
#include "framework/PopupBase.h"
#include "framework/enums/ServerType.h"
#include "shop/BoosterPackWidgets.h"
#include "state/StorageUser.h"
#include "state/records/shop/PackRecords.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/Tooltip.h"
#include "wire/http/ServerTimeManager.h"

namespace {

// The shipped lobby's booster pack page and its slot pack popup.
class BoosterPackRoadTest : public testsupport::LobbyRoadFixture {
protected:
    static constexpr const char* kPage = "UI Root/3_ContentsView/99_ContentsMainView/7_BoosterPackPage";

    // The assertion at the end returns from this helper only; the calling test carries on after a
    // failure. An empty openTime goes with a pack whose unlocking has not started.
    void OpenPageHolding(bool isUnlocked, const std::string& openTime) {
        EnterLobby();
        krov::StorageUser::instance().SetBoosterPackData(std::make_shared<krov::BoosterData>(
            101, 1, 19, krov::LadderTier::Prologue, isUnlocked, false, openTime, false));
        Click("200_WrappedUI/300_BottomLeft/5_BoosterPackPage");
        ASSERT_TRUE(engine().FindObject(kPage)->activeSelf());
    }
    krov::BoosterPackItem* Slot() {
        return engine().FindObject(std::string(kPage) + "/1_Slot")->GetComponentInChildren<krov::BoosterPackItem>(true);
    }
    krov::BoosterPackInfoPopup* Popup() {
        return krov::PopupBase::GetPopup<krov::BoosterPackInfoPopup>(krov::UIPopupNo::kBoosterPackInfoPopup);
    }
    // Goes through Popup() without a null check, so call it only once the popup exists, after
    // TapSlot.
    engine::GameObject* PopupPart(const std::string& path) { return Popup()->gameObject().Find(path); }
    // Calls the button's handler itself, so no touch position or collider is involved.
    void TapSlot() { Slot()->gameObject().Find("0_Backboard")->GetComponent<engine::UIButton>()->OnPointerClick(); }
};

TEST_F(BoosterPackRoadTest, AHeldPackOpensItsPopupWhoseButtonStartsTheUnlocking) {
    OpenPageHolding(false, "");
    ASSERT_NE(Slot(), nullptr);
    EXPECT_EQ(Slot()->currentStatus(), krov::BoosterPackItem::BoosterPackState::kNormal);
    TapSlot();
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(Popup()->isOpen());
    // 19 is the item number that OpenPageHolding gave the pack, so the two must change together.
    EXPECT_EQ(PopupPart("1_Name")->GetComponent<engine::UILabel>()->text(), krov::TableShopItem::GetNameText(19));
    EXPECT_TRUE(PopupPart("10_Open")->activeSelf());
    EXPECT_FALSE(PopupPart("11_OpenNow")->activeSelf());
    EXPECT_TRUE(PopupPart("4_Contains/20_IpTypeList")->activeSelf()) << "the series of the pack's cards";

    // The number of requests is taken just before the press, so the check below proves that the
    // press sent one and that back() has an element to read.
    const size_t sent = paths.size();
    PopupPart("10_Open")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(Popup()->isOpen());
    ASSERT_GT(paths.size(), sent);
    EXPECT_EQ(paths.back(), "pack/unlock");
}

TEST_F(BoosterPackRoadTest, AnUnlockingPackOffersTheCandyOpeningAndCountsDown) {
    // Server ticks minus the Unix epoch's ticks, divided by the ticks in a millisecond, give Unix
    // milliseconds; 3,600,000 more is one hour ahead. It starts from the server's clock, so a
    // difference from the local clock cannot turn the wait into a finished one.
    const int64_t inAnHour = (krov::ServerTimeManager::instance().GetServerTime(krov::ServerType::kLobby).ticks -
                              krov::DateTime::kUnixEpochTicks) / krov::DateTime::kTicksPerMillisecond + 3'600'000;
    OpenPageHolding(true, std::to_string(inAnHour));
    EXPECT_EQ(Slot()->currentStatus(), krov::BoosterPackItem::BoosterPackState::kWaiting);
    TapSlot();
    ASSERT_TRUE(Popup()->isOpen());
    EXPECT_FALSE(PopupPart("10_Open")->activeSelf());
    EXPECT_TRUE(PopupPart("11_OpenNow")->activeSelf());
    EXPECT_TRUE(PopupPart("5_Timer/3_WaitingFX")->activeSelf());
    // Requires only a positive cost, so the test does not depend on the exact price.
    EXPECT_GT(Popup()->packImmediatelyOpenCandyCost(), 0);
}

// The open, empty advert slot explains itself with the shipped tooltip: made
// on first use and shown a frame later, it stays until the next touch, and
// its info button toggles it.
TEST_F(BoosterPackRoadTest, AnOpenEmptyAdvertSlotsInfoShowsTheTooltipUntilTheNextTouch) {
    EnterLobby();
    // Set before the page is opened; the info button is expected active only for this state.
    krov::StorageUser::instance().SetAdsSlotState(1, true);
    Click("200_WrappedUI/300_BottomLeft/5_BoosterPackPage");
    engine::GameObject* info = engine().FindObject(std::string(kPage) + "/6_WatchAdsSlot/21_Info");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->activeInHierarchy()) << "open and empty";
    const auto press = [info] { info->GetComponent<engine::UIButton>()->OnPointerClick(); };

    press();
    // Fetched after the first press because the box does not exist before it. The same pointer
    // serves the rest of the test.
    engine::UITooltip* box = krov::Tooltip::instance()->tooltip();
    ASSERT_NE(box, nullptr) << "the shipped tooltip under the lobby's UI root";
    EXPECT_FALSE(box->isVisible());
    Step();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), krov::TableUIString::GetUIString(794));
    // 150 frames with no input, so only a timer could have closed the box.
    for (int frame = 0; frame < 150; ++frame) Step();
    EXPECT_TRUE(box->isVisible()) << "no automatic close";

    engine().input().InjectTouch({0, {10, 10}, engine::TouchPhase::Began});
    Step();
    EXPECT_FALSE(box->isVisible()) << "a touch anywhere closes it";
    // Ends the touch with the same id 0, so that no finger is still down when the button is
    // pressed again.
    engine().input().InjectTouch({0, {10, 10}, engine::TouchPhase::Ended});
    Step();

    // No Step between press and check this time: the existing box must react within the call,
    // unlike the first press, which needed a frame.
    press();
    EXPECT_TRUE(box->isVisible()) << "made once: shown at once from then on";
    press();
    EXPECT_FALSE(box->isVisible()) << "a second press of the button closes it";
}

}  // namespace
