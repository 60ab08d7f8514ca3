#include "ReplayRun.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <ostream>

#include "ExitCodes.h"
#include "FieldTrace.h"
#include "battle/field/BattleUnitPreload.h"
#include "battle/field/records/StageManager.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "engine/Engine.h"
#include "framework/Enum.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/MatchEnums.h"
#include "replay/ReplayBattleManager.h"
#include "replay/ReplayTaskFile.h"
#include "replay/records/ReplayBattleData.h"
#include "replay/records/ReplayData.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

namespace {

// A replay longer than this many simulated seconds has not ended.
constexpr int kMaxReplaySeconds = 3600;
// Nobody is signed in (no user has this number): the record's first Blue
// participant owns it and no side is turned.
constexpr uint64_t kSpectator = std::numeric_limits<uint64_t>::max();

const char* SideName(Protocol::TeamDirection direction) {
    return direction == Protocol::TeamDirection::TEAM_RIGHT ? "blue" : "red";
}

const char* ColorName(TeamColor color) {
    switch (color) {
        case TeamColor::Blue: return "blue";
        case TeamColor::Red: return "red";
        default: return "none";
    }
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// Reports every card as it lands on the field.
class RunnerReplayManager : public ReplayBattleManager {
public:
    std::ostream* out = nullptr;
    FieldTrace trace;

    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override {
        ReplayBattleManager::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
        trace.AddStep(fieldUnitList(), curTimeTicks);
    }

protected:
    void UpdatedCard(const UnitSpawnData& spawn, const std::shared_ptr<InGameSummonDataBase>& unit) override {
        if (spawn.unitNo() == 0 || spawn.spawnType() != UnitSpawnType::None) return;
        *out << "summon " << Seconds(static_cast<double>(spawn.spawnTimeTicks()) / 10'000'000.0) << "s "
             << SideName(unit->teamDirection()) << " card " << spawn.cardTableNo() << " line "
             << EnumName(spawn.lineType()) << " tile " << spawn.tileNo() << "\n";
    }
};

// The set-up of the record room and the replay field root.
std::shared_ptr<RunnerReplayManager> SetUpReplay(const std::shared_ptr<ReplayData>& replay, std::ostream& err) {
    const RecordData& record = replay->recordData();
    StorageReplay::instance().SetPlayReplayData(replay);
    StorageBattle& battle = StorageBattle::instance();
    battle.SetBattleModeAndRule(record.battleType, record.battleRule);
    battle.SetPlayMode(PlayMode::REPLAY);
    StageManager::instance().InitStage(LadderTier::Prologue, record.battleType, record.battleRule,
                                       replay->battleData()->roomStageTableNo());
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    if (!rule) {
        err << "krov: the data has no battle rule " << record.battleRule << " of battle mode "
            << EnumName(record.battleType) << " for this replay\n";
        return nullptr;
    }
    auto manager = BattleManagerBase::Create<RunnerReplayManager>();
    BattleFieldQueries::SetCurrent(manager.get());
    manager->InitializeBattleManager();
    manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, {});
    // The scene's preparation registers the units' animation timings once the users are seated.
    RegisterBattleUnitTimings();
    manager->SetBattleMana(rule->increaseMana(), rule->burningIncreaseMana());
    manager->SetPlacementUnitList();
    manager->SetBattleMapEffectSpell();
    return manager;
}

}  // namespace

int RunReplay(engine::Engine& engine, const NextFrame& nextFrame, const ReplayRunOptions& options, std::ostream& out,
              std::ostream& err, double* endSeconds) {
    std::shared_ptr<ReplayData> replay;
    try {
        replay = replaytask::Load(options.file, kSpectator);
    } catch (const ReplayTaskFileError& e) {
        err << "krov: cannot play '" << options.file << "': " << e.what() << "\n";
        return kExitUsage;
    }
    const auto manager = SetUpReplay(replay, err);
    if (!manager) return kExitRunFailed;
    manager->out = &out;
    bool ended = false;
    manager->replayGameResultCallBack([&](BattleModeType, GameResult result, uint64_t alliesScore,
                                          uint64_t enemiesScore, int alliesLanes, int enemiesLanes) {
        const double end = manager->battleTimer().playTimeSecond();
        out << "result " << EnumName(result) << " (winner " << ColorName(replay->recordData().winnerTeamColor)
            << ") at " << Seconds(end) << "s, placements lost blue " << alliesLanes << " red " << enemiesLanes
            << ", scores blue " << alliesScore << " red " << enemiesScore << "\n";
        ended = true;
        if (endSeconds) *endSeconds = end;
    });
    engine.SetTimeScale(options.speed);
    const long maxFrames = static_cast<long>(kMaxReplaySeconds) * engine.targetFrameRate();
    int signal = 0;
    for (long frame = 0; !ended && frame < maxFrames && !engine.quitting(); ++frame) {
        if ((signal = nextFrame())) break;
        engine.Tick();
        manager->UpdateBattle();
    }
    BattleFieldQueries::SetCurrent(nullptr);
    StorageReplay::instance().ResetPlayBattleReplayData();
    if (signal) return ExitCodeForSignal(signal);
    if (!ended) {
        err << "krov: the replay did not end\n";
        return kExitRunFailed;
    }
    out << manager->trace.Line() << "\n";
    return kExitDone;
}

}  // namespace krov
