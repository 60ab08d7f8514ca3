#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "framework/PlatformGameHooks.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/http/GameInfoWaveData.h"

namespace krov {

enum class BattleModeType : int;
enum class GameResult : int;
enum class KingdomBattleScheduleType : int;
enum class KingdomMemberType : int;
enum class LogoType : int;
enum class QuestTargetType : int;
enum class ReplayShareType : int;
enum class ReplayType : int;
enum class UnitSummonType : int;
enum class ZorpGameType : int;

class BoosterData;
class CardData;
class FreeBoosterData;
class HTTPRequest;
class HTTPResponse;
struct KingdomCardRecord;
class KingdomData;
struct KingdomHistoryData;
struct KingdomRankingData;
struct KingdomScheduleData;
struct KingdomSeasonTopRankData;
struct KingdomSeasonTopRankDetailData;
struct KingdomTopRankCountData;
class LeagueScheduleData;
class PlacementDeckSlotData;
struct PlayerRankingData;
class ProfileData;
struct RecordData;
class UseCouponData;
class WaveDeckData;

// The facade of game-server requests. Every operation sends its request on
// the game handler and returns at once; a successful reply is applied to
// the client's state and then, last, the caller is called back. A failed
// request or a reply that cannot be read calls nothing back.
class GameInfoNetManager : public GSingleton<GameInfoNetManager> {
public:
    using ReplyHandler = std::function<void(const HTTPResponse&)>;
    using ProductList = std::vector<ProductData>;

    // One pre-placed unit choice as "card/unique/equip" sends it.
    struct LineDeckSlotData {
        uint64_t userNo = 0;
        int lineType = 0;  // a LineType
        int unitType = 0;  // a UnitSummonType
        int tableNo = 0;   // card row
        explicit LineDeckSlotData(const PlacementDeckSlotData& placement);
        nlohmann::json ToJson() const;
    };
    // One quest target reached, as the quest requests send it.
    struct QuestDoneData {
        int questTargetType = 0;  // a QuestTargetType
        int value = 0;
        int subValue = 0;
        QuestDoneData(int questTargetType, int value, int subValue)
            : questTargetType(questTargetType), value(value), subValue(subValue) {}
        nlohmann::json ToJson() const;
    };
    using WaveData = GameInfoWaveData;
    // A placement of the wave deck in `slotIdx`, lanes counted from 0 as the server does.
    static WaveData MakeWaveData(uint64_t userNo, int slotIdx, const WaveDeckData& placement);

    // A request of `type` with the login "key" and the "userNo".
    HTTPRequest GetBaseRequest(const std::string& type) const;

    using ReceiveUserWealthInfo = std::function<void()>;
    // "user/wealth": applies the reply's wealth list, then calls back.
    void RequestUserWealthInfo(ReceiveUserWealthInfo callback);

    // User endpoints
    using ReceiveMyInfo = std::function<void(const HTTPResponse& res)>;
    using ReceiveUserInfo = std::function<void(bool isBanishedUser)>;
    using ReceiveAnotherUserInfo = std::function<void(std::shared_ptr<ProfileData> profileData)>;
    using ReceiveUserPlayerInfo = std::function<void()>;
    using ReceiveNickSet = std::function<void()>;
    using ReceiveNickCheck = std::function<void(bool hasPunctuation, bool hasWhitespace, bool hasProhibitedWord,
                                                bool invalidLength, bool duplicated, const std::string& prohibitedWords)>;
    using ReceiveContentsState = std::function<void()>;
    using ReceiveMatchingInfo = std::function<void(const std::string& host, int port, const std::string& token)>;
    void RequestMyInfo(const std::string& key, uint64_t uid, ReceiveMyInfo callback);
    // `onNotApplied` runs when a reply arrives that the records cannot take.
    void RequestUserInfo(ReceiveUserInfo callBack, std::function<void()> onNotApplied = {});
    void RequestAnotherUserInfo(uint64_t anotherUserNo, ReceiveAnotherUserInfo callback);
    using ReceiveUserPush = std::function<void(bool enablePush)>;
    // "user/push" with the push token and the wanted state; the callback gets
    // the reply's "enablePush".
    void RequestUserPush(const std::string& pushRegId, bool enablePush, ReceiveUserPush callback);
    void RequestUserPlayerInfo(ReceiveUserPlayerInfo callback);
    void RequestNickSet(const std::string& nick, ReceiveNickSet callBack);
    void RequestNickCheck(const std::string& nick, ReceiveNickCheck callBack);
    void RequestContentsState(ReceiveContentsState callBack);
    void RequestPlunderMatchingInfo(ReceiveMatchingInfo callback);
    // The old way to the matching server, kept for its callers: it sends
    // nothing and never calls back.
    void RequestMatchingInfo(const std::string& /*key*/, uint64_t /*uid*/, ReceiveMatchingInfo /*callback*/) {}

