/*
 * Runs the card pick after a plunder battle, for a winner who chooses and a loser who watches.
 * SetData fills the slots from the offered cards, then starts a local countdown and a routine that
 * polls the battle manager. A click on a card just sends a request; the selection shown and the
 * end of the pick come from the manager's data read by that routine. A timeout or a confirmed
 * discard sends the final pick through OnSelectComplete. The routine then opens the result popup,
 * or closes the view with a toast when no card was taken.
 */
#include "battleui/InGameUIPlunderSelect.h"

#include <algorithm>
#include <string>

#include "battle/field/BattleController.h"
#include "battle/field/MultiBattleManagerBase.h"
#include "battleui/PlunderInfoItem.h"
#include "widgets/CardGauges.h"
#include "engine/Engine.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/WealthType.h"
#include "widgets/WealthInfoBar.h"
#include "net/battle/PVPNetHandler.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableWinCardLevel.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/InGameCard.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {
constexpr int kTimeText = 487;
constexpr int kCoinShortText = 1411;
constexpr int kNotTakeableText = 740;
constexpr int kNothingTakenWinText = 1214;
constexpr int kNothingTakenLoseText = 1215;
constexpr float kNothingTakenToastTime = 2;
constexpr int kDiscardTitleText = 570;
constexpr int kDiscardMessageText = 1202;
constexpr int kDiscardConfirmText = 311;
constexpr int kLevelText = 408;
constexpr int kCardMaxText = 776;
constexpr int kGoldGainText = 777;
constexpr int kGoldMaxText = 761;
constexpr const char* kShortPrefix = "[FF0000]";
constexpr const char* kEnoughPrefix = "[FFFFFF]";

// Looks the manager up at the time of the call, so callers hold no pointer between frames. The
// result is null without a controller or when the running battle is of another kind, and callers
// have to test it.
MultiBattleManagerBase* MultiManager() {
    BattleController* controller = BattleController::instance();
    return controller ? dynamic_cast<MultiBattleManagerBase*>(controller->battleManager()) : nullptr;
}

void Show(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

void Show(engine::Component* widget, bool isActive) {
    if (widget) widget->gameObject().SetActive(isActive);
}

void FailureToast(int textNo) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(textNo), std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

const TableStageControlData* StageControlOf(BattleModeType mode) {
    std::shared_ptr<UserData> user = StorageUser::instance().userData();
    // Without a user or win card data the tier falls back to that of WinCardRankTier(0), so the
    // stage lookup still has a tier to work with.
    const LadderTier tier = user && user->winCardUserData() ? user->winCardUserData()->rankTier() : WinCardRankTier(0);
    return PlunderStageControlAt(static_cast<int>(tier), mode);
}

bool IsPlunderDifficulty(BattleModeType mode) {
    return mode == BattleModeType::PlunderNormal || mode == BattleModeType::PlunderHard ||
           mode == BattleModeType::PlunderHell || mode == BattleModeType::PlunderHero ||
           mode == BattleModeType::PlunderLegend;
}

// Turns a special card's number into that of the card it is based on. If the special card index is
// not available, the number comes back unchanged.
int OriginTableNo(int tableNo) {
    auto specials = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardSpecialData>(
        TableCustomDataManager::kCardSpecialData);
    return specials ? specials->GetOriginCardTableNoBySpecialCardTableNo(tableNo) : tableNo;
}

// A null object gives null, so a missing popup part leaves its widget null and the directing skips
// it by its own null tests.
template <class T>
T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<T>(true) : nullptr;
}
}  // namespace

engine::GameObject* InGameUIPlunderSelect::part(Parts no) const {
    return PartOf<engine::GameObject>(_parts, static_cast<int>(no));
}

engine::GameObject* InGameUIPlunderSelect::resultPart(ResultParts no) const {
    return PartOf<engine::GameObject>(_resultParts, static_cast<int>(no));
}

