#include <gtest/gtest.h>

#include "NetworkedSceneFixture.h"
#include "RecordingFieldInterface.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/field/roots/MultiBattleFieldRoot.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "battle/field/MultiBattleServices.h"
#include "framework/enums/LineType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/BattleTimer.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/core/ErrorTables.h"
#include "widgets/ToastMessage.h"

namespace {

using namespace krov;
using Protocol::PacketType;
using Protocol::TeamDirection;

class MultiFieldRootTest : public testsupport::NetworkedSceneFixture {
protected:
    void SetUp() override {
        NetworkedSceneFixture::SetUp();
        ui = std::make_shared<testsupport::RecordingFieldInterface>();
        StartNetworkedBattle(ui);
        if (HasFatalFailure()) return;
        root = FieldRoot<MultiBattleFieldRoot>();
        ASSERT_TRUE(root);
    }
    std::shared_ptr<CardData> MyCard(int tableNo) const {
        return StorageBattle::instance().GetCardData(kMe, kMe * 100 + static_cast<uint64_t>(tableNo - 101));
    }
    size_t SummonRequests() const { return peer->frames(PacketType::UnitSummon).size(); }
    // The server's notice of that user's first card, spawning on the middle lane at `spawnMs` of battle time.
    static Protocol::Response SpawnNotice(uint64_t userNo, uint64_t seq, int64_t spawnMs,
                                          Protocol::ErrorCode error = Protocol::ErrorCode::NONE_E) {
        Protocol::Response notice;
        notice.Seq = seq;
        notice.Error = error;
        auto& ack = notice.UnitSummon.emplace();
        ack.UserNo = userNo;
        ack.CardNo = userNo * 100;
        ack.LineIdx = 1;
        ack.TileIdx = 9;
        ack.SpawnTime = spawnMs;
        ack.CurrMana = 7;
        return notice;
    }

