/*
 * Runs a small HTTP or HTTPS server on the loopback address, with one background thread doing its
 * network work. Each connection carries one request: it is accepted, its head and body are read,
 * the request is recorded and a route's handler picks the response. That response is then written
 * whole, in released pieces, endlessly, or not at all. The test thread adds routes and reads the
 * recorded requests under the same mutex the server thread uses, while a trickle has a lock of its
 * own.
 */
#include "support/HttpTestServer.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <thread>

namespace testsupport {

namespace asio = boost::asio;
using asio::ip::tcp;
using TlsStream = asio::ssl::stream<tcp::socket>;

namespace {
// Header names are stored in lower case, so lookups such as "content-length" work however the
// client spells them. The unsigned char matters because tolower is undefined for negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 206: return "Partial Content";
        case 404: return "Not Found";
        case 416: return "Range Not Satisfiable";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// "bytes=a-b" (blanks allowed) within a body of `size` bytes.
bool ParseRange(const std::string& header, size_t size, size_t& first, size_t& last) {
    // With a size of 10, "bytes=2-5" gives 2 and 5, "bytes=4-" gives 4 and 9, and "bytes=8-20" is
    // cut to 8 and 9. The size must not be zero, since size - 1 would wrap; ServeBody checks that
    // first.
    std::string h = header;
    h.erase(std::remove(h.begin(), h.end(), ' '), h.end());
    if (h.rfind("bytes=", 0) != 0) return false;
    std::string bounds = h.substr(6);
    size_t dash = bounds.find('-');
    // A range without a first position, such as "bytes=-5", is refused here.
    if (dash == std::string::npos || dash == 0) return false;
    auto num = [](const std::string& s, size_t& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole text must be digits: "12x" stops early and fails.
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    if (!num(bounds.substr(0, dash), first)) return false;
    std::string tail = bounds.substr(dash + 1);
    if (tail.empty())
        last = size - 1;
    else if (!num(tail, last))
        return false;
    last = std::min(last, size - 1);
    return first <= last && first < size;
}

// Errors are dropped because the client may already have gone. The overload for TLS lets the
// templates below close either kind of stream with the same call.
void Close(tcp::socket& socket) {
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
}
void Close(TlsStream& stream) { Close(stream.next_layer()); }
}  // namespace

struct HttpTestServer::Impl {
    // Declared first and so destroyed last: the acceptor and the parked sockets depend on it.
    asio::io_context io;
    // Port 0 lets the system pick a free port, which port() reads back.
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)};
    std::unique_ptr<asio::ssl::context> tls;
    std::thread thread;
    // Guards routes, received and hanging, which handlers on the server thread share with calls
    // from the test.
    mutable std::mutex mutex;
    std::map<std::string, Handler> routes;
    std::vector<Request> received;
    // Connections kept open without a further answer. Dropping the last pointer to a socket would
    // close it, and void lets plain and TLS streams share the list.
    std::vector<std::shared_ptr<void>> hanging;

