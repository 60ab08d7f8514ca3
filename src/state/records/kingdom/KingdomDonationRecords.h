#pragma once

#include <cstdint>
#include <memory>

namespace krov {

enum class DonationType : int;

class HTTPResponse;

// How many copies of one card the signed-in member has given to the kingdom.
class KingdomDonationLimitData {
public:
    KingdomDonationLimitData(uint64_t userNo, int cardTableNo, int quantity)
        : userNo(userNo), cardTableNo(cardTableNo), quantity(quantity) {}
    // None for no object; a missing key reads as 0.
    static std::shared_ptr<KingdomDonationLimitData> ConvertToData(const HTTPResponse& res);
    // Takes the quantity of a record of the same card; another is logged and ignored.
    void UpdateData(const KingdomDonationLimitData& other);

    uint64_t userNo;
    int cardTableNo;
    int quantity;
};

// The signed-in member's counts of one kind of donation, today and in all.
class KingdomDonationTotalLimitData {
public:
    KingdomDonationTotalLimitData(uint64_t userNo, DonationType donationType, int dailyQuantity, int totalQuantity)
        : userNo(userNo), donationType(donationType), dailyQuantity(dailyQuantity), totalQuantity(totalQuantity) {}
    // None for no object; a missing key reads as 0.
    static std::shared_ptr<KingdomDonationTotalLimitData> ConvertToData(const HTTPResponse& res);
    // Takes both counts of a record of the same kind; another is logged and ignored.
    void UpdateData(const KingdomDonationTotalLimitData& other);

    uint64_t userNo;
    DonationType donationType;
    int dailyQuantity;
    int totalQuantity;
};

}  // namespace krov
