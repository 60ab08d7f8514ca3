#pragma once

#include <string>

#include "framework/NetSingleton.h"
#include "net/http/HTTPHandlerBase.h"

namespace krov {

// The login server: version checks, bundle location, sign-in.
class LoginHTTPHandler_Clone : public HTTPHandlerBase {
protected:
    void OnInitialize() override { ResetCurrentRequestInfo(); }
    std::string GetServerUrl() override;
};

// The game server: every game API operation.
class GameHTTPHandler_Clone : public HTTPHandlerBase {
public:
    // Makes the game API facade send through this handler.
    static void LinkGameInfoNetManager();

protected:
    void OnInitialize() override { ResetCurrentRequestInfo(); }
    std::string GetServerUrl() override;
};

// The coupon server; no feature sends through it yet.
class CouponHTTPHandler_Clone : public HTTPHandlerBase {
protected:
    void OnInitialize() override { ResetCurrentRequestInfo(); }
    std::string GetServerUrl() override;
};

class LoginHTTPHandler : public NetSingleton<LoginHTTPHandler_Clone> {};
class GameHTTPHandler : public NetSingleton<GameHTTPHandler_Clone> {};
class CouponHTTPHandler : public NetSingleton<CouponHTTPHandler_Clone> {};

}  // namespace krov
