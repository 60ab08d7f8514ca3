/*
 * Collects quest progress during a battle and turns it into result entries, in two shapes. One
 * tracker keeps a single float total and yields exactly one entry; the other keeps a count per
 * card number and yields one entry per card, or none when nothing was recorded. Setting replaces a
 * value, adding builds on it and leaves the target type alone, so entries carry type 0 until a set
 * call.
 */
#include "state/records/events/QuestProcessData.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace krov {

nlohmann::ordered_json QuestDoneData::ToJson() const {
    return {{"questTargetType", questTargetType}, {"value", value}, {"subValue", subValue}};
}

void NormalQuestProcessData::SetQuestData(QuestTargetType questTargetType, float mainValue, int /*subValue*/) {
    _questTargetType = questTargetType;
    _value = mainValue;
}

void NormalQuestProcessData::AddQuestValueData(float mainValue, int /*subValue*/) { _value += mainValue; }

float NormalQuestProcessData::GetQuestValue(int /*mainValue*/) const { return _value; }

// Fractions are summed first and rounded only here: 0.4 added three times gives 1, not 0.
std::vector<QuestDoneData> NormalQuestProcessData::GetConvertToQuestDoneDataList() const {
    // The default rounding mode sends halves to the even neighbour.
    return {{static_cast<int>(_questTargetType), static_cast<int>(std::nearbyint(_value)), 0}};
}

void SelectCardUseQuestPrecessData::AddQuestValueData(float mainValue, int subValue) {
    // An unseen card starts at 0, so adding 2 and then 3 leaves 5.
    _selectCardUseList[static_cast<int>(mainValue)] += subValue;
}

std::vector<QuestDoneData> SelectCardUseQuestPrecessData::GetConvertToQuestDoneDataList() const {
    std::vector<QuestDoneData> list;
    for (const auto& [card, count] : _selectCardUseList) list.push_back({static_cast<int>(_questTargetType), card, count});
    return list;
}

void SelectCardUseQuestPrecessData::SetQuestData(QuestTargetType questTargetType, float mainValue, int subValue) {
    _questTargetType = questTargetType;
    _selectCardUseList[static_cast<int>(mainValue)] = subValue;
}

float SelectCardUseQuestPrecessData::GetQuestValue(int mainValue) const {
    if (mainValue <= 0) return 0;
    auto it = _selectCardUseList.find(mainValue);
    return it == _selectCardUseList.end() ? 0.0f : static_cast<float>(it->second);
}

}  // namespace krov
