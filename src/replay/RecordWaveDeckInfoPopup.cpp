/*
 * Draws one wave of a recorded deck at a time. SetData stores the wave number, the deck and the
 * waves' card numbers, and SetUI then draws everything from those three, so the previous and next
 * steps only change the number and call it again. Card and unit-type items come from two pools in
 * which an inactive item is a free one: SetUI hides them all, then takes as many as the wave
 * needs. A tapped card is passed on to the card information popup.
 */
#include "replay/RecordWaveDeckInfoPopup.h"

#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"
#include "cards/placement/RecommendedDeckPopup.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/OrderedMap.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "rules/RuleSupport.h"
#include "rules/SpriteNames.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "tables/battle/CardTables.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

constexpr int kWaveTitleUIString = 741;

}  // namespace

// Looks up the layout's parts once. A part the layout lacks leaves its member empty, which is why
// the other methods test each one before use.
void RecordWaveDeckInfoPopup::OnInitialize() {
    const auto name = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kNameParent));
    _name = PartOf<engine::UILabel>(name, static_cast<int>(NameDescriptionParts::kName));
    _nameShadow = PartOf<engine::UILabel>(name, static_cast<int>(NameDescriptionParts::kNameShadow));
    if ((_deckScrollView = GetPart<engine::UIScrollView>(Parts::kDeckCardParent)))
        _deckCardGrid = _deckScrollView->gameObject().GetComponentInChildren<engine::UIGrid>(true);
    _prevBtn = GetPart<engine::UIButton>(Parts::kPrevButton);
    _nextBtn = GetPart<engine::UIButton>(Parts::kNextButton);
    BindClick(_prevBtn.get(), this, &RecordWaveDeckInfoPopup::PrevButtonClick);
    BindClick(_nextBtn.get(), this, &RecordWaveDeckInfoPopup::NextButtonClick);
    _manaCostLabel = GetPart<engine::UILabel>(Parts::kManaCost);
    _unitTypeItemGrid = GetPart<engine::UIGrid>(Parts::kUnitTypeItemGrid);
    _unitTypeItemBackground = GetPart<engine::UISprite>(Parts::kUnitTypeItemBackground);
}

engine::GameObject* RecordWaveDeckInfoPopup::prevButton() const { return _prevBtn ? &_prevBtn->gameObject() : nullptr; }
engine::GameObject* RecordWaveDeckInfoPopup::nextButton() const { return _nextBtn ? &_nextBtn->gameObject() : nullptr; }

void RecordWaveDeckInfoPopup::OpenPopupWithSetData(int waveNo, std::shared_ptr<InGameDeckData> deckData,
                                                   WaveInfoList waveInfoList) {
    OpenDefaultPopup();
    SetData(waveNo, std::move(deckData), std::move(waveInfoList));
}

void RecordWaveDeckInfoPopup::SetData(int waveNo, std::shared_ptr<InGameDeckData> deckData, WaveInfoList waveInfoList) {
    _currentWaveNo = waveNo;
    _deckData = std::move(deckData);
    _waveInfoList = std::move(waveInfoList);
    SetUI();
}

void RecordWaveDeckInfoPopup::PrevButtonClick() {
    // Wave numbers start at 1, so a step back from wave 1 stays there and draws it again.
    _currentWaveNo = std::max(1, _currentWaveNo - 1);
    SetUI();
}

void RecordWaveDeckInfoPopup::NextButtonClick() {
    // The entry count serves as the last wave number, which holds as long as the keys run from 1
    // without gaps: with three waves, a step from 3 stays at 3.
    _currentWaveNo = std::min(static_cast<int>(_waveInfoList.size()), _currentWaveNo + 1);
    SetUI();
}

