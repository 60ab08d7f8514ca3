#include "tables/battle/TutorialAIScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"

namespace krov {

namespace {

// The mana a cycle waits for before it starts again.
constexpr float kCycleRestartMana = 5.0f;
// The first step is due a few ticks after its own time.
constexpr int64_t kFirstStepDelayTicks = 3;

}  // namespace

TutorialAIScript::TutorialAIScript(const TableTutorialAIData& ai, const TableBattleRuleData& rule,
                                   float roundingAddend)
    : increaseMana_(rule.increaseMana()),
      burningIncreaseMana_(rule.burningIncreaseMana()),
      costSpeed_(ai.aICostSpeed()),
      roundingAddend_(roundingAddend) {
    const auto& lanes = ai.summonLineList();
    const auto& times = ai.summonTimeList();
    const auto& cards = ai.unitNoLinkList();
    size_t count = std::min({lanes.size(), times.size(), cards.size()});
    // One index reads all three lists; lists of different lengths would pair
    // a card with another step's lane or time, so only the common steps play.
    if (lanes.size() != cards.size() || times.size() != cards.size())
        Debug::LogError("[TutorialAIScript] AI row " + std::to_string(ai.no()) + ": script lists differ in length (lanes " +
                        std::to_string(lanes.size()) + ", times " + std::to_string(times.size()) + ", cards " +
                        std::to_string(cards.size()) + "); only the first " + std::to_string(count) + " steps play");
    for (size_t i = 0; i < count; ++i) steps_.push_back({{cards[i], lanes[i]}, times[i]});
}

int64_t TutorialAIScript::FirstStepDueTicks() const {
    if (steps_.empty()) return kNever;
    return SecondsToTicks(static_cast<float>(steps_.front().seconds)) + kFirstStepDelayTicks;
}

TutorialAIScript::Step TutorialAIScript::CurrentStep() const {
    if (steps_.empty()) return {0, LineType::NONE};
    return steps_[static_cast<size_t>(played_ % static_cast<int64_t>(steps_.size()))].step;
}

int64_t TutorialAIScript::Advance(bool burning) {
    if (steps_.empty()) return kNever;
    ++played_;
    auto next = static_cast<size_t>(played_ % static_cast<int64_t>(steps_.size()));
    float wait = next == 0 ? kCycleRestartMana / increaseMana_ + static_cast<float>(steps_.front().seconds)
                           : static_cast<float>(steps_[next].seconds - steps_[next - 1].seconds);
    if (costSpeed_ != 1.0f) wait /= costSpeed_;
    if (burning) wait /= burningIncreaseMana_ / increaseMana_;
    return SecondsToTicks(wait);
}

int64_t TutorialAIScript::SecondsToTicks(float seconds) const {
    // A zero rate or speed makes the wait endless rather than a wrapped number;
    // falling times make it immediate.
    if (std::isnan(seconds)) return kNever;
    float units = seconds * 10000.0f + roundingAddend_;
    if (units < 0.0f) return 0;
    if (units >= static_cast<float>(kNever / 1000)) return kNever;
    return static_cast<int64_t>(units) * 1000;
}

}  // namespace krov
