/*
 * Runs one slot of the hand: it builds the summon card from a prefab, binds the slot data to it,
 * turns touches into callbacks and holds the swap back for a cool time. SetData does the one-time
 * set-up itself, so it may come before Awake. Two named routines carry the timed parts, the long
 * press and the swap timer. A release or drag stops the first, and a new slot or a swap restarts
 * the second.
 */
#include "battleui/InGameHandCard.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "widgets/InGameCard.h"

namespace krov {

void InGameHandCard::OnInitialize() {
    // Both Awake and SetData come through here; without the guard the second call would create
    // another card and add a second click handler.
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _summonCardParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kSummonCardParent));
    if (_summonCardParent) {
        if (engine::GameObject* card =
                ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _summonCardParent, false))
            _summonCard = card->GetComponent<InGameCard>();
    }
    _swapBtn = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kSwapButton));
    if (_swapBtn) {
        if (engine::GameObject* progress = _swapBtn->Find(kSwapProgressName))
            _swapProgress = progress->GetComponent<engine::UISprite>();
        if (auto* button = _swapBtn->GetComponent<engine::UIButton>()) button->onClick.Add([this] { SwapButtonClick(); });
    }
}

void InGameHandCard::SetData(std::shared_ptr<CardSlotData> cardSlotData, std::function<void()> action) {
    OnInitialize();
    _cardSlotData = std::move(cardSlotData);
    // A null slot also gets a new version. The counter is shared by the hand cards: if one card
    // takes 5, the next SetData on another gives 6.
    _slotVersion = ++s_slotVersions;
    if (!_cardSlotData) return;
    if (_summonCard) _summonCard->SetData(_cardSlotData->mainCard(), _cardSlotData, std::move(action));
    if (_swapProgress) _swapProgress->fillAmount = 0;
    const std::shared_ptr<CardData> main = _cardSlotData->mainCard();
    const TableCardData* row = main ? TableCard::GetData(main->originTableNo()) : nullptr;
    // Without a main card or a table row the time is 0, and CheckSwapResetTimer then has no cool
    // time and never divides by it.
    _swapResetTime = row ? static_cast<float>(row->cardChangeTime()) : 0;
    // The old timer may be stopped before it clears this flag, and an inactive object starts no
    // new one, so a leftover flag would block the swap.
    _isSwapCoolTime = false;
    if (_swapBtn) _swapBtn->SetActive(_cardSlotData->subCard() != nullptr);
    RestartSwapTimer();
}

void InGameHandCard::OnPress(bool isDown) {
    if (isDown) {
        if (_onClickCallback) _onClickCallback();
        StartRoutine(OnPressEventSequence(), kPressRoutine);
        return;
    }
    FinishPress();
}

void InGameHandCard::OnDragStart() { FinishPress(); }

void InGameHandCard::FinishPress() {
    // Also runs when the long press never fired, as on a release after 0.3 s, and runs twice if a
    // release follows a drag.
    if (_onFinishPressCallback) _onFinishPressCallback();
    StopRoutine(kPressRoutine);
}

engine::Routine InGameHandCard::OnPressEventSequence() {
    co_await engine::WaitSeconds(SLOT_PRESS_TRIGGER_TIME);
    if (_onPressCallback) _onPressCallback();
}

void InGameHandCard::SwapButtonClick() {
    if (_isSwapCoolTime || !_cardSlotData || !_cardSlotData->subCard()) {
        ResourceLoader::PlayEffectSound("Sound/Se/", "failure_sound", false, 1, 0, 0, 1);
        return;
    }
    // The change comes before the redraw so that mainCard() already gives the new card. The reset
    // time stays the one found in SetData.
    _cardSlotData->ChangeCard();
    if (_summonCard) {
        _summonCard->SetCardDataAndUI(_cardSlotData->mainCard(), _cardSlotData);
    }
    ResourceLoader::PlayEffectSound("effectsound/", "shop_item_refresh_sound", true, 1, 0, 0, 1);
    RestartSwapTimer();
    if (_onSwapCallback) _onSwapCallback();
}

void InGameHandCard::RestartSwapTimer() {
    StopRoutine(kSwapTimerRoutine);
    if (gameObject().activeInHierarchy()) StartRoutine(CheckSwapResetTimer(), kSwapTimerRoutine);
}

engine::Routine InGameHandCard::CheckSwapResetTimer() {
    // Each later frame takes its step off the timer and shows what is left,
    // in the routine's turn, until the timer runs out.
    struct SwapTimer {
        InGameHandCard& card;
        float left;
        bool Step(float deltaTime) {
            left -= deltaTime;
            // With a reset time of 4 s and 3 s left the fill is 0.75; a late frame that takes the
            // rest below zero is held at 0.
            if (card._swapProgress) card._swapProgress->fillAmount = std::max(0.0f, left / card._swapResetTime);
            return !(left > 0);
        }
    } timer{*this, _swapResetTime};
    _isSwapCoolTime = true;
    // A reset time of 0 skips the wait, which also keeps Step from dividing by zero.
    if (timer.left > 0) co_await engine::EachFrame(timer);
    _isSwapCoolTime = false;
}

}  // namespace krov
