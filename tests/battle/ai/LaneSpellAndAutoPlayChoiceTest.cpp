#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AIBattleFixture.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/ai/PlayerAutoPlay.h"
#include "battle/objects/InGameObjDataBase.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/StorageUnitStat.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace {

using namespace krov;

// The opponent's lane and spell choices on a quiet field of the sample battle:
// the middle conditions, the scramble, the weights and the middle avoidance
// are off unless a test switches them on.
class ChoiceTest : public testsupport::AIBattleFixture {
protected:
    void Quiet() {
        for (AIFunctionType type :
             {AIFunctionType::UnitMiddleSummonNormal, AIFunctionType::UnitMiddleSummonRange,
              AIFunctionType::UnitMiddleSummonManaCondition, AIFunctionType::UnitTileScramble,
              AIFunctionType::UnitMiddleSummonSpecial, AIFunctionType::UnitLineWeight,
              AIFunctionType::UnitPlacementBuilding})
            SetFunction(1, type, false);
    }
    // The sample sheets again, quiet, for the next case of a table.
    void Afresh() {
        Reset();
        CopyRepositorySheets();
        Quiet();
    }
    void Begin() {
        Start(kThreeLaneAI);
        RunSeconds(0.1);
    }
    void Refresh() {
        at += 10 * kSecond;  // a lane scan of its own
        process->BattleAIProcess::UpdateAIData(500'000, at, 0, false);
    }
    LineType UnitLane(int cardTableNo, LineType proposal = LineType::NONE, bool* priority = nullptr) {
        const CardData card(9000, cardTableNo, 1, 1, 0, 0, 0, 0);
        bool isPriority = false;
        LineType line = LineType::NONE;
        int tile = 0;
        process->GetUnitSummonPosition(card, proposal, false, isPriority, line, tile);
        if (priority) *priority = isPriority;
        return line;
    }
    // Where the opponent casts spell card `cardTableNo` at level 1; lane 0 for nowhere.
    LineType SpellAim(int cardTableNo, int& tile, bool isSimulated = true, bool isBurning = false) {
        const CardData spell(9000, cardTableNo, 1, 1, 0, 0, 0, 0);
        LineType line = LineType::NONE;
        tile = -1;
        process->GetSpellSummonPosition(manager->fieldUnitList(), isSimulated, at, spell, LineType::NONE, isBurning,
                                        line, tile);
        return line;
    }
    // The AI owning the last `aiTiles` tiles of a lane of `count`.
    void AiOwns(LineType line, int count, int aiTiles) { manager->SetTiles(line, Split(count, count - aiTiles)); }
    InGameObjDataBase& PlayerUnit(uint64_t seq, LineType line, int tile, float returnMana = 2.0f, int card = 104) {
        return Placed(StorageBattle::instance().myUserNo(), seq, line, tile, returnMana, card);
    }
    InGameObjDataBase& OpponentUnit(uint64_t seq, LineType line, int tile, float returnMana = 2.0f, int card = 104) {
        return Placed(OpponentNo(), seq, line, tile, returnMana, card);
    }
    // A unit's hit points lowered to `left` once its pending hit lands.
    static void LeaveHp(InGameObjDataBase& obj, int left) {
        obj.UpdateHp(0, 0, obj.curHP() - left, 1, 1, 1, 100 * kSecond, std::nullopt);
    }
    int64_t at = 30 * kSecond;

private:
    InGameObjDataBase& Placed(uint64_t userNo, uint64_t seq, LineType line, int tile, float returnMana, int card) {
        const auto unit = manager->AddUnit(UnitSpawn(userNo, seq, card, line, tile, 0, returnMana));
        EXPECT_TRUE(unit);
        unit->ChangeState(UnitState::Idle);  // out of its summoning
        return dynamic_cast<InGameObjDataBase&>(*unit);
    }
};

// Late in the battle, with both sides' placements alike, the scramble sends
// the unit to the lane where the AI holds fewest tiles, or, when the counts
// are alike, to the one with the fewest opposing objects; earlier lanes win ties.
TEST_F(ChoiceTest, TheTileScrambleChoosesByTileCountUnlessTheCountsAreAlike) {
    struct Case {
        const char* name;
        int top, middle, bottom;  // tiles the AI holds
        int playerUnitsOnTop;
        bool aiTopFallen;
        LineType lane;             // none: the scramble does not choose
        const char* trace;
        bool neverByChance = false;  // an activating percentage of 0
        bool tooEarly = false;       // an activating time of 0 s left
    };
    const char* byCount = "[BattleAIProcess] GetUnitSummonPosition, [UnitTileScramble] Select by tile count.";
    const char* alike =
        "[BattleAIProcess] GetUnitSummonPosition, [UnitTileScramble] All line tile count is same. So select by user "
        "unit count.";
    const Case cases[] = {
        // Middle passes (Top's 0 is below 1), Bottom fails (2 is not 4): the fewest tiles, Top, though it is crowded.
        {"0 4 2", 0, 4, 2, 2, false, LineType::Top, byCount},
        {"0 4 4 alike, one opposing object each", 0, 4, 4, 0, false, LineType::Top, alike},
        {"0 4 4 alike, Top crowded", 0, 4, 4, 2, false, LineType::Middle, alike},
        {"1 4 2", 1, 4, 2, 0, false, LineType::Top, byCount},
        {"above the activating count everywhere", 6, 6, 6, 0, false, LineType::NONE, nullptr},
        {"a fallen placement on one side only", 0, 4, 2, 0, true, LineType::NONE, nullptr},
        {"never by chance", 0, 4, 2, 0, false, LineType::NONE, nullptr, true},
        {"before its time", 0, 4, 2, 0, false, LineType::NONE, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::UnitTileScramble, true);
        EditRow("tabledata/705_AIFunction", 1,
                {{"tileScrambleActivateTime", c.tooEarly ? "0" : "100000"},
                 {"tileScrambleActivatePercentage", c.neverByChance ? "0" : "2"},
                 {"activateTileCount", "5"}});
        // Placed anywhere, so that a lane the AI holds no tile of still takes the unit.
        EditRow("tabledata/51_Card", 104, {{"unitLocationType", "1"}});
        Begin();
        AiOwns(LineType::Top, 9, c.top);
        AiOwns(LineType::Middle, 11, c.middle);
        AiOwns(LineType::Bottom, 9, c.bottom);
        for (int k = 0; k < c.playerUnitsOnTop; ++k) PlayerUnit(900 + k, LineType::Top, 3);
        if (c.aiTopFallen) manager->OpenWarf(process->aiTeamDirection(), LineType::Top);
        Refresh();
        ASSERT_EQ(process->aiInGameBattleInfoData()->GetTileCount(LineType::Middle), c.middle);
        engine::LogCapture log;
        const LineType lane = UnitLane(104);
        const bool searched = log.Contains("[UnitTileScramble] placement alive count is same. Searching tileScrambleLine.");
        EXPECT_EQ(searched, !c.aiTopFallen && !c.neverByChance && !c.tooEarly);
        if (c.trace) {
            EXPECT_EQ(lane, c.lane);
            EXPECT_TRUE(log.Contains(c.trace));
        } else {
            EXPECT_FALSE(log.Contains(byCount) || log.Contains(alike));
        }
    }
}

// The random draw: a unit that attacks only structures is drawn again from a
// lane whose opposing placement has fallen, and the middle lane is avoided
// by chance while no opposing placement has fallen.
TEST_F(ChoiceTest, TheDrawAvoidsFallenPlacementsForStructureBreakersAndTheMiddleByChance) {
    struct Case {
        const char* name;
        int card;
        bool placementBuilding, middleSpecial, opposingTopFallen;
        std::set<LineType> allowed;
        const char* trace;
    };
    const char* redraw =
        "[BattleAIProcess] GetUnitSummonPosition, This unit attackable only Building. But selected line already "
        "destroyed placement. So, select again";
    const char* avoided = "[BattleAIProcess] GetUnitSummonPosition, [Avoid castle line by RAND] line= Middle";
    const Case cases[] = {
        // Card 105's unit attacks buildings, camps and guardians only.
        {"structure breaker, Top fallen", 105, true, false, true, {LineType::Middle, LineType::Bottom}, redraw},
        {"structure breaker without the function", 105, false, false, true,
         {LineType::Top, LineType::Middle, LineType::Bottom}, nullptr},
        {"any unit, middle avoided", 104, false, true, false, {LineType::Top, LineType::Bottom}, avoided},
        {"any unit, a fallen placement lifts the avoidance", 104, false, true, true,
         {LineType::Top, LineType::Middle, LineType::Bottom}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::UnitPlacementBuilding, c.placementBuilding);
        SetFunction(1, AIFunctionType::UnitMiddleSummonSpecial, c.middleSpecial);
        EditRow("tabledata/705_AIFunction", 1, {{"unitMiddleSummonSpecialActivatePercentage", "1"}});
        Begin();
        if (c.opposingTopFallen) manager->OpenWarf(process->userTeamDirection(), LineType::Top);
        Refresh();
        engine::LogCapture log;
        std::set<LineType> drawn;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            engine().random().Seed(seed);
            drawn.insert(UnitLane(c.card));
        }
        EXPECT_EQ(drawn, c.allowed);
        EXPECT_TRUE(log.Contains("[BattleAIProcess] GetUnitSummonPosition, _unitSummonAdditionalWeightingLineList.Count "
                                 "is zero"));
        if (c.trace) {
            EXPECT_TRUE(log.Contains(c.trace));
        }
        EXPECT_FALSE(log.Contains(redraw) && !c.placementBuilding);
    }
}

