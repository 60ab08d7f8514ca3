/*
 * Checks that the sample card and unit sheets form a complete set that a battle can be played
 * with. The links run from a card to its units and stat controls, from a stat control to one stat
 * row per level, and from a unit to its status effects and its minion's card. The tests follow
 * these links and expect a row at the end of each one they check. The last tests look at the mix
 * of units and at the cards that the battle rules and the fusion sheet count on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableFixture.h"

namespace {

using namespace krov;

// Sizes the expected stat rows and bounds the level loops, so sheets with another top level need
// this number changed with them.
constexpr int kMaxCardLevel = 14;

// The repository's sample sheets, copied into the fixture's data folder.
class SampleBattleDataTest : public testsupport::TableFixture {
protected:
    // Lists each sheet that the card and unit links in these tests pass through, along with the
    // texts in both languages. A test that follows a link into another table needs that sheet
    // added here.
    SampleBattleDataTest() {
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                                 "tabledatalocalize/1001_UIString_ENG", "tabledata/51_Card", "tabledata/52_CardExp",
                                 "tabledata/54_CardInfoControl", "tabledata/56_CardInGameFormation",
                                 "tabledata/60_CardArenaTrophy", "tabledata/65_UnitFeature", "tabledata/110_Unit",
                                 "tabledata/111_UnitStat", "tabledata/116_UnitStatusEffectAdd",
                                 "tabledata/117_UnitStatusEffect", "tabledata/120_UnitStatControl"})
            CopyRepositorySheet(path);
    }
};

TEST_F(SampleBattleDataTest, EverySheetLoads) {
    // 64 unit cards and the seven extra ones named in the message make 71.
    EXPECT_EQ(TableCard::GetTableCount(), 71) << "a card for each of the 64 units, the lobby's stand-in card 9, the "
                                                 "tutorial's deck card 2, card 113's costume 150, the starter "
                                                 "choice's card 154, the guardian skin 155, card 101's costume 170 "
                                                 "and the returning weapon's card 249";
    EXPECT_EQ(TableUnit::GetTableCount(), 64);
    // One stat row per unit and level: 64 * 14 = 896.
    EXPECT_EQ(TableUnitStat::GetTableCount(), 64 * kMaxCardLevel);
    EXPECT_EQ(TableUnitStatControl::GetTableCount(), 64);
    EXPECT_GT(TableUnitFeature::GetTableCount(), 0);
    EXPECT_GT(TableUnitStatusEffectAdd::GetTableCount(), 0);
    EXPECT_GT(TableUnitStatusEffect::GetTableCount(), 0);
    EXPECT_EQ(TableCardInfoControl::GetTableCount(), 64);
    EXPECT_EQ(TableCardArenaTrophy::GetMaxRank(), 10);
    // The list holds the steps between levels, not the levels: 14 levels have 13 steps, the first
    // leading from 1 to 2.
    EXPECT_EQ(TableCardExp::GetNextLevelExpList(1).size(), static_cast<size_t>(kMaxCardLevel - 1));
    EXPECT_GT(TableCardInGameFormation::GetTableCount(), 0);
}

TEST_F(SampleBattleDataTest, CardsSummonTheirUnitsAtEveryLevel) {
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const int cardNo = 100 + n;
        const TableCardData* card = TableCard::GetData(cardNo);
        ASSERT_NE(card, nullptr);
        ASSERT_FALSE(card->unitLinkList().empty());
        // The three lists are parallel, and the loop below uses one index for the units and their
        // stats. The size checks are assertions because a shorter list would be read past its end.
        ASSERT_EQ(card->returnManaList().size(), card->unitLinkList().size());
        ASSERT_EQ(card->unitLinkStatList().size(), card->unitLinkList().size());
        for (size_t i = 0; i < card->unitLinkList().size(); ++i) {
            EXPECT_EQ(card->unitLinkList()[i], n) << "card 100 + n summons unit n";
            // Stat links are ordered from zero and levels from one, so level 1 is read at order 0
            // and level 14 at order 13. The row found must name the same level, which catches
            // links that are swapped or shifted.
            for (int level = 1; level <= kMaxCardLevel; ++level)
                EXPECT_EQ(TableUnitStat::GetUnitLv(
                              TableUnitStatControl::GetStatTableLinkByOrder(card->unitLinkStatList()[i], level - 1)),
                          level);
        }
        // Formation rows are numbered by how many units a card brings: a card with three unit
        // links needs row 3.
        EXPECT_NE(TableCardInGameFormation::GetData(static_cast<int>(card->unitLinkList().size())), nullptr);
        const TableCardInfoControlData* info = TableCardInfoControl::GetData(card->unitInfo());
        ASSERT_NE(info, nullptr);
        EXPECT_NE(TableUnit::GetData(info->baseDataUnit()), nullptr);
        EXPECT_NE(TableUnitStatControl::GetData(info->baseStat()), nullptr);
        EXPECT_NE(TableUnitFeature::GetData(card->unitFeatureLink()), nullptr);

        const TableUnitData& unit = *TableUnit::GetData(n);
        // A minion number is a card number, not a unit number, so it is looked up among the cards.
        // Zero or less means that the unit brings no minion.
        if (unit.minionNo() > 0) {
            EXPECT_NE(TableCard::GetData(unit.minionNo()), nullptr);
        }
        // -1 stands for no status effects. The checks below are skipped by this jump, so a check
        // that concerns every unit belongs above it.
        if (unit.statusEffect() == -1) continue;
        // Each entry is the row of an effect at level 1, and the higher levels follow it without
        // gaps. A base of 201 therefore needs the rows 201 to 214, level 14 being 201 + 14 - 1.
        const auto& baseRows = TableUnitStatusEffectAdd::GetStatusEffectStatList(unit.statusEffect());
        EXPECT_EQ(TableUnitStatusEffectAdd::GetStatusEffectTypeList(unit.statusEffect()).size(), baseRows.size())
            << "set " << unit.statusEffect() << " fills or skips each pair whole";
        for (int level = 1; level <= kMaxCardLevel; ++level)
            for (const int base : baseRows)
                EXPECT_NE(TableUnitStatusEffect::GetData(base + level - 1), nullptr) << base << " level " << level;
    }
}

// A damaging or pulling effect needs a time between its applications.
TEST_F(SampleBattleDataTest, EveryDamagingOrPullingEffectHasAnApplyTime) {
    for (const auto& [no, row] : TableUnitStatusEffect::GetSheet()) {
        // Compared with zero and not with "greater than", so negative values count as an effect
        // too. Rows with zero in all three columns may leave the time empty.
        if (row->specialDamage() != 0 || row->specialBuildingDamage() != 0 || row->magnetMovePos() != 0) {
            EXPECT_GT(row->statusEffectApplyTime(), 0) << no;
        }
    }
}

// A minion takes its spawner's minion level as its card level: at every level
// of every card that brings a spawner, that level has stats of the minion.
TEST_F(SampleBattleDataTest, EverySpawnerBringsItsMinionsAtALevelTheyHaveStatsFor) {
    for (const auto& [cardNo, card] : TableCard::GetSheet()) {
        for (size_t i = 0; i < card->unitLinkList().size(); ++i) {
            const TableUnitData* unit = TableUnit::GetData(card->unitLinkList()[i]);
            // Looks at spawners only; a unit that is missing or has no minion is passed over here
            // without a failure.
            if (!unit || unit->minionNo() <= 0) continue;
            const TableCardData* minion = TableCard::GetData(unit->minionNo());
            ASSERT_NE(minion, nullptr) << cardNo;
            // Each link is the spawner's stat row at one card level, and each of these rows
            // carries its own minion level.
            for (const int statLink : TableUnitStatControl::GetStatTableLinkList(card->unitLinkStatList()[i])) {
                const int minionLevel = TableUnitStat::GetMinionLV(statLink);
                // A minion card can bring several units, so the level has to fit the stat list of
                // each. With 14 links in a list the levels 1 to 14 pass, while 0 and 15 fail.
                for (const int minionStats : minion->unitLinkStatList()) {
                    SCOPED_TRACE("card " + std::to_string(cardNo) + " stat row " + std::to_string(statLink));
                    EXPECT_GE(minionLevel, 1);
                    EXPECT_LE(minionLevel, static_cast<int>(TableUnitStatControl::GetStatTableLinkList(minionStats).size()));
                }
            }
        }
    }
}

TEST_F(SampleBattleDataTest, ThereIsEnoughForASmallBattle) {
    std::set<UnitCreateType> kinds;
    bool melee = false, ranged = false;
    for (const auto& [no, unit] : TableUnit::GetSheet()) {
        kinds.insert(unit->createType());
        // Only common units that can move count here, so a standing unit with a long reach can't
        // stand in for a ranged one. A reach below 2 is melee; exactly 2 is already ranged.
        if (unit->createType() == UnitCreateType::UnitCommon && unit->moveSpeed() > 0) {
            melee = melee || unit->attackReach() < 2;
            ranged = ranged || unit->attackReach() >= 2;
        }
    }
    EXPECT_TRUE(melee);
    EXPECT_TRUE(ranged);
    // Guardians, camps, buildings and spells are each asked for by name, so the message tells
    // which kind the unit sheet has lost.
    for (UnitCreateType kind : {UnitCreateType::BuildingCommon, UnitCreateType::SpellCommon, UnitCreateType::CampCommon,
                                UnitCreateType::GuardCommon})
        EXPECT_TRUE(kinds.count(kind)) << EnumName(kind);
    EXPECT_FALSE(TableCard::GetOpenedCardTableDataListByUnitSummonType(UnitSummonType::Unit).empty());
    EXPECT_FALSE(TableCard::GetOpenedCardTableDataListByUnitSummonType(UnitSummonType::Building).empty());
    EXPECT_FALSE(TableCard::GetOpenedCardTableDataListByUnitSummonType(UnitSummonType::Spell).empty());
    EXPECT_TRUE(TableCard::GetOpenedCardTableDataListByUnitSummonType(UnitSummonType::Camp).empty())
        << "the camp is placed by the battle, not played";
    // Card 101 summons unit 1, and both sheets must give it the same name, though each has its own
    // text link.
    EXPECT_EQ(TableCard::GetNameText(101), TableUnit::GetUnitNameText(1));
}

TEST_F(SampleBattleDataTest, PlacementsAndFusionsFitTheModeAndFusionSheets) {
    // The battle rules place card 116 on the middle lane and 115 on the others;
    // the fusion sheet makes card 113 of units 1 and 2, card 114 of units 3 and 4,
    // and card 112 of the fusion units 13 and 14 (those of cards 113 and 114).
    EXPECT_EQ(TableUnit::GetCreateType(TableCard::GetUnitLinkByOrder(116, 0)), UnitCreateType::CampCommon);
    EXPECT_EQ(TableCard::GetUnitSummonType(116), UnitSummonType::Camp);
    EXPECT_EQ(TableUnit::GetCreateType(TableCard::GetUnitLinkByOrder(115, 0)), UnitCreateType::GuardCommon);
    EXPECT_EQ(TableCard::GetUnitSummonType(115), UnitSummonType::Guardian);
    // Both sides have to agree: the card carries the fusion frame and the unit it summons is
    // created as a fusion unit.
    for (int card : {113, 114}) {
        EXPECT_EQ(TableCard::GetCardFrame(card), CardFrameType::Fusion);
        EXPECT_EQ(TableUnit::GetCreateType(TableCard::GetUnitLinkByOrder(card, 0)), UnitCreateType::FusionUnitCommon);
    }
    // Comparing two truth values checks both directions. Units 1 to 4, 13 and 14 are the sources
    // of the fusions above and must be active; unit 5, for one, must not be, so a unit marked by
    // mistake fails as well.
    for (int unit = 1; unit <= 16; ++unit)
        EXPECT_EQ(TableUnit::GetFusionActiveType(unit) == FusionActiveType::FusionDefault,
                  unit <= 4 || unit == 13 || unit == 14)
            << unit;
}

}  // namespace
