/*
 * Decodes server arrays into the client's kingdom records and keeps them in maps keyed by owner,
 * type or table number. Two update styles run side by side: calendars and rankings are replaced as
 * a whole, while donation limits, card likes and reward records are merged into what is held. In
 * both, a null array returns before anything is touched, so a response without that field loses no
 * data. Kingdoms themselves go into a pool of limited size.
 */
#include "kingdom/records/KingdomPoolRecords.h"

#include <algorithm>

#include "framework/enums/EconomyEnums.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/records/KingdomData.h"
#include "kingdom/records/KingdomRankingInfoData.h"
#include "kingdom/records/KingdomRankingRecords.h"
#include "net/http/core/HTTPResponse.h"

namespace krov {

namespace {

// Entry is named explicitly by the callers, which allows a lambda to convert to the decode
// pointer; that works only for lambdas without captures. Entries whose key is absent from the
// array stay in the map.
template <class Entry, class Key>
void MergeBy(OrderedMap<int, Entry>& map, const HTTPResponse& array, Key key, Entry (*decode)(const HTTPResponse&)) {
    if (array.IsDataNull()) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        Entry entry = decode(element);
        map.Set(key(entry), entry);
    }
}

}  // namespace

// Returns null for an empty object, which FillRankings skips.
std::shared_ptr<KingdomRankingInfoData> KingdomRankingInfoData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    auto data = std::make_shared<KingdomRankingInfoData>(json.DecodeInt("rank"), json.DecodeFloat("percentage"));
    data->type = static_cast<KingdomBattleScheduleType>(json.DecodeInt("type"));
    data->no = json.DecodeUInt64("no");
    data->kingdomNo = json.DecodeUInt64("kingdomNo");
    data->score = json.DecodeInt("score");
    return data;
}

void KingdomPrivateUserData::SetDonationLimitData(const HTTPResponse& array) {
    MergeBy<DonationLimit>(donationLimits_, array, [](const DonationLimit& e) { return e.cardTableNo; },
                           [](const HTTPResponse& j) {
                               return DonationLimit{j.DecodeUInt64("userNo"), j.DecodeInt("cardTableNo"),
                                                    j.DecodeInt("quantity")};
                           });
}

// The braces fill the struct by position, so their order must follow its declaration. Swapping the
// daily and total quantity would still compile, as both are int.
void KingdomPrivateUserData::SetDonationTotalLimitData(const HTTPResponse& array) {
    MergeBy<DonationTotalLimit>(donationTotalLimits_, array, [](const DonationTotalLimit& e) { return e.type; },
                                [](const HTTPResponse& j) {
                                    return DonationTotalLimit{j.DecodeUInt64("userNo"), j.DecodeInt("type"),
                                                              j.DecodeInt("dailyQuantity"), j.DecodeInt("totalQuantity")};
                                });
}

void KingdomPrivateUserData::SetCardLikeData(const HTTPResponse& array) {
    MergeBy<CardLike>(cardLikes_, array, [](const CardLike& e) { return e.tableNo; }, [](const HTTPResponse& j) {
        return CardLike{j.DecodeUInt64("userNo"), j.DecodeInt("tableNo"), j.DecodeBool("liked")};
    });
}

std::shared_ptr<KingdomHistoryData> KingdomHistoryData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    auto data = std::make_shared<KingdomHistoryData>();
    data->userNo = json.DecodeUInt64("userNo");
    // A nick that is absent from the decoded result becomes an empty string, so readers need no
    // separate check.
    data->nick = json.DecodeStr("nick").value_or("");
    data->type = static_cast<KingdomHistoryType>(json.DecodeInt("type"));
    data->memberType = static_cast<KingdomMemberType>(json.DecodeInt("memberType"));
    data->wealthType = static_cast<WealthType>(json.DecodeInt("wealthType"));
    data->beforeLevel = json.DecodeInt("beforeLevel");
    data->cardType = json.DecodeInt("cardType");
    data->cardTableNo = json.DecodeInt("cardTableNo");
    data->afterLevel = json.DecodeInt("afterLevel");
    data->beforeQuantity = json.DecodeInt("beforeQuantity");
    data->afterQuantity = json.DecodeInt("afterQuantity");
    return data;
}

