/*
 * Raises and lowers the request blocker around matchmaking traffic and turns server error codes
 * into what the player sees. SendBinaryData hands both blocker callbacks to the base class,
 * OnResponse lowers the blocker once an answer is there, and ProcessServerError lowers it when an
 * error comes instead.
 */
#include "net/socket/MatchmakingNetHandler.h"

#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "net/battle/BattleLinkServices.h"
#include "state/StorageBattle.h"
#include "tables/core/ErrorCodes.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

bool MatchmakingNetHandler_Clone::SendBinaryData(const std::string& eventName,
                                                 const MatchmakingProtocol::Request& requestData) {
    return SendRequest(
        eventName, requestData, "MatchmakingNetHandler", [this] { SetBlockerOn(); }, [this] { SetBlockerOff(); });
}

void MatchmakingNetHandler_Clone::OnResponse(const MatchmakingProtocol::Response& response) {
    // A heartbeat answer leaves the blocker alone, since lowering it here would unblock the screen
    // while another request still waits.
    if (response.PacketType == MatchmakingProtocol::PacketType::join) {
        SetAllBlockerOff();
    } else if (response.PacketType != MatchmakingProtocol::PacketType::latency) {
        SetBlockerOff();
    }
}

bool MatchmakingNetHandler_Clone::ProcessServerError(int serverErrorCode, const std::string& errorMessage) {
    // Comes before the switch, so the blocker is lowered for unhandled codes too.
    SetBlockerOff();
    switch (static_cast<MainServerErrorCode>(serverErrorCode)) {
        case MainServerErrorCode::KeyExpired:
        case MainServerErrorCode::DuplicateLogin:
            // The session is over for both codes: the link is dropped first, and the login scene
            // follows only from the popup's callback.
            DisconnectFromServer(true);
            GlobalMobileMessagePopup::OpenServerKeyExcpetionPopup(errorMessage, [this] { ChangeToLoginScene(); });
            // A ladder battle against the computer has its timer ended as well, provided a running
            // battle is installed.
            if (SceneChanger::curScene() == SceneList::SingleInGame &&
                StorageBattle::instance().battleMode() == BattleModeType::LadderAI)
                if (RunningBattle* battle = RunningBattle::Installed()) battle->EndBattleTimer();
            return true;
        case MainServerErrorCode::ContentsOff:
            OpenContentsOffPopup(errorMessage);
            return true;
        case MainServerErrorCode::DeckContentsError:
            GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                                     TableUIString::GetUIString(405), TableUIString::GetUIString(1180));
            return true;
        case MainServerErrorCode::MatchingIsInProgress:
        case MainServerErrorCode::BadNetwork:
            ToastMessage::SetMessage(errorMessage, 0.75f, 0);
            return true;
        default:
            return false;
    }
}

}  // namespace krov
