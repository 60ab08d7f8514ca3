#include "BattleRun.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "ExitCodes.h"
#include "FieldTrace.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/records/StageManager.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "battle/field/BattleUnitPreload.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "framework/Enum.h"
#include "replay/BattleRecording.h"
#include "replay/ReplayTaskFile.h"
#include "state/StorageBattle.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"

namespace krov {

namespace {

// The player's cards when no deck file is given: units, buildings and a spell.
const std::vector<int> kBuiltInDeck = {101, 102, 103, 104, 105, 106, 107, 109};
constexpr LadderTier kStandAloneTier = LadderTier::Prologue;
// A battle longer than this many simulated seconds has not ended.
constexpr int kMaxBattleSeconds = 3600;
constexpr const char* kRecordedRoomToken = "training";

// Reports every card summon as it lands and the result once.
class RunnerBattleManager : public SingleBattleManager {
public:
    std::ostream* out = nullptr;
    FieldTrace trace;
    // Set when the battle is kept as a replay.
    std::unique_ptr<BattleRecording> recording;

    void BeginRecording() {
        recording = std::make_unique<BattleRecording>();
        const StorageBattle& battle = StorageBattle::instance();
        recording->Begin(kRecordedRoomToken, battle.battleMode(), battle.battleRuleTableNo(),
                         StageManager::instance().curStageData() ? StageManager::instance().curStageData()->no() : 0,
                         _tileList, _fixedTileList);
    }

    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override {
        SingleBattleManager::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
        trace.AddStep(fieldUnitList(), curTimeTicks);
    }

protected:
    void UpdatedCard(const UnitSpawnData& spawn, const std::shared_ptr<InGameSummonDataBase>&) override {
        if (recording) recording->AddSpawn(spawn);
        if (spawn.unitNo() == 0 || spawn.spawnType() != UnitSpawnType::None) return;
        const bool player = spawn.userNo() == StorageBattle::instance().myUserNo();
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", static_cast<double>(spawn.spawnTimeTicks()) / 10'000'000.0);
        *out << "summon " << time << "s " << (player ? "player" : "opponent") << " card " << spawn.cardTableNo()
             << " line " << EnumName(spawn.lineType()) << " tile " << spawn.tileNo() << "\n";
    }
};

bool ReadDeck(const std::string& path, std::vector<int>& deck, std::string& error) {
    std::string text;
    if (!engine::ReadFile(path, text)) {
        error = "cannot read the deck file '" + path + "'";
        return false;
    }
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        int no = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), no);
        if (ec != std::errc() || end != word.data() + word.size() || !TableCard::GetData(no)) {
            error = "the deck file '" + path + "' names no card '" + word + "'";
            return false;
        }
        deck.push_back(no);
    }
    if (deck.empty() || deck.size() > 12) {
        error = "the deck file '" + path + "' must name 1 to 12 cards";
        return false;
    }
    return true;
}

// The set-up of the single battle scene without a signed-in user.
std::shared_ptr<RunnerBattleManager> SetUpTraining(const std::vector<int>& deck, std::ostream& err) {
    const TableBattleModeData* mode = TableBattleMode::GetData(static_cast<int>(BattleModeType::Training));
    const TableLadderTierData* tier =
        TableLadderTier::FindFirstRow([](const TableLadderTierData& row) { return row.ladderTier() == kStandAloneTier; });
    if (!mode || mode->battleRuleList().empty() || !tier || tier->trainingAILinkList().empty()) {
        err << "krov: the data has no training battle (battle mode 11, a rule, the tier's training opponents)\n";
        return nullptr;
    }
    const auto& opponents = tier->trainingAILinkList();
    StorageBattle& battle = StorageBattle::instance();
    battle.SetBattleModeAndRule(BattleModeType::Training, mode->battleRuleList().front());
    battle.SetAIData(opponents[static_cast<size_t>(
                         engine::Engine::Current().random().Range(0, static_cast<int>(opponents.size())))],
                     "", false);
    battle.SetPlayMode(PlayMode::SINGLE);
    const TableTutorialAIData* ai = TableTutorialAI::GetData(battle.aiTableNo());
    StageManager::instance().InitStage(kStandAloneTier, BattleModeType::Training, battle.battleRuleTableNo(),
                                       ai && ai->mapData() != -1 ? std::optional<int>(ai->mapData()) : std::nullopt);
    auto manager = BattleManagerBase::Create<RunnerBattleManager>();
    BattleFieldQueries::SetCurrent(manager.get());
    manager->InitializeBattleManager();
    manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, deck);
    // The scene's preparation registers the units' animation timings once the users are seated.
    RegisterBattleUnitTimings();
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    if (!rule) {
        err << "krov: the training battle has no rule row\n";
        return nullptr;
    }
    manager->SetBattleMana(rule->increaseMana(), rule->burningIncreaseMana());
    manager->SetPlacementUnitList();
    manager->SetBattleMapEffectSpell();
    return manager;
}

}  // namespace

