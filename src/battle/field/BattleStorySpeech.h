#pragma once

#include <functional>
#include <memory>

namespace krov {

enum class WorldStoryTriggerType : int;

class TableSubStoryData;

// The story speech of a story battle, as the battle manager drives it. The
// speech itself lives with the story; it installs its maker here.
class BattleStorySpeech {
public:
    using Maker = std::function<std::unique_ptr<BattleStorySpeech>(const TableSubStoryData* subStoryRow)>;
    static void InstallMaker(Maker maker);
    // None while no maker is installed.
    static std::unique_ptr<BattleStorySpeech> Make(const TableSubStoryData* subStoryRow);

    virtual ~BattleStorySpeech() = default;
    virtual void CheckTrigger(WorldStoryTriggerType triggerType) = 0;
};

}  // namespace krov
