// Founding, finding, joining, reading, running and leaving a kingdom.
#include "framework/Debug.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/KingdomReplyEntries.h"
#include "net/http/KingdomRequests.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomHistoryData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;
using Kingdoms = KingdomReplyEntries;

// Each element of "list" as a record of its own, not pooled.
KingdomRequests::RecordList<KingdomData> DecodeKingdomList(const HTTPResponse& res) {
    KingdomRequests::RecordList<KingdomData> list;
    if (Entries::Has(res, "list"))
        for (const HTTPResponse& element : res.DecodeArr("list")) list.push_back(KingdomData::ConvertToData(element, nullptr));
    return list;
}

// Leaving and disbanding: the kingdom is left locally before the reply is
// read; the server's withdraw time then replaces the local stamp.
void LeaveKingdom(const HTTPResponse& res) {
    auto& user = StorageUser::instance();
    user.ClearKingdomData();
    if (!res.IsEmpty("kingdomWithdrawTime")) user.SetKingdomWithdrawTime(res.DecodeStr("kingdomWithdrawTime").value_or(""));
}

void EncodeEmblemAndOptions(HTTPRequest& request, int markPattern, int markPatternColor, int markSymbol,
                            int markSymbolColor, int markBorder, int joinTypeIndex, int joinConditionLvIndex,
                            int joinConditionTierIndex, int maxMemberCountIndex) {
    request.EncodeInt("markPattern", markPattern);
    request.EncodeInt("markPatternColor", markPatternColor);
    request.EncodeInt("markSymbol", markSymbol);
    request.EncodeInt("markSymbolColor", markSymbolColor);
    request.EncodeInt("markBorder", markBorder);
    request.EncodeInt("joinType", joinTypeIndex);
    request.EncodeInt("joinConditionLV", joinConditionLvIndex);
    request.EncodeInt("joinConditionTier", joinConditionTierIndex);
    request.EncodeInt("maxMemberCount", maxMemberCountIndex);
}

}  // namespace

void KingdomRequests::RequestKingdomWordsValidation(const std::string& kingdomName,
                                                    const std::string& kingdomDescription,
                                                    ReceiverKingdomWordsValidation callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/words/validation");
    if (!kingdomName.empty()) request.EncodeStr("name", kingdomName);
    request.EncodeStr("description", kingdomDescription);
    Send(std::move(request), "RequestKingdomWordsValidation",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             if (!callBack) return;
                             callBack(res.DecodeBool("hasNamePunctuation"), res.DecodeBool("hasNameWhitespace"),
                                      res.DecodeBool("hasNameProhibitedWord"), res.DecodeBool("invalidNameLength"),
                                      res.DecodeBool("nameDuplicated"), res.DecodeStr("prohibitedNameWords"),
                                      res.DecodeBool("hasDescriptionPunctuation"),
                                      res.DecodeBool("hasDescriptionProhibitedWord"),
                                      res.DecodeBool("invalidDescriptionLength"),
                                      res.DecodeStr("prohibitedDescriptionWords"));
                         });
}

void KingdomRequests::RequestCreateKingdom(const std::string& kingdomName, int markPattern, int markPatternColor,
                                           int markSymbol, int markSymbolColor, int markBorder,
                                           int kingdomJoinTypeIndex, int joinConditionLvIndex,
                                           int joinConditionTierIndex, int kingdomMaxMemberCountIndex,
                                           const std::string& kingdomDescription, int kingdomLocationIndex,
                                           ReceiverCreateKingdom callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/create");
    request.EncodeStr("name", kingdomName);
    EncodeEmblemAndOptions(request, markPattern, markPatternColor, markSymbol, markSymbolColor, markBorder,
                           kingdomJoinTypeIndex, joinConditionLvIndex, joinConditionTierIndex, kingdomMaxMemberCountIndex);
    request.EncodeStr("description", kingdomDescription);
    request.EncodeInt("location", kingdomLocationIndex);
    Send(std::move(request), "RequestCreateKingdom",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             auto kingdom = Kingdoms::DecodeAndPoolKingdom(res);
                             Kingdoms::MergePrivateKingdomLists(res);
                             Entries::ApplyWealthListWithSpendReport(res, "kingdom/create");
                             Entries::StoreQuestsWhenPresent(res);
                             if (callBack) callBack(kingdom);
                         });
}

void KingdomRequests::RequestRecommendedKingdomList(ReceiverRecommendedKingdomList callBack) {
    Send(GetBaseRequest("kingdom/list"), "RequestRecommendedKingdomList",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             const auto list = DecodeKingdomList(res);
                             if (callBack) callBack(list);
                         });
}

