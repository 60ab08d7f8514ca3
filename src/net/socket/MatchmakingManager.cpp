/*
 * Takes a matching from request to battle scene. Requests are refused while a matching is held or
 * the matchmaking server cannot be reached, and otherwise go to the server manager.
 * SetCurrentMatchingData records a matching and shows its wait widget; ClearCurrentMatchingData
 * undoes both. StartGame opens the battle link, whose replies come back through ResponseMatching
 * and end the matching or load the scene, while StartAIGame loads its scene without the link.
 * Whether _currentMatchingData is usable decides if requests pass, if a widget shows and if the
 * back button is locked, so every change to it must be followed by UpdateMatchingPrefab.
 */
#include "net/socket/MatchmakingManager.h"

#include <algorithm>

#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "net/battle/NetClientInterfaces.h"
#include "net/socket/BattleLink.h"
#include "net/socket/MatchingComponentBase.h"
#include "net/socket/MatchmakingServerManager.h"
#include "rules/Feedback.h"
#include "state/SmallRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr const char* kSoundPath = "Sound/Se/";
constexpr const char* kFailureSound = "failure_sound";
constexpr int kNoBattleRuleUIString = 1256;

void FailureToast(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, kSoundPath, kFailureSound);
}

std::string MainServerErrorText(MainServerErrorCode code) { return TableMainServerError::GetMessage(static_cast<int>(code)); }

std::string PvpServerErrorText(Protocol::ErrorCode code) {
    return TablePvpServerError::GetMessageText(static_cast<int>(code));
}

// May be null. Callers either test the result or first pass IsMatchingRequestAble, which returns
// false when there is no instance.
MatchmakingServerManager_Clone* ServerManager() { return MatchmakingServerManager::instance(); }

// The rule valid now for the mode, 0 when none is known (fresh rules are then requested).
int BattleRuleOf(BattleModeType mode) {
    BattleRuleDataManager& rules = BattleRuleDataManager::instance();
    if (mode != BattleModeType::Wave) return rules.GetBattleRuleTableNo(mode, nullptr);
    // Only wave battles choose their rule by league tier. Without a user or league data the lookup
    // uses the zero value of LadderTier.
    auto user = StorageUser::instance().userData();
    const LadderTier leagueTier = user && user->leagueUserData() ? user->leagueUserData()->tier() : LadderTier{};
    return rules.GetWaveBattleRuleTableNo(mode, leagueTier, nullptr);
}

}  // namespace

// The two refusals differ for the player: a matching already held is only logged, while an
// unreachable server shows the network toast.
bool MatchmakingManager::IsMatchingRequestAble() {
    if (_currentMatchingData.IsUsableData()) {
        Debug::LogErrorWithAdditionalData(
            "[MatchmakingManager] IsRequestAble, Already has usable matchingdata. Something wrong. UsableData Token= ",
            _currentMatchingData.battleToken().value_or(""));
        return false;
    }
    MatchmakingServerManager_Clone* server = ServerManager();
    if (!server || !server->IsRequestAble()) {
        FailureToast(MainServerErrorText(MainServerErrorCode::BadNetwork));
        return false;
    }
    return true;
}

// Adds a check of the one channel to the general one. The general check must come first, since it
// proves the server manager exists and a refusal there ends the call before a second toast.
bool MatchmakingManager::IsMatchingRequestAble(MatchmakingProtocol::Target channel) {
    if (!IsMatchingRequestAble()) return false;
    if (!ServerManager()->IsRequestAble(static_cast<int>(channel))) {
        FailureToast(MainServerErrorText(MainServerErrorCode::BadNetwork));
        return false;
    }
    return true;
}

bool MatchmakingManager::RequestMatching(BattleModeType battleModeType) {
    if (!IsMatchingRequestAble()) return false;
    const int rule = BattleRuleOf(battleModeType);
    // Rule 0 means no rule is known yet, so nothing is sent and the player sees a toast. The
    // lookup has asked for fresh rules, so a later try may succeed.
    if (rule == 0) {
        FailureToast(TableUIString::GetUIString(kNoBattleRuleUIString));
        return false;
    }
    return ServerManager()->RequestMatching(battleModeType, rule);
}

