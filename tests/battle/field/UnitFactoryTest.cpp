#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battle/units/UnitKinds.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "tables/core/TableErrors.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

// The sample units plus rows 90 to 92 made from spell 9 with the create
// types 14 (no class), 39 and 40 (the two sweeps).
class UnitFactoryTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/110_Unit.txt", text));
        std::istringstream lines(text);
        std::string header, line, spell;
        std::getline(lines, header);
        while (std::getline(lines, line))
            if (line.rfind("9\t", 0) == 0) spell = line;
        std::vector<std::string> names, cells;
        for (std::istringstream in(header); std::getline(in, line, '\t');) names.push_back(line);
        for (std::istringstream in(spell); std::getline(in, line, '\t');) cells.push_back(line);
        if (text.back() != '\n') text += "\n";
        for (const auto& [no, type] : std::map<int, std::string>{{90, "14"}, {91, "39"}, {92, "40"}}) {
            auto row = cells;
            row[0] = std::to_string(no);
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == "createType") row[i] = type;
            for (size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
            text += "\n";
        }
        WriteSheet("tabledata/110_Unit", text);
    }

    std::shared_ptr<InGameSummonDataBase> Make(int unitTableNo, const FieldUnitList& field) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(5, unitTableNo, 1, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(1, 70, 101, units, 0, 1, LineType::Middle, 0, "", 0, 0, UnitSpawnType::None, 0);
        return BattleManagerBase::CreateUnitData(field, 5, spawn, 0, StageManager::instance().convertTileSize(), 0,
                                                 nullptr);
    }

    FieldUnitList field;
};

TEST_F(UnitFactoryTest, TheCreateTypeAloneChoosesTheClass) {
    EXPECT_NE(dynamic_cast<InGameUnitData*>(Make(1, field).get()), nullptr);
    EXPECT_NE(dynamic_cast<InGameBuildingData*>(Make(7, field).get()), nullptr);
    EXPECT_NE(dynamic_cast<InGameRangeSpellData*>(Make(9, field).get()), nullptr);
    EXPECT_NE(dynamic_cast<InGameGuardData*>(Make(15, field).get()), nullptr);
    EXPECT_NE(dynamic_cast<InGameCampData*>(Make(16, field).get()), nullptr);
    EXPECT_NE(dynamic_cast<InGameFusionUnitData*>(Make(13, field).get()), nullptr);
    const auto sweepUp = Make(91, field);
    EXPECT_NE(dynamic_cast<InGameMovingSpellData*>(sweepUp.get()), nullptr);
    EXPECT_EQ(Make(5, field)->objSeqNo(), 5u);
    EXPECT_EQ(field.size(), 0u) << "the caller puts it on the field";
}

// Field lookups ask ObjDataOf of every object they meet: it must agree with
// the class of every kind, also for a look-ahead copy, fresh or kept.
TEST_F(UnitFactoryTest, EveryKindAndItsCopiesAnswerWhetherTheyFightByTheirClass) {
    EXPECT_EQ(ObjDataOf(static_cast<InGameSummonDataBase*>(nullptr)), nullptr);
    for (const int unitTableNo : {1, 7, 9, 13, 15, 16, 91}) {
        SCOPED_TRACE(unitTableNo);
        const auto made = Make(unitTableNo, field);
        ASSERT_NE(made, nullptr);
        const auto fresh = made->Clone();
        const auto kept = made->Clone(Make(unitTableNo, field));
        for (const auto& object : {made, fresh, kept}) {
            InGameSummonDataBase* raw = object.get();
            const InGameSummonDataBase* constRaw = raw;
            EXPECT_EQ(ObjDataOf(raw), dynamic_cast<InGameObjDataBase*>(raw));
            EXPECT_EQ(ObjDataOf(constRaw), dynamic_cast<const InGameObjDataBase*>(constRaw));
            EXPECT_EQ(ObjDataOf(raw), raw->AsObjData());
        }
    }
}

TEST_F(UnitFactoryTest, ATypeWithoutAClassMakesNothingAndSaysSo) {
    engine::LogCapture log;
    EXPECT_EQ(Make(90, field), nullptr);
    EXPECT_TRUE(log.Contains("Wrong unit create type : UnitQuobble"));
}

TEST_F(UnitFactoryTest, AUnitWithoutARowIsATableErrorThatFailsTheSpawn) {
    engine::LogCapture log;
    EXPECT_THROW(Make(999, field), TableKeyError);
    EXPECT_TRUE(log.Contains("The key is not valid : 999"));
}

}  // namespace
