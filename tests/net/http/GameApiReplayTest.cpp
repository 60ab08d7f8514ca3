/*
 * Covers replay lists, sharing and viewing, and how a battle record is turned to suit its owner. A
 * list reply rebuilds the tokens filed under its replay type and adds the replays not yet held;
 * replays already stored stay the same objects. When a record is read, the signed-in user becomes
 * its owner if taking part, otherwise the first blue participant with a number does. If the
 * signed-in owner played red, the sides are swapped, so that teams, winner and scores are all seen
 * from blue.
 */
#include <gmock/gmock.h>

#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/MatchEnums.h"
#include "net/http/GameApiFixture.h"
#include "net/http/ReplayRequests.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/StorageUserHooks.h"
#include "state/records/replay/ReplayData.h"

namespace {

using testing::ElementsAre;

class ReplayEndpointsTest : public testsupport::GameApiFixture {
protected:
    // The account has to be installed before a record is parsed, because ownership depends on who
    // is signed in. It follows StorageUser, which is why a test can later switch to user 0 just by
    // setting the number there.
    void SetUp() override {
        GameApiFixture::SetUp();
        krov::SignedInAccount::Install(std::make_shared<krov::AccountOfStorageUser>());
    }
    // Builds a replay straight from JSON, without a request, for tests that look at the record
    // alone.
    static std::shared_ptr<krov::ReplayData> Replay(const std::string& json) {
        auto replay = std::make_shared<krov::ReplayData>();
        replay->SetRecordData(krov::RecordData(krov::HTTPResponse::Parse(json)));
        return replay;
    }

    krov::ReplayRequests& api = krov::ReplayRequests::instance();
    // A battle that user 77 won on red, colour 2, by 6 to 3. Since 77 is the signed-in user, the
    // record gets turned when it is read; only the token differs between calls.
    static std::string Record(const std::string& token) {
        return R"({"battleType": 1, "winnerTeamColor": 2, "roomToken": ")" + token + R"(", "timestamp": 5,
                  "users": [{"userNo": 9, "teamColor": 1, "nick": "other"}, {"userNo": 77, "teamColor": 2}],
                  "scores": [{"teamColor": 1, "score": 3, "castleScore": 1}, {"teamColor": 2, "score": 6,
                             "castleScore": 2}]})";
    }
    // The storage returns a null pointer when it has no list for the type, which is reported here
    // as an empty list.
    static std::vector<std::string> Tokens() {
        const auto* list = krov::StorageReplay::instance().GetReplayTypeToRoomTokenKeyList(krov::ReplayType::User);
        return list ? *list : std::vector<std::string>{};
    }
};

TEST_F(ReplayEndpointsTest, RecordListFilesTheTokensOfEveryGroupInOrder) {
    int calls = 0;
    api.RequestReplayRecordList(krov::ReplayType::User, [&] {
        EXPECT_THAT(Tokens(), ElementsAre("A", "B", "C")) << "filed before the callback";
        ++calls;
    });
    EXPECT_THAT(OwnFields(), ElementsAre("type"));
    // The middle group has no records key. It is passed over without ending the walk, so C from
    // the third group is still filed after A and B.
    Answer(R"({"replay": [{"records": [)" + Record("A") + "," + Record("B") + R"(]}, {"other": 1},
              {"records": [)" + Record("C") + "]}]}");
    EXPECT_EQ(calls, 1);
}

// An empty reply still opens an empty room, and the run's first list prunes the
// user's saved replay files; a later list in the same run deletes none.
TEST_F(ReplayEndpointsTest, AReplyWithoutRecordsEmptiesTheListAndOnlyTheFirstListPrunesFiles) {
    const std::string savedKey = krov::StorageReplay::SavedListKey(77);
    krov::QVPlayerPrefs::SetList(savedKey, std::vector<std::string>{"A", "gone"});
    // A token filed before the request, which shows that the list is replaced and not appended to.
    krov::StorageReplay::instance().AddReplayTypeToRoomTokenKey(krov::ReplayType::User, "old");
    int calls = 0;
    api.RequestReplayRecordList(krov::ReplayType::User, [&] { ++calls; });
    // The reply names A only, so the saved entry "gone" has no record left and is pruned.
    Answer(R"({"replay": [{"records": [)" + Record("A") + "]}]}");
    EXPECT_THAT(Tokens(), ElementsAre("A"));
    EXPECT_THAT(krov::QVPlayerPrefs::GetList(savedKey), ElementsAre("A")) << "a file no record names is dropped";

    api.RequestReplayRecordList(krov::ReplayType::User, [&] { ++calls; });
    // No record is named here, so a second pruning would remove A from the saved list too. The
    // token list, by contrast, is emptied every time.
    Answer("{}");
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Tokens().empty());
    EXPECT_THAT(krov::QVPlayerPrefs::GetList(savedKey), ElementsAre("A")) << "the second list deletes nothing";
}

