/*
 * Sells buffs in a popup: it lists the chosen rows of the buff sheet as item widgets, opens the
 * package popup for the one pressed, and rebuilds the list after the grant has been shown. Rows
 * and applied buffs flow from SetData into pooled items; a press travels back through the action
 * given to the item to PurchaseBuff, on to PackagePurchase, and from there to PurchaseSuccess. The
 * pressed item is remembered in a static pointer, which supplies the start position of the grant
 * display. Callbacks test whether their popup or item still exists before touching it.
 */
#include "shop/BuffPurchasePopup.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVTimer.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "rules/DisplayTexts.h"
#include "shop/GrantViewParts.h"
#include "shop/PackagePurchase.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopBuyActions.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopWealthUIComponent.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

namespace {

// Part lists are keyed by int, so the cast from the item's different part enums is done here once.
template <class T, class E>
T* BuffItemPart(const std::map<int, engine::GameObject*>& parts, E part) {
    return PartOf<T>(parts, static_cast<int>(part));
}

// Returns null when the object or its button component is missing; the action is then dropped
// without a message.
engine::UIButton* BindBuffButton(engine::GameObject* object, std::function<void()> action) {
    auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    if (button) button->onClick.Add(std::move(action));
    return button;
}

}  // namespace

// ---- One item ----

BuffPurchasePopup::BuffPurchaseItem::BuffPurchaseItem(engine::GameObject* rootGameObject) : _rootObject(rootGameObject) {
    // With no root the constructor ends before any part is looked up or the timer is added, which
    // is why SetData checks _remainingTimer before starting it.
    if (!rootGameObject) {
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::Log("[BuffPurchaseItem] Constructor, rootGameObject_ is null.");
        return;
    }
    const auto parts = TREE::GetChildList<engine::GameObject>(rootGameObject);
    _itemTexture = BuffItemPart<engine::UITexture>(parts, Parts::ItemTexture);
    _nameLabel = BuffItemPart<engine::UILabel>(parts, Parts::ItemName);
    _descriptionParent = BuffItemPart<engine::GameObject>(parts, Parts::ItemDescription);
    // Part numbers are looked up per parent: the description's label and the purchase button's
    // icon and price come from the lists of their own parents, not from the item's list.
    _descriptionLabel = BuffItemPart<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_descriptionParent),
                                                      DescriptionParts::ItemDescriptionLabel);
    _remainingTimeLabel = BuffItemPart<engine::UILabel>(parts, Parts::RemainingTimeLabel);
    engine::GameObject* purchase = BuffItemPart<engine::GameObject>(parts, Parts::PurchaseButton);
    const auto purchaseParts = TREE::GetChildList<engine::GameObject>(purchase);
    _wealthIcon = BuffItemPart<engine::UISprite>(purchaseParts, PurchaseButtonParts::WealthType);
    _priceLabel = BuffItemPart<engine::UILabel>(purchaseParts, PurchaseButtonParts::WealthValue);
    // Both start hidden: the remaining time appears only for an applied buff with a readable
    // expiry, the description only after its info button is pressed.
    grantview::Show(_remainingTimeLabel, false);
    grantview::Show(_descriptionParent, false);

    _remainingTimer = rootGameObject->AddComponent<KROVTimer>();
    // The item is a plain object, while the timer and buttons that hold these callbacks belong to
    // engine objects that may live longer. The weak pointer expires with the item, so a late call
    // does nothing instead of using a dangling this.
    auto alive = std::weak_ptr<bool>(_alive);
    _remainingTimer->SetTimerAction([this, alive](TimeSpan remaining) {
        if (!alive.expired()) grantview::SetText(_remainingTimeLabel, KROVUtil::GetDisplayTimeString(remaining));
    });
    // Only the time label goes away at expiry; the item itself stays in the list and its purchase
    // button is left as it is.
    _remainingTimer->SetTimeEndAction([this, alive] {
        if (!alive.expired()) grantview::Show(_remainingTimeLabel, false);
    });
    _purchaseButton = BindBuffButton(purchase, [this, alive] {
        if (!alive.expired()) Purchase();
    });
    _infoButton = BindBuffButton(BuffItemPart<engine::GameObject>(parts, Parts::InfoButton), [this, alive] {
        if (!alive.expired()) ShowDescription();
    });
}

// Used for a buff that is already applied: it adds the countdown, then leaves the product's
// picture, texts and price to the table-row overload. That overload also runs when the expiry
// cannot be read, so the item is still filled in.
void BuffPurchasePopup::BuffPurchaseItem::SetData(const BuffData& buffData) {
    try {
        _buffExpireTime = Util::ConvertUnixTimeToDateTime(buffData.expireTime());
    } catch (const NumberFormatError& error) {
        // An expiry nobody can read has no time left to show.
        Debug::LogError(std::string("[BuffPurchaseItem] SetData, expireTime ") + error.what());
        SetData(buffData.buffTableData());
        return;
    }
    grantview::Show(_remainingTimeLabel, true);
    if (_remainingTimer) _remainingTimer->StartTimer(_buffExpireTime, 0);
    SetData(buffData.buffTableData());
}

