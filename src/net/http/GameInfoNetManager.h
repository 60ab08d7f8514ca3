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
#include "framework/enums/GameEnumsAToL.h"
#include "framework/enums/GameEnumsMToZ.h"

namespace krov {

class HTTPRequest;
class HTTPResponse;
class UseCouponData;
class KingdomData;
struct KingdomCardData;
struct KingdomHistoryData;
class LeagueScheduleData;
struct KingdomRankingData;
struct KingdomScheduleData;
struct KingdomSeasonTopRankData;
struct KingdomSeasonTopRankDetailData;
struct KingdomTopRankCountData;
struct PlayerRankingData;
struct RecordData;
struct ProductData;

// One entry of a reply's wealth list: the new total held of a wealth type.
struct UserWealthData {
    WealthType wealthType{};
    uint64_t quantity = 0;
};

// The facade of game-server requests.
class GameInfoNetManager : public GSingleton<GameInfoNetManager> {
public:
    using ReceiveUserWealthInfo = std::function<void()>;
    using ReplyHandler = std::function<void(const HTTPResponse&)>;

    // What the requests stand on: the game handler, which posts a request and
    // runs the handler only for a successful reply (its error popup covers
    // failures); the login key; and the user state the replies update.
    struct Link {
        std::function<void(HTTPRequest request, ReplyHandler onReply)> sendGameRequest;
        std::function<std::string()> loginKey;
        std::function<void(const std::vector<UserWealthData>&)> setUserWealth;
    };
    Link link;

    // A request of `type` with the login "key" and the "userNo".
    HTTPRequest GetBaseRequest(const std::string& type) const;
    // "user/wealth": applies the reply's wealth list, then calls back.
    void RequestUserWealthInfo(ReceiveUserWealthInfo callback);
    // Throws HTTPDecodeError when the reply has no such list.
    static std::vector<UserWealthData> DecodeWealthList(const HTTPResponse& res, const std::string& key = "wealth");

    // Lets the framework's offerwall request the wealth (it cannot link this
    // area); called once per engine at start.
    static void InstallWealthRequestHook();

    // ---- Replies read under a decoding guard ----
    using ProductList = std::vector<ProductData>;
    // Sends on the game handler; `handler` runs for a successful reply, and a
    // decoding failure inside it is logged under `operation` and ends it
    // before its callback (what it applied before stays).
    void SendWithReplyHandler(HTTPRequest request, const char* operation, ReplyHandler handler);

    // ---- Single battles, tutorial and story clear ----
    // A quest target reached, as the quest reports carry it.
    struct QuestDoneData {
        QuestDoneData(int questTargetType, int value, int subValue)
            : questTargetType(questTargetType), value(value), subValue(subValue) {}
        int questTargetType;
        int value;
        int subValue;
        nlohmann::json ToJson() const;
    };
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
    // Links the kingdom pool to the user store (which kingdom is the user's
    // own, and leaving it unpools it); the kingdom operations link it too.
    static void InstallKingdomPoolHooks();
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
    using ReceiverKingdomCardUpgrade = std::function<void(const std::shared_ptr<KingdomCardData>& responseCardData)>;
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
};

}  // namespace krov
