/*
 * Feeds JSON replies to a user account and checks what the account, the log and the stored player
 * preferences hold afterwards. Most tests load a full sample sign-in reply through SetUserData,
 * often with one member swapped, then read the result back through the getters. Others hand
 * smaller pieces to the single-purpose setters, which merge into what is already stored. The
 * account and the log capture come from the fixture, so tests with several cases empty both
 * between cases. Expected numbers such as four cards or 100 gold belong to the sample reply and
 * recur across the tests, so a change to that sample reaches many of them.
 */
#include "engine/Log.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountFixture.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/WealthType.h"
#include "state/BuffDataManager.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/UserData.h"
#include "state/records/events/ConnectionRewardData.h"
#include "state/records/events/QuestData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/social/EmoticonData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/CardUpgradeTables.h"

using namespace krov;

namespace {

class StorageUserReaderTest : public testsupport::AccountFixture {};

// Reads back one sign-in reply across the whole account. The values come from three sources: the
// reply itself, defaults for members the reply leaves out, and game tables for things such as the
// first quest steps.
TEST_F(StorageUserReaderTest, SampleReplyFillsTheAccount) {
    FillSample();
    EXPECT_EQ(user.userNo(), 7001u);
    ASSERT_EQ(user.GetAllCardListEnumerator().size(), 4u);
    EXPECT_EQ(user.GetCardData(1004)->quantity(), 2);
    EXPECT_EQ(user.GetCardData(1001)->prevArenaTrophy(), 0);

    auto record = user.userData();
    // An ASSERT ends the test here, because the lines below dereference the record and would crash
    // on null instead of reporting a failure.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nickName(), "Tester");
    EXPECT_EQ(record->maxTier(), UserData::kNoMaxTier);
    ASSERT_NE(record->privateUserData(), nullptr);
    EXPECT_EQ(record->leagueUserData()->rank(), 7);
    EXPECT_EQ(record->trophyUserData()->maxWinningStreakCount(), 3);
    EXPECT_EQ(record->zorpGameUserData()->maxPoint(), 5);
    // The level falls back to 1 when its member is missing, while the experience beside it is
    // still read from the reply as 6. Each of the two has its own default.
    EXPECT_EQ(record->winCardUserData()->lv(), 1);  // "winCardLevel" absent
    EXPECT_EQ(record->winCardUserData()->exp(), 6);
    EXPECT_EQ(record->winCardUserData()->maxWinningStreakCount(), 4);
    EXPECT_EQ(record->kingdomBaseData()->kingdomNo(), 55u);
    EXPECT_EQ(user.GetUsingEmoticonTableNo(), 2);

    EXPECT_EQ(user.GetBoosterPackCount(), 2);
    EXPECT_FALSE(user.IsOpenAdsSlotByIdx(1));
    EXPECT_TRUE(user.IsOpenAdsSlotByIdx(2));
    EXPECT_EQ(user.GetAdsSlotBoosterPackCount(), 1);
    EXPECT_EQ(user.freeHugePackDictionary().size(), 1u);
    EXPECT_EQ(user.tileBoosterPackDictionary().size(), 1u);
    EXPECT_EQ(user.temporaryPackData()->tableNo(), 43);
    EXPECT_EQ(user.gold(), 100u);
    EXPECT_EQ(user.candy(), 25u);
    EXPECT_EQ(user.tilePoint(), 12);
    EXPECT_EQ(user.exp(), 340);
    EXPECT_EQ(user.season(), 3);
    EXPECT_EQ(user.MessageServerAddress(), "msg.example.test");
    EXPECT_EQ(user.MatchmakingServerAddress(), "match.example.test");

    EXPECT_NE(user.GetSpecialData(101, 115), nullptr);
    EXPECT_NE(user.GetCardSlotSpecialData(1001), nullptr);
    EXPECT_EQ(user.GetCardSlotSpecialData(1004), nullptr);
    // A slot entry is refused when either card it names is not among the account's cards: 9999
    // fails as the base card, 8888 as the equipped one. Both refusals are logged and the fill
    // carries on.
    EXPECT_TRUE(log.Contains("[StorageUser] SetUserData, CardSlot baseCardNo to CardData not found... baseCardNo : 9999"));
    EXPECT_TRUE(
        log.Contains("[StorageUser] SetUserData, CardSlot equipedCardNo to CardData not found... equipedCardNo : 8888"));
    // The two messages above make up the whole total of 2, so the usable slot entry of card 1001
    // was accepted without a report.
    EXPECT_EQ(log.Count("CardSlot"), 2);
    ASSERT_EQ(user.GetItemDataListEnumerator().size(), 1u);
    EXPECT_EQ(BuffDataManager::instance().buffDataList().size(), 1u);

    // The reply's quest keeps its values; the others stand at their first step.
    EXPECT_EQ(user.GetQuestData(2)->count(), 1);
    // The time is compared as a double. Whole numbers up to 2^53, about 9.007e15, are exact in
    // that type, so an equality check on 1798300000000 is sound.
    EXPECT_EQ(user.GetQuestData(2)->nextRefreshTime(), 1798300000000.0);
    // Quests 1 and 3 start at detail rows 1 and 5, so a first step is looked up for its quest and
    // is not simply row 1.
    EXPECT_EQ(user.GetQuestData(1)->detailTableNo(), 1);
    EXPECT_EQ(user.GetQuestData(3)->detailTableNo(), 5);
    EXPECT_FALSE(user.GetQuestData(3)->isComplete());

    EXPECT_TRUE(user.HasPlacementUniqueCardData(116));
    EXPECT_NE(user.GetCurrentPlacementDeckSlotDataByLineType(LineType::Top), nullptr);
    EXPECT_NE(user.GetCurrentPlacementDeckSlotDataByLineType(LineType::Middle), nullptr);
    EXPECT_EQ(user.GetCurrentPlacementDeckSlotDataByLineType(LineType::Bottom), nullptr);  // a camp on a side lane
    // An empty result list means no filter: the count adds up the battles of this mode whatever
    // their result.
    EXPECT_EQ(user.GetBattleResultCount(BattleModeType::Trophy, {}), 7);
    EXPECT_TRUE(user.isBindedFacebook());
    EXPECT_EQ(user.nickNameChangeCount(), 1);
    EXPECT_EQ(user.GetCardRewardWealthDictionary(1001)->Find(WealthType::Gold)[0], 30u);
    EXPECT_EQ(user.lastRewardPatchNoteNo(), 12);
    EXPECT_TRUE(user.isCouponUIActive());
    EXPECT_TRUE(user.hasTutorialSelectedRewardCard());
    EXPECT_TRUE(user.IsMainStoryCleared(1));
    EXPECT_TRUE(user.HasReceivableSubStoryClearReward());

    // The first fill marks nothing as new.
    EXPECT_TRUE(QVPlayerPrefs::GetList(QVConst::UserKey(QVConst::NEW_PLACEMENT_UNIT_LIST, 7001)).empty());
    EXPECT_TRUE(QVPlayerPrefs::GetList(QVConst::UserKey(QVConst::NEW_SPECIAL_LIST, 7001)).empty());
}

TEST_F(StorageUserReaderTest, OptionalMembersMayBeAbsentAndTempPacksMayBeEmpty) {
    auto reply = nlohmann::json::parse(SampleReplyText());
    // All of these members are dropped from one and the same reply, so the fill has to get through
    // without any of them. An exception from a missing member would fail the test at SetUserData.
    for (const char* member : {"uniqueCards", "lineDeckSlots", "battleResults", "bindedToFacebook", "nickChangeCount",
                               "cardWealth", "lastRewardPatchNoteNo", "couponActive", "selectedRewards", "mainStorys",
                               "subStorys", "kingdomName", "winCardPoint"})
        reply.erase(member);
    // With an empty array the temporary pack is a null pointer, not an empty pack, so readers have
    // to test it before use. The unchanged sample gives pack 43 here.
    reply["tempPacks"] = nlohmann::json::array();
    // This is the reverse of the sample: the level is present and the point value is gone. The
    // results are 5 and 0, where the sample gives 1 and 6.
    reply["winCardLevel"] = 5;
    user.SetUserData(HTTPResponse(reply));
    EXPECT_EQ(user.temporaryPackData(), nullptr);
    EXPECT_EQ(user.userData()->winCardUserData()->lv(), 5);
    EXPECT_EQ(user.userData()->winCardUserData()->exp(), 0);
    EXPECT_FALSE(user.hasTutorialSelectedRewardCard());
    EXPECT_EQ(user.GetUsedCouponCount(), 0);
    EXPECT_FALSE(user.HasPlacementUniqueCardData(115));
}

TEST_F(StorageUserReaderTest, EmptyingKeepsTheSignInAndTheRunLongValues) {
    // These three values are set before the fill, so they have to survive both the sign-in reply
    // and the emptying that follows.
    user.SetKey("sign-in-key");
    user.SetTrophyLoseEventShopCount(3);
    user.SetLastArenaBattleResult(GameResult::Win);
    FillSample();
    // Takes a wealth snapshot while there is wealth to record, so that the emptying has one to
    // discard. The same call returns false further down.
    user.SetUserInGameWealthRecordData();
    user.DestroyAllData();
    // The user number outlives the emptying along with the sign-in key, while cards, wealth,
    // experience and server addresses go back to empty or zero.
    EXPECT_EQ(user.userNo(), 7001u);
    EXPECT_EQ(user.key(), "sign-in-key");
    EXPECT_EQ(user.trophyLoseEventShopActivationCount(), 3);
    EXPECT_EQ(user.lastArenaBattleResult(), GameResult::Win);
    EXPECT_TRUE(user.GetAllCardListEnumerator().empty());
    EXPECT_EQ(user.gold(), 0u);
    EXPECT_EQ(user.exp(), 0);
    EXPECT_TRUE(user.MessageServerAddress().empty());
    EXPECT_EQ(user.temporaryPackData(), nullptr);
    EXPECT_FALSE(user.SetUserInGameWealthRecordData());  // the snapshot went too

    // A second fill holds only the second reply's values.
    user.SetAdsSlotState(9, true);
    user.SetUserData(SampleReply("cards", R"([{"no": 1, "tableNo": 101}])"));
    EXPECT_EQ(user.GetAllCardListEnumerator().size(), 1u);
    EXPECT_FALSE(user.IsOpenAdsSlotByIdx(9));
    EXPECT_EQ(user.key(), "sign-in-key");
}

// A reply is applied as a whole or not at all. Even a member that may be absent, such as
// "subStorys", makes the whole reply fail when it is present with a value of the wrong type.
TEST_F(StorageUserReaderTest, MalformedRequiredMemberLeavesTheAccountAsItWas) {
    // Gives the account a known state first; without it, an account left untouched could not be
    // told from one that was wiped.
    FillSample();
    // Each pair names a member of the reply and the text put in its place. Among the faults are an
    // object with a field left out, an array where an object belongs, an object where an array
    // belongs, and text where a number belongs.
    const std::vector<std::pair<std::string, std::string>> faults = {
        {"cards", ""},
        {"trophyInfo", R"({"point": 1, "maxPoint": 2, "winningStreakCount": 3})"},
        {"leagueInfo", "[]"},
        {"emoticons", R"({"tableNo": 1})"},
        {"wealth", ""},
        {"quests", R"([{"tableNo": 2, "nextRefreshTime": "later"}])"},
        {"subStorys", R"([{"storyNo": "second"}])"},
    };
    // One account serves all the faults without being refilled. That works because each failed
    // reply must leave it unchanged, so damage done by one fault would also show up in the next
    // round.
    for (const auto& [member, value] : faults) {
        SCOPED_TRACE(member);
        // Clears the message of the previous round, which would otherwise satisfy the log check
        // below even if this round logged nothing.
        log.Clear();
        EXPECT_THROW(user.SetUserData(SampleReply(member, value.empty() ? "" : value)), HTTPDecodeError);
        EXPECT_TRUE(log.Contains("[StorageUser] SetUserData, the reply is not applied"));
        // The four reads touch cards, wealth, quests and the user record, so a reply applied
        // partway before the exception would show in at least one of them if it reached that part.
        EXPECT_EQ(user.GetAllCardListEnumerator().size(), 4u);
        EXPECT_EQ(user.gold(), 100u);
        EXPECT_EQ(user.GetQuestData(2)->count(), 1);
        EXPECT_EQ(user.userData()->nickName(), "Tester");
    }
}

// A repeated key is treated more mildly than a malformed member: the later element is dropped with
// one log line, and the reply is still applied.
TEST_F(StorageUserReaderTest, ARepeatedKeyKeepsTheFirstElementAndTheRestOfTheReply) {
    struct Case {
        const char* member;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {"cards", R"([{"no": 5, "tableNo": 101, "level": 2}, {"no": 5, "tableNo": 102, "level": 9}])",
         "[StorageUser] SetUserData, \"cards\" repeats the key 5; the first one stays"},
        {"packs", R"([{"idx": 1, "tableNo": 41}, {"idx": 1, "tableNo": 42}])",
         "[StorageUser] SetUserData, \"packs\" repeats the key 1; the first one stays"},
        {"cardSlots",
         R"([{"baseCardNo": 1001, "equipedCardNo": 1002}, {"baseCardNo": 1001, "equipedCardNo": 1003}])",
         "[StorageUser] SetUserData, \"cardSlots\" repeats the key 1001; the first one stays"},
        {"quests", R"([{"tableNo": 2, "count": 1}, {"tableNo": 2, "count": 8}])",
         "[StorageUser] SetUserData, \"quests\" repeats the key 2; the first one stays"},
    };
    // Each round starts from an empty account and an empty log, so the nickname and gold found
    // afterwards must come from this round's reply and the count of 1 from this round's messages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        user.DestroyAllData();
        log.Clear();
        user.SetUserData(SampleReply(c.member, c.value));
        EXPECT_EQ(log.Count(c.error), 1);
        EXPECT_EQ(user.userData()->nickName(), "Tester");
        EXPECT_EQ(user.gold(), 100u);
    }
    // Reads the account as the last case left it, where quest 2 arrives with count 1 and then 8.
    // "quests" has to stay the last case: the unchanged sample also gives quest 2 a count of 1, so
    // after another case this check would pass without proving anything.
    EXPECT_EQ(user.GetQuestData(2)->count(), 1);
    // The repeated element says level 9 and has no table number. It neither overwrites level 2 nor
    // makes the reply fail.
    user.SetUserData(SampleReply("cards", R"([{"no": 5, "tableNo": 101, "level": 2}, {"no": 5, "level": 9}])"));
    EXPECT_EQ(user.GetCardData(5)->level(), 2);
    user.SetUserData(SampleReply("packs", R"([{"idx": 1, "tableNo": 41}, {"idx": 1, "tableNo": 42}])"));
    EXPECT_EQ(user.GetBoosterPackData(1)->tableNo(), 41);
}

