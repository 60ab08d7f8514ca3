#pragma once

#include "framework/NetHandlerComponent.h"
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "wire/http/HTTPRequest.h"

namespace engine {
class WebRequest;
}

namespace krov {

class HTTPResponse;

// A handler of one HTTP server: posts one JSON body at a time to the
// server's address plus the request's path, blocks input while it waits,
// and hands a parsed reply to the caller. A failure opens a popup (retry,
// back to login, or the server's error text) and the caller is not called
// back; a request made while another waits is dropped.
class HTTPHandlerBase : public NetHandlerComponent {
public:
    using Param = std::vector<std::any>;
    using CallbackOnComplete = std::function<void(const HTTPResponse& res, const Param& param)>;
    // For a caller that holds something until its request ends: it hears
    // that the request ended without a reply (dropped, refused, unreadable
    // or given up), as nothing else would release it.
    using CallbackOnFailure = std::function<void()>;

    static constexpr int32_t HTTP_BLOCK_KEY = 8819;
    static constexpr float MAX_WAIT_TIME = 15;
    static constexpr float MAX_WAIT_TIME_RETRY = 15;

    // The web request when one was started; none when the handler is busy
    // (the request is dropped) or offline (the request waits for the
    // player's retry). `callbackMethod` names the delegate in the log, as a
    // std::function carries no name of its own.
    std::shared_ptr<engine::WebRequest> SendRequest(HTTPRequest req, CallbackOnComplete callbackOnComplete,
                                                    Param param = {}, std::string callbackMethod = {},
                                                    CallbackOnFailure callbackOnFailure = {});
    bool isWaitingForResponse() const { return _isWaitingForResponse; }

    void RetryCurrentRequest();
    void RetryCurrentRequestCancel();
    void ChangeToLoginScene();
    void ResetCurrentRequestInfo();
    // The popup of a reply the client cannot read; its OK leads back to the login.
    void TellUnreadableReply();

protected:
    void Awake() override { OnInitialize(); }
    virtual void OnInitialize() = 0;
    virtual std::string GetServerUrl() = 0;
    virtual engine::Routine WaitForRequest(std::shared_ptr<engine::WebRequest> request,
                                           CallbackOnComplete callbackOnComplete, bool isRetry, Param param);
    virtual void ProcessResponse(const HTTPResponse& res, const CallbackOnComplete& callbackOnComplete,
                                 const Param& param);

    bool _useEncrypted = false;
    bool _useCompression = true;

private:
    std::shared_ptr<engine::WebRequest> Send(HTTPRequest req, CallbackOnComplete callbackOnComplete, Param param,
                                             std::string callbackMethod, CallbackOnFailure callbackOnFailure,
                                             bool isResend);
    // Ends the current request without a reply; a caller that asked to hear so does.
    void EndWithoutReply();
    void OnReply(engine::WebRequest& request, const CallbackOnComplete& callbackOnComplete, const Param& param);
    void OnErrorReply(const std::string& error, const std::string& bodyText, const std::string& url);
    void OpenErrorCodePopup(int code, const std::string& serverText);
    void OpenUnreadableReplyPopup(const std::string& url, const std::string& reason);
    void OpenRetryPopup();
    void OpenNoNetworkPopup();
    static void SetBlocker(bool raise);
    // The text for the log, without any login key it carries, its start only when it is long.
    std::string ForLog(std::string_view text) const;

    bool _isWaitingForResponse = false;
    std::optional<HTTPRequest> _currentRequest;
    Param _currentRequestParameter;
    CallbackOnComplete _currentCompletCallback;
    std::string _currentCallbackMethod;
    CallbackOnFailure _currentFailureCallback;
};

}  // namespace krov
