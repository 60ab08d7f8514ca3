/*
 * Checks how a kingdom record is filled from server replies and how later replies, grants and
 * edits change it. A kingdom object is decoded into a new record or into an existing one of the
 * same number, and its arrays go through setters that update held entries by key; a whole
 * collection, or the member list of a full object, replaces what was held. Members and applicants
 * are user records shared through a pool, so a change made through the kingdom shows wherever that
 * user is held. Odd input is expected to be logged and skipped. The last tests cover the member's
 * private state: likes and donations.
 */
#include <gmock/gmock.h>

#include <functional>

#include "RecordedKingdomChannels.h"
#include "engine/Log.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/DeckRecords.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/records/kingdom/KingdomMarkData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/core/LocationTables.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::HTTPResponse;
using krov::KingdomData;
using testing::ElementsAre;

// Holds the table sheets that the lookups need: country names, card special rows and card
// rarities. A test that reads another table needs its sheet added to this list.
class KingdomDataTest : public testsupport::IndexedTableFixture {
protected:
    KingdomDataTest() {
        for (const char* sheet : {"tabledata/520_KingdomFilter", "tabledata/1001_UIString",
                                  "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG", "tabledata/51_Card",
                                  "tabledata/52_CardExp", "tabledata/53_CardUpgradeCost", "tabledata/58_CardSpecial",
                                  "tabledata/301_LadderTier", "tabledata/902_InitTable", "tabledata/1002_CounntyCodeString"})
            CopyRepositorySheet(sheet);
    }
    // Without an existing record a new one is built. With one, the object is merged into it when
    // the kingdom numbers match, and the tests then go on using the pointer they already have.
    static std::shared_ptr<KingdomData> Decode(const std::string& text, std::shared_ptr<KingdomData> existing = nullptr) {
        return KingdomData::ConvertToData(HTTPResponse::Parse(text), std::move(existing));
    }
    // Records log output for the whole test. gtest builds a new fixture for each test, so messages
    // do not carry over from one test to the next.
    engine::LogCapture log;
};

TEST_F(KingdomDataTest, TheBestScoresRefreshTimesAndCountryNameAreReadWithTheKingdom) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "maxRoundScore": 40, "maxSeasonScore": 90, "location": 1,
        "nextDonationRefreshTime": "100", "nextDailyBattleCountRefreshTime": "200", "nextWeeklyBattleCountRefreshTime": "300"})");
    EXPECT_EQ(kingdom->kingdomMaxRoundScore(), 40);
    EXPECT_EQ(kingdom->kingdomMaxSeasonScore(), 90);
    EXPECT_EQ(kingdom->kingdomLocationIndex(), 1);
    EXPECT_EQ(kingdom->kingdomLocation(), krov::TableCounntyCodeString::GetData(1)->locationStringText());
    EXPECT_FALSE(kingdom->kingdomLocation().empty());
    EXPECT_EQ(kingdom->kingdomNextDonationRefreshTime(), "100");
    EXPECT_EQ(kingdom->kingdomNextDailyBattleCountRefreshTime(), "200");
    EXPECT_EQ(kingdom->kingdomNextDailyWeeklyBattleCountRefreshTime(), "300");
    // The index is stored even when no row matches; the name then becomes empty instead of keeping
    // that of row 1.
    kingdom->SetKingdomLocation(999);
    EXPECT_EQ(kingdom->kingdomLocation(), "") << "a row the table lacks has no name";

    // Many neighbouring arguments share a type, so a swapped pair would still compile. The values
    // checked pin down the first argument, the thirteenth (best season score 9), the seventeenth
    // (location 1) and the last.
    const KingdomData built(2, "id", "5", "North", "hi", 3, 4, 5, 0, 6, 7, 8, 9, 0, 0, 0, 1, "10", "20", "30");
    EXPECT_EQ(built.kingdomNo(), 2u);
    EXPECT_EQ(built.kingdomMaxSeasonScore(), 9);
    EXPECT_EQ(built.kingdomLocation(), krov::TableCounntyCodeString::GetData(1)->locationStringText());
    EXPECT_EQ(built.kingdomNextDailyWeeklyBattleCountRefreshTime(), "30");
}