void MatchmakingManager::RequestCustomizeKingdomMatchOpen(BattleModeType battleModeType,
                                                          MatchmakingProtocol::Target channel,
                                                          const std::string& message) {
    if (!IsMatchingRequestAble(channel)) return;
    const int rule = BattleRuleDataManager::instance().GetBattleRuleTableNo(battleModeType, nullptr);
    if (rule == 0) return FailureToast(TableUIString::GetUIString(kNoBattleRuleUIString));
    ServerManager()->RequestCustomizeKingdomMatchOpen(battleModeType, rule, channel, message);
}

void MatchmakingManager::RequestCustomizeFriendMatchOpen(BattleModeType battleModeType,
                                                         MatchmakingProtocol::Target channel, int mapTier,
                                                         const std::string& message) {
    if (!IsMatchingRequestAble(channel)) return;
    const int rule = BattleRuleDataManager::instance().GetBattleRuleTableNo(battleModeType, nullptr);
    if (rule == 0) return FailureToast(TableUIString::GetUIString(kNoBattleRuleUIString));
    ServerManager()->RequestCustomizeFriendMatchOpen(battleModeType, rule, channel, mapTier, message);
}

// Accepting sends no battle rule, so unlike opening a match it is not stopped by a missing one.
// The token is passed on as it came, including none, which is distinct from an empty token.
void MatchmakingManager::RequestCustomizedKingdomMatchAccept(BattleModeType battleModeType,
                                                             MatchmakingProtocol::Target channel,
                                                             const std::optional<std::string>& battleToken,
                                                             uint64_t sequence) {
    if (!IsMatchingRequestAble(channel)) return;
    ServerManager()->RequestCustomizedKingdomMatchAccept(battleModeType, channel, battleToken, sequence);
}

void MatchmakingManager::RequestCustomizedFriendMatchAccept(BattleModeType battleModeType,
                                                            MatchmakingProtocol::Target channel,
                                                            const std::optional<std::string>& battleToken,
                                                            uint64_t sequence) {
    if (!IsMatchingRequestAble(channel)) return;
    ServerManager()->RequestCustomizedFriendMatchAccept(battleModeType, channel, battleToken, sequence);
}

// Sends the mode, channel, token and sequence of the held matching, so it must run before
// ClearCurrentMatchingData resets them. It leaves the local data alone; true tells the caller that
// it may clear.
bool MatchmakingManager::RequestCurrentMatchingCancel() {
    MatchmakingServerManager_Clone* server = ServerManager();
    if (!server || !server->IsRequestAble()) return false;
    return server->RequestMatchingCancel(_currentMatchingData.battleModeType(), _currentMatchingData.channel(),
                                         _currentMatchingData.battleToken(), _currentMatchingData.sequence());
}

bool MatchmakingManager::RequestExceptAiBattle() {
    // Only a Trophy matching has a request to send. Other modes, and NONE when no matching is
    // held, count as success without contacting the server.
    if (_currentMatchingData.battleModeType() != BattleModeType::Trophy) return true;
    MatchmakingServerManager_Clone* server = ServerManager();
    if (!server || !server->IsRequestAble()) return false;
    // The request carries the lobby server's time as Unix time, not the device clock, which may be
    // set differently.
    const DateTime now = ServerTimeManager::instance().GetServerTime(ServerType::kLobby);
    return server->RequestExceptAiBattle(static_cast<int64_t>(Util::ConvertDateTimeToUnixTime(now)));
}

void MatchmakingManager::SetCurrentMatchingData(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                                uint64_t channelRoomIndex, const std::optional<std::string>& battleToken,
                                                uint64_t sequence, float matchingEstimatedTime,
                                                bool isActiveNoAIBattleButton) {
    _currentMatchingData.SetData(battleModeType, channel, channelRoomIndex, battleToken, sequence,
                                 matchingEstimatedTime, isActiveNoAIBattleButton);
    // The data must be stored first, because the update picks the widget by the stored mode and
    // hands it the stored record.
    UpdateMatchingPrefab();
}

// The data is reset before the widgets are hidden. Hiding one runs its disappear action, which
// calls UpdateMatchingPrefab again; with the data already unusable that call stops after hiding,
// whereas with the old data it would bring the widget back. Response actions registered for this
// matching are dropped as well.
void MatchmakingManager::ClearCurrentMatchingData() {
    _currentMatchingData.ClearData();
    UpdateMatchingPrefab();
    ClearPVPResponseAction();
}

