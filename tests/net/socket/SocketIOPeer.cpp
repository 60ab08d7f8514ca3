/*
 * Starts a node socket.io server as a child process and talks to it over two pipes, commands to
 * its standard input and reports from its standard output, one JSON value per line. The
 * constructor blocks until the child has reported its port or a step has failed; a failed step
 * leaves the port at 0 and a reason in the error text. Waiting calls read reports on demand, with
 * no thread behind them, and set aside those that do not match, so tests may ask for reports in
 * another order than they arrived. The destructor ends the child and reaps it.
 */
#include "SocketIOPeer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace testsupport {

namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

SocketIOPeer::SocketIOPeer(Settings settings) {
    const std::string node = KROV_NODE_EXECUTABLE;
    const std::string dir = KROV_SOCKETIO_PEER_DIR;
    if (node.empty() || !Exists(node)) {
        error_ = "node was not found when the build was configured; run scripts/setup --test-peers";
        return;
    }
    // Looks for the package itself, so a node_modules directory without socket.io is reported here
    // and not as a failed start later.
    if (!Exists(dir + "/node_modules/socket.io")) {
        error_ = dir + "/node_modules is missing; run scripts/setup --test-peers (npm ci --prefix tests/peers/socketio)";
        return;
    }
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) {
        error_ = "pipe failed";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must not keep the parent's ends. With its own copy of in[1] it would never see end
    // of file on its input after the parent closes the pipe.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string script = dir + "/server.js";
    const std::string interval = "KROV_PEER_PING_INTERVAL_MS=" + std::to_string(settings.pingIntervalMs);
    const std::string timeout = "KROV_PEER_PING_TIMEOUT_MS=" + std::to_string(settings.pingTimeoutMs);
    const std::string nodePath = "NODE_PATH=" + dir + "/node_modules";
    const std::string tlsCert = "KROV_PEER_TLS_CERT=" + settings.tlsCertificate;
    const std::string tlsKey = "KROV_PEER_TLS_KEY=" + settings.tlsKey;
    std::vector<char*> env;
    // The child gets the whole parent environment plus the settings. Only pointers are stored, so
    // the strings built above have to outlive the posix_spawn call.
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(interval.c_str()));
    env.push_back(const_cast<char*>(timeout.c_str()));
    env.push_back(const_cast<char*>(nodePath.c_str()));
    env.push_back(const_cast<char*>(tlsCert.c_str()));
    env.push_back(const_cast<char*>(tlsKey.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(node.c_str()), const_cast<char*>(script.c_str()), nullptr};
    const int rc = ::posix_spawn(&pid_, node.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // These two ends stay open in the parent. As its copy of out[1] is closed, read returns 0 once
    // the child is gone, and ReadLine stops early instead of waiting out its deadline.
    toPeer_ = in[1];
    fromPeer_ = out[0];
    if (rc != 0) {
        // After a failed spawn the pid has no defined value. Setting it to -1 keeps the destructor
        // from signalling or waiting for some process.
        pid_ = -1;
        error_ = "could not start node";
        return;
    }
    const nlohmann::json listening = WaitForEvent("listening", std::chrono::seconds(20));
    if (listening.is_object()) {
        port_ = listening.value("port", 0);
    } else {
        error_ = "the socket.io server did not report its port";
    }
}

SocketIOPeer::~SocketIOPeer() {
    // Closing the input comes first, then the signal, then waitpid, which blocks until the child
    // has ended and leaves no zombie behind.
    if (toPeer_ >= 0) ::close(toPeer_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (fromPeer_ >= 0) ::close(fromPeer_);
}

std::string SocketIOPeer::url(const std::string& nsp) const {
    return "http://127.0.0.1:" + std::to_string(port_) + nsp;
}

std::string SocketIOPeer::secureUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

void SocketIOPeer::Command(const nlohmann::json& command) {
    // dump without an indent escapes line breaks inside strings, so a command is always exactly
    // one line.
    const std::string line = command.dump() + "\n";
    size_t written = 0;
    // write may take only part of the line, so the loop continues from what was accepted. On an
    // error it gives up silently, and the test notices by the report that does not come.
    while (written < line.size()) {
        const ssize_t n = ::write(toPeer_, line.data() + written, line.size() - written);
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

// Serves buffered data before reading more: if one read brings two lines and half a third, this
// call and the next return without touching the pipe, and the half stays in buffer_ until its rest
// arrives.
bool SocketIOPeer::ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return true;
        }
        // Recomputed on each round from the fixed deadline, so output trickling in does not extend
        // the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || fromPeer_ < 0) return false;
        pollfd fd{fromPeer_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::read(fromPeer_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

nlohmann::json SocketIOPeer::WaitFor(const std::function<bool(const nlohmann::json&)>& match,
                                     std::chrono::milliseconds timeout) {
    for (auto it = seen_.begin(); it != seen_.end(); ++it) {
        if (match(*it)) {
            // Copied before the erase, which destroys the element the iterator refers to. Removing
            // it means a report satisfies one wait only.
            nlohmann::json found = *it;
            seen_.erase(it);
            return found;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (ReadLine(line, deadline)) {
        // With exceptions off, a line that is not JSON gives a discarded value and is skipped, so
        // stray output of the script does no harm.
        nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
        if (report.is_discarded()) continue;
        if (match(report)) return report;
        seen_.push_back(std::move(report));
    }
    return nullptr;
}

nlohmann::json SocketIOPeer::WaitForEvent(const std::string& ev, std::chrono::milliseconds timeout) {
    return WaitFor([&](const nlohmann::json& r) { return r.value("ev", "") == ev; }, timeout);
}

std::string SocketIOPeer::Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // High half first: 0x2f becomes "2f".
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::vector<uint8_t> SocketIOPeer::FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    // Stops before an unpaired last digit: "0102f" gives the bytes 1 and 2.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

}  // namespace testsupport