void KingdomRequests::RequestKingdomSearch(int kingdomSearchTypeIndex, const std::string& name, int locationIndex,
                                           int levelIndex, int joinConditionTierIndex, int scoreIndex,
                                           int memberCountIndex, bool onlyCanJoin, ReceiverKingdomSearch callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/search");
    request.EncodeInt("type", kingdomSearchTypeIndex);
    request.EncodeStr("name", name);
    request.EncodeInt("location", locationIndex);
    request.EncodeInt("level", levelIndex);
    request.EncodeInt("joinConditionTier", joinConditionTierIndex);
    request.EncodeInt("score", scoreIndex);
    request.EncodeInt("memberCount", memberCountIndex);
    request.EncodeBool("onlyCanJoin", onlyCanJoin);
    Send(std::move(request), "RequestKingdomSearch",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             const auto list = DecodeKingdomList(res);
                             if (callBack) callBack(list);
                         });
}

void KingdomRequests::RequestJoinKingdom(uint64_t kingdomNo, ReceiverJoinKingdom callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/join");
    request.EncodeUInt64("kingdomNo", kingdomNo);
    Send(std::move(request), "RequestJoinKingdom", [callBack = std::move(callBack)](const HTTPResponse& res) {
        if (!Entries::Has(res, "waitAccept")) throw HTTPDecodeError("kingdom/join without waitAccept");
        const bool waitAccept = res.DecodeBool("waitAccept");
        Debug::LogWarning(std::string("WaitAccpet : ") + (waitAccept ? "True" : "False"));
        auto kingdom = Kingdoms::DecodeAndPoolKingdom(res);
        Kingdoms::MergePrivateKingdomLists(res);
        Entries::StoreQuestsWhenPresent(res);
        if (callBack) callBack(waitAccept, kingdom);
    });
}

void KingdomRequests::RequestLeaveKingdom(ReceiverLeaveKingdom callBack) {
    Send(GetBaseRequest("kingdom/leave"), "RequestLeaveKingdom",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             LeaveKingdom(res);
                             if (callBack) callBack();
                         });
}

void KingdomRequests::RequestDisbandKingdom(ReceiverDisbandKingdom callBack) {
    Send(GetBaseRequest("kingdom/disband"), "RequestDisbandKingdom",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             LeaveKingdom(res);
                             if (callBack) callBack();
                         });
}

void KingdomRequests::RequestKingdomInfo(uint64_t kingdomNo, ReceiverKingdomInfo callBack, bool isForced) {
    HTTPRequest request = GetBaseRequest("kingdom/info");
    request.EncodeUInt64("kingdomNo", kingdomNo);
    auto pooled = Kingdoms::PooledKingdom(kingdomNo);
    if (pooled && pooled->IsDataAvailable() && !isForced) {
        if (callBack) callBack(pooled, false);
        return;
    }
    Send(std::move(request), "RequestKingdomInfo",
                         [pooled, callBack = std::move(callBack)](const HTTPResponse& res) {
                             auto kingdom = Kingdoms::DecodeAndPoolKingdom(res, pooled);
                             Kingdoms::MergePrivateKingdomLists(res);
                             auto& storage = StorageUser::instance();
                             auto user = storage.userData();
                             const bool isBanished = kingdom && user && kingdom->kingdomNo() == user->GetUserKingdomNo() &&
                                                     !kingdom->GetKingdomUserData(storage.userNo());
                             if (isBanished) storage.ClearKingdomData();
                             if (callBack) callBack(kingdom, isBanished);
                         });
}

void KingdomRequests::RequestKingdomHistory(uint64_t, ReceiverKingdomHistory callBack) {
    Send(GetBaseRequest("kingdom/history"), "RequestKingdomHistory",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             RecordList<KingdomHistoryData> history;
                             if (Entries::Has(res, "kingdomHistory"))
                                 for (const HTTPResponse& element : res.DecodeArr("kingdomHistory"))
                                     history.push_back(KingdomHistoryData::ConvertToData(element));
                             if (callBack) callBack(history);
                         });
}

void KingdomRequests::RequestKingdomLevelUp(uint64_t kingdomNo, ReceiverKingdomLevelUp callBack) {
    Send(GetBaseRequest("kingdom/level/up"), "RequestKingdomLevelUp",
                         [pooled = Kingdoms::PooledKingdom(kingdomNo), callBack = std::move(callBack)](const HTTPResponse& res) {
                             if (pooled && Entries::Has(res, "kingdomLevel")) pooled->SetKingdomLevel(res);
                             if (pooled && Entries::Has(res, "kingdomExp")) pooled->SetKingdomExp(res);
                             if (callBack) callBack();
                         });
}

