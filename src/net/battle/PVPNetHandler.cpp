/*
 * Carries the battle connection from joining to leaving, on top of TCPHandler and TCPClient.
 * StartInGame blocks input and connects; the join notification sends the matching request, and the
 * answer comes back through ChildProcessReceivedMessage to ProcessMatching, which sets up the
 * running battle and the battle storage. Packets it does not handle itself go to the push
 * delegate. The join arrives on the I/O thread, so the values it shares with the main thread are
 * guarded by the handler's lock, and the input blocker is left for UpdateMain to lower.
 */
#include "net/battle/PVPNetHandler.h"

#include "framework/AssetBundleLoader.h"
#include "framework/BuildMode.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/UpperServices.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventBlockType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/ServiceEnums.h"
#include "net/battle/BattleLinkServices.h"
#include "net/battle/TCPClient.h"
#include "rules/BattleUsers.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "wire/protocol/MatchmakingProtocol.h"

namespace krov {

namespace {

// Replaces the local player's in-battle mana.
void SetMyMana(float mana) {
    const auto me = StorageBattle::instance().GetMyUserData();
    if (me && me->inGameUserData()) me->inGameUserData()->SetManaValue(mana);
}

constexpr int kLeaveServerToastString = 470;
constexpr float kLeaveServerToastTime = 0.75f;

}  // namespace

std::optional<std::vector<HostInfoData>> PVPNetHandler_Clone::ConvertHostInfoToHostInfoDataList(
    const std::vector<MatchmakingProtocol::HostInfo>* hostInfoList, int32_t port) {
    // A missing list stays distinct from an empty one, and TCPClient::Connect also tells the two
    // apart with different error texts.
    if (!hostInfoList) return std::nullopt;
    std::vector<HostInfoData> hosts;
    hosts.reserve(hostInfoList->size());
    // A host without a name is kept with an empty string, so the result has the same length and
    // order as the input. Three hosts with port 9000 give three records, all on 9000.
    for (const auto& hostInfo : *hostInfoList)
        hosts.push_back({hostInfo.Host.value_or(std::string{}), port, hostInfo.AddressFamily});
    return hosts;
}

void PVPNetHandler_Clone::StartInGame(const std::optional<std::vector<HostInfoData>>& hostInfoDataList,
                                      const std::string& battleToken, ResponseDelegate matchingDelegate) {
    // Stored before connecting, so it is in place when the matching answer arrives.
    _matchingDelegate = std::move(matchingDelegate);
    Debug::Log("[PVPNetHandler] StartInGame, Start2");
    AssetBundleLoader* bundles = AssetBundleLoader::instance();
    {
        // Taken here, on the main thread, for the match request that the I/O
        // thread's join notification builds: the bundle loader is a component
        // found through the engine's objects (and made when missing), which
        // only the main thread may touch while frames run.
        std::lock_guard lock(handlerLock());
        _matchingUserNo = StorageUser::instance().userNo();
        _matchingGameDataVersion = bundles ? bundles->currentAssetBundleTableKey() : std::string{};
    }
    // Raised before the connect starts. UpdateMain lowers it after a join and
    // DisconnectedFromServer when the connection ends, both with the same type and key.
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance())
        blocker->SetEventBlocker(true, EventBlockType::PoorNetwork, CONNECT_BLOCK_KEY);
    ConnectServer(hostInfoDataList, battleToken);
}

void PVPNetHandler_Clone::SetProcessReceivedMessageDelegate(NotifyDelegate pushDelegate) {
    // An empty delegate cannot clear the current one; that takes
    // ResetProcessReceivedMessageDelegate.
    if (pushDelegate) _pushDelegate = std::move(pushDelegate);
}

bool PVPNetHandler_Clone::isReconnectingBattle() const {
    std::lock_guard lock(handlerLock());
    return _isReconnectingBattle;
}

// ---- Connection ----

void PVPNetHandler_Clone::ConnectedToServer() {
    // Runs on the I/O thread, so the blocker is not touched here; the flag asks the next
    // UpdateMain to lower it.
    _isReleaseBlockerReserved = true;
    Debug::Log("[PVPNetHandler] ConnectedToServer, PVP server connect complete");
    {
        // Cleared on every join, before the request goes out, so only the answer to this join can
        // mark it as a rejoin.
        std::lock_guard lock(handlerLock());
        _isReconnectingBattle = false;
    }
    RequestMatching();
}

