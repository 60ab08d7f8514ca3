/*
 * Builds a trophy record from four required integer members of a reply, or returns null without
 * members.
 */
#include "modes/records/TrophyUserData.h"

namespace krov {

std::shared_ptr<TrophyUserData> TrophyUserData::ConvertToData(const ReplyMembers* members) {
    if (!members) return nullptr;
    constexpr const char* reader = "[TrophyUserData] ConvertToData";
    auto read = [&](const char* key) { return RequiredMember(*members, key, reader).DecodeInt(); };
    // C++ does not fix the order of these reads, so none may depend on another.
    return std::make_shared<TrophyUserData>(read("point"), read("maxPoint"), read("winningStreakCount"),
                                            read("maxWinningStreakCount"));
}

}  // namespace krov
