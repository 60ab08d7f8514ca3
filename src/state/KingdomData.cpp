/*
 * Turns the server's kingdom replies into a KingdomData record and merges later replies and gained
 * products into it. ConvertToData reads the scalar fields first, then hands each section the reply
 * holds to its own setter. Marks, cards and specials already held are updated in place, so objects
 * shared elsewhere stay current. The roster is kept as user numbers only; the user objects live in
 * the shared UserDataPoolManager, through which members are ranked and looked up. Cards and their
 * specials are both filed under the origin card's table number.
 */
#include "state/KingdomData.h"

#include <algorithm>
#include <map>

#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "state/DeckRecords.h"
#include "state/KingdomCardData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/records/kingdom/KingdomMarkData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/LocationTables.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

bool IsNone(const HTTPResponse& value) { return value.IsDataNull(); }

// The value at a position of a filter row's list; 0 without one.
int FilterValue(KingdomFilterType type, int index) {
    const TableKingdomFilterData* row = TableKingdomFilter::GetKingdomFilterByFilterType(type);
    if (!row || index < 0 || static_cast<size_t>(index) >= row->filterValueList().size()) return 0;
    return row->filterValueList()[static_cast<size_t>(index)];
}

// The card a special restyles, from the card special index (which gives the
// number itself when no special lists it).
int OriginCardTableNo(int specialCardTableNo) {
    return TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardSpecialData>(
               TableCustomDataManager::kCardSpecialData)
        ->GetOriginCardTableNoBySpecialCardTableNo(specialCardTableNo);
}

}  // namespace

KingdomUserData::KingdomUserData(KingdomMemberType memberType, int dailyKingdomBattleCount,
                                 int weeklyKingdomBattleCount, int kingdomBattleRoundScore, int kingdomBattleTotalScore,
                                 std::string kingdomJoinTime, int kingdomDonationQuantity, int userDonationQuantity,
                                 int64_t lastLoginTime, LadderTier leagueTier, int leaguePoint)
    : memberType_(memberType),
      dailyKingdomBattleCount_(dailyKingdomBattleCount),
      weeklyKingdomBattleCount_(weeklyKingdomBattleCount),
      kingdomBattleRoundScore_(kingdomBattleRoundScore),
      kingdomBattleTotalScore_(kingdomBattleTotalScore),
      kingdomJoinTime_(std::move(kingdomJoinTime)),
      kingdomDonationQuantity_(kingdomDonationQuantity),
      userDonationQuantity_(userDonationQuantity),
      lastLoginTime_(lastLoginTime),
      leagueTier_(leagueTier),
      leaguePoint_(leaguePoint) {}

// The enum fields are cast straight from the reply's numbers, so the numbering of
// KingdomMemberType and LadderTier is part of the wire format. The rank is not read here;
// SetKingdomMembersDataListWithRank gives it later.
std::shared_ptr<KingdomUserData> KingdomUserData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<KingdomUserData>(
        static_cast<KingdomMemberType>(json.DecodeInt("type")), json.DecodeInt("dailyBattleCount"),
        json.DecodeInt("weeklyBattleCount"), json.DecodeInt("roundScore"), json.DecodeInt("totalScore"),
        json.DecodeStr("joinTime").value_or(""), json.DecodeInt("kingdomDonationQuantity"),
        json.DecodeInt("userDonationQuantity"), json.DecodeInt64("lastLoginTime"),
        static_cast<LadderTier>(json.DecodeInt("leagueTier")), json.DecodeInt("leaguePoint"));
}

std::shared_ptr<KingdomWealthData> KingdomWealthData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<KingdomWealthData>(static_cast<WealthType>(json.DecodeInt("tableNo")),
                                               json.DecodeUInt64("quantity"));
}

std::shared_ptr<KingdomCardData> KingdomCardData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<KingdomCardData>(json.DecodeInt("tableNo"), json.DecodeInt("level"),
                                             json.DecodeInt("quantity"), json.DecodeInt("like"));
}

void KingdomCardData::UpdateData(const KingdomCardData& kingdomCardData) {
    // Origin numbers are compared because AddKingdomCardData files cards by them, so a card found
    // there under the same key passes this check whatever special it wears.
    if (kingdomCardData.originTableNo() != originTableNo()) {
        Debug::LogError("[KingdomCardData] UpdateData, tableNo is not equal.");
        return;
    }
    UpdateCardData(kingdomCardData);
    like_ = kingdomCardData.like_;
}

