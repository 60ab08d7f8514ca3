#pragma once

// A push of a socket server as its manager applies it: the bytes decoded as
// the server's response, then handed to the manager, whose stores the
// signed-in user's kingdom reaches. The first byte says whether the push
// answers a registration (past messages) or arrives on its own.

#include <memory>

#include "FuzzSupport.h"
#include "framework/enums/LadderTier.h"
#include "state/UserData.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/Wire.h"

namespace fuzzsupport {

inline void SignInWithKingdom() {
    auto user = std::make_shared<krov::UserData>(42, "me", "id-42", 10, 1, static_cast<krov::LadderTier>(5), 100,
                                                 krov::UserData::kNoMaxTier, 0);
    krov::UserDataPoolManager::instance().AddUserData(user);
}

template <class Manager, class Response>
int ApplyPush(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    RestartEngine();
    SignInWithKingdom();
    try {
        const Response response = Response::Deserialize(krov::proto::ByteView(data + 1, size - 1));
        Manager::instance()->ProcessResponseData(response, (data[0] & 1) != 0);
    } catch (const krov::proto::ProtocolError&) {
    }
    return 0;
}

}  // namespace fuzzsupport
