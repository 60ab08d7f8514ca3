/*
 * Sets up a world raid battle through the real manager and checks the state it leaves, without
 * playing the battle out. The fixture's Start fills the shared StorageBattle singleton, builds the
 * stage from it and runs the manager's loading steps, while a hook in place of the computer
 * player's maker records the user it is handed. One test then reads back the player, the computer,
 * the clock and the emoticon path; the other gives a computer row that does not exist and checks
 * where the set-up stops.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/field/BattleAIPlayer.h"
#include "battle/field/SingleQuestProcess.h"
#include "battle/field/WorldRaidBattleManager.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/PlayMode.h"
#include "state/AccountFixture.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"

namespace {

using namespace krov;

constexpr int kRaidRule = 3;  // sample raid rule: revised levels active (castle 5, Normal cards 5)
// Row of TableTutorialAI that Start stores as the opponent; the first test reads the expected name
// from the same row.
constexpr int kRaidComputer = 1;

// The sample account (level 4; deck 1001, a level-2 Normal card owned 5
// times, with its costume card 1002, and 1004) going into a world raid.
class WorldRaidSetUpTest : public testsupport::AccountFixture {
protected:
    // Returns nothing because ASSERT_TRUE needs a void function; results reach the tests through
    // manager and computerSeen.
    void Start(int aiTableNo, bool signedIn = true) {
        CopyRepositorySheets();
        if (signedIn) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_TEST_SOURCE_DIR) + "/../../state/fixtures/get_user.json", text));
            user.SetUserData(HTTPResponse::Parse(text));
        }
        // The hook must be in place before the manager loads, or the computer's set-up would pass
        // unrecorded. It returns a null player, so no computer acts in these tests.
        BattleAIPlayer::NormalMaker::Install([this](const BattleAIPlayer::Setup& setup) {
            computerSeen = setup.battleUser;
            return std::unique_ptr<BattleAIPlayer>();
        });
        StorageBattle& battle = StorageBattle::instance();
        battle.SetBattleModeAndRule(BattleModeType::WorldRaid, kRaidRule);
        battle.SetAIData(aiTableNo, "raid-token", false);
        battle.SetPlayMode(PlayMode::WORLD_RAID);
        // Takes the same mode and rule as the stored battle above; change them together, or the
        // stage and the battle would disagree.
        StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::WorldRaid, kRaidRule);
        manager = BattleManagerBase::Create<WorldRaidBattleManager>();
        manager->InitializeBattleManager();
        manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, {101, 102});
    }
    std::shared_ptr<WorldRaidBattleManager> manager;
    // Stays null unless the maker hook runs, which is how the second test tells that no computer
    // was made.
    std::shared_ptr<UserData> computerSeen;
};

TEST_F(WorldRaidSetUpTest, ThePlayerBringsOwnedCardsAtTheirOwnLevelsAgainstTheRaidsComputer) {
    Start(kRaidComputer);
    // Guards the level checks below: only with the revision active does a card still at level 2
    // show that the raid ignores level 5.
    ASSERT_EQ(TableBattleRule::GetData(kRaidRule)->battleRevisionActivateType(), BattleRevisionActivateType::Activate);
    StorageBattle& battle = StorageBattle::instance();
    const auto card = battle.GetCardData(0, 1001);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->level(), 2) << "not the rule's revised level 5";
    EXPECT_EQ(card->quantity(), 5);
    EXPECT_NE(battle.GetCardData(0, 1002), nullptr) << "the owned costume card comes along";
    const auto me = battle.GetMyUserData();
    ASSERT_NE(me, nullptr);
    const auto& placements = me->inGameUserData()->placementUnitList();
    // The size is tested first so that the indexing cannot run past the end, and a failure stops
    // the test before the units are dereferenced.
    ASSERT_TRUE(placements.size() == 3 && placements[0].Unit && placements[1].Unit);
    EXPECT_EQ(placements[0].Unit->Level, 4) << "the user's level, not the rule's revised one";
    EXPECT_EQ(placements[1].Unit->Level, 4);

    const auto computer = battle.GetUserData(1);
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer, computerSeen) << "the computer plays the raid's second user";
    EXPECT_EQ(computer->nickName(), TableTutorialAI::GetData(kRaidComputer)->aiNameText());
    EXPECT_EQ(computer->location(), 0);
    EXPECT_EQ(computer->tier(), LadderTier::Show9);
    EXPECT_EQ(computer->ladderPoint(), 0);
    EXPECT_EQ(computer->maxTier(), LadderTier::NONE);
    ASSERT_NE(manager->singleQuestProcess(), nullptr);
    EXPECT_EQ(manager->userAIProcess(), nullptr) << "the set-up makes no auto-play";
    // A tick is 100 ns, so 183 s times 10,000,000 gives 1,830,000,000.
    EXPECT_EQ(manager->battleTimer().totalTimeTicks(), 1'830'000'000) << "the computer row's 180 s plus 3 s";

    // Starts empty, so a callback that never fires fails the comparison: user 0, set 2, and the
    // requested index 3.
    std::vector<int> emoticons;
    manager->receiveEmoticonCallBack([&](uint64_t userNo, int set, int index) {
        emoticons = {static_cast<int>(userNo), set, index};
    });
    manager->RequestEmoticon(3);
    EXPECT_EQ(emoticons, (std::vector<int>{0, 2, 3})) << "the player's own set in use";
}

// The set-up stops after the player; the battle it leaves is not played out,
// so no frame times it out into a win to report.
TEST_F(WorldRaidSetUpTest, WithoutAComputerRowOnlyThePlayerIsSetUpAndNothingIsPlayedOrReported) {
    // Opened before Start, since the missing-row message is written during the set-up.
    engine::LogCapture log;
    Start(99, false);
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
    EXPECT_TRUE(krov::GlobalMobileMessagePopup::isInGameExceptionPopupOpen());
    EXPECT_EQ(computerSeen, nullptr);
    EXPECT_EQ(manager->singleQuestProcess(), nullptr);
    EXPECT_TRUE(manager->tileList().empty());
    EXPECT_EQ(manager->battleTimer().totalTimeTicks(), 0);
    EXPECT_EQ(StorageBattle::instance().GetUserData(1), nullptr) << "no computer and no room";
    EXPECT_TRUE(log.Contains("[WorldRaidBattleManager] SetBattleData, no computer row. aiTableNo= 99"));
    for (int frame = 0; frame < 3; ++frame) {
        engine().Tick();
        manager->UpdateBattle();
    }
    EXPECT_FALSE(log.Contains("Time Out")) << "no clock ran out";
}

}  // namespace