void InGameUIPlunderSelect::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _winView = part(Parts::WinView);
    _loseView = part(Parts::LoseView);
    _block = part(Parts::BlockObj);
    _remaningTime = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::RemaningTimeLabel));
    _cardListGrid = part(Parts::CardListTrans);
    _owendWinCardCoinLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::OwendWinCardCoinLabel));
    if ((_discardBtn = PartOf<engine::UIButton>(_parts, static_cast<int>(Parts::DiscardButton))))
        _discardBtn->onClick.Add([this] { DiscardPlunderCard(); });
    // The cost label and the flip button are both taken from the CardFlipButton part, once as a
    // label and once as a button.
    _cardFlipCost = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::CardFlipButton));
    if ((_cardFlipBtn = PartOf<engine::UIButton>(_parts, static_cast<int>(Parts::CardFlipButton))))
        _cardFlipBtn->onClick.Add([this] { CardFlipButtonClick(); });
    _plunderCardDataList.clear();
    _plunderCardList.clear();
    // Slots are gathered from the grid's direct children in child order, and children without a
    // PlunderInfoItem are passed over. SetCardListItem pairs slot i with card i of the offer, so
    // this order decides where a card appears.
    if (_cardListGrid)
        for (engine::GameObject* child : _cardListGrid->children())
            if (auto* slot = child->GetComponent<PlunderInfoItem>()) {
                slot->Initialize();
                _plunderCardList.push_back(slot);
            }

    _resultPopup = part(Parts::ResultPopup);
    // The popup's parts go into a map of their own, so a ResultParts number may equal a Parts
    // number without a clash.
    _resultParts = TREE::GetChildList<engine::GameObject>(_resultPopup);
    Show(_resultPopup, false);
    _resultWinView = resultPart(ResultParts::WinView);
    _resultLoseView = resultPart(ResultParts::LoseView);
    _resultCardInfoParent = resultPart(ResultParts::CardInfoParent);
    _resultGoldInfoParent = resultPart(ResultParts::GoldInfoParent);
    if ((_resultOkBtn = PartOf<engine::UIButton>(_resultParts, static_cast<int>(ResultParts::OK))))
        _resultOkBtn->onClick.Add([this] { ResultOKClick(); });
    if ((_resultCardInfoGauge = ComponentOf<CardInfoGauge>(_resultCardInfoParent)))
        _resultCardInfoWidget = _resultCardInfoGauge->gameObject().GetComponent<engine::UIWidget>();
    if ((_resultGoldInfoBar = ComponentOf<WealthInfoBar>(_resultGoldInfoParent)))
        _resultGoldInfoWidget = _resultGoldInfoBar->gameObject().GetComponent<engine::UIWidget>();
    _resultUnitName = PartOf<engine::UILabel>(_resultParts, static_cast<int>(ResultParts::UnitName));
    _resultCardTier = PartOf<engine::UILabel>(_resultParts, static_cast<int>(ResultParts::CardTier));
    _resultPlunderDataInfo = PartOf<engine::UILabel>(_resultParts, static_cast<int>(ResultParts::PlunderDataInfo));
    _resultMaxLabel = PartOf<engine::UILabel>(_resultParts, static_cast<int>(ResultParts::MaxLabel));
    if ((_summonCardParent = resultPart(ResultParts::SummonCardParent))) {
        _quantityLabel = _summonCardParent->GetComponentInChildren<engine::UILabel>(true);
        // The card of the popup is created once here; SetResultData later fills the same object
        // with the picked card.
        if (engine::GameObject* card =
                ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _summonCardParent, false))
            _inGameCard = card->GetComponent<InGameCard>();
    }
}

void InGameUIPlunderSelect::OpenView() {
    Initialize();
    gameObject().SetActive(true);
}

