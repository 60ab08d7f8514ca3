#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/ScriptedBattleLink.h"
#include "battle/field/BattleUnitPreload.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/objects/BattleFieldQueries.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/DateTime.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/PlayMode.h"
#include "rules/BattleUsers.h"
#include "state/StorageBattle.h"
#include "support/ShippedData.h"
#include "support/SourcePaths.h"

namespace LockstepTest {

using namespace krov;
using Protocol::PacketType;

// One answer of a recorded battle room as one player's field took it.
struct RoomFrame {
    uint64_t userNo = 0;
    int64_t atMs = 0;  // battle time at which the server sent it
    PacketType type = PacketType::None;
    Protocol::Response response;
};

// The battle peer's record of a room: "userNo battle-ms packet-type body-hex" a line.
std::vector<RoomFrame> ReadRoom(const std::string& path) {
    std::ifstream in(path);
    std::vector<RoomFrame> frames;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        RoomFrame frame;
        int type = 0;
        std::string hex;
        if (!(words >> frame.userNo >> frame.atMs >> type >> hex)) continue;
        proto::Bytes body;
        for (size_t i = 0; i + 1 < hex.size(); i += 2) body.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        frame.type = static_cast<PacketType>(type);
        frame.response = Protocol::Response::Deserialize(proto::ByteView(body));
        frames.push_back(std::move(frame));
    }
    return frames;
}

// The field after each step, in terms both players' fields share: every
// object's number, owner, lane, place in the server's orientation, state and
// hit points.
class RecordingManager : public NormalMultiBattleManager {
public:
    using NormalMultiBattleManager::NormalMultiBattleManager;
    std::map<int64_t, std::string> steps;

    void UpdateBattleData(int64_t deltaTimeTicks, int64_t curTimeTicks, bool onlyData) override {
        NormalMultiBattleManager::UpdateBattleData(deltaTimeTicks, curTimeTicks, onlyData);
        std::string field;
        for (const auto& [seq, unit] : fieldUnitList()) {
            const auto* object = ObjDataOf(unit.get());
            field += std::to_string(seq) + ":" + std::to_string(unit->userNo()) + ":" +
                     std::to_string(static_cast<int>(unit->curLine())) + ":" + std::to_string(unit->LoggedPositionX()) +
                     ":" + EnumName(unit->state()) + ":" + std::to_string(object ? object->curHP() : 0) + " ";
        }
        steps[curTimeTicks] = field;
    }
};

class LockstepTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        testsupport::CopyShippedData(dataDir(), "ingameunit");
    }

    // Plays the room's answers to one player as that player's client does:
    // the matching answer seats the battle, the game start sets up the field,
    // every later answer arrives at the battle time it was sent at.
    std::map<int64_t, std::string> Play(const std::vector<RoomFrame>& room, uint64_t userNo) {
        std::vector<const RoomFrame*> frames;
        for (const auto& frame : room)
            if (frame.userNo == userNo) frames.push_back(&frame);
        EXPECT_TRUE(!frames.empty() && frames.front()->response.Matching) << "no matching answer for " << userNo;
        if (frames.empty() || !frames.front()->response.Matching) return {};
        const auto& matching = *frames.front()->response.Matching;
        StorageBattle& battle = StorageBattle::instance();
        battle.BattleDataClear();
        battle.SetPlayMode(PlayMode::MULTI);
        battle.SetBattleModeAndRule(static_cast<BattleModeType>(matching.BattleType), 1);
        for (const auto& user : matching.Users)
            if (user.UserNo == userNo) battle.SetTeamDirectionData(user.Team);
        battle.SetRoomData(userNo, matching.RoomNo,
                           KROVUtil::MakeInGameUserDataList(matching.Users, &matching.Kingdoms,
                                                            static_cast<BattleModeType>(matching.BattleType)),
                           matching.StageNo);
        RegisterBattleUnitTimings();

        auto link = std::make_shared<testsupport::ScriptedBattleLink>();
        auto manager = BattleManagerBase::Create<RecordingManager>(link);
        BattleFieldQueries::SetCurrent(manager.get());
        manager->InitializeBattleManager();
        manager->SetBattleMana(0.5f, 1.0f);
        manager->normalGameResultCallBack([](GameResult, double, int, int, int, int, int, int, BattleModeType) {});
        link->onUnfreeze = [&manager] { manager->battleTimer().RestartTimer(); };
        int64_t startMs = 0;
        for (const RoomFrame* frame : frames)
            if (frame->response.GameStart) startMs = frame->response.GameStart->StartTime;
        wallClock().SetUtcMs(startMs);
        manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, {});

        size_t next = 1;
        const int64_t endMs = frames.back()->atMs + 5'000;
        for (int64_t nowMs = 0; nowMs < endMs && manager->playState() != PlayState::GAME_RESULT; nowMs += 33) {
            // The battle link takes the freeze answers itself.
            for (; next < frames.size() && frames[next]->atMs <= nowMs; ++next)
                if (frames[next]->type != PacketType::Freeze) link->Deliver(frames[next]->type, frames[next]->response);
            wallClock().AdvanceMs(33);
            Step(0.033);
            manager->UpdateBattle();
        }
        return manager->steps;
    }
};

// A ladder battle between two clients on auto-play, as the battle peer
// recorded the answers each player's field took: played as either player's
// field, the field is the same after every step.
TEST_F(LockstepTest, BothPlayersFieldsOfARecordedBattleAgreeAfterEveryStep) {
    const auto room = ReadRoom(std::string(KROV_TEST_SOURCE_DIR) + "/fixtures/LadderRoom.txt");
    const auto left = Play(room, 70000001);
    const auto right = Play(room, 70000002);
    ASSERT_GT(left.size(), 300u);
    ASSERT_EQ(left.size(), right.size());
    for (const auto& [ticks, field] : left) {
        ASSERT_TRUE(right.count(ticks)) << "a step at " << ticks / 10'000 << " ms on one field only";
        ASSERT_EQ(field, right.at(ticks)) << "the fields part at " << ticks / 10'000 << " ms";
    }
}

}  // namespace LockstepTest
