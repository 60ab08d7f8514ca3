/*
 * Checks how a text script of input steps is parsed and then played against an engine frame by
 * frame. The InputScriptTest cases hand text to ParseInputScript and look at the steps it returns,
 * or at the error that names the line. The InputScriptPlayerTest cases give parsed steps to an
 * InputScriptPlayer and call its Step with clock readings they choose, so a time-out of many
 * seconds passes without waiting. Where an injected touch or text has to take effect, the
 * fixture's own Step follows the player's, because the player only feeds the input and the
 * engine's frame acts on it. A player answers Running until its script is Done or has Failed, and
 * failure() then tells which line stopped it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "InputScript.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "platform/NativeDialogService.h"
#include "support/EngineFixture.h"

namespace {

using krov::InputScriptPlayer;
using krov::InputStep;

TEST(InputScriptTest, SpeedAutoPlayAndResultStepsReadOrNameTheirLine) {
    std::string error;
    auto steps = krov::ParseInputScript("speed 8\nautoplay\nautoplay 30\nspeed 1\nresult 400\n", error);
    // A failed parse ends the test here, since the lines below read through steps.
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 5u);
    EXPECT_EQ((*steps)[0].kind, InputStep::Kind::Speed);
    EXPECT_EQ((*steps)[0].speed, 8);
    EXPECT_EQ((*steps)[1].kind, InputStep::Kind::AutoPlay);
    // An autoplay step without seconds gets 10, while the next one keeps the 30 it was given.
    EXPECT_EQ((*steps)[1].seconds, 10);
    EXPECT_EQ((*steps)[2].seconds, 30);
    EXPECT_EQ((*steps)[4].kind, InputStep::Kind::Result);
    EXPECT_EQ((*steps)[4].seconds, 400);
    // In turn: a value below the range, no value, a word for a number, one word too many, and two
    // time-outs that are no numbers.
    for (const char* bad : {"speed 0", "speed", "speed fast", "speed 2 3", "autoplay soon", "result now"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(krov::ParseInputScript(std::string("wait 1\n") + bad + "\n", error));
        // rfind with position 0 matches only at the very start, so this asks whether the error
        // begins with these words.
        EXPECT_EQ(error.rfind("line 2 does not read", 0), 0u) << error;
    }
}

TEST(InputScriptTest, ALineOfMegabytesThatDoesNotReadIsNamedByItsStartAndLength) {
    std::string error;
    // Six bytes of "speed ", 800000 nines and the x make the 800007 bytes that the error has to
    // report. The x at the end keeps the line from reading as a number.
    const std::string line = "speed " + std::string(800000, '9') + "x";
    EXPECT_FALSE(krov::ParseInputScript("wait 1\n" + line + "\n", error));
    EXPECT_EQ(error.rfind("line 2 does not read: speed 999", 0), 0u) << error.substr(0, 300);
    // The escape is the ellipsis that stands where the line was cut. Messages print at most 300
    // bytes of the error, so that a failing check does not flood the log with the whole line.
    EXPECT_NE(error.find("\u2026 (800007 bytes in all)"), std::string::npos) << error.substr(0, 300);
    EXPECT_LT(error.size(), 600u);
}

TEST(InputScriptTest, TypeSubmitAndLabelStepsTakeAPathWithBlanksAndTheTextAfterTheEqualsSign) {
    std::string error;
    // The text starts after the first equals sign, so "hello, all = 3" keeps its second one. The
    // last line has nothing but a blank after its sign, which gives an empty text and not an
    // error.
    auto steps = krov::ParseInputScript(
        "type UI Root/Chat/1_Input = hello, all = 3\nsubmit UI Root/Chat/1_Input\nlabel UI Root/Chat/2_Line = \n", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[0].kind, InputStep::Kind::Pointer);
    EXPECT_EQ((*steps)[0].pointer, engine::PointerEventKind::Text);
    EXPECT_EQ((*steps)[0].target, "UI Root/Chat/1_Input");
    EXPECT_EQ((*steps)[0].text, "hello, all = 3");
    EXPECT_EQ((*steps)[1].pointer, engine::PointerEventKind::Submit);
    EXPECT_EQ((*steps)[1].target, "UI Root/Chat/1_Input");
    EXPECT_EQ((*steps)[2].kind, InputStep::Kind::Label);
    EXPECT_EQ((*steps)[2].text, "") << "an empty label is a text to wait for too";
    // Each line lacks a part its step needs: the equals sign with its text, the path before the
    // sign, the sign again for a label, and the path of a submit.
    for (const char* bad : {"type UI Root/Chat/1_Input", "type = hello", "label UI Root/Chat/2_Line", "submit"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(krov::ParseInputScript(std::string("wait 1\n") + bad + "\n", error));
        EXPECT_EQ(error.rfind("line 2 does not read", 0), 0u) << error;
    }
}

TEST(InputScriptTest, ALabelStepReadsBackslashNAsTheLineBreakOfALabelOfSeveralLines) {
    std::string error;
    // The doubled backslash in this literal puts a backslash and an n into the script, while a
    // plain \n ends a script line. The first pair becomes a line break in the label's text; the
    // second stays two characters in the typed text.
    auto steps = krov::ParseInputScript("label Tip/1_Info = Castle : Lv.1\\nGuardian : Lv.1\ntype Form/1_Name = a\\nb\n", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].text, "Castle : Lv.1\nGuardian : Lv.1");
    EXPECT_EQ((*steps)[1].text, "a\\nb") << "typed text is typed as it stands";
}

TEST(InputScriptTest, EachPointerVerbAimsItsEventAtAPathWithBlanks) {
    const std::pair<const char*, engine::PointerEventKind> verbs[] = {
        {"touch", engine::PointerEventKind::Click},
        {"press", engine::PointerEventKind::Press},
        {"release", engine::PointerEventKind::Release},
        {"hover", engine::PointerEventKind::Hover},
        {"drop", engine::PointerEventKind::Drop},
    };
    // The path holds a blank in "In Game", so all that follows the verb has to be taken as one
    // path and not cut at the next blank.
    for (const auto& [verb, kind] : verbs) {
        SCOPED_TRACE(verb);
        std::string error;
        auto steps = krov::ParseInputScript(std::string(verb) + " UI Root/In Game/1_Gear\n", error);
        ASSERT_TRUE(steps) << error;
        EXPECT_EQ((*steps)[0].kind, InputStep::Kind::Pointer);
        EXPECT_EQ((*steps)[0].pointer, kind);
        EXPECT_EQ((*steps)[0].target, "UI Root/In Game/1_Gear");
        EXPECT_FALSE(krov::ParseInputScript(std::string(verb) + "\n", error)) << "a pointer step needs its path";
    }
}

TEST(InputScriptTest, ADragOverAFieldObjectNamesBothPaths) {
    std::string error;
    // The word over parts the two paths, and the second has a blank of its own in "Map 1", so
    // blanks alone cannot tell where a path ends.
    auto steps = krov::ParseInputScript("drag UI Root/Hand/0_Slot over BattleField/Map 1/Tile_1[0]\n", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ((*steps)[0].kind, InputStep::Kind::Pointer);
    EXPECT_EQ((*steps)[0].pointer, engine::PointerEventKind::Drag);
    EXPECT_EQ((*steps)[0].target, "UI Root/Hand/0_Slot");
    EXPECT_EQ((*steps)[0].over, "BattleField/Map 1/Tile_1[0]");
    // The first line has nothing after over and the second nothing to drag before it; both paths
    // are required.
    for (const char* bad : {"drag UI Root/Hand over", "drag over BattleField/Tile"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(krov::ParseInputScript(std::string(bad) + "\n", error));
    }
}

TEST(InputScriptTest, ANumberThatIsNotFiniteOrOutOfRangeNamesItsLineAndWhy) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // nan compares false with both ends of a range, so a plain range test would let it through; it
    // has a reason of its own. 1e400 is too large for a double yet is reported as out of range,
    // not as infinite. 1e39 fits a double but not a float, and the drag's limit of 100000 stops
    // it.
    const Case cases[] = {
        {"scene Nowhere nan", "'nan' is not finite"},
        {"ends nan", "'nan' is not finite"},
        {"wait inf", "'inf' is not finite"},
        {"active UI Root/x -inf", "'-inf' is not finite"},
        {"autoplay 1e400", "'1e400' is out of range (0 to 86400)"},
        {"result 100000", "'100000' is out of range (0 to 86400)"},
        {"gone UI Root/x -1", "'-1' is out of range (0 to 86400)"},
        {"speed nan", "'nan' is not finite"},
        {"speed 0", "'0' is out of range (0.001 to 1000)"},
        {"drag UI Root/x nan 1", "'nan' is not finite"},
        {"drag UI Root/x 1 1e39", "'1e39' is out of range (-100000 to 100000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(krov::ParseInputScript(std::string("wait 1\n") + c.line + "\n", error));
        // The whole message is compared: the line as written, then the offending number as
        // written, with its reason in brackets.
        EXPECT_EQ(error, std::string("line 2 does not read: ") + c.line + " (" + c.reason + ")");
    }
}

// Adds a camera of known scale to the engine fixture, so that the drag and drop tests can work out
// by hand which pixel a field object is shown at.
class InputScriptPlayerTest : public testsupport::EngineFixture {
protected:
    // A 200 x 100 screen whose main camera shows the field 10 pixels a unit
    // from the centre.
    void ShowTheFieldAtTenPixelsAUnit() {
        engine().screen().SetResolution(200, 100);
        auto* cameraObject = engine::GameObject::Create("camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // This is half the height of the view: 10 units over 100 pixels make 10 pixels a unit, and
        // the 200 pixels of width show 20 units. Changing the size or the resolution moves the
        // positions the drag and drop tests expect.
        camera->orthographicSize = 5;
        camera->isMain = true;
    }
};

// A game clock that keeps to the real one, as it does at speed 1.
InputScriptPlayer::Clocks OnBothClocks(double seconds) { return {seconds, seconds}; }

TEST_F(InputScriptPlayerTest, TypedTextReachesTheFieldAndALabelStepWaitsForItsTextOrFailsAtItsTimeOut) {
    engine::GameObject* form = engine::GameObject::Create("Form");
    engine::GameObject* name = engine::GameObject::Create("1_Name");
    name->SetParent(form);
    name->AddComponent<engine::UILabel>();
    auto* input = name->AddComponent<engine::UIInput>();
    // The input shows its text in the label on its own object, which is the label the script's
    // label steps read at the same path.
    input->label = engine::Ref<engine::GameObject>(name);
    int submitted = 0;
    input->onSubmit.Add(engine::EventDelegate([&] { ++submitted; }));
    std::string error;
    InputScriptPlayer player(*krov::ParseInputScript(
        "type Form/1_Name = Ada L\nsubmit Form/1_Name\nlabel Form/1_Name = Ada L\nlabel Form/1_Name = Grace\n", error));
    double now = 0;
    // The type and submit steps take a frame each. In the third frame the first label step finds
    // its text already shown, so the player goes straight on to the one for Grace and stays
    // Running.
    for (int frame = 0; frame < 3; ++frame, now += 0.1) {
        EXPECT_EQ(player.Step(engine(), OnBothClocks(now)), InputScriptPlayer::State::Running);
        Step();
    }
    EXPECT_EQ(input->value(), "Ada L");
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(player.Step(engine(), OnBothClocks(now)), InputScriptPlayer::State::Running) << "the second label step waits";
    // The step for Grace has no time of its own and gets the 10 seconds of the default. 11 seconds
    // on is past that, whichever of the last two frames it began in.
    EXPECT_EQ(player.Step(engine(), OnBothClocks(now + 11)), InputScriptPlayer::State::Failed);
    EXPECT_EQ(player.failure(), "input line 4: the label Form/1_Name did not show \"Grace\" (it showed \"Ada L\") after 10 s");
}

// "active A | B" waits for whichever of the objects shows, as a screen that
// picks one of its pictures at random; while none shows it fails at its
// time-out, naming the whole step.
TEST_F(InputScriptPlayerTest, AnActiveStepOfAlternativesWaitsForAnyOneOfThem) {
    engine::GameObject* warning = engine::GameObject::Create("Warning");
    engine::GameObject* pictures[2] = {engine::GameObject::Create("1_Picture"), engine::GameObject::Create("2_Picture")};
    for (engine::GameObject* picture : pictures) {
        picture->SetParent(warning);
        picture->SetActive(false);
    }
    // One round for each picture, so that neither the first nor the second alternative alone can
    // satisfy the test.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        std::string error;
        InputScriptPlayer player(
            *krov::ParseInputScript("active Warning/1_Picture | Warning/2_Picture 1\nquit\n", error));
        EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running) << "neither shows yet";
        pictures[shown]->SetActive(true);
        EXPECT_EQ(player.Step(engine(), OnBothClocks(0.1)), InputScriptPlayer::State::Done);
        // Hidden again so that the next round, and the time-out check after the loop, start with
        // no picture showing.
        pictures[shown]->SetActive(false);
    }
    std::string error;
    InputScriptPlayer player(*krov::ParseInputScript("active Warning/1_Picture | Warning/2_Picture 1\n", error));
    EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running);
    EXPECT_EQ(player.Step(engine(), OnBothClocks(1.5)), InputScriptPlayer::State::Failed);
    EXPECT_EQ(player.failure(),
              "input line 1: the object Warning/1_Picture | Warning/2_Picture was not active after 1 s");
}

TEST_F(InputScriptPlayerTest, TheSpeedHoldsFromItsStepOnAndAutoPlayWithoutABattleFailsAtItsTimeOut) {
    std::string error;
    InputScriptPlayer player(*krov::ParseInputScript("speed 4\nwait 1\nspeed 1\nautoplay 2\n", error));
    // A speed step takes no time: the same call sets 4 and goes on to the wait, which keeps the
    // player Running.
    EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running);
    EXPECT_EQ(player.speed(), 4);
    // At 1.5 the wait of 1 second is over, so this call also sets the speed back to 1 and starts
    // the autoplay step. Its 2 seconds count from here: at 3 only 1.5 have passed, at 3.6 it is
    // 2.1 and the step fails.
    EXPECT_EQ(player.Step(engine(), OnBothClocks(1.5)), InputScriptPlayer::State::Running);
    EXPECT_EQ(player.speed(), 1);
    EXPECT_EQ(player.Step(engine(), OnBothClocks(3)), InputScriptPlayer::State::Running);
    EXPECT_EQ(player.Step(engine(), OnBothClocks(3.6)), InputScriptPlayer::State::Failed);
    EXPECT_EQ(player.failure(), "input line 4: no battle was playing after 2 s");
}

// A pause holds the application paused for its seconds, as a player who
// switches away and back, and the script goes on once it is resumed.
TEST_F(InputScriptPlayerTest, APauseHoldsTheApplicationPausedForItsSeconds) {
    std::string error;
    InputScriptPlayer player(*krov::ParseInputScript("pause 2\nquit\n", error));
    EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running);
    EXPECT_TRUE(engine().paused());
    EXPECT_EQ(player.Step(engine(), OnBothClocks(1.9)), InputScriptPlayer::State::Running);
    EXPECT_TRUE(engine().paused());
    // The call that finds the 2 seconds over resumes the application and runs the quit after it,
    // so the script is Done at once.
    EXPECT_EQ(player.Step(engine(), OnBothClocks(2.1)), InputScriptPlayer::State::Done);
    EXPECT_FALSE(engine().paused());
    EXPECT_FALSE(krov::ParseInputScript("pause\n", error)) << "a pause needs its seconds";
}

// A dialog step waits for a system dialog that offers its button, presses
// that button of the newest such dialog, and fails at its time-out when none
// is shown; a closed dialog does not count.
TEST_F(InputScriptPlayerTest, ADialogStepPressesTheButtonOfTheNewestShownDialogOrFailsAtItsTimeOut) {
    auto& dialogs = platform::NativeDialogService::Current();
    std::string error;
    auto steps = krov::ParseInputScript("dialog Not now\ndialog OK 3\n", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ((*steps)[0].kind, InputStep::Kind::Dialog);
    EXPECT_EQ((*steps)[0].target, "Not now") << "a label with blanks";
    EXPECT_EQ((*steps)[0].seconds, 10);
    EXPECT_EQ((*steps)[1].target, "OK");
    EXPECT_EQ((*steps)[1].seconds, 3);
    EXPECT_FALSE(krov::ParseInputScript("dialog\n", error)) << "a dialog step names its button";

    std::vector<std::string> pressed;
    // Each button's handler notes its label in pressed, so the order of presses can be compared.
    // The label is kept as a pointer, which holds because only string literals are passed.
    auto button = [&pressed](const char* label) {
        return platform::NativeDialogButton{label, [&pressed, label] { pressed.push_back(label); }};
    };
    // The steps are moved into the player, so the checks on the parsed steps have to come before
    // this line.
    InputScriptPlayer player(std::move(*steps));
    EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running) << "no dialog yet";
    // Both dialogs offer OK, but only the newer one offers Not now. Pressing that closes the newer
    // dialog, which leaves the older one's OK as the only one the second step may press.
    dialogs.Show({"Old", "first", {button("OK")}, {}});
    dialogs.Show({"Ask", "second", {button("Not now"), button("OK")}, {}});
    EXPECT_EQ(player.Step(engine(), OnBothClocks(1)), InputScriptPlayer::State::Running) << "one press a frame";
    EXPECT_EQ(pressed, std::vector<std::string>{"Not now"});
    EXPECT_FALSE(dialogs.dialogs()[1].isShown);
    // This call presses OK but still answers Running, as a press ends the player's turn for that
    // frame; the next call finds no step left.
    EXPECT_EQ(player.Step(engine(), OnBothClocks(1.5)), InputScriptPlayer::State::Running);
    EXPECT_EQ(player.Step(engine(), OnBothClocks(1.6)), InputScriptPlayer::State::Done);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Not now", "OK"})) << "the first dialog's OK, the second is closed";

    // By now both dialogs are closed, so this OK has nothing to press although dialogs with that
    // button were shown before.
    InputScriptPlayer waiting(*krov::ParseInputScript("dialog OK 2\n", error));
    EXPECT_EQ(waiting.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running);
    EXPECT_EQ(waiting.Step(engine(), OnBothClocks(2.5)), InputScriptPlayer::State::Failed);
    EXPECT_EQ(waiting.failure(), "input line 1: no system dialog with the button OK was shown after 2 s");
}

// A screen step gives the device's screen its new size at once, and its
// resize listeners hear of it.
TEST_F(InputScriptPlayerTest, AScreenStepChangesTheScreensSize) {
    std::string error;
    // In turn: no height, a width of zero, a third number, and words for numbers.
    for (const char* bad : {"screen 720", "screen 0 1280", "screen 720 1280 2", "screen wide tall"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(krov::ParseInputScript(std::string(bad) + "\n", error));
    }
    int resized = 0;
    engine().screen().AddResizeListener([&resized] { ++resized; });
    InputScriptPlayer player(*krov::ParseInputScript("screen 720 1280\n", error));
    // A screen step needs no frame to take effect, so a script of this one step is Done in its
    // first call.
    EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Done);
    EXPECT_EQ(engine().screen().width(), 720);
    EXPECT_EQ(engine().screen().height(), 1280);
    EXPECT_EQ(resized, 1);
}

TEST_F(InputScriptPlayerTest, AResultStepWithoutAResultScreenFailsAtItsTimeOut) {
    std::string error;
    InputScriptPlayer player(*krov::ParseInputScript("result 1\n", error));
    EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running);
    EXPECT_EQ(player.Step(engine(), OnBothClocks(1.5)), InputScriptPlayer::State::Failed);
    EXPECT_EQ(player.failure(), "input line 1: no battle result let the player leave after 1 s");
}

TEST_F(InputScriptPlayerTest, APointerStepOnAPathWhereNoObjectIsFailsTheScript) {
    engine::GameObject::Create("Form");
    struct Case {
        const char* step;
        const char* failure;
    };
    // A missing object fails the step when its turn comes, with no wait for it to appear. For a
    // drag over a field object, the failure names the missing object under the finger, not the one
    // dragged.
    const Case cases[] = {
        {"touch Form/1_Nam", "input line 2: there is no object Form/1_Nam to touch"},
        {"type Form/1_Nam = Ada", "input line 2: there is no object Form/1_Nam to type into"},
        {"submit Form/1_Nam", "input line 2: there is no object Form/1_Nam to submit"},
        {"drag Form/1_Nam 1 2", "input line 2: there is no object Form/1_Nam to drag"},
        {"drag Form over Field/Tile", "input line 2: there is no object Field/Tile to drag over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::string error;
        InputScriptPlayer player(*krov::ParseInputScript(std::string("touch Form\n") + c.step + "\n", error));
        EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running) << "Form is there";
        EXPECT_EQ(player.Step(engine(), OnBothClocks(0.1)), InputScriptPlayer::State::Failed);
        EXPECT_EQ(player.failure(), c.failure);
    }
}

// The global blocker as the scene holds it: its part 1 is the input catcher.
engine::GameObject* RaiseGlobalBlocker() {
    // The blocker counts as raised from here on, since both objects are active once created. A
    // test lowers it by switching off the returned catcher.
    engine::GameObject* catcher = engine::GameObject::Create("1_Blocker");
    catcher->SetParent(engine::GameObject::Create("EventBlocker"));
    return catcher;
}

TEST_F(InputScriptPlayerTest, APointerStepWaitsForTheGlobalBlockerToLower) {
    int clicks = 0;
    engine::GameObject::Create("Form")->AddComponent<engine::UIButton>()->onClick.Add([&clicks] { ++clicks; });
    engine::GameObject* catcher = RaiseGlobalBlocker();
    std::string error;
    InputScriptPlayer player(*krov::ParseInputScript("touch Form\n", error));
    double now = 0;
    // Four frames, at 0, 0.5, 1 and 1.5 seconds, well inside the 10 seconds a pointer step waits
    // for the blocker.
    for (; now < 2; now += 0.5) {
        EXPECT_EQ(player.Step(engine(), OnBothClocks(now)), InputScriptPlayer::State::Running);
        Step();
    }
    EXPECT_EQ(clicks, 0) << "no touch is made while the blocker is raised";
    catcher->SetActive(false);
    // With the catcher off, this call makes the touch and the frame after it delivers the click.
    // The clock stands at 2 throughout, so it is the lowered blocker and not passing time that
    // frees the step.
    EXPECT_EQ(player.Step(engine(), OnBothClocks(now)), InputScriptPlayer::State::Running);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(player.Step(engine(), OnBothClocks(now)), InputScriptPlayer::State::Done);
}

// A popup drawn over the raised blocker is touched at once, as the player
// would: the blocker swallows only what it lies over.
TEST_F(InputScriptPlayerTest, APointerStepTouchesAtOnceWhatIsDrawnOverTheRaisedGlobalBlocker) {
    engine::GameObject* catcher = RaiseGlobalBlocker();
    // The panel depths decide which is drawn on top: 1100 for the popup lies over 1000 for the
    // blocker. The waiting test above has no panels at all, and there the blocker holds the touch
    // back.
    catcher->parent()->AddComponent<engine::UIPanel>()->depth = 1000;
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    popup->AddComponent<engine::UIPanel>()->depth = 1100;
    int clicks = 0;
    engine::GameObject* ok = engine::GameObject::Create("1_Ok");
    ok->SetParent(popup);
    ok->AddComponent<engine::UIButton>()->onClick.Add([&clicks] { ++clicks; });
    std::string error;
    InputScriptPlayer player(*krov::ParseInputScript("touch Popup/1_Ok\n", error));
    EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Done);
    // The catcher is still active, so the click went through because of the popup's depth and not
    // because the blocker was lowered.
    EXPECT_TRUE(catcher->activeInHierarchy());
}

TEST_F(InputScriptPlayerTest, APointerStepFailsOnAGlobalBlockerThatStaysRaised) {
    engine::GameObject::Create("Form");
    RaiseGlobalBlocker();
    struct Case {
        const char* step;
        const char* failure;
    };
    // Every pointer verb has to wait for the blocker and has its own wording in the failure, such
    // as "hover over" and "drop onto". Form exists, so the blocker is the only thing that can fail
    // these steps.
    const Case cases[] = {
        {"touch Form", "input line 1: the global blocker EventBlocker was still raised after 10 s, so could not touch Form"},
        {"press Form", "input line 1: the global blocker EventBlocker was still raised after 10 s, so could not press Form"},
        {"release Form", "input line 1: the global blocker EventBlocker was still raised after 10 s, so could not release Form"},
        {"hover Form", "input line 1: the global blocker EventBlocker was still raised after 10 s, so could not hover over Form"},
        {"drop Form", "input line 1: the global blocker EventBlocker was still raised after 10 s, so could not drop onto Form"},
        {"drag Form 1 2", "input line 1: the global blocker EventBlocker was still raised after 10 s, so could not drag Form"},
        {"type Form = Ada", "input line 1: the global blocker EventBlocker was still raised after 10 s, so could not type into Form"},
        {"submit Form", "input line 1: the global blocker EventBlocker was still raised after 10 s, so could not submit Form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::string error;
        InputScriptPlayer player(*krov::ParseInputScript(std::string(c.step) + "\n", error));
        EXPECT_EQ(player.Step(engine(), OnBothClocks(0)), InputScriptPlayer::State::Running);
        // 9.9 and 10.1 seconds lie close on either side of the 10 second limit, so a shorter or
        // longer wait would show.
        EXPECT_EQ(player.Step(engine(), OnBothClocks(9.9)), InputScriptPlayer::State::Running);
        EXPECT_EQ(player.Step(engine(), OnBothClocks(10.1)), InputScriptPlayer::State::Failed);
        EXPECT_EQ(player.failure(), c.failure);
    }
}

// A press held on a widget moves over a field object without letting go: the
// finger then rests where the main camera shows the object.
TEST_F(InputScriptPlayerTest, ADragOverAFieldObjectBringsTheHeldPressOverIt) {
    ShowTheFieldAtTenPixelsAUnit();
    engine::GameObject::Create("Card");
    engine::GameObject* tile = engine::GameObject::Create("Field");
    // The screen's centre is (100, 50), so 2 units right and 1 down at 10 pixels a unit is (120,
    // 40), with y counted upwards.
    tile->SetLocalPosition({2, -1, 0});
    std::string error;
    // The drag by 10 and 10 first takes the finger away from where it was pressed, so the last
    // step must bring it to the object's place on the screen and not merely add an offset.
    InputScriptPlayer player(*krov::ParseInputScript("press Card\ndrag Card 10 10\ndrag Card over Field\n", error));
    // The loop's condition plays the script and its body runs the engine's frame. It ends on
    // Failed as well as on Done, which is why the failure text is checked right after.
    for (double now = 0; player.Step(engine(), OnBothClocks(now)) == InputScriptPlayer::State::Running; now += 0.1) Step();
    EXPECT_EQ(player.failure(), "");
    // 10 pixels a unit from the centre.
    EXPECT_NEAR(engine().input().pointerPosition().x, 120, 1e-3);
    EXPECT_NEAR(engine().input().pointerPosition().y, 40, 1e-3);
    // Ends the test when there is no touch, as front() on an empty list is undefined.
    ASSERT_FALSE(engine().input().touches().empty());
    EXPECT_NE(engine().input().touches().front().phase, engine::TouchPhase::Ended) << "the press is still held";
}

// A drop onto a field object that the main camera shows at the screen's
// origin lifts the finger there, not where the drag left it.
TEST_F(InputScriptPlayerTest, ADropOntoAFieldObjectAtTheScreensOriginLiftsTheFingerThere) {
    ShowTheFieldAtTenPixelsAUnit();
    engine::GameObject::Create("Card");
    // 10 units left of the centre and 5 below it are 100 and 50 pixels, which lands exactly on (0,
    // 0). A position of zero is therefore a real place and must not be taken for a missing one.
    engine::GameObject::Create("Field")->SetLocalPosition({-10, -5, 0});
    std::string error;
    InputScriptPlayer player(*krov::ParseInputScript("press Card\ndrag Card 50 50\ndrop Field\n", error));
    for (double now = 0; player.Step(engine(), OnBothClocks(now)) == InputScriptPlayer::State::Running; now += 0.1) Step();
    EXPECT_EQ(player.failure(), "");
    EXPECT_NEAR(engine().input().pointerPosition().x, 0, 1e-3);
    EXPECT_NEAR(engine().input().pointerPosition().y, 0, 1e-3);
    ASSERT_FALSE(engine().input().touches().empty());
    EXPECT_EQ(engine().input().touches().front().phase, engine::TouchPhase::Ended);
    EXPECT_NEAR(engine().input().touches().front().position.x, 0, 1e-3);
}

// Frames that run slow (a lost battle link's retries) hold the game clock back: the real
// clock still ends every wait, at its time-out, or at the time-out over a speed below 1.
TEST_F(InputScriptPlayerTest, EveryWaitEndsAtItsTimeOutOnTheRealClockWhenGameTimeLags) {
    struct Case {
        const char* script;
        double realSeconds;  // when the wait fails, the game clock standing still
        const char* failure;
    };
    // The time-out stays as written at a speed above 1: at speed 8 the 30 seconds are still 30
    // real ones. Below 1 it is stretched, so 4 seconds at speed 0.5 end after 4 / 0.5 = 8 real
    // seconds. The message still gives the 4 of the script.
    const Case cases[] = {
        {"result 400\n", 400, "input line 1: no battle result let the player leave after 400 s"},
        {"speed 8\nresult 30\n", 30, "input line 2: no battle result let the player leave after 30 s"},
        {"speed 0.5\nscene Nowhere 4\n", 8, "input line 2: the scene Nowhere was not active after 4 s"},
        {"autoplay 5\n", 5, "input line 1: no battle was playing after 5 s"},
        {"ends 3\n", 3, "input line 1: the application did not end in 3 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        InputScriptPlayer player(*krov::ParseInputScript(c.script, error));
        EXPECT_EQ(player.Step(engine(), {0, 0}), InputScriptPlayer::State::Running);
        // The first value is the game clock, the second the real one. Game time stays at 1, below
        // every time-out listed, so only the real clock can end these waits, checked a hundredth
        // of a second before and after.
        EXPECT_EQ(player.Step(engine(), {1, c.realSeconds - 0.01}), InputScriptPlayer::State::Running);
        EXPECT_EQ(player.Step(engine(), {1, c.realSeconds + 0.01}), InputScriptPlayer::State::Failed);
        EXPECT_EQ(player.failure(), c.failure);
    }
    std::string error;
    InputScriptPlayer waiting(*krov::ParseInputScript("wait 2\nquit\n", error));
    EXPECT_EQ(waiting.Step(engine(), {0, 0}), InputScriptPlayer::State::Running);
    // Only 0.5 of the 2 seconds have passed in the game, but 2.01 have on the real clock. Unlike
    // the waits above, a plain wait that ends this way succeeds, and the quit follows in the same
    // call.
    EXPECT_EQ(waiting.Step(engine(), {0.5, 2.01}), InputScriptPlayer::State::Done) << "a wait ends on the real clock too";
}

}  // namespace
