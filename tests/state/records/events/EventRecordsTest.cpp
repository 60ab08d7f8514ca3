/*
 * Checks the event and quest records on plain values, without tables or a server clock. An event
 * derives its state from the time passed in, a holder collects events until it is reset, and a
 * quest takes over a newer record of the same table number. A refused quest update shows only in
 * the error log and in the unchanged fields, so that test captures the log before it updates.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/EventState.h"
#include "state/records/events/EventData.h"
#include "state/records/events/QuestData.h"

namespace {

using namespace krov;

TEST(EventDataTest, TheWindowIncludesItsStartAndExcludesItsEnd) {
    struct Case {
        double start, end, now;
        EventState state;
    };
    const Case cases[] = {
        {1000, 2000, 999, EventState::READY},     {1000, 2000, 1000, EventState::PROGRESS},
        {1000, 2000, 1999, EventState::PROGRESS}, {1000, 2000, 2000, EventState::NONE},
        {1000, 2000, 5000, EventState::NONE},
        // An empty window never runs: waiting before its instant, over from it on.
        {1500, 1500, 1499, EventState::READY},    {1500, 1500, 1500, EventState::NONE},
        {1500, 1500, 1501, EventState::NONE},
        // A time that is no number is neither running nor to come.
        {1000, 2000, std::numeric_limits<double>::quiet_NaN(), EventState::NONE},
    };
    // The increase is checked beside the state, as the value stays readable outside the window
    // too.
    for (const Case& c : cases) {
        const EventData event(EventType::GoldUp, c.start, c.end, 7);
        EXPECT_EQ(event.CurrentEventState(c.now), c.state) << c.start << ".." << c.end << " at " << c.now;
        EXPECT_EQ(event.increase(), 7);
    }
}

TEST(EventDataTest, AHolderKeepsItsEventsInOrderUntilReset) {
    QuestEvent holder;
    // The later event has the smaller increase, so sorting by increase would fail here.
    holder.AddEvent(EventData(EventType::GoldUp, 1, 2, 30));
    holder.AddEvent(EventData(EventType::GoldUp, 3, 4, 10));
    ASSERT_EQ(holder.eventList().size(), 2u);
    EXPECT_EQ(holder.eventList()[0].increase(), 30);
    EXPECT_EQ(holder.eventList()[1].startTime(), 3);
    holder.ResetEvent();
    EXPECT_TRUE(holder.eventList().empty());
}

TEST(QuestDataTest, AnUpdateTakesTheSameQuestsProgressAndRefusesAnotherQuest) {
    engine::LogCapture log;
    QuestData quest(4, 40, 2, false, 100);

    // The foreign quest differs in each field, so a partial copy before the number check would
    // show up below.
    quest.UpdateData(QuestData(5, 51, 9, true, 900));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QuestData] UpdateData, tableNo not equal to questData.tableNo"));
    EXPECT_EQ(quest.tableNo(), 4);
    EXPECT_EQ(quest.detailTableNo(), 40);
    EXPECT_EQ(quest.count(), 2);
    EXPECT_FALSE(quest.isComplete());
    EXPECT_EQ(quest.nextRefreshTime(), 100);

    // The count falls from 2 to 0, so the update must copy the value and not keep the larger one.
    // The log count staying at 1 shows that a matching update reports nothing.
    quest.UpdateData(QuestData(4, 41, 0, true, 1798300000000.0));
    EXPECT_EQ(log.Count("[QuestData] UpdateData, tableNo not equal to questData.tableNo"), 1);
    EXPECT_EQ(quest.tableNo(), 4);
    EXPECT_EQ(quest.detailTableNo(), 41);
    EXPECT_EQ(quest.count(), 0);
    EXPECT_TRUE(quest.isComplete());
    EXPECT_EQ(quest.nextRefreshTime(), 1798300000000.0);
}

}  // namespace
