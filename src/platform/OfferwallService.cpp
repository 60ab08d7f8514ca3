/*
 * Logs the placements created, requested and shown, and passes notifications to the registered
 * listeners. With a delay set by AnswerBy, requests and shows schedule their own notification
 * through CallAfterRealSeconds; without one, the Notify methods have to be called from outside.
 * The delay is read when the request or show is made, so AnswerBy has to come first. Availability
 * is a separate set that does not affect these answers.
 */
#include "platform/OfferwallService.h"

#include "platform/PerEngine.h"
#include "platform/RealTimeCall.h"

namespace platform {

OfferwallService& OfferwallService::Current() { return CurrentForEngine<OfferwallService>(); }

void OfferwallService::SetUserId(std::string userId) { userId_ = std::move(userId); }

void OfferwallService::AddListener(OfferwallListener listener) { listeners_.push_back(std::move(listener)); }

OfferwallPlacement OfferwallService::CreatePlacement(const std::string& name) {
    created_.push_back(name);
    return {name};
}

void OfferwallService::RequestContent(const std::string& placement) {
    requests_.push_back(placement);
    // Tests whether a delay is set, not its size, so a delay of 0 also answers. The notification
    // comes from a frame hook, not from within this call.
    if (dismissSeconds_) CallAfterRealSeconds(0, [this, placement] { NotifyRequestSuccess(placement); });
}

void OfferwallService::ShowContent(const std::string& placement) {
    shown_.push_back(placement);
    if (dismissSeconds_) CallAfterRealSeconds(*dismissSeconds_, [this, placement] { NotifyContentDismiss(placement); });
}

void OfferwallService::AnswerBy(float dismissSeconds) { dismissSeconds_ = dismissSeconds; }

void OfferwallService::SetContentAvailable(const std::string& placement, bool available) {
    if (available)
        available_.insert(placement);
    else
        available_.erase(placement);
}

template <class Member, class... Args>
void OfferwallService::Notify(Member member, const Args&... args) {
    // A copy, so that a listener may add listeners.
    auto listeners = listeners_;
    // Listeners added during the loop first hear the next notification; callbacks left empty are
    // skipped.
    for (auto& listener : listeners)
        if (listener.*member) (listener.*member)(args...);
}

void OfferwallService::NotifyRequestSuccess(const std::string& placement) {
    Notify(&OfferwallListener::onRequestSuccess, placement);
}
void OfferwallService::NotifyRequestFailure(const std::string& placement, const std::string& error) {
    Notify(&OfferwallListener::onRequestFailure, placement, error);
}
void OfferwallService::NotifyContentReady(const std::string& placement) {
    Notify(&OfferwallListener::onContentReady, placement);
}
void OfferwallService::NotifyContentDismiss(const std::string& placement) {
    Notify(&OfferwallListener::onContentDismiss, placement);
}

}  // namespace platform
