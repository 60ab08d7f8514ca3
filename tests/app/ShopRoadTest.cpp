/*
 * Walks from the lobby's shop to a card's details by pressing the real buttons: slot, offer popup,
 * info button. The shop data is put into StorageShop before the shop is opened, so the slot on
 * screen comes from the JSON given here. Each press is followed by a Step before the popup it
 * should open is looked up.
 */
#include <gtest/gtest.h>

#include <string>

#include "LobbyRoadFixture.h"
#include "cards/info/UserCardInfoPopup.h"
#include "framework/DateTime.h"
#include "framework/PopupBase.h"
#include "framework/enums/ServerType.h"
#include "shop/ShopBuyCardSlotPopup.h"
#include "shop/ShopCardSlotItem.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace {

// The shipped lobby's shop with one card-list slot: product 7, two copies
// of card 101 for 100 gold.
class ShopRoadTest : public testsupport::LobbyRoadFixture {
protected:
    void OpenShopWithCardSlot() {
        EnterLobby();
        // Converts the server's clock from ticks to milliseconds since the Unix epoch and adds
        // 3,600,000, one hour. A server time 5,000 ms after the epoch gives 3,605,000. Starting
        // from the server's clock keeps the refresh time ahead of it whatever the local clock
        // says.
        const int64_t inAnHour = (krov::ServerTimeManager::instance().GetServerTime(krov::ServerType::kLobby).ticks -
                                  krov::DateTime::kUnixEpochTicks) / krov::DateTime::kTicksPerMillisecond + 3'600'000;
        krov::StorageShop::instance().SetShopData(
            krov::HTTPResponse::Parse(R"({"items":[{"tableNo":7,"buyCount":0,"nextRefreshTime":")" + std::to_string(inAnHour) +
                                      R"(","idx":1,"count":2,"priceType":1,"price":100,"productType":3,"cardTableNo":101}]})"),
            true);
        Click("200_WrappedUI/450_Bottom/14_Shop");
        AnswerAll();
    }
    static krov::ShopBuyCardSlotPopup* CardSlotPopup() {
        return krov::PopupBase::GetPopup<krov::ShopBuyCardSlotPopup>(krov::UIPopupNo::kShopBuyCardPopup);
    }
};

TEST_F(ShopRoadTest, TheCardSlotPopupsInfoButtonShowsTheOfferedCardWithoutButtons) {
    OpenShopWithCardSlot();
    engine::GameObject* shop = engine().FindObject("UI Root/3_ContentsView/51_ShopView");
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->activeSelf());
    krov::ShopCardSlotItem* slot = nullptr;
    for (auto* item : shop->GetComponentsInChildren<krov::ShopCardSlotItem>(true))
        if (item->gameObject().activeSelf() && item->shopCardSlotData()) slot = item;
    ASSERT_NE(slot, nullptr) << "the card list shows the slot";
    slot->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    ASSERT_NE(CardSlotPopup(), nullptr);
    ASSERT_TRUE(CardSlotPopup()->isOpen());
    engine::GameObject* info = CardSlotPopup()->gameObject().Find("10_Info");
    ASSERT_TRUE(info && info->activeSelf());
    info->GetComponent<engine::UIButton>()->OnPointerClick();
    Step();
    auto* card = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_TRUE(card && card->isOpen()) << "popup 22 of the shipped lobby";
    ASSERT_NE(card->cardData(), nullptr);
    // 101 is the cardTableNo from the JSON; the product's own tableNo is 7, so mixing up the two
    // numbers fails here.
    EXPECT_EQ(card->cardData()->tableNo(), 101);
    EXPECT_TRUE(CardSlotPopup()->isOpen()) << "the card opens over the offer";
}

}  // namespace
