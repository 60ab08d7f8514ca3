#pragma once

#include <vector>

namespace krov {

class EventData;

// The running event shops a plain opening of the event shop popup lists,
// unsorted: without targeted shops, unlisted ones and a bought arena pass.
// Whatever offers that popup counts only these, or it opens on nothing to buy.
std::vector<EventData> PlainEventShopList();

}  // namespace krov
