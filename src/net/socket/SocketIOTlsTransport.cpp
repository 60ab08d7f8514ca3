/*
 * Adds TLS to the shared websocket transport by filling in the step between the TCP connect and
 * the websocket upgrade. The certificate settings live in a context built once per transport, and
 * the host from the URL serves both as the name sent to the server and as the name its certificate
 * must match.
 */
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "net/socket/WebSocketTransport.h"

namespace krov::socketio {

namespace ssl = asio::ssl;

namespace {

// The context outlives the stream that refers to it: it is built first.
struct TlsContext {
    explicit TlsContext(const std::string& extraTrustedCertificates) : context(ssl::context::tls_client) {
        context.set_default_verify_paths();
        if (!extraTrustedCertificates.empty()) {
            beast::error_code ec;
            // The error code overload does not throw, so a file that cannot be loaded leaves the
            // system's certificates in use.
            context.load_verify_file(extraTrustedCertificates, ec);
        }
        context.set_verify_mode(ssl::verify_peer);
    }
    ssl::context context;
};

class TlsTransport final : private TlsContext, public WebSocketTransport<beast::ssl_stream<beast::tcp_stream>> {
public:
    // Bases are built in declaration order, so the certificate path is read before settings is
    // moved from.
    TlsTransport(asio::io_context& ioc, Settings settings, Events events)
        : TlsContext(settings.extraTrustedCertificates),
          WebSocketTransport(ioc, std::move(settings), std::move(events), context) {}

private:
    void SecureThenUpgrade() override {
        if (closing()) return;
        auto& tls = stream().next_layer();
        if (!SSL_set_tlsext_host_name(tls.native_handle(), url().host.c_str()))
            return End("tls: server name not accepted");
        // Verification is consulted during the handshake, so the callback has to be in place
        // before it starts.
        tls.set_verify_callback(ssl::host_name_verification(url().host));
        // self keeps the transport alive; the calls go through this because End and Upgrade are
        // protected in the base that self points to.
        tls.async_handshake(ssl::stream_base::client, [self = shared_from_this(), this](beast::error_code ec) {
            if (ec) return End("tls: " + ec.message());
            Upgrade();
        });
    }
};

}  // namespace

std::shared_ptr<Transport> MakeTlsTransport(asio::io_context& ioc, Transport::Settings settings,
                                            Transport::Events events) {
    return std::make_shared<TlsTransport>(ioc, std::move(settings), std::move(events));
}

}  // namespace krov::socketio
