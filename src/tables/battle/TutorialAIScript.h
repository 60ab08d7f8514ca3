#pragma once

#include <cstdint>
#include <vector>

namespace krov {

enum class LineType : int;

class TableBattleRuleData;
class TableTutorialAIData;

// The cyclic script of a scripted opponent: which card it plays on which
// lane, and when. Times are battle ticks of 100 ns.
class TutorialAIScript {
public:
    struct Step {
        int cardTableNo;
        LineType lane;
    };
    // A wait that never ends (a script without steps, a mana rate of zero).
    static constexpr int64_t kNever = INT64_MAX;

    // `roundingAddend` is the in-battle configuration's addend of the
    // seconds-to-ticks conversion (0.5 when it rounds, else 0).
    TutorialAIScript(const TableTutorialAIData& ai, const TableBattleRuleData& rule, float roundingAddend);

    int stepCount() const { return static_cast<int>(steps_.size()); }
    // Steps played so far.
    int64_t playedSteps() const { return played_; }
    // When the first step is due, counted from the start of the script.
    int64_t FirstStepDueTicks() const;
    // The step that is due next (card 0 on no lane for a script without steps).
    Step CurrentStep() const;
    // Counts the current step as played and answers the wait until the next;
    // `burning` tells whether the battle is in its burning phase.
    int64_t Advance(bool burning);

private:
    struct TimedStep {
        Step step;
        int seconds;
    };
    int64_t SecondsToTicks(float seconds) const;

    std::vector<TimedStep> steps_;
    int64_t played_ = 0;
    float increaseMana_;
    float burningIncreaseMana_;
    float costSpeed_;
    float roundingAddend_;
};

}  // namespace krov
