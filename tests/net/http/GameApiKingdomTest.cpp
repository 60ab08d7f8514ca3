/*
 * Checks the kingdom requests: membership, settings, cards, donations, and battle schedules and
 * rewards. A reply can touch several linked places at once: the pooled kingdom, the signed-in
 * user's membership and private kingdom record, and the account's wealth and cards. The fixture
 * starts with user 77 in the pooled kingdom 500, and each test sends a request, answers it and
 * reads those places back. Many tests fix the order in which a handler applies a reply, because a
 * missing required list stops it midway and what was applied earlier stays. The clock is set by
 * hand, since both freshness and leaving times depend on it.
 */
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "net/http/GameApiFixture.h"
#include "net/http/KingdomBattleRequests.h"
#include "net/http/KingdomCardRequests.h"
#include "net/http/KingdomRequests.h"
#include "net/http/UserRequests.h"
#include "state/DeckRecords.h"
#include "state/StorageChatMessage.h"
#include "state/records/social/ChatMessageData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomHistoryData.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "state/records/shop/ShopItemPackData.h"

namespace {

using testing::ElementsAre;
using Api = krov::GameInfoNetManager;

// The signed-in user 77 is a member of kingdom 500, which is pooled.
class KingdomEndpointsTest : public testsupport::GameApiFixture {
protected:
    krov::KingdomRequests& kingdoms = krov::KingdomRequests::instance();
    krov::KingdomCardRequests& kingdomCards = krov::KingdomCardRequests::instance();
    krov::KingdomBattleRequests& kingdomBattles = krov::KingdomBattleRequests::instance();
    krov::UserRequests& users = krov::UserRequests::instance();
    // A fixed moment, so that a leaving time stamped from the local clock can be compared as an
    // exact string of milliseconds.
    static constexpr int64_t kNowMs = 1'798'286'400'000;
    static constexpr int kKingdomChat = 3;

    KingdomEndpointsTest() {
        // The clock is set before the kingdom is pooled below, so the record counts as fresh until
        // a test advances the time.
        wallClock().SetUtcMs(kNowMs);
        for (const char* sheet : {"tabledata/520_KingdomFilter", "tabledata/1002_CounntyCodeString", "tabledata/1001_UIString",
                                  "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG",
                                  "tabledata/51_Card", "tabledata/58_CardSpecial"})
            CopyRepositorySheet(sheet);
        // This link is what makes the user a member of kingdom 500. It is separate from the pooled
        // kingdom record, so leaving has to undo both.
        me()->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 500})")));
        me()->SetKingdomPrivateUserDataLink(std::make_shared<krov::KingdomPrivateUserData>(0, "", 0, ""));
        // Replaces the fixture's private data by one without decks and wave decks. The tests here
        // use it for the leaving time.
        me()->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(1, krov::DeckDataMap{}, nullptr, ""));
        pool().AddKingdomData(krov::KingdomData::ConvertToData(krov::HTTPResponse::Parse(Kingdom(500, true)), nullptr));
    }

    static krov::KingdomDataPoolManager& pool() { return krov::KingdomDataPoolManager::instance(); }
    // Returns null once a kingdom is no longer pooled, which the tests use to see that it was
    // dropped.
    static std::shared_ptr<krov::KingdomData> kingdom(uint64_t no = 500) { return pool().GetKingdomData(no); }
    // A kingdom object with member 9 and, when asked, the signed-in user.
    static std::string Kingdom(uint64_t no, bool withMe) {
        // Member 9 has the higher score, 10 against 5 for user 77, so it ranks first until a reply
        // changes a score. The description "old" is what later tests look for or replace.
        std::string members = R"({"userNo": 9, "type": 2, "totalScore": 10})";
        if (withMe) members += R"(, {"userNo": 77, "type": 6, "totalScore": 5})";
        return R"({"kingdomNo": )" + std::to_string(no) + R"(, "name": "K", "description": "old", "joinType": 1,
                  "joinConditionLV": 2, "maxMemberCount": 1, "location": 4, "members": [)" + members + "]}";
    }
    // The callback writes through the references long after this function has returned, so both
    // variables have to live until the request is answered.
    void RequestInfo(uint64_t no, bool isForced, int& calls, bool& banished) {
        kingdoms.RequestKingdomInfo(no, [&](const std::shared_ptr<krov::KingdomData>&, bool b) { ++calls, banished = b; },
                                    isForced);
    }
};

TEST_F(KingdomEndpointsTest, KingdomInfoAnswersFromAFreshPooledRecordUnlessForced) {
    int calls = 0;
    // Starts at true so that the false below must come from the callback.
    bool banished = true;
    // The kingdom is pooled and fresh, so the callback runs within the call and no request goes
    // out.
    RequestInfo(500, false, calls, banished);
    EXPECT_EQ(calls, 1) << "answered at once";
    EXPECT_FALSE(banished);
    EXPECT_TRUE(sent.empty());

    RequestInfo(500, true, calls, banished);
    EXPECT_EQ(Only().path, "kingdom/info");
    EXPECT_THAT(OwnFields(), ElementsAre("kingdomNo"));
    // Kept to compare pointers: after the reply the pool must still hold this very record, so that
    // others who keep it see the new values.
    const auto before = kingdom();
    Answer(R"({"kingdom": )" + Kingdom(500, true) + "}");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(kingdom(), before) << "refreshed in place";

    // Advances by exactly the allowed age; a record of that age already counts as stale.
    wallClock().AdvanceMs(krov::KingdomData::DATA_AVAILABLE_MILLIESECOND);
    // Clears the forced request from the record, so that the count of 1 below belongs to the
    // unforced one.
    sent.clear();
    RequestInfo(500, false, calls, banished);
    EXPECT_EQ(sent.size(), 1u) << "stale after 30 s";
}

