// The battle simulation: a whole training battle with both sides playing
// (simulated seconds per wall second), in the battle scene with its whole
// interface and on the battle model alone, the player's side played by the
// auto-play or by a fixed card script; and the real field of a battle: both sides' placements and 250 to 2,000
// units packed on three tiles of each lane and side, walking into each
// other and fighting, each 50 ms step timed (mean, p95, and the growth of
// the step's cost from 250 to 2,000 units as an exponent: 1 is linear, 2
// quadratic).
// Run from the repository root (it reads data/).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BattleRun.h"
#include "BenchEngine.h"
#include "ConsoleLog.h"
#include "battle/ai/BattleAIInstall.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/ai/PlayerAutoPlay.h"
#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleUnitPreload.h"
#include "battle/field/SingleBattleManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "battle/objects/views/UnitViewTimingReader.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"

namespace {

using namespace krov;
using krov::bench::BenchEngine;

void BM_TrainingBattle(benchmark::State& state) {
    BenchEngine bench;
    double simulated = 0, wall = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        std::ostringstream out, err;
        double end = 0;
        const auto start = std::chrono::steady_clock::now();
        if (RunBattle(*bench.engine, bench.nextFrame(), {"training", seed++, "", ""}, out, err, &end) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += end;
    }
    state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_TrainingBattle)->Unit(benchmark::kMillisecond);

// The training battle's manager without its scene: the player's deck and its end.
class ModelBattleManager : public SingleBattleManager {
public:
    std::vector<int> deck;
    void SetBattleData(const std::vector<int>&) override { SingleBattleManager::SetBattleData(deck); }
    bool ended() const { return _gameResult != GameResult::NONE; }
};

// The training battle of `seed` set up as the single battle scene sets it
// up (the opponent drawn from the seed, the stage, the manager, the units'
// timings, the mana and placements), with none of the scene's views; null
// when the data has no training battle. `untimed` is called around the
// reading of the units' timings: the scene takes them from the unit views
// its preload makes, part of its load, where the model reads the views'
// layouts in its place.
std::shared_ptr<ModelBattleManager> SetUpModelTraining(engine::Engine& engine, uint64_t seed,
                                                       const std::function<void(bool)>& untimed = nullptr) {
    const std::vector<int> deck = {101, 102, 103, 104, 105, 106, 107, 109};
    const TableBattleModeData* mode = TableBattleMode::GetData(static_cast<int>(BattleModeType::Training));
    const TableLadderTierData* tier = TableLadderTier::FindFirstRow(
        [](const TableLadderTierData& row) { return row.ladderTier() == LadderTier::Prologue; });
    if (!mode || mode->battleRuleList().empty() || !tier || tier->trainingAILinkList().empty()) return nullptr;
    engine.random().Seed(seed);
    const auto& opponents = tier->trainingAILinkList();
    StorageBattle& battle = StorageBattle::instance();
    battle.SetBattleModeAndRule(BattleModeType::Training, mode->battleRuleList().front());
    battle.SetAIData(opponents[static_cast<size_t>(engine.random().Range(0, static_cast<int>(opponents.size())))],
                     "", false);
    const TableTutorialAIData* ai = TableTutorialAI::GetData(battle.aiTableNo());
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Training, battle.battleRuleTableNo(),
                                       ai && ai->mapData() != -1 ? std::optional<int>(ai->mapData()) : std::nullopt);
    auto manager = BattleManagerBase::Create<ModelBattleManager>();
    manager->deck = deck;
    BattleFieldQueries::SetCurrent(manager.get());
    battle.SetPlayMode(PlayMode::SINGLE);
    manager->InitializeBattleManager();
    manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, deck);
    if (const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData())
        manager->SetBattleMana(rule->increaseMana(), rule->burningIncreaseMana());
    if (untimed) untimed(true);
    RegisterBattleUnitTimings();
    if (untimed) untimed(false);
    manager->SetPlacementUnitList();
    manager->SetBattleMapEffectSpell();
    return manager;
}

// The player's side as a fixed card script instead of the auto-play: every
// four battle seconds the next slot of the hand in turn is played on the
// middle lane's first tile when the mana allows it.
class ScriptedPlayer {
public:
    static constexpr int64_t kPlayGapTicks = 40'000'000;

