#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/Log.h"

namespace engine {

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_shared<WebRequest>("GET", std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto r = std::make_shared<WebRequest>("POST", std::move(url));
    r->SetBody(std::move(body));
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const std::vector<FormSection>& sections) {
    // A boundary that occurs in no section.
    static unsigned long counter = 0;
    std::string boundary;
    auto clashes = [&] {
        for (auto& s : sections)
            if (s.data.find(boundary) != std::string::npos) return true;
        return false;
    };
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
    return downloadTotal_ ? static_cast<float>(downloaded_) / static_cast<float>(downloadTotal_) : 0;
}

float WebRequest::uploadProgress() const {
    if (isDone()) return 1;
    return uploadTotal_ ? static_cast<float>(uploaded_) / static_cast<float>(uploadTotal_) : 0;
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = responseHeaders_.find(name);
    return it == responseHeaders_.end() ? std::string() : it->second;
}

struct WebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    double startedAt = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& r = *static_cast<Transfer*>(self)->request;
        r.response_.append(data, size * count);
        return size * count;
    }

    // One header line of the reply; a new status line (after a redirect or
    // a 100 Continue) starts the header set again.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& r = *static_cast<Transfer*>(self)->request;
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            r.responseHeaders_.clear();
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            size_t first = value.find_first_not_of(" \t");
            value = first == std::string::npos ? std::string() : value.substr(first);
            r.responseHeaders_[line.substr(0, colon)] = value;
        }
        return size * count;
    }

    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
        auto& r = *static_cast<Transfer*>(self)->request;
        r.downloadTotal_ = static_cast<uint64_t>(dlTotal);
        r.downloaded_ = static_cast<uint64_t>(dlNow);
        r.uploadTotal_ = static_cast<uint64_t>(ulTotal);
        r.uploaded_ = static_cast<uint64_t>(ulNow);
        return 0;
    }
};

namespace {
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

WebRequests::WebRequests() {
    GlobalInit();
    multi_ = curl_multi_init();
}

WebRequests::~WebRequests() {
    for (auto& t : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> WebRequests::Send(std::shared_ptr<WebRequest> request) {
    if (!request) return request;
    if (request->sent_) {
        Log::Error("Web request to '" + request->url_ + "' was sent twice; the second send is ignored.");
        return request;
    }
    request->sent_ = true;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->startedAt = now_;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustedCertificates_.empty()) {
        curl_blob certificates{trustedCertificates_.data(), trustedCertificates_.size(), CURL_BLOB_COPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &certificates);
    }
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request->followRedirects_ ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (request->method_ == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (request->method_ == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (request->method_ == "POST") {
        // A plain POST, so that a followed redirect changes the method as HTTP says
        // instead of posting the body again wherever it points.
        curl_easy_setopt(e, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request->method_.c_str());
    }
    if (request->method_ != "GET" && request->method_ != "HEAD") {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body_.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request->body_.data());
    }
    // No "Expect: 100-continue" round trip for bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    for (auto& [name, value] : request->requestHeaders_)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
    return request;
}

namespace {
bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}
}  // namespace

bool WebRequests::TrustAlso(const std::string& pemFile) {
    std::string extra;
    if (!ReadWhole(pemFile, extra) || extra.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        Log::Error("Trusted certificates '" + pemFile + "' cannot be read as PEM certificates.");
        return false;
    }
    // The system's bundle, as libcurl would read it, comes first.
    CURL* probe = curl_easy_init();
    char* systemPath = nullptr;
    std::string system;
    const bool found = probe && curl_easy_getinfo(probe, CURLINFO_CAINFO, &systemPath) == CURLE_OK && systemPath &&
                       ReadWhole(systemPath, system);
    if (probe) curl_easy_cleanup(probe);
    if (!found) {
        Log::Error("The system's certificates cannot be read; '" + pemFile + "' is not trusted.");
        return false;
    }
    trustedCertificates_ = system + "\n" + extra;
    return true;
}

void WebRequests::Abort(const std::shared_ptr<WebRequest>& request) {
    for (auto& t : transfers_)
        if (t->request == request) {
            Finish(*t, WebRequestResult::Aborted, "Request aborted");
            return;
        }
}

void WebRequests::Finish(Transfer& transfer, WebRequestResult result, std::string error) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    auto request = transfer.request;
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t.get() == &transfer; });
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

void WebRequests::Poll(double now) {
    now_ = now;
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
        if (it == transfers_.end()) continue;
        Transfer& t = **it;
        CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.request->status_);
            t.request->downloaded_ = t.request->response_.size();
            Finish(t, WebRequestResult::Success, {});
        } else {
            std::string text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            Finish(t, code == CURLE_OPERATION_TIMEDOUT ? WebRequestResult::Timeout : WebRequestResult::ConnectionError,
                   text);
        }
    }
    for (size_t i = 0; i < transfers_.size();) {
        Transfer& t = *transfers_[i];
        if (t.request->timeout_ > 0 && now - t.startedAt >= t.request->timeout_)
            Finish(t, WebRequestResult::Timeout, "Request timeout");
        else
            ++i;
    }
}

void WebRequests::WaitForActivity(int ms) {
    int events = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &events);
}

std::size_t WebRequests::pendingCount() const { return transfers_.size(); }

}  // namespace engine
