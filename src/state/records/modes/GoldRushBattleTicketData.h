#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/DateTime.h"

namespace krov {

class ShopItemLimitData;

// The gold-rush battle tickets: the limit rows of the ticket item. A ticket
// can be used again once its reset time is not after the lobby clock.
class GoldRushBattleTicketData {
public:
    using TicketList = std::vector<std::shared_ptr<ShopItemLimitData>>;

    void SetTicketData(TicketList ticketList) { ticketList_ = std::move(ticketList); }
    void Clear() { ticketList_.clear(); }
    const TicketList& ticketList() const { return ticketList_; }

    int GetTicketMaxCount() const { return static_cast<int>(ticketList_.size()); }
    int GetTicketAvailableCount() const;
    // The earliest reset time; none without a readable ticket, so that no
    // countdown or notice is made for a ticket that does not exist.
    std::optional<DateTime> GetTicketMinCoolTime() const;

private:
    TicketList ticketList_;
};

}  // namespace krov
