#pragma once

#include <functional>
#include <memory>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace krov {

class CardData;
class InGameCard;

// A deck tab: its number ("03"), a select look and a lock.
class DeckSlotButton : public engine::Component {
public:
    enum class Parts : int { kSelect = 1, kLabel = 2, kLock = 3, kSpacing = 10 };

    void Initialize();
    void SetData(int slotIdx, bool isSelect, bool isLock, std::function<void(int)> buttonAction);
    // Widens the spacing to the label plus the selected frame's margins, and shows it.
    void ResetSpace();
    void ButtonClick();
    int deckSlotIdx() const { return _deckSlotIdx; }

    // "selectObj": the select object a tab without part 1 keeps.
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::GameObject> _selectObj;
    engine::Ref<engine::UISprite> _selectedSprite;
    engine::Ref<engine::UILabel> _slotIndexLabel;
    engine::Ref<engine::GameObject> _lockObj;
    engine::Ref<engine::UIWidget> _spacingWidget;
    bool _isInitailize = false;
    int _deckSlotIdx = 0;
    std::function<void(int)> _buttonAction;
};

// A numbered deck-variant button of the recommended decks.
class DeckTypeButton : public engine::Component {
public:
    enum class Parts : int { kLabel = 1, kSelected = 2 };

    void Initialize();
    void SetData(int tierOrder, int sortNumber, int index, std::function<void(int, int)> clickAction);
    void ButtonClickAction();
    void ChangeState(bool isSelect);
    int deckIndex() const { return _deckIndex; }

private:
    engine::Ref<engine::UILabel> _deckNoLabel;
    engine::Ref<engine::UIButton> _button;
    engine::Ref<engine::GameObject> _selectedObject;
    int _tierOrder = 0;
    int _sortNumber = 0;
    int _deckIndex = 0;
    std::function<void(int, int)> _clickAction;
    bool _isSelected = false;
    bool _isInitialized = false;
};

// A wave-number button of the wave deck setting screens.
class DeckSettingInformationWaveNoButton : public engine::Component {
public:
    enum class Parts : int { kLabel = 1, kSelected = 2 };

    void Initialize();
    void SetData(int waveNo, std::function<void(int)> onClickAction);
    void SetState(bool selected);
    void SetUI();
    void ClickAction();
    int waveNo() const { return _waveNo; }

private:
    void OnInitialize();

    engine::Ref<engine::UIButton> _button;
    engine::Ref<engine::UILabel> _waveNoLabel;
    engine::Ref<engine::GameObject> _selected;
    int _waveNo = 0;
    std::function<void(int)> _onClickAction;
    bool _isInitialized = false;
    bool _isSelected = false;
};

// A read-only card that opens its information when tapped.
class SimpleInfoDeckCardItem : public engine::Component {
public:
    enum class Parts : int { kSummonCardParent = 1 };

    void Initialize();
    void SetData(std::shared_ptr<CardData> card);
    void SetCardTransScale(float value);
    void OpenCardInfoPopup();
    InGameCard* summonCard() const { return _summonCard.get(); }

private:
    engine::Ref<engine::GameObject> _summonCardParent;
    engine::Ref<InGameCard> _summonCard;
    std::shared_ptr<CardData> _cardData;
    bool _isInitialize = false;
};

}  // namespace krov
