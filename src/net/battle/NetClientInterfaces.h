#pragma once

// The contracts between the battle-server socket client, the handler above it
// and the receivers of its frames.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Protocol {
enum class PacketType : int;
enum class ErrorCode : int;
struct Request;
struct Response;
}  // namespace Protocol

namespace krov {

enum class AddressFamily : int;

// One connectable battle-server host.
struct HostInfoData {
    std::string address;
    int32_t port = 0;
    // An AddressFamily value: IPv4 or IPv6; any other value makes the host unusable.
    int32_t addressFamily = 0;

    bool operator==(const HostInfoData&) const = default;
};

// The name the matchmaking side knows the record by.
namespace KROVNet {
using HostInfoData = krov::HostInfoData;
}

// kDisconnecting is part of the contract but never entered.
enum class ConnectionState : int64_t { kDisconnected = 0, kConnecting = 1, kConnected = 2, kDisconnecting = 3 };

// One incoming frame: its header and the body bytes read so far.
struct ReceivedMessage {
    Protocol::PacketType packet_type{};
    int32_t body_size = 0;
    std::vector<uint8_t> buffer;
    std::size_t buffer_size = 0;
    std::size_t received_buffer_size = 0;
};

// A receiver of decoded frames; true when it consumed the frame.
class IRmiStub {
public:
    virtual ~IRmiStub() = default;
    virtual bool ProcessReceivedMessage(const ReceivedMessage& message, const Protocol::Response& response) = 0;
};

// A request that the client accepted for sending and that never left whole.
struct UnsentRequest {
    Protocol::PacketType type{};
    std::shared_ptr<const Protocol::Request> request;
};

// The side that writes frames and offers them to its receivers.
class IRmiHost {
public:
    virtual ~IRmiHost() = default;
    virtual void AttachStub(IRmiStub* stub) = 0;
    virtual void DetachStub(IRmiStub* stub) = 0;
    virtual bool SendProtobuf(Protocol::PacketType packetType, Protocol::Request& request) = 0;
};

class INetCoreEvent {
public:
    virtual ~INetCoreEvent() = default;
    virtual void OnError(const std::string& text) = 0;
    virtual void OnWarning(const std::string& text) = 0;
    virtual void OnInfomation(const std::string& text) = 0;
    virtual void OnException(const std::string& text) = 0;
    // No receiver consumed a frame of this type.
    virtual void OnPacketProcessed(Protocol::PacketType packetType) = 0;
};

// What the socket client reports to its handler. OnJoinServerComplete runs on
// the I/O thread that completed the connect; everything else on the main thread.
class INetClientEvent : public INetCoreEvent {
public:
    virtual void OnJoinServerComplete(Protocol::ErrorCode errorCode) = 0;
    virtual void OnLeaveServer(const std::string& text) = 0;
    // The connection was reset and the client joins the same hosts again.
    // `unsent` holds the requests it had accepted that never left whole, in
    // the order in which they were sent; the receiver sends them again once
    // the new connection is up. Main thread.
    virtual void OnReconnect(std::vector<UnsentRequest> unsent) = 0;
};

}  // namespace krov
