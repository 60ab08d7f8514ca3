/*
 * Holds the state of a kingdom and merges replies and product grants into it. ConvertToData
 * refreshes the record passed in when the kingdom number matches, or builds a new one, and hands
 * the lists found in the reply to their setters. A full member list replaces the old one; the
 * other setters merge, so entries the reply omits stay. The lists are linked in two places: a
 * special changes the shown number of a held card, and member numbers are ranked again when
 * members are set or removed. Grants add amounts, where replies overwrite them.
 */
#include "state/records/kingdom/KingdomData.h"

#include <algorithm>
#include <map>

#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/records/kingdom/KingdomMarkData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

// The list setters check this first: a null list means no news, so the held data stays as it is
// and is not cleared.
bool IsNone(const HTTPResponse& value) { return value.IsDataNull(); }

// The value at a position of a filter row's list; 0 without one.
int FilterValue(KingdomFilterType type, int index) {
    const TableKingdomFilterData* row = TableKingdomFilter::GetKingdomFilterByFilterType(type);
    // With a list of {10, 20, 30}, position 1 gives 20, while 3 or -1 gives 0 instead of reading
    // outside the list.
    if (!row || index < 0 || static_cast<size_t>(index) >= row->filterValueList().size()) return 0;
    return row->filterValueList()[static_cast<size_t>(index)];
}

// The card a special restyles; the number itself when no special lists it.
int OriginCardTableNo(int specialCardTableNo) {
    auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardSpecialData>(
        TableCustomDataManager::kCardSpecialData);
    // Without the index a number counts as its own origin, so callers get a usable key in either
    // case.
    return index ? index->GetOriginCardTableNoBySpecialCardTableNo(specialCardTableNo) : specialCardTableNo;
}

}  // namespace

std::shared_ptr<KingdomUserData> KingdomUserData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    auto member = std::make_shared<KingdomUserData>();
    member->userNo_ = json.DecodeUInt64("userNo");
    member->nick_ = json.DecodeStr("nick").value_or("");
    member->level_ = json.DecodeInt("level");
    member->memberType_ = static_cast<KingdomMemberType>(json.DecodeInt("type"));
    member->dailyKingdomBattleCount_ = json.DecodeInt("dailyBattleCount");
    member->weeklyKingdomBattleCount_ = json.DecodeInt("weeklyBattleCount");
    member->kingdomBattleRoundScore_ = json.DecodeInt("roundScore");
    member->kingdomBattleTotalScore_ = json.DecodeInt("totalScore");
    member->kingdomJoinTime_ = json.DecodeStr("joinTime").value_or("");
    member->kingdomDonationQuantity_ = json.DecodeInt("kingdomDonationQuantity");
    member->userDonationQuantity_ = json.DecodeInt("userDonationQuantity");
    member->lastLoginTime_ = json.DecodeInt64("lastLoginTime");
    member->leagueTier_ = static_cast<LadderTier>(json.DecodeInt("leagueTier"));
    member->leaguePoint_ = json.DecodeInt("leaguePoint");
    return member;
}

std::shared_ptr<KingdomCardRecord> KingdomCardRecord::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    const int tableNo = json.DecodeInt("tableNo");
    // The last field is the shown number. It starts as the card's own number and changes only when
    // a special in use restyles the card.
    return std::make_shared<KingdomCardRecord>(
        KingdomCardRecord{tableNo, json.DecodeInt("level"), json.DecodeInt("quantity"), json.DecodeInt("like"), tableNo});
}

