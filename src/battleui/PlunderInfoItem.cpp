/*
 * Runs one face-down card of the win-card offer, from filling its labels to turning it over.
 * SetData stores the offer and resets the view, and SetUI derives the numbers, their colours and
 * the disabled overlay from it. A flip starts either from the confirm button or from FlipCard;
 * both go through FlipCardAction and differ in the action run at the end. IsPlunderPossible guards
 * the overlay, the button and the confirmation alike.
 */
#include "battleui/PlunderInfoItem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Enum.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/CardEnums.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {
constexpr engine::Color kShortColor{1, 0, 0, 1};

void ShowItemPart(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

// The colour is written on each call, so a count that was red turns white again once it is no
// longer short.
void SetCount(engine::UILabel* label, int value, bool isShort) {
    if (!label) return;
    label->SetText(std::to_string(value));
    label->color = isShort ? kShortColor : engine::Color::White();
}

std::string LowerCase(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

void PlunderInfoItem::OnInitialize() {
    SlotItemBase::OnInitialize();
    const auto& numbered = parts();
    _cardBackFrame = PartOf<engine::UISprite>(numbered, static_cast<int>(Parts::kBackFrame));
    _summonCardParent = PartOf<engine::GameObject>(numbered, static_cast<int>(Parts::kSummonCardParent));
    _ownCardQty = PartOf<engine::UILabel>(numbered, static_cast<int>(Parts::kOwnCardLabel));
    _plunderCardQty = PartOf<engine::UILabel>(numbered, static_cast<int>(Parts::kPlunderCardLabel));
    if ((_selectBtn = PartOf<engine::GameObject>(numbered, static_cast<int>(Parts::kSelectButton)))) {
        if (auto* button = _selectBtn->GetComponent<engine::UIButton>())
            button->onClick.Add([this] { OnSelectOKBtnClick(); });
        _winCardCoinValue = _selectBtn->GetComponentInChildren<engine::UILabel>(true);
    }
    // These parts are numbered among the children of the card parent. The list is taken before the
    // face prefab is created under that same parent, so the face's own children cannot be in it.
    const auto selectParts = TREE::GetChildList<engine::GameObject>(_summonCardParent);
    _disable = PartOf<engine::GameObject>(selectParts, static_cast<int>(SelectPart::kDisableObj));
    _selectMark = PartOf<engine::GameObject>(selectParts, static_cast<int>(SelectPart::kSelectMark));
    if (_summonCardParent)
        if (engine::GameObject* face =
                ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _summonCardParent, false))
            _summonCard = face->GetComponent<InGameCard>();
}

void PlunderInfoItem::SetData(std::shared_ptr<CardData> cardData, int plunderQty, int owendWinCardCoin,
                              int needWinCardCoin, bool isWin) {
    // Widgets must be found before the code below fills them.
    Initialize();
    _cardData = std::move(cardData);
    _plunderQty = plunderQty;
    _owendWinCardCoin = owendWinCardCoin;
    _needWinCardCoin = needWinCardCoin;
    _isWin = isWin;
    if (_summonCard) {
        _summonCard->SetData(_cardData, nullptr, nullptr);
        _summonCard->SetCostActive(false);
        // The face stays hidden until FlipCardAction swaps it in for the back.
        _summonCard->gameObject().SetActive(false);
    }
    ShowItemPart(_selectMark, false);
    ShowItemPart(_selectBtn, false);
    if (_cardBackFrame) {
        // A missing card or table row falls back to rarity NONE, so the back still gets a sprite
        // name.
        const TableCardData* row = _cardData ? _cardData->cardTableData() : nullptr;
        const CardRarity rarity = row ? row->rarity() : CardRarity::NONE;
        _cardBackFrame->spriteName = std::string(QVConst::CARD_QUESTION_MARK) + LowerCase(EnumName(rarity));
    }
    SetUI();
}

void PlunderInfoItem::SetUI() {
    // Without a card the owned count is shown as a red 0.
    SetCount(_ownCardQty, _cardData ? _cardData->quantity() : 0, !_cardData || _cardData->quantity() == 0);
    SetCount(_plunderCardQty, _plunderQty, _plunderQty == 0);
    SetCount(_winCardCoinValue, _needWinCardCoin, IsWinCardCoinShortage());
    ShowItemPart(_disable, !IsPlunderPossible());
}

bool PlunderInfoItem::IsPlunderPossible() const {
    // Exactly enough coins will do: 5 held against a price of 5 passes, 4 does not.
    return _isWin && _plunderQty != 0 && _owendWinCardCoin >= _needWinCardCoin;
}

// Gives null when the current slot item is of another type.
PlunderInfoItem* PlunderInfoItem::current() { return dynamic_cast<PlunderInfoItem*>(SlotItemBase::current()); }

void PlunderInfoItem::OnSelectSlot(bool isSelect) {
    ShowItemPart(_selectMark, isSelect);
    // An item that cannot be taken still shows its mark when selected, but not its confirm button.
    ShowItemPart(_selectBtn, isSelect && IsPlunderPossible());
}

void PlunderInfoItem::OnSelectOKBtnClick() {
    if (!IsPlunderPossible()) return;
    // A card already turned has no flip left to wait for, so the completion action runs at once.
    if (_isFlip) {
        if (_selectCompleteAction) _selectCompleteAction();
        return;
    }
    // Input stays blocked through the flip; FlipCardAction releases the same key, so the two calls
    // must stay paired.
    GlobalUIEventBlocker::instance()->SetEventBlocker(true, EVENT_BLOCKER_KEY);
    StartRoutine(FlipCardAction([this] {
                     if (_selectCompleteAction) _selectCompleteAction();
                 }),
                 kFlipRoutine);
}

void PlunderInfoItem::FlipCard(int owendWinCardCoin) {
    if (_isFlip) return;
    _owendWinCardCoin = owendWinCardCoin;
    ShowItemPart(_selectMark, false);
    ShowItemPart(_selectBtn, false);
    // The new coin count is stored above, but the price colour and overlay follow only when the
    // face is showing.
    StartRoutine(FlipCardAction([this] { SetUI(); }), kFlipRoutine);
}

// The action is taken by value so that it lives in the coroutine across both waits.
engine::Routine PlunderInfoItem::FlipCardAction(std::function<void()> finishAction) {
    if (_isFlip) co_return;
    // Set before the first wait, so a second start during the turn ends at once. Nothing sets it
    // back, so an item turns only once.
    _isFlip = true;
    // The back turns to 90 degrees, edge-on, where swapping it for the face goes unnoticed. The
    // face then runs from 270 to 360, the same as 0, so the whole flip takes two halves of 0.5
    // seconds.
    if (_cardBackFrame) engine::TweenRotation::Begin(_cardBackFrame->gameObject(), kFlipHalfTime, {0, 90, 0});
    co_await engine::WaitSeconds(kFlipHalfTime);
    if (_cardBackFrame) _cardBackFrame->gameObject().SetActive(false);
    if (_summonCard) {
        engine::GameObject& face = _summonCard->gameObject();
        face.SetActive(true);
        face.SetLocalRotation(engine::Quat::Euler(0, 270, 0));
        engine::TweenRotation::Begin(face, kFlipHalfTime, {0, 360, 0})->from = {0, 270, 0};
    }
    co_await engine::WaitSeconds(kFlipHalfTime);
    // Input is released before the final action, so that action runs with this key no longer held.
    GlobalUIEventBlocker::instance()->SetEventBlocker(false, EVENT_BLOCKER_KEY);
    if (finishAction) finishAction();
}

}  // namespace krov
