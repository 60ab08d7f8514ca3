/*
 * Plays the server's end of the battle link on loopback sockets, with one thread running the
 * socket work. Each accepted connection becomes a peer whose reads form a chain: a header, the
 * body it announces, then the next header, until a read fails. What the test's thread asks a peer
 * to write or close is posted to that thread, and what it looks at is copied out under a mutex.
 */
#include "net/battle/BattleTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/battle/TCPClient.h"

namespace battletest {

namespace asio = boost::asio;
using asio::ip::tcp;

Bytes ResponseFrame(Protocol::PacketType type, const Protocol::Response& response) {
    return krov::proto::EncodeFrame(type, Protocol::Response::SerializeToBytes(response));
}

BattleTestPeer::BattleTestPeer(tcp::socket socket) : socket_(std::move(socket)) {}

void BattleTestPeer::StartReading() { ReadHeader(); }

void BattleTestPeer::ReadHeader() {
    // Completes once all ten bytes of header_ are in, however the stream was cut. The handler
    // holds the peer, so the peer outlives its pending read.
    asio::async_read(socket_, asio::buffer(header_),
                     [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                         if (error) return self->MarkClosed();
                         // Read as the client reads the server's frames; a header it would refuse ends the link.
                         const auto header = krov::TCPClient::ReadHeaderArea(self->header_);
                         if (!header.error.empty()) {
                             boost::system::error_code ignored;
                             self->socket_.close(ignored);
                             return;
                         }
                         self->ReadBody(header.type, header.size);
                     });
}

void BattleTestPeer::ReadBody(Protocol::PacketType type, int32_t size) {
    // Sized before the read, because the buffer fixes how many bytes are awaited; a size of 0
    // completes at once with an empty body.
    body_.assign(static_cast<std::size_t>(size), 0);
    asio::async_read(socket_, asio::buffer(body_),
                     [self = shared_from_this(), type](const boost::system::error_code& error, std::size_t) {
                         if (error) return self->MarkClosed();
                         ReceivedFrame frame;
                         frame.type = type;
                         frame.raw = self->header_;
                         frame.raw.insert(frame.raw.end(), self->body_.begin(), self->body_.end());
                         frame.request = Protocol::Request::Deserialize(self->body_);
                         const bool isPing = frame.type == Protocol::PacketType::Ping;
                         const bool isRoundTrip = isPing && frame.request.Ping && frame.request.Ping->HandShake;
                         std::optional<int64_t> answerTime;
                         {
                             // Storing the frame and counting it as unanswered share one lock, so
                             // a test that sees a held ping in frames() also finds it counted.
                             std::lock_guard lock(self->mutex_);
                             self->frames_.push_back(frame);
                             answerTime = self->pingAnswerTimeMs_;
                             if (isRoundTrip && self->holdRoundTripPings_) answerTime.reset();
                             if (isRoundTrip && !answerTime) ++self->unansweredPings_;
                         }
                         if (answerTime && isPing) self->SendPingAnswer(*answerTime, isRoundTrip);
                         // Asked for last: header_ and body_ are reused, and must not be
                         // overwritten before the frame is stored.
                         self->ReadHeader();
                     });
}

void BattleTestPeer::MarkClosed() {
    std::lock_guard lock(mutex_);
    closedByClient_ = true;
}

void BattleTestPeer::SendBytes(Bytes bytes) {
    // The handler shares the buffer, which keeps the bytes alive until they are written. The write
    // blocks the I/O thread until it ends, so two frames never mix on the wire.
    auto shared = std::make_shared<Bytes>(std::move(bytes));
    asio::post(socket_.get_executor(), [self = shared_from_this(), shared] {
        boost::system::error_code ignored;
        asio::write(self->socket_, asio::buffer(*shared), ignored);
    });
}

void BattleTestPeer::SendFrame(Protocol::PacketType type, const Protocol::Response& response) {
    SendBytes(ResponseFrame(type, response));
}

void BattleTestPeer::AnswerPings(int64_t serverTimeMs) {
    std::lock_guard lock(mutex_);
    pingAnswerTimeMs_ = serverTimeMs;
}

void BattleTestPeer::HoldRoundTripPings() {
    std::lock_guard lock(mutex_);
    holdRoundTripPings_ = true;
}

bool BattleTestPeer::hasUnansweredPings() const {
    std::lock_guard lock(mutex_);
    return unansweredPings_ > 0;
}

void BattleTestPeer::AnswerLatePings() {
    int unanswered = 0;
    int64_t answerTime = 0;
    {
        std::lock_guard lock(mutex_);
        // Taking the count and zeroing it in one step gives each held ping one answer: with 2
        // held, two answers go out, and a ping held meanwhile waits for the next call.
        std::swap(unanswered, unansweredPings_);
        answerTime = pingAnswerTimeMs_.value_or(0);
    }
    for (int i = 0; i < unanswered; ++i) SendPingAnswer(answerTime, true);
}

void BattleTestPeer::SendPingAnswer(int64_t serverTimeMs, bool isRoundTrip) {
    Protocol::Response answer;
    answer.Time = serverTimeMs;
    answer.Ping.emplace().HandShake = isRoundTrip;
    SendFrame(Protocol::PacketType::Ping, answer);
}

void BattleTestPeer::Close() {
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
        boost::system::error_code ignored;
        self->socket_.shutdown(tcp::socket::shutdown_both, ignored);
        self->socket_.close(ignored);
    });
}