TEST_F(KingdomDataTest, SpecialsAreFiledByOriginAndAGainMapKeepsTheFirstOfEachOrigin) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "cards": [{"tableNo": 101, "level": 1}]})");
    // The return value is the origin row under which the special was filed: 116 gives 101, a null
    // special gives 0. The special is marked as used, but this call does not touch the card's
    // look.
    EXPECT_EQ(kingdom->AddSpecialData(std::make_shared<krov::KingdomSpecialData>(116, true)), 101);
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->tableNo(), 101) << "filing alone restyles nothing";
    EXPECT_EQ(kingdom->AddSpecialData(nullptr), 0);
    EXPECT_EQ(kingdom->AddSpecialData(std::make_shared<krov::KingdomSpecialData>(102, false)), 102)
        << "a number no special lists is its own origin, as the card special index gives it";
    krov::OrderedMap<int, int> gained;
    // Both entries have origin 101, so the gain map ends with the single pair 101 to 115, the
    // first of them. Special 116 was filed above and is not filed again, which leaves two specials
    // under 101. The setter also applies the look of the used one.
    kingdom->SetKingdomSpecialDataListDictionaryWithCardData(
        HTTPResponse::Parse(R"([{"cardTableNo": 115, "used": true}, {"cardTableNo": 116}])"), &gained);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(*gained.Find(101), 115);
    EXPECT_EQ(kingdom->GetKingdomCardData(101)->tableNo(), 115) << "the special in use restyles its card";
    EXPECT_EQ(kingdom->GetSpecialDataList(101)->size(), 2u);
}

// Both keys must fit. 117 is not held under 101, and 115 is held but not under 102, so both
// lookups give null.
TEST_F(KingdomDataTest, ASpecialIsFoundByItsOriginCardAndItsOwnCardNumber) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "cards": [{"tableNo": 101, "level": 1}],
        "costumes": [{"cardTableNo": 116}, {"cardTableNo": 115}]})");
    ASSERT_NE(kingdom->GetSpecialData(101, 115), nullptr);
    EXPECT_EQ(kingdom->GetSpecialData(101, 115)->cardTableNo(), 115);
    EXPECT_EQ(kingdom->GetSpecialData(101, 117), nullptr);
    EXPECT_EQ(kingdom->GetSpecialData(102, 115), nullptr);
}

TEST_F(KingdomDataTest, MembersRankByScoreThenTypeThenNumber) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "members": [
        {"userNo": 30, "type": 6, "totalScore": 5}, {"userNo": 20, "type": 2, "totalScore": 9},
        {"userNo": 12, "type": 3, "totalScore": 5}, {"userNo": 11, "type": 3, "totalScore": 5}]})");
    // User 20 leads with score 9. The other three tie at 5: type 6 puts user 30 ahead of the two
    // of type 3, and those are ordered by ascending user number, 11 before 12. Ranks count from 1,
    // so user 11 is third.
    EXPECT_THAT(kingdom->kingdomMembersUserNoList(), ElementsAre(20u, 30u, 11u, 12u));
    EXPECT_EQ(krov::KingdomMembership(kingdom.get(), 11)->kingdomMemberKingdomScoreRank(), 3);
}

TEST_F(KingdomDataTest, MembersArePooledUsersAndAPooledOneKeepsItsWinCardRecord) {
    auto known = std::make_shared<krov::UserData>(4, "Old", "", 2, 0, krov::LadderTier{}, 0, krov::UserData::kNoMaxTier, 0);
    // Level 7 differs from the winCardLevel of 1 in the reply, which makes it visible whether the
    // record was kept or overwritten.
    known->SetWinCardUserDataLink(std::make_shared<krov::WinCardUserData>(7, 70, 0, 0));
    // The user has to be in the pool before the kingdom is decoded, as the decoding looks members
    // up there and reuses the object it finds.
    krov::UserDataPoolManager::instance().AddUserData(known);
    auto kingdom = Decode(R"({"kingdomNo": 1, "members": [{"userNo": 4, "level": 9, "type": 2, "winCardLevel": 1},
        {"userNo": 5, "nick": "New", "type": 3, "winCardLevel": 2, "winCardPoint": 20}]})");
    // User 4 is the same object as before, with its level refreshed to 9 and a membership record
    // attached. Its win-card record stays at level 7, while user 5, who was not pooled, gets a new
    // one from the reply.
    EXPECT_EQ(kingdom->GetKingdomUserData(4), known);
    EXPECT_EQ(known->level(), 9);
    EXPECT_EQ(known->winCardUserData()->lv(), 7);
    ASSERT_NE(known->kingdomUserData(), nullptr);
    auto added = krov::UserDataPoolManager::instance().GetUserData(5);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->nickName(), "New");
    EXPECT_EQ(added->winCardUserData()->exp(), 20);
    EXPECT_EQ(added->kingdomUserData()->memberType(), krov::KingdomMemberType::EliteKnight);

    // Removal reaches past the kingdom: the shared pool drops the user as well, so a later lookup
    // by number finds nobody.
    kingdom->RemoveKingdomMember(5);
    EXPECT_EQ(krov::UserDataPoolManager::instance().GetUserData(5), nullptr) << "an expelled member leaves the pool";
    EXPECT_THAT(kingdom->kingdomMembersUserNoList(), ElementsAre(4u));
}

