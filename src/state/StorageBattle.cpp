/*
 * Collects what a battle needs before it starts and answers lookups on it afterwards.
 * SetTeamDirectionData fixes the local side; SetRoomData then files the players by number, splits
 * them into two side lists, builds the seed and loads unit assets. BattleDataClear unsets the
 * side, so it belongs before those two calls. Lookups by user number go through _usersDataList,
 * which leaves observers out. GetCloneSeqNo draws on a counter that SetRoomData puts back to 0.
 */
#include "state/StorageBattle.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/PlayMode.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

constexpr const char* kNoSideError = "[StorageBattle] SetUserList, _alliesTeamDirection is TeamDirection.NONE_TD";

bool IsReporterOn() { return QVConfigHandler::instance().IsReporterOn(); }

// Pads on the left to 8 digits: "42" becomes "00000042". Longer text is returned whole, and the
// size test also keeps the unsigned 8 - size() from wrapping.
std::string ZeroPadded(std::string digits) {
    if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
    return digits;
}

// Dereferences without a test, so every user handed to SetRoomData, observers included, must
// already have in-game data.
const InGameUserData& InGameOf(const std::shared_ptr<UserData>& user) { return *user->inGameUserData(); }

}  // namespace

void StorageBattle::BattleDataClear() {
    _playMode = PlayMode::NONE;
    _usersDataList.clear();
    _myUserData = nullptr;
    _alliesUserData.clear();
    _enemiesUserData.clear();
    _userUsingEmoticonTableNoDictionary.clear();
    _watchingUserCount = 0;
    _alliesTeamDirection = Protocol::TeamDirection::NONE_TD;
    _enemiesTeamDirection = Protocol::TeamDirection::NONE_TD;
    _cloneNo = 0;
    _roomSeedID = 0;
    _myUserNo = 0;
    _roomNo = 0;
    _stageTableNo = 0;
    _aiTableNo = 0;
    _battleMode = BattleModeType::NONE;
    _battleRuleTableNo = 0;
    _subStoryTableNo = 0;
    _aiBattleToken.clear();
}

void StorageBattle::SetPlayMode(PlayMode playMode) {
    _playMode = playMode;
    if (IsReporterOn()) Debug::Log("[StorageBattle] SetPlayMode, Mode= " + EnumName(playMode));
}

// Leaves _subStoryTableNo as it was; a number from an earlier sub-story stays until
// BattleDataClear or the next sub-story.
void StorageBattle::SetBattleModeAndRule(BattleModeType battleMode, int battleRuleTableNo) {
    _battleMode = battleMode;
    _battleRuleTableNo = battleRuleTableNo;
    if (IsReporterOn())
        Debug::Log("[StorageBattle] SetBattleModeAndRule, Mode= " + EnumName(battleMode) +
                   ", BattleRule= " + std::to_string(battleRuleTableNo));
}

void StorageBattle::SetBattleModeAndSubStoryWithRule(BattleModeType battleMode,
                                                     const TableSubStoryData* subStoryData) {
    // Tested before the first write, so a null row leaves the previous mode, sub-story and rule
    // together instead of mixing old and new.
    if (!subStoryData) {
        Debug::LogError("[StorageBattle] SetBattleModeAndSubStoryWithRule, subStoryData is null...");
        return;
    }
    _battleMode = battleMode;
    _subStoryTableNo = subStoryData->no();
    // The rule comes from the sub-story's row, not from the caller, which keeps the two numbers in
    // step.
    _battleRuleTableNo = subStoryData->battleRuleInfo();
    if (IsReporterOn())
        Debug::Log("[StorageBattle] SetBattleModeAndRule, Mode= " + EnumName(battleMode) +
                   ", SubStoryNo= " + std::to_string(_subStoryTableNo) +
                   ", BattleRule= " + std::to_string(_battleRuleTableNo));
}

