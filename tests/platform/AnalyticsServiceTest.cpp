/*
 * Checks that the analytics service keeps events in call order with their parameters, and that a
 * restarted engine begins with an empty record.
 */
#include <gmock/gmock.h>

#include "platform/AnalyticsService.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class AnalyticsServiceTest : public testsupport::EngineFixture {};

TEST_F(AnalyticsServiceTest, RecordsEventsInOrderWithTheirParameters) {
    auto& service = platform::AnalyticsService::Current();
    service.CustomEvent("first", {{"a", "1"}});
    service.CustomEvent("second", {});
    auto sent = service.sentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "first");
    EXPECT_THAT(sent[0].parameters, ElementsAre(Pair("a", "1")));
    EXPECT_EQ(sent[1].name, "second");
}

TEST_F(AnalyticsServiceTest, ANewEngineStartsWithoutEvents) {
    platform::AnalyticsService::Current().CustomEvent("before", {});
    // Current() is asked anew afterwards, because a reference taken before the restart might not
    // name the new engine's service.
    RestartEngine();
    EXPECT_TRUE(platform::AnalyticsService::Current().sentEvents().empty());
}

}  // namespace
