#include "net/socket/MatchmakingNetHandler.h"

#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/QVConfigHandler.h"
#include "framework/SceneChanger.h"
#include "framework/enums/MatchEnums.h"
#include "net/protocol/ProtocolError.h"
#include "net/socket/SocketEnvelopeDecoding.h"
#include "net/socket/SocketGameServices.h"
#include "state/StorageBattle.h"
#include "tables/core/ErrorCodes.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

void MatchmakingNetHandler_Clone::ConnectToServer(const std::string& serverUrl) {
    ConnectWithHashKey(serverUrl, MatchmakingProtocol::ProtoVersion::HashKey, !QVConfigHandler::instance().IsLive());
}

bool MatchmakingNetHandler_Clone::SendBinaryData(const std::string& eventName,
                                                 const MatchmakingProtocol::Request& requestData) {
    if (requestData.PacketType == MatchmakingProtocol::PacketType::NONE_PT) {
        InsertLogError("SendBinaryData, requestData.PacketType == NONE_PT", false);
        return false;
    }
    const bool isHeartbeat = requestData.PacketType == MatchmakingProtocol::PacketType::latency;
    socketio::Bytes bytes;
    try {
        bytes = MatchmakingProtocol::Request::SerializeToBytes(requestData);
    } catch (const proto::ProtocolError& e) {
        InsertLogError(std::string("SendBinaryData, ") + e.what(), false);
        return false;
    }
    if (isHeartbeat) return SendIfOpen(eventName, {std::move(bytes)});
    Debug::LogWarning("[MatchmakingNetHandler] SendBinaryData, requestData.PacketType= " +
                      EnumName(requestData.PacketType));
    SetBlockerOn();
    Send(eventName, {std::move(bytes)});
    return true;
}

void MatchmakingNetHandler_Clone::OnResponse(const MatchmakingProtocol::Response& response) {
    if (response.PacketType == MatchmakingProtocol::PacketType::join) {
        SetAllBlockerOff();
    } else if (response.PacketType != MatchmakingProtocol::PacketType::latency) {
        SetBlockerOff();
    }
}

bool MatchmakingNetHandler_Clone::ProcessServerError(int serverErrorCode, const std::string& errorMessage) {
    SetBlockerOff();
    switch (static_cast<MainServerErrorCode>(serverErrorCode)) {
        case MainServerErrorCode::KeyExpired:
        case MainServerErrorCode::DuplicateLogin:
            DisconnectFromServer(true);
            GlobalMobileMessagePopup::OpenServerKeyExcpetionPopup(errorMessage, [this] { ChangeToLoginScene(); });
            if (SceneChanger::curScene() == SceneList::SingleInGame &&
                StorageBattle::instance().battleMode() == BattleModeType::LadderAI)
                SocketGameServices::instance().EndBattleTimer();
            return true;
        case MainServerErrorCode::ContentsOff:
            GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                                     TableUIString::GetUIString(405), errorMessage,
                                                     TableUIString::GetUIString(311), [this] { ChangeToLoginScene(); });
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
