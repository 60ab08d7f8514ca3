#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

enum class ReplayShareType : int;
enum class ReplayType : int;

class RecordData;

// The user's recorded battles, watching one and sharing one.
class ReplayRequests : public GSingleton<ReplayRequests>, public GameRequestFamily {
public:
    using ReceiveReplayRecordList = std::function<void()>;
    using ReceiveReplayView = std::function<void()>;
    using ReceiveReplayShare = std::function<void(bool recordNotExist, bool hasPunctuation, bool hasProhibitedWord,
                                                  bool invalidLength, const std::string& prohibitedWords)>;
    // Rebuilds the replay store's list of the type from the reply.
    void RequestReplayRecordList(ReplayType replayType, ReceiveReplayRecordList Callback);
    // The battle records of one group of the record list, in array order.
    static std::vector<RecordData> GetReplayRecordDecodeToDataList(const HTTPResponse& res);
    // `onNoReply`: the request ended without calling back (see GameInfoNetManager::Send).
    void RequestReplayView(ReplayType replayType, const std::string& roomToken, ReceiveReplayView Callback,
                           OnNoReply onNoReply = {});
    void RequestReplayShare(ReplayShareType shareType, const std::string& roomToken, const std::string& comment,
                            uint64_t targetUserNo, ReceiveReplayShare Callback, OnNoReply onNoReply = {});
};

}  // namespace krov
