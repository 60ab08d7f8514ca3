#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/OrderedMap.h"
#include "state/records/replay/ReplayCardRecords.h"

namespace MessageProtocol {
struct ReplayUserInfo;
}  // namespace MessageProtocol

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
    // Wave number to the card numbers placed in that wave.
    using WaveInfoList = std::map<int, std::vector<uint64_t>>;

    ReplayUserData() = default;
    // Waves are read for wave battles only; cards and slots when present and not null.
    ReplayUserData(const HTTPResponse& resData, BattleModeType battleMode);
    ReplayUserData(const Replay::ReplayUser& user, BattleModeType battleMode);
    // The message server's participant carries no hot-time trophies.
    ReplayUserData(const MessageProtocol::ReplayUserInfo& user, BattleModeType battleMode);

    uint64_t userNo = 0;
    std::string nick;
    int level = 0;
    int tier = 0;
    int location = 0;
    int winCardLevel = 0;
    int winCardPoint = 0;
    std::vector<ReplayCardData> cardList;
    std::vector<ReplayCardSlotData> cardSlotList;
    TeamColor teamColor{};
    uint64_t kingdomNo = 0;
    std::string kingdomName;
    int kingdomMarkPattern = 0;
    int kingdomMarkPatternColor = 0;
    int kingdomMarkSymbol = 0;
    int kingdomMarkSymbolColor = 0;
    int kingdomMarkBorder = 0;
    int kingdomLv = 0;
    int acquiredTrophy = 0;
    // Present in wave battles only.
    std::optional<WaveInfoList> waveInfoList;
    int point = 0;
    int additionalTrophy = 0;
    int usingEmoticonTableNo = 0;

    // Blue becomes red and red blue; no colour stays none.
    void SetTeamSwap();
    // The first wave, in wave order, whose cards hold `cardNo`; 0 when none does.
    int GetCardWaveNo(uint64_t cardNo) const;
};

// A recorded battle as the replay lists name it. The side scores are kept
// as the allied (blue) and the enemy (red) side's.
struct RecordData {
    RecordData() = default;
    RecordData(std::string roomToken, std::string downloadURL, std::string tableKey)
        : roomToken(std::move(roomToken)), downloadURL(std::move(downloadURL)), tableKey(std::move(tableKey)) {}
    // A JSON battle record and the replay protocol's record message; the
    // message server's kingdom replay push is read where that message is
    // (KingdomReplayRecord). The owner is found with the signed-in user's number.
    RecordData(const HTTPResponse& resData, uint64_t signedInUserNo);
    RecordData(const Replay::ReplayRecord& record, uint64_t signedInUserNo);

    std::string roomToken;    // names the battle and its local replay file
    std::string downloadURL;  // where the replay file is served
    std::string tableKey;     // the data-table set the battle ran with
    BattleModeType battleMode{};
    TeamColor winnerTeamColor{};
    OrderedMap<uint64_t, ReplayUserData> userList;  // participants by user number; none of colour 0
    uint64_t ownerUserNo = 0;                       // the signed-in user when present, else the first blue user
    // The owner of each colour's pre-placed units: its first participant.
    std::map<TeamColor, uint64_t> placementUnitsUserList;
    int alliesTileScore = 0;
    int alliesCampDestroyCount = 0;
    int enemiesTileScore = 0;
    int enemiesCampDestroyCount = 0;
    int64_t recordTime = 0;
    int battleRuleTableNo = 0;
    int64_t expireTime = -1;

    // The owner of a colour's pre-placed units, 0 when the colour has none.
    uint64_t PlacementUnitsUserNo(TeamColor color) const;
    // Whether the lobby server time has reached the expiry; a record whose
    // expiry is below 1 never expires.
    bool IsExpire() const;
    // Turns the record round: winner, scores, participants' colours and
    // the owners of the pre-placed units change sides.
    void SetTeamSwap();

    struct Score {
        TeamColor color;
        int score;
        int castleScore;
    };
    // Lists the participants (none of colour 0) and finds the owner.
    void SetUserList(std::vector<ReplayUserData> users, uint64_t signedInUserNo);
    // A later score of a colour replaces an earlier one; other colours are left out.
    void SetTileScoreAndCampDestroyCount(const std::vector<Score>& scores);
};

// One replay: its record and, once its file was loaded, its playback data.
class ReplayData {
public:
    ReplayData() = default;
    explicit ReplayData(RecordData recordData) : _recordData(std::move(recordData)), _hasRecordData(true) {}
    const RecordData& recordData() const { return _recordData; }
    // Keeps the record, turned so that the signed-in owner plays blue.
    void SetRecordData(RecordData recordData, uint64_t signedInUserNo);
    // Whether the record's owner is the signed-in user and sits on red.
    void CheckTeamSwap(uint64_t signedInUserNo);
    // Builds the playback data from the decoded file, turned the way the
    // record was; ignored while the replay has no record.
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
