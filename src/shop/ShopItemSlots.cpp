/*
 * Turns a product row and the user's stored records into a shop slot: price, goods, texts, and the
 * sold-out and refusal overlays. A subclass's SetItemData first calls the base, which stores the
 * row and sets both refusing flags, and then replaces them by its own rule. SetUI draws from those
 * fields, base first, so that the subclass can change what the base showed. ShopProductItemInfo
 * calls SetUI at the end of its SetItemData; the other slots leave that to the caller. Countdowns
 * run in KROVTimer components that call back into the slot.
 */
#include "shop/ShopItemSlots.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/OrderedMap.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/Util.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/CardRules.h"
#include "rules/DisplayTexts.h"
#include "rules/RuleSupport.h"
#include "rules/ShopPackRules.h"
#include "rules/SpriteNames.h"
#include "rules/WealthRules.h"
#include "shop/ShopParts.h"
#include "shop/ShopWealthUIComponent.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {

constexpr int kFreeTextUIString = 461;
constexpr int64_t kTimerLeadMilliseconds = -1000;
// The goods amount of products sold for anything but gold.
const engine::Color kGoodsAmountColor{255 / 255.0f, 189 / 255.0f, 22 / 255.0f, 1};

// Prices in other wealth types stay white however little the user holds.
bool IsRedWhenShort(WealthType wealthType) {
    return wealthType == WealthType::Gold || wealthType == WealthType::Candy || wealthType == WealthType::WorldRaidPoint;
}

void SetActive(engine::Component* part, bool isActive) {
    if (part) part->gameObject().SetActive(isActive);
}
void SetActive(engine::GameObject* part, bool isActive) {
    if (part) part->SetActive(isActive);
}

// A label with a sheet text: shown with it, or hidden keeping its old text.
void ShowText(engine::UILabel* label, const std::string& text) {
    if (!label) return;
    const bool hasText = KROVUtil::HasStringValue(text);
    if (hasText) label->SetText(text);
    label->gameObject().SetActive(hasText);
}

std::shared_ptr<engine::Texture> PackTexture(const TableShopItemPackData& row) {
    // The two parts are joined with nothing between them, so any separator has to be in the row's
    // route.
    return ResourceLoader::LoadResource<engine::Texture>(row.shopUIRoute() + row.imagePackName(), true);
}

// Cards and specials are drawn by their own slots unless the row names a picture.
bool HoldsCardWithoutPicture(const TableShopItemPackData& row) {
    // One card or special anywhere in the list is enough. A row with gold and a card but no
    // picture name gives true; the same row with a picture name, or a row with no links, gives
    // false.
    const auto& links = row.shopItemLinkList();
    const bool holdsCard = std::any_of(links.begin(), links.end(), [](int link) {
        const WealthType wealthType = TableShopItem::GetWealthType(link);
        return wealthType == WealthType::Card || wealthType == WealthType::Special;
    });
    return holdsCard && !KROVUtil::HasStringValue(row.imagePackName());
}

}  // namespace

// ---- ShopItemBase ----

void ShopItemBase::OnInitialize() {
    // Every part is optional: one that the layout lacks stays null, and the methods below test
    // before use.
    SlotItemBase::OnInitialize();
    _wealthValueLabel = GetPart<engine::UILabel>(kWealthValueLabel);
    _wealthTypeIcon = GetPart<engine::UISprite>(kWealthTypeIcon);
    _itemImage = GetPart<engine::UITexture>(kItemImage);
    _itemName = GetPart<engine::UILabel>(kItemName);
    _itemLabel = GetPart<engine::UILabel>(kItemLabel);
    _itemDescription = GetPart<engine::UILabel>(kItemDescription);
    _remainingTime = GetPart<engine::UILabel>(kRemainingTime);
    _soldOutObject = GetPart<engine::GameObject>(kSoldOut);
    _cantBuyObject = GetPart<engine::GameObject>(kCantBuy);
    _ipTypeLogoSprite = GetPart<engine::UISprite>(kIPType);
    _discountLabel = GetPart<engine::UILabel>(kDiscountLabel);
    _remainingTimer = gameObject().AddComponent<KROVTimer>();
    // Both callbacks hold a bare pointer to this slot, which works because the timer sits on the
    // slot's own object. TimerEnd is virtual, so a subclass's override is what runs at the end.
    _remainingTimer->SetTimerAction([this](TimeSpan span) { TimerAction(span); });
    _remainingTimer->SetTimeEndAction([this] { TimerEnd(); });
}

