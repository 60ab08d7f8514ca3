#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on the loopback interface, run on a thread of its
// own, for tests that talk to a real peer. Every reply closes its connection.
// Given a certificate and its key (PEM files), it speaks https.
class HttpTestServer {
public:
    // A body sent piece by piece, each piece only once the test lets it go:
    // a slow body that keeps moving, paced by the test, not by a clock.
    class Trickle {
    public:
        explicit Trickle(std::vector<std::string> pieces);
        // Lets the next piece go.
        void Release();
        // Waits for the server's thread to have written `count` pieces, however
        // long a loaded machine takes; false only if it never does within a minute.
        bool WaitUntilWritten(std::size_t count) const;
        std::size_t size() const { return pieces_.size(); }
        std::size_t totalBytes() const;

    private:
        friend class HttpTestServer;
        const std::vector<std::string> pieces_;
        mutable std::mutex mutex_;
        mutable std::condition_variable writtenChanged_;
        std::size_t released_ = 0, written_ = 0;
        std::function<void()> wake_;  // set by the server while it waits for a release
    };

    struct Request {
        std::string method;
        std::string target;                           // path and query
        std::map<std::string, std::string> headers;   // names in lower case
        std::string body;
    };
    struct Response {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool hang = false;  // never answer (time-out tests)
        // The Content-Length sent instead of the body's size; past the body
        // the connection then stays open with nothing more sent (a slow body).
        std::optional<std::size_t> declaredLength;
        // The body sent again and again, with no Content-Length, until the client leaves.
        bool endless = false;
        // Sent in place of `body`, with its total length declared.
        std::shared_ptr<Trickle> trickle;

        static Response Status(int status, std::string body = {}) {
            Response out;
            out.status = status;
            out.body = std::move(body);
            return out;
        }
        static Response Hanging() {
            Response out;
            out.hang = true;
            return out;
        }
        static Response Redirect(std::string location) {
            Response out = Status(302);
            out.headers.emplace_back("Location", std::move(location));
            return out;
        }
    };
    struct Tls {
        std::string certificateFile, keyFile;  // none: plain http
    };
    using Handler = std::function<Response(const Request&)>;

    HttpTestServer();
    explicit HttpTestServer(Tls tls);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" (https with TLS) followed by `path`.
    std::string Url(const std::string& path) const;

    // Answers requests for `path` (without the query).
    void Route(const std::string& path, Handler handler);
    // Serves a fixed body, honouring "Range: bytes=a-b" with 206 and Content-Range.
    void ServeBody(const std::string& path, std::string body, std::string contentType = "application/octet-stream");

    // Every request received so far, in arrival order.
    std::vector<Request> requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
