/*
 * Lets the player choose a castle for the middle lane and guardians for the top and bottom lanes,
 * and buy the ones not owned yet. SetData loads each lane's stored choice from StorageUser and
 * fills the lane and purchase lists from pooled items; a click travels from item to lane to popup.
 * It changes only the popup's own record, which UpdateUnSavedDataStateAndUI compares with
 * StorageUser to decide on the save button and on the question asked when closing. Saving and
 * buying continue in callbacks, and both end in SetData again.
 */
#include "cards/placement/PlacementUnitSettingPopup.h"

#include <algorithm>
#include <string>

#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BuildMode.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/CardRequests.h"
#include "rules/Feedback.h"
#include "rules/SpriteNames.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopWealthUIComponent.h"
#include "state/DeckRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableCastleGuardianCostume.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

constexpr int kCastleLockedUIString = 1208;
constexpr int kGuardianLockedUIString = 1209;
constexpr int kUnsavedTitleUIString = 570;
constexpr int kUnsavedMessageUIString = 895;
constexpr int kConfirmUIString = 311;
constexpr int kCancelUIString = 312;

// The list under this key holds, as text, the card numbers that get a new mark. The user number at
// the end keeps users apart.
std::string NewPlacementListKey() {
    return std::string(QVConst::NEW_PLACEMENT_UNIT_LIST) + std::to_string(StorageUser::instance().userNo());
}

// Does nothing while there is no top bar, so callers need not test for one.
void RefreshTopBar(const std::vector<FixedUI::InfoType>& types = {}) {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData(types);
}

template <class T>
T* PlacementPartOf(const engine::GameObject* parent, int no) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), no);
}

// The card's thumbnail, shown only when it exists.
void ShowThumbnail(engine::UITexture* texture, const TableCardData& card) {
    if (!texture) return;
    texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
        card.thumbnailResourceRoute() + card.thumbnailResourceName(), true);
    texture->gameObject().SetActive(texture->mainTexture != nullptr);
}

// The loops that build, load, compare and save the lanes share this array, so they cover the same
// three lanes in the same order.
const LineType kPlacementLanes[] = {LineType::Top, LineType::Middle, LineType::Bottom};

// Puts a scroll view's content back where the layout had it.
void ScrollToOrigin(engine::UIScrollView* view, engine::Vec3 origin) {
    if (!view) return;
    // Momentum is cleared first, or a list that is still gliding would drift off again after the
    // move. With the origin at y 0 and the content at y 120, the relative move is -120.
    view->ResetMomentum();
    view->MoveRelative(origin - view->gameObject().localPosition());
}

}  // namespace

// ---- lane item

void SettingPlacementListItem::Initialize() {
    // Keeps a second call from binding the click again.
    if (_isInitialize) return;
    BindClick(&gameObject(), this, &SettingPlacementListItem::ApplyButtonClick);
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _iconTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kIconTexture));
    _appliedIcon = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kAppliedIcon));
    _newMark = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kNewMark));
    _addStatIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kAddStatIcon));
    _isInitialize = true;
}

void SettingPlacementListItem::SetData(const TableCardData* cardTableData, bool isSelected) {
    _cardTableData = cardTableData;
    _isSelected = isSelected;
    const auto newList = QVPlayerPrefs::GetList(NewPlacementListKey());
    // Read from the stored list here and then kept, so the mark survives the redraws of
    // UpdateSelectedState after the popup has deleted the list.
    _isNewUnit = cardTableData &&
                 std::find(newList.begin(), newList.end(), std::to_string(cardTableData->no())) != newList.end();
    SetUI();
}

