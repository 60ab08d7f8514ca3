/*
 * Lets the player put together an emblem from five parts, each with a paged grid of offers from
 * the logo table. OnInitialize wires the buttons and caches the offers; OpenPopup resets the
 * kingdom, callbacks, pages and choices, so SetData and the callback setters have to follow it.
 * Clicks change one part's page or chosen table number, and the drawing methods rebuild buttons
 * and preview from that state. A set _kingdomData switches from free parts to owned or bought
 * ones. Results leave through the two callbacks.
 */
#include "kingdom/marks/KingdomMarkSettingPopup.h"

#include <algorithm>

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "framework/Util.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/Feedback.h"
#include "state/KingdomData.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/MultiPurpose.h"
#include "widgets/WealthInfoBar.h"

namespace krov {

namespace {

constexpr int kLevelLimitString = 432;
constexpr int kMarkBuyString = 389;
constexpr int kNotFreeString = 390;
constexpr int kLevelTooLowString = 391;
constexpr float kMarkToastSeconds = 2.0f;
// The order matters: two SetData overloads pair their five numbers with this array by index,
// pattern at 0 and border at 4. Their loops run to a fixed 5, so a new part needs changes there as
// well.
constexpr LogoType kMarkTypes[] = {LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol, LogoType::SymbolColor,
                                   LogoType::Border};
const engine::Color kMarkGrey{0.5f, 0.5f, 0.5f, 1.0f};

std::string MarkUI(int no, int argument) {
    return TextFormat::Format(UpperServices::UIString(no), {argument}, TextFormat::MissingArgument::Empty);
}

void MarkRefusal(const std::string& text) {
    KROVUtil::OnToastMessageAndEffectSound(text, "Sound/Se/", "failure_sound", kMarkToastSeconds, 0, 0);
}

// Both conditions must hold: type NONE with value 0 is free, but type NONE with value 5, or
// another type with value 0, is not.
bool IsFree(const TableKingdomLogo::KingdomLogoUnitData& offer) {
    return offer.wealthType == WealthType::NONE && offer.wealthValue < 1;
}

// Gives all three button states one colour, so that hovering or pressing does not bring back
// another. A null button is accepted, which lets SetSettingListUI pass its page buttons unchecked.
void PaintButton(engine::UIButton* button, engine::Color color) {
    if (!button) return;
    button->defaultColor = color;
    button->hoverColor = color;
    button->pressedColor = color;
    if (auto* widget = button->gameObject().GetComponent<engine::UIWidget>()) widget->color = color;
}

}  // namespace

// ---- SettingItem

KingdomMarkSettingPopup::SettingItem::SettingItem(engine::GameObject& root) : _root(&root) {
    _button = root.GetComponent<engine::UIButton>();
    auto parts = TREE::GetChildList<engine::GameObject>(&root);
    _label = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kLabel));
    _lock = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kLock));
    // The handler keeps the raw this pointer, so an item must stay at one address while its button
    // can fire. OnInitialize creates items with make_shared for the list, which then moves only
    // pointers as it grows.
    if (_button) _button->onClick.Add([this] { ButtonClick(); });
}

void KingdomMarkSettingPopup::SettingItem::SetActive(bool active) { _root->SetActive(active); }
void KingdomMarkSettingPopup::SettingItem::SetText(const std::string& text) {
    if (_label) _label->SetText(text);
}
void KingdomMarkSettingPopup::SettingItem::SetButtonSprite(const std::string& spriteName) {
    if (_button) _button->SetStateSprites(spriteName, _button->hoverSprite, _button->pressedSprite);
}
void KingdomMarkSettingPopup::SettingItem::SetColor(engine::Color color) { PaintButton(_button, color); }
void KingdomMarkSettingPopup::SettingItem::SetLock(bool locked) {
    if (_lock) _lock->SetActive(locked);
}
void KingdomMarkSettingPopup::SettingItem::SetData(int type, int value) {
    _type = type;
    _value = value;
}
void KingdomMarkSettingPopup::SettingItem::ButtonClick() {
    if (_clickAction) _clickAction(_type, _value);
}

// ---- the popup

