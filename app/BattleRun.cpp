#include "BattleRun.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "BattleLines.h"
#include "ExitCodes.h"
#include "FieldTrace.h"
#include "HeadlessScene.h"
#include "Scenes.h"
#include "battle/ai/PlayerAutoPlay.h"
#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleController.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/roots/SingleBattleFieldRoot.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "battleui/InGameUIRoot.h"
#include "battleui/NormalInGameUIBattleResult.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "framework/Debug.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "replay/BattleRecording.h"
#include "replay/ReplayTaskFile.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {

// The player's cards when no deck file is given: units, buildings and a spell.
const std::vector<int> kBuiltInDeck = {101, 102, 103, 104, 105, 106, 107, 109};
constexpr LadderTier kStandAloneTier = LadderTier::Prologue;
// A battle longer than this many simulated seconds has not ended.
constexpr long kMaxBattleSeconds = 3600;
// The result screen's OK reaches the lobby within this many simulated seconds.
constexpr long kMaxLobbySeconds = 60;
constexpr const char* kRecordedRoomToken = "training";

// The training battle of the run: the player's deck, the field trace of
// every step and, when asked, the recording.
class RunnerBattleManager : public SingleBattleManager {
public:
    FieldTrace trace;
    // Set when the battle is kept as a replay.
    std::unique_ptr<BattleRecording> recording;
    // The player's cards, in place of the scene's own stand-in deck.
    std::vector<int> deck;

    void SeatPlayer(Protocol::TeamDirection seat) { _playerTeamDirection = seat; }
    void SetBattleData(const std::vector<int>&) override { SingleBattleManager::SetBattleData(deck); }
    // The battle's outcome once it has ended.
    std::optional<GameResult> result() const {
        return _gameResult == GameResult::NONE ? std::nullopt : std::optional<GameResult>(_gameResult);
    }

    void BeginRecording() {
        recording = std::make_unique<BattleRecording>();
        const StorageBattle& battle = StorageBattle::instance();
        recording->Begin(kRecordedRoomToken, battle.battleMode(), battle.battleRuleTableNo(),
                         StageManager::instance().curStageData() ? StageManager::instance().curStageData()->no() : 0,
                         tileList(), _fixedTileList);
    }

    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override {
        SingleBattleManager::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
        trace.AddStep(fieldUnitList(), curTimeTicks);
    }

protected:
    void UpdatedCard(const UnitSpawnData& spawn, const std::shared_ptr<InGameSummonDataBase>&) override {
        if (recording) recording->AddSpawn(spawn);
    }
};

// A deck is up to twelve card numbers: a file far past that is no deck, and is not held.
constexpr size_t kMaxDeckFileBytes = size_t{1} << 20;

