/*
 * Decodes a player's story records and updates them only from a record of the same player and
 * story. For a main story those two numbers are the whole record, so its update just checks them,
 * while a sub-story stage also takes over its condition and reward flags. The flags then answer
 * the per-condition and repeat-battle questions.
 */
#include "state/records/story/StoryRecords.h"

#include "framework/Debug.h"
#include "tables/battle/StoryTables.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<MainStoryData> MainStoryData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<MainStoryData>(json.DecodeUInt64("userNo"), json.DecodeInt("storyNo"));
}

void MainStoryData::UpdateData(const MainStoryData& other) const {
    if (other.userNo_ != userNo_)
        Debug::LogError("[MainStoryData] UpdateData, _userNo is not equal.");
    else if (other.storyNo_ != storyNo_)
        Debug::LogError("[MainStoryData] UpdateData, _storyNo is not equal.");
}

std::shared_ptr<SubStoryData> SubStoryData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    // The reply's "isCleared" fills the reward flag, not a completion flag; completion is derived
    // from the three conditions. The four bools go by position, so a swapped pair would still
    // compile.
    return std::make_shared<SubStoryData>(json.DecodeUInt64("userNo"), json.DecodeInt("storyNo"),
                                          json.DecodeBool("firstCond"), json.DecodeBool("secondCond"),
                                          json.DecodeBool("thirdCond"), json.DecodeBool("isCleared"));
}

void SubStoryData::UpdateData(const SubStoryData& other) {
    if (other.userNo_ != userNo_) {
        Debug::LogError("[SubStoryData] UpdateData, _userNo is not equal");
        return;
    }
    if (other.storyNo_ != storyNo_) {
        Debug::LogError("[SubStoryData] UpdateData, _storyNo is not equal");
        return;
    }
    // The flags are replaced, not merged: a false in the newer record clears a true held here.
    isFirstConditionClear_ = other.isFirstConditionClear_;
    isSecondConditionClear_ = other.isSecondConditionClear_;
    isThirdConditionClear_ = other.isThirdConditionClear_;
    isGetReward_ = other.isGetReward_;
}

// StoryBattleData::SetData passes the position in the table's condition list, so this order must
// match the table's.
bool SubStoryData::GetIndexToClearConditionState(int index) const {
    switch (index) {
        case 0: return isFirstConditionClear_;
        case 1: return isSecondConditionClear_;
        case 2: return isThirdConditionClear_;
        default: return false;
    }
}

// The row is looked up on each call and the current flags are passed along, so the answer follows
// UpdateData without a stored state.
bool SubStoryData::IsRepeatBattle() const {
    const TableSubStoryData* row = TableSubStory::GetData(storyNo_);
    return row && IsStoryRepeatBattle(*row, IsComplete(), isGetReward_);
}

}  // namespace krov