// The lane weights follow the aggro points only when their sum is above 100
// (and their top above the surviving points'); otherwise the surviving
// points: opposing units at the AI's Top guardian earn 25 each, each AI unit
// on Bottom 1, and the lane holding the mode's most takes the large share.
TEST_F(ChoiceTest, AnAggroSumOfExactly100LeavesTheWeightsToTheSurvivingPoints) {
    struct Case {
        int nearUnits, aiUnitsOnBottom;
        LineType lane;
    };
    const Case cases[] = {
        {4, 1, LineType::Bottom},
        {5, 1, LineType::Top},
        {5, 124, LineType::Top},
        {5, 125, LineType::Bottom},  // a sum above 100, a top no higher than the surviving top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nearUnits) + " near, " + std::to_string(c.aiUnitsOnBottom) + " on Bottom");
        Afresh();
        SetFunction(1, AIFunctionType::UnitLineWeight, true);
        EditRow("tabledata/705_AIFunction", 1, {{"unitLineWeightMagnification", "100"}});
        Begin();
        const int guardianX =
            process->aiInGameBattleInfoData()->GetPlacementInGameObjDataBase(LineType::Top)->curPositionX();
        for (int k = 0; k < c.nearUnits; ++k) PlayerUnit(900 + k, LineType::Top, 1).SetPositionX(guardianX);
        for (int k = 0; k < c.aiUnitsOnBottom; ++k) OpponentUnit(1000 + k, LineType::Bottom, 5);
        Refresh();
        ASSERT_EQ(process->GetLineAggroPoint(LineType::Top), 25 * c.nearUnits);
        ASSERT_EQ(process->GetLineSurvivingPoint(LineType::Bottom), c.aiUnitsOnBottom);
        EXPECT_EQ(UnitLane(104), c.lane);
    }
}

// The middle condition: with the mana condition on, an opposing middle worth
// at most `middleLineTotalManaCondition` (after the 1.3 markup) answers no
// lane before anything else is asked; above it, a fallen AI placement and a
// coming opposing unit send the unit to the middle as a priority.
TEST_F(ChoiceTest, TheMiddleConditionsManaTestAnswersNoLaneAtOnce) {
    struct Case {
        const char* condition;
        LineType lane;
    };
    // One opposing unit returning 3 mana: 3.9 on the middle.
    for (const Case& c : {Case{"4", LineType::NONE}, Case{"3", LineType::Middle}}) {
        SCOPED_TRACE(c.condition);
        Afresh();
        SetFunction(1, AIFunctionType::UnitMiddleSummonManaCondition, true);
        SetFunction(1, AIFunctionType::UnitMiddleSummonNormal, true);
        EditRow("tabledata/705_AIFunction", 1,
                {{"middleLineTotalManaCondition", c.condition}, {"middleUnitCount", "1"}, {"middleUnitManaCheck", "1"}});
        Begin();
        PlayerUnit(900, LineType::Middle, 5, 3.0f);
        manager->OpenWarf(process->aiTeamDirection(), LineType::Top);
        Refresh();
        EXPECT_FLOAT_EQ(process->userInGameBattleInfoData()->GetLineUnitTotalMana(LineType::Middle), 3.9f);
        const TableCardData& card = *TableCard::GetData(104);
        const TableUnitData& unit = *TableUnit::GetData(card.unitLinkList().front());
        engine::LogCapture log;
        EXPECT_EQ(process->GetSummonLineByCheckMiddleCondition(card, unit), c.lane);
        EXPECT_EQ(log.Contains("[BattleAIProcess] GetSummonLineByCheckMiddleCondition, Placement destroyed, User unit "
                               "coming. Go to middle."),
                  c.lane == LineType::Middle);
        bool priority = false;
        if (c.lane == LineType::Middle) {
            EXPECT_EQ(UnitLane(104, LineType::Bottom, &priority), LineType::Middle) << "before the proposal";
            EXPECT_TRUE(priority);
        }
        // A unit that attacks only structures never takes the middle condition.
        UnitLane(105, LineType::Bottom, &priority);
        EXPECT_FALSE(priority);
    }
}

