/*
 * Builds HTTP requests and carries them out through libcurl's multi interface, with libcurl itself
 * loaded at run time. Send wraps a request in a Transfer, sets up its curl handle and queues it;
 * the network work happens later, inside PollTransfers, where curl calls back into the Transfer to
 * fill in headers, body and progress. Ended transfers leave the list through Finish, which records
 * the result and runs the request's completion callback, so callbacks run on the thread that polls
 * or aborts. Without libcurl, requests are still queued and fail at the next poll. Progress is
 * made only when PollTransfers is called; WaitForActivity merely waits.
 */
#include "engine/web/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <chrono>
#include <cctype>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    // The characters are taken as unsigned because tolower is undefined for negative values, which
    // a plain char above 127 may have.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

// Two names are equal when neither sorts before the other, so "Location" and "location" match and
// the rule stays the same as the ordering's.
bool HeaderNameLess::Equal(const std::string& a, const std::string& b) {
    const HeaderNameLess less;
    return !less(a, b) && !less(b, a);
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_shared<WebRequest>("GET", std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto r = std::make_shared<WebRequest>("POST", std::move(url));
    r->SetBody(std::move(body));
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
    return r;
}

// Each section becomes a delimiter line, its headers, an empty line and its data; the closing
// delimiter has two more dashes. With no sections the body is that closing line alone.
std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const std::vector<FormSection>& sections) {
    // A boundary that occurs in no section.
    static unsigned long counter = 0;
    std::string boundary;
    auto clashes = [&] {
        for (auto& s : sections)
            if (s.data.find(boundary) != std::string::npos) return true;
        return false;
    };
    // The counter grows on every try, so a clash leads to a different boundary. The first call
    // with two sections tries "krov-form-1-2", and if a section's data holds that text,
    // "krov-form-2-2".
    do {
        boundary = "krov-form-" + std::to_string(++counter) + "-" + std::to_string(sections.size());
    } while (clashes());
    std::string body;
    for (auto& s : sections) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data";
        if (!s.name.empty()) body += "; name=\"" + s.name + "\"";
        body += "\r\nContent-Type: " + s.contentType + "\r\n\r\n" + s.data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return Post(std::move(url), std::move(body), "multipart/form-data; boundary=" + boundary);
}

float WebRequest::downloadProgress() const {
    if (isDone()) return 1;
    // The total is 0 while the length is unknown, and the progress then stays 0 instead of
    // dividing by zero. With 512 of 2048 bytes it is 0.25.
    return downloadTotal_ ? static_cast<float>(downloaded_) / static_cast<float>(downloadTotal_) : 0;
}

float WebRequest::uploadProgress() const {
    if (isDone()) return 1;
    return uploadTotal_ ? static_cast<float>(uploaded_) / static_cast<float>(uploadTotal_) : 0;
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = responseHeaders_.find(name);
    // An absent header and one with an empty value both come back as an empty string.
    return it == responseHeaders_.end() ? std::string() : it->second;
}

namespace {
// libcurl with the thirty-odd libraries it needs is loaded at the first
// request, not when the program starts: a run that makes no request (a
// headless battle, a replay) does not pay for loading them.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The types come from curl's own declarations through decltype, which does not evaluate the names,
// so the struct itself needs no link to libcurl. easySetopt is variadic and converts nothing: its
// arguments must have exactly the type curl reads, hence 1L, 0L and the curl_off_t cast in Send.
struct CurlLibrary {
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_multi_init) multiInit;
    decltype(&::curl_multi_cleanup) multiCleanup;
    decltype(&::curl_multi_add_handle) multiAddHandle;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle;
    decltype(&::curl_multi_perform) multiPerform;
    decltype(&::curl_multi_info_read) multiInfoRead;
    decltype(&::curl_multi_poll) multiPoll;
    decltype(&::curl_slist_append) slistAppend;
    decltype(&::curl_slist_free_all) slistFreeAll;
};

