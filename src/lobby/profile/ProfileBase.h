#pragma once

#include <functional>
#include <memory>

#include "engine/Object.h"

namespace krov {

class ProfileData;

// One page of the profile popup; one page is shown at a time across all pages.
class ProfileBase : public engine::Component {
public:
    static ProfileBase* currentProfile();

    // Initialises on the first opening, closes the page shown, then shows this one with the data.
    virtual void OpenProfile(std::shared_ptr<ProfileData> data);
    // Runs the close action, then hides the page; it stays the current page
    // until another opens, and that opening closes it again.
    virtual void CloseProfile();
    // Asks the popup to close; false keeps the opener's close-after callback from running.
    void ClosePopup(bool isCloseAfterActionInvoke);
    void SetCloseAction(std::function<void()> action) { _closeAction = std::move(action); }
    void SetClosePopupAction(std::function<void(bool)> action) { _closePopupAction = std::move(action); }

    const std::shared_ptr<ProfileData>& profileData() const { return _profileData; }
    void SetProfileData(std::shared_ptr<ProfileData> data) { _profileData = std::move(data); }

protected:
    virtual void Initialize() = 0;
    virtual void RefreshUI() = 0;

private:
    std::shared_ptr<ProfileData> _profileData;
    std::function<void()> _closeAction;
    std::function<void(bool)> _closePopupAction;
    bool _isInitialize = false;
};

}  // namespace krov
