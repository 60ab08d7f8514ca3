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

// The kingdom replay push is nested in the message envelope, so it cannot be declared ahead.
#include "wire/protocol/MessageProtocol.h"

namespace Replay {
struct ReplayBattle;
struct ReplayCard;
struct ReplayCardSlot;
struct ReplayRecord;
struct ReplayScore;
struct ReplayUser;
}  // namespace Replay

namespace krov {

enum class BattleModeType : int;
enum class TeamColor : int;

class HTTPResponse;
class ReplyArray;
class ReplayBattleData;

// One participant of a recorded battle.
class ReplayUserData {
public:
    // Wave number to the card numbers placed in that wave.
    using WaveInfoList = std::map<int, std::vector<uint64_t>>;

    ReplayUserData() = default;
    // Waves are read for wave battles only; cards and slots when present and not null.
    ReplayUserData(const HTTPResponse& resData, BattleModeType battleMode);
    ReplayUserData(const Replay::ReplayUser& user, BattleModeType battleMode);
    // The message server's participant carries no hot-time trophies.
    ReplayUserData(const MessageProtocol::ReplayUserInfo& user, BattleModeType battleMode);

    uint64_t userNo() const { return _userNo; }
    const std::string& nick() const { return _nick; }
    int level() const { return _level; }
    int location() const { return _location; }
    int tier() const { return _tier; }
    int winCardLevel() const { return _winCardLevel; }
    int winCardPoint() const { return _winCardPoint; }
    int point() const { return _point; }
    const std::vector<ReplayCardData>& cardList() const { return _cardList; }
    const std::vector<ReplayCardSlotData>& cardSlotList() const { return _cardSlotList; }
    // Present in wave battles only.
    const std::optional<WaveInfoList>& waveInfoList() const { return _waveInfoList; }
    TeamColor teamColor() const { return _teamColor; }
    uint64_t kingdomNo() const { return _kingdomNo; }
    const std::string& kingdomName() const { return _kingdomName; }
    int kingdomMarkPattern() const { return _kingdomMarkPattern; }
    int kingdomMarkPatternColor() const { return _kingdomMarkPatternColor; }
    int kingdomMarkSymbol() const { return _kingdomMarkSymbol; }
    int kingdomMarkSymbolColor() const { return _kingdomMarkSymbolColor; }
    int kingdomMarkBorder() const { return _kingdomMarkBorder; }
    int kingdomLv() const { return _kingdomLv; }
    int acquiredTrophy() const { return _acquiredTrophy; }
    int AdditionalTrophy() const { return _additionalTrophy; }
    int usingEmoticonTableNo() const { return _usingEmoticonTableNo; }

    // One card or costume slot per element, in order.
    void MakeCardData(const std::vector<Replay::ReplayCard>& list);
    void MakeCardData(const std::vector<MessageProtocol::Card>& list);
    void MakeCardData(const ReplyArray& list);
    void MakeCardSlotList(const std::vector<Replay::ReplayCardSlot>& list);
    void MakeCardSlotList(const std::vector<MessageProtocol::CardSlot>& list);
    void MakeCardSlotList(const ReplyArray& list);

    // Blue becomes red and red blue; no colour stays none.
    void SetTeamSwap();
    // The first wave, in wave order, whose cards hold `cardNo`; 0 when none does.
    int GetCardWaveNo(uint64_t cardNo) const;

private:
    template <class ProtocolUser>
    void ReadProtocolUser(const ProtocolUser& user, BattleModeType battleMode);

    uint64_t _userNo = 0;
    std::string _nick;
    int _level = 0;
    int _location = 0;
    int _tier = 0;
    int _winCardLevel = 0;
    int _winCardPoint = 0;
    int _point = 0;
    std::vector<ReplayCardData> _cardList;
    std::vector<ReplayCardSlotData> _cardSlotList;
    std::optional<WaveInfoList> _waveInfoList;
    TeamColor _teamColor{};
    uint64_t _kingdomNo = 0;
    std::string _kingdomName;
    int _kingdomMarkPattern = 0;
    int _kingdomMarkPatternColor = 0;
    int _kingdomMarkSymbol = 0;
    int _kingdomMarkSymbolColor = 0;
    int _kingdomMarkBorder = 0;
    int _kingdomLv = 0;
    int _acquiredTrophy = 0;
    int _additionalTrophy = 0;
    int _usingEmoticonTableNo = 0;
};

// A recorded battle as the replay lists name it, from the owner's point of
// view: the side scores are kept as the allied (blue) and the enemy (red)
// side's. The owner is the signed-in user (the account link) when among the
// participants, else the first blue one.
class RecordData {
public:
    // A battle has two to four participants; a record listing more is
    // refused where it is read, as its playback would walk them all on every step.
    static constexpr std::size_t kMaxParticipants = 8;
    // Why a record listing `count` participants is refused; empty when it is not.
    static std::string ParticipantsFault(std::size_t count);

