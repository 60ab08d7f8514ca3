#include "net/http/GameReplyEntries.h"

#include "events/records/QuestData.h"
#include "events/records/ReplyNumbers.h"
#include "net/http/core/HTTPResponse.h"
#include "state/StorageUser.h"

namespace krov {

void GameReplyEntries::ApplyWealthList(const HTTPResponse& array) {
    StorageUser::instance().SetUserWealthDataDictionary(array);
}

std::shared_ptr<QuestData> GameReplyEntries::DecodeQuestEntry(const HTTPResponse& entry) {
    return std::make_shared<QuestData>(entry.DecodeInt("tableNo"), entry.DecodeInt("detailTableNo"),
                                       entry.DecodeInt("count"), entry.DecodeBool("isComplete"),
                                       DecodeDouble(entry, "nextRefreshTime"));
}

void GameReplyEntries::ApplyQuestEntries(const HTTPResponse& array) {
    for (const HTTPResponse& entry : array.DecodeArr()) {
        auto quest = DecodeQuestEntry(entry);
        StorageUser::instance().SetQuestData(quest->tableNo(), quest);
    }
}

}  // namespace krov