TEST_F(KingdomDataTest, TheSignedInUsersMemberEntryJoinsTheKingdomChannels) {
    const auto channels = testsupport::RecordedKingdomChannels::Install();
    // The signed-in number must be set before decoding, since the join happens while the member
    // entries are read.
    krov::StorageUser::instance().SetUserNo(77);
    auto kingdom = Decode(R"({"kingdomNo": 500, "members": [{"userNo": 77}, {"userNo": 9}]})");
    // One join is recorded, with the kingdom's number 500; the entry of user 9 adds none.
    EXPECT_EQ(channels->joined, std::vector<uint64_t>{500});
    Decode(R"({"kingdomNo": 500, "members": [{"userNo": 9}], "waitMembers": [{"userNo": 10}]})", kingdom);
    EXPECT_EQ(channels->joined, std::vector<uint64_t>{500}) << "other players' entries join nothing";
}

TEST_F(KingdomDataTest, AMemberMergeKeepsOthersWhileAFullListReplacesThem) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "members": [{"userNo": 1, "totalScore": 1}, {"userNo": 2, "totalScore": 2}]})");
    // The true asks for a merge: user 1 is updated to score 7, user 3 is added with score 0 and
    // user 2 stays although it is not listed. The ranking is redone afterwards, giving 7, 2, 0.
    kingdom->SetKingdomMembersDataList(HTTPResponse::Parse(R"([{"userNo": 1, "totalScore": 7}, {"userNo": 3}])"), true);
    EXPECT_THAT(kingdom->kingdomMembersUserNoList(), ElementsAre(1u, 2u, 3u));
    EXPECT_EQ(krov::KingdomMembership(kingdom.get(), 1)->kingdomBattleTotalScore(), 7);
    // A member list inside a kingdom object is complete, so users 1 and 3 are dropped and can no
    // longer be looked up through the kingdom.
    Decode(R"({"kingdomNo": 1, "members": [{"userNo": 2}]})", kingdom);
    EXPECT_THAT(kingdom->kingdomMembersUserNoList(), ElementsAre(2u));
    EXPECT_EQ(kingdom->GetKingdomUserData(1), nullptr);
}

TEST_F(KingdomDataTest, ARankIsThePlaceInTheListEvenBelowAMemberWithoutAMembershipRecord) {
    auto kingdom = Decode(R"({"kingdomNo": 1})");
    // This user never gets a membership record, so there is nowhere to store its rank, but it
    // still takes a place in the list.
    auto bare = std::make_shared<krov::UserData>(1, "Bare", "", 2, 0, krov::LadderTier{}, 0, krov::UserData::kNoMaxTier, 0);
    auto member = std::make_shared<krov::UserData>(2, "Member", "", 2, 0, krov::LadderTier{}, 0, krov::UserData::kNoMaxTier, 0);
    // All figures are zero, the same as the missing record counts for, so that the user number
    // alone decides the order.
    member->SetKingdomUserDataLink(std::make_shared<krov::KingdomUserData>(krov::KingdomMemberType::NONE, 0, 0, 0, 0, "",
                                                                           0, 0, 0, krov::LadderTier{}, 0));
    kingdom->SetKingdomMembersDataListWithRank({member, bare});
    EXPECT_THAT(kingdom->kingdomMembersUserNoList(), ElementsAre(1u, 2u)) << "equal figures rank by number";
    // Counting just the members that have a record would give 1 here and disagree with the list.
    EXPECT_EQ(member->kingdomUserData()->kingdomMemberKingdomScoreRank(), 2);
}

TEST_F(KingdomDataTest, LevelAndExpComeFromAReplyAndNoReplyKeepsThem) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "level": 3, "exp": 40})");
    // A default-built response carries no data. It must not be read as level 0, or a failed
    // request would reset the kingdom.
    kingdom->SetKingdomLevel(HTTPResponse());
    kingdom->SetKingdomExp(HTTPResponse());
    EXPECT_EQ(kingdom->kingdomLevel(), 3);
    EXPECT_EQ(kingdom->kingdomExp(), 40);
    // The reply names its values kingdomLevel and kingdomExp, whereas the kingdom object above
    // uses level and exp.
    const auto reply = HTTPResponse::Parse(R"({"kingdomLevel": 4, "kingdomExp": 7})");
    kingdom->SetKingdomLevel(reply);
    kingdom->SetKingdomExp(reply);
    EXPECT_EQ(kingdom->kingdomLevel(), 4);
    EXPECT_EQ(kingdom->kingdomExp(), 7);
}