    void Update(ModelBattleManager& manager) {
        const int64_t now = manager.battleTimer().playTimeTicks();
        if (now < _nextPlayTicks) return;
        _nextPlayTicks = now + kPlayGapTicks;
        const auto me = StorageBattle::instance().GetMyUserData();
        InGameUserData* inGame = me ? me->inGameUserData().get() : nullptr;
        InGameDeckData* deck = inGame ? inGame->inGameDeckData().get() : nullptr;
        const auto slot = deck ? deck->GetCardBySlotInOrderDeck(_nextSlot) : nullptr;
        _nextSlot = (_nextSlot + 1) % 4;
        if (const auto card = slot ? slot->mainCard() : nullptr)
            if (manager.UserAIRequestSummon(me->userNo(), LineType::Middle, 1, card.get(),
                                            now + manager.adjustSpawnTimeTicks()))
                ++_played;
    }

    int played() const { return _played; }

private:
    int64_t _nextPlayTicks = kPlayGapTicks;
    int _nextSlot = 0;
    int _played = 0;
};

enum class PlayerSide { AutoPlay, Script };

// The training battles of seeds 1 to 20 in turn on the battle model alone,
// each with a fresh engine as each `krov --battle` has (its making
// untimed): the manager's update once a frame of the fixed clock, as the
// scene's controller calls it, and nothing else of the scene. The player's
// side is the auto-play (its look-ahead weighs every card of the hand) or
// the fixed card script; the log as `krov --battle` shows it, and no play
// log, which `krov --battle` does not keep either (only a networked battle
// exports it).
constexpr size_t kTrainingSeeds = 20;

void PlayModelBattles(benchmark::State& state, PlayerSide side) {
    // The console of `krov --battle`: warnings and errors only.
    const ConsoleLog console(engine::LogLevel::Warning);
    struct KeepNoPlayLog {
        KeepNoPlayLog() { Debug::SetPlayLogKept(false); }
        ~KeepNoPlayLog() { Debug::SetPlayLogKept(true); }
    } playLog;
    double simulated = 0, wall = 0, played = 0;
    uint64_t battle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchEngine bench;
        const NextFrame nextFrame = bench.nextFrame();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        // The scene's share of the set-up stays out of the wall time, as the engine's making does.
        const auto untimed = [&](bool pause) {
            if (pause) {
                wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                state.PauseTiming();
            } else {
                state.ResumeTiming();
                start = std::chrono::steady_clock::now();
            }
        };
        const auto manager = SetUpModelTraining(*bench.engine, 1 + battle++ % kTrainingSeeds, untimed);
        if (!manager) {
            state.SkipWithError("no training battle in data/");
            return;
        }
        ScriptedPlayer script;
        if (side == PlayerSide::AutoPlay) manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
        const long maxFrames = 3600L * bench.engine->targetFrameRate();
        for (long frame = 0; !manager->ended() && frame < maxFrames; ++frame) {
            nextFrame();
            bench.engine->Tick();
            if (side == PlayerSide::Script) script.Update(*manager);
            manager->UpdateBattle();
        }
        BattleFieldQueries::SetCurrent(nullptr);
        if (!manager->ended()) {
            state.SkipWithError("the battle did not end");
            return;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += manager->battleTimer().playTimeSecond();
        played += script.played();
    }
    const auto battles = static_cast<double>(state.iterations());
    state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["simulated_s_per_battle"] = simulated / battles;
    if (side == PlayerSide::Script) state.counters["player_cards_per_battle"] = played / battles;
}

void BM_TrainingBattleModel(benchmark::State& state) { PlayModelBattles(state, PlayerSide::AutoPlay); }
BENCHMARK(BM_TrainingBattleModel)->Iterations(kTrainingSeeds)->Unit(benchmark::kMillisecond);

// The sample battle as its first measure played it: the scripted computer
// opponent against a fixed card script, so no side looks ahead.
void BM_TrainingBattleScripted(benchmark::State& state) { PlayModelBattles(state, PlayerSide::Script); }
BENCHMARK(BM_TrainingBattleScripted)->Iterations(kTrainingSeeds)->Unit(benchmark::kMillisecond);

