/*
 * Merges the account data of server replies into the signed-in user's store and empties that store
 * on request. The array readers mostly follow one path: each element is converted to a record,
 * failed conversions are dropped, and the rest update a held record with the same key or are
 * added. Records are shared pointers; where a held one is updated in place, code that already has
 * it sees the new values. Methods given an isFirstUserData flag also write "new" marks to the
 * player preferences, under keys made from the user number, unless the flag is set.
 */
#include "state/StorageUser.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "state/BuffDataManager.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/UserData.h"
#include "state/records/events/ConnectionRewardData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

// Null stands for "nothing to apply" in the readers that take an array or none.
bool IsNone(const HTTPResponse& value) { return value.IsDataNull(); }

bool IsArray(const HTTPResponse& value) { return value.GetData() && value.GetData()->is_array(); }

}  // namespace

std::string StorageUser::UserPrefKey(std::string_view key) const { return QVConst::UserKey(key, userNo_); }

// Looked up in the pool on each call instead of being held here, so the result follows a change of
// userNo_.
std::shared_ptr<UserData> StorageUser::userData() const { return UserDataPoolManager::instance().GetUserData(userNo_); }

// A field not copied here falls back to its default in DestroyAllData, so a new field that has to
// survive emptying must be added to this list.
void StorageUser::KeepRunLongValues(const StorageUser& from) {
    userNo_ = from.userNo_;
    key_ = from.key_;
    trophyLoseEventShopActivationCount_ = from.trophyLoseEventShopActivationCount_;
    isTrophyLoseEventShopActivateCountInitied_ = from.isTrophyLoseEventShopActivateCountInitied_;
    lastArenaBattleResult_ = from.lastArenaBattleResult_;
}

// Starts from a default-constructed store and moves it over this one, so fields need no reset code
// of their own. The kept values have to be copied before the assignment overwrites them.
void StorageUser::DestroyAllData() {
    StorageUser emptied;
    emptied.KeepRunLongValues(*this);
    *this = std::move(emptied);
}

void StorageUser::SetPlayerData(const HTTPResponse& player) {
    auto decoded = UserData::ConvertToUserData(player);
    if (decoded) {
        // Updating the pooled record keeps pointers that other code already holds current; a new
        // record is added only when the pool has none for the user.
        if (auto held = userData())
            held->UpdateData(*decoded);
        else
            UserDataPoolManager::instance().AddUserData(decoded);
    }
    exp_ = player.DecodeInt("exp");
    nickNameChangeCount_ = player.DecodeInt("nickChangeCount");
}

void StorageUser::SetUserWealthDataDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    // Taken once before the loop: the first fill is a load, not an earning, and its first element
    // would otherwise make the map non-empty for the second.
    const bool wasFilled = !userWealthDictionary_.empty();
    for (const HTTPResponse& element : array.DecodeArr()) {
        const auto type = static_cast<WealthType>(element.DecodeInt("tableNo"));
        const uint64_t quantity = element.DecodeUInt64("quantity");
        const uint64_t old = GetUserWealthQuantity(type);
        userWealthDictionary_.Set(type, quantity);
        // Only a rise is reported, with its difference: 100 held and 150 received sends 50. The
        // comparison also keeps the unsigned subtraction from wrapping when the quantity fell.
        if (wasFilled && quantity > old) AnalyticsManager::instance().SendFirebaseEarnVirtualCurrency(type, quantity - old);
    }
}

void StorageUser::SetShopItemLimitDataList(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto limit = ShopItemLimitData::ConvertToData(element);
        if (!limit) continue;
        if (auto held = GetShopItemLimitData(limit->tableNo()))
            held->UpdateData(*limit);
        else
            shopItemLimitDataList_.push_back(std::move(limit));
    }
}

// Collects the rows of the gold rush battle ticket and hands them over as one new list, so an
// array without such a row passes an empty list.
void StorageUser::SetShopItemActLimitDataList(const HTTPResponse& array) {
    if (IsNone(array)) return;
    GoldRushBattleTicketData::TicketList tickets;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto limit = ShopItemLimitData::ConvertToData(element);
        if (limit && limit->tableNo() == QVConst::GOLD_RUSH_BATTLE_TICKET_TABLE_NO) tickets.push_back(std::move(limit));
    }
    goldRushBattleTicketData_.SetTicketData(std::move(tickets));
}

void StorageUser::SetConnectionReward(const HTTPResponse& object) {
    if (IsNone(object)) return;
    connectionRewardData_ = ConnectionRewardData::ConvertToData(object);
    // A table number below 1 is treated as no reward, so what stays in connectionRewardData_ is
    // either null or has a number of at least 1.
    if (connectionRewardData_ && connectionRewardData_->tableNo() < 1) connectionRewardData_ = nullptr;
}

void StorageUser::SetRenewalRewardData(const HTTPResponse& array) {
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto reward = RenewalRewardData::ConvertToData(element);
        if (!reward) continue;
        if (auto* held = renewalRewardDataList_.Find(reward->rewardType()))
            (*held)->UpdateData(*reward);
        else
            renewalRewardDataList_.Add(reward->rewardType(), reward);
    }
}