    RecordData() = default;
    // One JSON battle record of the game server's replay list.
    explicit RecordData(const HTTPResponse& resData);
    // The message server's kingdom replay push, which never expires.
    explicit RecordData(const MessageProtocol::Response::NewKingdomReplay& replay);
    explicit RecordData(const Replay::ReplayRecord& record);

    uint64_t ownerUserNo() const { return _ownerUserNo; }
    TeamColor winnerTeamColor() const { return _winnerTeamColor; }
    int alliesCampDestroyCount() const { return _alliesCampDestroyCount; }
    int enemiesCampDestroyCount() const { return _enemiesCampDestroyCount; }
    int alliesTileScore() const { return _alliesTileScore; }
    int enemiesTileScore() const { return _enemiesTileScore; }
    // Participants by user number, in arrival order; none of colour 0.
    const OrderedMap<uint64_t, ReplayUserData>& userList() const { return _userList; }
    // The owner of each colour's pre-placed units: its first participant.
    const std::map<TeamColor, uint64_t>& placementUnitsUserList() const { return _placementUnitsUserList; }
    BattleModeType battleMode() const { return _battleMode; }
    int64_t recordTime() const { return _recordTime; }
    int battleRuleTableNo() const { return _battleRuleTableNo; }
    const std::string& downloadURL() const { return _downloadURL; }  // where the replay file is served
    const std::string& roomToken() const { return _roomToken; }      // names the battle and its local replay file
    const std::string& tableKey() const { return _tablekey; }        // the data-table set the battle ran with
    int64_t expireTime() const { return _expireTime; }

    // The owner of a colour's pre-placed units, 0 when the colour has none.
    uint64_t PlacementUnitsUserNo(TeamColor color) const;
    // Whether the lobby server time has reached the expiry; a record whose
    // expiry is below 1 never expires.
    bool IsExpire() const;
    // Turns the record round: winner, scores, participants' colours and
    // the owners of the pre-placed units change sides.
    void SetTeamSwap();

    // Lists the participants (none of colour 0) and finds the owner.
    void SetUserList(const std::vector<Replay::ReplayUser>& users, BattleModeType battleMode);
    void SetUserList(const std::vector<MessageProtocol::ReplayUserInfo>& users, BattleModeType battleMode);
    void SetUserList(const ReplyArray& users, BattleModeType battleMode);
    // A later score of a colour replaces an earlier one; other colours are left out.
    void SetTileScoreAndCampDestroyCount(const std::vector<Replay::ReplayScore>& scores);
    void SetTileScoreAndCampDestroyCount(const std::vector<MessageProtocol::ReplayScore>& scores);
    void SetTileScoreAndCampDestroyCount(const ReplyArray& scores);

private:
    template <class ProtocolUser>
    void SetProtocolUserList(const std::vector<ProtocolUser>& users, BattleModeType battleMode);
    void ClearUserList();
    void AddUser(ReplayUserData user, uint64_t signedInUserNo, bool& hasOwner);
    void SetScore(TeamColor color, int score, int castleScore);

    uint64_t _ownerUserNo = 0;
    TeamColor _winnerTeamColor{};
    int _alliesCampDestroyCount = 0;
    int _enemiesCampDestroyCount = 0;
    int _alliesTileScore = 0;
    int _enemiesTileScore = 0;
    OrderedMap<uint64_t, ReplayUserData> _userList;
    std::map<TeamColor, uint64_t> _placementUnitsUserList;
    BattleModeType _battleMode{};
    int64_t _recordTime = 0;
    int _battleRuleTableNo = 0;
    std::string _downloadURL;
    std::string _roomToken;
    std::string _tablekey;
    int64_t _expireTime = -1;
};

// One replay: its record and, once its file was loaded, its playback data.
class ReplayData {
public:
    ReplayData() = default;
    const RecordData& recordData() const { return _recordData; }
    // Keeps the record, turned so that the signed-in owner plays blue.
    void SetRecordData(RecordData recordData);
    // Whether the record's owner is the signed-in user and sits on red.
    void CheckTeamSwap();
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