TEST_F(KingdomEndpointsTest, TheUsersOwnMemberEntryStartsThePrivateKingdomStateAfresh) {
    // Puts a like for card 5 into the present private record, as a trace that shows later whether
    // the record was replaced.
    me()->kingdomPrivateUserData()->SetCardLikeData(krov::HTTPResponse::Parse(R"([{"tableNo": 5, "liked": true}])"));
    int calls = 0;
    bool banished = false;
    RequestInfo(500, true, calls, banished);
    Answer(R"({"kingdom": {"kingdomNo": 500, "members": [{"userNo": 77, "type": 6, "leftLikeCount": 4,
              "lastDailyRewardTableNo": 3, "withdrawTime": "123"}]},
              "kingdomCardLikes": [{"userNo": 77, "tableNo": 101, "liked": true}]})");
    // Fetched after the reply on purpose: the member entry creates a new private record, and a
    // pointer taken earlier would still show the old one.
    const auto data = me()->kingdomPrivateUserData();
    EXPECT_EQ(data->kingdomLikeLeftCount(), 4);
    EXPECT_EQ(data->kingdomLastDailyRewardTableNo(), 3);
    EXPECT_FALSE(data->IsUserLikeCard(5)) << "the old lists went with the old record";
    EXPECT_TRUE(data->IsUserLikeCard(101));
    // The leaving time comes in the member entry but is stored with the user's private data, not
    // in the private kingdom record.
    EXPECT_EQ(me()->privateUserData()->kingdomWithdrawTime(), "123");

    // The callback takes any arguments, since this part is about the member entry in the reply and
    // not about what is handed over.
    kingdomCards.RequestKingdomCardLike(500, 101, true, [](auto&&...) {});
    // A member list in a card reply goes the same way as one in the kingdom info: the user's own
    // entry updates the private state, here from 4 likes left to 3.
    Answer(R"({"kingdomMembers": [{"userNo": 77, "type": 6, "leftLikeCount": 3}]})");
    EXPECT_EQ(me()->kingdomPrivateUserData()->kingdomLikeLeftCount(), 3);
}

TEST_F(KingdomEndpointsTest, TheUserMissingFromTheOwnKingdomLeavesItLocally) {
    auto& chat = krov::StorageChatMessage::instance();
    // The kingdom channel gets its room and one message, so that emptying it later is a visible
    // change. The check that one message is there keeps the later one from passing on a chat that
    // was empty from the start.
    chat.SetChannelRoomIndex(kKingdomChat, krov::ChatServerType::kMessage, 500);
    chat.SetMaxChattingCount(kKingdomChat, krov::ChatServerType::kMessage, 50);
    chat.AddChatData(kKingdomChat, krov::ChatServerType::kMessage,
                     std::make_shared<krov::ChatMessageData>(9, "id9", "nine", 1, "hi", krov::ChatType::kChat, 0));
    ASSERT_EQ(chat.GetChatMessageDataList(kKingdomChat).size(), 1u);
    int calls = 0;
    bool banished = false;
    // The record is still passed to the callback although the user has left and the pool drops it;
    // the shared pointer keeps it alive for the caller.
    kingdoms.RequestKingdomInfo(500, [&](const std::shared_ptr<krov::KingdomData>& record, bool b) {
        ++calls, banished = b;
        EXPECT_EQ(record->kingdomNo(), 500u);
        EXPECT_EQ(me()->GetUserKingdomNo(), 0u) << "left before the callback";
    }, true);
    // The member list has 9 but not 77. For the user's own kingdom this is taken as having been
    // removed.
    Answer(R"({"kingdom": )" + Kingdom(500, false) + "}");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(banished);
    EXPECT_EQ(me()->GetUserKingdomNo(), 0u);
    EXPECT_EQ(kingdom(), nullptr) << "unpooled";
    // The reply brought no leaving time, so the local clock supplies it.
    EXPECT_EQ(me()->privateUserData()->kingdomWithdrawTime(), std::to_string(kNowMs));
    EXPECT_TRUE(chat.GetChatMessageDataList(kKingdomChat).empty()) << "the kingdom chat emptied";

    // Another kingdom without the user has no such effect.
    me()->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 500})")));
    // Kingdom 600 is not in the pool, so even an unforced request has to be sent.
    RequestInfo(600, false, calls, banished);
    Answer(R"({"kingdom": )" + Kingdom(600, false) + "}");
    EXPECT_FALSE(banished);
    EXPECT_EQ(me()->GetUserKingdomNo(), 500u);
    // Another kingdom is just stored in the pool; the user still belongs to 500.
    EXPECT_NE(kingdom(600), nullptr);
}

TEST_F(KingdomEndpointsTest, LeavingStampsTheLocalTimeUnlessTheServerSendsOne) {
    int calls = 0;
    kingdoms.RequestLeaveKingdom([&] { ++calls; });
    // An empty reply is enough to leave: the time is stamped locally and the kingdom is dropped
    // from the pool.
    Answer("{}");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(me()->privateUserData()->kingdomWithdrawTime(), std::to_string(kNowMs));
    EXPECT_EQ(kingdom(), nullptr);

    kingdoms.RequestDisbandKingdom([&] { ++calls; });
    // Disbanding ends in the same local state as leaving, but here the server's own time is
    // present and is used instead of the clock's.
    Answer(R"({"kingdomWithdrawTime": "123"})");
    EXPECT_EQ(me()->privateUserData()->kingdomWithdrawTime(), "123");
}

TEST_F(KingdomEndpointsTest, WordsValidationWithAnEmptyNameSendsOnlyTheDescription) {
    std::vector<bool> flags;
    // Both start with a text, so an empty optional afterwards must have been passed by the
    // callback.
    std::optional<std::string> nameWords = "x", descWords = "x";
    // The arguments come in two groups: five flags and the words for the name, then three flags
    // and the words for the description. Eight bools in a row would compile in any order, so their
    // positions matter.
    kingdoms.RequestKingdomWordsValidation("", "hello", [&](bool a, bool b, bool c, bool d, bool e, const auto& n, bool f,
                                                            bool g, bool h, const auto& w) {
        flags = {a, b, c, d, e, f, g, h};
        nameWords = n, descWords = w;
    });
    EXPECT_THAT(OwnFields(), ElementsAre("description"));
    // Flags missing from the reply read as false, and missing words arrive as an empty optional
    // instead of an empty text.
    Answer("{}");
    EXPECT_THAT(flags, ElementsAre(false, false, false, false, false, false, false, false));
    EXPECT_EQ(nameWords, std::nullopt);
    EXPECT_EQ(descWords, std::nullopt);
    sent.clear();
    // Only the body of this request is of interest, so it is left unanswered.
    kingdoms.RequestKingdomWordsValidation("Name", "d", nullptr);
    EXPECT_THAT(OwnFields(), ElementsAre("name", "description"));
}