// Reuses the existing record only when it is the same kingdom; holders of that pointer then see
// the new data, and sections missing from the reply keep what they had. For another kingdom
// number, or without an existing record, a fresh one is built and the old one is not touched. An
// empty reply gives none.
std::shared_ptr<KingdomData> KingdomData::ConvertToData(const HTTPResponse& json, std::shared_ptr<KingdomData> existing) {
    if (json.IsEmpty()) return nullptr;
    const uint64_t kingdomNo = json.DecodeUInt64("kingdomNo");
    auto record = existing && existing->kingdomNo_ == kingdomNo ? std::move(existing) : std::make_shared<KingdomData>();
    // Comes before the sections: building the members needs the kingdom's number and name for the
    // account's own base data.
    record->ReadScalars(json);
    record->SetDataAvailableTime();
    // Cards come before the specials so that a special in use restyles its card.
    auto present = [&](const char* key) { return !json.IsEmpty(key); };
    // Marks go ahead of the members, because the member setter reads the marks in use when it
    // meets the account's own entry; the other way round a fresh record would have no marks to
    // give.
    if (present("marks")) record->SetKingdomMarkDataList(json.At("marks"));
    if (present("members")) record->SetKingdomMembersDataList(json.At("members"), false);
    if (present("cards")) record->SetKingdomCardDataDictionary(json.At("cards"), nullptr);
    if (present("decks")) record->SetKingdomDeckDataDictionary(json.At("decks"));
    if (present("costumes")) record->SetKingdomSpecialDataListDictionaryWithCardData(json.At("costumes"));
    if (present("nonUnits")) record->SetKingdomNonUnitCardDataDictionary(json.At("nonUnits"));
    if (present("nonUnitCostume")) record->SetKingdomNonUnitCostumeDataListDictionary(json.At("nonUnitCostume"));
    if (present("wealth")) record->SetKingdomWealthDictionary(json.At("wealth"));
    if (present("waitMembers")) record->SetApproveWatingUserDataList(json.At("waitMembers"));
    return record;
}

void KingdomData::ReadScalars(const HTTPResponse& json) {
    auto text = [&](const char* key) { return json.DecodeStr(key).value_or(""); };
    // The arguments are matched by position alone, and the runs of int and string would accept a
    // swap without an error. The maxMemberCount, joinType, joinConditionLV, joinConditionTier and
    // location fields are indexes for table lookups, not the values themselves.
    SetKingdomBaseData(json.DecodeUInt64("kingdomNo"), text("id"), text("createdTime"), text("name"), text("description"),
                       json.DecodeInt("level"), json.DecodeInt("exp"), json.DecodeInt("memberCount"),
                       json.DecodeInt("maxMemberCount"), json.DecodeInt("roundScore"), json.DecodeInt("seasonScore"),
                       json.DecodeInt("maxRoundScore"), json.DecodeInt("maxSeasonScore"), json.DecodeInt("joinType"),
                       json.DecodeInt("joinConditionLV"), json.DecodeInt("joinConditionTier"), json.DecodeInt("location"),
                       text("nextDonationRefreshTime"), text("nextDailyBattleCountRefreshTime"),
                       text("nextWeeklyBattleCountRefreshTime"));
}

KingdomData::KingdomData(uint64_t kingdomNo, std::string kingdomId, std::string kingdomCreatedTime, std::string kingdomName,
                         std::string kingdomDescription, int kingdomLevel, int kingdomExp, int kingdomMemberCount,
                         int kingdomMaxMemberCountIndex, int kingdomRoundScore, int kingdomSeasonScore,
                         int kingdomMaxRoundScore, int kingdomMaxSeasonScore, int kingdomJoinTypeIndex,
                         int kingdomJoinConditionLvIndex, int kingdomJoinConditionTierIndex, int kingdomLocationIndex,
                         std::string kingdomNextDonationRefreshTime, std::string kingdomNextDailyBattleCountRefreshTime,
                         std::string kingdomNextWeeklyBattleCountRefreshTime) {
    SetKingdomBaseData(kingdomNo, std::move(kingdomId), std::move(kingdomCreatedTime), std::move(kingdomName),
                       std::move(kingdomDescription), kingdomLevel, kingdomExp, kingdomMemberCount,
                       kingdomMaxMemberCountIndex, kingdomRoundScore, kingdomSeasonScore, kingdomMaxRoundScore,
                       kingdomMaxSeasonScore, kingdomJoinTypeIndex, kingdomJoinConditionLvIndex,
                       kingdomJoinConditionTierIndex, kingdomLocationIndex, std::move(kingdomNextDonationRefreshTime),
                       std::move(kingdomNextDailyBattleCountRefreshTime), std::move(kingdomNextWeeklyBattleCountRefreshTime));
}

