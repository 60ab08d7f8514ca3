#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/enums/LadderTier.h"
#include "widgets/ListViewer.h"

namespace krov {

enum class KingdomMemberType : int;

class DeltaRank;
class KingdomUserData;
class UserData;

// One member of a kingdom member list, as the row shows it.
struct KingdomUserSimpleInfoData : DataStructBase {
    // The membership record, with the player's pooled record where the
    // client holds one (country, trophies).
    KingdomUserSimpleInfoData(const UserData& user, const KingdomUserData& member, bool isUserKingdom);
    uint64_t userNo = 0;
    std::string userNickname;
    int userLevel = 0;
    int ranking = 0;
    int deltaRanking = 0;
    KingdomMemberType memberType{};
    int ladderPoint = 0;
    int totalKingdomScore = 0;
    int arenaScore = 0;
    LadderTier arenaTier = LadderTier::UnrankedLeague;  // of the win-card rank
    int location = 0;
    int dailyBattleCount = 0;
    int weeklyBattleCount = 0;
    int roundScore = 0;
    int kingdomDonationQuantity = 0;
    int userDonationQuantity = 0;
    int64_t lastLoginTime = 0;
    bool isUserKingdom = false;
};

// A member row; the two member lists differ only in their templates, which
// carry the optional figures or not.
class KingdomUserSimpleInfoBase : public SimpleInfoBase {
public:
    enum class Parts : int {
        kBaseImage = 1, kRank = 2, kDeltaRankParent = 3, kUserLevel = 4, kUserName = 5, kMemberTypeIcon = 6,
        kMemberType = 7, kKingdomScore = 8, kLadderPoint = 9, kDailyBattleCount = 10, kWeeklyBattleCount = 11,
        kRoundScore = 12, kSimpleDonationCount = 20, kDetailDonationCount = 21, kConnectTime = 31, kFlag = 40,
        kArenaTrophy = 50, kRankTexture = 51,
    };
    const std::shared_ptr<KingdomUserSimpleInfoData>& kingdomUserSimpleData() const { return _kingdomUserSimpleData; }

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    void SetLabel(Parts part, const std::string& text) const;
    // The figures only one of the two row templates carries.
    void SetOptionalLabel(Parts part, const std::string& text) const;

    DeltaRank* _deltaRank = nullptr;
    std::shared_ptr<KingdomUserSimpleInfoData> _kingdomUserSimpleData;
};

// A row of the kingdom page's member list.
class KingdomUserSimpleInfo final : public KingdomUserSimpleInfoBase {
public:
    static KingdomUserSimpleInfo* current() { return dynamic_cast<KingdomUserSimpleInfo*>(SimpleInfoBase::current()); }
};

// A row of the detailed member list.
class KingdomUserDetailSimpleInfo final : public KingdomUserSimpleInfoBase {
public:
    static KingdomUserDetailSimpleInfo* current() {
        return dynamic_cast<KingdomUserDetailSimpleInfo*>(SimpleInfoBase::current());
    }
};

}  // namespace krov
