#pragma once

#include "framework/UpperServices.h"

namespace krov {

// The battle-field part of the framework's reset of the in-battle data
// (KROVUtil::ResetInGameData): forget the registered views, reset the pools,
// release the manager.
class BattleFieldReleaseOfField : public BattleFieldRelease {
public:
    void ReleaseBattleField() override;
};

}  // namespace krov
