#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

enum class KingdomMemberType : int;

class KingdomData;
class KingdomHistoryData;

// Founding, finding, joining, reading, running and leaving a kingdom.
class KingdomRequests : public GSingleton<KingdomRequests>, public GameRequestFamily {
public:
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
};

}  // namespace krov
