/*
 * Decodes kingdom replies into pooled records and answers lookups on battle windows, ranking
 * standings, reward records and the user's own donation and like state. Filling follows two
 * patterns: schedules and standings are rebuilt from each non-null array, while reward, donation
 * and like records are merged into what is already held. The lookups share small finders that
 * report a miss as none or false. The reward check joins them all: it needs the previous
 * standings, the previous schedules, the reward records and a signed-in user with a membership to
 * be in place first, and gives none while the standings, windows or membership are absent.
 */
#include "state/KingdomPoolRecords.h"

#include <algorithm>

#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/KingdomData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "tables/battle/CardTables.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

// A time text of the server; none when empty or no readable number.
std::optional<DateTime> ReadTime(const std::string& text) {
    // An absent time is told apart from a real one through nullopt, so callers must test the value
    // before comparing it. Text that is no number ends the same way as empty text instead of
    // letting the exception out of a lookup.
    if (text.empty()) return std::nullopt;
    try {
        return Util::ConvertUnixTimeToDateTime(text);
    } catch (const NumberFormatError&) {
        return std::nullopt;
    }
}

void ReadWindow(const KingdomScheduleData& window, std::optional<DateTime>& startTime, std::optional<DateTime>& endTime) {
    // The two ends are read independently: an empty start with a readable end gives no start but a
    // set end.
    startTime = ReadTime(window.startTime());
    endTime = ReadTime(window.endTime());
}

using ScheduleList = std::vector<std::shared_ptr<KingdomScheduleData>>;

// The windows of a type; none, logged with `missing` and the type, when the reply held none.
const ScheduleList* FindSchedules(const KingdomDataPoolManager::ScheduleMap& map, KingdomBattleScheduleType type,
                                  void (*log)(std::string_view, const LogContext&), const std::string& missing) {
    // The result points into the map, so it holds only until the map is next filled or cleared. A
    // type present with an empty list is returned without a log entry, so callers still have to
    // check for emptiness.
    const auto* list = map.Find(type);
    if (!list) log(missing + EnumName(type), {});
    return list;
}

// Reads the window numbered `no` of the list; false when there is none.
bool ReadNumberedWindow(const ScheduleList* list, uint64_t no, std::optional<DateTime>& startTime,
                        std::optional<DateTime>& endTime) {
    // Both outputs are cleared before the search, so a miss can't leave the caller with times from
    // an earlier call.
    startTime.reset();
    endTime.reset();
    if (!list) return false;
    auto found = std::find_if(list->begin(), list->end(), [&](const auto& w) { return w->no() == no; });
    if (found == list->end()) return false;
    // True means only that the window exists. Its times may still be nullopt when their text could
    // not be read, which is why EndedAfter tests the end as well.
    ReadWindow(**found, startTime, endTime);
    return true;
}

// The reward record of the owner (kingdom or member) and type, or none.
template <class Record>
const Record* FindReward(const OrderedMap<uint64_t, std::vector<std::shared_ptr<Record>>>& map, uint64_t ownerNo,
                         KingdomBattleScheduleType type) {
    // Two steps: the owner's list by number, then the first record of the type. MergeRewards keeps
    // one record per type in each list, so the first match is the only one. The raw pointer stays
    // owned by the map and must not be kept past a clear.
    const auto* list = map.Find(ownerNo);
    if (!list) return nullptr;
    auto found =
        std::find_if(list->begin(), list->end(), [&](const auto& r) { return r->kingdomBattleScheduleType() == type; });
    return found != list->end() ? found->get() : nullptr;
}

// Each record goes into its owner's list, updating the one of its type.
template <class Record, class Owner>
void MergeRewards(OrderedMap<uint64_t, std::vector<std::shared_ptr<Record>>>& map, const HTTPResponse& array,
                  Owner owner) {
    // The map is not cleared here, so owners and types the array leaves out keep their records.
    // For example, if owner 7 holds a Round record and the array brings Round and Season for 7,
    // Round is updated in place and Season is appended, leaving two records.
    if (array.IsDataNull()) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto record = Record::ConvertToData(element);
        if (!record) continue;
        const uint64_t ownerNo = owner(*record);
        // The owner's list is created first, so the Find on the next line can be dereferenced
        // without a null test.
        if (!map.Contains(ownerNo)) map.Add(ownerNo, {});
        auto& list = *map.Find(ownerNo);
        auto held = std::find_if(list.begin(), list.end(), [&](const auto& r) {
            return r->kingdomBattleScheduleType() == record->kingdomBattleScheduleType();
        });
        if (held != list.end())
            (*held)->UpdateData(*record);
        else
            list.push_back(std::move(record));
    }
}