void SettingPlacementListItem::SetUI() {
    // Locked until ownership is proved. Both early returns leave it that way, so a click on an
    // item without usable data ends in the lock message and never reaches the lane.
    _isLock = true;
    if (!_cardTableData) return;
    const auto& units = _cardTableData->unitLinkList();
    // Only the first linked unit is looked up, and only to see that it exists.
    if (units.empty() || !TableUnit::GetData(units.front())) {
        Debug::Log("[SettingPlacementListIte] SetUI, unitTableData is null. cardTableNo= " +
                   std::to_string(_cardTableData->no()));
        return;
    }
    _isLock = !StorageUser::instance().HasPlacementUniqueCardData(_cardTableData->no());
    if (auto* icon = _iconTexture.get()) {
        const int size = _cardTableData->unitSummonType() == UnitSummonType::Guardian ? GUARDIAN_SIZE : CASTLE_SIZE;
        icon->SetDimensions(size, size);
        ShowThumbnail(icon, *_cardTableData);
        // The colour is set in both cases because items are reused: one that last showed a locked
        // card would otherwise keep its tint.
        icon->color = _isLock ? LOCK_COLOR : engine::Color::White();
    }
    if (_appliedIcon) _appliedIcon->SetActive(_isSelected);
    if (_newMark) _newMark->SetActive(_isNewUnit);
    gameObject().SetName(_isLock ? std::string(NOT_OWNED_NAME_PREFIX)
                                 : OWNED_NAME_PREFIX + std::to_string(_cardTableData->no()));
    if (auto* stat = _addStatIcon.get()) {
        // Needs a type other than 0 and a positive value; a type of 2 with a value of 0 shows no
        // icon.
        const bool hasStat = static_cast<int>(_cardTableData->unitAddStatType()) != 0 && _cardTableData->unitAddStatValue() > 0;
        stat->gameObject().SetActive(hasStat);
        if (hasStat)
            stat->spriteName = KROVUtil::GetUnitAdditionalStatWithValueSpriteName(_cardTableData->unitAddStatType(),
                                                                                 _cardTableData->unitAddStatValue());
    }
}

// Runs the whole SetUI, so ownership is looked up again along with the applied mark.
void SettingPlacementListItem::UpdateSelectedState(bool isSelected) {
    _isSelected = isSelected;
    SetUI();
}

// The lock is tested first, and a click on the chosen item is dropped because it would change
// nothing. The item does not mark itself: the popup records the choice and answers through
// SelectItemByTableData.
void SettingPlacementListItem::ApplyButtonClick() {
    if (_isLock) {
        ShowLockToastMessage();
        return;
    }
    if (_isSelected) return;
    if (_applyButtonClickAction) _applyButtonClickAction(_cardTableData);
}

void SettingPlacementListItem::ShowLockToastMessage() {
    // Without a card the guardian message is used.
    const bool isCastle = _cardTableData && _cardTableData->unitSummonType() == UnitSummonType::Camp;
    KROVUtil::OnToastMessageAndEffectSound(
        TableUIString::GetUIString(isCastle ? kCastleLockedUIString : kGuardianLockedUIString),
        std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
}

// ---- purchase item

void PlacementUnitPurchaseItem::Initialize() {
    if (_isInitialize) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _unitIcon = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kIcon));
    _nameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kName));
    _purchaseButton = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kPurchaseButton));
    // The price widgets below are children of this button, so it has to be found before they are
    // looked up.
    BindClick(_purchaseButton.get(), this, &PlacementUnitPurchaseItem::OnPurchaseButtonClick);
    _wealthTypeIcon = PlacementPartOf<engine::UISprite>(_purchaseButton.get(), static_cast<int>(PurchaseButtonParts::kWealthType));
    _wealthValueLabel = PlacementPartOf<engine::UILabel>(_purchaseButton.get(), static_cast<int>(PurchaseButtonParts::kWealthValue));
    _cashWealthValueLabel =
        PlacementPartOf<engine::UILabel>(_purchaseButton.get(), static_cast<int>(PurchaseButtonParts::kCashWealthValue));
    _isInitialize = true;
}

void PlacementUnitPurchaseItem::SetData(const TableShopItemPackData* pack, const TableCardData* card,
                                        std::function<void(const TableShopItemPackData*)> purchaseAction) {
    _shopItemPackTableData = pack;
    _cardTableData = card;
    _purchaseAction = std::move(purchaseAction);
    SetUI();
}