    // Card and deck endpoints
    using ReceiveSetCardInDeck = std::function<void(int deckIdx, int cardIdx, uint64_t cardNo)>;
    using ReceiveSelectdeck = std::function<void(int deckIdx)>;
    using ReceiveCardLevelUp = std::function<void(std::shared_ptr<CardData> carddata)>;
    using ReceiveNewCardData = std::function<void()>;
    using ReceiveCardReward = std::function<void()>;
    using ReceiveTutorialCardSelect = std::function<void()>;
    using ReceiveCardUniqueEquip = std::function<void()>;
    using ReceiveWaveDeckSet = std::function<void()>;
    using ReceiveWaveDeckSlotIdx = std::function<void()>;
    void RequestSetCardInDeck(int deckIdx, int cardIdx, uint64_t cardNo, ReceiveSetCardInDeck callback);
    void RequestSelectdeck(int deckIdx, ReceiveSelectdeck callback);
    void RequestCardLevelUp(uint64_t cardNo, ReceiveCardLevelUp callback);
    void RequestCardData(ReceiveNewCardData callback);
    void RequestCardReward(uint64_t cardNo, ReceiveCardReward callback);
    void RequestTutorialCardSelect(uint64_t tableNo, std::vector<int> rewardList, ReceiveTutorialCardSelect callback);
    void RequestCardUniqueEquip(std::vector<LineDeckSlotData> lineDeckSlotDataList, ReceiveCardUniqueEquip callback);
    void RequestWaveDeckSet(int deckSlotIdx, std::vector<WaveData> settingDataList, ReceiveWaveDeckSet callback);
    void RequestWaveDeckSlotIdxSelect(int deckSlotIdx, ReceiveWaveDeckSlotIdx callback);

    // Booster pack endpoints
    using BoosterList = std::vector<std::shared_ptr<BoosterData>>;
    using ReceiveUserBoosterPackInfo = std::function<void(const BoosterList& datalist)>;
    using ReceiveAdsSlotBoosterPackInfo = std::function<void(const BoosterList& datalist, const std::vector<bool>& isClosed)>;
    using ReceiveBoosterPackUnlock = std::function<void(std::shared_ptr<BoosterData> data)>;
    using ReceiveFreeBoosterPackUnlock = std::function<void(std::shared_ptr<FreeBoosterData> data)>;
    using ReceiverFreeBoosterPackUnlock = ReceiveFreeBoosterPackUnlock;
    using ReceiverFreeHugeBoosterPackUnlock = ReceiveFreeBoosterPackUnlock;
    // Every opening hands the pack's number, the two product lists and the
    // table numbers of the bought buffs that took effect.
    using ReceivePackOpen = std::function<void(int packNo, const ProductList& products,
                                               const ProductList& productsFromPack, const std::vector<int>& appliedBuffs)>;
    using ReceiveBoosterPackOpen = ReceivePackOpen;
    using ReceiveAdsSlotBoosterPackOpen = ReceivePackOpen;
    using ReceiverFreeBoosterPackOpen = ReceivePackOpen;
    using ReceiverFreeHugeBoosterPackOpen = ReceivePackOpen;
    using ReceiverTileBoosterPackOpen = ReceivePackOpen;
    using ReceiveTemporaryPackOpen = ReceivePackOpen;
    using ReceiveTemporaryPackDelete = std::function<void()>;
    void RequestUserBoosterPackInfo(ReceiveUserBoosterPackInfo callback);
    void RequestAdsSlotBoosterPackInfo(ReceiveAdsSlotBoosterPackInfo callback);
    void RequestBoosterPackUnlock(uint64_t packNo, ReceiveBoosterPackUnlock callback);
    void RequestBoosterPackOpen(uint64_t packNo, bool iscandy, ReceiveBoosterPackOpen callback);
    // Calls back once per unlocked record of the reply.
    void RequestAdsSlotBoosterPackUnlock(uint64_t packNo, ReceiveBoosterPackUnlock callback);
    // Calls back with 1 for the pack number, whatever pack was opened.
    void RequestAdsSlotBoosterPackOpen(uint64_t packNo, bool iscandy, ReceiveAdsSlotBoosterPackOpen callback);
    void RequestFreeBoosterPackUnlock(int packNo, ReceiverFreeBoosterPackUnlock callback);
    void RequestFreeBoosterPackOpen(uint64_t packNo, ReceiverFreeBoosterPackOpen callback);
    void RequestFreeHugeBoosterPackUnlock(int packNo, ReceiverFreeHugeBoosterPackUnlock callback);
    void RequestFreeHugeBoosterPackOpen(uint64_t packNo, ReceiverFreeHugeBoosterPackOpen callback);
    void RequestTileBoosterPackUnlock(int packNo, ReceiverFreeBoosterPackUnlock callback);
    // `reqName`: "pack/winner/open" for a tile pack, "pack/arena/open" for an arena pack.
    void RequestTileBoosterPackOpen(const std::string& reqName, uint64_t packNo, ReceiverTileBoosterPackOpen callback);
    void RequestTemporaryPackOpen(bool isAdWatched, ReceiveTemporaryPackOpen callback);
    void RequestTemporaryPackDelete(ReceiveTemporaryPackDelete callback);

