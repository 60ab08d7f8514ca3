/*
 * Saves replay tasks to a temporary folder, loads them back and checks what the loaded replay
 * holds, which unusual values are accepted and which files are refused. Task() builds the smallest
 * valid task, and the With... helpers add one recorded value for Blue, so a failing case differs
 * from a loading one in a single respect. Who is signed in, set through the installed stub,
 * decides from whose side a loaded replay is seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "replay/ReplayTaskFile.h"
#include "state/StorageReplayFile.h"
#include "state/records/replay/ReplayBattleData.h"
#include "state/records/replay/ReplayData.h"
#include "support/PlatformGameStub.h"
#include "support/TempDir.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace {

using namespace krov;
namespace fs = std::filesystem;

// These numbers also appear as text in the folder names and expected messages below:
// "ReplayBattle/6" is Red's folder and "user 5" is Blue. Change them together.
constexpr uint64_t kBlue = 5, kRed = 6;

// Card numbers follow from the user number, 500 for Blue and 600 for Red, so users with different
// numbers never share a card.
Replay::ReplayUser User(uint64_t userNo, TeamColor color) {
    Replay::ReplayUser user;
    user.UserNo = userNo;
    user.Nick = "u" + std::to_string(userNo);
    user.KingdomName = std::string();
    user.TeamColor = static_cast<int>(color);
    Replay::ReplayCard card;
    card.CardNo = userNo * 100;
    card.TableNo = 101;
    card.Level = 3;
    user.Cards = {card};
    return user;
}

// A record of user kRed's list: Blue won a ladder battle of rule 1.
Replay::ReplayTask Task() {
    Replay::ReplayTask task;
    Replay::ReplayRecord record;
    record.UserNo = kRed;
    record.Nick = record.DownloadURL = record.Comment = std::string();
    record.RoomToken = "room";
    record.BattleType = static_cast<int>(BattleModeType::Ladder);
    record.BattleRule = 1;
    record.WinnerTeamColor = static_cast<int>(TeamColor::Blue);
    record.Users = {User(kBlue, TeamColor::Blue), User(kRed, TeamColor::Red)};
    Replay::ReplayBattle battle;
    // Must equal the record's token: loading refuses a task whose two halves name different rooms.
    battle.RoomToken = "room";
    battle.StageNo = 4;
    task.Record = record;
    task.Battle = battle;
    return task;
}

// The task with Blue's recorded start mana.
Replay::ReplayTask WithMana(float mana) {
    auto task = Task();
    Replay::ReplayMana recorded;
    recorded.UserNo = kBlue;
    recorded.Mana = mana;
    Replay::ReplayManas side;
    side.Team = static_cast<int>(TeamColor::Blue);
    side.Manas = {recorded};
    // Only Blue's side is listed, so the tests look the value up under kBlue.
    task.Battle->ManasByTeams = {side};
    return task;
}

// The task with one card Blue played at `milliseconds`.
Replay::ReplayTask WithCardAt(int64_t milliseconds) {
    auto task = Task();
    Replay::ReplayUnit unit;
    unit.SpawnTime = milliseconds;
    unit.UserNo = kBlue;
    unit.TableNo = 101;
    Replay::ReplayUnits side;
    side.Team = static_cast<int>(TeamColor::Blue);
    side.Units = {unit};
    task.Battle->UnitsByTeam = {side};
    return task;
}

class ReplayTaskFileTest : public ::testing::Test {
protected:
    void SetUp() override { signedIn = testsupport::PlatformGameStub::Install(); }
    // The installed account is process-wide; taking it out keeps a user signed in by one test from
    // changing the view in the next.
    void TearDown() override { krov::SignedInAccount::Install(nullptr); }
    std::string Path(const std::string& relative) const { return folder.path() + "/" + relative; }
    testsupport::TempDir folder;
    std::shared_ptr<testsupport::PlatformGameStub> signedIn;
};

TEST_F(ReplayTaskFileTest, ASavedTaskLoadsAsItsRecordWithItsRecording) {
    replaytask::Save(Path("ReplayBattle/6/room.dat"), WithMana(10));
    const auto spectator = replaytask::Load(Path("ReplayBattle/6/room.dat"));
    ASSERT_TRUE(spectator->hasBattleData());
    ASSERT_NE(spectator->battleData()->manaList().Find(kBlue), nullptr);
    EXPECT_EQ(*spectator->battleData()->manaList().Find(kBlue), 10.0f) << "the most a side can hold";
    EXPECT_FALSE(spectator->isTeamSwap());
    EXPECT_EQ(spectator->recordData().ownerUserNo(), kBlue) << "nobody signed in: the first Blue participant";
    EXPECT_EQ(spectator->recordData().battleRuleTableNo(), 1);
    EXPECT_EQ(spectator->recordData().userList().Find(kRed)->cardList().front().level(), 3);
    EXPECT_EQ(spectator->battleData()->roomStageTableNo(), 4);

    // The same file is loaded again with only the viewer changed, so the differences below come
    // from the signed-in user and not from what was saved.
    signedIn->signedInUserNo = [] { return kRed; };
    const auto owner = replaytask::Load(Path("ReplayBattle/6/room.dat"));
    EXPECT_TRUE(owner->isTeamSwap()) << "the signed-in owner on Red is shown as Blue";
    // Blue won the recorded battle. The swap exchanges the colours for the whole record, so the
    // winner reads Red while Red's owner reads Blue; swapping just one of them would turn the
    // result round.
    EXPECT_EQ(owner->recordData().winnerTeamColor(), TeamColor::Red);
    EXPECT_EQ(owner->recordData().userList().Find(kRed)->teamColor(), TeamColor::Blue);
}

TEST_F(ReplayTaskFileTest, ARecordMayListAsManyParticipantsAsTheLimit) {
    auto task = Task();
    // Numbers start at 10 to stay clear of users 5 and 6. With the limit of 8, users 10 to 15
    // join: even ones Blue, odd ones Red, which makes four on each side.
    for (uint64_t userNo = 10; task.Record->Users.size() < RecordData::kMaxParticipants; ++userNo)
        task.Record->Users.push_back(User(userNo, userNo % 2 ? TeamColor::Red : TeamColor::Blue));
    replaytask::Save(Path("full.dat"), task);
    EXPECT_EQ(replaytask::Load(Path("full.dat"))->recordData().userList().size(), RecordData::kMaxParticipants);
}

// The recording is taken as it stands: any finite mana, any time that counts in ticks.
TEST_F(ReplayTaskFileTest, ManaAndTimesOutsideTheBattlesOwnRangeStillLoad) {
    // One value just below zero and one above the 10 a side can hold. Both must come back
    // unchanged rather than clamped.
    for (const float mana : {-1.0f, 10.5f}) {
        replaytask::Save(Path("mana.dat"), WithMana(mana));
        EXPECT_EQ(*replaytask::Load(Path("mana.dat"))->battleData()->manaList().Find(kBlue), mana);
    }
    replaytask::Save(Path("early.dat"), WithCardAt(-1));
    // Held in a variable because the spawn list below is a reference into the loaded replay and
    // would dangle if that were a temporary.
    const auto early = replaytask::Load(Path("early.dat"));
    const auto& spawns = early->battleData()->unitSpawnDataList().begin()->second;
    ASSERT_FALSE(spawns.empty());
    // A millisecond is 10,000 ticks, so a card at -1 ms lies at -10,000 ticks.
    EXPECT_EQ(spawns.front().spawnTimeTicks(), -10'000);
}

TEST_F(ReplayTaskFileTest, AFileThatCannotBePlayedIsRefusedAndLeftAsItIs) {
    // Each message is only a part of the expected text, so the path may stand around it. The last
    // row takes the largest 64-bit value divided by 10,000, which is 922337203685477, and adds 1:
    // the first millisecond count whose ticks no longer fit.
    const struct {
        const char* name;
        std::string relative;
        std::function<void(const std::string&)> write;
        std::string message;
    } cases[] = {
        {"not gzip", "a.dat", [](const std::string& p) { replayfile::WriteFile(p, {'n', 'o'}); }, "not a gzip stream"},
        {"not a task", "b.dat", [](const std::string& p) { replayfile::WriteFile(p, replayfile::Gzip({0xFF, 0xFF, 0xFF})); },
         "not a replay file ("},
        {"two rooms", "d.dat",
         [](const std::string& p) {
             auto task = Task();
             task.Battle->RoomToken = "other";
             replaytask::Save(p, task);
         },
         "of different battles"},
        {"another user's folder", "ReplayBattle/5/room.dat", [](const std::string& p) { replaytask::Save(p, Task()); },
         "a replay of user 6, not of user 5 whose folder holds it"},
        {"mana not finite", "e.dat", [](const std::string& p) { replaytask::Save(p, WithMana(std::nanf(""))); },
         "not a replay file (the recorded mana of user 5 is not finite)"},
        {"more participants than a battle has", "j.dat",
         [](const std::string& p) {
             auto task = Task();
             // Fills up to nine entries with copies of Blue, so user numbers repeat as well; the
             // expected refusal is still the one about the count.
             task.Record->Users.resize(RecordData::kMaxParticipants + 1, User(kBlue, TeamColor::Blue));
             replaytask::Save(p, task);
         },
         "not a replay file (9 participants, more than the 8 a battle record may list)"},
        {"card too late to count", "i.dat",
         [](const std::string& p) { replaytask::Save(p, WithCardAt(std::numeric_limits<int64_t>::max() / 10'000 + 1)); },
         "the recorded time of a unit (922337203685478 ms) is out of range"},
    };
    for (const auto& c : cases) {
        const std::string path = Path(c.relative);
        fs::create_directories(fs::path(path).parent_path());
        c.write(path);
        // Measured between writing and loading, then compared after the refusal: a file that was
        // deleted, cut short or extended by the loader would fail the check.
        const auto size = fs::file_size(path);
        try {
            replaytask::Load(path);
            // Not fatal, so the remaining cases still run. An exception of another type is not
            // caught here and ends the test as a failure.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ReplayTaskFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_EQ(fs::file_size(path), size) << c.name;
    }
}

}  // namespace
