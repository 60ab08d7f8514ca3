/*
 * Fills shop pack slots and answers their presses; a slot may carry a rewarded-advert offer, an
 * offerwall offer or a grid of product tiles. SetItemData has to run first: it reads the pack row,
 * works out the tier, capacity and sold-out state and picks the offer. SetUI then draws the labels
 * from those stored fields. Presses and replies arrive later through lambdas, which check that
 * their target still exists before using it. The first-purchase pack builds on the same two steps,
 * then hides the text labels and fills pooled tiles instead.
 */
#include "shopviews/EventShopPack.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AdManager.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/TableText.h"
#include "framework/TapjoyHelper.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "net/http/RewardRequests.h"
#include "rules/DisplayNames.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantViewParts.h"
#include "shop/ProductDirecting.h"
#include "shop/ProductItemInfo.h"
#include "shop/ShopParts.h"
#include "shop/ShopText.h"
#include "shop/ShopTime.h"
#include "state/BuffDataManager.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/Tooltip.h"

namespace krov {

namespace {

// A missing object and an object without a button both give null, so callers need just one check.
engine::UIButton* ButtonOn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::UIButton>() : nullptr;
}

// Before user data is there, this gives the zero value of LadderTier.
LadderTier UserTier() {
    const auto user = StorageUser::instance().userData();
    return user ? user->tier() : LadderTier{};
}

// A tier fixed on the item wins; NONE means the contents follow the player's current tier.
LadderTier TooltipTier(const TableShopItemData& item) {
    return item.itemFixedTier() != LadderTier::NONE ? item.itemFixedTier() : UserTier();
}

void LogMissingOffer(const char* owner) {
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log(std::string(owner) + " Constructor, rootGameObject_ is null.");
}

}  // namespace

// ---- The rewarded-advert offer ----

EventShopPack::AdObject::AdObject(engine::GameObject* rootObject) : _rootObject(rootObject) {
    // Without a root there is nothing to look up or listen to. The slot sees the null root
    // afterwards and drops the whole offer.
    if (!_rootObject) {
        LogMissingOffer("[AdObject]");
        return;
    }
    _disable = FindShopPart<engine::GameObject>(_rootObject, Disable);
    _image = FindShopPart<engine::UITexture>(_rootObject, ItemImage);
    // The lambda captures a bare this, so it also carries a weak_ptr made from _alive and tests it
    // first. A press that arrives after the offer is destroyed then never touches the dead object.
    if ((_button = ButtonOn(_rootObject)))
        _button->onClick.Add([this, alive = std::weak_ptr<bool>(_alive)] {
            if (!alive.expired()) ShowAd();
        });
}

void EventShopPack::AdObject::SetData(const TableShopItemData* shopItemTableData, std::string texturePath) {
    _shopItemTableData = shopItemTableData;
    _texturePath = std::move(texturePath);
    // The null row is kept, which turns a later press into a no-op in ShowAd; the picture and
    // overlay stay as they were.
    if (!_shopItemTableData) return;
    const auto limit = StorageUser::instance().GetShopItemLimitData(_shopItemTableData->no());
    // Three things must hold: a limit record exists, its count is below the row's allowance, and
    // its reset time lies after the Unix epoch. With an allowance of 3, a count of 2 passes and a
    // count of 3 does not. The record is tested first because the other two conditions read from
    // it.
    _isAbleToShow = limit && limit->count() < _shopItemTableData->ableToGainCount() &&
                    ShopTimeOf(limit->resetTime()).ticks > DateTime::kUnixEpochTicks;
    SetUI();
}

void EventShopPack::AdObject::SetUI() {
    // Set before the early return below, so the overlay follows the availability even when there
    // is no picture to show.
    grantview::Show(_disable, !_isAbleToShow);
    if (!_shopItemTableData || !KROVUtil::HasStringValue(_texturePath)) return;
    grantview::ShowTextureOf(_image, _texturePath);
    grantview::Show(_image, true);
    // The root is switched on last, once a row and a texture path are known to exist.
    grantview::Show(_rootObject, true);
}

