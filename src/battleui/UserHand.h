#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battleui/InGameUIBase.h"
#include "battleui/UnitStatInfoPanel.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class BoxCollider;
class TweenPosition;
class TweenScale;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;
class BattleManagerBase;
class CardData;
class CardSlotData;
class InGameOptionData;
class InGameOptionSettingComponent;
class InGameUserAIComponent;
class InGameCard;
class InGameDeckData;
class InGameHandCard;
class TableEmoticonData;

// What every hand of the battle interface shares: the rule's maximum mana,
// the per-frame update with the burning-phase mana notice, the emoticon
// menu with its send limit and the emoticons that players send.
class InGameUIUserHandBase : public InGameUIBase {
public:
    enum class PanelPart : int { kHandPanel = 100 };
    enum class EmoticonAnchorParts : int { kAnchorParent = 2, kAllies = 1, kEnemies = 2 };
    enum class EmoticonMenuParts : int { kBackground = 0, kMenu = 1, kLimitCountLabel = 2, kCloseButton = 10 };
    static constexpr float EMOTICON_CLICK_DELAY_TIME = 0.5f;
    static constexpr float EMOTICON_COLLIDER_OFF_DELAY = 0.15f;
    static constexpr int kEmoticonCountTextNo = 833;
    static constexpr int kEmoticonLimitErrorNo = 7;
    static constexpr const char* kColliderOffRoutine = "EmoticonColliderDeactive";
    static constexpr float FILTER_GAUGE_DIRECTION_VALUE = 0.005f;
    static constexpr float FILTER_GAUGE_DIRECTION_TIME = 0.03f;

    InGameUIUserHandBase();
    ~InGameUIUserHandBase() override;

    float maxMana() const { return _maxMana; }
    const InGameOptionData& inGameOptionData() const { return *_inGameOptionData; }
    // The option menu's report of a toggle: what changed takes effect.
    virtual void InGameOptionChangeAction(const InGameOptionData& inGameOptionData);

    // An emoticon a player sent, shown at its side's anchor; a set or an
    // emoticon the tables lack is refused. The hands of played battles show
    // only the player's own while receiving is off.
    virtual void ReceiveEmoticon(uint64_t userNo, int emoticonNo, int emoticonIdx);
    void EmoticonMenuOpen();
    void EmoticonMenuClose();
    void EmoticonColliderDeactive();
    // Sends emoticon idx of the player's set, at most the battle's limit and
    // not within 0.5 s of the last send.
    void SelectEmoticon(int idx);
    bool isEmoticonMenuOpen() const { return _isEmoticonMenuOpen; }
    int emoticonSendCount() const { return _emoticonSendCount; }
    const engine::UILabel* emoticonLimitCountLabel() const { return _emoticonLimitCountLabel; }
    const engine::GameObject* emoticonMenuObj() const { return _emoticonMenuObj; }
    const engine::GameObject* emoticonMenuOpenBtn() const { return _emoticonMenuOpenBtn; }
    // The emoticon object of a sender; none before its first emoticon.
    const engine::GameObject* emoticonObject(uint64_t userNo) const;
    InGameOptionSettingComponent* inGameOptionSettingComponent() const { return _inGameOptionSettingComponent; }

protected:
    void OnInitialize() override { InitUI(); }
    virtual void InitUI();
    virtual void OnUpdate();
    // The hand's frame, with the running manager the frame's update found.
    virtual void UpdateUserHand(BattleManagerBase& manager) = 0;
    virtual void ManaDoubleEvent() {}

    void Update() override { OnUpdate(); }
    // The numbered children of the hand panel (child 100 of the hand).
    const std::map<int, engine::GameObject*>& panelParts() const { return _panelParts; }
    engine::GameObject* handPanel() const { return _handPanel; }
    // Binds the menu of the player's set; hidden when `isHidden`.
    void InitEmoticonMenu(engine::GameObject* picture, engine::GameObject* openButton, engine::GameObject* menu,
                          const TableEmoticonData* emoticonSet, bool isHidden);
    void CountDownEmoticonDelay();
    // Whether an emoticon of that sender passes the receive option.
    bool IsEmoticonReceived(uint64_t userNo) const;
    // The in-battle option menu under the hand panel, feeding the hand's option data.
    void CreateInGameOptionMenu(bool isEmoticonReceiveHidden);

    engine::GameObject* _manaDouble = nullptr;
    float _maxMana = 10;
    // Every option off until the option menu reports its values.
    std::unique_ptr<InGameOptionData> _inGameOptionData;
    InGameOptionSettingComponent* _inGameOptionSettingComponent = nullptr;
    // The pools of returned-mana effects: the played hand uses the allies'
    // one, the replay hand both.
    std::vector<engine::GameObject*> _alliesReturnManaEffectObjList;
    std::vector<engine::GameObject*> _enemiesReturnManaEffectObjList;

private:
    void RefreshEmoticonCount();

