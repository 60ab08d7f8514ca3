/*
 * Works as a small state machine between the transport's frames and the client's deliveries. A
 * text frame is sorted by its first character, and message frames go on to the socket.io packet
 * reader, which delivers at once or parks the packet in incoming_ until its binary frames have
 * arrived. In the other direction, pending_ holds outgoing packets until the namespace connect
 * sets the state to Open. Errors and endings sent by the server meet in Fail, which clears both
 * stores and reports the end.
 */
#include "net/socket/SocketIOSession.h"

#include <exception>

#include "engine/Log.h"
#include "net/socket/SocketIOWire.h"

namespace krov::socketio {

void Session::OnFrame(std::string data, bool binary) {
    try {
        ReadFrame(data, binary);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[SocketIOClient] OnFrame, unreadable frame: ") + e.what());
        Fail(std::string("unreadable frame: ") + e.what());
    }
}

void Session::ReadFrame(std::string& data, bool binary) {
    if (binary) {
        // Binary frames carry no header of their own, so one that arrives with no packet waiting
        // has no owner and is dropped.
        if (!incoming_) return;
        incoming_->packet.attachments.push_back(Bytes(data.begin(), data.end()));
        // A packet that begins "52-" sets the expected count to 2: the first binary frame leaves
        // it waiting, the second delivers it.
        if (incoming_->packet.attachments.size() == expectedAttachments_) {
            link_.Deliver(std::move(*incoming_));
            // A moved-from optional still holds a value; without this reset the next binary frame
            // would be appended to a packet already handed over.
            incoming_.reset();
        }
        return;
    }
    if (data.empty()) return;
    switch (data[0]) {
        case '0': {  // Engine.IO open
            std::string rejected;
            const Handshake handshake = ReadHandshake(std::string_view(data).substr(1), &rejected);
            if (!rejected.empty())
                engine::Log::Warning("[SocketIOClient] OnFrame, handshake value out of range, kept the default: " +
                                     rejected);
            // With the default handshake this is 25000 + 20000 = 45000 ms, and each ping starts
            // the wait anew.
            pingWait_ = std::chrono::milliseconds(handshake.pingInterval + handshake.pingTimeout);
            link_.ArmWatchdog(pingWait_);
            // Message type 4 followed by connect type 0; the root namespace goes unnamed, while
            // "/chat" gives "40/chat,".
            link_.SendFrame(nsp_ == "/" ? "40" : "40" + nsp_ + ",", false);
            break;
        }
        case '1':
            Fail("transport close");
            break;
        case '2':
            // The pong returns the ping's payload, so "2probe" is answered with "3probe".
            link_.SendFrame("3" + data.substr(1), false);
            link_.ArmWatchdog(pingWait_);
            break;
        case '4':
            OnSocketPacket(std::string_view(data).substr(1));
            break;
        default:
            break;
    }
}

void Session::OnSocketPacket(std::string_view text) {
    std::optional<SocketPacket> parsed = ParseSocketPacket(text);
    if (!parsed || parsed->nsp != nsp_) return;
    SocketPacket& in = *parsed;
    Delivery item;
    Packet& packet = item.packet;
    packet.ackId = in.ackId;
    switch (in.type) {
        case '0':
            state_ = SocketManagerState::Open;
            // Flushed in the order of emission, before the client hears of the connect, so packets
            // held back precede anything it emits in response.
            for (auto& [pendingText, frames] : pending_) SendPacket(pendingText, frames);
            pending_.clear();
            packet.kind = Packet::Kind::Connect;
            link_.Deliver(std::move(item));
            return;
        case '1':
            Fail("io server disconnect");
            return;
        case '4':
            Fail(ConnectErrorReason(in.data));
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
    // The count decides, not the type: a binary packet that announces 0 attachments is delivered
    // at once, since no frame would follow to complete it.
    if (in.attachmentCount == 0) return link_.Deliver(std::move(item));
    expectedAttachments_ = in.attachmentCount;
    incoming_ = std::move(item);
}

void Session::Emit(std::string text, std::vector<Bytes> frames) {
    if (state_ == SocketManagerState::Closed) return;
    if (state_ == SocketManagerState::Open) return SendPacket(text, frames);
    pending_.emplace_back(std::move(text), std::move(frames));
}

void Session::SendPacket(const std::string& text, const std::vector<Bytes>& frames) {
    link_.SendFrame(text, false);
    for (const Bytes& frame : frames) link_.SendFrame(std::string(frame.begin(), frame.end()), true);
}

void Session::Fail(const std::string& reason) {
    if (state_ == SocketManagerState::Closed) return;
    const bool wasOpen = state_ == SocketManagerState::Open;
    // Set before the link is touched, so that a nested or later Fail returns at once and the end
    // is reported once; wasOpen has to be read first.
    state_ = SocketManagerState::Closed;
    link_.CancelWatchdog();
    pending_.clear();
    incoming_.reset();
    link_.CloseTransport();
    Delivery item;
    item.packet.kind = wasOpen ? Packet::Kind::Disconnect : Packet::Kind::Error;
    item.packet.reason = reason;
    link_.Deliver(std::move(item));
}

}  // namespace krov::socketio