void PlacementUnitPurchaseItem::SetUI() {
    if (!_cardTableData) {
        // The item keeps what it showed before when there is no card, and the log line appears
        // only with the reporter on.
        if (buildmode::IsReporterOn()) Debug::Log("[PlacementUnitPurchaseItem] SetUI, _cardTableData is null.");
        return;
    }
    ShowThumbnail(_unitIcon.get(), *_cardTableData);
    if (!_shopItemPackTableData) return;
    if (_nameLabel) _nameLabel->SetText(_shopItemPackTableData->packageNameText());
    const WealthType type = _shopItemPackTableData->wealthType();
    const int value = _shopItemPackTableData->wealthValue();
    // Gold and Candy prices use the icon and the plain number; any other type uses the cash label
    // with text from ShopPriceText. Each widget is switched on or off every time, because a reused
    // item may have shown the other kind of price.
    const bool isGame = type == WealthType::Gold || type == WealthType::Candy;
    if (_wealthTypeIcon) {
        _wealthTypeIcon->gameObject().SetActive(isGame);
        if (isGame) _wealthTypeIcon->spriteName = std::string(QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.at(type));
    }
    if (_wealthValueLabel) {
        _wealthValueLabel->gameObject().SetActive(isGame);
        if (isGame) _wealthValueLabel->SetText(Util::GetPriceStringFromValue(static_cast<int32_t>(value)));
    }
    if (_cashWealthValueLabel) {
        _cashWealthValueLabel->gameObject().SetActive(!isGame);
        if (!isGame) _cashWealthValueLabel->SetText(ShopPriceText(type, value, {}));
    }
}

void PlacementUnitPurchaseItem::OnPurchaseButtonClick() {
    if (_purchaseAction) _purchaseAction(_shopItemPackTableData);
}

// ---- lane

using Part = PlacementUnitSettingPopup::SettingPlacementPart;

// The scroll view is child 1 of the lane's root, and the grid is child 1 of the scroll view. The
// position is stored here, before the player can scroll, because SetScrollToTop later returns to
// it.
Part::SettingPlacementPart(engine::GameObject* root) : _rootObject(root) {
    engine::GameObject* scroll = PlacementPartOf<engine::GameObject>(root, 1);
    if (scroll) {
        _placementListItemScrollView = scroll->GetComponent<engine::UIScrollView>();
        _scrollOrigin = scroll->localPosition();
    }
    _placementListItemGrid = PlacementPartOf<engine::UIGrid>(scroll, 1);
}

void Part::SetData(LineType lineType, const TableCardData* currentSettingCardTableData,
                   const TableCustomDataManager::CostumeData::Cards* openedCardTableDataList) {
    // Hiding every item returns it to the pool. With five items from an earlier call and three
    // cards now, three are switched on again and two stay hidden; none is destroyed.
    for (auto& item : _placementListItems)
        if (item) item->gameObject().SetActive(false);
    _currentLineType = lineType;
    if (openedCardTableDataList)
        for (const TableCardData* card : *openedCardTableDataList) {
            SettingPlacementListItem* item = GetSettingPlacementListItem();
            // If no item can be had for this card, the remaining cards are not tried either.
            if (!item) break;
            // Has to happen before the next pass, since GetSettingPlacementListItem takes an
            // inactive item as free and would hand this one out again.
            item->gameObject().SetActive(true);
            // Compares card numbers, not pointers. Without a current choice no item is selected.
            item->SetData(card, currentSettingCardTableData && card && card->no() == currentSettingCardTableData->no());
        }
    if (_placementListItemGrid) _placementListItemGrid->Reposition();
}

