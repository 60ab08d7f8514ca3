// What screens ask of the account, and the small updates replies make to it.

#include <algorithm>
#include <optional>
#include <string>

#include "framework/AdManager.h"
#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TutorialState.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/WealthType.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/KingdomChannels.h"
#include "state/LobbyClock.h"
#include "state/SmallRecords.h"
#include "state/StorageChatMessage.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/QuestData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/modes/WaveDeckData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "state/records/social/EmoticonData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/indexes/CardIndexes.h"

namespace krov {

namespace {

// ClearKingdomData empties this chat channel together with the user's kingdom links.
constexpr int kKingdomChatChannel = 3;

// Returns a copy of the first matching element, or nullptr, so it only suits lists of pointers.
// The predicates in this file dereference the element straight away, so the lists must not contain
// null entries.
template <class List, class Pred>
typename List::value_type FirstOf(const List& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : *it;
}

// Folds "key absent" and "null stored" into one nullptr, so callers need a single check. It suits
// maps of pointers; maps of plain values, such as the wealth totals, call Find themselves and
// choose their own default.
template <class Map>
typename Map::Entry::second_type Held(const Map& map, const typename Map::Entry::first_type& key) {
    const auto* found = map.Find(key);
    return found ? *found : nullptr;
}

// Copies the card needs for its next level: row 1 of the card-exp table.
// The card rule's own answer and failure lines; the rules sit above the store.
int NextLevelCardExp(const CardData& card) {
    const TableCardExpData* row = TableCardExp::GetData(1);
    if (!row) {
        Debug::LogError("[KROVUtil] GetNextLevelCardExp, unitExpTableData is null");
        return 0;
    }
    const auto& needs = row->nextLevelExpList();
    // Level 1 reads entry 0 and level 5 reads entry 4. A level of 0 or one past the end of the
    // list is logged and answered with 0, which HasUpgradePossibleCard takes as "cannot upgrade".
    const int index = card.level() - 1;
    if (index < 0 || index >= static_cast<int>(needs.size())) {
        Debug::LogError("[KROVUtil] GetNextLevelCardExp, unitExpTableData.nextLevelExpList is not enough");
        return 0;
    }
    return needs[static_cast<size_t>(index)];
}

// A pack time the reply left out reads as the epoch, so such a pack is due at once.
std::optional<DateTime> PackTime(const std::string& unixMilliseconds) {
    if (unixMilliseconds.empty()) return Util::ConvertUnixTimeToDateTime(0.0);
    return ParseServerTime(unixMilliseconds);
}

bool IsReached(const std::string& unixMilliseconds) {
    auto time = PackTime(unixMilliseconds);
    // A time that yields no value counts as not reached, while an empty string has already become
    // the epoch and counts as long past.
    return time && IsLobbyTimeOver(*time);
}

// The threshold is inclusive: for a needed count of 10, 9 fails and 10 passes. Completion isn't
// looked at here, so callers rule out finished quests first.
bool CanReceiveDetail(const QuestData& quest, const TableQuestDetailData& detail) {
    return quest.count() >= detail.questCount();
}

}  // namespace

// ---- Wealth ----

uint64_t StorageUser::GetUserWealthQuantity(WealthType type) const {
    // A type that was never stored reads the same as one stored with 0.
    const uint64_t* held = userWealthDictionary_.Find(type);
    return held ? *held : 0;
}

uint64_t StorageUser::gold() const { return GetUserWealthQuantity(WealthType::Gold); }
uint64_t StorageUser::candy() const { return GetUserWealthQuantity(WealthType::Candy); }
uint64_t StorageUser::kingdomBattleTicket() const { return GetUserWealthQuantity(WealthType::KingdomBattleTicket); }
uint64_t StorageUser::winCardCoupon() const { return GetUserWealthQuantity(WealthType::PlunderTicket); }
uint64_t StorageUser::worldRaidPoint() const { return GetUserWealthQuantity(WealthType::WorldRaidPoint); }
uint64_t StorageUser::costumeCoin() const { return GetUserWealthQuantity(WealthType::CostumeCoin); }
int StorageUser::tilePoint() const { return LowBits(WealthType::NormalStar); }
int StorageUser::arenaTilePoint() const { return LowBits(WealthType::ArenaStar); }
int StorageUser::worldRaidTicket() const { return LowBits(WealthType::WorldRaidTicket); }
int StorageUser::crystalPoint() const { return LowBits(WealthType::CrystalPoint); }
int StorageUser::waveDeckSlotMaxCount() const { return LowBits(WealthType::ArenaDeckSlot); }
// Takes the new total itself, unlike ApplyWealthProduct, which works from a delta.
void StorageUser::SetGoldInfo(uint64_t quantity) { SetUserWealth(WealthType::Gold, quantity); }

// Reports what a purchase cost by comparing totals saved beforehand with the current ones, so it
// has to run after the new totals are stored. Gold going from 500 to 380 is sent as 120 under
// itemName. A type that rose, stayed level or is no longer held sends nothing.
void StorageUser::SendSpendWealthValue(const std::string& itemName, const WealthMap* previous) const {
    if (!previous) return;
    for (const auto& [type, earlier] : *previous) {
        const uint64_t* current = userWealthDictionary_.Find(type);
        // The strict comparison also keeps the unsigned subtraction from wrapping.
        if (current && *current < earlier)
            AnalyticsManager::instance().SendFirebaseSpendVirtualCurrency(itemName, type, earlier - *current);
    }
}

void StorageUser::SetUserLevelInfo(int level) {
    auto user = userData();
    if (!user) return;
    // Read before SetLevel overwrites it; afterwards there would be nothing to compare. A reply
    // that repeats the same level, or lowers it, is stored without a level-up event.
    const int previous = user->level();
    user->SetLevel(level);
    if (level > previous) AnalyticsManager::instance().SendFirebaseLevelUp_UserLevel(level);
}

// Turns a signed delta into a new total and writes it once at the end. Only gains are reported to
// analytics here; spending is reported by SendSpendWealthValue from the totals before and after.
void StorageUser::ApplyWealthProduct(const ProductData& product) {
    const uint64_t held = GetUserWealthQuantity(product.wealthType());
    uint64_t quantity = held;
    // The delta is widened to 64 bits before it is negated, because the most negative 32-bit value
    // has no positive counterpart in 32 bits. Holding 30 and spending 50 gives 0; spending 20
    // gives 10.
    if (product.deltaQuantity() < 0) {
        // A spend beyond what is held leaves none rather than wrapping around.
        const uint64_t spent = static_cast<uint64_t>(-static_cast<int64_t>(product.deltaQuantity()));
        quantity = spent > held ? 0 : held - spent;
    } else {
        // A delta of 0 also takes this branch: it sends an earn event of 0 and writes the total
        // back unchanged.
        const auto gained = static_cast<uint64_t>(product.deltaQuantity());
        AnalyticsManager::instance().SendFirebaseEarnVirtualCurrency(product.wealthType(), gained);
        quantity = held + gained;
    }
    SetUserWealth(product.wealthType(), quantity);
}

// Applies granted products in list order, with the wealth type choosing which part of the store
// changes. What no() and subValue() mean depends on that type, so each case reads them in its own
// way.
void StorageUser::SetProductDataList(const std::vector<ProductData>& products) {
    for (const ProductData& product : products) {
        switch (product.wealthType()) {
            case WealthType::Card:
                // An owned card only has its quantity moved. An unknown card number gets a fresh
                // record, which goes through SetCardData and so also lands on the new-card lists.
                if (auto owned = GetCardData(product.no()))
                    owned->UpdateDeltaQtyCardData(product.deltaQuantity());
                else
                    SetCardData(std::make_shared<CardData>(product.no(), static_cast<int>(product.subValue()), 1,
                                                           product.deltaQuantity(), 0, 0, 0, 0),
                                true);
                break;
            case WealthType::Special: {
                // The product names only the special card's table number. This index supplies the
                // origin card and the special group it belongs to, and the group is the key that
                // GetSpecialData later searches by.
                const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardSpecialData>(
                    TableCustomDataManager::kCardSpecialData);
                const int specialCardTableNo = static_cast<int>(product.subValue());
                const int originTableNo = index->GetOriginCardTableNoBySpecialCardTableNo(specialCardTableNo);
                const int specialTableNo = index->GetSpecialTableNoBySpecialCardTableNo(specialCardTableNo);
                SetSpecialData(std::make_shared<CardSpecialData>(product.no(), specialTableNo, specialCardTableNo,
                                                                 specialCardTableNo == originTableNo),
                               false);
                break;
            }
            // These types are plain totals and share one path. A new total-like type has to be
            // added here, or it reaches the default branch and ends the loop: given Gold, an
            // unlisted type and then Candy, only the Gold is applied.
            case WealthType::Gold:
            case WealthType::Candy:
            case WealthType::CrystalPoint:
            case WealthType::PlunderTicket:
            case WealthType::ZorpGameCoin:
            case WealthType::WorldRaidTicket:
            case WealthType::ArenaDeckSlot:
            case WealthType::NormalStar:
            case WealthType::ArenaStar:
            case WealthType::WorldRaidPoint:
            case WealthType::CostumeCoin: ApplyWealthProduct(product); break;
            case WealthType::CastleGuardian:
                // The record is made from the user number and the table number in subValue(); the
                // product's own number isn't used.
                AddOwnedPlacementUniqueCardData(std::make_shared<UniqueCardData>(userNo_, static_cast<int>(product.subValue())), false);
                break;
            default:
                // The grants after it are not applied either.
                Debug::Log("[StorageUser] SetProductDataList, No process. Type= " + EnumName(product.wealthType()));
                return;
        }
    }
}

// ---- Cards and costumes ----

std::shared_ptr<CardData> StorageUser::GetCardData(uint64_t cardNo) const { return Held(allCardList_, cardNo); }

// Adds a card or refreshes the one already held under the same number. Null is ignored.
void StorageUser::SetCardData(std::shared_ptr<CardData> card, bool /*isNewSetting*/) {
    if (!card) return;
    const uint64_t cardNo = card->cardNo();
    if (auto held = GetCardData(cardNo)) {
        // The values are copied into the held object instead of replacing it, so shared pointers
        // handed out earlier go on seeing the current card.
        held->UpdateCardData(*card);
        return;
    }
    allCardList_.Add(cardNo, card);
    // Only a card seen for the first time gets this far, since an update has returned above. That
    // keeps known cards from being marked as new again.
    QVPlayerPrefs::AddList(UserPrefKey(QVConst::NEW_CARD_LIST), cardNo, false);
    QVPlayerPrefs::AddList(UserPrefKey(QVConst::NEW_CARD_DIRECTING_LIST), cardNo, false);
    const TableCardData* row = TableCard::GetData(card->originTableNo());
    // A link of -1 means the card has no special group, so there is nothing to attach.
    if (!row || row->cardSpecialLink() == -1) return;
    // A special may have been stored before its card. Any that is marked as used is attached now;
    // if several are, the last in the list is set last.
    if (const SpecialList* specials = GetCardSpecialDataList(row->cardSpecialLink()))
        for (const auto& special : *specials)
            if (special->isUsed()) card->SetSpecialData(special->cardTableNo());
}

// Walks the whole store, because cards are keyed by card number and not by table number. If
// several cards share the origin, the first in map order is returned.
std::shared_ptr<CardData> StorageUser::GetCardDataByOriginTableNo(int originTableNo) const {
    for (const auto& [cardNo, card] : allCardList_)
        if (card->originTableNo() == originTableNo) return card;
    return nullptr;
}

bool StorageUser::HasUpgradePossibleCard() const {
    for (const auto& [cardNo, card] : allCardList_) {
        // Cards at their top level are skipped before the table is asked, as there is no next
        // level to look up.
        if (card->level() >= card->maxLevel()) continue;
        const int need = NextLevelCardExp(*card);
        // A need of 0 is the failure answer of NextLevelCardExp; without this test any card would
        // pass with a quantity of 0. With a need of 20, a quantity of 20 is enough and 19 isn't.
        if (need != 0 && card->quantity() >= need) return true;
    }
    return false;
}

// The deck lists owned card numbers while the question is about a table number, so each entry is
// resolved through the card store first. Without a user or private data the answer is false.
bool StorageUser::IsCardTableNoToCurrentDeckInUse(int cardTableNo) const {
    auto user = userData();
    if (!user || !user->privateUserData()) return false;
    // A selected deck the private data lacks holds no card.
    auto deck = user->privateUserData()->currentDeckData();
    if (!deck) return false;
    for (uint64_t cardNo : deck->cardUnitNoList()) {
        auto card = GetCardData(cardNo);
        // A deck entry whose card isn't in the store, or has no table row, is passed over instead
        // of ending the search.
        if (card && card->cardTableData() && card->cardTableData()->no() == cardTableNo) return true;
    }
    return false;
}

// Nullptr covers three cases alike: no user, no private data, and no deck at that index.
std::shared_ptr<OutGameDeckData> StorageUser::GetDeckData(int deckIndex) const {
    auto user = userData();
    if (!user || !user->privateUserData()) return nullptr;
    return Held(user->privateUserData()->deckDataDictionary(), deckIndex);
}

// Adds up the arena trophies of the cards placed in one wave deck slot, using the card store for
// the current values.
int StorageUser::GetWaveDeckSlotIdxToDeckCardTrophyCount(int slotIdx) const {
    auto user = userData();
    if (!user || !user->privateUserData() || !user->privateUserData()->waveDeckData()) return 0;
    int trophies = 0;
    // Only positive trophies count, so cards with 5, -3 and 7 give 12. Placed cards missing from
    // the store add nothing.
    for (const auto& [cardNo, placement] : user->privateUserData()->waveDeckData()->GetDeckSlotIdxToWaveDeckList(slotIdx))
        if (auto card = GetCardData(cardNo); card && card->arenaTrophy() > 0) trophies += card->arenaTrophy();
    return trophies;
}

// Goes straight to the group by its special table number, then searches that group for the card.
std::shared_ptr<CardSpecialData> StorageUser::GetSpecialData(int specialTableNo, int cardTableNo) const {
    const SpecialList* list = GetCardSpecialDataList(specialTableNo);
    if (!list) return nullptr;
    return FirstOf(*list, [&](const auto& special) { return special->cardTableNo() == cardTableNo; });
}

// The dictionary is keyed by special table number, so a search by record number has to go through
// each group in turn.
std::shared_ptr<CardSpecialData> StorageUser::GetSpecialData(uint64_t no) const {
    for (const auto& [specialTableNo, list] : specialDatasDictionary_)
        if (auto found = FirstOf(list, [&](const auto& special) { return special->no() == no; })) return found;
    return nullptr;
}

bool StorageUser::HasSpecialCard(int specialCardTableNo) const {
    for (const auto& [specialTableNo, list] : specialDatasDictionary_)
        if (FirstOf(list, [&](const auto& special) { return special->cardTableNo() == specialCardTableNo; })) return true;
    return false;
}

std::shared_ptr<CardSlotData> StorageUser::GetCardSlotSpecialData(uint64_t cardNo) const {
    auto slot = Held(cardSlotSpecialDataDictionary_, cardNo);
    // A slot record with sub card number 0 is an empty slot. It is reported as nullptr, so callers
    // don't have to check the number themselves.
    return slot && slot->subCardNo() != 0 ? slot : nullptr;
}

// ---- Pre-placed units ----

std::shared_ptr<UniqueCardData> StorageUser::GetPlacementUniqueCardData(int tableNo) const {
    return FirstOf(ownedUniqueCardDataList_, [&](const auto& card) { return card->tableNo() == tableNo; });
}

// Unlike most lookups here, a missing line is logged as an error. Nullptr is still returned, so
// callers must check for it.
std::shared_ptr<PlacementDeckSlotData> StorageUser::GetCurrentPlacementDeckSlotDataByLineType(LineType lineType) const {
    auto placement = Held(placementDeckSlotDataDictionary_, lineType);
    if (!placement)
        Debug::LogError(
            "[StroageUser] GetCurrentPlacmentDeckSlotDataByLineType, _placementDeckSlotDataDictionary not contain "
            "lineType. lineType= " +
            EnumName(lineType));
    return placement;
}

// ---- Packs ----

std::shared_ptr<BoosterData> StorageUser::GetBoosterPackData(int slotNo) const { return Held(boosterPackDictionary_, slotNo); }

std::shared_ptr<BoosterData> StorageUser::GetAdsSlotBoosterPackData(int slotNo) const {
    return Held(adsSlotBoosterPackDic_, slotNo);
}

// An ad slot may stay in the dictionary with no pack in it, which shows as a table number of 0.
// GetAdsSlotBoosterPackData still returns such an entry, but it isn't counted here.
int StorageUser::GetAdsSlotBoosterPackCount() const {
    return static_cast<int>(std::count_if(adsSlotBoosterPackDic_.begin(), adsSlotBoosterPackDic_.end(),
                                          [](const auto& entry) { return entry.second->tableNo() > 0; }));
}

// A slot with no stored flag reads as closed.
bool StorageUser::IsOpenAdsSlotByIdx(int slotIdx) const {
    const bool* isOpen = isOpenAdsSlots_.Find(slotIdx);
    return isOpen && *isOpen;
}

int StorageUser::GetOpenAdPackSlotCount() const {
    return static_cast<int>(
        std::count_if(isOpenAdsSlots_.begin(), isOpenAdsSlots_.end(), [](const auto& entry) { return entry.second; }));
}

// A pack must be unlocked and have reached its open time. An unlocked pack whose open time is
// empty counts as ready, since IsReached reads that as the epoch.
bool StorageUser::HasOpenSlotPack(const BoosterMap& packs) {
    for (const auto& [slotNo, pack] : packs)
        if (pack->isUnlocked() && IsReached(pack->openTime())) return true;
    return false;
}

bool StorageUser::HasUnlockedBoosterPack() const {
    // With no packs the answer is true, so false means that packs exist and all of them are still
    // locked.
    if (boosterPackDictionary_.empty()) return true;
    for (const auto& [slotNo, pack] : boosterPackDictionary_)
        if (pack->isUnlocked()) return true;
    return false;
}

// Finding the earliest time is enough to tell whether at least one pack is due. Packs whose time
// yields no value are left out; if none remains, or the map is empty, the result is false.
bool StorageUser::HasOpenEarliestPack(const FreeBoosterMap& packs) {
    std::optional<DateTime> earliest;
    for (const auto& [boosterNo, pack] : packs) {
        auto activate = PackTime(pack->activateTime());
        if (activate && (!earliest || *activate < *earliest)) earliest = activate;
    }
    return earliest && IsLobbyTimeOver(*earliest);
}

// Counts the packs that are due, where HasOpenEarliestPack only tells whether there is one.
int StorageUser::CountReachedPacks(const FreeBoosterMap& packs) {
    return static_cast<int>(std::count_if(packs.begin(), packs.end(),
                                          [](const auto& entry) { return IsReached(entry.second->activateTime()); }));
}

// Needs both a due pack and enough points for one reward at this tier; exactly the needed number
// is enough.
bool StorageUser::HasOpenTileBoosterPack(const FreeBoosterMap& packs, LadderTier tier, int currentTilePoint) {
    return HasOpenEarliestPack(packs) && currentTilePoint >= TableLadderTier::GetNeedTilePointForReward(ToInt(tier));
}

// Points that the due packs can use up: if the tier needs 10 points per reward and 3 of 5 packs
// are due, this gives 30.
int StorageUser::GetCurrentTileBoosterPackMaxCount(const FreeBoosterMap& packs, LadderTier tier) {
    return TableLadderTier::GetNeedTilePointForReward(ToInt(tier)) * CountReachedPacks(packs);
}

// The same product over all packs, due or not: 10 points and 5 packs give 50.
int StorageUser::GetTileBoosterPackMaxCount(const FreeBoosterMap& packs, LadderTier tier) {
    return TableLadderTier::GetNeedTilePointForReward(ToInt(tier)) * static_cast<int>(packs.size());
}

// True if at least one kind of pack deserves the player's attention. The checks are independent,
// and their order only decides how early the method returns.
bool StorageUser::HasBoosterPackOpenCheck() const {
    if (HasOpenFreeHugeBoosterPack()) return true;
    if (auto user = userData()) {
        if (HasOpenTileBoosterPack(tilePackDictionary_, user->tier(), tilePoint())) return true;
        // Arena packs are judged by the league tier and arena points, not by the normal ones. A
        // user without league data skips this check.
        if (user->leagueUserData() &&
            HasOpenTileBoosterPack(arenaPackDictionary_, user->leagueUserData()->tier(), arenaTilePoint()))
            return true;
    }
    if (HasOpenAdsBoosterPack() || HasOpenBoosterPack()) return true;
    // The last reason is that slot packs are there but none has been unlocked yet.
    return !HasUnlockedBoosterPack() && !boosterPackDictionary_.empty();
}

bool StorageUser::HasAbleToShowAd() const {
    // The comparison includes the limit itself: if the table says 3, step 3 is still refused and
    // step 4 is the first to pass.
    if (TutorialState::NormalStep() <= TableInitTable::GetAdvertisementTutorialWinCount(1))
        return false;
    // When the fixed slot is already open, there is no need to offer an ad for it.
    if (IsOpenAdsSlotByIdx(QVConst::FIXED_ADS_SLOT_IDX)) return false;
    DateTime nextAbleTime;
    // Keep this order: nextAbleTime is handed to AbleToShowAd first, and only then compared with
    // the lobby clock.
    return AdManager::AbleToShowAd(QVConst::ADS_SLOT_OPEN_TABLE_NO, nextAbleTime) && IsLobbyTimeOver(nextAbleTime);
}

// ---- Limits and quests ----

std::shared_ptr<ShopItemLimitData> StorageUser::GetShopItemLimitData(int tableNo) const {
    // Nullptr means no limit is recorded for the item; AccountOfStorageUser::ShopItemLimit turns
    // it into nullopt.
    return FirstOf(shopItemLimitDataList_, [&](const auto& limit) { return limit->tableNo() == tableNo; });
}

std::shared_ptr<QuestData> StorageUser::GetQuestData(int tableNo) const { return Held(questDataDictionary_, tableNo); }

// A quest already held is updated in place, so pointers to it stay current; only an unknown one is
// stored as passed. The key is the tableNo argument and isn't checked against the quest.
void StorageUser::SetQuestData(int tableNo, std::shared_ptr<QuestData> quest) {
    if (!quest) return;
    if (auto held = GetQuestData(tableNo))
        held->UpdateData(*quest);
    else
        questDataDictionary_.Add(tableNo, std::move(quest));
}

StorageUser::QuestList StorageUser::GetQuestDataListByQuestType(QuestType questType) const {
    QuestList quests;
    for (const auto& [tableNo, quest] : questDataDictionary_) {
        // The quest type lives in the table and not in the held record, so each record needs its
        // row. One without a row is logged and skipped, and the others are still returned.
        const TableQuestData* row = TableQuest::GetData(tableNo);
        if (!row) {
            Debug::LogError("[StorageUser] GetQuestDataListByQuestType, tempQuestTableData is null. tableNo= " +
                            std::to_string(tableNo));
            continue;
        }
        // A quest whose detail number is 0 or less has no current step and is left out.
        if (row->questType() == questType && quest->detailTableNo() > 0) quests.push_back(quest);
    }
    return quests;
}

namespace {

// Counts through the enum's numeric values with both ends included, so the types from first to
// last must be numbered without foreign types in between. The result is ordered by type, and each
// type costs one walk over all quests.
StorageUser::QuestList JoinQuestLists(const StorageUser& user, QuestType first, QuestType last) {
    StorageUser::QuestList joined;
    for (int type = ToInt(first); type <= ToInt(last); ++type) {
        auto quests = user.GetQuestDataListByQuestType(static_cast<QuestType>(type));
        joined.insert(joined.end(), quests.begin(), quests.end());
    }
    return joined;
}

}  // namespace

StorageUser::QuestList StorageUser::GetDailyQuestDataList() const {
    // The first daily track stands apart from the other fourteen in the numbering.
    QuestList daily = GetQuestDataListByQuestType(QuestType::DailyQuest1);
    // Appended after the first track, so the list runs in track order.
    auto rest = JoinQuestLists(*this, QuestType::DailyQuest2, QuestType::DailyQuest15);
    daily.insert(daily.end(), rest.begin(), rest.end());
    return daily;
}

StorageUser::QuestList StorageUser::GetWeeklyGaugeQuestDataList() const {
    return JoinQuestLists(*this, QuestType::WeeklyQuest1, QuestType::WeeklyQuest10);
}

// Picks the daily quest with the latest next refresh time; on a tie the one earlier in the list
// wins.
std::shared_ptr<QuestData> StorageUser::GetLastRefreshDailyQuest() const {
    const QuestList daily = GetDailyQuestDataList();
    // max_element returns the end iterator for an empty list, which must not be dereferenced
    // below.
    if (daily.empty()) {
        Debug::LogError("[StorageUser] GetLastRefrshDailyQuest, List.Count is zero.");
        return nullptr;
    }
    return *std::max_element(daily.begin(), daily.end(),
                             [](const auto& a, const auto& b) { return a->nextRefreshTime() < b->nextRefreshTime(); });
}

// Two lookups are chained: the quest number finds the held record, and the record's detail number
// finds the row with the count to reach. An unknown or completed quest is never receivable.
bool StorageUser::IsReceivableQuest(int tableNo) const {
    auto quest = GetQuestData(tableNo);
    if (!quest || quest->isComplete()) return false;
    const TableQuestDetailData* detail = TableQuestDetail::GetData(quest->detailTableNo());
    if (!detail) {
        Debug::LogError("[StorageUser] IsReceivableQuest, questDetailTableData is null. tableNo= " +
                        std::to_string(quest->detailTableNo()));
        return false;
    }
    return CanReceiveDetail(*quest, *detail);
}

bool StorageUser::HasGetReceiveAbleQuestDataByQuestType(QuestType questType) const {
    for (const auto& quest : GetQuestDataListByQuestType(questType)) {
        if (quest->isComplete()) continue;
        const TableQuestDetailData* detail = TableQuestDetail::GetData(quest->detailTableNo());
        // A missing detail row is passed over silently here, whereas IsReceivableQuest logs it.
        if (detail && CanReceiveDetail(*quest, *detail)) return true;
    }
    return false;
}

bool StorageUser::HasGetReceiveAbleEventQuestData() const {
    for (const EventData& event : StorageEvent::instance().GetOpenedEventQuestList()) {
        // The event's increase() value is the key into the event quest table, and that row links
        // to the quest to test. Events without a row are skipped.
        const TableEventQuestData* row = TableEventQuest::GetData(event.increase());
        if (row && IsReceivableQuest(row->questTableLink())) return true;
    }
    return false;
}

// ---- Battle results and emoticons ----

std::shared_ptr<BattleResultData> StorageUser::GetBattleResultData(BattleModeType mode, GameResult result) const {
    // Nullptr stands both for a mode with no results and for a result that the mode doesn't have.
    const BattleResultList* list = battleResultDataListDictionary_.Find(mode);
    if (!list) return nullptr;
    return FirstOf(*list, [&](const auto& entry) { return entry->resultType() == result; });
}

// Sums the counts of the wanted results; an empty filter means all of them except NONE. For two
// results with counts 4 and 2 and a NONE entry of 3, an empty filter gives 6 and a filter naming
// only the first gives 4.
int StorageUser::GetBattleResultCount(BattleModeType mode, const std::vector<GameResult>& results) const {
    const BattleResultList* list = battleResultDataListDictionary_.Find(mode);
    if (!list) return 0;
    int count = 0;
    for (const auto& entry : *list) {
        // Tested before the filter, so NONE isn't counted even when the caller lists it.
        if (entry->resultType() == GameResult::NONE) continue;
        if (!results.empty() && std::find(results.begin(), results.end(), entry->resultType()) == results.end()) continue;
        count += entry->count();
    }
    return count;
}

void StorageUser::UpdateEmoticon(std::shared_ptr<EmoticonData> emoticon) {
    if (!emoticon) {
        Debug::LogError("[StorageUser] UpdateEmoticon, emoticonData is null");
        return;
    }
    // Matching by table number keeps one entry per emoticon set: a known set is updated in place
    // and only a new one is appended.
    auto held = FirstOf(_ownedEmoticonList, [&](const auto& set) { return set->tableNo() == emoticon->tableNo(); });
    if (held)
        held->UpdateData(emoticon.get());
    else
        _ownedEmoticonList.push_back(std::move(emoticon));
}

// 0 means that no set is in use.
int StorageUser::GetUsingEmoticonTableNo() const {
    auto used = FirstOf(_ownedEmoticonList, [](const auto& set) { return set->isUsed(); });
    return used ? used->tableNo() : 0;
}

bool StorageUser::HasEmoticon(int tableNo) const {
    return FirstOf(_ownedEmoticonList, [&](const auto& set) { return set->tableNo() == tableNo; }) != nullptr;
}

// ---- Snapshots ----

bool StorageUser::SetUserInGameWealthRecordData() {
    if (!userInGameWealthRecordData_) {
        userInGameWealthRecordData_ = std::make_shared<InGameWealthRecordData>(gold(), tilePoint(), worldRaidPoint());
        return false;
    }
    return userInGameWealthRecordData_->UpdateData(gold(), tilePoint(), worldRaidPoint());
}

void StorageUser::CheckDeltaInGameWealthRecordData(uint64_t& gold, int& tile, uint64_t& worldRaidPoint) const {
    const auto& snapshot = userInGameWealthRecordData_;
    // In this body gold and worldRaidPoint are the out parameters, which hide the member functions
    // of the same names. All three outputs are written, with 0 when no snapshot was taken.
    gold = snapshot ? snapshot->GetGoldGainDeltaValue() : 0;
    tile = snapshot ? snapshot->GetTileGainDeltaValue() : 0;
    worldRaidPoint = snapshot ? snapshot->GetWorldRaidPointGainDeltaValue() : 0;
}

// Follows the same pattern as the wealth snapshot: the first call creates the record and returns
// false.
bool StorageUser::SetUserInGameStoryRecordData(int subStoryTableNo, bool first, bool second, bool third) {
    if (!userInGameStoryRecordData_) {
        userInGameStoryRecordData_ = std::make_shared<InGameStoryRecordData>(subStoryTableNo, first, second, third);
        return false;
    }
    return userInGameStoryRecordData_->UpdateData(subStoryTableNo, first, second, third);
}

void StorageUser::CheckInGameStoryRecordData(int subStoryTableNo, bool& first, bool& second, bool& third) const {
    // Starting from all false means the three outputs are set even when no story was recorded.
    InGameStoryRecordData::Conditions gained{false, false, false};
    if (userInGameStoryRecordData_) gained = userInGameStoryRecordData_->GetSubStoryStarUpdatedValues(subStoryTableNo);
    first = gained[0];
    second = gained[1];
    third = gained[2];
}

// 0 means that no story has been recorded yet.
int StorageUser::GetInGameStoryRecordSubStoryTableNo() const {
    return userInGameStoryRecordData_ ? userInGameStoryRecordData_->GetSubStoryTableNo() : 0;
}

// ---- Coupons, stories, renewal rewards ----

void StorageUser::RemoveUseCouponData(const std::optional<std::string>& prefix, const std::optional<std::string>& type) {
    // Prefix and type must both match, and only the first such coupon is removed. Nullopt is not a
    // wildcard: it doesn't equal a coupon field that holds a value.
    auto it = std::find_if(userUseCouponDataList_.begin(), userUseCouponDataList_.end(),
                           [&](const auto& coupon) { return coupon->prefix() == prefix && coupon->type() == type; });
    // Calling erase with the end iterator is undefined, so a coupon that isn't found has to be
    // caught here.
    if (it != userUseCouponDataList_.end()) userUseCouponDataList_.erase(it);
}

std::shared_ptr<UseCouponData> StorageUser::GetUsedCouponData() const {
    // The coupon stays in the list; RemoveUseCouponData is what takes it out.
    return userUseCouponDataList_.empty() ? nullptr : userUseCouponDataList_.front();
}

std::shared_ptr<SubStoryData> StorageUser::GetSubStoryData(int subStoryTableNo) const {
    return Held(subStoryDataDictionary_, subStoryTableNo);
}

bool StorageUser::IsSubStoryRewardReceived(int subStoryTableNo) const {
    auto story = GetSubStoryData(subStoryTableNo);
    // A story with no record counts as not received.
    return story && story->isGetReward();
}

bool StorageUser::HasReceivableSubStoryClearReward() const {
    // The reward is waiting only between completion and collection, so both flags are tested.
    for (const auto& [storyNo, story] : subStoryDataDictionary_)
        if (story->IsComplete() && !story->isGetReward()) return true;
    return false;
}

// All three outputs are written on each call, and are false when the story has no record.
void StorageUser::GetSubStoryClearCondition(int subStoryTableNo, bool& first, bool& second, bool& third) const {
    auto story = GetSubStoryData(subStoryTableNo);
    first = story && story->isFirstConditionClear();
    second = story && story->isSecondConditionClear();
    third = story && story->isThirdConditionClear();
}

// True as soon as one reward is still unclaimed. An empty map and a fully claimed one both give
// false.
bool StorageUser::HasRewnwalRewardReceiveData() const {
    for (const auto& [type, reward] : renewalRewardDataList_)
        if (!reward->hasAcquired()) return true;
    return false;
}

std::shared_ptr<RenewalRewardData> StorageUser::GetPastRecordTypeToRenewalRewardData(PastRecordType type) const {
    return Held(renewalRewardDataList_, type);
}

// ---- Kingdom ----

void StorageUser::ClearKingdomData() {
    auto user = userData();
    if (!user) return;
    // The withdraw time is taken from the lobby server's clock, with any fraction cut off, and
    // stored as text.
    if (user->privateUserData())
        user->privateUserData()->SetKingdomWithdrawTime(std::to_string(static_cast<int64_t>(LobbyServerUnixTime())));
    // Runs before the links are cleared, so the kingdom number is asked for while the user is
    // still tied to the kingdom.
    KingdomDataPoolManager::instance().RemoveKingdomData(user->GetUserKingdomNo());
    user->ClearKingdomBaseDataLink();
    user->ClearKingdomUserDataLink();
    user->ClearKingdomPrivateUserDataLink();
    StorageChatMessage::instance().ClearChannelData(kKingdomChatChannel);
}

void StorageUser::JoinKingdomChannel() const {
    auto user = userData();
    // Kingdom number 0 means the user belongs to no kingdom, so there is no channel to join.
    if (!user || !user->kingdomBaseData() || user->kingdomBaseData()->kingdomNo() == 0) return;
    // If no channel handler is installed, the join is skipped without an error.
    if (KingdomChannels* channels = KingdomChannels::Installed())
        channels->JoinKingdomChannels(user->kingdomBaseData()->kingdomNo());
}

// Stores the text as given, where ClearKingdomData makes its own from the clock. Without a user or
// private data the time is dropped.
void StorageUser::SetKingdomWithdrawTime(std::string time) {
    auto user = userData();
    if (user && user->privateUserData()) user->privateUserData()->SetKingdomWithdrawTime(std::move(time));
}

}  // namespace krov
