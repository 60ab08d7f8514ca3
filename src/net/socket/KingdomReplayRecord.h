#pragma once

#include <cstdint>

#include "state/records/replay/ReplayData.h"
#include "wire/protocol/MessageProtocol.h"

namespace krov {

// The battle record of a replay shared in a kingdom room: mode, winner,
// side scores, participants (colour 0 skipped; the first of each colour
// stands for its side), time, rule, download address, room token and table
// key, with no expiry. The owner is the signed-in user when among the
// participants, else the first blue one.
RecordData KingdomReplayRecord(const MessageProtocol::Response::NewKingdomReplay& replay, uint64_t signedInUserNo);

}  // namespace krov