TEST_F(ReplayEndpointsTest, ARecordAlreadyHeldKeepsTheStoredReplayWhileTheTokenListIsRebuilt) {
    auto stored = Replay(R"({"roomToken": "A", "downloadURL": "url", "tableKey": "k"})");
    krov::StorageReplay::instance().AddReplayData("A", stored);
    krov::StorageReplay::instance().AddReplayTypeToRoomTokenKey(krov::ReplayType::User, "old");
    api.RequestReplayRecordList(krov::ReplayType::User, nullptr);
    Answer(R"({"replay": [{"records": [)" + Record("A") + "]}]}");
    EXPECT_THAT(Tokens(), ElementsAre("A"));
    // Compared by pointer: the stored replay carries a download URL and a table key that the
    // list's record lacks, and a replacement would lose them.
    EXPECT_EQ(krov::StorageReplay::instance().GetReplayData("A"), stored);
}

TEST_F(ReplayEndpointsTest, TheSignedInUserPlayingRedIsShownAsBlueAndRedsWinAsBlues) {
    api.RequestReplayRecordList(krov::ReplayType::User, nullptr);
    Answer(R"({"replay": [{"records": [)" + Record("A") + "]}]}");
    auto replay = krov::StorageReplay::instance().GetReplayData("A");
    ASSERT_NE(replay, nullptr);
    const krov::RecordData& record = replay->recordData();
    // Colour 2 is red and 77 played it, so everything changes sides: the winner 2 becomes blue, 77
    // moves to blue and 9 to red.
    EXPECT_TRUE(replay->isTeamSwap());
    EXPECT_EQ(record.ownerUserNo(), 77u);
    EXPECT_EQ(record.winnerTeamColor(), krov::TeamColor::Blue);
    EXPECT_EQ(record.userList().Find(77)->teamColor(), krov::TeamColor::Blue);
    EXPECT_EQ(record.userList().Find(9)->teamColor(), krov::TeamColor::Red);
    // Red's score of 6 now belongs to the allies, and the castle score of 1 from the other side
    // counts for the enemies.
    EXPECT_EQ(record.alliesTileScore(), 6);
    EXPECT_EQ(record.enemiesCampDestroyCount(), 1);
    EXPECT_EQ(record.PlacementUnitsUserNo(krov::TeamColor::Blue), 77u);
}

TEST_F(ReplayEndpointsTest, AUserWithoutColourIsLeftOutAndAnotherOwnerIsTheFirstBlue) {
    // Signed-in user 77 is not among these players. User 1 has colour 0 and is dropped, user 2 is
    // red, and of the blue users 3 and 4 the first in the list becomes the owner.
    const krov::RecordData record(
        krov::HTTPResponse::Parse(R"({"users": [{"userNo": 1, "teamColor": 0}, {"userNo": 2, "teamColor": 2},
                                                {"userNo": 3, "teamColor": 1}, {"userNo": 4, "teamColor": 1}]})"));
    EXPECT_FALSE(record.userList().Contains(1));
    EXPECT_EQ(record.ownerUserNo(), 3u);
    EXPECT_EQ(record.PlacementUnitsUserNo(krov::TeamColor::Red), 2u);
    const krov::RecordData empty(krov::HTTPResponse::Parse(R"({"users": null, "scores": null, "battleType": 20})"));
    EXPECT_TRUE(empty.userList().empty()) << "null lists are left out";
    EXPECT_EQ(empty.ownerUserNo(), 0u);
    EXPECT_EQ(empty.alliesTileScore(), 0);
    EXPECT_EQ(empty.expireTime(), 0) << "a missing expiry reads as 0: never";

    // A blue participant numbered 0 is no owner: the next blue one takes the record.
    const krov::RecordData unnumbered(krov::HTTPResponse::Parse(
        R"({"users": [{"userNo": 0, "teamColor": 1}, {"userNo": 2, "teamColor": 2}, {"userNo": 6, "teamColor": 1}]})"));
    EXPECT_EQ(unnumbered.ownerUserNo(), 6u);

    // An offline player is user 0: signed in, it owns its record, also before a
    // later blue participant, who would otherwise take it over from owner "0".
    krov::StorageUser::instance().SetUserNo(0);
    // The two orders matter: an owner numbered 0 must neither be skipped nor be taken for an empty
    // place that the blue user 5 may fill afterwards.
    for (const char* users : {R"([{"userNo": 5, "teamColor": 1}, {"userNo": 0, "teamColor": 2}])",
                              R"([{"userNo": 0, "teamColor": 2}, {"userNo": 5, "teamColor": 1}])"}) {
        const auto offline = Replay(std::string(R"({"users": )") + users + "}");
        EXPECT_EQ(offline->recordData().ownerUserNo(), 0u) << users;
        EXPECT_TRUE(offline->isTeamSwap()) << "user 0 on red is turned to blue: " << users;
        EXPECT_EQ(offline->recordData().PlacementUnitsUserNo(krov::TeamColor::Blue), 0u) << users;
    }
}

