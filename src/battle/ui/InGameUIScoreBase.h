#pragma once

#include "battle/ui/InGameUIBase.h"

namespace krov {

// The score view of a battle: hidden until the interface root opens it with
// the rest of the battle's interface.
class InGameUIScoreBase : public InGameUIBase {
public:
    virtual void OpenView() = 0;
};

}  // namespace krov