void KingdomData::SetKingdomBaseData(uint64_t kingdomNo, std::string kingdomId, std::string kingdomCreatedTime,
                                     std::string kingdomName, std::string kingdomDescription, int kingdomLevel,
                                     int kingdomExp, int kingdomMemberCount, int kingdomMaxMemberCountIndex,
                                     int kingdomRoundScore, int kingdomSeasonScore, int kingdomMaxRoundScore,
                                     int kingdomMaxSeasonScore, int kingdomJoinTypeIndex, int kingdomJoinConditionLvIndex,
                                     int kingdomJoinConditionTierIndex, int kingdomLocationIndex,
                                     std::string kingdomNextDonationRefreshTime,
                                     std::string kingdomNextDailyBattleCountRefreshTime,
                                     std::string kingdomNextWeeklyBattleCountRefreshTime) {
    kingdomNo_ = kingdomNo;
    kingdomId_ = std::move(kingdomId);
    kingdomCreatedTime_ = std::move(kingdomCreatedTime);
    kingdomName_ = std::move(kingdomName);
    kingdomDescription_ = std::move(kingdomDescription);
    kingdomLevel_ = kingdomLevel;
    kingdomExp_ = kingdomExp;
    kingdomMemberCount_ = kingdomMemberCount;
    kingdomRoundScore_ = kingdomRoundScore;
    kingdomSeasonScore_ = kingdomSeasonScore;
    kingdomMaxRoundScore_ = kingdomMaxRoundScore;
    kingdomMaxSeasonScore_ = kingdomMaxSeasonScore;
    // The order differs from the parameters above: the member limit, which comes before the scores
    // there, is last here.
    SetKingdomOption(kingdomJoinTypeIndex, kingdomJoinConditionLvIndex, kingdomJoinConditionTierIndex,
                     kingdomMaxMemberCountIndex);
    SetKingdomLocation(kingdomLocationIndex);
    kingdomNextDonationRefreshTime_ = std::move(kingdomNextDonationRefreshTime);
    kingdomNextDailyBattleCountRefreshTime_ = std::move(kingdomNextDailyBattleCountRefreshTime);
    kingdomNextWeeklyBattleCountRefreshTime_ = std::move(kingdomNextWeeklyBattleCountRefreshTime);
}

void KingdomData::SetDataAvailableTime() {
    dataAvailableTime_ = {DateTime::UtcNow().ticks + DATA_AVAILABLE_MILLIESECOND * DateTime::kTicksPerMillisecond};
}

// No reply leaves the figure as it was.
void KingdomData::SetKingdomLevel(const HTTPResponse& res) {
    if (!IsNone(res)) kingdomLevel_ = res.DecodeInt("kingdomLevel");
}
void KingdomData::SetKingdomExp(const HTTPResponse& res) {
    if (!IsNone(res)) kingdomExp_ = res.DecodeInt("kingdomExp");
}

void KingdomData::SetKingdomLocation(int locationIndex) {
    kingdomLocationIndex_ = locationIndex;
    kingdomLocation_ = TableCounntyCodeString::GetLocationStringText(locationIndex);
}