// A null row hides the object and returns early, leaving price and flags from the row before.
// Overrides therefore test _shopItemPackTableData again after calling this.
void ShopItemBase::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    Initialize();
    _shopItemPackTableData = shopItemPackTableData;
    _currentItemShopSaleType = shopSaleType;
    gameObject().SetActive(_shopItemPackTableData != nullptr);
    if (!_shopItemPackTableData) return;
    _wealthValue = _shopItemPackTableData->wealthValue();
    _wealthType = _shopItemPackTableData->wealthType();
    // Both flags start out refusing. A subclass has to clear them by its own checks, or the slot
    // is drawn as sold out.
    _isSoldOut = true;
    _isCantBuy = true;
    // Kept apart from _isCantBuy, so a subclass that clears that flag does not switch a disabled
    // product back on; SetUI joins the two.
    _isDisable = StorageShop::instance().IsDisableShopItem(_shopItemPackTableData->no());
}

// The row must be stored before this call: without one the flag becomes false, not sold out.
void ShopItemBase::SetSoldOutFlag(const ShopItemPackData* shopItemPackData) {
    _isSoldOut = _shopItemPackTableData && KROVUtil::IsSoldOutShopItemPack(shopItemPackData, *_shopItemPackTableData);
}

// The order of the blocks matters: texts are switched on first, then the refusal and sold-out
// states switch parts off again.
void ShopItemBase::SetUI() {
    if (!_shopItemPackTableData) return;
    const TableShopItemPackData& row = *_shopItemPackTableData;

    const std::string spriteName = WealthIconSpriteName(_wealthType, "[ShopItemBase] SetUI,");
    // A free product shows no icon, and neither does a wealth type without a sprite name.
    const bool isIconShown = !spriteName.empty() && _wealthValue != 0;
    if (_wealthTypeIcon) {
        _wealthTypeIcon->spriteName = spriteName;
        _wealthTypeIcon->gameObject().SetActive(isIconShown);
    }
    if (_wealthValueLabel) {
        std::string text = ShopPriceText(_wealthType, _wealthValue, TableUIString::GetUIString(kFreeTextUIString));
        // With no icon beside it, the text gets the padding constant of ShopWealthUIComponent; a
        // price of 0 takes this way too, since it hides the icon.
        if (!_wealthTypeIcon || !isIconShown) text += ShopWealthUIComponent::kFreeFiveSpaces;
        _wealthValueLabel->SetText(std::move(text));
        _wealthValueLabel->gameObject().SetActive(true);
        // A gold price of 500 turns red with 499 held and stays white with 500. The test for a
        // price above 0 must come before the cast, since a negative price would become a huge
        // unsigned number and count as short.
        const bool isShort = IsRedWhenShort(_wealthType) && _wealthValue > 0 &&
                             rules::HeldWealth(_wealthType) < static_cast<uint64_t>(_wealthValue);
        _wealthValueLabel->color = isShort ? engine::Color{1, 0, 0, 1} : engine::Color::White();
    }

    // For a card without a picture name the texture is left as it was, since there is nothing to
    // load.
    if (_itemImage && !HoldsCardWithoutPicture(row)) _itemImage->mainTexture = PackTexture(row);

    ShowText(_itemName, row.packageNameText());
    ShowText(_itemLabel, row.imageNameText());
    ShowText(_itemDescription, row.shopItemExplanationText());
    ShowText(_discountLabel, row.discountRateText());

    // Must follow the ShowText calls, which would otherwise turn the label and the discount back
    // on.
    const bool isCantBuyShown = _isCantBuy || _isDisable;
    SetActive(_cantBuyObject, isCantBuyShown);
    if (isCantBuyShown) {
        SetActive(_itemLabel, false);
        SetActive(_discountLabel, false);
    }
    SetActive(_soldOutObject, _isSoldOut);
    // Sold out wins over refusal: its overlay stays alone, without price or discount, even when
    // both states hold.
    if (_isSoldOut) {
        SetActive(_wealthTypeIcon, false);
        SetActive(_wealthValueLabel, false);
        SetActive(_itemLabel, false);
        SetActive(_cantBuyObject, false);
        SetActive(_discountLabel, false);
    }

    if (_ipTypeLogoSprite) {
        const bool hasIP = row.iPType() != IPType::NONE;
        if (hasIP) _ipTypeLogoSprite->spriteName = KROVUtil::GetIPTypeLogoSpriteName(row.iPType());
        _ipTypeLogoSprite->gameObject().SetActive(hasIP);
    }
}

