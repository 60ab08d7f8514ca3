#pragma once

// The user card information popup and the kinds of item it is opened for.
#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"

namespace krov {

using CardInfoItemType = DeckInfoItem::CardInfoItemType;

}  // namespace krov