// Goes from the buff row to the product sold for it through shopItemLink. The product pointer is
// stored even when null: Purchase then passes null on, and PurchaseBuff ignores it.
void BuffPurchasePopup::BuffPurchaseItem::SetData(const TableBuffData* buffTableData) {
    _buffTableData = buffTableData;
    _shopItemPackTableData = buffTableData ? TableShopItemPack::GetData(buffTableData->shopItemLink()) : nullptr;
    if (!_shopItemPackTableData) return;
    const TableShopItemPackData& product = *_shopItemPackTableData;
    grantview::LoadTexture(_itemTexture, product.shopUIRoute() + product.imagePackName());
    grantview::SetText(_nameLabel, product.packageNameText());
    grantview::SetText(_descriptionLabel, product.shopItemExplanationText());
    // Icon and price are written for gold and candy only; with another wealth type both keep what
    // they showed before.
    if (product.wealthType() == WealthType::Gold || product.wealthType() == WealthType::Candy) {
        grantview::SetSprite(_wealthIcon, WealthIconSpriteName(product.wealthType(), "[BuffPurchaseItem] SetData,"));
        grantview::SetText(_priceLabel, Util::GetPriceStringFromValue(product.wealthValue()));
    }
}

void BuffPurchasePopup::BuffPurchaseItem::Purchase() {
    // Must be set before the action runs: the purchase ends much later, in PurchaseSuccess, which
    // reads this pointer to find the picture that was pressed.
    current = this;
    if (_purchaseAction) _purchaseAction(_shopItemPackTableData);
}

void BuffPurchasePopup::BuffPurchaseItem::ShowDescription() {
    // Opens this item's description without closing others; the action then lets the popup show
    // its shared hide button.
    grantview::Show(_descriptionParent, true);
    if (_descriptionOpenAction) _descriptionOpenAction();
}

void BuffPurchasePopup::BuffPurchaseItem::HideDescription() { grantview::Show(_descriptionParent, false); }

// Falls back to the zero vector when the item has no picture.
engine::Vec3 BuffPurchasePopup::BuffPurchaseItem::GetImageWorldPosition() const {
    return _itemTexture ? _itemTexture->gameObject().position() : engine::Vec3{};
}

// ---- The popup ----

BuffPurchasePopup::BuffPurchasePopup() = default;
// The popup owns its items: none of them stays the pressed one.
BuffPurchasePopup::~BuffPurchasePopup() {
    // The pointer is static and does not own its item, so it would dangle once the items are
    // destroyed. Comparing it with this popup's own items leaves it alone when it points to an
    // item held elsewhere.
    for (const auto& item : _items)
        if (item.get() == BuffPurchaseItem::current) BuffPurchaseItem::current = nullptr;
}

void BuffPurchasePopup::OnInitialize() {
    engine::GameObject* grid = GetPart<engine::GameObject>(Parts::kShopBuffItemGrid);
    _grid = grid ? grid->GetComponent<engine::UIGrid>() : nullptr;
    engine::GameObject* hide = GetPart<engine::GameObject>(Parts::kDescriptionDisableButton);
    _descriptionDisableButton = hide ? hide->GetComponentInChildren<engine::UIButton>(true) : nullptr;
    engine::Ref<BuffPurchasePopup> self(this);
    if (_descriptionDisableButton) {
        _descriptionDisableButton->onClick.Add([self] {
            if (self) self->HideAllDescriptions();
        });
        // The hide button stays off until a description is opened, see
        // ActiveDescriptionHideButton.
        _descriptionDisableButton->gameObject().SetActive(false);
    }
    // Added during initialisation because PurchaseSuccess uses the component without a check.
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
}

engine::GameObject* BuffPurchasePopup::descriptionHideButton() const {
    return _descriptionDisableButton ? &_descriptionDisableButton->gameObject() : nullptr;
}

// Reuses the first item whose root is switched off, otherwise creates one. Switching it on marks
// it as taken, so the next call in the same fill gets a different item. Returns null only when the
// prefab cannot be created. The pointer stays valid as the vector grows, because each item is held
// by its own unique_ptr.
BuffPurchasePopup::BuffPurchaseItem* BuffPurchasePopup::TakeItem() {
    for (const auto& item : _items)
        if (item->rootObject() && !item->rootObject()->activeSelf()) {
            item->rootObject()->SetActive(true);
            return item.get();
        }
    engine::GameObject* parent = _grid ? &_grid->gameObject() : &gameObject();
    engine::GameObject* created = ResourceLoader::CreatePrefab(BUFF_PURCHASE_ITEM_PATH, parent, false);
    if (!created) return nullptr;
    created->SetActive(true);
    _items.push_back(std::make_unique<BuffPurchaseItem>(created));
    return _items.back().get();
}

