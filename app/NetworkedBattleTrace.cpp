/*
 * Records the field of a networked battle after each step and writes one result line that two
 * clients can compare. TraceNetworkedBattles installs a maker, so the battle controller gets a
 * manager that runs the normal battle and feeds a shared SteppedFieldTrace. When the result
 * arrives, the manager asks that trace for its line up to the end time named by the server.
 */
#include "NetworkedBattleTrace.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleController.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "framework/Enum.h"
#include "framework/enums/GameResult.h"
#include "state/records/battlefield/BattleTimer.h"

namespace krov {

// Each entry holds the trace of all steps up to its time, and times stay strictly ascending. With
// 100, 200 and 300 kept, a repeated step 200 erases 200 and 300, copies the trace of 100, adds the
// new step and stores it as 200. A step at or before the first one starts from an empty trace.
void SteppedFieldTrace::AddStep(const FieldUnitList& fieldUnits, int64_t stepTimeTicks) {
    const auto from = std::find_if(_steps.begin(), _steps.end(),
                                   [&](const auto& step) { return step.first >= stepTimeTicks; });
    _steps.erase(from, _steps.end());
    FieldTrace trace = _steps.empty() ? FieldTrace{} : _steps.back().second;
    trace.AddStep(fieldUnits, stepTimeTicks);
    _steps.emplace_back(stepTimeTicks, trace);
}

std::string SteppedFieldTrace::LineUpTo(int64_t endTicks) const {
    // Searches from the newest entry back: with steps 100, 200 and 300, an end of 250 gives the
    // line of 200. An end before the first step gives the line of an empty trace.
    const auto last = std::find_if(_steps.rbegin(), _steps.rend(),
                                   [&](const auto& step) { return step.first <= endTicks; });
    return last == _steps.rend() ? FieldTrace{}.Line() : last->second.Line();
}

namespace {

// The client's own networked battle, with its steps traced and its result written.
class TracedMultiBattleManager : public NormalMultiBattleManager {
public:
    TracedMultiBattleManager(std::shared_ptr<SteppedFieldTrace> trace, std::ostream& out)
        : _trace(std::move(trace)), _out(out) {}

    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override {
        NormalMultiBattleManager::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
        // The runtime's player for the user's side decides on the steps the
        // battle lives, not on those it replays while catching up.
        if (BattleAIPlayer* autoPlay = runnerAutoPlay(); autoPlay && !_isProcessBattleSync && !onlyData) {
            const bool burning = IsBurning();
            const float rate = ManaRatePerTick(burning);
            // Set up lazily, on the first step the player decides, and before UpdateAIData uses
            // it.
            if (!autoPlay->isAISetting()) autoPlay->SetInGameBattleInfoData();
            autoPlay->UpdateAIData(deltaTimeTicks, curTimeTicks, rate * static_cast<float>(deltaTimeTicks), burning);
        }
        // Runs for replayed steps too, since they must replace the entries from before the
        // catch-up.
        _trace->AddStep(fieldUnitList(), curTimeTicks);
    }

    void CheckBattleResult() override {
        // Without a response, or with one that carries no result, nothing is written and only the
        // base check runs.
        if (_gameResultResponse && _gameResultResponse->GameResult) {
            const auto& result = *_gameResultResponse->GameResult;
            _out << "battle result winner " << EnumName(result.WinTeamDir) << " end " << result.EndTime << " ms ("
                 << EnumName(result.EndType) << ") " << _trace->LineUpTo(BattleTimer::SaturatingTicks(result.EndTime))
                 << std::endl;
        }
        NormalMultiBattleManager::CheckBattleResult();
    }

private:
    std::shared_ptr<SteppedFieldTrace> _trace;
    std::ostream& _out;
};

}  // namespace

void TraceNetworkedBattles(std::ostream& out) {
    // One trace for the client's battle: a rejoin makes a new manager that goes on with it.
    auto trace = std::make_shared<SteppedFieldTrace>();
    // The stream is captured by reference and must outlive every battle made through this maker.
    BattleController::MultiManagerMaker::Install([trace, &out] {
        return BattleManagerBase::Create<TracedMultiBattleManager>(trace, out);
    });
}

}  // namespace krov