// The two sides of the forced field: user 0 on the left (the player), user 1 on the right.
void SeatBothSides() {
    StorageBattle::UserList users;
    for (const auto& [no, side] : {std::pair{uint64_t{0}, Protocol::TeamDirection::TEAM_LEFT},
                                   std::pair{uint64_t{1}, Protocol::TeamDirection::TEAM_RIGHT}}) {
        auto user = std::make_shared<UserData>(no, "u", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        user->SetInGameUserDataLink(std::make_shared<InGameUserData>(Protocol::UserType::PLAYER, side, nullptr));
        users.push_back(user);
    }
    StorageBattle::instance().SetTeamDirectionData(Protocol::TeamDirection::TEAM_LEFT);
    StorageBattle::instance().SetRoomData(0, 0, users, 1);
}

// Adds to `field` an object of `card` for user `side` on `lane` and `tile`,
// just summoned, its attack timings registered as a battle's preload
// registers them; false when the data lacks the card or its unit.
bool AddCardObject(FieldUnitList& field, uint64_t seq, int cardNo, int side, LineType lane, int tile, int tileSize) {
    const TableCardData* card = TableCard::GetData(cardNo);
    if (!card || card->unitLinkList().empty()) return false;
    const int unitNo = card->unitLinkList().front();
    if (!StorageUnit::instance().HasControllerData(unitNo))
        if (const auto timing = UnitViewTimingReader::Read(unitNo))
            StorageUnit::instance().AddUnitControllerData(card->unitSummonType(), unitNo, *timing);
    // Its stats, without which it would die at its first step.
    const int statLink = card->unitLinkStatList().empty() ? 0 : card->unitLinkStatList().front();
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(seq, unitNo, 1, card->unitSummonType(), CardDifferentiateType::NONE,
                                                  1.0f, 1.0f, statLink));
    const UnitSpawnData spawn(static_cast<uint64_t>(side), 0, cardNo, units, 0, 1, lane, 0, "", 0, tile,
                              UnitSpawnType::None, 0);
    auto object = BattleManagerBase::CreateUnitData(field, seq, spawn, 0, tileSize, 0, nullptr);
    if (!object) return false;
    field.emplace(seq, std::move(object));
    return true;
}

