/*
 * Picks the HUD for the replay's battle mode, hides its siblings, sets up its widgets and links
 * the end of the replay to the result view. Initialize leaves a callback with the battle manager;
 * when that is called, OpenResultView starts a routine that hands the actual opening to
 * OpenWhenEndDirected. The battle mode must therefore be in StorageBattle, and the replay's
 * manager in BattleController, before Initialize runs.
 */
#include "replay/ReplayInGameUIRoot.h"

#include "battle/field/BattleController.h"
#include "framework/Debug.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "replay/ReplayBattleManager.h"
#include "replay/ReplayInGameUIBattleResult.h"
#include "state/StorageBattle.h"

namespace krov {

namespace {
// Gives null for a missing or an empty list, so front() is not called on an empty one.
std::shared_ptr<UserData> FirstOf(const StorageBattle::UserList* users) {
    return users && !users->empty() ? users->front() : nullptr;
}
}  // namespace

void ReplayInGameUIRoot::Initialize() {
    Debug::LogWarning("InGameUIRoot Initialize");
    const auto huds = TREE::GetChildList<engine::GameObject>(&gameObject());
    // Every HUD is switched off first, so only the one chosen below ends up active, whatever state
    // they were in.
    for (const auto& [no, hud] : huds) hud->SetActive(false);
    const Parts shown = StorageBattle::instance().battleMode() == BattleModeType::Wave ? Parts::kWaveInGameUIRoot
                                                                                        : Parts::kNormalInGameUIRoot;
    const auto it = huds.find(static_cast<int>(shown));
    if (it == huds.end()) {
        Debug::LogError("[ReplayInGameUIRoot] Initialize, no HUD " + std::to_string(static_cast<int>(shown)) +
                        " below " + gameObject().name());
        return;
    }
    _shownHUD = it->second;
    _shownHUD->SetActive(true);
    InitializeWidgets(*_shownHUD);
    OpenBattleStartView();
    HideWidget(InGameUIRootBase::Parts::kBattleResult);
    BattleController* controller = BattleController::instance();
    // The cast gives null for a manager of another type as well as for none. By then the HUD is
    // already shown; only the result callback stays unset.
    auto* manager = controller ? dynamic_cast<ReplayBattleManager*>(controller->battleManager()) : nullptr;
    if (!manager) {
        Debug::LogError("[ReplayInGameUIRoot] Initialize, the battle manager is not a replay's.");
        return;
    }
    // The manager may keep the callback longer than this root lives, so it captures a Ref and
    // tests it before use.
    manager->replayGameResultCallBack([self = engine::Ref<ReplayInGameUIRoot>(this)](
                                          BattleModeType battleMode, GameResult result, uint64_t alliesScore,
                                          uint64_t enemiesScore, int alliesCampCheckCount, int enemiesCampCheckCount) {
        if (self)
            self->OpenResultView(battleMode, result, alliesScore, enemiesScore, alliesCampCheckCount,
                                 enemiesCampCheckCount);
    });
}

void ReplayInGameUIRoot::OpenResultView(BattleModeType battleMode, GameResult result, uint64_t alliesScore,
                                        uint64_t enemiesScore, int alliesCampCheckCount, int enemiesCampCheckCount) {
    StartRoutine(DelayOpenInResultView(battleMode, result, alliesScore, enemiesScore, alliesCampCheckCount,
                                       enemiesCampCheckCount));
}

engine::Routine ReplayInGameUIRoot::DelayOpenInResultView(BattleModeType battleMode, GameResult result,
                                                          uint64_t alliesScore, uint64_t enemiesScore, int, int) {
    // The camp counts are the result callback's; the view does not show them.
    auto open = [=, this] {
        const auto it = inGameUIList().find(static_cast<int>(InGameUIRootBase::Parts::kBattleResult));
        auto* view = it == inGameUIList().end() ? nullptr : dynamic_cast<ReplayInGameUIBattleResult*>(it->second);
        if (!view) {
            LogMissingOnce(InGameUIRootBase::Parts::kBattleResult);
            return;
        }
        StorageBattle& battle = StorageBattle::instance();
        view->OpenView();
        view->SetResultView(battleMode, result, FirstOf(battle.GetAlliesUserList()), FirstOf(battle.GetEnemiesList()),
                            alliesScore, enemiesScore);
    };
    // The lambda is a local of this routine, so it and its copies of the arguments stay alive for
    // as long as the wait lasts.
    co_await OpenWhenEndDirected(open);
}

}  // namespace krov