std::shared_ptr<KingdomData> KingdomData::ConvertToData(const HTTPResponse& json, std::shared_ptr<KingdomData> existing) {
    if (json.IsEmpty()) return nullptr;
    const uint64_t kingdomNo = json.DecodeUInt64("kingdomNo");
    // A record of another kingdom is never merged into, since its members and cards would mix with
    // the new ones. On a match the caller's object itself is updated and returned, so other
    // holders of the pointer see the refresh.
    auto record = existing && existing->kingdomNo_ == kingdomNo ? std::move(existing) : std::make_shared<KingdomData>();
    // The scalars are overwritten with each reply, unlike the lists below, which are touched only
    // when the reply has them.
    record->ReadScalars(json);
    record->SetDataAvailableTime();
    // Cards come before the specials so that a special in use restyles its card.
    auto present = [&](const char* key) { return !json.IsEmpty(key); };
    if (present("marks")) record->SetKingdomMarkDataList(json.At("marks"));
    // The false asks for a full replacement, so members who left the kingdom disappear from a
    // reused record.
    if (present("members")) record->SetKingdomMembersDataList(json.At("members"), false);
    if (present("cards")) record->SetKingdomCardDataDictionary(json.At("cards"));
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
    kingdomNo_ = json.DecodeUInt64("kingdomNo");
    kingdomId_ = text("id");
    kingdomCreatedTime_ = text("createdTime");
    kingdomName_ = text("name");
    kingdomDescription_ = text("description");
    kingdomLevel_ = json.DecodeInt("level");
    kingdomExp_ = json.DecodeInt("exp");
    kingdomMemberCount_ = json.DecodeInt("memberCount");
    kingdomRoundScore_ = json.DecodeInt("roundScore");
    kingdomSeasonScore_ = json.DecodeInt("seasonScore");
    kingdomMaxRoundScore_ = json.DecodeInt("maxRoundScore");
    kingdomMaxSeasonScore_ = json.DecodeInt("maxSeasonScore");
    // The reply carries positions in the filter lists, not the values themselves; SetKingdomOption
    // looks the values up.
    SetKingdomOption(json.DecodeInt("joinType"), json.DecodeInt("joinConditionLV"), json.DecodeInt("joinConditionTier"),
                     json.DecodeInt("maxMemberCount"));
    SetKingdomLocation(json.DecodeInt("location"));
    kingdomNextDonationRefreshTime_ = text("nextDonationRefreshTime");
    kingdomNextDailyBattleCountRefreshTime_ = text("nextDailyBattleCountRefreshTime");
    kingdomNextWeeklyBattleCountRefreshTime_ = text("nextWeeklyBattleCountRefreshTime");
}

void KingdomData::SetDataAvailableTime() {
    // The limit is kept as an absolute UTC time in ticks, hence the conversion from milliseconds.
    // Each converted reply moves it forward from the current time.
    dataAvailableTime_ = {DateTime::UtcNow().ticks + DATA_AVAILABLE_MILLIESECOND * DateTime::kTicksPerMillisecond};
}

// These two read "kingdomLevel" and "kingdomExp", while the full record in ReadScalars uses
// "level" and "exp", so the two kinds of reply are not interchangeable.
void KingdomData::SetKingdomLevel(const HTTPResponse& res) { kingdomLevel_ = res.DecodeInt("kingdomLevel"); }
void KingdomData::SetKingdomExp(const HTTPResponse& res) { kingdomExp_ = res.DecodeInt("kingdomExp"); }

// Keeps both the chosen positions and the values they stand for, so the two must be set together.
// A position outside its filter list is stored as given, but its value becomes 0.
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

void KingdomData::SetKingdomMarkDataList(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto mark = KingdomMarkData::ConvertToData(element);
        if (!mark) continue;
        // The layer's list has to exist before the next line dereferences the result of Find.
        if (!marks_.Contains(mark->logoType)) marks_.Add(mark->logoType, {});
        auto& layer = *marks_.Find(mark->logoType);
        // A layer holds one entry per table number. A known mark is overwritten inside its
        // existing object, so shared pointers to it stay current; a mark the reply leaves out
        // keeps its old used flag.
        auto held = std::find_if(layer.begin(), layer.end(), [&](const auto& m) { return m->tableNo == mark->tableNo; });
        if (held != layer.end())
            **held = *mark;
        else
            layer.push_back(std::move(mark));
    }
}