void InGameUIPlunderSelect::SetData(double, BattleModeType battleMode, bool isWin,
                                    std::vector<std::shared_ptr<CardData>> cardList, EndCallBack endCallBack) {
    // The parts must be found before they are switched below, so SetData also works when OpenView
    // has not run yet.
    Initialize();
    _battleMode = battleMode;
    _isWin = isWin;
    _plunderCardDataList = std::move(cardList);
    _endCallBack = std::move(endCallBack);
    Show(_winView, isWin);
    Show(_loseView, !isWin);
    // The block object covers the losing side, where OnSelectCardItem ignores clicks as well.
    Show(_block, !isWin);
    Show(_owendWinCardCoinLabel, isWin);
    Show(_discardBtn, isWin);
    Show(_cardFlipBtn, false);

    // The loser keeps 0 for both numbers, since coins are read and compared for the winner alone.
    _owendWinCardCoin = _needWinCardCoin = 0;
    if (isWin) {
        auto stages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
            TableCustomDataManager::kBattleModeStageData);
        _needWinCardCoin = stages ? stages->GetCountOfTicketsUsed(battleMode, 0) : 0;
        _owendWinCardCoin = static_cast<int>(StorageUser::instance().winCardCoupon());
        SetCoinLabels();
        // The flip is offered when the coins held cover the cost: with a cost of 3, holding 3
        // shows the button and holding 2 hides it. Without stage data the cost is 0, so the button
        // shows.
        Show(_cardFlipBtn, _owendWinCardCoin >= _needWinCardCoin);
    }
    SetCardListItem();

    const float selectSeconds = TableInitTable::GetPlunderModeCardSelectTime(1);
    // The table gives seconds and the timer takes milliseconds: 7.5 s becomes 7500 ms, to which
    // the extra time is added.
    _selectTimer.SetTimerForSingle(static_cast<int64_t>(selectSeconds * 1000) + kExtraSelectMilliseconds, 0);
    // The label is written here for the starting time, so Update has nothing to redo until the
    // ticks move on from this value.
    _prevTime = _selectTimer.playTimeTicks();
    if (_remaningTime)
        _remaningTime->SetText(TextFormat::Format(TableUIString::GetUIString(kTimeText),
                                                  {static_cast<int>(_selectTimer.leftTimeSecond())},
                                                  TextFormat::MissingArgument::Empty));
    _isTimerOn = true;
    // A routine left from an earlier SetData is stopped first; otherwise two of them would poll
    // the manager and could both finish the pick.
    StopRoutine(kSyncRoutine);
    StartRoutine(UpdateSelectData(), kSyncRoutine);
}

void InGameUIPlunderSelect::SetCoinLabels() {
    // Both labels share one colour, red when the coins fall short and white otherwise. With 2 held
    // and 3 needed they read 2 and 3, both in red.
    const char* prefix = _owendWinCardCoin < _needWinCardCoin ? kShortPrefix : kEnoughPrefix;
    if (_owendWinCardCoinLabel) _owendWinCardCoinLabel->SetText(prefix + std::to_string(_owendWinCardCoin));
    if (_cardFlipCost) _cardFlipCost->SetText(prefix + std::to_string(_needWinCardCoin));
}

void InGameUIPlunderSelect::RefreshDataAndUI() {
    // The coins held are read again before the slots are refilled, because SetCardListItem hands
    // this count to the slots. The cost stays as SetData found it.
    _owendWinCardCoin = static_cast<int>(StorageUser::instance().winCardCoupon());
    SetCoinLabels();
    SetCardListItem();
}

void InGameUIPlunderSelect::SetCardListItem() {
    // The five plunder difficulties look up their stage row by the user's tier. Another mode works
    // with the row already stored. With no row the method returns before touching the slots or the
    // quantity map.
    if (IsPlunderDifficulty(_battleMode)) {
        if (!(_plunderStageData = StageControlOf(_battleMode))) return;
    } else if (!_plunderStageData) {
        return;
    }
    // The map is rebuilt with the cards that have an offered quantity. SettingSelectCardItem uses
    // it to accept a selection, and SetResultData to learn how many could be taken.
    _plunderCardQtyList.clear();
    for (size_t i = 0; i < _plunderCardList.size(); ++i) {
        PlunderInfoItem* slot = _plunderCardList[i];
        // With 3 cards and 5 slots, slots 3 and 4 are hidden.
        if (i >= _plunderCardDataList.size()) {
            slot->gameObject().SetActive(false);
            continue;
        }
        const std::shared_ptr<CardData>& card = _plunderCardDataList[i];
        if (!card) {
            Debug::LogError("[InGameUIPlunderSelect] 'SetCardListItem' CardData is null...");
            continue;
        }
        const int origin = OriginTableNo(card->tableNo());
        if (origin != card->tableNo()) card->SetSpecialData(origin);
        const TableCardData* row = card->cardTableData();
        // A card without a table row, or one the stage makes no offer for, has no quantity. Its
        // slot is hidden and it stays out of the map. A quantity of 0 is still an offer and keeps
        // the slot visible.
        const std::optional<int> takeable =
            row ? PlunderQuantityOffered(*_plunderStageData, row->rarity(), card->quantity()) : std::nullopt;
        if (!takeable) {
            slot->gameObject().SetActive(false);
            continue;
        }
        slot->gameObject().SetActive(true);
        slot->SetData(card, *takeable, _owendWinCardCoin, _needWinCardCoin, _isWin);
        slot->SetSelectCompleteAction([this] { OnSelectComplete(); });
        // Slots are reused when the list is refilled, so the earlier click handler is taken off
        // before the new one is set.
        slot->SetSlotEventDelegate(nullptr);
        const engine::EventDelegate onClick([this] { OnSelectCardItem(); });
        slot->SetSlotEventDelegate(&onClick);
        // The key is the card's number as it reads after the special data was set above, and the
        // selection sent by the server is matched against it.
        _plunderCardQtyList[card->tableNo()] = *takeable;
    }
    // The grid is laid out last, once it is settled which slots are visible.
    if (_cardListGrid)
        if (auto* grid = _cardListGrid->GetComponent<engine::UIGrid>()) grid->Reposition();
}

