#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/GSingleton.h"
#include "framework/enums/GameEnumsAToL.h"
#include "framework/enums/GameEnumsMToZ.h"

namespace krov {

class HTTPRequest;
class HTTPResponse;
class UseCouponData;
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
};

}  // namespace krov