// Keeps each index and the value it stands for, set together so that they agree. With a filter
// list of 10, 20, 30, index 1 gives 20 and index 3 gives 0, which for the join type and tier
// becomes the enum value numbered 0. The tier is read from the SettingShow row.
void KingdomData::SetKingdomOption(int joinTypeIndex, int joinConditionLvIndex, int joinConditionTierIndex,
                                   int maxMemberCountIndex) {
    kingdomJoinTypeIndex_ = joinTypeIndex;
    kingdomJoinConditionLvIndex_ = joinConditionLvIndex;
    kingdomJoinConditionTierIndex_ = joinConditionTierIndex;
    kingdomMaxMemberCountIndex_ = maxMemberCountIndex;
    kingdomJoinType_ = static_cast<KingdomJoinType>(FilterValue(KingdomFilterType::SettingType, joinTypeIndex));
    kingdomJoinConditionLv_ = FilterValue(KingdomFilterType::SettingLV, joinConditionLvIndex);
    kingdomJoinConditionTier_ = static_cast<LadderTier>(FilterValue(KingdomFilterType::SettingShow, joinConditionTierIndex));
    kingdomMaxMemberCount_ = FilterValue(KingdomFilterType::SettingMembers, maxMemberCountIndex);
}

// Adds to or refreshes the marks held and removes none. A part the reply leaves out keeps its used
// state, so a reply that switches parts within a layer has to list the old part as well as the new
// one, or both count as used.
void KingdomData::SetKingdomMarkDataList(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto mark = KingdomMarkData::ConvertToData(element);
        if (!mark) continue;
        if (!marks_.Contains(mark->logoType())) marks_.Add(mark->logoType(), {});
        auto& layer = *marks_.Find(mark->logoType());
        auto held = std::find_if(layer.begin(), layer.end(), [&](const auto& m) { return m->tableNo() == mark->tableNo(); });
        if (held != layer.end())
            (*held)->UpdateData(*mark);
        else
            layer.push_back(std::move(mark));
    }
}

// Picks one used part for each layer, the first in held order when there are several; later ones
// are logged and passed over. The result is complete or absent: with four of the five layers
// listed below filled it is none, so callers have to expect a null pointer.
std::shared_ptr<OrderedMap<LogoType, int>> KingdomData::GetKingdomCurrentMarkTableNoDictionary() const {
    auto current = std::make_shared<OrderedMap<LogoType, int>>();
    for (const auto& [layer, parts] : marks_)
        for (const auto& part : parts) {
            if (!part->used()) continue;
            if (current->Contains(part->logoType())) {
                Debug::LogError(
                    "[KingdomData] GetKingdomCurrentMarkIndexDictionary, kingdomMarkIndexDictionary already contain "
                    "logoType. logoType= " +
                    EnumName(part->logoType()) + " tableNo= " + std::to_string(part->tableNo()));
                continue;
            }
            current->Add(part->logoType(), part->tableNo());
        }
    for (LogoType layer : {LogoType::Pattern, LogoType::PatternColor, LogoType::Symbol, LogoType::SymbolColor,
                           LogoType::Border})
        if (!current->Contains(layer)) {
            Debug::LogError(
                "[KingdomData] GetKingdomCurrentMarkIndexDictionary, kingdomMarkIndexDictionary not contain all logoType "
                "data.");
            return nullptr;
        }
    return current;
}

std::shared_ptr<std::vector<std::shared_ptr<UserData>>> KingdomData::MakeUserDataFromKingdomMemberPacket(
    const HTTPResponse& array) {
    // Null means there was no data, an empty list that no entry could be decoded.
    // SetKingdomMembersDataList depends on the difference: null leaves the roster alone, while an
    // empty list can replace it.
    if (IsNone(array)) return nullptr;
    auto result = std::make_shared<std::vector<std::shared_ptr<UserData>>>();
    auto& pool = UserDataPoolManager::instance();
    auto& storage = StorageUser::instance();
    for (const HTTPResponse& entry : array.DecodeArr()) {
        auto decoded = UserData::ConvertToUserData(entry);
        if (!decoded) continue;
        // Set before the pool lookup, since for a user already pooled UpdateData is the only step
        // here that can pass it on.
        decoded->SetWinCardUserDataLink(
            std::make_shared<WinCardUserData>(entry.DecodeInt("winCardLevel"), entry.DecodeInt("winCardPoint"), 0, 0));
        // A user the pool knows is updated in place and the decoded copy is dropped, so pointers
        // held elsewhere follow the change; an unknown one enters the pool as decoded.
        std::shared_ptr<UserData> user = pool.GetUserData(decoded->userNo());
        if (user) {
            user->UpdateData(*decoded);
        } else {
            pool.AddUserData(decoded);
            user = decoded;
        }
        // The membership record is replaced, not merged, so a rank given earlier is lost with it.
        // The roster setters rank again afterwards; for applicants waiting for approval no ranking
        // follows.
        user->SetKingdomUserDataLink(KingdomUserData::ConvertToData(entry));
        if (user->userNo() == storage.userNo()) {
            user->SetKingdomBaseDataLink(
                std::make_shared<KingdomBaseData>(kingdomNo_, kingdomName_, GetKingdomCurrentMarkTableNoDictionary()));
            auto privateData = KingdomPrivateUserData::ConvertToData(entry);
            // The withdraw time is copied out before the next line moves privateData away; after
            // the move the pointer would be empty.
            if (user->privateUserData()) user->privateUserData()->SetKingdomWithdrawTime(privateData->kingdomWithdrawTime());
            user->SetKingdomPrivateUserDataLink(std::move(privateData));
            storage.JoinKingdomChannel();
        }
        result->push_back(std::move(user));
    }
    return result;
}

