/*
 * Tests how two units on the field fuse into one card. Units are added to a small field by
 * sequence number and stepped in ticks; in a step a unit looks for its partner, the pair is marked
 * as base and target, and the base sends the fused unit's spawn data through a delegate into a
 * list when its destruction ends. The tests read that list together with the destroy types and
 * states of the pair. Without view timings the destruction takes no time, so a test that needs it
 * to last must store timings before it steps the field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/objects/InGameFusionUnitData.h"
#include "battle/objects/views/UnitViewTimingReader.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

// One step is 0.05 s at 10,000,000 ticks a second, so a destruction of 0.5 s spans ten steps.
constexpr int64_t kStep = 500'000;

// A fusion unit that has been made a base without a fused unit decided.
class UndecidedBase : public InGameFusionUnitData {
public:
    using InGameFusionUnitData::InGameFusionUnitData;
    // The destroy type is set by hand and the partner search is skipped, so the unit reaches the
    // end of its destruction with no spawn data set. That is the way into the error the last case
    // of EdgesOfTheChosenPair expects.
    void BecomeBase() {
        _destroyType = Protocol::DestroyType::FUSION_BASE;
        ChangeState(UnitState::FusionDestroy);
    }
};

// The sample fusion row 1: units 1 and 2 within 2 tiles fuse into card 113.
class FusionTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
    }

    // Puts a unit on the field under its sequence number and returns it in its own type. The card
    // number is 100 + unitTableNo (unit 1 comes from card 101) and the spawn's unit number is 70 +
    // seq, which lets a test tell the base's numbers from the partner's. What the unit spawns
    // later ends up in `spawned`, so the fixture has to outlive the units.
    template <typename Unit = InGameFusionUnitData>
    std::shared_ptr<Unit> Add(uint64_t seq, int unitTableNo, int x, uint64_t owner = kMe,
                              LineType line = LineType::Middle, int cardLevel = 1) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        units->push_back(std::make_shared<SummonUnit>(seq, unitTableNo, cardLevel, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 0.0f, 0.0f, 1));
        const UnitSpawnData spawn(owner, 70 + seq, 100 + unitTableNo, units, 0, cardLevel, line, 0, "", 0, 0,
                                  UnitSpawnType::Clone, 0);
        auto unit = InGameSummonDataBase::Create<Unit>(
            field, seq, spawn, 0, 1'000, 0, [this](const UnitSpawnData& made) { spawned.push_back(made); });
        // The spawn data carries tile 0 for every unit; the position a test asks for is set
        // afterwards.
        unit->SetPositionX(x);
        field[seq] = unit;
        return unit;
    }
    // Gives units 1 and 2 a destruction of `seconds` through their view timing records.
    static void LastTheDestructionOfUnits1And2(const std::string& seconds) {
        // Clears the stored records first, so that the timings of an earlier call, or of other
        // units, do not remain beside the new ones.
        StorageUnit::instance().ClearData();
        for (int unit : {1, 2}) {
            const auto timing = UnitViewTimingReader::Parse(R"({"components": [{"type": "KrovUnitController",
              "attackAnimationData": {"animationPlayTime": 0.8, "attackTriggerTime": 0.3, "damageTriggerTime": 0,
                                      "multiAttackTriggerTimeList": [], "bulletOriginObjectList": []},
              "fusionDestroyAnimationTime": )" + seconds + "}]}", "test");
            ASSERT_TRUE(timing);
            StorageUnit::instance().AddUnitControllerData(UnitSummonType::Unit, unit, *timing);
        }
    }
    // Step n updates the units at time n * kStep with a delta of one kStep, so step 1 covers the
    // time from 0 to 500,000 ticks. Tests count from 1 and must not skip a number, or the time and
    // the summed deltas drift apart.
    void Step(int step) {
        for (const auto& [seq, unit] : field) unit->UpdateState(kStep, step * kStep);
    }

    FieldUnitList field;
    std::vector<UnitSpawnData> spawned;
};

TEST_F(FusionTest, NearestPartnersFuseHalfwayBetweenThem) {
    const auto a = Add(1, 1, 1'000);
    const auto b = Add(2, 2, 2'400);
    // Without view timings the destruction takes no time: both leave in the step they fuse.
    Step(1);
    EXPECT_EQ(a->destroyType(), Protocol::DestroyType::FUSION_BASE);
    EXPECT_EQ(b->destroyType(), Protocol::DestroyType::FUSION_TARGET);
    // The middle of the pair: (1,000 + 2,400) / 2 = 1,700. Their distance of 1,400 lies within the
    // row's 2 tiles.
    EXPECT_EQ(a->fusionUnitSpawnData().posX(), 1'700);
    EXPECT_EQ(a->fusionUnitSpawnData().cardTableNo(), 113);
    EXPECT_EQ(a->state(), UnitState::Remove);
    EXPECT_EQ(b->state(), UnitState::Remove) << "marked by the base, then its own test in the same step";
    ASSERT_EQ(spawned.size(), 1u) << "only the base spawns";
    EXPECT_EQ(spawned[0].spawnType(), UnitSpawnType::Fusion);
    EXPECT_EQ(spawned[0].forcedPositionX(), 1'700);
    EXPECT_EQ(spawned[0].cardTableNo(), 113);
    // Step 1 ends at 500,000 ticks and the destruction took none of its 500,000, so it ended at 0.
    EXPECT_EQ(spawned[0].spawnTimeTicks(), 0) << "dated when the destruction ended";
}

TEST_F(FusionTest, OnlyMutualNearestPartnersFuse) {
    const auto a = Add(1, 1, 1'000);
    const auto b = Add(2, 2, 2'000);
    // Unit 2 has 1,000 to unit 1 but 600 to this one, so it prefers unit 3. Unit 1 still has unit
    // 2 as its nearest, but that is not returned, and it stays unmarked. The base is the lower
    // sequence number of the pair, here unit 2 of the table, so the order of the row's two units
    // does not decide it.
    const auto c = Add(3, 1, 2'600);
    Step(1);
    EXPECT_EQ(a->destroyType(), Protocol::DestroyType::NONE_DT);
    EXPECT_EQ(b->destroyType(), Protocol::DestroyType::FUSION_BASE);
    EXPECT_EQ(c->destroyType(), Protocol::DestroyType::FUSION_TARGET);
}

TEST_F(FusionTest, NoFusionAcrossLinesTeamsOrTheSameUnit) {
    const auto a = Add(1, 1, 1'000);
    // The three others stand within 300 of the first unit, well inside the fusion range, so
    // distance cannot be what keeps them apart: this one has the same table number, the next
    // another owner and the last another line.
    Add(2, 1, 1'200);
    Add(3, 2, 1'300, kThem);
    Add(4, 2, 1'300, kMe, LineType::Top);
    Step(1);
    EXPECT_EQ(a->destroyType(), Protocol::DestroyType::NONE_DT);
    int distance = INT_MAX;
    // Asked about itself, a unit gets no partner.
    EXPECT_EQ(a->GetFusionTargetUnit(distance, a.get(), a.get()), nullptr);
}

// A look-ahead copy taken while the base's destruction runs keeps what the
// fusion decided, and sends the same fused unit when the destruction ends.
TEST_F(FusionTest, ACopyMidDestructionSpawnsTheSameFusedUnit) {
    // Ten steps long, so after step 1 the base is still in FusionDestroy with its fused unit
    // already decided; that is the moment the copy must be taken.
    LastTheDestructionOfUnits1And2("0.5");
    const auto base = Add(1, 1, 1'000);
    Add(2, 2, 2'400);
    Step(1);
    ASSERT_EQ(base->state(), UnitState::FusionDestroy);
    ASSERT_TRUE(base->fusionUnitSpawnData().isDataSet());

    auto copy = std::dynamic_pointer_cast<InGameFusionUnitData>(base->Clone());
    ASSERT_TRUE(copy);
    FieldUnitList copiedField;
    // The copy stands alone in its field. With no partner there to search for, what it spawns can
    // come only from the data it carried over.
    copiedField.emplace(1, copy);
    std::vector<UnitSpawnData> copySpawned;
    // The copy gets a field and a spawn list of its own before its first update, which keeps its
    // spawn apart from the source's.
    copy->ChangedFieldAndDelegate(copiedField, [&](const UnitSpawnData& made) { copySpawned.push_back(made); });
    EXPECT_EQ(copy->fusionUnitSpawnData().cardTableNo(), 113);
    EXPECT_EQ(copy->fusionUnitSpawnData().posX(), 1'700);
    // Twelve steps run past the end of the ten-step destruction; the sizes below also show that
    // neither unit spawns a second time after it.
    for (int step = 2; step <= 12; ++step) {
        Step(step);
        copy->UpdateState(kStep, step * kStep);
    }
    ASSERT_EQ(spawned.size(), 1u);
    ASSERT_EQ(copySpawned.size(), 1u);
    EXPECT_EQ(copySpawned[0].cardTableNo(), spawned[0].cardTableNo());
    EXPECT_EQ(copySpawned[0].forcedPositionX(), spawned[0].forcedPositionX());
    EXPECT_EQ(copySpawned[0].spawnTimeTicks(), spawned[0].spawnTimeTicks());
}

// What the base hands the spawn queue when its destruction (0.52 s, ending
// 0.03 s before the end of the step that runs it out) is over: its own user
// and card numbers, its line, the fused card 113's link (unit 13 at stat 13,
// a cool time of 1 s, the unit summon sound), a number drawn for the base's
// own card 101, the time the destruction ended, and its tile (0 of the 9
// on the top line at X 1,000), which for the opponent's pair is mirrored
// into the opponent's frame (8).
TEST_F(FusionTest, TheBaseSpawnsTheFusedCardWhereAndWhenItsDestructionEnds) {
    const struct {
        uint64_t owner;
        int tile;
    } cases[] = {{kMe, 0}, {kThem, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner == kMe ? "the player's pair" : "the opponent's pair");
        field.clear();
        spawned.clear();
        LastTheDestructionOfUnits1And2("0.52");
        // The counter behind drawn sequence numbers is set to 0 here and once more before the
        // check below, so the same request gives the number the base drew.
        StorageBattle::instance().SetCloneSeqNo(0);
        const auto base = Add(1, 1, 1'000, c.owner, LineType::Top);
        Add(2, 2, 2'400, c.owner, LineType::Top);
        // The 0.52 s are 5,200,000 ticks. Ten steps use 5,000,000 of them and the eleventh runs
        // out the last 200,000, passing the end by 300,000.
        for (int step = 1; step <= 11; ++step) Step(step);
        ASSERT_EQ(spawned.size(), 1u);
        const UnitSpawnData& made = spawned[0];
        EXPECT_EQ(made.userNo(), c.owner);
        // 70 + 1 is the base's unit number; the partner's would be 72.
        EXPECT_EQ(made.unitNo(), 71u);
        EXPECT_EQ(made.cardTableNo(), 113);
        EXPECT_EQ(made.lineType(), LineType::Top);
        EXPECT_EQ(made.tileNo(), c.tile);
        // 5,500,000 - 300,000 = 5,200,000: the time inside the step at which the destruction
        // ended, not the step's end.
        EXPECT_EQ(made.spawnTimeTicks(), 11 * kStep - 300'000);
        EXPECT_EQ(made.summonSoundName(), "effectsound/summon_unit");
        EXPECT_EQ(made.linkUnitSeqNo(), 0u);
        ASSERT_EQ(made.summonUnitList()->size(), 1u);
        const SummonUnit& unit = *made.summonUnitList()->at(0);
        StorageBattle::instance().SetCloneSeqNo(0);
        // Draws with the base's card 101, not the fused card 113, and with the fused unit's number
        // 13.
        EXPECT_EQ(unit.seqNo(), StorageBattle::instance().GetCloneSeqNo(101, c.owner, 13, 0));
        EXPECT_EQ(unit.tableNo(), 13);
        EXPECT_EQ(unit.level(), made.cardLevel());
        EXPECT_EQ(unit.summonType(), UnitSummonType::Unit);
        EXPECT_EQ(unit.summonCoolTime(), 1.0f);
        EXPECT_EQ(unit.statControlLinkNo(), 13);
        EXPECT_EQ(base->state(), UnitState::Remove);
    }
}

// The edges around the pair chosen: units 1 and 2 pair by row 1 within 2
// tiles of 1,000 into card 113, whose displayed levels start at 7 (a fused
// unit of two units at displayed level 1 gets card level 1 - 6).
TEST_F(FusionTest, EdgesOfTheChosenPair) {
    using Protocol::DestroyType;
    constexpr DestroyType kNone = DestroyType::NONE_DT, kBase = DestroyType::FUSION_BASE,
                          kTarget = DestroyType::FUSION_TARGET;
    // `place` sets the scene and runs after the fixture is set up anew. A `fusedX` of 0 means that
    // no unit may spawn, so a case with a fusion needs a middle other than 0. An empty `error`
    // leaves the log unchecked.
    struct Case {
        const char* name;
        std::function<void()> place;
        std::vector<DestroyType> destroyTypes;  // by sequence number, from 1
        int fusedX = 0, fusedCardLevel = 0;     // of the one fused unit, when one spawns
        std::string error;
    };
    const std::string cardMissing = "[InGameFusionUnitData] SetCheckFusion, fusionCardData is null... "
                                    "fusionTableDataNo : \t additionalData= 999";
    const Case cases[] = {
        {"equal distances go to the lower sequence number",
         [this] {
             // Units 2 and 3 both lie 1,000 away, on either side. Number 2 wins, giving (2,000 +
             // 1,000) / 2 = 1,500, and the card level is 1 - 6 = -5.
             Add(1, 1, 2'000);
             Add(2, 2, 1'000);
             Add(3, 2, 3'000);
         },
         {kBase, kTarget, kNone}, 1'500, -5, ""},
        {"displayed levels 7 and 8 give displayed level 7 (card level 1 at the fused rarity)",
         [this] {
             // The fused unit shows level 7, and 7 - 6 = 1 is its card level; its place is (1,000
             // + 1,600) / 2 = 1,300.
             Add(1, 1, 1'000, kMe, LineType::Middle, 7);
             Add(2, 2, 1'600, kMe, LineType::Middle, 8);
         },
         {kBase, kTarget}, 1'300, 1, ""},
        {"a partner at 0 expected hit points",
         [this] {
             Add(1, 1, 1'000);
             const auto partner = Add(2, 2, 1'600);
             // The hit takes the partner's whole hit points but is due ten steps later. Its
             // current hit points are untouched in step 1; the expected ones are 0, and these rule
             // it out as a partner.
             partner->UpdateHp(0, 0, partner->curHP(), kThem, 9, 9, 10 * kStep, std::nullopt);
             ASSERT_LT(partner->GetAfterHP(), 1);
         },
         {kNone, kNone}, 0, 0, ""},
        {"a stunned partner of a higher number loses the stun and fuses in the step it is marked",
         [this] {
             Add(1, 1, 1'000);
             const auto partner = Add(2, 2, 1'600);
             // A stun normally holds up a unit's own update. The base, with the lower number, is
             // updated first and marks the partner, so the partner sheds the stun and leaves when
             // its own turn comes in the same step.
             partner->SetStatusEffectSequence(
                 InGameObjDataBase::StatusEffectPackList{StatusEffectPack(kThem, 80, UnitStatusEffectType::Stun, 205, 0)}, 0, 0);
             ASSERT_TRUE(partner->HasStatusEffectByEffectType(UnitStatusEffectType::Stun));
         },
         {kBase, kTarget}, 1'300, -5, ""},
        {"a row whose fused card is missing changes nothing",
         [this] {
             // Row 1 still pairs units 1 and 2 within 2 tiles, but names card 999, which is not in
             // the card table. The pair is found and the fusion is then dropped before either unit
             // is marked.
             WriteSheet("tabledata/61_FusionTable",
                          "no\tfusionRanage\ttargetFusionUnitCardTableNo\tsourceFusionUnitTableNo1\t"
                          "sourceFusionUnitTableNo2\n1\t2\t999\t1\t2\n");
             Add(1, 1, 1'000);
             Add(2, 2, 1'600);
         },
         {kNone, kNone}, 0, 0, cardMissing},
        {"a base without a decided fused unit leaves without one",
         [this] { Add<UndecidedBase>(1, 1, 1'000)->BecomeBase(); },
         {kBase}, 0, 0, "[InGameFusionUnitData] UpdateFusionDesrtoy, _fusionUnitSpawnData.isDataSet is not set."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.clear();
        spawned.clear();
        // A case may have rewritten a sheet, so the state and the table lists are cleared and the
        // fixture set up again before the next one. This has to come before `place`, which adds
        // units and may write its own sheet.
        Reset();
        TableCustomDataManager::ClearTableCustomDataList();
        BattleFixture::SetUp();
        engine::LogCapture log;
        c.place();
        Step(1);
        for (size_t i = 0; i < c.destroyTypes.size(); ++i) {
            // The expectations start at index 0 and the sequence numbers at 1, hence i + 1.
            const auto* unit = ObjDataOf(field.at(i + 1).get());
            EXPECT_EQ(unit->destroyType(), c.destroyTypes[i]) << "unit " << i + 1;
            if (c.destroyTypes[i] != kNone) {
                EXPECT_EQ(unit->state(), UnitState::Remove) << "unit " << i + 1;
                EXPECT_FALSE(unit->HasStatusEffectByEffectType(UnitStatusEffectType::Stun)) << "unit " << i + 1;
            }
        }
        // One spawn per fused pair: the target leaves without sending anything.
        ASSERT_EQ(spawned.size(), c.fusedX ? 1u : 0u);
        if (c.fusedX) {
            EXPECT_EQ(spawned[0].forcedPositionX(), c.fusedX);
            EXPECT_EQ(spawned[0].cardLevel(), c.fusedCardLevel);
        }
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
        }
    }
}

// A fused card whose return mana and stat cells of its link are empty still
// comes out, reading 0 for both, and the base leaves the field.
TEST_F(FusionTest, AFusedCardWithoutItsLinksCellsStillSpawns) {
    std::string sheet = RepositorySheetWithout("tabledata/51_Card", {});
    const std::string header = sheet.substr(0, sheet.find('\n'));
    // Counts the cells in front of a named header column. The name is searched with a tab on both
    // sides so that a longer name containing it does not match, which also means the first and
    // last columns cannot be found this way. In a header "no, a, b, c", the search for b passes
    // "no" and "a" and gives 2.
    const auto columnOf = [&](const std::string& name) {
        size_t column = 0;
        for (size_t at = 0; at < header.find("\t" + name + "\t"); at = header.find('\t', at) + 1) ++column;
        return column;
    };
    const size_t mana = columnOf("returnMana1"), stat = columnOf("unitLinkStat1");
    // The match begins at the newline before the row; + 1 moves to the first character of 113.
    const size_t row = sheet.find("\n113\t") + 1;
    std::vector<std::string> cells;
    // Cuts the row into cells. The nearer of the next tab and the row's end closes a cell, as the
    // next tab may already belong to the following row. With <= an empty last cell is kept too.
    // The row must end in a newline.
    for (size_t at = row, end; at <= sheet.find('\n', row); at = end + 1) {
        end = std::min(sheet.find('\t', at), sheet.find('\n', row));
        cells.push_back(sheet.substr(at, end - at));
    }
    cells[mana] = cells[stat] = "-1";
    std::string edited;
    // The first cell is 113, so `edited` is empty only ahead of it; the later cells get their tab
    // even when they are empty, and the columns stay in place.
    for (const std::string& cell : cells) edited += (edited.empty() ? "" : "\t") + cell;
    sheet.replace(row, sheet.find('\n', row) - row, edited);
    // The edited table has to be in place before the step in which the pair fuses and reads card
    // 113.
    WriteSheet("tabledata/51_Card", sheet);

    const auto base = Add(1, 1, 1'000);
    Add(2, 2, 1'600);
    Step(1);
    EXPECT_EQ(base->state(), UnitState::Remove);
    ASSERT_EQ(spawned.size(), 1u);
    ASSERT_EQ(spawned[0].summonUnitList()->size(), 1u);
    EXPECT_EQ(spawned[0].summonUnitList()->at(0)->returnMana(), 0.0f);
    EXPECT_EQ(spawned[0].summonUnitList()->at(0)->statControlLinkNo(), 0);
}

}  // namespace
