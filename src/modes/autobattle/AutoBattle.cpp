/*
 * Runs auto battles as a state machine stepped from the manager's Update, with one action
 * component held at a time. The battle action does a step when its state is kRun and turns to
 * kProcessing, so later frames do nothing until SetToNormal, direct or delayed, brings kRun back.
 * It walks from waiting for play through the result to the return to the lobby, while the lobby
 * action judges whether matching is possible. Switching actions destroys the old component and the
 * progress it held.
 */
#include "modes/autobattle/AutoBattle.h"

#include "battle/field/BattleController.h"
#include "battle/field/MultiBattleManagerBase.h"
#include "engine/Engine.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "net/http/HTTPHandlers.h"
#include "net/socket/BattleLink.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/BattleUsers.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ClickBinding.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr float kBattleCheckSeconds = 0.5f;
constexpr float kReplyWaitSeconds = 2.0f;
constexpr float kReturnWaitSeconds = 5.0f;

// Running means the start has passed and the end has not, by the clock kept for the lobby server.
// If a conversion throws a std::exception, it is logged and the season counts as not running.
bool IsRunningSeason(const LeagueScheduleData& season) {
    try {
        const DateTime start = Util::ConvertUnixTimeToDateTime(season.startTime());
        const DateTime end = Util::ConvertUnixTimeToDateTime(season.endTime());
        ServerTimeManager& clock = ServerTimeManager::instance();
        return clock.IsTimeOver(ServerType::kLobby, start) && !clock.IsTimeOver(ServerType::kLobby, end);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[AutoBattleLobbyAction] IsMatchAble, ") + e.what());
        return false;
    }
}

}  // namespace

void AutoBattleActionBase::SetToNormalWithDelay(float seconds) {
    // A delayed call, not a routine: hiding the manager must not lose the wait.
    engine::Engine::Current().CallLater(*this, seconds, [this] { SetToNormal(); });
}

void AutoBattleLobbyAction::Initialize() {
    if (_isInitialize) return;
    _battleModeStageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    _isInitialize = true;
}

// Turns kRun into kProcessing, where the state stays until something such as CheckMatching sets
// kRun again.
AutoBattleActionBase::State AutoBattleLobbyAction::UpdateAction() {
    if (_curState == State::kRun) _curState = State::kProcessing;
    return _curState;
}

bool AutoBattleLobbyAction::IsMatchAble(BattleModeType mode) const {
    if (mode != BattleModeType::Wave) return false;
    StorageUser& user = StorageUser::instance();
    // Reaching the limit is enough: with a limit of 30, progress 29 refuses and 30 passes. A
    // missing table skips this test but is refused at the rule check below.
    if (_battleModeStageCustomTableData &&
        user.availableSubStoryNo() < _battleModeStageCustomTableData->GetBattleModeLimitStory(BattleModeType::Wave, 0))
        return false;
    const auto season = LeagueDataManager::instance().GetCurrentLeagueScheduleData();
    if (!season || !IsRunningSeason(*season)) return false;
    // Schedule and rule are looked up under League although the mode asked for is Wave; the deck
    // checked further down is the wave deck.
    const auto rule = BattleRuleDataManager::instance().GetBattleRuleData(BattleModeType::League, nullptr, true);
    if (!rule || !_battleModeStageCustomTableData ||
        !_battleModeStageCustomTableData->GetBattleRuleData(BattleModeType::League, rule->battleRuleTableNo()))
        return false;
    const auto me = user.userData();
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // function. A null at any step carries on to decks, and the answer is then false.
    const auto& privateData = me ? me->privateUserData() : nullptr;
    const auto& decks = privateData ? privateData->waveDeckData() : nullptr;
    return decks && decks->IsDeckSlotIdxToSettingDeckBattlePossible(decks->selectedDeckSlotIdx());
}

void AutoBattleLobbyAction::CheckMatching() {
    _checkMatchingTime += engine::Engine::Current().deltaTime();
    // Strictly greater: with frames of 0.5 seconds the sum is exactly 3.0 after six, so the
    // seventh triggers. The sum then restarts at zero and the excess is dropped.
    if (_checkMatchingTime > MATCHING_UPDATE_CHECK_TIME) {
        _checkMatchingTime = 0;
        MatchmakingManager* matchmaking = MatchmakingManager::instance();
        // An unusable matching moves the step to kMatching. A usable one is cancelled once the
        // conditions fail, for instance when the season ends.
        if (matchmaking && !matchmaking->IsCurrentMatchingDataUsable())
            _curSubState = SubState::kMatching;
        else if (matchmaking && !IsMatchAble(battleModeType()))
            matchmaking->RequestCurrentMatchingCancel();
    }
    _curState = State::kRun;
}

