#pragma once

#include <memory>

#include "engine/Link.h"

namespace krov {

enum class WorldStoryTriggerType : int;

class TableSubStoryData;

// The story speech of a story battle, as the battle manager drives it. The
// speech itself lives with the story, which provides its maker.
class BattleStorySpeech {
public:
    using Maker = engine::RequiredFunctionLink<std::unique_ptr<BattleStorySpeech>(const TableSubStoryData* subStoryRow),
                                               "BattleStorySpeech::Maker">;

    virtual ~BattleStorySpeech() = default;
    virtual void CheckTrigger(WorldStoryTriggerType triggerType) = 0;
};

}  // namespace krov
