#include "state/StorageBattle.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Resources.h"
#include "framework/BuildMode.h"
#include "framework/Debug.h"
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

constexpr uint64_t kCloneFieldLimit = 100'000'000;  // 10^8: eight decimal digits
constexpr const char* kNoSideError = "[StorageBattle] SetUserList, _alliesTeamDirection is TeamDirection.NONE_TD";

std::string ZeroPadded(uint64_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 8) text.insert(0, 8 - text.size(), '0');
    return text;
}

const InGameUserData* InGameOf(const std::shared_ptr<UserData>& user) {
    return user ? user->inGameUserData().get() : nullptr;
}

// 10^digits(value), at least 10^8; none when it passes 64 bits.
std::optional<uint64_t> FieldScale(uint64_t value) {
    uint64_t scale = kCloneFieldLimit;
    while (value >= scale) {
        if (__builtin_mul_overflow(scale, 10u, &scale)) return std::nullopt;
    }
    return scale;
}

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
    if (buildmode::IsReporterOn()) Debug::Log("[StorageBattle] SetPlayMode, Mode= " + EnumName(playMode));
}

void StorageBattle::SetBattleModeAndRule(BattleModeType battleMode, int battleRuleTableNo) {
    _battleMode = battleMode;
    _battleRuleTableNo = battleRuleTableNo;
    if (buildmode::IsReporterOn())
        Debug::Log("[StorageBattle] SetBattleModeAndRule, Mode= " + EnumName(battleMode) +
                   ", BattleRule= " + std::to_string(battleRuleTableNo));
}

void StorageBattle::SetBattleModeAndSubStoryWithRule(BattleModeType battleMode,
                                                     const TableSubStoryData* subStoryData) {
    if (!subStoryData) {
        Debug::LogError("[StorageBattle] SetBattleModeAndSubStoryWithRule, subStoryData is null...");
        return;
    }
    _battleMode = battleMode;
    _subStoryTableNo = subStoryData->no();
    _battleRuleTableNo = subStoryData->battleRuleInfo();
    if (buildmode::IsReporterOn())
        Debug::Log("[StorageBattle] SetBattleModeAndRule, Mode= " + EnumName(battleMode) +
                   ", SubStoryNo= " + std::to_string(_subStoryTableNo) +
                   ", BattleRule= " + std::to_string(_battleRuleTableNo));
}

void StorageBattle::SetRoomData(uint64_t myUserNo, uint64_t roomNo, const UserList& users, int stageTableNo) {
    InGameBattleConfig::instance().SetBattleConfigData();

    _isEndDirection = false;
    _myUserNo = myUserNo;
    _roomNo = roomNo;
    _usersDataList.clear();
    _alliesUserData.clear();
    _enemiesUserData.clear();
    _userUsingEmoticonTableNoDictionary.clear();
    _watchingUserCount = 0;
    _cloneNo = 0;
    _stageTableNo = stageTableNo;

    uint64_t seed = roomNo;
    for (const auto& user : users) {
        const InGameUserData* inGame = InGameOf(user);
        if (!inGame) {
            // Without its in-battle record a user has no side to be sorted into.
            Debug::LogError("[StorageBattle] SetRoomData, a user without in-battle data is left out.");
            continue;
        }
        if (inGame->userType() == Protocol::UserType::OBSERVER) {
            ++_watchingUserCount;
            continue;
        }
        // A number given twice is one player: the first record stays and is seeded once.
        if (_usersDataList.Add(user->userNo(), user)) seed += user->userNo();  // wraps like the room seed
    }
    const auto* mine = _usersDataList.Find(_myUserNo);
    _myUserData = mine ? mine->get() : nullptr;

    SetUserList();

    _roomSeedID = seed;
    if (buildmode::IsReporterOn())
        Debug::Log("[StorageBattle] SetRoomData, RoomSeedID : " + std::to_string(seed) +
                   " / RoomNo : " + std::to_string(roomNo));

    PreloadUnitAssets();
}

void StorageBattle::PreloadUnitAssets() const {
    for (const auto& [userNo, user] : _usersDataList) {
        const auto& deck = InGameOf(user)->inGameDeckData();
        if (!deck) continue;
        for (const auto& card : deck->cardDataList()) {
            const TableCardData* cardRow = card ? card->cardTableData() : nullptr;
            if (!cardRow) continue;
            for (int unitTableNo : cardRow->unitLinkList())
                if (const TableUnitData* unitRow = TableUnit::GetData(unitTableNo))
                    ResourceLoader::LoadAsset("ingameunit/" + unitRow->resourceName(), true);
        }
    }
}

