#include "net/http/KingdomReplyEntries.h"

#include "net/http/GameReplyEntries.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

std::shared_ptr<KingdomPrivateUserData> PrivateKingdomData() {
    auto user = StorageUser::instance().userData();
    return user ? user->kingdomPrivateUserData() : nullptr;
}

}  // namespace

void KingdomReplyEntries::ApplyPoolLists(const HTTPResponse& res) {
    auto& pool = KingdomDataPoolManager::instance();
    auto apply = [&res](const char* key, auto setter) {
        if (GameReplyEntries::Has(res, key)) setter(res.At(key));
    };
    apply("kingdomSchedules", [&](const HTTPResponse& a) { pool.SetKingdomScheduleDataDictionay(a); });
    apply("prevKingdomSchedules", [&](const HTTPResponse& a) { pool.SetKingdomPrevScheduleDataDictionay(a); });
    apply("kingdomRankings", [&](const HTTPResponse& a) { pool.SetCurrentKingdomRankingInfoDataListDictionary(a); });
    apply("prevKingdomRankings", [&](const HTTPResponse& a) { pool.SetPreviousKingdomRankingInfoDataListDictionary(a); });
    apply("kingdomRankingRewardRecords", [&](const HTTPResponse& a) { pool.SetKingdomRankingRewardDataListDictionary(a); });
    apply("kingdomMemberRankingRewardRecords",
          [&](const HTTPResponse& a) { pool.SetKingdomRankingMemberRewardDataListDictionary(a); });
}

std::shared_ptr<KingdomData> KingdomReplyEntries::PooledKingdom(uint64_t kingdomNo) {
    return KingdomDataPoolManager::instance().GetKingdomData(kingdomNo);
}

std::shared_ptr<KingdomData> KingdomReplyEntries::DecodeAndPoolKingdom(const HTTPResponse& res,
                                                                       std::shared_ptr<KingdomData> existing) {
    if (!GameReplyEntries::Has(res, "kingdom")) return nullptr;
    const HTTPResponse object = res.At("kingdom");
    auto kingdom = KingdomData::ConvertToData(object, std::move(existing));
    KingdomDataPoolManager::instance().AddKingdomData(kingdom);
    return kingdom;
}

void KingdomReplyEntries::MergeDonationLimits(const HTTPResponse& res) {
    auto data = PrivateKingdomData();
    if (!data) return;
    if (GameReplyEntries::Has(res, "kingdomDonationLimits")) data->SetDonationLimitData(res.At("kingdomDonationLimits"));
    if (GameReplyEntries::Has(res, "kingdomDonationTotalLimits"))
        data->SetDonationTotalLimitData(res.At("kingdomDonationTotalLimits"));
}

void KingdomReplyEntries::MergeCardLikes(const HTTPResponse& res) {
    auto data = PrivateKingdomData();
    if (data && GameReplyEntries::Has(res, "kingdomCardLikes")) data->SetCardLikeData(res.At("kingdomCardLikes"));
}

void KingdomReplyEntries::MergePrivateKingdomLists(const HTTPResponse& res) {
    MergeDonationLimits(res);
    MergeCardLikes(res);
}

void KingdomReplyEntries::UpdateMembersIfPresent(const HTTPResponse& res, KingdomData* kingdom) {
    if (!kingdom || !GameReplyEntries::Has(res, "kingdomMembers")) return;
    kingdom->SetKingdomMembersDataList(res.At("kingdomMembers"), true);
}

}  // namespace krov
