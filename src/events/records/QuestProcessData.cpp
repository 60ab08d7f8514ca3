/*
 * Holds quest progress as either one latest value or a count per card number.
 */
#include "events/records/QuestProcessData.h"

namespace krov {

void NormalQuestProcessData::SetQuestData(QuestTargetType questTargetType, float mainValue, int /*subValue*/) {
    _questTargetType = questTargetType;
    _value = mainValue;
}

float NormalQuestProcessData::GetQuestValue(int /*mainValue*/) const { return _value; }

void SelectCardUseQuestPrecessData::SetQuestData(QuestTargetType questTargetType, float mainValue, int subValue) {
    _questTargetType = questTargetType;
    // Replaces the stored count, so subValue must be the running total: 2 then 3 leaves 3, not 5.
    _cardUseCount[static_cast<int>(mainValue)] = subValue;
}

float SelectCardUseQuestPrecessData::GetQuestValue(int mainValue) const {
    if (mainValue <= 0) return 0;
    // Unlike operator[], find works on a const map and adds no entry.
    auto it = _cardUseCount.find(mainValue);
    return it == _cardUseCount.end() ? 0.0f : static_cast<float>(it->second);
}

}  // namespace krov