TEST_F(KingdomEndpointsTest, SettingsMissingFromTheReplyKeepTheirPositions) {
    // The kingdom number is an argument but does not appear among the sent fields; it tells the
    // handler which pooled record to change.
    kingdoms.RequestSettingKingdom(500, "new", 1, 2, 3, 4, 5, 2, 2, 2, 2, 9, nullptr);
    EXPECT_THAT(OwnFields(), ElementsAre("markPattern", "markPatternColor", "markSymbol", "markSymbolColor", "markBorder",
                                         "joinType", "joinConditionLV", "joinConditionTier", "maxMemberCount",
                                         "description", "location"));
    // Only the description comes back, so the other settings keep what the pooled record had and
    // do not take the values just sent: the join type stays at 1 although 2 was sent, and the
    // location at 4 although 9 was sent.
    Answer(R"({"description": "new"})");
    const auto record = kingdom();
    EXPECT_EQ(record->kingdomDescription(), "new");
    EXPECT_EQ(record->kingdomJoinTypeIndex(), 1);
    EXPECT_EQ(record->kingdomJoinType(), krov::KingdomJoinType::Approval) << "resolved again through the filter row";
    // The stored settings are positions in the filter sheet, not the limits themselves: level
    // position 2 stands for level 10, and member position 1 for 20 members.
    EXPECT_EQ(record->kingdomJoinConditionLv(), 10);
    EXPECT_EQ(record->kingdomMaxMemberCount(), 20);
    EXPECT_EQ(record->kingdomLocationIndex(), 4);

    kingdoms.RequestSettingKingdom(500, "new", 1, 2, 3, 4, 5, 0, 2, 2, 2, 7, nullptr);
    // A join type of 0 that is present is applied, in contrast to a missing one, which is ignored.
    // The location is read under the name kingdomLocation, while the request writes it as
    // location.
    Answer(R"({"joinType": 0, "kingdomLocation": 7})");
    EXPECT_EQ(record->kingdomJoinType(), krov::KingdomJoinType::Open);
    // Read through the record fetched before this request, so the second reply changed it in
    // place.
    EXPECT_EQ(record->kingdomLocationIndex(), 7);
    EXPECT_EQ(record->kingdomDescription(), "new");
}

TEST_F(KingdomEndpointsTest, TheUsersOwnMemberEntryLinksTheMembershipToTheSignedInRecord) {
    // Both links are removed first, so that everything checked below has to be built from the
    // reply.
    me()->ClearKingdomUserDataLink();
    me()->SetKingdomPrivateUserDataLink(nullptr);
    int calls = 0;
    bool banished = true;
    RequestInfo(500, true, calls, banished);
    Answer(R"({"kingdom": {"kingdomNo": 500, "name": "North", "members": [{"userNo": 9, "type": 2, "totalScore": 10},
        {"userNo": 77, "type": 6, "totalScore": 5, "joinTime": "1000", "leftLikeCount": 3, "withdrawTime": "20"}],
        "marks": [{"type": 1, "tableNo": 1, "used": true}, {"type": 2, "tableNo": 2, "used": true},
                  {"type": 3, "tableNo": 3, "used": true}, {"type": 4, "tableNo": 4, "used": true},
                  {"type": 5, "tableNo": 5, "used": true}]},
        "kingdomDonationLimits": [{"userNo": 77, "cardTableNo": 101, "quantity": 2}]})");
    ASSERT_EQ(calls, 1);
    ASSERT_NE(me()->kingdomUserData(), nullptr) << "the signed-in record itself carries the membership";
    EXPECT_EQ(me()->kingdomUserData()->memberType(), krov::KingdomMemberType::King);
    EXPECT_EQ(me()->kingdomUserData()->kingdomJoinTime(), "1000");
    // User 77 has 5 points against 10 for member 9, hence rank 2.
    EXPECT_EQ(me()->kingdomUserData()->kingdomMemberKingdomScoreRank(), 2);
    // The kingdom's member list points to the same user object the account uses, not to a copy, so
    // both sides see the membership change together.
    EXPECT_EQ(kingdom()->GetKingdomUserData(77), me());
    ASSERT_NE(me()->kingdomBaseData(), nullptr);
    EXPECT_EQ(me()->kingdomBaseData()->kingdomName(), "North");
    EXPECT_EQ(me()->kingdomBaseData()->MarkTableNo(krov::LogoType::Border), 5) << "the emblem decoded before the members";
    ASSERT_NE(me()->kingdomPrivateUserData(), nullptr);
    EXPECT_EQ(me()->kingdomPrivateUserData()->kingdomLikeLeftCount(), 3);
    EXPECT_EQ(me()->kingdomPrivateUserData()->donationLimits().Find(101)->quantity(), 2) << "merged after the members";
    EXPECT_EQ(me()->privateUserData()->kingdomWithdrawTime(), "20");

    kingdomCards.RequestKingdomCardLike(500, 101, true, nullptr);
    // With 50 points the user overtakes member 9, who is not in this reply and keeps the 10 from
    // before. The rank becomes 1 and the member list is sorted again.
    Answer(R"({"kingdomMembers": [{"userNo": 77, "type": 6, "totalScore": 50}]})");
    EXPECT_EQ(me()->kingdomUserData()->kingdomMemberKingdomScoreRank(), 1) << "a member merge links a new record";
    EXPECT_THAT(kingdom()->kingdomMembersUserNoList(), ElementsAre(77u, 9u));
}