TEST_F(KingdomDataTest, AnotherKingdomsObjectYieldsANewRecordAndFreshnessLastsThirtySeconds) {
    auto first = Decode(R"({"kingdomNo": 1, "name": "A"})");
    // The existing record is passed in, but its number is 1 and the object's is 2. Merging would
    // turn kingdom 1 into kingdom 2 for whoever holds the pointer, so a new record is returned and
    // the first keeps its name.
    auto second = Decode(R"({"kingdomNo": 2, "name": "B"})", first);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->kingdomName(), "A");
    EXPECT_TRUE(first->IsDataAvailable());
    // The limit is exclusive: one millisecond before the span the data still counts as fresh, at
    // exactly the span it does not.
    wallClock().AdvanceMs(KingdomData::DATA_AVAILABLE_MILLIESECOND - 1);
    EXPECT_TRUE(first->IsDataAvailable());
    wallClock().AdvanceMs(1);
    EXPECT_FALSE(first->IsDataAvailable());
}

TEST_F(KingdomDataTest, AProductOfATypeTheKingdomDoesNotHoldEndsTheGrants) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "wealth": [{"tableNo": 8, "quantity": 10}]})");
    using krov::DirectionType;
    // The grants run in order and stop at the first type the kingdom cannot hold. The 5 points
    // before the gold are applied and stay, 10 + 5 = 15, and the card after it is not reached. The
    // order of the list therefore decides what is granted.
    kingdom->SetProductDataList({{0, krov::WealthType::KingdomPoint, DirectionType::NONE, 0, 5},
                                 {0, krov::WealthType::Gold, DirectionType::NONE, 0, 3},
                                 {0, krov::WealthType::KingdomCard, DirectionType::NONE, 101, 1}});
    EXPECT_EQ(kingdom->GetKingdomWealthQuantity(krov::WealthType::KingdomPoint), 15u);
    EXPECT_EQ(kingdom->GetKingdomCardData(101), nullptr) << "the grants after the player's gold are not applied";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KingdomData] SetProductDataList, No process. Type= Gold"));
}

// Fault: the stock is unsigned, so adding a spending larger than it would
// wrap round to a huge stock; it stops at none.
TEST_F(KingdomDataTest, KingdomPointsAddTheSignedDeltaAndStopAtNone) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "wealth": [{"tableNo": 8, "quantity": 10}]})");
    using krov::DirectionType;
    // The quantity is a signed change: 10 - 4 leaves 6, and 6 - 15 would be below zero, so it ends
    // at 0.
    kingdom->SetProductDataList({{0, krov::WealthType::KingdomPoint, DirectionType::NONE, 0, -4}});
    EXPECT_EQ(kingdom->GetKingdomWealthQuantity(krov::WealthType::KingdomPoint), 6u);
    kingdom->SetProductDataList({{0, krov::WealthType::KingdomPoint, DirectionType::NONE, 0, -15}});
    EXPECT_EQ(kingdom->GetKingdomWealthQuantity(krov::WealthType::KingdomPoint), 0u);
}

TEST_F(KingdomDataTest, WaitingApplicantsOnlyGrowByTheOnesNotYetWaiting) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "waitMembers": [{"userNo": 5, "level": 3}, {"userNo": 6}]})");
    // The accessor gives the live dictionary, so this removes user 6 from the kingdom itself. The
    // next reply does not list user 6, who therefore stays out.
    kingdom->kingdomWaitApproveUserDictionary().Remove(6);
    Decode(R"({"kingdomNo": 1, "waitMembers": [{"userNo": 5, "level": 9}, {"userNo": 7}]})", kingdom);
    auto& waiting = kingdom->kingdomWaitApproveUserDictionary();
    ASSERT_EQ(waiting.size(), 2u);
    // The pointer check shows that the kingdom and the pool share one object; the refreshed level
    // 9 is seen through both.
    EXPECT_EQ(*waiting.Find(5), krov::UserDataPoolManager::instance().GetUserData(5))
        << "an applicant already waiting keeps his pooled record, refreshed in place";
    EXPECT_EQ((*waiting.Find(5))->level(), 9);
    EXPECT_NE(waiting.Find(7), nullptr);
}

