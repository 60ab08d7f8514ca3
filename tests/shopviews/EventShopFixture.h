/*
 * Puts event shops, packs and purchase records in place for the tests, then opens the event shop
 * popup in a loaded lobby and finds its shown widgets. Shops and packs are written as sheet rows,
 * and the running shops are also collected as text in eventsJson. That text reaches StorageEvent
 * in Start, so rows and shops must be set up before Start or Open is called.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Controls.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "shop/ProductItemInfo.h"
#include "shopviews/EventShopPack.h"
#include "shopviews/EventShopPages.h"
#include "shopviews/EventShopPopup.h"
#include "shopviews/ShopViewsLobbyFixture.h"
#include "state/StorageEvent.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/EventTables.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace event_shop_test {

using krov::EventShopPopup;
using krov::LadderTier;

constexpr int64_t kNowMs = 1'798'286'400'000;  // 2026-12-26 12:00:00 UTC

// The shipped Lobby scene and event shop layouts; shops are rows of the
// event-shop sheet copied from row 1, packs rows of the pack sheet copied
// from row 1 (a candy price of 10 with one gold item).
class EventShopTest : public lobbytest::ShopViewsLobbyFixture {
protected:
    EventShopTest() {
        for (const char* path :
             {"UIPrefab/EventShopPopup.json", "ListItem/EventShopButton.json", "ListItem/EventShopPack.json",
              "ListItem/EventShopPackFirstPurchase.json", "ListItem/FirstPurchaseProductItemInfo.json",
              "ListItem/EventShopPackArenaPass.json", "UIPrefab/BoosterPackDetailInfoTooltip.json",
              "UIPrefab/ShopBuyPackagePopup.json"})
            UseShippedData(path);
        wallClock().SetUtcMs(kNowMs);
        // The server time is given the same instant as the wall clock, so times counted from
        // kNowMs mean the same to both.
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
        // StorageShop is a singleton: without this, purchases recorded by an earlier test would
        // still count.
        krov::StorageShop::instance().ClearData();
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, 1000);
    }
    ~EventShopTest() override {
        // The event list is shared state too, so it is emptied for whatever test runs next.
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
    }

    struct Shop {
        // Both the row number in the sheet and the "increase" of the running event, which ties the
        // two together.
        int no;
        int order;
        std::vector<int> packs;
        // 0 puts the shop in the plain list; the tests use 1 and 2 for shops left out of it.
        int activate = 0;
        int layout = 4;
    };
    // The shops run from now on for a day, in the given order.
    void Shops(const std::vector<Shop>& shops) {
        std::string array;
        for (const Shop& shop : shops) {
            std::vector<std::pair<std::string, std::string>> cells = {
                {"shopOrder", std::to_string(shop.order)}, {"eventActivate", std::to_string(shop.activate)},
                {"eventUIType", std::to_string(shop.layout)}};
            // The three pack cells are always written, with -1 where there is no pack, so nothing
            // of row 1's packs remains. A fourth pack would be ignored.
            for (int i = 0; i < 3; ++i)
                cells.emplace_back("itemInfo" + std::to_string(i + 1),
                                   i < static_cast<int>(shop.packs.size()) ? std::to_string(shop.packs[i]) : "-1");
            CopySheetRow("1106_EventShop", 1, shop.no, cells);
            // One event a shop: shop 11 gets "increase" 11 and the end time 1798286400000 +
            // 86400000 = 1798372800000.
            array += std::string(array.empty() ? "" : ",") + R"({"contentsType": 10, "eventType": 9, "startTime": 0,
                "endTime": )" + std::to_string(kNowMs + 86'400'000) + R"(, "increase": )" + std::to_string(shop.no) + "}";
        }
        eventsJson = "[" + array + "]";
    }
    // The cells replace those copied from row 1. Shops writes only pack numbers, so a pack may be
    // added before or after the shop that sells it.
    void Pack(int no, std::vector<std::pair<std::string, std::string>> cells = {}) {
        CopySheetRow("802_ShopItemPack", 1, no, cells);
    }
    // The count is the number of purchases already made; 0 records a pack that is known but not
    // bought.
    void Bought(int packNo, int count, bool isEventShop = true) {
        auto record = std::make_shared<krov::ShopItemPackData>(packNo, count, "", "");
        if (isEventShop)
            krov::StorageShop::instance().AddEventShopItemPackData(record);
        else
            krov::StorageShop::instance().AddShopItemPack(record);
    }
    // Replaces the user in the pool by one who differs in the highest tier reached; the other tier
    // stays Prologue.
    void Tier(LadderTier maxTier) {
        me = std::make_shared<krov::UserData>(lobbytest::kUserNo, "Hero", "hero", 2, 0, LadderTier::Prologue, 0, maxTier, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
    }
    void Start() {
        // An answer may lead to another request, hence the loop. Clearing the records afterwards
        // lets a test count its own requests from index 0.
        LoadLobby();
        while (!pending.empty()) Answer("{}");
        paths.clear();
        bodies.clear();
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(eventsJson));
    }
    EventShopPopup* Popup() { return krov::PopupBase::GetPopup<EventShopPopup>(krov::UIPopupNo::kEventShopPopup); }
    EventShopPopup* Open() {
        Start();
        Popup()->OpenDefaultPopup();
        Step();
        return Popup();
    }
    // Reads the row of each tab, so it must not be used when a tab's shop has no row.
    static std::vector<int> Tabs(const EventShopPopup& popup) {
        std::vector<int> tabs;
        for (auto* button : popup.shownButtons()) tabs.push_back(button->eventShopTableData()->no());
        return tabs;
    }
    // Widgets are reused between pages, so inactive ones are passed over. The result is good only
    // until another page is drawn.
    static krov::EventShopPack* ShownPack(const EventShopPopup& popup, int packNo) {
        for (krov::EventShopPack* pack : popup.shownPage()->eventShopPackList())
            if (pack->gameObject().activeSelf() && pack->shopItemPackTableData()->no() == packNo) return pack;
        return nullptr;
    }
    // A first-purchase shop (11) whose pack 61, not bought yet, holds one of the shop item.
    EventShopPopup* OpenFirstPurchaseHolding(int shopItemNo) {
        Pack(61, {{"shopItemLink1", std::to_string(shopItemNo)}, {"shopItemCount1", "1"}});
        Bought(61, 0);
        Shops({{11, 1, {61}, 0, 12}});
        return Open();
    }
    // The last shown product tile of a shown first-purchase pack; none without one.
    static krov::ProductItemInfo* ShownTile(const EventShopPopup& popup, int packNo) {
        krov::EventShopPack* pack = ShownPack(popup, packNo);
        krov::ProductItemInfo* tile = nullptr;
        if (pack)
            for (auto* shown : pack->gameObject().GetComponentsInChildren<krov::ProductItemInfo>())
                if (shown->gameObject().activeInHierarchy()) tile = shown;
        return tile;
    }
    // The text goes to both the base sheet and the Korean one, whose text columns have different
    // names.
    void AddUIString(int no, const std::string& text) {
        for (const char* sheet : {"1001_UIString", "tabledatalocalize/1001_UIString_KOR"})
            CopySheetRow(sheet, 1, no, {{std::string(sheet).find('/') == std::string::npos ? "uIString" : "text", text}});
    }
    std::string LastToast() const { return toasts.empty() ? std::string() : toasts.back(); }
    static std::string LastToastMessage() {
        const auto& requests = krov::ToastMessage::requests();
        return requests.empty() ? std::string() : requests.back().message;
    }
    // Clicks and then runs a frame. Tests that need the state right after the click call
    // OnPointerClick themselves.
    void Press(engine::GameObject& object) {
        object.GetComponent<engine::UIButton>()->OnPointerClick();
        Step();
    }
    // The text of a JSON array. Tests may edit it between Shops and Start, for an event without a
    // row or with another end time.
    std::string eventsJson = "[]";
};

}  // namespace event_shop_test