CurlLibrary LoadCurlLibrary(bool& loaded) {
    CurlLibrary library{};
    loaded = false;
    // RTLD_NOW resolves the library's symbols here, so a broken installation fails at this point
    // and not in the middle of a request. The handle is not closed after a successful load, since
    // the bound pointers lead into the library for the rest of the run.
    void* handle = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Error(std::string("HTTP requests cannot be made: ") + (why ? why : kCurlLibrary));
        return library;
    }
    bool complete = true;
    auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        // One missing function makes the whole library count as not loaded, so callers need not
        // test single pointers.
        complete = complete && function;
    };
    bind(library.globalInit, "curl_global_init");
    bind(library.easyInit, "curl_easy_init");
    bind(library.easyCleanup, "curl_easy_cleanup");
    bind(library.easySetopt, "curl_easy_setopt");
    bind(library.easyGetinfo, "curl_easy_getinfo");
    bind(library.easyStrerror, "curl_easy_strerror");
    bind(library.multiInit, "curl_multi_init");
    bind(library.multiCleanup, "curl_multi_cleanup");
    bind(library.multiAddHandle, "curl_multi_add_handle");
    bind(library.multiRemoveHandle, "curl_multi_remove_handle");
    bind(library.multiPerform, "curl_multi_perform");
    bind(library.multiInfoRead, "curl_multi_info_read");
    bind(library.multiPoll, "curl_multi_poll");
    bind(library.slistAppend, "curl_slist_append");
    bind(library.slistFreeAll, "curl_slist_free_all");
    if (!complete) {
        Log::Error(std::string("HTTP requests cannot be made: ") + kCurlLibrary + " lacks a function this client calls.");
        return library;
    }
    // Global initialisation has to come before the other curl calls; it runs once because
    // LoadedCurl calls this function from a static initialiser.
    library.globalInit(CURL_GLOBAL_DEFAULT);
    loaded = true;
    return library;
}

// The loaded library, or none when it cannot be loaded (said once in the log).
const CurlLibrary* LoadedCurl() {
    static bool loaded = false;
    // Initialised on the first call only, after the flag it writes to. A failed load is remembered
    // too: later calls return null without trying again.
    static const CurlLibrary library = LoadCurlLibrary(loaded);
    return loaded ? &library : nullptr;
}

// The multi handle of `multi`, made at its first use; none without libcurl.
CURLM* MultiOf(void*& multi) {
    if (!multi)
        if (const CurlLibrary* curl = LoadedCurl()) multi = curl->multiInit();
    return static_cast<CURLM*>(multi);
}

constexpr const char* kNoCurlError = "HTTP requests cannot be made: libcurl could not be loaded";

bool HasScheme(std::string_view url, std::string_view scheme) {
    return url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string ByteCount(uint64_t bytes) { return std::to_string(bytes) + " bytes"; }

std::string StalledText(double seconds) {
    char text[64];
    // %g drops trailing zeros: 30.0 reads "30 s" and 2.5 reads "2.5 s".
    std::snprintf(text, sizeof text, "Request stalled: nothing received for %g s", seconds);
    return text;
}
}  // namespace

