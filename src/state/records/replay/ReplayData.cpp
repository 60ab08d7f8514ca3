#include "state/records/replay/ReplayData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "state/records/replay/ReplayBattleData.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ReplyMembers.h"
#include "wire/http/ServerTimeManager.h"
#include "wire/protocol/MessageRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace krov {

namespace {

TeamColor Opposite(TeamColor color) {
    if (color == TeamColor::Blue) return TeamColor::Red;
    if (color == TeamColor::Red) return TeamColor::Blue;
    return color;
}

}  // namespace

namespace {

// The replay protocol and the message server name a participant's fields alike.
template <class ProtocolUser>
void ReadProtocolUser(ReplayUserData& out, const ProtocolUser& user, BattleModeType battleMode) {
    out.userNo = user.UserNo;
    out.nick = user.Nick.value_or("");
    out.level = user.Level;
    out.tier = user.Tier;
    out.location = user.Location;
    out.winCardLevel = user.WinCardLevel;
    out.winCardPoint = user.WinCardPoint;
    out.cardList = std::vector<ReplayCardData>(user.Cards.begin(), user.Cards.end());
    out.cardSlotList = std::vector<ReplayCardSlotData>(user.CardSlots.begin(), user.CardSlots.end());
    out.teamColor = static_cast<TeamColor>(user.TeamColor);
    out.kingdomNo = user.KingdomNo;
    out.kingdomName = user.KingdomName.value_or("");
    out.kingdomMarkPattern = user.KingdomMarkPattern;
    out.kingdomMarkPatternColor = user.KingdomMarkPatternColor;
    out.kingdomMarkSymbol = user.KingdomMarkSymbol;
    out.kingdomMarkSymbolColor = user.KingdomMarkSymbolColor;
    out.kingdomMarkBorder = user.KingdomMarkBorder;
    out.kingdomLv = user.KingdomLevel;
    out.acquiredTrophy = user.AcquiredTrophy;
    out.point = user.Point;
    out.usingEmoticonTableNo = user.Emoticon;
    if (battleMode != BattleModeType::Wave) return;
    auto& waves = out.waveInfoList.emplace();
    for (const auto& wave : user.Waves) waves[wave.WaveNo] = wave.CardNos;
}

}  // namespace

ReplayUserData::ReplayUserData(const Replay::ReplayUser& user, BattleModeType battleMode) {
    ReadProtocolUser(*this, user, battleMode);
    additionalTrophy = user.AdditionalTrophy;
}

ReplayUserData::ReplayUserData(const MessageProtocol::ReplayUserInfo& user, BattleModeType battleMode) {
    ReadProtocolUser(*this, user, battleMode);
}

ReplayUserData::ReplayUserData(const HTTPResponse& json, BattleModeType battleMode) {
    userNo = json.DecodeUInt64("userNo");
    nick = json.DecodeStr("nick").value_or("");
    level = json.DecodeInt("level");
    tier = json.DecodeInt("tier");
    location = json.DecodeInt("location");
    winCardLevel = json.DecodeInt("winCardLevel");
    winCardPoint = json.DecodeInt("winCardPoint");
    for (const HTTPResponse& card : ArrayOrEmpty(json, "cards")) cardList.emplace_back(card);
    for (const HTTPResponse& slot : ArrayOrEmpty(json, "cardSlots")) cardSlotList.emplace_back(slot);
    teamColor = static_cast<TeamColor>(json.DecodeInt("teamColor"));
    kingdomNo = json.DecodeUInt64("kingdomNo");
    kingdomName = json.DecodeStr("kingdomName").value_or("");
    kingdomMarkPattern = json.DecodeInt("kingdomMarkPattern");
    kingdomMarkPatternColor = json.DecodeInt("kingdomMarkPatternColor");
    kingdomMarkSymbol = json.DecodeInt("kingdomMarkSymbol");
    kingdomMarkSymbolColor = json.DecodeInt("kingdomMarkSymbolColor");
    kingdomMarkBorder = json.DecodeInt("kingdomMarkBorder");
    kingdomLv = json.DecodeInt("kingdomLevel");
    acquiredTrophy = json.DecodeInt("acquiredTrophy");
    if (battleMode == BattleModeType::Wave) {
        auto& waves = waveInfoList.emplace();
        for (const HTTPResponse& wave : ArrayOrEmpty(json, "waves")) {
            std::vector<uint64_t>& cardNos = waves[wave.DecodeInt("waveNo")];
            for (const HTTPResponse& cardNo : ArrayOrEmpty(wave, "cardNos")) cardNos.push_back(cardNo.DecodeUInt64());
        }
    }
    point = json.DecodeInt("point");
    additionalTrophy = json.DecodeInt("additionalTrophy");
    usingEmoticonTableNo = json.DecodeInt("emoticon");
}

void ReplayUserData::SetTeamSwap() { teamColor = Opposite(teamColor); }

int ReplayUserData::GetCardWaveNo(uint64_t cardNo) const {
    if (!waveInfoList) return 0;
    for (const auto& [waveNo, cardNos] : *waveInfoList)
        if (std::find(cardNos.begin(), cardNos.end(), cardNo) != cardNos.end()) return waveNo;
    return 0;
}

