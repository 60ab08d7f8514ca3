/*
 * Loads the world raid scene, lands damage on the boss and checks the score board drawn over the
 * battle. The fixture registers the components and the raid manager; most tests then call
 * StartRaid, which fills raid, board and boss for the helpers that hit the boss or fell a
 * guardian. A change reaches the board at its next periodic refresh and not at once, so the clock
 * runs for more than half a second before the result is read. The later tests cover the rule's
 * crystal setting and a raid without a rule.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleUIFixture.h"
#include "battle/field/BattleController.h"
#include "battle/field/BattleFieldInterface.h"
#include "battle/field/WorldRaidBattleManager.h"
#include "battle/field/roots/FieldSceneFixture.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battleui/BattleFieldWidgets.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/WorldRaidIngameUIScore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitSummonType.h"
#include "net/http/GameRequestSender.h"
#include "tables/battle/TableBattleRule.h"
#include "state/UserData.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/HTTPRequest.h"

namespace {

using namespace krov;
using BossInfoPart = WorldRaidIngameUIScore::BossInfoPart;

// The shipped world raid scene, its interface and field, the raid played by its own manager.
class WorldRaidScoreTest : public testsupport::FieldSceneFixture {
protected:
    static constexpr int kRaidRule = 3;
    static constexpr const char* kBoard = "1_TopAnchor/100_Directing/";

    void SetUp() override {
        FieldSceneFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterBattleInterfaceComponents();
        BattleFieldInterface::Install(std::make_shared<BattleFieldWidgets>());
        // Has to come before StartRaid loads the scene, whose manager is then expected to be a
        // WorldRaidBattleManager.
        RegisterWorldRaidBattleManager();
        // The raid's end reports its score; nothing answers here.
        GameRequestSender::Install([](HTTPRequest, GameReply) {});
    }
    // Mode, rule and play mode are set and the stage is prepared before the scene loads. An ASSERT
    // in a helper leaves just the helper, not the test, and needs it to return void.
    void StartRaid() {
        StorageBattle& battle = StorageBattle::instance();
        battle.SetBattleModeAndRule(BattleModeType::WorldRaid, kRaidRule);
        battle.SetAIData(1, "raid-token", false);
        battle.SetPlayMode(PlayMode::WORLD_RAID);
        StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::WorldRaid, kRaidRule);
        LoadBattleScene(9, "WorldRaidInGame");
        raid = dynamic_cast<WorldRaidBattleManager*>(Manager());
        ASSERT_TRUE(raid);
        // The board takes the boss once the battle's time left is within the rule's, then refreshes every half second.
        const double battleTime = StageManager::instance().curBattleRuleTableData()->inGameBattleTime();
        while (raid->battleTimer().leftTimeSecond() > battleTime) Step();
        RunFor(0.6);
        board = engine().FindObjectOfType<WorldRaidIngameUIScore>();
        ASSERT_TRUE(board && board->gameObject().activeSelf());
        boss = raid->curBattleRaidBossData();
        ASSERT_TRUE(boss);
    }
    // Damage as a card's attack deals it to the boss.
    void Hit(int damage) const { boss->UpdateHp(0, 0, damage, 0, 0, 900, 0, std::nullopt); }
    engine::GameObject* Part(const std::string& path) const {
        return board->gameObject().Find(kBoard + path);
    }
    // One of the side's guardians falls as a hit takes its last hit points.
    void FellGuardian(bool ally) const {
        // Takes the first living entry of the wanted side and deals damage equal to its current
        // hit points, then returns, so one guardian falls per call.
        for (const auto& [seq, unit] : raid->fieldUnitList())
            if (unit->summonType() == UnitSummonType::Guardian && unit->isAlly() == ally) {
                auto* guardian = dynamic_cast<InGamePlacementUnitData*>(unit.get());
                ASSERT_TRUE(guardian);
                guardian->UpdateHp(0, 0, guardian->curHP(), 0, 0, 900, 0, std::nullopt);
                return;
            }
        FAIL() << "no guardian left";
    }

    WorldRaidBattleManager* raid = nullptr;
    WorldRaidIngameUIScore* board = nullptr;
    // Shared ownership keeps the camp valid for the test after its manager is released; raid is a
    // plain pointer and does not do that.
    std::shared_ptr<InGameCampData> boss;
};

// The board shows the damage in whole hundreds: 12,345 reads 123, and 187,655 more makes 200,000,
// which reads 2,000. The colour tag in front of the number differs between the two amounts.
TEST_F(WorldRaidScoreTest, TheBoardNamesTheBossAndCountsOnlyWhenTheDamageGrows) {
    StartRaid();
    EXPECT_EQ(board->bossInfoPart().nickNameLabel()->text(), StorageBattle::instance().GetEnemiesList()->front()->nickName());
    EXPECT_FALSE(board->bossInfoPart().nickNameLabel()->text().empty());
    auto* label = Part("1_DamageScore")->GetComponent<engine::UILabel>();
    auto* tween = Part("2_DamageScoreIcon")->GetComponent<engine::TweenScale>();
    EXPECT_EQ(label->text(), "0");

    Hit(12'345);
    RunFor(1.0);
    EXPECT_EQ(label->text(), "[FFECBD]123");

    // Marks on the number and the tween show whether a refresh touches them.
    label->SetText("kept");
    tween->SetTweenFactor(0.5f);
    tween->SetEnabled(false);
    // Long enough for about three refreshes with no new damage, so a refresh that rewrote the
    // label or restarted the tween would wipe out the marks.
    RunFor(1.5);
    EXPECT_EQ(label->text(), "kept") << "a damage that does not grow leaves the number alone";
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.5f) << "and the tween";

    Hit(187'655);
    RunFor(0.6);
    EXPECT_NE(tween->tweenFactor(), 0.5f) << "a growing damage plays the tween again";
    RunFor(0.5);
    EXPECT_EQ(label->text(), "[FF7400]2,000") << "counted on from 123";
}

TEST_F(WorldRaidScoreTest, AGroggyAndADeadBossShowTheGroggyIconAndAnEndedGroggyTheNormalOne) {
    StartRaid();
    auto icon = [&] { return board->bossInfoPart().icon()->spriteName; };
    EXPECT_EQ(icon(), BossInfoPart::NORMAL);
    // One second of groggy time is still running at the check after 0.6 s and has run out 2.0 s
    // later. The last part takes exactly the hit points left, so the same icon then comes from
    // death and not from groggy time.
    boss->SetGroggyTime(1.0f);
    RunFor(0.6);
    EXPECT_EQ(icon(), BossInfoPart::GROGGY);
    RunFor(2.0);
    ASSERT_EQ(boss->groggyTimeTicks(), 0);
    ASSERT_GE(boss->curHP(), 1);
    EXPECT_EQ(icon(), BossInfoPart::NORMAL) << "the groggy time ended with hit points left";
    Hit(boss->curHP());
    RunFor(0.6);
    ASSERT_LT(boss->curHP(), 1);
    EXPECT_EQ(icon(), BossInfoPart::GROGGY) << "a dead boss shows the groggy icon";
}

TEST_F(WorldRaidScoreTest, TheBoardKeepsReadingTheBossItTookAfterItsManagerIsReleased) {
    StartRaid();
    Hit(12'345);
    // Released straight after the hit, before a refresh can show it, so the label stays at 0. The
    // manager installed next is not a raid manager, so the 123 that appears afterwards can come
    // just from the camp the board already holds.
    BattleController::instance()->ReleaseBattleManager();
    RunFor(1.0);
    EXPECT_EQ(board->damageScoreLabel()->text(), "0") << "without a battle manager nothing happens";

    BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<testsupport::TimedManager>(); });
    BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
    RunFor(1.0);
    EXPECT_EQ(board->damageScoreLabel()->text(), "[FFECBD]123") << "the camp the board took outlives its manager";
}

// The rule's crystal board: off, the crystals stay hidden when the guardians differ; on, they show what is left.
class WorldRaidCrystalTest : public WorldRaidScoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorldRaidCrystalTest, TheCrystalsFollowTheRulesBoard) {
    const bool on = std::string(GetParam()) != "0";
    // The cell is edited before StartRaid, because the rule has to carry the new value when the
    // stage is prepared.
    EditSheetCell("tabledata/250_BattleRule", kRaidRule, "crystalBoard", GetParam());
    StartRaid();
    EXPECT_FALSE(board->crystalScoreParent()->activeSelf()) << "as many guardians on both sides";
    // One fallen ally guardian makes the two counts differ, which the board needs before it shows
    // crystals. The allies then keep two of three crystals and the enemies three.
    FellGuardian(true);
    RunFor(3.0);
    ASSERT_NE(raid->alliesGuardianCount(), raid->enemiesGuardianCount());
    EXPECT_EQ(board->crystalScoreParent()->activeSelf(), on);
    if (on) {
        EXPECT_TRUE(Part("3_CrystalScore/3_Allies/2_Crystal")->activeSelf());
        EXPECT_FALSE(Part("3_CrystalScore/3_Allies/3_Crystal")->activeSelf()) << "3 crystals, 1 placement destroyed";
        EXPECT_TRUE(Part("3_CrystalScore/4_Enemies/3_Crystal")->activeSelf());
    }
}

// A raid whose rule the tables lack (an unknown rule number from the server) still opens its board, without crystals.
TEST_F(WorldRaidScoreTest, ARaidWithoutItsRuleOpensTheBoardWithoutCrystals) {
    // Repeats the setup by hand, since StartRaid reads the battle time from the rule, and here
    // there is none. The fixed two seconds replace the wait for that time.
    StorageBattle& battle = StorageBattle::instance();
    battle.SetBattleModeAndRule(BattleModeType::WorldRaid, 987'654);
    battle.SetAIData(1, "raid-token", false);
    battle.SetPlayMode(PlayMode::WORLD_RAID);
    StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::WorldRaid, 987'654);
    ASSERT_FALSE(StageManager::instance().curBattleRuleTableData());
    LoadBattleScene(9, "WorldRaidInGame");
    ASSERT_TRUE(Manager());
    RunFor(2.0);
    board = engine().FindObjectOfType<WorldRaidIngameUIScore>();
    ASSERT_TRUE(board && board->gameObject().activeSelf());
    EXPECT_FALSE(board->crystalScoreParent()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Rules, WorldRaidCrystalTest, ::testing::Values("0", "1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Gives the two runs the name endings crystalBoard0 and
                             // crystalBoard1.
                             return std::string("crystalBoard") + info.param;
                         });

}  // namespace
