/*
 * Sends the message server's requests and decides how the client reacts to each error code it
 * returns. A listed code is answered by a toast, a popup or a forced logout, which also ends a
 * battle connection; the others go back to the caller as unhandled. The forced logout ends in a
 * popup whose callback opens the login scene.
 */
#include "net/socket/MessageNetHandler.h"

#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/SceneChanger.h"
#include "net/battle/BattleLinkServices.h"
#include "net/socket/BattleLink.h"
#include "rules/Feedback.h"
#include "state/StorageUser.h"
#include "tables/core/ErrorCodes.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

void MessageNetHandler_Clone::SendBinaryData(const std::string& eventName,
                                             const MessageProtocol::Request& requestData) {
    SendRequest(eventName, requestData, "MessageNetHandler");
}

bool MessageNetHandler_Clone::ProcessServerError(int serverErrorCode, const std::string& errorMessage) {
    switch (static_cast<MainServerErrorCode>(serverErrorCode)) {
        case MainServerErrorCode::KeyExpired:
        case MainServerErrorCode::DuplicateLogin:
        case MainServerErrorCode::BlockMessageFromAdmin:
            ForcedLogout(errorMessage);
            return true;
        case MainServerErrorCode::ContentsOff:
            OpenContentsOffPopup(errorMessage);
            return true;
        // Shows text 190 instead of the server's message and clears the stored kingdom data, so
        // the client does not go on using a number the server refused.
        case MainServerErrorCode::InvalidKingdomNo:
            KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(190), "Sound/Se/", "failure_sound");
            StorageUser::instance().ClearKingdomData();
            return true;
        case MainServerErrorCode::MatchingIsInProgress:
        case MainServerErrorCode::BadNetwork:
            ToastMessage::SetMessage(errorMessage, 0.75f, 0);
            return true;
        case MainServerErrorCode::RepeatChattingBan:
            KROVUtil::OnToastMessageAndEffectSound(errorMessage, "Sound/Se/", "failure_sound");
            return true;
        default:
            return false;
    }
}

// The connections and the battle timer are dealt with before the popup opens, not in its callback,
// so stopping them does not depend on the player answering it. The callback holds a Ref and tests
// it, because the handler may be gone by the time it runs.
void MessageNetHandler_Clone::ForcedLogout(const std::string& errorMessage) {
    DisconnectFromServer(true);
    if (BattleLink& link = BattleLink::Current(); link.IsConnecting()) link.DisconnectServer();
    if (SceneChanger::curScene() == SceneList::SingleInGame)
        if (RunningBattle* battle = RunningBattle::Installed()) battle->EndBattleTimer();
    GlobalMobileMessagePopup::OpenServerKeyExcpetionPopup(errorMessage,
                                                          [ref = engine::Ref<MessageNetHandler_Clone>(this)] {
                                                              if (ref) ref->ChangeToLoginScene();
                                                          });
}

}  // namespace krov
