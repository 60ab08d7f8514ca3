/*
 * Turns a kingdom-room replay message into a RecordData, with absent strings becoming empty ones.
 */
#include "net/socket/KingdomReplayRecord.h"

#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"

#include <utility>
#include <vector>

namespace krov {

RecordData KingdomReplayRecord(const MessageProtocol::Response::NewKingdomReplay& replay, uint64_t signedInUserNo) {
    RecordData record(replay.RoomToken.value_or(""), replay.DownloadURL.value_or(""), replay.TableKey.value_or(""));
    // The cast checks nothing: a number that BattleModeType does not name is kept as it came.
    record.battleMode = static_cast<BattleModeType>(replay.BattleModeType);
    record.winnerTeamColor = static_cast<TeamColor>(replay.WinnerTeamColor);
    std::vector<RecordData::Score> scores;
    for (const MessageProtocol::ReplayScore& score : replay.Scores)
        scores.push_back({static_cast<TeamColor>(score.TeamColor), score.Score, score.CastleScore});
    record.SetTileScoreAndCampDestroyCount(scores);
    std::vector<ReplayUserData> users;
    // The record's battleMode must be set before this loop, because each participant is built with
    // it.
    for (const MessageProtocol::ReplayUserInfo& info : replay.Users) users.emplace_back(info, record.battleMode);
    record.SetUserList(std::move(users), signedInUserNo);
    record.recordTime = replay.TimeStamp;
    record.battleRuleTableNo = replay.BattleRule;
    return record;
}

}  // namespace krov