void KingdomMarkSettingPopup::OnInitialize() {
    engine::Ref<KingdomMarkSettingPopup> self(this);
    for (auto& [number, listObject] : TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kMarkSettingListParent))) {
        // The child's number becomes the LogoType key, so the layout's numbering has to agree with
        // that enum.
        const auto type = static_cast<LogoType>(number);
        auto parts = TREE::GetChildList<engine::GameObject>(listObject);
        KingdomMarkSettingListPart& list = _lists[type];
        list.valueLabel = PartOf<engine::UILabel>(parts, static_cast<int>(MarkSettingListParts::kValueLabel));
        list.grid = PartOf<engine::GameObject>(parts, static_cast<int>(MarkSettingListParts::kGrid));
        list.leftButton = PartOf<engine::UIButton>(parts, static_cast<int>(MarkSettingListParts::kLeftButton));
        list.rightButton = PartOf<engine::UIButton>(parts, static_cast<int>(MarkSettingListParts::kRightButton));
        list.selectEffect = PartOf<engine::GameObject>(parts, static_cast<int>(MarkSettingListParts::kSelectEffect));
        int value = 0;
        if (list.grid)
            for (engine::GameObject* child : list.grid->children()) {
                auto item = std::make_shared<SettingItem>(*child);
                // Counts the grid's children from 0, so the fourth button holds 3.
                // SettingItemClick adds this to the start of the page, so it must match the item's
                // index in settingItemList.
                item->SetData(number, value++);
                item->SetButtonClickAction([self](int itemType, int itemValue) {
                    if (self) self->SettingItemClick(itemType, itemValue);
                });
                list.settingItemList.push_back(std::move(item));
            }
        auto page = [self, number](int delta) {
            return [self, number, delta] {
                if (self) self->PageButtonClick(number, delta);
            };
        };
        if (list.leftButton) list.leftButton->onClick.Add(page(-1));
        if (list.rightButton) list.rightButton->onClick.Add(page(1));
    }
    auto preview = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kMarkPreviewParent));
    if (auto* parent = PartOf<engine::GameObject>(preview, static_cast<int>(MarkPreviewParts::kMarkParent)))
        _preview = parent->GetComponentInChildren<KingdomMarkItem>(true);
    if (auto* bar = GetPart<engine::GameObject>(Parts::kKingdomPointInfoBar)) {
        _pointBar = bar->GetComponentInChildren<WealthInfoBar>(true);
        if (_pointBar) _pointBar->Initialize();
    }
    if (auto* ok = GetPart<engine::GameObject>(Parts::kOkButton))
        if (auto* button = ok->GetComponentInChildren<engine::UIButton>(true))
            button->onClick.Add([self] {
                if (self) self->OkButtonClick();
            });
    // The order of these cached lists decides which page and button an offer lands on.
    for (LogoType type : kMarkTypes)
        _kingdomLogoUnitDataListDictionary[type] = TableKingdomLogo::GetKingdomLogoUnitDataListByLogoType(type);
    _isInitialized = true;
}

void KingdomMarkSettingPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // No kingdom means founding mode, so the SetData overloads that take only table numbers work
    // in that mode right after opening.
    _kingdomData = nullptr;
    _markTableNoDataAction = nullptr;
    _markBuyAction = nullptr;
    for (LogoType type : kMarkTypes) {
        _kingdomMarkSettingListCurrentPageIndexDictionary[type] = 0;
        // Creating the entry counts too: SetSettingListUI and SettingItemClick ignore a type that
        // has none in this map.
        _kingdomMarkSettingCurrentTableNoDictionary[type] = 0;
    }
}

void KingdomMarkSettingPopup::SetData(std::shared_ptr<KingdomData> kingdomData) {
    _kingdomData = std::move(kingdomData);
    // Held in a local so that the raw pointer stays valid during the call. A null kingdom gives a
    // null dictionary, which the next overload treats as five missing parts.
    auto current = _kingdomData ? _kingdomData->GetKingdomCurrentMarkTableNoDictionary() : nullptr;
    SetData(current.get());
}