// Finds the visible slot that shows a card. Hidden slots are passed over because they may still
// hold a card from an earlier fill. The result is null when no slot matches.
PlunderInfoItem* InGameUIPlunderSelect::SlotOf(int cardTableNo) const {
    for (PlunderInfoItem* slot : _plunderCardList)
        if (slot->gameObject().activeSelf() && slot->cardData() && slot->cardData()->tableNo() == cardTableNo)
            return slot;
    return nullptr;
}

void InGameUIPlunderSelect::OnSelectCardItem() {
    if (!_isWin || _isSelectComplete) return;
    // The click handler carries no slot, so the clicked one is read from PlunderInfoItem::current.
    PlunderInfoItem* slot = PlunderInfoItem::current();
    if (!slot || !slot->cardData()) return;
    // The coin shortage is tested first, so a card that fails both tests gives the coin message.
    if (slot->IsWinCardCoinShortage()) return FailureToast(kCoinShortText);
    if (!slot->IsPlunderPossible()) return FailureToast(kNotTakeableText);
    if (slot->cardData()->tableNo() == _selectCardTableNo) return;
    // The selection is not stored here. _selectCardTableNo and the highlight change when the sync
    // routine reads the choice back from the manager, and until then a click on the same card
    // sends the request again.
    SendPlunderCard(slot->cardData()->tableNo());
}

void InGameUIPlunderSelect::DiscardPlunderCard() {
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(kDiscardTitleText),
                                             TableUIString::GetUIString(kDiscardMessageText),
                                             TableUIString::GetUIString(kDiscardConfirmText), [this] {
                                                 // Clearing the selection first makes
                                                 // OnSelectComplete skip the slot lookup and send
                                                 // card number 0, which stands for taking nothing.
                                                 _selectCardTableNo = 0;
                                                 OnSelectComplete();
                                             });
}

void InGameUIPlunderSelect::CardFlipButtonClick() {
    if (_isCardFlip) return;
    if (_owendWinCardCoin < _needWinCardCoin) return FailureToast(kCoinShortText);
    // The request names the first rarity of the stage's list, so an empty list has to be turned
    // away before front() is called.
    if (!_plunderStageData || _plunderStageData->cardRarityList().empty()) return;
    MultiBattleManagerBase* manager = MultiManager();
    if (!manager) return;
    Protocol::Request request;
    request.PlunderCardFlip.emplace().CardGrade = static_cast<int>(_plunderStageData->cardRarityList().front());
    // Coins and cards stay unchanged here; the sync routine turns the cards over once the manager
    // reports the flip.
    manager->link().Send(Protocol::PacketType::PlunderCardFlip, std::move(request));
}

void InGameUIPlunderSelect::SendPlunderCard(int cardTableNo) {
    MultiBattleManagerBase* manager = MultiManager();
    if (!manager) {
        Debug::LogError("[InGameUIPlunderSelect] SendPlunderCard, no battle connection.");
        return;
    }
    Protocol::Request request;
    auto& pick = request.PlunderCard.emplace();
    pick.PlunderCardTableNo = cardTableNo;
    // Selected tells a final pick from a passing one. A click on card 1001 sends 1001 with false,
    // the timeout then sends 1001 with true, and a confirmed discard sends 0 with true.
    pick.Selected = _isSelectComplete;
    manager->link().Send(Protocol::PacketType::PlunderCard, std::move(request));
}