TEST_F(KingdomEndpointsTest, MemberTypeRepliesReRankAndReportTheUsersOwnType) {
    krov::KingdomMemberType changed{};
    kingdoms.RequestKingdomMemberSetType(500, 9, krov::KingdomMemberType::Duke, [&](krov::KingdomMemberType t) { changed = t; });
    EXPECT_THAT(OwnFields(), ElementsAre("targetUserNo", "memberType"));
    // The target's new type is in the reply, and 5 stands for Duke. The user's own type would be
    // in playerMemberType, which is missing here.
    Answer(R"({"targetUserNo": 9, "newMemberType": 5})");
    EXPECT_EQ(changed, krov::KingdomMemberType::Duke);
    // The membership is read through the kingdom, since the type belongs to a user within this
    // kingdom.
    EXPECT_EQ(krov::KingdomMembership(kingdom().get(), 9)->memberType(), krov::KingdomMemberType::Duke);
    EXPECT_EQ(krov::KingdomMembership(kingdom().get(), 77)->memberType(), krov::KingdomMemberType::NONE)
        << "a reply without playerMemberType sets 0";
    EXPECT_THAT(kingdom()->kingdomMembersUserNoList(), ElementsAre(9u, 77u));

    // Asks to remove 1234 while the reply names 9, which shows that the handler acts on the
    // reply's number.
    kingdoms.RequestKingdomMemberBanish(500, 1234, nullptr);
    Answer(R"({"banishedUserNo": 9})");
    EXPECT_THAT(kingdom()->kingdomMembersUserNoList(), ElementsAre(77u)) << "the member the reply names";
}

TEST_F(KingdomEndpointsTest, JoinWithoutWaitAcceptAppliesNothing) {
    int calls = 0;
    kingdoms.RequestJoinKingdom(700, [&](bool, const auto&) { ++calls; });
    // waitAccept is required and read before anything is applied, so the kingdom in this reply
    // does not even reach the pool.
    Answer(R"({"kingdom": )" + Kingdom(700, true) + "}");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kingdom(700), nullptr);
    EXPECT_TRUE(DecodeFailed());

    bool waits = false;
    std::shared_ptr<krov::KingdomData> joined;
    kingdoms.RequestJoinKingdom(700, [&](bool w, const auto& k) { waits = w, joined = k; });
    // With waitAccept present the kingdom is pooled and passed on, even though its value is true
    // and the user still has to be accepted.
    Answer(R"({"waitAccept": true, "kingdom": )" + Kingdom(700, true) + "}");
    EXPECT_TRUE(waits);
    ASSERT_NE(joined, nullptr) << "a waiting join still passes the kingdom";
    EXPECT_EQ(kingdom(700), joined);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WaitAccpet : True"));
}

TEST_F(KingdomEndpointsTest, CreateNeedsTheWealthListAndMergesThePrivateLists) {
    std::shared_ptr<krov::KingdomData> created;
    // Unlike the settings request, the name leads the body; the remaining fields have the same
    // names and order.
    kingdoms.RequestCreateKingdom("New", 1, 2, 3, 4, 5, 0, 0, 0, 0, "d", 3, [&](const auto& k) { created = k; });
    EXPECT_THAT(OwnFields(), ElementsAre("name", "markPattern", "markPatternColor", "markSymbol", "markSymbolColor",
                                         "markBorder", "joinType", "joinConditionLV", "joinConditionTier",
                                         "maxMemberCount", "description", "location"));
    // The likes are merged into the user's private kingdom record and the wealth into the account,
    // so one reply fills three places, together with the pool.
    Answer(R"({"kingdom": {"kingdomNo": 800}, "kingdomCardLikes": [{"userNo": 77, "tableNo": 101, "liked": true}],
              "wealth": [{"tableNo": 1, "quantity": 3}]})");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(kingdom(800), created);
    EXPECT_TRUE(me()->kingdomPrivateUserData()->cardLikes().Find(101)->get()->liked());
    EXPECT_EQ(user.gold(), 3u);

    // Without the wealth list the reply stops there: what it applied before stays, the callback never comes.
    created = nullptr;
    kingdoms.RequestCreateKingdom("Other", 1, 2, 3, 4, 5, 0, 0, 0, 0, "d", 3, [&](const auto& k) { created = k; });
    Answer(R"({"kingdom": {"kingdomNo": 801}, "kingdomCardLikes": [{"userNo": 77, "tableNo": 102, "liked": true}],
              "quests": []})");
    // The variable was set back to null before the second request, so null here means that no
    // callback came, while the kingdom and the like from the same reply are in place.
    EXPECT_EQ(created, nullptr);
    EXPECT_NE(kingdom(801), nullptr);
    EXPECT_TRUE(me()->kingdomPrivateUserData()->cardLikes().Find(102)->get()->liked());
    EXPECT_EQ(user.gold(), 3u);
}

TEST_F(KingdomEndpointsTest, HistoryAndListsDecodeInOrderAndSendOnlyTheirFields) {
    Api::RecordList<krov::KingdomHistoryData> history;
    kingdoms.RequestKingdomHistory(500, [&](const auto& h) { history = h; });
    // The kingdom number is not sent, so the body has nothing beyond the base members.
    EXPECT_TRUE(OwnFields().empty());
    Answer(R"({"kingdomHistory": [{"userNo": 9, "type": 3, "cardTableNo": 101}, {"userNo": 77, "type": 1}]})");
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0]->cardTableNo(), 101);

    sent.clear();
    // Starts with one null entry, so the empty list below must have been passed by the callback.
    Api::RecordList<krov::KingdomData> found{nullptr};
    kingdoms.RequestKingdomSearch(0, "K", 0, 0, 0, 0, 0, false, [&](const auto& list) { found = list; });
    EXPECT_THAT(OwnFields(), ElementsAre("type", "name", "location", "level", "joinConditionTier", "score",
                                         "memberCount", "onlyCanJoin"));
    // A search reply without a list is not an error; the callback gets an empty list.
    Answer("{}");
    EXPECT_TRUE(found.empty());
    kingdoms.RequestRecommendedKingdomList([&](const auto& list) { found = list; });
    Answer(R"({"list": [{"kingdomNo": 1}, {"kingdomNo": 2}]})");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1]->kingdomNo(), 2u);
    EXPECT_EQ(kingdom(1), nullptr) << "list records are not pooled";
}

