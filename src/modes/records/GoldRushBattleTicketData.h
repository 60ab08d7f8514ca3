#pragma once

#include <memory>
#include <vector>

namespace krov {

class ShopItemLimitData;

// The gold-rush battle tickets: the limit rows of the ticket item.
class GoldRushBattleTicketData {
public:
    using TicketList = std::vector<std::shared_ptr<ShopItemLimitData>>;

    void SetTicketData(TicketList ticketList) { ticketList_ = std::move(ticketList); }
    void Clear() { ticketList_.clear(); }
    const TicketList& ticketList() const { return ticketList_; }

private:
    TicketList ticketList_;
};

}  // namespace krov
