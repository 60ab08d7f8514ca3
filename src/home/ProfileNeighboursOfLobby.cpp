#include "home/ProfileNeighboursOfLobby.h"

#include <string>

#include "cards/placement/PlacementUnitSettingPopup.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "social/emoticons/EmoticonSelectPopup.h"

namespace krov {

namespace {
// The registered popup of that number opened on top, or none (logged).
template <class Popup>
Popup* OpenOnTop(UIPopupNo no, const char* caller) {
    auto* popup = dynamic_cast<Popup*>(PopupBase::FindPopup(no));
    if (!popup) {
        Debug::LogError(std::string("[ProfilePopup] ") + caller + ", the popup is not registered.");
        return nullptr;
    }
    popup->OpenSeparatePopup();
    return popup;
}
}  // namespace

void ProfileNeighboursOfLobby::OpenEmoticonChoice(std::function<void()> endAction) {
    if (auto* popup = OpenOnTop<EmoticonSelectPopup>(UIPopupNo::kEmoticonSelectPopup, "OpenEmoticonPopup"))
        popup->SetEmoticonSettingEndAction(std::move(endAction));
}

void ProfileNeighboursOfLobby::OpenPlacementSetting(std::function<void()> onSaved) {
    if (auto* popup = OpenOnTop<PlacementUnitSettingPopup>(UIPopupNo::kPlacementUnitSettingPopup, "OpenPlacementUnitSettingPopup"))
        popup->SetOnCardUniqueDataUpdated(std::move(onSaved));
}

}  // namespace krov