    // Special and card-slot endpoints
    using ReceiverUseUserSpecial = std::function<void()>;
    using ReceiverEquipCardSlotSpecial = std::function<void()>;
    using ReceiverUserSpecialSlotExtend = std::function<void()>;
    void RequestUseUserSpecial(uint64_t cardNo, int cardTableNo, ReceiverUseUserSpecial callback);
    // `equipCardNo` 0 releases the slot; the caller then drops the slot entry itself.
    void RequestEquipCardSlotSpecial(uint64_t baseCardNo, uint64_t equipCardNo, ReceiverEquipCardSlotSpecial callback);
    void RequestUserSpecialSlotExtend(int specialOriginCardTableNo, ReceiverUserSpecialSlotExtend callback);

    // Shop and item endpoints
    using ReceiverShopBuy = std::function<void(const ProductList& products, const ProductList& productsFromPack)>;
    using ShopDisableItemAction = std::function<void(int shopItemPackTableNo)>;
    using ReceiverShopInfo = std::function<void()>;
    using ReceiveShopItemRefreshed = std::function<void()>;
    using ReceiverItemUse = std::function<void()>;
    // `buyCount` -1 sends no count. A pack the server reports disabled goes
    // to `shopDisableItemAction` and the callback is not called.
    void RequestShopBuy(int shopItemPackTableNo, ShopDisableItemAction shopDisableItemAction, ReceiverShopBuy callback,
                        int buyCount = -1);
    void RequestShopInfo(ReceiverShopInfo callback);
    void RequestShopItemRefreshed(ReceiveShopItemRefreshed callback);
    void RequestItemUse(int shopItemTableNo, ReceiverItemUse callBack);

    // Mini-game plays ("zorp_game/..."): the start spends a coin and hands out a play token, the end reports the score.
    using ReceiveZorpGameStart = std::function<void(const std::string& token)>;
    using ReceiveZorpGameEnd = std::function<void(int prevScore)>;
    // Applies the reply's wealth and quests; calls back only when it carries a token.
    void RequestZorpGameStart(ZorpGameType zorpGameType, ReceiveZorpGameStart callback);
    // Calls back with the previous best score, 0 when the reply has none.
    void RequestZorpGameEnd(const std::string& token, int score, ReceiveZorpGameEnd callback);