void StorageBattle::SetRoomData(uint64_t myUserNo, uint64_t roomNo, const UserList& users, int stageTableNo) {
    InGameBattleConfig::instance().SetBattleConfigData();

    _isEndDirection = false;
    _myUserNo = myUserNo;
    _roomNo = roomNo;
    // Both side lists must be emptied along with the map: SetUserList appends to them, and
    // FillSideList won't touch a list that still has entries from the last room.
    _usersDataList.clear();
    _alliesUserData.clear();
    _enemiesUserData.clear();
    _userUsingEmoticonTableNoDictionary.clear();
    _watchingUserCount = 0;
    _cloneNo = 0;
    _stageTableNo = stageTableNo;

    // The seed is the room number plus the players' numbers, so the order of the users doesn't
    // change it. Room 500 with players 11 and 12 and observer 13 gives 523 and a watching count of
    // 1.
    uint64_t seed = roomNo;
    for (const auto& user : users) {
        if (InGameOf(user).userType() == Protocol::UserType::OBSERVER) {
            ++_watchingUserCount;
            continue;
        }
        // A number given twice keeps its first record; every player's number joins the seed.
        _usersDataList.Add(user->userNo(), user);
        seed += user->userNo();  // wraps like the room seed
    }
    // Looked up only after the loop has filed everyone. The result is null when the local user is
    // an observer or not in the list. The raw pointer relies on the map's shared pointer to keep
    // the record alive.
    const auto* mine = _usersDataList.Find(_myUserNo);
    _myUserData = mine ? mine->get() : nullptr;

    // Needs the filled map and a side set beforehand. Without a side it logs an error and the rest
    // of the setup still runs.
    SetUserList();

    _roomSeedID = seed;
    if (IsReporterOn())
        Debug::Log("[StorageBattle] SetRoomData, RoomSeedID : " + std::to_string(seed) +
                   " / RoomNo : " + std::to_string(roomNo));

    PreloadUnitAssets();
}

// Goes from each player's deck to its cards and on to the units each card links, for both sides. A
// missing deck, card or card row is skipped silently. A unit linked by several cards is requested
// once for each link.
void StorageBattle::PreloadUnitAssets() const {
    for (const auto& [userNo, user] : _usersDataList) {
        const auto& deck = InGameOf(user).inGameDeckData();
        if (!deck) continue;
        for (const auto& card : deck->cardDataList()) {
            const TableCardData* cardRow = card ? card->cardTableData() : nullptr;
            if (!cardRow) continue;
            for (int unitTableNo : cardRow->unitLinkList()) {
                // A card linking a unit the tables lack has no model to load; the others still load.
                const TableUnitData* unitRow = TableUnit::GetData(unitTableNo);
                if (!unitRow) {
                    Debug::LogError("[StorageBattle] SetRoomData, no unit row to preload. unitTableNo= " +
                                    std::to_string(unitTableNo));
                    continue;
                }
                ResourceLoader::LoadResource<engine::Asset>("ingameunit/" + unitRow->resourceName(), true);
            }
        }
    }
}

// With no side set, both lists stay empty; GetAlliesUserList and GetEnemiesList can still fill
// them once SetTeamDirectionData has run. Any direction other than the allies' counts as enemy.
void StorageBattle::SetUserList() {
    if (_alliesTeamDirection == Protocol::TeamDirection::NONE_TD) {
        Debug::LogError(kNoSideError);
        return;
    }
    for (const auto& [userNo, user] : _usersDataList)
        (InGameOf(user).teamDirection() == _alliesTeamDirection ? _alliesUserData : _enemiesUserData).push_back(user);
}

// Keeps a list that already has entries, so a later change of direction doesn't sort it again. A
// side without players stays empty and is scanned again on each request.
void StorageBattle::FillSideList(UserList& list, bool allies) {
    if (!list.empty()) return;
    for (const auto& [userNo, user] : _usersDataList)
        if ((InGameOf(user).teamDirection() == _alliesTeamDirection) == allies) list.push_back(user);
}

// The pointer leads to the member list itself, so its contents change when SetRoomData or
// BattleDataClear runs. Null means no side is set; an empty list means a side without players.
const StorageBattle::UserList* StorageBattle::GetAlliesUserList() {
    if (_alliesTeamDirection == Protocol::TeamDirection::NONE_TD) {
        Debug::Log(kNoSideError);
        return nullptr;
    }
    FillSideList(_alliesUserData, true);
    return &_alliesUserData;
}

const StorageBattle::UserList* StorageBattle::GetEnemiesList() {
    if (_alliesTeamDirection == Protocol::TeamDirection::NONE_TD) {
        Debug::LogError(kNoSideError);
        return nullptr;
    }
    FillSideList(_enemiesUserData, false);
    return &_enemiesUserData;
}

std::vector<uint64_t> StorageBattle::GetUserNoList() const {
    std::vector<uint64_t> userNos;
    for (const auto& [userNo, user] : _usersDataList) userNos.push_back(userNo);
    return userNos;
}

// An unknown number, which includes an observer's, is logged as an error here, while GetMyUserData
// returns null without a log.
std::shared_ptr<UserData> StorageBattle::GetUserData(uint64_t userNo) const {
    if (const auto* user = _usersDataList.Find(userNo)) return *user;
    Debug::LogErrorOnLocal("[StoragBattle] GetUserData, userData not contain. userNo= " + std::to_string(userNo));
    return nullptr;
}

std::shared_ptr<UserData> StorageBattle::GetMyUserData() const {
    const auto* user = _usersDataList.Find(_myUserNo);
    return user ? *user : nullptr;
}

