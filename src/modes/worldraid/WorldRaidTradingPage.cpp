/*
 * Fills the slots of a raid shop page from a trading table row and takes a product from tap to
 * purchase. SetPageItem pairs table entries with slots and keeps one widget per filled entry; the
 * entry's position in the list is the number that ShopItemCallBack and Purchase later look the
 * widget up by. A tap passes the refusals, then a yes/no popup, then a balance check before the
 * request goes out. Both outcomes handled here, bought or disabled, end in Refresh, which runs
 * SetPageItem again with the remembered type. Initialize has to find the slots before SetPageItem
 * can show anything.
 */
#include "modes/worldraid/WorldRaidTradingPage.h"

#include "engine/ui/Widgets.h"
#include <algorithm>

#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "modes/menu/BattleButtonBase.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/ShopItemRequests.h"
#include "rules/WealthRules.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopItemSlots.h"
#include "shop/ShopSaleType.h"
#include "shop/ShopText.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/economy/TableTrading.h"
#include "widgets/ClickBinding.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {

constexpr char kTradingOwner[] = "[WorldRaidTradingPage]";
constexpr int kSoldOutUIString = 456;
// Used twice: as the refusal when a disabled product is tapped, and as the body of the popup when
// the shop reports the pack disabled during a purchase.
constexpr int kDisabledUIString = 937;
constexpr int kCantBuyUIString = 453;
constexpr int kConfirmTitleUIString = 1308;
constexpr int kConfirmCardUIString = 66;
constexpr int kConfirmPackUIString = 153;
constexpr int kNotPurchasableUIString = 749;
constexpr int kNotEnoughUIString = 702;
constexpr int kDisabledTitleUIString = 405;
constexpr int kBoughtUIString = 459;
constexpr float kBoughtToastSeconds = 0.75f;

// Only the first linked shop item counts, even when a pack links several. Null for a missing pack,
// an empty link list or an unknown item, and SetPageItem then leaves the slot unfilled.
const TableShopItemData* PriceItemOf(const TableShopItemPackData* pack) {
    if (!pack || pack->shopItemLinkList().empty()) return nullptr;
    return TableShopItem::GetData(pack->shopItemLinkList().front());
}

}  // namespace

// The pack's own wealth type is tested first, so a pack whose first item gives Gold is still kPack
// and not kGold. Goods without a case of their own come out as kNone.
ShopSaleType TradingShopSaleType(const TableShopItemPackData& pack, const TableShopItemData& item) {
    if (KROVUtil::IsPack(pack.wealthType())) return ShopSaleType::kPack;
    switch (item.wealthType()) {
        case WealthType::Gold: return ShopSaleType::kGold;
        case WealthType::Candy: return ShopSaleType::kCandy;
        case WealthType::Card: return ShopSaleType::kCardSlot;
        case WealthType::Buff: return ShopSaleType::kBuff;
        case WealthType::Special: return ShopSaleType::kSpecialCard;
        case WealthType::PlunderTicket: return ShopSaleType::kCoupon;
        default: return ShopSaleType::kNone;
    }
}

// Without the slot parent the slot map stays empty and the page still initialises; SetPageItem
// then has nothing to loop over.
bool WorldRaidTradingPage::Initialize() {
    if (!PageBase::Initialize()) return false;
    const auto children = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (engine::GameObject* slots = PartOf<engine::GameObject>(children, static_cast<int>(Parts::kSimpleInfoParent)))
        _shopItemParentList = TREE::GetChildList<engine::GameObject>(slots);
    BindClick(PartOf<engine::GameObject>(children, static_cast<int>(Parts::kClose)), this, &WorldRaidTradingPage::CloseButtonClick);
    return true;
}

// Optional: with none set, Purchase updates the top bar itself.
void WorldRaidTradingPage::SetProductDirectingComponent(ProductDirectingComponent* component) {
    _productDirectingComponent = component;
}

// The type is remembered before anything is looked up, because Refresh passes it back in. A type
// without a table row counts as an empty list.
void WorldRaidTradingPage::SetPageItem(TradingType tradingType) {
    _currentTradingType = tradingType;
    const TableTradingData* row = TableTrading::GetData(static_cast<int>(tradingType));
    const std::vector<int> none;
    const std::vector<int>& entries = row ? row->tradingShopItemList() : none;
    // A slot whose entry cannot be shown leaves that entry to the next slot.
    int index = 0;
    // Slots come in ascending order of their number, but that number is not the widget's key. With
    // slots 1, 2 and 3 and two valid entries, the widgets are stored under 0 and 1, and slot 3
    // runs past the end of the list and is skipped.
    for (auto& [no, slot] : _shopItemParentList) {
        const TableShopItemPackData* pack =
            index < static_cast<int>(entries.size()) ? TableShopItemPack::GetData(entries[static_cast<size_t>(index)]) : nullptr;
        const TableShopItemData* item = PriceItemOf(pack);
        auto held = _shopItemList.find(index);
        if (!pack || !item) continue;
        // A widget made by an earlier pass is reused, so a refresh changes its data and creates no
        // second prefab in the slot.
        ShopProductItemInfo* widget = held != _shopItemList.end() ? held->second.get() : nullptr;
        if (!widget) {
            engine::GameObject* created = ResourceLoader::CreatePrefab(PRODUCT_INFO_ITEM, slot, false);
            if (!(widget = created ? created->GetComponent<ShopProductItemInfo>() : nullptr)) continue;
            widget->Initialize();
            widget->SetDisplayOriginCardData(true);
            _shopItemList[index] = widget;
        }
        widget->SetItemData(pack, TradingShopSaleType(*pack, *item));
        const engine::EventDelegate tap([self = engine::Ref<WorldRaidTradingPage>(this), index] {
            if (self) self->ShopItemCallBack(index);
        });
        // A reused widget still carries the tap of the previous pass, so that one is cleared
        // before the new one is set.
        widget->SetSlotEventDelegate(nullptr);
        widget->SetSlotEventDelegate(&tap);
        ++index;
    }
}

