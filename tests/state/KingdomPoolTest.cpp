/*
 * Exercises the kingdom pool through its public calls: which kingdoms it keeps or evicts, how
 * schedule, ranking and reward replies are merged, and which finished ranking the signed-in user
 * can still claim. Input is small JSON text parsed into an HTTPResponse, turned into records and
 * handed to the pool, whose getters and captured log lines are then checked. The pool, the user
 * pool and the signed-in user are singletons, so state outlives a test body; the fixture clears
 * the kingdom pool before and after a test. Eviction goes by store time, so those tests step a
 * fake clock between stores. Claim tests need the user, kingdom, finished schedule, rankings and
 * reward records in place before they ask.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/Log.h"
#include "framework/enums/SocialEnums.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::DateTime;
using krov::HTTPResponse;
using krov::KingdomBattleScheduleType;
using krov::KingdomData;
using krov::KingdomDataPoolManager;

class KingdomPoolTest : public testsupport::IndexedTableFixture {
protected:
    // `pool` is usable here because member initializers run before the constructor body. Clearing
    // it at this point drops whatever earlier code left in the singleton.
    KingdomPoolTest() {
        for (const char* sheet : {"tabledata/520_KingdomFilter", "tabledata/1002_CounntyCodeString", "tabledata/1001_UIString",
                                  "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"})
            CopyRepositorySheet(sheet);
        pool.ClearAllData();
    }
    // The pool outlives the fixture, so it is emptied again to keep these kingdoms from reaching
    // tests that use other fixtures.
    ~KingdomPoolTest() override { pool.ClearAllData(); }
    // `extra` is spliced in just before the closing brace, so it must start with a comma.
    // Kingdom(1, R"(, "createdTime": "0")") parses {"kingdomNo": 1, "createdTime": "0"}. The
    // kingdom is only built here; the caller has to store it.
    static std::shared_ptr<KingdomData> Kingdom(uint64_t no, const std::string& extra = "") {
        return KingdomData::ConvertToData(
            HTTPResponse::Parse(R"({"kingdomNo": )" + std::to_string(no) + extra + "}"), nullptr);
    }
    // Signs in user 7 as a member of `kingdomNo` (0 for none).
    static void SignIn(uint64_t kingdomNo) {
        krov::StorageUser::instance().SetUserNo(7);
        auto me = krov::UserDataPoolManager::instance().GetUserData(7);
        // User 7 is created on the first call only. Later calls find the same user and just swap
        // the kingdom link below, which is how a test plays joining a kingdom: SignIn(0), then
        // SignIn(1).
        if (!me) {
            me = std::make_shared<krov::UserData>(7, "Me", "", 1, 0, krov::LadderTier{}, 0, krov::UserData::kNoMaxTier, 0);
            krov::UserDataPoolManager::instance().AddUserData(me);
        }
        // The link is set on every call, also for a user who was already pooled, so a kingdom left
        // over from an earlier sign-in does not stay attached.
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(
            HTTPResponse::Parse(R"({"kingdomNo": )" + std::to_string(kingdomNo) + "}")));
    }
    // Kingdoms `first` to `last`, each stored a millisecond after the one before.
    void StoreInTurn(uint64_t first, uint64_t last) {
        for (uint64_t no = first; no <= last; ++no) {
            // The step comes before the store, so even `first` is newer than anything stored
            // earlier. With equal store times, which kingdom counts as the oldest would not be
            // settled.
            wallClock().AdvanceMs(1);
            pool.AddKingdomData(Kingdom(no));
        }
    }
    // A reference to the one shared pool, not a pool of the test's own.
    KingdomDataPoolManager& pool = KingdomDataPoolManager::instance();
    engine::LogCapture log;
};

// Fixes the limit at eleven kingdoms. Kingdoms 1 to 11 all stay, 12 pushes out 1, and 13 pushes
// out 2 while 3 remains, so a store over the limit evicts one kingdom and goes strictly by age.
TEST_F(KingdomPoolTest, ElevenUnpinnedKingdomsStayAndTheTwelfthEvictsTheEarliest) {
    for (uint64_t no = 1; no <= 11; ++no) {
        wallClock().AdvanceMs(1);
        pool.AddKingdomData(Kingdom(no));
    }
    for (uint64_t no = 1; no <= 11; ++no) EXPECT_NE(pool.GetKingdomData(no), nullptr) << no;
    wallClock().AdvanceMs(1);
    pool.AddKingdomData(Kingdom(12));
    EXPECT_EQ(pool.GetKingdomData(1), nullptr);
    wallClock().AdvanceMs(1);
    pool.AddKingdomData(Kingdom(13));
    EXPECT_EQ(pool.GetKingdomData(2), nullptr);
    EXPECT_NE(pool.GetKingdomData(3), nullptr);
}

// Storing number 1 again leaves eleven entries, so nothing is evicted, but its age starts over.
// The order from oldest to newest becomes 2, 3, ... 11, 1, and storing 12 therefore removes 2.
TEST_F(KingdomPoolTest, StoringAPooledKingdomAgainReplacesItWithoutEvictingAndMakesItTheNewest) {
    for (uint64_t no = 1; no <= 11; ++no) {
        wallClock().AdvanceMs(1);
        pool.AddKingdomData(Kingdom(no));
    }
    wallClock().AdvanceMs(1);
    // Kept in a variable so that the pointer comparison below can tell a replaced entry from an
    // old one updated in place.
    const auto again = Kingdom(1);
    pool.AddKingdomData(again);
    EXPECT_EQ(pool.GetKingdomData(1), again);
    for (uint64_t no = 2; no <= 11; ++no) EXPECT_NE(pool.GetKingdomData(no), nullptr) << no;
    wallClock().AdvanceMs(1);
    pool.AddKingdomData(Kingdom(12));
    EXPECT_NE(pool.GetKingdomData(1), nullptr) << "refreshed by the second store";
    EXPECT_EQ(pool.GetKingdomData(2), nullptr) << "now the one stored earliest";
}

// Kingdom 1 is stored first, so by age alone it would be the first to go once the limit is passed.
// It survives because it is the signed-in user's, and the eviction moves on to 2.
TEST_F(KingdomPoolTest, ThePoolPinsTheSignedInUsersKingdomAndEvictsTheOldestOther) {
    // Sign-in has to come before the store, since the store is where a kingdom is matched with the
    // user's own number.
    SignIn(1);
    pool.AddKingdomData(Kingdom(1));
    for (uint64_t no = 2; no <= 12; ++no) {
        wallClock().AdvanceMs(1);
        pool.AddKingdomData(Kingdom(no));
    }
    wallClock().AdvanceMs(1);
    pool.AddKingdomData(Kingdom(13));
    EXPECT_NE(pool.GetKingdomData(1), nullptr) << "the user's own kingdom stays";
    EXPECT_EQ(pool.GetKingdomData(2), nullptr) << "the oldest other one went";
    EXPECT_NE(pool.GetKingdomData(13), nullptr);
}

// Covers a user who looks at a kingdom first and joins it later. The first store happens while the
// user's number is 0, so only the second one can pin it.
TEST_F(KingdomPoolTest, AKingdomStoredBeforeJoiningIsPinnedByTheNextStoreAfterIt) {
    SignIn(0);
    pool.AddKingdomData(Kingdom(1));
    SignIn(1);
    // The second store is still older than those of 2 to 12. Kingdom 1 is thus the oldest of the
    // twelve, and nothing but the pin can make 2 the one that goes.
    wallClock().AdvanceMs(1);
    pool.AddKingdomData(Kingdom(1));
    for (uint64_t no = 2; no <= 12; ++no) {
        wallClock().AdvanceMs(1);
        pool.AddKingdomData(Kingdom(no));
    }
    EXPECT_NE(pool.GetKingdomData(1), nullptr) << "stored again after joining, so pinned";
    EXPECT_EQ(pool.GetKingdomData(2), nullptr);
}

// A user without a kingdom has kingdom number 0, so a record numbered 0 is
// that user's own and is pinned like any other own kingdom.
TEST_F(KingdomPoolTest, ARecordNumberedLikeTheUsersKingdomIsPinnedEvenWhenThatNumberIsNone) {
    SignIn(0);
    pool.AddKingdomData(Kingdom(0));
    // Kingdom 0 was stored before all of these and is the oldest, so its survival cannot be
    // explained by age.
    StoreInTurn(1, 12);
    EXPECT_NE(pool.GetKingdomData(0), nullptr) << "pinned, so not the one evicted";
    EXPECT_EQ(pool.GetKingdomData(1), nullptr) << "the oldest other one went";
}

// A schedule reply stands for the whole state, not for a change to it. After the first reply
// rounds 5 and 6 are held; the second names only 6, so 5 disappears. Its two entries for 6 end up
// as one window with the later entry's end time, 4000.
TEST_F(KingdomPoolTest, AScheduleReplyReplacesTheWindowsAndRepeatedNumbersUpdateInPlace) {
    pool.SetKingdomScheduleDataDictionay(HTTPResponse::Parse(R"([
        {"type": 1, "no": 5, "startTime": "1000", "endTime": "2000"},
        {"type": 1, "no": 6, "startTime": "2000", "endTime": "3000"}])"));
    ASSERT_EQ(pool.GetKingdomScheduleDataList(KingdomBattleScheduleType::Round)->size(), 2u);
    pool.SetKingdomScheduleDataDictionay(HTTPResponse::Parse(R"([
        {"type": 1, "no": 6, "startTime": "2000", "endTime": "3000"},
        {"type": 1, "no": 6, "startTime": "2000", "endTime": "4000"}])"));
    // Fetched again after the second reply, because that reply replaces what the earlier call
    // returned.
    const auto* rounds = pool.GetKingdomScheduleDataList(KingdomBattleScheduleType::Round);
    ASSERT_EQ(rounds->size(), 1u);
    EXPECT_EQ(rounds->front()->endTime(), "4000");
}

// The return value tells whether a window was found, not whether its times are usable. A found
// window can leave `start` or `end` without a value, so callers have to check both.
TEST_F(KingdomPoolTest, ScheduleWindowsGiveOnlyTheTimesTheyHold) {
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    // Nothing has been stored yet, so the type itself is unknown. That gives false and a warning.
    EXPECT_FALSE(pool.GetKingdomSchedule(KingdomBattleScheduleType::Round, start, end));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[KingdomDataPoolManager] GetKingdomSchedule, _kingdomScheduleDataListDictionary not "
                             "contain type. type= Round"));
    // One window has an empty end and the other an unreadable start. Both are kept, and only the
    // bad time is dropped.
    pool.SetKingdomScheduleDataDictionay(HTTPResponse::Parse(R"([
        {"type": 1, "no": 5, "startTime": "1000", "endTime": ""},
        {"type": 3, "no": 2, "startTime": "x", "endTime": "9000"}])"));
    ASSERT_TRUE(pool.GetKingdomSchedule(KingdomBattleScheduleType::Round, start, end));
    EXPECT_EQ(start, DateTime::FromUnixMilliseconds(1000));
    EXPECT_FALSE(end.has_value());
    // `start` still holds 1000 from the call above. Finding it empty afterwards shows that the
    // call also resets an output it has no value for.
    ASSERT_TRUE(pool.GetKingdomSchedule(KingdomBattleScheduleType::Season, 2, start, end));
    EXPECT_FALSE(start.has_value()) << "an unreadable time gives no value";
    EXPECT_EQ(end, DateTime::FromUnixMilliseconds(9000));
    // The type is known but holds no window numbered 3, which is a miss as well.
    EXPECT_FALSE(pool.GetKingdomSchedule(KingdomBattleScheduleType::Season, 3, start, end));
}

// Kingdom 1 created at "created", member 7 of `type` joined at "joined";
// finished round 5 ended at 2000 and season 2 at 3000.
struct RewardCase {
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // characters googletest accepts in a name.
    const char* name;
    // 6 is the king, who can claim the kingdom's reward as well as his own; the cases with 2 can
    // claim only the member's own.
    int memberType;
    // Used twice: as the kingdom's creation time in the reply and as the last argument of the
    // claim calls. Windows that ended no later than this pay no kingdom reward.
    const char* created;
    // The start for the member's own reward. An empty string means there is no usable join time,
    // and then nothing is paid.
    const char* joined;
    const char* rewards;        // kingdom reward records
    const char* memberRewards;  // member reward records
    KingdomBattleScheduleType expected;  // NONE for nothing to claim
};

// googletest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class KingdomRewardTest : public KingdomPoolTest, public testing::WithParamInterface<RewardCase> {};

// The schedule and the rankings are the same for all cases: round 5 ended at 2000, season 2 at
// 3000, and kingdom 1 is ranked in both. Only the member type, the two start times and the claims
// already made decide the result.
TEST_P(KingdomRewardTest, PicksTheFirstUnclaimedRankingThatEndedAfterTheStart) {
    const RewardCase& c = GetParam();
    SignIn(1);
    // With created "500", type 6 and joined "500" this gives {"kingdomNo": 1, "createdTime":
    // "500", "members": [{"userNo": 7, "type": 6, "joinTime": "500"}]}.
    pool.AddKingdomData(Kingdom(1, R"(, "createdTime": ")" + std::string(c.created) + R"(", "members": [{"userNo": 7, "type": )" +
                                       std::to_string(c.memberType) + R"(, "joinTime": ")" + c.joined + R"("}])"));
    pool.SetKingdomPrevScheduleDataDictionay(HTTPResponse::Parse(R"([
        {"type": 1, "no": 5, "startTime": "1000", "endTime": "2000"},
        {"type": 3, "no": 2, "startTime": "0", "endTime": "3000"}])"));
    pool.SetPreviousKingdomRankingInfoDataListDictionary(HTTPResponse::Parse(R"([
        {"type": 1, "no": 5, "kingdomNo": 1, "rank": 3}, {"type": 3, "no": 2, "kingdomNo": 1, "rank": 4}])"));
    pool.SetKingdomRankingRewardDataListDictionary(HTTPResponse::Parse(c.rewards));
    pool.SetKingdomRankingMemberRewardDataListDictionary(HTTPResponse::Parse(c.memberRewards));
    auto ranking = pool.GetReceivAbleKingdomRankingInfoData(1, 7, c.created);
    // No ranking comes back as a null pointer, which is mapped to NONE so that one expected field
    // covers both outcomes.
    EXPECT_EQ(ranking ? ranking->kingdomBattleScheduleType() : KingdomBattleScheduleType::NONE, c.expected);
    // The yes-or-no call must agree with the ranking lookup in every case.
    EXPECT_EQ(pool.IsReceivAbleKingdomBattleReward(1, 7, c.created), c.expected != KingdomBattleScheduleType::NONE);
}

// The last claimed numbers equal the finished ones, round 5 and season 2, so no kingdom reward is
// left.
constexpr const char* kAllKingdomClaimed =
    R"([{"kingdomNo": 1, "type": 1, "lastRankingNo": 5}, {"kingdomNo": 1, "type": 3, "lastRankingNo": 2}])";
// The same for user 7's own rewards, keyed by user number instead of kingdom number.
constexpr const char* kAllMemberClaimed =
    R"([{"userNo": 7, "type": 1, "lastRankingNo": 5}, {"userNo": 7, "type": 3, "lastRankingNo": 2}])";

// A window pays if it ended strictly after the start and its number has not been claimed. Founded
// at 2500, a kingdom misses the round (2000) but gets the season (3000). Joining at 2000 misses a
// round that ended at 2000. A last claim of 4 leaves round 5 open. When both are open, the round
// is offered before the season.
INSTANTIATE_TEST_SUITE_P(
    Cases, KingdomRewardTest,
    testing::Values(
        RewardCase{"KingFirstClaimsTheRound", 6, "500", "500", "[]", kAllMemberClaimed, KingdomBattleScheduleType::Round},
        RewardCase{"KingWithAllKingdomRewardsGetsHisOwn", 6, "500", "500", kAllKingdomClaimed,
                   R"([{"userNo": 7, "type": 3, "lastRankingNo": 2}])", KingdomBattleScheduleType::Round},
        RewardCase{"AKingdomFoundedAfterTheRoundGetsOnlyTheSeason", 6, "2500", "2500", "[]", kAllMemberClaimed,
                   KingdomBattleScheduleType::Season},
        RewardCase{"AnOlderClaimDoesNotCount", 2, "500", "500", "[]",
                   R"([{"userNo": 7, "type": 1, "lastRankingNo": 4}])", KingdomBattleScheduleType::Round},
        RewardCase{"AMemberIsNotOfferedTheKingdomsReward", 2, "500", "500", "[]", kAllMemberClaimed,
                   KingdomBattleScheduleType::NONE},
        RewardCase{"AWindowEndingAtTheJoinTimeDoesNotPay", 2, "500", "2000", "[]",
                   R"([{"userNo": 7, "type": 3, "lastRankingNo": 2}])", KingdomBattleScheduleType::NONE},
        RewardCase{"AnEmptyJoinTimePaysNothing", 2, "500", "", "[]", "[]", KingdomBattleScheduleType::NONE},
        RewardCase{"AnUnreadableCreationTimePaysNoKingdomReward", 6, "soon", "500", "[]", kAllMemberClaimed,
                   KingdomBattleScheduleType::NONE}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// The claim does not need the kingdom in the pool, only the user's membership, the finished
// window, the ranking and the lack of a claim.
TEST_F(KingdomPoolTest, TheClaimGoesByTheUsersOwnMembershipEvenWhenItsKingdomIsNotPooled) {
    SignIn(1);
    // The result is dropped on purpose: converting a reply with members is enough to make user 7's
    // membership known to the claim check, without storing the kingdom.
    KingdomData::ConvertToData(
        HTTPResponse::Parse(R"({"kingdomNo": 1, "members": [{"userNo": 7, "type": 2, "joinTime": "500"}]})"), nullptr);
    ASSERT_EQ(pool.GetKingdomData(1), nullptr);
    pool.SetKingdomPrevScheduleDataDictionay(HTTPResponse::Parse(R"([{"type": 1, "no": 5, "endTime": "2000"}])"));
    pool.SetPreviousKingdomRankingInfoDataListDictionary(HTTPResponse::Parse(R"([{"type": 1, "no": 5, "kingdomNo": 1}])"));
    EXPECT_TRUE(pool.IsReceivAbleKingdomBattleReward(1, 7, "0"));
    // The arguments below still name user 7, so the changed answer comes from the signed-in user
    // alone.
    krov::StorageUser::instance().SetUserNo(8);
    EXPECT_FALSE(pool.IsReceivAbleKingdomBattleReward(1, 7, "0")) << "a user without a membership record claims nothing";
}

// The merge is static and works on the map passed in.
TEST_F(KingdomPoolTest, TheRankingMergeFillsTheMapItIsHandedAndRefusesNone) {
    const auto array = HTTPResponse::Parse(R"([{"type": 3, "no": 2, "kingdomNo": 4, "rank": 1}])");
    KingdomDataPoolManager::RankingInfoMap map;
    KingdomDataPoolManager::SetKingdomRankingInfoDataListDictionary(&map, array);
    ASSERT_NE(KingdomDataPoolManager::GetKingdomRankingInfoDataByBattleScheduleType(4, KingdomBattleScheduleType::Season, map, 2),
              nullptr);
    // The merge above went to the local map, so the pool's own current rankings are still empty.
    EXPECT_EQ(pool.GetCurrentKingdomRankingInfoDataByBattleScheduleType(4, KingdomBattleScheduleType::Season, 0), nullptr);
    // A null map is refused with a warning instead of being dereferenced.
    KingdomDataPoolManager::SetKingdomRankingInfoDataListDictionary(nullptr, array);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[KingdomDataPoolManager] SetKingdomRankingInfoDataListDictionary, "
                             "kingdomRankingInfoDataListDictionary is null."));
}

// The user is king here and both times are 0, so no start time stands in the way. The answer is
// false because no finished ranking was stored, and kingdom number 0 gives false too.
TEST_F(KingdomPoolTest, NoPreviousRankingsMeanNothingToClaim) {
    pool.AddKingdomData(Kingdom(1, R"(, "createdTime": "0", "members": [{"userNo": 7, "type": 6, "joinTime": "0"}])"));
    EXPECT_FALSE(pool.IsReceivAbleKingdomBattleReward(1, 7, "0"));
    EXPECT_FALSE(pool.IsReceivAbleKingdomBattleReward(0, 7, "0"));
}

}  // namespace

namespace {

// Two entries with the same type, number and kingdom become one record. Rank goes from 3 to 2 and
// score from 10 to 20, but percentage stays at 0.5 even though the second entry says 0.1.
TEST_F(KingdomPoolTest, ARepeatedPositionTakesItsRankAndScoreButKeepsItsPercentage) {
    pool.SetCurrentKingdomRankingInfoDataListDictionary(HTTPResponse::Parse(R"([
        {"type": 1, "no": 5, "kingdomNo": 1, "rank": 3, "score": 10, "percentage": 0.5},
        {"type": 1, "no": 5, "kingdomNo": 1, "rank": 2, "score": 20, "percentage": 0.1}])"));
    auto ranking = pool.GetCurrentKingdomRankingInfoDataByBattleScheduleType(1, KingdomBattleScheduleType::Round, 5);
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->rank(), 2);
    EXPECT_EQ(ranking->score(), 20);
    EXPECT_FLOAT_EQ(ranking->percentage(), 0.5f);
}

// An update is taken only within the same schedule type and ranking number. Otherwise the record
// keeps its values and logs an error; it does not throw.
TEST_F(KingdomPoolTest, APositionInAnotherRankingIsNotTaken) {
    struct Case {
        krov::KingdomRankingInfoData other;
        const char* logged;
    };
    const Case cases[] = {
        {{KingdomBattleScheduleType::Season, 5, 1, 9, 99, 0}, "[KingdomRankingInfoData] UpdateData, _kingdomBattleScheduleType is not equal."},
        {{KingdomBattleScheduleType::Round, 6, 1, 9, 99, 0}, "[KingdomRankingInfoData] UpdateData, _rankingNo is not equal."},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case cannot affect the next.
        krov::KingdomRankingInfoData held(KingdomBattleScheduleType::Round, 5, 1, 3, 10, 0.5f);
        held.UpdateData(c.other);
        EXPECT_EQ(held.rank(), 3) << c.logged;
        EXPECT_EQ(held.score(), 10) << c.logged;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    }
}

// JSON null gives no record at all, while an object with missing keys gives a record with zeros
// and empty strings. The keys "seasonNo" and "idx" feed the season number and the round index.
TEST_F(KingdomPoolTest, ASchedulePeriodReadsItsSixFieldsAndMissingNumbersAsZero) {
    EXPECT_EQ(krov::KingdomScheduleData::ConvertToData(HTTPResponse::Parse("null")), nullptr);
    auto full = krov::KingdomScheduleData::ConvertToData(HTTPResponse::Parse(
        R"({"type": 1, "startTime": "10", "endTime": "20", "no": 7, "seasonNo": 3, "idx": 2})"));
    EXPECT_EQ(full->battleScheduleType(), KingdomBattleScheduleType::Round);
    EXPECT_EQ(full->startTime(), "10");
    EXPECT_EQ(full->endTime(), "20");
    EXPECT_EQ(full->no(), 7u);
    EXPECT_EQ(full->kingdomBattleSeasonNo(), 3u);
    EXPECT_EQ(full->kingdomBattleRoundIndex(), 2);
    auto bare = krov::KingdomScheduleData::ConvertToData(HTTPResponse::Parse(R"({"type": 3})"));
    EXPECT_EQ(bare->no(), 0u);
    EXPECT_EQ(bare->kingdomBattleSeasonNo(), 0u);
    EXPECT_EQ(bare->kingdomBattleRoundIndex(), 0);
    EXPECT_EQ(bare->startTime(), "");
}

TEST_F(KingdomPoolTest, ASchedulePeriodTakesOnlyTheTimesOfTheSamePeriod) {
    // Only type, number and end time vary, the fields these checks turn on.
    auto period = [](KingdomBattleScheduleType type, uint64_t no, const char* end) {
        return krov::KingdomScheduleData(type, "", end, no, 0, 0);
    };
    struct Case {
        krov::KingdomScheduleData other;
        const char* logged;
    };
    // The expected texts start with KingdomBattleScheduleData although the type is called
    // KingdomScheduleData; the check compares the logged text as it is.
    const Case cases[] = {
        {period(KingdomBattleScheduleType::Season, 5, "9"), "[KingdomBattleScheduleData] UpdateData, _battleScheduleType is not equal."},
        {period(KingdomBattleScheduleType::Round, 6, "9"), "[KingdomBattleScheduleData] UpdateData, _no is not equal."},
    };
    for (const Case& c : cases) {
        auto held = period(KingdomBattleScheduleType::Round, 5, "1");
        held.UpdateData(c.other);
        EXPECT_EQ(held.endTime(), "1") << c.logged;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    }
}

TEST_F(KingdomPoolTest, RewardRecordsReadMissingKeysAsZeroAndRefuseAnUpdateOfAnotherOwnerOrType) {
    using krov::KingdomRankingMemberRewardData;
    using krov::KingdomRankingRewardData;
    EXPECT_EQ(KingdomRankingRewardData::ConvertToData(HTTPResponse::Parse("null")), nullptr);
    EXPECT_EQ(KingdomRankingMemberRewardData::ConvertToData(HTTPResponse::Parse("null")), nullptr);
    auto bare = KingdomRankingRewardData::ConvertToData(HTTPResponse::Parse(R"({"lastRankingNo": 3})"));
    EXPECT_EQ(bare->kingdomNo(), 0u);
    EXPECT_EQ(bare->kingdomBattleScheduleType(), KingdomBattleScheduleType::NONE);

    constexpr auto Round = KingdomBattleScheduleType::Round;
    constexpr auto Season = KingdomBattleScheduleType::Season;
    // Both records live through the whole case list and start at 5, so the order of the cases
    // matters: the refused updates must run before the accepted one moves the number to 6.
    KingdomRankingRewardData kingdomReward(1, Round, 5);
    KingdomRankingMemberRewardData memberReward(7, Round, 5);
    struct Case {
        std::function<void()> update;
        const char* error;  // none: the update is taken
        // Called after the update, so it reads the number as it stands then and not as it was when
        // the list was built.
        std::function<uint64_t()> lastRankingNo;
        uint64_t expected;
    };
    const Case cases[] = {
        {[&] { kingdomReward.UpdateData({2, Round, 6}); }, "[KingdomRankingRewardData] UpdateData, _kingdomNo is not equal.",
         [&] { return kingdomReward.lastRankingNo(); }, 5},
        {[&] { kingdomReward.UpdateData({1, Season, 6}); },
         "[KingdomRankingRewardData] UpdateData, _kingdomBattleScheduleType is not equal.",
         [&] { return kingdomReward.lastRankingNo(); }, 5},
        {[&] { kingdomReward.UpdateData({1, Round, 6}); }, nullptr, [&] { return kingdomReward.lastRankingNo(); }, 6},
        {[&] { memberReward.UpdateData({8, Round, 6}); }, "[KingdomRankingMemberRewardData] UpdateData, _userNo is not equal.",
         [&] { return memberReward.lastRankingNo(); }, 5},
        {[&] { memberReward.UpdateData({7, Season, 6}); },
         "[KingdomRankingMemberRewardData] UpdateData, _kingdomBattleScheduleType is not equal.",
         [&] { return memberReward.lastRankingNo(); }, 5},
        {[&] { memberReward.UpdateData({7, Round, 6}); }, nullptr, [&] { return memberReward.lastRankingNo(); }, 6},
    };
    for (const Case& c : cases) {
        // The accepted updates assert that no UpdateData error is logged, and would otherwise trip
        // over the errors of the refused cases before them.
        log.Clear();
        c.update();
        if (c.error)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
        else
            EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "UpdateData"));
        EXPECT_EQ(c.lastRankingNo(), c.expected);
    }
}

// Unlike a schedule reply, a reward reply is merged into what is held. The type 1 record moves
// from 4 to 5 in place, and type 3 is added behind it.
TEST_F(KingdomPoolTest, ALaterRewardRecordOfTheSameOwnerAndTypeUpdatesTheHeldOne) {
    pool.SetKingdomRankingMemberRewardDataListDictionary(HTTPResponse::Parse(R"([{"userNo": 7, "type": 1, "lastRankingNo": 4}])"));
    // Holds the record itself, so the later pointer comparison fails if the merge swaps in a new
    // object.
    const auto held = pool.kingdomRankingMemberRewardDataListDictionary().Find(7)->front();
    pool.SetKingdomRankingMemberRewardDataListDictionary(HTTPResponse::Parse(
        R"([{"userNo": 7, "type": 1, "lastRankingNo": 5}, {"userNo": 7, "type": 3, "lastRankingNo": 2}])"));
    const auto& list = *pool.kingdomRankingMemberRewardDataListDictionary().Find(7);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front(), held) << "updated in place";
    EXPECT_EQ(held->lastRankingNo(), 5u);
    EXPECT_EQ(pool.GetRankingMemberRewardDataByKingdomBattleScheduleType(7, KingdomBattleScheduleType::Season)->lastRankingNo(), 2u);
}

}  // namespace
