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
    EXPECT_EQ(ConvertToDonationProgress("7//0")->Nick, "");
    for (const char* malformed : {"", "101", "101/Kite", "x/Kite/3", "101/Kite/", "101/Kite/3x", "-1/K/3"})
        EXPECT_FALSE(ConvertToDonationProgress(malformed).has_value()) << malformed;
}

TEST(DonationRecordsTest, FirstEntryOfADonorWins) {
    const auto stored = ParseDonationRecord({"101/Kite/3", "bad", "101/Other/9", "102/Moss/1"});
    ASSERT_EQ(stored.donors.size(), 2u);
    EXPECT_EQ(stored.donors.at(101), Donor(101, "Kite", 3));
    EXPECT_THAT(stored.duplicates, ElementsAre(101u));
    EXPECT_THAT(stored.malformed, ElementsAre("bad"));
}

TEST(DonationRecordsTest, OnlyNewDonationsAreCounted) {
    DisplayDonationMap display;
    CountNewDonations(display, 56, {}, {Donor(101, "Kite", 2), Donor(102, "Moss", 1)});
    EXPECT_EQ(display[56][101].Quantity, 2);
    EXPECT_EQ(display[56][102].Quantity, 1);

    // The next update against the stored record of the first: only 101 grew.
    const DonorMap recorded = ParseDonationRecord(DonationRecordEntries({Donor(101, "Kite", 2), Donor(102, "Moss", 1)})).donors;
    CountNewDonations(display, 56, recorded, {Donor(101, "Kite2", 3), Donor(102, "Moss", 1)});
    EXPECT_EQ(display[56][101].Quantity, 3);
    EXPECT_EQ(display[56][101].Nick, "Kite") << "the first nickname stays";
    EXPECT_EQ(display[56][102].Quantity, 1);

    // Counts that do not exceed the record add nothing, not even an entry.
    DisplayDonationMap untouched;
    CountNewDonations(untouched, 57, recorded, {Donor(101, "Kite", 1), Donor(102, "Moss", 1)});
    EXPECT_TRUE(untouched.empty());
    // An unrecorded donor enters with the whole amount, also 0.
    CountNewDonations(untouched, 57, recorded, {Donor(103, "New", 0)});
    EXPECT_EQ(untouched[57].at(103).Quantity, 0);
}

}  // namespace