// With the AI's placements standing, coming opposing middle units (enough of
// them, or worth enough) that outweigh the AI's own middle call the unit to
// the middle when it can target enough of the opposing middle's objects.
TEST_F(ChoiceTest, ComingMiddleUnitsTheCardCanTargetCallItToTheMiddle) {
    struct Case {
        const char* name;
        const char* unitCount;
        const char* manaTotal;
        float aiMiddleMana;  // 0: the AI holds no middle unit
        int card;
        LineType lane;
    };
    // One opposing unit returning 3 mana: 3.9 on the middle, beside the camp.
    const Case cases[] = {
        {"enough units", "1", "100", 0.0f, 104, LineType::Middle},
        {"worth the mana total", "2", "3", 0.0f, 104, LineType::Middle},
        {"too few and worth too little", "2", "5", 0.0f, 104, LineType::NONE},
        {"the AI's middle worth as much", "1", "100", 3.0f, 104, LineType::NONE},
        {"a card that targets the camp alone", "1", "100", 0.0f, 105, LineType::NONE},
    };
    const char* canTarget = "[BattleAIProcess] GetSummonLineByCheckMiddleCondition, Summon unit can target. Go to middle.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::UnitMiddleSummonNormal, true);
        EditRow("tabledata/705_AIFunction", 1,
                {{"middleUnitCount", c.unitCount},
                 {"middleUnitManaTotal", c.manaTotal},
                 {"middleUnitManaCheck", "1"},
                 {"unitMiddleSummonPercentage", "1"}});
        Begin();
        PlayerUnit(900, LineType::Middle, 5, 3.0f);
        if (c.aiMiddleMana > 0) OpponentUnit(901, LineType::Middle, 6, c.aiMiddleMana);
        Refresh();
        const TableCardData& card = *TableCard::GetData(c.card);
        const TableUnitData& unit = *TableUnit::GetData(card.unitLinkList().front());
        engine::LogCapture log;
        EXPECT_EQ(process->GetSummonLineByCheckMiddleCondition(card, unit), c.lane);
        EXPECT_EQ(log.Contains(canTarget), c.lane == LineType::Middle);
    }
}

// A lane's objects kill all their targets within the delay when at least one
// of them has a target on its lane and every such one kills its target in
// the whole attacks the delay leaves; an object that never attacks kills nothing.
TEST_F(ChoiceTest, ALaneKillsAllItsTargetsOnlyWhenEveryAttackerFinishesItsOwn) {
    struct Case {
        const char* name;
        bool targets;
        int targetHpLeft;
        float attackSpeeds;  // the delay in attack cycles
        bool neverAttacks;
        bool willDie;
        bool targetOnTop = false;    // the target stands on another lane
        bool attackerDying = false;  // the attacker's pending hits leave it no hit points
    };
    const Case cases[] = {
        {"no target", false, 1, 2.0f, false, false},
        {"one hit finishes it", true, 1, 1.01f, false, true},
        {"the delay holds no whole attack", true, 1, 0.5f, false, false},
        {"too strong for the attacks", true, 1'000'000, 2.0f, false, false},
        {"an attacker that never attacks", true, 1, 2.0f, true, false},
        {"a target on another lane", true, 1, 1.01f, false, false, true},
        {"a dying attacker", true, 1, 1.01f, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        if (c.neverAttacks) EditRow("tabledata/110_Unit", 4, {{"attackSpeed", "0"}});
        Begin();
        EXPECT_FALSE(BattleAIProcess::IsLineUnitsAllTargetWillDie({}, 100.0f)) << "an empty lane";
        InGameObjDataBase& attacker = OpponentUnit(900, LineType::Middle, 5);
        InGameObjDataBase& target = PlayerUnit(901, c.targetOnTop ? LineType::Top : LineType::Middle, 4);
        if (c.targetHpLeft < target.curHP()) LeaveHp(target, c.targetHpLeft);
        if (c.attackerDying) LeaveHp(attacker, 0);
        if (c.targets) attacker.SetAttackTargetUnitSeq(target.objSeqNo());
        const float cycle = TableUnit::GetData(4)->attackSpeed();
        const float delay = c.neverAttacks ? 2.0f : cycle * c.attackSpeeds;
        EXPECT_EQ(BattleAIProcess::IsLineUnitsAllTargetWillDie({&attacker}, delay), c.willDie);
        // A second attacker that does not finish its target spoils the lane.
        if (c.willDie) {
            InGameObjDataBase& other = OpponentUnit(902, LineType::Middle, 6);
            InGameObjDataBase& strong = PlayerUnit(903, LineType::Middle, 3);
            other.SetAttackTargetUnitSeq(strong.objSeqNo());
            EXPECT_FALSE(BattleAIProcess::IsLineUnitsAllTargetWillDie({&attacker, &other}, delay));
        }
    }
}

// The lane weights: each lane's opposing objects (its placement included)
// and 10 while that placement stands; the heaviest lane is taken, Top before
// Bottom and Bottom before Middle on a tie. The middle weighs nothing while
// its opposing units are worth at most `lineTotalManaCondition`, unless both
// opposing guardians have fallen.
TEST_F(ChoiceTest, TheHeaviestLaneIsTakenTopBeforeBottomBeforeMiddleAndAPoorMiddleWeighsNothing) {
    struct Case {
        const char* name;
        bool topFallen, bottomFallen;
        bool playerUnitOnMiddle;  // returning 2 mana: 2.6 on the middle
        const char* condition;
        LineType lane;
    };
    const Case cases[] = {
        {"11 11 11", false, false, false, "-1", LineType::Top},
        {"1 11 11: Bottom before Middle", true, false, false, "-1", LineType::Bottom},
        {"1 12 11", true, false, true, "2", LineType::Middle},
        {"1 12 11, the middle worth no more than the condition", true, false, true, "3", LineType::Bottom},
        {"1 12 1, both guardians fallen", true, true, true, "3", LineType::Middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::UnitLineWeight, true);
        EditRow("tabledata/705_AIFunction", 1, {{"lineTotalManaCondition", c.condition}});
        Begin();
        if (c.topFallen) manager->OpenWarf(process->userTeamDirection(), LineType::Top);
        if (c.bottomFallen) manager->OpenWarf(process->userTeamDirection(), LineType::Bottom);
        if (c.playerUnitOnMiddle) PlayerUnit(900, LineType::Middle, 5);
        Refresh();
        EXPECT_EQ(UnitLane(104), c.lane);
    }
}

// The chance of avoiding the middle belongs to the random draw: a middle the
// weights chose is kept.
TEST_F(ChoiceTest, AMiddleTheWeightsChoseIsNotAvoidedByChance) {
    Afresh();
    SetFunction(1, AIFunctionType::UnitLineWeight, true);
    SetFunction(1, AIFunctionType::UnitMiddleSummonSpecial, true);
    EditRow("tabledata/705_AIFunction", 1,
            {{"lineTotalManaCondition", "2"}, {"unitMiddleSummonSpecialActivatePercentage", "0.9"}});
    Begin();
    PlayerUnit(900, LineType::Middle, 5);  // the middle weighs 12, Top and Bottom 11
    Refresh();
    engine::LogCapture log;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine().random().Seed(seed);
        EXPECT_EQ(UnitLane(104), LineType::Middle);
    }
    EXPECT_FALSE(log.Contains("[BattleAIProcess] GetUnitSummonPosition, [Avoid castle line by RAND]"));
}