void BattleTestPeer::Reset() {
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
        boost::system::error_code ignored;
        // Lingering for zero seconds makes the close send a reset instead of an orderly end of
        // stream.
        self->socket_.set_option(asio::socket_base::linger(true, 0), ignored);
        self->socket_.close(ignored);
        // Set after the close, so isReset() turning true means the reset is already out.
        std::lock_guard lock(self->mutex_);
        self->reset_ = true;
    });
}

bool BattleTestPeer::isReset() const {
    std::lock_guard lock(mutex_);
    return reset_;
}

std::vector<ReceivedFrame> BattleTestPeer::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<ReceivedFrame> BattleTestPeer::frames(Protocol::PacketType type) const {
    std::vector<ReceivedFrame> matching;
    for (auto& frame : frames())
        if (frame.type == type) matching.push_back(frame);
    return matching;
}

bool BattleTestPeer::isClosedByClient() const {
    std::lock_guard lock(mutex_);
    return closedByClient_;
}

BattleTestServer::BattleTestServer(bool accept, int backlog, const asio::ip::address& address) : acceptor_(context_) {
    const tcp::endpoint endpoint(address, 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.bind(endpoint);
    acceptor_.listen(backlog);
    port_ = acceptor_.local_endpoint().port();
    if (accept) Accept();
    thread_ = std::thread([this] {
        // Without the guard run() would return once nothing is pending, as with accept false, and
        // later posts would never run.
        auto work = asio::make_work_guard(context_);
        context_.run();
    });
}

BattleTestServer::~BattleTestServer() {
    // Stopped before the join: the guard keeps run() going, so joining first would wait forever.
    context_.stop();
    thread_.join();
}

void BattleTestServer::Accept() {
    acceptor_.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
        if (error) return;
        auto peer = std::make_shared<BattleTestPeer>(std::move(socket));
        {
            // Listed before reading starts, so a peer is visible by the time its first frame is
            // recorded.
            std::lock_guard lock(mutex_);
            peers_.push_back(peer);
        }
        peer->StartReading();
        Accept();
    });
}

std::vector<std::shared_ptr<BattleTestPeer>> BattleTestServer::peers() const {
    std::lock_guard lock(mutex_);
    return peers_;
}

std::shared_ptr<BattleTestPeer> BattleTestServer::peer(std::size_t index) const {
    std::lock_guard lock(mutex_);
    return index < peers_.size() ? peers_[index] : nullptr;
}

PendingConnects::PendingConnects(uint16_t port, int count) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < count; ++i) {
        // Non-blocking, so connect returns at once; its result is not looked at, and the socket
        // stays open until the destructor.
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        sockets_.push_back(socket);
    }
}

PendingConnects::~PendingConnects() {
    for (const int socket : sockets_) ::close(socket);
}

uint16_t ClosedPort() {
    // The acceptor holds the port while its number is read and gives it up on return, when it goes
    // out of scope.
    asio::io_context context;
    tcp::acceptor acceptor(context, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

}  // namespace battletest
