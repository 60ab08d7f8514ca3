/*
 * Keeps one matching at a time, a map of wait widgets and a list of callbacks for battle answers,
 * and shares them with the client as a singleton. Callers ask for a match through the Request
 * methods. The server's answers come back through SetCurrentMatchingData,
 * ClearCurrentMatchingData, StartGame and StartAIGame, which MatchmakingServerManager_Clone calls
 * as it works through the packets. The stored battle token is what a later close answer is
 * compared with, so it decides whether that answer ends the matching held here.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "net/socket/MatchingData.h"
#include "net/socket/SocketDelegate.h"
#include "wire/protocol/BattleResponses.h"

namespace krov {

// The fixed underlying type makes the enum complete, so modes can be passed and returned by value
// here without its enumerators.
enum class BattleModeType : int;

class MatchingComponentBase;
struct HostInfoData;

// The one way to a battle against another player: gates and sends the
// matching requests, keeps the matching under way with its wait widget,
// hands a found match to the battle link, enters the battle scene on the
// battle server's answer, or starts a recommended battle against the computer.
class MatchmakingManager : public MonoSingleton<MatchmakingManager> {
public:
    using MatchingData = krov::MatchingData;
    using PVPResponseAction = SocketDelegate<void(const Protocol::Response&)>;

    static constexpr const char* ARENA_MATCHING_PREFAB_PATH = "UIPrefab/ArenaMatchingPrefab";
    static constexpr const char* NORMAL_MATCHING_PREFAB_PATH = "UIPrefab/MatchingPrefab";
    static constexpr const char* SINGLE_MATCHING_PREFAB_PATH = "UIPrefab/MatchingSimplePrefab";

    bool IsMatchingRequestAble();
    bool IsMatchingRequestAble(MatchmakingProtocol::Target channel);

    bool RequestMatching(BattleModeType battleModeType);
    void RequestCustomizeKingdomMatchOpen(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                          const std::string& message);
    void RequestCustomizedKingdomMatchAccept(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                             const std::optional<std::string>& battleToken, uint64_t sequence);
    void RequestCustomizeFriendMatchOpen(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                         int mapTier, const std::string& message);
    void RequestCustomizedFriendMatchAccept(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                            const std::optional<std::string>& battleToken, uint64_t sequence);
    bool RequestCurrentMatchingCancel();
    bool RequestExceptAiBattle();

    // An official matching is stored with target CHANNEL, room 0, an empty token and sequence 0,
    // and takes its waiting time and button flag from the server. A customized kingdom matching
    // carries its own room, token and sequence, with an estimated time of 0 and the button off.
    void SetCurrentMatchingData(BattleModeType battleModeType, MatchmakingProtocol::Target channel,
                                uint64_t channelRoomIndex, const std::optional<std::string>& battleToken, uint64_t sequence,
                                float matchingEstimatedTime, bool isActiveNoAIBattleButton);
    void ClearCurrentMatchingData();
    // Does nothing beyond ClearCurrentMatchingData, so a change there reaches the callers of both
    // names.
    void CurrentMatchingCancel() { ClearCurrentMatchingData(); }
    bool IsCurrentMatchingDataUsable() const { return _currentMatchingData.IsUsableData(); }
    BattleModeType GetCurrentMatchingBattleModeType() const { return _currentMatchingData.battleModeType(); }
    // Returned by reference, so copy it if it must outlive a change of the matching. No token and
    // an empty token are different values, and the comparison made for a close answer relies on
    // that.
    const std::optional<std::string>& GetCurrentMatchingBattleToken() const { return _currentMatchingData.battleToken(); }
    const MatchingData& currentMatchingData() const { return _currentMatchingData; }

    void AddPVPResponseAction(const PVPResponseAction& action);
    void InvokePVPResponseAction(const Protocol::Response& response);
    void ClearPVPResponseAction() { _pvpResponseActionList.clear(); }
    size_t pvpResponseActionCount() const { return _pvpResponseActionList.size(); }

    // The answer to a successful matching passes isReconnecting as false.
    void StartGame(const std::optional<std::vector<HostInfoData>>& hostInfoDataList, const std::string& battleToken,
                   BattleModeType battleModeType, int battleRuleTableNo, bool isReconnecting);
    // isLadderPoint arrives as the negation of the server's AlertAIBattle flag: an alert of true
    // gives false here.
    void StartAIGame(int aiTableNo, const std::string& aiBattleToken, BattleModeType battleModeType,
                     int battleRuleTableNo, bool isLadderPoint);
    void ResponseMatching(const Protocol::Response& responseData);
    bool CheckErrorCode(Protocol::ErrorCode error);

    static std::string GetMatchingPrefabNameByBattleMode(BattleModeType battleModeType);
    MatchingComponentBase* GetMatchingPrefab(BattleModeType battleModeType);
    void UpdateMatchingPrefab();
    void DeactiveMatchingPrefab();
    void SetBattleLog(BattleModeType battleModeType);
    size_t matchingPrefabCount() const { return _matchingPrefabDictionary.size(); }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    MatchingData _currentMatchingData;
    std::map<std::string, engine::Ref<MatchingComponentBase>> _matchingPrefabDictionary;
    std::vector<PVPResponseAction> _pvpResponseActionList;
};

}  // namespace krov