// Side lanes take a guardian and the middle lane takes a camp. A refused placement is logged and
// not stored; an accepted one is stored without a message.
TEST_F(StorageUserReaderTest, LanePlacementsAreValidated) {
    struct Case {
        const char* name;
        // The raw number as a reply carries it: 1 is top, 2 middle and 3 bottom, while 0 and 4 are
        // the enum's NONE and Count and are refused as lanes.
        int line;
        int tableNo;  // 115 guardian, 116 camp, 101 unit
        const char* error;  // none when accepted
    };
    // Lane 7 matches none of the lanes that carry a rule, so unit 101 is stored there although the
    // same card is refused on lane 1. The last case has a valid lane but a card number with no
    // table row, which is refused too.
    const Case cases[] = {
        {"guardian on the top lane", 1, 115, nullptr},
        {"guardian on the bottom lane", 3, 115, nullptr},
        {"camp on the middle lane", 2, 116, nullptr},
        {"guardian on the middle lane", 2, 115,
         "[StorageUser] SetLinePlacementUnit , Setting PlacementUnit LineType.Middle. Don't Use UnitSummonType... "
         "UnitSummonType :Guardian"},
        {"unit on the top lane", 1, 101,
         "[StorageUser] SetLinePlacementUnit , Setting PlacementUnit LineType.Top or LineType.Bottom. Don't Use "
         "UnitSummonType... UnitSummonType :Unit"},
        {"no lane", 0, 115, "[StorageUser] SetLinePlacementUnit , Setting Line Don't Use Value... line :NONE"},
        {"the count", 4, 115, "[StorageUser] SetLinePlacementUnit , Setting Line Don't Use Value... line :Count"},
        {"a lane beyond the field, with any card", 7, 101, nullptr},
        {"a card without a row", 1, 999,
         "[StorageUser] SetLinePlacementUnit , Setting Placement CardTableNo Don't Use Value... TableNo :999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.DestroyAllData();
        log.Clear();
        // Builds one record per case; the first gives userNo 7001, unitType 3, lineType 1, tableNo
        // 115. The unitType stays 3 for guardian, camp and unit alike, so the verdict has to come
        // from the card's table row and not from this field.
        const std::string element = R"({"userNo": 7001, "unitType": 3, "lineType": )" + std::to_string(c.line) +
                                    R"(, "tableNo": )" + std::to_string(c.tableNo) + "}";
        user.SetLinePlacementUnit(Json("[" + element + "]"));
        const bool stored = user.GetCurrentPlacementDeckSlotDataByLineType(static_cast<LineType>(c.line)) != nullptr;
        EXPECT_EQ(stored, c.error == nullptr);
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error));
        } else {
            // The shared prefix of the setter's messages is enough here: an accepted placement
            // must log none of them, whichever rule they belong to.
            EXPECT_FALSE(log.Contains("SetLinePlacementUnit"));
        }
    }
    // A rejected record keeps the lane's earlier one.
    user.SetLinePlacementUnit(Json(R"([{"lineType": 2, "tableNo": 116}, {"lineType": 2, "tableNo": 115}])"));
    EXPECT_EQ(user.GetCurrentPlacementDeckSlotDataByLineType(LineType::Middle)->tableNo(), 116);
}

