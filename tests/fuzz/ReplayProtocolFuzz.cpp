// A downloaded replay battle and the replay list's records.

#include "DecodeFuzz.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzsupport::DecodeRecords<Replay::ReplayBattle, Replay::ReplayTask, Replay::ReplayUser>(data, size);
}