// With isUpdate false the decoded members replace the roster. With true they are merged: held
// members 1, 2, 3 and decoded 2, 4 give 1, 2, 3, 4, where 2 was already refreshed in the pool.
// Both ways end in a new ranking.
void KingdomData::SetKingdomMembersDataList(const HTTPResponse& array, bool isUpdate) {
    auto decoded = MakeUserDataFromKingdomMemberPacket(array);
    if (!decoded) return;
    if (!isUpdate) {
        SetKingdomMembersDataListWithRank(std::move(*decoded));
        return;
    }
    std::vector<std::shared_ptr<UserData>> merged;
    for (uint64_t userNo : memberNos_)
        if (auto user = UserDataPoolManager::instance().GetUserData(userNo)) {
            // Compares pointers, which works because MakeUserDataFromKingdomMemberPacket returns
            // the pooled object itself. Without this a held member in the reply would be listed
            // twice and push those below it down a rank. Held numbers the pool no longer knows
            // drop out.
            std::erase(*decoded, user);
            merged.push_back(std::move(user));
        }
    merged.insert(merged.end(), decoded->begin(), decoded->end());
    SetKingdomMembersDataListWithRank(std::move(merged));
}

int KingdomData::Sort(uint64_t x, uint64_t y, bool isOrderBy) {
    if (x == y) return 0;
    // With isOrderBy true the larger value comes first: Sort(5, 9, true) gives 1, so 9 stands
    // before 5; with false 5 comes first.
    return (x < y) != isOrderBy ? -1 : 1;
}

// Higher total score first, then the higher member type number, then the lower user number. A user
// without a membership record counts as 0 in the first two. With 300 points each and the same
// type, user 7 stands before user 12, so the order does not depend on how the list arrived.
int KingdomData::SortByKingdomBattleTotalScore(const UserData& kingdomUserX, const UserData& kingdomUserY) {
    const KingdomUserData* x = kingdomUserX.kingdomUserData().get();
    const KingdomUserData* y = kingdomUserY.kingdomUserData().get();
    auto widened = [](const KingdomUserData* member, auto read) { return member ? static_cast<uint64_t>(read(*member)) : 0; };
    auto score = [](const KingdomUserData& m) { return m.kingdomBattleTotalScore(); };
    auto type = [](const KingdomUserData& m) { return static_cast<int>(m.memberType()); };
    if (int order = Sort(widened(x, score), widened(y, score), true)) return order;
    if (int order = Sort(widened(x, type), widened(y, type), true)) return order;
    return Sort(kingdomUserX.userNo(), kingdomUserY.userNo(), false);
}

void KingdomData::SetKingdomMembersDataListWithRank(std::vector<std::shared_ptr<UserData>> userDataList) {
    // std::sort needs a strict "comes before", so the three-way result is tested for below zero;
    // accepting 0 as well would break the ordering it requires.
    std::sort(userDataList.begin(), userDataList.end(),
              [](const auto& x, const auto& y) { return SortByKingdomBattleTotalScore(*x, *y) < 0; });
    memberNos_.clear();
    // A member's rank is its place in the list, whether or not the ones above have a membership record.
    for (const auto& user : userDataList) {
        memberNos_.push_back(user->userNo());
        // Ranks start at 1, because the size is read after the number was appended. Equal scores
        // still get different ranks through the tie rules.
        if (user->kingdomUserData())
            user->kingdomUserData()->SetKingdomMemberKingdomScoreRank(static_cast<int>(memberNos_.size()));
    }
}

