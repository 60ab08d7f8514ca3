/*
 * Changes a filled sample account through the store's setters and asks the store questions about
 * it: what a grant leaves behind, which packs and quests are due, what is new, and what happens
 * when records or sheet rows are absent. Answers also depend on the lobby time, the table sheets
 * and other shared objects such as the event store and the kingdom pool, so tests set those up
 * before asking. A second fixture adds running event quests on top of the same account and follows
 * them as the account's quests advance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "RecordedKingdomChannels.h"
#include "framework/FirebaseController.h"
#include "framework/PlatformGameHooks.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "platform/MobileAnalyticsService.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageChatMessage.h"
#include "state/StorageEvent.h"
#include "state/StorageUserHooks.h"
#include "state/UserData.h"
#include "state/records/events/QuestData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "state/records/social/EmoticonData.h"
#include "tables/battle/LadderTables.h"
#include "wire/http/HTTPResponse.h"

using namespace krov;

namespace {

// Expected numbers build on the sample account of user 7001: 100 gold, 25 candy, and card 1001 at
// level 2 with five copies. A change to the sample data therefore shifts results throughout these
// tests.
class StorageUserQueriesTest : public testsupport::AccountFixture {
protected:
    // Filled in the constructor, so a derived fixture finds the account ready when its own
    // constructor body runs.
    StorageUserQueriesTest() { FillSample(); }

    // For a card, no is the card's own number and subValue its table number; gold and similar
    // products need neither and leave both at 0. The delta is signed because a product can also
    // take away.
    static ProductData Product(WealthType type, int delta, uint64_t no = 0, int subValue = 0) {
        return ProductData(no, type, DirectionType::NONE, static_cast<uint64_t>(subValue), delta);
    }
    // Goes through the JSON conversion and not a constructor, so the activation time is read the
    // way a reply's would be.
    static std::shared_ptr<FreeBoosterData> FreePack(uint64_t no, int64_t activateMs) {
        return FreeBoosterData::ConvertToData(
            Json(R"({"no": )" + std::to_string(no) + R"(, "activateTime": )" + Ms(activateMs) + "}"));
    }
    std::vector<std::string> NewCards() const {
        return QVPlayerPrefs::GetList(QVConst::UserKey(QVConst::NEW_CARD_LIST, 7001));
    }
};

TEST_F(StorageUserQueriesTest, GrantedProductsAreAppliedUpToTheFirstOfATypeTheStoreDoesNotHold) {
    // 100 held plus 100 granted minus 1000 would be below zero. Gold is unsigned, so the store has
    // to stop at 0 instead of wrapping to a huge amount.
    user.SetProductDataList({Product(WealthType::Gold, 100), Product(WealthType::Gold, -1000)});
    EXPECT_EQ(user.gold(), 0u);  // a spend beyond the held gold leaves none
    // Products are applied in list order and the first unsupported type ends the run. Gold before
    // the ticket is kept, and candy stays at the sample's 25, not 30.
    user.SetProductDataList({Product(WealthType::Gold, 100), Product(WealthType::KingdomBattleTicket, 1),
                             Product(WealthType::Candy, 5)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[StorageUser] SetProductDataList, No process. Type= KingdomBattleTicket"))
        << "a plain log line: the store reports no error of its own here";
    EXPECT_EQ(user.gold(), 100u);
    EXPECT_EQ(user.kingdomBattleTicket(), 0u);
    EXPECT_EQ(user.candy(), 25u) << "the candy after the ticket is not granted";
}

TEST_F(StorageUserQueriesTest, GrantedCardsAreAddedOrCounted) {
    // Card 1001 is owned, so its copies go from 5 to 8 and its level stays. Card 2001 is not, so
    // it enters at level 1 with the granted 2 copies, and it alone is marked as new.
    user.SetProductDataList({Product(WealthType::Card, 3, 1001, 101), Product(WealthType::Card, 2, 2001, 103)});
    EXPECT_EQ(user.GetCardData(1001)->quantity(), 8);
    EXPECT_EQ(user.GetCardData(1001)->level(), 2);
    auto added = user.GetCardData(2001);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->level(), 1);
    EXPECT_EQ(added->quantity(), 2);
    EXPECT_EQ(NewCards(), (std::vector<std::string>{"2001"}));
    EXPECT_EQ(QVPlayerPrefs::GetList(QVConst::UserKey(QVConst::NEW_CARD_DIRECTING_LIST, 7001)),
              (std::vector<std::string>{"2001"}));

    // A new record of an owned card updates it and marks nothing.
    user.SetCardData(std::make_shared<CardData>(2001, 103, 3, 9, 1, 2, 0, 0), true);
    // The pointer was fetched before the update, so reading level 3 through it shows that the
    // owned card was changed in place.
    EXPECT_EQ(added->level(), 3);
    EXPECT_EQ(NewCards().size(), 1u);
}

TEST_F(StorageUserQueriesTest, GrantedBaseCostumeIsWornAtOnce) {
    user.SetSpecialData(std::make_shared<CardSpecialData>(803, 101, 116, true), false);
    // Makes sure that the other costume is really worn first. Without this the final 101 could
    // simply be the number that the card had from the start.
    ASSERT_EQ(user.GetCardData(1001)->tableNo(), 116);
    user.SetProductDataList({Product(WealthType::Special, 1, 804, 101)});
    auto granted = user.GetSpecialData(uint64_t{804});
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(granted->specialTableNo(), 101);
    EXPECT_TRUE(granted->isUsed());
    EXPECT_EQ(user.GetCardData(1001)->tableNo(), 101);
}

// The product has no number of its own; the guardian is identified by the sub value 112, and that
// is also what the new mark stores.
TEST_F(StorageUserQueriesTest, GrantedGuardianIsANewUniqueCard) {
    user.SetProductDataList({Product(WealthType::CastleGuardian, 1, 0, 112)});
    EXPECT_TRUE(user.HasPlacementUniqueCardData(112));
    EXPECT_EQ(QVPlayerPrefs::GetList(QVConst::UserKey(QVConst::NEW_PLACEMENT_UNIT_LIST, 7001)),
              (std::vector<std::string>{"112"}));
}

TEST_F(StorageUserQueriesTest, WealthGainsAreReportedOnlyAfterTheFirstFill) {
    QVConfigHandler::instance().configData().devMode = 6;  // analytics leave LIVE builds only
    FirebaseController::instance().FirebaseInitialize();
    // Analytics is fully available before the account is filled, so the empty event list checked
    // next is due to the fill itself and not to a service that is not ready.
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);
    auto sent = [] { return platform::MobileAnalyticsService::Current().loggedEvents(); };
    user.SetUserData(SampleReply());
    EXPECT_TRUE(sent().empty());
    // The sample's 100 rises to 150 and the gain of 50 is sent, not the new total. The following
    // drop to 120 is no gain and sends nothing.
    user.SetUserWealthDataDictionary(Json(R"([{"tableNo": 1, "quantity": 150}])"));
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].name, "earn_virtual_currency");
    EXPECT_EQ(sent()[0].parameters.at("value"), "50");
    user.SetUserWealthDataDictionary(Json(R"([{"tableNo": 1, "quantity": 120}])"));
    EXPECT_EQ(sent().size(), 1u);

    // The copy must be taken before the wealth changes, since the spend is worked out as copy
    // minus current: 120 - 100 = 20.
    auto before = user.GetUserWealthDictionaryCopy();
    user.SetUserWealth(WealthType::Gold, 100);
    user.SendSpendWealthValue("pack", before.get());
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].name, "spend_virtual_currency");
    EXPECT_EQ(sent()[1].parameters.at("value"), "20");
}

TEST_F(StorageUserQueriesTest, FreePackOpensByItsEarliestActivation) {
    auto& packs = user.freePackDictionary();
    // The reference reaches the store's own dictionary, so this empties the account's packs and
    // not a copy.
    packs.clear();
    EXPECT_FALSE(user.HasOpenFreeBoosterPack());
    user.SetFreeBoosterPack(FreePack(1, kNoonMs + 1000));
    user.SetFreeBoosterPack(FreePack(2, kNoonMs + 5000));
    EXPECT_FALSE(user.HasOpenFreeBoosterPack());
    SetLobbyTimeMs(kNoonMs + 1000);
    // Pack 1 is due at exactly its activation time, and one due pack is enough even though pack 2
    // has four more seconds to wait.
    EXPECT_TRUE(user.HasOpenFreeBoosterPack());
    // Two held packs give twice the stars that the tier needs for one reward. The current maximum
    // is a single reward's worth while pack 2 still waits.
    EXPECT_EQ(StorageUser::GetTileBoosterPackMaxCount(packs, LadderTier::Prologue),
              2 * TableLadderTier::GetNeedTilePointForReward(1));
    EXPECT_EQ(StorageUser::GetCurrentTileBoosterPackMaxCount(packs, LadderTier::Prologue),
              TableLadderTier::GetNeedTilePointForReward(1));
}

// A reply may leave a pack's time out; it then reads as the epoch, so the
// pack is due at once and no time error is logged.
TEST_F(StorageUserQueriesTest, APackWhoseReplyLeftItsTimeOutIsDueAtOnce) {
    const char* unlockedSlotPack = R"({"no": 9, "idx": 1, "tableNo": 11, "unlocked": true})";
    const char* freePack = R"({"no": 9, "tableNo": 31})";
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::function<bool()> isDue;
    };
    // Each case pairs a way to store a pack with the question that should see it. The lambdas
    // capture by reference, so they act on the fixture's account when the loop runs them.
    const Case cases[] = {
        {"a slot pack opened without its open time",
         [&] { user.SetBoosterPackData(BoosterData::ConvertToData(Json(unlockedSlotPack), false)); },
         [&] { return user.HasOpenBoosterPack(); }},
        {"an advert pack opened without its open time",
         [&] { user.SetAdsSlotBoosterPack(BoosterData::ConvertToData(Json(unlockedSlotPack), true)); },
         [&] { return user.HasOpenAdsBoosterPack(); }},
        {"a free pack without its activation time",
         [&] { user.SetFreeBoosterPack(FreeBoosterData::ConvertToData(Json(freePack))); },
         [&] { return user.HasOpenFreeBoosterPack(); }},
        {"a free huge pack without its activation time",
         [&] { user.SetFreeHugeBoosterPack(FreeBoosterData::ConvertToData(Json(freePack))); },
         [&] { return user.HasOpenFreeHugeBoosterPack(); }},
    };
    // The shelves are emptied in each round because the sample's slot 1 is already open and due,
    // which would make a question true without the new pack.
    for (const Case& c : cases) {
        for (int slotNo : {1, 2}) {
            user.RemoveBoosterPack(slotNo);
            user.RemoveAdsSlotBoosterPack(slotNo);
        }
        user.freePackDictionary().clear();
        user.freeHugePackDictionary().clear();
        // Cleared before the fill, so a time error logged while the reply is converted counts as
        // well as one logged by the question.
        log.Clear();
        c.fill();
        EXPECT_TRUE(c.isDue()) << c.name;
        EXPECT_FALSE(log.Contains("not a time")) << c.name;
    }
}

TEST_F(StorageUserQueriesTest, SlotPackQuestions) {
    // The sample holds slot 1 unlocked and open since a moment ago, slot 2 locked.
    EXPECT_TRUE(user.HasOpenBoosterPack());
    EXPECT_TRUE(user.HasUnlockedBoosterPack());
    EXPECT_TRUE(user.HasBoosterPackOpenCheck());
    user.RemoveBoosterPack(1);
    // The locked pack in slot 2 remains. The shelf is not empty and nothing on it is unlocked, so
    // the answer turns to no.
    EXPECT_FALSE(user.HasUnlockedBoosterPack());
    user.RemoveBoosterPack(2);
    EXPECT_TRUE(user.HasUnlockedBoosterPack());  // an empty shelf counts as unlocked
    EXPECT_EQ(user.GetOpenAdPackSlotCount(), 1);
}

// The new mark of the pack menu: each case alone on an emptied shelf. The
// sample user stands at ladder tier 3 and league tier 100; the league tier
// needs fewer stars, so an arena pack is measured by its own tier.
TEST_F(StorageUserQueriesTest, PackMenuMarkFollowsTheFirstPackThatCanBeOpened) {
    const std::string past = std::to_string(kNoonMs - 1000), future = std::to_string(kNoonMs + 1000);
    const int tileNeed = TableLadderTier::GetNeedTilePointForReward(3);
    const int arenaNeed = TableLadderTier::GetNeedTilePointForReward(100);
    // The arena case depends on this order. Its pack holds just the league tier's need, so if the
    // store measured it by the higher tile need the mark would be missing and the case would fail.
    ASSERT_LT(arenaNeed, tileNeed);
    auto freePack = [](const std::string& activateTime) {
        return std::make_shared<FreeBoosterData>(1, 31, false, false, activateTime, "0");
    };
    auto slotPack = [](bool isUnlocked, const std::string& openTime, bool isAdsSlot) {
        return std::make_shared<BoosterData>(1, 1, 11, LadderTier::Prologue, isUnlocked, false, openTime, isAdsSlot);
    };
    struct Case {
        const char* name;
        std::function<void()> fill;
        bool marked;
    };
    // The tile cases sit on both sides of the limit: exactly tileNeed stars mark the menu,
    // tileNeed - 1 do not. An unopened slot pack marks it too, as it can be started while no other
    // is unlocked, whereas one already started waits for its time.
    const Case cases[] = {
        {"an empty shelf", [] {}, false},
        {"a free huge pack due", [&] { user.SetFreeHugeBoosterPack(freePack(past)); }, true},
        {"a free huge pack not yet due", [&] { user.SetFreeHugeBoosterPack(freePack(future)); }, false},
        {"a tile pack due with the stars its tier needs",
         [&] {
             user.SetTileBoosterPack(freePack(past));
             user.SetUserWealth(WealthType::NormalStar, tileNeed);
         },
         true},
        {"a tile pack due, one star short",
         [&] {
             user.SetTileBoosterPack(freePack(past));
             user.SetUserWealth(WealthType::NormalStar, tileNeed - 1);
         },
         false},
        {"an arena pack due with the stars of the league tier",
         [&] {
             user.SetArenaBoosterPack(freePack(past));
             user.SetUserWealth(WealthType::ArenaStar, arenaNeed);
         },
         true},
        {"an advert pack opened and due", [&] { user.SetAdsSlotBoosterPack(slotPack(true, past, true)); }, true},
        {"a slot pack opened and due", [&] { user.SetBoosterPackData(slotPack(true, past, false)); }, true},
        {"a slot pack opened, not yet due", [&] { user.SetBoosterPackData(slotPack(true, future, false)); }, false},
        {"a slot pack held and not opened", [&] { user.SetBoosterPackData(slotPack(false, "0", false)); }, true},
    };
    for (const Case& c : cases) {
        user.freeHugePackDictionary().clear();
        user.tileBoosterPackDictionary().clear();
        user.arenaPackDictionary().clear();
        for (int slotNo : {1, 2}) {
            user.RemoveBoosterPack(slotNo);
            user.RemoveAdsSlotBoosterPack(slotNo);
        }
        // The stars set by an earlier case would otherwise carry over; the arena case, for
        // instance, would start with the tileNeed - 1 stars of the one before it.
        user.SetUserWealth(WealthType::NormalStar, 0);
        user.SetUserWealth(WealthType::ArenaStar, 0);
        c.fill();
        EXPECT_EQ(user.HasBoosterPackOpenCheck(), c.marked) << c.name;
    }
}

TEST_F(StorageUserQueriesTest, QuestQuestions) {
    // Quest 2 (daily, step 4 needs 2) stands at count 1; quest 3 (daily) at step 5 needs 3.
    EXPECT_FALSE(user.IsReceivableQuest(2));
    const auto held = user.GetQuestData(2);
    // Quest 2 stays at step 4 and its count rises from 1 to 2, which meets the step's need. Daily
    // quest 3 is still short of its 3, so the questions by type give different answers.
    user.SetQuestData(2, std::make_shared<QuestData>(2, 4, 2, false, 5));
    EXPECT_TRUE(user.IsReceivableQuest(2));
    EXPECT_EQ(user.GetQuestData(2), held) << "the held record is updated in place";
    EXPECT_EQ(held->count(), 2);
    EXPECT_TRUE(user.HasGetReceiveAbleQuestDataByQuestType(QuestType::DailyQuest1));
    EXPECT_FALSE(user.HasGetReceiveAbleQuestDataByQuestType(QuestType::DailyQuest2));
    auto daily = user.GetDailyQuestDataList();
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[0]->tableNo(), 2);
    EXPECT_EQ(daily[1]->tableNo(), 3);
    EXPECT_EQ(user.GetLastRefreshDailyQuest()->tableNo(), 2);

    // Step 77 has no detail row, so its need is unknown. The answer is no, and the log names the
    // step, not the quest.
    user.SetQuestData(2, std::make_shared<QuestData>(2, 77, 2, false, 5));
    EXPECT_FALSE(user.IsReceivableQuest(2));
    EXPECT_TRUE(log.Contains("[StorageUser] IsReceivableQuest, questDetailTableData is null. tableNo= 77"));

    user.SetQuestData(40, std::make_shared<QuestData>(40, 1, 0, false, 0));
    // Quest 40 has no row in the quest sheet and so no type. It is logged and passed over, and the
    // list still returns the achievement that it can place.
    EXPECT_TRUE(user.GetQuestDataListByQuestType(QuestType::Achievement).size() == 1u);
    EXPECT_TRUE(log.Contains("[StorageUser] GetQuestDataListByQuestType, tempQuestTableData is null. tableNo= 40"));

    user.SetQuestData(1, nullptr);  // no record to take: the held one stays
    EXPECT_EQ(user.GetQuestData(1)->tableNo(), 1);

    // With no daily quests left there is no latest one, so the question returns null and logs that
    // instead of reading from an empty list.
    user.DestroyAllData();
    EXPECT_EQ(user.GetLastRefreshDailyQuest(), nullptr);
    EXPECT_TRUE(log.Contains("[StorageUser] GetLastRefrshDailyQuest, List.Count is zero."));
}

TEST_F(StorageUserQueriesTest, EventQuestWithAReceivableStep) {
    WriteEventQuests({{1, 2}});
    StorageEvent::instance().SetContentsEventData(Json(R"([{"contentsType": 12, "startTime": "0", "endTime": )" +
                                                        Ms(kNoonMs + 1000) + R"(, "increase": 1}])"));
    // The event runs until one second after kNoonMs, but its quest 2 has count 1 of 2. Raising the
    // count alone changes the answer.
    EXPECT_FALSE(user.HasGetReceiveAbleEventQuestData());
    user.SetQuestData(2, std::make_shared<QuestData>(2, 4, 2, false, 0));
    EXPECT_TRUE(user.HasGetReceiveAbleEventQuestData());
}

TEST_F(StorageUserQueriesTest, EmoticonsCouponsAndSnapshots) {
    user.UpdateEmoticon(nullptr);
    EXPECT_TRUE(log.Contains("[StorageUser] UpdateEmoticon, emoticonData is null"));
    user.UpdateEmoticon(std::make_shared<EmoticonData>(2, false));
    // 0 stands for no emoticon in use.
    EXPECT_EQ(user.GetUsingEmoticonTableNo(), 0);
    user.UpdateEmoticon(std::make_shared<EmoticonData>(3, true));
    EXPECT_EQ(user.GetUsingEmoticonTableNo(), 3);
    EXPECT_TRUE(user.HasEmoticon(1));

    user.AddUseCouponData(std::make_shared<UseCouponData>("A", "x"));
    user.AddUseCouponData(std::make_shared<UseCouponData>("A", "x"));
    user.AddUseCouponData(std::make_shared<UseCouponData>("B", "y"));
    // Equal coupons are kept as separate entries and a removal takes one of them. A, A, B becomes
    // A, B, so two remain and the next one handed out is still an A.
    user.RemoveUseCouponData("A", "x");
    EXPECT_EQ(user.GetUsedCouponCount(), 2);
    EXPECT_EQ(user.GetUsedCouponData()->prefix(), "A");
    // A coupon without a type is no coupon of the empty type.
    user.AddUseCouponData(std::make_shared<UseCouponData>("C", std::nullopt));
    user.RemoveUseCouponData("C", "");
    EXPECT_EQ(user.GetUsedCouponCount(), 3);
    user.RemoveUseCouponData("C", std::nullopt);
    EXPECT_EQ(user.GetUsedCouponCount(), 2);

    // The outputs start at 9 so that the zeros checked next prove that the call wrote them.
    uint64_t gold = 9, worldRaid = 9;
    int tile = 9;
    user.CheckDeltaInGameWealthRecordData(gold, tile, worldRaid);
    EXPECT_EQ(gold + worldRaid + static_cast<uint64_t>(tile), 0u);
    EXPECT_FALSE(user.SetUserInGameWealthRecordData());
    user.SetGoldInfo(130);
    // Returns true because gold moved from the sample's 100 to 130. The difference of 30 is what
    // the check then reports, so the record has to be taken first.
    EXPECT_TRUE(user.SetUserInGameWealthRecordData());
    user.CheckDeltaInGameWealthRecordData(gold, tile, worldRaid);
    EXPECT_EQ(gold, 30u);

    EXPECT_FALSE(user.SetUserInGameStoryRecordData(11, false, false, false));
    EXPECT_TRUE(user.SetUserInGameStoryRecordData(11, true, false, false));
    // The starting values are the opposite of the expected ones. An output left untouched would
    // fail the test.
    bool first = false, second = true, third = true;
    user.CheckInGameStoryRecordData(11, first, second, third);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second || third);
    EXPECT_EQ(user.GetInGameStoryRecordSubStoryTableNo(), 11);
}

TEST_F(StorageUserQueriesTest, CardQuestions) {
    // Card 1001 (level 2, five copies) needs 4 copies by the card-exp row.
    EXPECT_TRUE(user.HasUpgradePossibleCard());
    EXPECT_TRUE(user.IsCardTableNoToCurrentDeckInUse(101));
    EXPECT_FALSE(user.IsCardTableNoToCurrentDeckInUse(115));
    // Deck 0 is held and deck 1 is not; a missing deck is answered with null.
    EXPECT_NE(user.GetDeckData(0), nullptr);
    EXPECT_EQ(user.GetDeckData(1), nullptr);
    EXPECT_EQ(user.GetCardDataByOriginTableNo(102)->cardNo(), 1004u);
    // No card is stored as none, so the card lists built from the store for sorting hold only cards.
    const size_t held = user.GetAllCardListEnumerator().size();
    user.SetCardData(nullptr, false);
    EXPECT_EQ(user.GetAllCardListEnumerator().size(), held);
    user.SetUserLevelInfo(6);
    EXPECT_EQ(user.userData()->level(), 6);
}

// Before the user record is in the pool (or for an account it does not
// hold) the questions about the record answer neutrally and the updates
// of it do nothing.
TEST_F(StorageUserQueriesTest, WithoutTheUserRecordTheRecordQuestionsAnswerNeutrally) {
    // Switches to an account number without a pooled record, and the assertion confirms that the
    // record is gone. The updates below then have nothing to write to, and the test passes only if
    // they return quietly.
    user.SetUserNo(999);
    ASSERT_EQ(user.userData(), nullptr);
    user.SetUserLevelInfo(6);
    user.SetKingdomWithdrawTime("42");
    user.ClearKingdomData();
    user.JoinKingdomChannel();
    EXPECT_FALSE(user.IsCardTableNoToCurrentDeckInUse(101));
    EXPECT_EQ(user.GetDeckData(0), nullptr);
    EXPECT_EQ(user.GetWaveDeckSlotIdxToDeckCardTrophyCount(0), 0);
    user.HasBoosterPackOpenCheck();  // without the record's tiers the tile and arena packs are passed over
    // A record refreshed from a player object alone has no league record, so no league tier.
    user.SetPlayerData(Json(R"({"userNo": 999, "tier": 1})"));
    // Confirms the halfway state that the last step needs: the record exists, but its league part
    // does not.
    ASSERT_NE(user.userData(), nullptr);
    ASSERT_EQ(user.userData()->leagueUserData(), nullptr);
    // With the free huge and tile packs removed, they cannot answer the question before the arena
    // packs are looked at, which are the ones that need the league tier.
    user.freeHugePackDictionary().clear();
    user.tileBoosterPackDictionary().clear();
    // The result is not checked. What counts is that the call gets through without a league
    // record.
    user.HasBoosterPackOpenCheck();
}

// A card-exp sheet that cannot answer a card's need logs the rule's own
// failure line and passes that card over; card 1004 (level 1, two copies,
// needing 2) still answers.
TEST_F(StorageUserQueriesTest, UpgradeQuestionLogsTheCardExpRuleFailures) {
    const std::string sheet = SampleSheet("tabledata/52_CardExp");
    const std::string header = sheet.substr(0, sheet.find('\n') + 1);
    // Row `no` needing 2 copies at level 1 and nothing beyond it.
    auto levelOneRow = [](int no) {
        // The row has 16 cells: its number, the need 2 for level 1, and -1 for levels 2 to 15.
        std::string row = std::to_string(no) + "\t2";
        for (int level = 2; level <= 15; ++level) row += "\t-1";
        return row + "\n";
    };
    struct Case {
        const char* name;
        std::string rows;
        bool possible;
        const char* line;
    };
    // With row 2 alone, the row that the rule reads is absent, so no card can be judged and the
    // answer is no. With row 1, card 1001 at level 2 finds no usable need and is logged, while
    // card 1004 at level 1 has the 2 copies it needs.
    const Case cases[] = {
        {"no row 1", levelOneRow(2), false, "[KROVUtil] GetNextLevelCardExp, unitExpTableData is null"},
        {"a row for level 1 only", levelOneRow(1), true,
         "[KROVUtil] GetNextLevelCardExp, unitExpTableData.nextLevelExpList is not enough"},
    };
    for (const Case& c : cases) {
        WriteSheet("tabledata/52_CardExp", header + c.rows);
        Reset();  // the next read takes the sheet just written
        log.Clear();
        EXPECT_EQ(user.HasUpgradePossibleCard(), c.possible) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line)) << c.name;
    }
}

TEST_F(StorageUserQueriesTest, LeavingTheKingdomClearsItsLinksAndTellsThePool) {
    const auto channels = testsupport::RecordedKingdomChannels::Install();
    // A reference to the recorder's list, so joins made later in the test appear here too.
    const std::vector<uint64_t>& joined = channels->joined;
    CopyRepositorySheet("tabledata/520_KingdomFilter");
    CopyRepositorySheet("tabledata/1002_CounntyCodeString");
    // Puts the account's kingdom 55 into the pool, so that its removal by the clearing can be
    // observed.
    krov::KingdomDataPoolManager::instance().AddKingdomData(
        krov::KingdomData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 55})"), nullptr));

    user.JoinKingdomChannel();
    EXPECT_EQ(joined, (std::vector<uint64_t>{55}));

    auto& kingdomChat = StorageChatMessage::instance().GetChannelData(3);
    kingdomChat.GetOrAddRoomData(ChatServerType::kMessage).SetRoomIndex(55);
    kingdomChat.GetOrAddRoomData(ChatServerType::kMatchmaking).SetRoomIndex(55);
    // One call has to undo every link: both chat rooms, the pool entry and the kingdom on the user
    // record. It also writes the current lobby time as the withdraw time.
    user.ClearKingdomData();
    EXPECT_EQ(kingdomChat.GetRoomData(ChatServerType::kMessage), nullptr);
    EXPECT_EQ(kingdomChat.GetRoomData(ChatServerType::kMatchmaking), nullptr);
    EXPECT_EQ(krov::KingdomDataPoolManager::instance().GetKingdomData(55), nullptr) << "the pool lets it go";
    EXPECT_EQ(user.userData()->kingdomBaseData(), nullptr);
    EXPECT_EQ(user.userData()->privateUserData()->kingdomWithdrawTime(), std::to_string(kNoonMs));
    user.JoinKingdomChannel();
    // The second join finds no kingdom on the record and makes no call, so the count stays at the
    // one join from before.
    EXPECT_EQ(joined.size(), 1u);

    user.SetKingdomWithdrawTime("42");
    EXPECT_EQ(user.userData()->privateUserData()->kingdomWithdrawTime(), "42");
}

}  // namespace

namespace {

// Four events run, but two of them cannot appear in the list: event quest 3 leads to a quest
// without a row, and number 4 has no event quest at all.
class ProgressingEventQuestTest : public StorageUserQueriesTest {
protected:
    ProgressingEventQuestTest() {
        // Event quests 1 and 2 run quests 1 and 2; event quest 3 names a quest without a row.
        WriteEventQuests({{1, 1}, {2, 2}, {3, 99}});
        std::string events;
        for (int increase : {1, 2, 3, 4})
            events += std::string(events.empty() ? "" : ",") + R"({"contentsType": 12, "startTime": "0", "endTime": )" +
                      Ms(kNoonMs + 1000) + R"(, "increase": )" + std::to_string(increase) + "}";
        StorageEvent::instance().SetContentsEventData(Json("[" + events + "]"));
    }
    // Reduces the events to their increase numbers in list order, which is enough to tell the four
    // apart.
    std::vector<int> Progressing() const {
        std::vector<int> increases;
        for (const auto& event : StorageEvent::instance().GetProgressingEventQuestList())
            increases.push_back(event.increase());
        return increases;
    }
};

TEST_F(ProgressingEventQuestTest, AQuestLeavesTheListOnceItsLastStepIsComplete) {
    // Quest 1 stands at step 1 of its chain 1-2-3; quest 2 at its only step 4.
    EXPECT_EQ(Progressing(), (std::vector<int>{1, 2}));
    // Reaching the last step is not the end. Quest 1 stands at step 3 with its complete mark still
    // false and stays listed, while quest 2 is complete at its only step and leaves.
    user.SetQuestData(1, std::make_shared<QuestData>(1, 3, 5, false, 0));
    user.SetQuestData(2, std::make_shared<QuestData>(2, 4, 2, true, 0));
    EXPECT_EQ(Progressing(), (std::vector<int>{1}));
    user.SetQuestData(1, std::make_shared<QuestData>(1, 3, 5, true, 0));
    EXPECT_TRUE(Progressing().empty());
    SetLobbyTimeMs(kNoonMs + 1000);
    // Quest 1 is put back to an unfinished first step, so the empty list can come only from the
    // time. The end itself is already outside the event.
    user.SetQuestData(1, std::make_shared<QuestData>(1, 1, 0, false, 0));
    EXPECT_TRUE(Progressing().empty());  // the events are over
}

TEST_F(ProgressingEventQuestTest, ACyclicChainEnds) {
    // Each row gives a step, the step that follows it and the count it needs. Steps 1 and 2 point
    // at each other and step 4 points at itself, so a search for the last step would not finish
    // without noticing a step it has already visited.
    WriteQuestDetails({{1, 2, 1}, {2, 1, 3}, {4, 4, 2}});
    user.SetQuestData(1, std::make_shared<QuestData>(1, 2, 3, true, 0));
    user.SetQuestData(2, std::make_shared<QuestData>(2, 4, 2, true, 0));
    EXPECT_TRUE(Progressing().empty());
    EXPECT_TRUE(log.Contains("[StorageEvent] GetProgressingEventQuestList, quest detail chain loops at 1"));
    EXPECT_TRUE(log.Contains("[StorageEvent] GetProgressingEventQuestList, quest detail chain loops at 4"));
}

}  // namespace

namespace {

// Follows one record through several replies. The pointer fetched after the first must stay the
// stored one, because its holders would otherwise go on showing the old count.
TEST_F(StorageUserQueriesTest, LimitRowsOfOneItemMergeIntoTheHeldRecord) {
    user.SetShopItemLimitDataList(Json(R"([{"tableNo": 71, "count": 1, "resetTime": "10"}])"));
    const auto held = user.GetShopItemLimitData(71);
    ASSERT_NE(held, nullptr);
    // Two rows of one item in one reply: the later one's values, in the record already held.
    user.SetShopItemLimitDataList(Json(R"([{"userNo": 9, "tableNo": 71, "count": 2, "resetTime": "20"},)"
                                       R"( {"userNo": 9, "tableNo": 71, "count": 3, "resetTime": "30"}])"));
    EXPECT_EQ(user.GetShopItemLimitData(71), held);
    EXPECT_EQ(held->count(), 3);
    EXPECT_EQ(held->resetTime(), "30");
    // The first reply had no user number, so the record holds 0. Merging takes the count and the
    // reset time but not the 9 sent with the later rows.
    EXPECT_EQ(held->userNo(), 0u);
    // A missing array changes nothing.
    user.SetShopItemLimitDataList(Json("null"));
    EXPECT_EQ(user.GetShopItemLimitData(71)->count(), 3);
}

TEST_F(StorageUserQueriesTest, InstalledHooksAnswerForTheSignedInAccount) {
    user.SetShopItemLimitDataList(Json(R"([{"tableNo": 71, "count": 2, "resetTime": "99"}])"));
    // Built without arguments: the hooks find the signed-in account by themselves, so what was
    // just stored through the fixture must be visible through them.
    const krov::AccountOfStorageUser hooks;
    EXPECT_EQ(hooks.UserNo(), 7001u);
    EXPECT_EQ(hooks.User()->level, 4);
    EXPECT_EQ(hooks.ShopItemLimit(71)->resetTime, "99");
    // An item without a limit record gives an empty optional, which callers can tell apart from a
    // record whose count is 0.
    EXPECT_FALSE(hooks.ShopItemLimit(72).has_value());
}

}  // namespace