TEST_F(KingdomDataTest, TheEmblemInUseNeedsAllFiveLayers) {
    // Types 1 to 4 each have a part in use and type 5 has none, so no emblem is given, not even a
    // partial one. Pattern part 4 is held but unused and does not compete with part 3.
    auto kingdom = Decode(R"({"kingdomNo": 1, "marks": [{"type": 1, "tableNo": 3, "used": true},
        {"type": 1, "tableNo": 4, "used": false}, {"type": 2, "tableNo": 5, "used": true},
        {"type": 3, "tableNo": 6, "used": true}, {"type": 4, "tableNo": 7, "used": true}]})");
    EXPECT_EQ(kingdom->GetKingdomCurrentMarkTableNoDictionary(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kingdomMarkIndexDictionary not contain all logoType data."));
    // The array setter merges, so the single entry completes the set without repeating the other
    // four. Sending the same part again as unused takes the layer away and the emblem is null once
    // more.
    kingdom->SetKingdomMarkDataList(HTTPResponse::Parse(R"([{"type": 5, "tableNo": 8, "used": true}])"));
    auto emblem = kingdom->GetKingdomCurrentMarkTableNoDictionary();
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(*emblem->Find(krov::LogoType::Pattern), 3);
    EXPECT_EQ(*emblem->Find(krov::LogoType::Border), 8);
    kingdom->SetKingdomMarkDataList(HTTPResponse::Parse(R"([{"type": 5, "tableNo": 8, "used": false}])"));
    EXPECT_EQ(kingdom->GetKingdomCurrentMarkTableNoDictionary(), nullptr) << "a held part takes its new use";
}

TEST_F(KingdomDataTest, AMarkPartTakesOnlyTheUseOfTheSamePart) {
    krov::KingdomMarkData held(krov::LogoType::Symbol, 4, false);
    // The part numbers differ, 4 and 5, so the update is refused and the used flag stays false.
    // The same type and number a few lines below is accepted.
    held.UpdateData(krov::KingdomMarkData(krov::LogoType::Symbol, 5, true));
    EXPECT_FALSE(held.used());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[KingdomMarkData] UpdateData, _tableNo is not equal."));
    held.UpdateData(krov::KingdomMarkData(krov::LogoType::Symbol, 4, true));
    EXPECT_TRUE(held.used());
}

// Odd input is logged at its level and skipped, leaving the kingdom as the
// case says: each case runs on a kingdom of its own.
TEST_F(KingdomDataTest, OddInputIsLoggedAndSkipped) {
    struct Case {
        engine::LogLevel level;
        const char* logged;
        // Does two jobs: it feeds the odd input to the kingdom and then returns whether the
        // kingdom is as it should be. It has to run before the log is checked.
        std::function<bool(KingdomData&)> leavesKingdomRight;
    };
    const Case cases[] = {
        {engine::LogLevel::Error, "[KingdomData] AddKingdomCardData, tempKingdomCardData is null.",
         [](KingdomData& kingdom) {
             // A plain CardData is not a KingdomCardData, so the conversion inside gives null and
             // nothing is added.
             kingdom.AddKingdomCardData(std::make_shared<krov::CardData>(102, 102, 1, 1, 0, 0, 0, 0));
             return kingdom.GetKingdomCardData(102) == nullptr;
         }},
        {engine::LogLevel::Info, "[KingdomData] AddKingdomCardData, Already contain card. Update data.",
         [](KingdomData& kingdom) {
             // The held pointer is compared afterwards: a known card is updated in place and not
             // exchanged, so others holding it see the new level, quantity and likes.
             const auto held = kingdom.GetKingdomCardData(101);
             kingdom.AddKingdomCardData(std::make_shared<krov::KingdomCardData>(101, 3, 5, 2));
             return kingdom.GetKingdomCardData(101) == held && held->level() == 3 && held->quantity() == 5 &&
                    held->like() == 2;
         }},
        {engine::LogLevel::Error, "[KingdomCardData] UpdateData, tableNo is not equal.",
         [](KingdomData& kingdom) {
             const auto held = kingdom.GetKingdomCardData(101);
             // Refused as a whole: the level, quantity and likes stay at the decoded 1, 2 and 0.
             held->UpdateData(krov::KingdomCardData(102, 3, 5, 2));
             return held->level() == 1 && held->quantity() == 2 && held->like() == 0;
         }},
        {engine::LogLevel::Error, "[KingdomDataClass] SetKingdomMembersDataListWithRank, UserData is null.",
         [](KingdomData& kingdom) {
             // The kingdom still lists user 2 by number, but the pool no longer knows it. Ranking
             // without a list reads the members from the pool again and drops the number that
             // finds no user.
             krov::UserDataPoolManager::instance().RemoveUserData(2);
             kingdom.SetKingdomMembersDataListWithRank();
             return kingdom.kingdomMembersUserNoList() == std::vector<uint64_t>{1};
         }},
        {engine::LogLevel::Error,
         "[KingdomData] GetKingdomCurrentMarkIndexDictionary, kingdomMarkIndexDictionary already contain logoType. "
         "logoType= Pattern tableNo= 4",
         [](KingdomData& kingdom) {
             // Parts 3 and 4 are both in use for the pattern layer. The first one listed wins and
             // the emblem is still complete.
             const auto emblem = kingdom.GetKingdomCurrentMarkTableNoDictionary();
             return emblem && *emblem->Find(krov::LogoType::Pattern) == 3;
         }},
    };
    for (const Case& c : cases) {
        auto kingdom = Decode(R"({"kingdomNo": 1, "cards": [{"tableNo": 101, "level": 1, "quantity": 2}],
            "members": [{"userNo": 1, "totalScore": 2}, {"userNo": 2, "totalScore": 1}],
            "marks": [{"type": 1, "tableNo": 3, "used": true}, {"type": 1, "tableNo": 4, "used": true},
                      {"type": 2, "tableNo": 5, "used": true}, {"type": 3, "tableNo": 6, "used": true},
                      {"type": 4, "tableNo": 7, "used": true}, {"type": 5, "tableNo": 8, "used": true}]})");
        // Decoding may log on its own, so the capture is emptied to make sure that the message
        // found below comes from the odd input.
        log.Clear();
        EXPECT_TRUE(c.leavesKingdomRight(*kingdom)) << c.logged;
        EXPECT_TRUE(log.Contains(c.level, c.logged)) << c.logged;
    }
}

