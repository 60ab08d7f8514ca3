#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

// Header names compare without regard to case ("Content-Range" is "CONTENT-RANGE").
struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
    static bool Equal(const std::string& a, const std::string& b);
};
using HeaderMap = std::map<std::string, std::string, HeaderNameLess>;

// One part of a multipart form body.
struct FormSection {
    std::string name;  // empty: an unnamed part
    std::string data;
    std::string contentType = "application/octet-stream";
};

enum class WebRequestResult { InProgress, Success, ConnectionError, Timeout, Aborted };

// One HTTP request and, once done, its reply. Sent through `WebRequests`,
// which polls it from the frame loop, so that its completion callback and
// the routines waiting for it run on the main thread. Bodies arrive as the
// server sent them: no automatic content decoding.
class WebRequest final : public AsyncOperation {
public:
    using Completion = std::function<void(WebRequest&)>;

    WebRequest(std::string method, std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    // A POST of "multipart/form-data" made of the sections, in order.
    static std::shared_ptr<WebRequest> PostForm(std::string url, const std::vector<FormSection>& sections);

    // Request (set before sending).
    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    void SetRequestHeader(const std::string& name, const std::string& value) { requestHeaders_[name] = value; }
    const HeaderMap& requestHeaders() const { return requestHeaders_; }
    void SetBody(std::string body) { body_ = std::move(body); }
    const std::string& body() const { return body_; }
    // Every request is bounded in time and in the reply it holds; each kind
    // of request sets the bounds that fit its replies.
    static constexpr double kDefaultTimeoutSeconds = 60;
    static constexpr uint64_t kDefaultMaxBodyBytes = 16u << 20;
    // Seconds of the engine's real time after which the request gives up.
    void SetTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }
    // No bound on the whole request (a long download that keeps moving).
    static constexpr double kNoTimeout = std::numeric_limits<double>::infinity();
    // Seconds of the engine's real time with nothing received (no header
    // line, no body byte) after which the request gives up; 0 sets no limit.
    void SetStallTimeout(double seconds) { stallTimeout_ = seconds; }
    double stallTimeout() const { return stallTimeout_; }
    // Bytes of reply body the request holds at most: a reply that declares
    // more is refused before its body, one that sends more when the excess
    // arrives; either is a connection error that keeps no body.
    void SetMaxBodyBytes(uint64_t bytes) { maxBodyBytes_ = bytes; }
    uint64_t maxBodyBytes() const { return maxBodyBytes_; }
    void SetCompletion(Completion completion) { completion_ = std::move(completion); }
    // Redirects are followed unless turned off; then a redirect reply is the
    // request's own answer and nothing is sent to the address it names.
    // From an https address, redirects lead to https addresses only.
    void SetFollowRedirects(bool follow) { followRedirects_ = follow; }
    bool followsRedirects() const { return followRedirects_; }

    // Reply.
    bool isDone() const override { return result_ != WebRequestResult::InProgress; }
    float progress() const override { return downloadProgress(); }
    float downloadProgress() const;
    float uploadProgress() const;
    uint64_t downloadedBytes() const { return downloaded_; }
    WebRequestResult result() const { return result_; }
    // A transport failure or time-out; an HTTP error status is not one.
    bool isNetworkError() const { return result_ == WebRequestResult::ConnectionError || result_ == WebRequestResult::Timeout; }
    const std::string& error() const { return error_; }
    long responseCode() const { return status_; }
    const HeaderMap& responseHeaders() const { return responseHeaders_; }
    // The header's value, empty when the reply has none.
    std::string GetResponseHeader(const std::string& name) const;
    const std::string& responseBody() const { return response_; }

private:
    friend class WebRequests;
    std::string method_;
    std::string url_;
    HeaderMap requestHeaders_;
    std::string body_;
    double timeout_ = kDefaultTimeoutSeconds;
    double stallTimeout_ = 0;
    uint64_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    bool followRedirects_ = true;
    Completion completion_;

    bool sent_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    long status_ = 0;
    HeaderMap responseHeaders_;
    std::string response_;
    uint64_t downloaded_ = 0, downloadTotal_ = 0, uploaded_ = 0, uploadTotal_ = 0;
};

// The engine's HTTP client: libcurl's multi interface, advanced once a
// frame by `Poll`. TLS peers are verified.
class WebRequests {
public:
    WebRequests();
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts the request; the reply arrives in a later frame. A request is
    // sent once: sending it again is refused.
    std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request);
    void Abort(const std::shared_ptr<WebRequest>& request);
    // Moves the transfers on and completes the finished ones; `now` is the
    // engine's real time, against which time-outs are measured.
    void Poll(double now) {
        now_ = now;
        if (!transfers_.empty()) PollTransfers(now);
    }
    // Waits at most `ms` for network activity (tests and idle loops); no frame runs.
    void WaitForActivity(int ms);
    std::size_t pendingCount() const;
    // Trusts the certificates of the PEM file `pemFile` for https besides the
    // system's; peers stay verified. False, trusting nothing new, when the
    // file or the system's certificates cannot be read.
    bool TrustAlso(const std::string& pemFile);
    // The same for the text `pem` already read from `pemFile`.
    bool TrustAlso(const std::string& pemFile, const std::string& pem);
    // The largest certificate file TrustAlso reads.
    static constexpr size_t kTrustedCertificatesCap = size_t{4} << 20;

private:
    struct Transfer;
    void PollTransfers(double now);
    void Finish(Transfer& transfer, WebRequestResult result, std::string error);
    static std::string FailureText(const Transfer& transfer, int code);
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    double now_ = 0;
    std::string trustedCertificates_;  // empty: the system's certificates alone
};

}  // namespace engine