void KingdomMarkSettingPopup::SetData(const MarkTableNoDictionary* kingdomMarkTableNoDictionary) {
    int tableNos[5] = {};
    for (size_t i = 0; i < 5; ++i) {
        const int* found = kingdomMarkTableNoDictionary ? kingdomMarkTableNoDictionary->Find(kMarkTypes[i]) : nullptr;
        if (found) tableNos[i] = *found;
        else Debug::LogError("[KingdomMarkSettingPopup] SetData, kingdomMarkTableNoDictionary not contain LogoType." + EnumName(kMarkTypes[i]));
    }
    SetData(tableNos[0], tableNos[1], tableNos[2], tableNos[3], tableNos[4]);
}

void KingdomMarkSettingPopup::SetData(int patternIndex, int patternColorIndex, int symbolIndex, int symbolColorIndex,
                                      int frameIndex) {
    const int tableNos[5] = {patternIndex, patternColorIndex, symbolIndex, symbolColorIndex, frameIndex};
    for (size_t i = 0; i < 5; ++i) {
        // A number the table does not know for this type is logged and leaves the earlier choice,
        // 0 just after opening. The other parts still take effect.
        if (TableKingdomLogo::GetKingdomLogoUnitDataByTableNoAndLogoType(tableNos[i], kMarkTypes[i]))
            _kingdomMarkSettingCurrentTableNoDictionary[kMarkTypes[i]] = tableNos[i];
        else
            Debug::LogErrorWithAdditionalData("[KingdomMarkSettingPopup] SetKingdomMarkSettingCurrentIndex, tempKingdomUnitData == null. logoType= " +
                                                  EnumName(kMarkTypes[i]) + ", tableNo= ",
                                              std::to_string(tableNos[i]));
    }
    SetPointBar(false);
    SetAllSettingListUI(false);
    SetPreview();
}

// Pages and choices are kept, so the player stays on the same page after buying. The preview shows
// only the choice, which has not changed, and is left alone.
void KingdomMarkSettingPopup::RefreshUI() {
    if (!_isInitialized) return;
    SetPointBar(true);
    SetAllSettingListUI(true);
}

void KingdomMarkSettingPopup::SetPointBar(bool isAnimated) {
    if (auto* bar = GetPart<engine::GameObject>(Parts::kKingdomPointInfoBar)) bar->SetActive(_kingdomData != nullptr);
    if (!_pointBar || !_kingdomData) return;
    const uint64_t points = _kingdomData->GetKingdomWealthQuantity(WealthType::KingdomPoint);
    if (isAnimated) _pointBar->UpdateDataWithDirection(points, 0);
    else _pointBar->SetData(points, 0);
}

void KingdomMarkSettingPopup::SetAllSettingListUI(bool) {
    for (LogoType type : kMarkTypes) SetSettingListUI(type);
}

const KingdomMarkSettingPopup::Offers& KingdomMarkSettingPopup::OffersOf(LogoType type) const {
    // Static because the method returns a reference, which must outlive the call.
    static const Offers none;
    auto found = _kingdomLogoUnitDataListDictionary.find(type);
    return found == _kingdomLogoUnitDataListDictionary.end() ? none : found->second;
}

// Founding counts as level 1, so an offer with a limit of 2 stays locked then even if it is free.
int KingdomMarkSettingPopup::KingdomLevel() const { return _kingdomData ? _kingdomData->kingdomLevel() : 1; }

bool KingdomMarkSettingPopup::Owns(const TableKingdomLogo::KingdomLogoUnitData& offer) const {
    return _kingdomData && _kingdomData->HasMark(offer.logoType, offer.tableNo);
}

// Rounds up: 23 offers on 10 buttons give (23 + 10 - 1) / 10 = 3 pages, 20 offers give 2 and none
// give 0. The early return for a list without buttons avoids dividing by zero.
int KingdomMarkSettingPopup::pageCount(LogoType type) const {
    auto list = _lists.find(type);
    const size_t size = list == _lists.end() ? 0 : list->second.settingItemList.size();
    if (size == 0) return 0;
    return static_cast<int>((OffersOf(type).size() + size - 1) / size);
}

int KingdomMarkSettingPopup::currentPage(LogoType type) const {
    auto found = _kingdomMarkSettingListCurrentPageIndexDictionary.find(type);
    return found == _kingdomMarkSettingListCurrentPageIndexDictionary.end() ? 0 : found->second;
}

