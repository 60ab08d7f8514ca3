/*
 * Checks the notice queue and the banner that shows its messages. The first group of tests puts
 * notices into the queue, runs frames past its once-a-second try and reads the banner it made.
 * Other tests in that group build the notice data directly, under a fixed clock, to check the
 * times of showings and the filling of tokens. The last group builds a banner without the queue
 * and follows its animation through to the end action. Many checks lie a few frames before or
 * after a change, so the run times within a test add up and depend on each other.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "TopBarFixture.h"
#include "engine/Clock.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/ServerType.h"
#include "lobby/topbar/TopNotification.h"
#include "lobby/topbar/TopNotificationPrefab.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::TopNotification;
using krov::TopNotificationPrefab;
using krov::TopNotificationType;
using Data = TopNotification::TopNotificationData;

constexpr int64_t kMinute = 60'000;
// Unix time in milliseconds. The windows of the notices are written as offsets from it.
constexpr int64_t kStart = 1'700'000'000'000;

// The message label prints 10 units a character.
std::string BannerJson() {
    // The scroll area is 1000 units wide, so at 10 units a character exactly 100 characters fit.
    // The banner tests choose message lengths around that number.
    return R"({"name":"Banner","components":[{"type":"UIPanel"},{"type":"TopNotificationPrefab"}],"children":[
        {"name":"1_Title","components":[{"type":"UILabel"}]},
        {"name":"2_Back","components":[{"type":"UISprite"}]},
        {"name":"3_Scroll","components":[{"type":"UIPanel","viewSize":[1000,100]},{"type":"UIScrollView"}],"children":[
          {"name":"1_Message","components":[{"type":"UILabel","fontSize":20,"overflow":"ResizeFreely"}]}]}]})";
}

// Each test gets a new fixture object, so the sheets, templates, UI root and clock below are set
// up again before every test body.
class TopNotificationTest : public testsupport::TopBarFixture {
protected:
    TopNotificationTest() {
        const std::string strings = "no\tuIString\n5\tSale {0} ends in {1}\n404\tNotice\n485\t{0}h {1}m\n";
        // Runs after the base constructor and writes over the string sheets copied there. Both
        // sheets get the same text, so the expected strings do not depend on which one is read.
        // String 5 has two places to fill, and 485 gives the form of a remaining time, such as "1h
        // 30m".
        WriteSheet("tabledata/1001_UIString", strings);
        WriteSheet("tabledatalocalize/1001_UIString_KOR", strings);
        WriteTemplate("UIPrefab/TopNotificationPrefab", BannerJson());
        WriteTemplate("UIPrefab/TopNotificationTranslucentPrefab", BannerJson());
        Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}]})");
        wallClock().SetUtcMs(kStart);
        // The lobby server's time gets the same value as the device's clock, so windows counted
        // from kStart have one common starting point.
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kStart));
    }
    TopNotification& queue() { return *TopNotification::instance(); }
};

TEST_F(TopNotificationTest, ALocalNoticeShowsWithinASecondOnceInTheTranslucentBanner) {
    queue().SetMessage("", "Hello");
    // One frame of 0.05 s beyond the first full second, so the queue's once-a-second try has
    // happened.
    Run(1.05);
    TopNotificationPrefab* banner = queue().currentNotificationPrefab();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(banner->notificationType(), TopNotificationType::kTranslucent);
    EXPECT_EQ(banner->messageLabel()->text(), "Hello");
    EXPECT_TRUE(queue().messageList().empty()) << "shown once";
    // The pointer taken above is read again after the banner has ended: the end action deactivates
    // the object and does not destroy it.
    Run(6.0);
    EXPECT_FALSE(banner->gameObject().activeSelf()) << "hidden by its end action";
}

TEST_F(TopNotificationTest, ANoticeWithoutABannerToShowInStaysFirstAndIsTriedEverySecond) {
    // Replaces the template from the constructor with a layout that lacks the banner component. An
    // untitled notice uses the translucent template, so that is the one to replace.
    WriteTemplate("UIPrefab/TopNotificationTranslucentPrefab", R"({"name":"NoBanner","components":[{"type":"UIPanel"}]})");
    queue().SetMessage("", "Hello");
    // Long enough for three tries, at about 1, 2 and 3 s, so a layout left behind by each try
    // would be counted below.
    Run(3.05);
    ASSERT_EQ(queue().messageList().size(), 1u) << "still queued, and the frames went on";
    EXPECT_EQ(queue().currentNotificationPrefab(), nullptr);
    const auto shown = engine::UIRoot::list().front()->gameObject().children();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const engine::GameObject* child) { return child->name() == "NoBanner"; }), 0)
        << "a layout made for a banner it cannot be is not left on the screen, one more each second";
}

TEST_F(TopNotificationTest, ATitledNoticeWaitsForTheBannerOnScreenThenShowsInTheSecondAfter) {
    queue().SetMessage("News", "first");
    queue().SetMessage("News", "second");
    Run(1.05);
    TopNotificationPrefab* banner = queue().currentNotificationPrefab();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->notificationType(), TopNotificationType::kNormal);
    Run(0.5);
    EXPECT_EQ(banner->titleLabel()->text(), "News") << "the title typed in";
    // Now at 5.55 s, about 4.5 s into the first banner, which takes more than 5.2 s to end.
    Run(4.0);
    EXPECT_EQ(banner->messageLabel()->text(), "first") << "the second waits while the first is on screen";
    // Now at 7.55 s. The first banner has ended between 6 and 7 s, and the try at 7 s has taken
    // the second notice.
    Run(2.0);
    EXPECT_EQ(banner->messageLabel()->text(), "second");
}

TEST_F(TopNotificationTest, ShowingsSpreadOverTheWindowAndPassedOnesAreDropped) {
    wallClock().SetUtcMs(kStart);
    // Three showings over 30 minutes are 10 minutes apart and come at the end of each step:
    // minutes 10, 20 and 30, with none at the start itself.
    Data fresh(1, kStart, kStart + 30 * kMinute, 3, "t", "{}");
    EXPECT_EQ(fresh.startTime(), krov::DateTime::FromUnixMilliseconds(kStart + 10 * kMinute));
    EXPECT_EQ(fresh.remainingShowCount(), 3);

    wallClock().SetUtcMs(kStart + 15 * kMinute);
    // At minute 15 the showing of minute 10 has passed, so the next is at minute 20 and two are
    // left.
    Data late(1, kStart, kStart + 30 * kMinute, 3, "t", "{}");
    EXPECT_EQ(late.startTime(), krov::DateTime::FromUnixMilliseconds(kStart + 20 * kMinute));
    EXPECT_EQ(late.remainingShowCount(), 2);
    wallClock().SetUtcMs(kStart + 20 * kMinute);
    // Uses up the showing of minute 20 and moves on to minute 30. The result is false while a
    // showing remains and true when the last one is used up, which tells the caller to drop the
    // notice.
    EXPECT_FALSE(late.IsRemovedDataByDecreaseShowCount());
    EXPECT_EQ(late.startTime(), krov::DateTime::FromUnixMilliseconds(kStart + 30 * kMinute));
    EXPECT_TRUE(late.IsRemovedDataByDecreaseShowCount()) << "the last showing";
}

// The device's clock at a fixed time, counting how often it is read.
class ReadCountingClock final : public engine::WallClock {
public:
    explicit ReadCountingClock(int64_t ms) : utcMs(ms) {}
    int64_t UtcNowMs() const override {
        ++reads;
        return utcMs;
    }
    int64_t LocalOffsetMs() const override { return 0; }
    int64_t utcMs;
    // Mutable because UtcNowMs is const in the interface but has to count its calls.
    mutable int64_t reads = 0;
};

// The server's count of showings is a 32-bit number: showings that passed
// long ago are dropped all at once, never one by one, so that a notice of
// billions of showings over years does not stop the client.
TEST_F(TopNotificationTest, CountlessShowingsThatHavePassedAreDroppedAtOnce) {
    const int64_t end = kStart + 30 * kMinute;
    const int count = 2'147'483'647;
    // Showing i (from 1) comes at 1970 + i steps.
    const auto step = static_cast<int64_t>(static_cast<double>(end) / count * krov::DateTime::kTicksPerMillisecond);
    const int64_t first = krov::DateTime::FromUnixMilliseconds(0).ticks;
    const int64_t now = krov::DateTime::FromUnixMilliseconds(kStart).ticks;
    auto clock = std::make_shared<ReadCountingClock>(kStart);
    // Must come before the notice is made, because its constructor already reads the clock to drop
    // passed showings.
    engine().SetWallClock(clock);
    Data notice(1, 0, end, count, "t", "{}");
    EXPECT_LT(clock->reads, 10) << "the clock is read for the notice, not for each showing";
    const int64_t next = notice.startTime().ticks;
    ASSERT_EQ((next - first) % step, 0);
    EXPECT_GT(next, now) << "the next showing is still to come";
    EXPECT_LE(next - step, now) << "the one before it has passed";
    // (next - first) / step is the number i of the next showing, counted from 1. With 3 showings
    // and i = 2, 3 - 2 + 1 = 2 are left.
    EXPECT_EQ(notice.remainingShowCount(), count - (next - first) / step + 1) << "it and the ones after it are left";
    // The 30 minutes left hold a little over 2200 steps of about 792 ms, so the limit leaves some
    // room.
    EXPECT_GT(notice.remainingShowCount(), 2000);

    clock->utcMs = end + kMinute;
    // Clears the reads made by the constructor, so the next check counts those of the decrease
    // alone.
    clock->reads = 0;
    EXPECT_TRUE(notice.IsRemovedDataByDecreaseShowCount()) << "shown once more after its window: every showing has passed";
    EXPECT_LT(clock->reads, 10);
}

TEST_F(TopNotificationTest, ASameNonZeroSequenceReplacesTheNoticeAndSequenceZeroIsKeptTwice) {
    queue().SetMessage(9, kStart + kMinute, kStart + 2 * kMinute, 1, "a", R"({"message":"old","args":[]})");
    // Window, title and text all differ from the first call, so the checks show that the whole
    // notice was replaced and not just its text.
    queue().SetMessage(9, kStart + 5 * kMinute, kStart + 6 * kMinute, 1, "b", R"({"message":"new","args":[]})");
    ASSERT_EQ(queue().messageList().size(), 1u);
    EXPECT_EQ(queue().messageList()[0].messageText(), "new");
    EXPECT_EQ(queue().messageList()[0].titleText(), "b");
    // Added after sequence 9 but with an earlier window, so it has to move in front of it. The two
    // notices of sequence 0 have equal times and stay in the order they were added.
    queue().SetMessage(0, kStart + 3 * kMinute, kStart + 4 * kMinute, 1, "", R"({"message":"x","args":[]})");
    queue().SetMessage(0, kStart + 3 * kMinute, kStart + 4 * kMinute, 1, "", R"({"message":"y","args":[]})");
    ASSERT_EQ(queue().messageList().size(), 3u);
    EXPECT_EQ(queue().messageList()[0].messageText(), "x") << "sorted by the time of the next showing";
    EXPECT_EQ(queue().messageList()[2].messageText(), "new");
    const auto& list = queue().messageList();
    EXPECT_LT(krov::TopNotification::Sort(list[0], list[2]), 0);
    EXPECT_EQ(krov::TopNotification::Sort(list[0], list[1]), 0) << "equal times";
    EXPECT_GT(krov::TopNotification::Sort(list[0], list[2], true), 0) << "isOrderBy reverses";
}

TEST_F(TopNotificationTest, TokensFillTheWholeTextOrLeaveItAsItIs) {
    // One showing in a window of 90 minutes, read at its start: the remaining time comes out as 1h
    // 30m.
    Data notice(1, kStart, kStart + 90 * kMinute, 1, "t", R"({"message":"[LANG:5]","args":["[REMAINING_TIME]","plain"]})");
    // An id that is no number or is not found gives an empty text, while an unknown tag or a
    // second value leaves the text as it is. Where a token is accepted, its string replaces
    // everything: "Hi " is gone from the result.
    const std::pair<std::string, std::string> cases[] = {
        {"[LANG:abc]", ""},
        {"[SHOP_ITEM:99999]", ""},
        {"[OTHER:5]", "[OTHER:5]"},
        {"no token", "no token"},
        {"Hi [LANG:5]", "Sale {0} ends in {1}"},
        {"Reward [LANG:5]", "Reward [LANG:5]"},
        {"[LANG:5:6]", "[LANG:5:6]"},
        {"[REMAINING_TIME]", "1h 30m"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TopNotification::GetConvertingValue(text, notice), expected) << text;
    // The message token is turned into its template first, then each argument is converted and put
    // into its place: {0} gets the remaining time and {1} the plain word.
    EXPECT_EQ(TopNotification::GetText(notice.messageText(), notice),
              "Sale 1h 30m ends in plain");
}

// A template the formatter cannot read shows as it is, and an argument that
// is no text fills its place with nothing: neither stops the notices after it.
TEST_F(TopNotificationTest, ABadTemplateOrArgumentShowsAndTheNextNoticeStillShows) {
    queue().SetMessage(1, kStart, kStart + kMinute, 1, "News", R"({"message":"Sale {0","args":["x"]})");
    queue().SetMessage(2, kStart, kStart + kMinute, 1, "News", R"({"message":"[LANG:5]","args":[7,"plain"]})");
    Run(1.05);
    TopNotificationPrefab* banner = queue().currentNotificationPrefab();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->messageLabel()->text(), "Sale {0");
    // Reaches 7.05 s, one frame after the try that shows the second notice. A shorter run would
    // still find the first text.
    Run(6.0);
    // The number 7 fills {0} with nothing, which leaves two spaces in a row. The second argument
    // still reaches {1}.
    EXPECT_EQ(banner->messageLabel()->text(), "Sale  ends in plain");
    EXPECT_TRUE(queue().messageList().empty());
}

// Banners are built directly from the JSON here, so these tests need neither the queue's templates
// nor its clock.
class TopNotificationBannerTest : public testsupport::TopBarFixture {};

TEST_F(TopNotificationBannerTest, AWideMessageStartsRightWaitsScrollsLeftAndTheEndActionGetsTheKind) {
    auto* banner = Build(BannerJson())->GetComponent<TopNotificationPrefab>();
    banner->SetNotificationType(TopNotificationType::kTranslucent);
    std::vector<TopNotificationType> ended;
    // 130 characters print 1300 units wide, 300 more than the area. The message therefore starts
    // at 150 and ends at -150.
    banner->SetData("", std::string(130, 'a'), [&](TopNotificationType kind) { ended.push_back(kind); });
    const engine::GameObject& label = banner->messageLabel()->gameObject();
    // The message appears at about 1.35 s, and the extra 0.1 s keeps the check clear of the exact
    // frame. The later runs count on from here.
    Run(0.35 + 1.0 + 0.1);
    EXPECT_FLOAT_EQ(label.localPosition().x, 150) << "half the overflow to the right";
    Run(1.8);
    EXPECT_FLOAT_EQ(label.localPosition().x, 150) << "waits 2 s";
    Run(2.4);
    // The scroll starts at about 3.35 s and is half done at 5.6 s; the check is at 5.65 s. It
    // moves about 67 units a second, so a tolerance of 20 allows roughly six frames.
    EXPECT_NEAR(label.localPosition().x, 0, 20) << "half way through the 4.5 s scroll";
    Run(2.5);
    EXPECT_FLOAT_EQ(label.localPosition().x, -150);
    EXPECT_TRUE(ended.empty());
    // The scroll is over at about 7.85 s, and 1.2 s and 0.5 s more bring the end to about 9.55 s.
    // This run reaches 10.15 s.
    Run(1.2 + 0.5 + 0.3);
    EXPECT_THAT(ended, testing::ElementsAre(TopNotificationType::kTranslucent));
}

TEST_F(TopNotificationBannerTest, TheNormalBannerTypesItsTitleInShrinksAwayAndEndsWithItsKind) {
    auto* banner = Build(BannerJson())->GetComponent<TopNotificationPrefab>();
    std::vector<TopNotificationType> ended;
    banner->SetData("Notice", "short", [&](TopNotificationType kind) { ended.push_back(kind); });
    std::vector<std::string> titles{banner->titleLabel()->text()};
    // Reads the title after every frame for 0.6 s and keeps just the changes. Typing 6 characters
    // in 0.1 s takes two frames, so "Not" is the one step between empty and full.
    for (int frame = 0; frame < 12; ++frame) {
        Run(0.05);
        if (banner->titleLabel()->text() != titles.back()) titles.push_back(banner->titleLabel()->text());
    }
    EXPECT_THAT(titles, testing::ElementsAre("", "Not", "Notice")) << "typed in over 0.1 s after the pop-in";
    // Takes off the 0.6 s already run in the loop, so the check comes 5.2 s after SetData. The end
    // must follow within the next 0.4 s.
    Run(5.2 - 0.6);
    EXPECT_TRUE(ended.empty());
    Run(0.4);
    EXPECT_THAT(ended, testing::ElementsAre(TopNotificationType::kNormal));
    EXPECT_NEAR(banner->gameObject().localScale().x, 0, 1e-3) << "the shrink supersedes the squash";
}

// Typing counts characters, so that a character outside the basic plane is
// never shown half (its UTF-16 pair split).
TEST_F(TopNotificationBannerTest, TheTitleIsTypedInWholeCharacters) {
    auto* banner = Build(BannerJson())->GetComponent<TopNotificationPrefab>();
    // The literal is split because A is a hex digit and would otherwise become part of the escape
    // before it. The title has 2 characters but 3 UTF-16 units.
    banner->SetData("\xF0\x9F\x98\x80" "A", "short", nullptr);
    std::vector<std::string> titles{banner->titleLabel()->text()};
    for (int frame = 0; frame < 12; ++frame) {
        Run(0.05);
        if (banner->titleLabel()->text() != titles.back()) titles.push_back(banner->titleLabel()->text());
    }
    EXPECT_THAT(titles, testing::ElementsAre("", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80" "A"));
}

TEST_F(TopNotificationBannerTest, AMessageThatFitsTheAreaStaysStill) {
    auto* banner = Build(BannerJson())->GetComponent<TopNotificationPrefab>();
    banner->SetNotificationType(TopNotificationType::kTranslucent);
    std::vector<TopNotificationType> ended;
    banner->SetData("", std::string(100, 'a'), [&](TopNotificationType kind) { ended.push_back(kind); });
    const engine::GameObject& label = banner->messageLabel()->gameObject();
    Run(0.35 + 1.0 + 0.1);
    EXPECT_FLOAT_EQ(label.localPosition().x, 0) << "printed exactly as wide as the area";
    // Stops at about 4.45 s. A still message has no 4.5 s scroll, so its end comes at about 1.35 +
    // 2.0 + 1.2 + 0.5 = 5.05 s.
    Run(2.0 + 1.2 - 0.2);
    EXPECT_FLOAT_EQ(label.localPosition().x, 0);
    EXPECT_TRUE(ended.empty());
    Run(0.2 + 0.5 + 0.3);
    EXPECT_THAT(ended, testing::ElementsAre(TopNotificationType::kTranslucent));
}

// The width that a message scrolls over is the scroll view's own panel's, never a parent's.
TEST_F(TopNotificationBannerTest, TheMessageAreaIsTheScrollViewsOwnPanel) {
    // The panel of 1000 units is on the banner's root, and the scroll view has none. Taking the
    // parent's width would make the 100 characters fit and leave the label at 0.
    auto* banner = Build(R"({"name":"Banner","components":[{"type":"UIPanel","viewSize":[1000,100]},
        {"type":"TopNotificationPrefab"}],"children":[
        {"name":"3_Scroll","components":[{"type":"UIScrollView"}],"children":[
          {"name":"1_Message","components":[{"type":"UILabel","fontSize":20,"overflow":"ResizeFreely"}]}]}]})")
                       ->GetComponent<TopNotificationPrefab>();
    banner->SetNotificationType(TopNotificationType::kTranslucent);
    banner->SetData("", std::string(100, 'a'), nullptr);
    Run(0.35 + 1.0 + 0.1);
    // With a width of 0 the whole 1000 units overflow, and half of that is 500.
    EXPECT_FLOAT_EQ(banner->messageLabel()->gameObject().localPosition().x, 500) << "no panel of its own: no width";
}

TEST_F(TopNotificationBannerTest, WithoutAMessageLabelTheScrollViewStillShows) {
    auto* banner = Build(R"({"name":"Banner","components":[{"type":"UIPanel"},{"type":"TopNotificationPrefab"}],"children":[
        {"name":"3_Scroll","components":[{"type":"UIPanel","viewSize":[1000,100]},{"type":"UIScrollView"}]}]})")
                       ->GetComponent<TopNotificationPrefab>();
    banner->SetNotificationType(TopNotificationType::kTranslucent);
    std::vector<TopNotificationType> ended;
    banner->SetData("", "lost", [&](TopNotificationType kind) { ended.push_back(kind); });
    engine::GameObject* scroll = banner->gameObject().Find("3_Scroll");
    // Checks at 1.25 s and then at 1.45 s, on either side of the moment at about 1.35 s when the
    // scroll view is switched on.
    Run(0.35 + 1.0 - 0.1);
    EXPECT_FALSE(scroll->activeSelf());
    Run(0.2);
    EXPECT_TRUE(scroll->activeSelf());
    // The timing is that of a message that stays still, with the end at about 5.05 s, so a missing
    // label does not keep the end action from being called.
    Run(2.0 + 1.2 + 0.5 + 0.3);
    EXPECT_THAT(ended, testing::ElementsAre(TopNotificationType::kTranslucent));
}

}  // namespace
