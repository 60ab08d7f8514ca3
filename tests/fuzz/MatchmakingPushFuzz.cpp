// A push of the matchmaking server applied by its manager.

#include "PushFuzz.h"
#include "net/socket/MatchmakingServerManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzsupport::ApplyPush<krov::MatchmakingServerManager, MatchmakingProtocol::Response>(data, size);
}
