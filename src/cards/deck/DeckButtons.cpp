/*
 * Button and card components for the deck screens: a deck tab, a numbered deck choice, a wave
 * number button and a card that opens its information popup. They share one pattern: Initialize
 * finds the numbered child parts and binds the click once, SetData stores the values with a
 * callback and fills the widgets, and a click passes the stored numbers back through that
 * callback. Three of the classes initialize themselves when data is set; DeckTypeButton must be
 * initialized by its owner first. A click does not change how a button looks, so the owner has to
 * report the new selection back to it.
 */
#include "cards/deck/DeckButtons.h"

#include "widgets/ClickBinding.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "cards/info/UserCardInfoPopup.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "widgets/InGameCard.h"

namespace krov {
namespace {

// At least two digits, the sign ahead of them ("-03").
std::string TwoDigits(int value) {
    // Widening to long long before taking the magnitude keeps the lowest int valid, whose positive
    // value does not fit in an int. Its eleven characters also fit the buffer.
    char buffer[16];
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02lld" : "%02lld", magnitude);
    return buffer;
}

// For parts the layout must have; where a part may be missing, use OptionalPart instead.
template <class T, class E>
T* Part(const engine::GameObject& owner, E part) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(&owner), static_cast<int>(part));
}

// A part the layout may leave out: its absence is no layout fault.
template <class T, class E>
T* OptionalPart(const engine::GameObject& owner, E part) {
    engine::GameObject* object =
        OptionalPartOf(TREE::GetChildList<engine::GameObject>(&owner), static_cast<int>(part));
    // A GameObject is the part itself and not a component on it, so it is returned without a
    // component lookup.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return object;
    else
        return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- DeckSlotButton

void DeckSlotButton::Initialize() {
    if (_isInitailize) return;
    _isInitailize = true;
    BindClick(&gameObject(), this, &DeckSlotButton::ButtonClick);
    // Part 1 replaces the object read from the "selectObj" field; without that part the field's
    // object stays in use.
    if (auto* select = OptionalPart<engine::GameObject>(gameObject(), Parts::kSelect)) _selectObj = select;
    if (_selectObj) _selectedSprite = _selectObj->GetComponent<engine::UISprite>();
    _slotIndexLabel = OptionalPart<engine::UILabel>(gameObject(), Parts::kLabel);
    _lockObj = OptionalPart<engine::GameObject>(gameObject(), Parts::kLock);
    _spacingWidget = OptionalPart<engine::UIWidget>(gameObject(), Parts::kSpacing);
}

void DeckSlotButton::ReadFields(const engine::Fields& fields) { _selectObj = fields.GetObject("selectObj"); }

void DeckSlotButton::RemapReferences(const engine::ReferenceMap& map) { _selectObj = map.Map(_selectObj); }

void DeckSlotButton::SetData(int slotIdx, bool isSelect, bool isLock, std::function<void(int)> buttonAction) {
    Initialize();
    _deckSlotIdx = slotIdx;
    _buttonAction = std::move(buttonAction);
    if (_selectObj) _selectObj->SetActive(isSelect);
    if (_slotIndexLabel) _slotIndexLabel->SetText(TwoDigits(slotIdx));
    if (_lockObj) _lockObj->SetActive(isLock);
    // The spacing stays hidden until ResetSpace is called, so that call has to follow SetData.
    if (_spacingWidget) _spacingWidget->gameObject().SetActive(false);
}

void DeckSlotButton::ResetSpace() {
    if (!_spacingWidget) return;
    // The anchors count by their size whatever their sign: a label 40 wide with anchors of -6 and
    // 8 gives 54. A missing label or frame adds nothing.
    int width = _slotIndexLabel ? _slotIndexLabel->width : 0;
    if (_selectedSprite) width += std::abs(_selectedSprite->leftAnchorAbsolute) + std::abs(_selectedSprite->rightAnchorAbsolute);
    _spacingWidget->width = width;
    _spacingWidget->gameObject().SetActive(true);
}

void DeckSlotButton::ButtonClick() {
    if (_buttonAction) _buttonAction(_deckSlotIdx);
}

// ---- DeckTypeButton

void DeckTypeButton::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _button = gameObject().GetComponent<engine::UIButton>();
    BindClick(_button.get(), this, &DeckTypeButton::ButtonClickAction);
    _deckNoLabel = Part<engine::UILabel>(gameObject(), Parts::kLabel);
    _selectedObject = Part<engine::GameObject>(gameObject(), Parts::kSelected);
}

