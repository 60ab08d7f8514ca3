/*
 * Turns participants and battle records from the replay file, the message server or JSON replies
 * into one in-memory form, then orients a replay so that a signed-in owner plays blue. Each record
 * constructor casts the battle mode first, because reading the participants depends on it. Adding
 * participants also settles the owner and the holder of each colour's pre-placed units. That owner
 * decides whether the replay is turned, and the turn changes scores, winner, colours and unit
 * holders together. The record has to be set before the playback data, which is built from the
 * turned unit holders and the turn flag.
 */
#include "state/records/replay/ReplayData.h"

#include <algorithm>

#include "framework/PlatformGameHooks.h"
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

// A value that is neither blue nor red comes back unchanged, so a winner colour naming no side
// survives a turn, and applying this twice gives the starting colour.
TeamColor Opposite(TeamColor color) {
    if (color == TeamColor::Blue) return TeamColor::Red;
    if (color == TeamColor::Red) return TeamColor::Blue;
    return color;
}

// One record per element, in order, whichever form the elements come in.
template <class Record, class List>
std::vector<Record> ListOf(const List& list) {
    std::vector<Record> records;
    // emplace_back constructs the record directly from the element, which is what lets the
    // explicit one-argument constructors of the card and slot records be used here.
    for (const auto& element : list) records.emplace_back(element);
    return records;
}

}  // namespace

// The replay protocol and the message server name a participant's fields alike.
template <class ProtocolUser>
void ReplayUserData::ReadProtocolUser(const ProtocolUser& user, BattleModeType battleMode) {
    // Additional trophies are the one participant value left out, since the message server's type
    // does not supply them; the constructor for the replay protocol adds them after this call.
    _userNo = user.UserNo;
    _nick = user.Nick.value_or("");
    _level = user.Level;
    _location = user.Location;
    _tier = user.Tier;
    _winCardLevel = user.WinCardLevel;
    _winCardPoint = user.WinCardPoint;
    // The element type of the list selects the overload, so the same line serves both protocols.
    MakeCardData(user.Cards);
    MakeCardSlotList(user.CardSlots);
    _teamColor = static_cast<TeamColor>(user.TeamColor);
    _kingdomNo = user.KingdomNo;
    _kingdomName = user.KingdomName.value_or("");
    _kingdomMarkPattern = user.KingdomMarkPattern;
    _kingdomMarkPatternColor = user.KingdomMarkPatternColor;
    _kingdomMarkSymbol = user.KingdomMarkSymbol;
    _kingdomMarkSymbolColor = user.KingdomMarkSymbolColor;
    _kingdomMarkBorder = user.KingdomMarkBorder;
    _kingdomLv = user.KingdomLevel;
    _acquiredTrophy = user.AcquiredTrophy;
    if (battleMode == BattleModeType::Wave) {
        // The optional is engaged before the loop, so a wave battle without waves holds an empty
        // map, while other modes hold no map at all. A wave number listed twice keeps the cards of
        // its last entry.
        auto& waves = _waveInfoList.emplace();
        for (const auto& wave : user.Waves) waves[wave.WaveNo] = wave.CardNos;
    }
    _point = user.Point;
    _usingEmoticonTableNo = user.Emoticon;
}

ReplayUserData::ReplayUserData(const Replay::ReplayUser& user, BattleModeType battleMode) {
    ReadProtocolUser(user, battleMode);
    _additionalTrophy = user.AdditionalTrophy;
}

ReplayUserData::ReplayUserData(const MessageProtocol::ReplayUserInfo& user, BattleModeType battleMode) {
    ReadProtocolUser(user, battleMode);
}

