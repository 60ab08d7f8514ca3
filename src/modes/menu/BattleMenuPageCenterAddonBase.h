#pragma once

#include <map>

#include "engine/Object.h"

namespace krov {

// A block in the middle of the battle menu page that several mode panels
// share; the page sets it up once and hides it on every mode change, a
// panel shows it when it needs it.
class BattleMenuPageCenterAddonBase : public engine::Component {
public:
    // Reads the numbered children; false when already set up.
    virtual bool Initialize();
    virtual void Active();

    const std::map<int, engine::GameObject*>& parts() const { return _parts; }

private:
    std::map<int, engine::GameObject*> _parts;
    bool _isInitialize = false;
};

}  // namespace krov
