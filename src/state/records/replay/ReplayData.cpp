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
#include "wire/protocol/ReplayRecords.h"

namespace krov {

namespace {

TeamColor Opposite(TeamColor color) {
    if (color == TeamColor::Blue) return TeamColor::Red;
    if (color == TeamColor::Red) return TeamColor::Blue;
    return color;
}

}  // namespace

ReplayUserData::ReplayUserData(const Replay::ReplayUser& user, BattleModeType battleMode)
    : userNo(user.UserNo),
      nick(user.Nick.value_or("")),
      level(user.Level),
      tier(user.Tier),
      location(user.Location),
      winCardLevel(user.WinCardLevel),
      winCardPoint(user.WinCardPoint),
      cards(user.Cards.begin(), user.Cards.end()),
      cardSlots(user.CardSlots.begin(), user.CardSlots.end()),
      teamColor(static_cast<TeamColor>(user.TeamColor)),
      kingdomNo(user.KingdomNo),
      kingdomName(user.KingdomName.value_or("")),
      kingdomMarkPattern(user.KingdomMarkPattern),
      kingdomMarkPatternColor(user.KingdomMarkPatternColor),
      kingdomMarkSymbol(user.KingdomMarkSymbol),
      kingdomMarkSymbolColor(user.KingdomMarkSymbolColor),
      kingdomMarkBorder(user.KingdomMarkBorder),
      kingdomLevel(user.KingdomLevel),
      acquiredTrophy(user.AcquiredTrophy),
      point(user.Point),
      additionalTrophy(user.AdditionalTrophy),
      emoticon(user.Emoticon) {
    if (battleMode != BattleModeType::Wave) return;
    for (const auto& wave : user.Waves) waves.push_back({wave.WaveNo, wave.CardNos});
}

ReplayUserData::ReplayUserData(const HTTPResponse& json, BattleModeType battleMode) {
    userNo = json.DecodeUInt64("userNo");
    nick = json.DecodeStr("nick").value_or("");
    level = json.DecodeInt("level");
    tier = json.DecodeInt("tier");
    location = json.DecodeInt("location");
    winCardLevel = json.DecodeInt("winCardLevel");
    winCardPoint = json.DecodeInt("winCardPoint");
    for (const HTTPResponse& card : ArrayOrEmpty(json, "cards"))
        cards.emplace_back(card);
    for (const HTTPResponse& slot : ArrayOrEmpty(json, "cardSlots"))
        cardSlots.emplace_back(slot);
    teamColor = static_cast<TeamColor>(json.DecodeInt("teamColor"));
    kingdomNo = json.DecodeUInt64("kingdomNo");
    kingdomName = json.DecodeStr("kingdomName").value_or("");
    kingdomMarkPattern = json.DecodeInt("kingdomMarkPattern");
    kingdomMarkPatternColor = json.DecodeInt("kingdomMarkPatternColor");
    kingdomMarkSymbol = json.DecodeInt("kingdomMarkSymbol");
    kingdomMarkSymbolColor = json.DecodeInt("kingdomMarkSymbolColor");
    kingdomMarkBorder = json.DecodeInt("kingdomMarkBorder");
    kingdomLevel = json.DecodeInt("kingdomLevel");
    acquiredTrophy = json.DecodeInt("acquiredTrophy");
    if (battleMode == BattleModeType::Wave)
        for (const HTTPResponse& wave : ArrayOrEmpty(json, "waves")) {
            Wave entry{wave.DecodeInt("waveNo"), {}};
            for (const HTTPResponse& cardNo : ArrayOrEmpty(wave, "cardNos")) entry.cardNos.push_back(cardNo.DecodeUInt64());
            waves.push_back(std::move(entry));
        }
    point = json.DecodeInt("point");
    additionalTrophy = json.DecodeInt("additionalTrophy");
    emoticon = json.DecodeInt("emoticon");
}

void RecordData::AddUser(ReplayUserData user) {
    if (user.teamColor == TeamColor::NONE) return;
    if (user.teamColor == TeamColor::Blue && !blueUnitOwnerNo) blueUnitOwnerNo = user.userNo;
    if (user.teamColor == TeamColor::Red && !redUnitOwnerNo) redUnitOwnerNo = user.userNo;
    const uint64_t userNo = user.userNo;
    users.Set(userNo, std::move(user));
}

void RecordData::SetScore(TeamColor color, int score, int castleScore) {
    if (color == TeamColor::Blue) {
        alliesTileScore = score;
        alliesCastleScore = castleScore;
    } else if (color == TeamColor::Red) {
        enemyTileScore = score;
        enemyCastleScore = castleScore;
    }
}

void RecordData::SetOwner(uint64_t signedInUserNo) {
    if (users.Contains(signedInUserNo)) {
        ownerUserNo = signedInUserNo;
        return;
    }
    for (const auto& [userNo, user] : users)
        if (user.teamColor == TeamColor::Blue) {
            ownerUserNo = userNo;
            return;
        }
}

RecordData RecordData::FromJson(const HTTPResponse& json, uint64_t signedInUserNo) {
    RecordData record;
    record.battleType = static_cast<BattleModeType>(json.DecodeInt("battleType"));
    record.winnerTeamColor = static_cast<TeamColor>(json.DecodeInt("winnerTeamColor"));
    for (const HTTPResponse& element : ArrayOrEmpty(json, "users"))
        record.AddUser(ReplayUserData(element, record.battleType));
    record.SetOwner(signedInUserNo);
    for (const HTTPResponse& score : ArrayOrEmpty(json, "scores"))
        record.SetScore(static_cast<TeamColor>(score.DecodeInt("teamColor")), score.DecodeInt("score"),
                        score.DecodeInt("castleScore"));
    record.timestamp = json.DecodeInt64("timestamp");
    record.battleRule = json.DecodeInt("battleRule");
    record.downloadURL = json.DecodeStr("downloadURL").value_or("");
    record.roomToken = json.DecodeStr("roomToken").value_or("");
    record.tableKey = json.DecodeStr("tableKey").value_or("");
    record.expireTime = json.DecodeInt64("expireTime");
    return record;
}

RecordData RecordData::FromReplayRecord(const Replay::ReplayRecord& message, uint64_t signedInUserNo) {
    RecordData record;
    record.battleType = static_cast<BattleModeType>(message.BattleType);
    record.winnerTeamColor = static_cast<TeamColor>(message.WinnerTeamColor);
    for (const auto& score : message.Scores)
        record.SetScore(static_cast<TeamColor>(score.TeamColor), score.Score, score.CastleScore);
    for (const auto& user : message.Users) record.AddUser(ReplayUserData(user, record.battleType));
    record.SetOwner(signedInUserNo);
    record.timestamp = message.Timestamp;
    record.battleRule = message.BattleRule;
    record.downloadURL = message.DownloadURL.value_or("");
    record.roomToken = message.RoomToken.value_or("");
    record.tableKey = message.TableKey.value_or("");
    record.expireTime = message.ExpireTime;
    return record;
}

void ReplayData::SetRecordData(RecordData record, uint64_t signedInUserNo) {
    const ReplayUserData* owner = record.users.Find(record.ownerUserNo);
    _isTeamSwap = owner && record.ownerUserNo == signedInUserNo && owner->teamColor == TeamColor::Red;
    if (_isTeamSwap) {
        record.winnerTeamColor = Opposite(record.winnerTeamColor);
        std::swap(record.alliesTileScore, record.enemyTileScore);
        std::swap(record.alliesCastleScore, record.enemyCastleScore);
        for (auto& [userNo, user] : record.users) user.teamColor = Opposite(user.teamColor);
        std::swap(record.blueUnitOwnerNo, record.redUnitOwnerNo);
    }
    _recordData = std::move(record);
    _hasRecordData = true;
}

void ReplayData::SetBattleData(const Replay::ReplayBattle& replayBattle) {
    const std::map<TeamColor, uint64_t> placementUnitsUserList{{TeamColor::Blue, _recordData.blueUnitOwnerNo},
                                                               {TeamColor::Red, _recordData.redUnitOwnerNo}};
    _battleData = std::make_shared<const ReplayBattleData>(replayBattle, placementUnitsUserList, _isTeamSwap);
}

void ReplayData::SetBattleData(std::shared_ptr<const ReplayBattleData> battleData) {
    if (_hasRecordData) _battleData = std::move(battleData);
}

int ReplayUserData::GetCardWaveNo(uint64_t cardNo) const {
    for (const Wave& wave : waves)
        if (std::find(wave.cardNos.begin(), wave.cardNos.end(), cardNo) != wave.cardNos.end()) return wave.waveNo;
    return 0;
}

bool RecordData::IsExpire() const {
    if (expireTime < 1) return false;
    return ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, DateTime::FromUnixMilliseconds(expireTime));
}

}  // namespace krov