TEST_F(KingdomEndpointsTest, DeckSettingAndLevelUpChangeThePooledRecord) {
    kingdoms.RequestKingdomDeckSetting(500, 1, 2, 105, nullptr);
    EXPECT_THAT(OwnFields(), ElementsAre("deckIdx", "cardIdx", "tableNo"));
    // The cards arrive as slot 2 first, then slot 1. The deck comes out as 101, 105, so cards are
    // placed by cardIdx, counted from 1, and not by their order in the reply.
    Answer(R"({"kingdomDecks": [{"deckIdx": 1, "cardIdx": 2, "cardTableNo": 105}, {"deckIdx": 1, "cardIdx": 1,
              "cardTableNo": 101}]})");
    EXPECT_THAT((*kingdom()->kingdomDeckDataDictionary().Find(1))->cardUnitNoList(), ElementsAre(101, 105));
    kingdoms.RequestKingdomLevelUp(500, nullptr);
    // Level and experience are plain members at the top of the reply and go directly into the
    // pooled record.
    Answer(R"({"kingdomLevel": 4, "kingdomExp": 12})");
    EXPECT_EQ(kingdom()->kingdomLevel(), 4);
    EXPECT_EQ(kingdom()->kingdomExp(), 12);
}

// ---- Kingdom cards, emblem, specials and donations ----

TEST_F(KingdomEndpointsTest, AnUpgradeReplyWithoutTheCardPassesNullButMergesTheListedCards) {
    // The callback is written for any card record: the upgraded kingdom card comes as one.
    static_assert(std::is_same_v<krov::KingdomCardRequests::ReceiverKingdomCardUpgrade,
                                 std::function<void(const std::shared_ptr<krov::CardData>&)>>);
    // Starts with a real card, so that null afterwards must have come from the callback.
    std::shared_ptr<krov::CardData> upgraded = std::make_shared<krov::KingdomCardData>(1, 1, 1, 0);
    // The key is 2^32 + 101 = 4294967397. The body carries its low 32 bits, 101, but the handler
    // later looks for the whole key.
    kingdomCards.RequestKingdomCardUpgrade(500, (uint64_t{1} << 32) + 101, [&](const auto& card) { upgraded = card; });
    EXPECT_THAT(OwnFields(), ElementsAre("tableNo"));
    EXPECT_EQ(Only().body["tableNo"], 101) << "the low 32 bits of the key";
    Answer(R"({"kingdomCards": [{"tableNo": 101, "level": 2, "quantity": 1, "like": 0},
                                {"tableNo": 102, "level": 2, "quantity": 1, "like": 0}], "kingdomExp": 40})");
    // The cards of the reply are still merged, as the next lines show; it is just the lookup for
    // the callback that finds nothing.
    EXPECT_EQ(upgraded, nullptr) << "looked up by the whole key, which no table number reaches";
    ASSERT_NE(kingdom()->GetKingdomCardData(101), nullptr);
    ASSERT_NE(kingdom()->GetKingdomCardData(102), nullptr);
    EXPECT_EQ(kingdom()->kingdomExp(), 40);

    kingdomCards.RequestKingdomCardUpgrade(500, 102, [&](const auto& card) { upgraded = card; });
    // Here the key fits into 32 bits, so the lookup succeeds. Row 8 of the kingdom wealth is the
    // kingdom points, held by the kingdom and not by the account.
    Answer(R"({"kingdomCards": [{"tableNo": 102, "level": 3, "quantity": 1, "like": 0}],
              "kingdomWealth": [{"tableNo": 8, "quantity": 70}]})");
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->level(), 3) << "looked up after the cards were merged";
    EXPECT_EQ(upgraded, kingdom()->GetKingdomCardData(102)) << "the pooled kingdom card itself";
    EXPECT_EQ(kingdom()->GetKingdomWealthQuantity(krov::WealthType::KingdomPoint), 70u);
}

TEST_F(KingdomEndpointsTest, ALikeResetZeroesEveryLikeEvenWithoutCardsInTheReply) {
    kingdomCards.RequestKingdomCardLike(500, 101, true, nullptr);
    EXPECT_THAT(OwnFields(), ElementsAre("tableNo", "like"));
    // Gives two cards different likes, 3 and 1, for the reset below to clear. Member 9 drops to 1
    // point, so user 77 with 5 moves ahead without being in the reply.
    Answer(R"({"kingdomCards": [{"tableNo": 101, "like": 3}, {"tableNo": 102, "like": 1}],
              "kingdomMembers": [{"userNo": 9, "type": 2, "totalScore": 1}]})");
    EXPECT_EQ(kingdom()->GetKingdomCardData(101)->like(), 3);
    EXPECT_THAT(kingdom()->kingdomMembersUserNoList(), ElementsAre(77u, 9u)) << "a merge keeps unlisted members";

    int calls = 0;
    kingdomCards.RequestKingdomCardLikeReset(500, [&] { ++calls; });
    // The reply lists no kingdom cards, so the handler itself sets the likes of all pooled cards
    // to 0. The user's own like for card 101 is updated from the list.
    Answer(R"({"kingdomCardLikes": [{"userNo": 77, "tableNo": 101, "liked": false}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(kingdom()->GetKingdomCardData(101)->like(), 0);
    EXPECT_EQ(kingdom()->GetKingdomCardData(102)->like(), 0);
    EXPECT_FALSE(me()->kingdomPrivateUserData()->cardLikes().Find(101)->get()->liked());
}

TEST_F(KingdomEndpointsTest, ADonationWithoutWealthAppliesEverythingBeforeItAndStops) {
    // A level other than 0, so that a missing level in the reply would show if it were read as 0
    // and stored.
    me()->SetLevel(7);
    int calls = 0;
    kingdomCards.RequestKingdomCardDonate(500, 101, 2, [&] { ++calls; });
    EXPECT_THAT(OwnFields(), ElementsAre("tableNo", "quantity"));
    // Experience, cards and donation limits are applied before the wealth list is asked for. It is
    // missing, so they stay in place and the callback does not come.
    Answer(R"({"kingdomExp": 9, "kingdomCards": [{"tableNo": 101, "quantity": 4}],
              "kingdomDonationLimits": [{"userNo": 77, "cardTableNo": 101, "quantity": 2}]})");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(me()->level(), 7) << "no level in the reply";
    EXPECT_EQ(kingdom()->kingdomExp(), 9);
    EXPECT_EQ(kingdom()->GetKingdomCardData(101)->quantity(), 4);
    EXPECT_EQ(me()->kingdomPrivateUserData()->donationLimits().Find(101)->quantity(), 2);

    kingdomCards.RequestKingdomCardDonate(500, 101, 2, [&] { ++calls; });
    // An empty wealth list is enough; it has to be present, not filled.
    Answer(R"({"level": 8, "wealth": [], "quests": []})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(me()->level(), 8);
}

