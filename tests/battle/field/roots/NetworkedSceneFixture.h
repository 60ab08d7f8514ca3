/*
 * Takes a battle scene from nothing to the playing state over a real loopback connection and then
 * lets a test go on answering it. StartNetworkedBattle runs a fixed handshake: connect, wait for
 * the matching request, answer it, wait for the manager, load the scene, wait for the game start
 * request and answer that. PumpUntil steps frames between the stages, since the client takes
 * messages as frames run. Deliver then sends later answers with rising sequence numbers, and
 * TearDown cuts the connection before the base fixture is taken down.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FieldSceneFixture.h"
#include "battle/field/BattleFieldInterface.h"
#include "battle/field/MultiBattleServices.h"
#include "framework/DateTime.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServiceEnums.h"
#include "net/battle/BattleLinkServices.h"
#include "net/battle/BattleTestServer.h"
#include "net/battle/NetClientInterfaces.h"
#include "net/battle/PVPNetHandler.h"
#include "state/StorageUser.h"

namespace testsupport {

// The battle scene against a player, loaded as the client loads it, over the
// real battle connection to a scripted loopback battle server: matched,
// seated and playing when the test begins.
class NetworkedSceneFixture : public FieldSceneFixture {
protected:
    static constexpr uint64_t kMe = 77, kThem = 12;

    // The battle interface the field root talks to, and the mode of the match.
    void StartNetworkedBattle(std::shared_ptr<krov::BattleFieldInterface> fieldInterface,
                              krov::BattleModeType mode = krov::BattleModeType::Ladder) {
        krov::BattleFieldInterface::Install(std::move(fieldInterface));
        krov::InstallMultiBattleServices();
        krov::RunningBattle::Install(std::make_shared<krov::RunningBattleOfField>());
        krov::StorageUser::instance().SetUserNo(kMe);
        krov::StorageBattle::instance().SetBattleModeAndRule(mode, 1);
        handler = krov::PVPNetHandler::instance();
        Step(0);
        handler->StartInGame(std::vector<krov::HostInfoData>{{"127.0.0.1", server.port(),
                                                               static_cast<int32_t>(krov::AddressFamily::IPv4)}},
                             "token", [](const Protocol::Response&) {});
        // The peer is null until the client has connected, so it is tested before its frames are
        // read. A failed ASSERT here returns from this method alone; a set-up that calls it has to
        // check HasFatalFailure before it goes on.
        ASSERT_TRUE(PumpUntil([&] { return server.peer(0) && !server.peer(0)->frames(Protocol::PacketType::Matching).empty(); }));
        peer = server.peer(0);
        // A live server answers the client's pings, so the link stays up however long a test runs.
        peer->AnswerPings(wallClock().UtcNowMs());
        peer->SendFrame(Protocol::PacketType::Matching, Matching(mode));
        ASSERT_TRUE(PumpUntil([&] { return Manager() != nullptr; })) << "the matching answer makes the manager";
        LoadBattleScene(3, "MultiInGame");
        ASSERT_TRUE(PumpUntil([&] { return !peer->frames(Protocol::PacketType::GameStart).empty(); }));
        peer->SendFrame(Protocol::PacketType::GameStart, GameStart());
        ASSERT_TRUE(PumpUntil([&] { return Manager()->playState() == krov::PlayState::PLAYING; }));
    }
    void TearDown() override {
        // Null when the test ended before StartNetworkedBattle took the handler.
        if (handler) handler->DisconnectServer();
        FieldSceneFixture::TearDown();
    }
    // The condition is tried before the first frame, so one that holds already steps nothing. The
    // ten-second limit runs on the steady clock rather than on frame time, which lets a wait with
    // frames of 0 seconds still end.
    bool PumpUntil(const std::function<bool()>& done, double frameSeconds = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step(frameSeconds);
            std::this_thread::yield();
        }
        return true;
    }
    // Sends an answer and runs frames until the client has taken it.
    void Deliver(Protocol::PacketType type, Protocol::Response res) {
        res.Seq = ++_sequence;
        // Counted before the send, so that an answer taken in the very next frame still shows as a
        // rise over this number.
        const int received = log.Count("ChildProcessReceivedMessage, packetType= ");
        peer->SendFrame(type, res);
        ASSERT_TRUE(PumpUntil([&] { return log.Count("ChildProcessReceivedMessage, packetType= ") > received; }));
    }
    static Protocol::Response Matching(krov::BattleModeType mode) {
        Protocol::Response res;
        auto& matching = res.Matching.emplace();
        matching.Status = Protocol::GameStatus::SUCCEED;
        matching.BattleType = static_cast<int>(mode);
        matching.RoomNo = 9;
        matching.StageNo = 1;
        for (const auto& [no, team] : {std::pair{kMe, Protocol::TeamDirection::TEAM_LEFT},
                                       std::pair{kThem, Protocol::TeamDirection::TEAM_RIGHT}}) {
            Protocol::User& user = matching.Users.emplace_back();
            user.UserNo = no;
            user.Team = team;
            user.UserType = Protocol::UserType::PLAYER;
            user.Nick = "p" + std::to_string(no);
            for (int i = 0; i < 4; ++i) {
                Protocol::Card& card = user.Cards.emplace_back();
                // User 77 gets cards 7700 to 7703 and user 12 cards 1200 to 1203, both with table
                // numbers 101 to 104.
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
        // Ticks are counted from the Unix epoch and cut to whole milliseconds, so the battle
        // starts at the moment this answer is built.
        ack.StartTime = (krov::DateTime::UtcNow().ticks - krov::DateTime::kUnixEpochTicks) /
                        krov::DateTime::kTicksPerMillisecond;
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

    battletest::BattleTestServer server;
    std::shared_ptr<battletest::BattleTestPeer> peer;
    krov::PVPNetHandler_Clone* handler = nullptr;

private:
    // GameStart uses 1 itself and Deliver adds one before it sends, so the first delivered answer
    // carries 2.
    uint64_t _sequence = 1;
};

}  // namespace testsupport
