/*
 * Checks the kingdom requests of GameInfoNetManager against a pool that already holds the user's
 * own kingdom, 500. A test sends a request, compares the names of the fields it added to the body,
 * supplies a reply and then examines the pooled record, the user's membership and the callback's
 * arguments. Replies change the pooled record in place, and losing the membership removes it from
 * the pool and stamps a withdraw time. The wall clock is fixed, so freshness and stamps give exact
 * results.
 */
#include "kingdom/records/KingdomBaseData.h"
#include "kingdom/records/KingdomData.h"
#include "kingdom/records/KingdomPoolRecords.h"
#include "net/http/GameApiFixture.h"
#include "state/DeckRecords.h"
#include "state/StorageChatMessage.h"

namespace {

using testing::ElementsAre;
using Api = krov::GameInfoNetManager;

// The signed-in user 77 is a member of kingdom 500, which is pooled.
class KingdomEndpointsTest : public testsupport::GameApiFixture {
protected:
    // The tests compare withdraw times with this number written as a decimal string.
    static constexpr int64_t kNowMs = 1'798'286'400'000;

    // The clock is set before kingdom 500 is pooled, so the record counts as fresh until a test
    // moves the time. The table sheets are copied before the kingdom is decoded, since its setting
    // positions are resolved through the filter rows.
    KingdomEndpointsTest() {
        wallClock().SetUtcMs(kNowMs);
        for (const char* sheet : {"tabledata/520_KingdomFilter", "tabledata/1001_UIString",
                                  "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"})
            CopyRepositorySheet(sheet);
        me()->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 500})")));
        me()->SetKingdomPrivateUserDataLink(std::make_shared<krov::KingdomPrivateUserData>());
        me()->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(1, krov::DeckDataMap{}, nullptr, ""));
        Api::InstallKingdomPoolHooks();
        pool().AddKingdomData(krov::KingdomData::ConvertToData(krov::HTTPResponse::Parse(Kingdom(500, true)), nullptr));
    }

    static krov::KingdomDataPoolManager& pool() { return krov::KingdomDataPoolManager::instance(); }
    static std::shared_ptr<krov::KingdomData> kingdom(uint64_t no = 500) { return pool().GetKingdomData(no); }
    // A kingdom object with member 9 and, when asked, the signed-in user.
    static std::string Kingdom(uint64_t no, bool withMe) {
        // In this object "joinType", "joinConditionLV" and "maxMemberCount" are positions in a
        // filter table and not the values themselves: with the sheets copied above, level position
        // 2 reads as 10 and count position 1 as 20.
        std::string members = R"({"userNo": 9, "type": 2, "totalScore": 10})";
        if (withMe) members += R"(, {"userNo": 77, "type": 6, "totalScore": 5})";
        return R"({"kingdomNo": )" + std::to_string(no) + R"(, "name": "K", "description": "old", "joinType": 1,
                  "joinConditionLV": 2, "maxMemberCount": 1, "location": 4, "members": [)" + members + "]}";
    }
    // Counts the callbacks and keeps the last banished flag. Both are written through references,
    // so one pair can follow several requests in a row.
    void RequestInfo(uint64_t no, bool isForced, int& calls, bool& banished) {
        api().RequestKingdomInfo(no, [&](const std::shared_ptr<krov::KingdomData>&, bool b) { ++calls, banished = b; },
                                 isForced);
    }
};

TEST_F(KingdomEndpointsTest, KingdomInfoAnswersFromAFreshPooledRecordUnlessForced) {
    int calls = 0;
    // Starts as true so that the false below must come from the callback.
    bool banished = true;
    RequestInfo(500, false, calls, banished);
    EXPECT_EQ(calls, 1) << "answered at once";
    EXPECT_FALSE(banished);
    EXPECT_TRUE(sent_.empty());

    // The record is still fresh here, and just the forced flag makes the request go out.
    RequestInfo(500, true, calls, banished);
    EXPECT_EQ(Only().path, "kingdom/info");
    EXPECT_THAT(OwnFields(), ElementsAre("kingdomNo"));
    // Taken before the reply, to compare the record's identity and not its contents.
    const auto before = kingdom();
    Reply(R"({"kingdom": )" + Kingdom(500, true) + "}");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(kingdom(), before) << "refreshed in place";

    // Moves the clock by exactly the availability span, which shows that a record of that age is
    // already stale.
    wallClock().AdvanceMs(krov::KingdomData::DATA_AVAILABLE_MILLIESECOND);
    // Cleared so that the size counts this request alone and not the forced one before it.
    sent_.clear();
    RequestInfo(500, false, calls, banished);
    EXPECT_EQ(sent_.size(), 1u) << "stale after 30 s";
}

