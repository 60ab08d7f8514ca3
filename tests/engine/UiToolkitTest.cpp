/*
 * Checks the UI toolkit by building small layouts from JSON, driving them with injected pointer
 * events or direct calls, and reading back component state, recorded callbacks and log lines.
 * Injected input is queued and delivered by the next Step, so a test injects first, steps, and
 * then looks. An injected path starts with the name of the root object, while Find takes a path
 * below the object it is called on. The recording components write what they hear into vectors in
 * the order of arrival, which lets a test compare whole sequences and so notice extra calls as
 * well as absent ones.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using ::testing::ElementsAre;

// Records the operations called on it by name.
class Recorder : public engine::Component {
public:
    // Holds one entry per handled call, in call order. Tests compare the whole vector, so a call
    // too many fails them too.
    std::vector<std::string> calls;
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override {
        // False tells the sender that this component does not know the operation. The binding to
        // 'Unknown' in the layout test relies on this: it ends in a logged error instead of an
        // entry here.
        if (name != "Record") return false;
        std::string what = "Record";
        // Only a first argument that holds a string is appended: {"arg"} gives "Record:arg", while
        // an empty list or a first argument of another type gives plain "Record".
        if (!args.empty())
            if (auto* s = std::get_if<std::string>(&args[0])) what += ":" + *s;
        calls.push_back(what);
        return true;
    }
};

// Empties the list it is called from and lists a callback there, then
// records the operation and parameter it was called with.
class ListReplacer : public engine::Component {
public:
    // Not owned. It has to be set before the list is executed, because OnMessage uses it without a
    // check, and the list must outlive that call.
    engine::EventDelegateList* list = nullptr;
    std::vector<std::string> calls;
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override {
        if (name != "Replace") return false;
        // The list is emptied while one of its own entries is running, and both args and this
        // component are used afterwards. The order is the point of the class: the parameters can
        // be read below only if the running delegate outlives its place in the list.
        list->Clear();
        // The callback captures this component, so the component has to exist for as long as the
        // list may run the entry.
        list->Add(engine::EventDelegate([this] { calls.push_back("added"); }));
        // Unlike Recorder, this operation requires a string as its first argument: std::get throws
        // on any other type rather than skipping it.
        calls.push_back(std::string(name) + ":" + std::get<std::string>(args.at(0)));
        return true;
    }
};

// Adds layout building to the engine fixture, which supplies the engine, the data directory and
// the frame stepping used throughout.
class UiToolkitTest : public testsupport::EngineFixture {
protected:
    // Writes the layout first, then loads it by the same path without the extension, and returns a
    // live instance rather than the prefab. Two tests write different layouts to UIPrefab/Lobby,
    // so they count on no loaded prefab being carried over from one test to the next.
    GameObject* Build(const std::string& path, const std::string& json) {
        dataDir().Write(path + ".json", json);
        auto prefab = engine().resources().Load<engine::Prefab>(path);
        EXPECT_TRUE(prefab && prefab->valid());
        return engine().Instantiate(*prefab);
    }
};

// Shared by several tests, which depend on its numbers: the root is 720 units high, the panel's
// alpha is 0.5 and so is the label's own, and the button turns to 0.2 grey when disabled. The
// sprites name the atlas Atlas/Common, so a test that cares whether they are valid writes that
// listing before it builds the screen.
constexpr const char* kScreen = R"({
  "name": "UI Root",
  "components": [ { "type": "UIRoot", "manualHeight": 720 } ],
  "children": [ {
    "name": "Popup",
    "components": [ { "type": "UIPanel", "alpha": 0.5, "depth": 3 } ],
    "children": [
      { "name": "1_Title", "components": [ { "type": "UILabel", "text": "Hello", "font": "Main", "fontSize": 30,
                                              "overflow": "ResizeFreely", "color": [1, 0, 0, 0.5] } ] },
      { "name": "2_Icon", "components": [ { "type": "UISprite", "atlas": "Atlas/Common", "spriteName": "trophy_1",
                                             "size": [40, 20], "pivot": "TopLeft", "depth": 2 } ] },
      { "name": "1_Button", "components": [
          { "type": "UISprite", "atlas": "Atlas/Common", "spriteName": "btn" },
          { "type": "UIButton", "disabledColor": [0.2, 0.2, 0.2, 1] } ] }
    ] } ]
})";

TEST_F(UiToolkitTest, LayoutDeclaresWidgetsWithTheirFields) {
    // The listing has one sprite name per line, here with both kinds of line ending. It is written
    // before Build so that it exists whenever the sprites ask for their atlas.
    dataDir().Write("Atlas/Common.txt", "trophy_1\nbtn\r\n");
    GameObject* root = Build("UIPrefab/Screen", kScreen);
    ASSERT_TRUE(root);
    auto* panel = root->Find("Popup")->GetComponent<engine::UIPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->depth, 3);
    auto* label = root->Find("Popup/1_Title")->GetComponent<engine::UILabel>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Hello");
    // Asserted before the comparison, since two null fonts would compare equal too.
    ASSERT_TRUE(label->font);
    EXPECT_EQ(label->font, engine::UIFont::Get("Main")) << "one font object per name";
    EXPECT_EQ(label->fontSize, 30);
    EXPECT_EQ(label->overflow, engine::UILabel::Overflow::ResizeFreely);
    // The label's own alpha of 0.5 times the panel's 0.5 gives 0.25; a panel alpha that replaced
    // the label's would leave 0.5.
    EXPECT_FLOAT_EQ(label->finalAlpha(), 0.25f) << "the panel's alpha multiplies into its widgets";
    auto* sprite = root->Find("Popup/2_Icon")->GetComponent<engine::UISprite>();
    ASSERT_TRUE(sprite && sprite->atlas());
    EXPECT_TRUE(sprite->isValid());
    EXPECT_EQ(sprite->width, 40);
    EXPECT_EQ(sprite->pivot, engine::UIPivot::TopLeft);
    // The name is assigned straight to the field and no refresh follows, so isValid has to look
    // the current name up when asked: trophy_1 is in the listing, trophy_2 is not.
    sprite->spriteName = "trophy_2";
    EXPECT_FALSE(sprite->isValid()) << "the atlas knows which sprites it has";
    // Roots list themselves in a shared place. Exactly one also means that no root of an earlier
    // test is still listed.
    EXPECT_EQ(engine::UIRoot::list().size(), 1u);
    auto call = sprite->drawCall();
    ASSERT_TRUE(call);
    // Both widgets belong to the same panel, so its depth of 3 cannot explain the difference; the
    // sprite declares depth 2 and the label declares none.
    EXPECT_GT(call->renderQueue, label->drawCall()->renderQueue) << "deeper widgets draw later";
}

TEST_F(UiToolkitTest, PressingAButtonRunsItsDelegatesInOrderUnlessDisabled) {
    dataDir().Write("Atlas/Common.txt", "btn\n");
    GameObject* root = Build("UIPrefab/Screen", kScreen);
    GameObject* buttonObject = root->Find("Popup/1_Button");
    auto* button = buttonObject->GetComponent<engine::UIButton>();
    auto* recorder = root->AddComponent<Recorder>();
    std::vector<std::string> order;
    engine::UIButton* seen = nullptr;
    // A bare callback is accepted without being wrapped in an EventDelegate. It reads current()
    // itself because the running button is known only during the run; after the frame the same
    // call answers null.
    button->onClick.Add([&] {
        order.push_back("first");
        seen = engine::UIButton::current();
    });
    // The text names the entry and the last argument makes it a one-shot, which leaves the list
    // when it runs.
    button->onClick.Add(engine::EventDelegate([&] { order.push_back("once"); }, "once", true));
    button->onClick.Add(engine::EventDelegate(recorder, "Record", {std::string("arg")}));
    // The listed entry carries the parameter "arg" and this one carries none, yet it is refused:
    // target and operation decide what counts as the same entry, not the parameters.
    EXPECT_FALSE(button->onClick.Add(engine::EventDelegate(recorder, "Record"))) << "the same entry is listed once";

    // The button has no collider in this layout and still takes the click; a collider is not a
    // condition for injected events.
    engine().input().InjectClick("UI Root/Popup/1_Button");
    EXPECT_TRUE(order.empty()) << "an injected event belongs to the next frame";
    Step();
    EXPECT_THAT(order, ElementsAre("first", "once"));
    EXPECT_THAT(recorder->calls, ElementsAre("Record:arg"));
    EXPECT_EQ(seen, button);
    EXPECT_EQ(engine::UIButton::current(), nullptr);

    engine().input().InjectClick("UI Root/Popup/1_Button");
    Step();
    EXPECT_THAT(order, ElementsAre("first", "once", "first")) << "a one-shot delegate runs once";

    button->SetEnabled(false);
    // No Step lies between SetEnabled and this check, so the disabled colour must be applied
    // within the call. The button names no target to colour and therefore colours the sprite on
    // its own object.
    EXPECT_EQ(buttonObject->GetComponent<engine::UISprite>()->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    engine().input().InjectClick("UI Root/Popup/1_Button");
    Step();
    EXPECT_EQ(order.size(), 3u) << "a disabled button ignores clicks";

    // Enabled again before it is hidden, so that only the inactive object can explain why the next
    // click has no effect.
    button->SetEnabled(true);
    buttonObject->SetActive(false);
    engine::LogCapture log;
    // Two undeliverable clicks share one frame: the first path exists but is hidden, the second
    // names nothing. The capture is opened before the Step because the dropping, and so the
    // warning, happens there.
    engine().input().InjectClick("UI Root/Popup/1_Button");
    engine().input().InjectClick("UI Root/Nowhere");
    Step();
    EXPECT_EQ(order.size(), 3u) << "hidden buttons are not pressed";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UI event for 'UI Root/Nowhere' dropped"));
}

TEST_F(UiToolkitTest, LayingOutAWidgetFollowsItsTextAndItsAnchorAtOnce) {
    // The back takes its height from the text plus a margin: top 30 minus bottom -10 adds 40. The
    // third label declares no overflow and serves as the counterexample that must not resize.
    GameObject* item = Build("UIPrefab/Bubble", R"({ "name": "Bubble", "children": [
        { "name": "0_Back", "components": [ { "type": "UISprite", "height": 90, "heightAnchor": "1_Text",
                                              "topAnchorAbsolute": 30, "bottomAnchorAbsolute": -10 } ] },
        { "name": "1_Text", "components": [ { "type": "UILabel", "fontSize": 20, "spacingY": 4, "height": 50,
                                              "overflow": "ResizeHeight" } ] },
        { "name": "2_Fixed", "components": [ { "type": "UILabel", "fontSize": 20, "height": 50 } ] } ] })");
    // The test works on a copy of a live object and never touches the template's text. An anchor
    // that still pointed into the template would give the back a height that ignores the texts set
    // below.
    GameObject* copy = engine().Instantiate(*item);
    auto* back = copy->Find("0_Back")->GetComponent<engine::UISprite>();
    auto* text = copy->Find("1_Text")->GetComponent<engine::UILabel>();
    auto* fixed = copy->Find("2_Fixed")->GetComponent<engine::UILabel>();
    text->SetText("two\nlines");
    EXPECT_EQ(back->height, 90) << "nothing changes before the layout runs";
    const struct {
        const char* text;
        // Each line takes the font size of 20, with a spacing of 4 between lines: one line is 20,
        // two are 20 + 4 + 20 = 44, three are 3 x 20 + 2 x 4 = 68. An empty text still counts as
        // one line.
        int textHeight;
    } cases[] = {{"", 20}, {"one line", 20}, {"two\nlines", 44}, {"a\nb\nc", 68}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        fixed->SetText(c.text);
        // Only the back is asked to lay itself out. The text's height can be right afterwards only
        // because the back lays out its anchor before it reads it.
        back->UpdateLayout();
        EXPECT_EQ(text->height, c.textHeight) << "the anchor is laid out first";
        EXPECT_EQ(back->height, c.textHeight + 40) << "the copy follows its own text";
        fixed->UpdateLayout();
        EXPECT_EQ(fixed->height, 50) << "a label that does not resize keeps its height";
    }
    auto* ring = copy->Find("1_Text")->GetComponent<engine::UILabel>();
    // The back follows the text, and now the text follows the back. Nothing is asserted after the
    // last call: a layout that kept following the anchors would never return, so coming back at
    // all is the result.
    ring->heightAnchor = engine::Ref<GameObject>(copy->Find("0_Back"));
    back->UpdateLayout();  // a ring of anchors stops where it comes back instead of running on
}

TEST_F(UiToolkitTest, ALayoutBindsAButtonToOperationsOfAnotherObjectsComponents) {
    // Registered before Build because the layout names the type as "TestRecorder". The registry is
    // shared by the whole process, and another test registers the same name again.
    engine::ComponentRegistry::Global().Register<Recorder>("TestRecorder");
    // Opened before Build, since the binding to '9_Missing' is reported while the layout is being
    // built, before anything is clicked.
    engine::LogCapture log;
    GameObject* root = Build("UIPrefab/Bound", R"({ "name": "Bound", "children": [
        { "name": "1_Button", "components": [ { "type": "UIButton", "onClick": [
            { "target": "2_Popup", "operation": "Record", "parameters": ["first"] },
            { "target": "2_Popup", "operation": "Unknown" },
            { "target": "9_Missing", "operation": "Record" } ] } ] },
        { "name": "2_Popup", "active": false, "components": [ { "type": "TestRecorder" } ] } ] })");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names no target object ('9_Missing')"));
    GameObject* copy = engine().Instantiate(*root);
    // Called directly, so neither the input queue nor a Step is involved. Of the three declared
    // bindings one reaches an operation: '9_Missing' has no target, 'Unknown' has no taker, and
    // "Record" with "first" arrives once.
    copy->Find("1_Button")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_THAT(copy->Find("2_Popup")->GetComponent<Recorder>()->calls, ElementsAre("Record:first"))
        << "a hidden target is still called, and a copy calls its own";
    // The bindings were resolved against the first object's children, so a copy that kept those
    // references would have recorded here instead.
    EXPECT_TRUE(root->Find("2_Popup")->GetComponent<Recorder>()->calls.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Unknown' is not an operation of any component on '2_Popup'"));
}

TEST_F(UiToolkitTest, CopiesOfALiveTemplateReferToTheirOwnParts) {
    // The button names a sibling as the object it colours. That reference, and the delegate target
    // added below, are the two kinds of link a copy has to redirect to its own parts.
    GameObject* row = Build("UIPrefab/Row", R"({ "name": "Row", "children": [
        { "name": "0_Back", "components": [ { "type": "UISprite" } ] },
        { "name": "1_Button", "components": [ { "type": "UIButton", "tweenTarget": "0_Back" } ] } ] })");
    engine::ComponentRegistry::Global().Register<Recorder>("TestRecorder");
    auto* recorder = row->AddComponent<Recorder>();
    // This delegate is added in code to the live object and is not part of the layout, so the copy
    // can get it only from the object itself.
    row->Find("1_Button")->GetComponent<engine::UIButton>()->onClick.Add(engine::EventDelegate(recorder, "Record"));
    GameObject* copy = engine().Instantiate(*row);
    auto* button = copy->Find("1_Button")->GetComponent<engine::UIButton>();
    EXPECT_EQ(button->tweenTarget.get(), copy->Find("0_Back"));
    // Disabling recolours the button's target. If the copy still referred to the template's back,
    // the template's sprite would lose its white here.
    button->SetEnabled(false);
    EXPECT_EQ(row->Find("0_Back")->GetComponent<engine::UISprite>()->color, engine::Color::White());
    // Enabled again, because a disabled button would ignore the click that follows.
    button->SetEnabled(true);
    // An instance's name carries the suffix "(Clone)", and an injected path has to use it. Without
    // the suffix the path would lead to the template.
    engine().input().InjectClick("Row(Clone)/1_Button");
    Step();
    EXPECT_EQ(copy->GetComponent<Recorder>()->calls.size(), 1u);
    EXPECT_TRUE(recorder->calls.empty()) << "the copy's click reaches the copy";
}

TEST_F(UiToolkitTest, AButtonsStateSpritesShowOnItsSpriteWhileItIsPressed) {
    GameObject* row = Build("UIPrefab/Sprites", R"({ "name": "Sprites", "children": [
        { "name": "1_Swaps", "components": [ { "type": "UISprite", "spriteName": "own" },
          { "type": "UIButton", "normalSprite": "up", "pressedSprite": "down" } ] },
        { "name": "2_Keeps", "components": [ { "type": "UISprite", "spriteName": "own" }, { "type": "UIButton" } ] } ] })");
    // Looks the sprite up afresh on each call and returns the name by value, so every check sees
    // the current state.
    const auto sprite = [&](const char* name) { return row->Find(name)->GetComponent<engine::UISprite>()->spriteName; };
    auto* swaps = row->Find("1_Swaps")->GetComponent<engine::UIButton>();
    // The sprite was declared as "own". A normal state sprite replaces it as soon as the button is
    // built, before any press.
    EXPECT_EQ(sprite("1_Swaps"), "up");
    swaps->OnPointerPress(true);
    EXPECT_EQ(sprite("1_Swaps"), "down");
    swaps->OnPointerPress(false);
    EXPECT_EQ(sprite("1_Swaps"), "up");
    // All three states get the same sprite, so the check holds whichever state the button is in;
    // it shows that a change is drawn at once and not at the next press.
    swaps->SetStateSprites("on", "on", "on");
    EXPECT_EQ(sprite("1_Swaps"), "on");
    row->Find("2_Keeps")->GetComponent<engine::UIButton>()->OnPointerPress(true);
    EXPECT_EQ(sprite("2_Keeps"), "own") << "no state sprites: the sprite keeps its own";
}

TEST_F(UiToolkitTest, CollidersDecideWhetherATouchArrives) {
    // The blocker comes after the card in the root's children, and so lies in front of it once
    // active. It starts inactive, which makes the first press the undisturbed case.
    GameObject* root = Build("UIPrefab/Lobby", R"({ "name": "UI Root", "children": [
        { "name": "Card", "components": [ { "type": "BoxCollider" }, { "type": "UIButton" } ] },
        { "name": "EventBlocker", "children": [
            { "name": "1_Blocker", "active": false, "components": [ { "type": "BoxCollider", "fullScreen": true } ] } ] }
    ] })");
    int clicks = 0;
    root->Find("Card")->GetComponent<engine::UIButton>()->onClick.Add([&] { ++clicks; });
    auto press = [&] {
        engine().input().InjectClick("UI Root/Card");
        Step();
    };
    press();
    EXPECT_EQ(clicks, 1);
    // The button itself stays enabled; switching off the collider alone is enough to keep the
    // click away.
    root->Find("Card")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    press();
    EXPECT_EQ(clicks, 1) << "a card without an action has its collider off";
    // The collider goes back on before the blocker is raised, so that from here on only the
    // blocker can stop the click.
    root->Find("Card")->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    root->Find("EventBlocker/1_Blocker")->SetActive(true);
    engine::LogCapture log;
    press();
    EXPECT_EQ(clicks, 1) << "the raised blocker catches the touch";
    EXPECT_TRUE(log.Contains("caught by '1_Blocker'"));
    root->Find("EventBlocker/1_Blocker")->SetActive(false);
    // The count goes from 1 to exactly 2: the clicks stopped earlier are dropped for good and not
    // kept until the way is free.
    press();
    EXPECT_EQ(clicks, 2);
}

// A menu's full-screen background catches touches meant for anything else,
// but not for what the menu draws over it: its later children.
TEST_F(UiToolkitTest, AFullScreenBackgroundLetsThroughWhatLiesInFrontOfIt) {
    // No panel is declared, so the order of children alone decides. The card comes before the menu
    // and is caught. The item lies within what the background's parent holds after it and passes.
    // "Later" is drawn after the whole menu but is not the parent's child, so it is caught as
    // well.
    GameObject* root = Build("UIPrefab/Lobby", R"({ "name": "UI Root", "children": [
        { "name": "Card", "components": [ { "type": "BoxCollider" }, { "type": "UIButton" } ] },
        { "name": "Menu", "children": [
            { "name": "0_Background", "components": [ { "type": "BoxCollider", "fullScreen": true } ] },
            { "name": "1_Items", "children": [
                { "name": "1_Item", "components": [ { "type": "BoxCollider" }, { "type": "UIButton" } ] } ] } ] },
        { "name": "Later", "components": [ { "type": "BoxCollider" }, { "type": "UIButton" } ] }
    ] })");
    // A path gets an entry only when its click arrives, so comparing the whole map also proves
    // that the other two were never clicked.
    std::map<std::string, int> clicks;
    for (const char* path : {"Card", "Menu/1_Items/1_Item", "Later"})
        root->Find(path)->GetComponent<engine::UIButton>()->onClick.Add([&clicks, path] { ++clicks[path]; });
    engine::LogCapture log;
    for (const char* path : {"Card", "Menu/1_Items/1_Item", "Later"}) {
        // One click per frame, so that each is judged and logged by itself.
        engine().input().InjectClick(std::string("UI Root/") + path);
        Step();
    }
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Menu/1_Items/1_Item", 1}}));
    EXPECT_EQ(log.Count("caught by '0_Background'"), 2) << "the card and the later sibling of the menu";
}

// Which full-screen catchers are up, and the objects whose touches arrive.
struct CatcherCase {
    // Printed with a failure to tell which arrangement broke.
    const char* name;
    // Paths below the root. They have to be spelled exactly as in the loop that raises the
    // catchers, since they are compared as text; another spelling would leave the catcher down.
    std::vector<std::string> raised;
    // Listed in the order of the test's targets, because the result is gathered in that order and
    // compared as a sequence.
    std::vector<std::string> arriving;
};

// A catcher lets through what is drawn in front of it: a panel drawn over
// its own, whichever was made first and under whichever parent, and within
// its own panel what its parent holds after it.
TEST_F(UiToolkitTest, ACatcherLetsThroughWhatIsDrawnInFrontOfIt) {
    // Probed one by one in this order for every case; the first case, with no catcher up, expects
    // all of them to arrive.
    const std::vector<std::string> targets = {"View/1_Button",       "CardPopup/1_Upgrade", "CardPopup/4_Unit/2_Close",
                                              "EarlierMessage/1_Ok", "LaterPopup/1_Buy",    "LaterMessage/1_Ok"};
    // The popup's catcher sits in a panel of depth 41. "2_Close" follows it in that same panel and
    // passes, and the messages at 1100 are drawn over it. "1_Upgrade" and "1_Buy" at 40 and the
    // view without a panel lie beneath and are caught. The blocker's panel at 1000 also stops
    // "2_Close" and leaves the messages. With both raised, a touch has to get past each of them.
    const std::vector<CatcherCase> cases = {
        {"nothing raised", {}, targets},
        {"a popup's catcher under a later popup drawn over it",
         {"CardPopup/4_Unit/1_Blocker"},
         {"CardPopup/4_Unit/2_Close", "EarlierMessage/1_Ok", "LaterMessage/1_Ok"}},
        {"the blocker raised over popups made before and after it",
         {"EventBlocker/1_Blocker"},
         {"EarlierMessage/1_Ok", "LaterMessage/1_Ok"}},
        {"both", {"EventBlocker/1_Blocker", "CardPopup/4_Unit/1_Blocker"}, {"EarlierMessage/1_Ok", "LaterMessage/1_Ok"}},
    };
    // Returns the JSON of one clickable object; the raw strings close and reopen around the name.
    const auto item = [](const char* name) {
        return std::string(R"({ "name": ")") + name +
               R"(", "components": [ { "type": "BoxCollider" }, { "type": "UIButton" } ] })";
    };
    // Catchers start inactive, so that the loop over the cases decides which are up.
    const auto catcher = [](const char* name) {
        return std::string(R"({ "name": ")") + name +
               R"(", "active": false, "components": [ { "type": "BoxCollider", "fullScreen": true } ] })";
    };
    const auto panel = [](int depth) { return R"({ "type": "UIPanel", "depth": )" + std::to_string(depth) + " }"; };
    // The two messages share depth 1100 on either side of the blocker, and "LaterPopup" at 40
    // comes after a catcher at 41. Were the order of siblings to outrank depth, the earlier
    // message would be caught and "1_Buy" would get through.
    GameObject* root = Build("UIPrefab/Catchers", R"({ "name": "UI Root", "children": [
        { "name": "View", "children": [ )" + item("1_Button") + R"( ] },
        { "name": "CardPopup", "components": [ )" + panel(40) + R"( ], "children": [ )" + item("1_Upgrade") + R"(,
            { "name": "4_Unit", "components": [ )" + panel(41) + R"( ], "children": [ )" + catcher("1_Blocker") + ", " +
                                    item("2_Close") + R"( ] } ] },
        { "name": "EarlierMessage", "components": [ )" + panel(1100) + R"( ], "children": [ )" + item("1_Ok") + R"( ] },
        { "name": "EventBlocker", "components": [ )" + panel(1000) + R"( ], "children": [ )" + catcher("1_Blocker") + R"( ] },
        { "name": "LaterPopup", "components": [ )" + panel(40) + R"( ], "children": [ )" + item("1_Buy") + R"( ] },
        { "name": "LaterMessage", "components": [ )" + panel(1100) + R"( ], "children": [ )" + item("1_Ok") + R"( ] }
    ] })");
    ASSERT_NE(root, nullptr);
    for (const CatcherCase& c : cases) {
        // Sets both catchers in each case, up or down, so nothing raised by the previous case
        // stays raised.
        for (const char* raisable : {"EventBlocker/1_Blocker", "CardPopup/4_Unit/1_Blocker"})
            root->Find(raisable)->SetActive(std::find(c.raised.begin(), c.raised.end(), raisable) != c.raised.end());
        std::vector<std::string> arrived;
        for (const std::string& target : targets) {
            bool clicked = false;
            auto* onClick = &root->Find(target)->GetComponent<engine::UIButton>()->onClick;
            // The callback of the previous case refers to a flag that has gone out of scope, so it
            // must be removed before the button is clicked again.
            onClick->Clear();
            onClick->Add([&clicked] { clicked = true; });
            engine().input().InjectClick("UI Root/" + target);
            // Stepping once per target ties the flag to this click alone.
            Step();
            if (clicked) arrived.push_back(target);
        }
        EXPECT_EQ(arrived, c.arriving) << c.name;
    }
}

TEST_F(UiToolkitTest, DelegatesCanRemoveEachOtherAndSurviveTheirTarget) {
    engine::EventDelegateList list;
    std::vector<int> ran;
    // Removes the second entry by its name while the list is being run and before that entry's
    // turn, so the run has to check the list again as it goes.
    list.Add(engine::EventDelegate([&] {
        ran.push_back(1);
        list.Remove("second");
    }));
    list.Add(engine::EventDelegate([&] { ran.push_back(2); }, "second"));
    auto* gone = GameObject::Create("gone")->AddComponent<Recorder>();
    list.Add(engine::EventDelegate(gone, "Record"));
    // Destroyed at once rather than at the end of a frame, so the target is already gone when the
    // list runs and the delegate has to notice it.
    engine().DestroyImmediate(&gone->gameObject());
    list.Execute();
    EXPECT_THAT(ran, ElementsAre(1)) << "removed before its turn; a dead target is skipped";
    // Three were added and one was removed by the first callback. The delegate with the dead
    // target is skipped but still listed, which leaves 3 - 1 = 2.
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(UiToolkitTest, ADelegateMayEmptyOrGrowItsListWhileItRuns) {
    engine::EventDelegateList list;
    std::vector<std::string> ran;
    const std::string own(40, 'x');  // held by the delegate itself, beyond a small callback's inline room
    // The string is captured by copy and so lives inside the callback. The callback then clears
    // the list that holds it, fills the list with new entries and reads the string last: it would
    // read destroyed memory if the run did not keep the delegate alive apart from the list.
    list.Add(engine::EventDelegate([&list, &ran, own] {
        list.Clear();
        // Six equal callbacks without names are all kept, as the final size shows: unnamed
        // callbacks are not taken for duplicates. Adding several also gives the list's storage
        // reason to grow while it is being run.
        for (int i = 0; i < 6; ++i) list.Add(engine::EventDelegate([&ran] { ran.push_back("added"); }));
        ran.push_back(own);
    }));
    list.Add(engine::EventDelegate([&] { ran.push_back("cleared"); }));
    list.Execute();
    EXPECT_THAT(ran, ElementsAre(own)) << "the running delegate keeps its own state; what it cleared does not run, "
                                          "what it added waits for the next run";
    ran.clear();
    // The list now holds the six added entries and this one-shot, seven in all. The first run
    // calls all seven and the second the remaining six, which makes 2 x 6 = 12 "added" and one
    // "once".
    list.Add(engine::EventDelegate([&] { ran.push_back("once"); }, "once", true));
    list.Execute();
    list.Execute();
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "added"), 12);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "once"), 1) << "a one-shot leaves the list as it runs";
    EXPECT_EQ(list.size(), 6u);
}

TEST_F(UiToolkitTest, ATargetsOperationMayEmptyItsListWhileItRuns) {
    engine::EventDelegateList list;
    auto* replacer = GameObject::Create("replacer")->AddComponent<ListReplacer>();
    // The component gets the list after it is created but before the delegate is added, and the
    // delegate is the only way it is called.
    replacer->list = &list;
    const std::string parameter(40, 'p');  // beyond a short text's inline room
    // The counterpart of the previous test for a target with a named operation: here the
    // parameter, and not a capture, has to survive the clearing of the list.
    list.Add(engine::EventDelegate(replacer, "Replace", {parameter}));
    list.Add(engine::EventDelegate([&] { replacer->calls.push_back("cleared"); }));
    list.Execute();
    EXPECT_THAT(replacer->calls, ElementsAre("Replace:" + parameter))
        << "the running delegate keeps its operation and parameters; what it cleared does not run";
    // The first run left a single entry, the callback added by the target. The second run
    // therefore appends "added" and nothing else.
    list.Execute();
    EXPECT_THAT(replacer->calls, ElementsAre("Replace:" + parameter, "added"));
}

TEST_F(UiToolkitTest, ALabelShowsANumberAsItsDecimalText) {
    struct Case {
        // The text the label shows before the number is set over it; a shorter number must leave
        // nothing of it behind.
        const char* before;
        long long number;
    };
    auto* label = GameObject::Create("Count")->AddComponent<engine::UILabel>();
    // The pairs vary length and sign against what was shown before: "999" to 100 keeps three
    // characters, "100" to 99 loses one, "-5" to 5 loses its sign. The smallest long long is
    // included because its magnitude does not fit the type, so a conversion that simply negates
    // the number would overflow. Zero is included because it must still give one digit.
    for (const Case c : {Case{"", 0}, Case{"abc", 123}, Case{"12", -7}, Case{"-1", 42}, Case{"a text longer than a number", 5},
                         Case{"9", 123456789012}, Case{"", std::numeric_limits<long long>::min()},
                         Case{"", std::numeric_limits<long long>::max()}, Case{"999", 100}, Case{"100", 99},
                         Case{"-12", -34}, Case{"-5", 5}, Case{"9999999999", 1000000000}, Case{"x", 0}}) {
        label->SetText(c.before);
        // The expected text comes from std::to_string, which keeps the check independent of how
        // the label forms its digits.
        label->SetNumber(c.number);
        EXPECT_EQ(label->text(), std::to_string(c.number)) << "over '" << c.before << "'";
    }
}

TEST_F(UiToolkitTest, TogglesOfAGroupActAsRadioButtons) {
    auto* a = GameObject::Create("a")->AddComponent<engine::UIToggle>();
    auto* b = GameObject::Create("b")->AddComponent<engine::UIToggle>();
    // The shared number is what links the two toggles; they are separate objects without a common
    // parent.
    a->group = b->group = 4;
    int changes = 0;
    // Counts the changes of the second toggle alone. It goes from off to on once; the second click
    // leaves it on, and an unchanged value raises no notice.
    b->onChange.Add([&] { ++changes; });
    a->Set(true);
    // Objects created directly have no parent, so the path is just the name.
    engine().input().InjectClick("b");
    Step();
    EXPECT_TRUE(b->value());
    EXPECT_FALSE(a->value());
    engine().input().InjectClick("b");
    Step();
    EXPECT_TRUE(b->value()) << "the chosen option of a group stays on";
    EXPECT_EQ(changes, 1);
}

// Notes each pointer notice its object hears, in order.
class GestureLog : public engine::Component, public engine::PointerHandler {
public:
    // Not owned and shared by the objects of one test, so that the notes form one timeline. It
    // must be set before the first event, because Note uses it without a check.
    std::vector<std::string>* notes = nullptr;
    void OnPointerPress(bool pressed) override { Note(pressed ? "press" : "release"); }
    void OnPointerDragStart() override { Note("drag start"); }
    void OnPointerDrag(engine::Vec2) override { Note("drag"); }
    void OnPointerDragEnd() override { Note("drag end"); }
    void OnPointerHover(bool isOver) override { Note(isOver ? "over" : "off"); }

private:
    // Puts the object's name first, which tells the objects apart in the shared timeline.
    void Note(const std::string& what) { notes->push_back(gameObject().name() + " " + what); }
};

TEST_F(UiToolkitTest, ADragStartsOnItsFirstMoveAndEndsBeforeItsRelease) {
    std::vector<std::string> notes;
    for (const char* name : {"Card", "Field"})
        GameObject::Create(name)->AddComponent<GestureLog>()->notes = &notes;
    auto inject = [this](const char* path, engine::PointerEventKind kind) {
        // The third field is the movement and the fourth the typed text. This test passes the same
        // movement with every kind, and the log ignores the amount, so only the kind and the order
        // matter.
        engine().input().InjectPointer({path, kind, {5, 0}, {}, {}});
    };
    // All seven events are queued for a single frame, so the order below comes from the queue and
    // not from the passing of frames. They become eleven notes: the first move adds a start, the
    // release adds an end before itself, and the lone drag on the field makes three notes without
    // any press.
    inject("Card", engine::PointerEventKind::Press);
    inject("Card", engine::PointerEventKind::Drag);
    inject("Card", engine::PointerEventKind::Drag);
    inject("Card", engine::PointerEventKind::Release);
    inject("Card", engine::PointerEventKind::Press);
    inject("Card", engine::PointerEventKind::Release);
    inject("Field", engine::PointerEventKind::Drag);
    Step();
    EXPECT_THAT(notes, ElementsAre("Card press", "Card drag start", "Card drag", "Card drag", "Card drag end",
                                   "Card release", "Card press", "Card release", "Field drag start", "Field drag",
                                   "Field drag end"))
        << "a press without a move is no drag; a drag with no press held is a whole gesture";
}

// Notes the drops it takes; its collider is off while it is pressed, as a
// dragged card's is so that the ray reaches what lies beneath.
class DropLog : public engine::Component, public engine::PointerHandler {
public:
    // Not owned; shared by both objects, so that the release of one and the drop on the other can
    // be compared in order.
    std::vector<std::string>* notes = nullptr;
    void OnPointerPress(bool pressed) override {
        notes->push_back(gameObject().name() + (pressed ? " press" : " release"));
        // Off on the press and on again on the release. The card can be pressed a second time in
        // the test only because the drop released it and so brought its collider back.
        if (auto* collider = gameObject().GetComponent<engine::BoxCollider>()) collider->SetEnabled(!pressed);
    }
    // Names both sides, the receiver first: "Slot drop Card" means that the slot took the card.
    void OnPointerDrop(GameObject& dragged) override { notes->push_back(gameObject().name() + " drop " + dragged.name()); }
};

TEST_F(UiToolkitTest, ADropReleasesTheHeldPressAndHandsWhatItDraggedToTheObjectBeneath) {
    std::vector<std::string> notes;
    for (const char* name : {"Card", "Slot"}) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<DropLog>()->notes = &notes;
    }
    auto inject = [this](const char* path, engine::PointerEventKind kind) {
        engine().input().InjectPointer({path, kind, {0, -20}, {}, {}});
    };
    // The first drop finds no press held and leaves no note. The second comes after a press
    // without a move, so it releases the card but hands nothing over. The third comes after two
    // drags, so it releases the card and hands it to the slot. The last finds the press already
    // gone and again does nothing.
    inject("Slot", engine::PointerEventKind::Drop);
    inject("Card", engine::PointerEventKind::Press);
    inject("Slot", engine::PointerEventKind::Drop);
    inject("Card", engine::PointerEventKind::Press);
    inject("Card", engine::PointerEventKind::Drag);
    inject("Card", engine::PointerEventKind::Drag);
    inject("Slot", engine::PointerEventKind::Drop);
    inject("Slot", engine::PointerEventKind::Drop);
    Step();
    // The release is noted before the drop, so by the time the receiver hears of the card, the
    // card has its collider on again. Drags leave no notes because this component does not
    // override their handler.
    EXPECT_THAT(notes, ElementsAre("Card press", "Card release", "Card press", "Card release", "Slot drop Card"))
        << "a drop releases the held press, and hands over what it dragged; with no press held it does nothing; the "
           "held press keeps its object's drags although its collider went off";
}

TEST_F(UiToolkitTest, AHoveredButtonShowsItsHoverStateUntilThePointerMovesOn) {
    // The hover colour differs from the default in red, 0.5 against 1, which is why the checks
    // read only that channel.
    GameObject* root = Build("UIPrefab/Gear", R"({ "name": "Menu", "children": [
        { "name": "Gear", "components": [ { "type": "UISprite", "spriteName": "gear" },
            { "type": "UIButton", "normalSprite": "gear", "hoverSprite": "gear_lit", "pressedSprite": "gear_down",
              "defaultColor": [1, 1, 1, 1], "hoverColor": [0.5, 0.5, 1, 1] } ] },
        { "name": "Other", "components": [ { "type": "UISprite" }, { "type": "UIButton" } ] } ] })");
    auto* sprite = root->Find("Gear")->GetComponent<engine::UISprite>();
    auto* button = root->Find("Gear")->GetComponent<engine::UIButton>();
    auto inject = [this](const char* path, engine::PointerEventKind kind) {
        engine().input().InjectPointer({path, kind, {}, {}, {}});
    };
    inject("Menu/Gear", engine::PointerEventKind::Hover);
    Step();
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(sprite->spriteName, "gear_lit");
    // Sprite and colour both change in the frame that delivers the hover; the check allows no time
    // for a fade.
    EXPECT_FLOAT_EQ(sprite->color.r, 0.5f);
    inject("Menu/Gear", engine::PointerEventKind::Press);
    Step();
    EXPECT_EQ(sprite->spriteName, "gear_down") << "pressing outranks hovering";
    inject("Menu/Gear", engine::PointerEventKind::Release);
    Step();
    EXPECT_EQ(sprite->spriteName, "gear_lit") << "still over it after the release";
    // No event tells the gear that the pointer left. Hovering another object is what ends its
    // hover.
    inject("Menu/Other", engine::PointerEventKind::Hover);
    Step();
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(sprite->spriteName, "gear");
    EXPECT_FLOAT_EQ(sprite->color.r, 1);
    // Disabled while the pointer is elsewhere, so the next hover is a fresh one that has to be
    // refused, not an old one that has to be ended.
    button->SetEnabled(false);
    inject("Menu/Gear", engine::PointerEventKind::Hover);
    Step();
    EXPECT_FALSE(button->isHovered()) << "a disabled button keeps its disabled look";
}

TEST_F(UiToolkitTest, InputFieldTakesTypedTextUpToItsLimit) {
    // The input is linked to its label by name. The default text has as many characters as the
    // limit allows, but it is only a placeholder and is not counted as the value.
    GameObject* root = Build("UIPrefab/Name", R"({ "name": "Form", "children": [
        { "name": "Label", "components": [ { "type": "UILabel" } ] },
        { "name": "Input", "components": [ { "type": "UIInput", "characterLimit": 4, "label": "Label",
                                              "defaultText": "name" } ] } ] })");
    auto* input = root->Find("Input")->GetComponent<engine::UIInput>();
    auto* label = root->Find("Label")->GetComponent<engine::UILabel>();
    EXPECT_EQ(label->text(), "name");
    std::string submitted;
    // The value is read through current(), which has to name the submitting field while its
    // delegates run.
    input->onSubmit.Add([&] { submitted = engine::UIInput::current()->value(); });
    // Four characters but eight bytes in UTF-8, three for each Korean syllable and one for each
    // letter. They fill the limit of 4 exactly, so the "c" that follows is refused; counted in
    // bytes, part of this text would already have been cut.
    engine().input().InjectPointer({"Form/Input", engine::PointerEventKind::Text, {}, "한글ab", {}});
    engine().input().InjectPointer({"Form/Input", engine::PointerEventKind::Text, {}, "c", {}});
    engine().input().InjectPointer({"Form/Input", engine::PointerEventKind::Submit, {}, {}, {}});
    Step();
    EXPECT_EQ(input->value(), "한글ab") << "the limit counts characters, not bytes";
    EXPECT_EQ(label->text(), "한글ab");
    EXPECT_EQ(submitted, "한글ab");
    // A placeholder set later shows at once while the input is empty, and
    // never over a value.
    input->SetDefaultText("nick");
    EXPECT_EQ(label->text(), "한글ab");
    // The placeholder set while a value was showing was stored and not dropped: clearing the value
    // brings up "nick", not the "name" from the layout.
    input->SetValue("");
    EXPECT_EQ(label->text(), "nick");
    input->SetDefaultText("your name");
    EXPECT_EQ(label->text(), "your name");
}

// A password shows one star per character, never its text; its value is
// the typed text.
TEST_F(UiToolkitTest, PasswordInputShowsStarsInItsLabel) {
    // No character limit is declared here, so only the way the text is shown differs from a plain
    // input.
    GameObject* root = Build("UIPrefab/Secret", R"({ "name": "Form", "children": [
        { "name": "Label", "components": [ { "type": "UILabel" } ] },
        { "name": "Input", "components": [ { "type": "UIInput", "inputType": "Password", "label": "Label",
                                              "defaultText": "password" } ] } ] })");
    auto* input = root->Find("Input")->GetComponent<engine::UIInput>();
    auto* label = root->Find("Label")->GetComponent<engine::UILabel>();
    engine().input().InjectPointer({"Form/Input", engine::PointerEventKind::Text, {}, "한글ab", {}});
    Step();
    EXPECT_EQ(input->value(), "한글ab");
    // Two Korean syllables and two letters give four stars; one per byte would give eight and
    // reveal how the text is encoded.
    EXPECT_EQ(label->text(), "****");
    input->SetValue("");
    // The placeholder is shown in plain letters even in a password field, since stars stand only
    // for a typed value.
    EXPECT_EQ(label->text(), "password");
}

TEST_F(UiToolkitTest, ProgressBarAndSliderDriveTheirForeground) {
    // The foreground's declared width of 200 is taken as the full bar. At the declared value of
    // 0.5 it is already 100 wide once the layout is built.
    GameObject* root = Build("UIPrefab/Bar", R"({ "name": "Bar", "children": [
        { "name": "Fill", "components": [ { "type": "UISprite", "size": [200, 10] } ] },
        { "name": "Round", "components": [ { "type": "UISprite", "spriteType": "Filled" } ] },
        { "name": "Slider", "components": [ { "type": "UISlider", "foreground": "Fill", "value": 0.5 } ] },
        { "name": "Gauge", "components": [ { "type": "UIProgressBar", "foreground": "Round", "numberOfSteps": 5 } ] }
    ] })");
    auto* fill = root->Find("Fill")->GetComponent<engine::UISprite>();
    auto* slider = root->Find("Slider")->GetComponent<engine::UISlider>();
    EXPECT_EQ(fill->width, 100);
    // The movement is measured against the full 200 units and not against the 100 currently
    // filled: 50 / 200 = 0.25 is added to 0.5. Measured against the fill it would have reached 1.
    engine().input().InjectPointer({"Bar/Slider", engine::PointerEventKind::Drag, {50, 0}, {}, {}});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f) << "a drag of a quarter of the bar's 200 units";
    EXPECT_EQ(fill->width, 150);
    // A value beyond the range is accepted and limited to 1, not refused.
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    auto* gauge = root->Find("Gauge")->GetComponent<engine::UIProgressBar>();
    // Five steps lie a quarter apart, so 0.3 is 1.2 steps and lands on the first, 0.25.
    gauge->SetValue(0.3f);
    EXPECT_FLOAT_EQ(gauge->value(), 0.25f) << "five steps: 0, 0.25, 0.5, 0.75, 1";
    // A sprite of the Filled type shows the value through its fill amount, where the slider's
    // plain sprite changes its width.
    EXPECT_FLOAT_EQ(root->Find("Round")->GetComponent<engine::UISprite>()->fillAmount, 0.25f);
}

TEST_F(UiToolkitTest, GridRepositionsItsChildrenAtItsCellSize) {
    std::string children;
    // Makes six cells, of which the third is inactive; the comma goes before each cell but the
    // first to keep the JSON valid.
    for (int i = 1; i <= 6; ++i)
        children += std::string(i > 1 ? "," : "") + R"({ "name": ")" + std::to_string(i) + R"(_Cell", "active": )" +
                    (i == 3 ? "false" : "true") + " }";
    GameObject* root = Build("UIPrefab/Grid", R"({ "name": "Grid", "components": [ { "type": "UIGrid",
        "cellWidth": 100, "cellHeight": 50, "maxPerLine": 2 } ], "children": [ )" + children + "] }");
    Step();  // the grid lays out when it starts
    auto pos = [&](const char* name) { return root->Find(name)->localPosition(); };
    // The five visible cells take slots 0 to 4, two to a line, with lines going down: cells 1 and
    // 2 at y 0, cells 4 and 5 at -50, cell 6 at -100. Cell 4 moves up into the slot that cell 3
    // would have had.
    EXPECT_EQ(pos("1_Cell"), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(pos("2_Cell"), (engine::Vec3{100, 0, 0}));
    EXPECT_EQ(pos("4_Cell"), (engine::Vec3{0, -50, 0})) << "hidden children take no cell";
    EXPECT_EQ(pos("5_Cell"), (engine::Vec3{100, -50, 0}));
    EXPECT_EQ(pos("6_Cell"), (engine::Vec3{0, -100, 0}));

    auto* grid = root->GetComponent<engine::UIGrid>();
    // The laid out positions span x from 0 to 100 and y from 0 to -100, with the middle at (50,
    // -50). Centring takes that middle away from each, so the first cell goes from (0, 0) to (-50,
    // 50).
    grid->pivot = engine::UIPivot::Center;
    // Lays the children out within the call; no Step is needed, unlike a reposition that is asked
    // for.
    grid->Reposition();
    EXPECT_EQ(pos("1_Cell"), (engine::Vec3{-50, 50, 0})) << "a centred grid is centred on its object";
}

// Between asked repositions the grid leaves a moved child where it is; each
// ask lays it out again in the next frame, however long the grid rested.
TEST_F(UiToolkitTest, GridRepositionsInTheFrameAfterEachAsk) {
    GameObject* root = Build("UIPrefab/AskedGrid", R"({ "name": "Grid", "components": [ { "type": "UIGrid",
        "cellWidth": 100 } ], "children": [ { "name": "1_Cell" }, { "name": "2_Cell" } ] })");
    auto* grid = root->GetComponent<engine::UIGrid>();
    GameObject* cell = root->Find("2_Cell");
    // The grid's first layout happens here. It has to be over before the loop, or it would move
    // the cell in the round that does not ask.
    Step();
    // Rounds with and without an ask alternate, so the second ask comes after frames in which the
    // grid had nothing to do.
    for (const bool ask : {false, true, false, true}) {
        // Puts the cell somewhere the grid would never place it, so that being moved and being
        // left alone cannot be confused.
        cell->SetLocalPosition({7, 7, 0});
        if (ask) grid->SetRepositionNow(true);
        Step();
        // The second frame shows that the cell stays where the first one left it, and that the ask
        // was used up.
        Step();
        EXPECT_EQ(cell->localPosition(), (ask ? engine::Vec3{100, 0, 0} : engine::Vec3{7, 7, 0})) << ask;
        EXPECT_FALSE(grid->repositionNow());
    }
    cell->SetLocalPosition({7, 7, 0});
    grid->SetRepositionNow(true);
    // The ask is only a flag read during the frame, so taking it back before the Step leaves no
    // trace.
    grid->SetRepositionNow(false);
    Step();
    EXPECT_EQ(cell->localPosition(), (engine::Vec3{7, 7, 0})) << "an ask taken back before the frame";
}

TEST_F(UiToolkitTest, TableStacksChildrenBySize) {
    // One column stacks the children downwards. The widgets are placed by their centres, so the
    // expected positions are half a height below each top edge, and the padding of 5 applies above
    // and below each child.
    GameObject* root = Build("UIPrefab/Table", R"({ "name": "Table", "components": [ { "type": "UITable",
        "columns": 1, "padding": [0, 5] } ], "children": [
        { "name": "A", "components": [ { "type": "UIWidget", "size": [100, 40] } ] },
        { "name": "B", "components": [ { "type": "UIWidget", "size": [100, 60] } ] } ] })");
    root->GetComponent<engine::UITable>()->Reposition();
    EXPECT_FLOAT_EQ(root->Find("A")->localPosition().y, -25);  // top at -5, centre 20 below
    EXPECT_FLOAT_EQ(root->Find("B")->localPosition().y, -85);  // below A (40 + 2 x 5), centre 30 below
}

// A vertical list of ten rows of 100 units in a clip window of 300.
// A sprite animation shows the atlas sprites of its prefix in name order; a
// change of prefix or atlas between frames shows the new frames at once.
TEST_F(UiToolkitTest, ASpriteAnimationPlaysTheFramesOfItsPrefixAndAtlas) {
    auto* object = GameObject::Create("Emoticon");
    auto* sprite = object->AddComponent<engine::UISprite>();
    // The names are listed out of order and two prefixes are mixed, so the animation has to pick
    // out its own and sort them.
    const auto faces = std::make_shared<engine::UIAtlas>(
        "Faces", std::vector<std::string>{"smile_2", "frown_1", "smile_1", "smile_3", "frown_2"});
    sprite->SetAtlas(faces);
    auto* animation = object->AddComponent<engine::UISpriteAnimation>();
    animation->SetNamePrefix("smile_");
    // Eight frames a second make one frame last 0.125 s, exactly the length of each Step below.
    // The value is exact in binary, so no rounding can add or lose a frame.
    animation->framesPerSecond = 8;
    animation->Play();
    std::vector<std::string> shown;
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(0.125);
            shown.push_back(sprite->spriteName);
        }
    };
    // Play begins on smile_1 and the name is read after each Step, so the first one noted is
    // smile_2.
    play(4);
    EXPECT_THAT(shown, ElementsAre("smile_2", "smile_3", "smile_1", "smile_2")) << "looping";
    shown.clear();
    // The place in the sequence is kept across the change. smile_2 was the second frame, the next
    // would be the third, and with only two frown frames it wraps to frown_1.
    animation->SetNamePrefix("frown_");
    play(2);
    EXPECT_THAT(shown, ElementsAre("frown_1", "frown_2")) << "the frames of the new prefix";
    shown.clear();
    // frown_2 was the second frame, so the new atlas goes on with its third, frown_c, and then
    // wraps to frown_a.
    sprite->SetAtlas(std::make_shared<engine::UIAtlas>("Others", std::vector<std::string>{"frown_a", "frown_b", "frown_c"}));
    play(2);
    EXPECT_THAT(shown, ElementsAre("frown_c", "frown_a")) << "the frames of the new atlas";
    shown.clear();
    // Looping is switched off in mid-run. From frown_a two frames remain, and the third Step finds
    // the end and keeps showing frown_c.
    animation->loop = false;
    play(3);
    EXPECT_THAT(shown, ElementsAre("frown_b", "frown_c", "frown_c"));
    EXPECT_FALSE(animation->isPlaying()) << "a single pass ends on its last frame";
    sprite->SetAtlas(faces);
    animation->SetNamePrefix("smile_");
    // The animation has stopped by now, and no Step follows: the reset itself has to pick up the
    // new atlas and prefix and draw the first frame.
    animation->ResetToBeginning();
    EXPECT_EQ(sprite->spriteName, "smile_1") << "a reset shows the first frame of the atlas and prefix it finds";
}

// The animation draws into the sprite its own object holds now: a copy into
// the copy's sprite, and a replaced sprite's successor.
TEST_F(UiToolkitTest, ASpriteAnimationDrawsIntoItsObjectsCurrentSprite) {
    auto* object = GameObject::Create("Emoticon");
    auto* sprite = object->AddComponent<engine::UISprite>();
    sprite->SetAtlas(std::make_shared<engine::UIAtlas>("Faces", std::vector<std::string>{"smile_1", "smile_2", "smile_3"}));
    auto* animation = object->AddComponent<engine::UISpriteAnimation>();
    animation->SetNamePrefix("smile_");
    animation->framesPerSecond = 8;
    animation->Play();
    Step(0.125);
    ASSERT_EQ(sprite->spriteName, "smile_2");

    // The copy is made while the original shows smile_2. Its first Step shows smile_3, so the copy
    // takes over the place in the sequence and Play does not rewind it.
    GameObject* copy = engine().Instantiate(*object);
    auto* copiedSprite = copy->GetComponent<engine::UISprite>();
    copy->GetComponent<engine::UISpriteAnimation>()->Play();
    Step(0.125);
    EXPECT_EQ(sprite->spriteName, "smile_3");
    EXPECT_EQ(copiedSprite->spriteName, "smile_3") << "the copy moves its own sprite on";

    // The animation is not told about the change. It has to find that its sprite is gone and draw
    // into the one added next.
    engine().Destroy(sprite);
    auto* successor = object->AddComponent<engine::UISprite>();
    successor->SetAtlas(std::make_shared<engine::UIAtlas>("Others", std::vector<std::string>{"smile_a", "smile_b"}));
    // The next place after smile_3 would be the fourth, and the new atlas has only two frames, so
    // it starts over at smile_a.
    Step(0.125);
    EXPECT_EQ(successor->spriteName, "smile_a") << "the frames of the new sprite's atlas";
}

// An animation whose sprite has no frames for it plays nothing; it starts
// on the first frame after anything gives it frames: its sprite's atlas, its
// prefix, a sprite that takes over from a destroyed one, a sprite added to
// an object that had none. So does the object's copy; and while a second
// sprite stands by, the destruction of the first is enough.
TEST_F(UiToolkitTest, ASpriteAnimationWithoutFramesStartsOnceAnythingGivesItFrames) {
    using engine::UISprite;
    const auto smiles = std::make_shared<engine::UIAtlas>("Faces", std::vector<std::string>{"smile_1", "smile_2"});
    const auto frowns = std::make_shared<engine::UIAtlas>("Others", std::vector<std::string>{"frown_1", "frown_2"});
    // A sprite that comes with its atlas, as one copied or read from a layout.
    auto withSmiles = [&] {
        // Returns an owned component that already has its atlas when it joins an object, so no
        // later SetAtlas call can be what wakes the animation.
        auto sprite = std::make_unique<UISprite>();
        sprite->SetAtlas(smiles);
        return sprite;
    };
    // How the object lacks frames at first: no sprite at all, a sprite without an atlas, or an
    // atlas in which no name has the animation's prefix.
    enum class Start { NoSprite, NoAtlas, OtherFrames };
    struct Case {
        const char* what;
        Start start;
        // Changes the object after the animation played a while without
        // frames; answers the sprite that should show them.
        std::function<UISprite*(GameObject&, UISprite*)> change;
        // One name per Step after the change. The lists begin with the second frame because the
        // animation takes up at the first and a Step of one frame's length moves it on before the
        // sprite is read.
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the sprite given an atlas", Start::NoAtlas,
         [&](GameObject&, UISprite* sprite) {
             sprite->SetAtlas(smiles);
             return sprite;
         },
         {"smile_2", "smile_1"}},
        {"a prefix the atlas has", Start::OtherFrames,
         [&](GameObject& object, UISprite* sprite) {
             // The only case that changes the animation itself; the sprite and its atlas stay as
             // they were.
             object.GetComponent<engine::UISpriteAnimation>()->SetNamePrefix("frown_");
             return sprite;
         },
         {"frown_2", "frown_1"}},
        {"a sprite that takes over from a destroyed one", Start::NoAtlas,
         [&](GameObject& object, UISprite* sprite) {
             engine().Destroy(sprite);
             // Adding a ready-made component answers a general component pointer. The cast is
             // valid because withSmiles creates nothing but a UISprite.
             return static_cast<UISprite*>(object.AddComponent(withSmiles()));
         },
         {"smile_2", "smile_1"}},
        {"a sprite added to an object that had none", Start::NoSprite,
         [&](GameObject& object, UISprite*) {
             // Added empty and given its atlas afterwards, in contrast to the next case, where
             // sprite and frames arrive together.
             auto* added = object.AddComponent<UISprite>();
             added->SetAtlas(smiles);
             return added;
         },
         {"smile_2", "smile_1"}},
        {"a sprite with frames added while the object is inactive", Start::NoSprite,
         [&](GameObject& object, UISprite*) {
             // The sprite joins while the object is inactive, so the animation has to pick it up
             // once the object is active again.
             object.SetActive(false);
             auto* added = static_cast<UISprite*>(object.AddComponent(withSmiles()));
             object.SetActive(true);
             return added;
         },
         {"smile_2", "smile_1"}},
        {"a sprite standing by when the first is destroyed", Start::NoAtlas,
         [&](GameObject& object, UISprite* sprite) {
             auto* second = object.AddComponent<UISprite>();
             second->SetAtlas(smiles);
             // The extra frame proves that a second sprite with fitting frames does not wake the
             // animation while the first, empty one is still there. Only after that is the first
             // destroyed.
             Step(0.125);
             EXPECT_EQ(second->spriteName, "") << "the first sprite is the one drawn into";
             engine().Destroy(sprite);
             return second;
         },
         {"smile_2", "smile_1"}},
        {"the sprite of the object's copy given an atlas", Start::NoAtlas,
         [&](GameObject& object, UISprite*) {
             // Returns the copy's sprite, so the frames are expected on the copy; the original
             // still has no atlas.
             auto* copied = engine().Instantiate(object)->GetComponent<UISprite>();
             copied->SetAtlas(smiles);
             return copied;
         },
         {"smile_2", "smile_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* object = GameObject::Create("Emoticon");
        // The sprite is added before the animation and stays null for the case that starts without
        // one.
        UISprite* sprite = c.start == Start::NoSprite ? nullptr : object->AddComponent<UISprite>();
        if (c.start == Start::OtherFrames) sprite->SetAtlas(frowns);
        auto* animation = object->AddComponent<engine::UISpriteAnimation>();
        animation->SetNamePrefix("smile_");
        animation->framesPerSecond = 8;
        animation->Play();
        // Playing for three frames without anything to show must not move the place in the
        // sequence, or the frames expected below would be out of step.
        for (int i = 0; i < 3; ++i) Step(0.125);
        // The pointer is null when the object starts without a sprite, so it is tested before the
        // name is read.
        ASSERT_TRUE(!sprite || sprite->spriteName.empty()) << "no frames to show";
        UISprite* shows = c.change(*object, sprite);
        std::vector<std::string> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            Step(0.125);
            shown.push_back(shows->spriteName);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// Sets up a scrolled list for the tests below. The ten rows make 1000 units of content in a window
// of 300, so the root can travel from 0 to 700.
class ScrollViewTest : public UiToolkitTest {
protected:
    void SetUp() override {
        // Row k is centred at 100 - 100k. Row 0 at 100 has its top at 150, the top edge of the
        // window; row 9 at -800 has its bottom at -850. Each row carries the component that passes
        // its drags on to the view.
        std::string rows;
        for (int k = 0; k < 10; ++k)
            rows += std::string(k ? "," : "") + R"({ "name": "Row)" + std::to_string(k) + R"(", "position": [0, )" +
                    std::to_string(100 - 100 * k) + R"(], "components": [ { "type": "UIWidget", "size": [200, 100] },
                      { "type": "UIDragScrollView" } ] })";
        root = Build("UIPrefab/List", R"({ "name": "List", "components": [
            { "type": "UIPanel", "clipping": "SoftClip", "viewSize": [200, 300] },
            { "type": "UIScrollView", "movement": "Vertical" } ], "children": [ )" + rows + "] }");
        view = root->GetComponent<engine::UIScrollView>();
        panel = root->GetComponent<engine::UIPanel>();
    }
    // Drags the list by its first row, as a user would. The release comes a frame after the move,
    // so the tests see the position that results after the release has been handled.
    void Drag(engine::Vec2 delta) {
        engine().input().InjectPointer({"List/Row0", engine::PointerEventKind::Press, {}, {}, {}});
        engine().input().InjectPointer({"List/Row0", engine::PointerEventKind::Drag, delta, {}, {}});
        Step();
        engine().input().InjectPointer({"List/Row0", engine::PointerEventKind::Release, {}, {}, {}});
        Step();
    }
    // Set by SetUp and owned by the engine; the tests only borrow them.
    GameObject* root = nullptr;
    engine::UIScrollView* view = nullptr;
    engine::UIPanel* panel = nullptr;
};

TEST_F(ScrollViewTest, PulledPastItsStartItSpringsBack) {
    // The content is higher than the window but exactly as wide, and the view is declared
    // vertical.
    EXPECT_TRUE(view->shouldMoveVertically());
    EXPECT_FALSE(view->shouldMoveHorizontally());
    Drag({30, -80});
    EXPECT_LT(root->localPosition().y, -40) << "dragged past the start";
    EXPECT_FLOAT_EQ(root->localPosition().x, 0) << "a vertical view ignores sideways drags";
    // Gives the spring time to bring the content back to its start.
    RunFor(2);
    EXPECT_NEAR(root->localPosition().y, 0, 0.01);
    EXPECT_NEAR(panel->clipOffset.y, 0, 0.01) << "the clip offset moves against the content";
    // The layout declares no spring, so the view must have added this one itself; it has come to
    // rest after the return.
    EXPECT_FALSE(root->GetComponent<engine::SpringPanel>()->isMoving());
}

TEST_F(ScrollViewTest, APressOnTheContentStartsADragOnceAndItsReleaseFinishesIt) {
    std::vector<std::string> notices;
    view->onDragStarted.Add([&notices] { notices.push_back("started"); });
    view->onDragFinished.Add([&notices] { notices.push_back("finished"); });
    // Each press and release is sent twice. The repeated press must not start a second drag, nor
    // the repeated release finish one that has already ended.
    view->Press(true);
    view->Press(true);
    view->Press(false);
    view->Press(false);
    EXPECT_EQ(notices, (std::vector<std::string>{"started", "finished"}));
    Drag({0, 50});
    // The row's drag adds one more start and one more finish to the two notices already there.
    EXPECT_EQ(notices.size(), 4u) << "a drag through a row of the content";
}

TEST_F(ScrollViewTest, SpringAddedWithoutATargetStaysPut) {
    Drag({0, 200});
    // Stops the glide left over from the drag, so that any movement after this point would come
    // from the new spring. The drag of 200 lies within the range, so the content has no reason to
    // return either.
    view->ResetMomentum();
    engine::Vec3 at = root->localPosition();
    // A spring that nobody has given a target must not pull the content to a default place such as
    // zero.
    root->AddComponent<engine::SpringPanel>();
    RunFor(1);
    EXPECT_EQ(root->localPosition(), at);
}

TEST_F(ScrollViewTest, WithoutSpringTheContentIsClampedWhileDragged) {
    view->dragEffect = engine::UIScrollView::DragEffect::Momentum;
    // Far beyond the range of 700. Without the spring effect the content may not overshoot, so it
    // is held at the limit already during the drag.
    Drag({0, 2000});
    EXPECT_FLOAT_EQ(root->localPosition().y, 700) << "the last row's bottom meets the window's bottom";
    EXPECT_FLOAT_EQ(panel->clipOffset.y, -700);
    engine::UIBounds b = view->bounds();
    // The bounds stay those of the rows in the panel's own space, with the lowest edge at -850.
    // The root at 700 brings that edge to -850 + 700 = -150, the bottom of a window 300 high.
    EXPECT_FLOAT_EQ(b.min.y, -850) << "content bounds are in the panel's space";
    EXPECT_FLOAT_EQ(panel->CalculateConstrainOffset(b.min, b.max).y, 0);
    // False says that there was nothing to correct, in line with the zero offset above.
    EXPECT_FALSE(view->RestrictWithinBounds(true));
}

TEST_F(ScrollViewTest, ADragAmountPlacesTheContentAlongItsScrollRange) {
    struct Case {
        engine::Vec2 amount;
        float y;
    };
    // The amount is a share of the 700 units of travel: 1 gives 700, 0.5 gives 350. The case {1,
    // 0} asks for a sideways move, which a vertical view does not make.
    const Case cases[] = {{{0, 1}, 700}, {{0, 0.5f}, 350}, {{1, 0}, 0}, {{0, 0}, 0}};
    for (const Case& c : cases) {
        // A drag before each placement leaves a glide for SetDragAmount to cancel; the second that
        // is run afterwards would show any rest of it.
        Drag({0, 120});
        view->SetDragAmount(c.amount.x, c.amount.y);
        EXPECT_NEAR(root->localPosition().y, c.y, 0.001) << c.amount.y;
        EXPECT_NEAR(panel->clipOffset.y, -c.y, 0.001) << "the clip window stays where it is";
        EXPECT_FLOAT_EQ(root->localPosition().x, 0) << "a vertical view keeps its sideways place";
        RunFor(1);
        EXPECT_NEAR(root->localPosition().y, c.y, 0.001) << "no momentum or spring is left to move it on";
    }
}

TEST_F(ScrollViewTest, ContentWithinBoundsIsLeftWhereItIs) {
    // Without momentum the content stops where the drag leaves it. The 200 units lie between 0 and
    // 700, so no return is due either.
    view->momentumAmount = 0;
    Drag({0, 200});
    RunFor(1);
    EXPECT_FLOAT_EQ(root->localPosition().y, 200);
    EXPECT_FLOAT_EQ(panel->clipOffset.y, -200);
}

TEST_F(UiToolkitTest, ALabelsPrintedSizeCountsNarrowAndWideCharactersByItsFontSize) {
    using Overflow = engine::UILabel::Overflow;
    struct Case {
        std::string text;
        Overflow overflow;
        engine::Vec2 size;
    };
    // At font size 20 a narrow character is 10 wide and a Korean one 20: two of each make 2 x 20 +
    // 2 x 10 = 60. The widest line sets the width and the number of lines the height, 20 each.
    // Thirty letters measure 300, but the two modes that keep the widget's size report its width
    // of 100. An empty text is 0 wide and one line high, and a byte that is not valid UTF-8 counts
    // as one narrow character.
    const Case cases[] = {
        {"", Overflow::ResizeFreely, {0, 20}},
        {"abcd", Overflow::ResizeFreely, {40, 20}},
        {"한글ab", Overflow::ResizeFreely, {60, 20}},
        {"ab\nabcdef", Overflow::ResizeFreely, {60, 40}},
        {std::string(30, 'a'), Overflow::ResizeFreely, {300, 20}},
        {std::string(30, 'a'), Overflow::ShrinkContent, {100, 20}},
        {std::string(30, 'a'), Overflow::ClampContent, {100, 20}},
        {"\xff", Overflow::ResizeFreely, {10, 20}},
    };
    GameObject* root = Build("UIPrefab/Label", R"({ "name": "Label", "components": [
        { "type": "UILabel", "fontSize": 20, "size": [100, 30] } ] })");
    auto* label = root->GetComponent<engine::UILabel>();
    for (const Case& c : cases) {
        label->SetText(c.text);
        // Assigned after the text and straight to the field, so the size has to be worked out when
        // it is asked for.
        label->overflow = c.overflow;
        EXPECT_EQ(label->printedSize(), c.size) << c.text;
    }
}

// A root that fits both sides shows its manual height on screens wider than
// 16:9 and grows taller on narrower ones, so that its manual width still fits.
TEST_F(UiToolkitTest, ARootFittingItsWidthGrowsTallerOnNarrowerScreens) {
    struct Case {
        int width, height;
        bool fitWidth, fitHeight;
        int activeHeight;
    };
    // The expected heights follow from 720 units of height and 1280 of width. Fitting the width on
    // 1024 x 768 needs 1280 x 768 / 1024 = 960, and on 1080 x 1920 it needs 2275.6, rounded to
    // 2276. With both sides to fit the larger need wins: 2400 x 1080 asks for 576 by width but
    // keeps 720. With one side to fit, only that side counts.
    const Case cases[] = {
        {1280, 720, true, true, 720},   {2400, 1080, true, true, 720}, {1024, 768, true, true, 960},
        {1080, 1920, true, true, 2276}, {2400, 1080, true, false, 576}, {1024, 768, false, true, 720},
    };
    auto* root = Build("UIPrefab/Screen", kScreen)->GetComponent<engine::UIRoot>();
    for (const Case& c : cases) {
        engine().screen().SetResolution(c.width, c.height);
        root->fitWidth = c.fitWidth;
        root->fitHeight = c.fitHeight;
        EXPECT_EQ(root->activeHeight(), c.activeHeight) << c.width << "x" << c.height;
        // The adjustment is the number of units per screen pixel, so 720 units on 1080 pixels give
        // two thirds.
        EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), static_cast<float>(c.activeHeight) / c.height);
    }
}

TEST_F(UiToolkitTest, UIWorldAndScreenPointsConvertBothWaysAtTheRootsScale) {
    // The instance is not used directly, but its root is what sets the scale of the conversion.
    Build("UIPrefab/Screen", kScreen);
    engine().screen().SetResolution(2880, 1440);  // twice the root's 720 units
    // World (0, 0) lies in the middle of the screen, at (1440, 720), and both y axes grow upwards.
    // At two pixels per unit, 100 becomes +200 and -50 becomes -100.
    const engine::Vec2 screen = engine::UICamera::WorldToScreenPoint({100, -50, 0});
    EXPECT_FLOAT_EQ(screen.x, 1440 + 200);
    EXPECT_FLOAT_EQ(screen.y, 720 - 100);
    const engine::Vec3 world = engine::UICamera::ScreenToWorldPoint(screen);
    EXPECT_FLOAT_EQ(world.x, 100);
    EXPECT_FLOAT_EQ(world.y, -50);
}

// A field naming one of a few choices reads as that choice; a name of none
// of them, a field of another kind or no field at all reads as the
// component's default, and only a misspelt pivot or easing is warned about.
TEST_F(UiToolkitTest, AFieldNamingOneOfAFewChoicesReadsAsThatChoiceAndAnythingElseAsTheDefault) {
    using Label = engine::UILabel;
    using Sprite = engine::UISprite;
    struct Case {
        // The JSON of a single component; the loop wraps it in an object of its own.
        const char* component;
        std::function<void(const GameObject&)> check;
        // Null does not mean unchecked: the case then requires that no "Unknown" warning appears
        // at all.
        const char* warning = nullptr;
    };
    const auto label = [](const GameObject& o) { return o.GetComponent<Label>(); };
    const Case cases[] = {
        {R"({"type":"UILabel","alignment":"Justified","overflow":"ClampContent","effectStyle":"Outline8"})",
         [&](const GameObject& o) {
             EXPECT_EQ(label(o)->alignment, Label::Alignment::Justified);
             EXPECT_EQ(label(o)->overflow, Label::Overflow::ClampContent);
             EXPECT_EQ(label(o)->effectStyle, Label::Effect::Outline8);
         }},
        {R"({"type":"UILabel","alignment":"justified","overflow":7,"effectStyle":"Outline88"})",
         [&](const GameObject& o) {
             // The three fields fail in different ways: a name in the wrong case, a number in
             // place of a name, and a name that merely begins with a valid one, "Outline88"
             // against "Outline8". None of them is warned about.
             EXPECT_EQ(label(o)->alignment, Label::Alignment::Automatic);
             EXPECT_EQ(label(o)->overflow, Label::Overflow::ShrinkContent);
             EXPECT_EQ(label(o)->effectStyle, Label::Effect::None);
         }},
        {R"({"type":"UISprite","spriteType":"Tiled","pivot":"BottomRight"})",
         [](const GameObject& o) {
             EXPECT_EQ(o.GetComponent<Sprite>()->type, Sprite::Type::Tiled);
             EXPECT_EQ(o.GetComponent<Sprite>()->pivot, engine::UIPivot::BottomRight);
         }},
        {R"({"type":"UISprite","spriteType":"","pivot":""})",
         [](const GameObject& o) {
             // An empty name counts as no choice rather than as a misspelt one, so even the pivot
             // stays silent here.
             EXPECT_EQ(o.GetComponent<Sprite>()->type, Sprite::Type::Simple);
             EXPECT_EQ(o.GetComponent<Sprite>()->pivot, engine::UIPivot::Center);
         }},
        {R"({"type":"UISprite","pivot":"Middle"})",
         [](const GameObject& o) { EXPECT_EQ(o.GetComponent<Sprite>()->pivot, engine::UIPivot::Center); },
         "Unknown pivot 'Middle'"},
        {R"({"type":"UIPanel","clipping":"ConstrainButDontClip"})",
         [](const GameObject& o) {
             EXPECT_EQ(o.GetComponent<engine::UIPanel>()->clipping, engine::UIPanel::Clipping::ConstrainButDontClip);
         }},
        {R"({"type":"UIProgressBar","fillDirection":"TopToBottom"})",
         [](const GameObject& o) {
             EXPECT_EQ(o.GetComponent<engine::UIProgressBar>()->fillDirection,
                       engine::UIProgressBar::FillDirection::TopToBottom);
         }},
        {R"({"type":"UIGrid","arrangement":"Vertical","sorting":"Alphabetic"})",
         [](const GameObject& o) {
             auto* grid = o.GetComponent<engine::UIGrid>();
             EXPECT_EQ(grid->arrangement, engine::UIGrid::Arrangement::Vertical);
             EXPECT_EQ(grid->sorting, engine::UIGrid::Sorting::Alphabetic);
             EXPECT_EQ(grid->pivot, engine::UIPivot::TopLeft) << "a grid's own default pivot";
         }},
        {R"({"type":"UIScrollView","movement":"Unrestricted","dragEffect":"Momentum"})",
         [](const GameObject& o) {
             auto* view = o.GetComponent<engine::UIScrollView>();
             EXPECT_EQ(view->movement, engine::UIScrollView::Movement::Unrestricted);
             EXPECT_EQ(view->dragEffect, engine::UIScrollView::DragEffect::Momentum);
         }},
        {R"({"type":"TweenAlpha","style":"PingPong","method":"EaseOutBack"})",
         [](const GameObject& o) {
             // Read through the base type, since style and method belong to tweens in general and
             // not to the alpha tween.
             auto* tween = o.GetComponent<engine::UITweener>();
             EXPECT_EQ(tween->style, engine::UITweener::Style::PingPong);
             EXPECT_EQ(tween->method, engine::Ease::EaseOutBack);
         }},
        {R"({"type":"TweenAlpha","style":"Loops","method":"EaseOutBounce"})",
         [](const GameObject& o) {
             auto* tween = o.GetComponent<engine::UITweener>();
             // Both names are wrong, but only the easing is reported; the style falls back
             // silently.
             EXPECT_EQ(tween->style, engine::UITweener::Style::Once);
             EXPECT_EQ(tween->method, engine::Ease::Linear);
         },
         "Unknown easing 'EaseOutBounce'"},
    };
    // Gives each case a path of its own, so that no case is handed the prefab loaded for the one
    // before.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Opened anew for each case and before Build, because the warnings come up while the
        // layout is read and those of earlier cases must not count.
        engine::LogCapture log;
        GameObject* o = Build("UIPrefab/Choice" + std::to_string(n++),
                              std::string(R"({"name":"Choice","components":[)") + c.component + "]}");
        ASSERT_TRUE(o);
        c.check(*o);
        if (c.warning) EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        else EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Unknown"));
    }
}

}  // namespace