// One request under way, with everything curl points at while it runs. Curl keeps the raw address
// of this object and of its error buffer, so it must not move: the list holds it by unique_ptr.
// The easy handle stays null when libcurl could not be loaded.
struct WebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    double startedAt = 0;
    double lastReceivedAt = 0;
    bool received = false;  // something arrived since the last poll
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Why a callback ended the transfer; curl then reports a write error.
    std::string refusal;
    bool redirecting = false;  // the reply whose headers arrive is a redirect

    ~Transfer() {
        // A transfer holds curl's handles only once libcurl is loaded.
        if (easy) LoadedCurl()->easyCleanup(easy);
        // The header list goes after the handle, which refers to it without owning it.
        if (headers) LoadedCurl()->slistFreeAll(headers);
    }

    // The body is kept only up to the request's cap; the byte past it ends the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        auto& r = *t.request;
        // Checked before appending, so the kept body never exceeds the cap. With a cap of 10 and 8
        // bytes held, a chunk of 2 is kept and a chunk of 3 is refused whole. Returning fewer
        // bytes than were offered makes curl end the transfer.
        if (r.response_.size() + size * count > r.maxBodyBytes_) {
            t.refusal = "Reply body refused past " + ByteCount(r.maxBodyBytes_);
            return 0;
        }
        r.response_.append(data, size * count);
        t.received = true;
        return size * count;
    }

    // What https protects is not handed on over plain http: at any step of a
    // chain of redirects, an https address may lead to https addresses only.
    bool RefusesDowngrade(const std::string& name, const std::string& location) {
        if (!redirecting || !request->followRedirects_ || !HeaderNameLess::Equal(name, "Location")) return false;
        char* current = nullptr;
        // The effective URL is the address that sent this reply, not the one first asked for, so
        // each step of a chain is judged by itself. A relative location such as "/next" names no
        // scheme and passes.
        LoadedCurl()->easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
        if (!current || !HasScheme(current, "https://") || !HasScheme(location, "http://")) return false;
        refusal = "Redirect from " + std::string(current) + " to " + location +
                  " refused: an https address leads to https addresses only";
        return true;
    }

    // A declared length past the cap is refused before any of the body arrives.
    bool RefusesDeclaredLength(const std::string& name, const std::string& value) {
        const auto& r = *request;
        // A HEAD reply may declare the length of a body that it does not carry, so its length is
        // not held against the cap.
        if (r.method_ == "HEAD" || !HeaderNameLess::Equal(name, "Content-Length")) return false;
        uint64_t length = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        // A length too large to read is past any cap; other malformed ones are curl's to refuse.
        const bool tooLong = ec == std::errc::result_out_of_range;
        const bool readable = ec == std::errc() && end == value.data() + value.size();
        if (!tooLong && (!readable || length <= r.maxBodyBytes_)) return false;
        // from_chars leaves length at 0 when the number is out of range, so the message then
        // quotes the header's own text. With a cap of 1000, "1000" passes and "1001" is refused.
        refusal = "Reply of " + (tooLong ? value : std::to_string(length)) + " bytes refused: more than the " +
                  ByteCount(r.maxBodyBytes_) + " allowed";
        return true;
    }

    // One header line of the reply; a new status line (after a redirect or
    // a 100 Continue) starts the header set again.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        auto& r = *t.request;
        t.received = true;
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            r.responseHeaders_.clear();
            const size_t code = line.find(' ');
            // In "HTTP/1.1 302 Found" the first space is at 8 and the character at 9 is "3", so
            // this is a redirect. A line ending in that space is fine too: comparing at the very
            // end of a string does not throw.
            t.redirecting = code != std::string::npos && line.compare(code + 1, 1, "3") == 0;
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            size_t first = value.find_first_not_of(" \t");
            // A value of blanks only gives npos, which substr would answer with an exception.
            value = first == std::string::npos ? std::string() : value.substr(first);
            const std::string name = line.substr(0, colon);
            // Both checks run before the header is stored. Returning 0 ends the transfer, and the
            // refusal they recorded is what FailureText reports.
            if (t.RefusesDowngrade(name, value) || t.RefusesDeclaredLength(name, value)) return 0;
            r.responseHeaders_[name] = value;
        }
        return size * count;
    }

    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
        auto& r = *static_cast<Transfer*>(self)->request;
        r.downloadTotal_ = static_cast<uint64_t>(dlTotal);
        r.downloaded_ = static_cast<uint64_t>(dlNow);
        r.uploadTotal_ = static_cast<uint64_t>(ulTotal);
        r.uploaded_ = static_cast<uint64_t>(ulNow);
        // Any other value would make curl abort the transfer.
        return 0;
    }
};

WebRequests::WebRequests() = default;