    void Accept() {
        acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
            // An accept error ends the loop, as no new accept is started.
            if (ec) return;
            if (tls) {
                auto stream = std::make_shared<TlsStream>(std::move(socket), *tls);
                stream->async_handshake(asio::ssl::stream_base::server, [this, stream](boost::system::error_code ec) {
                    if (!ec) Serve(stream);
                });
            } else {
                Serve(std::make_shared<tcp::socket>(std::move(socket)));
            }
            // Each accept takes one connection, so the next is started here, without waiting for
            // the handshake or the request of this one.
            Accept();
        });
    }

    template <class Stream>
    void Serve(std::shared_ptr<Stream> socket) {
        auto buffer = std::make_shared<std::string>();
        asio::async_read_until(*socket, asio::dynamic_buffer(*buffer), "\r\n\r\n",
                               [this, socket, buffer](boost::system::error_code ec, size_t headerEnd) {
                                   if (ec) return;
                                   auto request = std::make_shared<Request>(ParseHead(buffer->substr(0, headerEnd)));
                                   // The read may run past the blank line, so bytes after
                                   // headerEnd are already the start of the body and must be
                                   // passed on.
                                   std::string rest = buffer->substr(headerEnd);
                                   // Stays 0 when the header is absent or not a number, and the
                                   // request then has an empty body.
                                   size_t length = 0;
                                   if (auto it = request->headers.find("content-length"); it != request->headers.end())
                                       std::from_chars(it->second.data(), it->second.data() + it->second.size(), length);
                                   ReadBody(socket, request, std::move(rest), length);
                               });
    }

    template <class Stream>
    void ReadBody(std::shared_ptr<Stream> socket, std::shared_ptr<Request> request, std::string have, size_t length) {
        if (have.size() >= length) {
            request->body = have.substr(0, length);
            Answer(socket, *request);
            return;
        }
        // If 4 of 10 bytes came with the head, 6 are missing; the second call then has all 10 and
        // goes on to answer. The handler holds chunk so that its memory outlives the read.
        auto buffer = std::make_shared<std::string>(std::move(have));
        size_t missing = length - buffer->size();
        auto chunk = std::make_shared<std::string>(missing, '\0');
        asio::async_read(*socket, asio::buffer(*chunk),
                         [this, socket, request, buffer, chunk, length](boost::system::error_code ec, size_t) {
                             if (ec) return;
                             ReadBody(socket, request, *buffer + *chunk, length);
                         });
    }

    static Request ParseHead(const std::string& head) {
        Request r;
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // from 4.
        size_t s1 = first.find(' '), s2 = first.find(' ', s1 + 1);
        r.method = first.substr(0, s1);
        r.target = first.substr(s1 + 1, s2 - s1 - 1);
        size_t pos = lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            // An empty line marks the end of the headers. A name that comes twice keeps its last
            // value.
            if (end == std::string::npos || end == pos) break;
            std::string line = head.substr(pos, end - pos);
            if (size_t colon = line.find(':'); colon != std::string::npos)
                r.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
            pos = end + 2;
        }
        return r;
    }

    template <class Stream>
    void Answer(std::shared_ptr<Stream> socket, const Request& request) {
        // The handler is copied under the lock but called after it is released, so it may itself
        // call Route or requests() without a deadlock. The request is recorded first and shows up
        // even when no route matches.
        Handler handler;
        {
            std::lock_guard lock(mutex);
            received.push_back(request);
            // Routes match on the path alone; "/a?b=1" finds "/a", while the handler still sees
            // the full target.
            std::string path = request.target.substr(0, request.target.find('?'));
            if (auto it = routes.find(path); it != routes.end()) handler = it->second;
        }
        Response response = handler ? handler(request) : Response::Status(404, "not found");
        if (response.hang) {
            std::lock_guard lock(mutex);
            hanging.push_back(socket);
            return;
        }
        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
        for (auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
        const std::size_t length = response.trickle ? response.trickle->totalBytes()
                                                    : response.declaredLength.value_or(response.body.size());
        // An endless body has no length to declare.
        if (!response.endless) out += "Content-Length: " + std::to_string(length) + "\r\n";
        out += "Connection: close\r\n\r\n";
        auto head = std::make_shared<std::string>(std::move(out));
        if (auto trickle = response.trickle) {
            asio::async_write(*socket, asio::buffer(*head), [this, socket, head, trickle](boost::system::error_code ec, size_t) {
                if (!ec) WriteReleasedPieces(socket, trickle);
            });
            return;
        }
        auto body = std::make_shared<const std::string>(std::move(response.body));
        // An unset declaredLength compares as less than any size, so this is false. Declaring 100
        // with a body of 40 sends the 40 and then keeps the connection open, leaving the client
        // waiting for the rest.
        const bool stall = response.declaredLength > body->size();
        const bool endless = response.endless;
        asio::async_write(*socket, asio::buffer(*head), [this, socket, head, body, endless, stall](boost::system::error_code ec, size_t) {
            if (ec) return;
            if (endless) return WriteAgainAndAgain(socket, body);
            asio::async_write(*socket, asio::buffer(*body), [this, socket, body, stall](boost::system::error_code, size_t) {
                if (!stall) return Close(*socket);
                std::lock_guard lock(mutex);
                hanging.push_back(socket);
            });
        });
    }

    // Writes the pieces released so far, then waits for the next release.
    template <class Stream>
    void WriteReleasedPieces(std::shared_ptr<Stream> socket, std::shared_ptr<Trickle> trickle) {
        std::unique_lock lock(trickle->mutex_);
        const std::size_t next = trickle->written_;
        // Checked before the released count, so releases beyond the last piece do no harm.
        if (next == trickle->pieces_.size()) return Close(*socket);
        if (next == trickle->released_) {
            // Stored while the lock is held, so a Release cannot slip in between the check and the
            // wait. It posts to io because Release runs on the caller's thread, and writing
            // belongs on the server's.
            trickle->wake_ = [this, socket, trickle] {
                asio::post(io, [this, socket, trickle] { WriteReleasedPieces(socket, trickle); });
            };
            return;
        }
        lock.unlock();
        asio::async_write(*socket, asio::buffer(trickle->pieces_[next]), [this, socket, trickle](boost::system::error_code ec, size_t) {
            if (ec) return;
            {
                std::lock_guard done(trickle->mutex_);
                ++trickle->written_;
            }
            trickle->writtenChanged_.notify_all();
            WriteReleasedPieces(socket, trickle);
        });
    }

    template <class Stream>
    void WriteAgainAndAgain(std::shared_ptr<Stream> socket, std::shared_ptr<const std::string> body) {
        asio::async_write(*socket, asio::buffer(*body), [this, socket, body](boost::system::error_code ec, size_t) {
            if (!ec) WriteAgainAndAgain(socket, body);
        });
    }
};

