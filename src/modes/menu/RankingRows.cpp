/*
 * Asks the server for another player's data and opens the profile popup only from the reply
 * callback, handing it the received profile and the caller's close action.
 */
#include "modes/menu/RankingRows.h"

#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/UserRequests.h"

namespace krov {

void RequestPlayerProfile(uint64_t userNo, std::function<void()> afterClose) {
    if (userNo == 0) return;
    UserRequests::instance().RequestAnotherUserInfo(
        userNo, [afterClose = std::move(afterClose)](std::shared_ptr<ProfileData> profile) {
            auto* popup = dynamic_cast<ProfilePopup*>(PopupBase::FindPopup(UIPopupNo::kProfilePopup));
            // Without a profile popup the reply is dropped, and afterClose does not run either.
            if (!popup) return;
            popup->OpenPopup(false, true, false);
            popup->SetProfileData(std::move(profile), false, false);
            popup->SetCloseAfterFunc(afterClose);
        });
}

}  // namespace krov