// Reuses a free item before it creates one. Free is judged by activeInHierarchy, so the lane's
// parents must be active while the lane is filled: under an inactive parent, an item switched on a
// moment ago still counts as free.
SettingPlacementListItem* Part::GetSettingPlacementListItem() {
    for (auto& item : _placementListItems)
        if (item && !item->gameObject().activeInHierarchy()) return item.get();
    engine::GameObject* created = ResourceLoader::CreatePrefab(
        PlacementUnitSettingPopup::SETTING_PLACEMENT_LIST_ITEM, _placementListItemGrid ? &_placementListItemGrid->gameObject() : nullptr,
        false);
    auto* item = created ? created->GetComponent<SettingPlacementListItem>() : nullptr;
    if (!item) return nullptr;
    // The lambda holds the lane by plain pointer, so the lane has to live as long as its items can
    // be clicked.
    item->SetApplyButtonClickAction([this](const TableCardData* card) { ApplyButtonAction(card); });
    item->Initialize();
    _placementListItems.emplace_back(item);
    return item;
}

void Part::SetScrollToTop() {
    ScrollToOrigin(_placementListItemScrollView.get(), _scrollOrigin);
}

// Touches only items that are switched on; hidden ones get their state from SetData when they are
// used again. A null card clears the mark on all shown items.
void Part::SelectItemByTableData(const TableCardData* cardTableData) {
    for (auto& item : _placementListItems)
        if (item && item->gameObject().activeSelf())
            item->UpdateSelectedState(cardTableData && item->cardTableData() &&
                                      item->cardTableData()->no() == cardTableData->no());
}

// Adds the lane to the click. The top and bottom lanes list the same guardians, so the card alone
// would not tell the popup where it belongs.
void Part::ApplyButtonAction(const TableCardData* cardTableData) {
    if (_applyButtonAction) _applyButtonAction(_currentLineType, cardTableData);
}

// ---- popup

void PlacementUnitSettingPopup::OnInitialize() {
    // The lane callbacks capture this Ref and test it when they run, because the popup may be gone
    // by then.
    engine::Ref<PlacementUnitSettingPopup> self(this);
    for (LineType lane : kPlacementLanes) {
        // The LineType value is also the Parts number of the lane's root object, so the two enums
        // must agree for these three lanes.
        auto lanePart = std::make_shared<SettingPlacementPart>(GetPart<engine::GameObject>(static_cast<Parts>(lane)));
        lanePart->SetApplyButtonAction([self](LineType lineType, const TableCardData* card) {
            if (auto* live = self.get()) live->TemporarySettingButtonClick(lineType, card);
        });
        _settingPlacementPartDictionary[lane] = std::move(lanePart);
    }
    _purchaseTab = GetPart<engine::GameObject>(Parts::kPurchaseTab);
    const auto tabParts = TREE::GetChildList<engine::GameObject>(_purchaseTab.get());
    if (auto* scroll = PartOf<engine::GameObject>(tabParts, static_cast<int>(PurchaseTabParts::kScrollView))) {
        _purchaseItemScrollView = scroll->GetComponent<engine::UIScrollView>();
        _purchaseScrollOrigin = scroll->localPosition();
        _purchaseCastleItemGrid = PlacementPartOf<engine::UIGrid>(scroll, static_cast<int>(PurchaseGrids::kCastle));
        _purchaseGuardianItemGrid = PlacementPartOf<engine::UIGrid>(scroll, static_cast<int>(PurchaseGrids::kGuardian));
    }
    _castleTabButton = PartOf<engine::GameObject>(tabParts, static_cast<int>(PurchaseTabParts::kCastleTabButton));
    _guardianTabButton = PartOf<engine::GameObject>(tabParts, static_cast<int>(PurchaseTabParts::kGuardianTabButton));
    BindClick(_castleTabButton.get(), this, &PlacementUnitSettingPopup::CastleTabButtonClick);
    BindClick(_guardianTabButton.get(), this, &PlacementUnitSettingPopup::GuardianTabButtonClick);
    _saveSettingButton = GetPart<engine::GameObject>(Parts::kSaveSettingButton);
    // Stays hidden until UpdateUnSavedDataStateAndUI finds a lane that differs from the stored
    // one.
    if (_saveSettingButton) _saveSettingButton->SetActive(false);
    BindClick(_saveSettingButton.get(), this, &PlacementUnitSettingPopup::SaveButtonClickAction);
    _noPurchaseItemParent = GetPart<engine::GameObject>(Parts::kNoPurchaseItemUIParts);
    _noCastleItem = PlacementPartOf<engine::GameObject>(_noPurchaseItemParent.get(), static_cast<int>(NoPurchaseItemParts::kCastle));
    _noGuardianItem =
        PlacementPartOf<engine::GameObject>(_noPurchaseItemParent.get(), static_cast<int>(NoPurchaseItemParts::kGuardian));
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    // Looked up once and kept. When it is null, SetData hands null lists to the lanes and they
    // show no items.
    _costumeCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CostumeData>(
        TableCustomDataManager::TableCustomDataType::kCostumeData);
    if (_purchaseTab) _purchaseTab->SetActive(false);
    if (_noPurchaseItemParent) _noPurchaseItemParent->SetActive(false);
}