// Reads the allies list as it stands and doesn't fill it. Until SetUserList or GetAlliesUserList
// has sorted the players, the answer is false for everyone.
bool StorageBattle::IsAlly(uint64_t userNo) const {
    return std::any_of(_alliesUserData.begin(), _alliesUserData.end(),
                       [&](const auto& user) { return user->userNo() == userNo; });
}

void StorageBattle::SetTeamDirectionData(Protocol::TeamDirection alliesTeamDirection) {
    if (IsReporterOn())
        Debug::LogWarning("[StorageBattle] SetTeamDirectionData, alliesTeamDirection= " +
                          EnumName(alliesTeamDirection));
    _alliesTeamDirection = alliesTeamDirection;
    // Everything but TEAM_LEFT, even NONE_TD, makes the enemies TEAM_LEFT. Only
    // _alliesTeamDirection therefore tells whether a side has been set, and it is the field the
    // list methods test.
    _enemiesTeamDirection = alliesTeamDirection == Protocol::TeamDirection::TEAM_LEFT
                                ? Protocol::TeamDirection::TEAM_RIGHT
                                : Protocol::TeamDirection::TEAM_LEFT;
}

std::shared_ptr<CardData> StorageBattle::GetCardData(uint64_t userNo, uint64_t cardNo) const {
    const auto* user = _usersDataList.Find(userNo);
    if (!user) {
        Debug::LogErrorWithAdditionalData("[StorageBattle] GetCardData, Can't find userData in _userDataList. userNo= ",
                                          std::to_string(userNo));
        return nullptr;
    }
    // A player without a deck gives null with no log, unlike the unknown user above.
    const auto& deck = InGameOf(*user).inGameDeckData();
    return deck ? deck->GetCard(cardNo) : nullptr;
}

std::shared_ptr<InGameDeckData> StorageBattle::GetDeckData(uint64_t userNo) const {
    const auto* user = _usersDataList.Find(userNo);
    return user ? InGameOf(*user).inGameDeckData() : nullptr;
}

// Files the choice under _myUserNo, so it has to follow SetRoomData, which sets that number and
// also empties this map.
void StorageBattle::SetMyEmoticonTableNo(int emoticonTableNo) {
    _userUsingEmoticonTableNoDictionary[_myUserNo] = emoticonTableNo;
}

// 0 stands for a user with no entry; the const lookup adds none.
int StorageBattle::GetUserEmoticonTableNo(uint64_t userNo) const {
    auto it = _userUsingEmoticonTableNoDictionary.find(userNo);
    return it == _userUsingEmoticonTableNoDictionary.end() ? 0 : it->second;
}

void StorageBattle::SetAIData(int aiTableNo, std::string aiBattleToken, bool isWarningTrophy) {
    _aiTableNo = aiTableNo;
    // The parameter is moved from here, so the log line below has to measure the member.
    _aiBattleToken = std::move(aiBattleToken);
    _isWarningTrophy = isWarningTrophy;
    // The token authorises the battle's result: the log shows only that one is held.
    if (IsReporterOn())
        Debug::Log("[StorageBattle] SetAIData, AI TableNo= " + std::to_string(aiTableNo) +
                   ", Token= (hidden, " + std::to_string(_aiBattleToken.size()) + " characters)");
}

uint64_t StorageBattle::GetCloneSeqNo(uint64_t unitSequenceNo, uint64_t userNo, int unitTableNo,
                                      int64_t playTimeTicks) {
    // The counter moves on before the number is built, so a call that ends in 0 uses one up too.
    const int n = _cloneNo;
    _cloneNo = n + 1;
    // With n = 3 and unitSequenceNo = 42 the text is "1", "00000003", "00000042", read as
    // 10000000300000042. The leading 1 keeps the zeros of the counter in place, so the number has
    // 17 digits while both parts stay within 8.
    const std::string text = "1" + ZeroPadded(std::to_string(n)) + ZeroPadded(std::to_string(unitSequenceNo));
    if (IsReporterOn())
        Debug::LogSave("PlayTime : " + std::to_string(playTimeTicks) + "\tGetCloneSeq-" + text +
                       "\tuserNo : " + std::to_string(userNo) + "\tunitTableNo : " + std::to_string(unitTableNo));
    uint64_t result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // Two failures are caught: a value past 64 bits sets the error, and a character that isn't a
    // digit, such as the minus of a negative counter, stops the parse before the end. A successful
    // result starts with 1, so 0 can only mean failure.
    if (error != std::errc{} || end != text.data() + text.size()) {
        // A spawned object's own number (17 digits) spells more than 64 bits.
        Debug::LogError("[StorageBattle] GetCloneSeqNo, the sequence number does not fit. text= " + text);
        return 0;
    }
    return result;
}

}  // namespace krov
