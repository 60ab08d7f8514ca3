#include "ReplayRun.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <ostream>

#include "ExitCodes.h"
#include "FieldTrace.h"
#include "HeadlessScene.h"
#include "battle/field/BattleController.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "engine/Engine.h"
#include "framework/Enum.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "replay/InGameUIReplayMenu.h"
#include "replay/ReplayBattleFieldRoot.h"
#include "replay/ReplayBattleManager.h"
#include "replay/ReplayInGameUIBattleResult.h"
#include "replay/ReplayInGameUIRoot.h"
#include "replay/ReplayTaskFile.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/replay/ReplayBattleData.h"
#include "state/records/replay/ReplayData.h"
#include "tables/battle/StageTables.h"
#include "wire/protocol/ReplayRecords.h"

namespace krov {

namespace {

// A replay longer than this many simulated seconds has not ended.
constexpr long kMaxReplaySeconds = 3600;
// No user has this number: the record's first Blue participant owns the
// replay and no side is turned.
constexpr uint64_t kSpectator = std::numeric_limits<uint64_t>::max();

// The participant who watches: the replay's keeper, or the one recorded on the seat.
uint64_t Watcher(const Replay::ReplayRecord& record, const std::string& seat) {
    if (seat.empty()) return record.UserNo;
    const TeamColor color = seat == "left" ? TeamColor::Red : TeamColor::Blue;
    for (const auto& user : record.Users)
        if (user.TeamColor == static_cast<int>(color)) return user.UserNo;
    return kSpectator;
}

// The watcher's side is shown as blue.
const char* SideName(Protocol::TeamDirection direction) {
    return direction == StorageBattle::instance().alliesTeamDirection() ? "blue" : "red";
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

// Why the replay scene cannot play the selected replay; none when it plays.
std::optional<std::string> SceneProblem(engine::Engine& engine, const ReplayBattleManager* manager) {
    const RecordData& record = StorageReplay::instance().playReplayData()->recordData();
    if (!engine.FindObjectOfType<ReplayInGameUIRoot>())
        return "the replay scene has no interface (layout 'scenes/" + std::string(EnumName(SceneList::ReplayInGame)) +
               "')";
    const auto* field = engine.FindObjectOfType<ReplayBattleFieldRoot>();
    if (!field)
        return "the replay scene has no field (layout 'scenes/" + std::string(EnumName(SceneList::ReplayInGame)) +
               "Field')";
    if (!StageManager::instance().curBattleRuleTableData())
        return "the data has no battle rule " + std::to_string(record.battleRuleTableNo()) + " of battle mode " +
               EnumName(record.battleMode());
    if (!field->isInitialize()) {
        const TableStageData* stage = StageManager::instance().curStageData();
        return stage ? "the replay's stage " + std::to_string(stage->no()) + " could not be built (map 'InGameBG/" +
                           stage->mapResourceName() + "')"
                     : "the data has no stage " +
                           std::to_string(StorageReplay::instance().playReplayData()->battleData()->roomStageTableNo());
    }
    if (!manager || manager->playState() != PlayState::PLAYING) return "the replay battle could not start";
    return std::nullopt;
}

// Sets the replay menu to the speed as the player does; false until the menu has set itself up.
bool SetMenuSpeed(engine::Engine& engine, float speed) {
    auto* menu = engine.FindObjectOfType<InGameUIReplayMenu>();
    if (!menu || !menu->isInitialize()) return false;
    using Speed = InGameUIReplayMenu::PlaySpeed;
    menu->SetPlaySpeed(speed == 0.5f ? Speed::Half : speed == 2 ? Speed::x2 : speed == 4 ? Speed::x4 : Speed::x1);
    return true;
}

// The signed-in user before the run, again once it ends.
struct SignedInWatcher {
    const uint64_t signedInUserNo = StorageUser::instance().userNo();
    ~SignedInWatcher() { StorageUser::instance().SetUserNo(signedInUserNo); }
};

// Forgets the replay's selection and battle, however the run ends.
struct ReplaySelection {
    ~ReplaySelection() {
        if (BattleController* controller = BattleController::instance()) controller->ReleaseBattleManager();
        StorageReplay::instance().ResetPlayBattleReplayData();
        RegisterReplayBattleManager();
    }
};

}  // namespace

int RunReplay(engine::Engine& engine, const NextFrame& nextFrame, const ReplayRunOptions& options, std::ostream& out,
              std::ostream& err, double* endSeconds) {
    // The one who watches is the run's signed-in user, whose side the record shows as blue.
    const SignedInWatcher watcher;
    std::shared_ptr<ReplayData> replay;
    try {
        const Replay::ReplayTask task = replaytask::Read(options.file);
        StorageUser::instance().SetUserNo(Watcher(*task.Record, options.seat));
        replay = replaytask::MakeReplay(task);
    } catch (const ReplayTaskFileError& e) {
        err << "krov: cannot play '" << options.file << "': " << e.what() << "\n";
        return kExitUsage;
    }
    // As the record room starts a replay: select it, make its manager, load its scene.
    const ReplaySelection selection;
    const RecordData& record = replay->recordData();
    StorageReplay::instance().SetPlayReplayData(replay);
    StorageBattle::instance().SetBattleModeAndRule(record.battleMode(), record.battleRuleTableNo());
    std::shared_ptr<RunnerReplayManager> manager;
    BattleController::ReplayManagerMaker::Install([&] {
        manager = BattleManagerBase::Create<RunnerReplayManager>();
        manager->out = &out;
        return manager;
    });
    BattleController* controller = BattleController::instance();
    if (controller) controller->SetBattleManager(PlayMode::REPLAY);
    const auto problem = LoadSceneNow(engine, SceneList::ReplayInGame)
                             ? SceneProblem(engine, manager.get())
                             : std::optional<std::string>("the replay scene could not be loaded");
    // The file read as a replay: what is missing now is the data's, as for a battle.
    if (problem) {
        err << "krov: cannot play '" << options.file << "': " << *problem << "\n";
        return kExitRunFailed;
    }
    // The first frame already runs at the speed; the menu, which starts at x1 as it sets itself up during
    // that frame, is then set to it as the player sets it.
    engine.SetTimeScale(options.speed);
    bool speedSet = false;
    std::optional<GameResult> result;
    int signal = 0;
    const FramesEnd end = RunFramesUntil(engine, nextFrame, kMaxReplaySeconds * engine.targetFrameRate(), [&] {
        if (!speedSet) speedSet = SetMenuSpeed(engine, options.speed);
        if (!result && (result = manager->gameResult())) {
            const StorageBattle& battle = StorageBattle::instance();
            const double seconds = manager->battleTimer().playTimeSecond();
            out << "result " << EnumName(*result) << " (winner " << ColorName(record.winnerTeamColor()) << ") at "
                << Seconds(seconds) << "s, placements lost blue "
                << manager->GetPlacementDestroyedCount(battle.alliesTeamDirection()) << " red "
                << manager->GetPlacementDestroyedCount(battle.enemiesTeamDirection()) << ", scores blue "
                << manager->GetTeamBattleScore(battle.alliesTeamDirection()) << " red "
                << manager->GetTeamBattleScore(battle.enemiesTeamDirection()) << "\n";
            if (endSeconds) *endSeconds = seconds;
        }
        if (!result) return false;
        const auto* view = engine.FindObjectOfType<ReplayInGameUIBattleResult>();
        return view && view->gameObject().activeInHierarchy();
    }, signal);
    if (end == FramesEnd::kSignal) return ExitCodeForSignal(signal);
    if (!result) {
        err << "krov: the replay did not end\n";
        return kExitRunFailed;
    }
    if (end != FramesEnd::kDone) {
        err << "krov: the replay ended but its result view did not open\n";
        return kExitRunFailed;
    }
    out << manager->trace.Line() << "\n";
    return kExitDone;
}

}  // namespace krov