ReplayUserData::ReplayUserData(const HTTPResponse& json, BattleModeType battleMode) {
    _userNo = json.DecodeUInt64("userNo");
    _nick = json.DecodeStr("nick").value_or("");
    _level = json.DecodeInt("level");
    _location = json.DecodeInt("location");
    _tier = json.DecodeInt("tier");
    _winCardLevel = json.DecodeInt("winCardLevel");
    _winCardPoint = json.DecodeInt("winCardPoint");
    // An absent or null list skips the call and leaves the member as the empty vector it was
    // initialised to.
    if (!json.IsEmpty("cards")) MakeCardData(json.DecodeArr("cards"));
    if (!json.IsEmpty("cardSlots")) MakeCardSlotList(json.DecodeArr("cardSlots"));
    _teamColor = static_cast<TeamColor>(json.DecodeInt("teamColor"));
    _kingdomNo = json.DecodeUInt64("kingdomNo");
    _kingdomName = json.DecodeStr("kingdomName").value_or("");
    _kingdomMarkPattern = json.DecodeInt("kingdomMarkPattern");
    _kingdomMarkPatternColor = json.DecodeInt("kingdomMarkPatternColor");
    _kingdomMarkSymbol = json.DecodeInt("kingdomMarkSymbol");
    _kingdomMarkSymbolColor = json.DecodeInt("kingdomMarkSymbolColor");
    _kingdomMarkBorder = json.DecodeInt("kingdomMarkBorder");
    _kingdomLv = json.DecodeInt("kingdomLevel");
    _acquiredTrophy = json.DecodeInt("acquiredTrophy");
    if (battleMode == BattleModeType::Wave) {
        auto& waves = _waveInfoList.emplace();
        for (const HTTPResponse& wave : ArrayOrEmpty(json, "waves")) {
            // Indexing creates the wave's entry even when it has no card numbers, so an empty wave
            // still appears in the map. Entries that share a wave number add their cards to the
            // same vector.
            std::vector<uint64_t>& cardNos = waves[wave.DecodeInt("waveNo")];
            // The array elements are bare numbers, not objects, hence the decode without a key.
            for (const HTTPResponse& cardNo : ArrayOrEmpty(wave, "cardNos")) cardNos.push_back(cardNo.DecodeUInt64());
        }
    }
    _point = json.DecodeInt("point");
    _additionalTrophy = json.DecodeInt("additionalTrophy");
    _usingEmoticonTableNo = json.DecodeInt("emoticon");
}

void ReplayUserData::MakeCardData(const std::vector<Replay::ReplayCard>& list) { _cardList = ListOf<ReplayCardData>(list); }
void ReplayUserData::MakeCardData(const std::vector<MessageProtocol::Card>& list) { _cardList = ListOf<ReplayCardData>(list); }
void ReplayUserData::MakeCardData(const ReplyArray& list) { _cardList = ListOf<ReplayCardData>(list); }

void ReplayUserData::MakeCardSlotList(const std::vector<Replay::ReplayCardSlot>& list) {
    _cardSlotList = ListOf<ReplayCardSlotData>(list);
}
void ReplayUserData::MakeCardSlotList(const std::vector<MessageProtocol::CardSlot>& list) {
    _cardSlotList = ListOf<ReplayCardSlotData>(list);
}
void ReplayUserData::MakeCardSlotList(const ReplyArray& list) { _cardSlotList = ListOf<ReplayCardSlotData>(list); }

void ReplayUserData::SetTeamSwap() { _teamColor = Opposite(_teamColor); }

int ReplayUserData::GetCardWaveNo(uint64_t cardNo) const {
    // 0 is also the answer outside wave battles. With waves 1 = {10, 11} and 2 = {11, 12}, card 11
    // gives 1 because the map runs in ascending wave order, card 12 gives 2 and card 13 gives 0.
    if (!_waveInfoList) return 0;
    for (const auto& [waveNo, cardNos] : *_waveInfoList)
        if (std::find(cardNos.begin(), cardNos.end(), cardNo) != cardNos.end()) return waveNo;
    return 0;
}

// Users, unit holders and owner are derived from the same list, so they are reset together before
// a new list is read; otherwise an owner from the previous list could remain. Scores are kept,
// which lets callers set them before or after the users.
void RecordData::ClearUserList() {
    _userList = {};
    _placementUnitsUserList.clear();
    _ownerUserNo = 0;
}

void RecordData::AddUser(ReplayUserData user, uint64_t signedInUserNo, bool& hasOwner) {
    // Number and colour are copied out first because the user is moved into the list before they
    // are used.
    const uint64_t userNo = user.userNo();
    const TeamColor color = user.teamColor();
    _userList.Set(userNo, std::move(user));
    // try_emplace leaves an existing entry alone, so the first participant of a colour keeps that
    // colour's units when teammates follow.
    _placementUnitsUserList.try_emplace(color, userNo);
    // The signed-in user owns the record whatever its number: an offline
    // player is user 0, which must not let a later blue one take over. A blue
    // participant numbered 0 who is not the signed-in user leaves the owner
    // unchosen, as 0 means no owner.
    if (userNo == signedInUserNo) {
        // This replaces a blue participant chosen earlier. With user 7 on blue, then user 9 on
        // red, and 9 signed in, the owner is first 7 and then 9; a blue user 12 after that changes
        // nothing because hasOwner is set.
        _ownerUserNo = userNo;
        hasOwner = true;
    } else if (color == TeamColor::Blue && !hasOwner) {
        _ownerUserNo = userNo;
        hasOwner = userNo != 0;
    }
}

