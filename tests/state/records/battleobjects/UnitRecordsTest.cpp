#include <gmock/gmock.h>
#include "support/SourcePaths.h"
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "state/records/battleobjects/UnitViewTiming.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableFixture.h"

namespace {

using krov::BulletMoveType;
using krov::UnitAddStatType;
using krov::UnitStatData;
using krov::UnitViewTimingReader;
using testing::ElementsAre;

class UnitRecordsTest : public testsupport::TableFixture {
protected:
    // Unit-stat row 1: level 3, HP 300000, attack 33, building attack 7, shield 1000000, minion 2, duration 1.5.
    const krov::TableUnitStatData& StatRow() {
        WriteSheet("tabledata/111_UnitStat",
                   "no\tlv\thp\tatk\tbatk\tshield\tminion\tduration\n1\t3\t300000\t33\t7\t1000000\t2\t1.5\n");
        return *krov::TableUnitStat::GetData(1);
    }
};

TEST_F(UnitRecordsTest, StatBonusIsAPercentageOfOneStat) {
    struct Case {
        UnitAddStatType type;
        int value;
        int hp, attack, buildingAttack, shield;
    };
    const Case cases[] = {
        {UnitAddStatType::NONE, 500, 300000, 33, 7, 1000000},
        {UnitAddStatType::Attack, 150, 300000, 49, 7, 1000000},  // 4950 / 100 truncated
        {UnitAddStatType::BaseHp, 0, 0, 33, 7, 1000000},
        {UnitAddStatType::BuildingAttack, -50, 300000, 33, -3, 1000000},  // truncated toward zero
        // 300000 x 10000 passes 32 bits before the division.
        {UnitAddStatType::BaseHp, 10000, 30000000, 33, 7, 1000000},
        {UnitAddStatType::ShieldHP, 9999999, 300000, 33, 7, INT_MAX},
        {static_cast<UnitAddStatType>(9), 200, 300000, 33, 7, 1000000},
    };
    const auto& row = StatRow();
    for (const Case& c : cases) {
        UnitStatData stats(row);
        stats.ApplyStatAdd(c.type, c.value);
        SCOPED_TRACE(krov::EnumName(c.type) + " " + std::to_string(c.value));
        EXPECT_EQ(stats.baseHp(), c.hp);
        EXPECT_EQ(stats.attack(), c.attack);
        EXPECT_EQ(stats.buildingAttack(), c.buildingAttack);
        EXPECT_EQ(stats.shieldHP(), c.shield);
        EXPECT_EQ(stats.unitLv(), 3);
        EXPECT_EQ(stats.minionLV(), 2);
        EXPECT_FLOAT_EQ(stats.duration(), 1.5f);
    }
}

TEST_F(UnitRecordsTest, TimingFileOfAUnitView) {
    const auto timing = UnitViewTimingReader::Parse(R"({
        "attackAnimationData": { "animationPlayTime": 0.8, "attackTriggerTime": 0.3, "damageTriggerTime": 0.4,
                                 "multiAttackTriggerTimeList": [0.3, 0.6],
                                 "bulletOriginObjectList": [ { "bulletMoveType": 2 }, { "bulletMoveType": 3 } ] },
        "fusionDestroyAnimationTime": 1.25, "awakePlayTime": 2 })",
                                                    "test");
    ASSERT_TRUE(timing && timing->hitPointObject && timing->camp);
    EXPECT_FALSE(timing->rangeSpell);
    const auto& attack = timing->hitPointObject->attackAnimationData;
    EXPECT_FLOAT_EQ(attack.animationPlayTime, 0.8f);
    EXPECT_FLOAT_EQ(attack.damageTriggerTime, 0.4f);
    EXPECT_THAT(*attack.multiAttackTriggerTimeList, ElementsAre(0.3f, 0.6f));
    ASSERT_EQ(attack.bulletOriginObjectList.size(), 2u);
    EXPECT_EQ(attack.bulletOriginObjectList[0].bulletMoveType, BulletMoveType::Laser);
    const auto& special = timing->hitPointObject->specialAnimationData;
    EXPECT_EQ(special.animationPlayTime, 0.0f) << "an absent pack reads as zeros";
    EXPECT_TRUE(special.multiAttackTriggerTimeList->empty());
    EXPECT_FLOAT_EQ(timing->hitPointObject->fusionDestroyAnimationTime, 1.25f);
    EXPECT_FLOAT_EQ(timing->camp->awakePlayTime, 2.0f);

    const auto spell = UnitViewTimingReader::Parse(R"({"rangeSpell": {"attackTriggerTime": 0.1}})", "test");
    ASSERT_TRUE(spell && spell->rangeSpell);
    EXPECT_FALSE(spell->hitPointObject);
    EXPECT_DOUBLE_EQ(spell->rangeSpell->attackTriggerTime, 0.1);
}

