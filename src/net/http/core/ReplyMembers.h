#pragma once

#include <map>
#include <string>
#include <string_view>

#include "net/http/core/HTTPResponse.h"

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

}  // namespace krov