int RunBattle(engine::Engine& engine, const NextFrame& nextFrame, const BattleRunOptions& options, std::ostream& out,
              std::ostream& err, double* endSeconds) {
    if (options.mode != "training") {
        err << "krov: unknown battle '" << options.mode << "' (only: training)\n";
        return kExitUsage;
    }
    std::vector<int> deck = kBuiltInDeck;
    if (!options.deckFile.empty()) {
        deck.clear();
        std::string error;
        if (!ReadDeck(options.deckFile, deck, error)) {
            err << "krov: " << error << "\n";
            return kExitUsage;
        }
    }
    engine.random().Seed(options.seed);
    const auto manager = SetUpTraining(deck, err);
    if (!manager) return kExitRunFailed;
    manager->out = &out;
    if (!options.recordFile.empty()) manager->BeginRecording();
    bool ended = false;
    Protocol::TeamDirection winnerSide = Protocol::TeamDirection::NONE_TD;
    manager->normalGameResultCallBack([&](GameResult result, double endTime, int, int, int, int, int, int,
                                          BattleModeType) {
        const StorageBattle& battle = StorageBattle::instance();
        if (result == GameResult::Win || result == GameResult::CastleWin) winnerSide = battle.alliesTeamDirection();
        if (result == GameResult::Lose) winnerSide = battle.enemiesTeamDirection();
        const char* winner = result == GameResult::Win || result == GameResult::CastleWin ? "player"
                             : result == GameResult::Lose                                   ? "opponent"
                                                                                            : "draw";
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", endTime);
        out << "result " << winner << " (" << EnumName(result) << ") at " << time << "s, stars player "
            << manager->GetStarCount(battle.alliesTeamDirection()) << " opponent "
            << manager->GetStarCount(battle.enemiesTeamDirection()) << ", placements lost player "
            << manager->GetPlacementDestroyedCount(battle.alliesTeamDirection()) << " opponent "
            << manager->GetPlacementDestroyedCount(battle.enemiesTeamDirection()) << "\n";
        ended = true;
        if (endSeconds) *endSeconds = endTime;
    });
    manager->SetUserAIActive(true);
    const long maxFrames = static_cast<long>(kMaxBattleSeconds) * engine.targetFrameRate();
    int signal = 0;
    for (long frame = 0; !ended && frame < maxFrames && !engine.quitting(); ++frame) {
        if ((signal = nextFrame())) break;
        engine.Tick();
        manager->UpdateBattle();
    }
    BattleFieldQueries::SetCurrent(nullptr);
    if (signal) return ExitCodeForSignal(signal);
    if (!ended) {
        err << "krov: the battle did not end\n";
        return kExitRunFailed;
    }
    out << manager->trace.Line() << "\n";
    if (manager->recording) {
        try {
            replaytask::Save(options.recordFile, manager->recording->Finish(StorageBattle::instance().myUserNo(),
                                                                             winnerSide, 0));
        } catch (const std::exception& e) {
            err << "krov: the battle could not be kept as a replay: " << e.what() << "\n";
            return kExitRunFailed;
        }
        out << "recorded " << options.recordFile << "\n";
    }
    return kExitDone;
}

}  // namespace krov
