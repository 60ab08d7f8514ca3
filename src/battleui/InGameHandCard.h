#pragma once

#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Pointer.h"

namespace engine {
class UIButton;
class UISprite;
}  // namespace engine

namespace krov {

class CardSlotData;
class InGameCard;

// One of the four card slots of the player's hand: the card of its deck
// slot, the touch events of the hand (select, long press, press end) and
// the swap to the slot's alternate card after the card's change time.
class InGameHandCard : public engine::Component, public engine::PointerHandler {
public:
    enum class Parts : int { kSummonCardParent = 1, kSwapButton = 2 };
    static constexpr float SLOT_PRESS_TRIGGER_TIME = 0.5f;
    static constexpr const char* kSwapProgressName = "Dissemble";
    static constexpr const char* kPressRoutine = "OnPressEventSequence";
    static constexpr const char* kSwapTimerRoutine = "CheckSwapResetTimer";

    using Callback = std::function<void()>;

    void OnInitialize();
    void SetData(std::shared_ptr<CardSlotData> cardSlotData, std::function<void()> action);
    void SetOnSelectSlotEvent(Callback onClick) { _onClickCallback = std::move(onClick); }
    void SetOnSwapEvent(Callback onSwap) { _onSwapCallback = std::move(onSwap); }
    void SetOnPressSlotEvent(Callback onPress) { _onPressCallback = std::move(onPress); }
    void SetOnFinishPressSlotEvent(Callback onFinishPress) { _onFinishPressCallback = std::move(onFinishPress); }
    void SwapButtonClick();
    // The touch of the card: a press down selects it and starts the long
    // press; a release or the start of a drag ends the press.
    void OnPress(bool isDown);
    void OnDragStart();

    void OnPointerPress(bool isDown) override { OnPress(isDown); }
    void OnPointerDragStart() override { OnDragStart(); }

    InGameCard* summonCard() const { return _summonCard; }
    const std::shared_ptr<CardSlotData>& cardSlotData() const { return _cardSlotData; }
    // New with every slot any hand card takes: a keeper of what this card's
    // slot showed reads it again when it differs.
    unsigned slotVersion() const { return _slotVersion; }
    const engine::GameObject* swapButton() const { return _swapBtn; }
    const engine::UISprite* swapProgress() const { return _swapProgress; }
    bool isSwapCoolTime() const { return _isSwapCoolTime; }

protected:
    void Awake() override { OnInitialize(); }

private:
    void FinishPress();
    void RestartSwapTimer();
    engine::Routine OnPressEventSequence();
    engine::Routine CheckSwapResetTimer();

    static inline unsigned s_slotVersions = 0;

    engine::GameObject* _summonCardParent = nullptr;
    InGameCard* _summonCard = nullptr;
    engine::GameObject* _swapBtn = nullptr;
    engine::UISprite* _swapProgress = nullptr;
    bool _isInitialize = false;
    bool _isSwapCoolTime = false;
    float _swapResetTime = 0;
    std::shared_ptr<CardSlotData> _cardSlotData;
    unsigned _slotVersion = 0;
    Callback _onClickCallback;
    Callback _onSwapCallback;
    Callback _onPressCallback;
    Callback _onFinishPressCallback;
};

}  // namespace krov