// The reward is asked for first, as the button's offer says; the advert
// follows the reply. The press does not look at the availability: the
// overlay only tells the player.
void EventShopPack::AdObject::ShowAd() {
    if (!_shopItemTableData) return;
    // The reply comes later, so the offer's existence is checked again inside it. If the offer is
    // gone by then, neither the input blocker nor the advert is started.
    RewardRequests::instance().RequestAdsReward(_shopItemTableData->no(), [this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.expired()) return;
        // Blocks input from the reply until the advert reports back. Each of the three callbacks
        // below has to lift the block, otherwise the player could no longer press anything.
        grantview::SetInputBlocker(true);
        AdManager::ShowRewardedAd(
            [this, alive] {
                // The blocker is shared and outlives this offer, so it is lifted even when the
                // offer itself is gone.
                if (alive.expired()) return grantview::SetInputBlocker(false);
                CallbackWatchingAd();
            },
            [this, alive] {
                if (alive.expired()) return grantview::SetInputBlocker(false);
                CallbackNoMoreAds();
            },
            [] { grantview::SetInputBlocker(false); });
    });
}

void EventShopPack::AdObject::CallbackWatchingAd() {
    grantview::SetInputBlocker(false);
    // The gain effect starts at the offer's own position, or at the zero vector when there is no
    // root.
    GrantTopBarLink::ShowGain::Call(_rootObject ? _rootObject->position() : engine::Vec3{},
                                    GrantTopBarLink::Part::kWinCardCoupon);
}

void EventShopPack::AdObject::CallbackNoMoreAds() {
    grantview::SetInputBlocker(false);
    // A popup with just a Yes button and two empty actions: closing it needs no follow-up here.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                             TableUIString::GetUIString(kNoAdTitleUIString),
                                             TableUIString::GetUIString(kNoAdMessageUIString), {}, {});
}

// ---- The offerwall offer ----

EventShopPack::TapjoyObject::TapjoyObject(engine::GameObject* rootObject) : _rootObject(rootObject) {
    if (!_rootObject) {
        LogMissingOffer("[TempClassName]");
        return;
    }
    _image = FindShopPart<engine::UITexture>(_rootObject, TapjoyImage);
    // Guarded like the advert's button: the lambda tests the weak_ptr before it uses this.
    if ((_button = ButtonOn(_rootObject)))
        _button->onClick.Add([this, alive = std::weak_ptr<bool>(_alive)] {
            if (!alive.expired()) OpenTapjoy();
        });
}

void EventShopPack::TapjoyObject::SetData(std::string texturePath) {
    _texturePath = std::move(texturePath);
    const TapjoyHelper* offerwall = TapjoyHelper::instance();
    // A missing helper counts as not able, so the offer can be filled before the helper exists.
    _isAbleToTapjoy = offerwall && offerwall->isAbleTapjoy();
    SetUI();
}

void EventShopPack::TapjoyObject::SetUI() {
    // With no texture path the root is not switched on here, so the offer keeps whatever
    // visibility it had.
    if (!KROVUtil::HasStringValue(_texturePath)) return;
    grantview::ShowTextureOf(_image, _texturePath);
    grantview::Show(_image, true);
    grantview::Show(_rootObject, true);
}

void EventShopPack::TapjoyObject::OpenTapjoy() {
    // The placement gets a callback that may fire long after the press, hence the second weak_ptr
    // check inside it.
    if (TapjoyHelper* offerwall = TapjoyHelper::instance())
        offerwall->StartPlacement(
            [this, alive = std::weak_ptr<bool>(_alive)] {
                if (!alive.expired()) UpdateCandyDirection();
            },
            TapjoyHelper::DEFAULT_PLACEMENT_NAME);
}

void EventShopPack::TapjoyObject::UpdateCandyDirection() {
    // Starts from the picture rather than the root, with the zero vector as the fallback.
    GrantTopBarLink::ShowGain::Call(_image ? _image->gameObject().position() : engine::Vec3{},
                                    GrantTopBarLink::Part::kCandy);
}

// ---- The pack slot ----

EventShopPack::EventShopPack() = default;
EventShopPack::~EventShopPack() = default;

