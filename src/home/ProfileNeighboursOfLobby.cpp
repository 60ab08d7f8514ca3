/*
 * Opens the emoticon choice and the placement setting for the profile page, each through
 * OpenOnTop, and hands the caller's callback to the opened popup.
 */
#include "home/ProfileNeighboursOfLobby.h"

#include "cards/placement/PlacementUnitSettingPopup.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "social/emoticons/EmoticonSelectPopup.h"

namespace krov {

namespace {
// The registered popup of that number opened on top, or none.
template <class Popup>
Popup* OpenOnTop(UIPopupNo no) {
    // Gives null when no popup has that number or it is of another type; the callers then drop
    // their callback, so it is not called.
    auto* popup = dynamic_cast<Popup*>(PopupBase::FindPopup(no));
    if (popup) popup->OpenSeparatePopup();
    return popup;
}
}  // namespace

void ProfileNeighboursOfLobby::OpenEmoticonChoice(std::function<void()> endAction) {
    if (auto* popup = OpenOnTop<EmoticonSelectPopup>(UIPopupNo::kEmoticonSelectPopup))
        popup->SetEmoticonSettingEndAction(std::move(endAction));
}

void ProfileNeighboursOfLobby::OpenPlacementSetting(std::function<void()> onSaved) {
    if (auto* popup = OpenOnTop<PlacementUnitSettingPopup>(UIPopupNo::kPlacementUnitSettingPopup))
        popup->SetOnCardUniqueDataUpdated(std::move(onSaved));
}

}  // namespace krov
