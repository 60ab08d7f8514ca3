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
        : _userNo(userNo), _cardTableNo(cardTableNo), _quantity(quantity) {}
    // None for no object; a missing key reads as 0.
    static std::shared_ptr<KingdomDonationLimitData> ConvertToData(const HTTPResponse& res);
    // Takes the quantity of a record of the same card; another is logged and ignored.
    void UpdateData(const KingdomDonationLimitData& other);

    uint64_t userNo() const { return _userNo; }
    int cardTableNo() const { return _cardTableNo; }
    int quantity() const { return _quantity; }

private:
    uint64_t _userNo;
    int _cardTableNo;
    int _quantity;
};

// The signed-in member's counts of one kind of donation, today and in all.
class KingdomDonationTotalLimitData {
public:
    KingdomDonationTotalLimitData(uint64_t userNo, DonationType donationType, int dailyQuantity, int totalQuantity)
        : _userNo(userNo), _donationType(donationType), _dailyQuantity(dailyQuantity), _totalQuantity(totalQuantity) {}
    // None for no object; a missing key reads as 0.
    static std::shared_ptr<KingdomDonationTotalLimitData> ConvertToData(const HTTPResponse& res);
    // Takes both counts of a record of the same kind; another is logged and ignored.
    void UpdateData(const KingdomDonationTotalLimitData& other);

    uint64_t userNo() const { return _userNo; }
    DonationType donationType() const { return _donationType; }
    int dailyQuantity() const { return _dailyQuantity; }
    int totalQuantity() const { return _totalQuantity; }

private:
    uint64_t _userNo;
    DonationType _donationType;
    int _dailyQuantity;
    int _totalQuantity;
};

}  // namespace krov