void EventShopPack::OnInitialize() {
    ShopItemBase::OnInitialize();
    _packageInfoLabel = GetPart<engine::UILabel>(kPackageInfoLabel);
    _limitCountLabel = GetPart<engine::UILabel>(kLimitCountLabel);
    _discountRateLabel = GetPart<engine::UILabel>(kDiscountRateLabel);
    _infoButton = GetPart<engine::GameObject>(kInfoButton);
    _toolTipParent = GetPart<engine::GameObject>(kToolTipParent);
    // Looked up inside _cantBuyObject, not in the slot itself, so that object must already be set
    // when this line runs.
    _limitNoteLabel = FindShopPart<engine::UILabel>(_cantBuyObject, kLabel);
    // The click lambdas hold this reference and test it before each call, rather than trusting a
    // bare this.
    engine::Ref<EventShopPack> self(this);
    if (engine::UIButton* close = ButtonOn(_toolTipParent))
        close->onClick.Add([self] {
            if (self) self->ClosePackDetailToolTip();
        });
    if (engine::UIButton* info = ButtonOn(_infoButton))
        info->onClick.Add([self] {
            if (self) self->InfoButtonClick();
        });
    // Both offers are optional: one without its part is reported and dropped.
    _adObject = std::make_unique<AdObject>(GetPart<engine::GameObject>(kAdObject));
    // From here on a null _adObject means "no such offer", which is why SetItemData tests the
    // pointer before it fills or hides the offer. The offerwall below works the same way.
    if (!_adObject->rootObject()) _adObject.reset();
    _tapjoyObject = std::make_unique<TapjoyObject>(GetPart<engine::GameObject>(kTapjoyObject));
    if (!_tapjoyObject->rootObject()) _tapjoyObject.reset();
}

void EventShopPack::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    // Works on the row held in the member after the base call, not on the parameter.
    if (!_shopItemPackTableData) return;
    const TableShopItemPackData& row = *_shopItemPackTableData;
    // The record may be null; SetUI then counts zero purchases.
    _shopItemPackData = StorageShop::instance().GetEventShopItemPackData(row.no());
    SetSoldOutFlag(_shopItemPackData.get());
    // A slot can be filled again with another row, so each flag goes back to false before the new
    // row is examined. Otherwise an old offer or tier block could carry over.
    _isTapjoyItem = false;
    _isAdItem = false;
    _isTierLimit = false;
    _isEnoughToBuy = false;
    _cantBuyReason.clear();

    if (row.limitTier() != LadderTier::NONE) {
        const auto user = StorageUser::instance().userData();
        // Compares maxTier, not the tier() used for tooltips. Reaching the limit exactly is
        // enough: with a limit value of 5, a player at 4 is blocked and one at 5 is not. Without
        // user data there is no tier block.
        _isTierLimit = user && static_cast<int>(user->maxTier()) < static_cast<int>(row.limitTier());
    }
    // Both totals are emptied before the helper receives them to fill, so nothing from the
    // previous row is left in them. The capacity check afterwards needs the filled values, so the
    // order matters.
    _totalContainWealthInfoDictionary = {};
    _packTotalMaxGold = 0;
    KROVUtil::GetShopItemPackTotalContainWealthInfoDictionary(row, _totalContainWealthInfoDictionary, _packTotalMaxGold);
    _isEnoughToBuy = KROVUtil::IsEnoughCapacityToBuySpecialItem(&row, _totalContainWealthInfoDictionary, _packTotalMaxGold);

    const TableShopItemData* adRow = nullptr;
    const auto& kinds = row.itemInfoList();
    const auto& links = row.shopItemLinkList();
    // Looks for the entry that decides what kind of slot this is. The scan stops at the first
    // buff, offerwall or advert item, so the offerwall and advert flags are never both set.
    for (size_t i = 0; i < links.size(); ++i) {
        // An item box's link is a number in the TableItemBox table, so looking it up as a shop
        // item could hit an unrelated row. Entries beyond the end of the kinds list are treated as
        // shop items.
        if (i < kinds.size() && kinds[i] == ShopItemPackType::ItemBox) continue;
        const TableShopItemData* item = TableShopItem::GetData(links[i]);
        if (!item) continue;
        if (item->wealthType() == WealthType::Buff) {
            BuffDataManager::instance().GetAppliedBuffDataList();
            break;
        }
        if (item->wealthType() == WealthType::Tapjoy) {
            _isTapjoyItem = true;
            break;
        }
        if (item->wealthType() == WealthType::AdPlunderTicket) {
            _isAdItem = true;
            adRow = item;
            break;
        }
    }
    // The two parts are joined with nothing between them, so the route must bring its own
    // separator: "a/" and "b" give "a/b".
    const std::string texturePath = row.shopUIRoute() + row.imagePackName();
    if (_tapjoyObject) {
        // The else branch matters as much as the fill: a slot that showed this offer for an
        // earlier row has to hide it again.
        if (_isTapjoyItem)
            _tapjoyObject->SetData(texturePath);
        else
            grantview::Show(_tapjoyObject->rootObject(), false);
    }
    if (_adObject) {
        if (_isAdItem)
            _adObject->SetData(adRow, texturePath);
        else
            grantview::Show(_adObject->rootObject(), false);
    }
    // The tier reason outranks the capacity reason, so a player who fails both is told about the
    // tier. The default text is chosen when neither applies.
    const int reason = _isTierLimit ? kTierLimitReasonUIString
                                    : (!_isEnoughToBuy ? kCapacityReasonUIString : kDefaultReasonUIString);
    _cantBuyReason = TableUIString::GetUIString(reason);
    // Either condition alone blocks the purchase. The reason text is stored before this call.
    SetItemToCantBuy(_isTierLimit || !_isEnoughToBuy);
}

