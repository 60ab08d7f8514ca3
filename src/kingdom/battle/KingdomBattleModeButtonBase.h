#pragma once

#include <functional>
#include <map>

#include "engine/Object.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace krov {

// A kingdom-battle mode button of the kingdom home: it only reports its clicks.
class KingdomBattleModeButtonBase : public engine::Component {
public:
    enum class Parts : int { kDisableBackground = 0, kTitle = 1, kLock = 2 };
    using ClickAction = std::function<void(KingdomBattleModeButtonBase&)>;

    // Once: binds the button's own click and finds its children.
    void Initialize();
    // Neither draws anything: the mode buttons show as laid out.
    void SetData() { Initialize(); }
    void SetUI() { Initialize(); }
    void SetOnClick(ClickAction action) { _onClick = std::move(action); }

    engine::GameObject* part(Parts part) const;

private:
    bool _isInitialize = false;
    std::map<int, engine::GameObject*> _parts;
    ClickAction _onClick;
};

}  // namespace krov