WebRequests::~WebRequests() {
    if (!multi_) return;
    const CurlLibrary& curl = *LoadedCurl();
    // Handles leave the multi handle before they are cleaned up, and the multi handle goes last.
    // Requests still pending are dropped without their completion callback.
    for (auto& t : transfers_) curl.multiRemoveHandle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl.multiCleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> WebRequests::Send(std::shared_ptr<WebRequest> request) {
    if (!request) return request;
    if (request->sent_) {
        Log::Error("Web request to '" + request->url_ + "' was sent twice; the second send is ignored.");
        return request;
    }
    // Stays set after the request ends, so a request object can be sent once only; a retry needs a
    // new one.
    request->sent_ = true;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    // The stall clock starts at sending, so a server that never answers also runs into the stall
    // limit.
    t->startedAt = t->lastReceivedAt = now_;
    if (!MultiOf(multi_)) {
        // It fails at the next Poll, as a request that found no server does.
        transfers_.push_back(std::move(t));
        return request;
    }
    const CurlLibrary& curl = *LoadedCurl();
    t->easy = curl.easyInit();
    CURL* e = t->easy;
    curl.easySetopt(e, CURLOPT_URL, request->url_.c_str());
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustedCertificates_.empty()) {
        // Curl takes its own copy, so a later TrustAlso may replace the string while this transfer
        // runs.
        curl_blob certificates{trustedCertificates_.data(), trustedCertificates_.size(), CURL_BLOB_COPY};
        curl.easySetopt(e, CURLOPT_CAINFO_BLOB, &certificates);
    }
    curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, request->followRedirects_ ? 1L : 0L);
    curl.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(e, CURLOPT_MAXREDIRS, 10L);
    curl.easySetopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl.easySetopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl.easySetopt(e, CURLOPT_WRITEDATA, t.get());
    curl.easySetopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl.easySetopt(e, CURLOPT_HEADERDATA, t.get());
    curl.easySetopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl.easySetopt(e, CURLOPT_XFERINFODATA, t.get());
    // The progress callback is called only when this is switched off.
    curl.easySetopt(e, CURLOPT_NOPROGRESS, 0L);
    if (request->method_ == "GET") {
        curl.easySetopt(e, CURLOPT_HTTPGET, 1L);
    } else if (request->method_ == "HEAD") {
        curl.easySetopt(e, CURLOPT_NOBODY, 1L);
    } else if (request->method_ == "POST") {
        // A plain POST, so that a followed redirect changes the method as HTTP says
        // instead of posting the body again wherever it points.
        curl.easySetopt(e, CURLOPT_POST, 1L);
    } else {
        // This changes only the verb; the POSTFIELDS option below is what makes curl send a body.
        curl.easySetopt(e, CURLOPT_CUSTOMREQUEST, request->method_.c_str());
    }
    if (request->method_ != "GET" && request->method_ != "HEAD") {
        // The explicit size lets the body hold zero bytes, at which curl would otherwise stop.
        // Curl does not copy the body: it has to stay unchanged until the transfer ends, and the
        // Transfer's shared pointer keeps the request alive that long.
        curl.easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body_.size()));
        curl.easySetopt(e, CURLOPT_POSTFIELDS, request->body_.data());
    }
    // No "Expect: 100-continue" round trip for bodies.
    t->headers = curl.slistAppend(t->headers, "Expect:");
    for (auto& [name, value] : request->requestHeaders_)
        t->headers = curl.slistAppend(t->headers, (name + ": " + value).c_str());
    curl.easySetopt(e, CURLOPT_HTTPHEADER, t->headers);

    curl.multiAddHandle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
    return request;
}

bool WebRequests::TrustAlso(const std::string& pemFile) {
    std::string extra, fault;
    // A file that cannot be read becomes empty text, which the overload below rejects and logs
    // like any other file without a certificate.
    if (!engine::ReadFileWithin(pemFile, kTrustedCertificatesCap, extra, fault)) extra.clear();
    return TrustAlso(pemFile, extra);
}

bool WebRequests::TrustAlso(const std::string& pemFile, const std::string& extra) {
    if (extra.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        Log::Error("Trusted certificates '" + pemFile + "' cannot be read as PEM certificates.");
        return false;
    }
    // The system's bundle, as libcurl would read it, comes first.
    const CurlLibrary* curl = LoadedCurl();
    // A handle made only to ask libcurl for the path of its default bundle.
    CURL* probe = curl ? curl->easyInit() : nullptr;
    char* systemPath = nullptr;
    std::string system;
    const bool found = probe && curl->easyGetinfo(probe, CURLINFO_CAINFO, &systemPath) == CURLE_OK && systemPath &&
                       ReadFile(systemPath, system);
    if (probe) curl->easyCleanup(probe);
    if (!found) {
        Log::Error("The system's certificates cannot be read; '" + pemFile + "' is not trusted.");
        return false;
    }
    // The blob set in Send takes the place of curl's default bundle, so the system's certificates
    // must be part of it. The line break keeps the two texts apart if the first lacks a final one.
    // Every failure above returns before this and leaves the earlier value in force.
    trustedCertificates_ = system + "\n" + extra;
    return true;
}

void WebRequests::Abort(const std::shared_ptr<WebRequest>& request) {
    for (auto& t : transfers_)
        if (t->request == request) {
            // Finish erases from the list being walked, so the loop must end here. A request that
            // is not in the list is ignored.
            Finish(*t, WebRequestResult::Aborted, "Request aborted");
            return;
        }
}