TEST_F(KingdomEndpointsTest, TheUserMissingFromTheOwnKingdomLeavesItLocally) {
    int calls = 0;
    bool banished = false;
    RequestInfo(500, true, calls, banished);
    // The reply lists member 9 but not user 77. For the user's own kingdom this counts as a
    // banishment: the membership is cleared, the kingdom leaves the pool and the withdraw time is
    // stamped.
    Reply(R"({"kingdom": )" + Kingdom(500, false) + "}");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(banished);
    EXPECT_EQ(me()->GetUserKingdomNo(), 0u);
    EXPECT_EQ(kingdom(), nullptr) << "unpooled";
    EXPECT_EQ(me()->privateUserData()->kingdomWithdrawTime(), std::to_string(kNowMs));

    // Another kingdom without the user has no such effect.
    me()->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 500})")));
    // Kingdom 600 is not pooled, so the request is sent without being forced. The user is missing
    // from this reply too, but belongs to 500, so nothing is lost and 600 is simply added to the
    // pool.
    RequestInfo(600, false, calls, banished);
    Reply(R"({"kingdom": )" + Kingdom(600, false) + "}");
    EXPECT_FALSE(banished);
    EXPECT_EQ(me()->GetUserKingdomNo(), 500u);
    EXPECT_NE(kingdom(600), nullptr);
}

TEST_F(KingdomEndpointsTest, LeavingStampsTheLocalTimeUnlessTheServerSendsOne) {
    int calls = 0;
    api().RequestLeaveKingdom([&] { ++calls; });
    // An empty object is a full success here: the callback runs, and the time stored is that of
    // the fixed clock.
    Reply("{}");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(me()->privateUserData()->kingdomWithdrawTime(), std::to_string(kNowMs));
    EXPECT_EQ(kingdom(), nullptr);

    api().RequestDisbandKingdom([&] { ++calls; });
    // The server's value wins over the local clock and replaces the stamp left by the first
    // request.
    Reply(R"({"kingdomWithdrawTime": "123"})");
    EXPECT_EQ(me()->privateUserData()->kingdomWithdrawTime(), "123");
}

TEST_F(KingdomEndpointsTest, WordsValidationWithAnEmptyNameSendsOnlyTheDescription) {
    std::vector<bool> flags;
    // Both start as "x", so std::nullopt afterwards shows that missing words reach the callback as
    // no value and not as an empty string.
    std::optional<std::string> nameWords = "x", descWords = "x";
    // The callback takes five flags and the words for the name, then three flags and the words for
    // the description.
    api().RequestKingdomWordsValidation("", "hello", [&](bool a, bool b, bool c, bool d, bool e, const auto& n, bool f,
                                                         bool g, bool h, const auto& w) {
        flags = {a, b, c, d, e, f, g, h};
        nameWords = n, descWords = w;
    });
    EXPECT_THAT(OwnFields(), ElementsAre("description"));
    Reply("{}");
    EXPECT_THAT(flags, ElementsAre(false, false, false, false, false, false, false, false));
    EXPECT_EQ(nameWords, std::nullopt);
    EXPECT_EQ(descWords, std::nullopt);
    sent_.clear();
    // This request is never answered, so the null callback plays no part; just the added "name"
    // field is checked.
    api().RequestKingdomWordsValidation("Name", "d", nullptr);
    EXPECT_THAT(OwnFields(), ElementsAre("name", "description"));
}