void RecordWaveDeckInfoPopup::SetUI() {
    const std::string title = rules::FormatUIString("RecordWaveDeckInfoPopup", kWaveTitleUIString, {_currentWaveNo});
    if (_name) _name->SetText(title);
    if (_nameShadow) _nameShadow->SetText(title);
    auto wave = _waveInfoList.find(_currentWaveNo);
    // A wave number without an entry gives an empty list: no cards, no unit types and a cost of
    // "0.0".
    const std::vector<uint64_t> cardNos = wave == _waveInfoList.end() ? std::vector<uint64_t>{} : wave->second;

    // Hiding marks every item as free. Without it GetDeckInfoItem would find none to reuse, would
    // create new ones, and the last wave's cards would stay on show beside them.
    SetAllDeckInfoItemActive(false);
    int cost = 0;
    OrderedMap<std::string, int> unitTypes;
    // The card items receive the delegate, so it carries a Ref that can be tested at the tap
    // instead of a bare this.
    engine::Ref<RecordWaveDeckInfoPopup> self(this);
    // Keyed: a pooled card item is drawn again for every wave, and a tap must
    // still open the card once, not once per drawing.
    const engine::EventDelegate select(
        [self] {
            if (self) self->CardSlotSelectEvent();
        },
        "RecordWaveDeckInfoPopup.CardSlotSelectEvent");
    for (uint64_t cardNo : cardNos) {
        const auto card = _deckData ? _deckData->GetCard(cardNo) : nullptr;
        // A number the deck doesn't hold, or a popup without deck data, is passed over and adds
        // nothing to the cost or the types.
        if (!card) continue;
        // Without a card item (its layout lacks the display) the card is not
        // shown but still counts in the wave's cost and types.
        if (DeckInfoItem* item = GetDeckInfoItem()) {
            item->SetData(card, nullptr, DeckInfoItem::CardInfoItemType::kNone, 0);
            item->SetCardInfoGaugeParentActive(false);
            item->SetSlotEventDelegate(&select);
        }
        const TableCardData* row = card->cardTableData();
        // The card is already drawn here: without a table row it stays visible but adds neither
        // cost nor type. One with a row but no linked units adds its cost only.
        if (!row) continue;
        cost += row->summonCost();
        if (row->unitLinkList().empty()) continue;
        const std::string icon = KROVUtil::GetUnitTypeIconSpriteName(row->unitSummonType(), &row->unitLinkList());
        // Counting goes by icon name, so cards sharing an icon share an entry: icons A, B, A give
        // A 2 and B 1.
        if (int* count = unitTypes.Find(icon)) ++*count;
        else unitTypes.Add(icon, 1);
    }
    if (_deckScrollView) _deckScrollView->ResetPosition();
    if (_deckCardGrid) _deckCardGrid->Reposition();

    SetAllRecommendedDeckUnitTypeItemListActive(false);
    // The prefix of an item's name is the wave's card number minus the type's count. With 8 cards,
    // a type with 5 gets "3" and one with 3 gets "5", so the larger group sorts first; equal
    // counts are ordered by icon name.
    for (const auto& [icon, count] : unitTypes) {
        RecommendedDeckUnitTypeItem* item = GetRecommendedDeckUnitTypeItem();
        if (!item) break;
        item->SetData(icon, count);
        // A grid sorting by name puts the types with more cards first.
        item->gameObject().SetName(std::to_string(static_cast<int>(cardNos.size()) - count) + icon);
    }
    if (_unitTypeItemGrid) _unitTypeItemGrid->Reposition();
    SetUnitTypeBackgroundSize(static_cast<int>(unitTypes.size()));
    if (_manaCostLabel) _manaCostLabel->SetText(std::to_string(cost) + ".0");
    // Each button is hidden where its step would lead nowhere; at wave 1 of a single wave both
    // are.
    if (_prevBtn) _prevBtn->gameObject().SetActive(_currentWaveNo > 1);
    if (_nextBtn) _nextBtn->gameObject().SetActive(_currentWaveNo < static_cast<int>(_waveInfoList.size()));
}

void RecordWaveDeckInfoPopup::SetAllDeckInfoItemActive(bool isActive) {
    for (auto& item : _deckCardItemList)
        if (item) item->gameObject().SetActive(isActive);
}

void RecordWaveDeckInfoPopup::SetAllRecommendedDeckUnitTypeItemListActive(bool isActive) {
    for (auto& item : _unitTypeItemList)
        if (item) item->gameObject().SetActive(isActive);
}

// The base size already holds one item and each further one adds a grid step: 0 or 1 items give
// 116, 3 give 116 + 78 * 2 = 272.
void RecordWaveDeckInfoPopup::SetUnitTypeBackgroundSize(int itemCount) {
    if (!_unitTypeItemBackground) return;
    _unitTypeItemBackground->width =
        itemCount <= 1 ? BACKGROUND_BASE_SIZE : BACKGROUND_BASE_SIZE + GRID_INTERVAL_X * (itemCount - 1);
}

// Hands out the first inactive item, already switched on, and creates one only when all are in
// use. The pool therefore grows to the largest wave shown so far. Null means that the prefab or
// its component could not be had.
DeckInfoItem* RecordWaveDeckInfoPopup::GetDeckInfoItem() {
    for (auto& item : _deckCardItemList)
        if (item && !item->gameObject().activeSelf()) {
            item->gameObject().SetActive(true);
            return item.get();
        }
    engine::GameObject* created = ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_FOR_MATCHING_INFO_ITEM_PREFAB),
                                                               _deckCardGrid ? &_deckCardGrid->gameObject() : nullptr, false);
    auto* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
    if (!item) return nullptr;
    _deckCardItemList.emplace_back(item);
    created->SetActive(true);
    return item;
}

RecommendedDeckUnitTypeItem* RecordWaveDeckInfoPopup::GetRecommendedDeckUnitTypeItem() {
    for (auto& item : _unitTypeItemList)
        if (item && !item->gameObject().activeSelf()) {
            item->gameObject().SetActive(true);
            return item.get();
        }
    engine::GameObject* created = ResourceLoader::CreatePrefab(
        std::string(QVConst::UNIT_TYPE_ITEM_PATH), _unitTypeItemGrid ? &_unitTypeItemGrid->gameObject() : nullptr, false);
    auto* item = created ? created->GetComponent<RecommendedDeckUnitTypeItem>() : nullptr;
    if (!item) return nullptr;
    // Only a newly created item is initialized; a reused one went through this when it was made.
    item->Initialize();
    _unitTypeItemList.emplace_back(item);
    created->SetActive(true);
    return item;
}

// Counts active items, so the result is lower than the wave's card count when cards could not be
// resolved or drawn.
int RecordWaveDeckInfoPopup::ShownCardCount() const {
    int shown = 0;
    for (const auto& item : _deckCardItemList) shown += item && item->gameObject().activeSelf() ? 1 : 0;
    return shown;
}

void RecordWaveDeckInfoPopup::CardSlotSelectEvent() {
    // All card items share one delegate that carries no argument, so the tapped one is read from
    // DeckInfoItem::current().
    DeckInfoItem* selected = DeckInfoItem::current();
    const auto card = selected ? selected->cardData() : nullptr;
    if (!card) {
        Debug::LogError("[RecordWaveDeckInfoPopup] CardSlotSelectEvent, currentCardData is null");
        return;
    }
    // A popup that isn't found, or is of another type, gives null here and the tap has no effect.
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenPopup(true, false, true);
        popup->SetData(card, selected->cardSlotData(), DeckInfoItem::CardInfoItemType::kInfo);
    }
}

}  // namespace krov