// Requires a pack row, which it dereferences without a check; SetUI returns early when there is
// none. Links, counts and kinds are parallel lists, matched by index.
std::string EventShopPack::PackageInfoText() const {
    const TableShopItemPackData& row = *_shopItemPackTableData;
    const auto& kinds = row.itemInfoList();
    const auto& links = row.shopItemLinkList();
    const auto& counts = row.shopItemCountList();
    std::vector<std::string> lines;
    for (size_t i = 0; i < links.size(); ++i) {
        // Counts shorter than links would be read past their end, so the loop logs this and stops,
        // keeping the lines built so far.
        if (i >= counts.size()) {
            Debug::Log("[EventShopPack] SetData, shopItemCountList is not enough");
            break;
        }
        // A count of zero or less leaves the entry out of the text altogether.
        if (counts[i] <= 0) continue;
        std::string line;
        // The kind decides which table the link number belongs to: item boxes have their own, the
        // rest are shop items.
        if (i < kinds.size() && kinds[i] == ShopItemPackType::ItemBox) {
            if (const auto* box = TableItemBox::GetData(links[i])) line = box->itemBoxStringText();
        } else if (const auto* item = TableShopItem::GetData(links[i])) {
            line = item->nameText();
        }
        // A single piece shows just its name; any other count is added after " x", so 3 pieces of
        // "Gem" read as "Gem x3".
        if (counts[i] != 1) line += " x" + Util::GetPriceStringFromValue(static_cast<int32_t>(counts[i]));
        lines.push_back(std::move(line));
    }
    std::string text;
    // The comparison includes the constant, so one line more than its value is shown. Were it 4,
    // indexes 0 to 4 would give five lines, and the dots below would appear from the sixth line
    // on. The line break goes in front of each line but the first, so the text never ends in one.
    for (size_t i = 0; i < lines.size() && i <= static_cast<size_t>(PACKAGE_INFO_MAX_LINE); ++i) {
        if (i > 0) text += "\n";
        text += lines[i];
    }
    if (lines.size() > static_cast<size_t>(PACKAGE_INFO_MAX_LINE) + 1) text += "\n. . .";
    return text;
}

void EventShopPack::SetUI() {
    ShopItemBase::SetUI();
    if (!_shopItemPackTableData) return;
    const TableShopItemPackData& row = *_shopItemPackTableData;
    grantview::Show(_wealthValueLabel, !_isTapjoyItem);

    if (_limitNoteLabel) {
        _limitNoteLabel->SetText(_isTierLimit ? FormatShopUIString("[EventShopPack] SetUI,", kTierLimitNoteUIString,
                                                                   {KROVUtil::GetTierName(row.limitTier())})
                                              : std::string());
        // The text is cleared as well as hidden when the tier is fine, so no old tier name stays
        // behind in a reused slot.
        grantview::Show(_limitNoteLabel, _isTierLimit);
    }
    grantview::SetText(_packageInfoLabel, PackageInfoText());

    const bool isBuyable = !_isSoldOut && !_isCantBuy && !_isDisable;
    // A pack that can be bought once has no remaining number worth showing, so the counter needs a
    // repeat count of at least 2.
    const bool isLimitCountShown = isBuyable && !_isTapjoyItem && row.repeatCount() > 1;
    if (_limitCountLabel) {
        if (isLimitCountShown) {
            const int bought = _shopItemPackData ? _shopItemPackData->buyCount() : 0;
            // Shows what is left and the total. With 5 allowed and 2 bought that is 3 and 5; with
            // 6 bought the maximum keeps it at 0 instead of -1.
            _limitCountLabel->SetText(FormatShopUIString("[EventShopPack] SetUI,", kLimitCountUIString,
                                                         {std::max(0, row.repeatCount() - bought), row.repeatCount()}));
        }
        grantview::Show(_limitCountLabel, isLimitCountShown);
    }
    // The explanation text has two roles. When it equals the marker value, the info button opens
    // the detailed pack tooltip; otherwise the text itself is what the plain tooltip shows.
    _isToolTipShowable = row.shopItemExplanationText() == EXPLAIN_TYPE_CHECK_VALUE;
    grantview::Show(_infoButton, isBuyable && KROVUtil::HasStringValue(row.shopItemExplanationText()));
    if (_discountRateLabel) {
        const bool hasDiscount = KROVUtil::HasStringValue(row.discountRateText());
        // The text is set only when there is a discount; without one the label is hidden and its
        // old text doesn't matter.
        if (hasDiscount) _discountRateLabel->SetText(row.discountRateText());
        grantview::Show(_discountRateLabel, hasDiscount);
    }
    // Redrawing may mean a different pack, so a detail tooltip left open for the previous one is
    // closed.
    ClosePackDetailToolTip();
}

