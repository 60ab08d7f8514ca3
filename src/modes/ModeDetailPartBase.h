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
    enum class BaseParts : int { EnterButton = 1, LockObject = 2 };

    virtual BattleModeType battleModeType() const = 0;
    virtual void SetData() {}
    void SetOnEnterButtonAction(std::function<void(BattleModeType)> action) { _enterAction = std::move(action); }
    void SetTierLock(bool locked) { _locked = locked; }
    bool locked() const { return _locked; }
    int limitStoryNo() const { return _limitStoryNo; }
    engine::GameObject* lockObject() const { return _lockObject; }

protected:
    virtual void OnInitialize();
    virtual void OnEnterButtonClick();
    // Initialises once and shows the lock object while locked.
    void SetUI();
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }

private:
    std::map<int, engine::GameObject*> _parts;
    engine::UIButton* _enterButton = nullptr;
    engine::GameObject* _lockObject = nullptr;
    engine::UILabel* _lockLabel = nullptr;
    std::function<void(BattleModeType)> _enterAction;
    int _limitStoryNo = -1;
    bool _locked = false;
    bool _isInitialized = false;
};

}  // namespace krov