TEST_F(KingdomDataTest, DeckEntriesChangeOnlyTheirSlotsOfAKnownDeck) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "decks": [{"deckIdx": 1, "cardIdx": 4, "cardTableNo": 104},
        {"deckIdx": 1, "cardIdx": 2, "cardTableNo": 102}, {"deckIdx": 1, "cardIdx": 1, "cardTableNo": 101},
        {"deckIdx": 1, "cardIdx": 3, "cardTableNo": 103}]})");
    // The entries arrive in the order 4, 2, 1, 3 and are placed by cardIdx, not by arrival.
    EXPECT_THAT((*kingdom->kingdomDeckDataDictionary().Find(1))->cardUnitNoList(), ElementsAre(101, 102, 103, 104));
    // Deck 1 is known, so just its slots 2 and 4 change. Deck 2 is new: its entries are sorted by
    // cardIdx and packed without gaps, so the card given for index 4 ends up second of two.
    kingdom->SetKingdomDeckDataDictionary(HTTPResponse::Parse(
        R"([{"deckIdx": 1, "cardIdx": 2, "cardTableNo": 112}, {"deckIdx": 1, "cardIdx": 4, "cardTableNo": 114},
            {"deckIdx": 2, "cardIdx": 4, "cardTableNo": 114}, {"deckIdx": 2, "cardIdx": 2, "cardTableNo": 112}])"));
    EXPECT_THAT((*kingdom->kingdomDeckDataDictionary().Find(1))->cardUnitNoList(), ElementsAre(101, 112, 103, 114));
    EXPECT_THAT((*kingdom->kingdomDeckDataDictionary().Find(2))->cardUnitNoList(), ElementsAre(112, 114));
}

TEST_F(KingdomDataTest, ADeckEntryBeforeTheFirstSlotIsLoggedAsItsOwnSlotAndChangesNothing) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "decks": [{"deckIdx": 1, "cardIdx": 1, "cardTableNo": 101}]})");
    // cardIdx counts from 1 and the slot is one less. The smallest 32-bit value is used because
    // subtracting 1 from it needs a wider type: the log must show -2147483649 and not a number
    // wrapped round to the positive end.
    kingdom->SetKingdomDeckDataDictionary(
        HTTPResponse::Parse(R"([{"deckIdx": 1, "cardIdx": -2147483648, "cardTableNo": 112}])"));
    EXPECT_THAT((*kingdom->kingdomDeckDataDictionary().Find(1))->cardUnitNoList(), ElementsAre(101));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no such slot. slotIdx= \t additionalData= -2147483649"));
}