std::shared_ptr<KingdomData> KingdomDataPoolManager::GetKingdomData(uint64_t kingdomNo) const {
    return pool_.GetData(kingdomNo);
}

void KingdomDataPoolManager::AddKingdomData(std::shared_ptr<KingdomData> kingdomData, bool isUserKingdom) {
    if (!kingdomData) return;
    // Read before the pointer is moved into the pool call. A kingdom numbered 0 is stored unpinned
    // even when flagged as the user's.
    const uint64_t kingdomNo = kingdomData->kingdomNo();
    pool_.AddData(kingdomNo, std::move(kingdomData), isUserKingdom && kingdomNo != 0);
}

void KingdomDataPoolManager::RemoveKingdomData(uint64_t kingdomNo) { pool_.RemoveData(kingdomNo); }

// Covers the pool and all six maps; a new container has to be added here or its records would
// survive the clearing.
void KingdomDataPoolManager::ClearAllData() {
    pool_.ClearData();
    schedules_.clear();
    prevSchedules_.clear();
    rankings_.clear();
    prevRankings_.clear();
    rewards_.clear();
    memberRewards_.clear();
}

void KingdomDataPoolManager::FillSchedules(ScheduleMap& map, const HTTPResponse& array) {
    if (array.IsDataNull()) return;
    // Comes after the null test: a null array keeps the old calendar, an empty one wipes it.
    map.clear();
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto entry = KingdomScheduleData::ConvertToData(element);
        if (!entry) continue;
        if (!map.Contains(entry->type)) map.Add(entry->type, {});
        auto& list = *map.Find(entry->type);
        // As the map was just emptied, a match can only be a repeat within this array. Numbers 5,
        // 6, 5 of one type leave two entries: 5 with the last element's values, still in first
        // place, then 6.
        auto held = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->no == entry->no; });
        if (held != list.end())
            **held = *entry;
        else
            list.push_back(std::move(entry));
    }
}

void KingdomDataPoolManager::FillRankings(RankingInfoMap& map, const HTTPResponse& array) {
    if (array.IsDataNull()) return;
    map.clear();
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto entry = KingdomRankingInfoData::ConvertToData(element);
        if (!entry) continue;
        if (!map.Contains(entry->kingdomNo)) map.Add(entry->kingdomNo, {});
        auto& list = *map.Find(entry->kingdomNo);
        // Type and number must both match: for one kingdom, type 1 number 4 and type 2 number 4
        // are separate entries.
        auto held = std::find_if(list.begin(), list.end(),
                                 [&](const auto& e) { return e->type == entry->type && e->no == entry->no; });
        if (held != list.end())
            **held = *entry;
        else
            list.push_back(std::move(entry));
    }
}

// Does not clear the map, so owners and types absent from the array keep their records. ownerKey
// names the field that holds the owner, letting kingdom and member rewards share this code.
void KingdomDataPoolManager::MergeRewards(RewardMap& map, const HTTPResponse& array, const char* ownerKey) {
    if (array.IsDataNull()) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        KingdomRankingRewardRecord record{element.DecodeUInt64(ownerKey),
                                          static_cast<KingdomBattleScheduleType>(element.DecodeInt("type")),
                                          element.DecodeUInt64("lastRankingNo")};
        if (!map.Contains(record.ownerNo)) map.Add(record.ownerNo, {});
        auto& list = *map.Find(record.ownerNo);
        // If an owner holds type 1 with ranking 7 and the array brings type 1 with 9, the record
        // becomes 9; a type 2 record beside it is untouched. The newest value is taken without
        // comparing the two.
        auto held = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.type == record.type; });
        if (held != list.end())
            *held = record;
        else
            list.push_back(record);
    }
}

}  // namespace krov