bool ReadDeck(const std::string& path, std::vector<int>& deck, std::string& error) {
    std::string text, fault;
    if (!engine::ReadFileWithin(path, kMaxDeckFileBytes, text, fault)) {
        error = "cannot read the deck file '" + path + "': " + fault;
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

// The opponent of a training battle, drawn from the stand-alone tier's
// list as the single battle scene draws one for a signed-in player but from
// the run's seeded source, so that a seed replays its battle; 0 (reported)
// when the data has no training battle.
int ChooseTrainingOpponent(std::ostream& err) {
    const TableBattleModeData* mode = TableBattleMode::GetData(static_cast<int>(BattleModeType::Training));
    const TableLadderTierData* tier =
        TableLadderTier::FindFirstRow([](const TableLadderTierData& row) { return row.ladderTier() == kStandAloneTier; });
    if (!mode || mode->battleRuleList().empty() || !tier || tier->trainingAILinkList().empty()) {
        err << "krov: the data has no training battle (battle mode 11, a rule, the tier's training opponents)\n";
        return 0;
    }
    const auto& opponents = tier->trainingAILinkList();
    return opponents[static_cast<size_t>(engine::Engine::Current().random().Range(0, static_cast<int>(opponents.size())))];
}

// The built-in deck, unless the data's card table lacks one of its cards (reported).
bool BuiltInDeck(std::vector<int>& deck, std::ostream& err) {
    for (const int no : kBuiltInDeck) {
        if (!TableCard::GetData(no)) {
            err << "krov: the data's card table has no card " << no << " of the built-in deck\n";
            return false;
        }
    }
    deck = kBuiltInDeck;
    return true;
}

// The player's deck and the opponent, from the data; 0, or the exit code of
// what is missing (reported). A sheet the battle reads that does not load
// fails the run here rather than as an empty battle.
int PrepareTraining(const std::string& deckFile, std::vector<int>& deck, int& opponent, std::ostream& err) {
    try {
        std::string error;
        if (!deckFile.empty() && !ReadDeck(deckFile, deck, error)) {
            err << "krov: " << error << "\n";
            return kExitUsage;
        }
        if (deckFile.empty() && !BuiltInDeck(deck, err)) return kExitRunFailed;
        opponent = ChooseTrainingOpponent(err);
        return opponent > 0 ? 0 : kExitRunFailed;
    } catch (const TableLoadError& e) {
        err << "krov: the data cannot set up the training battle: the sheet " << e.sheet() << " does not load\n";
        return kExitRunFailed;
    }
}

// The result screen of the single battle scene once its directing lets the
// player leave, looked up once rather than every frame. It is the result
// widget the interface root opens, and that root is one of the scene's root
// objects or a child of one: only a scene without it is searched whole.
class ResultScreens {
public:
    InGameBattleResultBase* Shown(engine::Engine& engine) {
        if (std::none_of(_views.begin(), _views.end(), [](const auto& view) { return view.get(); })) Find(engine);
        for (const auto& ref : _views) {
            NormalInGameUIBattleResult* view = ref.get();
            if (view && !view->IsDestroyRequested() && view->enabled() && view->gameObject().activeInHierarchy() &&
                view->okBtn() && view->okBtn()->gameObject().activeInHierarchy())
                return view;
        }
        return nullptr;
    }

private:
    void Find(const engine::Engine& engine) {
        _views.clear();
        if (NormalInGameUIBattleResult* view = RootsResultWidget(engine)) {
            _views.emplace_back(view);
            return;
        }
        for (auto* view : engine.FindObjectsOfType<NormalInGameUIBattleResult>(true)) _views.emplace_back(view);
    }

    static NormalInGameUIBattleResult* RootsResultWidget(const engine::Engine& engine) {
        for (engine::Scene* scene : engine.loadedScenes())
            for (engine::GameObject* root : scene->rootObjects()) {
                if (auto* view = ResultWidgetOf(*root)) return view;
                for (const auto& child : root->children())
                    if (auto* view = ResultWidgetOf(*child)) return view;
            }
        return nullptr;
    }

    static NormalInGameUIBattleResult* ResultWidgetOf(const engine::GameObject& object) {
        const auto* uiRoot = object.GetComponent<InGameUIRootBase>();
        if (!uiRoot) return nullptr;
        const auto& widgets = uiRoot->inGameUIList();
        const auto widget = widgets.find(static_cast<int>(InGameUIRootBase::Parts::kBattleResult));
        return widget == widgets.end() ? nullptr : dynamic_cast<NormalInGameUIBattleResult*>(widget->second);
    }

    std::vector<engine::Ref<NormalInGameUIBattleResult>> _views;
};

Protocol::TeamDirection WinnerSide(GameResult result) {
    const StorageBattle& battle = StorageBattle::instance();
    if (result == GameResult::Win || result == GameResult::CastleWin) return battle.alliesTeamDirection();
    if (result == GameResult::Lose) return battle.enemiesTeamDirection();
    return Protocol::TeamDirection::NONE_TD;
}

// Leaves the result screen as the player does and follows the scene
// changes to the lobby, one "scene" line each.
int ReturnToLobby(engine::Engine& engine, const NextFrame& nextFrame, InGameBattleResultBase& result,
                  std::ostream& out, std::ostream& err) {
    result.okBtn()->OnPointerClick();
    int changes = engine.sceneChangeCount();
    int signal = 0;
    const FramesEnd end = RunFramesUntil(engine, nextFrame, kMaxLobbySeconds * engine.targetFrameRate(), [&] {
        const engine::Scene* scene = engine.activeScene();
        if (engine.sceneChangeCount() != changes && scene) {
            changes = engine.sceneChangeCount();
            out << "scene " << scene->name() << "\n";
        }
        return scene && scene->buildIndex() == static_cast<int>(SceneList::Lobby);
    }, signal);
    if (end == FramesEnd::kSignal) return ExitCodeForSignal(signal);
    if (end != FramesEnd::kDone) {
        err << "krov: OK on the result screen did not lead to the lobby\n";
        return kExitRunFailed;
    }
    return kExitDone;
}

}  // namespace

int RunBattle(engine::Engine& engine, const NextFrame& nextFrame, const BattleRunOptions& options, std::ostream& out,
              std::ostream& err, double* endSeconds) {
    if (options.mode != "training" && options.mode != "test") {
        err << "krov: unknown battle '" << options.mode << "' (training or test)\n";
        return kExitUsage;
    }
    const bool inTestScene = options.mode == "test";
    engine.random().Seed(options.seed);
    std::vector<int> deck;
    int opponent = 0;
    if (const int failed = PrepareTraining(options.deckFile, deck, opponent, err)) return failed;
    std::shared_ptr<RunnerBattleManager> manager;
    // The scene makes the runner's manager and plays the drawn opponent; the
    // client's own manager comes back after the run, and the scene's own opponent.
    struct RestoreSingleBattle {
        ~RestoreSingleBattle() {
            RegisterSingleBattleManager();
            SingleBattleFieldRoot::SceneFieldsHook::Install(nullptr);
        }
    } restore;
    SingleBattleFieldRoot::SceneFieldsHook::Install([opponent](SingleBattleFieldRoot& root) { root.aiTableNo = opponent; });
    // Only a networked battle's result exports the play log: the run's lines would be dropped unread.
    struct KeepNoPlayLog {
        KeepNoPlayLog() { Debug::SetPlayLogKept(false); }
        ~KeepNoPlayLog() { Debug::SetPlayLogKept(true); }
    } playLog;
    BattleController::SingleManagerMaker::Install([&] {
        manager = BattleManagerBase::Create<RunnerBattleManager>();
        manager->deck = deck;
        if (options.seat == "right") manager->SeatPlayer(Protocol::TeamDirection::TEAM_RIGHT);
        return manager;
    });
    const PrintedBattleLines lines(out);
    const bool loaded = inTestScene ? LoadSceneNow(engine, kTestBattleSceneIndex) : LoadSceneNow(engine, SceneList::SingleInGame);
    if (!loaded || !manager || manager->playState() != PlayState::PLAYING) {
        err << "krov: the " << (inTestScene ? "test" : "single") << " battle scene could not set up the training battle\n";
        return kExitRunFailed;
    }
    if (!options.recordFile.empty()) manager->BeginRecording();
    manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
    std::optional<GameResult> result;
    ResultScreens resultScreens;
    int signal = 0;
    const FramesEnd end = RunFramesUntil(engine, nextFrame, kMaxBattleSeconds * engine.targetFrameRate(), [&] {
        if (!result && (result = manager->result()) && endSeconds)
            *endSeconds = manager->battleTimer().playTimeSecond();
        return result && resultScreens.Shown(engine);
    }, signal);
    if (end == FramesEnd::kSignal) return ExitCodeForSignal(signal);
    if (!result) {
        err << "krov: the battle did not end\n";
        return kExitRunFailed;
    }
    if (end != FramesEnd::kDone) {
        err << "krov: the battle ended but its result screen did not let the player leave\n";
        return kExitRunFailed;
    }
    out << manager->trace.Line() << "\n";
    if (manager->recording) {
        try {
            replaytask::Save(options.recordFile, manager->recording->Finish(StorageBattle::instance().myUserNo(),
                                                                             WinnerSide(*result), 0));
        } catch (const std::exception& e) {
            err << "krov: the battle could not be kept as a replay: " << e.what() << "\n";
            return kExitRunFailed;
        }
        out << "recorded " << options.recordFile << "\n";
    }
    if (!options.thenLobby) return kExitDone;
    return ReturnToLobby(engine, nextFrame, *resultScreens.Shown(engine), out, err);
}

}  // namespace krov
