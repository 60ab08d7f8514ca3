#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/ui/InGameUIBase.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class TweenScale;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;
class CardData;
class CardSlotData;
class InGameOptionData;
class InGameOptionSettingComponent;
class InGameUserAIComponent;
class InGameCard;
class InGameDeckData;
class InGameHandCard;

// What every hand of the battle interface shares: the rule's maximum mana
// and the per-frame update with the burning-phase mana notice.
class InGameUIUserHandBase : public InGameUIBase {
public:
    enum class PanelPart : int { kHandPanel = 100 };
    static constexpr float FILTER_GAUGE_DIRECTION_VALUE = 0.005f;
    static constexpr float FILTER_GAUGE_DIRECTION_TIME = 0.03f;

    InGameUIUserHandBase();
    ~InGameUIUserHandBase() override;

    float maxMana() const { return _maxMana; }
    const InGameOptionData& inGameOptionData() const { return *_inGameOptionData; }
    // The option menu's report of a toggle: what changed takes effect.
    virtual void InGameOptionChangeAction(const InGameOptionData& inGameOptionData);

protected:
    void OnInitialize() override { InitUI(); }
    virtual void InitUI();
    virtual void OnUpdate();
    virtual void UpdateUserHand() = 0;
    virtual void ManaDoubleEvent() {}

    void Update() override { OnUpdate(); }
    // The numbered children of the hand panel (child 100 of the hand).
    const std::map<int, engine::GameObject*>& panelParts() const { return _panelParts; }
    engine::GameObject* handPanel() const { return _handPanel; }

    engine::GameObject* _manaDouble = nullptr;
    float _maxMana = 10;
    // Every option off until the option menu reports its values.
    std::unique_ptr<InGameOptionData> _inGameOptionData;

private:
    engine::GameObject* _handPanel = nullptr;
    std::map<int, engine::GameObject*> _panelParts;
};

// The hand of battles with cards: four hand cards and the next card, the
// selected card handed to the battle manager, the mana number and gauges,
// the maximum-mana effect, the mana-return effect and the calls with which
// the field root hides, summons and gives back a reserved card.
class NormalInGameUIUserHand : public InGameUIUserHandBase {
public:
    enum class Parts : int {
        kManaDouble = 1,
        kProcessGauge = 3,
        kFilterGauge = 4,
        kSelectedUnitSummonCost = 5,
        kMaxManaFX = 11,
        kMaxManaLabel = 12,
        kManaReturnParent = 21,
        kManaDoubleEvent = 1000,
        kManaLabel = 1001,
        kCardParent = 1002,
        kNextCardParent = 1003,
        kCardDescription = 1021,
        kSingleModeExitButton = 1900,
        kSingleUserAIActiveButton = 1911,
        kSingleUserAIComponent = 1912,
    };
    static constexpr const char* UNIT_SUMMON_COST_NORMAL_SPRITE = "ingame_summoned_in_gauge_fx";
    static constexpr const char* UNIT_SUMMON_COST_MAX_SPRITE = "ingame_summoned_in_gauge_fx_2";
    static constexpr float RESERVATION_CANCEL_DIRECTION_TIME = 0.25f;
    static constexpr int kHandSlotCount = 4;
    static constexpr int kMaxManaEffectMana = 10;
    static constexpr int kMaxManaTextNo = 648;
    static constexpr const char* kFilterGaugeRoutine = "FilterGuageDirection";
    static constexpr const char* kCardsPulseRoutine = "PlayTweenScaleOnCardsParent";
    static constexpr const char* kReturnManaRoutine = "ReturnManaAction";

    void InitDeckData(std::shared_ptr<InGameDeckData> deckData);
    void SelectCard(int orderInDeck);
    void CancelSelectCard();
    void ReorderHand();
    void SetCardData(int slot, const std::shared_ptr<CardSlotData>& cardSlotData);
    int GetHandCardIndex(const CardData& cardData) const;
    void ActiveAllCard();
    void CheckActivation(InGameHandCard& card, float currentMana, bool isChangedMana);