    // ---- Single battles, tutorial and story clear ----
    using ReceiverSingleBattleStart = std::function<void(const std::string& battleToken, int aiTableNo,
                                                         int battleRuleTableNo, int stageTableNo)>;
    using ReceiverSingleBattleResult = std::function<void(
        BattleModeType battleModeType, int gainPackTableNo, int gainTilePoint, int gainGold, int gainAdditionalGold,
        int ladderPointDelta, int additionalPoint, int destroyedCount, int64_t remainingTime, int arenaCoinReward,
        int totalScore, int gainWorldRaidPoint, int gainAdditionalCrystalPoint)>;
    using ReceiverBattleRule = std::function<void()>;
    using ReceiverTutorialComplete = std::function<void()>;
    using ReceiverTutorialBattleResult = std::function<void(int gainPackTableNo, int gainTilePoint, int gainGold)>;
    using ReceiveSubStoryClear = std::function<void(int shopItemPackTableNo, const ProductList& products,
                                                    const ProductList& productsFromPack)>;
    void RequestSingleBattleStart(BattleModeType battleModeType, int battleRuleNo, ReceiverSingleBattleStart callBack);
    // A battle without quest tracking passes no list: "questTargetTypes" is sent as null.
    void RequestSingleBattleResult(BattleModeType battleModeType, const std::string& battleToken, int score,
                                   int tileScore, GameResult gameResult, int aiLadderPoint, int destroyedCount,
                                   int64_t remainingTime, std::optional<std::vector<QuestDoneData>> questDoneDataList,
                                   ReceiverSingleBattleResult callBack);
    void RequestBattleRule(ReceiverBattleRule callBack);
    void RequestTutorialComplete(int tableNo, ReceiverTutorialComplete callBack);
    void RequestTutorialBattleResult(GameResult resultType, int tilePoint, ReceiverTutorialBattleResult callBack);
    void RequestSubStoryClear(int subStoryTableNo, ReceiveSubStoryClear callBack);

    // ---- Rewards, quests, coupons and advertisements ----
    using ReceiverUserQuest = std::function<void()>;
    using ReceiverQuestData = std::function<void()>;
    using ReceiverQuestReferralNickName = std::function<void()>;
    using ReceiverQuestDone = std::function<void()>;
    using RewardGrant = std::function<void(const std::vector<int>& shopItemTableNoList, const ProductList& products,
                                           const ProductList& productsFromPack)>;
    using ReceiverQuestReward = RewardGrant;
    using ReceivePatchNoteReward = RewardGrant;
    using ReceiveCouponReward = RewardGrant;
    using ReceiverLoginReward = std::function<void(int shopItemPackTableNo, const ProductList& products,
                                                   const ProductList& productsFromPack)>;
    using ReceiveRenewalReward = std::function<void()>;
    using ReceiveCouponUse = std::function<void()>;
    using ReceiveUnprovidedCoupon = std::function<void()>;
    void RequestUserQuest(ReceiverUserQuest callBack);
    void RequestQuestDataInfo(ReceiverQuestData callBack);
    void RequestQuestReward(int tableNo, ReceiverQuestReward callBack);
    void RequestQuestReffalNickName(const std::string& reffalNickName, ReceiverQuestReferralNickName callBack);
    void RequestQuestDone(std::vector<QuestDoneData> questDoneDataList, ReceiverQuestDone callBack);
    void RequestLoginReward(ReceiverLoginReward callBack);
    void RequestPatchNoteReward(ReceivePatchNoteReward callBack);
    // "notice_patchnote" in the language given; the reply's texts and numbers go to StorageNotice.
    void RequestNoticePatchNote(uint64_t localizeNo, std::function<void()> callBack);
    void RequestRenewalReward(ReceiveRenewalReward callBack);
    void RequestCouponUse(const std::string& code, ReceiveCouponUse callBack);
    void RequestCouponReward(const UseCouponData& useCouponData, ReceiveCouponReward callBack);
    void RequestUnprovidedCoupon(ReceiveUnprovidedCoupon callBack);
    // "shopCardIdx" and "questType" are written only when given.
    void RequestAdsStart(int adsTableNo, ReceiverTutorialComplete callBack, std::optional<int> shopCardIndex = {},
                         std::optional<QuestTargetType> refreshQuestTargetType = {});
    void RequestAdsReward(int adsTableNo, ReceiverTutorialComplete callBack);

    // ---- Seasons and schedules ----
    using ReceiveLeagueSchdule = std::function<void()>;
    using ReceiveTrophySchedule = std::function<void()>;
    using ReceiveWorldRaidSchedule = std::function<void()>;
    using ReceiveLeagueReward = RewardGrant;
    using ReceiveWorldRaidReward = std::function<void()>;
    void RequestLeagueSchdule(ReceiveLeagueSchdule callBack);
    void RequestTrophySchedule(ReceiveTrophySchedule callBack);
    void RequestWorldRaidSchedule(ReceiveWorldRaidSchedule callBack);
    void RequestLeagueReward(ReceiveLeagueReward callBack);
    void RequestWorldRaidReward(ReceiveWorldRaidReward callBack);