// Ranks the present roster again. The users are collected before the overload clears memberNos_,
// and a number the pool does not know is logged and so falls out of the rebuilt roster.
void KingdomData::SetKingdomMembersDataListWithRank() {
    std::vector<std::shared_ptr<UserData>> members;
    for (uint64_t userNo : memberNos_) {
        auto user = UserDataPoolManager::instance().GetUserData(userNo);
        if (!user) {
            Debug::LogError("[KingdomDataClass] SetKingdomMembersDataListWithRank, UserData is null.");
            continue;
        }
        members.push_back(std::move(user));
    }
    SetKingdomMembersDataListWithRank(std::move(members));
}

void KingdomData::SetApproveWatingUserDataList(const HTTPResponse& array) {
    auto decoded = MakeUserDataFromKingdomMemberPacket(array);
    if (!decoded) return;
    // Applicants are only added; those missing from the reply stay. One already held needs no
    // second entry, since the decoding step refreshes a pooled user in place.
    for (auto& applicant : *decoded)
        if (!waitMembers_.Contains(applicant->userNo())) waitMembers_.Add(applicant->userNo(), applicant);
}

bool KingdomData::HasMark(LogoType logoType, int tableNo) const {
    const auto* layer = marks_.Find(logoType);
    return layer && std::any_of(layer->begin(), layer->end(), [tableNo](const auto& mark) { return mark && mark->tableNo() == tableNo; });
}

void KingdomData::RemoveKingdomMember(uint64_t userNo) {
    // The number goes first, or the new ranking would look for a user the pool has just lost and
    // log an error. The pool is shared, so the user also disappears for its other readers. With
    // ranks 1, 2, 3, removing the second member moves the third up to 2.
    std::erase(memberNos_, userNo);
    UserDataPoolManager::instance().RemoveUserData(userNo);
    SetKingdomMembersDataListWithRank();
}

std::shared_ptr<UserData> KingdomData::GetKingdomUserData(uint64_t userNo) const {
    // The pool also holds users who are not members, such as applicants, so the roster is checked
    // first.
    if (std::find(memberNos_.begin(), memberNos_.end(), userNo) == memberNos_.end()) return nullptr;
    return UserDataPoolManager::instance().GetUserData(userNo);
}

std::shared_ptr<KingdomUserData> KingdomMembership(const KingdomData* kingdom, uint64_t userNo) {
    auto user = kingdom ? kingdom->GetKingdomUserData(userNo) : nullptr;
    return user ? user->kingdomUserData() : nullptr;
}

void KingdomData::SetKingdomCardDataDictionary(const HTTPResponse& array,
                                               OrderedMap<int, std::shared_ptr<KingdomCardData>>* gainKingdomCardDataDictionary) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto card = KingdomCardData::ConvertToData(element);
        if (!card) continue;
        AddKingdomCardData(card);
        // The gain list takes the first card for a table number. For a card new to the kingdom it
        // shares the object just stored; for one already held it gets the reply's own copy, with
        // the figures as sent.
        if (gainKingdomCardDataDictionary && !gainKingdomCardDataDictionary->Contains(card->tableNo()))
            gainKingdomCardDataDictionary->Add(card->tableNo(), card);
    }
}

void KingdomData::AddKingdomCardData(const std::shared_ptr<CardData>& cardData) {
    auto card = std::dynamic_pointer_cast<KingdomCardData>(cardData);
    if (!card) {
        Debug::LogError("[KingdomData] AddKingdomCardData, tempKingdomCardData is null.");
        return;
    }
    if (auto* held = cards_.Find(card->originTableNo())) {
        Debug::Log("[KingdomData] AddKingdomCardData, Already contain card. Update data.");
        (*held)->UpdateData(*card);
        return;
    }
    // Read before the call, because the order in which arguments are evaluated is not fixed and
    // the move could empty card before its number is taken.
    const int tableNo = card->originTableNo();
    cards_.Add(tableNo, std::move(card));
}