// The real field of a battle: the training stage's placements of both
// sides (the camp and the guardians, on every lane) and `count` footmen
// (card 101) of both sides spread over the lanes and over the first three
// tiles of each, just summoned; empty when the data lacks a card.
FieldUnitList MakeRealField(int64_t count) {
    SeatBothSides();
    StorageBattle& battle = StorageBattle::instance();
    battle.SetBattleModeAndRule(BattleModeType::Training, 1);
    battle.SetPlayMode(PlayMode::SINGLE);
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Training, 1);
    const int tileSize = StageManager::instance().convertTileSize();
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    const LineType lanes[] = {LineType::Top, LineType::Middle, LineType::Bottom};
    FieldUnitList field;
    if (!rule || rule->placementUnitList().size() < 3) return field;
    uint64_t seq = 1;
    for (int side = 0; side < 2; ++side)
        for (size_t lane = 0; lane < 3; ++lane)
            if (!AddCardObject(field, seq++, rule->placementUnitList()[lane], side, lanes[lane], 0, tileSize))
                return {};
    for (int64_t k = 0; k < count; ++k) {
        const int side = static_cast<int>(k % 2);
        const int tile = 1 + static_cast<int>(k / 6) % 3;
        if (!AddCardObject(field, 1000 + static_cast<uint64_t>(k), 101, side, lanes[(k / 2) % 3], tile, tileSize))
            return {};
    }
    return field;
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values) sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double P95(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(0.95 * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The steps of a battle's 50 ms, each timed: the approach, from the first
// step until a unit attacks (at most `kApproachSteps`), and the fight, the
// `kFightSteps` after it.
constexpr int kApproachSteps = 400;
constexpr int kFightSteps = 200;
struct StepTimes {
    std::vector<double> approach, fight;
};

StepTimes TimedSteps(const FieldUnitList& field, FieldUnitList& copy) {
    static const std::map<int, std::vector<engine::Vec3>> formation;
    static BattleAIProcess::SubModule stepper;
    static std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
    constexpr int step = static_cast<int>(BattleManagerBase::DEFAULT_FRAME_ASYNC_TIME_TICKS);
    BattleAIProcess::CloneField(field, copy);
    stepper.RunModule(formation, copy, dead, step, step, 0);
    const auto attacking = [&] {
        return std::any_of(copy.begin(), copy.end(), [](const auto& entry) {
            return entry.second->summonType() == UnitSummonType::Unit && entry.second->state() == UnitState::Attack;
        });
    };
    StepTimes times;
    for (int k = 1; times.fight.size() < kFightSteps; ++k) {
        const auto start = std::chrono::steady_clock::now();
        stepper.ExtendModule(int64_t{k + 1} * step);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!times.fight.empty() || k > kApproachSteps || attacking())
            times.fight.push_back(wall);
        else
            times.approach.push_back(wall);
    }
    return times;
}

enum class Phase { Approach, Fight };

// The real field of `count` units run `runs` times: the mean and p95 of
// the phase's steps, and their count.
struct PhaseFigures {
    double mean = 0, p95 = 0;
    size_t steps = 0;
};

// The battle a look-ahead of the real field runs in: just begun, no
// placement has fallen, so no warp and no camp is open.
class BattleJustBegun : public BattleFieldQueries {
public:
    bool IsWarfPossible(Protocol::TeamDirection, LineType) const override { return false; }
    bool IsAlliesCampAttackPossible() const override { return false; }
    bool IsEnemiesCampAttackPossible() const override { return false; }
};

PhaseFigures MeasurePhase(int64_t count, int runs, Phase phase) {
    static const BattleJustBegun battle;
    BattleFieldQueries::SetCurrent(&battle);
    const FieldUnitList field = MakeRealField(count);
    FieldUnitList copy;
    std::vector<double> all;
    PhaseFigures figures;
    for (int k = 0; k < runs && !field.empty(); ++k) {
        const StepTimes times = TimedSteps(field, copy);
        const std::vector<double>& steps = phase == Phase::Approach ? times.approach : times.fight;
        all.insert(all.end(), steps.begin(), steps.end());
        figures.steps = steps.size();
    }
    BattleFieldQueries::SetCurrent(nullptr);
    figures.mean = Mean(all);
    figures.p95 = P95(all);
    return figures;
}

// One phase of the real field of range(0) units: the mean and p95 step.
void RealFieldPhase(benchmark::State& state, Phase phase) {
    // Errors only: each field's setting up logs its seats and stage.
    const ConsoleLog console(engine::LogLevel::Error);
    BenchEngine bench;
    if (MakeRealField(1).empty()) {
        state.SkipWithError("no training stage with placements and card 101 in data/");
        return;
    }
    PhaseFigures figures;
    for (auto _ : state) figures = MeasurePhase(state.range(0), 1, phase);
    state.counters["steps"] = static_cast<double>(figures.steps);
    state.counters["mean_step_us"] = figures.mean * 1e6;
    state.counters["p95_step_us"] = figures.p95 * 1e6;
}

void BM_RealFieldApproach(benchmark::State& state) { RealFieldPhase(state, Phase::Approach); }
BENCHMARK(BM_RealFieldApproach)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RealFieldFight(benchmark::State& state) { RealFieldPhase(state, Phase::Fight); }
BENCHMARK(BM_RealFieldFight)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The exponent k of a phase's mean step ~ units^k from 250 units to 2,000
// (each field built and run on its own).
void RealFieldGrowth(benchmark::State& state, Phase phase) {
    const ConsoleLog console(engine::LogLevel::Error);
    BenchEngine bench;
    double exponent = 0;
    for (auto _ : state)
        exponent = std::log(MeasurePhase(2000, 2, phase).mean / MeasurePhase(250, 16, phase).mean) / std::log(8.0);
    state.counters["exponent"] = exponent;
}

void BM_RealFieldApproachGrowth(benchmark::State& state) { RealFieldGrowth(state, Phase::Approach); }
BENCHMARK(BM_RealFieldApproachGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RealFieldFightGrowth(benchmark::State& state) { RealFieldGrowth(state, Phase::Fight); }
BENCHMARK(BM_RealFieldFightGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

// The real field stepped by the battle's own step, as `RunLocalSteps` steps
// it (the manager's walk over its field, then its tile-change queue), on a
// single battle's manager: `kFieldSteps` steps of 50 ms from the first.
constexpr int kFieldSteps = 227;

class FieldStepManager : public SingleBattleManager {
public:
    // The stage's tiles, and the field's objects on the manager's field, spawning through it.
    void SetField(FieldUnitList field) {
        SetUpTiles(StageManager::instance().curBattleRuleTableData());
        _fieldUnitList = std::move(field);
        for (const auto& [seq, object] : _fieldUnitList)
            object->ChangedFieldAndDelegate(_fieldUnitList,
                                            [this](const UnitSpawnData& spawn) { PushUnitSpawnData(spawn); });
    }
    // One step at `stepEnd`, as the battle's common step runs it.
    void Step(int64_t stepEnd) {
        BattleManagerBase::UpdateBattleData(DEFAULT_FRAME_ASYNC_TIME_TICKS, stepEnd, false);
        UpdateTileChangeCallbackList(stepEnd);
    }
};

// The mean wall time of the battle's step over the real field of `count` units, run `runs` times.
double MeanBattleStep(int64_t count, int runs) {
    std::vector<double> steps;
    for (int run = 0; run < runs; ++run) {
        FieldUnitList field = MakeRealField(count);
        if (field.empty()) return 0;
        auto manager = BattleManagerBase::Create<FieldStepManager>();
        BattleFieldQueries::SetCurrent(manager.get());
        manager->InitializeBattleManager();
        manager->SetField(std::move(field));
        for (int k = 1; k <= kFieldSteps; ++k) {
            const auto start = std::chrono::steady_clock::now();
            manager->Step(int64_t{k} * BattleManagerBase::DEFAULT_FRAME_ASYNC_TIME_TICKS);
            steps.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        BattleFieldQueries::SetCurrent(nullptr);
    }
    return Mean(steps);
}

void BM_RealFieldBattleStep(benchmark::State& state) {
    const ConsoleLog console(engine::LogLevel::Error);
    BenchEngine bench;
    double mean = 0;
    for (auto _ : state) mean = MeanBattleStep(state.range(0), 1);
    state.counters["mean_step_us"] = mean * 1e6;
}
BENCHMARK(BM_RealFieldBattleStep)->Arg(250)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The exponent k of the battle's own step ~ units^k from 250 units to 2,000.
void BM_RealFieldBattleStepGrowth(benchmark::State& state) {
    const ConsoleLog console(engine::LogLevel::Error);
    BenchEngine bench;
    double exponent = 0;
    for (auto _ : state) exponent = std::log(MeanBattleStep(2000, 2) / MeanBattleStep(250, 16)) / std::log(8.0);
    state.counters["exponent"] = exponent;
}
BENCHMARK(BM_RealFieldBattleStepGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// The whole `krov --battle training --seed N` process as a player starts it,
// for the seeds 1 to 20 in turn, start-up included: loading, tables,
// scenes, the battle in its scene with its whole interface, and the exit.
// Run from the repository root, with `krov` built beside this benchmark.
namespace {

std::string KrovPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("build/app/krov") : (self.parent_path().parent_path() / "app" / "krov").string();
}

// Runs the process once; its standard output, or none when it failed.
std::optional<std::string> RunKrovBattle(const std::string& krov, uint64_t seedNo) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = krov, battle = "--battle", training = "training", seedFlag = "--seed",
                seed = std::to_string(seedNo);
    char* argv[] = {program.data(), battle.data(), training.data(), seedFlag.data(), seed.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, krov.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

// The battle's end in simulated seconds, from its result line ("... at 146.13s, ...").
double SimulatedSeconds(const std::string& output) {
    const size_t result = output.find("\nresult ");
    const size_t at = output.find(" at ", result == std::string::npos ? 0 : result);
    return at == std::string::npos ? 0 : std::strtod(output.c_str() + at + 4, nullptr);
}

// The rate of the seeds 1 to 20 together: the sum of their simulated
// seconds over the sum of their wall seconds, and the slowest seed's rate.
void BM_KrovBattleProcess(benchmark::State& state) {
    const std::string krov = KrovPath();
    std::vector<double> simulated(kTrainingSeeds), wall(kTrainingSeeds);
    size_t run = 0;
    for (auto _ : state) {
        const size_t seed = run++ % kTrainingSeeds;
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> output = RunKrovBattle(krov, seed + 1);
        wall[seed] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!output) {
            state.SkipWithError(("`" + krov + " --battle training --seed " + std::to_string(seed + 1) + "` failed").c_str());
            return;
        }
        simulated[seed] += SimulatedSeconds(*output);
    }
    double simulatedSum = 0, wallSum = 0, slowest = 0;
    for (size_t seed = 0; seed < kTrainingSeeds; ++seed) {
        simulatedSum += simulated[seed];
        wallSum += wall[seed];
        if (wall[seed] > 0 && (slowest == 0 || simulated[seed] / wall[seed] < slowest))
            slowest = simulated[seed] / wall[seed];
    }
    state.counters["simulated_s_per_wall_s"] = wallSum > 0 ? simulatedSum / wallSum : 0;
    state.counters["slowest_seed_simulated_s_per_wall_s"] = slowest;
}
BENCHMARK(BM_KrovBattleProcess)->Iterations(3 * kTrainingSeeds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
