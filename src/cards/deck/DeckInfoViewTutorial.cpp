/*
 * Runs the deck screen's share of the tutorial. ShowTutorialCheck picks a step from the stored
 * progress and the current deck, then gives the lobby two callbacks: one performs a step, the
 * other checks again when a section hands over to the next. ProcessTutorialAddtionalAction chooses
 * the action by table row and ends the step through its finish callback, either at once, after the
 * list has stopped scrolling, or after a reply. Callbacks that outlive the call hold an
 * engine::Ref and test it before use, because the view or popup may be gone by then.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "cards/deck/DeckInfoItem.h"
#include "cards/deck/DeckInfoView.h"
#include "cards/deck/DeckViewLobby.h"
#include "cards/info/CardLevelUpPopup.h"
#include "cards/info/UserCardInfoPopup.h"
#include "cards/specials/UserCardSpecialPopups.h"
#include "cards/costume/InGameUnitPreviewComponent.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/TutorialState.h"
#include "framework/enums/GuideEnums.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/content/TutorialTables.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {
namespace {

using Finish = std::function<void(bool)>;

constexpr const char* kWaitScroll = "WaitScroll";
// An origin table number, compared with originTableNo(); it is not the cardNo that requests are
// sent with.
constexpr int kTutorialCostumeCard = 154;
constexpr int kTutorialCostume = 526;

// The card a placement step puts into slot 1, by the step's row.
int PlacementCard(int tableNo) {
    switch (tableNo) {
        case 903: case 904: case 905: case 906: return 2;
        case 1222: case 1223: case 1224: case 1225: return 42;
        case 1317: case 1318: case 1319: case 1320: return 32;
        // 0 stands for a row that places no card, and ProcessTutorialAddtionalAction then goes on
        // to its second switch.
        default: return 0;
    }
}

// Steps of one placement section differ by their distance from the section's first step.
int PlacementStage(int tableNo) {
    // Row 904 gives 1 and row 1225 gives 3, so the three sections share one set of four stages.
    if (tableNo >= 903 && tableNo <= 906) return tableNo - 903;
    if (tableNo >= 1222 && tableNo <= 1225) return tableNo - 1222;
    if (tableNo >= 1317 && tableNo <= 1320) return tableNo - 1317;
    // Not reached from ProcessTutorialAddtionalAction, because PlacementCard has already matched
    // the same twelve rows. A row added there but not here would get -1 and fall into the default
    // stage, which sends the deck change at once.
    return -1;
}

// Without the section table both bounds in ShowTutorialCheck become -1. The range from -1 up to
// but excluding -1 is empty, so that section simply does not start.
int SectionStart(TutorialSkipType section) {
    auto sections = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::TutorialSectionTableNoData>(
        TableCustomDataManager::kTutorialSectionTableNoData);
    return sections ? sections->GetTutorialStartTableNo(section) : -1;
}

// GetPopup reports an unknown number with std::out_of_range; this turns it into null so that
// callers test a pointer. Other exceptions still pass through. Callers open the popup themselves.
template <class T>
T* OpenRegisteredPopup(UIPopupNo no) {
    try {
        return PopupBase::GetPopup<T>(no);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// Asks for the PopupBase type, so one function serves popups of different classes. An unregistered
// or already closed popup is left alone.
void CloseWhenOpen(UIPopupNo no) {
    if (auto* popup = OpenRegisteredPopup<PopupBase>(no); popup && popup->isOpen()) popup->ClosePopup();
}

// The first match in list order wins. Null items and items without card data are skipped, so empty
// slots do no harm.
DeckInfoItem* FirstByOrigin(const std::vector<DeckInfoItem*>& items, int originCardTableNo) {
    for (DeckInfoItem* item : items)
        if (item && item->cardData() && item->cardData()->originTableNo() == originCardTableNo) return item;
    return nullptr;
}

}  // namespace

// The range tests use the stored step, not the requested one; the requested step decides where the
// tutorial starts once a range has matched. Outside the ranges, or without a lobby, nothing
// happens.
void DeckInfoView::ShowTutorialCheck(int nextSectionTutorialTableNo) {
    DeckViewLobby* lobby = DeckViewLobby::Installed();
    if (!lobby) return;
    const int current = TutorialState::NormalStep();
    // Half-open: in(903, 906) holds for 903, 904 and 905 but not for 906.
    auto in = [current](int from, int to) { return from <= current && current < to; };
    const auto& user = StorageUser::instance();
    int step = nextSectionTutorialTableNo == 0 ? current : nextSectionTutorialTableNo;
    // With card 2 already in the current deck there is nothing left to place, so the choosing
    // steps are skipped. This also overrides a step passed in by the caller.
    if (in(903, 906) && user.IsCardTableNoToCurrentDeckInUse(2)) step = 906;
    bool start = false;
    if (in(SectionStart(TutorialSkipType::Section13), SectionStart(TutorialSkipType::Section14_3))) {
        // Row 914 just closes the level-up popup, so a start there moves on to the row it links
        // to.
        if (step == 914) step = TableTutorial::GetNextTutorialLink(914);
        start = true;
    } else {
        // With stored step 1223 and card 42 in the deck, step becomes 1226. The wider test below
        // still sees 1223, so the tutorial starts there, and row 1226 leaves the screen.
        if (in(1222, 1226) && user.IsCardTableNoToCurrentDeckInUse(42)) step = 1226;
        if (in(1221, 1227)) {
            start = true;
        } else {
            if (in(1317, 1321) && user.IsCardTableNoToCurrentDeckInUse(32)) step = 1321;
            // Covers 1316 to 1321, the placement of card 32 with a row on either side, and 1361 to
            // 1399, where the costume rows lie.
            start = in(1316, 1322) || in(1361, 1400);
        }
    }
    if (!start) return;
    // The lobby keeps the callbacks beyond this call, so they hold a reference that can be tested
    // instead of a bare this.
    engine::Ref<DeckInfoView> self(this);
    lobby->StartTutorial(
        step,
        [self](int tableNo, bool isSaveConditionSatisfy, Finish blocker, Finish finish) {
            if (auto* live = self.get())
                live->ProcessTutorialAddtionalAction(tableNo, isSaveConditionSatisfy, std::move(blocker), std::move(finish));
        },
        [self](int next) {
            // Reads the stored step anew, so progress made in the finished section counts in the
            // range tests.
            if (auto* live = self.get()) live->ShowTutorialCheck(next);
        });
}

void DeckInfoView::ProcessTutorialAddtionalAction(int tableNo, bool isSaveConditionSatisfy, Finish blockerSettingAction,
                                                  Finish processFinishAction) {
    // The callback may be empty, and calling an empty std::function throws; through this wrapper
    // the steps can call finish without a test.
    Finish finish = [processFinishAction](bool isContinue) {
        if (processFinishAction) processFinishAction(isContinue);
    };
    // A step that waits for a reply that will not come still waits, but its blocker goes down: the game
    // handler's popup then leaves the player on a screen that takes input, not behind the step's blocker.
    auto noReply = [blockerSettingAction] {
        if (blockerSettingAction) blockerSettingAction(false);
    };
    engine::Ref<DeckInfoView> self(this);
    if (const int card = PlacementCard(tableNo); card != 0) {
        switch (PlacementStage(tableNo)) {
            case 0: TutorialPointAtCard(tableNo, card, std::move(finish)); return;
            case 1:
                // Each stage selects the card again for itself, so a tutorial resumed in the
                // middle of a section does not depend on the stage before it.
                SelectTutorialCard(card);
                CloseTutorialCardPopups();
                // The finger goes on last, when the list is at rest and the button's position is
                // final. The item is looked up again after finish, since the list may have changed
                // during the wait.
                StartRoutine(WaitScroll([self, card, finish] {
                                 finish(true);
                                 auto* live = self.get();
                                 DeckInfoItem* item = live ? live->GetTutorialProcessingCardByOwendCardList(card) : nullptr;
                                 TutorialFingerOn(item ? item->useButtonTransform() : nullptr);
                             }),
                             kWaitScroll);
                return;
            case 2:
                SelectTutorialCard(card);
                CloseTutorialCardPopups();
                if (DeckInfoItem* item = GetTutorialProcessingCardByOwendCardList(card))
                    DeckSettingButtonClickAction(item->cardData());
                finish(true);
                return;
            // Stage 3, rows 906, 1225 and 1320, is the one that sends the deck change.
            default: TutorialPlaceCard(card, isSaveConditionSatisfy, std::move(finish), std::move(noReply)); return;
        }
    }
    switch (tableNo) {
        case 911:
            SelectDeckFirstCard();
            finish(true);
            return;
        case 912:
            // Selects again although row 911 did so, which covers a start at this row.
            SelectDeckFirstCard();
            if (DeckInfoItem* first = _currentSelectItem.get())
                OpenCardInfoPopup(first->cardData(), first->cardSlotData(), static_cast<int>(first->currentItemType()));
            finish(true);
            return;
        case 913:
            SelectDeckFirstCard();
            // The step stays open until the level-up reply has been applied; finish is therefore
            // passed on and not called here.
            if (DeckInfoItem* first = _currentSelectItem.get())
                RequestCardLevelUp(first->cardData(), [finish] { finish(true); }, std::move(noReply));
            return;
        case 914:
            CloseWhenOpen(UIPopupNo::kCardLevelUpPopup);
            finish(true);
            return;
        case 1226:
        case 1321:
            // These rows close a placement section: finish gets false, and it runs before the view
            // starts to leave.
            finish(false);
            BackButtonClick();
            return;
        case 1361: TutorialPointAtCard(tableNo, kTutorialCostumeCard, std::move(finish)); return;
        case 1362:
        case 1363:
        case 1364: TutorialShowCostume(tableNo, kTutorialCostume, std::move(finish), std::move(noReply)); return;
        // Rows without an action here finish at once, so the tutorial does not stall on them.
        default: finish(true);
    }
}

// The finger rests on the card, in the deck when the step looks for it there, else among the owned cards.
void DeckInfoView::TutorialPointAtCard(int tableNo, int originCardTableNo, Finish finish) {
    // Row 1361 tries the deck first and falls back to the owned cards. The other callers, rows
    // 903, 1222 and 1317, point at a card still to be placed and go straight to the owned list.
    DeckInfoItem* inDeck = tableNo == 1361 ? GetTutorialProcessingCardByCurrendDeckList(originCardTableNo) : nullptr;
    if (!inDeck) {
        SelectTutorialCard(originCardTableNo);
        CloseTutorialCardPopups();
    }
    engine::Ref<DeckInfoView> self(this);
    engine::Ref<DeckInfoItem> target(inDeck);
    const bool fromDeck = inDeck != nullptr;
    // A deck item is kept by reference, while an owned item is searched for again after the wait.
    // The wait runs on the deck path too, although no scroll was started there.
    StartRoutine(WaitScroll([self, target, fromDeck, originCardTableNo, finish] {
                     auto* live = self.get();
                     if (!live) return;
                     // The slide must be at its end before the finger reads the card's world
                     // position, or the finger would mark a point the card has yet to leave.
                     live->StopDirecting();
                     live->DeselectCurrentItem();
                     finish(true);
                     DeckInfoItem* item =
                         fromDeck ? target.get() : live->GetTutorialProcessingCardByOwendCardList(originCardTableNo);
                     TutorialFingerOn(item ? &item->gameObject() : nullptr);
                 }),
                 kWaitScroll);
}

void DeckInfoView::TutorialPlaceCard(int originCardTableNo, bool isSaveConditionSatisfy, Finish finish,
                                     std::function<void()> noReply) {
    // The placement is already saved, so sending the deck change again is not needed.
    if (isSaveConditionSatisfy) {
        finish(true);
        return;
    }
    SelectTutorialCard(originCardTableNo);
    CloseTutorialCardPopups();
    // ChangeDeck is told the slot but not the card, so the card has to be chosen first.
    if (DeckInfoItem* item = GetTutorialProcessingCardByOwendCardList(originCardTableNo))
        DeckSettingButtonClickAction(item->cardData());
    const auto deck = deckItems();
    if (deck.empty()) return;
    // The front item is slot 1. finish waits for the applied reply; noReply lowers the blocker if
    // the request ends without one.
    ChangeDeck(deck.front(), [finish] { finish(true); }, std::move(noReply));
}

void DeckInfoView::TutorialShowCostume(int tableNo, int specialCardTableNo, Finish finish,
                                       std::function<void()> noReply) {
    auto* special = OpenRegisteredPopup<UserCardSpecialInfoPopup>(UIPopupNo::kUserCardSpecialInfoPopup);
    auto& user = StorageUser::instance();
    std::shared_ptr<CardData> card;
    // Takes the first owned card with the wanted origin number. It stays null when there is none,
    // which rows 1363 and 1364 treat as a dead end.
    for (const auto& [cardNo, owned] : user.GetAllCardListEnumerator())
        if (owned && owned->originTableNo() == kTutorialCostumeCard) {
            card = owned;
            break;
        }
    engine::Ref<DeckInfoView> self(this);
    if (tableNo == 1362) {
        DeckInfoItem* item = GetTutorialProcessingCardByCurrendDeckList(kTutorialCostumeCard);
        // The deck copy is preferred; the owned list is searched when the card is not in the deck.
        if (!item) item = GetTutorialProcessingCardByOwendCardList(kTutorialCostumeCard);
        if (item) {
            _currentSelectItem = item;
            item->SelectSlot(true);
        }
        if (special) {
            special->OpenDefaultPopup();
            // Without an item on screen the popup still gets the card found in the user's storage.
            special->SetTutorialData(item ? item->cardData() : card, specialCardTableNo);
            // The view redraws its lists when the popup closes, so they show what changed while it
            // was open.
            special->SetCloseAfterFunc([self] {
                if (auto* live = self.get()) live->RefreshView(true);
            });
        }
        finish(true);
        return;
    }
    if (!card) {
        // Nothing to send or show: the step cannot go on, so its blocker goes down as after a failed request.
        Debug::LogError("[DeckInfoView] ProcessTutorialAddtionalAction, the tutorial card is not owned.");
        noReply();
        return;
    }
    if (tableNo == 1363) {
        engine::Ref<UserCardSpecialInfoPopup> popup(special);
        // The popup may be gone when the reply comes, so it is tested before it is updated; the
        // step finishes either way.
        _requests->UseUserSpecial(
            card->cardNo(), specialCardTableNo,
            [popup, card, specialCardTableNo, finish] {
                if (auto* live = popup.get()) live->SetTutorialData(card, specialCardTableNo);
                finish(true);
            },
            std::move(noReply));
        return;
    }
    // The costume is set on a copy, so the player's own card data keeps its state while the result
    // is shown.
    std::shared_ptr<CardData> shown = CardData::Copy(*card);
    shown->SetSpecialData(specialCardTableNo);
    InGameUnitPreviewComponent* preview = special ? special->preview() : nullptr;
    // Hides the unit in the popup underneath while the card information is shown; the close
    // callback below brings it back.
    if (preview) preview->SetUnitParentActive(false);
    if (auto* info = OpenRegisteredPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton)) {
        info->OpenPopup(true, false, true);
        info->SetData(shown, nullptr, DeckInfoItem::CardInfoItemType::kInfo);
        engine::Ref<InGameUnitPreviewComponent> unit(preview);
        info->SetCloseAfterFunc([unit] {
            if (auto* live = unit.get()) live->SetUnitParentActive(true);
        });
    }
    // Does not wait for the information popup to close.
    finish(true);
}

void DeckInfoView::TutorialSelect(DeckInfoItem* item, float springForce) {
    _currentSelectItem = item;
    item->SelectSlot(true);
    SetScrollPositionByCurrentSelectItem(springForce);
}

void DeckInfoView::SelectTutorialCard(int originCardTableNo) {
    DeckInfoItem* item = GetTutorialProcessingCardByOwendCardList(originCardTableNo);
    if (!item) {
        Debug::Log("[DeckInfoView] SelectTutorialCard, _currentSelectItem is null.");
        return;
    }
    // The very strong spring brings the card into view almost at once, which keeps the wait in
    // WaitScroll short.
    TutorialSelect(item, 10000);
}

void DeckInfoView::SelectDeckFirstCard() {
    const auto deck = deckItems();
    if (!deck.empty()) TutorialSelect(deck.front(), 15);
}

DeckInfoItem* DeckInfoView::GetTutorialProcessingCardByOwendCardList(int originCardTableNo) const {
    std::vector<DeckInfoItem*> owned;
    const size_t count = std::min(_ownedCardList.size(), _lists.ownedCardDataList().size());
    for (size_t i = 0; i < count; ++i) owned.push_back(_ownedCardList[i].get());
    return FirstByOrigin(owned, originCardTableNo);
}

DeckInfoItem* DeckInfoView::GetTutorialProcessingCardByCurrendDeckList(int originCardTableNo) const {
    return FirstByOrigin(deckItems(), originCardTableNo);
}

engine::Routine DeckInfoView::WaitScroll(std::function<void()> endAction) {
    // Gives a spring started in this frame time to begin moving; tested at once, it could still
    // look at rest.
    co_await engine::NextFrame();
    auto moving = [this] {
        auto* spring = _scrollView ? _scrollView->gameObject().GetComponent<engine::SpringPanel>() : nullptr;
        // No scroll view or no spring counts as standing still, so the wait ends instead of
        // hanging.
        return spring && spring->isMoving();
    };
    while (moving()) co_await engine::NextFrame();
    // One more frame after the spring stops, so that the end action reads settled positions.
    co_await engine::NextFrame();
    if (endAction) endAction();
}

void DeckInfoView::CloseTutorialCardPopups() {
    CloseWhenOpen(UIPopupNo::kUserCardInfoPopup);
    CloseWhenOpen(UIPopupNo::kUserCardSpecialInfoPopup);
}

void DeckInfoView::StopDirecting() {
    auto* directing = GetPart<engine::GameObject>(Parts::kDirectingParent);
    auto* tween = directing ? directing->GetComponent<engine::TweenPosition>() : nullptr;
    if (!tween) return;
    // Disabled before the position is set, since a running tween would write its own value over it
    // on its next update.
    tween->SetEnabled(false);
    directing->SetLocalPosition(tween->to);
}

void DeckInfoView::TutorialFingerOn(engine::GameObject* target) {
    // Callers pass null when the card was not found; the finger then stays where it was.
    if (!target) return;
    if (DeckViewLobby* lobby = DeckViewLobby::Installed()) lobby->SetTutorialFingerWorldPosition(target->position());
}

}  // namespace krov
