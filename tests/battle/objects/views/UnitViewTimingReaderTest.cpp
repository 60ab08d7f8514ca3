/*
 * Checks how the timing reader turns the JSON text of an object view into records of times, and
 * what it logs when it can't. Most cases build their text with one helper and hand it straight to
 * Parse together with a label that comes back in the log lines. The last cases go through ReadView
 * and Read, which find the text by resource name or by unit row under the fixture's data
 * directory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "battle/objects/views/UnitViewTimingReader.h"
#include "engine/Log.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using krov::BulletMoveType;
using krov::UnitViewTimingReader;
using testing::ElementsAre;

class UnitViewTimingReaderTest : public testsupport::IndexedTableFixture {
protected:
    // Puts the tested component second, behind a DirectingController, so the reader has to look
    // past the first entry of the list. The fields are pasted inside that component's object, and
    // the comma goes in only when there are some, which keeps the text valid JSON for an empty
    // string.
    static std::string View(const std::string& type, const std::string& fields) {
        return R"({"name": "V", "components": [{"type": "DirectingController"}, {"type": ")" + type + R"(")" +
               (fields.empty() ? "" : ", " + fields) + "}]}";
    }
};

TEST_F(UnitViewTimingReaderTest, EachViewKindGivesItsRecords) {
    const auto unit = UnitViewTimingReader::Parse(
        View("KrovUnitController", R"("attackAnimationData": {"animationPlayTime": 0.8, "attackTriggerTime": 0.3,
            "damageTriggerTime": 0.4, "multiAttackTriggerTimeList": [0.3, 0.6],
            "bulletOriginObjectList": [{"bulletMoveType": 2, "resource": "FX"}, {}]},
            "fusionDestroyAnimationTime": 1.25, "awakePlayTime": 9)"),
        "unit");
    ASSERT_TRUE(unit && unit->hitPointObject);
    // The unit's text carries an awakePlayTime of 9 as well, so it is the component type, not the
    // presence of the field, that decides whether a camp record is made.
    EXPECT_FALSE(unit->camp) << "only a camp view wakes";
    EXPECT_FALSE(unit->rangeSpell);
    const auto& attack = unit->hitPointObject->attackAnimationData;
    EXPECT_FLOAT_EQ(attack.animationPlayTime, 0.8f);
    EXPECT_FLOAT_EQ(attack.attackTriggerTime, 0.3f);
    EXPECT_FLOAT_EQ(attack.damageTriggerTime, 0.4f);
    EXPECT_THAT(*attack.multiAttackTriggerTimeList, ElementsAre(0.3f, 0.6f));
    ASSERT_EQ(attack.bulletOriginObjectList.size(), 2u);
    EXPECT_EQ(attack.bulletOriginObjectList[0].bulletMoveType, BulletMoveType::Laser);
    // The second list entry is an empty object, so a missing bulletMoveType has to give Forward.
    EXPECT_EQ(attack.bulletOriginObjectList[1].bulletMoveType, BulletMoveType::Forward) << "as the view shows it";
    const auto& special = unit->hitPointObject->specialAnimationData;
    EXPECT_EQ(special.animationPlayTime, 0.0f) << "an absent record reads as zeros";
    // The list is dereferenced, so an absent record must still hold an empty list and not a null
    // pointer.
    EXPECT_TRUE(special.multiAttackTriggerTimeList->empty());
    EXPECT_FLOAT_EQ(unit->hitPointObject->fusionDestroyAnimationTime, 1.25f);

    const auto camp = UnitViewTimingReader::Parse(View("KrovCampController", R"("awakePlayTime": 1.5)"), "camp");
    ASSERT_TRUE(camp && camp->hitPointObject && camp->camp);
    EXPECT_FLOAT_EQ(camp->camp->awakePlayTime, 1.5f);

    const auto spell = UnitViewTimingReader::Parse(
        View("KrovRangeSpellController", R"("attackTriggerTime": 0.4, "attackMultiTriggerTimeList": [0.4, 0.9])"),
        "spell");
    ASSERT_TRUE(spell && spell->rangeSpell);
    EXPECT_FALSE(spell->hitPointObject);
    // Compared exactly with the double 0.4: a value that had passed through a float would be about
    // 0.400000006 and fail. The times in the list below are floats.
    EXPECT_EQ(spell->rangeSpell->attackTriggerTime, 0.4) << "kept in double precision";
    EXPECT_THAT(*spell->rangeSpell->attackMultiTriggerTimeList, ElementsAre(0.4f, 0.9f));
}

TEST_F(UnitViewTimingReaderTest, UnreadableViewsAreLoggedAndGiveNothing) {
    engine::LogCapture log;
    struct Case {
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"not json", "[UnitViewTimingReader] Read, malformed view resource. path= v"},
        {View("Label", ""), "[UnitViewTimingReader] Read, the view resource has no object view. path= v"},
        {R"({"name": "V"})", "[UnitViewTimingReader] Read, the view resource has no object view. path= v"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same message, so without clearing, the line logged by one could
        // satisfy the next.
        log.Clear();
        EXPECT_FALSE(UnitViewTimingReader::Parse(c.text, "v")) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    }
    // A time no float holds reads as 0, as the view reads it.
    const auto huge = UnitViewTimingReader::Parse(View("KrovCampController", R"("awakePlayTime": 1e300)"), "v");
    ASSERT_TRUE(huge && huge->camp);
    EXPECT_EQ(huge->camp->awakePlayTime, 0.0f);

    log.Clear();
    EXPECT_FALSE(UnitViewTimingReader::ReadView("Unit_Nowhere"));
    EXPECT_TRUE(log.Contains("[UnitViewTimingReader] Read, the view resource is missing. path= ingameunit/Unit_Nowhere"));
    // A unit row reads the view its resource name gives.
    CopyRepositorySheets();
    // Row 1 has to lead to this file by its resource name; the value 2 read back below shows that
    // it was this text that got parsed.
    dataDir().Write("ingameunit/Unit_Footman.json", View("KrovCampController", R"("awakePlayTime": 2)"));
    const auto footman = UnitViewTimingReader::Read(1);
    ASSERT_TRUE(footman && footman->camp);
    EXPECT_FLOAT_EQ(footman->camp->awakePlayTime, 2.0f);
    log.Clear();
    EXPECT_FALSE(UnitViewTimingReader::Read(9999));
    EXPECT_TRUE(log.Contains("[UnitViewTimingReader] Read, the unit row is missing. unitTableNo= 9999"));
}

}  // namespace