int KingdomMarkSettingPopup::chosenTableNo(LogoType type) const {
    auto found = _kingdomMarkSettingCurrentTableNoDictionary.find(type);
    return found == _kingdomMarkSettingCurrentTableNoDictionary.end() ? 0 : found->second;
}

const std::vector<std::shared_ptr<KingdomMarkSettingPopup::SettingItem>>* KingdomMarkSettingPopup::settingItems(LogoType type) const {
    auto list = _lists.find(type);
    return list == _lists.end() ? nullptr : &list->second.settingItemList;
}

void KingdomMarkSettingPopup::SetSettingListUI(LogoType type) {
    auto list = _lists.find(type);
    if (list == _lists.end() || !_kingdomMarkSettingCurrentTableNoDictionary.count(type)) return;
    const Offers& offers = OffersOf(type);
    // The label shows owned out of offered, such as 4/23. When founding, the free offers are
    // counted instead, whatever their level limit.
    size_t owned = 0;
    if (_kingdomData) {
        const auto* held = _kingdomData->kingdomMarkDataListDictionary().Find(type);
        owned = held ? held->size() : 0;
    } else {
        owned = static_cast<size_t>(std::count_if(offers.begin(), offers.end(), IsFree));
    }
    if (list->second.valueLabel) list->second.valueLabel->SetText(std::to_string(owned) + "/" + std::to_string(offers.size()));
    const int page = currentPage(type);
    PaintButton(list->second.leftButton, page == 0 ? kMarkGrey : engine::Color::White());
    // With 3 pages the right button is white on pages 0 and 1 and grey on 2; with no pages 0 < -1
    // fails, so it is grey too. Grey is only a colour here, so PageButtonClick checks the range
    // itself.
    PaintButton(list->second.rightButton, page < pageCount(type) - 1 ? engine::Color::White() : kMarkGrey);
    SetSettingItemsUI(type);
}

void KingdomMarkSettingPopup::SetSettingItemsUI(LogoType type) {
    KingdomMarkSettingListPart& list = _lists[type];
    // Hidden first: when the chosen part is on another page, no item matches below and the frame
    // stays off.
    if (list.selectEffect) list.selectEffect->SetActive(false);
    const Offers& offers = OffersOf(type);
    const int level = KingdomLevel();
    // With 10 buttons and 23 offers, page 2 starts at 20: items 0 to 2 show offers 20 to 22, and
    // items 3 to 9 are hidden.
    const size_t first = static_cast<size_t>(currentPage(type)) * list.settingItemList.size();
    // These three types mark the choice with a sprite of its own as well as the frame; the two
    // colour types have the frame alone.
    const bool marksSelection = type == LogoType::Pattern || type == LogoType::Symbol || type == LogoType::Border;
    SettingItem* chosenItem = nullptr;
    for (size_t i = 0; i < list.settingItemList.size(); ++i) {
        SettingItem& item = *list.settingItemList[i];
        if (first + i >= offers.size()) {
            item.SetActive(false);
            continue;
        }
        item.SetActive(true);
        const auto& offer = offers[first + i];
        // Follows the same rule as SettingItemClick: an owned part above the kingdom's level is
        // still grey and locked.
        const bool usable = level >= offer.kingdomLvLimit && (_kingdomData ? Owns(offer) : IsFree(offer));
        // Buttons are reused from page to page, so text, sprite, colour and lock are all written
        // again for a visible item, or the last page's would remain.
        item.SetText(level < offer.kingdomLvLimit ? MarkUI(kLevelLimitString, offer.kingdomLvLimit) : "");
        const bool chosen = offer.tableNo == chosenTableNo(type);
        item.SetButtonSprite(offer.iconResourceName + (chosen && marksSelection ? KINGDOM_SELECT_POSTFIX : ""));
        item.SetColor(usable ? engine::Color::White() : kMarkGrey);
        item.SetLock(!usable);
        if (chosen) chosenItem = &item;
    }
    // Laid out before the selection frame is placed: on the first draw the buttons
    // have no places yet, and the frame would mark the first one.
    if (auto* grid = list.grid ? list.grid->GetComponent<engine::UIGrid>() : nullptr) grid->Reposition();
    // An item can be chosen only if the grid had children, so list.grid is not null inside. The
    // item's place is relative to the grid, hence the sum: grid (10, 0) and item (80, -40) put the
    // frame at (90, -40).
    if (chosenItem && list.selectEffect) {
        list.selectEffect->SetLocalPosition(list.grid->localPosition() + chosenItem->root().localPosition());
        list.selectEffect->SetActive(true);
    }
}

