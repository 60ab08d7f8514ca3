#pragma once

#include <memory>

namespace krov {

class HTTPResponse;
class QuestData;

// Reply pieces that many game-server replies share.
struct GameReplyEntries {
    // A wealth list: each listed wealth type's held quantity becomes the new total.
    static void ApplyWealthList(const HTTPResponse& array);
    // One quest entry as a new quest record.
    static std::shared_ptr<QuestData> DecodeQuestEntry(const HTTPResponse& entry);
    // Quest entries, each stored under its table number, in reply order.
    static void ApplyQuestEntries(const HTTPResponse& array);
};

}  // namespace krov