// One record per key: a later record of a held key updates it.
template <class Entry, class Key>
void MergeBy(OrderedMap<int, Entry>& map, const HTTPResponse& array, Key key) {
    // Used for maps that hold their entries by value: the decoded entry is copied in or used to
    // update the held one, and the shared pointer is dropped at the end of the round. Keys missing
    // from the array stay as they were.
    if (array.IsDataNull()) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        const std::shared_ptr<Entry> entry = Entry::ConvertToData(element);
        if (!entry) continue;
        if (Entry* held = map.Find(key(*entry)))
            held->UpdateData(*entry);
        else
            map.Add(key(*entry), *entry);
    }
}

}  // namespace

std::shared_ptr<KingdomRankingInfoData> KingdomRankingInfoData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<KingdomRankingInfoData>(static_cast<KingdomBattleScheduleType>(json.DecodeInt("type")), json.DecodeUInt64("no"),
                                                    json.DecodeUInt64("kingdomNo"), json.DecodeInt("rank"), json.DecodeInt("score"),
                                                    json.DecodeFloat("percentage"));
}

// The type and ranking number together identify a standing, so a record that differs in either is
// logged and refused before anything is changed. On a match the rank and the score are taken over.
void KingdomRankingInfoData::UpdateData(const KingdomRankingInfoData& other) {
    if (other._kingdomBattleScheduleType != _kingdomBattleScheduleType)
        return Debug::LogError("[KingdomRankingInfoData] UpdateData, _kingdomBattleScheduleType is not equal.");
    if (other._rankingNo != _rankingNo) return Debug::LogError("[KingdomRankingInfoData] UpdateData, _rankingNo is not equal.");
    _rank = other._rank;
    _score = other._score;
}

// A missing text field becomes an empty string, so the getters of this record have no null case to
// handle.
std::shared_ptr<KingdomPrivateUserData> KingdomPrivateUserData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<KingdomPrivateUserData>(json.DecodeInt("leftLikeCount"),
                                                    json.DecodeStr("lastDonationRequestTime").value_or(""),
                                                    json.DecodeInt("lastDailyRewardTableNo"),
                                                    json.DecodeStr("withdrawTime").value_or(""));
}

// Sums the per-card quantities by rarity: two cards of one rarity with quantities 2 and 3 give a
// single entry of 5. Cards without a table row are left out, and a rarity with no counted card has
// no entry at all rather than a zero.
OrderedMap<CardRarity, int> KingdomPrivateUserData::GetDonationCountDictionary() const {
    OrderedMap<CardRarity, int> counts;
    for (const auto& [cardTableNo, entry] : _kingdomDonationLimitDataList) {
        const TableCardData* card = TableCard::GetData(cardTableNo);
        if (!card) continue;
        if (int* count = counts.Find(card->rarity()))
            *count += entry.quantity();
        else
            counts.Add(card->rarity(), entry.quantity());
    }
    return counts;
}

// A type the server has not reported counts as 0 donated.
int KingdomPrivateUserData::GetDonationDailyTotalCount(DonationType donationType) const {
    const KingdomDonationTotalLimitData* entry = _kingdomDonationTotalLimitDataList.Find(static_cast<int>(donationType));
    return entry ? entry->dailyQuantity() : 0;
}

// A card without an entry counts as not liked, the same answer as an entry whose flag is off.
bool KingdomPrivateUserData::IsUserLikeCard(int cardTableNo) const {
    const auto* entry = _kingdomMemberCardLikeDataList.Find(cardTableNo);
    return entry && (*entry)->liked();
}

void KingdomPrivateUserData::SetDonationLimitData(const HTTPResponse& array) {
    MergeBy<KingdomDonationLimitData>(_kingdomDonationLimitDataList, array, [](const auto& e) { return e.cardTableNo(); });
}

void KingdomPrivateUserData::SetDonationTotalLimitData(const HTTPResponse& array) {
    MergeBy<KingdomDonationTotalLimitData>(_kingdomDonationTotalLimitDataList, array, [](const auto& e) { return static_cast<int>(e.donationType()); });
}

// This map holds shared pointers, unlike the two donation maps, so it has its own merge loop
// instead of MergeBy. Updating through the pointer changes the held object itself, so the entry is
// not replaced.
void KingdomPrivateUserData::SetCardLikeData(const HTTPResponse& array) {
    if (array.IsDataNull()) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto like = KingdomMemberCardLikeData::ConvertToData(element);
        if (!like) continue;
        if (auto* held = _kingdomMemberCardLikeDataList.Find(like->cardTableNo()))
            (*held)->UpdateData(*like);
        else
            _kingdomMemberCardLikeDataList.Add(like->cardTableNo(), like);
    }
}