void EventShopPack::InfoButtonClick() {
    if (!_shopItemPackTableData) return;
    if (_isToolTipShowable && _toolTipParent) {
        OpenPackDetailInfoToolTip();
        return;
    }
    // The shared tooltip may not exist, in which case the press does nothing.
    if (Tooltip* tooltip = Tooltip::instance()) tooltip->OpenTooltip(_shopItemPackTableData->shopItemExplanationText(), 0);
}

void EventShopPack::OpenPackDetailInfoToolTip() {
    if (!_shopItemPackTableData || !_toolTipParent) return;
    // The tooltip is created on the first opening and kept, so later openings only refill it.
    if (!_boosterPackDetailInfo) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(PACK_DETAIL_TOOLTIP_PATH, _toolTipParent, false);
        _boosterPackDetailInfo = created ? created->GetComponent<BoosterPackDetailInfoTooltip>() : nullptr;
        if (!_boosterPackDetailInfo) return;
    }
    // Shows the first linked item that counts as a pack; later ones are ignored. The parent is
    // activated after the data is set, and it stays hidden when no link qualifies.
    for (int link : _shopItemPackTableData->shopItemLinkList()) {
        const TableShopItemData* item = TableShopItem::GetData(link);
        if (!item || !KROVUtil::IsPack(item->wealthType())) continue;
        _boosterPackDetailInfo->SetData(item->no(), TooltipTier(*item));
        _toolTipParent->SetActive(true);
        return;
    }
}

void EventShopPack::ClosePackDetailToolTip() { grantview::Show(_toolTipParent, false); }
void EventShopPack::DeactivePackageInfoLabel() { grantview::Show(_packageInfoLabel, false); }
void EventShopPack::DeactiveLimitCountLabel() { grantview::Show(_limitCountLabel, false); }

void EventShopPack::SetWealthButtonActive(bool active) {
    grantview::Show(GetPart<engine::GameObject>(kWealthValueLabel), active);
}

// ---- The first-purchase pack ----

namespace {
// A function-local static is created on first use and shared by all first-purchase packs, so there
// is one current tile at a time, not one per pack.
engine::Ref<ProductItemInfo>& CurrentProductItemRef() {
    static engine::Ref<ProductItemInfo> current;
    return current;
}
}  // namespace

ProductItemInfo* EventShopPackFirstPurchase::currentProductItem() { return CurrentProductItemRef().get(); }
// Replaces the earlier tile; passing null clears the choice.
void EventShopPackFirstPurchase::SetCurrentProductItem(ProductItemInfo* item) {
    CurrentProductItemRef() = engine::Ref<ProductItemInfo>(item);
}

EventShopPackFirstPurchase::EventShopPackFirstPurchase() = default;
EventShopPackFirstPurchase::~EventShopPackFirstPurchase() = default;