void StorageBattle::SetUserList() {
    if (_alliesTeamDirection == Protocol::TeamDirection::NONE_TD) {
        Debug::LogError(kNoSideError);
        return;
    }
    for (const auto& [userNo, user] : _usersDataList)
        (InGameOf(user)->teamDirection() == _alliesTeamDirection ? _alliesUserData : _enemiesUserData).push_back(user);
}

void StorageBattle::FillSideList(UserList& list, bool allies) {
    if (!list.empty()) return;
    for (const auto& [userNo, user] : _usersDataList)
        if ((InGameOf(user)->teamDirection() == _alliesTeamDirection) == allies) list.push_back(user);
}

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

std::shared_ptr<UserData> StorageBattle::GetUserData(uint64_t userNo) const {
    if (const auto* user = _usersDataList.Find(userNo)) return *user;
    Debug::LogErrorOnLocal("[StoragBattle] GetUserData, userData not contain. userNo= " + std::to_string(userNo));
    return nullptr;
}

std::shared_ptr<UserData> StorageBattle::GetMyUserData() const {
    const auto* user = _usersDataList.Find(_myUserNo);
    return user ? *user : nullptr;
}

bool StorageBattle::IsAlly(uint64_t userNo) const {
    return std::any_of(_alliesUserData.begin(), _alliesUserData.end(),
                       [&](const auto& user) { return user->userNo() == userNo; });
}

void StorageBattle::SetTeamDirectionData(Protocol::TeamDirection alliesTeamDirection) {
    if (buildmode::IsReporterOn())
        Debug::LogWarning("[StorageBattle] SetTeamDirectionData, alliesTeamDirection= " +
                          EnumName(alliesTeamDirection));
    _alliesTeamDirection = alliesTeamDirection;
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
    const auto& deck = InGameOf(*user)->inGameDeckData();
    return deck ? deck->GetCard(cardNo) : nullptr;
}

std::shared_ptr<InGameDeckData> StorageBattle::GetDeckData(uint64_t userNo) const {
    const auto* user = _usersDataList.Find(userNo);
    return user ? InGameOf(*user)->inGameDeckData() : nullptr;
}

void StorageBattle::SetMyEmoticonTableNo(int emoticonTableNo) {
    _userUsingEmoticonTableNoDictionary[_myUserNo] = emoticonTableNo;
}

int StorageBattle::GetUserEmoticonTableNo(uint64_t userNo) const {
    auto it = _userUsingEmoticonTableNoDictionary.find(userNo);
    return it == _userUsingEmoticonTableNoDictionary.end() ? 0 : it->second;
}

void StorageBattle::SetAIData(int aiTableNo, std::string aiBattleToken, bool isWarningTrophy) {
    _aiTableNo = aiTableNo;
    _aiBattleToken = std::move(aiBattleToken);
    _isWarningTrophy = isWarningTrophy;
    // The token authorises the battle's result: the log shows only that one is held.
    if (buildmode::IsReporterOn())
        Debug::Log("[StorageBattle] SetAIData, AI TableNo= " + std::to_string(aiTableNo) +
                   ", Token= (hidden, " + std::to_string(_aiBattleToken.size()) + " characters)");
}

uint64_t StorageBattle::GetCloneSeqNo(uint64_t unitSequenceNo, uint64_t userNo, int unitTableNo,
                                      int64_t playTimeTicks) {
    const int n = _cloneNo;
    const std::optional<uint64_t> sequenceScale = FieldScale(unitSequenceNo);
    uint64_t result = 0;
    uint64_t counterPart = 0;
    const bool fits = n >= 0 && static_cast<uint64_t>(n) < kCloneFieldLimit && sequenceScale &&
                      !__builtin_mul_overflow(*sequenceScale, kCloneFieldLimit, &result) &&
                      !__builtin_mul_overflow(static_cast<uint64_t>(n), *sequenceScale, &counterPart) &&
                      !__builtin_add_overflow(result, counterPart, &result) &&
                      !__builtin_add_overflow(result, unitSequenceNo, &result);
    if (!fits) {
        Debug::LogError("[StorageBattle] GetCloneSeqNo, no sequence number left. cloneNo= " + std::to_string(n) +
                        ", unitSequenceNo= " + std::to_string(unitSequenceNo));
        return 0;
    }
    _cloneNo = n + 1;
    if (buildmode::IsReporterOn()) {
        const std::string text = "1" + ZeroPadded(static_cast<uint64_t>(n)) + ZeroPadded(unitSequenceNo);
        Debug::LogSave("PlayTime : " + std::to_string(playTimeTicks) + "\tGetCloneSeq-" + text +
                       "\tuserNo : " + std::to_string(userNo) + "\tunitTableNo : " + std::to_string(unitTableNo));
    }
    return result;
}

}  // namespace krov
