// The battle simulation: a whole training battle with both sides playing
// (simulated seconds per wall second), in the battle scene with its whole
// interface and on the battle model alone, the player's side played by the
// auto-play or by a fixed card script; one step of a field holding 10,
// 100, 200 and 1,000 units, and the growth of the step's cost from 200 to
// 1,000 units as an exponent (1 is linear, 2 quadratic); and the walking
// approach: units packed on three tiles of each lane and side, stepped from
// their first step until none walks any more, each step timed (mean, p95,
// growth).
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
#include "battle/field/BattleUnitPreload.h"
#include "battle/field/SingleBattleManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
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
#include "state/records/battleobjects/UnitViewTiming.h"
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
// when the data has no training battle.
std::shared_ptr<ModelBattleManager> SetUpModelTraining(engine::Engine& engine, uint64_t seed) {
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
    RegisterBattleUnitTimings();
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

// The same training battles on the battle model alone: the manager's
// update once a frame of the fixed clock, as the scene's controller calls
// it, and nothing else of the scene. The player's side is the auto-play
// (its look-ahead weighs every card of the hand) or the fixed card script;
// the log as `krov --battle` shows it.
void PlayModelBattles(benchmark::State& state, PlayerSide side) {
    // The console of `krov --battle`: warnings and errors only.
    const ConsoleLog console(engine::LogLevel::Warning);
    BenchEngine bench;
    const NextFrame nextFrame = bench.nextFrame();
    double simulated = 0, wall = 0, played = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto manager = SetUpModelTraining(*bench.engine, seed++);
        if (!manager) {
            state.SkipWithError("no training battle in data/");
            return;
        }
        ScriptedPlayer script;
        manager->SetUserAIActive(side == PlayerSide::AutoPlay);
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
BENCHMARK(BM_TrainingBattleModel)->Unit(benchmark::kMillisecond);

// The sample battle as its first measure played it: the scripted computer
// opponent against a fixed card script, so no side looks ahead.
void BM_TrainingBattleScripted(benchmark::State& state) { PlayModelBattles(state, PlayerSide::Script); }
BENCHMARK(BM_TrainingBattleScripted)->Unit(benchmark::kMillisecond);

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

// A field of `count` units of both sides spread over the lanes and over
// `tiles` tiles of each, just summoned; empty when the data lacks the unit's
// card.
FieldUnitList MakePackedField(int64_t count, int tiles) {
    SeatBothSides();
    StorageBattle& battle = StorageBattle::instance();
    battle.SetBattleModeAndRule(BattleModeType::Training, 1);
    battle.SetPlayMode(PlayMode::SINGLE);
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::Training, 1);
    const int tileSize = StageManager::instance().convertTileSize();
    FieldUnitList field;
    const TableCardData* card = TableCard::GetData(101);
    if (!card) return field;
    // The unit's attack timings, as a battle's preload registers them.
    const int unitNo = card->unitLinkList().front();
    if (!StorageUnit::instance().HasControllerData(unitNo))
        if (const auto timing = UnitViewTimingReader::Read(unitNo))
            StorageUnit::instance().AddUnitControllerData(card->unitSummonType(), unitNo, *timing);
    // Its stats, without which it would die at its first step.
    const int statLink = card->unitLinkStatList().empty() ? 0 : card->unitLinkStatList().front();
    const LineType lanes[] = {LineType::Top, LineType::Middle, LineType::Bottom};
    for (int64_t k = 0; k < count; ++k) {
        const bool left = k % 2 == 0;
        const LineType lane = lanes[(k / 2) % 3];
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(1000 + k, unitNo, 1, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 1.0f, 1.0f, statLink));
        const UnitSpawnData spawn(left ? 0 : 1, 0, 101, units, 0, 1, lane, 0, "", 0,
                                  1 + static_cast<int>(k / 6) % tiles, UnitSpawnType::None, 0);
        if (auto unit = BattleManagerBase::CreateUnitData(field, 1000 + k, spawn, 0, tileSize, 0, nullptr))
            field.emplace(1000 + k, unit);
    }
    return field;
}

// A field of `count` units of both sides spread over six tiles of each
// lane, already walking and fighting; empty when the data lacks the card.
FieldUnitList MakeFightingField(int64_t count) {
    FieldUnitList field = MakePackedField(count, 6);
    BattleAIProcess::SubModule stepper;
    std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
    // Out of their summoning and into the fight.
    stepper.RunModule({}, field, dead, 30 * BattleAIProcess::SYNC_TIME, BattleAIProcess::SYNC_TIME, 0);
    return field;
}

