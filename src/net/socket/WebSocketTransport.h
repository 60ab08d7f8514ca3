/*
 * Runs one websocket connection as a chain of asynchronous steps: resolve, connect, optional TLS,
 * upgrade, then a read loop beside a write queue. Each handler holds a shared_ptr to the
 * transport, so it lives until its last operation has completed. The flags open_, closing_ and
 * ended_ steer the chain: steps stop once closing_ is set, and End reports a failure once, and not
 * at all after Close. The members have no lock, so calls must stay on the I/O context's thread.
 */
#pragma once

// The websocket transport over either stream; included by the one source
// file of each stream kind, so that each is compiled on its own.

#include <deque>
#include <string>
#include <type_traits>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "net/socket/SocketIOTransport.h"

namespace krov::socketio {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// `Secure` is the TLS handshake between the connect and the upgrade: plain
// streams go straight on.
template <class NextLayer>
class WebSocketTransport : public Transport, public std::enable_shared_from_this<WebSocketTransport<NextLayer>> {
public:
    static constexpr bool kTls = !std::is_same_v<NextLayer, beast::tcp_stream>;

    // The extra arguments go to the stream's constructor: the TLS context for a secure stream,
    // none for a plain one.
    template <class... StreamArgs>
    WebSocketTransport(asio::io_context& ioc, Settings settings, Events events, StreamArgs&... streamArgs)
        : ws_(ioc, streamArgs...), resolver_(ioc), settings_(std::move(settings)), events_(std::move(events)) {}

    void Start() override {
        resolver_.async_resolve(settings_.url.host, settings_.url.port,
                                [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type r) {
                                    if (ec) return self->End("resolve: " + ec.message());
                                    self->Connect(r);
                                });
    }

    void Send(std::string data, bool binary) override {
        if (closing_) return;
        outbox_.emplace_back(std::move(data), binary);
        // A size of 1 means no write is in flight. If A and B are sent while open, A starts
        // writing and B waits for A's completion; before the upgrade both just wait in the queue.
        if (outbox_.size() == 1 && open_) Write();
    }

    // What was sent before the close is written first; the close follows the last frame.
    void Close() override {
        if (closing_) return;
        closing_ = true;
        resolver_.cancel();
        if (!open_) {
            // Closing the socket aborts a connect or handshake under way; its handler then reaches
            // End, which stays silent because closing_ is set.
            beast::get_lowest_layer(ws_).close();
        } else if (outbox_.empty()) {
            CloseStream();
        }
    }

protected:
    websocket::stream<NextLayer>& stream() { return ws_; }
    const ParsedUrl& url() const { return settings_.url; }
    std::chrono::milliseconds timeout() const { return settings_.timeout; }
    bool closing() const { return closing_; }
    // The TLS handshake, then Upgrade; plain streams upgrade at once.
    virtual void SecureThenUpgrade() { Upgrade(); }

    void Upgrade() {
        if (closing_) return;
        // The websocket stream has its own timers from here on, and the deadline set in Connect
        // would otherwise cut off the running connection.
        beast::get_lowest_layer(ws_).expires_never();
        // The suggested client settings have no idle timeout, so a silent server is not noticed
        // here; that is left to the session's watchdog.
        websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        timeouts.handshake_timeout = settings_.timeout;
        ws_.set_option(timeouts);
        // The port is named in the Host header when it is not the scheme's default: 443 over TLS
        // adds nothing, 8443 adds ":8443".
        const bool defaultPort = settings_.url.port == (kTls ? "443" : "80");
        const std::string hostHeader = settings_.url.host + (defaultPort ? "" : ":" + settings_.url.port);
        ws_.async_handshake(hostHeader, settings_.target, [self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return self->End("websocket: " + ec.message());
            self->open_ = true;
            // Sends what was queued before the upgrade; the read loop may run beside it, as Beast
            // allows one read and one write at a time.
            if (!self->outbox_.empty()) self->Write();
            self->Read();
        });
    }

    void End(const std::string& reason) {
        if (ended_) return;
        ended_ = true;
        open_ = false;
        if (!closing_) events_.ended(reason);
    }

private:
    void Connect(const tcp::resolver::results_type& results) {
        if (closing_) return;
        // One deadline covers both the connect and a TLS handshake, as it is not renewed between
        // them: with 10 s, a connect of 7 s leaves 3 s.
        beast::get_lowest_layer(ws_).expires_after(settings_.timeout);
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                if (ec) return self->End("connect: " + ec.message());
                self->SecureThenUpgrade();
            });
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->End(ec == websocket::error::closed ? "transport close" : ec.message());
            std::string data = beast::buffers_to_string(self->buffer_.data());
            // The frame is copied out and the buffer emptied first, otherwise the next message
            // would be appended to this one.
            self->buffer_.consume(self->buffer_.size());
            self->events_.frame(std::move(data), self->ws_.got_binary());
            // Tested after the callback, which may itself have called Close.
            if (!self->closing_) self->Read();
        });
    }

    void Write() {
        ws_.binary(outbox_.front().second);
        // The buffer refers to the string in the queue, so the front is popped on completion and
        // not before; appending to a deque leaves that reference valid.
        ws_.async_write(asio::buffer(outbox_.front().first),
                        [self = this->shared_from_this()](beast::error_code ec, size_t) {
                            if (ec) return self->End("write: " + ec.message());
                            self->outbox_.pop_front();
                            if (!self->outbox_.empty()) return self->Write();
                            if (self->closing_) self->CloseStream();
                        });
    }

    void CloseStream() {
        // Completes the websocket close exchange first, then closes the socket whether or not the
        // exchange succeeded.
        ws_.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code) {
            beast::get_lowest_layer(self->ws_).close();
        });
    }

    websocket::stream<NextLayer> ws_;
    tcp::resolver resolver_;
    Settings settings_;
    Events events_;
    beast::flat_buffer buffer_;
    std::deque<std::pair<std::string, bool>> outbox_;
    bool open_ = false;
    bool closing_ = false;
    bool ended_ = false;
};

}  // namespace krov::socketio