void InGameUIPlunderSelect::OnSelectComplete() {
    // The timeout, the discard and a slot's own complete action all lead here; the first to arrive
    // ends the pick and the rest do nothing.
    if (_isSelectComplete) return;
    Show(_discardBtn, false);
    Show(_cardFlipBtn, false);
    // The flag must be raised before the sends below, because SendPlunderCard copies it into the
    // request as the mark of a final pick.
    _isSelectComplete = true;
    PlunderInfoItem* slot = _selectCardTableNo > 0 ? SlotOf(_selectCardTableNo) : nullptr;
    // The selection counts if its slot is still visible and the card can be taken. Otherwise the
    // highlight is removed and the pick goes out as 0.
    if (slot && slot->IsPlunderPossible()) {
        SendPlunderCard(_selectCardTableNo);
        return;
    }
    if (_selectCardTableNo > 0) {
        if (slot) slot->SelectSlot(false);
        _selectCardTableNo = 0;
    }
    SendPlunderCard(0);
}

void InGameUIPlunderSelect::SettingSelectCardItem(int selectCardTableNo) {
    // The sync routine calls this at each poll that finds a manager, so an unchanged selection has
    // to cost nothing.
    if (selectCardTableNo == _selectCardTableNo) return;
    // A card the offer never held cannot be shown as the selection.
    if (selectCardTableNo > 0 && !_plunderCardQtyList.count(selectCardTableNo)) {
        // The same number comes back with the following polls, so it is remembered and logged
        // once. The earlier selection stays in place.
        if (selectCardTableNo == _refusedCardTableNo) return;
        _refusedCardTableNo = selectCardTableNo;
        Debug::LogError("[InGameUIPlunderSelect] SettingSelectCardItem, card not in the offer. tableNo= " +
                        std::to_string(selectCardTableNo));
        return;
    }
    // The old slot has to be released before the number is overwritten, since SlotOf finds it by
    // that number. A new number of 0 just clears the highlight.
    if (PlunderInfoItem* previous = _selectCardTableNo > 0 ? SlotOf(_selectCardTableNo) : nullptr)
        previous->SelectSlot(false);
    _selectCardTableNo = selectCardTableNo;
    if (PlunderInfoItem* selected = selectCardTableNo > 0 ? SlotOf(selectCardTableNo) : nullptr)
        selected->SelectSlot(true);
}

engine::Routine InGameUIPlunderSelect::UpdateSelectData() {
    while (true) {
        // While there is no manager the routine keeps polling, so the data is picked up if one
        // appears.
        if (MultiBattleManagerBase* manager = MultiManager()) {
            const auto& pick = manager->plunderSelectData();
            // The selection is applied before the end is tested, so the last choice is highlighted
            // even when it arrives together with the completion.
            SettingSelectCardItem(pick.selectCardTableNo);
            if (pick.isSelectComplete) {
                // Raising the flag here as well keeps the local timer from sending another final
                // pick when the server closed the pick first.
                _isSelectComplete = true;
                FinishPick(pick.selectCardTableNo, pick.cardQty, pick.exchangeGold);
                co_return;
            }
            const auto& reveal = manager->plunderCardFlipData();
            // The manager's flip mark may stay set over many polls; _isCardFlip, raised in
            // CardFlip, lets the cards turn once.
            if (!_isCardFlip && reveal.isFlip) {
                _owendWinCardCoin = reveal.owendWinCardCoin;
                SetCoinLabels();
                CardFlip(reveal.owendWinCardCoin);
            }
        }
        co_await engine::WaitSeconds(kSyncInterval);
    }
}

