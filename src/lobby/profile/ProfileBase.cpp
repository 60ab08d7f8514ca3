/*
 * Keeps one profile page current at a time: opening a page closes the current one, then activates
 * the new page, records it and refreshes it from its data.
 */
#include "lobby/profile/ProfileBase.h"

#include "framework/EngineBinding.h"

namespace krov {

namespace {
engine::Ref<ProfileBase>& Current() {
    static EngineBinding binding;
    static engine::Ref<ProfileBase> current;
    if (binding.Rebind()) current.reset();
    return current;
}
}  // namespace

ProfileBase* ProfileBase::currentProfile() { return Current().get(); }

void ProfileBase::OpenProfile(std::shared_ptr<ProfileData> data) {
    if (!_isInitialize) {
        _isInitialize = true;
        Initialize();
    }
    // Reopening the current page closes it first as well, so its close action runs before it shows
    // again.
    if (ProfileBase* shown = Current().get()) shown->CloseProfile();
    gameObject().SetActive(true);
    Current() = this;
    _profileData = std::move(data);
    RefreshUI();
}

void ProfileBase::CloseProfile() {
    if (_closeAction) _closeAction();
    gameObject().SetActive(false);
}

void ProfileBase::ClosePopup(bool isCloseAfterActionInvoke) {
    if (_closePopupAction) _closePopupAction(isCloseAfterActionInvoke);
}

}  // namespace krov
