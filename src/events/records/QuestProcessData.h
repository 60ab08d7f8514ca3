#pragma once

#include <map>

namespace krov {

enum class QuestTargetType : int;

// Progress of one quest target during a battle.
class SingleQuestProcessInterface {
public:
    virtual ~SingleQuestProcessInterface() = default;
    virtual void SetQuestData(QuestTargetType questTargetType, float mainValue, int subValue) = 0;
    virtual float GetQuestValue(int mainValue) const = 0;
};

// One value per target: the latest main value set.
class NormalQuestProcessData final : public SingleQuestProcessInterface {
public:
    void SetQuestData(QuestTargetType questTargetType, float mainValue, int subValue) override;
    float GetQuestValue(int mainValue) const override;

private:
    QuestTargetType _questTargetType{};
    float _value = 0;
};

// A count per card number: the main value names the card, the sub value is its count.
class SelectCardUseQuestPrecessData final : public SingleQuestProcessInterface {
public:
    void SetQuestData(QuestTargetType questTargetType, float mainValue, int subValue) override;
    // 0 for a card that is not kept or a number that is not positive.
    float GetQuestValue(int mainValue) const override;

private:
    QuestTargetType _questTargetType{};
    std::map<int, int> _cardUseCount;
};

}  // namespace krov
