#include "net/socket/SocketIOClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace krov::socketio {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using json = nlohmann::json;

namespace {

struct ParsedUrl {
    bool ok = false;
    bool tls = false;
    std::string host;
    std::string port;
    std::string path;
};

ParsedUrl ParseUrl(const std::string& url) {
    ParsedUrl parsed;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return parsed;
    std::string scheme = url.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "https" || scheme == "wss") {
        parsed.tls = true;
    } else if (scheme != "http" && scheme != "ws") {
        return parsed;
    }
    std::string rest = url.substr(schemeEnd + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, authorityEnd);
    if (authorityEnd != std::string::npos && rest[authorityEnd] == '/') {
        parsed.path = rest.substr(authorityEnd, rest.find_first_of("?#", authorityEnd) - authorityEnd);
    }
    std::string port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return parsed;
        parsed.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size() && authority[close + 1] == ':') port = authority.substr(close + 2);
    } else {
        const auto colon = authority.rfind(':');
        parsed.host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    if (parsed.host.empty()) return parsed;
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) return parsed;
    parsed.port = port.empty() ? (parsed.tls ? "443" : "80") : port;
    parsed.ok = true;
    return parsed;
}

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

json Deconstruct(const EmitArgument& argument, std::vector<Bytes>& attachments) {
    if (const Bytes* bytes = std::get_if<Bytes>(&argument)) {
        attachments.push_back(*bytes);
        return json{{"_placeholder", true}, {"num", attachments.size() - 1}};
    }
    return std::get<json>(argument);
}

// One socket.io packet as read from an Engine.IO message.
struct SocketPacket {
    char type = 0;
    size_t attachmentCount = 0;
    std::string nsp = "/";
    int64_t ackId = -1;
    json data;
};

std::optional<SocketPacket> ParseSocketPacket(const std::string& text) {
    SocketPacket packet;
    size_t i = 0;
    if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
    packet.type = text[i++];
    if (packet.type == '5' || packet.type == '6') {
        const size_t dash = text.find('-', i);
        if (dash == std::string::npos || dash == i || dash - i > 6) return std::nullopt;
        for (size_t k = i; k < dash; ++k)
            if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
        packet.attachmentCount = std::stoul(text.substr(i, dash - i));
        i = dash + 1;
    }
    if (i < text.size() && text[i] == '/') {
        const size_t comma = text.find(',', i);
        packet.nsp = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
        i = comma == std::string::npos ? text.size() : comma + 1;
    }
    size_t digits = i;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) && digits - i < 15) ++digits;
    if (digits > i) packet.ackId = std::stoll(text.substr(i, digits - i));
    i = digits;
    if (i < text.size()) {
        packet.data = json::parse(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), nullptr, false);
        if (packet.data.is_discarded()) return std::nullopt;
    }
    return packet;
}

// The websocket under the Engine.IO session: plain or TLS.
class Transport {
public:
    struct Events {
        std::function<void(std::string data, bool binary)> frame;
        std::function<void(const std::string& reason)> ended;
    };
    virtual ~Transport() = default;
    virtual void Start() = 0;
    virtual void Send(std::string data, bool binary) = 0;
    virtual void Close() = 0;
};

template <class NextLayer>
class WebSocketTransport final : public Transport, public std::enable_shared_from_this<WebSocketTransport<NextLayer>> {
public:
    static constexpr bool kTls = !std::is_same_v<NextLayer, beast::tcp_stream>;

    template <class... StreamArgs>
    WebSocketTransport(asio::io_context& ioc, ParsedUrl url, std::string target, std::chrono::milliseconds timeout,
                       Events events, StreamArgs&... streamArgs)
        : ws_(ioc, streamArgs...),
          resolver_(ioc),
          url_(std::move(url)),
          target_(std::move(target)),
          timeout_(timeout),
          events_(std::move(events)) {}

    void Start() override {
        resolver_.async_resolve(url_.host, url_.port,
                                [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type r) {
                                    if (ec) return self->End("resolve: " + ec.message());
                                    self->Connect(r);
                                });
    }

    void Send(std::string data, bool binary) override {
        if (closing_) return;
        outbox_.emplace_back(std::move(data), binary);
        if (outbox_.size() == 1 && open_) Write();
    }

    void Close() override {
        if (closing_) return;
        closing_ = true;
        resolver_.cancel();
        if (open_) {
            ws_.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code) {
                beast::get_lowest_layer(self->ws_).close();
            });
        } else {
            beast::get_lowest_layer(ws_).close();
        }
    }

