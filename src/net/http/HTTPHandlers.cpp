#include "net/http/HTTPHandlers.h"

#include "framework/QVConfigHandler.h"
#include "net/http/GameRequestSender.h"

namespace krov {

std::string LoginHTTPHandler_Clone::GetServerUrl() { return QVConfigHandler::instance().LoginServerURL(); }
std::string GameHTTPHandler_Clone::GetServerUrl() { return QVConfigHandler::instance().GameServerURL(); }
std::string CouponHTTPHandler_Clone::GetServerUrl() { return QVConfigHandler::instance().CouponServerURL(); }

void GameHTTPHandler_Clone::LinkGameInfoNetManager() {
    GameRequestSender::Install([](HTTPRequest request, std::function<void(const HTTPResponse&)> onReply) {
        if (auto* handler = GameHTTPHandler::instance())
            handler->SendRequest(std::move(request), [onReply = std::move(onReply)](const HTTPResponse& res,
                                                                                    const Param&) { onReply(res); });
    });
}

}  // namespace krov
