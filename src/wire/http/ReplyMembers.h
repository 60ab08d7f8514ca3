#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "wire/http/HTTPResponse.h"

namespace krov {

// The members of one reply object by name, as DecodeDic gives them.
using ReplyMembers = std::map<std::string, HTTPResponse>;

// A member that a reader cannot do without; its absence reaches the caller
// as an HTTPDecodeError naming the reader and the key.
inline const HTTPResponse& RequiredMember(const ReplyMembers& members, const std::string& key, std::string_view reader) {
    auto it = members.find(key);
    if (it == members.end()) throw HTTPDecodeError(std::string(reader) + ", missing member '" + key + "'");
    return it->second;
}

// The same for a member read in place from the reply object.
inline HTTPResponse RequiredMember(const HTTPResponse& object, std::string_view key, std::string_view reader) {
    auto member = object.FindMember(key);
    if (!member) throw HTTPDecodeError(std::string(reader) + ", missing member '" + std::string(key) + "'");
    return *std::move(member);
}

// The elements of the array at the key; none when the reply leaves it out
// (a value that is no array still fails).
inline ReplyArray ArrayOrEmpty(const HTTPResponse& json, const char* key) {
    if (json.IsEmpty(key)) return {};
    return json.DecodeArr(key);
}

}  // namespace krov