    // ---- Replays ----
    using ReceiveReplayRecordList = std::function<void()>;
    using ReceiveReplayView = std::function<void()>;
    using ReceiveReplayShare = std::function<void(bool recordNotExist, bool hasPunctuation, bool hasProhibitedWord,
                                                  bool invalidLength, const std::string& prohibitedWords)>;
    // Rebuilds the replay store's list of the type from the reply.
    void RequestReplayRecordList(ReplayType replayType, ReceiveReplayRecordList Callback);
    // The battle records of one group of the record list, in array order.
    static std::vector<RecordData> GetReplayRecordDecodeToDataList(const HTTPResponse& res);
    void RequestReplayView(ReplayType replayType, const std::string& roomToken, ReceiveReplayView Callback);
    void RequestReplayShare(ReplayShareType shareType, const std::string& roomToken, const std::string& comment,
                            uint64_t targetUserNo, ReceiveReplayShare Callback);

    // ---- Rankings and the hall of fame ----
    template <class T>
    using RecordList = std::vector<std::shared_ptr<T>>;
    // The league seasons are null when the reply carries none.
    using ReceiverPlayerRanking = std::function<void(
        const RecordList<PlayerRankingData>& playerRankingDataList,
        const RecordList<PlayerRankingData>& topPlayerRankingDataList,
        const std::shared_ptr<PlayerRankingData>& userPlayerRankingData,
        const RecordList<LeagueScheduleData>* leagueScheduleDataList)>;
    using ReceiverPrevPlayerRanking = ReceiverPlayerRanking;
    using ReceiverKingdomRanking = std::function<void(
        const RecordList<KingdomScheduleData>& kingdomScheduleDataList,
        const RecordList<KingdomRankingData>& topRankKingdomRankingDataList,
        const RecordList<KingdomRankingData>& kingdomRankingDataList,
        const std::shared_ptr<KingdomRankingData>& playerKingdomRankingData)>;
    using ReceiverPrevKingdomRanking = std::function<void(
        const RecordList<KingdomScheduleData>& kingdomScheduleDataList,
        const RecordList<KingdomRankingData>& topRankKingdomRankingDataList,
        const RecordList<KingdomRankingData>& kingdomRankingDataList,
        const std::shared_ptr<KingdomRankingData>& playerKingdomRankingData, int totalRoundCount)>;
    using ReceiverKingdomHallOfFameRanking =
        std::function<void(const RecordList<KingdomSeasonTopRankData>& seasonTopKingdomRankDataList,
                           const RecordList<KingdomTopRankCountData>& seasonTopKingdomRankCountDataList)>;
    using ReceiverKingdomHallOfFameDetailRanking =
        std::function<void(const RecordList<KingdomSeasonTopRankDetailData>& seasonTopRankDetailDataList)>;
    // The path follows the mode; "tableNo" is sent only for an opponent table above 0.
    void RequestPlayerRanking(BattleModeType type, const std::string& searchNickName, int locationType,
                              ReceiverPlayerRanking callBack, int aiTableNo = 0);
    // League only: any other mode is refused with a logged error and no callback.
    void RequestPrevPlayerRanking(BattleModeType type, const std::string& searchNickName, int locationType,
                                  ReceiverPrevPlayerRanking callBack);
    void RequestKingdomRanking(const std::string& name, int searchType, int sortType, int locationType,
                               ReceiverKingdomRanking callBack);
    void RequestPrevKingdomRanking(const std::string& name, int searchType, int locationType,
                                   ReceiverPrevKingdomRanking callBack);
    void RequestKingdomHallOfFameRanking(ReceiverKingdomHallOfFameRanking callBack);
    void RequestKingdomHallOfFameDetailRanking(uint64_t seasonNo, ReceiverKingdomHallOfFameDetailRanking callBack);