void KingdomMarkSettingPopup::SetPreview() {
    if (!_preview) return;
    // A local map, so the pointer handed over is valid for this call only.
    const MarkTableNoDictionary chosen = ChosenMap();
    _preview->SetData(&chosen);
}

KingdomMarkSettingPopup::MarkTableNoDictionary KingdomMarkSettingPopup::ChosenMap() const {
    MarkTableNoDictionary chosen;
    for (LogoType type : kMarkTypes) chosen.Set(type, chosenTableNo(type));
    return chosen;
}

void KingdomMarkSettingPopup::PageButtonClick(int type, int delta) {
    const auto logoType = static_cast<LogoType>(type);
    // Going back from page 0 gives -1 and going on from the last page gives the page count; both
    // fail the test and the page stays.
    const int page = currentPage(logoType) + delta;
    if (page >= 0 && page < pageCount(logoType)) _kingdomMarkSettingListCurrentPageIndexDictionary[logoType] = page;
    SetSettingListUI(logoType);
}

void KingdomMarkSettingPopup::SettingItemClick(int type, int value) {
    const auto logoType = static_cast<LogoType>(type);
    if (!_kingdomMarkSettingCurrentTableNoDictionary.count(logoType)) return;
    const auto* items = settingItems(logoType);
    // Turns the place on the page into an offer index: page 2, 10 buttons and place 3 give 23.
    // With 23 offers that is past the end, and the click is dropped.
    const size_t index = static_cast<size_t>(currentPage(logoType)) * (items ? items->size() : 0) + static_cast<size_t>(value);
    const Offers& offers = OffersOf(logoType);
    if (index >= offers.size()) return;
    // Copied into a member because the buy prompt is answered after this call has returned. Later
    // clicks on an offer replace it, refused ones included.
    _currentKingdomLogoUnitData = offers[index];
    const auto& offer = *_currentKingdomLogoUnitData;
    if (KingdomLevel() < offer.kingdomLvLimit) {
        MarkRefusal(MarkUI(kLevelTooLowString, offer.kingdomLvLimit));
    } else if (_kingdomData) {
        if (Owns(offer)) {
            _kingdomMarkSettingCurrentTableNoDictionary[logoType] = offer.tableNo;
        } else if (auto* ask = dynamic_cast<UIMultiPurposePopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomItemBuyPopup))) {
            ask->OpenPopup(true, false, true);
            const std::string price = offer.wealthType != WealthType::NONE ? Util::GetPriceStringFromValue(offer.wealthValue) : "0";
            ask->SetTexts({UpperServices::UIString(kMarkBuyString), price});
            ask->SetSpriteNames({"kingdom_point_icon_2"});
            ask->SetUI();
            engine::Ref<KingdomMarkSettingPopup> self(this);
            ask->SetOkButtonAction([self] {
                if (self && self->_markBuyAction && self->_currentKingdomLogoUnitData)
                    self->_markBuyAction(self->_currentKingdomLogoUnitData->tableNo, self->_currentKingdomLogoUnitData->logoType);
            });
        }
    } else if (IsFree(offer)) {
        _kingdomMarkSettingCurrentTableNoDictionary[logoType] = offer.tableNo;
    } else {
        MarkRefusal(UpperServices::UIString(kNotFreeString));
    }
    // A choice changes neither the owned count nor the page, so the label and page buttons need no
    // redraw.
    SetSettingItemsUI(logoType);
    SetPreview();
}

// Hands over a newly built map of all five choices and leaves the popup open; without a callback
// nothing happens.
void KingdomMarkSettingPopup::OkButtonClick() {
    if (_markTableNoDataAction) _markTableNoDataAction(ChosenMap());
}

}  // namespace krov
