#include "state/records/modes/GoldRushBattleTicketData.h"

#include "framework/Debug.h"
#include "framework/LocalPushManager.h"
#include "framework/QVConst.h"
#include "framework/TimeSpan.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "state/records/shop/PackRecords.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

// A reset time the server sent unreadable is logged and counts as no ticket.
std::optional<DateTime> TicketResetTime(const std::shared_ptr<ShopItemLimitData>& ticket) {
    if (!ticket) return std::nullopt;
    try {
        return Util::ConvertUnixTimeToDateTime(ticket->resetTime());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[StorageUser] [GoldRushBattleTicketData] reset time, ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

int GoldRushBattleTicketData::GetTicketAvailableCount() const {
    int count = 0;
    for (const auto& ticket : ticketList_)
        if (const auto resetTime = TicketResetTime(ticket);
            resetTime && ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, *resetTime))
            ++count;
    return count;
}

std::optional<DateTime> GoldRushBattleTicketData::GetTicketMinCoolTime() const {
    std::optional<DateTime> earliest;
    for (const auto& ticket : ticketList_)
        if (const auto resetTime = TicketResetTime(ticket); resetTime && (!earliest || *resetTime < *earliest))
            earliest = resetTime;
    if (!earliest) return earliest;
    // The platform takes a 32-bit delay; a time further off is announced at the latest it can be.
    const int64_t delay =
        TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), *earliest).TotalMilliseconds();
    ChargeNotice::Call(QVConst::GOLDRUSH_TICKET_CHARGE_KEY, LocalPushManager::DelayWithin32Bits(delay));
    return earliest;
}

}  // namespace krov
