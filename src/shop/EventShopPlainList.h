#pragma once

#include <vector>

namespace krov {

class EventData;

// The running event shops a plain opening of the event shop popup lists,
// unsorted: without targeted shops, unlisted ones and a bought arena pass.
std::vector<EventData> PlainEventShopList();
// Whatever offers that popup counts only these shops' items on sale, or it
// would open on nothing to buy.
bool IsAbleToBuyInPlainEventShopList();

}  // namespace krov