void KingdomRequests::RequestSettingKingdom(uint64_t kingdomNo, const std::string& kingdomDescription, int markPattern,
                                            int markPatternColor, int markSymbol, int markSymbolColor, int markBorder,
                                            int kingdomJoinTypeIndex, int kingdomJoinConditionLvIndex,
                                            int kingdomJoinConditionTierIndex, int kingdomMaxMemberCountIndex,
                                            int kingdomLocationIndex, ReceiverSettingKingdom callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/change_setting");
    EncodeEmblemAndOptions(request, markPattern, markPatternColor, markSymbol, markSymbolColor, markBorder,
                           kingdomJoinTypeIndex, kingdomJoinConditionLvIndex, kingdomJoinConditionTierIndex,
                           kingdomMaxMemberCountIndex);
    request.EncodeStr("description", kingdomDescription);
    request.EncodeInt("location", kingdomLocationIndex);
    Send(
        std::move(request), "RequestSettingKingdom",
        [pooled = Kingdoms::PooledKingdom(kingdomNo), callBack = std::move(callBack)](const HTTPResponse& res) {
            if (pooled) {
                if (Entries::Has(res, "marks")) pooled->SetKingdomMarkDataList(res.At("marks"));
                // Each setting the reply leaves out keeps its current position.
                auto position = [&res](const char* key, int current) {
                    return Entries::Has(res, key) ? res.DecodeInt(key) : current;
                };
                pooled->SetKingdomOption(position("joinType", pooled->kingdomJoinTypeIndex()),
                                         position("joinConditionLV", pooled->kingdomJoinConditionLvIndex()),
                                         position("joinConditionTier", pooled->kingdomJoinConditionTierIndex()),
                                         position("maxMemberCount", pooled->kingdomMaxMemberCountIndex()));
                pooled->SetKingdomLocation(position("kingdomLocation", pooled->kingdomLocationIndex()));
                pooled->SetKingdomDescription(Entries::Has(res, "description")
                                                  ? res.DecodeStr("description").value_or("")
                                                  : pooled->kingdomDescription());
            }
            if (callBack) callBack();
        });
}

void KingdomRequests::RequestKingdomDeckSetting(uint64_t kingdomNo, int deckIdx, int cardIdx, int tableNo,
                                                ReceiverKingdomDeckSetting callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/deck/set");
    request.EncodeInt("deckIdx", deckIdx);
    request.EncodeInt("cardIdx", cardIdx);
    request.EncodeInt("tableNo", tableNo);
    Send(std::move(request), "RequestKingdomDeckSetting",
                         [pooled = Kingdoms::PooledKingdom(kingdomNo), callBack = std::move(callBack)](const HTTPResponse& res) {
                             if (pooled && Entries::Has(res, "kingdomDecks"))
                                 pooled->SetKingdomDeckDataDictionary(res.At("kingdomDecks"));
                             if (callBack) callBack();
                         });
}

void KingdomRequests::RequestKingdomMemberSetType(uint64_t kingdomNo, uint64_t targetUserNo,
                                                  KingdomMemberType targetMemberType,
                                                  ReceiverKingdomMemberSetType callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/member/set_type");
    request.EncodeUInt64("targetUserNo", targetUserNo);
    request.EncodeInt("memberType", static_cast<int>(targetMemberType));
    Send(
        std::move(request), "RequestKingdomMemberSetType",
        [pooled = Kingdoms::PooledKingdom(kingdomNo), callBack = std::move(callBack)](const HTTPResponse& res) {
            const uint64_t target = res.DecodeUInt64("targetUserNo");
            const auto newMemberType = static_cast<KingdomMemberType>(res.DecodeInt("newMemberType"));
            const auto playerMemberType = static_cast<KingdomMemberType>(res.DecodeInt("playerMemberType"));
            if (pooled) {
                if (auto member = KingdomMembership(pooled.get(), target)) member->SetKingdomMemberType(newMemberType);
                // The server reports the user's own rank with every reply.
                if (auto self = KingdomMembership(pooled.get(), StorageUser::instance().userNo()))
                    self->SetKingdomMemberType(playerMemberType);
                pooled->SetKingdomMembersDataListWithRank();
            }
            if (callBack) callBack(newMemberType);
        });
}

void KingdomRequests::RequestKingdomMemberBanish(uint64_t kingdomNo, uint64_t targetUserNo,
                                                 ReceiverKingdomMemberBanish callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/banish");
    request.EncodeUInt64("targetUserNo", targetUserNo);
    Send(std::move(request), "RequestKingdomMemberBanish",
                         [pooled = Kingdoms::PooledKingdom(kingdomNo), callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The member removed is the one the reply names.
                             if (pooled) pooled->RemoveKingdomMember(res.DecodeUInt64("banishedUserNo"));
                             if (callBack) callBack();
                         });
}

}  // namespace krov