PlacementUnitSettingPopup::SettingPlacementPart* PlacementUnitSettingPopup::part(LineType lineType) {
    auto found = _settingPlacementPartDictionary.find(lineType);
    return found == _settingPlacementPartDictionary.end() ? nullptr : found->second.get();
}

// Null covers both a lane without an entry and an entry that holds no record, so callers need a
// single test for no choice.
const PlacementDeckSlotData* PlacementUnitSettingPopup::currentChoice(LineType lineType) const {
    auto found = _currentPlacementDeckSlotDataDictionary.find(lineType);
    return found == _currentPlacementDeckSlotDataDictionary.end() ? nullptr : found->second.get();
}

void PlacementUnitSettingPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Has to run before the key is deleted, because the items read the new list in their SetData.
    // In the reverse order no item would get its mark.
    SetData(true);
    QVPlayerPrefs::DeleteKey(NewPlacementListKey());
    RefreshTopBar();
}

void PlacementUnitSettingPopup::SetData(bool isOpenSet) {
    const TableCustomDataManager::CostumeData::Cards* castles =
        _costumeCustomTableData ? _costumeCustomTableData->GetCostumeCardTableDataListByUnitSummonType(UnitSummonType::Camp)
                                : nullptr;
    const TableCustomDataManager::CostumeData::Cards* guardians =
        _costumeCustomTableData
            ? _costumeCustomTableData->GetCostumeCardTableDataListByUnitSummonType(UnitSummonType::Guardian)
            : nullptr;
    for (LineType lane : kPlacementLanes) {
        // A lane the server never set has no choice: nothing is marked and nothing can match it.
        auto saved = StorageUser::instance().GetCurrentPlacementDeckSlotDataByLineType(lane);
        // Replaces any choice that is not saved yet, so a reload after a purchase also goes back
        // to the stored lanes.
        _currentPlacementDeckSlotDataDictionary[lane] = saved;
        SettingPlacementPart* lanePart = part(lane);
        if (!lanePart) continue;
        // The middle lane offers castles and the other two offer guardians.
        lanePart->SetData(lane, saved ? saved->cardTableData() : nullptr, lane == LineType::Middle ? castles : guardians);
        // Only opening the popup resets the scroll position; a reload after saving or buying
        // leaves the player's place in the list.
        if (isOpenSet) lanePart->SetScrollToTop();
    }
    SetPlacementUnitPurchaseItemList();
    UpdateUnSavedDataStateAndUI();
}

void PlacementUnitSettingPopup::TemporarySettingButtonClick(LineType lineType, const TableCardData* cardTableData) {
    if (!cardTableData || (lineType != LineType::Top && lineType != LineType::Middle && lineType != LineType::Bottom))
        return;
    // Puts a new record in the map and leaves the one received from StorageUser untouched. Editing
    // that record in place could change the stored side of the comparison too, and the difference
    // would go unnoticed.
    _currentPlacementDeckSlotDataDictionary[lineType] = std::make_shared<PlacementDeckSlotData>(
        StorageUser::instance().userNo(), lineType, cardTableData->unitSummonType(), cardTableData->no());
    if (SettingPlacementPart* lanePart = part(lineType)) lanePart->SelectItemByTableData(cardTableData);
    UpdateUnSavedDataStateAndUI();
}

