#pragma once

#include <memory>

#include "state/CardRecords.h"

namespace krov {

class HTTPResponse;

// A card of the kingdom's collection: an owned card, numbered by its table
// number, with the likes the kingdom's members gave it.
class KingdomCardData : public CardData {
public:
    KingdomCardData(int tableNo, int level, int quantity, int like)
        : CardData(static_cast<uint64_t>(tableNo), tableNo, level, quantity, 0, 0, 0, 0), like_(like) {}

    // None for no object.
    static std::shared_ptr<KingdomCardData> ConvertToData(const HTTPResponse& json);
    // Takes level, copies, rank, trophies and likes of a newer record of the
    // same card; another card is logged and changes nothing.
    void UpdateData(const KingdomCardData& kingdomCardData);
    void ResetCardLikeCount() { like_ = 0; }

    int like() const { return like_; }

private:
    int like_;
};

}  // namespace krov