// A whole donation reply: the account's experience, the user's donated card
// with what is left of it, both donation limits and the wealth.
TEST_F(KingdomEndpointsTest, ADonationReplyLeavesTheDonatedCardsRemainderAndMergesBothLimits) {
    // The user owns 7 copies and donates 4, so the reply reports the 3 left over. A handler that
    // added the reply's quantity to the stored one would end at 10.
    OwnCard(5001, 101, 1, 7);
    int calls = 0;
    kingdomCards.RequestKingdomCardDonate(500, 101, 4, [&] { ++calls; });
    Answer(R"({"exp": 31, "kingdomCards": [{"tableNo": 101, "quantity": 4}],
              "kingdomDonationTotalLimits": [{"userNo": 77, "type": 1, "dailyQuantity": 4, "totalQuantity": 12}],
              "cards": [{"no": 5001, "tableNo": 101, "level": 1, "quantity": 3}],
              "wealth": [{"tableNo": 1, "quantity": 250}], "quests": []})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(user.exp(), 31);
    ASSERT_NE(user.GetCardData(5001), nullptr);
    EXPECT_EQ(user.GetCardData(5001)->quantity(), 3) << "the remainder replaces the stored quantity";
    // The total limits are filed by their type, here 1, and the daily limits by the card's table
    // number.
    const auto* total = me()->kingdomPrivateUserData()->donationTotalLimits().Find(1);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->totalQuantity(), 12);
    EXPECT_EQ(user.gold(), 250u);
    EXPECT_TRUE(SpendReports().empty()) << "no spend report";
}

TEST_F(KingdomEndpointsTest, ASpecialInUseRestylesItsKingdomCard) {
    kingdomCards.RequestKingdomCardBuy(500, 101, nullptr);
    // A costume in use changes the table row its kingdom card shows: card 101 now reports 115 but
    // is still found under 101. The specials are filed under the original card as well.
    Answer(R"({"kingdomCards": [{"tableNo": 101, "level": 1, "quantity": 1}],
              "kingdomCostumes": [{"cardTableNo": 115, "used": true}]})");
    EXPECT_EQ(kingdom()->GetKingdomCardData(101)->tableNo(), 115);
    ASSERT_NE(kingdom()->kingdomSpecialDataDictionary().Find(101), nullptr);

    int calls = 0;
    kingdomCards.RequestUseKingdomSpecial(500, 101, 116, [&] { ++calls; });
    EXPECT_THAT(OwnFields(), ElementsAre("originalCardTableNo", "costumeCardTableNo"));
    // The handler does not assume that the requested costume was accepted. Without a costume list
    // in the reply the card keeps 115 even though 116 was asked for.
    Answer("{}");
    EXPECT_EQ(calls, 1) << "nothing to apply, still called back";
    EXPECT_EQ(kingdom()->GetKingdomCardData(101)->tableNo(), 115);

    kingdomCards.RequestKingdomCardSpecialBuy(500, 116, [&] { ++calls; });
    // The costume is merged before the wealth list is found missing, so the special counts as
    // owned, giving two for card 101, while the callback count stays at 1.
    Answer(R"({"kingdomCostumes": [{"cardTableNo": 116, "used": false}]})");
    EXPECT_EQ(calls, 1) << "the user's wealth list is required";
    EXPECT_EQ(kingdom()->kingdomSpecialDataDictionary().Find(101)->size(), 2u);
}

TEST_F(KingdomEndpointsTest, MarksAndNonUnitsAreMergedByTheirKeys) {
    kingdomCards.RequestKingdomMarkBuy(500, krov::LogoType::Symbol, 4, nullptr);
    EXPECT_THAT(OwnFields(), ElementsAre("type", "tableNo"));
    // Two entries with the same type and table number are one mark. The second updates the first,
    // so the list for symbols has one record.
    Answer(R"({"kingdomMarks": [{"type": 3, "tableNo": 4, "used": false}, {"type": 3, "tableNo": 4, "used": true}]})");
    EXPECT_EQ(kingdom()->kingdomMarkDataListDictionary().Find(krov::LogoType::Symbol)->size(), 1u);
    kingdomCards.RequestKingdomNonUnitUpgrade(500, krov::UnitSummonType::Camp, nullptr);
    // Reads the last recorded body directly, since two requests have been sent by now and Only
    // would fail.
    EXPECT_EQ(sent.back().body["type"], 2);
    Answer(R"({"kingdomNonUnits": [{"type": 2, "level": 3}]})");
    EXPECT_EQ(kingdom()->GetKingdomNonUnitCardData(krov::UnitSummonType::Camp)->unitLevel(), 3);
}

// ---- Kingdom battle schedule and rewards ----

TEST_F(KingdomEndpointsTest, KingdomRewardsOfOneRowAreJoinedAndTheStockComesFromTheReply) {
    int tableNo = -1;
    // Maps a reward row's table number to all that the reply grants for it, so several elements of
    // one row end up under one key.
    krov::KingdomBattleRequests::ByRewardRow<std::vector<int>> shopItems;
    krov::KingdomBattleRequests::ByRewardRow<Api::ProductList> products;
    kingdomBattles.RequestKingdomRankingReward(500, krov::KingdomBattleScheduleType::Round,
                                               [&](int t, const auto& s, const auto& p, const auto&) {
                                                   tableNo = t, shopItems = s, products = p;
                                               });
    EXPECT_THAT(OwnFields(), ElementsAre("type"));
    // Both elements have row 1, so their shop items are joined to 10, 11 and their products to a
    // list of two. Product type 8 adds 5 kingdom points, and the kingdomWealth total of 100 then
    // has the last word.
    Answer(R"({"tableNo": 3, "rewards": [
        {"tableNo": 1, "shopItemTableNos": [10], "products": [{"wealthType": 8, "deltaQuantity": 5}], "productsFromPack": []},
        {"tableNo": 1, "shopItemTableNos": [11], "products": [{"wealthType": 9, "subValue": 101, "deltaQuantity": 2}],
         "productsFromPack": []}],
        "kingdomWealth": [{"tableNo": 8, "quantity": 100}],
        "kingdomRankingRewardRecords": [{"kingdomNo": 500, "type": 1, "lastRankingNo": 4}]})");
    EXPECT_EQ(tableNo, 3);
    ASSERT_EQ(shopItems.size(), 1u);
    EXPECT_THAT(*shopItems.Find(1), ElementsAre(10, 11));
    EXPECT_EQ(products.Find(1)->size(), 2u);
    EXPECT_EQ(kingdom()->GetKingdomWealthQuantity(krov::WealthType::KingdomPoint), 100u);
    // The product of type 9 names card 101 in subValue, so the grant becomes 2 copies of that
    // kingdom card.
    EXPECT_EQ(kingdom()->GetKingdomCardData(101)->quantity(), 2);
    EXPECT_EQ(pool().kingdomRankingRewardDataListDictionary().Find(500)->front()->lastRankingNo(), 4u);
}