// The protocol forms skip a participant without colour before building it.
template <class ProtocolUser>
void RecordData::SetProtocolUserList(const std::vector<ProtocolUser>& users, BattleModeType battleMode) {
    ClearUserList();
    // Read once before the loop, so every participant is compared with the same number.
    const uint64_t signedInUserNo = PlatformGame::UserNo();
    bool hasOwner = false;
    for (const ProtocolUser& user : users)
        if (static_cast<TeamColor>(user.TeamColor) != TeamColor::NONE)
            AddUser(ReplayUserData(user, battleMode), signedInUserNo, hasOwner);
}

void RecordData::SetUserList(const std::vector<Replay::ReplayUser>& users, BattleModeType battleMode) {
    SetProtocolUserList(users, battleMode);
}

void RecordData::SetUserList(const std::vector<MessageProtocol::ReplayUserInfo>& users, BattleModeType battleMode) {
    SetProtocolUserList(users, battleMode);
}

void RecordData::SetUserList(const ReplyArray& users, BattleModeType battleMode) {
    ClearUserList();
    const uint64_t signedInUserNo = PlatformGame::UserNo();
    bool hasOwner = false;
    for (const HTTPResponse& element : users) {
        // Here the colour is read from the built participant, so an element without colour is
        // decoded and then dropped.
        ReplayUserData user(element, battleMode);
        if (user.teamColor() != TeamColor::NONE) AddUser(std::move(user), signedInUserNo, hasOwner);
    }
}

void RecordData::SetScore(TeamColor color, int score, int castleScore) {
    // Blue is stored as the allied side at this stage even if the owner sits on red; SetTeamSwap
    // exchanges the sides later.
    if (color == TeamColor::Blue) {
        _alliesTileScore = score;
        _alliesCampDestroyCount = castleScore;
    } else if (color == TeamColor::Red) {
        _enemiesTileScore = score;
        _enemiesCampDestroyCount = castleScore;
    }
}

void RecordData::SetTileScoreAndCampDestroyCount(const std::vector<Replay::ReplayScore>& scores) {
    for (const auto& entry : scores) SetScore(static_cast<TeamColor>(entry.TeamColor), entry.Score, entry.CastleScore);
}

void RecordData::SetTileScoreAndCampDestroyCount(const std::vector<MessageProtocol::ReplayScore>& scores) {
    for (const auto& entry : scores) SetScore(static_cast<TeamColor>(entry.TeamColor), entry.Score, entry.CastleScore);
}

void RecordData::SetTileScoreAndCampDestroyCount(const ReplyArray& scores) {
    for (const HTTPResponse& entry : scores)
        SetScore(static_cast<TeamColor>(entry.DecodeInt("teamColor")), entry.DecodeInt("score"),
                 entry.DecodeInt("castleScore"));
}

uint64_t RecordData::PlacementUnitsUserNo(TeamColor color) const {
    const auto found = _placementUnitsUserList.find(color);
    // 0 can also be the number of a real participant, the offline player, so the result alone does
    // not tell that case from a colour without participants.
    return found == _placementUnitsUserList.end() ? 0 : found->second;
}

std::string RecordData::ParticipantsFault(std::size_t count) {
    // A count of 8 gives an empty text, while 9 gives "9 participants, more than the 8 a battle
    // record may list". This just words the reason; refusing the record is up to the caller.
    if (count <= kMaxParticipants) return {};
    return std::to_string(count) + " participants, more than the " + std::to_string(kMaxParticipants) +
           " a battle record may list";
}

RecordData::RecordData(const HTTPResponse& json) {
    // The mode must be known before the users are read, as it decides whether their waves are
    // decoded.
    _battleMode = static_cast<BattleModeType>(json.DecodeInt("battleType"));
    _winnerTeamColor = static_cast<TeamColor>(json.DecodeInt("winnerTeamColor"));
    if (!json.IsEmpty("users")) SetUserList(json.DecodeArr("users"), _battleMode);
    if (!json.IsEmpty("scores")) SetTileScoreAndCampDestroyCount(json.DecodeArr("scores"));
    _recordTime = json.DecodeInt64("timestamp");
    _battleRuleTableNo = json.DecodeInt("battleRule");
    _downloadURL = json.DecodeStr("downloadURL").value_or("");
    _roomToken = json.DecodeStr("roomToken").value_or("");
    _tablekey = json.DecodeStr("tableKey").value_or("");
    _expireTime = json.DecodeInt64("expireTime");
}

