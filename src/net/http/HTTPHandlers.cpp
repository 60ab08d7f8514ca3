/*
 * Gives three handlers their server addresses from the configuration, and installs the sender that
 * routes game requests through the game handler's SendRequest.
 */
#include "net/http/HTTPHandlers.h"

#include "framework/QVConfigHandler.h"
#include "net/http/GameRequestSender.h"

namespace krov {

std::string LoginHTTPHandler_Clone::GetServerUrl() { return QVConfigHandler::instance().LoginServerURL(); }
std::string GameHTTPHandler_Clone::GetServerUrl() { return QVConfigHandler::instance().GameServerURL(); }
std::string CouponHTTPHandler_Clone::GetServerUrl() { return QVConfigHandler::instance().CouponServerURL(); }

void GameHTTPHandler_Clone::LinkGameInfoNetManager() {
    GameRequestSender::Install([](HTTPRequest request, GameReply reply) {
        auto* handler = GameHTTPHandler::instance();
        // With no handler nothing would be sent and nobody would answer, so the failure is
        // reported here at once.
        if (!handler) return reply.Fail();
        handler->SendRequest(
            std::move(request), [reply](const HTTPResponse& res, const Param&) { reply(res); }, {}, reply.method(),
            reply.onFailure());
    });
}

}  // namespace krov
