// Player and kingdom rankings and the kingdom hall of fame.
#include <optional>

#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/enums/BattleModeType.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/RankingRequests.h"
#include "state/StorageUser.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/social/PlayerRankingData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// A missing key gives an empty list, so callers that must tell a missing list from an empty one
// have to test the key themselves. Converted elements are added without a null test, which keeps
// their positions equal to the reply's.
template <class T>
RankingRequests::RecordList<T> DecodeListIfPresent(const HTTPResponse& res, const char* key) {
    RankingRequests::RecordList<T> list;
    if (Entries::Has(res, key))
        for (const HTTPResponse& element : res.DecodeArr(key)) list.push_back(T::ConvertToData(element));
    return list;
}

// Null stands for a reply without the key, for example when it names no ranking for the player.
template <class T>
std::shared_ptr<T> DecodeEntryIfPresent(const HTTPResponse& res, const char* key) {
    return Entries::Has(res, key) ? T::ConvertToData(res.At(key)) : nullptr;
}

// Modes without a case of their own share the general user ranking, so a new mode falls there
// until it gets a case.
std::string PlayerRankingPath(BattleModeType type) {
    switch (type) {
        case BattleModeType::Plunder: return "ranking/plunder";
        case BattleModeType::League: return "ranking/league";
        case BattleModeType::GoldRush: return "ranking/goldrush";
        case BattleModeType::WorldRaid: return "ranking/world/raid";
        case BattleModeType::Story: return "ranking/story";
        default: return "ranking/user";
    }
}

// The four lists of a player ranking reply, decoded before any side effect.
struct PlayerRankingLists {
    // The constructor only reads the reply, which lets a caller finish decoding before it touches
    // any stored state.
    explicit PlayerRankingLists(const HTTPResponse& res)
        : rankings(DecodeListIfPresent<PlayerRankingData>(res, "rankings")),
          topRankings(DecodeListIfPresent<PlayerRankingData>(res, "topRankings")),
          playerRanking(DecodeEntryIfPresent<PlayerRankingData>(res, "playerRanking")) {
        // The key is tested here as well because DecodeListIfPresent alone would turn a missing
        // list into an empty one. With no key the optional stays unset; with an empty array it
        // holds a list of size 0.
        if (Entries::Has(res, "leagueSchedules"))
            leagueSchedules = DecodeListIfPresent<LeagueScheduleData>(res, "leagueSchedules");
    }
    // The season list goes out as a pointer into this object, so it is valid only while the object
    // lives. A receiver that wants the seasons later must copy them.
    void Call(const RankingRequests::ReceiverPlayerRanking& callBack) const {
        callBack(rankings, topRankings, playerRanking, leagueSchedules ? &*leagueSchedules : nullptr);
    }

    RankingRequests::RecordList<PlayerRankingData> rankings;
    RankingRequests::RecordList<PlayerRankingData> topRankings;
    std::shared_ptr<PlayerRankingData> playerRanking;
    // Unset means the reply had no such key, which Call passes on as a null pointer.
    std::optional<RankingRequests::RecordList<LeagueScheduleData>> leagueSchedules;
};

// Shared by the current and the previous kingdom ranking. The schedules are a plain list here, so
// a reply without them looks the same to the receiver as one with none in it.
struct KingdomRankingLists {
    explicit KingdomRankingLists(const HTTPResponse& res)
        : schedules(DecodeListIfPresent<KingdomScheduleData>(res, "kingdomSchedules")),
          topRankings(DecodeListIfPresent<KingdomRankingData>(res, "topRankings")),
          rankings(DecodeListIfPresent<KingdomRankingData>(res, "rankings")),
          playerKingdomRanking(DecodeEntryIfPresent<KingdomRankingData>(res, "playerKingdomRanking")) {}

    RankingRequests::RecordList<KingdomScheduleData> schedules;
    RankingRequests::RecordList<KingdomRankingData> topRankings;
    RankingRequests::RecordList<KingdomRankingData> rankings;
    std::shared_ptr<KingdomRankingData> playerKingdomRanking;
};

}  // namespace

void RankingRequests::RequestPlayerRanking(BattleModeType type, const std::string& searchNickName, int locationType,
                                           ReceiverPlayerRanking callBack, int aiTableNo) {
    HTTPRequest request = GetBaseRequest(PlayerRankingPath(type));
    request.EncodeStr("nick", searchNickName);
    request.EncodeInt("locationType", locationType);
    // The default of 0 leaves the key out of the request altogether; a table number of 3 sends
    // "tableNo" as 3.
    if (aiTableNo > 0) request.EncodeInt("tableNo", aiTableNo);
    Send(std::move(request), "RequestPlayerRanking",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // Kept in a named variable so that everything is decoded first, the
                             // stored values are updated next and the callback runs last, able to
                             // read the new gold rush table and raid information.
                             const PlayerRankingLists lists(res);
                             // A reply without this key leaves the current table number untouched;
                             // the raid information below follows the same rule.
                             if (Entries::Has(res, "goldRushAITableNo"))
                                 StorageUser::instance().SetCurrentGoldRushAiTableNo(res.DecodeInt("goldRushAITableNo"));
                             if (Entries::Has(res, "worldRaidGlobalInfo"))
                                 WorldRaidDataManager::instance().SetWorldRaidGlobalInfoData(
                                     WorldRaidGlobalInfoData::ConvertToData(res.At("worldRaidGlobalInfo")));
                             lists.Call(callBack);
                         });
}

