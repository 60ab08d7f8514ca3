#pragma once

#include <memory>

namespace krov {

enum class WorldStoryTriggerType : int;
class TableSubStoryData;
class TableTutorialData;

// Turns an event of a story battle into the stage's story step: the
// sub-story names a tutorial row and the trigger (the battle's start or
// the mission's clear) that plays it, once, while the story track has not
// passed that row.
class InGameStorySpeechProcess {
public:
    explicit InGameStorySpeechProcess(const TableSubStoryData* subStoryTableData);

    void CheckTrigger(WorldStoryTriggerType worldStoryTriggerType);
    void SetSpeech();
    bool isInitialize() const { return _isInitialize; }

private:
    std::shared_ptr<const TableTutorialData> _tutorialTableData;
    WorldStoryTriggerType _worldStoryTrigger{};
    bool _isInitialize = false;
};

}  // namespace krov
