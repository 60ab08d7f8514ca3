#pragma once

#include <memory>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"
#include "modes/menu/BattleButtonBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

class AutoBattleUI;
enum class BattleModeType : int;

// One step of an auto battle; the manager updates it every frame and reads
// the state it returns.
class AutoBattleActionBase : public engine::Component {
public:
    enum class State : int { kRun = 1, kProcessing = 2, kErrorStop = 99, kEnd = 100 };

    virtual void Initialize() {}
    virtual State UpdateAction() = 0;
    void SetBattleModeType(BattleModeType mode) { _curBattleModeType = mode; }
    bool IsUpdateRun() const { return _curState == State::kRun; }
    void SetToNormal() { _curState = State::kRun; }
    void SetToNormalWithDelay(float seconds);
    void SetToProcessing() { _curState = State::kProcessing; }
    State curState() const { return _curState; }

protected:
    BattleModeType battleModeType() const { return _curBattleModeType; }
    bool _isInitialize = false;
    State _curState = State::kRun;

private:
    BattleModeType _curBattleModeType{};
};

// Watches the matchmaking in the lobby.
class AutoBattleLobbyAction : public AutoBattleActionBase {
public:
    enum class SubState : int { kNone = 0, kMatching = 1, kCheckMatching = 2 };
    static constexpr float MATCHING_UPDATE_CHECK_TIME = 3.0f;

    void Initialize() override;
    State UpdateAction() override;
    // Only wave battles repeat: unlocked, in a running league season with a
    // valid league rule, and with a playable wave deck slot.
    bool IsMatchAble(BattleModeType mode) const;
    void CheckMatching();
    SubState curSubState() const { return _curSubState; }

private:
    SubState _curSubState = SubState::kCheckMatching;
    BattleModeStageIndex _battleModeStageCustomTableData;
    float _checkMatchingTime = 0;
};

// Follows a networked battle to its result and goes back to the lobby.
class AutoBattleMultiBattleAction : public AutoBattleActionBase {
public:
    enum class SubState : int { kWaitBattle = 1, kProcessingBattle = 2, kEndBattle = 3, kReturnToLobby = 4 };

    State UpdateAction() override;
    SubState curSubState() const { return _curSubState; }

private:
    SubState _curSubState = SubState::kWaitBattle;
};

// The repeat counter on screen.
class AutoBattleUI : public engine::Component {
public:
    enum class Parts : int { kCancelButton = 1, kIconParent = 2 };
    enum class IconParts : int { kCountLabel = 1 };

    void Initialize();
    void UpdateDataAndUI(int count);
    void CancelButtonClick() {}

private:
    engine::Ref<engine::UIButton> _cancelBtn;
    engine::Ref<engine::UILabel> _count;
    bool _isInitialize = false;
};

// Repeats networked matches of one mode without the player, one step at a time.
class AutoBattleManager : public MonoSingleton<AutoBattleManager> {
public:
    enum class ActionType : int { kLobby = 1, kMultiBattle = 2 };
    static constexpr char AUTO_BATTLE_UI_PREFAB_PATH[] = "UIPrefab/AutoBattleUI";
    static constexpr int AUTO_BATTLE_COUNT = 5;

    void SetStartAutoBattle(BattleModeType mode);
    void SetStopAutoBattle();
    void SetCurrentActionType(ActionType type, BattleModeType mode);
    void AutoBattleCancelAction() {}

    bool isActive() const { return _isActive; }
    AutoBattleActionBase* currentAction() const { return _autoBattleActionBase.get(); }
    AutoBattleUI* autoBattleUI() const { return _autoBattleUI.get(); }

protected:
    void OnInitialize() override;
    void Update() override;

private:
    bool _isActive = false;
    BattleModeType _curBattleModeType{};
    engine::Ref<AutoBattleActionBase> _autoBattleActionBase;
    int _autoBattleCount = 0;
    engine::Ref<AutoBattleUI> _autoBattleUI;
};

}  // namespace krov