TEST_F(KingdomEndpointsTest, SettingsMissingFromTheReplyKeepTheirPositions) {
    // The values sent are not applied locally. Join type 2, member count 2 and location 9 go out,
    // but the reply holds only the description, so the record keeps type 1, the 20 members of
    // position 1 and location 4.
    api().RequestSettingKingdom(500, "new", 1, 2, 3, 4, 5, 2, 2, 2, 2, 9, nullptr);
    EXPECT_THAT(OwnFields(), ElementsAre("markPattern", "markPatternColor", "markSymbol", "markSymbolColor", "markBorder",
                                         "joinType", "joinConditionLV", "joinConditionTier", "maxMemberCount",
                                         "description", "location"));
    Reply(R"({"description": "new"})");
    const auto record = kingdom();
    EXPECT_EQ(record->kingdomDescription(), "new");
    EXPECT_EQ(record->kingdomJoinTypeIndex(), 1);
    EXPECT_EQ(record->kingdomJoinType(), krov::KingdomJoinType::Approval) << "resolved again through the filter row";
    EXPECT_EQ(record->kingdomJoinConditionLv(), 10);
    EXPECT_EQ(record->kingdomMaxMemberCount(), 20);
    EXPECT_EQ(record->kingdomLocationIndex(), 4);

    api().RequestSettingKingdom(500, "new", 1, 2, 3, 4, 5, 0, 2, 2, 2, 7, nullptr);
    // The reply names the place "kingdomLocation", while the request and the kingdom object use
    // "location". The description from the first reply stays because this one does not mention it.
    Reply(R"({"joinType": 0, "kingdomLocation": 7})");
    EXPECT_EQ(record->kingdomJoinType(), krov::KingdomJoinType::Open);
    EXPECT_EQ(record->kingdomLocationIndex(), 7);
    EXPECT_EQ(record->kingdomDescription(), "new");
}

TEST_F(KingdomEndpointsTest, MemberTypeRepliesReRankAndReportTheUsersOwnType) {
    krov::KingdomMemberType changed{};
    api().RequestKingdomMemberSetType(500, 9, krov::KingdomMemberType::Duke, [&](krov::KingdomMemberType t) { changed = t; });
    EXPECT_THAT(OwnFields(), ElementsAre("targetUserNo", "memberType"));
    // Type 5 is read as Duke and applied to member 9. The reply also governs the user's own rank:
    // member 77 was built with type 6 and falls to NONE because "playerMemberType" is missing.
    Reply(R"({"targetUserNo": 9, "newMemberType": 5})");
    EXPECT_EQ(changed, krov::KingdomMemberType::Duke);
    EXPECT_EQ(kingdom()->GetKingdomUserData(9)->memberType(), krov::KingdomMemberType::Duke);
    EXPECT_EQ(kingdom()->GetKingdomUserData(77)->memberType(), krov::KingdomMemberType::NONE)
        << "a reply without playerMemberType sets 0";
    EXPECT_THAT(kingdom()->kingdomMembersUserNoList(), ElementsAre(9u, 77u));

    api().RequestKingdomMemberBanish(500, 1234, nullptr);
    // The request names 1234 but the reply names 9, and it is 9 that leaves the list.
    Reply(R"({"banishedUserNo": 9})");
    EXPECT_THAT(kingdom()->kingdomMembersUserNoList(), ElementsAre(77u)) << "the member the reply names";
}

TEST_F(KingdomEndpointsTest, JoinWithoutWaitAcceptAppliesNothing) {
    int calls = 0;
    api().RequestJoinKingdom(700, [&](bool, const auto&) { ++calls; });
    // The kingdom itself is complete, yet without "waitAccept" the reply counts as a decode
    // failure: nothing is pooled and the callback does not run.
    Reply(R"({"kingdom": )" + Kingdom(700, true) + "}");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kingdom(700), nullptr);
    EXPECT_TRUE(DecodeFailed());

    bool waits = false;
    std::shared_ptr<krov::KingdomData> joined;
    api().RequestJoinKingdom(700, [&](bool w, const auto& k) { waits = w, joined = k; });
    Reply(R"({"waitAccept": true, "kingdom": )" + Kingdom(700, true) + "}");
    EXPECT_TRUE(waits);
    ASSERT_NE(joined, nullptr) << "a waiting join still passes the kingdom";
    // The callback and the pool hold the same object, so later changes to the pooled record show
    // in what the caller received.
    EXPECT_EQ(kingdom(700), joined);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WaitAccpet : True"));
}