void PVPNetHandler_Clone::RequestMatching() {
    Protocol::Request request;
    auto& matching = request.Matching.emplace();
    matching.Token = battleToken();
    {
        // The lock covers just the two copies and is released before Send.
        std::lock_guard lock(handlerLock());
        matching.UserNo = _matchingUserNo;
        matching.GameDataVersion = _matchingGameDataVersion;
    }
    // Copied out because `matching` refers into `request`, which is moved into Send before the log
    // line needs the number.
    const uint64_t userNo = matching.UserNo;
    matching.ProtocolVersion = std::string(Protocol::ProtoVersion::HashKey);
    Send(Protocol::PacketType::Matching, std::move(request));
    if (buildmode::IsReporterOn()) Debug::Log("[PVPNetHandler] RequestMatching, UserNo= " + std::to_string(userNo));
}

void PVPNetHandler_Clone::UpdateMain() {
    // Reading and clearing in one step means a join that lands at this moment is either handled
    // now or stays set for the next frame.
    if (_isReleaseBlockerReserved.exchange(false)) LowerBlocker();
}

// Covers a connection that ends without a join, where the flag for UpdateMain was never set and
// input would otherwise stay blocked.
void PVPNetHandler_Clone::DisconnectedFromServer() { LowerBlocker(); }

void PVPNetHandler_Clone::LowerBlocker() {
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance())
        blocker->SetEventBlocker(false, EventBlockType::PoorNetwork, CONNECT_BLOCK_KEY);
}

void PVPNetHandler_Clone::LeaveServer() {
    if (_leaveAction) {
        // Moved out and cleared before the call, so the action runs once and may itself register a
        // new one.
        LeaveAction leaveAction = std::move(_leaveAction);
        _leaveAction = nullptr;
        leaveAction();
        return;
    }
    UpperServices::ShowToast(UpperServices::UIString(kLeaveServerToastString), kLeaveServerToastTime, 0);
}

// ---- Receiving ----

bool PVPNetHandler_Clone::ChildProcessReceivedMessage(Protocol::PacketType packetType,
                                                      const Protocol::Response& response) {
    if (buildmode::IsReporterOn()) Debug::Log("[PVPNetHandler] ChildProcessReceivedMessage, packetType= " + EnumName(packetType));
    switch (packetType) {
        // A Freeze answer counts as consumed even without a body or when it confirms a freeze;
        // only a body whose Freeze is false changes anything here.
        case Protocol::PacketType::Freeze:
            // The server resumed the battle.
            if (response.Freeze && !response.Freeze->Freeze) {
                SetMyMana(response.Freeze->Mana);
                ApplyPauseTime(response.Freeze->TotalPauseDuration);
                // The only place where the flag returns to false, so SetFreeze sends no second
                // request until the server has answered the resume.
                _isFreeze = false;
            }
            return true;
        case Protocol::PacketType::Matching: return ProcessMatching(packetType, response);
        // Without a push delegate the packet is returned as not consumed.
        default: return _pushDelegate && _pushDelegate(packetType, response);
    }
}

bool PVPNetHandler_Clone::ProcessMatching(Protocol::PacketType, const Protocol::Response& response) {
    Debug::Log("[PVPNetHandler] ProcessMatching");
    // Called before any check, so the delegate also hears refusals and answers without a matching
    // body, and it runs before the battle storage is filled.
    if (_matchingDelegate) _matchingDelegate(response);
    if (!response.Matching) return false;
    const Protocol::Response::MatchingAck& ack = *response.Matching;
    if (ack.Status != Protocol::GameStatus::SUCCEED && ack.Status != Protocol::GameStatus::RECONN) return false;

    // Wave selects WAVE_BATTLE; any other battle type selects MULTI.
    const auto battleMode = static_cast<BattleModeType>(ack.BattleType);
    if (RunningBattle* battle = RunningBattle::Installed())
        battle->SetBattleManager(battleMode == BattleModeType::Wave ? PlayMode::WAVE_BATTLE : PlayMode::MULTI);
    // A last sequence of 0 leaves the flag false from ConnectedToServer; 37, for example, marks
    // this join as a return to a running battle.
    if (ack.LastPacketSeq != 0) {
        std::lock_guard lock(handlerLock());
        _isReconnectingBattle = true;
    }

    const StorageBattle::UserList users = KROVUtil::MakeInGameUserDataList(ack.Users, &ack.Kingdoms, battleMode);
    StorageUser& storageUser = StorageUser::instance();
    StorageBattle& storageBattle = StorageBattle::instance();
    for (const Protocol::User& user : ack.Users) {
        // Only the entry with the local user number sets the team direction; if none matches, it
        // is left as it was.
        if (user.UserNo == storageUser.userNo()) storageBattle.SetTeamDirectionData(user.Team);
        if (buildmode::IsReporterOn())
            Debug::Log("[PVPNetHandler] ProcessMatching, nickName= " + user.Nick.value_or(std::string{}) +
                       ", teamDirection= " + EnumName(user.Team));
    }
    if (buildmode::IsReporterOn())
        Debug::Log("[PVPNetHandler] ProcessMatching, lastPacketSeq= " + std::to_string(ack.LastPacketSeq) +
                   ", roomNo= " + std::to_string(ack.RoomNo));
    storageBattle.SetRoomData(storageUser.userNo(), ack.RoomNo, users, ack.StageNo);
    storageBattle.SetMyEmoticonTableNo(storageUser.GetUsingEmoticonTableNo());
    SetReconnectData(ack.LastPacketSeq);
    return true;
}