// The reply is checked over a scratch store before the account takes it;
// what the reader turns down is still logged once, not once per pass.
TEST_F(StorageUserReaderTest, EachElementTheReaderTurnsDownIsLoggedOnce) {
    auto reply = nlohmann::json::parse(SampleReplyText());
    reply["cards"].push_back({{"no", 1005}, {"tableNo", 999}});
    // A copy of the first deck repeats its deck number, which sets off the "already contain
    // deckNo" message expected below.
    reply["decks"].push_back(reply["decks"][0]);
    reply["mainStorys"].push_back(nullptr);
    reply["subStorys"].push_back(nullptr);
    // A second row of rarity 1: the card level caps, first built by this
    // sign-in's first card, log it once; nothing builds them again.
    std::string costs = SampleSheet("tabledata/53_CardUpgradeCost");
    // Finds the row whose first two columns are both 1. The search text starts with the newline
    // before that row, and adding 1 steps past it to the row's first character.
    const size_t rarityOne = costs.find("\n1\t1\t") + 1;
    // The length runs up to and including the row's own newline, so the copy can be appended as a
    // complete line.
    const std::string row = costs.substr(rarityOne, costs.find('\n', rarityOne) + 1 - rarityOne);
    // Swaps the copy's leading 1 for a 9, so a row starting 1, 1 becomes one starting 9, 1. The
    // new row gets its own first column and keeps the same rarity in the second.
    WriteSheet("tabledata/53_CardUpgradeCost", costs + "9" + row.substr(1));
    // Drops the table held in memory so that the next use reads the sheet just written. It has to
    // come after the write and before the sign-in, which builds the level caps from it.
    krov::TableCardUpgradeCost::ClearTableSingleton();
    user.SetUserData(HTTPResponse(reply));
    for (const char* line : {
             "[CardMaxLevelData] InitializeData, _cardMaxLevelDataDictionary already contain key. key= ",
             "[StorageUser] SetLinePlacementUnit , Setting PlacementUnit LineType.Top or LineType.Bottom.",  // the sample's camp below
             "card table row is missing. tableNo= 999",
             "[PrivateUserData] ConvertToData, deckDataDictionary already contain deckNo. deckNo= ",
             "[StorageUser] SetMainStoryData, mainStoryData is null",
             "[StorageUser] SetSubStoryData, subStoryData is null",
             "[StorageUser] SetUserData, CardSlot baseCardNo to CardData not found... baseCardNo : 9999",
         })
        EXPECT_EQ(log.Count(line), 1) << line;
    // The sample's four cards plus card 1005. A card whose table row is missing is logged but
    // still kept in the account.
    EXPECT_EQ(user.GetAllCardListEnumerator().size(), 5u);
}