std::shared_ptr<KingdomData> KingdomDataPoolManager::GetKingdomData(uint64_t kingdomNo) const {
    return _kingdomDataPoolingDictionary.GetData(kingdomNo);
}

// The number is taken out before the pointer is moved into the pool. Whether this is the signed-in
// user's kingdom is decided at the moment of adding, so the user's kingdom number should be set
// beforehand for the flag to come out true.
void KingdomDataPoolManager::AddKingdomData(std::shared_ptr<KingdomData> kingdomData) {
    if (!kingdomData) return;
    const uint64_t kingdomNo = kingdomData->kingdomNo();
    const auto user = StorageUser::instance().userData();
    const bool isUserKingdom = user && user->GetUserKingdomNo() == kingdomNo;
    _kingdomDataPoolingDictionary.AddData(kingdomNo, std::move(kingdomData), isUserKingdom);
}

void KingdomDataPoolManager::RemoveKingdomData(uint64_t kingdomNo) { _kingdomDataPoolingDictionary.RemoveData(kingdomNo); }

void KingdomDataPoolManager::ClearAllData() {
    _kingdomDataPoolingDictionary.ClearData();
    _kingdomScheduleDataListDictionary.clear();
    _kingdomPrevScheduleDataListDictionary.clear();
    _currentKingdomRankingInfoDataListDictionary.clear();
    _previousKingdomRankingInfoDataListDictionary.clear();
    _kingdomRankingRewardDataListDictionary.clear();
    _kingdomRankingMemberRewardDataListDictionary.clear();
}

const std::vector<std::shared_ptr<KingdomScheduleData>>* KingdomDataPoolManager::GetKingdomScheduleDataList(
    KingdomBattleScheduleType type) const {
    return FindSchedules(_kingdomScheduleDataListDictionary, type, Debug::LogWarning,
                         "[KingdomDataPoolManager] GetKingdomScheduleDataList, _kingdomScheduleDataListDictionary not "
                         "contain type. type= ");
}

const std::vector<std::shared_ptr<KingdomScheduleData>>* KingdomDataPoolManager::GetKingdomPrevScheduleDataList(
    KingdomBattleScheduleType type) const {
    return FindSchedules(_kingdomPrevScheduleDataListDictionary, type, Debug::LogWarning,
                         "[KingdomDataPoolManager] GetKingdomPrevScheduleDataList, _kingdomPrevScheduleDataListDictionary "
                         "not contain type. type= ");
}

// Picks the first window in the order the reply listed them. A missing type is logged by the list
// lookup, an empty list is not.
std::shared_ptr<KingdomScheduleData> KingdomDataPoolManager::GetKingdomScheduleData(KingdomBattleScheduleType type) const {
    const auto* list = GetKingdomScheduleDataList(type);
    return list && !list->empty() ? list->front() : nullptr;
}

// Reads the first window of the type, whatever its number. Both a missing type and an empty list
// are logged and give false with both times cleared.
bool KingdomDataPoolManager::GetKingdomSchedule(KingdomBattleScheduleType type, std::optional<DateTime>& startTime,
                                                std::optional<DateTime>& endTime) const {
    startTime.reset();
    endTime.reset();
    const auto* list = FindSchedules(
        _kingdomScheduleDataListDictionary, type, Debug::LogWarning,
        "[KingdomDataPoolManager] GetKingdomSchedule, _kingdomScheduleDataListDictionary not contain type. type= ");
    if (!list) return false;
    if (list->empty()) {
        Debug::LogWarning(
            "[KingdomDataPoolManager] GetKingdomSchedule, "
            "_kingdomScheduleDataListDictionary[kingdomBattleScheduleType].Count <= 0. type= " +
            EnumName(type));
        return false;
    }
    ReadWindow(*list->front(), startTime, endTime);
    return true;
}

// Looks for the window with exactly this number, so unlike the overload without a number it does
// not fall back to the first one. A type that is present but lacks the number gives false without
// a log entry.
bool KingdomDataPoolManager::GetKingdomSchedule(KingdomBattleScheduleType type, uint64_t rankingNo,
                                                std::optional<DateTime>& startTime,
                                                std::optional<DateTime>& endTime) const {
    const auto* list = FindSchedules(
        _kingdomScheduleDataListDictionary, type, Debug::LogWarning,
        "[KingdomDataPoolManager] GetKingdomSchedule, _kingdomScheduleDataListDictionary not contain type. type= ");
    return ReadNumberedWindow(list, rankingNo, startTime, endTime);
}

