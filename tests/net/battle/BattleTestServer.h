#pragma once

// A loopback battle server for the tests: it accepts connections on its own
// I/O thread, splits what each client writes into frames, and writes raw
// bytes or whole answer frames back. Every accessor is safe from the test's
// thread and never blocks: the tests run engine frames until what they wait
// for has arrived.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>

#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"

namespace battletest {

using Bytes = std::vector<uint8_t>;

struct ReceivedFrame {
    Protocol::PacketType type{};
    Bytes raw;  // header area and body
    Protocol::Request request;
};

Bytes ResponseFrame(Protocol::PacketType type, const Protocol::Response& response);

// The server's freeze answer: frozen or running again, the time frozen so far and the player's mana.
inline Protocol::Response FreezeAnswer(bool freeze, int64_t totalPauseMs, float mana) {
    Protocol::Response response;
    auto& ack = response.Freeze.emplace();
    ack.Freeze = freeze;
    ack.TotalPauseDuration = totalPauseMs;
    ack.Mana = mana;
    return response;
}

class BattleTestPeer : public std::enable_shared_from_this<BattleTestPeer> {
public:
    explicit BattleTestPeer(boost::asio::ip::tcp::socket socket);

    void SendBytes(Bytes bytes);
    void SendFrame(Protocol::PacketType type, const Protocol::Response& response);
    // Round-trip and heartbeat pings are answered at once, stamped with `serverTimeMs`.
    void AnswerPings(int64_t serverTimeMs);
    // A server slow to answer: from now on round-trip pings are left
    // unanswered, as they are before `AnswerPings`; heartbeats still are.
    void HoldRoundTripPings();
    // Round-trip pings left unanswered so far, answered late by `AnswerLatePings`
    // (stamped as `AnswerPings` stamps them).
    bool hasUnansweredPings() const;
    void AnswerLatePings();
    // Closes the stream (the client reads its end) or resets it.
    void Close();
    void Reset();
    // The reset has been sent: what the client writes from now on meets it.
    bool isReset() const;

    std::vector<ReceivedFrame> frames() const;
    // The frames of one type, in arrival order.
    std::vector<ReceivedFrame> frames(Protocol::PacketType type) const;
    bool isClosedByClient() const;

    void StartReading();

private:
    void ReadHeader();
    void ReadBody(Protocol::PacketType type, int32_t size);
    void MarkClosed();
    void SendPingAnswer(int64_t serverTimeMs, bool isRoundTrip);

    boost::asio::ip::tcp::socket socket_;
    Bytes header_ = Bytes(10);
    Bytes body_;
    mutable std::mutex mutex_;
    std::vector<ReceivedFrame> frames_;
    std::optional<int64_t> pingAnswerTimeMs_;
    bool holdRoundTripPings_ = false;
    int unansweredPings_ = 0;
    bool closedByClient_ = false;
    bool reset_ = false;
};

class BattleTestServer {
public:
    // A small `backlog` with unaccepted connections makes further connects hang.
    // `address` is the one loopback address listened on (IPv4 unless told).
    explicit BattleTestServer(bool accept = true, int backlog = boost::asio::socket_base::max_listen_connections,
                              const boost::asio::ip::address& address = boost::asio::ip::address_v4::loopback());
    ~BattleTestServer();

    uint16_t port() const { return port_; }
    // The connections accepted so far, in order.
    std::vector<std::shared_ptr<BattleTestPeer>> peers() const;
    std::shared_ptr<BattleTestPeer> peer(std::size_t index) const;

private:
    void Accept();

    boost::asio::io_context context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<BattleTestPeer>> peers_;
    std::thread thread_;
};

// Connects started without waiting for them, closed when it goes.
class PendingConnects {
public:
    PendingConnects(uint16_t port, int count);
    ~PendingConnects();

private:
    std::vector<int> sockets_;
};

// A port on which nothing listens, so a connect is refused.
uint16_t ClosedPort();

}  // namespace battletest
