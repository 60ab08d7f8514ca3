/*
 * Builds the plain transport, held by a shared_ptr because Start and the later steps call
 * shared_from_this.
 */
#include "net/socket/WebSocketTransport.h"

namespace krov::socketio {

std::shared_ptr<Transport> MakePlainTransport(asio::io_context& ioc, Transport::Settings settings,
                                              Transport::Events events) {
    return std::make_shared<WebSocketTransport<beast::tcp_stream>>(ioc, std::move(settings), std::move(events));
}

}  // namespace krov::socketio