void ShopItemBase::TimerAction(TimeSpan timeSpan) {
    if (_remainingTime) _remainingTime->SetText(KROVUtil::GetDisplayTimeString(timeSpan));
}

void ShopItemBase::TimerEnd() {
    if (_timerEndAction) _timerEndAction();
}

// SetItemData does not fill _displayEndTime from the row, so it has to be set before the countdown
// starts.
void ShopItemBase::StartTimer() {
    if (_remainingTimer) _remainingTimer->StartTimer(_displayEndTime, kTimerLeadMilliseconds);
}

void ShopItemBase::StopTimer() {
    if (_remainingTimer) _remainingTimer->StopTimer();
}

DateTime ShopItemBase::GetTimerCurrentTime() const {
    return _remainingTimer ? _remainingTimer->GetCurrentTime() : DateTime{};
}

DateTime ShopItemBase::GetTimerEndTime() const { return _remainingTimer ? _remainingTimer->endTime() : DateTime{}; }

void ShopItemBase::SetItemDescriptionActive(bool isActive) {
    // A label with empty text is left as it is, whichever state is asked for.
    if (_itemDescription && !_itemDescription->text().empty()) _itemDescription->gameObject().SetActive(isActive);
}

void ShopItemBase::SetItemImageActive(bool isActive) { SetActive(_itemImage, isActive); }
void ShopItemBase::SetItemNameActive(bool isActive) { SetActive(_itemName, isActive); }
void ShopItemBase::SetDiscountLabelActive(bool isActive) { SetActive(_discountLabel, isActive); }

engine::Vec3 ShopItemBase::GetImageWorldPosition() const {
    return _itemImage ? _itemImage->gameObject().position() : engine::Vec3{};
}

bool ShopItemBase::isItemDescriptionActive() const {
    // True only when the label's parents are active as well, so a description inside a hidden slot
    // does not count as open.
    return _itemDescription && _itemDescription->gameObject().activeInHierarchy();
}

// ---- ShopWealthItem ----

void ShopWealthItem::OnInitialize() {
    ShopItemBase::OnInitialize();
    _valueLabel = GetPart<engine::UILabel>(kValueLabel);
    _firstPurchaseUI = GetPart<engine::GameObject>(kFirstPurchaseUI);
    if (_firstPurchaseUI)
        _discountRateLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_firstPurchaseUI),
                                                     kDiscountRateLabel);
}

// The flag is read by SetUI, not by SetItemData. Calling SetItemData directly leaves the last flag
// in place.
void ShopWealthItem::SetItemDataWithFirstPurchaseCondition(const TableShopItemPackData* shopItemPackTableData,
                                                           ShopSaleType shopSaleType, bool isFirstPurchasItem) {
    _isFirstPurchaseItem = isFirstPurchasItem;
    SetItemData(shopItemPackTableData, shopSaleType);
}

