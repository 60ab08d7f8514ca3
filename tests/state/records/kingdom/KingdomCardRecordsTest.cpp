/*
 * Checks the guards of the kingdom card, costume, special, like and donation records. UpdateData
 * compares the identifying fields first and, on a mismatch, logs an error and leaves the record as
 * it was. A table of cases pairs each expected message with a small function that builds a record,
 * feeds it a foreign one and reports whether the old values survived. A second test covers the
 * decoding of a null reply element.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/CardEnums.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/records/kingdom/KingdomDonationRecords.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"

namespace kingdom_card_records_test {

using krov::HTTPResponse;

class KingdomCardRecordsTest : public testsupport::IndexedTableFixture {
protected:
    // The sheets have to be in place before a test body runs, so they are copied in the
    // constructor.
    KingdomCardRecordsTest() {
        for (const char* sheet : {"tabledata/520_KingdomFilter", "tabledata/1001_UIString",
                                  "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"})
            CopyRepositorySheet(sheet);
    }
    // Captures the log for the whole test, since the refusals report through it and return
    // nothing.
    engine::LogCapture log;
};

TEST_F(KingdomCardRecordsTest, AnUpdateFromAnotherRecordIsLoggedAndChangesNothing) {
    struct Case {
        const char* logged;
        // Returns true when the record still holds its old values. The records are created inside
        // the function, so the update and its log line happen while the case runs, not while the
        // table is built.
        std::function<bool()> updateLeavesRecord;
    };
    const Case cases[] = {
        {"[KingdomNonUnitCardData] UpdateData, _unitSummonType is not equal.",
         [] {
             krov::KingdomNonUnitCardData camp(krov::UnitSummonType::Camp, 2);
             camp.UpdateData(krov::KingdomNonUnitCardData(krov::UnitSummonType::Guardian, 5));
             return camp.unitLevel() == 2;
         }},
        {"[KingdomNonUnitCostumeData] UpdateData, _tableNo is not equal.",
         [] {
             // Same skin type, different table number: only the number check can refuse this one.
             // The next case turns it round, with equal numbers and different types, so each of
             // the two messages is reached by its own mismatch.
             krov::KingdomNonUnitCostumeData skin(krov::KingdomSkinType::Camp, 1, false);
             skin.UpdateData(krov::KingdomNonUnitCostumeData(krov::KingdomSkinType::Camp, 2, true));
             return !skin.used();
         }},
        {"[KingdomNonUnitCostumeData] UpdateData, _kingdomSkinType is not equal.",
         [] {
             krov::KingdomNonUnitCostumeData skin(krov::KingdomSkinType::Camp, 1, false);
             skin.UpdateData(krov::KingdomNonUnitCostumeData(krov::KingdomSkinType::Guardian, 1, true));
             return !skin.used();
         }},
        {"[KingdomSpecialData] UpdateData, _cardTableNo is not equal.",
         [] {
             krov::KingdomSpecialData special(101, false);
             special.UpdateData(krov::KingdomSpecialData(102, true));
             return !special.isUsed();
         }},
        {"[KingdomMemberCardLikeData] UpdateData, _cardTableNo is not equal.",
         [] {
             // The first argument is 7 on both sides, so the refusal comes from the card number,
             // 101 against 102.
             krov::KingdomMemberCardLikeData like(7, 101, false);
             like.UpdateData(krov::KingdomMemberCardLikeData(7, 102, true));
             return !like.liked();
         }},
        {"[KingdomDonationLimitData] UpdateData, _cardTableNo is not equal.",
         [] {
             krov::KingdomDonationLimitData given(7, 101, 2);
             given.UpdateData(krov::KingdomDonationLimitData(7, 102, 5));
             return given.quantity() == 2;
         }},
        {"[KingdomDonationTotalLimitData] UpdateData, _donationType is not equal.",
         [] {
             // Both quantities differ from the foreign record's 3 and 9, so a copy of either one
             // would be noticed.
             krov::KingdomDonationTotalLimitData given(7, krov::DonationType::Individual, 1, 4);
             given.UpdateData(krov::KingdomDonationTotalLimitData(7, krov::DonationType::Kingdom, 3, 9));
             return given.dailyQuantity() == 1 && given.totalQuantity() == 4;
         }},
    };
    for (const Case& c : cases) {
        // Without clearing, a message left by an earlier case could satisfy the check of a later
        // one.
        log.Clear();
        EXPECT_TRUE(c.updateLeavesRecord()) << c.logged;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.logged;
    }
}

// A null element of a reply array decodes to no record; the owners then skip it.
TEST_F(KingdomCardRecordsTest, ANullElementDecodesToNoRecord) {
    const HTTPResponse none = HTTPResponse::Parse("null");
    EXPECT_EQ(krov::KingdomNonUnitCardData::ConvertToData(none), nullptr);
    EXPECT_EQ(krov::KingdomNonUnitCostumeData::ConvertToData(none), nullptr);
    EXPECT_EQ(krov::KingdomSpecialData::ConvertToData(none), nullptr);
    EXPECT_EQ(krov::KingdomMemberCardLikeData::ConvertToData(none), nullptr);
}

}  // namespace kingdom_card_records_test
