#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/OrderedMap.h"
#include "state/records/replay/ReplayCardRecords.h"

namespace Replay {
struct ReplayBattle;
struct ReplayRecord;
struct ReplayUser;
}  // namespace Replay

namespace krov {

enum class BattleModeType : int;
enum class TeamColor : int;

class HTTPResponse;
class ReplayBattleData;

// One participant of a recorded battle.
struct ReplayUserData {
    struct Wave {
        int waveNo = 0;
        std::vector<uint64_t> cardNos;
    };

    ReplayUserData() = default;
    // Waves are read for wave battles only; cards and slots when present and not null.
    ReplayUserData(const HTTPResponse& resData, BattleModeType battleMode);
    ReplayUserData(const Replay::ReplayUser& user, BattleModeType battleMode);

    uint64_t userNo = 0;
    std::string nick;
    int level = 0;
    int tier = 0;
    int location = 0;
    int winCardLevel = 0;
    int winCardPoint = 0;
    std::vector<ReplayCardData> cards;
    std::vector<ReplayCardSlotData> cardSlots;
    TeamColor teamColor{};
    uint64_t kingdomNo = 0;
    std::string kingdomName;
    int kingdomMarkPattern = 0;
    int kingdomMarkPatternColor = 0;
    int kingdomMarkSymbol = 0;
    int kingdomMarkSymbolColor = 0;
    int kingdomMarkBorder = 0;
    int kingdomLevel = 0;
    int acquiredTrophy = 0;
    std::vector<Wave> waves;
    int point = 0;
    int additionalTrophy = 0;
    int emoticon = 0;

    // The first wave whose cards hold `cardNo`; 0 when none does.
    int GetCardWaveNo(uint64_t cardNo) const;
};

// A recorded battle as the replay lists name it. The side scores are kept
// as the allied (blue) and the enemy (red) side's.
struct RecordData {
    RecordData() = default;
    RecordData(std::string roomToken, std::string downloadURL, std::string tableKey)
        : roomToken(std::move(roomToken)), downloadURL(std::move(downloadURL)), tableKey(std::move(tableKey)) {}

    std::string roomToken;    // names the battle and its local replay file
    std::string downloadURL;  // where the replay file is served
    std::string tableKey;     // the data-table set the battle ran with
    BattleModeType battleType{};
    TeamColor winnerTeamColor{};
    OrderedMap<uint64_t, ReplayUserData> users;  // participants by user number; none of colour 0
    uint64_t ownerUserNo = 0;                    // the signed-in user when present, else the first blue user
    uint64_t blueUnitOwnerNo = 0;                // owners of each colour's pre-placed units
    uint64_t redUnitOwnerNo = 0;
    int alliesTileScore = 0;
    int alliesCastleScore = 0;
    int enemyTileScore = 0;
    int enemyCastleScore = 0;
    int64_t timestamp = 0;
    int battleRule = 0;
    int64_t expireTime = -1;

    // Whether the lobby server time has reached the expiry; a record whose
    // expiry is below 1 never expires.
    bool IsExpire() const;

    // The record of one JSON battle record; the owner is found with the
    // signed-in user's number.
    static RecordData FromJson(const HTTPResponse& resData, uint64_t signedInUserNo);
    // The same from the replay protocol's record message.
    static RecordData FromReplayRecord(const Replay::ReplayRecord& record, uint64_t signedInUserNo);

private:
    // Lists a participant; one of colour 0 is left out.
    void AddUser(ReplayUserData user);
    void SetScore(TeamColor color, int score, int castleScore);
    // The signed-in user when a participant, else the first blue one.
    void SetOwner(uint64_t signedInUserNo);
};

// One replay: its record and, once its file was loaded, its playback data.
class ReplayData {
public:
    ReplayData() = default;
    explicit ReplayData(RecordData recordData) : _recordData(std::move(recordData)), _hasRecordData(true) {}
    const RecordData& recordData() const { return _recordData; }
    // Keeps the record, turned so that the signed-in owner plays blue.
    void SetRecordData(RecordData recordData, uint64_t signedInUserNo);
    // Builds the playback data from the decoded file, turned the way the record was.
    void SetBattleData(const Replay::ReplayBattle& replayBattle);
    // Attaches ready playback data; ignored while the replay has no record.
    void SetBattleData(std::shared_ptr<const ReplayBattleData> battleData);

    bool hasBattleData() const { return _battleData != nullptr; }
    const std::shared_ptr<const ReplayBattleData>& battleData() const { return _battleData; }
    bool isTeamSwap() const { return _isTeamSwap; }

private:
    RecordData _recordData;
    bool _hasRecordData = false;
    bool _isTeamSwap = false;  // the sides were exchanged so that the owner plays blue
    std::shared_ptr<const ReplayBattleData> _battleData;
};

}  // namespace krov
