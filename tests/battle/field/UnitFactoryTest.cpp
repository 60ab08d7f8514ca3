/*
 * Checks how BattleManagerBase::CreateUnitData turns a unit row into a battle object. SetUp
 * extends the unit sheet with rows that differ in number and create type, and Make wraps a row
 * number in a one-unit spawn record and passes it to the factory. The tests then look at the
 * returned object's class, whether it may spawn others, which field it searches and what was
 * logged. The factory returns the object without adding it to the field, gives null for a type
 * without a class or a bad index, and throws when the row is missing.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battle/units/UnitKinds.h"
#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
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

// Every create type of the enumeration and one outside it (70), as row
// kTypeRow + type.
constexpr int kTypeRow = 200;
// Type 39, for example, becomes row 239, and 70 becomes row 270. The map in
// EveryCreateTypeMakesItsOwnClass must hold the same number of types, so a value added here needs
// an entry there.
constexpr int kTypes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                          23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                          46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 70};

// The sample units plus rows 90 to 92 made from spell 9 with the create
// types 14 (no class), 39 and 40 (the two sweeps), and the rows of kTypes
// made from the same spell.
class UnitFactoryTest : public testsupport::BattleFixture {
protected:
    // Runs the base setup first, then writes a longer unit sheet over the one the battle fixture
    // uses. The extra rows are appended to the source text, so the sample rows keep their numbers
    // and contents.
    void SetUp() override {
        BattleFixture::SetUp();
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/110_Unit.txt", text));
        std::istringstream lines(text);
        std::string header, line, spell;
        std::getline(lines, header);
        // The tab in the prefix makes this match row 9 alone and not 90 or 900.
        while (std::getline(lines, line))
            if (line.rfind("9\t", 0) == 0) spell = line;
        std::vector<std::string> names, cells;
        for (std::istringstream in(header); std::getline(in, line, '\t');) names.push_back(line);
        for (std::istringstream in(spell); std::getline(in, line, '\t');) cells.push_back(line);
        // Without a closing line break, the first extra row would run on from the last sample row.
        if (text.back() != '\n') text += "\n";
        // Maps row number to create type. The hand-picked rows 90 to 92 lie below kTypeRow, so
        // emplace, which keeps an existing key, has no clash to drop.
        std::map<int, std::string> extra{{90, "14"}, {91, "39"}, {92, "40"}};
        for (const int type : kTypes) extra.emplace(kTypeRow + type, std::to_string(type));
        for (const auto& [no, type] : extra) {
            auto row = cells;
            row[0] = std::to_string(no);
            // Finds the column by its header name, so moving it within the sheet does not break
            // the rows.
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == "createType") row[i] = type;
            for (size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
            text += "\n";
        }
        WriteSheet("tabledata/110_Unit", text);
    }

    // Builds the record that the factory reads and calls it once. The record holds one unit, so 0
    // is the one valid summonUnitIdx. The spawn callback does nothing, which is enough to see
    // which kinds keep one. The field comes in by const reference, so the objects it holds are the
    // caller's to add.
    std::shared_ptr<InGameSummonDataBase> Make(int unitTableNo, const FieldUnitList& field, int summonUnitIdx = 0,
                                               uint64_t objSeqNo = 5) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(objSeqNo, unitTableNo, 1, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(1, 70, 101, units, 0, 1, LineType::Middle, 0, "", 0, 0, UnitSpawnType::None, 0);
        return BattleManagerBase::CreateUnitData(field, objSeqNo, spawn, summonUnitIdx,
                                                 StageManager::instance().convertTileSize(), 0,
                                                 [](const UnitSpawnData&) {});
    }

    // Starts empty in each test; a test that needs objects on it adds them itself.
    FieldUnitList field;
};

// Make gives every record the summon type Unit, whatever the row. A building, spell, guard or camp
// can therefore come back only because of the row's create type.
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
    // A null pointer is a valid question and must give null rather than be dereferenced.
    EXPECT_EQ(ObjDataOf(static_cast<InGameSummonDataBase*>(nullptr)), nullptr);
    for (const int unitTableNo : {1, 7, 9, 13, 15, 16, 91}) {
        SCOPED_TRACE(unitTableNo);
        const auto made = Make(unitTableNo, field);
        ASSERT_NE(made, nullptr);
        const auto fresh = made->Clone();
        // Passes a second object of the same kind to Clone, the kept case, where the call above
        // starts from nothing.
        const auto kept = made->Clone(Make(unitTableNo, field));
        for (const auto& object : {made, fresh, kept}) {
            InGameSummonDataBase* raw = object.get();
            const InGameSummonDataBase* constRaw = raw;
            // dynamic_cast gives the reference answer: the object itself for a kind that fights,
            // null for one that does not. Both the const and the plain form are compared, and then
            // the object's own AsObjData.
            EXPECT_EQ(ObjDataOf(raw), dynamic_cast<InGameObjDataBase*>(raw));
            EXPECT_EQ(ObjDataOf(constRaw), dynamic_cast<const InGameObjDataBase*>(constRaw));
            EXPECT_EQ(ObjDataOf(raw), raw->AsObjData());
        }
    }
}

// Row 90 holds type 14, which has a name but no class, so the warning shows the name. Row 270
// holds 70, which has no name either, so the warning falls back to the number.
TEST_F(UnitFactoryTest, ATypeWithoutAClassMakesNothingAndSaysSo) {
    engine::LogCapture log;
    EXPECT_EQ(Make(90, field), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Wrong unit create type : UnitQuobble"));
    EXPECT_EQ(Make(kTypeRow + 70, field), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Wrong unit create type : 70")) << "a value no member has";
    EXPECT_EQ(field.size(), 0u);
}

// The whole map of create types: the class made, and whether the kind was
// handed the spawn callback (the kinds that put objects of their own on the
// field).
TEST_F(UnitFactoryTest, EveryCreateTypeMakesItsOwnClass) {
    // An empty type means that the factory must make nothing for that create type.
    struct Kind {
        std::optional<std::type_index> type;
        bool spawns = false;
    };
    // T appears in no parameter and cannot be deduced, so the entries below have to name it
    // through operator()<T>().
    const auto made = []<class T>(bool spawns = false) { return Kind{std::type_index(typeid(T)), spawns}; };
    const Kind none{};
    const std::map<int, Kind> kinds{
        {0, none},
        {1, made.operator()<InGameUnitData>()},
        {2, made.operator()<InGameBuildingData>()},
        {3, made.operator()<InGameRangeSpellData>()},
        {4, made.operator()<InGameCampData>()},
        {5, made.operator()<InGameGuardData>()},
        {6, made.operator()<InGameUnitBarvolioData>()},
        {7, made.operator()<InGameUnitKestrandData>()},
        {8, made.operator()<InGameUnitTobbrelData>()},
        {9, made.operator()<InGameUnitPlimsyData>(true)},
        {10, none}, {11, none}, {12, none}, {13, none}, {14, none}, {15, none},
        {16, made.operator()<InGameBuildingVelmorranData>(true)},
        {17, none},
        {18, made.operator()<InGameUnitThrenholtData>(true)},
        {19, made.operator()<InGameBuildingGrevlinTombData>(true)},
        {20, made.operator()<InGameBuildingPemblecotBarracksData>(true)},
        {21, made.operator()<InGameUnitTavrishPupData>()},
        {22, made.operator()<InGameUnitLedrowanData>()},
        {23, made.operator()<InGameUnitIsovethData>(true)},
        {24, made.operator()<InGameUnitDrubnikData>()},
        {25, made.operator()<InGameUnitGrevlinData>()},
        {26, made.operator()<InGameUnitWembrotData>()},
        {27, made.operator()<InGameUnitPellavineData>()},
        {28, made.operator()<InGameUnitVispera>()},
        {29, made.operator()<InGameUnitTindrelData>()},
        {30, made.operator()<InGameUnitObrentaWarriorBMData>(true)},
        {31, made.operator()<InGameUnitCallowmereWarriorMMData>()},
        {32, made.operator()<InGameUnitQuorvelData>()},
        {33, made.operator()<InGameUnitElwethraData>()},
        {34, none},
        {35, made.operator()<InGameFusionUnitAldermossData>(true)},
        {36, none},
        {37, made.operator()<InGameUnitHalvendorRugbyData>()},
        {38, made.operator()<InGameUnitSaffronelData>()},
        {39, made.operator()<InGameMovingSpellData>()},
        {40, made.operator()<InGameMovingSpellData>()},
        {41, none},
        {42, made.operator()<InGameUnitMulvarroData>()},
        {43, made.operator()<InGameUnitTobrechtData>()},
        {44, made.operator()<InGameUnitQuimblyData>()},
        {45, made.operator()<InGameBuildingTavrishBarracksData>(true)},
        {46, made.operator()<InGameUnitGrisvaltKestrandData>()},
        {47, made.operator()<InGameUnitHestmireData>(true)},
        {48, made.operator()<InGameUnitUlvendryData>()},
        {49, made.operator()<InGameUnitGastrelleData>()},
        {50, made.operator()<InGameUnitTorvanekData>()},
        {51, made.operator()<InGameSpellBrunmantleData>()},
        {52, made.operator()<InGameUnitSkorrathData>(true)},
        {53, made.operator()<InGameBuildingKelvaretData>()},
        {54, made.operator()<InGameFusionUnitData>(true)},
        {55, made.operator()<InGameFusionUnitOrrindelData>(true)},
        {56, made.operator()<InGameUnitVelquistData>()},
        {57, made.operator()<InGameBuildingZephraneData>()},
        {58, made.operator()<InGameUnitArwendyData>(true)},
        {59, made.operator()<InGameBattleMapEffectSpellData>()},
        {60, made.operator()<InGameBattleMapEffectSpellBuffData>()},
        {61, made.operator()<InGameUnitTumbrickData>()},
        {62, made.operator()<InGameUnitTullivexData>()},
        {63, made.operator()<InGameSpellDregmothData>()},
        {64, made.operator()<InGameUnitGorvaneData>()},
        {65, made.operator()<InGameBuildingHestmireZururazudData>(true)},
        {70, none},
    };
    // Catches a type added to one list but not to the other; otherwise it would go untested or ask
    // for a row that was not written.
    ASSERT_EQ(kinds.size(), std::size(kTypes));
    for (const auto& [type, kind] : kinds) {
        SCOPED_TRACE(EnumName(static_cast<UnitCreateType>(type)));
        // A new capture for each type, so the counts below belong to that type alone.
        engine::LogCapture log;
        const auto object = Make(kTypeRow + type, field);
        if (!kind.type) {
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(log.Count("Wrong unit create type : "), 1);
            continue;
        }
        ASSERT_NE(object, nullptr);
        // typeid on a reference to a polymorphic object gives the class it really has. Comparing
        // that is stricter than dynamic_cast, which would also accept a class derived from the
        // expected one.
        const auto& made = *object;
        EXPECT_EQ(std::type_index(typeid(made)), *kind.type);
        // Make hands a callback to the factory for every type, so a false here means that the kind
        // was not given it, not that there was none.
        EXPECT_EQ(object->maySpawn(), kind.spawns);
        EXPECT_EQ(log.Count("Wrong unit create type : "), 0);
    }
}

// Rows 91 and 92 share a class and differ in create type, 39 against 40. The numeric values are
// checked beside the names, so renumbering the enumeration fails here too.
TEST_F(UnitFactoryTest, TheTwoSweepsDifferInTheirMovingTypeAlone) {
    const auto up = std::dynamic_pointer_cast<InGameMovingSpellData>(Make(91, field));
    const auto down = std::dynamic_pointer_cast<InGameMovingSpellData>(Make(92, field));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->movingType(), MovingValueType::Increase);
    EXPECT_EQ(static_cast<int>(up->movingType()), 2);
    EXPECT_EQ(down->movingType(), MovingValueType::Decrease);
    EXPECT_EQ(static_cast<int>(down->movingType()), 1);
}

// The computer opponent's look-ahead makes objects over a copy of the field:
// they must find the copy's objects and never the field's own.
TEST_F(UnitFactoryTest, AnObjectMadeOverACopiedMapSeesOnlyThatMap) {
    // The two maps hold different sequence numbers, 88 in the field and 77 in the copy. An object
    // made over the copy must find 77 and miss 88; finding 88 would mean that it searched the real
    // field.
    field.emplace(88, Make(1, field, 0, 88));
    FieldUnitList copy;
    copy.emplace(77, Make(1, copy, 0, 77));
    const auto made = Make(1, copy, 0, 78);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetUnit(77), nullptr);
    EXPECT_EQ(made->GetUnit(88), nullptr);
    EXPECT_EQ(copy.size(), 1u) << "the caller adds it";
    EXPECT_EQ(field.size(), 1u);
}

TEST_F(UnitFactoryTest, AMadeObjectLeavesItsLineInThePlayLog) {
    // The play log is shared static state, so lines left by earlier tests have to go before the
    // whole list is compared.
    Debug::ClearLogSave();
    const auto made = Make(1, field, 0, 42);
    ASSERT_NE(made, nullptr);
    // The creation time changes from run to run, so it is read back from the object. Comparing the
    // full list also shows that one object leaves exactly one line.
    const std::string line = "[BattleManagerBase] CreateUnitData, CreationTime : " +
                             std::to_string(made->creationTimeTicks()) + "\tUnitTableNo : 1\tSequence : 42";
    EXPECT_EQ(Debug::saveLogList(), std::vector<std::string>{line});
    Debug::ClearLogSave();
    EXPECT_EQ(Make(90, field), nullptr);
    EXPECT_TRUE(Debug::saveLogList().empty()) << "nothing made, no line";
}

// An index past the record's units would read outside its list: none, and
// nothing else happens.
TEST_F(UnitFactoryTest, AnIndexOutsideTheRecordsUnitsMakesNothing) {
    // The record has a single unit at index 0, so 1 is the first index past the end and -1 lies
    // before the start. Row 1 itself is valid, which leaves the index as the reason for the null.
    EXPECT_EQ(Make(1, field, 1), nullptr);
    EXPECT_EQ(Make(1, field, -1), nullptr);
}

// A missing row is treated more strictly than a type without a class: it throws instead of
// returning null, so the caller cannot carry on as if nothing had been asked for. The key is also
// logged before the exception leaves.
TEST_F(UnitFactoryTest, AUnitWithoutARowIsATableErrorThatFailsTheSpawn) {
    engine::LogCapture log;
    EXPECT_THROW(Make(999, field), TableKeyError);
    EXPECT_TRUE(log.Contains("The key is not valid : 999"));
}

}  // namespace
