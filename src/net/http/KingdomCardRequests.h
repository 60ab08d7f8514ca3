#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

enum class LogoType : int;
enum class UnitSummonType : int;

class CardData;

// What a kingdom owns: its cards, non-unit cards, emblem parts, specials
// and the cards its members donate. None of these sends the kingdom number:
// it selects the pooled record the reply updates.
class KingdomCardRequests : public GSingleton<KingdomCardRequests>, public GameRequestFamily {
public:
    // The pooled kingdom card after the update, handed as the card record it is.
    using ReceiverKingdomCardUpgrade = std::function<void(const std::shared_ptr<CardData>& responseCardData)>;
    using ReceiverKingdomNonUnitUpgrade = std::function<void()>;
    using ReceiverKingdomCardBuy = std::function<void()>;
    using ReceiverKingdomMarkBuy = std::function<void()>;
    using ReceiverKingdomCardLike = std::function<void()>;
    using ReceiverKingdomCardLikeReset = std::function<void()>;
    using ReceiverKingdomCardDonate = std::function<void()>;
    using ReceiverKingdomCardSpecialBuy = std::function<void()>;
    using ReceiverUseKingdomSpecial = std::function<void()>;
    using ReceiverKingdomSpecialSlotExtend = std::function<void()>;
    void RequestKingdomCardUpgrade(uint64_t kingdomNo, uint64_t cardKey, ReceiverKingdomCardUpgrade callBack);
    void RequestKingdomNonUnitUpgrade(uint64_t kingdomNo, UnitSummonType unitSummonType,
                                      ReceiverKingdomNonUnitUpgrade callBack);
    void RequestKingdomCardBuy(uint64_t kingdomNo, int tableNo, ReceiverKingdomCardBuy callBack);
    void RequestKingdomMarkBuy(uint64_t kingdomNo, LogoType logoType, int tableNo, ReceiverKingdomMarkBuy callBack);
    void RequestKingdomCardLike(uint64_t kingdomNo, int tableNo, bool isLike, ReceiverKingdomCardLike callBack);
    void RequestKingdomCardLikeReset(uint64_t kingdomNo, ReceiverKingdomCardLikeReset callBack);
    void RequestKingdomCardDonate(uint64_t kingdomNo, int tableNo, int quantity, ReceiverKingdomCardDonate callBack);
    void RequestKingdomCardSpecialBuy(uint64_t kingdomNo, int tableNo, ReceiverKingdomCardSpecialBuy callBack);
    void RequestUseKingdomSpecial(uint64_t kingdomNo, int originalCardTableNo, int specialCardTableNo,
                                  ReceiverUseKingdomSpecial callBack);
    void RequestKingdomSpecialSlotExtend(uint64_t kingdomNo, int specialOriginCardTableNo,
                                         ReceiverKingdomSpecialSlotExtend Callback);
};

}  // namespace krov
