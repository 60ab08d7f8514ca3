// What a socket.io server sends: websocket frames, one per line; a line
// that begins with "b" is a binary frame of the bytes after it.

#include <chrono>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "net/socket/SocketIOSession.h"

namespace {

struct SilentLink : krov::socketio::Session::Link {
    void SendFrame(std::string, bool) override {}
    void Deliver(krov::socketio::Delivery) override {}
    void ArmWatchdog(std::chrono::milliseconds) override {}
    void CancelWatchdog() override {}
    void CloseTransport() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::CurrentEngine();
    SilentLink link;
    krov::socketio::Session session("/", link);
    session.Emit("42[\"hello\"]", {{1, 2, 3}});
    std::string_view rest = fuzzsupport::Text(data, size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const bool binary = !line.empty() && line[0] == 'b';
        session.OnFrame(std::string(binary ? line.substr(1) : line), binary);
    }
    return 0;
}