TEST_F(UnitRecordsTest, MissingOrMalformedTimingFilesAreLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(UnitViewTimingReader::Read(404));
    EXPECT_TRUE(log.Contains("[UnitViewTimingReader] Read, timing file is missing. path= unittiming/404"));
    const std::string tooDeep = "{\"rangeSpell\": " + std::string(300, '[') + std::string(300, ']') + "}";
    for (const std::string& text :
         {std::string("[1, 2]"), std::string("{\"attackAnimationData\": 3}"),
          std::string("{\"rangeSpell\": {\"attackTriggerTime\": \"x\"}}"), std::string("{\"awakePlayTime\": 1,"),
          std::string("{\"awakePlayTime\": 1e300}"), std::string("{\"awakePlayTime\": \"\\u0031\"}"),
          std::string("{\"awakePlayTime\": 1} x"), std::string(""), tooDeep}) {
        log.Clear();
        EXPECT_FALSE(UnitViewTimingReader::Parse(text, "unittiming/7")) << text;
        EXPECT_TRUE(log.Contains("[UnitViewTimingReader] Parse, malformed timing file. path= unittiming/7")) << text;
    }
    // A file cut short anywhere is refused.
    const std::string whole = R"({"attackAnimationData": {"animationPlayTime": 0.8, "multiAttackTriggerTimeList": [0.25, 1e1],
        "bulletOriginObjectList": [{"bulletMoveType": 12}]}, "rangeSpell": {"attackTriggerTime": -0.5}})";
    ASSERT_TRUE(UnitViewTimingReader::Parse(whole, "unittiming/7"));
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(UnitViewTimingReader::Parse(whole.substr(0, length), "unittiming/7")) << whole.substr(0, length);
    dataDir().Write("unittiming/5.txt", R"({"awakePlayTime": 0.5})");
    const auto written = UnitViewTimingReader::Read(5);
    ASSERT_TRUE(written && written->camp);
}

// Every timing value of a parsed file, in one flat list of exact bit patterns.
std::vector<uint64_t> TimingValues(const krov::UnitViewTiming& timing) {
    std::vector<uint64_t> values;
    const auto add = [&](double value) { values.push_back(std::bit_cast<uint64_t>(value)); };
    const auto addTimes = [&](const krov::TriggerTimeList& times) {
        add(static_cast<double>(times->size()));
        for (float time : *times) add(time);
    };
    if (const auto& view = timing.hitPointObject) {
        for (const auto* pack : {&view->attackAnimationData, &view->specialAnimationData}) {
            for (float value : {pack->animationPlayTime, pack->attackTriggerTime, pack->damageTriggerTime}) add(value);
            addTimes(pack->multiAttackTriggerTimeList);
            add(static_cast<double>(pack->bulletOriginObjectList.size()));
            for (const auto& bullet : pack->bulletOriginObjectList) add(static_cast<double>(bullet.bulletMoveType));
        }
        add(view->fusionDestroyAnimationTime);
    }
    add(timing.camp ? timing.camp->awakePlayTime : -1);
    if (timing.rangeSpell) {
        add(timing.rangeSpell->attackTriggerTime);
        addTimes(timing.rangeSpell->attackMultiTriggerTimeList);
    }
    return values;
}

// A member that only the library's parser reads (an escaped non-ASCII name)
// must not change any value a timing file gives: the files as written are
// read straight from their text, the others through a JSON tree.
TEST_F(UnitRecordsTest, TimingFilesReadTheSameWhicheverParserTheirTextNeeds) {
    const std::filesystem::path source = std::filesystem::path(KROV_SOURCE_DATA_DIR) / "unittiming";
    const char* edited[] = {
        R"({"attackAnimationData": {"animationPlayTime": 1.5e-1, "multiAttackTriggerTimeList": [0.1, 2, 3E0],
            "bulletOriginObjectList": [{"bulletMoveType": 2}, {}]}, "awakePlayTime": 7})",
        R"({"rangeSpell": {"attackTriggerTime": 0.30000000000000004, "attackMultiTriggerTimeList": []}})",
        R"({"specialAnimationData": {}, "fusionDestroyAnimationTime": -0.5, "awakePlayTime": 0})",
        R"( {"awakePlayTime": -0, "fusionDestroyAnimationTime": -0.0, "rangeSpell": {"attackTriggerTime": 3,
            "attackMultiTriggerTimeList": [1e-2, 0.1E+1, 123456789012345]}}	)",
        R"({"attackAnimationData": {"bulletOriginObjectList": [{"bulletMoveType": -1}, {"bulletMoveType": 2147483647}]},
            "specialAnimationData": {"damageTriggerTime": 1.00000001, "attackTriggerTime": 3.4028234e38}})",
        // Read through a tree either way: a member twice, one the view has not, a
        // fraction where a whole number is read, a whole number beyond 15 digits.
        R"({"awakePlayTime": 1, "awakePlayTime": 2})",
        R"({"rangeSpell": {"attackTriggerTime": 0.5, "note": 1}})",
        R"({"attackAnimationData": {"bulletOriginObjectList": [{"bulletMoveType": 2.7}]}, "awakePlayTime": 1})",
        R"({"rangeSpell": {"attackTriggerTime": 12345678901234567890}})",
    };
    std::vector<std::string> texts(std::begin(edited), std::end(edited));
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    for (const std::string& text : texts) {
        const size_t open = text.find('{');
        ASSERT_NE(open, std::string::npos) << text;
        std::string withEscape = text;
        withEscape.insert(open + 1, R"("né": "é", )");
        const auto plain = UnitViewTimingReader::Parse(text, "plain");
        const auto library = UnitViewTimingReader::Parse(withEscape, "library");
        ASSERT_TRUE(plain && library) << text;
        EXPECT_EQ(TimingValues(*plain), TimingValues(*library)) << text;
    }
}

// Every unit of the sample sheets has a timing file of its view's kind.
TEST_F(UnitRecordsTest, SampleUnitsHaveTimingFiles) {
    const std::filesystem::path source = std::filesystem::path(KROV_SOURCE_DATA_DIR) / "unittiming";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const auto timing = UnitViewTimingReader::Parse(text.str(), entry.path().string());
        ASSERT_TRUE(timing) << entry.path();
        EXPECT_TRUE(timing->hitPointObject || timing->rangeSpell) << entry.path();
        ++count;
    }
    EXPECT_EQ(count, 64);
}

}  // namespace