// Rebuilds the whole list, on first display as well as after a purchase, so it has to cope with
// items left from an earlier fill.
void BuffPurchasePopup::SetData() {
    _listedRows.clear();
    for (const auto& [no, row] : TableBuff::GetSheet())
        if (row && row->emoticonUseType() == 1) _listedRows.push_back(row.get());
    // Switching off all roots makes the items available to TakeItem again; any not needed this
    // time simply stay hidden.
    for (const auto& item : _items)
        if (item->rootObject()) item->rootObject()->SetActive(false);
    const auto& applied = BuffDataManager::instance().GetAppliedBuffDataList();
    engine::Ref<BuffPurchasePopup> self(this);
    for (const TableBuffData* row : _listedRows) {
        BuffPurchaseItem* item = TakeItem();
        // If no item can be made the loop stops, but the items already filled are still laid out
        // below.
        if (!item) break;
        // The applied buff is matched by table number and the first match wins: for row 7 and
        // applied buffs 4, 7, 7 the second entry is used. Without a match the item is filled from
        // the row alone and no countdown is started.
        const BuffData* owned = nullptr;
        for (const auto& buff : applied)
            if (buff && buff->buffTableData() && buff->buffTableData()->no() == row->no()) {
                owned = buff.get();
                break;
            }
        if (owned)
            item->SetData(*owned);
        else
            item->SetData(row);
        // Both actions are set again on each fill, for reused items too, and reach the popup
        // through a Ref that is tested first.
        item->SetPurchaseAction([self](const TableShopItemPackData* product) {
            if (self) self->PurchaseBuff(product);
        });
        item->SetDescriptionOpenAction([self] {
            if (self) self->ActiveDescriptionHideButton();
        });
    }
    if (_grid) _grid->Reposition();
}

// Opens the package popup for one product. A null product, or a popup that cannot be had, ends the
// call before anything opens, and _onPurchasePopupOpen is then not called either.
void BuffPurchasePopup::PurchaseBuff(const TableShopItemPackData* shopItemPackTableData) {
    if (!shopItemPackTableData) return;
    auto* popup = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);
    if (!popup) return;
    popup->OpenPopup(true, true, false);
    popup->SetData(shopItemPackTableData, false, false);
    engine::Ref<BuffPurchasePopup> self(this);
    // The purchase starts only when this action is called from the package popup, not when the
    // item is pressed. That popup is a separate object, so the Ref is tested in case this one is
    // gone by then.
    popup->SetAction([self](const ShopBuyItemData& data, bool isSpecial) {
        if (self) self->ShopBuyPackagePopupBuyButtonAction(data, isSpecial);
    });
    popup->SetNormalItemPackBackgroundActive(false);
    if (_onPurchasePopupOpen) _onPurchasePopupOpen();
}

// The second argument is not used. The two callbacks tell this popup how the purchase ended: a
// refused product goes to SetShopDisableItem, a granted one to PurchaseSuccess.
void BuffPurchasePopup::ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool) {
    engine::Ref<BuffPurchasePopup> self(this);
    PackagePurchase::Owner owner;
    owner.disableItem = [self](int no) {
        if (self) self->SetShopDisableItem(no);
    };
    owner.purchaseSuccess = [self](int no, const ProductList& products, const ProductList& fromPack) {
        if (self) self->PurchaseSuccess(no, products, fromPack);
    };
    PackagePurchase::Buy(shopBuyItemData, false, true, std::move(owner));
}

void BuffPurchasePopup::PurchaseSuccess(int shopItemPackTableNo, const ProductList& productDataList,
                                        const ProductList& productDataListFromPack) {
    // Null when no item is remembered; the grant display then starts from the zero vector.
    const BuffPurchaseItem* pressed = BuffPurchaseItem::current;
    engine::Ref<BuffPurchasePopup> self(this);
    _productDirectingComponent->StartDirecting(shopItemPackTableNo, productDataList, productDataListFromPack,
                                               pressed ? pressed->GetImageWorldPosition() : engine::Vec3{}, [self] {
                                                   // Runs as the completion callback of the grant
                                                   // display. The top bar is refreshed even if this
                                                   // popup no longer exists; the list is rebuilt only
                                                   // if it does, so that a buff now in force gets its
                                                   // countdown.
                                                   GrantTopBarLink::RefreshAll::Call();
                                                   if (self) self->SetData();
                                               });
}

// The server refused the product: refused here for a while; nothing else happens.
void BuffPurchasePopup::SetShopDisableItem(int shopItemPackTableNo) {
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
}

// Several descriptions can be open together, because opening one does not close the rest. So each
// item is told to hide before the shared button goes away.
void BuffPurchasePopup::HideAllDescriptions() {
    for (const auto& item : _items) item->HideDescription();
    grantview::Show(descriptionHideButton(), false);
}

// Reached through the action each item calls from ShowDescription; HideAllDescriptions is its
// counterpart.
void BuffPurchasePopup::ActiveDescriptionHideButton() { grantview::Show(descriptionHideButton(), true); }

}  // namespace krov
