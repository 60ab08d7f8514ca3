#pragma once

#include <functional>
#include <map>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;

// Base of the mode detail parts of the battle menu: an enter button (part 1)
// that hands the part's battle mode to the owner's enter action unless the
// part is locked, and a lock object (part 2) with its label.
class ModeDetailPartBase : public engine::Component {
public:
    enum class Parts : int { kEnterButton = 1, kLocked = 2 };
    enum class LockUIParts : int { kLabel = 0 };

    // The virtual operations in their slot order.
    virtual BattleModeType battleModeType() const = 0;

protected:
    virtual void OnInitialize();

public:
    virtual void SetData() = 0;

protected:
    // Initialises once and shows the lock object while locked.
    virtual void SetUI();

public:
    // The enter button's click: the part's mode to the enter action unless locked.
    virtual void OnEnterButtonClick();

    // Runs OnInitialize once.
    void Initialize();
    void SetOnEnterButtonAction(std::function<void(BattleModeType)> action) { _enterButtonAction = std::move(action); }
    void SetTierLock(bool locked) { _locked = locked; }
    // Locked while the player's sub-story is below the limit; the label
    // names the limit sub-story, or nothing for no limit or an unknown one.
    void SetTierLock();
    bool locked() const { return _locked; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    engine::UIButton* enterButton() const { return _enterButton; }
    // The enter button is shown.
    bool enterAble() const;
    int limitStoryNo() const { return _limitStoryNo; }
    engine::GameObject* lockObject() const { return _lockObject; }

protected:
    void SetLimitStoryNo(int limitStoryNo) { _limitStoryNo = limitStoryNo; }

private:
    std::map<int, engine::GameObject*> _parts;
    engine::UIButton* _enterButton = nullptr;
    engine::GameObject* _lockObject = nullptr;
    engine::UILabel* _lockLabel = nullptr;
    bool _locked = false;
    int _limitStoryNo = -1;
    std::function<void(BattleModeType)> _enterButtonAction;
    bool _isInitialized = false;
};

}  // namespace krov