void MatchmakingManager::AddPVPResponseAction(const PVPResponseAction& action) {
    if (action.empty()) return;
    // Adding the same action twice keeps one entry, so it runs once per response.
    if (std::find(_pvpResponseActionList.begin(), _pvpResponseActionList.end(), action) != _pvpResponseActionList.end())
        return;
    _pvpResponseActionList.push_back(action);
}

void MatchmakingManager::InvokePVPResponseAction(const Protocol::Response& response) {
    // Works on a copy because an action may add to the list or clear it, for example through
    // ClearCurrentMatchingData, which would invalidate the iterators of a loop over the member
    // itself.
    const std::vector<PVPResponseAction> actions = _pvpResponseActionList;
    for (const PVPResponseAction& action : actions)
        if (!action.empty()) action(response);
}

void MatchmakingManager::StartGame(const std::optional<std::vector<HostInfoData>>& hostInfoDataList,
                                   const std::string& battleToken, BattleModeType battleModeType, int battleRuleTableNo,
                                   bool isReconnecting) {
    BattleLink& link = BattleLink::Current();
    if (link.IsConnecting()) {
        // The same token means the start message was repeated for the battle already in progress,
        // so the link and the stored battle data are left untouched.
        if (link.BattleToken() == battleToken) {
            Debug::LogErrorOnLocal(
                "[MatchmakingManager] StartGame, Maybe Matchmaking Socket has problem. But we're still progress "
                "battle!");
            return;
        }
        Debug::LogError("[MatchmakingManager] StartGame, Progress battle token not equal to new response!!");
        link.DisconnectServer();
        GlobalMobileMessagePopup::OpenInGameExceptionPopup([] { BattleLink::Current().RestartGame(); });
    } else if (_currentMatchingData.IsUsableData() && _currentMatchingData.battleModeType() != battleModeType) {
        // A differing mode is only logged: what follows uses the mode passed in, not the one of
        // the held matching.
        Debug::LogError(
            "[MatchmakingManager] StartGame, _currentMatchingData.battleModeType not equal to Response battleModeType. "
            "Something wrong!!!!!!!!!!");
    }
    // A reconnection skips the log, because SuccessMatching would report a time counted from a
    // wait that did not lead to this start.
    if (!isReconnecting) SetBattleLog(battleModeType);
    StorageBattle::instance().SetBattleModeAndRule(battleModeType, battleRuleTableNo);
    // The callback may run long after this call, so it holds an engine::Ref and tests it; a reply
    // that comes once the manager is gone is ignored.
    link.StartInGame(hostInfoDataList, battleToken,
                     [ref = engine::Ref<MatchmakingManager>(this)](const Protocol::Response& response) {
                         if (ref) ref->ResponseMatching(response);
                     });
}

void MatchmakingManager::ResponseMatching(const Protocol::Response& responseData) {
    Debug::LogWarning("[MatchmakingManager] ResponseMatching.");
    // Runs before the error check so that the actions see failures too, and before any branch
    // below clears the matching, which also empties the action list.
    InvokePVPResponseAction(responseData);
    const bool reporterOn = QVConfigHandler::instance().IsReporterOn();
    // CheckErrorCode has already shown the player a message when it returns true, so this branch
    // only closes the link and drops the matching.
    if (CheckErrorCode(responseData.Error)) {
        BattleLink::Current().DisconnectServer();
        ClearCurrentMatchingData();
        if (reporterOn)
            Debug::LogErrorOnLocal("[MatchmakingManager] ResponseMatching, Error= " + EnumName(responseData.Error));
        return;
    }
    // A reply without a Matching part counts as NONE_GS and reaches the default case, which leaves
    // the matching and its widget as they are.
    const Protocol::GameStatus status =
        responseData.Matching ? responseData.Matching->Status : Protocol::GameStatus::NONE_GS;
    if (reporterOn)
        Debug::LogWarning("[MatchmakingManager] ResponseMatching, responseData.Matching.Status= " + EnumName(status));
    switch (status) {
        case Protocol::GameStatus::CANCEL:
            ClearCurrentMatchingData();
            FailureToast(MainServerErrorText(MainServerErrorCode::BadNetwork));
            break;
        case Protocol::GameStatus::SUCCEED:
        case Protocol::GameStatus::RECONN:
            // Clearing comes before the dictionary is emptied, since the widgets to hide are found
            // through it. Emptying it afterwards makes the next matching build new widgets instead
            // of reusing those of the scene being left.
            ClearCurrentMatchingData();
            _matchingPrefabDictionary.clear();
            StorageUser::instance().SetUserInGameWealthRecordData();
            Debug::LogWarning(
                "[MatchmakingManager] ResponseMatching, SceneChanger.ChangeScene => SceneList.MultiInGame.");
            BackButton::CloseAllOpenView();
            // Matching is present here: SUCCEED and RECONN can only have been read from it, as an
            // absent one gives NONE_GS.
            SceneChanger::ChangeScene(responseData.Matching->BattleType == static_cast<int>(BattleModeType::Wave)
                                          ? SceneList::WaveInGame
                                          : SceneList::MultiInGame,
                                      true);
            break;
        default:
            break;
    }
}