// Expects the origin table number. A special's number has to be turned into its origin first;
// AddSpecialData returns that number to its caller.
std::shared_ptr<KingdomCardData> KingdomData::GetKingdomCardData(int tableNo) const {
    const auto* card = cards_.Find(tableNo);
    return card ? *card : nullptr;
}

std::shared_ptr<CardSlotData> KingdomData::GetKingdomCardSlotSpecialData(uint64_t cardNo) const {
    const auto* slot = slots_.Find(cardNo);
    return slot ? *slot : nullptr;
}

const std::vector<std::shared_ptr<KingdomSpecialData>>* KingdomData::GetSpecialDataList(int originTableNo) const {
    return specials_.Find(originTableNo);
}

std::shared_ptr<KingdomSpecialData> KingdomData::GetSpecialData(int originTableNo, int unitTableNo) const {
    const auto* list = GetSpecialDataList(originTableNo);
    if (!list) return nullptr;
    auto found = std::find_if(list->begin(), list->end(), [&](const auto& s) { return s && s->cardTableNo() == unitTableNo; });
    return found != list->end() ? *found : nullptr;
}

void KingdomData::SetKingdomAllCardLikeCountToZero() {
    for (auto& [tableNo, card] : cards_) card->ResetCardLikeCount();
}

void KingdomData::SetKingdomDeckDataDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    // The reply has one element per deck slot. The inner map sorts the slots, so a new deck is
    // built in slot order even when slot 3 arrives before slot 1; a slot sent twice keeps the last
    // card.
    std::map<int, std::map<int, uint64_t>> slotsByDeck;  // deck -> slot from 1 -> card table number
    OrderedMap<int, bool> deckOrder;
    for (const HTTPResponse& element : array.DecodeArr()) {
        const int deckIdx = element.DecodeInt("deckIdx");
        slotsByDeck[deckIdx][element.DecodeInt("cardIdx")] = element.DecodeUInt64("cardTableNo");
        deckOrder.Set(deckIdx, true);
    }
    for (const auto& [deckIdx, unused] : deckOrder) {
        const auto& slots = slotsByDeck[deckIdx];
        // Reply slots count from 1 and deck positions from 0, so slot 1 sets position 0; slots not
        // sent keep their cards. The slot is widened before the subtraction so that the smallest
        // int cannot overflow.
        if (auto* deck = decks_.Find(deckIdx)) {
            // A slot the deck lacks is logged and dropped: a deck keeps its length.
            for (const auto& [slot, tableNo] : slots) (*deck)->SetCardUnitNoInDeck(int64_t{slot} - 1, tableNo);
            continue;
        }
        // A new deck takes its cards packed together, so only slots running from 1 without a gap
        // keep their positions: slots 1, 2 and 4 would fill positions 0, 1 and 2.
        std::vector<uint64_t> cards;
        for (const auto& [slot, tableNo] : slots) cards.push_back(tableNo);
        decks_.Add(deckIdx, std::make_shared<KingdomDeckData>(deckIdx, std::move(cards)));
    }
}

// Returns the origin card's number, which the costume setter uses to find the card to restyle, or
// 0 when there is no data. A number that no special lists is filed under itself.
int KingdomData::AddSpecialData(const std::shared_ptr<KingdomSpecialData>& data) {
    if (!data) return 0;
    const int origin = OriginCardTableNo(data->cardTableNo());
    if (!specials_.Contains(origin)) specials_.Add(origin, {});
    auto& list = *specials_.Find(origin);
    auto held = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->cardTableNo() == data->cardTableNo(); });
    if (held != list.end())
        (*held)->UpdateData(*data);
    else
        list.push_back(data);
    return origin;
}

void KingdomData::SetKingdomSpecialDataListDictionaryWithCardData(const HTTPResponse& array,
                                                                   OrderedMap<int, int>* gainKingdomSpecialTableNoDictionary) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        const auto special = KingdomSpecialData::ConvertToData(element);
        if (!special) continue;
        const int origin = AddSpecialData(special);
        // Reports one special per origin card: when a reply brings two for the same card, the
        // first is reported, though both are stored.
        if (gainKingdomSpecialTableNoDictionary && !gainKingdomSpecialTableNoDictionary->Contains(origin))
            gainKingdomSpecialTableNoDictionary->Add(origin, special->cardTableNo());
        // Only a special in use changes the card's look, and only if the card is already held; a
        // card added later is not restyled by this call.
        if (special->isUsed())
            if (auto card = GetKingdomCardData(origin)) card->SetSpecialData(special->cardTableNo());
    }
}