TEST_F(KingdomEndpointsTest, TheScheduleEmptiesOnAnEmptyArrayAndRewardRecordsUpdateInPlace) {
    // Two schedules of type 1 and one of type 3: the dictionary gets two keys, and the list for
    // type 1 has two entries.
    const char* full = R"({"kingdomSchedules": [{"type": 1, "no": 1}, {"type": 1, "no": 2}, {"type": 3, "no": 1}],
        "kingdomRankings": [{"type": 1, "no": 5, "kingdomNo": 500, "rank": 2, "percentage": 0.5}],
        "kingdomMemberRankingRewardRecords": [{"userNo": 77, "type": 1, "lastRankingNo": 4}]})";
    kingdomBattles.RequestKingdomSchedule(nullptr);
    Answer(full);
    EXPECT_EQ(pool().kingdomScheduleDataDictionary().Find(krov::KingdomBattleScheduleType::Round)->size(), 2u);
    EXPECT_FLOAT_EQ(pool().currentKingdomRankingInfoDataListDictionary().Find(500)->front()->percentage(), 0.5f);

    int calls = 0;
    kingdomBattles.RequestKingdomSchedule([&] { ++calls; });
    // This reply has no schedule list, which keeps the stored schedules. Its ranking record has
    // the same user and type as the stored one, so that record goes from 4 to 5 and no second one
    // is added.
    Answer(R"({"kingdomMemberRankingRewardRecords": [{"userNo": 77, "type": 1, "lastRankingNo": 5}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pool().kingdomScheduleDataDictionary().size(), 2u) << "absent: kept";
    const auto& records = *pool().kingdomRankingMemberRewardDataListDictionary().Find(77);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->lastRankingNo(), 5u);

    kingdomBattles.RequestKingdomSchedule(nullptr);
    // An empty list is an answer and clears the schedules, whereas a missing list leaves them
    // alone.
    Answer(R"({"kingdomSchedules": []})");
    EXPECT_TRUE(pool().kingdomScheduleDataDictionary().empty());
}

TEST_F(KingdomEndpointsTest, PersonalAndDailyRewardsApplyTheUsersGrant) {
    int tableNo = -1;
    kingdomBattles.RequestKingdomRankingPlayerReward(krov::KingdomBattleScheduleType::Season,
                                                     [&](int t, const auto& items, const auto&, const auto&) {
                                                         tableNo = t;
                                                         EXPECT_THAT(items, ElementsAre(30));
                                                     });
    // The gold comes from the product, 4 on top of nothing. The wealth list names candy alone, so
    // it sets candy to 9 and does not touch the gold.
    Answer(R"({"tableNo": 6, "shopItemTableNos": [30], "products": [{"wealthType": 1, "deltaQuantity": 4}],
              "productsFromPack": [], "wealth": [{"tableNo": 2, "quantity": 9}]})");
    EXPECT_EQ(tableNo, 6);
    EXPECT_EQ(user.gold(), 4u);
    EXPECT_EQ(user.candy(), 9u);

    int calls = 0;
    kingdomBattles.RequestKingdomBattleDailyReward(500, [&](const auto&, const auto&) { ++calls; });
    EXPECT_TRUE(sent.back().body.size() == 2u) << "only the base fields";
    // Two of the required lists are missing. The products come first and are granted, 4 + 6 = 10
    // gold, before the handler stops.
    Answer(R"({"products": [{"wealthType": 1, "deltaQuantity": 6}]})");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(user.gold(), 10u) << "the products were applied before the handler stopped";
}


// A reward element without one of its lists stops the handler: the grant of the element before it stays
// with the kingdom, nothing after it is applied and the caller hears nothing.
TEST_F(KingdomEndpointsTest, AKingdomRewardElementWithoutAListKeepsWhatCameBeforeAndCallsNothing) {
    // Maps the name of the missing list to a second reward element without it. The name is printed
    // with each failing check.
    const std::map<std::string, std::string> secondWithout = {
        {"shopItemTableNos", R"({"tableNo": 2, "products": [], "productsFromPack": []})"},
        {"products", R"({"tableNo": 2, "shopItemTableNos": [], "productsFromPack": []})"},
        {"productsFromPack", R"({"tableNo": 2, "shopItemTableNos": [], "products": []})"},
    };
    for (const auto& [missing, second] : secondWithout) {
        // Pools a new kingdom for each round. Otherwise the 7 points of the first element would
        // pile up to 14 and 21 over the rounds.
        pool().AddKingdomData(krov::KingdomData::ConvertToData(krov::HTTPResponse::Parse(Kingdom(500, true)), nullptr));
        // The log is kept for the whole test, so without clearing it the decode error of one round
        // would satisfy the check of the next.
        log.Clear();
        int calls = 0;
        kingdomBattles.RequestKingdomRankingReward(500, krov::KingdomBattleScheduleType::Season,
                                                   [&](int, const auto&, const auto&, const auto&) { ++calls; });
        // The first element is complete and grants 7 points. The experience and the ranking record
        // stand after the rewards, so they must not be applied.
        Answer(R"({"tableNo": 1, "rewards": [{"tableNo": 1, "shopItemTableNos": [], "productsFromPack": [],
            "products": [{"wealthType": 8, "deltaQuantity": 7}]}, )" + second + R"(],
            "kingdomExp": 900, "kingdomRankingRewardRecords": [{"kingdomNo": 500, "type": 3, "lastRankingNo": 2}]})");
        EXPECT_EQ(calls, 0) << missing;
        EXPECT_TRUE(DecodeFailed()) << missing;
        EXPECT_EQ(kingdom()->GetKingdomWealthQuantity(krov::WealthType::KingdomPoint), 7u) << missing;
        EXPECT_NE(kingdom()->kingdomExp(), 900) << missing;
        EXPECT_EQ(pool().kingdomRankingRewardDataListDictionary().Find(500), nullptr) << missing;
    }
}

