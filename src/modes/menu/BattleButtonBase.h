#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;
class WinningStreakUIComponent;

using BattleModeStageIndex = std::shared_ptr<TableCustomDataManager::BattleModeStageData>;

// A UI string formatted with the name of the sub-story that unlocks a mode;
// the lookup logs a sub-story without a row, which gives no name.
std::string SubStoryLockText(int uiStringNo, int subStoryNo);

// A refused start: the toast of that text for 0.75 s with the failure sound.
void RefuseWithFailureSound(const std::string& message);

// The start button of a mode panel: the lock by story progress, a greyed
// look, a winning-streak badge and the action that starts the battle.
class BattleButtonBase : public engine::Component {
public:
    enum class Parts : int { kDisableBackground = 1, kLock = 2, kWinningStreakUI = 3 };
    enum class LockParts : int { kLabel = 1 };

    // False when already set up.
    virtual bool Initialize(BattleModeStageIndex index, BattleModeType mode);
    virtual void SetUI();
    virtual bool IsDisableBackgroundActive() const { return false; }
    virtual bool IsLock() const { return false; }
    // The player has not yet cleared the sub-story that unlocks the mode.
    virtual bool IsBattleModeLimitByStoryClear() const;
    void ProcessPlayBattle() { PlayBattleAction(); }

    void SetPlayBattleAction(std::function<void()> action) { _playBattleAction = std::move(action); }
    void SetButtonClickAction(std::function<void()> action) { _buttonClickAction = std::move(action); }
    // For buttons that serve several modes: the limit follows the mode.
    void SetCurrentBattleModeType(BattleModeType mode);
    void SetLockLabelText(const std::string& text);
    void SetWinningStreakCount(int count);

    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    engine::GameObject* disableBackground() const { return _disableBackground.get(); }
    BattleModeType battleModeType() const { return _battleModeType; }
    const BattleModeStageIndex& battleModeStageCustomTableData() const { return _battleModeStageCustomTableData; }
    int currentBattleButtonLimitStory() const { return _currentBattleButtonLimitStory; }

protected:
    // Runs the play action; subclasses refuse first what must not start.
    virtual void PlayBattleAction();
    static void Refuse(const std::string& message) { RefuseWithFailureSound(message); }
    // UI string 807 with the name of the unlocking sub-story.
    std::string StoryLockMessage() const;

private:
    void ButtonClickAction();
    void RefreshLimit();

    engine::Ref<engine::UIButton> _battleButton;
    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::GameObject> _disableBackground;
    engine::Ref<engine::GameObject> _lockObject;
    engine::Ref<engine::UILabel> _lockLabel;
    engine::Ref<WinningStreakUIComponent> _winningStreakUI;
    BattleModeType _battleModeType{};
    BattleModeStageIndex _battleModeStageCustomTableData;
    int _currentBattleButtonLimitStory = -1;
    std::function<void()> _playBattleAction;
    std::function<void()> _buttonClickAction;
    bool _isInitialize = false;
};

// The reward pictures of a mode on its battle button.
class BattleButtonBaseRewardComponent : public engine::Component {
public:
    enum class Parts : int { kGrid = 1 };

    void Initilaize();
    void SetRewardList(BattleModeType mode);
    void DisableRewardList();

private:
    engine::Ref<engine::UIGrid> _rewardUIGrid;
    std::vector<engine::Ref<engine::UISprite>> _rewardUISpriteList;
    bool _isInitialize = false;
};

}  // namespace krov
