#pragma once

// The bookkeeping of the user's own card-donation requests: the stored
// record of each request's donors as last seen (kept in the preferences as
// one "UserNo/Nick/Quantity" entry per donor), and the count of donations
// not yet shown, per card and donor.

#include "framework/OrderedMap.h"
#include "wire/protocol/MessageRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krov::proto {

inline constexpr std::string_view DONATION_RECORD_KEY = "_DONATION_RECORD_NEW_";
inline constexpr char DONATION_SPLIT_KEY = '/';

// Donor user number -> progress, in the order the donors were first added.
using DonorMap = OrderedMap<std::uint64_t, MessageProtocol::DonationProgress>;
// Card number -> donors whose Quantity is the count given but not yet shown, cards in the order they were added.
using DisplayDonationMap = OrderedMap<std::uint64_t, DonorMap>;

// "1234_DONATION_RECORD_NEW_56" for request 1234 on card 56.
std::string DonationRecordKey(std::uint64_t sequence, std::uint64_t cardNo);

std::string DonationProgressToString(const MessageProtocol::DonationProgress& progress);
// None for an entry that does not parse. The number is taken before the
// first separator and the quantity after the last, so a nickname holding
// the separator reads back whole.
std::optional<MessageProtocol::DonationProgress> ConvertToDonationProgress(std::string_view entry);

// The stored entries of a donor list, in list order.
std::vector<std::string> DonationRecordEntries(const std::vector<MessageProtocol::DonationProgress>& list);

struct StoredDonors {
    DonorMap donors;
    // Donors listed again after their first entry, which wins; and entries that did not parse.
    std::vector<std::uint64_t> duplicates;
    std::vector<std::string> malformed;
};
StoredDonors ParseDonationRecord(const std::vector<std::string>& entries);

// Adds to the display map what each donor of `list` gave beyond `recorded`:
// the whole quantity of a donor not recorded (also 0), the positive growth of
// one recorded. A new display entry keeps the donor's first nickname.
void CountNewDonations(DisplayDonationMap& display, std::uint64_t cardNo, const DonorMap& recorded,
                       const std::vector<MessageProtocol::DonationProgress>& list);

}  // namespace krov::proto