// A null element of a reply's list is no record: it is passed over, so the
// store never holds an empty entry that a later question would read.
TEST_F(StorageUserReaderTest, ANullListElementIsPassedOver) {
    auto reply = nlohmann::json::parse(SampleReplyText());
    for (const char* member : {"emoticons", "packs", "adsPacks", "freeHugePacks", "freePacks", "tilePacks", "arenaPacks",
                               "items"})
        reply[member].push_back(nullptr);
    user.SetUserData(HTTPResponse(reply));
    // The reply itself now holds the extra null, so one is taken off its size. The counts below
    // are compared with the sample's own numbers instead.
    EXPECT_EQ(user.ownedEmoticonList().size(), reply["emoticons"].size() - 1);
    EXPECT_EQ(user.GetUsingEmoticonTableNo(), 2);
    EXPECT_EQ(user.GetBoosterPackCount(), 2);
    EXPECT_EQ(user.GetAdsSlotBoosterPackCount(), 1);
    EXPECT_EQ(user.freeHugePackDictionary().size(), 1u);
    EXPECT_EQ(user.tileBoosterPackDictionary().size(), 1u);
    EXPECT_EQ(user.GetItemDataListEnumerator().size(), 1u);
    // The result is not looked at. The call matters because it goes over the stored packs, where
    // an entry left null would be dereferenced.
    user.HasBoosterPackOpenCheck();

    // Here the null comes first and a usable element follows, so the checks below also prove that
    // reading goes on after a null and does not stop at it.
    user.SetShopItemLimitDataList(Json(R"([null, {"tableNo": 5, "count": 1}])"));
    user.SetShopItemActLimitDataList(Json(R"([null, {"tableNo": 90, "count": 1}])"));
    user.SetBattleResultDataListDictionary(Json(R"([null, {"battleType": 22, "resultType": 1, "count": 10}])"));
    user.SetRenewalRewardData(Json(R"([null, {"rewardType": 2}])"));
    user.SetLinePlacementUnit(Json(R"([null, {"lineType": 2, "tableNo": 116}])"));
    EXPECT_EQ(user.GetShopItemLimitData(5)->count(), 1);
    EXPECT_EQ(user.goldRushBattleTicketData().ticketList().size(), 1u);
    EXPECT_EQ(user.GetBattleResultData(BattleModeType::Trophy, GameResult::Win)->count(), 10);
    EXPECT_TRUE(user.HasRewnwalRewardReceiveData());
    EXPECT_EQ(user.GetCurrentPlacementDeckSlotDataByLineType(LineType::Middle)->tableNo(), 116);
}