void DeckTypeButton::SetData(int tierOrder, int sortNumber, int index, std::function<void(int, int)> clickAction) {
    // Data that arrives before Initialize is dropped whole, the callback included, and a log line
    // is the only sign of it.
    if (!_isInitialized) {
        Debug::Log("[DeckTypeButton] SetData, Need to initialize.");
        return;
    }
    _tierOrder = tierOrder;
    _sortNumber = sortNumber;
    _deckIndex = index;
    _clickAction = std::move(clickAction);
    // The sort number is only displayed; the click reports the tier order and the deck index.
    if (_deckNoLabel) _deckNoLabel->SetText(TwoDigits(sortNumber));
}

void DeckTypeButton::ButtonClickAction() {
    // The deck already selected does not report again. The flag changes only through ChangeState,
    // which the owner must also call with false on the button that loses the selection.
    if (_isSelected) return;
    if (_clickAction) _clickAction(_tierOrder, _deckIndex);
}

void DeckTypeButton::ChangeState(bool isSelect) {
    _isSelected = isSelect;
    if (_selectedObject) _selectedObject->SetActive(isSelect);
}

// ---- DeckSettingInformationWaveNoButton

void DeckSettingInformationWaveNoButton::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void DeckSettingInformationWaveNoButton::OnInitialize() {
    _button = gameObject().GetComponent<engine::UIButton>();
    BindClick(_button.get(), this, &DeckSettingInformationWaveNoButton::ClickAction);
    _waveNoLabel = Part<engine::UILabel>(gameObject(), Parts::kLabel);
    _selected = Part<engine::GameObject>(gameObject(), Parts::kSelected);
}

void DeckSettingInformationWaveNoButton::SetData(int waveNo, std::function<void(int)> onClickAction) {
    _waveNo = waveNo;
    _onClickAction = std::move(onClickAction);
    SetUI();
}

void DeckSettingInformationWaveNoButton::SetState(bool selected) {
    _isSelected = selected;
    SetUI();
}

void DeckSettingInformationWaveNoButton::SetUI() {
    // Initializing here lets SetData and SetState come first in either order, as both end in this
    // method.
    Initialize();
    if (_waveNoLabel) _waveNoLabel->SetText(std::to_string(_waveNo));
    if (_selected) _selected->SetActive(_isSelected);
}

void DeckSettingInformationWaveNoButton::ClickAction() {
    if (_onClickAction) _onClickAction(_waveNo);
}

// ---- SimpleInfoDeckCardItem

void SimpleInfoDeckCardItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _summonCardParent = Part<engine::GameObject>(gameObject(), Parts::kSummonCardParent);
    if (auto* face = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _summonCardParent.get(), false))
        _summonCard = face->GetComponent<InGameCard>();
}

void SimpleInfoDeckCardItem::SetData(std::shared_ptr<CardData> card) {
    Initialize();
    _cardData = std::move(card);
    // Setting a card puts the scale back to one, so SetCardTransScale takes effect only when
    // called after SetData.
    if (_summonCardParent) _summonCardParent->SetLocalScale(engine::Vec3::One());
    if (!_summonCard) return;
    // The callback holds a Ref and checks it at the tap, so a tap that arrives after this item is
    // gone does nothing.
    engine::Ref<SimpleInfoDeckCardItem> self(this);
    _summonCard->SetData(_cardData, nullptr, [self] {
        if (auto* live = self.get()) live->OpenCardInfoPopup();
    });
}

void SimpleInfoDeckCardItem::SetCardTransScale(float value) {
    if (_summonCardParent) _summonCardParent->SetLocalScale({value, value, 0});
}

void SimpleInfoDeckCardItem::OpenCardInfoPopup() {
    auto* popup = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    if (!popup) return;
    popup->OpenPopup(true, true, true);
    popup->SetData(_cardData, nullptr, DeckInfoItem::CardInfoItemType::kInfo);
}

}  // namespace krov
