#pragma once

#include <map>
#include <vector>

#include "state/records/events/QuestDoneData.h"

namespace krov {

enum class QuestTargetType : int;

// Progress of one quest target during a battle.
class SingleQuestProcessInterface {
public:
    virtual ~SingleQuestProcessInterface() = default;
    virtual void SetQuestData(QuestTargetType questTargetType, float mainValue, int subValue) = 0;
    virtual void AddQuestValueData(float mainValue, int subValue) = 0;
    virtual float GetQuestValue(int mainValue) const = 0;
    // What the battle result carries of this target.
    virtual std::vector<QuestDoneData> GetConvertToQuestDoneDataList() const = 0;
};

// One running total per target: counts, seconds, mana.
class NormalQuestProcessData final : public SingleQuestProcessInterface {
public:
    void SetQuestData(QuestTargetType questTargetType, float mainValue, int subValue) override;
    void AddQuestValueData(float mainValue, int subValue) override;
    std::vector<QuestDoneData> GetConvertToQuestDoneDataList() const override;
    float GetQuestValue(int mainValue) const override;

private:
    QuestTargetType _questTargetType{};
    float _value = 0;
};

// A count per card number: the main value names the card, the sub value is its count.
class SelectCardUseQuestPrecessData final : public SingleQuestProcessInterface {
public:
    void SetQuestData(QuestTargetType questTargetType, float mainValue, int subValue) override;
    void AddQuestValueData(float mainValue, int subValue) override;
    std::vector<QuestDoneData> GetConvertToQuestDoneDataList() const override;
    // 0 for a card that is not kept or a number that is not positive.
    float GetQuestValue(int mainValue) const override;

private:
    QuestTargetType _questTargetType{};
    std::map<int, int> _selectCardUseList;
};

}  // namespace krov