TEST_F(StorageUserReaderTest, MergeReaders) {
    FillSample();
    // Table number 17 is not a gold rush ticket and is left out, while both entries for 90 are
    // kept in order: three elements give two tickets, with counts 1 and 3.
    user.SetShopItemActLimitDataList(
        Json(R"([{"tableNo": 90, "count": 1}, {"tableNo": 17, "count": 2}, {"tableNo": 90, "count": 3}])"));
    const auto& tickets = user.goldRushBattleTicketData().ticketList();
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[0]->count(), 1);
    EXPECT_EQ(tickets[1]->count(), 3);

    // Unlike the ticket list, this store holds one record per table number. The second entry for 5
    // takes over, giving count 4 and the reset time.
    user.SetShopItemLimitDataList(Json(R"([{"tableNo": 5, "count": 1}, {"tableNo": 5, "count": 4, "resetTime": "9"}])"));
    EXPECT_EQ(user.GetShopItemLimitData(5)->count(), 4);
    EXPECT_EQ(user.GetShopItemLimitData(5)->resetTime(), "9");

    user.SetConnectionReward(Json(R"({"tableNo": 2, "rewardTime": 100})"));
    EXPECT_EQ(user.connectionRewardData()->rewardTime(), 100);
    // A null reply leaves the stored reward alone, whereas a record with table number 0 removes
    // it. The two must not be treated alike.
    user.SetConnectionReward(Json("null"));
    EXPECT_NE(user.connectionRewardData(), nullptr);
    user.SetConnectionReward(Json(R"({"tableNo": 0})"));
    EXPECT_EQ(user.connectionRewardData(), nullptr);

    // The new figure replaces the stored one for the same mode and result and is not added to it.
    // The sample's total of 7 was 4 wins and 3 others; with wins now 10, the unfiltered count is
    // 10 + 3 = 13.
    user.SetBattleResultDataListDictionary(Json(R"([{"battleType": 22, "resultType": 1, "count": 10}])"));
    EXPECT_EQ(user.GetBattleResultCount(BattleModeType::Trophy, {GameResult::Win}), 10);
    EXPECT_EQ(user.GetBattleResultCount(BattleModeType::Trophy, {}), 13);
    EXPECT_EQ(user.GetBattleResultCount(BattleModeType::Wave, {}), 0);

    // Type 2 comes without "hasAcquired", which counts as not yet taken, so there is a reward to
    // receive. The next reply marks it as acquired and nothing is left.
    user.SetRenewalRewardData(Json(R"([{"rewardType": 1, "hasAcquired": true}, {"rewardType": 2}])"));
    EXPECT_TRUE(user.HasRewnwalRewardReceiveData());
    user.SetRenewalRewardData(Json(R"([{"rewardType": 2, "hasAcquired": true}])"));
    EXPECT_FALSE(user.HasRewnwalRewardReceiveData());

    // The setter also accepts a single object in place of a list. Marking story 11 as cleared uses
    // up the reward that the sample left waiting.
    user.SetSubStoryData(Json(R"({"userNo": 7001, "storyNo": 11, "firstCond": true, "secondCond": true,
                                  "thirdCond": true, "isCleared": true})"));
    EXPECT_TRUE(user.IsSubStoryRewardReceived(11));
    EXPECT_FALSE(user.HasReceivableSubStoryClearReward());
}