void InGameUIPlunderSelect::FinishPick(int selectedCardTableNo, int cardQty, int exchangeGold) {
    // A number below 1 means that no card changed hands. Winner and loser get different texts, and
    // the view closes without the popup.
    if (selectedCardTableNo < 1) {
        ToastMessage::SetMessage(TableUIString::GetUIString(_isWin ? kNothingTakenWinText : kNothingTakenLoseText),
                                 kNothingTakenToastTime, 0);
        CloseView(false);
        return;
    }
    // The offer holds base cards: a costume named by the server stands for its base card.
    const int pickedCardTableNo = OriginTableNo(selectedCardTableNo);
    StorageUser& user = StorageUser::instance();
    std::shared_ptr<CardData> card = user.GetCardDataByOriginTableNo(pickedCardTableNo);
    // A user who does not own the card has no record of it, so a temporary one is built from the
    // card number to give the popup something to show.
    if (!card) card = std::make_shared<CardData>(0, pickedCardTableNo, 1, 0, 0, 0, 0, 0);
    user.SetIsUpdateCardData(true);
    // The gold passed on is treated as the amount before the exchange, because the popup adds
    // exchangeGold to it.
    OpenResultPopup(card, cardQty, exchangeGold, user.GetUserWealthQuantity(WealthType::Gold));
}

void InGameUIPlunderSelect::CardFlip(int owendWinCardCoin) {
    _isCardFlip = true;
    Show(_cardFlipBtn, false);
    for (PlunderInfoItem* slot : _plunderCardList)
        if (slot->gameObject().activeSelf() && slot->cardData()) slot->FlipCard(owendWinCardCoin);
}

void InGameUIPlunderSelect::CloseView(bool isPlunder) {
    // The callback is moved out and the member emptied before the call, so closing again, even
    // from within the callback, does not run it twice.
    if (EndCallBack callback = std::move(_endCallBack)) {
        _endCallBack = nullptr;
        callback(isPlunder);
    }
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(std::string(BGMController::RESULT), true, 1, true);
    StopAllRoutines();
    Show(_resultPopup, false);
    gameObject().SetActive(false);
}

void InGameUIPlunderSelect::GiveUpOnLostConnection(MultiBattleLink* link) {
    if (link) link->DisconnectServer();
    // The manager is looked up when the player answers the popup, not when it opens, since it may
    // be gone by then. In that case the restart goes through the PVPNetHandler instance, if there
    // is one.
    GlobalMobileMessagePopup::OpenInGameExceptionPopup([] {
        if (MultiBattleManagerBase* manager = MultiManager())
            manager->link().RestartGame();
        else if (PVPNetHandler_Clone* handler = PVPNetHandler::instance())
            handler->RestartGame();
    });
    // Update returns at once while this is set, so the lost connection is handled and the popup
    // opened a single time.
    isExited = true;
    _isTimerOn = false;
}

void InGameUIPlunderSelect::Update() {
    if (isExited || !isInitialize()) return;
    MultiBattleManagerBase* manager = MultiManager();
    // The connection is tested before the timer flag, so a loss is also noticed after the
    // countdown has ended, for example while the result popup is open.
    if (!manager || !manager->link().isConnecting()) return GiveUpOnLostConnection(manager ? &manager->link() : nullptr);
    if (!_isTimerOn) return;
    int64_t passed = 0;
    _selectTimer.UpdateTimer(passed, true);
    // The label is rewritten and the end tested when the timer's ticks have moved.
    if (_selectTimer.playTimeTicks() == _prevTime) return;
    _prevTime = _selectTimer.playTimeTicks();
    const int left = static_cast<int>(std::max(0.0, _selectTimer.leftTimeSecond()));
    if (_remaningTime)
        _remaningTime->SetText(
            TextFormat::Format(TableUIString::GetUIString(kTimeText), {left}, TextFormat::MissingArgument::Empty));
    // The time is cut to whole seconds first, so at 0.9 s left the label shows 0 and the pick
    // ends. The timer is switched off before the call, so the timeout fires once.
    if (left < 1) {
        _isTimerOn = false;
        OnSelectComplete();
    }
}

// --- the result popup ---

namespace {
// The gold once the exchange is added; a loss larger than the gold held ends
// at none instead of wrapping round to an enormous amount.
uint64_t GoldAfter(uint64_t currentGold, int deltaGold) {
    if (deltaGold >= 0) return currentGold + static_cast<uint64_t>(deltaGold);
    // The value is widened before it is negated, because the smallest int has no positive
    // counterpart. With 100 gold a change of -40 leaves 60, and a change of -250 leaves 0.
    const uint64_t loss = static_cast<uint64_t>(-static_cast<int64_t>(deltaGold));
    return loss > currentGold ? 0 : currentGold - loss;
}
}  // namespace

