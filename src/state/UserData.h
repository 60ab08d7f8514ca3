#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/DataPoolingDictionary.h"
#include "framework/GSingleton.h"

namespace krov {

enum class LadderTier : int;

class ArenaUserData;
class HTTPResponse;
class InGameUserData;
class KingdomBaseData;
class KingdomPrivateUserData;
class KingdomUserData;
class PrivateUserData;
class TrophyUserData;
class WinCardUserData;
class WorldRaidUserData;

// One player as the client knows them, the signed-in user or anybody else,
// with links to the player's other records. The linked records are shared,
// never copied.
class UserData : public DataPoolingClassBase {
public:
    // The highest tier when the server sends none.
    static constexpr LadderTier kNoMaxTier = static_cast<LadderTier>(-1);

    UserData(uint64_t userNo, std::string nickName, std::string userID, int level, int location, LadderTier tier,
             int ladderPoint, LadderTier maxTier, int winningStreakCount);

    // None for no object; links are left to the callers.
    static std::shared_ptr<UserData> ConvertToUserData(const HTTPResponse& json);
    // Takes level, tiers and points of a newer record of the same player;
    // another player's record is logged and changes nothing.
    void UpdateData(const UserData& other);
    // Takes a tier from Prologue to League20; a new highest tier is kept
    // for the lobby to show.
    void SetTier(LadderTier tier);
    // Negative points are left out.
    void SetLadderPoint(int ladderPoint);
    void SetLevel(int level) { level_ = level; }
    void SetNickName(std::string nickName) { nickName_ = std::move(nickName); }
    void SetChangedMaxTierComplete() { isChangeMaxTier_ = false; }

    // The kingdom's number; 0 without one.
    uint64_t GetUserKingdomNo() const;
    bool HasKingdom() const { return GetUserKingdomNo() != 0; }

    uint64_t userNo() const { return userNo_; }
    const std::string& nickName() const { return nickName_; }
    const std::string& userID() const { return userID_; }
    int level() const { return level_; }
    int location() const { return location_; }
    LadderTier maxTier() const { return maxTier_; }
    LadderTier tier() const { return tier_; }
    int ladderPoint() const { return ladderPoint_; }
    int winningStreakCount() const { return winningStreakCount_; }
    bool isChangeMaxTier() const { return isChangeMaxTier_; }
    bool isInLeague() const { return isInLeague_; }
    void setIsInLeague(bool value) { isInLeague_ = value; }
    bool isInTrophy() const { return isInTrophy_; }
    void setIsInTrophy(bool value) { isInTrophy_ = value; }
    bool isInWorldRaid() const { return isInWorldRaid_; }
    void setIsInWorldRaid(bool value) { isInWorldRaid_ = value; }

    const std::shared_ptr<PrivateUserData>& privateUserData() const { return privateUserData_; }
    const std::shared_ptr<InGameUserData>& inGameUserData() const { return inGameUserData_; }
    const std::shared_ptr<ArenaUserData>& leagueUserData() const { return leagueUserData_; }
    const std::shared_ptr<TrophyUserData>& trophyUserData() const { return trophyUserData_; }
    const std::shared_ptr<TrophyUserData>& zorpGameUserData() const { return zorpGameUserData_; }
    const std::shared_ptr<WinCardUserData>& winCardUserData() const { return winCardUserData_; }
    const std::shared_ptr<WorldRaidUserData>& worldRaidUserData() const { return worldRaidUserData_; }
    const std::shared_ptr<KingdomBaseData>& kingdomBaseData() const { return kingdomBaseData_; }
    const std::shared_ptr<KingdomUserData>& kingdomUserData() const { return kingdomUserData_; }
    const std::shared_ptr<KingdomPrivateUserData>& kingdomPrivateUserData() const { return kingdomPrivateUserData_; }

    void SetPrivateUserDataLink(std::shared_ptr<PrivateUserData> link) { privateUserData_ = std::move(link); }
    void SetInGameUserDataLink(std::shared_ptr<InGameUserData> link) { inGameUserData_ = std::move(link); }
    void SetLeagueUserDataLink(std::shared_ptr<ArenaUserData> link) { leagueUserData_ = std::move(link); }
    void SetTrophyUserDataLink(std::shared_ptr<TrophyUserData> link) { trophyUserData_ = std::move(link); }
    void SetZorpGameUserDataLink(std::shared_ptr<TrophyUserData> link) { zorpGameUserData_ = std::move(link); }
    void SetWinCardUserDataLink(std::shared_ptr<WinCardUserData> link) { winCardUserData_ = std::move(link); }
    void SetWorldRaidUserDataLink(std::shared_ptr<WorldRaidUserData> link) { worldRaidUserData_ = std::move(link); }
    void SetKingdomBaseDataLink(std::shared_ptr<KingdomBaseData> link) { kingdomBaseData_ = std::move(link); }
    void SetKingdomUserDataLink(std::shared_ptr<KingdomUserData> link) { kingdomUserData_ = std::move(link); }
    void SetKingdomPrivateUserDataLink(std::shared_ptr<KingdomPrivateUserData> link) {
        kingdomPrivateUserData_ = std::move(link);
    }
    void ClearKingdomBaseDataLink() { kingdomBaseData_ = nullptr; }
    void ClearKingdomUserDataLink() { kingdomUserData_ = nullptr; }
    void ClearKingdomPrivateUserDataLink() { kingdomPrivateUserData_ = nullptr; }

private:
    uint64_t userNo_;
    std::string nickName_;
    std::string userID_;
    int level_;
    int location_;
    LadderTier maxTier_;
    LadderTier tier_;
    int ladderPoint_;
    int winningStreakCount_;
    bool isChangeMaxTier_ = false;
    bool isInLeague_ = false;
    bool isInTrophy_ = false;
    bool isInWorldRaid_ = false;
    std::shared_ptr<PrivateUserData> privateUserData_;
    std::shared_ptr<InGameUserData> inGameUserData_;
    std::shared_ptr<ArenaUserData> leagueUserData_;
    std::shared_ptr<TrophyUserData> trophyUserData_;
    std::shared_ptr<TrophyUserData> zorpGameUserData_;
    std::shared_ptr<WinCardUserData> winCardUserData_;
    std::shared_ptr<WorldRaidUserData> worldRaidUserData_;
    std::shared_ptr<KingdomBaseData> kingdomBaseData_;
    std::shared_ptr<KingdomUserData> kingdomUserData_;
    std::shared_ptr<KingdomPrivateUserData> kingdomPrivateUserData_;
};

// The players' records by account number, so that every view showing a
// player finds the same record. The signed-in user's record is never the
// one evicted.
class UserDataPoolManager : public GSingleton<UserDataPoolManager> {
public:
    static constexpr int USER_DATA_MAX_COUNT = 500;

    void AddUserData(std::shared_ptr<UserData> userData);
    std::shared_ptr<UserData> GetUserData(uint64_t userNo) const { return userDataPoolingDictionary_.GetData(userNo); }
    void RemoveUserData(uint64_t userNo) { userDataPoolingDictionary_.RemoveData(userNo); }
    void ClearData() { userDataPoolingDictionary_.ClearData(); }
    int count() const { return userDataPoolingDictionary_.count(); }

private:
    DataPoolingDictionary<UserData> userDataPoolingDictionary_{USER_DATA_MAX_COUNT};
};

}  // namespace krov
