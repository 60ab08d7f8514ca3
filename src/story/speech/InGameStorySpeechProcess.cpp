/*
 * Ties a battle event to a tutorial row. The constructor looks the row up and stores the trigger;
 * CheckTrigger compares events with it, and SetSpeech asks TutorialProcessInfo to start the row.
 * If the constructor returns early, _isInitialize stays false and later calls do nothing.
 */
#include "story/speech/InGameStorySpeechProcess.h"

#include "framework/Debug.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/battle/StoryTables.h"
#include "tables/content/TutorialTables.h"

namespace krov {

InGameStorySpeechProcess::InGameStorySpeechProcess(const TableSubStoryData* subStoryTableData) {
    if (!subStoryTableData || !HasStoryBattleDialogue(*subStoryTableData)) return;
    const int tableNo = subStoryTableData->battleStoryUseType();
    _tutorialTableData = TableTutorial::GetDataShared(tableNo);
    if (!_tutorialTableData) {
        Debug::LogError("[InGameStorySpeechProcess] tutorialTableData is null. tableNo= " + std::to_string(tableNo));
        return;
    }
    _worldStoryTrigger = subStoryTableData->worldStoryTriggerType();
    _isInitialize = true;
}

void InGameStorySpeechProcess::CheckTrigger(WorldStoryTriggerType worldStoryTriggerType) {
    if (_isInitialize && worldStoryTriggerType == _worldStoryTrigger) SetSpeech();
}

void InGameStorySpeechProcess::SetSpeech() {
    if (!_isInitialize || !_tutorialTableData) return;
    TutorialProcessInfo* process = TutorialProcessInfo::instance();
    if (!process) return;
    // Only rows below the current number are refused: with the current number at 30, row 20 is
    // dropped while row 30 itself still starts.
    if (_tutorialTableData->no() < process->GetStoryTypeCurrentTutorialTableNo()) {
        Debug::Log(
            "[InGameStorySpeechProcess] SetSpeech, Complete tutorial table no is bigger than now try to playing");
        return;
    }
    process->StartTutorial(_tutorialTableData->no(), nullptr, nullptr);
}

}  // namespace krov