// A record whose result type is already in the mode's list takes that place; one with another
// result type is appended, so the list keeps the order of first arrival.
void StorageUser::SetBattleResultDataListDictionary(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto result = BattleResultData::ConvertToData(element);
        if (!result) continue;
        if (!battleResultDataListDictionary_.Contains(result->battleModeType()))
            battleResultDataListDictionary_.Add(result->battleModeType(), {});
        BattleResultList& list = *battleResultDataListDictionary_.Find(result->battleModeType());
        bool replaced = false;
        for (auto& held : list) {
            if (held->resultType() != result->resultType()) continue;
            // The pointer is swapped and the old record left untouched, so code holding the old
            // one does not see the new result.
            held = result;
            replaced = true;
            break;
        }
        if (!replaced) list.push_back(std::move(result));
    }
}

// The card is looked up after the lane test because the lane rules rest on its summon type, which
// comes from the table row; a card without a row is therefore refused in whatever lane.
bool StorageUser::IsAcceptedLinePlacement(const PlacementDeckSlotData& placement) {
    const LineType line = placement.lineType();
    if (line == LineType::NONE || line == LineType::Count) {
        Debug::LogError("[StorageUser] SetLinePlacementUnit , Setting Line Don't Use Value... line :" + EnumName(line));
        return false;
    }
    const TableCardData* card = placement.cardTableData();
    if (!card) {
        Debug::LogError("[StorageUser] SetLinePlacementUnit , Setting Placement CardTableNo Don't Use Value... TableNo :" +
                        std::to_string(placement.tableNo()));
        return false;
    }
    const UnitSummonType summonType = card->unitSummonType();
    if (line == LineType::Top || line == LineType::Bottom) {
        if (summonType == UnitSummonType::Guardian) return true;
        Debug::LogError(
            "[StorageUser] SetLinePlacementUnit , Setting PlacementUnit LineType.Top or LineType.Bottom. Don't Use "
            "UnitSummonType... UnitSummonType :" +
            EnumName(summonType));
        return false;
    }
    if (line == LineType::Middle) {
        if (summonType == UnitSummonType::Camp) return true;
        Debug::LogError(
            "[StorageUser] SetLinePlacementUnit , Setting PlacementUnit LineType.Middle. Don't Use UnitSummonType... "
            "UnitSummonType :" +
            EnumName(summonType));
        return false;
    }
    // Lane values the game has no name for carry no summon-type rule.
    return true;
}

void StorageUser::SetLinePlacementUnit(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto placement = PlacementDeckSlotData::ConverToData(element);
        // A refused placement is skipped on its own: the lane keeps what it held and the following
        // elements are still read.
        if (!placement || !IsAcceptedLinePlacement(*placement)) continue;
        // Read before the placement is moved: the order in which call arguments are evaluated is
        // not fixed, so reading the lane inside the Add call could meet an emptied pointer.
        const LineType line = placement->lineType();
        if (auto* held = placementDeckSlotDataDictionary_.Find(line))
            (*held)->UpdateData(placement.get());
        else
            placementDeckSlotDataDictionary_.Add(line, std::move(placement));
    }
}

StorageUser::CardRewardWealth StorageUser::ConvertToCardRewardWealth(const HTTPResponse& object) {
    if (IsNone(object)) return {};
    return {object.DecodeUInt64("cardNo"), static_cast<WealthType>(object.DecodeInt("tableNo")),
            object.DecodeUInt64("quantity")};
}

void StorageUser::SetCardRewardWealthDatas(const HTTPResponse& array) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        const CardRewardWealth reward = ConvertToCardRewardWealth(element);
        if (!cardRewardWealthDictionary_.Contains(reward.cardNo)) cardRewardWealthDictionary_.Add(reward.cardNo, {});
        // The received quantity replaces the held one for that card and wealth type and is not
        // added to it: 100 followed by 50 leaves 50.
        cardRewardWealthDictionary_.Find(reward.cardNo)->Set(reward.wealthType, reward.quantity);
    }
}

void StorageUser::SetOwendPlacementUniqueCardData(const HTTPResponse& array, bool isFirstUserData) {
    if (IsNone(array)) return;
    for (const HTTPResponse& element : array.DecodeArr())
        AddOwnedPlacementUniqueCardData(UniqueCardData::ConvertToData(element), isFirstUserData);
}

// A card already owned is updated and gets no new mark; only a first-time addition outside the
// initial load is recorded in the preferences.
void StorageUser::AddOwnedPlacementUniqueCardData(std::shared_ptr<UniqueCardData> uniqueCard, bool isFirstUserData) {
    if (!uniqueCard) return;
    if (auto held = GetPlacementUniqueCardData(uniqueCard->tableNo())) {
        held->UpdateData(uniqueCard.get());
        return;
    }
    const int tableNo = uniqueCard->tableNo();
    ownedUniqueCardDataList_.push_back(std::move(uniqueCard));
    if (!isFirstUserData) QVPlayerPrefs::AddList(UserPrefKey(QVConst::NEW_PLACEMENT_UNIT_LIST), tableNo, false);
}