void PVPNetHandler_Clone::ApplyPauseTime(int64_t totalAdjustMillisecond) {
    if (buildmode::IsReporterOn())
        Debug::Log("[PVPNetHandler] ApplyPauseTime, totalAdjustMillisecond= " + std::to_string(totalAdjustMillisecond));
    if (RunningBattle* battle = RunningBattle::Installed()) battle->ApplyPauseTime(totalAdjustMillisecond);
}

// ---- Freeze ----

bool PVPNetHandler_Clone::SetFreeze() {
    Debug::Log("[PVPNetHandler] SetFreeze");
    // The timer stops before the checks, so a repeated call that returns false still stops it.
    if (RunningBattle* battle = RunningBattle::Installed()) battle->StopBattleTimer();
    if (_isFreeze) return false;
    // The flag is set only after the request was accepted, so a refused freeze can be tried again.
    if (!RequestFreeze(true)) return false;
    _isFreeze = true;
    return true;
}

void PVPNetHandler_Clone::SetUnFreeze() {
    Debug::Log("[PVPNetHandler] SetUnFreeze");
    // Sent without looking at _isFreeze, so BattleEnterComplete can use it for a battle that was
    // never frozen.
    RequestFreeze(false);
}

void PVPNetHandler_Clone::OnApplicationPause(bool paused) {
    if (!client() || !isConnecting()) return;
    if (paused) {
        SetFreeze();
        // Only the sending of beats stops; the client's timer keeps running, so resuming just
        // turns the flag back on.
        SetHeartBeatActive(false);
    } else {
        SetUnFreeze();
        SetHeartBeatActive(true);
    }
}

void PVPNetHandler_Clone::SetHeartBeatActive(bool isActive) {
    if (TCPClient* tcpClient = client()) tcpClient->SetHeartBeatActive(isActive);
}

void PVPNetHandler_Clone::SetLeadToDisconnect(bool isLeadToDisconnect) {
    TCPHandler::SetLeadToDisconnect(isLeadToDisconnect);
    if (buildmode::IsReporterOn())
        Debug::Log(std::string("[PVPNetHandler] SetLeadToDisconnect, flag= ") + (isLeadToDisconnect ? "True" : "False"));
}

// ---- Statistics ----

double PVPNetHandler_Clone::GetPingTime() const { return client() ? client()->currentServerPingTime() : 0; }

double PVPNetHandler_Clone::GetAveragePingTime() const { return client() ? client()->averageServerPingTime() : 0; }

// The client collects these samples only while the reporter is on, so otherwise the result is 0.
double PVPNetHandler_Clone::GetTotalAveragePingTime() const {
    return client() ? client()->GetTotalAverageServerPingTime() : 0;
}

// Server time minus local time in ticks, 10,000 to the millisecond: 500,000 means the server clock
// is 50 ms ahead.
int64_t PVPNetHandler_Clone::GetAverageServerGapTimeTicks() const {
    return client() ? client()->averageServerGapTimeTicks() : 0;
}

bool BattleLinkStateOfHandler::IsBattleLinkConnecting() const {
    PVPNetHandler_Clone* link = PVPNetHandler::instance();
    return link && link->isConnecting();
}

}  // namespace krov
