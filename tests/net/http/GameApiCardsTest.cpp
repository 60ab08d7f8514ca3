/*
 * Exercises the card, deck and wave deck requests and checks how their replies reach the signed-in
 * account. Each test sends a request, may look at the body with LastBody, and then runs the reply
 * handler through Answer, so results can be read straight after it. Many replies deliberately
 * differ from what was sent, which shows whether a handler trusts the reply or its own arguments.
 * The wave deck tests at the end extend the same fixture with table data on disk, because waves
 * are checked against those sheets.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "GameApiFixture.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/LineType.h"
#include "framework/enums/WealthType.h"
#include "net/http/CardRequests.h"
#include "state/records/events/QuestData.h"
#include "state/records/modes/WaveDeckData.h"
#include "state/records/social/EmoticonData.h"

namespace {

using krov::QVConst;
using krov::QVPlayerPrefs;
using krov::WealthType;
using nlohmann::json;

// Also serves as the base of the wave deck fixture further down, so a change here reaches both
// groups of tests.
class GameApiCardsTest : public testsupport::GameApiFixture {
protected:
    krov::CardRequests& api = krov::CardRequests::instance();
    // Looks the deck up anew on each call, so a check after Answer sees the record the account
    // holds at that moment.
    std::shared_ptr<krov::OutGameDeckData> Deck(int idx) { return user.GetDeckData(idx); }
};

// This handler hands over the reply and writes nothing, so whoever sends the request has to store
// the card in the deck.
TEST_F(GameApiCardsTest, SetCardHandsBackTheRepliedSlotAndStoresNothing) {
    std::vector<uint64_t> got;
    api.RequestSetCardInDeck(1, 2, 5001, [&](int deckIdx, int cardIdx, uint64_t cardNo) {
        got = {static_cast<uint64_t>(deckIdx), static_cast<uint64_t>(cardIdx), cardNo};
    });
    Answer(R"({"deckIdx":1,"cardIdx":2,"cardNo":5001})");
    EXPECT_EQ(got, (std::vector<uint64_t>{1, 2, 5001}));
    // The reply named slot 2 of deck 1 with card 5001, yet the deck still holds the three zeros it
    // began with.
    EXPECT_EQ(Deck(1)->cardUnitNoList(), (std::vector<uint64_t>{0, 0, 0}));

    api.RequestSetCardInDeck(1, 2, 5001, [&](int deckIdx, int cardIdx, uint64_t cardNo) {
        got = {static_cast<uint64_t>(deckIdx), static_cast<uint64_t>(cardIdx), cardNo};
    });
    // At this point got still holds 1, 2, 5001 from the first reply, so the zeros below can only
    // have come from the second callback.
    Answer("{}");
    EXPECT_EQ(got, (std::vector<uint64_t>{0, 0, 0})) << "missing scalars read as 0";
}

TEST_F(GameApiCardsTest, SelectDeckStoresTheDeckTheReplyNames) {
    int got = -1;
    // Deck 1 is requested and the reply names deck 2, so the stored number and the callback
    // argument are both shown to follow the reply.
    api.RequestSelectdeck(1, [&](int deckIdx) {
        EXPECT_EQ(signedIn->privateUserData()->selectedDeckNo(), deckIdx) << "stored before the callback";
        got = deckIdx;
    });
    EXPECT_EQ(LastBody()["deckIdx"], 1);
    Answer(R"({"deckIdx":2})");
    EXPECT_EQ(got, 2);
}

TEST_F(GameApiCardsTest, LevelUpUpdatesTheHeldCardReportsTheSpendAndSetsTheAccountLevel) {
    // Has to come before the reply, since spend events are recorded from this call on.
    CaptureAnalytics();
    const auto held = OwnCard(5001, 101, 1, 9);
    // Sets the balance the spend is measured from: the reply's gold total of 800 against 1000
    // gives the reported 200.
    user.SetUserWealth(WealthType::Gold, 1000);
    std::shared_ptr<krov::CardData> got;
    api.RequestCardLevelUp(5001, [&](std::shared_ptr<krov::CardData> card) { got = std::move(card); });
    // The reply names table row 102 while the held card has 101. Level, quantity, rank and trophy
    // are copied into the held record; the row number is not.
    Answer(R"({"card":{"no":5001,"tableNo":102,"level":2,"quantity":4,"rank":3,"trophy":50},
               "wealth":[{"tableNo":1,"quantity":800}],"level":5,"exp":17,
               "quests":[{"tableNo":1,"detailTableNo":2,"count":1}]})");
    // Compares the pointers, not the contents: code that already keeps this card sees the new
    // level without fetching it again.
    ASSERT_EQ(got, held) << "the card list's own record";
    EXPECT_EQ(held->level(), 2);
    EXPECT_EQ(held->quantity(), 4);
    EXPECT_EQ(held->arenaRank(), 3);
    EXPECT_EQ(held->arenaTrophy(), 50);
    EXPECT_EQ(held->tableNo(), 101) << "the table row stays";
    EXPECT_EQ(signedIn->level(), 5);
    EXPECT_EQ(user.exp(), 17);
    EXPECT_EQ(user.GetQuestData(1)->detailTableNo(), 2);
    EXPECT_THAT(SpendReports(), testing::ElementsAre("card_level_up:Gold:200"));
}

TEST_F(GameApiCardsTest, ALevelUpOfACardNotHeldStillAppliesTheRest) {
    std::shared_ptr<krov::CardData> got;
    // Card 9 was never given to the account. The callback then gets a record with the reply's
    // level instead of null, the gold is still applied, and the case is logged as an error.
    api.RequestCardLevelUp(9, [&](std::shared_ptr<krov::CardData> card) { got = std::move(card); });
    Answer(R"({"card":{"no":9,"tableNo":101,"level":2},"wealth":[{"tableNo":1,"quantity":5}],"level":3})");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->level(), 2);
    EXPECT_EQ(user.gold(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInfoNetManager] RequestCardLevelUp, card not held."));
}

TEST_F(GameApiCardsTest, RequiredListsStopTheirHandlers) {
    int calls = 0;
    // Lambdas have distinct types, so std::function is what lets them share an array. The tutorial
    // call sends an empty reward selection, which does not matter because the reply decides the
    // outcome.
    const std::function<void()> send[] = {
        [&] { api.RequestCardLevelUp(1, [&](auto) { ++calls; }); },
        [&] { api.RequestCardData([&] { ++calls; }); },
        [&] { api.RequestCardReward(1, [&] { ++calls; }); },
        [&] { api.RequestTutorialCardSelect(1, {}, [&] { ++calls; }); },
    };
    // Paired with the senders by position: the n-th reply answers the n-th sender. Each one lacks
    // at least one list that its handler needs, for example the last one has no selectedRewards.
    const char* replies[] = {
        R"({"wealth":[]})",
        R"({})",
        R"({"products":[],"productsFromPack":[],"wealth":[]})",
        R"({"products":[],"cards":[],"costumes":[],"emoticons":[],"decks":[]})",
    };
    for (size_t i = 0; i < std::size(send); ++i) {
        send[i]();
        Answer(replies[i]);
        // The counter is not reset between rounds, so one unwanted callback also fails the rounds
        // after it; the first failure names the reply to look at.
        EXPECT_EQ(calls, 0) << replies[i];
    }
}

TEST_F(GameApiCardsTest, CardListAndRewardApplyTheirReplies) {
    // Raised by hand so that the check in the callback can see the card list reply lowering it
    // before the caller is told.
    user.SetIsUpdateCardData(true);
    int calls = 0;
    api.RequestCardData([&] {
        EXPECT_FALSE(user.isUpdateCardData());
        ++calls;
    });
    Answer(R"({"cards":[{"no":7001,"tableNo":103,"level":1,"quantity":2}]})");
    EXPECT_EQ(user.GetCardData(7001)->quantity(), 2);

    // 10 gold plus the product's 15 equals the 25 of the wealth list, so the products and the
    // total in this reply agree.
    user.SetUserWealth(WealthType::Gold, 10);
    api.RequestCardReward(7001, [&] {
        EXPECT_EQ(user.gold(), 25u);
        ++calls;
    });
    EXPECT_EQ(LastBody()["cardNo"], 7001);
    Answer(R"({"shopItemTableNos":[4],"products":[{"no":0,"wealthType":1,"subValue":0,"deltaQuantity":15}],
               "productsFromPack":[],"wealth":[{"tableNo":1,"quantity":25}],
               "cardWealth":[{"cardNo":7001,"tableNo":1,"quantity":30}]})");
    EXPECT_EQ(calls, 2);
    // This wealth belongs to card 7001 and is kept apart from the account's own: the card shows 30
    // gold while the account has 25.
    ASSERT_NE(user.GetCardRewardWealthDictionary(7001), nullptr);
    EXPECT_EQ(*user.GetCardRewardWealthDictionary(7001)->Find(WealthType::Gold), 30u);
}

TEST_F(GameApiCardsTest, TutorialSelectionHoldsTheCardsWithoutNewMarksAndFillsTheDecks) {
    // The selection is unsorted on purpose; it must go out as 3, 1, 2. The empty braces pass an
    // empty callback, which the handler has to tolerate.
    api.RequestTutorialCardSelect(4, {3, 1, 2}, {});
    EXPECT_EQ(LastBody()["rewardTableNos"], json::parse("[3,1,2]"));
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "tableNo", "rewardTableNos"));
    user.SetIsUpdateCardData(true);
    // Two entries have no place to go: slot 9 of a deck with three slots, and deck 7, which the
    // account does not hold. Neither stops this handler, for the emoticon, the tutorial flag and
    // the update flag are still applied.
    Answer(R"({"products":[],"cards":[{"no":8001,"tableNo":104,"level":1,"quantity":1}],"costumes":[],
               "emoticons":[{"tableNo":6,"used":false}],
               "decks":[{"idx":1,"cards":[{"idx":1,"cardNo":8001},{"idx":9,"cardNo":8001}]},{"idx":7,"cards":[]}],
               "selectedRewards":[1]})");
    EXPECT_NE(user.GetCardData(8001), nullptr);
    // Newly gained cards can be marked in two stored lists per user. Cards from the tutorial
    // selection must appear in neither.
    EXPECT_TRUE(QVPlayerPrefs::GetList(QVConst::UserKey(QVConst::NEW_CARD_LIST, kUserNo)).empty());
    EXPECT_TRUE(QVPlayerPrefs::GetList(QVConst::UserKey(QVConst::NEW_CARD_DIRECTING_LIST, kUserNo)).empty());
    EXPECT_EQ(Deck(1)->cardUnitNoList(), (std::vector<uint64_t>{8001, 0, 0})) << "slot 1 is element 0";
    EXPECT_TRUE(user.HasEmoticon(6));
    EXPECT_TRUE(user.hasTutorialSelectedRewardCard());
    EXPECT_FALSE(user.isUpdateCardData());
}

TEST_F(GameApiCardsTest, ADeckSlotBeforeTheFirstIsLoggedAsItsOwnSlotAndChangesNothing) {
    api.RequestTutorialCardSelect(4, {1}, {});
    // Slots count from 1, so the element is idx - 1. For -2147483648 that is -2147483649, which no
    // 32-bit int can hold; the log line shows that the subtraction is done in a wider type.
    Answer(R"({"products":[],"cards":[],"costumes":[],"emoticons":[],
               "decks":[{"idx":1,"cards":[{"idx":-2147483648,"cardNo":8001}]}],"selectedRewards":[1]})");
    EXPECT_EQ(Deck(1)->cardUnitNoList(), (std::vector<uint64_t>{0, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no such slot. slotIdx= \t additionalData= -2147483649"));
    // The bad slot is reported and skipped; it does not count as a reply that cannot be decoded.
    EXPECT_FALSE(DecodeFailed());
}

TEST_F(GameApiCardsTest, UniqueEquipSendsOneElementPerLineAndAReplyWithoutSlotsChangesNothing) {
    const krov::PlacementDeckSlotData top(kUserNo, krov::LineType::Top, krov::UnitSummonType{3}, 115);
    const krov::PlacementDeckSlotData middle(kUserNo, krov::LineType::Middle, krov::UnitSummonType{2}, 116);
    int calls = 0;
    api.RequestCardUniqueEquip({krov::CardRequests::LineDeckSlotData(top),
                                krov::CardRequests::LineDeckSlotData(middle)},
                               [&] { ++calls; });
    EXPECT_EQ(LastBody()["lineDeckSlots"],
              json::parse(R"([{"userNo":77,"lineType":1,"unitType":3,"tableNo":115},
                              {"userNo":77,"lineType":2,"unitType":2,"tableNo":116}])"));
    // A reply without slots still calls back and leaves the top line empty, so the slots that were
    // sent are not stored on their own.
    Answer("{}");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(user.GetCurrentPlacementDeckSlotDataByLineType(krov::LineType::Top), nullptr);

    api.RequestCardUniqueEquip({krov::CardRequests::LineDeckSlotData(top)}, [&] { ++calls; });
    // The store changes once the reply lists the slot: the lookup for the top line goes from null
    // to a record with table row 115.
    Answer(R"({"lineDeckSlots":[{"userNo":77,"lineType":1,"unitType":3,"tableNo":115}]})");
    EXPECT_EQ(calls, 2);
    ASSERT_NE(user.GetCurrentPlacementDeckSlotDataByLineType(krov::LineType::Top), nullptr);
    EXPECT_EQ(user.GetCurrentPlacementDeckSlotDataByLineType(krov::LineType::Top)->tableNo(), 115);
}

}  // namespace

namespace {

// The sample battle-mode sheets and a wave row for the wave mode's rule 2:
// three waves holding at most 2, 3 and 3 cards.
class GameApiWaveDeckTest : public GameApiCardsTest {
protected:
    // Runs after the base fixture has set up the account and before the test body, so the sheets
    // exist before a wave is first checked.
    GameApiWaveDeckTest() {
        CopySampleSheets({"tabledata/240_BattleMode", "tabledata/250_BattleRule", "tabledata/215_StageDifficulty",
                          "tabledata/221_StageTileInit", "tabledata/222_StageFixedTIleInit"});
        std::string line = "2\t5\t3\t100\t10\t50\t30\t1\t4\t5\t-1\t-1\t-1\t-1\t3";
        line += "\t30\t1\t2\t12\t1\t40\t2\t3\t16\t1\t50\t0\t3\t0\t2";
        // Fills the row up to 40 columns: 15 from the first string, 15 from the second and 10
        // here. The header has to match, with no and c1 to c39.
        for (int i = 0; i < 10; ++i) line += "\t-1";
        std::string header = "no";
        for (int i = 1; i < 40; ++i) header += "\tc" + std::to_string(i);
        WriteSheet("tabledata/241_Wave", header + "\n" + line + "\n");
    }
    // Builds one wave entry as the server would send it. The caller varies slot, wave, card and
    // line; the other members are fixed.
    static json Wave(int slotIdx, int waveNo, uint64_t cardNo, int lineIdx = 0) {
        return {{"userNo", kUserNo}, {"slotIdx", slotIdx}, {"waveNo", waveNo}, {"idx", 0},
                {"lineIdx", lineIdx}, {"tileIdx", 1}, {"cardNo", cardNo}, {"unitSummonType", 1}};
    }
    // Sends slot 1 without waves and lets the reply decide what happens, so a test varies the
    // reply alone.
    void SetWaves(const json& reply) {
        api.RequestWaveDeckSet(1, {}, [this] { ++calls; });
        Answer(reply.dump());
    }
    // Counts the callbacks of requests made through SetWaves; a direct request with an empty
    // callback does not show up here.
    int calls = 0;
};

TEST_F(GameApiWaveDeckTest, TheRepliedSlotIsReplacedByTheRepliedWaves) {
    // This local hides the fixture's list of sent requests for the rest of the test. LastBody and
    // LastBodyKeys still read the fixture's list.
    krov::CardRequests::WaveData sent;
    sent.waveNo = 1;
    sent.cardNo = 5;
    api.RequestWaveDeckSet(3, {sent}, {});
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "waves", "slotIdx"));
    EXPECT_EQ(LastBody()["waves"][0]["cardNo"], 5);
    // Needed even though nothing is checked after it: Answer serves the oldest request first, so
    // without it the replies of SetWaves below would go to this request's handler.
    Answer("{}");

    // Waves 1 and 2 exist for this mode and wave 9 does not, so two of the three entries are
    // stored. The first has lineIdx 2, which becomes the bottom line, so the index counts from 0.
    SetWaves({{"slotIdx", 1}, {"waves", json::array({Wave(1, 1, 100, 2), Wave(1, 2, 101), Wave(1, 9, 102)})}});
    EXPECT_EQ(waveDecks->GetDeckSlotIdxToWaveDeckList(1).size(), 2u) << "an unavailable wave is refused";
    EXPECT_EQ(waveDecks->GetWaveDeckDataByDeckSlotIdxAndCardNo(1, 100)->line(), krov::LineType::Bottom);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StorageUser] AddWaveDeckData, Unavailable WaveNo... waveNo = "));

    // The second reply does carry a wave, and that wave even names slot 1, but the slotIdx of 0 on
    // the outside makes the handler ignore it.
    for (const json& untouched : {json::object(), json{{"slotIdx", 0}, {"waves", json::array({Wave(1, 1, 103)})}}})
        SetWaves(untouched);
    EXPECT_EQ(waveDecks->GetDeckSlotIdxToWaveDeckList(1).size(), 2u) << "no slot, or slot 0, changes nothing";

    // Differs from the replies above by naming a valid slot. The slot is emptied first, and with
    // no waves listed nothing refills it.
    SetWaves({{"slotIdx", 1}});
    EXPECT_TRUE(waveDecks->GetDeckSlotIdxToWaveDeckList(1).empty()) << "a slot without waves is emptied";
    // One call for the first reply, two from the loop and one for the reply without waves: each
    // reply calls back, even those that change nothing.
    EXPECT_EQ(calls, 4);
}

TEST_F(GameApiWaveDeckTest, SelectingAWaveSlotStoresTheRepliedSlot) {
    int selected = 0;
    // Reads the store inside the callback, so the new slot must be in place by then. It asks for
    // slot 2 and gets slot 3, and the reply's number is the one kept.
    api.RequestWaveDeckSlotIdxSelect(2, [&] { selected = waveDecks->selectedDeckSlotIdx(); });
    EXPECT_EQ(LastBody()["slotIdx"], 2);
    Answer(R"({"slotIdx":3})");
    EXPECT_EQ(selected, 3);
}

}  // namespace