AutoBattleActionBase::State AutoBattleMultiBattleAction::UpdateAction() {
    // While a delayed call is pending the state is kProcessing, so the frames in between return
    // here and cannot schedule a second call.
    if (_curState != State::kRun) return _curState;
    // Must come before the switch: set afterwards, it would undo a SetToNormal made in a case and
    // leave nothing to resume the action.
    _curState = State::kProcessing;
    BattleController* controller = BattleController::instance();
    // Null when there is no controller or its manager is of another kind. The first two cases then
    // look again after 0.5 seconds.
    auto* battle = controller ? dynamic_cast<MultiBattleManagerBase*>(controller->battleManager()) : nullptr;
    switch (_curSubState) {
        case SubState::kWaitBattle:
            if (battle && battle->playState() == PlayState::PLAYING) {
                _curSubState = SubState::kProcessingBattle;
                SetToNormal();
            } else {
                SetToNormalWithDelay(kBattleCheckSeconds);
            }
            break;
        case SubState::kProcessingBattle:
            if (battle && battle->playState() == PlayState::GAME_RESULT) {
                _curSubState = SubState::kEndBattle;
                SetToNormal();
            } else {
                SetToNormalWithDelay(kBattleCheckSeconds);
            }
            break;
        case SubState::kEndBattle:
            // A pending reply is waited for in steps of 2 seconds before the connection is
            // dropped. With none pending, or no handler, another 5 seconds pass before leaving.
            if (GameHTTPHandler_Clone* http = GameHTTPHandler::instance(); http && http->isWaitingForResponse()) {
                SetToNormalWithDelay(kReplyWaitSeconds);
            } else {
                _curSubState = SubState::kReturnToLobby;
                SetToNormalWithDelay(kReturnWaitSeconds);
            }
            break;
        case SubState::kReturnToLobby:
            // The link is closed and the battle data reset before the scene change is requested.
            // kEnd is not kRun, so later updates return at the top and the exit runs once.
            BattleLink::Current().DisconnectServer();
            KROVUtil::ResetInGameData();
            SceneChanger::ChangeScene(SceneList::Lobby, true);
            _curState = State::kEnd;
            break;
    }
    return _curState;
}

void AutoBattleUI::Initialize() {
    if (_isInitialize) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _cancelBtn = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kCancelButton));
    BindClick(_cancelBtn.get(), this, &AutoBattleUI::CancelButtonClick);
    if (engine::GameObject* icon = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kIconParent)))
        _count = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(icon), static_cast<int>(IconParts::kCountLabel));
    _isInitialize = true;
}

// A count of 5 reads x5; before Initialize has found the label, the call does nothing.
void AutoBattleUI::UpdateDataAndUI(int count) {
    if (_count) _count->SetText("x" + std::to_string(count));
}

void AutoBattleManager::OnInitialize() {
    _isActive = false;
    _curBattleModeType = BattleModeType::NONE;
    _autoBattleActionBase.reset();
    _autoBattleCount = 0;
    _autoBattleUI.reset();
}

void AutoBattleManager::SetStartAutoBattle(BattleModeType mode) {
    _curBattleModeType = mode;
    _isActive = true;
    // Replaces any action still held, so starting again while active begins anew at the lobby
    // step, with the count set back to 5.
    SetCurrentActionType(ActionType::kLobby, mode);
    _autoBattleCount = AUTO_BATTLE_COUNT;
}

void AutoBattleManager::SetStopAutoBattle() {
    _curBattleModeType = BattleModeType::NONE;
    if (_autoBattleActionBase) engine::Engine::Current().Destroy(_autoBattleActionBase.get());
    _autoBattleActionBase.reset();
    _isActive = false;
}

void AutoBattleManager::SetCurrentActionType(ActionType type, BattleModeType mode) {
    // The old action goes even if the new type is unknown; the manager then holds no action and
    // Update does nothing. Destroy comes before reset, which gives up the pointer.
    if (_autoBattleActionBase) engine::Engine::Current().Destroy(_autoBattleActionBase.get());
    _autoBattleActionBase.reset();
    switch (type) {
        case ActionType::kMultiBattle: _autoBattleActionBase = gameObject().AddComponent<AutoBattleMultiBattleAction>(); break;
        case ActionType::kLobby: _autoBattleActionBase = gameObject().AddComponent<AutoBattleLobbyAction>(); break;
        default:
            Debug::Log("[AutoBattleManager] SetCurrentActionType, _autoBattleActionBase is null... actionType = " +
                       std::to_string(static_cast<int>(type)));
            return;
    }
    // Runs before the mode is set, so an action's Initialize cannot rely on battleModeType().
    _autoBattleActionBase->Initialize();
    _autoBattleActionBase->SetBattleModeType(mode);
}

void AutoBattleManager::Update() {
    if (!_autoBattleActionBase || !_isActive || _curBattleModeType == BattleModeType::NONE) return;
    // Created on the first active update rather than at the start. With no UI root yet it stays
    // null and the next update tries again.
    if (!_autoBattleUI) {
        const auto roots = engine::UIRoot::list();
        engine::GameObject* created =
            roots.empty() ? nullptr : ResourceLoader::CreatePrefab(AUTO_BATTLE_UI_PREFAB_PATH, &roots.front()->gameObject(), false);
        _autoBattleUI = created ? created->GetComponent<AutoBattleUI>() : nullptr;
    }
    _autoBattleActionBase->UpdateAction();
}

}  // namespace krov
