// The user's recorded battles, watching one and sharing one.
#include "net/http/GameReplyEntries.h"
#include "net/http/ReplayRequests.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/records/replay/ReplayData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

// Decodes one group of the replay reply, not the whole reply. A group without "records" gives an
// empty list, so the caller's loop just passes over it. The list is returned by value, which lets
// that loop move the records out.
std::vector<RecordData> ReplayRequests::GetReplayRecordDecodeToDataList(const HTTPResponse& res) {
    std::vector<RecordData> records;
    if (!GameReplyEntries::Has(res, "records")) return records;
    for (const HTTPResponse& element : res.DecodeArr("records")) records.emplace_back(element);
    return records;
}

void ReplayRequests::RequestReplayRecordList(ReplayType replayType, ReceiveReplayRecordList Callback) {
    HTTPRequest request = GetBaseRequest("replay");
    request.EncodeInt("type", static_cast<int>(replayType));
    Send(
        std::move(request), "RequestReplayRecordList", [replayType, Callback = std::move(Callback)](const HTTPResponse& res) {
            auto& store = StorageReplay::instance();
            const uint64_t userNo = StorageUser::instance().userNo();
            // Runs before the new tokens are added, and also when the reply has no "replay"
            // member, so the reset does not depend on what was received.
            store.ResetReplayTypeToRoomTokenKeyList(replayType);
            if (GameReplyEntries::Has(res, "replay"))
                for (const HTTPResponse& group : res.DecodeArr("replay"))
                    for (RecordData& record : GetReplayRecordDecodeToDataList(group)) {
                        // Copied before the record is moved into the replay below. The token is
                        // needed twice after that move, when the record can no longer be relied on
                        // to hold it.
                        const std::string roomToken = record.roomToken();
                        auto replay = std::make_shared<ReplayData>();
                        replay->SetRecordData(std::move(record));
                        // The same token goes into the list for this replay type and serves as the
                        // key of the replay data, which ties the two entries together.
                        store.AddReplayTypeToRoomTokenKey(replayType, roomToken);
                        store.AddReplayData(roomToken, std::move(replay));
                    }
            // Comes after all the adds, so the store checks its data against the complete set of
            // tokens from this reply, and before the callback, which then sees the result.
            store.CheckLocalBattleDataListAndUnneededDataDelete(userNo, replayType);
            if (Callback) Callback();
        });
}

// The reply handler runs only Callback; onNoReply is passed on to Send as a separate handler, so
// the two outcomes stay apart for the caller.
void ReplayRequests::RequestReplayView(ReplayType replayType, const std::string& roomToken,
                                       ReceiveReplayView Callback, OnNoReply onNoReply) {
    HTTPRequest request = GetBaseRequest("quest/replay/view");
    request.EncodeInt("type", static_cast<int>(replayType));
    request.EncodeStr("roomToken", roomToken);
    Send(
        std::move(request), "RequestReplayView",
        [Callback = std::move(Callback)](const HTTPResponse& res) {
            // Quests are stored first, so a receiver that shows them reads the new state.
            GameReplyEntries::StoreQuestsWhenPresent(res);
            if (Callback) Callback();
        },
        std::move(onNoReply));
}

void ReplayRequests::RequestReplayShare(ReplayShareType shareType, const std::string& roomToken,
                                        const std::string& comment, uint64_t targetUserNo,
                                        ReceiveReplayShare Callback, OnNoReply onNoReply) {
    HTTPRequest request = GetBaseRequest("replay/share");
    request.EncodeInt("shareType", static_cast<int>(shareType));
    request.EncodeStr("roomToken", roomToken);
    request.EncodeStr("comment", comment);
    request.EncodeUInt64("targetNo", targetUserNo);
    Send(
        std::move(request), "RequestReplayShare",
        [Callback = std::move(Callback)](const HTTPResponse& res) {
            // Scalar reads give false and no text for a missing or null member.
            const std::string prohibitedWords = res.DecodeStr("prohibitedWords").value_or("");
            // The four flags are told apart by position alone, all being bool, so their order must
            // match the receiver's parameters: record missing, punctuation, prohibited word,
            // invalid length.
            if (Callback)
                Callback(res.DecodeBool("recordNotExist"), res.DecodeBool("hasPunctuation"),
                         res.DecodeBool("hasProhibitedWord"), res.DecodeBool("invalidLength"), prohibitedWords);
        },
        std::move(onNoReply));
}

}  // namespace krov
