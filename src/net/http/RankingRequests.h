#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

enum class BattleModeType : int;

class KingdomRankingData;
class KingdomScheduleData;
class KingdomSeasonTopRankData;
class KingdomSeasonTopRankDetailData;
class KingdomTopRankCountData;
class LeagueScheduleData;
class PlayerRankingData;

// The player and kingdom rankings and the kingdom hall of fame.
class RankingRequests : public GSingleton<RankingRequests>, public GameRequestFamily {
public:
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
    // The season winners are null when the reply carries none.
    using ReceiverKingdomHallOfFameRanking =
        std::function<void(const RecordList<KingdomSeasonTopRankData>* seasonTopKingdomRankDataList,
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