bool KingdomDataPoolManager::GetPrevKingdomSchedule(KingdomBattleScheduleType type, uint64_t rankingNo,
                                                    std::optional<DateTime>& startTime,
                                                    std::optional<DateTime>& endTime) const {
    const auto* list = FindSchedules(_kingdomPrevScheduleDataListDictionary, type, Debug::Log,
                                     "[KingdomDataPoolManager] GetPrevKingdomSchedule, "
                                     "_kingdomPrevScheduleDataListDictionary not contain type. type= ");
    return ReadNumberedWindow(list, rankingNo, startTime, endTime);
}

// A ranking number of 0 matches any number. With Round standings 4 and 5 held in that order, 0
// gives number 4, while 5 gives number 5.
std::shared_ptr<KingdomRankingInfoData> KingdomDataPoolManager::GetKingdomRankingInfoDataByBattleScheduleType(
    uint64_t kingdomNo, KingdomBattleScheduleType type, const RankingInfoMap& map, uint64_t rankingNo) {
    const auto* list = map.Find(kingdomNo);
    if (!list) return nullptr;
    auto found = std::find_if(list->begin(), list->end(), [&](const auto& r) {
        return r->kingdomBattleScheduleType() == type && (rankingNo == 0 || r->rankingNo() == rankingNo);
    });
    return found != list->end() ? *found : nullptr;
}

std::shared_ptr<KingdomRankingInfoData> KingdomDataPoolManager::GetPreviousKingdomRankingInfoDataByBattleScheduleType(
    uint64_t kingdomNo, KingdomBattleScheduleType type) const {
    // Passes 0, so the first previous standing of the type is taken whatever its number.
    return GetKingdomRankingInfoDataByBattleScheduleType(kingdomNo, type, _previousKingdomRankingInfoDataListDictionary, 0);
}

std::shared_ptr<KingdomRankingInfoData> KingdomDataPoolManager::GetCurrentKingdomRankingInfoDataByBattleScheduleType(
    uint64_t kingdomNo, KingdomBattleScheduleType type, uint64_t rankingNo) const {
    return GetKingdomRankingInfoDataByBattleScheduleType(kingdomNo, type, _currentKingdomRankingInfoDataListDictionary, rankingNo);
}

const KingdomRankingRewardData* KingdomDataPoolManager::GetRankingRewardDataByKingdomBattleScheduleType(
    uint64_t kingdomNo, KingdomBattleScheduleType type) const {
    return FindReward(_kingdomRankingRewardDataListDictionary, kingdomNo, type);
}

const KingdomRankingMemberRewardData* KingdomDataPoolManager::GetRankingMemberRewardDataByKingdomBattleScheduleType(
    uint64_t userNo, KingdomBattleScheduleType type) const {
    return FindReward(_kingdomRankingMemberRewardDataListDictionary, userNo, type);
}

// Tells whether the ranking's window closed strictly after the given time: with an end of 200, a
// time of 100 gives true and 200 gives false. An unknown window, an unreadable end or an
// unreadable time also gives false, so missing data never offers a reward.
bool KingdomDataPoolManager::EndedAfter(const KingdomRankingInfoData& ranking, const std::string& since) const {
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    if (!GetPrevKingdomSchedule(ranking.kingdomBattleScheduleType(), ranking.rankingNo(), start, end) || !end) return false;
    const std::optional<DateTime> sinceTime = ReadTime(since);
    return sinceTime && *sinceTime < *end;
}

