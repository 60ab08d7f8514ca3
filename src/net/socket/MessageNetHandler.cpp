#include "net/socket/MessageNetHandler.h"

#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/KROVUtil.h"
#include "framework/QVConfigHandler.h"
#include "framework/SceneChanger.h"
#include "net/socket/BattleLink.h"
#include "net/protocol/ProtocolError.h"
#include "net/socket/SocketEnvelopeDecoding.h"
#include "net/socket/SocketGameServices.h"
#include "state/StorageUser.h"
#include "tables/core/ErrorCodes.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

void MessageNetHandler_Clone::ConnectToServer(const std::string& serverUrl) {
    ConnectWithHashKey(serverUrl, MessageProtocol::ProtoVersion::HashKey, !QVConfigHandler::instance().IsLive());
}

void MessageNetHandler_Clone::SendBinaryData(const std::string& eventName,
                                             const MessageProtocol::Request& requestData) {
    if (requestData.PacketType == MessageProtocol::PacketType::NONE_PT) {
        InsertLogError("SendBinaryData, requestData.PacketType == NONE_PT", false);
        return;
    }
    const bool isHeartbeat = requestData.PacketType == MessageProtocol::PacketType::latency;
    if (!isHeartbeat)
        Debug::LogWarning("[MessageNetHandler] SendBinaryData, requestData.PacketType= " +
                          EnumName(requestData.PacketType));
    socketio::Bytes bytes = MessageProtocol::Request::SerializeToBytes(requestData);
    if (isHeartbeat) {
        SendIfOpen(eventName, {std::move(bytes)});
    } else {
        Send(eventName, {std::move(bytes)});
    }
}

bool MessageNetHandler_Clone::ProcessServerError(int serverErrorCode, const std::string& errorMessage) {
    switch (static_cast<MainServerErrorCode>(serverErrorCode)) {
        case MainServerErrorCode::KeyExpired:
        case MainServerErrorCode::DuplicateLogin:
        case MainServerErrorCode::BlockMessageFromAdmin:
            ForcedLogout(errorMessage);
            return true;
        case MainServerErrorCode::ContentsOff:
            GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                                     TableUIString::GetUIString(405), errorMessage,
                                                     TableUIString::GetUIString(311), [this] { ChangeToLoginScene(); });
            return true;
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

void MessageNetHandler_Clone::ForcedLogout(const std::string& errorMessage) {
    DisconnectFromServer(true);
    if (BattleLink& link = BattleLink::Current(); link.IsConnecting()) link.DisconnectServer();
    if (SceneChanger::curScene() == SceneList::SingleInGame) SocketGameServices::instance().EndBattleTimer();
    GlobalMobileMessagePopup::OpenServerKeyExcpetionPopup(errorMessage,
                                                          [ref = engine::Ref<MessageNetHandler_Clone>(this)] {
                                                              if (ref) ref->ChangeToLoginScene();
                                                          });
}

}  // namespace krov