void KingdomData::SetKingdomNonUnitCardDataDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto card = KingdomNonUnitCardData::ConvertToData(element);
        if (!card) continue;
        if (auto* held = nonUnits_.Find(card->unitSummonType()))
            (*held)->UpdateData(*card);
        else
            nonUnits_.Add(card->unitSummonType(), card);
    }
}

void KingdomData::SetKingdomNonUnitCostumeDataListDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto skin = KingdomNonUnitCostumeData::ConvertToData(element);
        if (!skin) continue;
        if (!costumes_.Contains(skin->kingdomSkinType())) costumes_.Add(skin->kingdomSkinType(), {});
        auto& list = *costumes_.Find(skin->kingdomSkinType());
        auto held = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->tableNo() == skin->tableNo(); });
        if (held != list.end())
            (*held)->UpdateData(*skin);
        else
            list.push_back(skin);
    }
}

std::shared_ptr<KingdomNonUnitCardData> KingdomData::GetKingdomNonUnitCardData(UnitSummonType type) const {
    const auto* card = nonUnits_.Find(type);
    return card ? *card : nullptr;
}

void KingdomData::SetKingdomWealthDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    // Quantities here are totals that overwrite the stock, unlike the deltas in
    // SetProductDataList; a type not sent keeps its old figure.
    for (const HTTPResponse& element : array.DecodeArr())
        if (auto entry = KingdomWealthData::ConvertToData(element)) SetKingdomWealth(entry->wealthType(), entry->quantity());
}

void KingdomData::SetKingdomWealth(WealthType type, uint64_t quantity) { wealth_.Set(type, quantity); }

uint64_t KingdomData::GetKingdomWealthQuantity(WealthType type) const {
    const uint64_t* quantity = wealth_.Find(type);
    return quantity ? *quantity : 0;
}

// Applies the gains in list order. subValue names the card for the two card types, and
// deltaQuantity is the change for cards and points. A type without a case is logged and ends the
// call: products before it stay applied, those after it are not looked at.
void KingdomData::SetProductDataList(const std::vector<ProductData>& products) {
    for (const ProductData& product : products) {
        switch (product.wealthType()) {
            case WealthType::KingdomSpecial: {
                const int specialCardTableNo = static_cast<int>(product.subValue());
                // The flag is true only for a number that is its own origin: 501 with origin 501
                // gives true, a special 9501 of card 501 gives false. The card itself is not
                // restyled here.
                AddSpecialData(std::make_shared<KingdomSpecialData>(specialCardTableNo,
                                                                    OriginCardTableNo(specialCardTableNo) == specialCardTableNo));
                break;
            }
            case WealthType::KingdomCard: {
                const int cardTableNo = static_cast<int>(product.subValue());
                // A held card's count changes by the delta; a card not held starts at level 1 with
                // the delta as its whole count and no likes.
                if (auto card = GetKingdomCardData(cardTableNo))
                    card->UpdateDeltaQtyCardData(product.deltaQuantity());
                else
                    AddKingdomCardData(std::make_shared<KingdomCardData>(cardTableNo, 1, product.deltaQuantity(), 0));
                break;
            }
            case WealthType::KingdomPoint: {
                // The stock is unsigned: a spending larger than the stock
                // leaves none instead of wrapping round to a huge stock.
                const int64_t stock = static_cast<int64_t>(GetKingdomWealthQuantity(WealthType::KingdomPoint));
                // With a stock of 100, a delta of 30 gives 130 and a delta of -150 gives -50,
                // which is stored as 0.
                wealth_.Set(WealthType::KingdomPoint, static_cast<uint64_t>(std::max<int64_t>(0, stock + product.deltaQuantity())));
                break;
            }
            default:
                Debug::LogError("[KingdomData] SetProductDataList, No process. Type= " + EnumName(product.wealthType()));
                return;
        }
    }
}

}  // namespace krov
