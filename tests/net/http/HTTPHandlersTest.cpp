/*
 * Drives the game API from sender to handler with the network unreachable, and checks the AES body
 * codec separately. The handler test is one sequence: a first request stays held behind the
 * offline popup, a second collides with it, and cancelling the first releases the handler, so each
 * step relies on the state left by the one before. The AES test needs no fixture but flips a
 * static switch.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Network.h"
#include "engine/ui/Widgets.h"
#include "framework/MessagePopup.h"
#include "framework/ViewFixture.h"
#include "net/http/AES.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "net/http/HTTPHandlers.h"
#include "net/http/UserRequests.h"
#include "wire/http/HTTPRequest.h"

namespace {

class HTTPHandlersTest : public viewtest::ViewFixture {
protected:
    HTTPHandlersTest() {
        UseShippedData("UIPrefab/MessagePopup.json");
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    }
    // Reachability is set through a static call and outlives the fixture, so it goes back to the
    // local network for whatever test runs next.
    ~HTTPHandlersTest() override {
        engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    }
};

TEST_F(HTTPHandlersTest, TheGameApiSendsThroughTheGameHandlerAlone) {
    krov::GameHTTPHandler_Clone::LinkGameInfoNetManager();
    engine::LogCapture log;
    int failures = 0;
    krov::GameRequestSender::Call(krov::HTTPRequest("user/wealth"),
                                  krov::GameReply([](const krov::HTTPResponse&) {}, "ResponseBinding", [&] { ++failures; }));
    krov::GameHTTPHandler_Clone* game = krov::GameHTTPHandler::instance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isWaitingForResponse()) << "held by the offline popup";
    EXPECT_EQ(game->gameObject().name(), "__(NetSingleton)" + krov::TypeName<krov::GameHTTPHandler_Clone>());
    EXPECT_NE(krov::MessagePopup::currentMessagePopup(), nullptr);
    EXPECT_FALSE(krov::LoginHTTPHandler::instance()->isWaitingForResponse());
    EXPECT_FALSE(krov::CouponHTTPHandler::instance()->isWaitingForResponse());
    // The first request is still held, so this one is dropped at once. The log names both: the
    // held ResponseBinding first, then the dropped RequestUserWealthInfo.
    krov::UserRequests::instance().RequestUserWealthInfo({});
    EXPECT_EQ(failures, 0) << "a request the handler drops while busy fails its own caller only";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[HTTPHandlerBase] Already requesting for=ResponseBinding "
                                                      "RequestCallback failed!=RequestUserWealthInfo"));
    game->RetryCurrentRequestCancel();
    EXPECT_FALSE(game->isWaitingForResponse());
    EXPECT_EQ(failures, 1) << "the given-up request reaches its caller through the game link";
}

TEST(AESTest, BodiesRoundTripUnderTheBuildKeyAndPassThroughWhenOff) {
    const std::string body = R"({"key":"k","GameVersion":"1.0.0"})";
    const std::string cipher = krov::AES::AESEncrypt128(body);
    EXPECT_NE(cipher, body);
    EXPECT_EQ(krov::AES::AESDecrypt128(cipher), body);
    EXPECT_EQ(krov::AES::AESDecrypt128("not base64 !"), std::nullopt);
    krov::AES::UsingAES128 = false;
    EXPECT_EQ(krov::AES::AESEncrypt128(body), body);
    EXPECT_EQ(krov::AES::AESDecrypt128(body), body);
    // The switch is static, so it must be on again for later tests. The checks above are EXPECTs,
    // which do not leave the test on failure, so this line is still reached.
    krov::AES::UsingAES128 = true;
}

}  // namespace