    std::shared_ptr<testsupport::RecordingFieldInterface> ui;
    MultiBattleFieldRoot* root = nullptr;
};

// The networked field says it starts and feeds the manager the mana rates of
// the battle's rule, per second as the rule gives them.
TEST_F(MultiFieldRootTest, InitializeLogsItsStartAndTakesTheManaRatesFromTheRule) {
    EXPECT_TRUE(log.Contains("------------------------------------MultiBattleFieldRoot Initialize"));
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    ASSERT_TRUE(rule);
    ASSERT_NE(rule->increaseMana(), rule->burningIncreaseMana());
    EXPECT_FLOAT_EQ(Manager()->increaseManaRatePerTick(), rule->increaseMana() / 10'000'000.0f);
    EXPECT_FLOAT_EQ(Manager()->increaseManaUnderOneMinRatePerTick(), rule->burningIncreaseMana() / 10'000'000.0f);
}

TEST_F(MultiFieldRootTest, ADroppedCardIsRequestedOnceFromTheBattleServerAndItsSpawnEndsThePlacement) {
    ASSERT_TRUE(root->GetTile(LineType::Middle, 1));
    Manager()->setSelectedCardData(MyCard(101));
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    ASSERT_TRUE(PumpUntil([&] { return SummonRequests() == 1; }));
    const Protocol::Request request = peer->frames(PacketType::UnitSummon).front().request;
    EXPECT_EQ(request.UnitSummon->CardNo, kMe * 100);
    EXPECT_EQ(request.UnitSummon->TableNo, 101);
    EXPECT_EQ(request.UnitSummon->LineIdx, 1);
    EXPECT_EQ(request.UnitSummon->TileIdx, 1);
    EXPECT_TRUE(root->summonWaitUnitCardData());

    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    for (int i = 0; i < 5; ++i) Step(0);
    EXPECT_EQ(SummonRequests(), 1u) << "nothing more while the request is pending";

    const int received = log.Count("ChildProcessReceivedMessage, packetType= ");
    peer->SendFrame(PacketType::UnitSummon, SpawnNotice(kThem, 2, 12'000));
    ASSERT_TRUE(PumpUntil([&] { return log.Count("ChildProcessReceivedMessage, packetType= ") > received; }));
    Step(0);
    EXPECT_TRUE(root->summonWaitUnitCardData()) << "the opponent's spawn leaves the placement as it is";

    peer->SendFrame(PacketType::UnitSummon, SpawnNotice(kMe, 3, 12'345));
    ASSERT_TRUE(PumpUntil([&] { return !ui->progressSpawnTicks.empty(); }));
    EXPECT_EQ(ui->progressSpawnTicks.front(), 123'450'000);
    EXPECT_FALSE(root->summonWaitUnitCardData());
    EXPECT_TRUE(Manager()->IsSummonRequestAble());
}

// The server refusing a summon clears the placement and the pending request;
// the card stays selected, so the next release asks again.
TEST_F(MultiFieldRootTest, ARefusedSummonClearsThePlacementAndThePendingRequestButKeepsTheCard) {
    const auto card = MyCard(101);
    Manager()->setSelectedCardData(card);
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    ASSERT_TRUE(PumpUntil([&] { return SummonRequests() == 1; }));
    ASSERT_TRUE(root->summonWaitUnitCardData());
    ASSERT_FALSE(Manager()->IsSummonRequestAble());

    Protocol::Response refused;
    refused.Error = Protocol::ErrorCode::SUMMON_NOT_ENOUGH_MANA;
    refused.UnitSummon.emplace();
    const size_t toasts = ToastMessage::requests().size();
    peer->SendFrame(PacketType::UnitSummon, refused);
    ASSERT_TRUE(PumpUntil([&] { return !root->summonWaitUnitCardData(); }));
    EXPECT_TRUE(Manager()->IsSummonRequestAble()) << "the pending request is gone";
    EXPECT_EQ(Manager()->selectedCardData(), card) << "the card stays selected in the hand";
    ASSERT_EQ(ToastMessage::requests().size(), toasts + 1);
    EXPECT_EQ(ToastMessage::requests().back().message,
              TablePvpServerError::GetMessageText(static_cast<int>(Protocol::ErrorCode::SUMMON_NOT_ENOUGH_MANA)));

    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    EXPECT_TRUE(PumpUntil([&] { return SummonRequests() == 2; })) << "the next release asks again";
}

// A summon answer whose code does not refuse it (a doubt of abuse) is a
// success for the field: the card is spent and the spawn's progress shown.
TEST_F(MultiFieldRootTest, ASummonAnswerWithACodeThatDoesNotRefuseItEndsThePlacementAsASuccess) {
    Manager()->setSelectedCardData(MyCard(101));
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    ASSERT_TRUE(PumpUntil([&] { return SummonRequests() == 1; }));

    peer->SendFrame(PacketType::UnitSummon, SpawnNotice(kMe, 2, 12'345, Protocol::ErrorCode::ABUSING_DOUBT));
    ASSERT_TRUE(PumpUntil([&] { return !root->summonWaitUnitCardData(); }));
    ASSERT_EQ(ui->progressSpawnTicks.size(), 1u);
    EXPECT_EQ(ui->progressSpawnTicks.front(), 123'450'000);
    EXPECT_EQ(Manager()->selectedCardData(), nullptr) << "the card was played";
    EXPECT_TRUE(Manager()->IsSummonRequestAble());
}

// A release the field makes with no tile chosen (a reservation whose tile
// has gone) asks nothing of the server.
TEST_F(MultiFieldRootTest, ASummonWithoutAChosenTileSendsNothing) {
    Manager()->setSelectedCardData(MyCard(101));
    root->SummonSelectedCard();
    for (int i = 0; i < 5; ++i) Step(0);
    EXPECT_EQ(SummonRequests(), 0u);
    EXPECT_TRUE(Manager()->IsSummonRequestAble());
}

using NetworkedSceneWithoutManagerTest = testsupport::FieldSceneFixture;

// The networked scene loaded before any match made its manager (a developer
// opening it directly) says so and stays up with its field built.
TEST_F(NetworkedSceneWithoutManagerTest, TheNetworkedSceneWithoutAManagerSaysSoAndBuildsItsField) {
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Ladder, 1);
    StorageBattle::instance().SetRoomData(9, 0, {}, 1);
    ASSERT_FALSE(Manager());
    LoadBattleScene(3, "MultiInGame");
    auto* root = FieldRoot<MultiBattleFieldRoot>();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->fieldObject());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[MultiBattleFieldRoot] Initialize, no battle manager."));
    Step(0);
}

}  // namespace

namespace {

// A view that cannot be made ends a networked battle: the link to the battle
// server is cut before the exception popup asks to restart.
TEST_F(MultiFieldRootTest, AViewThatCannotBeMadeCutsTheBattleLink) {
    ASSERT_TRUE(handler->isConnecting());
    EXPECT_EQ(ObjectPoolingManager::instance().GetIngameUnitObject("Missing", "ingameunit/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("[ObjectPoolingManager] GetIngameUnitObject, Not Create UnitResource... Name : "
                             "ingameunit/Missing"));
    EXPECT_FALSE(handler->isConnecting());
}

}  // namespace

namespace {

// The server runs the battle again.
Protocol::Response Resumed(int64_t totalPauseMs, float mana) { return battletest::FreezeAnswer(false, totalPauseMs, mana); }

// Pausing the application stops the battle clock at once; resuming only asks
// the server to run again, and its answer restarts the clock with the time
// the battle was frozen left out. A clock that has ended stays ended.
TEST_F(MultiFieldRootTest, APauseStopsTheClockAndTheServersPauseTotalIsLeftOutWhenItRuns) {
    // The battle steps once its interface takes the result.
    auto* manager = dynamic_cast<NormalMultiBattleManager*>(Manager());
    ASSERT_TRUE(manager);
    manager->normalGameResultCallBack([](GameResult, double, int, int, int, int, int, int, BattleModeType) {});
    BattleTimer& timer = manager->battleTimer();
    const int64_t startTicks = DateTime::UtcNow().ticks;  // the game start's StartTime
    const auto freezes = [&] {
        std::vector<bool> asked;
        for (const auto& frame : peer->frames(PacketType::Freeze)) asked.push_back(frame.request.Freeze->Freeze);
        return asked;
    };
    ASSERT_TRUE(PumpUntil([&] { return freezes() == std::vector<bool>{false}; })) << "the battle entered";
    EXPECT_EQ(timer.timerState(), BattleTimer::TimerState::Wait) << "the entered battle waits for the server";
    Deliver(PacketType::Freeze, Resumed(0, 10));
    ASSERT_EQ(timer.timerState(), BattleTimer::TimerState::Playing);
    wallClock().AdvanceMs(4'000);
    peer->AnswerPings(wallClock().UtcNowMs());
    Step(0.05);

    engine().SetPaused(true);
    EXPECT_EQ(timer.timerState(), BattleTimer::TimerState::Pause);
    ASSERT_TRUE(PumpUntil([&] { return freezes() == (std::vector<bool>{false, true}); }));
    const int64_t stoppedAt = timer.playTimeTicks();
    EXPECT_GT(stoppedAt, 0);
    wallClock().AdvanceMs(1'500);
    peer->AnswerPings(wallClock().UtcNowMs());
    engine().SetPaused(false);
    ASSERT_TRUE(PumpUntil([&] { return freezes() == (std::vector<bool>{false, true, false}); }));
    EXPECT_EQ(timer.timerState(), BattleTimer::TimerState::Pause) << "until the server answers";
    EXPECT_EQ(timer.playTimeTicks(), stoppedAt);

    Deliver(PacketType::Freeze, Resumed(1'500, 6));
    EXPECT_EQ(timer.timerState(), BattleTimer::TimerState::Playing);
    EXPECT_FALSE(handler->isFreeze());
    EXPECT_FLOAT_EQ(StorageBattle::instance().GetMyUserData()->inGameUserData()->mana(), 6.0f);
    wallClock().AdvanceMs(1'000);
    peer->AnswerPings(wallClock().UtcNowMs());
    Step(0.05);
    EXPECT_EQ(timer.playTimeTicks(),
              DateTime::UtcNow().ticks + timer.serverTimeTickGap() - startTicks - 1'500 * DateTime::kTicksPerMillisecond)
        << "milliseconds of pause, ten thousand ticks each";

    timer.EndTimer();
    engine().SetPaused(true);
    EXPECT_EQ(timer.timerState(), BattleTimer::TimerState::End) << "an ended clock is not stopped";
    engine().SetPaused(false);
    Deliver(PacketType::Freeze, Resumed(2'000, 6));
    EXPECT_EQ(timer.timerState(), BattleTimer::TimerState::End) << "nor run again";
}

}  // namespace
namespace {

using NetworkedSceneWithoutMapTest = testsupport::FieldSceneFixture;

// A field whose map cannot be built (no stage row) still hands the matched
// battle to its manager: the server's battle goes on with the rule's mana.
TEST_F(NetworkedSceneWithoutMapTest, AFieldThatCannotBeBuiltStillBindsTheManager) {
    InstallMultiBattleServices();
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Ladder, 1);
    BattleController::instance()->SetBattleManager(PlayMode::MULTI);
    ASSERT_TRUE(Manager());
    LoadBattleScene(3, "MultiInGame");
    auto* root = FieldRoot<MultiBattleFieldRoot>();
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->fieldObject());
    EXPECT_EQ(Manager()->playState(), PlayState::WAIT);
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    ASSERT_TRUE(rule);
    EXPECT_FLOAT_EQ(Manager()->increaseManaRatePerTick(), rule->increaseMana() / 10'000'000.0f);
    for (int i = 0; i < 5; ++i) Step(0.1);
}

// A battle whose rule row is missing has no mana rates to give: the field is
// set up without them rather than reading a row that is not there.
TEST_F(NetworkedSceneWithoutMapTest, ABattleWithoutItsRuleRowSetsNoManaRates) {
    InstallMultiBattleServices();
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Ladder, 987'654);
    StorageBattle::instance().SetRoomData(9, 0, {}, 1);
    BattleController::instance()->SetBattleManager(PlayMode::MULTI);
    ASSERT_TRUE(Manager());
    LoadBattleScene(3, "MultiInGame");
    ASSERT_TRUE(FieldRoot<MultiBattleFieldRoot>());
    ASSERT_FALSE(StageManager::instance().curBattleRuleTableData());
    EXPECT_EQ(Manager()->increaseManaRatePerTick(), 0.0f);
}

}  // namespace