// Compares field by field because a click creates a new record each time. With card 501 stored,
// choosing 502 and then 501 again gives equal records, and the save button disappears. Two missing
// records are the same; one missing record is a change.
bool PlacementUnitSettingPopup::IsSamePlacementDeckSlotData(const PlacementDeckSlotData* a,
                                                            const PlacementDeckSlotData* b) {
    if (!a || !b) return a == b;
    return a->userNo() == b->userNo() && a->lineType() == b->lineType() && a->unitSummonType() == b->unitSummonType() &&
           a->tableNo() == b->tableNo();
}

void PlacementUnitSettingPopup::UpdateUnSavedDataStateAndUI() {
    // Worked out afresh on each call, so taking back a change clears the flag. One differing lane
    // is enough to set it, and ClosePopup relies on the result.
    _hasUnSavedData = false;
    for (LineType lane : kPlacementLanes) {
        auto saved = StorageUser::instance().GetCurrentPlacementDeckSlotDataByLineType(lane);
        if (!IsSamePlacementDeckSlotData(currentChoice(lane), saved.get())) _hasUnSavedData = true;
    }
    if (_saveSettingButton) _saveSettingButton->SetActive(_hasUnSavedData);
}

void PlacementUnitSettingPopup::SaveButtonClickAction() {
    std::vector<CardRequests::LineDeckSlotData> lanes;
    // All lanes with a choice are sent, changed or not. A lane without one is left out.
    for (LineType lane : kPlacementLanes)
        if (const PlacementDeckSlotData* choice = currentChoice(lane)) lanes.emplace_back(*choice);
    engine::Ref<PlacementUnitSettingPopup> self(this);
    CardRequests::instance().RequestCardUniqueEquip(std::move(lanes), [self] {
        auto* live = self.get();
        if (!live) return;
        // Loads the lanes from StorageUser again. The save button goes away only if StorageUser
        // already holds the new choices when this callback runs.
        live->SetData(false);
        // Called after the reload, so the listener finds the popup already showing the stored
        // state.
        if (live->_onCardUniqueDataUpdateAction) live->_onCardUniqueDataUpdateAction();
    });
}

// Closes at once when nothing is unsaved; otherwise it asks first, and only the confirm button
// leads to OnClosePopup.
void PlacementUnitSettingPopup::ClosePopup() {
    if (!_hasUnSavedData) {
        OnClosePopup();
        return;
    }
    engine::Ref<PlacementUnitSettingPopup> self(this);
    // No action is passed for the cancel button, so this popup stays open with its choices.
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kUnsavedTitleUIString),
        TableUIString::GetUIString(kUnsavedMessageUIString), TableUIString::GetUIString(kConfirmUIString),
        [self] {
            if (auto* live = self.get()) live->OnClosePopup();
        },
        TableUIString::GetUIString(kCancelUIString));
}

void PlacementUnitSettingPopup::OnClosePopup() {
    RefreshTopBar({FixedUI::InfoType::kUserInfo});
    // Names PopupBase on purpose: this class's own ClosePopup would find the unsaved flag still
    // set and ask again.
    PopupBase::ClosePopup();
}

// ---- purchase tab

void PlacementUnitSettingPopup::SetAllPlacementUnitPurchaseItemActive(bool isActive) {
    for (auto* list : {&_purchaseCastleItemList, &_purchaseGuardianItemList})
        for (auto& item : *list)
            if (item) item->gameObject().SetActive(isActive);
}

