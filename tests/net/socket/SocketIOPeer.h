#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// The loopback socket.io server of tests/peers/socketio, run with node for
// the life of the object. It reports what it sees as JSON lines ({"ev": ...})
// and takes commands ({"cmd": ...}); byte arrays travel as {"hex": "..."}.
class SocketIOPeer {
public:
    struct Settings {
        int pingIntervalMs = 25000;
        int pingTimeoutMs = 20000;
        // PEM files: with both the server speaks TLS.
        std::string tlsCertificate;
        std::string tlsKey;
    };
    SocketIOPeer() : SocketIOPeer(Settings{}) {}
    explicit SocketIOPeer(Settings settings);
    ~SocketIOPeer();
    SocketIOPeer(const SocketIOPeer&) = delete;
    SocketIOPeer& operator=(const SocketIOPeer&) = delete;

    // Empty when the server could not be started; `error()` says why.
    bool started() const { return port_ != 0; }
    const std::string& error() const { return error_; }
    std::string url(const std::string& nsp = "") const;
    std::string secureUrl() const;

    void Command(const nlohmann::json& command);
    // Reads reports until one matches, keeping the others for later calls;
    // a null object after `timeout`.
    nlohmann::json WaitFor(const std::function<bool(const nlohmann::json&)>& match,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5));
    nlohmann::json WaitForEvent(const std::string& ev, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The reports read so far and not yet matched.
    const std::vector<nlohmann::json>& seen() const { return seen_; }

    static std::string Hex(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> FromHex(const std::string& hex);

private:
    bool ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline);

    int pid_ = -1;
    int toPeer_ = -1;
    int fromPeer_ = -1;
    int port_ = 0;
    std::string error_;
    std::string buffer_;
    std::vector<nlohmann::json> seen_;
};

}  // namespace testsupport