TEST_F(StorageUserReaderTest, ANullStoryElementIsLoggedAndSkippedAndASecondReportUpdatesInPlace) {
    FillSample();
    // This local capture hides the fixture's member of the same name, so the checks below read the
    // messages logged from here on.
    engine::LogCapture log;
    user.SetSubStoryData(Json(R"([null, {"userNo": 7001, "storyNo": 31, "firstCond": true}])"));
    user.SetMainStoryData(Json(R"([null, {"userNo": 7001, "storyNo": 4}])"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StorageUser] SetSubStoryData, subStoryData is null"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StorageUser] SetMainStoryData, mainStoryData is null"));
    EXPECT_TRUE(user.IsMainStoryCleared(4));
    // The pointer is held across the second report. Comparing it afterwards shows that the record
    // is updated and not swapped for a new one, so code that keeps the pointer sees the second
    // condition become true.
    const auto stage = user.GetSubStoryData(31);
    ASSERT_NE(stage, nullptr);
    user.SetSubStoryData(Json(R"([{"userNo": 7001, "storyNo": 31, "firstCond": true, "secondCond": true}])"));
    EXPECT_EQ(user.GetSubStoryData(31), stage);
    EXPECT_TRUE(stage->isSecondConditionClear());

    // A reply without the list is no broken record.
    engine::LogCapture quiet;
    user.SetSubStoryData(Json("null"));
    user.SetMainStoryData(Json("null"));
    EXPECT_FALSE(quiet.Contains(engine::LogLevel::Error, "is null"));
}