// Merges one story by its number. The pointer is passed to Add as a copy, not moved, because the
// same call also reads the number from it.
void StorageUser::AddMainStory(const HTTPResponse& object) {
    auto story = MainStoryData::ConvertToData(object);
    if (!story) {
        Debug::LogError("[StorageUser] SetMainStoryData, mainStoryData is null");
        return;
    }
    if (auto* held = mainStoryDataDictionary_.Find(story->storyNo()))
        (*held)->UpdateData(*story);
    else
        mainStoryDataDictionary_.Add(story->storyNo(), story);
}

void StorageUser::AddSubStory(const HTTPResponse& object) {
    auto story = SubStoryData::ConvertToData(object);
    if (!story) {
        Debug::LogError("[StorageUser] SetSubStoryData, subStoryData is null");
        return;
    }
    if (auto* held = subStoryDataDictionary_.Find(story->storyNo()))
        (*held)->UpdateData(*story);
    else
        subStoryDataDictionary_.Add(story->storyNo(), story);
}

void StorageUser::SetMainStoryData(const HTTPResponse& value) {
    if (IsNone(value)) return;
    // A null element of the array is a broken record: logged and skipped.
    if (IsArray(value)) {
        for (const HTTPResponse& element : value.DecodeArr()) AddMainStory(element);
        return;
    }
    AddMainStory(value);
}

void StorageUser::SetSubStoryData(const HTTPResponse& value) {
    if (IsNone(value)) return;
    // A null element of the array is a broken record: logged and skipped.
    if (IsArray(value)) {
        for (const HTTPResponse& element : value.DecodeArr()) AddSubStory(element);
        return;
    }
    AddSubStory(value);
}

void StorageUser::SetHasTutorialSelectedRewardCard(const HTTPResponse& array) {
    if (IsNone(array)) return;
    // An empty array sets the flag to false, while null above leaves the earlier answer.
    hasTutorialSelectedRewardCard_ = array.DecodeArrCnt() > 0;
}

// Merges the record by its pair of special and card table numbers and, when it is in use, points
// the base card at it. The base card has to be in the store already, as a missing one is passed
// over and not retried.
void StorageUser::SetSpecialData(std::shared_ptr<CardSpecialData> special, bool isFirstUserData) {
    if (!special) return;
    const int specialTableNo = special->specialTableNo();
    const int cardTableNo = special->cardTableNo();
    // The row may be null: the record is then still stored, but without a new mark and without a
    // link to a base card.
    const TableCardSpecialData* row = TableCardSpecial::GetData(specialTableNo);
    if (auto held = GetSpecialData(specialTableNo, cardTableNo)) {
        held->UpdateData(special.get());
    } else {
        if (!specialDatasDictionary_.Contains(specialTableNo)) specialDatasDictionary_.Add(specialTableNo, {});
        // Pushed as a copy of the pointer because special is read again below.
        specialDatasDictionary_.Find(specialTableNo)->push_back(special);
        // The mark is stored under the base card's number, and the entry that is the base card
        // itself gets none. With base 100, card 101 marks 100 and card 100 marks nothing.
        if (row && !isFirstUserData && row->baseCardIndex() != cardTableNo)
            QVPlayerPrefs::AddList(UserPrefKey(QVConst::NEW_SPECIAL_LIST), row->baseCardIndex(), false);
    }
    if (!row) return;
    if (auto base = GetCardDataByOriginTableNo(row->baseCardIndex()); base && special->isUsed())
        base->SetSpecialData(cardTableNo);
}

// Expects a non-null item, which AddItemData has checked. A replaced item keeps its position in
// the list.
void StorageUser::MergeItemData(std::shared_ptr<ItemData> item) {
    for (auto& held : itemDataList_) {
        if (held->no() != item->no()) continue;
        held = std::move(item);
        return;
    }
    itemDataList_.push_back(std::move(item));
}

void StorageUser::AddItemData(std::shared_ptr<ItemData> item) {
    if (!item) return;
    // Has to come before the merge, which moves the item away.
    BuffDataManager::instance().AddBuffDataFromItemData(*item);
    MergeItemData(std::move(item));
}

void StorageUser::SetBoosterPackData(std::shared_ptr<BoosterData> pack) {
    if (!pack) return;
    const int slotNo = pack->slotNo();
    boosterPackDictionary_.Set(slotNo, std::move(pack));
}

void StorageUser::SetAdsSlotBoosterPack(std::shared_ptr<BoosterData> pack) {
    if (!pack) return;
    const int slotNo = pack->slotNo();
    adsSlotBoosterPackDic_.Set(slotNo, std::move(pack));
}

// Shared by the free, huge, tile and arena setters. The key comes from the pack itself and is read
// before the pack is moved.
void StorageUser::SetFreePack(FreeBoosterMap& map, std::shared_ptr<FreeBoosterData> pack) {
    if (!pack) return;
    const uint64_t boosterNo = pack->boosterNo();
    map.Set(boosterNo, std::move(pack));
}

}  // namespace krov
