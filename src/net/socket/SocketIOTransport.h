#pragma once

// The websocket under the Engine.IO session, plain (ws) or TLS (wss). Its
// operations and callbacks run on the thread of the I/O context it was made on.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "net/socket/SocketIOWire.h"

namespace boost::asio {
class io_context;
}

namespace krov::socketio {

class Transport {
public:
    struct Events {
        std::function<void(std::string data, bool binary)> frame;
        std::function<void(const std::string& reason)> ended;
    };
    struct Settings {
        ParsedUrl url;
        // The request target of the websocket handshake.
        std::string target;
        std::chrono::milliseconds timeout{10000};
        // TLS: a PEM file of certificates trusted besides the system's; empty: the system's only.
        std::string extraTrustedCertificates;
    };

    virtual ~Transport() = default;
    virtual void Start() = 0;
    virtual void Send(std::string data, bool binary) = 0;
    virtual void Close() = 0;
};

std::shared_ptr<Transport> MakePlainTransport(boost::asio::io_context& ioc, Transport::Settings settings,
                                              Transport::Events events);
std::shared_ptr<Transport> MakeTlsTransport(boost::asio::io_context& ioc, Transport::Settings settings,
                                            Transport::Events events);

}  // namespace krov::socketio
