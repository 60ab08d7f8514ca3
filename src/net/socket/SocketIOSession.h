#pragma once

// The Engine.IO and socket.io exchange of one connection, without the
// network: it reads the frames the server sent, answers pings, joins the
// namespace, assembles events with their attachments and holds what is
// emitted before the namespace connected. Network thread only, except
// state(). Whatever a frame holds, nothing escapes OnFrame: a frame that
// cannot be read ends the connection with its reason.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/socket/SocketIOClient.h"

namespace krov::socketio {

// What the server sent, on its way to the main thread.
struct Delivery {
    bool isAck = false;
    Packet packet;
};

class Session {
public:
    // The connection under the session.
    class Link {
    public:
        virtual ~Link() = default;
        virtual void SendFrame(std::string data, bool binary) = 0;
        virtual void Deliver(Delivery delivery) = 0;
        // The server must be heard from within `timeout`, else the connection ends.
        virtual void ArmWatchdog(std::chrono::milliseconds timeout) = 0;
        virtual void CancelWatchdog() = 0;
        virtual void CloseTransport() = 0;
    };

    Session(std::string nsp, Link& link) : nsp_(std::move(nsp)), link_(link) {}

    const std::string& nsp() const { return nsp_; }
    SocketManagerState state() const { return state_; }
    void SetState(SocketManagerState state) { state_ = state; }

    void OnFrame(std::string data, bool binary);
    // Sends an encoded packet and its attachments once the namespace is connected.
    void Emit(std::string text, std::vector<Bytes> frames);
    // The connection ended without being asked to: an error before the
    // namespace connected, a disconnect after.
    void Fail(const std::string& reason);

private:
    void ReadFrame(std::string& data, bool binary);
    void OnSocketPacket(std::string_view text);
    void SendPacket(const std::string& text, const std::vector<Bytes>& frames);

    std::string nsp_;
    Link& link_;
    std::atomic<SocketManagerState> state_{SocketManagerState::Initial};
    std::chrono::milliseconds pingWait_{45000};
    std::deque<std::pair<std::string, std::vector<Bytes>>> pending_;
    std::optional<Delivery> incoming_;
    size_t expectedAttachments_ = 0;
};

}  // namespace krov::socketio