// Tells whether the reply is an error and shows the message itself, so call it once per reply.
// NONE_E gives false and shows nothing; ROOM_NOT_EXIST opens a popup and gives true; a code not
// listed shows a toast and gives true.
bool MatchmakingManager::CheckErrorCode(Protocol::ErrorCode error) {
    using Protocol::ErrorCode;
    switch (error) {
        case ErrorCode::NONE_E:
            return false;
        // For these codes the popup's button leads back to the login scene, while other errors
        // leave the player on the current screen.
        case ErrorCode::UNHANDLED:
        case ErrorCode::NETWORK_TIMEOUT:
        case ErrorCode::NOT_MATCHED_GAMEDATA:
        case ErrorCode::ROOM_NOT_EXIST:
        case ErrorCode::CANT_ENTER_THIS_ROOM:
            GlobalMessagePopup::instance().OpenPopup(
                GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(405), PvpServerErrorText(error),
                TableUIString::GetUIString(311), [] { SceneChanger::ChangeScene(SceneList::Login, true); });
            return true;
        default:
            FailureToast(PvpServerErrorText(error));
            return true;
    }
}

// Starts a battle against an AI opponent, with no use of BattleLink. The steps have an order: the
// log needs the cached widget, so it precedes the clearing, and the mode, rule and AI data are
// stored before the scene change.
void MatchmakingManager::StartAIGame(int aiTableNo, const std::string& aiBattleToken, BattleModeType battleModeType,
                                     int battleRuleTableNo, bool isLadderPoint) {
    StorageBattle& battle = StorageBattle::instance();
    // The stored token marks the AI battle already started, so a repeated message with the same
    // token must not load the scene a second time.
    if (aiBattleToken == battle.aiBattleToken()) {
        Debug::LogErrorOnLocal(
            "[MatchmakingManager] StartAIGame, Maybe Matchmaking Socket has problem. But we're still progress battle!");
        return;
    }
    SetBattleLog(battleModeType);
    battle.SetBattleModeAndRule(battleModeType, battleRuleTableNo);
    // The last flag is the inverse of isLadderPoint: a battle that counts for ladder points passes
    // false.
    battle.SetAIData(aiTableNo, aiBattleToken, !isLadderPoint);
    ClearCurrentMatchingData();
    _matchingPrefabDictionary.clear();
    StorageUser::instance().SetUserInGameWealthRecordData();
    SceneChanger::ChangeScene(SceneList::SingleInGame, true);
}

// Several modes share one prefab: Trophy and KingdomBattle, for example, both fall to the normal
// path. This is why the widget cache is keyed by path and not by mode.
std::string MatchmakingManager::GetMatchingPrefabNameByBattleMode(BattleModeType battleModeType) {
    switch (battleModeType) {
        case BattleModeType::League:
            return ARENA_MATCHING_PREFAB_PATH;
        case BattleModeType::GoldRush:
            return SINGLE_MATCHING_PREFAB_PATH;
        default:
            return NORMAL_MATCHING_PREFAB_PATH;
    }
}

