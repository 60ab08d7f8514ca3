#pragma once

#include <nlohmann/json_fwd.hpp>

namespace krov {

// One quest target reached, as the quest requests send it.
struct QuestDoneData {
    int questTargetType = 0;  // a QuestTargetType
    int value = 0;
    int subValue = 0;
    QuestDoneData(int questTargetType, int value, int subValue)
        : questTargetType(questTargetType), value(value), subValue(subValue) {}
    nlohmann::ordered_json ToJson() const;
    bool operator==(const QuestDoneData&) const = default;
};

}  // namespace krov
