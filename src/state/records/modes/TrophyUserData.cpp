/*
 * Builds a trophy record from four required integers, through one shared template whether the
 * caller holds a members pointer or the record's object.
 */
#include "state/records/modes/TrophyUserData.h"

namespace krov {

namespace {

template <class Members>
std::shared_ptr<TrophyUserData> ReadTrophyRecord(const Members& members) {
    constexpr const char* reader = "[TrophyUserData] ConvertToData";
    auto read = [&](const char* key) { return RequiredMember(members, key, reader).DecodeInt(); };
    // Arguments are evaluated in no fixed order, so no read here may depend on another.
    return std::make_shared<TrophyUserData>(read("point"), read("maxPoint"), read("winningStreakCount"),
                                            read("maxWinningStreakCount"));
}

}  // namespace

std::shared_ptr<TrophyUserData> TrophyUserData::ConvertToData(const ReplyMembers* members) {
    return members ? ReadTrophyRecord(*members) : nullptr;
}

std::shared_ptr<TrophyUserData> TrophyUserData::ConvertToData(const HTTPResponse& object) {
    return ReadTrophyRecord(object);
}

}  // namespace krov