private:
    void Connect(const tcp::resolver::results_type& results) {
        if (closing_) return;
        beast::get_lowest_layer(ws_).expires_after(timeout_);
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                if (ec) return self->End("connect: " + ec.message());
                self->SecureThenUpgrade();
            });
    }

    void SecureThenUpgrade() {
        if (closing_) return;
        if constexpr (kTls) {
            if (!SSL_set_tlsext_host_name(ws_.next_layer().native_handle(), url_.host.c_str()))
                return End("tls: server name not accepted");
            ws_.next_layer().set_verify_callback(ssl::host_name_verification(url_.host));
            ws_.next_layer().async_handshake(ssl::stream_base::client,
                                             [self = this->shared_from_this()](beast::error_code ec) {
                                                 if (ec) return self->End("tls: " + ec.message());
                                                 self->Upgrade();
                                             });
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        if (closing_) return;
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        timeouts.handshake_timeout = timeout_;
        ws_.set_option(timeouts);
        const bool defaultPort = url_.port == (kTls ? "443" : "80");
        const std::string hostHeader = url_.host + (defaultPort ? "" : ":" + url_.port);
        ws_.async_handshake(hostHeader, target_, [self = this->shared_from_this()](beast::error_code ec) {
            if (ec) return self->End("websocket: " + ec.message());
            self->open_ = true;
            if (!self->outbox_.empty()) self->Write();
            self->Read();
        });
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->End(ec == websocket::error::closed ? "transport close" : ec.message());
            std::string data = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            self->events_.frame(std::move(data), self->ws_.got_binary());
            if (!self->closing_) self->Read();
        });
    }

    void Write() {
        ws_.binary(outbox_.front().second);
        ws_.async_write(asio::buffer(outbox_.front().first),
                        [self = this->shared_from_this()](beast::error_code ec, size_t) {
                            if (ec) return self->End("write: " + ec.message());
                            self->outbox_.pop_front();
                            if (!self->outbox_.empty() && !self->closing_) self->Write();
                        });
    }

    void End(const std::string& reason) {
        if (ended_) return;
        ended_ = true;
        open_ = false;
        if (!closing_) events_.ended(reason);
    }

    websocket::stream<NextLayer> ws_;
    tcp::resolver resolver_;
    ParsedUrl url_;
    std::string target_;
    std::chrono::milliseconds timeout_;
    Events events_;
    beast::flat_buffer buffer_;
    std::deque<std::pair<std::string, bool>> outbox_;
    bool open_ = false;
    bool closing_ = false;
    bool ended_ = false;
};

}  // namespace

std::string EncodeEventPacket(const std::string& nsp, const std::string& event, const std::vector<EmitArgument>& args,
                              int64_t ackId, bool isAck, std::vector<Bytes>& attachments) {
    json data = json::array();
    if (!isAck) data.push_back(event);
    for (const EmitArgument& argument : args) data.push_back(Deconstruct(argument, attachments));
    std::string out(1, attachments.empty() ? (isAck ? '3' : '2') : (isAck ? '6' : '5'));
    if (!attachments.empty()) out += std::to_string(attachments.size()) + "-";
    if (nsp != "/") out += nsp + ",";
    if (ackId >= 0) out += std::to_string(ackId);
    out += data.dump(-1, ' ', false, json::error_handler_t::replace);
    return out;
}

class SocketManager::Impl : public std::enable_shared_from_this<Impl> {
public:
    struct Item {
        bool isAck = false;
        Packet packet;
    };

    Impl(ParsedUrl url, Options options) : url_(std::move(url)), options_(std::move(options)), watchdog_(ioc_) {
        nsp_ = !options_.nsp.empty() ? options_.nsp : (url_.path.empty() || url_.path == "/" ? "/" : url_.path);
    }

    ~Impl() { Stop(); }

    void Open() {
        state_ = SocketManagerState::Opening;
        if (!url_.ok) {
            state_ = SocketManagerState::Closed;
            Packet packet;
            packet.kind = Packet::Kind::Error;
            packet.reason = "invalid address";
            Enqueue({false, std::move(packet)});
            return;
        }
        std::string target = options_.path + "?EIO=4&transport=websocket";
        for (const auto& [key, value] : options_.query) target += "&" + UrlEncode(key) + "=" + UrlEncode(value);
        Transport::Events events{[weak = weak_from_this()](std::string data, bool binary) {
                                     if (auto self = weak.lock()) self->OnFrame(std::move(data), binary);
                                 },
                                 [weak = weak_from_this()](const std::string& reason) {
                                     if (auto self = weak.lock()) self->Fail(reason);
                                 }};
        if (url_.tls) {
            tlsContext_.emplace(ssl::context::tls_client);
            tlsContext_->set_default_verify_paths();
            if (!options_.extraTrustedCertificates.empty()) {
                beast::error_code ec;
                tlsContext_->load_verify_file(options_.extraTrustedCertificates, ec);
            }
            tlsContext_->set_verify_mode(ssl::verify_peer);
            transport_ = std::make_shared<WebSocketTransport<beast::ssl_stream<beast::tcp_stream>>>(
                ioc_, url_, target, options_.connectTimeout, std::move(events), *tlsContext_);
        } else {
            transport_ = std::make_shared<WebSocketTransport<beast::tcp_stream>>(
                ioc_, url_, target, options_.connectTimeout, std::move(events));
        }
        asio::post(ioc_, [transport = transport_] { transport->Start(); });
        work_.emplace(ioc_.get_executor());
        std::promise<void> finished;
        finished_ = finished.get_future();
        thread_ = std::thread([this, finished = std::move(finished)]() mutable {
            ioc_.run();
            finished.set_value();
        });
    }

