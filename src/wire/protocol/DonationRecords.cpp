/*
 * Turns donor lists into stored text entries and back, and works out what donors gave beyond the
 * last record. DonationRecordEntries writes the entries, ParseDonationRecord rebuilds a DonorMap
 * from them, and CountNewDonations compares a fresh list with that map. It does not update the
 * recorded map, so counting the same growth twice against one record adds it twice.
 */
#include "wire/protocol/DonationRecords.h"

#include <charconv>

namespace krov::proto {

namespace {

template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x and gives none, as does a number too
    // large for T.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string DonationRecordKey(std::uint64_t sequence, std::uint64_t cardNo) {
    return std::to_string(sequence) + std::string(DONATION_RECORD_KEY) + std::to_string(cardNo);
}

std::string DonationProgressToString(const MessageProtocol::DonationProgress& progress) {
    return std::to_string(progress.UserNo) + DONATION_SPLIT_KEY + progress.Nick.value_or("") + DONATION_SPLIT_KEY +
           std::to_string(progress.Quantity);
}

std::optional<MessageProtocol::DonationProgress> ConvertToDonationProgress(std::string_view entry) {
    const std::size_t first = entry.find(DONATION_SPLIT_KEY);
    const std::size_t last = entry.rfind(DONATION_SPLIT_KEY);
    // With a single separator both searches meet: "7/3" is refused, while "7/a/b/3" gives the
    // nickname "a/b".
    if (first == std::string_view::npos || first == last) return std::nullopt;
    const auto userNo = ParseDecimal<std::uint64_t>(entry.substr(0, first));
    const auto quantity = ParseDecimal<std::int32_t>(entry.substr(last + 1));
    if (!userNo || !quantity) return std::nullopt;
    MessageProtocol::DonationProgress progress;
    progress.UserNo = *userNo;
    progress.Nick = std::string(entry.substr(first + 1, last - first - 1));
    progress.Quantity = *quantity;
    return progress;
}

std::vector<std::string> DonationRecordEntries(const std::vector<MessageProtocol::DonationProgress>& list) {
    std::vector<std::string> entries;
    entries.reserve(list.size());
    for (const auto& progress : list) entries.push_back(DonationProgressToString(progress));
    return entries;
}

StoredDonors ParseDonationRecord(const std::vector<std::string>& entries) {
    StoredDonors stored;
    for (const std::string& entry : entries) {
        const auto progress = ConvertToDonationProgress(entry);
        if (!progress) {
            stored.malformed.push_back(entry);
            continue;
        }
        if (!stored.donors.Add(progress->UserNo, *progress)) stored.duplicates.push_back(progress->UserNo);
    }
    return stored;
}

void CountNewDonations(DisplayDonationMap& display, std::uint64_t cardNo, const DonorMap& recorded,
                       const std::vector<MessageProtocol::DonationProgress>& list) {
    for (const auto& progress : list) {
        std::int64_t delta = progress.Quantity;
        if (const auto* seen = recorded.Find(progress.UserNo)) {
            delta -= seen->Quantity;
            // Recorded 5 and now 8 adds 3; an equal or lower quantity adds nothing and creates no
            // display entry.
            if (delta < 1) continue;
        }
        // A card already present keeps its donors and their counts.
        display.Add(cardNo, {});
        DonorMap& donors = *display.Find(cardNo);
        // Quantity is left out of the new entry because the addition below also runs for a new
        // donor.
        MessageProtocol::DonationProgress first;
        first.UserNo = progress.UserNo;
        first.Nick = progress.Nick;
        donors.Add(progress.UserNo, std::move(first));
        donors.Find(progress.UserNo)->Quantity += static_cast<std::int32_t>(delta);
    }
}

}  // namespace krov::proto
