/*
 * Builds a battle record from the server's JSON and turns it so that a signed-in player who fought
 * on Red has their own side as Blue. RecordData::FromJson reads the players, scores and file
 * details and picks the owner; ReplayData::SetRecordData then decides on the turn and stores the
 * record. SetBattleData comes after that, because it hands the stored unit owners and the swap
 * flag to the playback data.
 */
#include "replay/records/ReplayData.h"

#include <nlohmann/json.hpp>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/MatchEnums.h"
#include "net/http/core/HTTPResponse.h"
#include "replay/records/ReplayBattleData.h"

namespace krov {

namespace {

// An array member that may be left out or null.
std::vector<HTTPResponse> ArrayWhenThere(const HTTPResponse& json, const char* key) {
    if (json.IsEmpty(key)) return {};
    return json.DecodeArr(key);
}

// A colour other than Blue and Red stays as it is, so a winner of NONE is still NONE after a turn.
TeamColor Opposite(TeamColor color) {
    if (color == TeamColor::Blue) return TeamColor::Red;
    if (color == TeamColor::Red) return TeamColor::Blue;
    return color;
}

}  // namespace

ReplayUserData::ReplayUserData(const HTTPResponse& json, BattleModeType battleMode) {
    userNo = json.DecodeUInt64("userNo");
    nick = json.DecodeStr("nick").value_or("");
    level = json.DecodeInt("level");
    tier = json.DecodeInt("tier");
    location = json.DecodeInt("location");
    winCardLevel = json.DecodeInt("winCardLevel");
    winCardPoint = json.DecodeInt("winCardPoint");
    for (const HTTPResponse& card : ArrayWhenThere(json, "cards"))
        cards.emplace_back(card);
    for (const HTTPResponse& slot : ArrayWhenThere(json, "cardSlots"))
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
    // Waves are read in Wave mode alone, which is why FromJson must decode battleType before the
    // users.
    if (battleMode == BattleModeType::Wave)
        for (const HTTPResponse& wave : ArrayWhenThere(json, "waves")) {
            Wave entry{wave.DecodeInt("waveNo"), {}};
            for (const HTTPResponse& cardNo : ArrayWhenThere(wave, "cardNos")) entry.cardNos.push_back(cardNo.DecodeUInt64());
            waves.push_back(std::move(entry));
        }
    point = json.DecodeInt("point");
    additionalTrophy = json.DecodeInt("additionalTrophy");
    emoticon = json.DecodeInt("emoticon");
}

RecordData RecordData::FromJson(const HTTPResponse& json, uint64_t signedInUserNo) {
    RecordData record;
    record.battleType = static_cast<BattleModeType>(json.DecodeInt("battleType"));
    record.winnerTeamColor = static_cast<TeamColor>(json.DecodeInt("winnerTeamColor"));
    uint64_t firstBlue = 0;
    for (const HTTPResponse& element : ArrayWhenThere(json, "users")) {
        ReplayUserData user(element, record.battleType);
        // A user without a side is left out altogether and can become neither the owner nor a unit
        // owner.
        if (user.teamColor == TeamColor::NONE) continue;
        // The first user listed on each side owns its units: with Blue 7, Red 9 and Blue 8 the
        // owners are 7 and 9.
        if (user.teamColor == TeamColor::Blue && !record.blueUnitOwnerNo) record.blueUnitOwnerNo = user.userNo;
        if (user.teamColor == TeamColor::Red && !record.redUnitOwnerNo) record.redUnitOwnerNo = user.userNo;
        if (user.teamColor == TeamColor::Blue && !firstBlue) firstBlue = user.userNo;
        const uint64_t userNo = user.userNo;
        record.users.Set(userNo, std::move(user));
    }
    // A viewer who did not fight gets the first Blue user as owner, or 0 when no Blue user is
    // listed.
    record.ownerUserNo = record.users.Contains(signedInUserNo) ? signedInUserNo : firstBlue;
    for (const HTTPResponse& score : ArrayWhenThere(json, "scores")) {
        const auto color = static_cast<TeamColor>(score.DecodeInt("teamColor"));
        // Allies means Blue at this point, whoever is signed in; SetRecordData swaps the scores
        // afterwards if the sides turn.
        if (color == TeamColor::Blue) {
            record.alliesTileScore = score.DecodeInt("score");
            record.alliesCastleScore = score.DecodeInt("castleScore");
        } else if (color == TeamColor::Red) {
            record.enemyTileScore = score.DecodeInt("score");
            record.enemyCastleScore = score.DecodeInt("castleScore");
        }
    }
    record.timestamp = json.DecodeInt64("timestamp");
    record.battleRule = json.DecodeInt("battleRule");
    record.downloadURL = json.DecodeStr("downloadURL").value_or("");
    record.roomToken = json.DecodeStr("roomToken").value_or("");
    record.tableKey = json.DecodeStr("tableKey").value_or("");
    record.expireTime = json.DecodeInt64("expireTime");
    return record;
}

// Expects a record with its sides as FromJson left them. One already turned has its owner on Blue,
// so a second pass would clear _isTeamSwap and the battle data would be built without the swap.
void ReplayData::SetRecordData(RecordData record, uint64_t signedInUserNo) {
    const ReplayUserData* owner = record.users.Find(record.ownerUserNo);
    // Settled before the loop below changes the owner's own colour to Blue. A viewer who did not
    // fight gets no turn, even when the record has an owner.
    _isTeamSwap = owner && record.ownerUserNo == signedInUserNo && owner->teamColor == TeamColor::Red;
    if (_isTeamSwap) {
        // The fields that depend on a side turn together: a Red win with tile scores 3 to 5
        // becomes a Blue win with 5 to 3.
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
    // These owners have been turned along with the record, while replayBattle is passed on as
    // recorded, so the flag has to go with it.
    const std::map<TeamColor, uint64_t> placementUnitsUserList{{TeamColor::Blue, _recordData.blueUnitOwnerNo},
                                                               {TeamColor::Red, _recordData.redUnitOwnerNo}};
    _battleData = std::make_shared<const ReplayBattleData>(replayBattle, placementUnitsUserList, _isTeamSwap);
}

void ReplayData::SetBattleData(std::shared_ptr<const ReplayBattleData> battleData) {
    // Battle data offered before a record is set is dropped without a word.
    if (_hasRecordData) _battleData = std::move(battleData);
}

}  // namespace krov