    // ---- Kingdom membership and information ----
    using ReceiverKingdomWordsValidation = std::function<void(
        bool hasNamePunctuation, bool hasNameWhitespace, bool hasNameProhibitedWord, bool invalidNameLength,
        bool nameDuplicated, const std::optional<std::string>& prohibitedNameWords, bool hasDescPunctuation,
        bool hasDescProhibitedWord, bool invalidDescLength, const std::optional<std::string>& prohibitedDescWords)>;
    using ReceiverCreateKingdom = std::function<void(const std::shared_ptr<KingdomData>& kingdomData)>;
    using ReceiverRecommendedKingdomList = std::function<void(const RecordList<KingdomData>& kingdomDataList)>;
    using ReceiverKingdomSearch = ReceiverRecommendedKingdomList;
    using ReceiverJoinKingdom = std::function<void(bool isWaitAccpet, const std::shared_ptr<KingdomData>& kingdomData)>;
    using ReceiverLeaveKingdom = std::function<void()>;
    using ReceiverDisbandKingdom = std::function<void()>;
    using ReceiverKingdomInfo = std::function<void(const std::shared_ptr<KingdomData>& kingdomData, bool isBanishedUser)>;
    using ReceiverKingdomHistory = std::function<void(const RecordList<KingdomHistoryData>& kingdomHistoryDataList)>;
    using ReceiverKingdomLevelUp = std::function<void()>;
    using ReceiverSettingKingdom = std::function<void()>;
    using ReceiverKingdomDeckSetting = std::function<void()>;
    using ReceiverKingdomMemberSetType = std::function<void(KingdomMemberType changeMemberType)>;
    using ReceiverKingdomMemberBanish = std::function<void()>;
    // "name" is sent only when not empty.
    void RequestKingdomWordsValidation(const std::string& kingdomName, const std::string& kingdomDescription,
                                       ReceiverKingdomWordsValidation callBack);
    void RequestCreateKingdom(const std::string& kingdomName, int markPattern, int markPatternColor, int markSymbol,
                              int markSymbolColor, int markBorder, int kingdomJoinTypeIndex, int joinConditionLvIndex,
                              int joinConditionTierIndex, int kingdomMaxMemberCountIndex,
                              const std::string& kingdomDescription, int kingdomLocationIndex,
                              ReceiverCreateKingdom callBack);
    void RequestRecommendedKingdomList(ReceiverRecommendedKingdomList callBack);
    void RequestKingdomSearch(int kingdomSearchTypeIndex, const std::string& name, int locationIndex, int levelIndex,
                              int joinConditionTierIndex, int scoreIndex, int memberCountIndex, bool onlyCanJoin,
                              ReceiverKingdomSearch callBack);
    void RequestJoinKingdom(uint64_t kingdomNo, ReceiverJoinKingdom callBack);
    void RequestLeaveKingdom(ReceiverLeaveKingdom callBack);
    void RequestDisbandKingdom(ReceiverDisbandKingdom callBack);
    // Answers at once from a pooled record still fresh unless `isForced`.
    void RequestKingdomInfo(uint64_t kingdomNo, ReceiverKingdomInfo callBack, bool isForced = false);
    // `kingdomNo` is not sent.
    void RequestKingdomHistory(uint64_t kingdomNo, ReceiverKingdomHistory callBack);
    // The operations below take the kingdom number to find the pooled record
    // the reply updates; without one the reply changes no kingdom.
    void RequestKingdomLevelUp(uint64_t kingdomNo, ReceiverKingdomLevelUp callBack);
    void RequestSettingKingdom(uint64_t kingdomNo, const std::string& kingdomDescription, int markPattern,
                               int markPatternColor, int markSymbol, int markSymbolColor, int markBorder,
                               int kingdomJoinTypeIndex, int kingdomJoinConditionLvIndex,
                               int kingdomJoinConditionTierIndex, int kingdomMaxMemberCountIndex,
                               int kingdomLocationIndex, ReceiverSettingKingdom callBack);
    void RequestKingdomDeckSetting(uint64_t kingdomNo, int deckIdx, int cardIdx, int tableNo,
                                   ReceiverKingdomDeckSetting callBack);
    void RequestKingdomMemberSetType(uint64_t kingdomNo, uint64_t targetUserNo, KingdomMemberType targetMemberType,
                                     ReceiverKingdomMemberSetType callBack);
    void RequestKingdomMemberBanish(uint64_t kingdomNo, uint64_t targetUserNo, ReceiverKingdomMemberBanish callBack);

