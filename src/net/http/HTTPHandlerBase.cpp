/*
 * Posts one game request at a time and carries it to its end: a reply handed to the caller, an
 * error popup, or a retry. Send keeps the request and its callbacks in the _current fields and
 * raises _isWaitingForResponse; the WaitForRequest routine polls until the request is done, and
 * OnReply sorts the result. A good reply clears those fields before the caller hears it, and a
 * refused or unreadable one goes through EndWithoutReply. A timeout, a failed connection or a
 * missing network keeps them, so that a popup can send the same request again.
 */
#include "net/http/HTTPHandlerBase.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Network.h"
#include "engine/Routine.h"
#include "engine/web/WebRequest.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVConfigHandler.h"
#include "framework/Utf8.h"
#include "framework/SceneChanger.h"
#include "framework/UpperServices.h"
#include "framework/enums/EventBlockType.h"
#include "net/http/AES.h"
#include "net/http/GzipText.h"
#include "net/http/LoginKeyMask.h"
#include "state/StorageUser.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableErrors.h"
#include "wire/http/HTTPResponse.h"

namespace krov {
namespace {

using PopupType = GlobalMessagePopup::PopupType;
using Code = MainServerErrorCode;

std::string UI(int no) { return UpperServices::UIString(no); }

bool IsReporterOn() { return QVConfigHandler::instance().IsReporterOn(); }

// A reply may be megabytes; a log line shows its start and tells its length.
constexpr size_t kMaxLoggedBytes = 4096;

std::string Abridged(std::string text) { return utf8::Abridged(std::move(text), kMaxLoggedBytes); }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The engine reports transport failures only; a non-success status is an
// error of its own here, as the error flow reads the server's reply.
std::string ErrorTextOf(const engine::WebRequest& request) {
    if (!request.error().empty()) return request.error();
    const long status = request.responseCode();
    // As Send turns redirects off, a 302 counts as a failure too and gives "HTTP/1.1 302 Error"; a
    // 204 falls through to the empty text that means no error.
    if (status < 200 || status >= 300) return "HTTP/1.1 " + std::to_string(status) + " Error";
    return {};
}

bool AnyHeaderIsGzip(const engine::HeaderMap& headers) {
    return std::any_of(headers.begin(), headers.end(), [](const auto& h) { return h.second == "gzip"; });
}

bool NamesAFailedConnection(const std::string& error) {
    // The needles are written in lower case to match this; one with a capital would never be
    // found.
    const std::string lower = Lower(error);
    for (const char* needle : {"couldn't connect to host", "enetunreach", "unknownhostexception"})
        if (lower.find(needle) != std::string::npos) return true;
    return false;
}

template <class... Codes>
bool IsOneOf(int code, Codes... codes) {
    return ((code == static_cast<int>(codes)) || ...);
}

}  // namespace

std::shared_ptr<engine::WebRequest> HTTPHandlerBase::SendRequest(HTTPRequest req,
                                                                 CallbackOnComplete callbackOnComplete, Param param,
                                                                 std::string callbackMethod,
                                                                 CallbackOnFailure callbackOnFailure) {
    // A request still stored selects the retry time limit, none the normal one. The popups' retry
    // does not pass through here and states true itself.
    const bool isResend = _currentRequest.has_value();
    return Send(std::move(req), std::move(callbackOnComplete), std::move(param), std::move(callbackMethod),
                std::move(callbackOnFailure), isResend);
}

std::shared_ptr<engine::WebRequest> HTTPHandlerBase::Send(HTTPRequest req, CallbackOnComplete callbackOnComplete,
                                                          Param param, std::string callbackMethod,
                                                          CallbackOnFailure callbackOnFailure, bool isResend) {
    // The flag also stays up while a retry or no-network popup is open, so a request made then is
    // turned away as well. The failure callback run here is the new caller's; the held request and
    // its callbacks are not touched.
    if (_isWaitingForResponse) {
        if (IsReporterOn())
            Debug::LogError("[HTTPHandlerBase] Already requesting for=" + _currentCallbackMethod +
                            " RequestCallback failed!=" + callbackMethod);
        // Its blocker would otherwise stay up for a reply that never comes.
        if (callbackOnFailure) callbackOnFailure();
        return nullptr;
    }
    req.EncodeStr("GameVersion", engine::Engine::Current().appVersion());
    _currentRequest.emplace(std::move(req));
    _currentRequestParameter = std::move(param);
    _currentCompletCallback = std::move(callbackOnComplete);
    _currentCallbackMethod = std::move(callbackMethod);
    _currentFailureCallback = std::move(callbackOnFailure);
    _isWaitingForResponse = true;

    // Tested only after the fields are filled, because the popup's button resends from them. The
    // failure callback is not run, as the request is still held and has not ended.
    if (!engine::Network::IsReachable()) {
        OpenNoNetworkPopup();
        return nullptr;
    }
    std::string body = _currentRequest->ToJsonText();
    // Only the local body is encrypted. _currentRequest keeps its plain members, which a retry
    // serialises again and ForLog reads for its mask.
    if (_useEncrypted) body = AES::AESEncrypt128(body);
    auto request = engine::WebRequest::Post(GetServerUrl() + _currentRequest->Type(), std::move(body),
                                            "application/json");
    // The body may carry the login key: it goes to the configured server or nowhere.
    request->SetFollowRedirects(false);
    // A plain reply is bounded as an inflated one is.
    request->SetMaxBodyBytes(kMaxGunzipBytes);
    request->SetRequestHeader("Content-type", "application/json");
    if (_useCompression) request->SetRequestHeader("accept-encoding", "gzip");
    engine::Engine::Current().web().Send(request);
    SetBlocker(true);
    // The routine gets its own copies of the callback and parameter, since OnReply clears the
    // stored ones before the callback runs.
    StartRoutine(WaitForRequest(request, _currentCompletCallback, isResend, _currentRequestParameter),
                 "WaitForRequest");
    return request;
}

engine::Routine HTTPHandlerBase::WaitForRequest(std::shared_ptr<engine::WebRequest> request,
                                                CallbackOnComplete callbackOnComplete, bool isRetry, Param param) {
    float remaining = isRetry ? MAX_WAIT_TIME_RETRY : MAX_WAIT_TIME;
    while (!request->isDone()) {
        // The limit is spent in frame times, so it counts down only while this routine is being
        // resumed.
        remaining -= engine::Time::deltaTime();
        if (remaining < 0) {
            // The request is left to finish unread (its own time limit ends it);
            // a retry makes a new one. The popup is drawn over the blocker, which
            // stays raised so that nothing beneath starts while the request is held.
            Debug::LogError("[HTTPHandlerBase] WaitForRequest, Wait time out= " + request->url());
            OpenRetryPopup();
            co_return;
        }
        co_await engine::NextFrame();
    }
    // Even a request that is done at the first test waits this one frame, so the caller's callback
    // cannot run inside the Send that started the routine.
    co_await engine::NextFrame();
    OnReply(*request, callbackOnComplete, param);
}

void HTTPHandlerBase::OnReply(engine::WebRequest& request, const CallbackOnComplete& callbackOnComplete,
                              const Param& param) {
    const std::string error = ErrorTextOf(request);
    const std::string& bodyText = request.responseBody();
    const std::string url = request.url();
    // Lowered before the result is handled: a callback may send the next request, which raises the
    // blocker again, and lowering it afterwards would take that one away.
    SetBlocker(false);
    if (!error.empty()) {
        OnErrorReply(error, bodyText, url);
        return;
    }
    // Inflating comes before decrypting. A body that does not inflate leaves text empty, skips the
    // decryption and ends as an unreadable reply; without a gzip header the body is taken as it
    // came.
    std::optional<std::string> text = AnyHeaderIsGzip(request.responseHeaders()) ? GunzipText(bodyText) : bodyText;
    if (text && _useEncrypted) text = AES::AESDecrypt128(*text);
    if (!text) {
        OpenUnreadableReplyPopup(url, "the reply could not be decoded");
        return;
    }
    std::optional<HTTPResponse> res;
    try {
        res = HTTPResponse::Parse(*text);
    } catch (const HTTPDecodeError& e) {
        OpenUnreadableReplyPopup(url, e.what());
        return;
    }
    // Logged before the reset, because ForLog takes what it masks partly from the current request.
    if (IsReporterOn()) Debug::Log(ForLog(*text));
    // Has to precede the callback. With the waiting flag still up, Send would refuse a request
    // made from it, and a reset afterwards would wipe the fields of that new request.
    ResetCurrentRequestInfo();
    ProcessResponse(*res, callbackOnComplete, param);
}

void HTTPHandlerBase::OnErrorReply(const std::string& error, const std::string& bodyText, const std::string& url) {
    Debug::LogError(ForLog(error));
    if (IsReporterOn()) Debug::LogWarning("[HTTPHandlerBase] Error text= " + ForLog(bodyText));
    // An empty body has no error code to read, so it is treated like a lost connection: the
    // request stays held and the player may send it again.
    if (NamesAFailedConnection(error) || bodyText.empty()) {
        OpenRetryPopup();
        return;
    }
    int code = 0;
    std::string serverText;
    try {
        const nlohmann::json body = nlohmann::json::parse(bodyText);
        // A body that is no object, or has no "code", leaves code at 0 for the table lookup to
        // judge. A code sent as text, such as "12", throws in get<int> and ends as an unreadable
        // reply.
        if (const auto it = body.find("code"); body.is_object() && it != body.end()) code = it->get<int>();
        serverText = TableMainServerError::GetMessage(code);
    } catch (const std::exception& e) {
        OpenUnreadableReplyPopup(url, e.what());
        return;
    }
    // A code the error table lacks (logged by the lookup) is no error the client knows.
    if (!TableMainServerError::GetData(code)) {
        OpenUnreadableReplyPopup(url, TableKeyError(code).what());
        return;
    }
    OpenErrorCodePopup(code, serverText);
    Debug::LogError("[HTTPHandlerBase] WaitForRequest, errorCode= " + std::to_string(code));
    // From here the request is gone, so the buttons of an error code popup, unlike those of the
    // retry popup, cannot send it again.
    EndWithoutReply();
}

void HTTPHandlerBase::OpenErrorCodePopup(int code, const std::string& serverText) {
    auto& popups = GlobalMessagePopup::instance();
    // Runs when the button is pressed, long after this call has returned, so the handler must
    // still exist then.
    auto backToLogin = [this] { ChangeToLoginScene(); };
    if (IsOneOf(code, Code::UnknownError, Code::ServerInternalError, Code::KeyExpired, Code::ContentsOff,
                Code::DuplicateLogin)) {
        popups.OpenPopup(PopupType::Yes, UI(405), serverText, UI(311), backToLogin);
    } else if (IsOneOf(code, Code::NickHasProhibitedWord, Code::NotSetNickYet, Code::NicknameRequired,
                       Code::NicknameTooLong)) {
        popups.OpenDescriptionPopup(PopupType::Yes, UI(404), serverText, UI(1057), UI(311), backToLogin);
    } else if (IsOneOf(code, Code::HashKeyRequired, Code::DifferentHashKey, Code::ServerInMaintenanceMode,
                       Code::GoogleAuthCodeRequired, Code::GoogleAuthFailed, Code::AppleGameCenterIDRequired,
                       Code::AppleGameCenterAuthFailed, Code::IsntGuestUser, Code::AlreadyCompletedTutorial)) {
        popups.OpenPopup(PopupType::Yes, UI(404), serverText, UI(311), backToLogin);
    } else if (code == static_cast<int>(Code::DifferentCardTableNo)) {
        popups.OpenPopup(PopupType::Yes, UI(405), UI(651), UI(652), [] {
            // Looked up at the press rather than when the popup opens, as the player may be on
            // another view by then. Only an open shop view that is also a ContentsRefreshView is
            // refreshed; otherwise the button just closes the popup.
            ContentsUIBase* view = ContentsUIBase::currentView();
            if (view && view->viewNo() == UIViewNo::kShopView)
                if (auto* shop = dynamic_cast<ContentsRefreshView*>(view)) shop->RefreshView();
        });
    } else if (code == static_cast<int>(Code::TimeToRefresh)) {
        popups.OpenPopup(PopupType::Yes, UI(405), serverText, UI(1011), backToLogin);
    } else if (code == static_cast<int>(Code::InvalidBattleType)) {
        popups.OpenPopup(PopupType::Yes, UI(405), serverText, UI(311), [] {
            BattleRuleDataManager::instance().RequestBattleRuleData(nullptr);
        });
    } else {
        // A known code without a branch of its own lands here. The button has no action, so the
        // player stays in the current scene.
        popups.OpenPopup(PopupType::Yes, UI(405), serverText, UI(311));
    }
}

// Shows the popup and leaves the request fields alone, so it can also be called from a reply
// handler, when OnReply has already cleared them.
void HTTPHandlerBase::TellUnreadableReply() {
    GlobalMessagePopup::instance().OpenPopup(PopupType::Yes, UI(405), UI(470), UI(311),
                                             [this] { ChangeToLoginScene(); });
}

void HTTPHandlerBase::OpenUnreadableReplyPopup(const std::string& url, const std::string& reason) {
    TellUnreadableReply();
    // A parse error quotes the text it stopped at.
    Debug::LogError("[HTTPHandlerBase] WaitForRequest, URL= " + url + ", Json Parse Error= " + ForLog(reason));
    // Comes after the log line, which still needs the current request for its mask.
    EndWithoutReply();
}

// Does not end the request: the first button sends it again, and the second drops it on the way to
// login, where its failure callback runs.
void HTTPHandlerBase::OpenRetryPopup() {
    GlobalMessagePopup::instance().OpenPopup(PopupType::YesNo, UI(405), UI(735), UI(311),
                                             [this] { RetryCurrentRequest(); }, UI(312),
                                             [this] { ChangeToLoginScene(); });
}

// Has a single button, so with the network still away each press leads through Send back to this
// popup.
void HTTPHandlerBase::OpenNoNetworkPopup() {
    GlobalMessagePopup::instance().OpenPopup(PopupType::Yes, UI(405), UI(734), UI(311),
                                             [this] { RetryCurrentRequest(); });
}

std::string HTTPHandlerBase::ForLog(std::string_view text) const {
    LoginKeyMask mask;
    mask.Learn(StorageUser::instance().key());
    // Once the fields are reset only the user's stored key is learned, which is why the callers
    // here log before they end the request.
    if (_currentRequest) {
        for (const std::string& member : _currentRequest->HiddenMembers()) mask.HideMember(member);
        mask.LearnFrom(_currentRequest->ToJsonText());
    }
    // Masked first and shortened second: a cut through the middle of a key would leave a piece
    // that no longer matches what the mask learned.
    return Abridged(mask.Mask(text));
}

void HTTPHandlerBase::ProcessResponse(const HTTPResponse& res, const CallbackOnComplete& callbackOnComplete,
                                      const Param& param) {
    if (callbackOnComplete) callbackOnComplete(res, param);
}

void HTTPHandlerBase::RetryCurrentRequest() {
    if (!_currentRequest) {
        Debug::LogError("[HTTPHandlerBase] RetryCurrentRequest, _currentRequest is null");
        RetryCurrentRequestCancel();
        return;
    }
    // Without this Send would take the retry for a second request and refuse it.
    _isWaitingForResponse = false;
    SetBlocker(false);
    // Send writes to the very fields it is fed from here, so the request is moved out first and
    // the callbacks and parameter are passed as values, not as references to what gets
    // overwritten.
    HTTPRequest request = std::move(*_currentRequest);
    Send(std::move(request), _currentCompletCallback, _currentRequestParameter, _currentCallbackMethod,
         _currentFailureCallback, true);
}

void HTTPHandlerBase::RetryCurrentRequestCancel() {
    EndWithoutReply();
    SetBlocker(false);
}

void HTTPHandlerBase::ChangeToLoginScene() {
    // First, so that a caller still waiting lets go of what it holds before the views are closed
    // and the scene changes.
    RetryCurrentRequestCancel();
    BackButton::CloseAllOpenView();
    SceneChanger::ChangeScene(SceneList::Login, true);
}

void HTTPHandlerBase::ResetCurrentRequestInfo() {
    _isWaitingForResponse = false;
    _currentRequest.reset();
    _currentRequestParameter.clear();
    _currentCompletCallback = nullptr;
    _currentCallbackMethod.clear();
    _currentFailureCallback = nullptr;
}

void HTTPHandlerBase::EndWithoutReply() {
    // Taken first: the callback may send the next request.
    CallbackOnFailure onFailure = std::move(_currentFailureCallback);
    // Clears the stored callback too, so a second ending, such as leaving for login from the popup
    // of a refused request, finds none and the callback does not run twice.
    ResetCurrentRequestInfo();
    if (onFailure) onFailure();
}

void HTTPHandlerBase::SetBlocker(bool raise) {
    // Raising and lowering use the same key, so both act on this handler's own block; without a
    // blocker instance the call does nothing.
    if (auto* blocker = GlobalUIEventBlocker::instance())
        blocker->SetBlocker(raise, raise ? EventBlockType::PoorNetwork : EventBlockType::None, HTTP_BLOCK_KEY);
}

}  // namespace krov
