#pragma once

#include "state/CardRecords.h"

namespace krov {

// A card of the kingdom's collection: an owned card with the likes the
// kingdom's members gave it.
class KingdomCardData : public CardData {
public:
    KingdomCardData(uint64_t cardNo, int tableNo, int level, int quantity, int like)
        : CardData(cardNo, tableNo, level, quantity, 0, 0, 0, 0), like_(like) {}

    int like() const { return like_; }
    void SetLike(int like) { like_ = like; }

private:
    int like_;
};

}  // namespace krov