    void Close() {
        {
            std::lock_guard lock(mutex_);
            closedByUser_ = true;
            queue_.clear();
            ackCallbacks_.clear();
        }
        state_ = SocketManagerState::Closed;
        Stop();
    }

    SocketManagerState state() const { return state_; }

    void Emit(const std::string& event, std::vector<EmitArgument> args, AckCallback ack, int64_t ackIdOfAnswer = -1) {
        int64_t ackId = ackIdOfAnswer;
        if (ack) {
            ackId = nextAckId_++;
            std::lock_guard lock(mutex_);
            ackCallbacks_[ackId] = std::move(ack);
        }
        auto frames = std::make_shared<std::vector<Bytes>>();
        std::string text = "4" + EncodeEventPacket(nsp_, event, args, ackId, ackIdOfAnswer >= 0, *frames);
        asio::post(ioc_, [weak = weak_from_this(), text = std::move(text), frames] {
            auto self = weak.lock();
            if (!self || self->state_ == SocketManagerState::Closed) return;
            if (self->state_ == SocketManagerState::Open) return self->SendPacket(text, *frames);
            self->pending_.emplace_back(text, std::move(*frames));
        });
    }

    void Dispatch() {
        std::deque<Item> items;
        {
            std::lock_guard lock(mutex_);
            items.swap(queue_);
        }
        auto keepAlive = shared_from_this();
        for (Item& item : items) {
            if (closedByUser_) return;
            if (item.isAck) {
                AckCallback callback;
                {
                    std::lock_guard lock(mutex_);
                    auto found = ackCallbacks_.find(item.packet.ackId);
                    if (found == ackCallbacks_.end()) continue;
                    callback = std::move(found->second);
                    ackCallbacks_.erase(found);
                }
                callback(item.packet.args, item.packet.attachments);
                continue;
            }
            auto listener = listeners_.find(item.packet.kind);
            if (listener == listeners_.end() || !listener->second) continue;
            Listener copy = listener->second;
            copy(item.packet);
        }
    }

    bool WaitForPacket(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
    }

    std::map<Packet::Kind, Listener> listeners_;

private:
    // Network thread from here on.
    void OnFrame(std::string data, bool binary) {
        if (binary) {
            if (!incoming_) return;
            incoming_->packet.attachments.push_back(Bytes(data.begin(), data.end()));
            if (incoming_->packet.attachments.size() == expectedAttachments_) {
                Enqueue(std::move(*incoming_));
                incoming_.reset();
            }
            return;
        }
        if (data.empty()) return;
        switch (data[0]) {
            case '0': {  // Engine.IO open
                const json handshake = json::parse(data.begin() + 1, data.end(), nullptr, false);
                if (handshake.is_object()) {
                    pingInterval_ = handshake.value("pingInterval", pingInterval_);
                    pingTimeout_ = handshake.value("pingTimeout", pingTimeout_);
                }
                ArmWatchdog();
                transport_->Send(nsp_ == "/" ? "40" : "40" + nsp_ + ",", false);
                break;
            }
            case '1':
                Fail("transport close");
                break;
            case '2':
                transport_->Send("3" + data.substr(1), false);
                ArmWatchdog();
                break;
            case '4':
                OnSocketPacket(data.substr(1));
                break;
            default:
                break;
        }
    }

