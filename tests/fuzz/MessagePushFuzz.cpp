// A push of the message server applied by its manager.

#include "PushFuzz.h"
#include "net/socket/MessageServerManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzsupport::ApplyPush<krov::MessageServerManager, MessageProtocol::Response>(data, size);
}
