/*
 * Opens message popups, native dialogs and the touch blocker, drives them with clicks, closes and
 * key changes, and reads back labels, active flags, callback counts and log lines. Popup and
 * blocker tests rest on template data and an object named UI Root that the fixture sets up before
 * the test body; the native dialog tests read the dialog service's lists instead. Clicks are
 * injected by object path and followed by a Step before their counts are read. The popup manager
 * and the blocker are reached through instance() and the current popup through static calls, so
 * fixtures hold no pointers to them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/UpperStub.h"
#include "ViewFixture.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/ResourceLoader.h"
#include "framework/TimeSpan.h"
#include "platform/NativeDialogService.h"
#include "framework/enums/EventBlockType.h"

namespace {

using krov::GlobalMessagePopup;
using krov::MessagePopup;
using PopupType = krov::GlobalMessagePopup::PopupType;

class MessagePopupTest : public viewtest::ViewFixture {
protected:
    // The constructor runs anew for each test, so the templates and the root are in place before
    // any popup or blocker is asked for.
    MessagePopupTest() {
        UseShippedData("UIPrefab/MessagePopup.json");
        UseShippedData("UIPrefab/MessagePopupWithDescription.json");
        UseShippedData("UIPrefab/MessagePopupWithTimer.json");
        UseShippedData("UIPrefab/GlobalUIBlocker.json");
        MakeUIRoot();
    }
    // Kept out of the constructor's body so that a test which loads another scene can give that
    // scene a root of its own.
    void MakeUIRoot() { engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>(); }
    GlobalMessagePopup& popups() { return GlobalMessagePopup::instance(); }
    // The path is relative to the popup and must name a child that holds a UILabel, as neither
    // lookup is checked before its result is used.
    static engine::UILabel* Label(MessagePopup* popup, const char* path) {
        return popup->gameObject().Find(path)->GetComponent<engine::UILabel>();
    }
    // Find has to reach hidden children too, since the tests ask this about a Cancel button that
    // is switched off.
    static bool Shown(MessagePopup* popup, const char* path) { return popup->gameObject().Find(path)->activeSelf(); }
};

TEST_F(MessagePopupTest, OneButtonPopupAnswersTheBackKeyWithOk) {
    int oks = 0;
    // The counter is captured by reference, so it must outlive the popup that holds the callback.
    MessagePopup* popup = popups().OpenPopup(PopupType::Yes, "Title", "Message", "", [&oks] { ++oks; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().parent()->name(), "UI Root");
    EXPECT_EQ(Label(popup, "1_Title")->text(), "Title");
    EXPECT_EQ(Label(popup, "2_Message")->text(), "Message");
    // The button text was passed as an empty string, so the popup falls back to its default, UI311
    // for OK.
    EXPECT_EQ(popup->okLabel()->text(), "UI311");
    EXPECT_FALSE(Shown(popup, "100_Buttons/2_Cancel"));
    EXPECT_EQ(popup->gameObject().layer(), engine().layers().NameToLayer("Popup"));
    ASSERT_TRUE(GlobalMessagePopup::IsMessagePopupOpen());
    // Stands for the back key. With no Cancel button to answer for, the close runs the OK action,
    // so oks goes from 0 to 1.
    GlobalMessagePopup::CurrentMessagePopupClose();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(GlobalMessagePopup::IsMessagePopupOpen());
    // The popup stops being the current one at once, but the root's child count is read only after
    // a frame has passed.
    Step();
    EXPECT_EQ(engine().FindObject("UI Root")->childCount(), 0) << "closing destroys the popup";
}

TEST_F(MessagePopupTest, TwoButtonPopupAnswersTheBackKeyWithCancel) {
    int oks = 0, cancels = 0;
    // Arguments run in pairs after the message: OK text and action, then Cancel text and action.
    // Both texts are empty here, which brings out the defaults UI311 and UI312.
    MessagePopup* popup =
        popups().OpenPopup(PopupType::YesNo, "T", "M", "", [&oks] { ++oks; }, "", [&cancels] { ++cancels; });
    EXPECT_EQ(popup->okLabel()->text(), "UI311");
    EXPECT_EQ(popup->cancelLabel()->text(), "UI312");
    EXPECT_TRUE(Shown(popup, "100_Buttons/2_Cancel"));
    // The same call that meant OK for one button means Cancel for two: cancels becomes 1 and oks
    // stays 0.
    GlobalMessagePopup::CurrentMessagePopupClose();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
    // Both popups of this test answer to the path UI Root/MessagePopup. A frame lets the closed
    // one go first, so that the click below can mean only the second.
    Step();

    // Given texts replace the defaults. No Cancel action is passed, which is allowed.
    popup = popups().OpenPopup(PopupType::YesNo, "T", "M", "Buy", [&oks] { ++oks; }, "Later");
    EXPECT_EQ(popup->okLabel()->text(), "Buy");
    EXPECT_EQ(popup->cancelLabel()->text(), "Later");
    engine().input().InjectClick("UI Root/MessagePopup/100_Buttons/1_Ok");
    Step();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(GlobalMessagePopup::IsMessagePopupOpen());
}

// The current popup is a single slot, not a stack: opening overwrites it, and closing empties it
// without bringing an earlier popup back.
TEST_F(MessagePopupTest, ClosingAnyPopupClearsTheCurrentOne) {
    int olderCancels = 0;
    MessagePopup* older = popups().OpenPopup(PopupType::YesNo, "A", "A", "", {}, "", [&] { ++olderCancels; });
    MessagePopup* newer = popups().OpenPopup(PopupType::Yes, "B", "B");
    EXPECT_EQ(MessagePopup::currentMessagePopup(), newer);
    GlobalMessagePopup::CurrentMessagePopupClose();
    EXPECT_FALSE(GlobalMessagePopup::IsMessagePopupOpen()) << "the back key no longer reaches the older popup";
    // With the slot empty a further close does nothing; were it to fall back to the older popup,
    // olderCancels would be 1.
    GlobalMessagePopup::CurrentMessagePopupClose();
    EXPECT_EQ(olderCancels, 0);
    Step();
    EXPECT_EQ(engine().FindObject("UI Root")->childCount(), 1) << "the older popup is still shown";

    MessagePopup* third = popups().OpenPopup(PopupType::Yes, "C", "C");
    // The older popup is still alive, so its own button handler can be called directly and runs
    // its action, though it is not the current one.
    older->CancelButtonClick();
    EXPECT_EQ(olderCancels, 1);
    EXPECT_FALSE(GlobalMessagePopup::IsMessagePopupOpen()) << "closing the older popup clears the newer current one";
    // The slot is already empty, so the back key would not reach this popup; it is closed through
    // its own pointer.
    third->OkButtonClick();
}

// A head in square brackets is read only at the very start of the text and only when it is closed.
// Its parts are split at '&', and each part into name and value at ':'.
TEST_F(MessagePopupTest, TextHeadSetsTheFontSize) {
    struct Case {
        const char* text;
        const char* shown;
        int fontSize;
        const char* error;
    };
    // The head is cut off once a FONT_SIZE part with one value is found, even if that value is no
    // number: "[FONT_SIZE:big]Hi" shows "Hi", keeps size 20 and logs an error. With no value or
    // two values the part is refused and the whole text stays, head included. A head without
    // FONT_SIZE also stays. Sizes are not clamped, as 6 and 120 show.
    const Case cases[] = {
        {"[FONT_SIZE:30]Hello", "Hello", 30, nullptr},
        {"[COLOR:red&FONT_SIZE:26]Hi", "Hi", 26, nullptr},
        {"[COLOR:red]Hi", "[COLOR:red]Hi", 20, nullptr},
        {"[FONT_SIZE:30 no close", "[FONT_SIZE:30 no close", 20, nullptr},
        {"x[FONT_SIZE:30]y", "x[FONT_SIZE:30]y", 20, nullptr},
        {"[FONT_SIZE:big]Hi", "Hi", 20, "TEXT_INFO_FONT_SIZE - parse failed. text= "},
        {"[FONT_SIZE]Hi", "[FONT_SIZE]Hi", 20, "tempTextInfoData.length is not 2"},
        {"[FONT_SIZE:1:2]Hi", "[FONT_SIZE:1:2]Hi", 20, "tempTextInfoData.length is not 2"},
        {"[FONT_SIZE:120]Huge", "Huge", 120, nullptr},
        {"[FONT_SIZE:6]Tiny", "Tiny", 6, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an error logged by an earlier case from satisfying a
        // later one.
        engine::LogCapture log;
        auto* label = engine::GameObject::Create("Label")->AddComponent<engine::UILabel>();
        // No case asks for 20, so finding 20 afterwards means that the size was left alone.
        label->fontSize = 20;
        MessagePopup::SetLabelText(label, c.text);
        EXPECT_EQ(label->text(), c.shown) << c.text;
        EXPECT_EQ(label->fontSize, c.fontSize) << c.text;
        // A null error means that the log is not examined for that case, not that it is proved
        // empty.
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.text;
        }
    }
}

// The description goes through the same head parsing as other texts: the head sets size 18 and
// only "Details" is shown.
TEST_F(MessagePopupTest, DescriptionPopupShowsItsDescription) {
    auto* popup = popups().OpenDescriptionPopup(PopupType::Yes, "T", "M", "[FONT_SIZE:18]Details");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Label(popup, "10_Description")->text(), "Details");
    EXPECT_EQ(Label(popup, "10_Description")->fontSize, 18);
}

TEST_F(MessagePopupTest, TimerPopupTurnsIntoARefreshAtTheEnd) {
    // Replaces the game's remaining-time text with whole seconds. The division drops the fraction,
    // so anything from 2000 to 2999 ms reads "Left 2".
    testsupport::UpperStub::Get().remainingTimeText = [](const krov::TimeSpan& left) {
        return "Left " + std::to_string(left.TotalMilliseconds() / 1000);
    };
    int oks = 0, refreshes = 0;
    // 2500 ms leaves room for slow runs: up to 500 ms may pass before the first tick and the label
    // still reads "Left 2".
    const krov::DateTime end = krov::DateTime::UtcNow() + krov::TimeSpan::FromMilliseconds(2500);
    // The refresh action comes straight after the end time, ahead of the OK text and OK action;
    // swapping the two callbacks would still compile.
    auto* popup = popups().OpenTimerPopup(PopupType::YesNo, "T", "M", end, [&] { ++refreshes; }, "", [&] { ++oks; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Label(popup, "10_Timer")->text(), "Left 2") << "the first tick comes at once, in the game's time text";
    // Unlike the plain popups, a timer popup runs its OK action before the end without closing.
    popup->OkButtonClick();
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(GlobalMessagePopup::IsMessagePopupOpen()) << "OK before the end leaves it open";
    // The hidden Cancel button is the sign that the end was reached. The bound of 120 steps of
    // 0.05, 6 in all against a wait of 2.5 seconds, makes a timer that never ends fail the next
    // check instead of hanging the test.
    for (int i = 0; i < 120 && Shown(popup, "100_Buttons/2_Cancel"); ++i) StepClocks(0.05);
    EXPECT_FALSE(Shown(popup, "100_Buttons/2_Cancel"));
    EXPECT_EQ(popup->okLabel()->text(), "UI311");
    // The same button now has another meaning: it runs the refresh and closes the popup, while oks
    // stays at the 1 from the earlier press.
    engine().input().InjectClick("UI Root/MessagePopupWithTimer/100_Buttons/1_Ok");
    Step();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(oks, 1) << "the refresh replaces the OK action";
    EXPECT_FALSE(GlobalMessagePopup::IsMessagePopupOpen());
}

// A popup whose grid holds only its OK button: every use of the missing
// Cancel button warns with the button's member name and changes nothing.
TEST_F(MessagePopupTest, AMissingButtonIsWarnedAboutByName) {
    // The template has the title, message and grid that a popup looks for, but 1_Ok is the grid's
    // only child, so the lookup of a Cancel button finds nothing.
    dataDir().Write("UIPrefab/OkOnlyPopup.json", R"({"name":"OkOnlyPopup","components":[{"type":"MessagePopup"}],
        "children":[{"name":"1_Title","components":[{"type":"UILabel"}]},{"name":"2_Message","components":[{"type":"UILabel"}]},
        {"name":"100_Buttons","components":[{"type":"UIGrid"}],"children":[{"name":"1_Ok","components":[{"type":"UIButton"}],
        "children":[{"name":"Label","components":[{"type":"UILabel"}]}]}]}]})");
    // The popup is made straight from its template, not through the popup manager, so the test has
    // to call SetData itself.
    engine::GameObject* object =
        krov::ResourceLoader::CreatePrefab("UIPrefab/OkOnlyPopup", engine().FindObject("UI Root"), false);
    ASSERT_NE(object, nullptr);
    auto* popup = object->GetComponent<MessagePopup>();
    engine::LogCapture log;
    int oks = 0;
    // YesNo asks for both buttons, which is what makes SetData reach for the missing one.
    popup->SetData(PopupType::YesNo, "T", "M", "", [&oks] { ++oks; }, "", {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[MessagePopup] SetButtonActive, No Button! Button Type = kCancel"));
    popup->SetButtonEvent(MessagePopup::Buttons::kCancel, [] {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[MessagePopup] SetButtonEvent, No Button! Button Type = kCancel"));
    EXPECT_TRUE(Shown(popup, "100_Buttons/1_Ok"));
    engine().input().InjectClick("UI Root/OkOnlyPopup/100_Buttons/1_Ok");
    Step();
    EXPECT_EQ(oks, 1) << "the OK button still answers";
}

// Sets up no templates and no UI Root, because these dialogs are recorded by the platform service
// and not built from scene objects.
class NativeDialogTest : public viewtest::ViewFixture {
protected:
    platform::NativeDialogService& dialogs() { return platform::NativeDialogService::Current(); }
};

TEST_F(NativeDialogTest, ButtonsAndDismissal) {
    using krov::GlobalMobileMessagePopup;
    // Closed dialogs stay in the service's list, so each new one takes the next index: 0, 1, 2 and
    // 3 in this test.
    int oks = 0, cancels = 0;
    GlobalMobileMessagePopup::OpenPopup(GlobalMobileMessagePopup::PopupType::Yes, "T", "M", "", [&] { ++oks; });
    ASSERT_EQ(dialogs().dialogs().size(), 1u);
    EXPECT_EQ(dialogs().dialogs()[0].buttons.size(), 1u);
    EXPECT_EQ(dialogs().dialogs()[0].buttons[0].label, "UI311");
    dialogs().Dismiss(0);
    EXPECT_EQ(oks, 1) << "a one-button dialog dismissed runs OK";

    GlobalMobileMessagePopup::OpenPopup(GlobalMobileMessagePopup::PopupType::YesNo, "T", "M", "", [&] { ++oks; }, "",
                                        [&] { ++cancels; });
    EXPECT_EQ(dialogs().dialogs()[1].buttons[1].label, "UI312");
    // Dismissing a two-button dialog counts as its second button, Cancel, and not as OK.
    dialogs().Dismiss(1);
    EXPECT_EQ(cancels, 1);
    // The value 7 is neither Yes nor YesNo, so no button is added; dismissing such a dialog has no
    // action to run.
    GlobalMobileMessagePopup::OpenPopup(static_cast<GlobalMobileMessagePopup::PopupType>(7), "T", "M");
    EXPECT_TRUE(dialogs().dialogs()[2].buttons.empty());
    dialogs().Dismiss(2);
    // Opened without actions, so pressing a button must cope with an empty callback.
    GlobalMobileMessagePopup::OpenPopup(GlobalMobileMessagePopup::PopupType::YesNo, "T", "M");
    dialogs().Press(3, 0);
    dialogs().Dismiss(3);  // already closed: nothing
}

// Each kind of failure dialog has its own "already open" guard, so a repeat of the same kind is
// logged and dropped while the other kind can still open.
TEST_F(NativeDialogTest, FailureDialogsAreShownOneAtATime) {
    using krov::GlobalMobileMessagePopup;
    engine::LogCapture log;
    int actions = 0;
    GlobalMobileMessagePopup::OpenInGameExceptionPopup([&] { ++actions; });
    // Both calls add to the same counter, so a final count of 1 shows that the dropped call's
    // action was not kept.
    GlobalMobileMessagePopup::OpenInGameExceptionPopup([&] { ++actions; }, "second");
    EXPECT_TRUE(log.Contains("[GlobalMobileMessagePopup] OpenInGameExceptionPopupOpen, Already open"));
    ASSERT_EQ(dialogs().dialogs().size(), 1u);
    EXPECT_EQ(dialogs().dialogs()[0].title, "UI405");
    // UI470 is the default used when the message argument is left out.
    EXPECT_EQ(dialogs().dialogs()[0].message, "UI470");
    GlobalMobileMessagePopup::OpenServerKeyExcpetionPopup("key expired", {});
    GlobalMobileMessagePopup::OpenServerKeyExcpetionPopup("again", {});
    EXPECT_EQ(dialogs().dialogs().size(), 2u) << "the two guards are separate";
    EXPECT_TRUE(log.Contains("[GlobalMobileMessagePopup] OpenServerKeyExcpetionPopup, Already open"));

    // Pressing the button runs the action and also releases the guard; otherwise the dialog could
    // not be opened again below.
    dialogs().Press(0, 0);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(GlobalMobileMessagePopup::isInGameExceptionPopupOpen());
    // An explicit empty message differs from an omitted one: it is shown as given and not replaced
    // by UI470.
    GlobalMobileMessagePopup::OpenInGameExceptionPopup({}, "");
    EXPECT_EQ(dialogs().dialogs().back().message, "") << "an empty text stays empty";
}

TEST_F(NativeDialogTest, TheRateDialogCarriesTheStoreAddressAndItsThreeButtonTexts) {
    // The six arguments are all texts, so the compiler cannot catch a swap. Each has a different
    // value here, and the decline text comes before the later text.
    krov::GlobalMobileMessagePopup::OpenAppReviewPopup("market://details?id=krov", "Rate", "Enjoying it?", "Rate now",
                                                        "No thanks", "Later");
    ASSERT_EQ(dialogs().appReviews().size(), 1u);
    const platform::AppReviewRequest& asked = dialogs().appReviews()[0];
    EXPECT_EQ(asked.url, "market://details?id=krov");
    EXPECT_EQ(asked.title, "Rate");
    EXPECT_EQ(asked.message, "Enjoying it?");
    EXPECT_EQ(asked.rateMessage, "Rate now");
    EXPECT_EQ(asked.declineMessage, "No thanks");
    EXPECT_EQ(asked.laterMessage, "Later");
    EXPECT_TRUE(dialogs().dialogs().empty()) << "not one of the message dialogs";
}

// Builds on the popup fixture for its templates, its root and popups(), which the test of a popup
// over the blocker needs.
class BlockerTest : public MessagePopupTest {
protected:
    krov::GlobalUIEventBlocker& blocker() { return *krov::GlobalUIEventBlocker::instance(); }
    // Looks the part up by full path on every call, so it finds the present object even after a
    // scene change. The blocker must have been made already, as callers use the result unchecked.
    engine::GameObject* Part(const char* name) { return engine().FindObject(std::string("UI Root/EventBlocker/") + name); }
    bool LoadingShown() { return Part("2_Loading")->activeSelf(); }
    bool PoorNetworkShown() { return Part("3_PoorNetwork")->activeSelf(); }
};

// Raising with a key adds one hold and lowering with that key removes one. Key 5 goes to two
// holds, then one, then none, and only at none does the blocker fall.
TEST_F(BlockerTest, KeysAreCountedAndTheBlockerFallsWhenNoneIsHeld) {
    blocker().SetEventBlocker(true, 5);
    blocker().SetEventBlocker(true, 5);
    EXPECT_TRUE(Part("1_Blocker")->activeSelf());
    blocker().SetEventBlocker(false, 5);
    EXPECT_TRUE(blocker().isBlocked()) << "raised twice, lowered once";
    blocker().SetEventBlocker(false, 77);
    EXPECT_TRUE(blocker().isBlocked()) << "a key not held changes nothing";
    blocker().CloseBlocker();
    EXPECT_TRUE(blocker().isBlocked()) << "an unkeyed lower leaves held keys alone";
    blocker().SetEventBlocker(false, 5);
    EXPECT_FALSE(blocker().isBlocked());
    EXPECT_FALSE(Part("1_Blocker")->activeSelf());

    // A raise without a key leaves no hold behind, so the unkeyed close that was refused above now
    // lowers it.
    blocker().SetEventBlocker(true);
    blocker().CloseBlocker();
    EXPECT_FALSE(blocker().isBlocked());
}

// The look is chosen when the blocker goes up and kept until the last key is gone. Loading
// survives the second raise and even the release of its own key 1004, because 8819 still holds;
// after 8819 is released, the next raise may choose PoorNetwork.
TEST_F(BlockerTest, TheFirstLookStaysUntilFullyLowered) {
    blocker().SetEventBlocker(true, krov::EventBlockType::Loading, 1004);
    EXPECT_TRUE(LoadingShown());
    blocker().SetEventBlocker(true, krov::EventBlockType::PoorNetwork, 8819);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(PoorNetworkShown());
    blocker().SetEventBlocker(false, 1004);
    EXPECT_TRUE(LoadingShown());
    blocker().SetEventBlocker(false, 8819);
    EXPECT_FALSE(LoadingShown());
    blocker().SetEventBlocker(true, krov::EventBlockType::PoorNetwork, 8819);
    EXPECT_TRUE(PoorNetworkShown());
}

TEST_F(BlockerTest, CloseTimerLowersAfterItsTimeUnlessKeysAreHeld) {
    // A time of zero raises nothing, so there is no blocker waiting for a timer to lower it.
    blocker().SetEventBlockerWithCloseTimer(0);
    EXPECT_FALSE(blocker().isBlocked());
    blocker().SetEventBlockerWithCloseTimer(0.5f);
    EXPECT_TRUE(blocker().isBlocked());
    RunFor(0.6);
    EXPECT_FALSE(blocker().isBlocked());
    blocker().SetEventBlockerWithCloseTimer(0.5f);
    // The key is taken while the timer is running. When the timer ends after 0.5, the close
    // behaves like an unkeyed lower and gives way to key 3.
    blocker().SetEventBlocker(true, 3);
    RunFor(0.6);
    EXPECT_TRUE(blocker().isBlocked());
}

TEST_F(BlockerTest, ABlockerMadeInANewSceneDropsTheKeysHeldBefore) {
    engine().RegisterScene({2, "Lobby", {}, {}});
    // This key is never lowered. If it outlived the scene, it would keep the next scene blocked.
    blocker().SetEventBlocker(true, krov::EventBlockType::PoorNetwork, 22443);
    engine().LoadScene(2);
    Step();
    // The newly loaded scene starts without a UI Root, and the blocker needs one to hang its
    // object on.
    MakeUIRoot();
    engine::LogCapture log;
    // Even a lowering, and of a key not held, makes the missing object. That is the moment at
    // which the old keys are dropped.
    blocker().SetEventBlocker(false, 18842);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Create Blocker"));
    EXPECT_FALSE(blocker().isBlocked());
    EXPECT_TRUE(blocker().blockKeyList().empty());
    EXPECT_FALSE(Part("1_Blocker")->activeSelf());
    EXPECT_FALSE(PoorNetworkShown());
    // Loading can be shown, so the PoorNetwork look chosen in the old scene was forgotten along
    // with its key.
    blocker().SetEventBlocker(true, krov::EventBlockType::Loading, 1004);
    EXPECT_TRUE(LoadingShown());
    blocker().SetEventBlocker(false, 1004);
    EXPECT_FALSE(blocker().isBlocked());
}

TEST_F(BlockerTest, ItsCatcherSwallowsTouchesOnlyWhileRaised) {
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    menu->SetParent(engine().FindObject("UI Root"));
    int clicks = 0;
    menu->AddComponent<engine::UIButton>()->onClick.Add([&clicks] { ++clicks; });
    // The same touch is sent with the blocker raised and lowered, so the key is the only
    // difference between the two results. The frame lets the touch be delivered before the count
    // is read.
    auto touch = [this] {
        engine().input().InjectPointer({"UI Root/Menu", engine::PointerEventKind::Click, {}, {}, {}});
        Step();
    };
    engine::LogCapture log;
    blocker().SetEventBlocker(true, 7);
    touch();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UI event for 'UI Root/Menu' did not arrive: caught by '1_Blocker'."));
    blocker().SetEventBlocker(false, 7);
    touch();
    EXPECT_EQ(clicks, 1);
}

// A message popup is drawn over the blocker, whichever was made first, so
// the player can answer it while a request is held; the raised blocker still
// swallows the touches meant for the screen beneath.
TEST_F(BlockerTest, AMessagePopupIsAnsweredOverTheRaisedBlockerThatStillCoversTheScreen) {
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    menu->SetParent(engine().FindObject("UI Root"));
    // Declared outside the loop, so its zero covers both orders, while oks starts again for each.
    int menuClicks = 0;
    menu->AddComponent<engine::UIButton>()->onClick.Add([&menuClicks] { ++menuClicks; });
    for (const bool popupFirst : {true, false}) {
        int oks = 0;
        const auto open = [&] { popups().OpenPopup(PopupType::Yes, "T", "M", "", [&oks] { ++oks; }); };
        if (popupFirst) open();
        blocker().SetEventBlocker(true, 8819);
        if (!popupFirst) open();
        // The menu is touched first, while popup and blocker are both up; the OK click then closes
        // the popup, which would end the situation under test.
        for (const char* target : {"UI Root/Menu", "UI Root/MessagePopup/100_Buttons/1_Ok"}) {
            engine().input().InjectClick(target);
            Step();
        }
        EXPECT_EQ(menuClicks, 0) << (popupFirst ? "popup first" : "blocker first");
        EXPECT_EQ(oks, 1) << (popupFirst ? "popup first" : "blocker first");
        EXPECT_FALSE(GlobalMessagePopup::IsMessagePopupOpen());
        // Releases the key so that the second pass starts unblocked and really raises the blocker
        // before the popup opens.
        blocker().SetEventBlocker(false, 8819);
    }
}

// Emptying the key list for a new object after the key was listed would
// drop the very key that raised it: a later key's lowering would then lower
// a blocker its first holder still holds.
TEST_F(BlockerTest, TheKeyThatMakesTheObjectInANewSceneIsKept) {
    engine().RegisterScene({2, "Lobby", {}, {}});
    engine().LoadScene(2);
    Step();
    MakeUIRoot();
    // This raise does two things at once: it makes the object for the new scene and lists key 1.
    // The list must be emptied before the key is added.
    blocker().SetEventBlocker(true, 1);
    blocker().SetEventBlocker(true, 2);
    blocker().SetEventBlocker(false, 2);
    EXPECT_TRUE(blocker().isBlocked()) << "key 1 still holds it";
    // Keys 1 and 2 were listed and 2 released, so exactly 1 remains.
    EXPECT_EQ(blocker().blockKeyList(), std::vector<int32_t>{1});
    blocker().SetEventBlocker(false, 1);
    EXPECT_FALSE(blocker().isBlocked());
}

// A template that is missing, or that holds no message popup, is logged and
// shows nothing; neither a popup nor the blocker may then take the client down.
class MissingTemplateTest : public viewtest::ViewFixture {
protected:
    // Makes the root but names no shipped template, which is what leaves the blocker and the
    // popups without theirs.
    MissingTemplateTest() { engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>(); }
};

TEST_F(MissingTemplateTest, APopupOrTheBlockerWithoutItsTemplateIsLoggedAndShowsNothing) {
    engine::LogCapture log;
    auto& blocker = *krov::GlobalUIEventBlocker::instance();
    // Key counting does not depend on the visible object: the hold is recorded and released even
    // though nothing can be shown.
    blocker.SetEventBlocker(true, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlobalUIEventBlocker] InitializeBlocker, no template UIPrefab/GlobalUIBlocker"));
    EXPECT_TRUE(blocker.isBlocked()) << "the key is still held";
    blocker.SetEventBlocker(false, 5);
    EXPECT_FALSE(blocker.isBlocked());

    auto& popups = GlobalMessagePopup::instance();
    EXPECT_EQ(popups.OpenPopup(PopupType::Yes, "T", "M"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlobalMessagePopup] OpenPopup, no message popup in UIPrefab/MessagePopup"));
    // A template of another kind is made and taken down again.
    std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/GlobalUIBlocker.json", std::ios::binary);
    // The blocker's template is copied under the timer popup's name, giving a template that loads
    // but has no message popup in it.
    std::stringstream bytes;
    bytes << in.rdbuf();
    dataDir().Write("UIPrefab/MessagePopupWithTimer.json", bytes.str());
    // Counted before the attempt, so that an object left behind by the failed opening would show
    // as one child too many.
    const int shown = engine().FindObject("UI Root")->childCount();
    EXPECT_EQ(popups.OpenTimerPopup(PopupType::Yes, "T", "M", krov::DateTime::UtcNow(), {}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlobalMessagePopup] OpenPopup, no message popup in UIPrefab/MessagePopupWithTimer"));
    // The rejected object is given a frame to disappear before the children are counted again.
    Step();
    EXPECT_EQ(engine().FindObject("UI Root")->childCount(), shown);
    EXPECT_FALSE(GlobalMessagePopup::IsMessagePopupOpen());
}

}  // namespace
