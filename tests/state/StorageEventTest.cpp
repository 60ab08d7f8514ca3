/*
 * Feeds JSON replies to the event store and checks where each event lands and which ones count as
 * running. The store is a single shared instance, and each reply replaces the lists of the one
 * before it, so a test sets the reply it then asks about. Running events are worked out on each
 * question from the lobby clock, not when the reply arrives. The last two tests cover static
 * helpers, one of which reads a table sheet the test writes itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/EventState.h"
#include "framework/enums/ScreenEnums.h"
#include "state/StorageEvent.h"

using krov::BattleModeType;
using krov::ContentsOnType;
using krov::EventData;
using krov::EventType;
using krov::StorageEvent;

namespace {

class StorageEventTest : public testsupport::StoreFixture {
protected:
    StorageEvent& events = StorageEvent::instance();

    // Builds one event as JSON. The increase serves the tests as a tag: it tells events apart once
    // they are spread over the holders.
    static std::string Event(int contentsType, int eventType, int64_t startMs, int64_t endMs, int increase = 0) {
        return R"({"contentsType":)" + std::to_string(contentsType) + R"(,"eventType":)" + std::to_string(eventType) +
               R"(,"startTime":)" + Ms(startMs) + R"(,"endTime":)" + Ms(endMs) + R"(,"increase":)" +
               std::to_string(increase) + "}";
    }
    // Keeps the order of the list, so comparing tags also checks that events stay in the order of
    // the reply.
    static std::vector<int> Increases(const std::vector<EventData>& list) {
        std::vector<int> values;
        for (const auto& event : list) values.push_back(event.increase());
        return values;
    }
};

TEST_F(StorageEventTest, EventsAreSortedIntoTheirHoldersAndOthersDropped) {
    const int64_t a = kNoonMs - 1000, b = kNoonMs + 1000;
    // The contents type picks the holder: 2 plunder, 9 hot time, 10 event shop, 12 event quest.
    // Type 13 has no holder, so tag 6 shows up nowhere below. Within plunder the event type
    // decides further: 11 is also listed as a battle mode and 6 as a special event.
    events.SetContentsEventData(Json("[" + Event(2, 11, a, b, 1) + "," + Event(2, 6, a, b, 2) + "," +
                                     Event(9, 20, a, b, 3) + "," + Event(10, 9, a, b, 4) + "," +
                                     Event(12, 14, a, b, 5) + "," + Event(13, 11, a, b, 6) + "," +
                                     Event(2, 20, a, b, 8) + "]"));
    // A plunder event of a type it has no list for (20) is only kept.
    EXPECT_EQ(Increases(events.plunderContents().eventList()), (std::vector<int>{1, 2, 8}));
    EXPECT_EQ(Increases(events.plunderContents().battleModeList()), (std::vector<int>{1}));
    EXPECT_EQ(Increases(events.plunderContents().specialEventList()), (std::vector<int>{2}));
    EXPECT_EQ(Increases(events.hotTimeContents().eventList()), (std::vector<int>{3}));
    EXPECT_EQ(Increases(events.eventShopContents().eventList()), (std::vector<int>{4}));
    EXPECT_EQ(Increases(events.eventQuestContents().eventList()), (std::vector<int>{5}));

    // A second reply replaces every holder, the plunder sub-lists too.
    events.SetContentsEventData(Json("[" + Event(12, 14, a, b, 7) + "]"));
    // The second reply has no plunder event at all, so an empty list here shows that holders are
    // cleared even when nothing new arrives for them.
    EXPECT_TRUE(events.plunderContents().eventList().empty());
    EXPECT_TRUE(events.plunderContents().battleModeList().empty());
    EXPECT_EQ(Increases(events.eventQuestContents().eventList()), (std::vector<int>{7}));
}

TEST_F(StorageEventTest, RunningEventsAreJudgedOnTheLobbyClockAtEachQuestion) {
    // At noon event 1 is just starting, event 2 is just ending and event 3 has yet to begin. Only
    // event 1 runs, so the start belongs to the window and the end does not.
    events.SetContentsEventData(Json("[" + Event(9, 20, kNoonMs, kNoonMs + 10, 1) + "," +
                                     Event(9, 20, kNoonMs - 10, kNoonMs, 2) + "," +
                                     Event(9, 20, kNoonMs + 5, kNoonMs + 20, 3) + "]"));
    EXPECT_EQ(Increases(events.GetOpenedHotTimeEventList()), (std::vector<int>{1}));
    // Only the clock moves, no new reply comes. At noon + 10 event 1 has reached its excluded end,
    // and event 3 runs from + 5 to + 20.
    SetLobbyTimeMs(kNoonMs + 10);
    EXPECT_EQ(Increases(events.GetOpenedHotTimeEventList()), (std::vector<int>{3}));
    EXPECT_TRUE(events.GetOpenedEventShopList().empty());
    // The time is passed in, so the state is judged at noon although the lobby clock already
    // stands later. Event 3 has not started then.
    EXPECT_EQ(events.hotTimeContents().eventList()[2].CurrentEventState(kNoonMs), krov::EventState::READY);
}

TEST_F(StorageEventTest, ContentsOnListIsReplacedAndAnswersTheMiniGames) {
    // Times may come as strings or as numbers, and a missing one reads as 0.
    events.SetContentsOnData(Json(R"([{"contentsType":4,"startTime":"1","endTime":"2"},{"contentsType":5},)"
                                  R"({"contentsType":8,"startTime":3},{"contentsType":9}])"));
    ASSERT_EQ(events.contentsOnList().size(), 4u);
    EXPECT_EQ(events.contentsOnList()[0].endTime(), 2);
    EXPECT_EQ(events.contentsOnList()[1].startTime(), 0);
    EXPECT_TRUE(log.Contains("\t\ttempEventType : KLongSeason"));
    auto games = events.GetZorpGameList();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].contentsType(), ContentsOnType::GlimmerfallPang);
    EXPECT_EQ(games[1].contentsType(), ContentsOnType::GlimmerfallShooting);

    // An empty array is a valid reply and clears the list.
    events.SetContentsOnData(Json("[]"));
    EXPECT_TRUE(events.contentsOnList().empty());
}

TEST_F(StorageEventTest, MalformedTimeReachesTheCaller) {
    EXPECT_THROW(events.SetContentsOnData(Json(R"([{"contentsType":4,"startTime":"soon"}])")), krov::HTTPDecodeError);
    // A single object in place of the array is refused, even though its contents type is one the
    // store knows.
    EXPECT_THROW(events.SetContentsEventData(Json(R"({"contentsType":4})")), krov::HTTPDecodeError);
}

TEST_F(StorageEventTest, PlunderDifficultiesMapToBattleModes) {
    // The difficulties are not in one run of numbers: 11 to 13 and 18 to 19 map to modes, while 14
    // to 17 between them do not. The mapping therefore cannot be a fixed offset.
    const std::pair<int, BattleModeType> cases[] = {
        {11, BattleModeType::PlunderNormal}, {12, BattleModeType::PlunderHard}, {13, BattleModeType::PlunderHell},
        {18, BattleModeType::PlunderHero},   {19, BattleModeType::PlunderLegend}, {14, BattleModeType::NONE},
        {15, BattleModeType::NONE},          {16, BattleModeType::NONE},         {17, BattleModeType::NONE},
        {0, BattleModeType::NONE},
    };
    for (const auto& [eventType, mode] : cases)
        EXPECT_EQ(StorageEvent::GetPlunderBattleModeType(static_cast<EventType>(eventType)), mode) << eventType;
}

TEST_F(StorageEventTest, DifficultyLimitTierIsTheFirstRowOpeningIt) {
    // Rows: no, tier, normal, hard, hell, hero, legend, story normal, story hard, rule tier.
    WriteSheet("tabledata/215_StageDifficulty", "h\n1\t1\t5\t-1\t-1\t-1\t-1\t0\t0\t0\n"
                                                "2\t4\t5\t-1\t-1\t-1\t-1\t0\t0\t0\n"
                                                "3\t7\t5\t3\t-1\t-1\t-1\t0\t0\t0\n");
    // The rows are searched from the top for the first one whose column is not -1. Hard is open
    // only in the third row, which has tier 7. Normal is open in all three, and the first has tier
    // 1.
    EXPECT_EQ(StorageEvent::GetPlunderDifficultyLimitTier(EventType::Hard), 7);
    EXPECT_EQ(StorageEvent::GetPlunderDifficultyLimitTier(EventType::Normal), 1);
    // 0 means that no tier was found: Hell is -1 in every row, and GoldUp is not a difficulty.
    EXPECT_EQ(StorageEvent::GetPlunderDifficultyLimitTier(EventType::Hell), 0);
    EXPECT_EQ(StorageEvent::GetPlunderDifficultyLimitTier(EventType::GoldUp), 0);
}

}  // namespace