TEST_F(KingdomEndpointsTest, CreateNeedsTheWealthListAndMergesThePrivateLists) {
    std::shared_ptr<krov::KingdomData> created;
    api().RequestCreateKingdom("New", 1, 2, 3, 4, 5, 0, 0, 0, 0, "d", 3, [&](const auto& k) { created = k; });
    EXPECT_THAT(OwnFields(), ElementsAre("name", "markPattern", "markPatternColor", "markSymbol", "markSymbolColor",
                                         "markBorder", "joinType", "joinConditionLV", "joinConditionTier",
                                         "maxMemberCount", "description", "location"));
    // A kingdom with nothing but its number is enough to be decoded and pooled. The like for card
    // row 101 goes to the user's private kingdom data, not to the kingdom.
    Reply(R"({"kingdom": {"kingdomNo": 800}, "kingdomCardLikes": [{"userNo": 77, "tableNo": 101, "liked": true}],
              "wealth": [{"tableNo": 1, "quantity": 3}]})");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(kingdom(800), created);
    EXPECT_TRUE(me()->kingdomPrivateUserData()->cardLikes().Find(101)->liked);
    EXPECT_EQ(user().gold(), 3u);
}

TEST_F(KingdomEndpointsTest, HistoryAndListsDecodeInOrderAndSendOnlyTheirFields) {
    Api::RecordList<krov::KingdomHistoryData> history;
    api().RequestKingdomHistory(500, [&](const auto& h) { history = h; });
    // The kingdom number 500 given to the call is not sent as a field of this request.
    EXPECT_TRUE(OwnFields().empty());
    // The second entry has no "cardTableNo" and is still kept, so both entries come through in the
    // order of the reply.
    Reply(R"({"kingdomHistory": [{"userNo": 9, "type": 3, "cardTableNo": 101}, {"userNo": 77, "type": 1}]})");
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0]->cardTableNo, 101);

    sent_.clear();
    // Starts with one null entry, so an empty list below proves that the callback ran and replaced
    // it.
    Api::RecordList<krov::KingdomData> found{nullptr};
    api().RequestKingdomSearch(0, "K", 0, 0, 0, 0, 0, false, [&](const auto& list) { found = list; });
    EXPECT_THAT(OwnFields(), ElementsAre("type", "name", "location", "level", "joinConditionTier", "score",
                                         "memberCount", "onlyCanJoin"));
    // A search reply without "list" is not a failure: the callback gets an empty list.
    Reply("{}");
    EXPECT_TRUE(found.empty());
    api().RequestRecommendedKingdomList([&](const auto& list) { found = list; });
    Reply(R"({"list": [{"kingdomNo": 1}, {"kingdomNo": 2}]})");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1]->kingdomNo(), 2u);
    EXPECT_EQ(kingdom(1), nullptr) << "list records are not pooled";
}

TEST_F(KingdomEndpointsTest, DeckSettingAndLevelUpChangeThePooledRecord) {
    api().RequestKingdomDeckSetting(500, 1, 2, 105, nullptr);
    EXPECT_THAT(OwnFields(), ElementsAre("deckIdx", "cardIdx", "tableNo"));
    // The cards arrive with position 2 before position 1. They are placed by "cardIdx", counted
    // from 1, so deck 1 reads 101 and then 105.
    Reply(R"({"kingdomDecks": [{"deckIdx": 1, "cardIdx": 2, "cardTableNo": 105}, {"deckIdx": 1, "cardIdx": 1,
              "cardTableNo": 101}]})");
    EXPECT_THAT(*kingdom()->kingdomDeckDataDictionary().Find(1), ElementsAre(101, 105));
    api().RequestKingdomLevelUp(500, nullptr);
    // The level and the exp are taken from the reply as they are, so the caller has nothing to add
    // up.
    Reply(R"({"kingdomLevel": 4, "kingdomExp": 12})");
    EXPECT_EQ(kingdom()->kingdomLevel(), 4);
    EXPECT_EQ(kingdom()->kingdomExp(), 12);
}

}  // namespace
