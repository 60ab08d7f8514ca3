/*
 * Follows the arena pass page's lock button to the event shop popup and back. The test writes two
 * shops, puts the running ones into StorageEvent and clicks the lock. While the shop with the pass
 * is not running, the click ends in a toast; once it runs, the popup opens on that shop alone. A
 * purchase is then recorded, and closing the popup makes the page check it and unlock.
 */
#include "engine/ui/Controls.h"
#include "events/arena/ArenaPassPageFixture.h"
#include "shopviews/EventShopPopup.h"
#include "shopviews/ShopViewsComponents.h"
#include "social/SocialComponents.h"
#include "state/StorageEvent.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/EventTables.h"
#include "tables/core/TableUIString.h"

namespace arena_pass_page_test {

// The page's lock leads to the event shop: with the shop views' components.
class ArenaPassLockTest : public ArenaPassPageTest {
protected:
    // Runs before the test body builds the page, so the component types are registered by the time
    // prefabs are made from them.
    ArenaPassLockTest() {
        krov::RegisterSocialComponents();
        krov::RegisterShopViewsComponents();
    }
};

TEST_F(ArenaPassLockTest, TheLockOpensTheEventShopOnThePassAloneAndItsCloseUnlocks) {
    for (const char* path : {"UIPrefab/EventShopPopup.json", "ListItem/EventShopButton.json", "ListItem/EventShopPack.json",
                             "ListItem/EventShopPackArenaPass.json", "UIPrefab/BoosterPackDetailInfoTooltip.json"})
        UseShippedData(path);
    krov::EventShopOpening::Install(std::make_shared<krov::EventShopOpeningOfPopup>());
    // Shop 11 comes first and sells another pack; shop 12 sells the pass (pack 1).
    CopySheetRow("1106_EventShop", 1, 11, {{"shopOrder", "1"}, {"itemInfo1", "2"}, {"itemInfo2", "-1"}, {"itemInfo3", "-1"}});
    // The two -1 entries leave the shop with pack 1 only. Since shop 11 has the lower order,
    // opening simply the first running shop would show 11 and fail the test.
    CopySheetRow("1106_EventShop", 1, 12, {{"shopOrder", "2"}, {"eventUIType", "8"}, {"itemInfo1", "1"}, {"itemInfo2", "-1"}, {"itemInfo3", "-1"}});
    // Replaces the running events with one entry per shop number, carried in "increase", each
    // ending a day (86,400,000 ms) after kNowMs. For {11, 12} the array holds two objects joined
    // by a comma.
    auto running = [](std::vector<int> shops) {
        std::string array;
        for (int no : shops)
            array += std::string(array.empty() ? "" : ",") + R"({"contentsType": 10, "eventType": 9, "startTime": 0, "endTime": )" +
                     std::to_string(kNowMs + 86'400'000) + R"(, "increase": )" + std::to_string(no) + "}";
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[" + array + "]"));
    };
    Records(0);
    ArenaPassPage* page = Page();
    Open(*page);
    auto* shop = krov::PopupBase::GetPopup<krov::EventShopPopup>(krov::UIPopupNo::kEventShopPopup);
    engine::GameObject* lock = page->gameObject().Find("21_PassLock/11_Button");

    running({11});
    lock->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_THAT(toasts, testing::ElementsAre(krov::TableUIString::GetUIString(961)));
    EXPECT_FALSE(shop->isOpen());

    running({11, 12});
    lock->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(shop->isOpen());
    ASSERT_EQ(shop->shownButtons().size(), 1u);
    EXPECT_EQ(shop->shownButtons()[0]->eventShopTableData()->no(), 12);
    // Puts the purchase of pack 1 straight into storage, without a request, so only the close can
    // tell the page.
    krov::StorageShop::instance().AddEventShopItemPackData(std::make_shared<krov::ShopItemPackData>(1, 1, "", ""));
    shop->ClosePopup();
    EXPECT_TRUE(page->isPurchasePass()) << "the close checks the purchase again";
    // The purchase shows at once, but the lock object goes only after the animation has had time
    // to run.
    Step(1.5);
    EXPECT_FALSE(page->gameObject().Find("21_PassLock")->activeSelf()) << "the unlock animation played and its end took the lock away";

    // StorageEvent outlives the test, so the running shops are taken out again.
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
}

}  // namespace arena_pass_page_test