// A proposed lane of 4 stands for the lane of the previous saved summon,
// as long as its opposing placement stands.
TEST_F(ChoiceTest, AProposalOfFourRepeatsThePreviousLane) {
    Afresh();
    SetFunction(1, AIFunctionType::UnitLineWeight, true);
    Begin();
    const CardData card(9000, 104, 1, 1, 0, 0, 0, 0);
    ASSERT_TRUE(process->RequestSpawn(OpponentNo(), at, LineType::Bottom, 5, card, at, true));
    Refresh();
    engine::LogCapture log;
    EXPECT_EQ(UnitLane(104, LineType::Count), LineType::Bottom);
    EXPECT_TRUE(log.Contains("[BattleAIProcess] GetUnitSummonPosition, summonLineType set to previous line"));
    manager->OpenWarf(process->userTeamDirection(), LineType::Bottom);
    Refresh();
    EXPECT_EQ(UnitLane(104, LineType::Count), LineType::Top) << "the weights: Bottom lost its 10";
}

// A proposal is the lane while its opposing placement stands, whatever its
// value: one naming no lane of the field has no tile there, and the unit no
// place, where the lane choice of its own would have sent it elsewhere.
TEST_F(ChoiceTest, AProposalNamingNoLaneLeavesTheUnitWithoutAPlace) {
    Afresh();
    Begin();
    for (int value : {5, -2}) {
        SCOPED_TRACE(value);
        const CardData card(9000, 104, 1, 1, 0, 0, 0, 0);
        bool isPriority = true;
        LineType line = LineType::Top;
        int tile = -1;
        process->GetUnitSummonPosition(card, static_cast<LineType>(value), false, isPriority, line, tile);
        EXPECT_EQ(line, LineType::NONE);
        EXPECT_EQ(tile, 0);
        EXPECT_FALSE(isPriority);
    }
    EXPECT_NE(UnitLane(104), LineType::NONE) << "without a proposal the unit finds a lane and a tile";
}

// Opposing units hitting the AI's camp from beyond its reach call the unit
// to the middle as a priority, unless the AI's units on the middle kill all
// their targets within the card's cool time while the opposing ones do not.
TEST_F(ChoiceTest, ALongRangedOpposingUnitCallsToTheMiddleUnlessTheAIsUnitsKillAllTheirTargetsFirst) {
    struct Case {
        const char* name;
        bool beyondCampReach;
        bool aiKillsIt;
        LineType lane;
    };
    const Case cases[] = {
        {"beyond the camp's reach", true, false, LineType::Middle},
        {"beyond the camp's reach, killed first", true, true, LineType::NONE},
        {"within the camp's reach", false, false, LineType::NONE},
    };
    const char* longRanged = "[BattleAIProcess] GetSummonLineByCheckMiddleCondition, Long ranged unit on the middle.";
    const char* killsFirst =
        "[BattleAIProcess] GetSummonLineByCheckMiddleCondition, AI unit can kill all unit on line. Do not spawn on middle";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::UnitMiddleSummonRange, true);
        // Card 103's unit made to outreach the camp.
        EditRow("tabledata/110_Unit", 3, {{"attackReach", "12"}});
        Begin();
        const InGameObjDataBase* camp = process->aiInGameBattleInfoData()->GetPlacementInGameObjDataBase(LineType::Middle);
        ASSERT_NE(camp, nullptr);
        const float tile = static_cast<float>(StageManager::instance().convertTileSize());
        const float campReach = camp->tableUnitData() ? camp->tableUnitData()->attackReach() : 0.0f;
        const float reach = TableUnit::GetData(3)->attackReach();
        ASSERT_LT(campReach + 1, reach);
        const float distance = c.beyondCampReach ? (campReach + reach) / 2 : campReach / 2;
        InGameObjDataBase& archer = PlayerUnit(900, LineType::Middle, 5, 2.0f, 103);
        archer.SetPositionX(camp->curPositionX() + static_cast<int>(distance * tile));
        if (c.aiKillsIt) {
            // Card 102's unit attacks once a second: once within card 104's cool time of 1 s.
            InGameObjDataBase& killer = OpponentUnit(901, LineType::Middle, 6, 2.0f, 102);
            LeaveHp(archer, 1);
            killer.SetAttackTargetUnitSeq(archer.objSeqNo());
        }
        Refresh();
        const TableCardData& card = *TableCard::GetData(104);
        const TableUnitData& unit = *TableUnit::GetData(card.unitLinkList().front());
        engine::LogCapture log;
        EXPECT_EQ(process->GetSummonLineByCheckMiddleCondition(card, unit), c.lane);
        EXPECT_EQ(log.Contains(longRanged), c.beyondCampReach);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, killsFirst), c.aiKillsIt);
        bool priority = false;
        UnitLane(104, LineType::Bottom, &priority);
        EXPECT_EQ(priority, c.lane == LineType::Middle);
    }
}