// Unlike the array setters, which merge, a whole collection replaces what the kingdom held.
TEST_F(KingdomDataTest, AWholeCollectionReplacesTheHeldOneInsteadOfMergingIntoIt) {
    auto kingdom = Decode(R"({"kingdomNo": 1, "cards": [{"tableNo": 101, "level": 1}],
        "decks": [{"deckIdx": 1, "cardIdx": 1, "cardTableNo": 101}], "nonUnits": [{"type": 2, "level": 2}],
        "marks": [{"type": 1, "tableNo": 3, "used": true}], "wealth": [{"tableNo": 8, "quantity": 40}]})");

    krov::OrderedMap<int, std::shared_ptr<krov::KingdomCardData>> cards;
    cards.Add(102, std::make_shared<krov::KingdomCardData>(102, 2, 1, 0));
    kingdom->SetKingdomCardDataDictionary(std::move(cards));
    krov::OrderedMap<int, std::shared_ptr<krov::KingdomDeckData>> decks;
    decks.Add(2, std::make_shared<krov::KingdomDeckData>(2, std::vector<uint64_t>{102}));
    kingdom->SetKingdomDeckDataDictionary(std::move(decks));
    // An empty collection is a valid replacement and clears the held one; it does not mean that
    // there is nothing to change.
    kingdom->SetKingdomNonUnitCardDataDictionary(krov::OrderedMap<krov::UnitSummonType, std::shared_ptr<krov::KingdomNonUnitCardData>>{});
    kingdom->SetKingdomMarkDataList(krov::OrderedMap<krov::LogoType, std::vector<std::shared_ptr<krov::KingdomMarkData>>>{});
    krov::OrderedMap<krov::WealthType, uint64_t> wealth;
    wealth.Add(krov::WealthType::KingdomCard, 5);
    kingdom->SetKingdomWealthDictionary(std::move(wealth));

    EXPECT_EQ(kingdom->GetKingdomCardData(101), nullptr);
    EXPECT_EQ(kingdom->GetKingdomCardData(102)->level(), 2);
    EXPECT_FALSE(kingdom->kingdomDeckDataDictionary().Contains(1));
    EXPECT_TRUE(kingdom->kingdomDeckDataDictionary().Contains(2));
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(krov::UnitSummonType::Camp), nullptr);
    EXPECT_FALSE(kingdom->HasMark(krov::LogoType::Pattern, 3));
    // The 40 points were in the replaced map. A type that is not held reads as 0, so the caller
    // need not check for it first.
    EXPECT_EQ(kingdom->GetKingdomWealthQuantity(krov::WealthType::KingdomPoint), 0u);
    EXPECT_EQ(kingdom->GetKingdomWealthQuantity(krov::WealthType::KingdomCard), 5u);
}

TEST_F(KingdomDataTest, RepeatedEntriesUpdateTheRecordsHeldAndMissingKeysReadAsNone) {
    // The two lists number their types differently: Camp is type 2 among the non-unit cards but
    // type 1 among the costumes, and Guardian is 3 and 2. The repeated type 2 card ends at level
    // 3, and the one without a level reads as 0.
    auto kingdom = krov::KingdomData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1,
        "nonUnits": [{"type": 2, "level": 2}, {"type": 3}, {"type": 2, "level": 3}],
        "nonUnitCostume": [{"type": 1, "tableNo": 4}, {"type": 1, "tableNo": 4, "used": true}, {"type": 2, "tableNo": 4}]})"),
                                                    nullptr);
    EXPECT_EQ(kingdom->kingdomNonUnitCardDataDicationary().size(), 2u);
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(krov::UnitSummonType::Camp)->unitLevel(), 3);
    EXPECT_EQ(kingdom->GetKingdomNonUnitCardData(krov::UnitSummonType::Guardian)->unitLevel(), 0);
    const auto& castleSkins = *kingdom->kingdomNonUnitCostumeDataList().Find(krov::KingdomSkinType::Camp);
    // The repeat of type 1, part 4 updates the held costume to used instead of adding a second.
    // The same part number under type 2 is a separate costume and stays unused.
    ASSERT_EQ(castleSkins.size(), 1u);
    EXPECT_TRUE(castleSkins[0]->used());
    EXPECT_FALSE((*kingdom->kingdomNonUnitCostumeDataList().Find(krov::KingdomSkinType::Guardian))[0]->used());
}

