#pragma once

// The earlier records that a join answer brings, in the order in which they
// are replayed: ascending unsigned sequence, a record whose body has no
// sequence (or is missing) counting as 0, records of equal sequence in the
// order received.

#include "wire/protocol/MatchmakingProtocol.h"
#include "wire/protocol/MessageProtocol.h"

#include <cstdint>
#include <vector>

namespace krov::proto {

// The Sequence of the body that the record's PacketType names, or 0.
std::uint64_t RecordSequence(const MessageProtocol::Response& record);
std::uint64_t RecordSequence(const MatchmakingProtocol::Response& record);

// The donation records, the server messages and the chat lines, joined in that order, then sorted.
std::vector<const MessageProtocol::Response*> HistoryInSequence(const MessageProtocol::Response::Join& join);
std::vector<const MatchmakingProtocol::Response*> HistoryInSequence(const MatchmakingProtocol::Response::Join& join);

}  // namespace krov::proto
