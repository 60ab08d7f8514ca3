/*
 * Reads small facts for the lobby from the stores and opens popups by number. Both opening methods
 * look the popup up in the PopupBase registry first, so a popup that is not registered ends in an
 * error log and not in a null access.
 */
#include "lobby/LobbyLinks.h"

#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/TutorialState.h"
#include "framework/enums/SocialEnums.h"
#include "lobby/LobbyTexts.h"
#include "lobby/login/ChangeNamePopup.h"
#include "rules/Feedback.h"
#include "state/StorageUser.h"
#include "state/KingdomData.h"
#include "state/UserData.h"

namespace krov {

int LobbyLinks::TutorialTableNo() { return TutorialState::NormalStep(); }

void LobbyLinks::OpenLaterNickNameChange() {
    constexpr int kNickNameTutorialNo = 950;
    constexpr int kNickNameRefusedTextNo = 982;
    // The test is strict: at step 950 the refusal toast still appears, and from 951 on the popup
    // opens.
    if (TutorialTableNo() > kNickNameTutorialNo) {
        // The cast gives null for a missing popup and for one of another type, so both cases reach
        // the error log.
        if (auto* popup = dynamic_cast<ChangeNamePopup*>(PopupBase::FindPopup(UIPopupNo::kChangeNamePopup)))
            popup->SetDataWithOpenPopup(false, true, false, false);
        else
            Debug::LogError("[LobbyLinks] OpenLaterNickNameChange, the change-name popup is not registered.");
        return;
    }
    KROVUtil::OnToastMessageAndEffectSound(UIText(kNickNameRefusedTextNo), "Sound/Se/", "failure_sound");
}

KingdomMemberType LobbyLinks::SignedInKingdomMemberType() {
    auto record = StorageUser::instance().userData();
    // A missing user record and a missing membership both end as NONE.
    auto member = record ? record->kingdomUserData() : nullptr;
    return member ? member->memberType() : KingdomMemberType::NONE;
}

bool LobbyLinks::OpenPopup(UIPopupNo no, std::function<void()> afterClose) {
    PopupBase* popup = PopupBase::FindPopup(no);
    if (!popup) {
        Debug::LogError("[LobbyLinks] OpenPopup, popup not registered. popupNo= " + std::to_string(ToInt(no)));
        return false;
    }
    if (afterClose) popup->SetCloseAfterFunc(std::move(afterClose));
    popup->OpenDefaultPopup();
    return true;
}

}  // namespace krov
