/*
 * Shows the offerwall and holds two callbacks until the service reports back. Init sends the user
 * number, asks for the default placement's content and adds one listener, through which the
 * service's answers reach the private handlers. Those handlers keep _isAbleTapjoy current. The
 * init callback waits for a request that succeeds with content; the reward callback waits until
 * the wall is closed and the user's wealth has been requested again. StartPlacement shows only
 * placements that CreatePlacement has already filed.
 */
#include "framework/TapjoyHelper.h"

#include "framework/Debug.h"
#include "framework/PlatformGameHooks.h"
#include "platform/OfferwallService.h"

namespace krov {

using platform::OfferwallService;

void TapjoyHelper::Init(std::function<void()> initCallback) {
    OfferwallService::Current().SetUserId(std::to_string(PlatformGame::UserNo()));
    CreatePlacement(DEFAULT_PLACEMENT_NAME);
    _initCallback = std::move(initCallback);
    // A repeated Init has by now renewed the request and replaced the waiting callback; a second
    // listener would run each handler twice.
    if (_isInitialize) return;
    // The service outlives this object; its notifications reach it only while it lives.
    engine::Ref<TapjoyHelper> self(this);
    auto forward = [self](void (TapjoyHelper::*handler)(const std::string&)) {
        return [self, handler](const std::string& placement) {
            if (self) (self.get()->*handler)(placement);
        };
    };
    // The handlers are matched by position: success, failure, ready, dismiss. Three share one
    // signature, so swapping them would still compile.
    OfferwallService::Current().AddListener({
        forward(&TapjoyHelper::OnRequestSuccess),
        [self](const std::string& placement, const std::string& error) {
            if (self) self->OnRequestFailure(placement, error);
        },
        forward(&TapjoyHelper::OnContentReady),
        forward(&TapjoyHelper::OnContentDismiss),
    });
    _isInitialize = true;
}

// Creates the placement once per key, but requests its content on every call; a repeated key
// reuses the stored entry.
void TapjoyHelper::CreatePlacement(const std::string& placementKey) {
    auto it = _placementDict.find(placementKey);
    if (it == _placementDict.end())
        it = _placementDict.emplace(placementKey, OfferwallService::Current().CreatePlacement(placementKey)).first;
    OfferwallService::Current().RequestContent(it->second.name);
}

// An unknown key returns before the callback is stored, so a reward already waiting is not
// overwritten.
void TapjoyHelper::StartPlacement(std::function<void()> rewardCallback, const std::string& placementKey) {
    auto it = _placementDict.find(placementKey);
    if (it == _placementDict.end()) return;
    _rewardCallback = std::move(rewardCallback);
    OfferwallService::Current().ShowContent(it->second.name);
}

// A request can succeed without any content to show. The flag is then cleared and the init
// callback keeps waiting for a later success.
void TapjoyHelper::OnRequestSuccess(const std::string& placement) {
    if (!OfferwallService::Current().IsContentAvailable(placement)) {
        Debug::Log("[TapjoyPlacement] OnRequestSuccess: But disabled contents. " + placement);
        _isAbleTapjoy = false;
        return;
    }
    Debug::Log("[TapjoyPlacement] OnRequestSuccess Available : " + placement);
    _isAbleTapjoy = true;
    // The member is emptied before the call, so the callback runs once and may itself call Init
    // with a new one.
    if (auto callback = std::exchange(_initCallback, nullptr)) callback();
}

void TapjoyHelper::OnRequestFailure(const std::string& placement, const std::string& error) {
    Debug::Log("[TapjoyPlacement] OnRequestFailure: " + placement + " " + error);
    _isAbleTapjoy = false;
}

void TapjoyHelper::OnContentReady(const std::string& placement) {
    Debug::Log("[TapjoyPlacement] OnContentReady: " + placement + " index 0");
    _isAbleTapjoy = true;
}

void TapjoyHelper::OnContentDismiss(const std::string& placement) {
    Debug::Log("[TapjoyPlacement] OnContentDismiss: " + placement);
    // Asks for the default placement again whichever one was closed, so that content can be ready
    // for the next showing.
    CreatePlacement(DEFAULT_PLACEMENT_NAME);
    engine::Ref<TapjoyHelper> self(this);
    PlatformGame::RequestUserWealthInfo([self] {
        if (!self) return;
        // Taken when the wealth reply arrives, not at the dismissal, and emptied first so that a
        // second reply pays nothing twice.
        if (auto reward = std::exchange(self->_rewardCallback, nullptr)) reward();
    });
}

}  // namespace krov