// The expiry is not assigned and keeps its initial -1, which IsExpire treats as no expiry.
RecordData::RecordData(const MessageProtocol::Response::NewKingdomReplay& replay) {
    _battleMode = static_cast<BattleModeType>(replay.BattleModeType);
    _winnerTeamColor = static_cast<TeamColor>(replay.WinnerTeamColor);
    SetTileScoreAndCampDestroyCount(replay.Scores);
    SetUserList(replay.Users, _battleMode);
    _recordTime = replay.TimeStamp;
    _battleRuleTableNo = replay.BattleRule;
    _downloadURL = replay.DownloadURL.value_or("");
    _roomToken = replay.RoomToken.value_or("");
    _tablekey = replay.TableKey.value_or("");
}

RecordData::RecordData(const Replay::ReplayRecord& message) {
    _battleMode = static_cast<BattleModeType>(message.BattleType);
    _winnerTeamColor = static_cast<TeamColor>(message.WinnerTeamColor);
    SetTileScoreAndCampDestroyCount(message.Scores);
    SetUserList(message.Users, _battleMode);
    _recordTime = message.Timestamp;
    _battleRuleTableNo = message.BattleRule;
    _downloadURL = message.DownloadURL.value_or("");
    _roomToken = message.RoomToken.value_or("");
    _tablekey = message.TableKey.value_or("");
    _expireTime = message.ExpireTime;
}

// Every part has to turn in the same call, or scores and colours would disagree. A second call
// undoes the first. The owner's number stays, as the same user still owns the record.
void RecordData::SetTeamSwap() {
    _winnerTeamColor = Opposite(_winnerTeamColor);
    std::swap(_alliesCampDestroyCount, _enemiesCampDestroyCount);
    std::swap(_alliesTileScore, _enemiesTileScore);
    for (auto& [userNo, user] : _userList) user.SetTeamSwap();
    // The entries go into a new map because map keys cannot be changed in place. Blue = 7 and red
    // = 9 become red = 7 and blue = 9; a colour with no entry leaves its opposite without one.
    std::map<TeamColor, uint64_t> swapped;
    for (const auto& [color, userNo] : _placementUnitsUserList) swapped[Opposite(color)] = userNo;
    _placementUnitsUserList = std::move(swapped);
}

bool RecordData::IsExpire() const {
    // Covers both the initial -1 and a 0, without asking for the server time.
    if (_expireTime < 1) return false;
    return ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, DateTime::FromUnixMilliseconds(_expireTime));
}

void ReplayData::CheckTeamSwap() {
    // Reads the owner's colour as received, so it must run before the record is turned; afterwards
    // the owner is on blue and the flag would become false. An owner who is merely the first blue
    // participant needs no turn, and a missing owner entry gives false.
    const ReplayUserData* owner = _recordData.userList().Find(_recordData.ownerUserNo());
    _isTeamSwap =
        owner && _recordData.ownerUserNo() == PlatformGame::UserNo() && owner->teamColor() == TeamColor::Red;
}

void ReplayData::SetRecordData(RecordData record) {
    _recordData = std::move(record);
    _hasRecordData = true;
    // The check comes before the turn, and its flag stays set afterwards so that playback data
    // built later can follow the same orientation.
    CheckTeamSwap();
    if (_isTeamSwap) _recordData.SetTeamSwap();
}

void ReplayData::SetBattleData(const Replay::ReplayBattle& replayBattle) {
    if (!_hasRecordData) return;
    // The unit holders are passed as they stand after any turn of the record, together with the
    // flag that tells whether one took place.
    _battleData =
        std::make_shared<const ReplayBattleData>(replayBattle, _recordData.placementUnitsUserList(), _isTeamSwap);
}

void ReplayData::SetBattleData(std::shared_ptr<const ReplayBattleData> battleData) {
    // The data is attached as it is, with no turn applied here, so it has to match the record's
    // orientation already. A null pointer leaves the replay without playback data.
    if (_hasRecordData) _battleData = std::move(battleData);
}

}  // namespace krov