void ShopWealthItem::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    _itemValue = 0;
    // Sums per wealth type, so that several items of one type meet the limit together. Gold items
    // of 100 x 3 and 50 x 2 give one total of 400; checked singly, 300 and 100 might each fit
    // where 400 does not.
    OrderedMap<WealthType, int64_t> totals;
    const auto& links = _shopItemPackTableData->shopItemLinkList();
    const auto& counts = _shopItemPackTableData->shopItemCountList();
    for (size_t i = 0; i < links.size(); ++i) {
        // Links without a count are left out of both the shown value and the limit check; the
        // items before them still count.
        if (i >= counts.size()) {
            Debug::LogError("[ShopWealthItem] SetItemData, shopItemCountList is not enough");
            break;
        }
        const int amount = TableShopItem::GetWealthValue(links[i]) * counts[i];
        // The shown value is one sum over all items, whatever their type.
        _itemValue += amount;
        const WealthType wealthType = TableShopItem::GetWealthType(links[i]);
        const int64_t* held = totals.Find(wealthType);
        totals.Set(wealthType, (held ? *held : 0) + amount);
    }
    SetSoldOutFlag(StorageShop::instance().GetShopItemPackData(_shopItemPackTableData->no()).get());
    // Clears the refusal set by the base; one type over its limit is enough to set it again.
    _isCantBuy = false;
    // A total of 0 still refuses a holding already at its limit; a negative
    // one (a bad sheet) takes nothing over it.
    for (const auto& [wealthType, total] : totals)
        if (total >= 0 && KROVUtil::IsCurrentWealthOverLimit(wealthType, rules::HeldWealth(wealthType),
                                                             static_cast<uint64_t>(total)))
            _isCantBuy = true;
}

void ShopWealthItem::SetUI() {
    ShopItemBase::SetUI();
    if (!_shopItemPackTableData) return;
    if (_firstPurchaseUI) {
        const std::string& discount = _shopItemPackTableData->discountRateText();
        // Needs both the flag and a discount text. When they hold, the first-purchase display
        // takes the place of the plain amount label, which is still filled below but hidden.
        const bool isFirstPurchaseShown = _isFirstPurchaseItem && KROVUtil::HasStringValue(discount);
        if (isFirstPurchaseShown && _discountRateLabel) _discountRateLabel->SetText(discount);
        _firstPurchaseUI->SetActive(isFirstPurchaseShown);
        SetActive(_valueLabel, !isFirstPurchaseShown);
    }
    if (_valueLabel) {
        _valueLabel->SetText(Util::GetPriceStringFromValue(_itemValue));
        _valueLabel->color = _currentItemShopSaleType == ShopSaleType::kGold ? engine::Color::White() : kGoodsAmountColor;
    }
}

// ---- ShopBoosterPackItem ----

void ShopBoosterPackItem::OnInitialize() {
    ShopItemBase::OnInitialize();
    // The argument true includes inactive children, which is needed because an overlay may be
    // switched off when the slot is set up.
    if (_soldOutObject) _soldOutImage = _soldOutObject->GetComponentInChildren<engine::UITexture>(true);
    if (_cantBuyObject) _cantBuyImage = _cantBuyObject->GetComponentInChildren<engine::UITexture>(true);
}

void ShopBoosterPackItem::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    SetSoldOutFlag(StorageShop::instance().GetShopItemPackData(_shopItemPackTableData->no()).get());
    // Booster packs are not measured against a holding limit, so the refusal set by the base is
    // simply lifted.
    _isCantBuy = false;
}

// Raises the price that SetItemData stored, so it belongs between SetItemData and SetUI. Calls add
// up: 100 raised twice by 20 is 140, until the next SetItemData goes back to the row's price.
// Negative values are ignored.
void ShopBoosterPackItem::SetIncreaseValue(int increaseValue) {
    if (increaseValue >= 0) _wealthValue += increaseValue;
}

void ShopBoosterPackItem::SetUI() {
    ShopItemBase::SetUI();
    if (!_shopItemPackTableData) return;
    // Loaded from the row rather than taken from _itemImage, which may be missing or left
    // untouched by the base. Both overlays then carry the pack's own picture.
    const auto texture = PackTexture(*_shopItemPackTableData);
    if (_soldOutImage) _soldOutImage->mainTexture = texture;
    if (_cantBuyImage) _cantBuyImage->mainTexture = texture;
}

// ---- ShopBuffItem ----

void ShopBuffItem::OnInitialize() {
    ShopItemBase::OnInitialize();
    _selectBackgroundObject = GetPart<engine::GameObject>(kSelectBackground);
    _buffLeftTime = GetPart<engine::UILabel>(kBuffLeftTime);
    // The second countdown: the time left of the user's buff, beside the slot's own.
    _remainingBuffTimer = gameObject().AddComponent<KROVTimer>();
    // Only a tick action is set. When the buff runs out nothing here reacts, and the slot changes
    // with its next data and SetUI.
    _remainingBuffTimer->SetTimerAction([this](TimeSpan span) { BuffTimerAction(span); });
    if (auto* info = GetPart<engine::UIButton>(kInfoButton))
        info->onPress.push_back([this](engine::GameObject& obj, bool isPress) { InfoButtonPress(obj, isPress); });
}

