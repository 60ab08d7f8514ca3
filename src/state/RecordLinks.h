#pragma once

#include <cstdint>
#include <functional>

#include "framework/DateTime.h"
#include "framework/GSingleton.h"

namespace krov {

// What the records read from stores above them: the signed-in account
// number and the lobby server's clock. Each has a default until the store
// that owns the answer links it.
class RecordLinks : public GSingleton<RecordLinks> {
public:
    // 0 until the user store says who is signed in.
    uint64_t SignedInUserNo() const { return signedInUserNo_ ? signedInUserNo_() : 0; }
    void SetSignedInUserNoSource(std::function<uint64_t()> source) { signedInUserNo_ = std::move(source); }

    // The device's UTC time until the server clock is linked.
    DateTime LobbyServerNow() const { return lobbyServerNow_ ? lobbyServerNow_() : DateTime::UtcNow(); }
    void SetLobbyServerNowSource(std::function<DateTime()> source) { lobbyServerNow_ = std::move(source); }
    // Whether `time` has been reached on the lobby server's clock.
    bool IsLobbyTimeOver(DateTime time) const { return time <= LobbyServerNow(); }

private:
    std::function<uint64_t()> signedInUserNo_;
    std::function<DateTime()> lobbyServerNow_;
};

}  // namespace krov