// Only an attack list of structures alone makes a structure breaker: a
// cell of no kind (0) counts as another kind; an empty list makes one too.
TEST_F(ChoiceTest, AnAttackListWithACellOfNoKindIsNoStructureBreaker) {
    struct Case {
        const char* first;
        const char* second;
        const char* third;
        bool structureBreaker;
    };
    for (const Case& c : {Case{"5", "-1", "3", true}, Case{"5", "0", "3", false}, Case{"-1", "-1", "-1", true}}) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second + " " + c.third);
        Afresh();
        SetFunction(1, AIFunctionType::UnitPlacementBuilding, true);
        // Card 105's unit attacks buildings, camps and guardians.
        EditRow("tabledata/110_Unit", 5,
                {{"attackPossibleSummonType1", c.first},
                 {"attackPossibleSummonType2", c.second},
                 {"attackPossibleSummonType3", c.third}});
        Begin();
        manager->OpenWarf(process->userTeamDirection(), LineType::Top);
        Refresh();
        std::set<LineType> drawn;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            engine().random().Seed(seed);
            drawn.insert(UnitLane(105));
        }
        EXPECT_EQ(drawn.count(LineType::Top), c.structureBreaker ? 0u : 1u);
    }
}

// The scores of one tile's victims: a listed object counts 1, or 0 when its
// detail type is not asked for; an object on the weight list adds the weight,
// a clone 1 instead, and a clone's score counts half.
TEST_F(ChoiceTest, ATilesVictimsScoreByDetailTypeWeightAndCloneHalf) {
    Quiet();
    Begin();
    InGameObjDataBase& unit = PlayerUnit(900, LineType::Middle, 5);
    // A clone of the same card, as a spawner's copy arrives.
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    const TableCardData& card = *TableCard::GetData(104);
    units->push_back(std::make_shared<SummonUnit>(901, card.unitLinkList().front(), 1, UnitSummonType::Unit,
                                                  CardDifferentiateType::NONE, 1.0f, 2.0f,
                                                  card.unitLinkStatList().front()));
    auto cloned = manager->AddUnit(UnitSpawnData(StorageBattle::instance().myUserNo(), 0, 104, units, 0, 1,
                                                 LineType::Middle, 0, "", 0, 5, UnitSpawnType::Clone, 2000));
    ASSERT_TRUE(cloned && cloned->isClone());
    auto& clone = dynamic_cast<InGameObjDataBase&>(*cloned);
    const UnitDetailType own = TableUnit::GetData(card.unitLinkList().front())->unitDetailType();
    const UnitDetailType other = own == UnitDetailType::Tanker ? UnitDetailType::BuffSpell : UnitDetailType::Tanker;
    const std::vector<uint64_t> both{900, 901};
    struct Case {
        const char* name;
        std::vector<InGameObjDataBase*> listed;
        const std::vector<uint64_t>* weighted;
        std::vector<UnitDetailType> types;
        int score;
    };
    const Case cases[] = {
        {"a clone alone on the weight list", {&clone}, &both, {}, 1},  // (1 + 1) x 0.5
        {"a clone alone", {&clone}, nullptr, {}, 0},                   // 0.5
        {"a unit on the weight list", {&unit}, &both, {}, 4},          // 1 + 3
        {"a unit and a clone", {&unit, &clone}, nullptr, {}, 1},       // 1.5
        {"a type not asked for, weighted", {&unit}, &both, {other}, 3},
        {"the type asked for", {&unit, &clone}, nullptr, {own}, 1},
        {"nothing listed", {}, &both, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleAIProcess::SpellTargetData record;
        record.inGameObjDataBaseList().assign(c.listed.begin(), c.listed.end());
        EXPECT_EQ(record.GetSpellTargetUnitCount(c.weighted, 3, c.types), c.score);
    }
    BattleAIProcess::SpellTargetData record;
    record.inGameObjDataBaseList() = {&unit};
    EXPECT_EQ(record.GetSpellTargetObjDataIfTargetIsSingle({own}), &unit);
    EXPECT_EQ(record.GetSpellTargetObjDataIfTargetIsSingle({}), nullptr) << "no types asked for";
    EXPECT_EQ(record.GetSpellTargetObjDataIfTargetIsSingle({other}), nullptr);
    record.inGameObjDataBaseList() = {&unit, &clone};
    EXPECT_EQ(record.GetSpellTargetObjDataIfTargetIsSingle({own}), nullptr) << "two of the type";
}

// An attack spell on the middle lane (tiles 3,000 apart, spell 109's range
// 5,100 either side of a tile's centre): the first tile in lane order whose
// range holds the victims strictly inside it is chosen, never one whose range
// reaches the opposing camp; a single victim of the attackable types at low
// health is not worth the spell.
TEST_F(ChoiceTest, AnAttackSpellTakesTheFirstTileHoldingItsVictimsButNoneReachingTheCamp) {
    struct Case {
        const char* name;
        int victims;
        int positionX;
        std::optional<int> campX;  // the opposing camp moved there
        bool tankerAttackable;
        int tile;  // -1: no cast
    };
    const Case cases[] = {
        {"two victims", 2, 15'000, std::nullopt, false, 4},
        {"just inside the end of tile 5's range", 2, 20'099, std::nullopt, false, 5},
        {"at the end of tile 5's range", 2, 20'100, std::nullopt, false, 6},
        {"the opposing camp beside them", 2, 15'000, 16'000, false, -1},
        {"a single weak tanker", 1, 15'000, std::nullopt, true, -1},
        {"a single weak unit of a type not listed", 1, 15'000, std::nullopt, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::SpellMana, true);
        SetFunction(1, AIFunctionType::SpellUnitAttackCount, false);
        // Card 103's unit, row 3, is a tanker; its victims return 5 mana each, above spell 109's cost of 4.
        EditRow("tabledata/705_AIFunction", 1,
                {{"attackSpellSingleHPBelow", "0.3"},
                 {"aISpellAttackableTypeList1", c.tankerAttackable ? "1" : "2"},
                 {"aISpellAttackableTypeList2", "-1"}});
        Begin();
        for (int k = 0; k < c.victims; ++k) {
            InGameObjDataBase& unit = PlayerUnit(900 + k, LineType::Middle, 5, 5.0f, 103);
            LeaveHp(unit, 1);
            unit.SetPositionX(c.positionX);
        }
        if (c.campX) {
            for (const auto& [seq, object] : manager->fieldUnitList())
                if (object->summonType() == UnitSummonType::Camp && object->teamDirection() == process->userTeamDirection())
                {
                    object->ChangeState(UnitState::Idle);
                    object->SetPositionX(*c.campX);
                }
        }
        Refresh();
        const CardData spell(9000, 109, 1, 1, 0, 0, 0, 0);
        engine::LogCapture log;
        LineType line = LineType::NONE;
        int tile = 0;
        process->GetSpellSummonPosition(manager->fieldUnitList(), true, at, spell, LineType::NONE, false, line, tile);
        EXPECT_EQ(line, c.tile < 0 ? LineType::NONE : LineType::Middle);
        EXPECT_EQ(tile, std::max(c.tile, 0));
        EXPECT_EQ(log.Contains("[BattleAIProcess] GetSpellSummonPosition, Spell target is single and AfterHp is lower."),
                  c.victims == 1 && c.tankerAttackable);
    }
}

// A buff spell goes where it covers enough of the AI's units, unless their
// health averages at most `buffSpellHPAverageBelow` (each unit counts 0
// below full health and 1 at it).
TEST_F(ChoiceTest, ABuffSpellCoversEnoughUnitsAtHealth) {
    struct Case {
        const char* name;
        int units;
        int wounded;
        const char* below;
        bool cast;
    };
    const Case cases[] = {
        {"two at full health", 2, 0, "0.4", true},
        {"one of two wounded: average 0.5", 2, 1, "0.4", true},
        {"one of two wounded, at most 0.5 asked", 2, 1, "0.5", false},
        {"all wounded: average 0", 2, 2, "0", false},
        {"fewer than the count asked for", 1, 0, "0.4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::BuffSpellUnitTotalCost, false);
        SetFunction(1, AIFunctionType::BuffSpellUnitCount, true);
        SetFunction(1, AIFunctionType::BuffSpellCastleGuardianProximityWeight, false);
        EditRow("tabledata/705_AIFunction", 1, {{"unitCount", "2"}, {"buffSpellHPAverageBelow", c.below}});
        // Spell 110's unit, row 10, made a buff spell.
        EditRow("tabledata/110_Unit", 10, {{"unitDetailType", "3"}});
        Begin();
        for (int k = 0; k < c.units; ++k) {
            InGameObjDataBase& unit = OpponentUnit(900 + k, LineType::Middle, 5);
            if (k < c.wounded) LeaveHp(unit, unit.curHP() - 1);
        }
        Refresh();
        int tile = 0;
        EXPECT_EQ(SpellAim(110, tile), c.cast ? LineType::Middle : LineType::NONE);
    }
}

// On the live field the search reads each victim where it will stand when
// the spell strikes: walking on, it is aimed at as it would be standing
// there on a field the look-ahead has already advanced.
TEST_F(ChoiceTest, OnTheLiveFieldAnAttackSpellAimsWhereItsVictimsWillStand) {
    Afresh();
    SetFunction(1, AIFunctionType::SpellMana, true);
    SetFunction(1, AIFunctionType::SpellUnitAttackCount, false);
    EditRow("tabledata/110_Unit", 3, {{"moveSpeed", "6"}});  // card 103's unit walks six tiles a second
    Begin();
    const TableCardData& card = *TableCard::GetData(109);
    const float strikeSeconds = BattleAIProcess::GetSpellAttackTime(*TableUnit::GetData(card.unitLinkList().front()), card);
    ASSERT_GT(strikeSeconds, 0.0f);
    std::vector<InGameObjDataBase*> victims;
    for (uint64_t seq : {900u, 901u}) {
        InGameObjDataBase& unit = PlayerUnit(seq, LineType::Middle, 5, 5.0f, 103);
        LeaveHp(unit, 1);
        unit.SetPositionX(9'000);
        unit.ChangeState(UnitState::Move);
        victims.push_back(&unit);
    }
    const int ahead = static_cast<int>(strikeSeconds * victims.front()->speed());
    ASSERT_GE(ahead, 2 * StageManager::instance().convertTileSize()) << "far enough to change the tile";
    Refresh();
    const auto aim = [&](bool isSimulated) {
        int tile = 0;
        EXPECT_EQ(SpellAim(109, tile, isSimulated), LineType::Middle);
        return tile;
    };
    const int live = aim(false);
    const int standing = aim(true);
    for (InGameObjDataBase* unit : victims) unit->SetPositionX(9'000 + ahead);
    EXPECT_EQ(live, aim(true)) << "where the victims will stand";
    EXPECT_NE(live, standing);
}

// With the proximity weight on, the AI's units within `tileCount` tiles of a
// standing opposing placement count the weight more each: two such units
// reach a count of 3 that two units farther off, or with the weight off or
// the placement fallen, do not.
TEST_F(ChoiceTest, ABuffSpellWeighsTheUnitsNearAStandingOpposingPlacement) {
    struct Case {
        const char* name;
        int tilesAway;
        bool proximity;
        bool placementFallen;
        bool cast;
    };
    const Case cases[] = {
        {"near the guardian", 1, true, false, true},
        {"beyond the tile count", 3, true, false, false},
        {"without the proximity weight", 1, false, false, false},
        {"beside a fallen guardian", 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::BuffSpellUnitTotalCost, false);
        SetFunction(1, AIFunctionType::BuffSpellUnitCount, true);
        SetFunction(1, AIFunctionType::BuffSpellCastleGuardianProximityWeight, c.proximity);
        EditRow("tabledata/705_AIFunction", 1,
                {{"unitCount", "3"}, {"weightValue", "1"}, {"tileCount", "2"}, {"buffSpellHPAverageBelow", "0.4"}});
        EditRow("tabledata/110_Unit", 10, {{"unitDetailType", "3"}});  // spell 110 made a buff spell
        Begin();
        const InGameObjDataBase* guardian = process->userInGameBattleInfoData()->GetPlacementInGameObjDataBase(LineType::Top);
        ASSERT_NE(guardian, nullptr);
        const int tile = StageManager::instance().convertTileSize();
        for (uint64_t seq : {900u, 901u})
            OpponentUnit(seq, LineType::Top, 4).SetPositionX(guardian->curPositionX() + c.tilesAway * tile + tile / 2);
        if (c.placementFallen) manager->OpenWarf(Protocol::TeamDirection::TEAM_LEFT, LineType::Top);
        Refresh();
        int tileNo = 0;
        EXPECT_EQ(SpellAim(110, tileNo), c.cast ? LineType::Top : LineType::NONE);
    }
}

// In the burning phase an attack spell may strike an opposing placement it
// destroys: at most its building damage after the pending hits, and above 0;
// the camp before any guardian, else the last guardian in lane order.
TEST_F(ChoiceTest, APlacementStrikeTakesTheCampElseTheLastGuardianItDestroys) {
    struct Case {
        const char* name;
        std::vector<std::pair<LineType, int>> left;  // placement's lane, hit points over the spell's building damage
        LineType struck;
    };
    const Case cases[] = {
        {"a guardian at the damage", {{LineType::Top, 0}}, LineType::Top},
        {"a guardian one above it", {{LineType::Top, 1}}, LineType::NONE},
        {"a guardian already dying", {{LineType::Top, std::numeric_limits<int>::min()}}, LineType::NONE},
        {"two guardians", {{LineType::Top, 0}, {LineType::Bottom, -10}}, LineType::Bottom},
        {"the camp and a later guardian", {{LineType::Middle, 0}, {LineType::Bottom, 0}}, LineType::Middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        SetFunction(1, AIFunctionType::SpellCampGuardianAttack, true);
        Begin();
        const TableCardData& card = *TableCard::GetData(109);
        const int stat = TableUnitStatControl::GetStatTableLinkByOrder(
            TableCardInfoControl::GetBaseStat(card.unitInfo()), 0);  // the spell's level 1
        const int damage = 100 * StorageUnitStat::instance().GetUnitStatData(stat, &card)->buildingAttack();
        ASSERT_GT(damage, 0);
        for (const auto& [lane, over] : c.left) {
            InGameObjDataBase* placement = process->userInGameBattleInfoData()->GetPlacementInGameObjDataBase(lane);
            ASSERT_NE(placement, nullptr);
            LeaveHp(*placement, over == std::numeric_limits<int>::min() ? 0 : damage + over);
        }
        Refresh();
        int tileNo = 0;
        EXPECT_EQ(SpellAim(109, tileNo), LineType::NONE) << "before the burning phase";
        EXPECT_EQ(SpellAim(109, tileNo, true, true), c.struck);
        if (c.struck != LineType::NONE) {
            EXPECT_EQ(tileNo, process->userInGameBattleInfoData()->GetPlacementInGameObjDataBase(c.struck)->curTileNo());
        }
    }
}

// A spell card whose unit row is missing aims nowhere, not even at an
// opposing placement its card's stats would destroy in the burning phase:
// the battle could make no spell of it, and its spawn, failing at every
// step, would hold the whole battle up. An opponent not yet bound to its
// sides, or a card without its row, aims nowhere either.
TEST_F(ChoiceTest, ASpellWithoutItsUnitRowStrikesNoPlacement) {
    for (const bool rowless : {false, true}) {
        SCOPED_TRACE(rowless ? "without its unit row" : "with its unit row");
        Afresh();
        SetFunction(1, AIFunctionType::SpellCampGuardianAttack, true);
        if (rowless) EditRow("tabledata/51_Card", 109, {{"unitLink1", "9999"}});
        Start(kThreeLaneAI);
        ASSERT_FALSE(process->isAISetting());
        int tileNo = 0;
        EXPECT_EQ(SpellAim(109, tileNo, true, true), LineType::NONE) << "not yet bound";
        RunSeconds(0.1);
        const TableCardData& card = *TableCard::GetData(109);
        ASSERT_EQ(TableUnit::GetData(card.unitLinkList().front()) == nullptr, rowless);
        const int stat =
            TableUnitStatControl::GetStatTableLinkByOrder(TableCardInfoControl::GetBaseStat(card.unitInfo()), 0);
        const int damage = 100 * StorageUnitStat::instance().GetUnitStatData(stat, &card)->buildingAttack();
        ASSERT_GT(damage, 0);
        InGameObjDataBase* guardian = process->userInGameBattleInfoData()->GetPlacementInGameObjDataBase(LineType::Top);
        ASSERT_NE(guardian, nullptr);
        LeaveHp(*guardian, damage);
        Refresh();
        for (const bool isSimulated : {true, false}) {
            EXPECT_EQ(SpellAim(109, tileNo, isSimulated, true), rowless ? LineType::NONE : LineType::Top) << isSimulated;
            EXPECT_EQ(tileNo, rowless ? 0 : guardian->curTileNo());
        }
        EXPECT_EQ(SpellAim(99999, tileNo, true, true), LineType::NONE) << "a card without its row";
    }
}

// The auto-play's decision on the sample battle, whose tried cards arrive
// after its run: every unit is worth the run without a summon, the knight
// (card 103, the hand's only tanker) 1.5 more while the side has no tanker.
class AutoPlayChoiceTest : public testsupport::AIBattleFixture {
protected:
    void Begin() {
        engine().random().Seed(7);
        Start(kThreeLaneAI);
        manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
        ASSERT_NE(autoPlay, nullptr);
        RunSeconds(0.1);
    }
    std::vector<int> PlayerCards() const {
        std::vector<int> cards;
        for (const Summon& summon : summons)
            if (summon.userNo == StorageBattle::instance().myUserNo()) cards.push_back(summon.cardTableNo);
        return cards;
    }
    void SetMana(float mana) { autoPlay->aiUserData()->inGameUserData()->SetManaValue(mana); }
};

// Below 7 mana a card needs more than 1.5 over doing nothing; from 7 on the
// best card is played whatever its gain.
TEST_F(AutoPlayChoiceTest, TheBestCardIsPlayedFromTheManaLimitOrAboveTheBenefit) {
    for (const float mana : {6.9f, 7.0f}) {
        SCOPED_TRACE(mana);
        Reset();
        CopyRepositorySheets();
        summons.clear();
        Begin();
        SetMana(mana);
        const int64_t due = autoPlay->nextCheckTime();
        EXPECT_TRUE(autoPlay->UpdateAIData(500'000, due + 1, 0, false));
        const float lead = [&] {
            float best = -1e9f;
            for (const auto& record : autoPlay->evaluationDataList())
                if (record.IsUsableData()) best = std::max(best, record.evaluationValue());
            return best - autoPlay->basicEvaluationData().evaluationValue();
        }();
        EXPECT_FLOAT_EQ(lead, ReactionBattleAIProcess::EVALUATION_BENEFIT_VALUE) << "the knight's bonus exactly";
        EXPECT_EQ(PlayerCards(), mana >= 7.0f ? std::vector<int>{103} : std::vector<int>{});
        EXPECT_EQ(autoPlay->nextCheckTime(), due + ReactionBattleAIProcess::NEXT_CHECK_NORMAL) << "decided either way";
        EXPECT_TRUE(autoPlay->isFirstSummonProcessed());
    }
}

// A refused summon is logged and tried again 0.15 s later, the decision not
// yet counted as made; outside the PLAYING state nothing is decided.
TEST_F(AutoPlayChoiceTest, ARefusedSummonRetriesSoonAndAStoppedBattleDecidesNothing) {
    Begin();
    SetMana(10);
    const int64_t due = autoPlay->nextCheckTime();
    manager->SetPlayState(PlayState::WAIT);
    EXPECT_FALSE(autoPlay->UpdateAIData(500'000, due + 1, 0, false));
    EXPECT_EQ(autoPlay->nextCheckTime(), due);
    manager->SetPlayState(PlayState::PLAYING);

    refuseCount = 1;
    engine::LogCapture log;
    EXPECT_FALSE(autoPlay->UpdateAIData(500'000, due + 1, 0, false));
    EXPECT_TRUE(log.Contains("[ReactionBattleAIProcess] UpdateAIData, RequestSpawn failed."));
    EXPECT_EQ(autoPlay->nextCheckTime(), due + ReactionBattleAIProcess::NEXT_CHECK_BY_SUMMON_FAILED);
    EXPECT_FALSE(autoPlay->isFirstSummonProcessed());
    EXPECT_TRUE(autoPlay->UpdateAIData(500'000, due + 1, 0, false)) << "not yet due again";
    EXPECT_TRUE(PlayerCards().empty());
    const int64_t retry = due + ReactionBattleAIProcess::NEXT_CHECK_BY_SUMMON_FAILED + 1;
    EXPECT_TRUE(autoPlay->UpdateAIData(500'000, retry, 0, true));
    EXPECT_EQ(PlayerCards().size(), 1u);
    EXPECT_TRUE(autoPlay->isFirstSummonProcessed());
    EXPECT_EQ(autoPlay->nextCheckTime(), due + ReactionBattleAIProcess::NEXT_CHECK_BY_SUMMON_FAILED +
                                             ReactionBattleAIProcess::NEXT_CHECK_BURN)
        << "in the burning phase";
}

}  // namespace

namespace {

// In the burning phase every spell of the hand can strike the opponent's
// weakened Top guardian; right after a spell on Top no spell is tried there,
// while after a spell on Bottom they are.
TEST_F(AutoPlayChoiceTest, ASpellRightAfterASpellOnTheSameLaneIsNotTried) {
    for (const LineType previous : {LineType::Top, LineType::Bottom}) {
        SCOPED_TRACE(EnumName(previous));
        Reset();
        CopyRepositorySheets();
        summons.clear();
        SetFunction(1, AIFunctionType::SpellCampGuardianAttack, true);
        engine().random().Seed(7);
        Start(kThreeLaneAI, {109, 110, 111, 101});
        manager->SetRunnerAutoPlay(MakePlayerAutoPlay(*manager));
        ASSERT_NE(autoPlay, nullptr);
        RunSeconds(0.1);
        for (const auto& [seq, object] : manager->fieldUnitList())
            if (object->summonType() == UnitSummonType::Guardian && object->curLine() == LineType::Top &&
                object->teamDirection() == autoPlay->userTeamDirection()) {
                auto& guardian = dynamic_cast<InGameObjDataBase&>(*object);
                guardian.UpdateHp(0, 0, guardian.curHP() - 1, 1, 1, 1, 100 * kSecond, std::nullopt);
            }
        SetMana(10);
        InGameDeckData& deck = *autoPlay->aiUserData()->inGameUserData()->inGameDeckData();
        std::shared_ptr<CardData> spell;
        for (int position = 0; position < 4 && !spell; ++position)
            if (const auto slot = deck.GetCardBySlotInOrderDeck(position);
                slot && slot->mainCard()->cardTableData()->unitSummonType() == UnitSummonType::Spell)
                spell = slot->mainCard();
        ASSERT_TRUE(spell);
        const int64_t now = manager->battleTimer().playTimeTicks();
        ASSERT_TRUE(autoPlay->RequestSpawn(autoPlay->aiUserData()->userNo(), now, previous, 3, *spell,
                                           now + BattleAIProcess::BASE_SUMMON_DELAY_TICKS, true));
        ASSERT_EQ(autoPlay->previousSummonLine(), previous);
        SetMana(10);
        autoPlay->UpdateAIData(500'000, autoPlay->nextCheckTime() + 1, 0, true);
        int spellsTried = 0, unitsTried = 0;
        for (const auto& record : autoPlay->evaluationDataList()) {
            if (!record.IsUsableData()) continue;
            const bool isSpell = record.cardData()->cardTableData()->unitSummonType() == UnitSummonType::Spell;
            ++(isSpell ? spellsTried : unitsTried);
            if (isSpell) {
                EXPECT_EQ(record.lineType(), LineType::Top) << "the guardian's lane";
            }
        }
        EXPECT_EQ(spellsTried > 0, previous != LineType::Top);
        EXPECT_EQ(unitsTried, 1) << "the unit is tried either way";
    }
}

}  // namespace
