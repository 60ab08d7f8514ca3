#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "wire/protocol/BattleRecords.h"

namespace krov {

enum class BattleModeType : int;
enum class PlayMode : int;

class CardData;
class InGameDeckData;
class TableSubStoryData;
class UserData;

// The battle being set up or played: how it runs, its mode, rule and room,
// the playing users by number and by side, their emoticon sets, the data of
// a battle against the computer and the numbering of spawned objects. It
// holds the users' records but owns none of them.
class StorageBattle : public GSingleton<StorageBattle> {
public:
    using UserList = std::vector<std::shared_ptr<UserData>>;
    static constexpr int HP_TRANS_MULTIPLY_VALUE = 100;

    PlayMode playMode() const { return _playMode; }
    BattleModeType battleMode() const { return _battleMode; }
    int battleRuleTableNo() const { return _battleRuleTableNo; }
    int subStoryTableNo() const { return _subStoryTableNo; }
    uint64_t roomNo() const { return _roomNo; }
    uint64_t roomSeedID() const { return _roomSeedID; }
    uint64_t myUserNo() const { return _myUserNo; }
    int stageTableNo() const { return _stageTableNo; }
    int watchingUserCount() const { return _watchingUserCount; }
    Protocol::TeamDirection alliesTeamDirection() const { return _alliesTeamDirection; }
    Protocol::TeamDirection enemiesTeamDirection() const { return _enemiesTeamDirection; }
    bool isEndDirection() const { return _isEndDirection; }
    void setIsEndDirection(bool isEndDirection) { _isEndDirection = isEndDirection; }
    int aiTableNo() const { return _aiTableNo; }
    const std::string& aiBattleToken() const { return _aiBattleToken; }
    bool hasTrophy() const { return _isWarningTrophy; }
    int cloneNo() const { return _cloneNo; }

    void BattleDataClear();
    void SetPlayMode(PlayMode playMode);
    void SetBattleModeAndRule(BattleModeType battleMode, int battleRuleTableNo);
    void SetBattleModeAndSubStoryWithRule(BattleModeType battleMode, const TableSubStoryData* subStoryData);
    // Starts a battle's user state; observers are only counted. The callers
    // set the side first.
    void SetRoomData(uint64_t myUserNo, uint64_t roomNo, const UserList& users, int stageTableNo);
    // Sorts the playing users into the two side lists (appending).
    void SetUserList();
    // None while the side is not set; otherwise the side's list, filled on demand.
    const UserList* GetAlliesUserList();
    const UserList* GetEnemiesList();
    std::vector<uint64_t> GetUserNoList() const;
    std::shared_ptr<UserData> GetUserData(uint64_t userNo) const;
    std::shared_ptr<UserData> GetMyUserData() const;
    // The same without taking a reference, for the battle step's hot paths:
    // found once when the room's users are set.
    const UserData* FindMyUserData() const { return _myUserData; }
    bool IsAlly(uint64_t userNo) const;
    void SetTeamDirectionData(Protocol::TeamDirection alliesTeamDirection);
    std::shared_ptr<CardData> GetCardData(uint64_t userNo, uint64_t cardNo) const;
    std::shared_ptr<InGameDeckData> GetDeckData(uint64_t userNo) const;
    void SetMyEmoticonTableNo(int emoticonTableNo);
    int GetUserEmoticonTableNo(uint64_t userNo) const;
    void SetAIData(int aiTableNo, std::string aiBattleToken, bool isWarningTrophy);

    // The text "1", the clone counter (then counted on) and the sequence
    // number, each zero-padded to 8 digits, read as a number: 10^16 + n x 10^8
    // + unitSequenceNo below 10^8 each. Every call, a look-ahead copy's too,
    // counts and writes its play-log line; a text past 64 bits gives 0, logged.
    uint64_t GetCloneSeqNo(uint64_t unitSequenceNo, uint64_t userNo, int unitTableNo, int64_t playTimeTicks);
    void SetCloneSeqNo(int cloneNo) { _cloneNo = cloneNo; }

private:
    void FillSideList(UserList& list, bool allies);
    void PreloadUnitAssets() const;

    PlayMode _playMode{};
    BattleModeType _battleMode{};
    int _battleRuleTableNo = 0;
    int _subStoryTableNo = 0;
    uint64_t _roomNo = 0;
    uint64_t _roomSeedID = 0;
    uint64_t _myUserNo = 0;
    int _stageTableNo = 0;
    OrderedMap<uint64_t, std::shared_ptr<UserData>> _usersDataList;
    // The local player's entry of _usersDataList, or null.
    const UserData* _myUserData = nullptr;
    UserList _alliesUserData;
    UserList _enemiesUserData;
    std::map<uint64_t, int> _userUsingEmoticonTableNoDictionary;
    Protocol::TeamDirection _alliesTeamDirection = Protocol::TeamDirection::NONE_TD;
    Protocol::TeamDirection _enemiesTeamDirection = Protocol::TeamDirection::NONE_TD;
    int _watchingUserCount = 0;
    bool _isEndDirection = false;
    int _aiTableNo = 0;
    std::string _aiBattleToken;
    bool _isWarningTrophy = true;
    int _cloneNo = 0;
};

}  // namespace krov