TEST_F(StorageUserReaderTest, PlayerRefreshUpdatesThePooledRecord) {
    FillSample();
    auto record = user.userData();
    user.SetPlayerData(Json(R"({"userNo": 7001, "nick": "Tester", "level": 9, "tier": 4, "ladderPoint": 200,
                                "exp": 410})"));
    EXPECT_EQ(user.userData(), record);
    EXPECT_EQ(record->level(), 9);
    EXPECT_EQ(user.exp(), 410);
    // The sample had set this to 1 and the refresh leaves the member out. An absent value
    // therefore falls back to 0 and does not keep the earlier one.
    EXPECT_EQ(user.nickNameChangeCount(), 0);
}

TEST_F(StorageUserReaderTest, LaterGainsMarkNewUniqueCardsAndCostumes) {
    FillSample();
    const std::string uniqueKey = QVConst::UserKey(QVConst::NEW_PLACEMENT_UNIT_LIST, 7001);
    const std::string specialKey = QVConst::UserKey(QVConst::NEW_SPECIAL_LIST, 7001);
    // Three gains, one mark: 115 came with the sample and is not new, 112 is new and gets listed,
    // and 113 is new too but its true flag keeps it off the list.
    user.AddOwnedPlacementUniqueCardData(std::make_shared<UniqueCardData>(7001, 115), false);  // held already
    user.AddOwnedPlacementUniqueCardData(std::make_shared<UniqueCardData>(7001, 112), false);
    user.AddOwnedPlacementUniqueCardData(std::make_shared<UniqueCardData>(7001, 113), true);
    EXPECT_EQ(QVPlayerPrefs::GetList(uniqueKey), (std::vector<std::string>{"112"}));

    // A costume of special set 101 (base card 101) marks the base card; the
    // base card itself marks nothing. One in use dresses the owned base card.
    user.SetSpecialData(std::make_shared<CardSpecialData>(802, 101, 101, false), false);
    EXPECT_TRUE(QVPlayerPrefs::GetList(specialKey).empty());
    // The list receives 101, the base card, and not the costume's own card 116. Because this
    // costume is in use, the owned card 1001 also changes its table number to 116.
    user.SetSpecialData(std::make_shared<CardSpecialData>(803, 101, 116, true), false);
    EXPECT_EQ(QVPlayerPrefs::GetList(specialKey), (std::vector<std::string>{"101"}));
    EXPECT_EQ(user.GetCardData(1001)->tableNo(), 116);
    EXPECT_EQ(user.GetSpecialData(uint64_t{803})->cardTableNo(), 116);
    EXPECT_TRUE(user.HasSpecialCard(116));
}

}  // namespace