    engine::GameObject* _handPanel = nullptr;
    std::map<int, engine::GameObject*> _panelParts;
    engine::GameObject* _alliesEmoticonTrans = nullptr;
    engine::GameObject* _enemiesEmoticonTrans = nullptr;
    std::map<uint64_t, engine::GameObject*> _emoticonObjList;
    engine::UISprite* _emoticonMenuImage = nullptr;
    engine::GameObject* _emoticonMenuOpenBtn = nullptr;
    engine::GameObject* _emoticonMenuObj = nullptr;
    engine::UILabel* _emoticonLimitCountLabel = nullptr;
    std::vector<engine::UITweener*> _emoticonMenuTweeners;
    engine::BoxCollider* _emoticonMenuBgCollider = nullptr;
    bool _isEmoticonMenuOpen = false;
    int _emoticonSendCount = 0;
    int _emoticonMaxCount = 0;
    std::string _emoticonLimitMessage;
    float _emoticonClickDelayTime = 0;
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
        kUnitStatInfo = 31,
        kEmoticonMenuImage = 1010,
        kEmoticonMenuOpenBtn = 1011,
        kEmoticonMenuObj = 1012,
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
    void CheckActivation(size_t slot, InGameHandCard& card, float currentMana, bool isChangedMana);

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

    // The unit information of the selected card, while a hand card is held down.
    void OnUnitStatInfo();
    // Fills the panel from the selected slot's main card; nothing without a selection.
    void SetUnitStatInfoData();
    void OffUnitStatInfo();
    const UnitStatInfoPanel& unitStatInfo() const { return *_unitStatInfo; }

    void EnableDirectionCard(int slot);
    void EnableAllCardAndNextCard();
    void StartDirectionSkip();

    void VisibleCardDescription(const std::string& descString);
    // Walks the main camera along its path, alternating the focus mode.
    void CameraWalk();
    engine::Routine CameraZoomIn();
    bool isZoomMode() const { return _isZoomMode; }

    InGameHandCard* handCard(int slot) const;
    int curSelectedCard() const { return _curSelectedCard; }
    bool isMaxManaOn() const { return _isMaxManaOn; }
    const engine::UILabel* manaLabel() const { return _manaLabel; }
    const engine::UISprite* processGauge() const { return _processGauge; }
    const engine::UISprite* filterGauge() const { return _filterGauge; }
    const engine::UISprite* selectedUnitSummonCost() const { return _selectedUnitSummonCost; }
    const InGameCard* nextCard() const { return _nextCard; }
    const engine::GameObject* maxManaFX() const { return _maxManaFX; }
    const engine::GameObject* singleModeExitButton() const { return _singleModeExitButton; }
    const engine::GameObject* singleUserAIActiveButton() const { return _singleUserAIActiveButton; }
    const InGameUserAIComponent* singleUserAIComponent() const { return _singleUserAIComponent; }

    void ReceiveEmoticon(uint64_t userNo, int emoticonNo, int emoticonIdx) override;

protected:
    void InitUI() override;
    void UpdateUserHand(BattleManagerBase& manager) override;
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
    // By slot; none where the slot's card could not be built.
    std::array<InGameHandCard*, kHandSlotCount> _unitCards{};
    // The summon cost each hand card's slot showed, kept while neither the
    // slot nor the card it shows changed: the frame's mana check then reads
    // no card records, whose chains of pointers miss the cache.
    struct KeptCost {
        const InGameHandCard* card = nullptr;
        unsigned slotVersion = 0;
        unsigned shownCardChanges = 0;
        // False where the slot shows no card or the card table lacks its row.
        bool hasCost = false;
        int cost = 0;
    };
    std::array<KeptCost, kHandSlotCount> _keptCosts{};
    const KeptCost& CostShown(size_t slot, const InGameHandCard& card);
    static void ReadCost(KeptCost& kept, const InGameHandCard& card, unsigned shownCardChanges);
    engine::TweenScale* _cardsParentTweenScale = nullptr;
    engine::GameObject* _nextCardParent = nullptr;
    InGameCard* _nextCard = nullptr;
    engine::GameObject* _cardDescription = nullptr;
    engine::TweenPosition* _cardDescTween = nullptr;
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
    engine::GameObject* _singleModeExitButton = nullptr;
    engine::GameObject* _singleUserAIActiveButton = nullptr;
    InGameUserAIComponent* _singleUserAIComponent = nullptr;
    int _singleExitableLimitStoryNo = -1;
    bool _isZoomMode = false;
    std::unique_ptr<UnitStatInfoPanel> _unitStatInfo = std::make_unique<UnitStatInfoPanel>();
};

// The hand of wave battles: no cards, only the emoticon menu and, in wave
// play, the option menu.
class WaveInGameUIUserHand : public InGameUIUserHandBase {
public:
    enum class Parts : int { kEmoticonButtonParent = 1001, kEmoticonMenuObj = 1002 };
    enum class EmoticonButtonParts : int { kImage = 1, kOpenButton = 2 };
    // The pictures of the emoticon-receive switch, on and off.
    static constexpr const char* EMOTICON_RECEIVE_ON_IMAGE_NAME = "enable_message_btn";
    static constexpr const char* EMOTICON_RECEIVE_OFF_IMAGE_NAME = "block_messages_btn";

    void StartDirectionSkip();
    void ReceiveEmoticon(uint64_t userNo, int emoticonNo, int emoticonIdx) override;

protected:
    void InitUI() override;
    void OnUpdate() override { CountDownEmoticonDelay(); }
    void UpdateUserHand(BattleManagerBase&) override { CountDownEmoticonDelay(); }

private:
    std::vector<engine::UITweener*> _startDirectionTweeners;
    engine::GameObject* _emoticonButtonParent = nullptr;
};

}  // namespace krov