// Returns the cached widget for the mode's prefab, or builds one under the first UI root, with no
// parent when there is no root. Gives null when the prefab cannot be created or lacks the
// component, so callers must test the result; a failure is not cached and the next call tries
// again.
MatchingComponentBase* MatchmakingManager::GetMatchingPrefab(BattleModeType battleModeType) {
    const std::string path = GetMatchingPrefabNameByBattleMode(battleModeType);
    auto cached = _matchingPrefabDictionary.find(path);
    // An entry can outlast its widget, so the Ref is tested too; an empty one falls through and is
    // overwritten below.
    if (cached != _matchingPrefabDictionary.end() && cached->second) return cached->second.get();
    const std::vector<engine::UIRoot*> roots = engine::UIRoot::list();
    engine::GameObject* parent = roots.empty() ? nullptr : &roots.front()->gameObject();
    engine::GameObject* created = ResourceLoader::CreatePrefab(path, parent, false);
    if (!created) {
        Debug::LogError("[MatchmakingManager] GetMatchingPrefab, tempGameObject is null.");
        return nullptr;
    }
    auto* widget = created->GetComponent<MatchingComponentBase>();
    if (!widget) {
        Debug::LogError("[MatchmakingManager] GetMatchingPrefab, returnMatchingComponentBase is null");
        return nullptr;
    }
    // Hiding the widget runs this action, so a widget hidden from elsewhere while a matching is
    // held is shown again. The Ref covers a widget that is hidden after the manager has gone.
    widget->Initialize([ref = engine::Ref<MatchmakingManager>(this)] {
        if (ref) ref->UpdateMatchingPrefab();
    });
    _matchingPrefabDictionary[path] = widget;
    return widget;
}

// Rebuilds the display from _currentMatchingData: hides everything, then shows the one widget that
// fits. It can be called at any time and is re-entered through the disappear action when a widget
// is hidden.
void MatchmakingManager::UpdateMatchingPrefab() {
    DeactiveMatchingPrefab();
    if (!_currentMatchingData.IsUsableData()) return;
    if (MatchingComponentBase* widget = GetMatchingPrefab(_currentMatchingData.battleModeType())) {
        widget->gameObject().SetActive(true);
        widget->SetMatchingPrefabData(_currentMatchingData);
    }
    // DeactiveMatchingPrefab has just released the lock, so it is set again for as long as a
    // matching is held, even if no widget could be built.
    if (BackButton* back = BackButton::instance()) back->SetLock(true);
}

void MatchmakingManager::DeactiveMatchingPrefab() {
    if (BackButton* back = BackButton::instance()) back->SetLock(false);
    // Hiding a widget can re-enter UpdateMatchingPrefab, which may add a new widget to the
    // dictionary, so the loop below walks a copy of the references.
    std::vector<engine::Ref<MatchingComponentBase>> widgets;
    for (const auto& [path, widget] : _matchingPrefabDictionary) widgets.push_back(widget);
    for (const auto& widget : widgets)
        if (widget) widget->gameObject().SetActive(false);
}

// Reports through the widget that did the waiting and never creates one. If none is cached under
// this mode's path, as after the dictionary was emptied, no wait is reported.
void MatchmakingManager::SetBattleLog(BattleModeType battleModeType) {
    auto cached = _matchingPrefabDictionary.find(GetMatchingPrefabNameByBattleMode(battleModeType));
    if (cached != _matchingPrefabDictionary.end() && cached->second) cached->second->SuccessMatching(battleModeType);
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::LogWarning("[MatchmakingManager] SetBattleLog, BattleModeType= " + EnumName(battleModeType));
}

void MatchmakingManager::OnApplicationPause(bool paused) {
    // Acts only on going to the background, not on the return from it.
    if (!paused || !_currentMatchingData.IsUsableData()) return;
    // The matching is dropped only if the cancel request was accepted for sending. Otherwise it
    // stays held, along with its widget, since the server may still count the player as waiting.
    if (RequestCurrentMatchingCancel()) ClearCurrentMatchingData();
}

void MatchmakingManager::OnApplicationQuit() {
    // The result is ignored: the application is ending, so there is no local state worth clearing.
    if (_currentMatchingData.IsUsableData()) RequestCurrentMatchingCancel();
    MonoSingleton<MatchmakingManager>::OnApplicationQuit();
}

}  // namespace krov
