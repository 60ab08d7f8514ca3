#pragma once

#include <cstdint>
#include <functional>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

// The specials and card slots: costumes, the card equipped on a card's slot,
// and slot extension.
class SpecialRequests : public GSingleton<SpecialRequests>, public GameRequestFamily {
public:
    using ReceiverUseUserSpecial = std::function<void()>;
    using ReceiverEquipCardSlotSpecial = std::function<void()>;
    using ReceiverUserSpecialSlotExtend = std::function<void()>;
    // `onNoReply`: for a caller that waits for the reply (see GameInfoNetManager::Send); a reply it cannot read
    // is then told the player.
    void RequestUseUserSpecial(uint64_t cardNo, int cardTableNo, ReceiverUseUserSpecial callback,
                               OnNoReply onNoReply = {});
    // `equipCardNo` 0 releases the slot; the caller then drops the slot entry itself.
    void RequestEquipCardSlotSpecial(uint64_t baseCardNo, uint64_t equipCardNo, ReceiverEquipCardSlotSpecial callback);
    void RequestUserSpecialSlotExtend(int specialOriginCardTableNo, ReceiverUserSpecialSlotExtend callback);
};

}  // namespace krov