void EventShopPackFirstPurchase::OnInitialize() {
    EventShopPack::OnInitialize();
    engine::GameObject* parent = GetPart<engine::GameObject>(kProductInfoParent);
    _productInfoParentGrid = parent ? parent->GetComponent<engine::UIGrid>() : nullptr;
    _subImage = GetPart<engine::UITexture>(kSubImage);
    grantview::Show(GetPart<engine::GameObject>(kLastProductInfo), false);
    // The pool calls the first lambda to create a tile under the grid's parent and takes the
    // second as the hook for new tiles. Both may run long after this method, whenever more tiles
    // are needed than exist.
    _productItemInfoList = std::make_unique<DivideManagementObjectPoolingList<ProductItemInfo>>(
        [parent] { return ResourceLoader::CreatePrefab(PRODUCT_ITEM_INFO_PATH, parent, false); },
        [this](ProductItemInfo* item) { NewProductInfoItemAdditionalAction(item); });
}

// Tiles don't copy these actions: their handlers read them from the slot at the moment of the
// click. The events can therefore be set or replaced after the tiles were made.
void EventShopPackFirstPurchase::SetClickEvents(ItemAction itemClick, ItemAction itemToolTipButtonClick) {
    _itemClickAction = std::move(itemClick);
    _itemToolTipClickAction = std::move(itemToolTipButtonClick);
}

void EventShopPackFirstPurchase::NewProductInfoItemAdditionalAction(ProductItemInfo* productItemInfo) {
    if (!productItemInfo) return;
    engine::Ref<EventShopPackFirstPurchase> self(this);
    // Tests both the slot and the action, since a tile can be pressed after the slot is gone or
    // before any action was set.
    productItemInfo->SetOnClick([self](ProductItemInfo* item) {
        if (self && self->_itemClickAction) self->_itemClickAction(item);
    });
    productItemInfo->SetOnTooltipButtonClick([self](ProductItemInfo* item) {
        if (self && self->_itemToolTipClickAction) self->_itemToolTipClickAction(item);
    });
}

void EventShopPackFirstPurchase::SetUI() {
    // The base drawing has to come first because it decides the limit label's visibility itself;
    // hiding the label beforehand would be undone for a pack with purchases left.
    EventShopPack::SetUI();
    SetItemNameActive(false);
    DeactiveLimitCountLabel();
    DeactivePackageInfoLabel();
    SetProductItemUI();
    SetSubImageUI();
}

void EventShopPackFirstPurchase::SetProductItemUI() {
    if (!_productItemInfoList) return;
    // Tiles go back before any of the early returns, so a slot with no record or a bad row ends up
    // empty rather than showing the previous pack's products.
    _productItemInfoList->ReturnAllObjectToInactive();
    if (!shopItemPackData()) return;
    // The row comes from the stored record's table number, not from _shopItemPackTableData, so
    // without a record no products are listed.
    const TableShopItemPackData* row = TableShopItemPack::GetData(shopItemPackData()->tableNo());
    if (!row) return;
    const auto& links = row->shopItemLinkList();
    const auto& counts = row->shopItemCountList();
    // Counts are read by the links' index below with no further check, so lists of different
    // length are refused as a whole.
    if (links.empty() || links.size() != counts.size()) return;
    for (size_t i = 0; i < links.size(); ++i) {
        const TableShopItemData* item = TableShopItem::GetData(links[i]);
        if (!item) continue;
        ProductItemInfo* tile = _productItemInfoList->GetAvaliableObject();
        if (!tile) break;
        tile->SetData(item, counts[i], TooltipTier(*item), ProductItemInfo::DisplayType::FirstPurchase, true);
        NewProductInfoItemAdditionalAction(tile);
        // Pooled tiles may sit anywhere among their siblings. Moving each one to the end as it is
        // filled makes the grid follow the row's order; with 4 children the tile goes to index 3.
        if (engine::GameObject* parent = tile->gameObject().parent())
            tile->gameObject().SetSiblingIndex(parent->childCount() - 1);
    }
    // Runs once after the loop, when the tiles and their order are final.
    if (_productInfoParentGrid) _productInfoParentGrid->Reposition();
}

void EventShopPackFirstPurchase::SetSubImageUI() {
    // Uses the same route as the main picture but a different image name, again joined without a
    // separator.
    if (_shopItemPackTableData)
        grantview::ShowTextureOf(_subImage, _shopItemPackTableData->shopUIRoute() + _shopItemPackTableData->additionalImageName());
}

// Asks the pool for index 0, 1, 2 and so on until it gets null, so two shown tiles give 2. It
// relies on Item returning null past the last one.
int EventShopPackFirstPurchase::shownProductItemCount() const {
    int count = 0;
    if (_productItemInfoList)
        while (_productItemInfoList->Item(count)) ++count;
    return count;
}

}  // namespace krov
