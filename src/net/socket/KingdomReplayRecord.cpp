#include "net/socket/KingdomReplayRecord.h"

#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"

namespace krov {

namespace {

ReplayUserData ReplayUser(const MessageProtocol::ReplayUserInfo& info, BattleModeType battleMode) {
    ReplayUserData user;
    user.userNo = info.UserNo;
    user.nick = info.Nick.value_or("");
    user.level = info.Level;
    user.tier = info.Tier;
    user.location = info.Location;
    user.winCardLevel = info.WinCardLevel;
    user.winCardPoint = info.WinCardPoint;
    for (const MessageProtocol::Card& card : info.Cards)
        user.cards.push_back({card.CardNo, card.TableNo, card.Level, card.Rank, card.Trophy});
    for (const MessageProtocol::CardSlot& slot : info.CardSlots)
        user.cardSlots.push_back({slot.BaseCardNo, slot.EquipedCardNo});
    user.teamColor = static_cast<TeamColor>(info.TeamColor);
    user.kingdomNo = info.KingdomNo;
    user.kingdomName = info.KingdomName.value_or("");
    user.kingdomMarkPattern = info.KingdomMarkPattern;
    user.kingdomMarkPatternColor = info.KingdomMarkPatternColor;
    user.kingdomMarkSymbol = info.KingdomMarkSymbol;
    user.kingdomMarkSymbolColor = info.KingdomMarkSymbolColor;
    user.kingdomMarkBorder = info.KingdomMarkBorder;
    user.kingdomLevel = info.KingdomLevel;
    user.acquiredTrophy = info.AcquiredTrophy;
    user.point = info.Point;
    user.emoticon = info.Emoticon;
    if (battleMode == BattleModeType::Wave)
        for (const MessageProtocol::ReplayWaveInfo& wave : info.Waves)
            user.waves.push_back({wave.WaveNo, wave.CardNos});
    return user;
}

}  // namespace

RecordData KingdomReplayRecord(const MessageProtocol::Response::NewKingdomReplay& replay, uint64_t signedInUserNo) {
    RecordData record(replay.RoomToken.value_or(""), replay.DownloadURL.value_or(""), replay.TableKey.value_or(""));
    record.battleType = static_cast<BattleModeType>(replay.BattleModeType);
    record.winnerTeamColor = static_cast<TeamColor>(replay.WinnerTeamColor);
    record.timestamp = replay.TimeStamp;
    record.battleRule = replay.BattleRule;
    uint64_t firstBlue = 0;
    for (const MessageProtocol::ReplayUserInfo& info : replay.Users) {
        ReplayUserData user = ReplayUser(info, record.battleType);
        if (user.teamColor == TeamColor::NONE) continue;
        if (user.teamColor == TeamColor::Blue && !record.blueUnitOwnerNo) record.blueUnitOwnerNo = user.userNo;
        if (user.teamColor == TeamColor::Red && !record.redUnitOwnerNo) record.redUnitOwnerNo = user.userNo;
        if (user.teamColor == TeamColor::Blue && !firstBlue) firstBlue = user.userNo;
        const uint64_t userNo = user.userNo;
        record.users.Set(userNo, std::move(user));
    }
    record.ownerUserNo = record.users.Contains(signedInUserNo) ? signedInUserNo : firstBlue;
    for (const MessageProtocol::ReplayScore& score : replay.Scores) {
        const auto color = static_cast<TeamColor>(score.TeamColor);
        if (color == TeamColor::Blue) {
            record.alliesTileScore = score.Score;
            record.alliesCastleScore = score.CastleScore;
        } else if (color == TeamColor::Red) {
            record.enemyTileScore = score.Score;
            record.enemyCastleScore = score.CastleScore;
        }
    }
    return record;
}

}  // namespace krov
