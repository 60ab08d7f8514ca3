/*
 * Pins the text form in which donations are stored and the way new ones are counted for display.
 * Donor entries are written as text and parsed back into a map that keeps insertion order, and
 * that map then serves as the record against which a later donor list is compared. Only the amount
 * above the record is added to the display map, which holds donors under each card and is carried
 * from one update to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "wire/protocol/DonationRecords.h"

namespace {

using krov::proto::ConvertToDonationProgress;
using krov::proto::CountNewDonations;
using krov::proto::DisplayDonationMap;
using krov::proto::DonationRecordEntries;
using krov::proto::DonorMap;
using krov::proto::ParseDonationRecord;
using MessageProtocol::DonationProgress;
using testing::ElementsAre;

DonationProgress Donor(std::uint64_t userNo, const char* nick, int quantity) {
    DonationProgress progress;
    progress.UserNo = userNo;
    progress.Nick = nick;
    progress.Quantity = quantity;
    return progress;
}

TEST(DonationRecordsTest, StoredFormat) {
    EXPECT_EQ(krov::proto::DonationRecordKey(1234, 56), "1234_DONATION_RECORD_NEW_56");
    EXPECT_THAT(DonationRecordEntries({Donor(101, "Kite", 3), Donor(102, "Moss", 1)}),
                ElementsAre("101/Kite/3", "102/Moss/1"));

    const auto parsed = ConvertToDonationProgress("101/Kite/3");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, Donor(101, "Kite", 3));
    // A nickname holding the separator reads back whole.
    EXPECT_EQ(ConvertToDonationProgress("7/a/b/2")->Nick, "a/b");
    // The user number ends at the first slash and the quantity starts after the last, so an empty
    // name and a zero quantity are both accepted.
    EXPECT_EQ(ConvertToDonationProgress("7//0")->Nick, "");
    // Rejected are missing parts, a user number with letters or a sign, and a quantity that is
    // empty or followed by other text.
    for (const char* malformed : {"", "101", "101/Kite", "x/Kite/3", "101/Kite/", "101/Kite/3x", "-1/K/3"})
        EXPECT_FALSE(ConvertToDonationProgress(malformed).has_value()) << malformed;
}

// Each donor's quantity, in the map's order.
std::vector<std::pair<std::uint64_t, int>> Given(const DonorMap& donors) {
    std::vector<std::pair<std::uint64_t, int>> out;
    for (const auto& [userNo, progress] : donors) out.emplace_back(userNo, progress.Quantity);
    return out;
}
using Quantities = std::vector<std::pair<std::uint64_t, int>>;

TEST(DonationRecordsTest, FirstEntryOfADonorWins) {
    const auto stored = ParseDonationRecord({"101/Kite/3", "bad", "101/Other/9", "102/Moss/1"});
    EXPECT_EQ(Given(stored.donors), (Quantities{{101, 3}, {102, 1}}));
    EXPECT_EQ(stored.donors.Find(101)->Nick, "Kite");
    // A repeated donor is reported by user number, an unreadable entry by its raw text; neither
    // stops the entries after it.
    EXPECT_THAT(stored.duplicates, ElementsAre(101u));
    EXPECT_THAT(stored.malformed, ElementsAre("bad"));
}

TEST(DonationRecordsTest, OnlyNewDonationsAreCountedInTheOrderDonorsFirstGave) {
    DisplayDonationMap display;
    CountNewDonations(display, 56, {}, {Donor(102, "Moss", 1), Donor(101, "Kite", 2)});
    EXPECT_EQ(Given(*display.Find(56)), (Quantities{{102, 1}, {101, 2}})) << "not by user number";

    // The next update against the stored record of the first: only 101 grew.
    const DonorMap recorded = ParseDonationRecord(DonationRecordEntries({Donor(102, "Moss", 1), Donor(101, "Kite", 2)})).donors;
    // 101 rises from a recorded 2 to 3, so 1 is added to the 2 shown; 102 stays at its recorded 1
    // and adds nothing; 7 has no record and adds all of its 1.
    CountNewDonations(display, 56, recorded, {Donor(102, "Moss", 1), Donor(101, "Kite2", 3), Donor(7, "Zed", 1)});
    EXPECT_EQ(Given(*display.Find(56)), (Quantities{{102, 1}, {101, 3}, {7, 1}}));
    EXPECT_EQ(display.Find(56)->Find(101)->Nick, "Kite") << "the first nickname stays";

    // Counts that do not exceed the record add nothing, not even an entry.
    DisplayDonationMap untouched;
    CountNewDonations(untouched, 57, recorded, {Donor(101, "Kite", 1), Donor(102, "Moss", 1)});
    EXPECT_TRUE(untouched.empty());
    // An unrecorded donor enters with the whole amount, also 0; cards keep the order they came in.
    CountNewDonations(untouched, 58, recorded, {Donor(103, "New", 0)});
    // 57 comes after 58 here, so an order by card number would fail the last check.
    CountNewDonations(untouched, 57, recorded, {Donor(104, "Other", 1)});
    EXPECT_EQ(Given(*untouched.Find(58)), (Quantities{{103, 0}}));
    std::vector<std::uint64_t> cards;
    for (const auto& [cardNo, donors] : untouched) cards.push_back(cardNo);
    EXPECT_THAT(cards, ElementsAre(58u, 57u));
}

}  // namespace