void ShopBuffItem::BuffTimerAction(TimeSpan timeSpan) {
    if (_buffLeftTime) _buffLeftTime->SetText(KROVUtil::GetDisplayTimeString(timeSpan));
}

void ShopBuffItem::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    // A refilled slot starts with its description closed; otherwise the first press would look
    // like a repeat and be ignored.
    _isInfoDescpritionOpen = false;
    auto record = StorageShop::instance().GetShopItemPackData(_shopItemPackTableData->no());
    SetShopItemPackData(record);
    SetSoldOutFlag(record.get());
    _isCantBuy = false;
}

// Finds the user's running buff that this product grants. Can be called on its own with a new
// record, but the change is seen only after SetUI.
void ShopBuffItem::SetShopItemPackData(std::shared_ptr<ShopItemPackData> shopItemPackData) {
    _shopItemPackData = std::move(shopItemPackData);
    _buffData = nullptr;
    const auto& applied = BuffDataManager::instance().GetAppliedBuffDataList();
    // True for any running buff, also one from another product; _buffData tells whether it is this
    // one.
    _isAlreadyBuffApplied = !applied.empty();
    if (!_shopItemPackData) {
        _currentBuffState = BuffState::kNotApply;
        return;
    }
    const auto* row = TableShopItemPack::GetData(_shopItemPackData->tableNo());
    if (!row) return;
    for (const auto& buff : applied) {
        const auto& links = row->shopItemLinkList();
        // A buff matches when its table number is among the product's links: with links 7 and 9, a
        // running buff 9 matches and a buff 8 is passed over. The first match ends the search.
        if (std::find(links.begin(), links.end(), buff->tableNo()) == links.end()) continue;
        _currentBuffState = BuffState::kApplied;
        _buffData = buff;
        return;
    }
}

void ShopBuffItem::SetUI() {
    ShopItemBase::SetUI();
    if (!_shopItemPackTableData) return;
    // The base has just shown the description if the row has one. It is closed again here, as only
    // the info button opens it.
    SetItemDescriptionActive(false);
    SetActive(_selectBackgroundObject, false);
    // Both are tested because _buffData is cleared on each binding, while the state is written
    // only for a match or a null record.
    const bool isApplied = _buffData && _currentBuffState == BuffState::kApplied;
    if (isApplied) _remainingBuffTimer->StartTimer(_buffData->expireDateTime());
    SetActive(_buffLeftTime, isApplied);
    SetItemNameActive(false);
}

// Called for press and release alike: the press opens the description, the release closes it.
void ShopBuffItem::InfoButtonPress(engine::GameObject&, bool isPress) {
    if (isPress == _isInfoDescpritionOpen) return;  // one show per press
    InfoButtonOnOff(isPress);
}

void ShopBuffItem::InfoButtonOnOff(bool isOpen) {
    _isInfoDescpritionOpen = isOpen;
    SetItemDescriptionActive(isOpen);
}

void ShopBuffItem::AppliedButtonClick() {
    rules::ShowToast(TableUIString::GetUIString(kAppliedToastUIString), 0.75f, 0);
}

// ---- ShopProductItemInfo ----

void ShopProductItemInfo::OnInitialize() {
    ShopItemBase::OnInitialize();
    // The card widget is looked up below the card parent, not created from a prefab as in the card
    // slots.
    _inGameCard = ComponentUnder<InGameCard>(GetPart<engine::GameObject>(kCardParent));
    _qtyLabel = GetPart<engine::UILabel>(kQtyLabel);
    // Each overlay has a texture for picture goods and a sprite for cards; SetUI switches between
    // them.
    _soldOutTexture = FindShopPart<engine::UITexture>(_soldOutObject, kDisableTexture);
    _soldOutSprite = FindShopPart<engine::UISprite>(_soldOutObject, kDisableSprite);
    _cantBuyTexture = FindShopPart<engine::UITexture>(_cantBuyObject, kDisableTexture);
    _cantBuySprite = FindShopPart<engine::UISprite>(_cantBuyObject, kDisableSprite);
}

