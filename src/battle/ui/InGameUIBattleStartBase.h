#pragma once

#include "battle/ui/InGameUIBase.h"

namespace krov {

// The battle start view: opened by the interface root once the battle plays;
// its opening directing can be cut short.
class InGameUIBattleStartBase : public InGameUIBase {
public:
    virtual void OpenView() = 0;
    virtual void SkipOpenDirection() = 0;
};

}  // namespace krov
