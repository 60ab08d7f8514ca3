#pragma once

#include <functional>
#include <memory>

#include "engine/Routine.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class CardData;
class InGameCard;

// One face-down card of the win-card offer: the copies its owner holds and
// the copies that can be taken, the coin price, and the flip that shows the
// face. Only the winner, with coins enough, may take it.
class PlunderInfoItem : public SlotItemBase {
public:
    enum class Parts : int { kBackFrame = 0, kSummonCardParent = 1, kOwnCardLabel = 2, kPlunderCardLabel = 3, kSelectButton = 10 };
    enum class SelectPart : int { kDisableObj = 20, kSelectMark = 30 };
    // The input-blocker key held while a confirmed card flips.
    static constexpr int EVENT_BLOCKER_KEY = 7946;
    static constexpr float kFlipHalfTime = 0.5f;
    static constexpr const char* kFlipRoutine = "FlipCardAction";

    void SetData(std::shared_ptr<CardData> cardData, int plunderQty, int owendWinCardCoin, int needWinCardCoin,
                 bool isWin);
    void SetSelectCompleteAction(std::function<void()> action) { _selectCompleteAction = std::move(action); }
    // Shows the face with the coins held after the reveal of every card.
    void FlipCard(int owendWinCardCoin);
    void OnSelectOKBtnClick();

    bool IsPlunderPossible() const;
    bool IsWinCardCoinShortage() const { return _owendWinCardCoin < _needWinCardCoin; }
    static PlunderInfoItem* current();
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    bool isFlip() const { return _isFlip; }
    const engine::GameObject* selectMark() const { return _selectMark; }
    const engine::GameObject* selectButton() const { return _selectBtn; }
    const engine::GameObject* disable() const { return _disable; }
    const engine::UISprite* cardBackFrame() const { return _cardBackFrame; }
    const engine::UILabel* ownCardQty() const { return _ownCardQty; }
    const engine::UILabel* plunderCardQty() const { return _plunderCardQty; }
    const engine::UILabel* winCardCoinValue() const { return _winCardCoinValue; }
    const InGameCard* summonCard() const { return _summonCard; }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override;

private:
    void SetUI();
    engine::Routine FlipCardAction(std::function<void()> finishAction);

    engine::UISprite* _cardBackFrame = nullptr;
    engine::GameObject* _summonCardParent = nullptr;
    InGameCard* _summonCard = nullptr;
    engine::UILabel* _ownCardQty = nullptr;
    engine::UILabel* _plunderCardQty = nullptr;
    engine::GameObject* _selectBtn = nullptr;
    engine::UILabel* _winCardCoinValue = nullptr;
    engine::GameObject* _disable = nullptr;
    engine::GameObject* _selectMark = nullptr;
    bool _isWin = false;
    int _plunderQty = 0;
    int _owendWinCardCoin = 0;
    int _needWinCardCoin = 0;
    std::shared_ptr<CardData> _cardData;
    std::function<void()> _selectCompleteAction;
    bool _isFlip = false;
};

}  // namespace krov
