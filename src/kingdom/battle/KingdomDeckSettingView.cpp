/*
 * Runs the page on which the King puts kingdom cards into the deck's slots. SetData splits the
 * kingdom's cards into those in the deck and the rest, and SetUI draws both lists and the phase's
 * countdown. Using a card copies it to one floating item and turns on placement mode, which
 * changes what a tap on a deck card does and holds the list still. A tap on a deck card or a drop
 * onto it then sends the change, and the reply reloads and redraws the page. Releasing the
 * floating card elsewhere, or clicking the backboard, ends the placement through RefreshView.
 */
#include "kingdom/battle/KingdomDeckSettingView.h"

#include <algorithm>
#include <string>

#include "cards/deck/FloatingCardDrag.h"
#include "cards/deck/SortCardDataButton.h"
#include "engine/Routine.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/cards/KingdomCardEntries.h"
#include "kingdom/cards/KingdomCardListView.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/KingdomRequests.h"
#include "rules/DisplayTexts.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/content/KingdomTables.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kDeckNameString = 16;
constexpr int kDeckNotKingString = 418;
// The routines run under these names so that a new press or a drop can stop them.
constexpr const char* kWaitForRefreshView = "WaitForRefreshView";
constexpr const char* kSelectItemDrag = "SelectItemDragCoroutine";

engine::GameObject* Child(engine::GameObject* parent, int no) {
    return PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(parent), no);
}

}  // namespace