    // The field root's calls for a dragged or reserved card.
    void SetCardPositionToZero(const CardData& selectCard);
    void HideReservationCard(const CardData& reservationCardData);
    void ReservationSummon(const CardData& reservationCardData);
    void ReservationCancel(const CardData& reservationCardData);

    // The exit of single-player modes, offered from a story progress on.
    bool IsSingleExitableBattleModeType(BattleModeType battleMode) const;
    void SingleModeExitButtonClick();
    void ExitBattle();
    // Auto-play is offered only in repeat story battles.
    bool IsUserAIActive() const;
    bool SetUserAIActive(bool isActive);
    void UserAIActiveButtonClick();
    void UserAICancelAction();

    void EnableDirectionCard(int slot);
    void EnableAllCardAndNextCard();
    void StartDirectionSkip();

    InGameHandCard* handCard(int slot) const;
    int curSelectedCard() const { return _curSelectedCard; }
    bool isMaxManaOn() const { return _isMaxManaOn; }
    const engine::UILabel* manaLabel() const { return _manaLabel; }
    const engine::UISprite* processGauge() const { return _processGauge; }
    const engine::UISprite* filterGauge() const { return _filterGauge; }
    const engine::UISprite* selectedUnitSummonCost() const { return _selectedUnitSummonCost; }
    const InGameCard* nextCard() const { return _nextCard; }
    const engine::GameObject* maxManaFX() const { return _maxManaFX; }
    InGameOptionSettingComponent* inGameOptionSettingComponent() const { return _inGameOptionSettingComponent; }
    const engine::GameObject* singleModeExitButton() const { return _singleModeExitButton; }
    const engine::GameObject* singleUserAIActiveButton() const { return _singleUserAIActiveButton; }
    const InGameUserAIComponent* singleUserAIComponent() const { return _singleUserAIComponent; }

protected:
    void InitUI() override;
    void UpdateUserHand() override;
    void ManaDoubleEvent() override;

private:
    void UpdateMana();
    void SetMaxManaEffect(bool isOn);
    void SetCardAtRest(int slot);
    engine::Routine FilterGuageDirection(float targetRatio);
    engine::Routine PlayTweenScaleOnCardsParent();
    engine::Routine ReturnManaAction();

    std::shared_ptr<InGameDeckData> _deckData;
    engine::UILabel* _manaLabel = nullptr;
    std::map<int, engine::GameObject*> _cardParentList;
    std::map<int, InGameHandCard*> _unitCards;
    engine::TweenScale* _cardsParentTweenScale = nullptr;
    engine::GameObject* _nextCardParent = nullptr;
    InGameCard* _nextCard = nullptr;
    engine::GameObject* _cardDescription = nullptr;
    engine::GameObject* _maxManaFX = nullptr;
    engine::UILabel* _maxManaLabel = nullptr;
    engine::GameObject* _manaReturnParent = nullptr;
    engine::UISprite* _processGauge = nullptr;
    engine::UISprite* _filterGauge = nullptr;
    engine::UISprite* _selectedUnitSummonCost = nullptr;
    float _gaugeSize = 0;
    float _gaugeUnitSize = 0;
    int _curSelectedCard = -1;
    int _preMana = 0;
    int _curMana = 0;
    bool _isMaxManaOn = false;
    engine::GameObject* _manaDoubleEvent = nullptr;
    bool _isChangeCardAble = true;
    std::vector<engine::UITweener*> _startDirectionTweeners;
    std::vector<engine::GameObject*> _alliesReturnManaEffectObjList;
    engine::GameObject* _singleModeExitButton = nullptr;
    engine::GameObject* _singleUserAIActiveButton = nullptr;
    InGameUserAIComponent* _singleUserAIComponent = nullptr;
    InGameOptionSettingComponent* _inGameOptionSettingComponent = nullptr;
    int _singleExitableLimitStoryNo = -1;
};

}  // namespace krov