// Takes an inactive item from the list of the given type or creates one in that type's grid. The
// item comes back without being switched on, so the caller has to activate it before asking for
// the next.
PlacementUnitPurchaseItem* PlacementUnitSettingPopup::GetPlacementUnitPurchaseItem(UnitSummonType unitSummonType) {
    std::vector<engine::Ref<PlacementUnitPurchaseItem>>* list = nullptr;
    engine::UIGrid* grid = nullptr;
    if (unitSummonType == UnitSummonType::Guardian) {
        list = &_purchaseGuardianItemList;
        grid = _purchaseGuardianItemGrid.get();
    } else if (unitSummonType == UnitSummonType::Camp) {
        list = &_purchaseCastleItemList;
        grid = _purchaseCastleItemGrid.get();
    } else {
        // Other unit types have neither list nor grid; the caller skips the card.
        return nullptr;
    }
    // Tests activeSelf because the grid of the tab not shown is itself inactive. Judged by
    // activeInHierarchy, all its items would look free, and one item would be handed out for card
    // after card.
    for (auto& item : *list)
        if (item && !item->gameObject().activeSelf()) return item.get();
    engine::GameObject* created =
        ResourceLoader::CreatePrefab(PURCHASE_PLACEMENT_LIST_ITEM, grid ? &grid->gameObject() : nullptr, false);
    auto* item = created ? created->GetComponent<PlacementUnitPurchaseItem>() : nullptr;
    if (!item) return nullptr;
    item->Initialize();
    list->emplace_back(item);
    return item;
}

void PlacementUnitSettingPopup::SetPlacementUnitPurchaseItemList() {
    SetAllPlacementUnitPurchaseItemActive(false);
    engine::Ref<PlacementUnitSettingPopup> self(this);
    // Follows each costume row to a card: a row with shopItemLink 30 leads to pack 30, whose first
    // item link, say 12, leads to shop item 12, whose wealthValue is the card number. A row is
    // skipped when a step finds nothing or the first item is not of type CastleGuardian. Further
    // items in a pack are not looked at.
    for (const auto& [no, row] : TableCastleGuardianCostume::GetSheet()) {
        // A link of 0 is accepted; only negative links are skipped.
        if (row->costumeUseType() < 1 || row->shopItemLink() < 0) continue;
        const TableShopItemPackData* pack = TableShopItemPack::GetData(row->shopItemLink());
        if (!pack || pack->shopItemLinkList().empty() || pack->shopItemCountList().empty()) continue;
        if (pack->shopItemCountList().front() < 1) {
            Debug::Log("[PlacementUnitSettingPopup] SetPlacementUnitPurchaseItemList, shopItemCount <= 0. "
                       "shopItemPackTableNo= " + std::to_string(pack->no()));
            continue;
        }
        const TableShopItemData* item = TableShopItem::GetData(pack->shopItemLinkList().front());
        if (!item || item->wealthType() != WealthType::CastleGuardian) continue;
        const TableCardData* card = TableCard::GetData(item->wealthValue());
        // Owned units are left out, so a bought one drops off this list at the next rebuild.
        if (!card || StorageUser::instance().HasPlacementUniqueCardData(card->no())) continue;
        PlacementUnitPurchaseItem* shown = GetPlacementUnitPurchaseItem(card->unitSummonType());
        if (!shown) continue;
        shown->SetData(pack, card, [self](const TableShopItemPackData* bought) {
            if (auto* live = self.get()) live->PurchasePlacementUnitItem(bought);
        });
        // Marks the item as taken; without this the next card would get the same item and
        // overwrite it.
        shown->gameObject().SetActive(true);
    }
    // Every rebuild goes back to the castle tab, including the ones after saving or buying.
    ShowPurchaseTab(true);
}

