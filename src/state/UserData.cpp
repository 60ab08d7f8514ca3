/*
 * Builds a player's record from a reply, merges newer values into it and hands it to the shared
 * pool. The record raises a flag when the highest tier goes up, either through a merge or through
 * SetTier, and keeps it until SetChangedMaxTierComplete clears it. The pool asks StorageUser which
 * player is signed in, so the store's userNo must be set before that player's record is added.
 */
#include "state/UserData.h"

#include "framework/Debug.h"
#include "framework/enums/LadderTier.h"
#include "state/StorageUser.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

UserData::UserData(uint64_t userNo, std::string nickName, std::string userID, int level, int location,
                   LadderTier tier, int ladderPoint, LadderTier maxTier, int winningStreakCount)
    : userNo_(userNo),
      nickName_(std::move(nickName)),
      userID_(std::move(userID)),
      level_(level),
      location_(location),
      maxTier_(maxTier),
      tier_(tier),
      ladderPoint_(ladderPoint),
      winningStreakCount_(winningStreakCount) {}

std::shared_ptr<UserData> UserData::ConvertToUserData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    const LadderTier maxTier = json.IsEmpty("maxTier") ? kNoMaxTier : static_cast<LadderTier>(json.DecodeInt("maxTier"));
    return std::make_shared<UserData>(json.DecodeUInt64("userNo"), json.DecodeStr("nick").value_or(""),
                                      json.DecodeStr("id").value_or(""), json.DecodeInt("level"),
                                      json.DecodeInt("location"), static_cast<LadderTier>(json.DecodeInt("tier")),
                                      json.DecodeInt("ladderPoint"), maxTier, json.DecodeInt("winningStreakCount"));
}

void UserData::UpdateData(const UserData& other) {
    if (other.userNo_ != userNo_) {
        Debug::LogError("[UserData] UpdateData, userNo is not equal.");
        return;
    }
    // With 5 held, an incoming 7 is taken and raises the flag, a 3 is taken without raising it,
    // and 0 or kNoMaxTier leaves the 5.
    if (ToInt(other.maxTier_) > 0) {
        if (other.maxTier_ > maxTier_) isChangeMaxTier_ = true;
        maxTier_ = other.maxTier_;
    }
    level_ = other.level_;
    tier_ = other.tier_;
    ladderPoint_ = other.ladderPoint_;
}

void UserData::SetTier(LadderTier tier) {
    // A tier out of range changes nothing, not even the highest tier.
    if (tier < LadderTier::Prologue || tier > LadderTier::League20) return;
    tier_ = tier;
    if (tier > maxTier_) {
        maxTier_ = tier;
        isChangeMaxTier_ = true;
        Debug::Log("[UserData] SetTier, _maxTier up. tier= " + EnumName(tier));
    }
}

void UserData::SetLadderPoint(int ladderPoint) {
    if (ladderPoint < 0) return;
    ladderPoint_ = ladderPoint;
}

uint64_t UserData::GetUserKingdomNo() const { return kingdomBaseData_ ? kingdomBaseData_->kingdomNo() : 0; }

void UserDataPoolManager::AddUserData(std::shared_ptr<UserData> userData) {
    if (!userData) return;
    // Read before userData is moved into the pool below.
    const uint64_t userNo = userData->userNo();
    // True only for the signed-in user, whose record the pool must not evict.
    const bool isNotErasedData = userNo == StorageUser::instance().userNo();
    userDataPoolingDictionary_.AddData(userNo, std::move(userData), isNotErasedData);
}

}  // namespace krov