// A kingdom the pool does not hold still gets its answer: the lists reach the caller, the user's own
// records are applied and the kingdom's parts of the reply have nowhere to go.
TEST_F(KingdomEndpointsTest, RewardsForAKingdomNotPooledStillCallBack) {
    int tableNo = -1;
    size_t rows = 0;
    kingdomBattles.RequestKingdomRankingReward(600, krov::KingdomBattleScheduleType::Round,
                                               [&](int t, const auto& s, const auto&, const auto&) { tableNo = t, rows = s.size(); });
    Answer(R"({"tableNo": 4, "rewards": [{"tableNo": 1, "shopItemTableNos": [5], "products": [{"wealthType": 8, "deltaQuantity": 3}],
        "productsFromPack": []}], "kingdomExp": 10, "kingdomWealth": [{"tableNo": 8, "quantity": 50}]})");
    EXPECT_EQ(tableNo, 4);
    EXPECT_EQ(rows, 1u);

    int calls = 0;
    // Adds the number of products instead of 1, so the count shows both that the callback came and
    // that it got the single product.
    kingdomBattles.RequestKingdomBattleDailyReward(600, [&](const auto& products, const auto&) { calls += static_cast<int>(products.size()); });
    // The gold belongs to the user and is granted although kingdom 600 is unknown. The member
    // entry has no kingdom to go to and is passed over.
    Answer(R"({"products": [{"wealthType": 1, "deltaQuantity": 2}], "productsFromPack": [], "wealth": [],
        "kingdomMembers": [{"userNo": 9, "type": 3}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(user.gold(), 2u);
}

// The daily reward updates the members it names and keeps the others.
TEST_F(KingdomEndpointsTest, TheDailyRewardUpdatesTheNamedMembersAndKeepsTheRest) {
    int calls = 0;
    kingdomBattles.RequestKingdomBattleDailyReward(500, [&](const auto&, const auto&) { ++calls; });
    // All the lists this handler needs are present, though some are empty. The one member entry
    // updates member 9 and must not drop user 77, who is not named.
    Answer(R"({"products": [], "productsFromPack": [], "wealth": [{"tableNo": 1, "quantity": 40}], "items": [],
        "kingdomMembers": [{"userNo": 9, "type": 3, "dailyKingdomBattleCount": 2}]})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(user.gold(), 40u);
    // The order depends on scores, which are not the point here, so the check compares the members
    // without it.
    EXPECT_THAT(kingdom()->kingdomMembersUserNoList(), testing::UnorderedElementsAre(9u, 77u)) << "update mode keeps member 77";
}

// Replies of the wrong shape end in the decoding error or are read as nothing: none of them crashes.
TEST_F(KingdomEndpointsTest, MisshapenBattleRepliesNeverCrash) {
    // The shapes mix texts for numbers, objects for lists, nulls inside lists and an array at the
    // top. They are not tied to one request, so most of them are strange to a handler in more than
    // one way.
    const std::vector<std::string> replies = {
        R"({"tableNo": "x", "rewards": {"tableNo": 1}})",
        R"({"rewards": [7, null]})",
        R"({"rewards": [], "kingdomWealth": 5, "kingdomExp": "many", "kingdomRankingRewardRecords": "none"})",
        R"([1, 2])",
        R"({"kingdomSchedules": {"type": 1}, "kingdomRankings": 3, "kingdomMemberRankingRewardRecords": [null, 4]})",
        R"({"products": [null, 5], "productsFromPack": "no", "wealth": [{"tableNo": "a"}]})",
        R"({"products": [], "productsFromPack": [], "wealth": [], "kingdomMembers": {"userNo": 9}})",
    };
    // Each reply goes to all four battle requests, 28 answers in all, with null callbacks
    // throughout. Every request is answered before the next one is sent, since Answer takes the
    // oldest.
    for (const std::string& reply : replies) {
        kingdomBattles.RequestKingdomRankingReward(500, krov::KingdomBattleScheduleType::Round, nullptr);
        Answer(reply);
        kingdomBattles.RequestKingdomSchedule(nullptr);
        Answer(reply);
        kingdomBattles.RequestKingdomRankingPlayerReward(krov::KingdomBattleScheduleType::Round, nullptr);
        Answer(reply);
        kingdomBattles.RequestKingdomBattleDailyReward(500, nullptr);
        Answer(reply);
    }
    // Getting here at all is the main result; the check adds that no reply made the pool lose the
    // kingdom.
    EXPECT_NE(kingdom(), nullptr);
}

TEST_F(KingdomEndpointsTest, UserInfoRefreshesThePooledKingdomInPlaceAndFillsTheBattleLists) {
    const auto held = kingdom();
    std::string refreshed = Kingdom(500, true);
    // Swaps the first "old" in the text, which is the description, so that a refreshed record
    // differs visibly from the pooled one.
    refreshed.replace(refreshed.find("old"), 3, "new");
    bool banished = true;
    users.RequestUserInfo([&](bool b) { banished = b; });
    // The user info reply carries the kingdom and the battle lists together, and both go to the
    // same pool that the kingdom requests use.
    Answer(R"({"kingdom": )" + refreshed + R"(, "kingdomSchedules": [{"type": 1, "no": 1}]})");
    EXPECT_FALSE(banished);
    EXPECT_EQ(kingdom(), held) << "the pooled record is refreshed, not replaced";
    EXPECT_EQ(held->kingdomDescription(), "new");
    EXPECT_EQ(pool().kingdomScheduleDataDictionary().Find(krov::KingdomBattleScheduleType::Round)->size(), 1u);

    users.RequestUserInfo([&](bool b) { banished = b; });
    // The flag is false from the reply before, so true has to come from this one. The missing
    // kingdom also takes the record out of the pool.
    Answer("{}");
    EXPECT_TRUE(banished) << "no kingdom in the reply: the user has left it";
    EXPECT_EQ(kingdom(), nullptr);
}

}  // namespace