void RecordData::SetUserList(std::vector<ReplayUserData> users, uint64_t signedInUserNo) {
    userList = {};
    placementUnitsUserList.clear();
    ownerUserNo = 0;
    // The signed-in user owns the record whatever its number: an offline
    // player is user 0, which must not let the first blue one take over.
    bool hasOwner = false;
    for (ReplayUserData& user : users) {
        if (user.teamColor == TeamColor::NONE) continue;
        const uint64_t userNo = user.userNo;
        placementUnitsUserList.try_emplace(user.teamColor, userNo);
        if (userNo == signedInUserNo) {
            ownerUserNo = userNo;
            hasOwner = true;
        } else if (user.teamColor == TeamColor::Blue && !hasOwner) {
            ownerUserNo = userNo;
            hasOwner = true;
        }
        userList.Set(userNo, std::move(user));
    }
}

void RecordData::SetTileScoreAndCampDestroyCount(const std::vector<Score>& scores) {
    for (const Score& entry : scores) {
        if (entry.color == TeamColor::Blue) {
            alliesTileScore = entry.score;
            alliesCampDestroyCount = entry.castleScore;
        } else if (entry.color == TeamColor::Red) {
            enemiesTileScore = entry.score;
            enemiesCampDestroyCount = entry.castleScore;
        }
    }
}

uint64_t RecordData::PlacementUnitsUserNo(TeamColor color) const {
    const auto found = placementUnitsUserList.find(color);
    return found == placementUnitsUserList.end() ? 0 : found->second;
}

RecordData::RecordData(const HTTPResponse& json, uint64_t signedInUserNo) {
    battleMode = static_cast<BattleModeType>(json.DecodeInt("battleType"));
    winnerTeamColor = static_cast<TeamColor>(json.DecodeInt("winnerTeamColor"));
    std::vector<ReplayUserData> users;
    for (const HTTPResponse& element : ArrayOrEmpty(json, "users")) users.emplace_back(element, battleMode);
    SetUserList(std::move(users), signedInUserNo);
    std::vector<Score> scores;
    for (const HTTPResponse& score : ArrayOrEmpty(json, "scores"))
        scores.push_back({static_cast<TeamColor>(score.DecodeInt("teamColor")), score.DecodeInt("score"),
                          score.DecodeInt("castleScore")});
    SetTileScoreAndCampDestroyCount(scores);
    recordTime = json.DecodeInt64("timestamp");
    battleRuleTableNo = json.DecodeInt("battleRule");
    downloadURL = json.DecodeStr("downloadURL").value_or("");
    roomToken = json.DecodeStr("roomToken").value_or("");
    tableKey = json.DecodeStr("tableKey").value_or("");
    expireTime = json.DecodeInt64("expireTime");
}

RecordData::RecordData(const Replay::ReplayRecord& message, uint64_t signedInUserNo) {
    battleMode = static_cast<BattleModeType>(message.BattleType);
    winnerTeamColor = static_cast<TeamColor>(message.WinnerTeamColor);
    std::vector<Score> scores;
    for (const auto& score : message.Scores)
        scores.push_back({static_cast<TeamColor>(score.TeamColor), score.Score, score.CastleScore});
    SetTileScoreAndCampDestroyCount(scores);
    std::vector<ReplayUserData> users;
    for (const auto& user : message.Users) users.emplace_back(user, battleMode);
    SetUserList(std::move(users), signedInUserNo);
    recordTime = message.Timestamp;
    battleRuleTableNo = message.BattleRule;
    downloadURL = message.DownloadURL.value_or("");
    roomToken = message.RoomToken.value_or("");
    tableKey = message.TableKey.value_or("");
    expireTime = message.ExpireTime;
}

void RecordData::SetTeamSwap() {
    winnerTeamColor = Opposite(winnerTeamColor);
    std::swap(alliesCampDestroyCount, enemiesCampDestroyCount);
    std::swap(alliesTileScore, enemiesTileScore);
    for (auto& [userNo, user] : userList) user.SetTeamSwap();
    std::map<TeamColor, uint64_t> swapped;
    for (const auto& [color, userNo] : placementUnitsUserList) swapped[Opposite(color)] = userNo;
    placementUnitsUserList = std::move(swapped);
}

void ReplayData::CheckTeamSwap(uint64_t signedInUserNo) {
    const ReplayUserData* owner = _recordData.userList.Find(_recordData.ownerUserNo);
    _isTeamSwap = owner && _recordData.ownerUserNo == signedInUserNo && owner->teamColor == TeamColor::Red;
}

void ReplayData::SetRecordData(RecordData record, uint64_t signedInUserNo) {
    _recordData = std::move(record);
    _hasRecordData = true;
    CheckTeamSwap(signedInUserNo);
    if (_isTeamSwap) _recordData.SetTeamSwap();
}

void ReplayData::SetBattleData(const Replay::ReplayBattle& replayBattle) {
    if (!_hasRecordData) return;
    _battleData =
        std::make_shared<const ReplayBattleData>(replayBattle, _recordData.placementUnitsUserList, _isTeamSwap);
}

void ReplayData::SetBattleData(std::shared_ptr<const ReplayBattleData> battleData) {
    if (_hasRecordData) _battleData = std::move(battleData);
}

bool RecordData::IsExpire() const {
    if (expireTime < 1) return false;
    return ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, DateTime::FromUnixMilliseconds(expireTime));
}

}  // namespace krov
