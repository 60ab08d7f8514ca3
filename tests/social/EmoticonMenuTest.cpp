/*
 * Checks the emoticon menu and the animated emoticon on objects built from the repository's
 * layouts. The menu holds the template of its set as its first child, gives one button to each
 * emoticon and reports presses by index through the action the fixture installs. The emoticon
 * plays the atlas frames that share a name prefix and calls its stop action when its time is over.
 * Step and RunFor move the time, so a test decides how far the timers get.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "widgets/CommonWidgets.h"
#include "social/SocialComponents.h"
#include "widgets/EmoticonMenu.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using namespace krov;

// The sample sets: 1 "basic" with four emoticons, 2 "knight" with six; their
// menu templates hold eight buttons.
class EmoticonMenuTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        // The layouts are copied into the test's own data directory, so a test can delete one
        // without touching the repository.
        for (const char* layout : {"basic", "basic_menu", "knight", "knight_menu"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/emoticons/" + layout + ".json", text));
            dataDir().Write(std::string("emoticons/") + layout + ".json", text);
        }
        RegisterCommonWidgetComponents();
        RegisterSocialComponents();
        menu = engine::GameObject::Create("Menu")->AddComponent<EmoticonMenu>();
        menu->SetEmoticonButtonClickAction([this](int index) { pressed.push_back(index); });
    }
    // The built template is the menu's first child and its children are the buttons, hidden ones
    // included, so a position in this list is the index that button reports.
    static std::vector<engine::GameObject*> Buttons(const EmoticonMenu& menu) {
        return menu.gameObject().children().front()->children();
    }

    EmoticonMenu* menu = nullptr;
    std::vector<int> pressed;
};

TEST_F(EmoticonMenuTest, ASetFillsItsButtonsInOrderAndHidesTheRest) {
    menu->SetUp(TableEmoticon::GetData(2), false);
    ASSERT_EQ(menu->emoticonButtonList().size(), 6u);
    const auto buttons = Buttons(*menu);
    EXPECT_EQ(buttons[0]->GetComponent<engine::UISprite>()->spriteName, "knight_salute_0");
    EXPECT_EQ(buttons[5]->GetComponent<engine::UISprite>()->spriteName, "knight_sorry_0");
    EXPECT_FALSE(buttons[0]->children().front()->activeSelf()) << "no background asked";
    for (size_t i = 6; i < buttons.size(); ++i) EXPECT_FALSE(buttons[i]->activeSelf()) << i;
    buttons[2]->GetComponent<engine::UIButton>()->OnPointerClick();
    // Button 7 is in the template of eight but beyond the set's six emoticons, so the only index
    // to arrive is 2.
    buttons[7]->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(pressed, std::vector<int>{2}) << "a hidden button reports nothing";
    EXPECT_EQ(menu->GetEmoticonButtonTransform(1), buttons[1]);
    EXPECT_EQ(menu->GetEmoticonButtonTransform(6), nullptr);
    EXPECT_EQ(menu->GetEmoticonButtonTransform(-1), nullptr);

    engine::GameObject* built = menu->gameObject().children().front();
    // Only the background flag changes here, from false to true; comparing the child's pointer
    // shows that this alone replaces nothing.
    menu->SetUp(TableEmoticon::GetData(2), true);
    EXPECT_EQ(menu->gameObject().children().front(), built) << "the same set is not rebuilt";
    menu->SetUp(TableEmoticon::GetData(1), true);
    // A frame passes before the children are read: Buttons takes the first child, which by then
    // must be the new set's template.
    Step();
    EXPECT_EQ(menu->emoticonButtonList().size(), 8u);
    EXPECT_TRUE(Buttons(*menu)[0]->children().front()->activeSelf()) << "the background shown";
}

TEST_F(EmoticonMenuTest, AMissingSetOrTemplateIsLoggedAndBuildsNothing) {
    engine::LogCapture log;
    menu->SetUp(nullptr, false);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("[EmoticonMenu] SetUp, emoticonTableData_ is null"));
    // This test has not asked for set 1 yet, so its template is first looked up after the file is
    // gone.
    std::filesystem::remove(dataDir().path() + "/emoticons/basic_menu.json");
    menu->SetUp(TableEmoticon::GetData(1), false);
    EXPECT_TRUE(log.Contains("[EmoticonMenu] SetUp, _emoticonMenuObject is null. tableNo= 1"));
    EXPECT_TRUE(menu->emoticonButtonList().empty());
}

TEST_F(EmoticonMenuTest, AnEmoticonPlaysItsFramesAndStops26SecondsAfterItsLastStart) {
    engine::GameObject* object = ResourceLoader::CreatePrefab("emoticons/basic", nullptr, false);
    auto* emoticon = object->GetComponent<EmoticonDetailComponent>();
    // Playing "basic_cry_" must pick the last three of these five frames by their prefix and leave
    // the hello frames out.
    object->GetComponent<engine::UISprite>()->SetAtlas(std::make_shared<engine::UIAtlas>(
        "emoticons", std::vector<std::string>{"basic_hello_0", "basic_hello_1", "basic_cry_0", "basic_cry_1", "basic_cry_2"}));
    int stops = 0;
    emoticon->SetStopAnimationAction([&] { ++stops; });
    emoticon->SetUp(false, false, 20);
    EXPECT_FALSE(object->children().front()->activeSelf()) << "the bubble hidden";
    EXPECT_EQ(emoticon->image()->depth, 20);
    object->SetActive(true);

    emoticon->PlayAnimation("basic_cry_", false);
    EXPECT_EQ(emoticon->image()->spriteName, "basic_cry_0");
    RunFor(1, 0.05);
    EXPECT_EQ(emoticon->image()->spriteName, "basic_cry_2") << "the last frame of a single play";
    emoticon->PlayAnimation("basic_cry_", true);
    // The second start comes at 1.0 s. At 3.5 s the 2.6 s of the first are over, but only 2.5 s
    // have passed since the second. Another 0.2 s makes 2.7 and brings the single stop.
    RunFor(2.5, 0.05);
    EXPECT_EQ(stops, 0) << "a new start postpones the stop";
    RunFor(0.2, 0.05);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(emoticon->animation()->isPlaying());
}

// An emoticon object without its pop-in tween still shows its image at rest
// when the tween is not wanted.
TEST_F(EmoticonMenuTest, AnEmoticonWithoutItsTweenStillRestsItsImage) {
    engine::GameObject* object = engine().Instantiate(engine::Prefab("Bare", R"({"name": "Bare", "components": [
        {"type": "UISprite"}, {"type": "UISpriteAnimation"}, {"type": "EmoticonDetailComponent"}]})"), nullptr);
    // A shrunken, fully transparent image: with no tween to bring it back, SetUp itself has to
    // restore scale 1 and opaque white.
    object->SetLocalScale({0.2f, 0.2f, 1});
    object->GetComponent<engine::UISprite>()->color = engine::Color{1, 1, 1, 0};
    object->GetComponent<EmoticonDetailComponent>()->SetUp(true, false, -1);
    EXPECT_FLOAT_EQ(object->localScale().x, 1);
    EXPECT_EQ(object->GetComponent<engine::UISprite>()->color, engine::Color::White());
}

}  // namespace
