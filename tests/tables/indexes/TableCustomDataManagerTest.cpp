/*
 * Checks how the manager builds an index on the first request, keeps it and drops it on a clear.
 * The quest index serves as the probe: its sheet holds one sub-check, "1" or "0", and the value
 * read back tells which state of the sheet the index was built from. A test that changes the sheet
 * after a first request calls ReloadTables before the next one, so that an old answer can come
 * only from the kept index and not from tables still in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/EventEnums.h"
#include "tables/core/TableErrors.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/LadderIndexes.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/StoryIndexes.h"

namespace {

using krov::QuestTargetType;
using krov::SubCheckType;
using Manager = krov::TableCustomDataManager;

constexpr const char* kNullTypeError = "[TableCustomDataManager] GetTableCustomData, tableCustomData is null. type= ";

// The constructor writes sub-check "1" before a test body runs, so a test that writes nothing
// reads ImmediatelyComplete. After "0" the answer is NONE, which is also what an emptied index
// gives.
class TableCustomDataManagerTest : public testsupport::IndexFixture {
protected:
    TableCustomDataManagerTest() { WriteQuestControl("1"); }
    // One quest target type (LVAttainment) with the given sub-check.
    void WriteQuestControl(const std::string& subCheck) {
        WriteLines("tabledata/603_QuestTargetTypeControl", {"1\t1\t" + subCheck});
    }
    static SubCheckType SubCheckOf(const Manager::QuestData& quest) {
        return quest.GetSubCheckTypeToQuestTargetType(QuestTargetType::LVAttainment);
    }
};

// The object in first is read again after the clear, so clearing has to leave it valid for a
// caller that still holds it, with its contents gone.
TEST_F(TableCustomDataManagerTest, BuildsOnceAndHandsTheSameObjectUntilCleared) {
    auto first = Get<Manager::QuestData>(Manager::kQuestData);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SubCheckOf(*first), SubCheckType::ImmediatelyComplete);

    WriteQuestControl("0");
    ReloadTables();
    auto second = Get<Manager::QuestData>(Manager::kQuestData);
    EXPECT_EQ(second, first);
    EXPECT_EQ(SubCheckOf(*second), SubCheckType::ImmediatelyComplete) << "a built index keeps what it read";

    Manager::ClearTableCustomDataList();
    EXPECT_EQ(SubCheckOf(*first), SubCheckType::NONE) << "the old object is emptied in place";
    auto rebuilt = Get<Manager::QuestData>(Manager::kQuestData);
    // With the old object still held, a new build must have another address. The sub-check alone
    // would not prove a rebuild, as NONE is also the answer of the emptied object.
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(SubCheckOf(*rebuilt), SubCheckType::NONE) << "rebuilt from the tables as they are now";
}

// Every listed member builds the index class of its own row, here from the
// shipped sheets.
TEST_F(TableCustomDataManagerTest, EachTypeBuildsTheIndexClassOfItsRow) {
    for (const char* folder : {"tabledata", "tabledatalocalize"})
        for (const auto& entry : std::filesystem::directory_iterator(std::string(KROV_SOURCE_DATA_DIR) + "/" + folder)) {
            // The stem drops the extension, giving the folder/name form by which WriteSheet knows
            // a sheet. A file that cannot be read ends the test here, before an index is built
            // from partial data.
            std::string text;
            ASSERT_TRUE(engine::ReadFile(entry.path().string(), text));
            WriteSheet(std::string(folder) + "/" + entry.path().stem().string(), text);
        }
    ReloadTables();
    // The null pointer is never followed; it only carries the class into the lambda, where
    // remove_pointer_t turns it into the argument of Get. Since Get answers null for an unrelated
    // class, a non-null result also checks the pairing of type and class.
    auto builds = [](auto type, auto* index) {
        using T = std::remove_pointer_t<decltype(index)>;
        EXPECT_NE(Get<T>(type), nullptr) << static_cast<int>(type);
    };
    builds(Manager::kUnitLadderTier, static_cast<Manager::UnitLadderTierData*>(nullptr));
    builds(Manager::kKingdomUnitKingdomLv, static_cast<Manager::KingdomUnitKingdomLvData*>(nullptr));
    builds(Manager::kKingdomUnitUpgradeData, static_cast<Manager::KingdomUnitUpgradeData*>(nullptr));
    builds(Manager::kKingdomDonationData, static_cast<Manager::KingdomDonationData*>(nullptr));
    builds(Manager::kKingdomPositionData, static_cast<Manager::KingdomPositionData*>(nullptr));
    builds(Manager::kGameTip, static_cast<Manager::GameTipData*>(nullptr));
    builds(Manager::kTutorialSectionTableNoData, static_cast<Manager::TutorialSectionTableNoData*>(nullptr));
    builds(Manager::kWealthLimitData, static_cast<Manager::WealthLimitData*>(nullptr));
    builds(Manager::kBattleModeStageData, static_cast<Manager::BattleModeStageData*>(nullptr));
    builds(Manager::kSettingLanguageData, static_cast<Manager::SettingLanguageData*>(nullptr));
    builds(Manager::kCardSpecialData, static_cast<Manager::CardSpecialData*>(nullptr));
    builds(Manager::kCardMaxLevelData, static_cast<Manager::CardMaxLevelData*>(nullptr));
    builds(Manager::kLoadingImage, static_cast<Manager::LoadingImageData*>(nullptr));
    builds(Manager::kLadderBattleInfo, static_cast<Manager::LadderBattleInfoData*>(nullptr));
    builds(Manager::kFusionTableData, static_cast<Manager::FusionData*>(nullptr));
    builds(Manager::kStoryData, static_cast<Manager::StoryData*>(nullptr));
    builds(Manager::kQuestData, static_cast<Manager::QuestData*>(nullptr));
    builds(Manager::kCostumeData, static_cast<Manager::CostumeData*>(nullptr));
    // The enumerator and its class do not share a name here, so the pair cannot be derived from
    // the spelling.
    builds(Manager::kArenaData, static_cast<Manager::ArenaUserLadderTierData*>(nullptr));
    builds(Manager::kSpecialCardListData, static_cast<Manager::SpecialCardListData*>(nullptr));
}

// Each value is requested twice because one request could not show that the failure is not
// remembered: the second has to fail and log again, giving a count of 2.
TEST_F(TableCustomDataManagerTest, UnlistedTypeLogsOnEveryRequestAndCachesNothing) {
    engine::LogCapture log;
    for (int value : {7, 21, -1}) {
        auto type = static_cast<Manager::TableCustomDataType>(value);
        EXPECT_EQ(Get<Manager::QuestData>(type), nullptr);
        EXPECT_EQ(Get<Manager::QuestData>(type), nullptr);
        EXPECT_EQ(log.Count(std::string(kNullTypeError) + "\t additionalData= " + std::to_string(value)), 2) << value;
    }
}

// The sheet says "1" during the mistyped request and "0" afterwards. Had that request built
// nothing, the correct one would read "0" and answer NONE.
TEST_F(TableCustomDataManagerTest, WrongClassAnswersNoneButTheIndexIsBuiltAndKept) {
    EXPECT_EQ(Get<Manager::WealthLimitData>(Manager::kQuestData), nullptr);
    WriteQuestControl("0");
    ReloadTables();
    auto quest = Get<Manager::QuestData>(Manager::kQuestData);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(SubCheckOf(*quest), SubCheckType::ImmediatelyComplete) << "built by the first, mistyped request";
    EXPECT_NE(Get<Manager::TableCustomData>(Manager::kQuestData), nullptr) << "a base class matches";
}

TEST_F(TableCustomDataManagerTest, ClearingAnEmptyCacheDoesNothing) {
    Manager::ClearTableCustomDataList();
    Manager::ClearTableCustomDataList();
    EXPECT_NE(Get<Manager::QuestData>(Manager::kQuestData), nullptr);
}

// The x stands where a number belongs. The sheet is first read inside Get, so the error surfaces
// there and no ReloadTables is needed before it. The later success shows that the failed build
// left nothing behind that would block a new one.
TEST_F(TableCustomDataManagerTest, AMalformedSheetReachesTheCallerAndCachesNothing) {
    WriteLines("tabledata/603_QuestTargetTypeControl", {"1\tx\t1"});
    EXPECT_THROW(Get<Manager::QuestData>(Manager::kQuestData), krov::TableLoadError);
    WriteQuestControl("1");
    ReloadTables();
    auto quest = Get<Manager::QuestData>(Manager::kQuestData);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(SubCheckOf(*quest), SubCheckType::ImmediatelyComplete);
}

}  // namespace