// Builds the emblem from the marks in use and returns it only when complete, so a caller gets
// either all five layers or null. The map is new on each call, and changing it does not touch the
// marks.
std::shared_ptr<OrderedMap<LogoType, int>> KingdomData::GetKingdomCurrentMarkTableNoDictionary() const {
    auto current = std::make_shared<OrderedMap<LogoType, int>>();
    for (const auto& [layer, parts] : marks_)
        for (const auto& part : parts) {
            if (!part->used) continue;
            // The first used mark of a layer wins. If Pattern has 3 and 7 both in use, 3 is kept
            // and 7 is logged and skipped.
            if (current->Contains(part->logoType)) {
                Debug::LogError(
                    "[KingdomData] GetKingdomCurrentMarkIndexDictionary, kingdomMarkIndexDictionary already contain "
                    "logoType. logoType= " +
                    EnumName(part->logoType) + " tableNo= " + std::to_string(part->tableNo));
                continue;
            }
            current->Add(part->logoType, part->tableNo);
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

void KingdomData::SetKingdomMembersDataList(const HTTPResponse& array, bool isUpdate) {
    if (IsNone(array)) return;
    OrderedMap<uint64_t, std::shared_ptr<KingdomUserData>> decoded;
    for (const HTTPResponse& element : array.DecodeArr())
        if (auto member = KingdomUserData::ConvertToData(element)) {
            // The number is read before the move, because the order in which call arguments are
            // evaluated is not fixed and the pointer could already be empty.
            const uint64_t userNo = member->userNo();
            decoded.Set(userNo, std::move(member));
        }
    if (isUpdate) {
        // An update puts the new object in place of the old one and does not copy into it, so a
        // pointer fetched earlier keeps showing the earlier values.
        for (auto& [userNo, member] : decoded) members_.Set(userNo, member);
    } else {
        members_ = std::move(decoded);
    }
    // The number list is rebuilt from the map so that both name the same members; the ranking
    // below then puts it in order.
    memberNos_.clear();
    for (const auto& [userNo, member] : members_) memberNos_.push_back(userNo);
    SetKingdomMembersDataListWithRank();
}

// Sorts the members, gives them ranks from 1 and leaves memberNos_ in rank order. It reads
// memberNos_ to find whom to rank, so that list must be up to date before the call.
void KingdomData::SetKingdomMembersDataListWithRank() {
    std::vector<std::shared_ptr<KingdomUserData>> ranked;
    for (uint64_t userNo : memberNos_) {
        const auto* member = members_.Find(userNo);
        if (!member) {
            Debug::LogError("[KingdomDataClass] SetKingdomMembersDataListWithRank, UserData is null.");
            // A number without a record is left out of the ranking, and so drops out of memberNos_
            // when the list is rewritten.
            continue;
        }
        ranked.push_back(*member);
    }
    // Higher total score comes first, then the higher member type, then the lower user number.
    // With equal types, users 9 and 4 at 500 points and user 7 at 300 rank as 4, 9, 7. The last
    // comparison leaves no ties between different users, so the order is the same on each run and
    // no rank is shared.
    std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) {
        if (x->kingdomBattleTotalScore() != y->kingdomBattleTotalScore())
            return x->kingdomBattleTotalScore() > y->kingdomBattleTotalScore();
        if (x->memberType() != y->memberType()) return x->memberType() > y->memberType();
        return x->userNo() < y->userNo();
    });
    memberNos_.clear();
    for (size_t i = 0; i < ranked.size(); ++i) {
        ranked[i]->SetKingdomMemberKingdomScoreRank(static_cast<int>(i) + 1);
        memberNos_.push_back(ranked[i]->userNo());
    }
}

void KingdomData::SetApproveWatingUserDataList(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr())
        if (auto applicant = KingdomUserData::ConvertToData(element); applicant && !waitMembers_.Contains(applicant->userNo())) {
            const uint64_t userNo = applicant->userNo();
            waitMembers_.Add(userNo, std::move(applicant));
        }
}

// Tells whether the kingdom holds the mark, whether or not it is in use.
bool KingdomData::HasMark(LogoType logoType, int tableNo) const {
    const auto* layer = marks_.Find(logoType);
    return layer && std::any_of(layer->begin(), layer->end(), [tableNo](const auto& mark) { return mark && mark->tableNo == tableNo; });
}

void KingdomData::RemoveKingdomMember(uint64_t userNo) {
    // The number goes from the list as well as the map; otherwise the ranking would meet a number
    // without a record and log an error. The members behind the removed one then move up a rank.
    memberNos_.erase(std::remove(memberNos_.begin(), memberNos_.end(), userNo), memberNos_.end());
    members_.Remove(userNo);
    SetKingdomMembersDataListWithRank();
}

std::shared_ptr<KingdomUserData> KingdomData::GetKingdomUserData(uint64_t userNo) const {
    // A user counts as a member only when listed in memberNos_ and present in the map.
    if (std::find(memberNos_.begin(), memberNos_.end(), userNo) == memberNos_.end()) return nullptr;
    const auto* member = members_.Find(userNo);
    return member ? *member : nullptr;
}

void KingdomData::SetKingdomCardDataDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto card = KingdomCardRecord::ConvertToData(element);
        if (!card) continue;
        // Known cards are updated field by field, not replaced, because the decoded record shows
        // its own number and would undo the look a special gave the card.
        if (auto* held = cards_.Find(card->tableNo)) {
            (*held)->level = card->level;
            (*held)->quantity = card->quantity;
            (*held)->like = card->like;
        } else {
            const int tableNo = card->tableNo;
            cards_.Add(tableNo, std::move(card));
        }
    }
}

std::shared_ptr<KingdomCardRecord> KingdomData::GetKingdomCardData(int tableNo) const {
    const auto* card = cards_.Find(tableNo);
    return card ? *card : nullptr;
}

void KingdomData::SetKingdomAllCardLikeCountToZero() {
    for (auto& [tableNo, card] : cards_) card->like = 0;
}

