#include <gtest/gtest.h>

#include "IndexFixture.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/EventEnums.h"
#include "tables/core/TableErrors.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/SettingsIndexes.h"

namespace {

using krov::QuestTargetType;
using krov::SubCheckType;
using Manager = krov::TableCustomDataManager;

constexpr const char* kNullTypeError = "[TableCustomDataManager] GetTableCustomData, tableCustomData is null. type= ";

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
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(SubCheckOf(*rebuilt), SubCheckType::NONE) << "rebuilt from the tables as they are now";
}

TEST_F(TableCustomDataManagerTest, UnlistedTypeLogsOnEveryRequestAndCachesNothing) {
    engine::LogCapture log;
    for (int value : {7, 21, -1}) {
        auto type = static_cast<Manager::TableCustomDataType>(value);
        EXPECT_EQ(Get<Manager::QuestData>(type), nullptr);
        EXPECT_EQ(Get<Manager::QuestData>(type), nullptr);
        EXPECT_EQ(log.Count(std::string(kNullTypeError) + "\t additionalData= " + std::to_string(value)), 2) << value;
    }
}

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