void RankingRequests::RequestPrevPlayerRanking(BattleModeType type, const std::string& searchNickName,
                                               int locationType, ReceiverPrevPlayerRanking callBack) {
    // Tested before a request is built, so nothing is sent for another mode. A caller that waits
    // for the callback has to make this check itself.
    if (type != BattleModeType::League) {
        Debug::LogError("[GameInfoNetManager] RequestPlayerPreviousRanking, packetString is empty. BattleModeType= " +
                        EnumName(type));
        return;
    }
    HTTPRequest request = GetBaseRequest("ranking/league/prev");
    request.EncodeStr("nick", searchNickName);
    request.EncodeInt("locationType", locationType);
    Send(std::move(request), "RequestPrevPlayerRanking",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The temporary lives until the end of the full expression, so the
                             // season pointer that Call hands out stays valid throughout the
                             // callback. This reply updates no stored state, unlike that of the
                             // current ranking.
                             PlayerRankingLists(res).Call(callBack);
                         });
}

void RankingRequests::RequestKingdomRanking(const std::string& name, int searchType, int sortType, int locationType,
                                            ReceiverKingdomRanking callBack) {
    HTTPRequest request = GetBaseRequest("ranking/kingdom");
    request.EncodeStr("name", name);
    request.EncodeInt("searchType", searchType);
    request.EncodeInt("sortType", sortType);
    request.EncodeInt("locationType", locationType);
    Send(std::move(request), "RequestKingdomRanking",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             const KingdomRankingLists lists(res);
                             // The argument order differs from the player ranking: schedules come
                             // first and the top list precedes the full one. Both ranking lists
                             // have the same type, so swapping them would still compile.
                             callBack(lists.schedules, lists.topRankings, lists.rankings, lists.playerKingdomRanking);
                         });
}

void RankingRequests::RequestPrevKingdomRanking(const std::string& name, int searchType, int locationType,
                                                ReceiverPrevKingdomRanking callBack) {
    HTTPRequest request = GetBaseRequest("ranking/kingdom/prev");
    request.EncodeStr("name", name);
    request.EncodeInt("searchType", searchType);
    request.EncodeInt("locationType", locationType);
    Send(std::move(request), "RequestPrevKingdomRanking",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             const KingdomRankingLists lists(res);
                             // The count is read only when present, and 0 tells the receiver that
                             // the reply gave none. The request itself carries no sort type,
                             // unlike the current ranking.
                             const int roundCount = Entries::Has(res, "roundCount") ? res.DecodeInt("roundCount") : 0;
                             callBack(lists.schedules, lists.topRankings, lists.rankings, lists.playerKingdomRanking,
                                      roundCount);
                         });
}

void RankingRequests::RequestKingdomHallOfFameRanking(ReceiverKingdomHallOfFameRanking callBack) {
    Send(GetBaseRequest("kingdom/ranking/top"), "RequestKingdomHallOfFameRanking",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // A reply without a season list hands none on, which the hall of fame reports.
                             const bool hasWinners = Entries::Has(res, "seasonTopRanks");
                             // Empty both for a missing key and for an empty array, which is why
                             // the flag is taken separately: a missing key gives the receiver
                             // null, an empty array gives a pointer to a list of size 0.
                             const auto winners = DecodeListIfPresent<KingdomSeasonTopRankData>(res, "seasonTopRanks");
                             const auto counts = DecodeListIfPresent<KingdomTopRankCountData>(res, "topRankCounts");
                             // The winners pointer refers to a local of this handler and ends with
                             // it, so the receiver must copy what it keeps. The counts have no
                             // such distinction and are simply empty when missing.
                             callBack(hasWinners ? &winners : nullptr, counts);
                         });
}

void RankingRequests::RequestKingdomHallOfFameDetailRanking(uint64_t seasonNo,
                                                            ReceiverKingdomHallOfFameDetailRanking callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/ranking/top/detail");
    request.EncodeUInt64("seasonNo", seasonNo);
    Send(std::move(request), "RequestKingdomHallOfFameDetailRanking",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The same key as the hall of fame, in the season-detail layout.
                             const auto details = DecodeListIfPresent<KingdomSeasonTopRankDetailData>(res, "seasonTopRanks");
                             // No null case here: a reply without the list reaches the receiver as
                             // an empty one.
                             callBack(details);
                         });
}

}  // namespace krov
