#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/records/kingdom/KingdomData.h"
#include "state/records/kingdom/KingdomPoolRecords.h"
#include "tables/core/TableFixture.h"
#include "wire/http/HTTPResponse.h"

namespace kingdom_card_records_test {

using krov::HTTPResponse;

class KingdomCardRecordsTest : public testsupport::TableFixture {
protected:
    KingdomCardRecordsTest() {
        for (const char* sheet : {"tabledata/520_KingdomFilter", "tabledata/1001_UIString",
                                  "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"})
            CopyRepositorySheet(sheet);
    }
    engine::LogCapture log;
};

TEST_F(KingdomCardRecordsTest, AnUpdateFromAnotherRecordIsLoggedAndChangesNothing) {
    struct Case {
        const char* logged;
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
             krov::KingdomMemberCardLikeData like(7, 101, false);
             like.UpdateData(krov::KingdomMemberCardLikeData(7, 102, true));
             return !like.liked();
         }},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_TRUE(c.updateLeavesRecord()) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

TEST_F(KingdomCardRecordsTest, RepeatedEntriesUpdateTheRecordsHeldAndMissingKeysReadAsNone) {
    auto kingdom = krov::KingdomData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1,
        "nonUnits": [{"type": 2, "level": 2}, {"type": 3}, {"type": 2, "level": 3}],
        "nonUnitCostume": [{"type": 1, "tableNo": 4}, {"type": 1, "tableNo": 4, "used": true}, {"type": 2, "tableNo": 4}]})"),
                                                    nullptr);
    EXPECT_EQ(kingdom->kingdomNonUnitCardDataDicationary().size(), 2u);
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(krov::UnitSummonType::Camp)->unitLevel(), 3);
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(krov::UnitSummonType::Guardian)->unitLevel(), 0);
    const auto& castleSkins = *kingdom->kingdomNonUnitCostumeDataList().Find(krov::KingdomSkinType::Camp);
    ASSERT_EQ(castleSkins.size(), 1u);
    EXPECT_TRUE(castleSkins[0]->used());
    EXPECT_FALSE((*kingdom->kingdomNonUnitCostumeDataList().Find(krov::KingdomSkinType::Guardian))[0]->used());
}

TEST_F(KingdomCardRecordsTest, LikesMergedTwiceKeepOneEntryPerCardWithTheLaterValues) {
    krov::KingdomPrivateUserData state;
    const auto likes = HTTPResponse::Parse(R"([{"userNo": 7, "tableNo": 101, "liked": true}, {"userNo": 7, "tableNo": 102}])");
    state.SetCardLikeData(likes);
    state.SetCardLikeData(HTTPResponse::Parse(R"([{"userNo": 9, "tableNo": 101, "liked": false}])"));
    ASSERT_EQ(state.cardLikes().size(), 2u);
    EXPECT_FALSE(state.IsUserLikeCard(101));
    EXPECT_EQ((*state.cardLikes().Find(101))->userNo(), 7u) << "an update keeps the member";
    EXPECT_FALSE(state.IsUserLikeCard(555));
}

}  // namespace kingdom_card_records_test