TEST_F(KingdomDataTest, APrivateStateIsReadFromAMemberEntryWithEmptyListsAndNoneFromNoEntry) {
    // A null entry gives no record, while an empty object, further down, gives one filled with
    // defaults. Callers have to tell the two apart.
    EXPECT_EQ(krov::KingdomPrivateUserData::ConvertToData(HTTPResponse::Parse("null")), nullptr);
    const auto state = krov::KingdomPrivateUserData::ConvertToData(HTTPResponse::Parse(
        R"({"leftLikeCount": 2, "lastDonationRequestTime": "1700", "lastDailyRewardTableNo": 5, "withdrawTime": "1600"})"));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->kingdomLikeLeftCount(), 2);
    EXPECT_EQ(state->kingdomLastDonationRequestTime(), "1700");
    EXPECT_EQ(state->kingdomLastDailyRewardTableNo(), 5);
    EXPECT_EQ(state->kingdomWithdrawTime(), "1600");
    // The entry fills just the plain values; likes and donation limits arrive through setters of
    // their own, as the tests below show.
    EXPECT_TRUE(state->donationLimits().empty() && state->donationTotalLimits().empty() && state->cardLikes().empty());
    EXPECT_EQ(krov::KingdomPrivateUserData::ConvertToData(HTTPResponse::Parse("{}"))->kingdomWithdrawTime(), "")
        << "a missing key reads as the default";
}

TEST_F(KingdomDataTest, LikesMergedTwiceKeepOneEntryPerCardWithTheLaterValues) {
    krov::KingdomPrivateUserData state(0, "", 0, "");
    const auto likes = HTTPResponse::Parse(R"([{"userNo": 7, "tableNo": 101, "liked": true}, {"userNo": 7, "tableNo": 102}])");
    state.SetCardLikeData(likes);
    // Likes are keyed by card row alone. The second entry for 101 therefore meets the first
    // although its user number differs: the liked flag becomes false and the user number stays 7.
    state.SetCardLikeData(HTTPResponse::Parse(R"([{"userNo": 9, "tableNo": 101, "liked": false}])"));
    ASSERT_EQ(state.cardLikes().size(), 2u);
    EXPECT_FALSE(state.IsUserLikeCard(101));
    EXPECT_EQ((*state.cardLikes().Find(101))->userNo(), 7u) << "an update keeps the member";
    // A card without an entry counts as not liked, the same answer as for card 102, which is held
    // without a liked value.
    EXPECT_FALSE(state.IsUserLikeCard(555));
}

TEST_F(KingdomDataTest, DonatedCardsAreCountedByRarityLeavingOutCardsWithoutARow) {
    krov::KingdomPrivateUserData state(0, "", 0, "");
    // Card 101 counts with its later 4 and not with 2 + 4. With the 3 of card 102 that makes 7 for
    // Normal, and card 103 gives 1 for Rare. Card 99999 has no row and so no rarity, so its 7
    // appear nowhere.
    state.SetDonationLimitData(HTTPResponse::Parse(R"([{"cardTableNo": 101, "quantity": 2}, {"cardTableNo": 103, "quantity": 1},
        {"cardTableNo": 99999, "quantity": 7}, {"cardTableNo": 102, "quantity": 3}, {"cardTableNo": 101, "quantity": 4}])"));
    const auto counts = state.GetDonationCountDictionary();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(*counts.Find(krov::CardRarity::Normal), 7) << "the later entry of card 101 replaced the earlier";
    EXPECT_EQ(*counts.Find(krov::CardRarity::Rare), 1);
}

TEST_F(KingdomDataTest, DonationTotalsKeepOneRecordPerKindThatALaterOneUpdates) {
    krov::KingdomPrivateUserData state(0, "", 0, "");
    // Records are keyed by the raw type number, where 2 is Individual. The second entry of type 2
    // overwrites both figures, daily 1 to 3 and total 5 to 8; they are replaced, not summed.
    state.SetDonationTotalLimitData(HTTPResponse::Parse(R"([{"userNo": 7, "type": 2, "dailyQuantity": 1, "totalQuantity": 5},
        {"type": 1, "dailyQuantity": 4}, {"userNo": 7, "type": 2, "dailyQuantity": 3, "totalQuantity": 8}])"));
    EXPECT_EQ(state.donationTotalLimits().size(), 2u);
    EXPECT_EQ(state.GetDonationDailyTotalCount(krov::DonationType::Individual), 3);
    EXPECT_EQ(state.donationTotalLimits().Find(2)->totalQuantity(), 8);
    EXPECT_EQ(state.donationTotalLimits().Find(1)->totalQuantity(), 0) << "a missing key reads as 0";
    EXPECT_EQ(state.GetDonationDailyTotalCount(krov::DonationType::NONE), 0) << "no record of that kind";
}

}  // namespace
