/*
 * Defines the record behind a kingdom member row and the row classes that display it. The record
 * is a plain copy of a member's figures, built from a UserData or adjusted through setters, and a
 * row keeps a shared pointer to the one it was last given. The shared base holds all the filling
 * logic, while the two final classes add only a typed way to reach the current row. That lets
 * callers tell which of the two lists the row belongs to.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/enums/LadderTier.h"
#include "widgets/ListViewer.h"

namespace krov {

// Declared with its underlying type so that the record can hold it by value without the full enum.
enum class KingdomMemberType : int;

class DeltaRank;
class UserData;

// One member of a kingdom member list, as the row shows it.
class KingdomUserSimpleInfoData : public DataStructBase {
public:
    // From a pooled member's record, with its membership and win-card
    // records linked (without a membership its figures read as 0).
    KingdomUserSimpleInfoData(const UserData& kingdomUserData, bool isUserKingdom);

    uint64_t userNo() const { return _userNo; }
    // The setters change only this record. A row that already shows it keeps its old texts until
    // the data is set on it again.
    void SetUserNo(uint64_t userNo) { _userNo = userNo; }
    const std::string& userNickname() const { return _userNickname; }
    void SetUserNickname(std::string userNickname) { _userNickname = std::move(userNickname); }
    int userLevel() const { return _userLevel; }
    void SetUserLevel(int userLevel) { _userLevel = userLevel; }
    int ranking() const { return _ranking; }
    void SetRanking(int ranking) { _ranking = ranking; }
    // Not filled by the constructor, so it stays 0 until SetDeltaRanking is called.
    int deltaRanking() const { return _deltaRanking; }
    void SetDeltaRanking(int deltaRanking) { _deltaRanking = deltaRanking; }
    KingdomMemberType memberType() const { return _memberType; }
    void SetMemberType(KingdomMemberType memberType) { _memberType = memberType; }
    int ladderPoint() const { return _ladderPoint; }
    void SetLadderPoint(int ladderPoint) { _ladderPoint = ladderPoint; }
    int totalKingdomScore() const { return _totalKingdomScore; }
    void SetTotalKingdomScore(int totalKingdomScore) { _totalKingdomScore = totalKingdomScore; }
    int arenaScore() const { return _arenaScore; }
    void SetArenaScore(int arenaScore) { _arenaScore = arenaScore; }
    LadderTier arenaTier() const { return _arenaTier; }
    void SetArenaTier(LadderTier arenaTier) { _arenaTier = arenaTier; }
    int location() const { return _location; }
    void SetLocation(int location) { _location = location; }
    int dailyBattleCount() const { return _dailyBattleCount; }
    void SetDailyBattleCount(int dailyBattleCount) { _dailyBattleCount = dailyBattleCount; }
    int weeklyBattleCount() const { return _weeklyBattleCount; }
    void SetWeeklyBattleCount(int weeklyBattleCount) { _weeklyBattleCount = weeklyBattleCount; }
    int roundScore() const { return _roundScore; }
    void SetRoundScore(int roundScore) { _roundScore = roundScore; }
    int kingdomDonationQuantity() const { return _kingdomDonationQuantity; }
    void SetKingdomDonationQuantity(int kingdomDonationQuantity) { _kingdomDonationQuantity = kingdomDonationQuantity; }
    int userDonationQuantity() const { return _userDonationQuantity; }
    void SetUserDonationQuantity(int userDonationQuantity) { _userDonationQuantity = userDonationQuantity; }
    int64_t lastLoginTime() const { return _lastLoginTime; }
    void SetLastLoginTime(int64_t lastLoginTime) { _lastLoginTime = lastLoginTime; }
    // Taken as the caller passed it to the constructor; it is not worked out from the member's
    // records.
    bool isUserKingdom() const { return _isUserKingdom; }
    void SetIsUserKingdom(bool isUserKingdom) { _isUserKingdom = isUserKingdom; }

private:
    // Every field has an initial value because the constructor stops early for a user without a
    // membership, and the fields it has not reached must still be readable.
    uint64_t _userNo = 0;
    std::string _userNickname;
    int _userLevel = 0;
    // Stays 0 without a membership, and the row then prints "0" as the rank.
    int _ranking = 0;
    int _deltaRanking = 0;
    // Starts as the enum's zero value, which the row still passes to the icon and name lookups
    // when there is no membership.
    KingdomMemberType _memberType{};
    int _ladderPoint = 0;
    int _totalKingdomScore = 0;
    int _arenaScore = 0;
    LadderTier _arenaTier = LadderTier::UnrankedLeague;  // of the win-card rank
    int _location = 0;
    int _dailyBattleCount = 0;
    int _weeklyBattleCount = 0;
    int _roundScore = 0;
    int _kingdomDonationQuantity = 0;
    int _userDonationQuantity = 0;
    int64_t _lastLoginTime = 0;
    bool _isUserKingdom = false;
};

// A member row; the two member lists differ only in their templates, which
// carry the optional figures or not.
class KingdomUserSimpleInfoBase : public SimpleInfoBase {
public:
    // The numbers are the keys by which parts are looked up in a row's composition, so they have
    // to match the templates; renumbering one here alone would make its lookup miss.
    enum class Parts : int {
        kBaseImage = 1, kRank = 2, kDeltaRankParent = 3, kUserLevel = 4, kUserName = 5, kMemberTypeIcon = 6,
        kMemberType = 7, kKingdomScore = 8, kLadderPoint = 9, kDailyBattleCount = 10, kWeeklyBattleCount = 11,
        kRoundScore = 12, kSimpleDonationCount = 20, kDetailDonationCount = 21, kConnectTime = 31, kFlag = 40,
        kArenaTrophy = 50, kRankTexture = 51,
    };
    // Null until data is first set, and null again after data of another type was set, so check it
    // before use.
    const std::shared_ptr<KingdomUserSimpleInfoData>& kingdomUserSimpleData() const { return _kingdomUserSimpleData; }

protected:
    void OnInitialize() override;
    // Accepts the general data type, as the list hands it over, and narrows it to the member
    // record itself.
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    // For parts both row templates are expected to carry; a missing label is skipped.
    void SetLabel(Parts part, const std::string& text) const;
    // The figures only one of the two row templates carries.
    void SetOptionalLabel(Parts part, const std::string& text) const;

    // Found below its parent part during initialisation and not owned by the row; null when the
    // template has no such widget.
    DeltaRank* _deltaRank = nullptr;
    // Shares ownership, so the record lives on while the row shows it even if its list drops it.
    std::shared_ptr<KingdomUserSimpleInfoData> _kingdomUserSimpleData;
};

// A row of the kingdom page's member list.
class KingdomUserSimpleInfo final : public KingdomUserSimpleInfoBase {
public:
    // Null when there is no current row or when it belongs to the other list, since the cast
    // checks the actual class.
    static KingdomUserSimpleInfo* current() { return dynamic_cast<KingdomUserSimpleInfo*>(SimpleInfoBase::current()); }
};

// A row of the detailed member list.
class KingdomUserDetailSimpleInfo final : public KingdomUserSimpleInfoBase {
public:
    // The same checked cast for the detailed list: a current row of the plain list gives null
    // here.
    static KingdomUserDetailSimpleInfo* current() {
        return dynamic_cast<KingdomUserDetailSimpleInfo*>(SimpleInfoBase::current());
    }
};

}  // namespace krov