// A draw stays a draw when the record is turned round, and of two scores of one
// colour the later counts; a score of no side is left out.
TEST_F(ReplayEndpointsTest, ADrawStaysADrawWhenTurnedAndTheLaterScoreOfAColourCounts) {
    // Colour 1 has two scores, 3 with 1 camp and then 4 with 2, and the later pair counts; colour
    // 2 has 6 with 0. Turned, the allies get 6 and 0 and the enemies 4 and 2; unturned it is the
    // other way round. The 99s of colour 3 must not appear anywhere.
    const struct {
        const char* users;
        bool turned;
        int alliesTile, alliesCamps, enemiesTile, enemiesCamps;
    } cases[] = {{R"([{"userNo": 77, "teamColor": 2}, {"userNo": 9, "teamColor": 1}])", true, 6, 0, 4, 2},
                 {R"([{"userNo": 77, "teamColor": 1}, {"userNo": 9, "teamColor": 2}])", false, 4, 2, 6, 0}};
    for (const auto& c : cases) {
        const auto replay = Replay(std::string(R"({"winnerTeamColor": 0, "users": )") + c.users + R"(, "scores": [
            {"teamColor": 1, "score": 3, "castleScore": 1}, {"teamColor": 2, "score": 6, "castleScore": 0},
            {"teamColor": 1, "score": 4, "castleScore": 2}, {"teamColor": 3, "score": 99, "castleScore": 99}]})");
        const krov::RecordData& record = replay->recordData();
        EXPECT_EQ(replay->isTeamSwap(), c.turned) << c.users;
        // Swapping the sides exchanges blue and red only, so a winner of 0 stays NONE in both
        // cases.
        EXPECT_EQ(record.winnerTeamColor(), krov::TeamColor::NONE) << c.users;
        EXPECT_EQ(record.alliesTileScore(), c.alliesTile) << c.users;
        EXPECT_EQ(record.alliesCampDestroyCount(), c.alliesCamps) << c.users;
        EXPECT_EQ(record.enemiesTileScore(), c.enemiesTile) << c.users;
        EXPECT_EQ(record.enemiesCampDestroyCount(), c.enemiesCamps) << c.users;
    }
}

TEST_F(ReplayEndpointsTest, ShareReportsTheFlagsAndAnEmptyReplyReportsNothingSet) {
    std::vector<bool> flags;
    // A value no reply here contains, so that an empty text later on shows the callback did write
    // it.
    std::string words = "unset";
    auto receiver = [&](bool a, bool b, bool c, bool d, const std::string& w) { flags = {a, b, c, d}, words = w; };
    api.RequestReplayShare(krov::ReplayShareType::Kingdom, "A", "nice", 0, receiver);
    EXPECT_THAT(OwnFields(), ElementsAre("shareType", "roomToken", "comment", "targetNo"));
    // The flag for prohibited words is the third one passed on. A null flag reads as false, just
    // like the two that are missing.
    Answer(R"({"hasProhibitedWord": true, "prohibitedWords": "x", "invalidLength": null})");
    EXPECT_THAT(flags, ElementsAre(false, false, true, false));
    EXPECT_EQ(words, "x");
    api.RequestReplayShare(krov::ReplayShareType::Kingdom, "A", "", 0, receiver);
    // The first answer left a flag set and "x" in words, so the cleared values show that the
    // receiver was called again with defaults.
    Answer("{}");
    EXPECT_THAT(flags, ElementsAre(false, false, false, false));
    EXPECT_EQ(words, "");
}

TEST_F(ReplayEndpointsTest, ReplayViewSendsTypeAndTokenAndAppliesQuests) {
    int calls = 0;
    api.RequestReplayView(krov::ReplayType::User, "A", [&] { ++calls; });
    EXPECT_EQ(Only().path, "quest/replay/view");
    EXPECT_THAT(OwnFields(), ElementsAre("type", "roomToken"));
    // Quest 30 is stored by the reply itself; the callback takes no arguments and only signals
    // that the view was counted.
    Answer(R"({"quests": [{"tableNo": 30, "detailTableNo": 2, "count": 1, "isComplete": false}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_NE(user.GetQuestData(30), nullptr);
}

}  // namespace