void KingdomDeckSettingView::OnInitialize() {
    // Found first, because the deck's base parts, both card lists and the floating card's parent
    // are all looked up beneath it.
    _dragPanel = GetPart<engine::GameObject>(Parts::kDragPanel);
    auto* base = Child(_dragPanel.get(), static_cast<int>(DragPanelParts::kDeckBaseUI));
    BindCommonParts(nullptr, nullptr, Child(base, static_cast<int>(DeckBaseUIParts::kSortCardDataButtonParent)), nullptr,
                    GetPart<engine::GameObject>(Parts::kBackButton));
    engine::Ref<KingdomDeckSettingView> self(this);
    auto bind = [self](engine::GameObject* part, void (KingdomDeckSettingView::*handler)()) {
        Bind(ButtonOf(part), [self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(GetPart<engine::GameObject>(Parts::kCardViewButton), &KingdomDeckSettingView::CardViewButtonClick);
    bind(GetPart<engine::GameObject>(Parts::kBackboardButton), &KingdomDeckSettingView::BackboardButtonClick);
    auto* nameButtons = Child(base, static_cast<int>(DeckBaseUIParts::kDeckNameButton));
    bind(Child(nameButtons, static_cast<int>(DeckNameButtons::kEditButton)), &KingdomDeckSettingView::DeckNameEditButtonClick);
    bind(Child(nameButtons, static_cast<int>(DeckNameButtons::kSettingButton)), &KingdomDeckSettingView::DeckNameSettingButtonClick);
    if (auto* remaining = Child(base, static_cast<int>(DeckBaseUIParts::kDeckSettingRemainingTime)))
        _remainingTimeLabel = remaining->GetComponent<engine::UILabel>();
    if (auto* deckName = Child(base, static_cast<int>(DeckBaseUIParts::kKingdomDeckNameInputLabel)))
        _kingdomDeckNameInputLabel = deckName->GetComponent<engine::UIInput>();
    _noCardObject = GetPart<engine::GameObject>(Parts::kNoCardObject);
    // Both lists have the same layout, a parent under the drag panel with the grid inside it, so
    // one helper fills either.
    auto list = [this](DragPanelParts part, CardListPart& into) {
        into.parent = Child(_dragPanel.get(), static_cast<int>(part));
        if (auto* grid = Child(into.parent.get(), static_cast<int>(CardListParts::kGrid))) into.grid = grid->GetComponent<engine::UIGrid>();
    };
    list(DragPanelParts::kDeckCardListParent, _deckList);
    list(DragPanelParts::kOwnedCardListParent, _ownedList);
    if (_dragPanel) {
        // The panel's resting height, taken before anything scrolls it. CloseView and ScrollToTop
        // return to it, and ScrollToSelected measures from it.
        _firstLinePosY = _dragPanel->localPosition().y;
        _scrollView = _dragPanel->GetComponent<engine::UIScrollView>();
    }
    if (_scrollView)
        _scrollView->onDragFinished.Add([self] {
            if (self) self->ScrollFinish();
        });
    // A single floating card is created here and refilled for each placement. It stays hidden
    // until DeckSettingMode shows it, and its press action drives both the drag and the release.
    if (auto* floatingParent = Child(_dragPanel.get(), static_cast<int>(DragPanelParts::kSelectCardParent))) {
        auto* created = ResourceLoader::CreatePrefab(QVConst::DECK_CARD_FOR_KINGDOM_INFO_ITEM_PREFAB, floatingParent, false);
        _selectCardInfoItem = created ? created->GetComponent<KingdomCardInfoItem>() : nullptr;
        if (_selectCardInfoItem) {
            _selectCardInfoItem->Initialize();
            _selectCardInfoItem->SetPressAction([self](bool isPress) {
                if (self) self->SelectCardItemPressAction(isPress);
            });
            _selectCardInfoItem->gameObject().SetActive(false);
        }
    }
    _kingdomDeckSettingEndTimer = gameObject().AddComponent<KROVTimer>();
    _kingdomDeckSettingEndTimer->SetTimerAction([self](TimeSpan left) {
        if (self) self->TimerAction(left);
    });
    _kingdomDeckSettingEndTimer->SetTimeEndAction([self] {
        if (!self) return;
        // Cleared before the redraw: SetUI starts this timer whenever the flag is set, and an end
        // already passed would bring control straight back here.
        self->_isKingdomDeckSettingTime = false;
        self->SetUI();
    });
    const auto roots = engine::UIRoot::list();
    // The drag is scaled by this factor; without a UI root it falls back to 1, which leaves
    // distances unchanged.
    _adjustPixelSize = roots.empty() ? 1.0f : roots.front()->pixelSizeAdjustment();
    _customTableKingdomPosition = kingdom_cards::RightsIndex();
}

// Every check comes before the base class opens the view, so a refusal leaves the current page in
// place. A missing kingdom returns silently, a member who is not King gets a toast, and a level
// without a table row is logged.
void KingdomDeckSettingView::OpenView() {
    _kingdomData = kingdom_cards::UserKingdom();
    if (!_kingdomData) return;
    if (!kingdom_cards::IsKing(kingdom_cards::UserMembership(_kingdomData.get()).get())) return FailureToast(UI(kDeckNotKingString));
    _kingdomInfoTableData = TableKingdomInfo::GetData(_kingdomData->kingdomLevel());
    if (!_kingdomInfoTableData) return Debug::LogError("[KingdomDeckSettingView] OpenView, _tableKingdomInfoData is null");
    ContentsUIBase::OpenView();
    SetData();
    RefreshView();
    ScrollToTop(100000);
}

void KingdomDeckSettingView::CloseView() {
    DeselectCurrentItem();
    if (_dragPanel) {
        // Set directly rather than sprung, and only in y, so the next opening does not begin from
        // an old scroll position.
        const engine::Vec3 at = _dragPanel->localPosition();
        _dragPanel->SetLocalPosition({at.x, _firstLinePosY, at.z});
    }
    ContentsUIBase::CloseView();
}

void KingdomDeckSettingView::SetData() {
    _kingdomData = kingdom_cards::UserKingdom();
    // Cleared ahead of the kingdom test, so that without a kingdom the page holds two empty lists
    // instead of the cards of an earlier load.
    _deckCardDataList.clear();
    _ownedCardDataList.clear();
    if (!_kingdomData) return;
    // Stays empty when the kingdom has no deck record, and then every owned card lands in the
    // owned list.
    std::vector<uint64_t> deckNos;
    if (const auto* deck = _kingdomData->kingdomDeckDataDictionary().Find(KINGDOM_DECK_INDEX); deck && *deck) deckNos = (*deck)->cardUnitNoList();
    for (uint64_t no : deckNos)
        if (auto card = _kingdomData->GetKingdomCardData(static_cast<int>(no)))
            _deckCardDataList.push_back(kingdom_cards::MakeCard(*card));
    // A card appears in one list only. With a deck of 101 and 102 and owned cards 101, 102 and
    // 205, just 205 is kept here.
    for (auto& card : OwnedCardsOfKingdom())
        if (std::find(deckNos.begin(), deckNos.end(), static_cast<uint64_t>(card->originTableNo())) == deckNos.end())
            _ownedCardDataList.push_back(std::move(card));
    // The button receives the list's address, so the list must be filled before the sort. Since
    // every load adds it again, the earlier registration is cleared first.
    if (_sortCardDataButton) {
        _sortCardDataButton->ClearAllCardDataList();
        _sortCardDataButton->AddCardDataList(&_ownedCardDataList);
        _sortCardDataButton->SortAllCardDataList();
    }
    // Reset so that a lookup which fills in nothing leaves no phase, rather than the times of an
    // earlier load.
    _kingdomDeckSettingStartTime.reset();
    _kingdomDeckSettingEndTime.reset();
    KingdomDataPoolManager::instance().GetKingdomSchedule(KingdomBattleScheduleType::DeckSetting, _kingdomDeckSettingStartTime,
                                                          _kingdomDeckSettingEndTime);
    // Both times must exist before either is dereferenced, which the order of the tests ensures. A
    // phase from 10:00 to 18:00 gives true at 12:00 and false at 9:00 or 19:00.
    _isKingdomDeckSettingTime = _kingdomDeckSettingStartTime && _kingdomDeckSettingEndTime && IsLobbyTimeOver(*_kingdomDeckSettingStartTime) &&
                                !IsLobbyTimeOver(*_kingdomDeckSettingEndTime);
}

void KingdomDeckSettingView::RefreshView() {
    if (!isInitialize()) return;
    // Placement mode ends before the redraw, so any refresh also cancels a placement in progress;
    // the backboard click and the release of the floating card rely on this.
    DeckSettingMode(false);
    KingdomCardPage::RefreshView();
}

void KingdomDeckSettingView::TimerAction(TimeSpan remaining) {
    if (_remainingTimeLabel) _remainingTimeLabel->SetText(KROVUtil::GetDisplayTimeString(remaining));
}

void KingdomDeckSettingView::SetUI() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData({FixedUI::InfoType::kKingdomPoint});
    FillItems(_deckCardList, _deckCardDataList, _deckList, ItemType::kKingdomDeckForKing, true);
    FillItems(_ownedCardList, _ownedCardDataList, _ownedList, ItemType::kKingdomOwnedForKing, false);
    // The dash remains when no phase runs. The countdown of an earlier draw is stopped next, so it
    // cannot write over the dash.
    if (_remainingTimeLabel) _remainingTimeLabel->SetText("-");
    _kingdomDeckSettingEndTimer->StopTimer();
    // An end already passed runs the timer's end at once, which stops the phase and redraws.
    if (_isKingdomDeckSettingTime) _kingdomDeckSettingEndTimer->StartTimer(*_kingdomDeckSettingEndTime);
    const bool hasOwned = !_ownedCardDataList.empty();
    // A redraw while a card is placed (the phase's end) keeps the list still under the dragged card.
    if (_scrollView) _scrollView->SetEnabled(hasOwned && !_isDeckSettingMode);
    if (_noCardObject) _noCardObject->SetActive(!hasOwned);
}

// Gives each card an item and shows it there. Deck items are numbered from 1 in list order, so the
// third card gets 3, while owned items all get 0. The loop is bounded by both sizes, in case there
// are fewer items than cards, and an empty list hides its whole section.
void KingdomDeckSettingView::FillItems(ItemList& items, const CardList& cards, const CardListPart& list, ItemType type,
                                       bool slotsFromOne) {
    SetCardObjectList(cards, items, list.grid.get());
    for (size_t i = 0; i < cards.size() && i < items.size(); ++i)
        if (KingdomCardInfoItem* item = items[i].get())
            item->SetData(cards[i], SlotOf(*cards[i]), type, slotsFromOne ? static_cast<int>(i) + 1 : 0);
    if (list.grid) list.grid->Reposition();
    if (list.parent) list.parent->SetActive(!cards.empty());
}

// An item's use button starts a placement by the same route as a choice made in the info popup.
void KingdomDeckSettingView::BindPageActions(KingdomCardInfoItem& item) {
    engine::Ref<KingdomDeckSettingView> self(this);
    item.SetCardUseButtonClickAction([self](std::shared_ptr<CardData> card) {
        if (self) self->KingdomCardUseButtonClickAction(std::move(card));
    });
}

void KingdomDeckSettingView::SelectCardItem() {
    KingdomCardInfoItem* tapped = KingdomCardInfoItem::current();
    // Only a repeated tap on the selected item is handled below; a first tap, or a call without a
    // current item, goes to the base page.
    if (!tapped || tapped != _currentSelectItem.get()) return KingdomCardPage::SelectCardItem();
    // A second tap removes the highlight; the list still scrolls to the item.
    DeselectCurrentItem();
    ScrollToSelected(*tapped);
}

void KingdomDeckSettingView::ScrollToSelected(KingdomCardInfoItem& item) {
    if (!_dragPanel || !_ownedList.grid) return;
    auto* grid = item.gameObject().parent();
    auto* section = grid ? grid->parent() : nullptr;
    // The item's y is relative to its grid, so it is scaled by the grid and added to the y of the
    // section around it. With a section at -400, an item at -300 and a scale of 0.8, the result is
    // -400 - 240 = -640.
    const float itemY = (section ? section->localPosition().y : 0) +
                        item.gameObject().localPosition().y * _ownedList.grid->gameObject().localScale().y;
    // No value means there is nothing to scroll to, and the panel stays where it is.
    if (const auto y = ScrollTargetY(*_dragPanel, _firstLinePosY, itemY, _ownedList.grid->cellHeight)) {
        const engine::Vec3 at = _dragPanel->localPosition();
        engine::SpringPanel::Begin(*_dragPanel, {at.x, *y, at.z}, 15);
    }
}

// Strength sets how fast the spring closes the distance: the 100000 passed by callers is
// practically a jump, while the 15 in ScrollToSelected is a visible glide.
void KingdomDeckSettingView::ScrollToTop(float strength) {
    if (!_dragPanel) return;
    const engine::Vec3 at = _dragPanel->localPosition();
    engine::SpringPanel::Begin(*_dragPanel, {at.x, _firstLinePosY, at.z}, strength);
}

bool KingdomDeckSettingView::MayResetLikes(const KingdomUserData* member) const { return kingdom_cards::IsKing(member); }

// Goes by the member's card upgrade right, not by being King. A missing kingdom or rights index
// refuses silently; a missing right also shows a toast, so a caller has no message of its own to
// add.
bool KingdomDeckSettingView::AllowsUpgrade() const {
    if (!_kingdomData || !_customTableKingdomPosition) return false;
    if (!MemberHasRight(kingdom_cards::UserMembership(_kingdomData.get()).get(), KingdomAuthorityType::KingdomCardUpgrade)) {
        FailureToast(UI(kDeckNotKingString));
        return false;
    }
    return true;
}

void KingdomDeckSettingView::KingdomCardInfoButtonClickAction(std::shared_ptr<CardData> card,
                                                              std::shared_ptr<CardSlotData> slot, ItemType itemType) {
    if (!card) return;
    engine::Ref<KingdomDeckSettingView> self(this);
    OpenKingdomCardInfoPopup(UIPopupNo::kKingdomCardInfoPopup, std::move(card), std::move(slot), itemType,
                             [self](std::shared_ptr<CardData> chosen) {
                                 if (self) self->KingdomCardUseButtonClickAction(std::move(chosen));
                             });
}

void KingdomDeckSettingView::KingdomCardSpecialButtonClickAction(std::shared_ptr<CardData> card) {
    if (!_kingdomData)
        return Debug::LogError("[KingdomDeckSettingView] KingdomCardSpecialButtonClickAction, _kingdomData is null");
    KingdomCardPage::KingdomCardSpecialButtonClickAction(std::move(card));
}

void KingdomDeckSettingView::KingdomCardUseButtonClickAction(std::shared_ptr<CardData> card) {
    if (!_selectCardInfoItem || !card) return;
    // The floating card belongs to no slot yet, hence no slot data, kNone and 0. It is filled
    // before DeckSettingMode makes it visible.
    _selectCardInfoItem->SetData(std::move(card), nullptr, ItemType::kNone, 0);
    DeckSettingMode(true);
    // Only the deck stays on screen as a target. The owned list comes back when FillItems next
    // runs for it.
    if (_ownedList.parent) _ownedList.parent->SetActive(false);
}

// Switches between browsing and placing a card. The floating card is reset on every call, even
// when the mode stays the same, so it always returns to its origin at full size; the deck items
// are rebound only on a real change.
void KingdomDeckSettingView::DeckSettingMode(bool isSettingMode) {
    if (auto* floating = _selectCardInfoItem.get()) {
        engine::GameObject& card = floating->gameObject();
        card.SetActive(isSettingMode);
        if (auto* collider = card.GetComponent<engine::BoxCollider>()) collider->SetEnabled(isSettingMode);
        card.SetLocalPosition({0, 0, 0});
        card.SetLocalScale(engine::Vec3::One());
    }
    if (_isDeckSettingMode == isSettingMode) return;
    _isDeckSettingMode = isSettingMode;
    engine::Ref<KingdomDeckSettingView> self(this);
    for (auto& entry : _deckCardList) {
        KingdomCardInfoItem* item = entry.get();
        if (!item) continue;
        // The mode is captured by value, so each handler keeps acting for the mode it was bound
        // in.
        const engine::EventDelegate tap([self, isSettingMode] {
            if (!self) return;
            if (isSettingMode)
                self->SelectCardItemForChangeDeck();
            else
                self->SelectCardItem();
        });
        // The tap runs this one handler: the other mode's is taken off first.
        item->SetSlotEventDelegate(nullptr);
        item->SetSlotEventDelegate(&tap);
        // Deck cards accept drops only while a card is being placed; leaving the mode clears the
        // action.
        item->SetDropAction(isSettingMode ? CardInfoItem::DropAction([self](engine::GameObject* dragged, engine::GameObject* target) {
            if (self) self->DeckCardItemDropAction(dragged, target);
        })
                                          : nullptr);
        item->SetDeckSettingDirection(isSettingMode);
    }
    // A placement begins at the top with scrolling off. Leaving it turns scrolling back on only if
    // there are owned cards to scroll through.
    ScrollToTop(100000);
    if (_scrollView) _scrollView->SetEnabled(!isSettingMode && !_ownedCardDataList.empty());
}

void KingdomDeckSettingView::BackboardButtonClick() {
    if (_isDeckSettingMode) RefreshView();
}

void KingdomDeckSettingView::SelectCardItemForChangeDeck() { ChangeKingdomDeck(KingdomCardInfoItem::current()); }

void KingdomDeckSettingView::SelectCardItemPressAction(bool isPress) {
    // Both routines are stopped on either edge of a press. A refresh still waiting from the last
    // release would otherwise hide the card that has just been picked up again.
    StopRoutine(kWaitForRefreshView);
    StopRoutine(kSelectItemDrag);
    if (isPress) {
        if (_selectCardInfoItem)
            StartRoutine(DragFloatingCard(*_selectCardInfoItem, _adjustPixelSize,
                                          [](CardInfoItem* under) -> CardInfoItem* { return dynamic_cast<KingdomCardInfoItem*>(under); },
                                          _hoveredItem),
                         kSelectItemDrag);
        return;
    }
    // The refresh is put off to the end of the frame, which leaves time for a drop from the same
    // release to reach DeckCardItemDropAction and stop it.
    StartRoutine(WaitForRefreshView(), kWaitForRefreshView);
}

// Reached only when no drop or new press stepped in: the release counts as a cancel, and the page
// returns to browsing.
engine::Routine KingdomDeckSettingView::WaitForRefreshView() {
    co_await engine::WaitForEndOfFrame();
    DeselectCurrentItem();
    RefreshView();
}

void KingdomDeckSettingView::DeckCardItemDropAction(engine::GameObject* dragObject, engine::GameObject* dropObject) {
    // Drops of any object other than the floating card are ignored, and so are drops onto
    // something that is not a kingdom card.
    if (!_selectCardInfoItem || dragObject != &_selectCardInfoItem->gameObject() || !dropObject) return;
    auto* target = dropObject->GetComponent<KingdomCardInfoItem>();
    if (!target) return;
    // The pending refresh would end the placement before the reply; from here the reply's own
    // reload and redraw take over.
    StopRoutine(kWaitForRefreshView);
    ChangeKingdomDeck(target);
}

// Shared end of the tap and drop paths: the floating card's table number is sent for the target's
// slot. The King's role is checked again because membership can change while the page is open.
void KingdomDeckSettingView::ChangeKingdomDeck(KingdomCardInfoItem* target) {
    if (!_kingdomData || !target || !_selectCardInfoItem || !_selectCardInfoItem->cardData()) return;
    if (!kingdom_cards::IsKing(kingdom_cards::UserMembership(_kingdomData.get()).get())) return FailureToast(UI(kDeckNotKingString));
    engine::Ref<KingdomDeckSettingView> self(this);
    KingdomRequests::instance().RequestKingdomDeckSetting(_kingdomData->kingdomNo(), KINGDOM_DECK_INDEX, target->slotIndex(),
                                                          _selectCardInfoItem->cardData()->originTableNo(), [self] {
                                                              if (!self) return;
                                                              self->DeselectCurrentItem();
                                                              // The reload must precede the redraw, which draws
                                                              // from the lists that SetData rebuilds.
                                                              self->SetData();
                                                              self->RefreshView();
                                                          });
}

// The card list view is handed an action that takes this page and the battle info page off the
// back button's views; nothing is removed here directly.
void KingdomDeckSettingView::CardViewButtonClick() {
    auto* cards = dynamic_cast<KingdomCardListView*>(ContentsUIBase::GetView(UIViewNo::kKingdomCardListView));
    if (cards)
        cards->SetHistoryDataWithOpen(
            [] { BackButton::RemoveView({UIViewNo::kKingdomDeckSettingView, UIViewNo::kKingdomBattleInfoView}); });
}

void KingdomDeckSettingView::DeckNameEditButtonClick() { FailureToast(UI(kDeckNameString)); }
void KingdomDeckSettingView::DeckNameSettingButtonClick() { FailureToast(UI(kDeckNameString)); }

}  // namespace krov