void KingdomData::SetKingdomDeckDataDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    // Being sorted, the inner map puts the cards in slot order whatever order the reply has: slots
    // 3, 1, 2 with cards 30, 10, 20 give 10, 20, 30. If a slot is listed twice, the later entry
    // wins.
    std::map<int, std::map<int, uint64_t>> slotsByDeck;  // deck -> slot from 1 -> card table number
    // The map above sorts decks by number, so this one supplies the order in which new decks are
    // added.
    OrderedMap<int, bool> deckOrder;
    for (const HTTPResponse& element : array.DecodeArr()) {
        const int deckIdx = element.DecodeInt("deckIdx");
        slotsByDeck[deckIdx][element.DecodeInt("cardIdx")] = element.DecodeUInt64("cardTableNo");
        deckOrder.Set(deckIdx, true);
    }
    for (const auto& [deckIdx, unused] : deckOrder) {
        const auto& slots = slotsByDeck[deckIdx];
        if (auto* deck = decks_.Find(deckIdx)) {
            // A slot the deck lacks is logged and dropped: a deck keeps its length.
            for (const auto& [slot, tableNo] : slots) (*deck)->SetCardUnitNoInDeck(slot - 1, tableNo);
            continue;
        }
        std::vector<uint64_t> cards;
        for (const auto& [slot, tableNo] : slots) cards.push_back(tableNo);
        decks_.Add(deckIdx, std::make_shared<KingdomDeckData>(deckIdx, std::move(cards)));
    }
}

// Files a special under the card it restyles, one entry per special number, and updates a held one
// in place. Null, as decoding gives for an empty element, is ignored.
void KingdomData::AddSpecial(std::shared_ptr<KingdomSpecialData> special) {
    if (!special) return;
    const int origin = OriginCardTableNo(special->cardTableNo());
    if (!specials_.Contains(origin)) specials_.Add(origin, {});
    auto& list = *specials_.Find(origin);
    auto held = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->cardTableNo() == special->cardTableNo(); });
    if (held != list.end())
        (*held)->UpdateData(*special);
    else
        list.push_back(special);
    // If special 5010 restyles card 501 and is in use, the card keeps tableNo 501 and gets
    // shownTableNo 5010. Without card 501 in the kingdom only the special is stored.
    if (special->isUsed())
        if (auto card = GetKingdomCardData(origin)) card->shownTableNo = special->cardTableNo();
}

void KingdomData::SetKingdomSpecialDataListDictionaryWithCardData(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) AddSpecial(KingdomSpecialData::ConvertToData(element));
}

void KingdomData::SetKingdomNonUnitCardDataDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto card = KingdomNonUnitCardData::ConvertToData(element);
        if (!card) continue;
        // One record is kept per type. Because it was found by that type, the identity check in
        // UpdateData passes and only the level changes.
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
        // Skins are grouped by type and told apart by table number, so both parts of the identity
        // that UpdateData checks already match here.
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
    for (const HTTPResponse& element : array.DecodeArr())
        wealth_.Set(static_cast<WealthType>(element.DecodeInt("tableNo")), element.DecodeUInt64("quantity"));
}

uint64_t KingdomData::GetKingdomWealthQuantity(WealthType type) const {
    const uint64_t* quantity = wealth_.Find(type);
    return quantity ? *quantity : 0;
}

// Applies granted products on top of what is held. Card and point amounts are added, so passing
// the same list twice counts them twice.
void KingdomData::SetProductDataList(const std::vector<ProductData>& products) {
    for (const ProductData& product : products) {
        switch (product.wealthType) {
            case WealthType::KingdomSpecial:
                // The in-use flag is true only when the number is its own origin. A special 5010
                // that restyles card 501 arrives unused, and the card's look stays as it is.
                AddSpecial(std::make_shared<KingdomSpecialData>(product.subValue, OriginCardTableNo(product.subValue) == product.subValue));
                break;
            case WealthType::KingdomCard:
                // A card the kingdom lacks starts at level 1 with the granted quantity, no likes
                // and its own number as the shown one.
                if (auto card = GetKingdomCardData(product.subValue))
                    card->quantity += product.deltaQuantity;
                else
                    cards_.Add(product.subValue, std::make_shared<KingdomCardRecord>(KingdomCardRecord{
                                                     product.subValue, 1, product.deltaQuantity, 0, product.subValue}));
                break;
            case WealthType::KingdomPoint: {
                const int64_t stock = static_cast<int64_t>(GetKingdomWealthQuantity(WealthType::KingdomPoint));
                // The sum is done in signed numbers and stops at 0: a stock of 30 with a change of
                // -50 gives 0, where unsigned arithmetic would wrap to a huge stock.
                wealth_.Set(WealthType::KingdomPoint, static_cast<uint64_t>(std::max<int64_t>(0, stock + product.deltaQuantity)));
                break;
            }
            default:
                // Grants of other kinds belong to the player, not the kingdom;
                // the kingdom's grants after them still count.
                Debug::LogError("[KingdomData] SetProductDataList, No process. Type= " + EnumName(product.wealthType));
                break;
        }
    }
}

}  // namespace krov
