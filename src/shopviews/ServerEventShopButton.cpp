/*
 * Drives the button that leads to a running event shop. SetData finds the first running shop
 * marked active, takes its first pack and shows the button while that pack is unbought; a click
 * opens the event shop popup on a shop selling it. When that popup closes, SetData runs again, so
 * a purchase made there hides the button. The day of the last opening is kept in the player prefs
 * and decides whether the new mark shows.
 */
#include "shopviews/ServerEventShopButton.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "shop/GrantViewParts.h"
#include "shop/ShopTime.h"
#include "shopviews/EventShopPopup.h"
#include "state/StorageEvent.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/EventTables.h"
#include "tables/economy/TableShopItemPack.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

// The user number in the key keeps accounts on one device apart.
std::string OpenDayKey() {
    return std::string(QVConst::SERVER_EVENT_SHOP_OPEN_DAY) + std::to_string(StorageUser::instance().userNo());
}

int LobbyDayOfMonth() { return DayOfMonth(ServerTimeManager::instance().GetServerTime(ServerType::kLobby)); }

}  // namespace

void ServerEventShopButton::Initialize() {
    // A second run would add another click handler.
    if (_isInitialize) return;
    _button = gameObject().GetComponent<engine::UIButton>();
    if (_button) {
        engine::Ref<ServerEventShopButton> self(this);
        _button->onClick.Add([self] {
            if (self) self->ButtonClickAction();
        });
    }
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _iconTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kIcon));
    _newMark = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kNewMark));
    grantview::Show(_newMark, false);
    _isInitialize = true;
}

void ServerEventShopButton::SetData() {
    // Cleared before any early return, so ButtonClickAction cannot act on a pack from an earlier
    // state.
    _openedServerEventShopTableData = nullptr;
    _openedServerEventShopItemPackTableData = nullptr;
    const auto user = StorageUser::instance().userData();
    if (!user || static_cast<int>(user->maxTier()) <= static_cast<int>(LadderTier::Show1)) {
        gameObject().SetActive(false);
        return;
    }
    for (const EventData& event : StorageEvent::instance().GetOpenedEventShopList()) {
        const TableEventShopData* row = TableEventShop::GetData(event.increase());
        // Shops without an active mark are passed over: if the first has NONE and the next two are
        // active, the second one decides.
        if (!row || row->eventActivate() == EventActivate::NONE) continue;
        if (row->itemInfoList().empty()) break;  // the first active shop decides, even one without products
        _openedServerEventShopTableData = row;
        _openedServerEventShopItemPackTableData = TableShopItemPack::GetData(row->itemInfoList().front());
        break;
    }
    bool isShown = false;
    if (_openedServerEventShopItemPackTableData) {
        const auto bought = StorageShop::instance().GetShopItemPackData(_openedServerEventShopItemPackTableData->no());
        // No purchase record counts as not bought.
        isShown = !bought || bought->buyCount() < 1;
    }
    gameObject().SetActive(isShown);
    if (isShown) SetUI();
}

void ServerEventShopButton::SetUI() {
    grantview::LoadTexture(_iconTexture, ICON_IMAGE_DUMMY_PATH);
    // The default 0 is no day of a month, so the mark shows until the first opening.
    grantview::Show(_newMark, QVPlayerPrefs::GetInt(OpenDayKey(), 0) != LobbyDayOfMonth());
}

void ServerEventShopButton::ButtonClickAction() {
    if (!_openedServerEventShopItemPackTableData) return;
    auto* popup = PopupBase::GetPopup<EventShopPopup>(UIPopupNo::kEventShopPopup);
    // A failed opening returns before the day is stored, so the new mark stays.
    if (!popup || !popup->OpenPopupIfItemsOnSale(_openedServerEventShopItemPackTableData->no())) return;
    engine::Ref<ServerEventShopButton> self(this);
    popup->SetCloseAfterFunc([self] {
        if (self) self->SetData();
    });
    QVPlayerPrefs::SetInt(OpenDayKey(), LobbyDayOfMonth());
}

}  // namespace krov
