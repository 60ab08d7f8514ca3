/*
 * Holds the signed-in account in memory: wealth, cards, packs, quests, stories and rewards, each
 * in its own map or list with getters beside it. SetUserData rebuilds the whole, while the
 * narrower setters patch their own part and leave the rest alone. The user number ties the store
 * to data outside the class, namely the pooled user record and the per-user preference keys, so it
 * has to be set before those are used. Several getters return references or pointers into the
 * store, which should not be kept across a rebuild; records handed out as shared pointers live on
 * after it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "state/records/modes/GoldRushBattleTicketData.h"

namespace krov {

// The fixed underlying type makes these enums complete here, so they can be map keys and members
// by value; the named values need the enum's own header.
enum class BattleModeType : int;
enum class GameResult : int;
enum class LadderTier : int;
enum class LineType : int;
enum class PastRecordType : int;
enum class QuestType : int;
enum class WealthType : int;

// Declarations are enough because the store holds these records through shared pointers; code that
// calls a record's methods has to include its header.
class BattleResultData;
class BoosterData;
class CardData;
class CardSlotData;
class CardSpecialData;
class ConnectionRewardData;
class EmoticonData;
class FreeBoosterData;
class HTTPResponse;
class InGameStoryRecordData;
class InGameWealthRecordData;
class ItemData;
class MainStoryData;
class OutGameDeckData;
class PlacementDeckSlotData;
class QuestData;
class RenewalRewardData;
class ShopItemLimitData;
class SubStoryData;
class TemporaryPackData;
class UniqueCardData;
class UseCouponData;
class UserData;
class ProductData;

// The client's copy of the signed-in account: what it owns, its progress
// and the hosts of the socket servers. Rebuilt from the "get_user" reply at
// start-up, patched by the other replies afterwards. Maps enumerate in the
// order their keys were first added. Main thread only.
class StorageUser : public GSingleton<StorageUser> {
public:
    using WealthMap = OrderedMap<WealthType, uint64_t>;
    using CardMap = OrderedMap<uint64_t, std::shared_ptr<CardData>>;
    using BoosterMap = OrderedMap<int, std::shared_ptr<BoosterData>>;
    using FreeBoosterMap = OrderedMap<uint64_t, std::shared_ptr<FreeBoosterData>>;
    using SpecialList = std::vector<std::shared_ptr<CardSpecialData>>;
    using SpecialMap = OrderedMap<int, SpecialList>;
    using CardSlotMap = OrderedMap<uint64_t, std::shared_ptr<CardSlotData>>;
    using ItemList = std::vector<std::shared_ptr<ItemData>>;
    using QuestMap = OrderedMap<int, std::shared_ptr<QuestData>>;
    using QuestList = std::vector<std::shared_ptr<QuestData>>;
    using EmoticonList = std::vector<std::shared_ptr<EmoticonData>>;
    using BattleResultList = std::vector<std::shared_ptr<BattleResultData>>;


    // ---- Filling and merging from replies ----

    // Rebuilds the store from a "get_user" reply, as if emptied first. The
    // reply is read into a fresh store that replaces this one only when the
    // whole reply was read; a malformed required member leaves the store as
    // it was and reaches the caller as HTTPDecodeError.
    void SetUserData(const HTTPResponse& reply);
    // Empties the store but for the sign-in and the few run-long values.
    void DestroyAllData();
    // Refreshes the signed-in user's record, experience and nickname changes.
    void SetPlayerData(const HTTPResponse& player);
    // The readers below take an array, or null for nothing to do.
    void SetUserWealthDataDictionary(const HTTPResponse& array);
    // A merge by table number: a limit the reply leaves out keeps its last state.
    void SetShopItemLimitDataList(const HTTPResponse& array);
    // Unlike the list above, this one is replaced as a whole, and only gold rush battle ticket
    // rows are kept.
    void SetShopItemActLimitDataList(const HTTPResponse& array);
    // Takes a single object, not an array. A non-null object takes the place of the held reward,
    // even when it leaves none.
    void SetConnectionReward(const HTTPResponse& object);
    // Merged by reward type, so a type absent from the array keeps its record.
    void SetRenewalRewardData(const HTTPResponse& array);
    // Within a mode the result type is the key: at most one record of each is held.
    void SetBattleResultDataListDictionary(const HTTPResponse& array);
    // An element that breaks the lane rules leaves its lane unchanged and does not stop the rest.
    void SetLinePlacementUnit(const HTTPResponse& array);
    void SetCardRewardWealthDatas(const HTTPResponse& array);
    // The defaults are what a null object converts to: card number 0 and quantity 0.
    struct CardRewardWealth {
        uint64_t cardNo = 0;
        WealthType wealthType{};  // NONE
        uint64_t quantity = 0;
    };
    static CardRewardWealth ConvertToCardRewardWealth(const HTTPResponse& object);
    // Pass true for isFirstUserData while loading the account, otherwise each card the user
    // already owned is marked new in the preferences.
    void SetOwendPlacementUniqueCardData(const HTTPResponse& array, bool isFirstUserData);
    void AddOwnedPlacementUniqueCardData(std::shared_ptr<UniqueCardData> uniqueCard, bool isFirstUserData);
    // An array of stories or one story object.
    void SetMainStoryData(const HTTPResponse& value);
    void SetSubStoryData(const HTTPResponse& value);
    // Keeps only whether the array has elements, not the cards themselves.
    void SetHasTutorialSelectedRewardCard(const HTTPResponse& array);
    // Call it after the cards are loaded: the base card is updated only if it is already held.
    void SetSpecialData(std::shared_ptr<CardSpecialData> special, bool isFirstUserData);
    void AddItemData(std::shared_ptr<ItemData> item);
    // Overwrites one quantity and sends no analytics event, which SetUserWealthDataDictionary does
    // for a rise.
    void SetUserWealth(WealthType type, uint64_t quantity) { userWealthDictionary_.Set(type, quantity); }
    // Null is ignored, so a slot is emptied with RemoveBoosterPack and not by setting nothing.
    void SetBoosterPackData(std::shared_ptr<BoosterData> pack);
    void SetAdsSlotBoosterPack(std::shared_ptr<BoosterData> pack);
    // Whether a slot is open is kept apart from its pack: removing the pack leaves the state as it
    // was.
    void SetAdsSlotState(int slotNo, bool isOpen) { isOpenAdsSlots_.Set(slotNo, isOpen); }
    // This setter and the huge, tile and arena ones differ only in the target map; null is ignored
    // and a pack with the same booster number is replaced.
    void SetFreeBoosterPack(std::shared_ptr<FreeBoosterData> pack) { SetFreePack(freePackDictionary_, std::move(pack)); }
    void SetFreeHugeBoosterPack(std::shared_ptr<FreeBoosterData> pack) {
        SetFreePack(freeHugePackDictionary_, std::move(pack));
    }
    void SetTileBoosterPack(std::shared_ptr<FreeBoosterData> pack) { SetFreePack(tilePackDictionary_, std::move(pack)); }
    void SetArenaBoosterPack(std::shared_ptr<FreeBoosterData> pack) { SetFreePack(arenaPackDictionary_, std::move(pack)); }
    // Unlike the pack setters above, null is stored here and so clears the held pack.
    void SetTemporaryPack(std::shared_ptr<TemporaryPackData> pack) { temporaryPackData_ = std::move(pack); }

    // ---- Plain properties ----

    uint64_t userNo() const { return userNo_; }
    // Changes which pooled record userData finds and which preference keys are used, but clears
    // nothing; data of the former account stays until the store is emptied or rebuilt.
    void SetUserNo(uint64_t userNo) { userNo_ = userNo; }
    const std::string& key() const { return key_; }
    // Survives DestroyAllData together with the user number, so emptying the store does not drop
    // the sign-in.
    void SetKey(std::string key) { key_ = std::move(key); }
    int exp() const { return exp_; }
    void SetUserExpInfo(int exp) { exp_ = exp; }
    int season() const { return season_; }
    void SetSeason(int season) { season_ = season; }
    bool isUpdateCardData() const { return isUpdateCardData_; }
    void SetIsUpdateCardData(bool value) { isUpdateCardData_ = value; }
    const EmoticonList& ownedEmoticonList() const { return _ownedEmoticonList; }
    bool isBindedFacebook() const { return isBindedFacebook_; }
    void SetIsBindedFacebook(bool value) { isBindedFacebook_ = value; }
    int nickNameChangeCount() const { return nickNameChangeCount_; }
    void SetNicknameChangeCount(int count) { nickNameChangeCount_ = count; }
    int lastRewardPatchNoteNo() const { return lastRewardPatchNoteNo_; }
    void SetLastRewardPatchNoteNo(int no) { lastRewardPatchNoteNo_ = no; }
    bool isCouponUIActive() const { return isCouponUIActive_; }
    void SetCouponUIActive(bool value) { isCouponUIActive_ = value; }
    int currentGoldRushAiTableNo() const { return currentGoldRushAiTableNo_; }
    void SetCurrentGoldRushAiTableNo(int no) { currentGoldRushAiTableNo_ = no; }
    int trophyLoseEventShopActivationCount() const { return trophyLoseEventShopActivationCount_; }
    void SetTrophyLoseEventShopCount(int count) { trophyLoseEventShopActivationCount_ = count; }
    bool isTrophyLoseEventShopActivateCountInitied() const { return isTrophyLoseEventShopActivateCountInitied_; }
    void SetIsTrophyLoseEventShopActivateCountInitied(bool value) { isTrophyLoseEventShopActivateCountInitied_ = value; }
    bool isLastTrophyBattleLose() const { return isLastTrophyBattleLose_; }
    void SetLastTrophyBattleLose(bool value) { isLastTrophyBattleLose_ = value; }
    GameResult lastArenaBattleResult() const { return lastArenaBattleResult_; }
    void SetLastArenaBattleResult(GameResult result) { lastArenaBattleResult_ = result; }
    bool hasTutorialSelectedRewardCard() const { return hasTutorialSelectedRewardCard_; }
    // May be null. The reference follows the current reward, so copy the pointer to keep a reward
    // beyond the next reply.
    const std::shared_ptr<ConnectionRewardData>& connectionRewardData() const { return connectionRewardData_; }
    int availableSubStoryNo() const { return availableSubStoryNo_; }
    void SetAvaliableSubStoryNo(int no) { availableSubStoryNo_ = no; }
    const std::shared_ptr<TemporaryPackData>& temporaryPackData() const { return temporaryPackData_; }
    const GoldRushBattleTicketData& goldRushBattleTicketData() const { return goldRushBattleTicketData_; }
    const BoosterMap& boosterPackDictionary() const { return boosterPackDictionary_; }
    const BoosterMap& adsSlotBoosterPackDic() const { return adsSlotBoosterPackDic_; }
    // The map is handed out for writing. SetFreeBoosterPack keeps entries non-null and under their
    // own booster number; a caller that changes the map directly has to keep both rules.
    FreeBoosterMap& freePackDictionary() { return freePackDictionary_; }
    FreeBoosterMap& freeHugePackDictionary() { return freeHugePackDictionary_; }
    FreeBoosterMap& tileBoosterPackDictionary() { return tilePackDictionary_; }
    FreeBoosterMap& arenaPackDictionary() { return arenaPackDictionary_; }
    const std::string& MessageServerAddress() const { return messageServerAddress_; }
    const std::string& MatchmakingServerAddress() const { return matchmakingServerAddress_; }
    bool isBoosterPackBattleGet() const { return false; }
    // The signed-in user's record from the user pool; none before it is there.
    std::shared_ptr<UserData> userData() const;

    // ---- Wealth ----

    uint64_t GetUserWealthQuantity(WealthType type) const;
    uint64_t gold() const;
    uint64_t candy() const;
    uint64_t kingdomBattleTicket() const;
    uint64_t winCardCoupon() const;
    uint64_t worldRaidPoint() const;
    uint64_t costumeCoin() const;
    int tilePoint() const;
    int arenaTilePoint() const;
    int worldRaidTicket() const;
    int crystalPoint() const;
    int waveDeckSlotMaxCount() const;
    void SetGoldInfo(uint64_t quantity);
    // An independent copy, unaffected by later merges. Take it before a reply is applied and pass
    // it to SendSpendWealthValue afterwards: with 100 in the copy and 70 in the store, 30 was
    // spent.
    std::shared_ptr<WealthMap> GetUserWealthDictionaryCopy() const { return std::make_shared<WealthMap>(userWealthDictionary_); }
    // Reports what was spent since `previous` (a copy taken before a reply).
    void SendSpendWealthValue(const std::string& itemName, const WealthMap* previous) const;
    void SetUserLevelInfo(int level);

    // Applies granted products in order; a type it cannot apply is logged and
    // ends the pass, so the products after it are not applied.
    void SetProductDataList(const std::vector<ProductData>& products);

    // ---- Cards and costumes ----

    std::shared_ptr<CardData> GetCardData(uint64_t cardNo) const;
    // Updates an owned card, or adds a new one and marks it new.
    void SetCardData(std::shared_ptr<CardData> card, bool isNewSetting);
    // The live map and not a copy: finish iterating before applying a reply that may add cards.
    const CardMap& GetAllCardListEnumerator() const { return allCardList_; }
    std::shared_ptr<CardData> GetCardDataByOriginTableNo(int originTableNo) const;
    bool HasUpgradePossibleCard() const;
    bool IsCardTableNoToCurrentDeckInUse(int cardTableNo) const;
    std::shared_ptr<OutGameDeckData> GetDeckData(int deckIndex) const;
    int GetWaveDeckSlotIdxToDeckCardTrophyCount(int slotIdx) const;
    // Null when the card has no entry. The pointer leads into the store, so it must not be kept
    // across a reply or DestroyAllData.
    const WealthMap* GetCardRewardWealthDictionary(uint64_t cardNo) const { return cardRewardWealthDictionary_.Find(cardNo); }
    bool IsCardReceivableReward(uint64_t) const { return false; }
    bool HasCardReceivableReward() const { return false; }

    // One list per special table number, holding the records of its different cards; null when
    // there is none.
    const SpecialList* GetCardSpecialDataList(int specialTableNo) const { return specialDatasDictionary_.Find(specialTableNo); }
    // Both numbers are needed, as one special row can hold several cards. The overload below
    // searches by a single number instead.
    std::shared_ptr<CardSpecialData> GetSpecialData(int specialTableNo, int cardTableNo) const;
    std::shared_ptr<CardSpecialData> GetSpecialData(uint64_t no) const;
    const SpecialMap& GetAllSpecialCardListEnumerator() const { return specialDatasDictionary_; }
    bool HasSpecialCard(int specialCardTableNo) const;

    // The card's costume slot when it has a sub card; none otherwise.
    std::shared_ptr<CardSlotData> GetCardSlotSpecialData(uint64_t cardNo) const;
    void AddCardSlotSpecialData(uint64_t cardNo, std::shared_ptr<CardSlotData> slot) {
        cardSlotSpecialDataDictionary_.Set(cardNo, std::move(slot));
    }
    void RemoveCardSlotSpecialData(uint64_t cardNo) { cardSlotSpecialDataDictionary_.Remove(cardNo); }

    // ---- Pre-placed units ----

    std::shared_ptr<UniqueCardData> GetPlacementUniqueCardData(int tableNo) const;
    bool HasPlacementUniqueCardData(int cardTableNo) const { return GetPlacementUniqueCardData(cardTableNo) != nullptr; }
    // None, with an error, for a lane without one.
    std::shared_ptr<PlacementDeckSlotData> GetCurrentPlacementDeckSlotDataByLineType(LineType lineType) const;

    // ---- Packs ----

    std::shared_ptr<BoosterData> GetBoosterPackData(int slotNo) const;
    std::shared_ptr<BoosterData> GetAdsSlotBoosterPackData(int slotNo) const;
    // Counts map entries; the setter adds none for a null pack.
    int GetBoosterPackCount() const { return static_cast<int>(boosterPackDictionary_.size()); }
    void RemoveBoosterPack(int slotNo) { boosterPackDictionary_.Remove(slotNo); }
    void RemoveAdsSlotBoosterPack(int slotNo) { adsSlotBoosterPackDic_.Remove(slotNo); }
    int GetAdsSlotBoosterPackCount() const;
    bool IsOpenAdsSlotByIdx(int slotIdx) const;
    int GetOpenAdPackSlotCount() const;
    // Slot packs, ads slots included, share one test through HasOpenSlotPack; the free and huge
    // ones go through HasOpenEarliestPack.
    bool HasOpenBoosterPack() const { return HasOpenSlotPack(boosterPackDictionary_); }
    bool HasOpenAdsBoosterPack() const { return HasOpenSlotPack(adsSlotBoosterPackDic_); }
    bool HasUnlockedBoosterPack() const;
    bool HasOpenFreeBoosterPack() const { return HasOpenEarliestPack(freePackDictionary_); }
    bool HasOpenFreeHugeBoosterPack() const { return HasOpenEarliestPack(freeHugePackDictionary_); }
    // Static, so it reads nothing from the store: the caller passes the map, the tier and the
    // points, and has to pick points that belong to that map.
    static bool HasOpenTileBoosterPack(const FreeBoosterMap& packs, LadderTier tier, int currentTilePoint);
    static int GetCurrentTileBoosterPackMaxCount(const FreeBoosterMap& packs, LadderTier tier);
    static int GetTileBoosterPackMaxCount(const FreeBoosterMap& packs, LadderTier tier);
    bool HasBoosterPackOpenCheck() const;
    bool HasAbleToShowAd() const;

    // ---- Items, limits, quests ----

    const ItemList& GetItemDataListEnumerator() const { return itemDataList_; }
    // Null when no limit is held for the row; the merge relies on that to tell a new row from a
    // known one.
    std::shared_ptr<ShopItemLimitData> GetShopItemLimitData(int tableNo) const;
    std::shared_ptr<QuestData> GetQuestData(int tableNo) const;
    void SetQuestData(int tableNo, std::shared_ptr<QuestData> quest);
    QuestList GetQuestDataListByQuestType(QuestType questType) const;
    QuestList GetDailyQuestDataList() const;
    QuestList GetWeeklyGaugeQuestDataList() const;
    std::shared_ptr<QuestData> GetLastRefreshDailyQuest() const;
    bool IsReceivableQuest(int tableNo) const;
    bool HasGetReceiveAbleQuestDataByQuestType(QuestType questType) const;
    bool HasGetReceiveAbleEventQuestData() const;

    // ---- Battle results, emoticons, snapshots ----

    std::shared_ptr<BattleResultData> GetBattleResultData(BattleModeType mode, GameResult result) const;
    // An empty list of results counts every result but NONE.
    int GetBattleResultCount(BattleModeType mode, const std::vector<GameResult>& results) const;
    void UpdateEmoticon(std::shared_ptr<EmoticonData> emoticon);
    int GetUsingEmoticonTableNo() const;
    bool HasEmoticon(int tableNo) const;

    // Each answers whether an existing snapshot changed.
    bool SetUserInGameWealthRecordData();
    bool SetUserInGameStoryRecordData(int subStoryTableNo, bool first, bool second, bool third);
    void CheckDeltaInGameWealthRecordData(uint64_t& gold, int& tile, uint64_t& worldRaidPoint) const;
    void CheckInGameStoryRecordData(int subStoryTableNo, bool& first, bool& second, bool& third) const;
    int GetInGameStoryRecordSubStoryTableNo() const;

    // ---- Coupons, stories, renewal rewards, kingdom ----

    void AddUseCouponData(std::shared_ptr<UseCouponData> coupon) { userUseCouponDataList_.push_back(std::move(coupon)); }
    void RemoveUseCouponData(const std::optional<std::string>& prefix, const std::optional<std::string>& type);
    int GetUsedCouponCount() const { return static_cast<int>(userUseCouponDataList_.size()); }
    std::shared_ptr<UseCouponData> GetUsedCouponData() const;

    // A record's mere presence means cleared; its contents are not looked at. A story taken in by
    // SetMainStoryData therefore counts.
    bool IsMainStoryCleared(int mainStoryTableNo) const { return mainStoryDataDictionary_.Contains(mainStoryTableNo); }
    std::shared_ptr<SubStoryData> GetSubStoryData(int subStoryTableNo) const;
    bool IsSubStoryRewardReceived(int subStoryTableNo) const;
    bool HasReceivableSubStoryClearReward() const;
    void GetSubStoryClearCondition(int subStoryTableNo, bool& first, bool& second, bool& third) const;

    bool HasRewnwalRewardReceiveData() const;
    std::shared_ptr<RenewalRewardData> GetPastRecordTypeToRenewalRewardData(PastRecordType type) const;

    // The user left or lost the kingdom.
    void ClearKingdomData();
    void JoinKingdomChannel() const;
    void SetKingdomWithdrawTime(std::string time);

private:
    // Whether a "get_user" read applies the reply or only checks it.
    struct ReadPass;
    void ReadUserReply(const HTTPResponse& reply, ReadPass pass);
    void ReadCards(const HTTPResponse& reply, ReadPass pass);
    void ReadPacks(const HTTPResponse& reply, ReadPass pass);
    void ReadCardSlots(const HTTPResponse& reply, ReadPass pass);
    void ReadQuests(const HTTPResponse& reply, ReadPass pass);
    void ReadOptionalMembers(const HTTPResponse& reply);
    // Takes the values that outlive an emptying.
    void KeepRunLongValues(const StorageUser& from);
    void MergeItemData(std::shared_ptr<ItemData> item);
    void AddMainStory(const HTTPResponse& object);
    void AddSubStory(const HTTPResponse& object);
    // Whether a lane placement may be stored; a rejection is logged.
    static bool IsAcceptedLinePlacement(const PlacementDeckSlotData& placement);
    void ApplyWealthProduct(const ProductData& product);
    static void SetFreePack(FreeBoosterMap& map, std::shared_ptr<FreeBoosterData> pack);
    static bool HasOpenSlotPack(const BoosterMap& packs);
    static bool HasOpenEarliestPack(const FreeBoosterMap& packs);
    static int CountReachedPacks(const FreeBoosterMap& packs);
    // Cuts the quantity to its low 32 bits. Values up to 2147483647 pass unchanged, larger ones
    // wrap: 4294967301 gives 5.
    int LowBits(WealthType type) const { return static_cast<int>(static_cast<uint32_t>(GetUserWealthQuantity(type))); }
    std::string UserPrefKey(std::string_view key) const;

    // Key into the user pool and part of the preference keys built here; it is carried over when
    // the store is emptied.
    uint64_t userNo_ = 0;
    // Being empty has a meaning of its own: SetUserWealthDataDictionary then takes the next array
    // as the first load and reports no earnings.
    WealthMap userWealthDictionary_;
    CardMap allCardList_;
    BoosterMap boosterPackDictionary_;
    BoosterMap adsSlotBoosterPackDic_;
    OrderedMap<int, bool> isOpenAdsSlots_;
    // This map and the three after it are keyed by the pack's own booster number, not by a slot.
    FreeBoosterMap freePackDictionary_;
    FreeBoosterMap freeHugePackDictionary_;
    FreeBoosterMap tilePackDictionary_;
    FreeBoosterMap arenaPackDictionary_;
    std::shared_ptr<TemporaryPackData> temporaryPackData_;
    // The outer key is the special table number; within a list a card table number occurs once,
    // since SetSpecialData updates a known pair in place.
    SpecialMap specialDatasDictionary_;
    CardSlotMap cardSlotSpecialDataDictionary_;
    // Merging keeps item numbers unique in the list. It swaps the pointer, so a holder of an older
    // record does not see the update.
    ItemList itemDataList_;
    QuestMap questDataDictionary_;
    // A plain list searched by table number; records are updated in place, so their shared
    // pointers stay current.
    std::vector<std::shared_ptr<ShopItemLimitData>> shopItemLimitDataList_;
    GoldRushBattleTicketData goldRushBattleTicketData_;
    std::vector<std::shared_ptr<UniqueCardData>> ownedUniqueCardDataList_;
    // Entries stored by SetLinePlacementUnit have passed IsAcceptedLinePlacement, which ties the
    // top and bottom lanes to guardians and the middle lane to camps.
    OrderedMap<LineType, std::shared_ptr<PlacementDeckSlotData>> placementDeckSlotDataDictionary_;
    OrderedMap<BattleModeType, BattleResultList> battleResultDataListDictionary_;
    // Card number first, then wealth type; a repeated entry overwrites the quantity.
    OrderedMap<uint64_t, WealthMap> cardRewardWealthDictionary_;
    std::string key_;
    int exp_ = 0;
    int season_ = 0;
    std::string messageServerAddress_;
    std::string matchmakingServerAddress_;
    bool isUpdateCardData_ = false;
    EmoticonList _ownedEmoticonList;
    bool isBindedFacebook_ = false;
    int nickNameChangeCount_ = 0;
    std::shared_ptr<InGameWealthRecordData> userInGameWealthRecordData_;
    std::shared_ptr<InGameStoryRecordData> userInGameStoryRecordData_;
    std::vector<std::shared_ptr<UseCouponData>> userUseCouponDataList_;
    int lastRewardPatchNoteNo_ = 0;
    bool isCouponUIActive_ = false;
    int currentGoldRushAiTableNo_ = 0;
    // This count, its flag and the last arena result are carried over by KeepRunLongValues;
    // isLastTrophyBattleLose_, declared among them, is not and goes back to false.
    int trophyLoseEventShopActivationCount_ = 0;
    bool isTrophyLoseEventShopActivateCountInitied_ = false;
    bool isLastTrophyBattleLose_ = false;
    GameResult lastArenaBattleResult_{};
    bool hasTutorialSelectedRewardCard_ = false;
    std::shared_ptr<ConnectionRewardData> connectionRewardData_;
    OrderedMap<int, std::shared_ptr<MainStoryData>> mainStoryDataDictionary_;
    OrderedMap<int, std::shared_ptr<SubStoryData>> subStoryDataDictionary_;
    int availableSubStoryNo_ = 0;
    // Keyed by reward type, so there is one renewal reward per type, updated in place when it
    // arrives again.
    OrderedMap<PastRecordType, std::shared_ptr<RenewalRewardData>> renewalRewardDataList_;
};

}  // namespace krov
