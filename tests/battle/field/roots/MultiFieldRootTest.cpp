#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FieldSceneFixture.h"
#include "RecordingFieldInterface.h"
#include "battle/field/MultiBattleServices.h"
#include "battle/field/roots/MultiBattleFieldRoot.h"
#include "framework/DateTime.h"
#include "framework/enums/ServiceEnums.h"
#include "net/battle/BattleLinkServices.h"
#include "net/battle/BattleTestServer.h"
#include "net/battle/NetClientInterfaces.h"
#include "net/battle/PVPNetHandler.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "battle/field/records/InGameUserData.h"

namespace {

using namespace krov;
using Protocol::PacketType;
using Protocol::TeamDirection;

constexpr uint64_t kMe = 77, kThem = 12;

class MultiFieldRootTest : public testsupport::FieldSceneFixture {
protected:
    void SetUp() override {
        FieldSceneFixture::SetUp();
        ui = std::make_shared<testsupport::RecordingFieldInterface>();
        BattleFieldInterface::Install(ui);
        InstallMultiBattleServices();
        krov::RunningBattle::Install(std::make_shared<krov::RunningBattleOfField>());
        StorageUser::instance().SetUserNo(kMe);
        StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Ladder, 1);
        handler = PVPNetHandler::instance();
        Step(0);
        handler->StartInGame(std::vector<HostInfoData>{{"127.0.0.1", server.port(), static_cast<int32_t>(AddressFamily::IPv4)}},
                             "token", [](const Protocol::Response&) {});
        ASSERT_TRUE(PumpUntil([&] { return server.peer(0) && !server.peer(0)->frames(PacketType::Matching).empty(); }));
        peer = server.peer(0);
        peer->SendFrame(PacketType::Matching, Matching());
        ASSERT_TRUE(PumpUntil([&] { return Manager() != nullptr; })) << "the matching answer makes the manager";
        LoadBattleScene(3, "MultiInGame");
        root = FieldRoot<MultiBattleFieldRoot>();
        ASSERT_TRUE(root);
        ASSERT_TRUE(PumpUntil([&] { return !peer->frames(PacketType::GameStart).empty(); }));
        peer->SendFrame(PacketType::GameStart, GameStart());
        ASSERT_TRUE(PumpUntil([&] { return Manager()->playState() == PlayState::PLAYING; }));
    }
    void TearDown() override {
        handler->DisconnectServer();
        BattleFieldInterface::Install(nullptr);
        krov::RunningBattle::Install(nullptr);
        FieldSceneFixture::TearDown();
    }
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(0);
            std::this_thread::yield();
        }
        return true;
    }
    static Protocol::Response Matching() {
        Protocol::Response res;
        auto& matching = res.Matching.emplace();
        matching.Status = Protocol::GameStatus::SUCCEED;
        matching.BattleType = 1;
        matching.RoomNo = 9;
        matching.StageNo = 1;
        for (const auto& [no, team] : {std::pair{kMe, TeamDirection::TEAM_LEFT}, std::pair{kThem, TeamDirection::TEAM_RIGHT}}) {
            Protocol::User& user = matching.Users.emplace_back();
            user.UserNo = no;
            user.Team = team;
            user.UserType = Protocol::UserType::PLAYER;
            user.Nick = "p" + std::to_string(no);
            for (int i = 0; i < 4; ++i) {
                Protocol::Card& card = user.Cards.emplace_back();
                card.CardNo = no * 100 + static_cast<uint64_t>(i);
                card.TableNo = 101 + i;
                card.Level = 1;
                card.Qty = 1;
            }
        }
        return res;
    }
    static Protocol::Response GameStart() {
        Protocol::Response res;
        res.Seq = 1;
        auto& ack = res.GameStart.emplace();
        ack.Status = Protocol::GameStatus::SUCCEED;
        ack.StartTime = (DateTime::UtcNow().ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
        ack.TotalPlayTime = 180'000;
        ack.SyncTicks = 500'000;
        ack.Mana = 10;
        for (int line = 0; line < 3; ++line) {
            Protocol::Line allies, enemies;
            allies.LineIdx = enemies.LineIdx = line;
            allies.TileIdxs = {0, 1};
            enemies.TileIdxs = {0, 1};
            ack.AlliesLines.push_back(allies);
            ack.EnemiesLines.push_back(enemies);
        }
        return res;
    }
    std::shared_ptr<CardData> MyCard(int tableNo) const {
        return StorageBattle::instance().GetCardData(kMe, kMe * 100 + static_cast<uint64_t>(tableNo - 101));
    }
    size_t SummonRequests() const { return peer->frames(PacketType::UnitSummon).size(); }

    battletest::BattleTestServer server;
    std::shared_ptr<battletest::BattleTestPeer> peer;
    std::shared_ptr<testsupport::RecordingFieldInterface> ui;
    PVPNetHandler_Clone* handler = nullptr;
    MultiBattleFieldRoot* root = nullptr;
};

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

    Protocol::Response theirs;
    theirs.Seq = 2;
    auto& their = theirs.UnitSummon.emplace();
    their.UserNo = kThem;
    their.CardNo = kThem * 100;
    their.LineIdx = 1;
    their.TileIdx = 9;
    their.SpawnTime = 12'000;
    const int received = log.Count("ChildProcessReceivedMessage, packetType= ");
    peer->SendFrame(PacketType::UnitSummon, theirs);
    ASSERT_TRUE(PumpUntil([&] { return log.Count("ChildProcessReceivedMessage, packetType= ") > received; }));
    Step(0);
    EXPECT_TRUE(root->summonWaitUnitCardData()) << "the opponent's spawn leaves the placement as it is";

    Protocol::Response notice;
    notice.Seq = 3;
    auto& ack = notice.UnitSummon.emplace();
    ack.UserNo = kMe;
    ack.CardNo = kMe * 100;
    ack.LineIdx = 1;
    ack.TileIdx = 9;
    ack.SpawnTime = 12'345;
    ack.CurrMana = 7;
    peer->SendFrame(PacketType::UnitSummon, notice);
    ASSERT_TRUE(PumpUntil([&] { return !ui->progressSpawnTicks.empty(); }));
    EXPECT_EQ(ui->progressSpawnTicks.front(), 123'450'000);
    EXPECT_FALSE(root->summonWaitUnitCardData());
    EXPECT_TRUE(Manager()->IsSummonRequestAble());
}

}  // namespace