    void OnSocketPacket(const std::string& text) {
        std::optional<SocketPacket> parsed = ParseSocketPacket(text);
        if (!parsed || parsed->nsp != nsp_) return;
        SocketPacket& in = *parsed;
        Item item;
        Packet& packet = item.packet;
        packet.ackId = in.ackId;
        switch (in.type) {
            case '0':
                state_ = SocketManagerState::Open;
                for (auto& [pendingText, frames] : pending_) SendPacket(pendingText, frames);
                pending_.clear();
                packet.kind = Packet::Kind::Connect;
                Enqueue(std::move(item));
                return;
            case '1':
                Fail("io server disconnect");
                return;
            case '4':
                Fail(in.data.is_object() ? in.data.value("message", "connect error") : "connect error");
                return;
            case '2':
            case '5':
                if (!in.data.is_array() || in.data.empty() || !in.data[0].is_string()) return;
                packet.name = in.data[0].get<std::string>();
                in.data.erase(in.data.begin());
                packet.kind = in.attachmentCount > 0 ? Packet::Kind::BinaryEvent : Packet::Kind::Event;
                break;
            case '3':
            case '6':
                if (!in.data.is_array() || in.ackId < 0) return;
                item.isAck = true;
                break;
        }
        packet.args = std::move(in.data);
        if (in.attachmentCount == 0) return Enqueue(std::move(item));
        expectedAttachments_ = in.attachmentCount;
        incoming_ = std::move(item);
    }

    void SendPacket(const std::string& text, const std::vector<Bytes>& frames) {
        transport_->Send(text, false);
        for (const Bytes& frame : frames) transport_->Send(std::string(frame.begin(), frame.end()), true);
    }

    void ArmWatchdog() {
        watchdog_.expires_after(std::chrono::milliseconds(pingInterval_ + pingTimeout_));
        watchdog_.async_wait([weak = weak_from_this()](beast::error_code ec) {
            if (ec) return;
            if (auto self = weak.lock()) self->Fail("ping timeout");
        });
    }

    // The connection ended without being asked to: an error before the namespace connected, a disconnect after.
    void Fail(const std::string& reason) {
        if (state_ == SocketManagerState::Closed) return;
        const bool wasOpen = state_ == SocketManagerState::Open;
        state_ = SocketManagerState::Closed;
        watchdog_.cancel();
        pending_.clear();
        transport_->Close();
        Item item;
        item.packet.kind = wasOpen ? Packet::Kind::Disconnect : Packet::Kind::Error;
        item.packet.reason = reason;
        Enqueue(std::move(item));
    }

    void Enqueue(Item item) {
        {
            std::lock_guard lock(mutex_);
            if (closedByUser_) return;
            queue_.push_back(std::move(item));
        }
        arrived_.notify_all();
    }

    // Ends the network thread: a close frame when the socket is open, at most a second of waiting.
    void Stop() {
        if (!thread_.joinable()) return;
        asio::post(ioc_, [this] {
            watchdog_.cancel();
            if (transport_) transport_->Close();
        });
        work_.reset();
        if (finished_.wait_for(std::chrono::seconds(1)) != std::future_status::ready) ioc_.stop();
        thread_.join();
    }

    ParsedUrl url_;
    Options options_;
    std::string nsp_;
    asio::io_context ioc_;
    std::optional<ssl::context> tlsContext_;
    std::shared_ptr<Transport> transport_;
    asio::steady_timer watchdog_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    std::thread thread_;
    std::future<void> finished_;
    std::atomic<SocketManagerState> state_{SocketManagerState::Initial};
    std::atomic<int64_t> nextAckId_{0};
    int pingInterval_ = 25000;
    int pingTimeout_ = 20000;
    std::deque<std::pair<std::string, std::vector<Bytes>>> pending_;
    std::optional<Item> incoming_;
    size_t expectedAttachments_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Item> queue_;
    std::map<int64_t, AckCallback> ackCallbacks_;
    std::atomic<bool> closedByUser_{false};
};

SocketManager::SocketManager(std::string url, Options options)
    : url_(std::move(url)), impl_(std::make_shared<Impl>(ParseUrl(url_), std::move(options))) {}

SocketManager::~SocketManager() { impl_->Close(); }

void SocketManager::On(Packet::Kind kind, Listener listener) { impl_->listeners_[kind] = std::move(listener); }
void SocketManager::Open() { impl_->Open(); }
void SocketManager::Close() { impl_->Close(); }
SocketManagerState SocketManager::state() const { return impl_->state(); }

void SocketManager::Emit(const std::string& event, std::vector<EmitArgument> args, AckCallback ack) {
    impl_->Emit(event, std::move(args), std::move(ack));
}

void SocketManager::Acknowledge(int64_t ackId, std::vector<EmitArgument> args) {
    if (ackId >= 0) impl_->Emit({}, std::move(args), {}, ackId);
}

void SocketManager::Dispatch() { impl_->Dispatch(); }
bool SocketManager::WaitForPacket(std::chrono::milliseconds timeout) { return impl_->WaitForPacket(timeout); }

}  // namespace krov::socketio