// One step of a copy of `field`, the copying untimed; the step's wall time.
double TimedStep(benchmark::State& state, const FieldUnitList& field, FieldUnitList& copy) {
    static const std::map<int, std::vector<engine::Vec3>> formation;
    static BattleAIProcess::SubModule stepper;
    static std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
    state.PauseTiming();
    BattleAIProcess::CloneField(field, copy);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    stepper.RunModule(formation, copy, dead, 2 * BattleAIProcess::SYNC_TIME, BattleAIProcess::SYNC_TIME,
                      30 * BattleAIProcess::SYNC_TIME);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

void BM_FieldStep(benchmark::State& state) {
    BenchEngine bench;
    const FieldUnitList field = MakeFightingField(state.range(0));
    if (field.empty()) {
        state.SkipWithError("no card 101 in data/");
        return;
    }
    FieldUnitList copy;
    std::vector<double> times;
    for (auto _ : state) times.push_back(TimedStep(state, field, copy));
    state.counters["units"] = static_cast<double>(field.size());
    state.counters["p95_step_us"] = P95(times) * 1e6;
}
BENCHMARK(BM_FieldStep)->Arg(10)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The mean wall time of a step of 200 units and of 1,000 (each field built
// and stepped on its own): the exponent k of cost ~ units^k between them.
void BM_FieldStepGrowth(benchmark::State& state) {
    BenchEngine bench;
    const auto meanStep = [&](int64_t count, int steps) {
        const FieldUnitList field = MakeFightingField(count);
        FieldUnitList copy;
        double wall = 0;
        for (int k = 0; k < steps; ++k) wall += TimedStep(state, field, copy);
        return wall / steps;
    };
    double exponent = 0;
    for (auto _ : state) exponent = std::log(meanStep(1000, 200) / meanStep(200, 1000)) / std::log(5.0);
    state.counters["exponent"] = exponent;
}
BENCHMARK(BM_FieldStepGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

// The walking approach: the steps of a copy of a packed field from its
// first until no unit walks any more (all fight or are gone; at most
// `kApproachSteps`), each timed.
constexpr int kApproachSteps = 300;

std::vector<double> ApproachStepTimes(const FieldUnitList& packed, FieldUnitList& copy) {
    static const std::map<int, std::vector<engine::Vec3>> formation;
    static BattleAIProcess::SubModule stepper;
    static std::vector<std::shared_ptr<InGameSummonDataBase>> dead;
    constexpr int sync = BattleAIProcess::SYNC_TIME;
    BattleAIProcess::CloneField(packed, copy);
    stepper.RunModule(formation, copy, dead, sync, sync, 0);
    const auto walking = [&] {
        return std::count_if(copy.begin(), copy.end(),
                             [](const auto& entry) { return entry.second->state() == UnitState::Move; });
    };
    std::vector<double> times;
    bool walked = false;
    for (int step = 1; step <= kApproachSteps; ++step) {
        const auto start = std::chrono::steady_clock::now();
        stepper.ExtendModule(int64_t{step + 1} * sync);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const bool walks = walking() > 0;
        if (walked && !walks) break;
        walked = walked || walks;
    }
    return times;
}

void BM_FieldApproach(benchmark::State& state) {
    BenchEngine bench;
    const FieldUnitList packed = MakePackedField(state.range(0), 3);
    if (packed.empty()) {
        state.SkipWithError("no card 101 in data/");
        return;
    }
    FieldUnitList copy;
    std::vector<double> all;
    size_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<double> times = ApproachStepTimes(packed, copy);
        state.ResumeTiming();
        all.insert(all.end(), times.begin(), times.end());
        steps = times.size();
    }
    state.counters["units"] = static_cast<double>(packed.size());
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["mean_step_us"] = Mean(all) * 1e6;
    state.counters["p95_step_us"] = P95(all) * 1e6;
}
BENCHMARK(BM_FieldApproach)->Arg(200)->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond);

// The exponent of the approach's mean step from 200 units to 1,000.
void BM_FieldApproachGrowth(benchmark::State& state) {
    BenchEngine bench;
    const auto meanStep = [](int64_t count, int runs) {
        const FieldUnitList packed = MakePackedField(count, 3);
        FieldUnitList copy;
        std::vector<double> all;
        for (int k = 0; k < runs; ++k) {
            const std::vector<double> times = ApproachStepTimes(packed, copy);
            all.insert(all.end(), times.begin(), times.end());
        }
        return Mean(all);
    };
    double exponent = 0;
    for (auto _ : state) exponent = std::log(meanStep(1000, 3) / meanStep(200, 15)) / std::log(5.0);
    state.counters["exponent"] = exponent;
}
BENCHMARK(BM_FieldApproachGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// The whole `krov --battle training --seed 3` process as a player starts it,
// start-up included: loading, tables, scenes, the battle in its scene with
// its whole interface, and the exit. Run from the repository root, with
// `krov` built beside this benchmark.
namespace {

std::string KrovPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("build/app/krov") : (self.parent_path().parent_path() / "app" / "krov").string();
}

// Runs the process once; its standard output, or none when it failed.
std::optional<std::string> RunKrovBattle(const std::string& krov) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = krov, battle = "--battle", training = "training", seedFlag = "--seed", seed = "3";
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

void BM_KrovBattleProcess(benchmark::State& state) {
    const std::string krov = KrovPath();
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> output = RunKrovBattle(krov);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!output) {
            state.SkipWithError(("`" + krov + " --battle training --seed 3` failed").c_str());
            return;
        }
        simulated += SimulatedSeconds(*output);
    }
    state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_KrovBattleProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