// Never returns null. An unowned card gives a new level 1 record with 0 copies. An owned one comes
// back as the stored record itself, so callers must not alter it for display, or, with the flag,
// as a separate record: level 3 with 12 copies gives just these two values, the rest 0.
std::shared_ptr<CardData> ShopDisplayCard(int cardTableNo, bool isDisplayOriginCardData) {
    const auto owned = StorageUser::instance().GetCardDataByOriginTableNo(cardTableNo);
    if (!owned) return std::make_shared<CardData>(0, cardTableNo, 1, 0, 0, 0, 0, 0);
    if (isDisplayOriginCardData)
        return std::make_shared<CardData>(0, cardTableNo, owned->level(), owned->quantity(), 0, 0, 0, 0);
    return owned;
}

void ShopProductItemInfo::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    const auto& links = _shopItemPackTableData->shopItemLinkList();
    const auto& counts = _shopItemPackTableData->shopItemCountList();
    // Only the first link and the first count describe the product. With no link, or one without a
    // row, the purchase is refused.
    const auto* item = links.empty() ? nullptr : TableShopItem::GetData(links.front());
    _itemQty = counts.empty() ? 0 : counts.front();
    _cardData = nullptr;
    _isCard = item && (item->wealthType() == WealthType::Card || item->wealthType() == WealthType::Special);
    if (!item) {
        _isAblePurchase = false;
    } else if (_isCard) {
        _cardData = ShopDisplayCard(item->wealthValue(), _isDisplayOriginCardData);
        _isAblePurchase = KROVUtil::CheckAbleToGetCard(_cardData.get());
        if (_inGameCard) _inGameCard->SetData(_cardData, nullptr, {});
    } else {
        const uint64_t limit = KROVUtil::GetWealthLimitValue(item->wealthType());
        const int64_t holding = static_cast<int64_t>(rules::HeldWealth(item->wealthType()));
        // A limit of 0 means no limit. Otherwise the sum must stay below it: with 90 held and a
        // limit of 100, an item of 9 passes and one of 10 is refused.
        _isAblePurchase = limit == 0 || holding + item->wealthValue() < static_cast<int64_t>(limit);
    }
    SetSoldOutFlag(StorageShop::instance().GetShopItemPackData(_shopItemPackTableData->no()).get());
    // The price is measured against the held WorldRaidPoint, and a shortfall refuses the purchase
    // outright, where the base only colours the price. With 300 held, a price of 300 passes this
    // test and 301 does not.
    _isCantBuy = static_cast<int64_t>(rules::HeldWealth(WealthType::WorldRaidPoint)) < _wealthValue ? true : !_isAblePurchase;
    SetUI();
}

void ShopProductItemInfo::SetUI() {
    ShopItemBase::SetUI();
    if (!_shopItemPackTableData) return;
    if (_qtyLabel) {
        _qtyLabel->SetText(Util::GetPriceStringFromValue(_itemQty));
        _qtyLabel->gameObject().SetActive(_itemQty > 1);
        // Reads the overlays' active state, which the base SetUI has just set, so the base call
        // has to come first. A single copy shows no number.
        const bool isDimmed = (_soldOutObject && _soldOutObject->activeSelf()) || (_cantBuyObject && _cantBuyObject->activeSelf());
        _qtyLabel->color = isDimmed ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White();
    }
    // Copied after the base has loaded the picture, so that an overlay covers the goods with the
    // same image.
    if (!_isCard && _itemImage) {
        if (_soldOutTexture) _soldOutTexture->mainTexture = _itemImage->mainTexture;
        if (_cantBuyTexture) _cantBuyTexture->mainTexture = _itemImage->mainTexture;
    }
    // Exactly one set is switched on, card or picture, including the matching layer inside each
    // overlay. Whether an overlay itself is visible was settled by the base.
    SetActive(_inGameCard, _isCard);
    SetActive(_soldOutSprite, _isCard);
    SetActive(_cantBuySprite, _isCard);
    SetActive(_itemImage, !_isCard);
    SetActive(_soldOutTexture, !_isCard);
    SetActive(_cantBuyTexture, !_isCard);
}

}  // namespace krov
