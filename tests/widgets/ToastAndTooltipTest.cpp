/*
 * Runs toast messages and tooltips against templates written to a test data directory, stepping
 * engine time by hand to check when they appear, fade and close. Both widgets are reached through
 * shared instances that create their objects on first use, so the templates and the UI root must
 * be in place before the first message or tooltip. Other cases take away the root or spoil the
 * template to check the fallback and the log. The last fixture repeats the basic path with the
 * templates from the source data.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "widgets/ToastMessage.h"
#include "widgets/Tooltip.h"
#include "WidgetFixture.h"

namespace {

using krov::ToastMessage;
using krov::ToastMessagePrefab;
using krov::Tooltip;

// The entry tween starts disabled so that the toast itself decides when it plays. The panel's
// alpha carries the fade.
constexpr const char* kToastTemplate = R"({"name":"Toast","components":[
    {"type":"UIPanel"},
    {"type":"TweenScale","from":[0.5,0.5,1],"to":[1,1,1],"duration":0.2,"enabled":false},
    {"type":"ToastMessagePrefab"}],
  "children":[{"name":"1_Message","components":[{"type":"UILabel"}]}]})";

class ToastMessageTest : public testsupport::WidgetFixture {
protected:
    ToastMessageTest() {
        WriteTemplate("UIPrefab/ToastMessagePrefab", kToastTemplate);
        root = BuildUIRoot();
    }
    // Returns the live list, so its size and entries change with later SetMessage calls.
    static const std::vector<engine::Ref<ToastMessagePrefab>>& Pool() {
        return ToastMessage::instance()->toastMessagePrefabList();
    }
    static int ShownCount() {
        int shown = 0;
        for (auto& toast : Pool()) shown += toast->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    static float Alpha(const ToastMessagePrefab& toast) { return toast.gameObject().GetComponent<engine::UIPanel>()->alpha(); }
    // The true argument includes inactive objects, so the text can be read from a toast that is
    // not on show.
    static std::string Text(const ToastMessagePrefab& toast) {
        return toast.gameObject().GetComponentInChildren<engine::UILabel>(true)->text();
    }
    engine::GameObject* root;
};

TEST_F(ToastMessageTest, FirstMessageUsesTheTenthReadyToastUnderTheUIRoot) {
    // The first message fills the empty pool with ten toasts and takes the last of them, which is
    // why the tests look at Pool()[9].
    ToastMessage::SetMessage("Not enough gold", 0.75f, 0);
    ASSERT_EQ(Pool().size(), 10u);
    for (auto& toast : Pool()) {
        EXPECT_EQ(toast->gameObject().parent(), root);
        EXPECT_EQ(toast->gameObject().localPosition(), (engine::Vec3{0, 200, 0}));
    }
    EXPECT_TRUE(Pool()[9]->gameObject().activeSelf());
    EXPECT_EQ(Text(*Pool()[9]), "Not enough gold");
    EXPECT_EQ(ShownCount(), 1);
}

TEST_F(ToastMessageTest, ElevenMessagesAtOnceGrowThePoolToEleven) {
    // Ten messages use up the ten ready toasts and the eleventh makes one more. Two seconds are
    // then enough for entry and fade, and the next message reuses a toast instead of making a
    // twelfth.
    for (int i = 0; i < 11; ++i) ToastMessage::SetMessage("m" + std::to_string(i), 0.75f, 0);
    EXPECT_EQ(Pool().size(), 11u);
    EXPECT_EQ(ShownCount(), 11);
    RunFor(2.0);
    EXPECT_EQ(ShownCount(), 0) << "every toast is free again";
    ToastMessage::SetMessage("again", 0.75f, 0);
    EXPECT_EQ(Pool().size(), 11u) << "the pool never shrinks";
}

TEST_F(ToastMessageTest, EmptyMessageShowsNothing) {
    ToastMessage::SetMessage("", 0.75f, 0);
    EXPECT_EQ(ShownCount(), 0);
}

TEST_F(ToastMessageTest, DelayThenEntryTweensThenLinearFade) {
    // Checkpoints in seconds: at 1.9 the toast is still waiting; at 2.1 the tween runs; at 2.5 the
    // toast is still transparent; at 2.7 it has turned visible and begun to fade; at 3.0 it has
    // lost a further 0.3 / 0.75 = 0.4 of alpha; at 3.45 it is gone and free.
    ToastMessage::SetMessage("Bought!", 0.75f, 2.0f);
    ToastMessagePrefab& toast = *Pool()[9];
    auto* tween = toast.gameObject().GetComponent<engine::TweenScale>();
    const double step = 0.05;
    RunFor(1.9, step);
    EXPECT_FLOAT_EQ(Alpha(toast), 0) << "transparent during the delay";
    EXPECT_FALSE(tween->enabled()) << "the entry tween waits for the delay";
    RunFor(0.2, step);
    EXPECT_TRUE(tween->enabled()) << "entry tween plays after the delay";
    RunFor(0.4, step);
    EXPECT_FLOAT_EQ(Alpha(toast), 0) << "transparent during the entry animation";
    RunFor(0.2, step);
    const float early = Alpha(toast);
    EXPECT_GT(early, 0.7f);
    RunFor(0.3, step);
    EXPECT_NEAR(early - Alpha(toast), 0.3 / 0.75, 1e-3) << "linear over 0.75 s";
    EXPECT_TRUE(toast.gameObject().activeSelf());
    RunFor(0.45, step);
    EXPECT_FLOAT_EQ(Alpha(toast), 0);
    EXPECT_FALSE(toast.gameObject().activeSelf()) << "free again after the fade";
}

// A zero fade time ends within a frame, and so does a negative one, whose fade would otherwise never
// advance and hold the toast on screen for good.
TEST_F(ToastMessageTest, ZeroOrNegativeFadeTimeEndsWithinAFrame) {
    for (const float fadeTime : {0.0f, -1.0f}) {
        SCOPED_TRACE(fadeTime);
        ToastMessage::SetMessage("quick", fadeTime, 0);
        // The same index works in both rounds because the first toast is free again before the
        // second message is sent.
        ToastMessagePrefab& toast = *Pool()[9];
        // Even with no fade time the entry phase takes its full length, so the toast is still
        // active after 0.5 s and is gone by 0.75 s.
        RunFor(0.5, 0.05);
        EXPECT_TRUE(toast.gameObject().activeSelf());
        RunFor(0.25, 0.05);
        EXPECT_FALSE(toast.gameObject().activeSelf());
        EXPECT_FLOAT_EQ(Alpha(toast), 0);
    }
}

TEST_F(ToastMessageTest, ToastsDestroyedWithTheirSceneAreReplaced) {
    ToastMessage::SetMessage("one", 0.75f, 0);
    // The toasts are children of the root and go with it. The next message must notice the dead
    // handles and fill the pool anew, this time without a parent.
    engine().Destroy(root);
    Step();
    engine::LogCapture log;
    ToastMessage::SetMessage("two", 0.75f, 0);
    EXPECT_TRUE(log.Contains("[ToastMessage] GetUIRootTransform, Can't find 'UIRoot'"));
    ASSERT_EQ(Pool().size(), 10u);
    EXPECT_EQ(Pool()[9]->gameObject().parent(), nullptr) << "made at the top of the scene";
    EXPECT_EQ(Text(*Pool()[9]), "two");
}

TEST_F(ToastMessageTest, MissingTemplateIsReportedAndShowsNothing) {
    dataDir().Write("UIPrefab/ToastMessagePrefab.json", "");
    // The engine is restarted after the file is emptied, so the template is looked up again with
    // the new content.
    RestartEngine();
    engine::LogCapture log;
    ToastMessage::SetMessage("lost", 0.75f, 0);
    EXPECT_TRUE(Pool().empty());
    EXPECT_TRUE(log.Contains("[ToastMessage] CreateToastMessagePrefab"));
    // The request is recorded even though no toast could be made for it.
    ASSERT_EQ(ToastMessage::requests().size(), 1u);
}

TEST_F(ToastMessageTest, ALongRunOfToastsKeepsOnlyTheLatestRequests) {
    // Asks for well over the limit so that old requests must be dropped more than once. Were the
    // limit 10, 35 messages would be sent and m25 to m34 kept.
    const std::size_t asked = 3 * ToastMessage::REQUESTS_KEPT + 5;
    for (std::size_t i = 0; i < asked; ++i) ToastMessage::SetMessage("m" + std::to_string(i), 0.75f, 0);
    const auto& requests = ToastMessage::requests();
    ASSERT_EQ(requests.size(), ToastMessage::REQUESTS_KEPT);
    EXPECT_EQ(requests.front().message, "m" + std::to_string(asked - ToastMessage::REQUESTS_KEPT));
    EXPECT_EQ(requests.back().message, "m" + std::to_string(asked - 1));
}

constexpr const char* kTooltipTemplate = R"({"name":"Tooltip","components":[{"type":"UIPanel"},{"type":"UITooltip"}]})";

// Writes the template and builds the root before any tooltip is asked for, since the first use
// needs both.
class TooltipTest : public testsupport::WidgetFixture {
protected:
    TooltipTest() {
        WriteTemplate("UIPrefab/Tooltip", kTooltipTemplate);
        BuildUIRoot();
    }
    static engine::UITooltip* Box() { return Tooltip::instance()->tooltip(); }
    // Opens the tooltip and lets the first-use frame pass.
    void Open(const std::string& text, float displayTime) {
        Tooltip::instance()->OpenTooltip(text, displayTime);
        Step(0.05);
    }
};

TEST_F(TooltipTest, FirstTooltipShowsOneFrameLater) {
    Tooltip::instance()->OpenTooltip("Pack info", 0);
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(Box()->isVisible());
    Step();
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Box()->text(), "Pack info");
    // Far longer than the timed closes checked below, so a display time of 0 is shown to mean no
    // automatic close.
    RunFor(10);
    EXPECT_TRUE(Box()->isVisible()) << "displayTime 0 stays until a touch";
}

TEST_F(TooltipTest, AutomaticCloseGrowsWithTheTextUpToTheMaximum) {
    struct Case {
        int characters;
        double closesAfter;
    };
    for (Case c : {Case{10, 1.5}, Case{30, 2.5}}) {
        // The first tooltip appears a frame late, which would shift the timing. Opening one and
        // closing it again uses up that frame and leaves the box hidden, as the next open needs.
        Open("warm-up", 0);
        Tooltip::instance()->CloseTooltip();
        // With a display time of 1 the expected values fit 1 s plus 0.05 s per character: 10
        // characters give 1.5 s and 30 give 2.5 s.
        Tooltip::instance()->OpenTooltip(std::string(static_cast<size_t>(c.characters), 'x'), 1);
        RunFor(c.closesAfter - 0.1, 0.05);
        EXPECT_TRUE(Box()->isVisible()) << c.characters;
        RunFor(0.15, 0.05);
        EXPECT_FALSE(Box()->isVisible()) << c.characters;
    }
    // The text is six bytes in UTF-8 but two characters: 1 + 2 * 0.05 = 1.1. Counting bytes would
    // give 1.3.
    EXPECT_FLOAT_EQ(Tooltip::DisplaySeconds("\xea\xb0\x80\xea\xb0\x80"), 1.1f) << "two Hangul syllables";
}

TEST_F(TooltipTest, OpeningWhileVisibleClosesWithoutTheNewText) {
    Open("first", 1);
    // An open call on a visible tooltip acts as a close and drops its text, so "second" never
    // appears. The third call finds the box hidden and shows at once, as the first-use frame has
    // passed.
    Tooltip::instance()->OpenTooltip("second", 0);
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(Box()->text(), "first");
    Tooltip::instance()->OpenTooltip("third", 0);
    EXPECT_TRUE(Box()->isVisible());
    RunFor(3);
    EXPECT_TRUE(Box()->isVisible()) << "closing cancelled the earlier automatic close";
}

TEST_F(TooltipTest, AnyPressClosesIt) {
    // A touch, a click and a pointer press are tried in turn, because they are separate kinds of
    // input and each has to close the box.
    const std::function<void()> presses[] = {
        [this] { engine().input().InjectTouch({0, {10, 10}, engine::TouchPhase::Began}); },
        [this] { engine().input().InjectClick("UI Root"); },
        [this] { engine().input().InjectPointer({"UI Root", engine::PointerEventKind::Press, {}, {}, {}}); },
    };
    for (size_t i = 0; i < std::size(presses); ++i) {
        Open("info", 0);
        ASSERT_TRUE(Box()->isVisible()) << i;
        Step();
        EXPECT_TRUE(Box()->isVisible()) << i << ": no press, no close";
        presses[i]();
        Step();
        EXPECT_FALSE(Box()->isVisible()) << i;
        // Ends the press before the next round, whose box must stay open for a frame without
        // input.
        engine().input().InjectPointer({"UI Root", engine::PointerEventKind::Release, {}, {}, {}});
        Step();
    }
}

TEST_F(TooltipTest, WithoutAUIRootTheTooltipIsMadeAtTheTopOfTheScene) {
    engine().Destroy(engine().FindObject("UI Root"));
    Step();
    engine::LogCapture log;
    Tooltip::instance()->OpenTooltip("Pack info", 0);
    EXPECT_TRUE(log.Contains("[Tooltip] GetUIRootTransform, Can't find 'UIRoot'"));
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->gameObject().parent(), nullptr);
    Step();
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Box()->text(), "Pack info");
}

TEST_F(TooltipTest, MissingTemplateIsReportedOnce) {
    // Valid JSON, but without the UITooltip component, so the object cannot serve as a tooltip.
    dataDir().Write("UIPrefab/Tooltip.json", R"({"name":"Broken"})");
    RestartEngine();
    engine::LogCapture log;
    Tooltip::instance()->OpenTooltip("info", 0);
    // Lets several frames pass, so a retry or a report on every frame would push the count above
    // one.
    RunFor(0.2);
    EXPECT_EQ(log.Count("[Tooltip] OpenTooltip"), 1);
    EXPECT_EQ(Box(), nullptr);
}

}  // namespace

namespace {

class ShippedTemplatesTest : public testsupport::WidgetFixture {
protected:
    void CopyShipped(const std::string& path) {
        std::string text;
        // A failed ASSERT leaves only this helper, not the test that called it, so the path is
        // added to the message to show which template could not be read.
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".json", text)) << path;
        WriteTemplate(path, text);
    }
};

TEST_F(ShippedTemplatesTest, ToastAndTooltipTemplatesCarryTheirPieces) {
    CopyShipped("UIPrefab/ToastMessagePrefab");
    CopyShipped("UIPrefab/Tooltip");
    BuildUIRoot();
    engine::LogCapture log;
    ToastMessage::SetMessage("hello", 0.75f, 0);
    // In a fresh pool the last toast is the one that shows the first message.
    auto& toast = *ToastMessage::instance()->toastMessagePrefabList().back();
    EXPECT_EQ(toast.gameObject().GetComponentInChildren<engine::UILabel>(true)->text(), "hello");
    EXPECT_NE(toast.gameObject().GetComponent<engine::TweenScale>(), nullptr);
    Tooltip::instance()->OpenTooltip("info", 0);
    Step();
    EXPECT_TRUE(Tooltip::instance()->tooltip()->isVisible());
    auto* text = Tooltip::instance()->tooltip()->gameObject().GetComponentInChildren<engine::UILabel>(true);
    EXPECT_EQ(text->text(), "info") << "the box shows its text";
    Tooltip::instance()->CloseTooltip();
    // Closing clears the label on screen. The box's own text is a separate value, which the
    // earlier test still reads as "first" after a close.
    EXPECT_EQ(text->text(), "");
    // Neither widget may log anything under its tag, so a piece that is missing from a template
    // but only reported would still fail here.
    EXPECT_EQ(log.Count("[ToastMessage]") + log.Count("[Tooltip]"), 0);
}

}  // namespace