// The single way out of the list for a transfer that ends. It must still be in the list, as the
// search result is used untested. The error is taken by value because callers may build it from
// the transfer that is destroyed here.
void WebRequests::Finish(Transfer& transfer, WebRequestResult result, std::string error) {
    if (transfer.easy) LoadedCurl()->multiRemoveHandle(static_cast<CURLM*>(multi_), transfer.easy);
    auto request = transfer.request;
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t.get() == &transfer; });
    // The transfer leaves the list before the callback runs, so the callback sees a consistent
    // list and may call Send or Abort. It is destroyed on return, after its handle has left the
    // multi handle.
    std::unique_ptr<Transfer> owned = std::move(*it);
    transfers_.erase(it);
    request->result_ = result;
    request->error_ = std::move(error);
    if (request->completion_) {
        try {
            request->completion_(*request);
        } catch (const std::exception& e) {
            Log::Error(std::string("Web request callback failed: ") + e.what());
        }
    }
}

std::string WebRequests::FailureText(const Transfer& transfer, int code) {
    // A refusal comes first because curl knows it only as a write error; then curl's detailed
    // message, then the general text for the code.
    if (!transfer.refusal.empty()) return transfer.refusal;
    return transfer.errorBuffer[0] ? transfer.errorBuffer : LoadedCurl()->easyStrerror(static_cast<CURLcode>(code));
}

void WebRequests::PollTransfers(double now) {
    if (!multi_) {
        while (!transfers_.empty()) Finish(*transfers_.front(), WebRequestResult::ConnectionError, kNoCurlError);
        return;
    }
    const CurlLibrary& curl = *LoadedCurl();
    int running = 0;
    // Does what can be done without blocking; the Transfer callbacks run inside this call.
    curl.multiPerform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl.multiInfoRead(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
        if (it == transfers_.end()) continue;
        Transfer& t = **it;
        // Copied first, because the message does not outlive the removal of its handle in Finish.
        CURLcode code = msg->data.result;
        // CURLE_OK means that a reply arrived, whatever its status: a 404 is also a Success, and
        // the caller has to look at the status.
        if (code == CURLE_OK) {
            curl.easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.request->status_);
            t.request->downloaded_ = t.request->response_.size();
            Finish(t, WebRequestResult::Success, {});
        } else {
            t.request->response_.clear();
            Finish(t, code == CURLE_OPERATION_TIMEDOUT ? WebRequestResult::Timeout : WebRequestResult::ConnectionError,
                   FailureText(t, code));
        }
    }
    // Finish moves the next transfer into slot i, so the index advances only when nothing was
    // removed. The size is read anew each time since a callback may send more requests.
    for (size_t i = 0; i < transfers_.size();) {
        Transfer& t = *transfers_[i];
        if (std::exchange(t.received, false)) t.lastReceivedAt = now;
        const double stallLimit = t.request->stallTimeout_;
        // The overall limit is tested first and wins when both have passed. Started at 10 with a
        // timeout of 30, a request ends at the first poll at or after 40; with a stall limit of 5
        // and the last data noted at 32, it ends from 37 on. A stall limit of 0 turns that check
        // off.
        if (now - t.startedAt >= t.request->timeout_) {
            t.request->response_.clear();
            Finish(t, WebRequestResult::Timeout, "Request timeout");
        } else if (stallLimit > 0 && now - t.lastReceivedAt >= stallLimit) {
            t.request->response_.clear();
            Finish(t, WebRequestResult::Timeout, StalledText(stallLimit));
        } else {
            ++i;
        }
    }
}

// Returns early when a socket becomes active, but moves no data and runs no callback:
// PollTransfers has to follow. Without libcurl it sleeps the full time, so a waiting loop does not
// spin.
void WebRequests::WaitForActivity(int ms) {
    int events = 0;
    if (CURLM* multi = MultiOf(multi_))
        LoadedCurl()->multiPoll(multi, nullptr, 0, ms, &events);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Finish removes a transfer before its callback, so a callback does not find its own request
// counted.
std::size_t WebRequests::pendingCount() const { return transfers_.size(); }

}  // namespace engine