// The first refusal that applies wins, so a product both sold out and disabled reports sold out.
// The answers come from the widget, as SetPageItem last filled it.
void WorldRaidTradingPage::ShopItemCallBack(int slotNo) {
    auto held = _shopItemList.find(slotNo);
    ShopProductItemInfo* widget = held != _shopItemList.end() ? held->second.get() : nullptr;
    if (!widget) return;
    if (widget->isSoldOut()) return RefuseWithFailureSound(TableUIString::GetUIString(kSoldOutUIString));
    if (widget->isDisable()) return RefuseWithFailureSound(TableUIString::GetUIString(kDisabledUIString));
    if (!widget->isAblePurchase()) return RefuseWithFailureSound(TableUIString::GetUIString(kNotPurchasableUIString));
    if (widget->isCantBuy())
        return RefuseWithFailureSound(
            FormatShopUIString(kTradingOwner, kCantBuyUIString, {KROVUtil::GetWealthName(WealthType::WorldRaidPoint)}));
    const TableShopItemPackData* pack = widget->shopItemPackTableData();
    std::string message;
    if (widget->isCard()) {
        const TableCardData* card = widget->cardData() ? TableCard::GetData(widget->cardData()->tableNo()) : nullptr;
        message = FormatShopUIString(kTradingOwner, kConfirmCardUIString, {card ? card->nameText() : std::string()});
    } else {
        message = FormatShopUIString(kTradingOwner, kConfirmPackUIString, {pack ? pack->packageNameText() : std::string()});
    }
    // The popup keeps the slot number, not the widget, and Purchase looks it up again, since the
    // page may be gone or refilled by the time the player answers.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(kConfirmTitleUIString), message, "",
                                             [self = engine::Ref<WorldRaidTradingPage>(this), slotNo] {
                                                 if (self) self->Purchase(slotNo);
                                             });
}

// The balance is compared only now, after the confirmation. Owning exactly the price is enough: at
// a cost of 300, 299 is refused and 300 goes through.
void WorldRaidTradingPage::Purchase(int slotNo) {
    auto held = _shopItemList.find(slotNo);
    ShopProductItemInfo* widget = held != _shopItemList.end() ? held->second.get() : nullptr;
    if (!widget) return;
    const TableShopItemPackData* pack = widget->shopItemPackTableData();
    if (static_cast<int64_t>(StorageUser::instance().GetUserWealthQuantity(widget->wealthType())) < widget->wealthValue())
        return RefuseWithFailureSound(
            FormatShopUIString(kTradingOwner, kNotEnoughUIString, {KROVUtil::GetWealthName(widget->wealthType())}));
    // Number, name and position are copied before the request, because the success handler calls
    // Refresh, which refills the widgets, before it uses the name and position.
    const int packNo = pack->no();
    const std::string packName = pack->packageNameText();
    const engine::Vec3 from = widget->gameObject().position();
    engine::Ref<WorldRaidTradingPage> self(this);
    ShopItemRequests::instance().RequestShopBuy(
        packNo,
        [self](int disabledPackNo) {
            if (self) self->SetShopDisableItem(disabledPackNo);
        },
        [self, packName, from](const GameInfoNetManager::ProductList& products,
                               const GameInfoNetManager::ProductList& productsFromPack) {
            if (!self) return;
            self->Refresh();
            ToastMessage::SetMessage(FormatShopUIString(kTradingOwner, kBoughtUIString, {packName}), kBoughtToastSeconds, 0);
            // With a directing component the top bar update is left to the callback given to
            // StartDirecting; otherwise it runs at once, starting from the product's position.
            if (ProductDirectingComponent* directing = self->_productDirectingComponent.get()) {
                directing->StartDirecting(0, products, productsFromPack, from, [] {
                    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
                });
            } else if (FixedUI* topBar = FixedUI::instance()) {
                topBar->UpdateUIDataWithDirection(from);
            }
        });
}

// The pack number is not needed, since closing the popup refills the whole page.
void WorldRaidTradingPage::SetShopDisableItem(int) {
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                             TableUIString::GetUIString(kDisabledTitleUIString),
                                             TableUIString::GetUIString(kDisabledUIString), "",
                                             [self = engine::Ref<WorldRaidTradingPage>(this)] {
                                                 if (self) self->Refresh();
                                             });
}

}  // namespace krov