// Shows one grid and only the button that leads to the other: with the castles open, the castle
// button is hidden and the guardian button is visible.
void PlacementUnitSettingPopup::ShowPurchaseTab(bool isCastle) {
    _isCastleTab = isCastle;
    if (_purchaseCastleItemGrid) _purchaseCastleItemGrid->gameObject().SetActive(isCastle);
    if (_purchaseGuardianItemGrid) _purchaseGuardianItemGrid->gameObject().SetActive(!isCastle);
    if (_castleTabButton) _castleTabButton->SetActive(!isCastle);
    if (_guardianTabButton) _guardianTabButton->SetActive(isCastle);
    for (auto* grid : {_purchaseCastleItemGrid.get(), _purchaseGuardianItemGrid.get()})
        if (grid) grid->Reposition();
    ScrollToOrigin(_purchaseItemScrollView.get(), _purchaseScrollOrigin);
    const auto& shown = purchaseItems(isCastle);
    // Hidden items left in the pool do not count. none_of is true for an empty list, so a type
    // that never had an item gets the notice as well.
    const bool none = std::none_of(shown.begin(), shown.end(), [](const auto& item) { return item && item->gameObject().activeSelf(); });
    if (_noPurchaseItemParent) _noPurchaseItemParent->SetActive(none);
    // These two only pick the wording. They sit under _noPurchaseItemParent, which decides whether
    // either can be seen.
    if (_noCastleItem) _noCastleItem->SetActive(isCastle);
    if (_noGuardianItem) _noGuardianItem->SetActive(!isCastle);
}

void PlacementUnitSettingPopup::PurchasePlacementUnitItem(const TableShopItemPackData* pack) {
    OpenPurchasePopup(pack);
    // Runs right after the buy popup is requested, whether or not the player goes on to buy.
    if (_onPurchasePopupOpenAction) _onPurchasePopupOpenAction();
}

void PlacementUnitSettingPopup::OpenPurchasePopup(const TableShopItemPackData* pack) {
    engine::Ref<PlacementUnitSettingPopup> self(this);
    SpecialPackPurchase::OpenBuyPopup(pack, [self](const ShopBuyItemData& item, bool isSpecialPackage) {
        if (auto* live = self.get()) live->ShopBuyPackagePopupBuyButtonAction(item, isSpecialPackage);
    });
}

// Starts a chain in which each step begins in the callback of the one before: the request, the
// display of what was bought, PurchaseSuccess with its reveal, and last ReloadAfterPurchase.
void PlacementUnitSettingPopup::ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool) {
    engine::Ref<PlacementUnitSettingPopup> self(this);
    // The reply handler captures shopBuyItemData by value, because the parameter is a reference
    // and its object may no longer exist when the reply comes.
    SpecialPackPurchase::RequestBuy(
        shopBuyItemData,
        [self](int no) {
            if (auto* live = self.get()) live->SetShopDisableItem(no);
        },
        [self, shopBuyItemData](const SpecialPackPurchase::ProductList& products,
                                const SpecialPackPurchase::ProductList& productsFromPack) {
            // Ends the chain when the popup is gone: neither the display nor the steps behind it
            // run.
            if (!self.get()) return;
            SpecialPackPurchase::ShowBought(
                shopBuyItemData, products, productsFromPack,
                [self](int no, const SpecialPackPurchase::ProductList& granted,
                       const SpecialPackPurchase::ProductList& grantedFromPack) {
                    if (auto* live = self.get()) live->PurchaseSuccess(no, granted, grantedFromPack);
                });
        });
}

void PlacementUnitSettingPopup::SetShopDisableItem(int shopItemPackTableNo) {
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
}

void PlacementUnitSettingPopup::PurchaseSuccess(int shopItemPackTableNo, const SpecialPackPurchase::ProductList& products,
                                                const SpecialPackPurchase::ProductList& productsFromPack) {
    engine::Ref<PlacementUnitSettingPopup> self(this);
    // The reload is handed over as a callback, so the lists stay as they are until Reveal calls
    // it.
    SpecialPackPurchase::Reveal(_productDirectingComponent.get(), shopItemPackTableNo, products, productsFromPack, [self] {
        if (auto* live = self.get()) live->ReloadAfterPurchase();
    });
}

void PlacementUnitSettingPopup::ReloadAfterPurchase() {
    RefreshTopBar();
    // Comes before the delete for the same reason as in OpenPopup: card numbers in the new list at
    // this moment still get their mark. The bought unit appears unlocked in its lane once
    // StorageUser reports it as owned.
    SetData(false);
    QVPlayerPrefs::DeleteKey(NewPlacementListKey());
}

}  // namespace krov