    // ---- Kingdom cards, emblem, specials and donations ----
    using ReceiverKingdomCardUpgrade = std::function<void(const std::shared_ptr<KingdomCardRecord>& responseCardData)>;
    using ReceiverKingdomNonUnitUpgrade = std::function<void()>;
    using ReceiverKingdomCardBuy = std::function<void()>;
    using ReceiverKingdomMarkBuy = std::function<void()>;
    using ReceiverKingdomCardLike = std::function<void()>;
    using ReceiverKingdomCardLikeReset = std::function<void()>;
    using ReceiverKingdomCardDonate = std::function<void()>;
    using ReceiverKingdomCardSpecialBuy = std::function<void()>;
    using ReceiverUseKingdomSpecial = std::function<void()>;
    using ReceiverKingdomSpecialSlotExtend = std::function<void()>;
    // None of these sends the kingdom number: it selects the pooled record.
    void RequestKingdomCardUpgrade(uint64_t kingdomNo, uint64_t cardKey, ReceiverKingdomCardUpgrade callBack);
    void RequestKingdomNonUnitUpgrade(uint64_t kingdomNo, UnitSummonType unitSummonType,
                                      ReceiverKingdomNonUnitUpgrade callBack);
    void RequestKingdomCardBuy(uint64_t kingdomNo, int tableNo, ReceiverKingdomCardBuy callBack);
    void RequestKingdomMarkBuy(uint64_t kingdomNo, LogoType logoType, int tableNo, ReceiverKingdomMarkBuy callBack);
    void RequestKingdomCardLike(uint64_t kingdomNo, int tableNo, bool isLike, ReceiverKingdomCardLike callBack);
    void RequestKingdomCardLikeReset(uint64_t kingdomNo, ReceiverKingdomCardLikeReset callBack);
    void RequestKingdomCardDonate(uint64_t kingdomNo, int tableNo, int quantity, ReceiverKingdomCardDonate callBack);
    void RequestKingdomCardSpecialBuy(uint64_t kingdomNo, int tableNo, ReceiverKingdomCardSpecialBuy callBack);
    void RequestUseKingdomSpecial(uint64_t kingdomNo, int originalCardTableNo, int specialCardTableNo,
                                  ReceiverUseKingdomSpecial callBack);
    void RequestKingdomSpecialSlotExtend(uint64_t kingdomNo, int specialOriginCardTableNo,
                                         ReceiverKingdomSpecialSlotExtend Callback);

    // ---- Kingdom battle schedule and rewards ----
    template <class T>
    using ByRewardRow = OrderedMap<int, T>;
    using ReceiverKingdomSchedule = std::function<void()>;
    using ReceiverKingdomRankingReward = std::function<void(
        int tableNo, const ByRewardRow<std::vector<int>>& shopItemTableNoListDictionary,
        const ByRewardRow<ProductList>& productsDictionary, const ByRewardRow<ProductList>& productsFromPackDictionary)>;
    using ReceiverKingdomRankingPlayerReward =
        std::function<void(int tableNo, const std::vector<int>& shopItemTableNoList, const ProductList& products,
                           const ProductList& productsFromPack)>;
    using ReceiverKingdomBattleDailyReward =
        std::function<void(const ProductList& products, const ProductList& productsFromPack)>;
    void RequestKingdomSchedule(ReceiverKingdomSchedule callBack);
    void RequestKingdomRankingReward(uint64_t kingdomNo, KingdomBattleScheduleType kingdomBattleType,
                                     ReceiverKingdomRankingReward callBack);
    void RequestKingdomRankingPlayerReward(KingdomBattleScheduleType kingdomBattleType,
                                           ReceiverKingdomRankingPlayerReward callBack);
    void RequestKingdomBattleDailyReward(uint64_t kingdomNo, ReceiverKingdomBattleDailyReward callBack);

private:
    // Sends on the game handler; `apply` reads and applies the reply and
    // calls back last. A reply it cannot read is logged under `operation`
    // and stops it.
    void Send(HTTPRequest request, std::string operation, ReplyHandler apply);
};

// The account's wealth request as the platform services make it.
class WealthRequestOfGameApi : public UserWealthRequest {
public:
    void RequestUserWealthInfo(std::function<void()> applied) override;
};

}  // namespace krov
