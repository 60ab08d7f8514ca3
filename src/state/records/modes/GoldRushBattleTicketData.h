#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Link.h"
#include "framework/DateTime.h"

namespace krov {

class ShopItemLimitData;

// The gold-rush battle tickets: the limit rows of the ticket item. A ticket
// can be used again once its reset time is not after the lobby clock.
class GoldRushBattleTicketData {
public:
    using TicketList = std::vector<std::shared_ptr<ShopItemLimitData>>;
    // Registers a local notification of a push row after a delay in
    // milliseconds: the notification rules, above the records. Required.
    using ChargeNotice = engine::RequiredFunctionLink<bool(int pushNotificationTableNo, int32_t delayMilliseconds),
                                                      "GoldRushBattleTicketData::ChargeNotice">;

    void SetTicketData(TicketList ticketList) { ticketList_ = std::move(ticketList); }
    void Clear() { ticketList_.clear(); }
    const TicketList& ticketList() const { return ticketList_; }

    int GetTicketMaxCount() const { return static_cast<int>(ticketList_.size()); }
    int GetTicketAvailableCount() const;
    // The earliest reset time, and a charge notice due then (a later call
    // replaces it, the push row keeping one alarm id); none without a
    // readable ticket, so that no countdown or notice is made for a ticket
    // that does not exist.
    std::optional<DateTime> GetTicketMinCoolTime() const;

private:
    TicketList ticketList_;
};

}  // namespace krov