void InGameUIPlunderSelect::OpenResultPopup(std::shared_ptr<CardData> plunderCardData, int deltaQty, int exchangeGold,
                                            uint64_t currentGold) {
    Show(_resultPopup, true);
    // The OK button and the info parts start hidden; PlunderDirection reveals them in turn, and
    // the button last, so the popup cannot be confirmed before the directing ends.
    Show(_resultOkBtn, false);
    Show(_resultCardInfoParent, false);
    Show(_resultGoldInfoParent, false);
    Show(_resultMaxLabel, false);
    SetResultData(plunderCardData, deltaQty, exchangeGold, currentGold);
}

void InGameUIPlunderSelect::SetResultData(const std::shared_ptr<CardData>& plunderCardData, int deltaQty,
                                          int exchangeGold, uint64_t currentGold) {
    Show(_resultWinView, _isWin);
    Show(_resultLoseView, !_isWin);
    StartRoutine(OnCardEffectAfterDelay());
    if (_inGameCard) _inGameCard->SetData(plunderCardData, nullptr, nullptr);
    // A card missing from the offer counts as 0 takeable. A winner's quantity is then not below
    // it, so no gold part follows.
    auto takeable = _plunderCardQtyList.find(plunderCardData->originTableNo());
    // The quantity arrives unsigned by side: 3 cards become 3 for the winner and -3 for the loser.
    StartRoutine(PlunderDirection(plunderCardData, takeable == _plunderCardQtyList.end() ? 0 : takeable->second,
                                  _isWin ? deltaQty : -deltaQty, exchangeGold, currentGold),
                 kDirectionRoutine);
}

engine::Routine InGameUIPlunderSelect::OnCardEffectAfterDelay() {
    // The result music waits one phase, the same length as the Ready phase of the directing
    // started beside it.
    co_await engine::WaitSeconds(kDirectionPhaseTime);
    OnCardEffect();
}

void InGameUIPlunderSelect::OnCardEffect() {
    if (BGMController* bgm = BGMController::instance())
        bgm->SetBGM(std::string(_isWin ? BGMController::WIN_GAME_WIN : BGMController::WIN_GAME_LOSE), false, 1, true);
}

void InGameUIPlunderSelect::SetCardQtyLabel(int value) {
    // Positive counts get an x: 3 reads x3, while 0 and -2 are shown as they are.
    if (_quantityLabel) _quantityLabel->SetText((value > 0 ? "x" : "") + std::to_string(value));
}