// Returns one standing at a time, in a fixed order: for a king the kingdom's Round then Season
// reward, then for everyone the member's Round then Season reward. The membership comes from the
// signed-in user, while the number passed in selects the member reward record.
std::shared_ptr<KingdomRankingInfoData> KingdomDataPoolManager::GetReceivAbleKingdomRankingInfoData(
    uint64_t kingdomNo, uint64_t userNo, const std::string& kingdomCreatedTime) const {
    if (kingdomNo == 0) return nullptr;
    const auto user = StorageUser::instance().userData();
    const KingdomUserData* member = user ? user->kingdomUserData().get() : nullptr;
    if (!member) return nullptr;
    // Round stands before Season, and both loops below follow this order. Either entry may be null
    // when the kingdom has no such standing.
    const std::shared_ptr<KingdomRankingInfoData> finished[] = {
        GetPreviousKingdomRankingInfoDataByBattleScheduleType(kingdomNo, KingdomBattleScheduleType::Round),
        GetPreviousKingdomRankingInfoDataByBattleScheduleType(kingdomNo, KingdomBattleScheduleType::Season)};
    // A reward record remembers only the last ranking number. For standing 12, no record or a last
    // number of 11 means it is still open, and 12 means it was taken.
    auto unclaimed = [](const auto* record, const KingdomRankingInfoData& ranking) {
        return !record || record->lastRankingNo() != ranking.rankingNo();
    };
    // The kingdom's reward is measured from the kingdom's creation time, so a window that closed
    // before the kingdom existed does not count. A king with nothing open here goes on to the
    // member check.
    if (member->memberType() == KingdomMemberType::King)
        for (const auto& ranking : finished)
            if (ranking && EndedAfter(*ranking, kingdomCreatedTime) &&
                unclaimed(FindReward(_kingdomRankingRewardDataListDictionary, kingdomNo, ranking->kingdomBattleScheduleType()), *ranking))
                return ranking;
    // The member's reward is measured from the join time: someone who joined while the window was
    // still open qualifies, someone who joined at or after its end does not.
    for (const auto& ranking : finished)
        if (ranking && EndedAfter(*ranking, member->kingdomJoinTime()) &&
            unclaimed(FindReward(_kingdomRankingMemberRewardDataListDictionary, userNo, ranking->kingdomBattleScheduleType()), *ranking))
            return ranking;
    return nullptr;
}

// A null array keeps the held windows, but an empty one clears them. Clearing also invalidates
// list pointers handed out earlier by the schedule getters.
void KingdomDataPoolManager::FillSchedules(ScheduleMap& map, const HTTPResponse& array) {
    if (array.IsDataNull()) return;
    map.clear();
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto entry = KingdomScheduleData::ConvertToData(element);
        if (!entry) continue;
        if (!map.Contains(entry->battleScheduleType())) map.Add(entry->battleScheduleType(), {});
        auto& list = *map.Find(entry->battleScheduleType());
        // Within a type the window number is unique: a repeated number updates the first one and
        // keeps its place, which matters because the first window is the one read without a
        // number.
        auto held = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->no() == entry->no(); });
        if (held != list.end())
            (*held)->UpdateData(*entry);
        else
            list.push_back(std::move(entry));
    }
}

// The caller chooses whether the current or the previous standings are filled. The array is tested
// first, so a null array returns silently even when the map is null too.
void KingdomDataPoolManager::SetKingdomRankingInfoDataListDictionary(RankingInfoMap* kingdomRankingInfoDataListDictionary,
                                                                    const HTTPResponse& array) {
    if (array.IsDataNull()) return;
    if (!kingdomRankingInfoDataListDictionary)
        return Debug::LogWarning(
            "[KingdomDataPoolManager] SetKingdomRankingInfoDataListDictionary, kingdomRankingInfoDataListDictionary is "
            "null.");
    RankingInfoMap& map = *kingdomRankingInfoDataListDictionary;
    map.clear();
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto entry = KingdomRankingInfoData::ConvertToData(element);
        if (!entry) continue;
        if (!map.Contains(entry->kingdomNo())) map.Add(entry->kingdomNo(), {});
        auto& list = *map.Find(entry->kingdomNo());
        // Duplicates are matched on the same type and ranking number that UpdateData insists on,
        // so the update below is not refused.
        auto held = std::find_if(list.begin(), list.end(), [&](const auto& e) {
            return e->kingdomBattleScheduleType() == entry->kingdomBattleScheduleType() && e->rankingNo() == entry->rankingNo();
        });
        if (held != list.end())
            (*held)->UpdateData(*entry);
        else
            list.push_back(std::move(entry));
    }
}

void KingdomDataPoolManager::SetKingdomRankingRewardDataListDictionary(const HTTPResponse& array) {
    MergeRewards(_kingdomRankingRewardDataListDictionary, array, [](const KingdomRankingRewardData& r) { return r.kingdomNo(); });
}

// Keyed by user number, whereas the kingdom rewards above are keyed by kingdom number, so the
// lookup has to be given the matching kind of number.
void KingdomDataPoolManager::SetKingdomRankingMemberRewardDataListDictionary(const HTTPResponse& array) {
    MergeRewards(_kingdomRankingMemberRewardDataListDictionary, array, [](const KingdomRankingMemberRewardData& r) { return r.userNo(); });
}

}  // namespace krov