HttpTestServer::Trickle::Trickle(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

// Taking wake_ out under the lock makes each stored wake run once at most. A release before any
// client is waiting just raises the count, and the piece goes out when the writer gets there.
void HttpTestServer::Trickle::Release() {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        ++released_;
        wake = std::exchange(wake_, nullptr);
    }
    if (wake) wake();
}

bool HttpTestServer::Trickle::WaitUntilWritten(std::size_t count) const {
    std::unique_lock lock(mutex_);
    // Gives up after a minute and returns false, so a stuck client cannot block a test forever.
    return writtenChanged_.wait_for(lock, std::chrono::minutes(1), [&] { return written_ >= count; });
}

std::size_t HttpTestServer::Trickle::totalBytes() const {
    std::size_t bytes = 0;
    for (const auto& piece : pieces_) bytes += piece.size();
    return bytes;
}

HttpTestServer::HttpTestServer() : HttpTestServer(Tls{}) {}

HttpTestServer::HttpTestServer(Tls tls) : impl_(std::make_unique<Impl>()) {
    if (!tls.certificateFile.empty()) {
        // The context is set up before Accept and the thread start, since accepted connections
        // read it without a lock.
        impl_->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        impl_->tls->use_certificate_chain_file(tls.certificateFile);
        impl_->tls->use_private_key_file(tls.keyFile, asio::ssl::context::pem);
    }
    // Queued before the thread starts: run() returns at once when it has no work.
    impl_->Accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

HttpTestServer::~HttpTestServer() {
    // Stopping lets run() return with connections still open; the join must follow before impl_
    // goes, as the thread uses it.
    impl_->io.stop();
    impl_->thread.join();
}

int HttpTestServer::port() const { return impl_->acceptor.local_endpoint().port(); }

std::string HttpTestServer::Url(const std::string& path) const {
    return (impl_->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port()) + path;
}

void HttpTestServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = std::move(handler);
}

void HttpTestServer::ServeBody(const std::string& path, std::string body, std::string contentType) {
    Route(path, [body = std::move(body), contentType = std::move(contentType)](const Request& r) {
        Response out;
        out.headers.emplace_back("Content-Type", contentType);
        auto range = r.headers.find("range");
        if (range == r.headers.end()) {
            out.body = body;
            return out;
        }
        size_t first = 0, last = 0;
        // An empty body has no valid range, so any range request for it gets 416.
        if (body.empty() || !ParseRange(range->second, body.size(), first, last)) {
            out.status = 416;
            out.headers.emplace_back("Content-Range", "bytes */" + std::to_string(body.size()));
            return out;
        }
        out.status = 206;
        out.headers.emplace_back("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                                      std::to_string(body.size()));
        // Both ends count: 2 to 5 of 10 bytes sends 4 bytes, labelled "bytes 2-5/10".
        out.body = body.substr(first, last - first + 1);
        return out;
    });
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    // Returns a copy, so the caller can read it while the server records more.
    return impl_->received;
}

}  // namespace testsupport