// Plays the popup as a chain of phases: Ready, CardInfo and Finish, with the change to gold put in
// before Finish when cards were capped. The arguments are taken by value, the card as a shared
// pointer, because the routine outlives its caller and reads them again after each wait.
engine::Routine InGameUIPlunderSelect::PlunderDirection(std::shared_ptr<CardData> card, int plunderCardQty,
                                                        int deltaCardQty, int deltaGold, uint64_t currentGold) {
    using Phase = PlunderCardDirectionSequence;
    const TableCardData* row = card->cardTableData();
    if (_resultUnitName) _resultUnitName->SetText(row ? row->nameText() : std::string());
    if (_resultCardTier) _resultCardTier->SetText(row ? KROVUtil::GetCardRarityName(row->rarity()) : std::string());
    if (_resultPlunderDataInfo)
        _resultPlunderDataInfo->SetText(TextFormat::Format(TableUIString::GetUIString(kLevelText),
                                                           {KROVUtil::GetCardUILevel(card.get())},
                                                           TextFormat::MissingArgument::Empty));
    auto showCount = [this](int count) {
        if (_quantityLabel) _quantityLabel->SetText((_isWin ? "x" : "") + std::to_string(count));
    };
    showCount(0);
    // A winner who got fewer cards than were takeable has hit the card limit, and gold makes up
    // for the rest. With 5 takeable, 3 received and 200 gold, the gold phases play. With 0 gold
    // the gold counts as full too, and GoldInfo is left out.
    const bool isCardMax = _isWin && deltaCardQty < plunderCardQty;
    const bool isGoldMax = isCardMax && deltaGold < 1;
    // The limit label and the info line fade when both cards and gold are full, as both then
    // change their text halfway. Otherwise they keep their alpha and the limit label goes on
    // showing the card text.
    auto fadeWithGold = [&](float alpha) {
        if (!isGoldMax) return;
        if (_resultMaxLabel) _resultMaxLabel->SetAlpha(alpha);
        if (_resultPlunderDataInfo) _resultPlunderDataInfo->SetAlpha(alpha);
    };
    const auto goldText = [](int gold) {
        return TableUIString::GetUIString(kGoldGainText) + "+" + Util::GetPriceStringFromValue(static_cast<int32_t>(gold));
    };

    _directionPhase = Phase::Ready;
    float t = 0, f = 0;
    // Both clocks restart with the phase; without the reset the next phase would count as over in
    // its first frame.
    auto next = [&](Phase phase) {
        _directionPhase = phase;
        t = f = 0;
    };
    while (true) {
        co_await engine::NextFrame();
        const float dt = engine::Engine::Current().deltaTime();
        t += dt;
        // t tells when the phase is over, while f is its progress from 0 to 1, capped so that a
        // long frame cannot push counts or alphas past their end.
        f = std::min(1.0f, f + dt / kDirectionPhaseTime);
        const bool isPhaseOver = t > kDirectionPhaseTime;
        switch (_directionPhase) {
            case Phase::Ready:
                if (!isPhaseOver) break;
                Show(_resultCardInfoParent, true);
                if (_resultCardInfoGauge) {
                    // The gauge gets the old quantity first and the new one as its target: 20
                    // cards and a loss of 3 run from 20 to 17. The card's record is therefore
                    // taken as not yet changed.
                    _resultCardInfoGauge->SetPlunderData(card->quantity(), KROVUtil::GetCardGaugeMaxValue(card.get()),
                                                         _isWin);
                    _resultCardInfoGauge->PlunderUpdateDataWithDirection(card->quantity() + deltaCardQty, _isWin, 0);
                }
                if (isCardMax) {
                    Show(_resultMaxLabel, true);
                    if (_resultMaxLabel) _resultMaxLabel->SetText(TableUIString::GetUIString(kCardMaxText));
                }
                next(Phase::CardInfo);
                break;
            case Phase::CardInfo:
                // The count is cut towards zero: 7 cards at half the phase show x3, and a loser's
                // -7 shows -3.
                showCount(static_cast<int>(static_cast<float>(deltaCardQty) * f));
                if (isPhaseOver) next(isCardMax ? Phase::CardInfoOffChange : Phase::Finish);
                break;
            case Phase::CardInfoOffChange:
                if (_resultCardInfoWidget) _resultCardInfoWidget->SetAlpha(1 - f);
                fadeWithGold(1 - f);
                // The card part gives way to the gold part once the fade is complete, so the swap
                // itself is not seen.
                if (!isPhaseOver) break;
                Show(_resultCardInfoParent, false);
                Show(_resultGoldInfoParent, true);
                if (_resultPlunderDataInfo) _resultPlunderDataInfo->SetText(goldText(0));
                if (isGoldMax && _resultMaxLabel) _resultMaxLabel->SetText(TableUIString::GetUIString(kGoldMaxText));
                next(Phase::GoldInfoOnChange);
                break;
            case Phase::GoldInfoOnChange:
                if (_resultGoldInfoWidget) _resultGoldInfoWidget->SetAlpha(f);
                fadeWithGold(f);
                if (!isPhaseOver) break;
                if (_resultGoldInfoBar) {
                    // The bar starts from the gold held and runs to the amount after the exchange,
                    // which GoldAfter keeps from dropping below 0.
                    _resultGoldInfoBar->SetData(currentGold, 0);
                    _resultGoldInfoBar->UpdateDataWithDirection(GoldAfter(currentGold, deltaGold), 0);
                }
                // With no gold gained there is nothing to count up, so GoldInfo is skipped.
                next(isGoldMax ? Phase::Finish : Phase::GoldInfo);
                break;
            case Phase::GoldInfo:
                // The gain counts up with the phase: 200 gold shows +100 at the halfway point.
                if (_resultPlunderDataInfo)
                    _resultPlunderDataInfo->SetText(goldText(static_cast<int>(static_cast<float>(deltaGold) * f)));
                if (isPhaseOver) next(Phase::Finish);
                break;
            case Phase::Finish:
                // The final numbers stand for one more phase before the OK button appears and the
                // routine ends.
                if (!isPhaseOver) break;
                Show(_resultOkBtn, true);
                co_return;
        }
    }
}

}  // namespace krov
