/*
 * Holds the donation check that needs the lobby server's clock, which keeps that dependency out of
 * the header.
 */
#include "net/socket/SocketChatMessages.h"

#include "framework/DateTime.h"
#include "framework/enums/ServerType.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

bool DonationMessageData::IsRemoveData() const {
    return isRemoveData() || ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _endDateTime) || isCountMax();
}

}  // namespace krov
