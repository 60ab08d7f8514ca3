/*
 * Drives the in-battle option menu from its data object up to clicks on a prefab built from the
 * repository's layout. MakeMenu gives the menu a callback that appends the reported data to
 * `reported`, so a test can click a switch and compare what the callback heard, what
 * GameOptionController stored and which sprite is shown. The controller is shared, so stored
 * switches carry over to the next menu of a test, while the emoticon switch starts on again. The
 * last test builds the auto-play overlay by hand instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleUIFixture.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameOptions.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "lobby/options/GameOptionController.h"
#include "widgets/effects/EffectWidgets.h"

namespace {

using namespace krov;
using Option = InGameOptionData::Option;
using OptionFlag = GameOptionController::OptionFlag;

// UpdateOption takes over the values of the other object that differ and returns their options.
// BGM is set before emoticons here, yet the result lists emoticons first, so the order of setting
// does not show in it. A null source changes nothing and gives an empty list.
TEST(InGameOptionDataTest, UpdateOptionReportsOnlyTheChangedValues) {
    InGameOptionData mine(false);
    InGameOptionData theirs(false);
    EXPECT_TRUE(mine.UpdateOption(&theirs).empty()) << "identical values";
    theirs.SetOptionValue(Option::kBGMOn, true);
    theirs.SetOptionValue(Option::kEmoticonReceive, true);
    EXPECT_EQ(mine.UpdateOption(&theirs), (std::vector<Option>{Option::kEmoticonReceive, Option::kBGMOn}));
    EXPECT_TRUE(mine.GetOptionValue(Option::kBGMOn));
    EXPECT_TRUE(mine.UpdateOption(nullptr).empty());
    EXPECT_FALSE(mine.GetOptionValue(Option::kCount)) << "an option that is not present";
}

// The layout is copied into the test's data directory in SetUp, and MakeMenu reads it from there.
// A test may therefore overwrite the copy before it calls MakeMenu.
class InGameOptionsTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterEffectWidgetComponents();
        RegisterBattleInterfaceComponents();
        CopyRepositoryFiles({"UIPrefab/InGameOptionSettingComponent.json"});
    }
    // Initialize hands over the callback before SetUI draws the switches. The callback captures
    // the fixture, so a menu must not report after the fixture is gone. Menus made in the same
    // test append to the same list.
    InGameOptionSettingComponent* MakeMenu() {
        auto* menu = ResourceLoader::CreatePrefab("UIPrefab/InGameOptionSettingComponent", nullptr, false)
                         ->GetComponent<InGameOptionSettingComponent>();
        menu->Initialize([this](const InGameOptionData& data) { reported.push_back(data); });
        menu->SetUI();
        return menu;
    }
    // Needs a button whose root object exists; a switch left out of the layout has a null root.
    static std::string Picture(InGameOptionSettingComponent::ImageButton* button) {
        return button->rootObject()->GetComponent<engine::UISprite>()->spriteName;
    }
    // Copies in order of arrival, so back() is the state after the latest click.
    std::vector<InGameOptionData> reported;
};

TEST_F(InGameOptionsTest, TheMenuStartsClosedWithTheStoredOptionsAndEmoticonsReceived) {
    // Stored before MakeMenu because the menu takes its starting values from the controller. BGM
    // and the battle-map effect are not set in this test and start on and off.
    GameOptionController::instance().SetSettingBoolean(OptionFlag::EFFECT_SOUND_ACTIVATED, false);
    auto* menu = MakeMenu();
    EXPECT_FALSE(menu->isOptionMenuOpen());
    EXPECT_FALSE(menu->gameObject().Find("10_Menu")->activeSelf());
    const InGameOptionData& data = menu->inGameOptionData();
    EXPECT_TRUE(data.GetOptionValue(Option::kEmoticonReceive)) << "never stored: on at every start";
    EXPECT_FALSE(data.GetOptionValue(Option::kEffectSoundOn));
    EXPECT_TRUE(data.GetOptionValue(Option::kBGMOn));
    EXPECT_FALSE(data.GetOptionValue(Option::kBattleMapEffectOn));
    EXPECT_EQ(Picture(menu->imageButton(Option::kEffectSoundOn)), "ingame_setting_sound_off");
    EXPECT_EQ(Picture(menu->imageButton(Option::kEmoticonReceive)), "enable_message_btn");

    menu->menuImageButton()->ButtonClick();
    EXPECT_TRUE(menu->isOptionMenuOpen());
    EXPECT_TRUE(menu->gameObject().Find("10_Menu")->activeSelf());
    EXPECT_EQ(Picture(menu->menuImageButton()), "ingame_setting_on");
    auto* gear = menu->menuImageButton()->rootObject()->GetComponent<engine::UIButton>();
    // The button holds one sprite name per pointer state. If one of them kept the closed picture,
    // a press or hover would bring it back, which the steps below try out.
    for (const std::string* state : {&gear->normalSprite, &gear->hoverSprite, &gear->pressedSprite})
        EXPECT_EQ(*state, "ingame_setting_on") << "the picture in every state";
    gear->OnPointerPress(true);
    EXPECT_EQ(Picture(menu->menuImageButton()), "ingame_setting_on");
    gear->OnPointerPress(false);
    gear->OnPointerHover(true);
    EXPECT_TRUE(gear->isHovered());
    EXPECT_EQ(Picture(menu->menuImageButton()), "ingame_setting_on") << "a hovering pointer sees the same picture";
}

TEST_F(InGameOptionsTest, TogglesAreStoredWhereTheyAreDeviceOptionsAndReportedToTheHand) {
    auto* menu = MakeMenu();
    menu->imageButton(Option::kEffectSoundOn)->ButtonClick();
    // The second argument is the fallback for an option that was not stored. It is the opposite of
    // the expected value, so the check passes on a written false and not on a default.
    EXPECT_FALSE(GameOptionController::instance().GetSettingBoolean(OptionFlag::EFFECT_SOUND_ACTIVATED, true));
    // ASSERT rather than EXPECT, because back() on an empty vector is undefined.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FALSE(reported.back().GetOptionValue(Option::kEffectSoundOn));

    menu->imageButton(Option::kEmoticonReceive)->ButtonClick();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FALSE(reported.back().GetOptionValue(Option::kEmoticonReceive));

    // This switch starts off, so a single click turns it on; the fallback is false for the same
    // reason as above.
    menu->imageButton(Option::kBattleMapEffectOn)->ButtonClick();
    EXPECT_TRUE(GameOptionController::instance().GetSettingBoolean(OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED, false));
    EXPECT_EQ(Picture(menu->imageButton(Option::kBattleMapEffectOn)), "ingame_setting_effect_on");

    auto* next = MakeMenu();  // the next battle's menu
    EXPECT_FALSE(next->inGameOptionData().GetOptionValue(Option::kEffectSoundOn));
    EXPECT_TRUE(next->inGameOptionData().GetOptionValue(Option::kEmoticonReceive));
}

// Each stored switch: its picture, its stored option and the value the hand
// hears, off then on again; effect sound also takes the effect volume with it.
TEST_F(InGameOptionsTest, EachStoredSwitchStoresItsOptionAndReportsItsValue) {
    // The emoticon switch has no row because it has no stored option to check.
    const struct {
        Option option;
        OptionFlag flag;
        const char* offPicture;
        const char* onPicture;
    } cases[] = {
        {Option::kEffectSoundOn, OptionFlag::EFFECT_SOUND_ACTIVATED, "ingame_setting_sound_off", "ingame_setting_sound_on"},
        {Option::kBGMOn, OptionFlag::BGM_SOUND_ACTIVATED, "ingame_setting_song_off", "ingame_setting_song_on"},
        {Option::kBattleMapEffectOn, OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED, "ingame_setting_effect_off",
         "ingame_setting_effect_on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        // Each case starts from on, with the list emptied before the menu is built. The final
        // count of 2 therefore stands for the two clicks and shows that building the menu reports
        // nothing.
        GameOptionController::instance().SetSettingBoolean(c.flag, true);
        reported.clear();
        auto* menu = MakeMenu();
        auto* button = menu->imageButton(c.option);
        EXPECT_EQ(Picture(button), c.onPicture);
        for (const bool expected : {false, true}) {
            button->ButtonClick();
            // The fallback is again the opposite: the first click expects false with fallback
            // true, the second true with fallback false.
            EXPECT_EQ(GameOptionController::instance().GetSettingBoolean(c.flag, !expected), expected);
            EXPECT_EQ(Picture(button), expected ? c.onPicture : c.offPicture);
            ASSERT_FALSE(reported.empty());
            EXPECT_EQ(reported.back().GetOptionValue(c.option), expected);
            if (c.option == Option::kEffectSoundOn) {
                EXPECT_EQ(engine::UISoundVolume() > 0, expected);
            }
        }
        EXPECT_EQ(reported.size(), 2u);
    }
}

// A switch the template lacks logs its error and stays inert; the rest work.
TEST_F(InGameOptionsTest, ASwitchWithoutItsObjectLogsAndTheOthersWork) {
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/InGameOptionSettingComponent.json", layout));
    // The search includes both quotes, so 12 characters are replaced: 10 of the name and 2 quotes.
    // The text stays valid JSON, but the menu no longer finds the object.
    const size_t at = layout.find("\"4_Emoticon\"");
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, 12, "\"Emoticon\"");
    dataDir().Write("UIPrefab/InGameOptionSettingComponent.json", layout);
    // Capturing starts before MakeMenu, since the error is logged while the menu is being built.
    engine::LogCapture log;
    auto* menu = MakeMenu();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ImageButton] ImageButton, _rootObject is null"));
    // The button object still exists without its root, so callers get a non-null pointer and SetUI
    // on it has to cope with the null root.
    auto* missing = menu->imageButton(Option::kEmoticonReceive);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->rootObject(), nullptr);
    missing->SetUI();
    menu->SetOptionUIActive(Option::kEmoticonReceive, false);
    // 400 is 80 * (4 + 1), the width with all four switches counted.
    EXPECT_EQ(menu->backgroundSprite()->width, 400) << "a switch that is not there changes nothing";
    menu->imageButton(Option::kBGMOn)->ButtonClick();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FALSE(reported.back().GetOptionValue(Option::kBGMOn));
    // The emoticon value stays on in the data although no switch shows it.
    EXPECT_TRUE(reported.back().GetOptionValue(Option::kEmoticonReceive));
}

// The width is 80 for each visible switch plus 80 more: hiding one of four gives 320, hiding a
// second gives 240.
TEST_F(InGameOptionsTest, HiddenSwitchesNarrowTheBackground) {
    auto* menu = MakeMenu();
    menu->SetOptionUIActive(Option::kEmoticonReceive, false);
    EXPECT_EQ(menu->backgroundSprite()->width, 80 * (3 + 1));
    menu->SetOptionUIActive(Option::kBattleMapEffectOn, false);
    EXPECT_EQ(menu->backgroundSprite()->width, 80 * (2 + 1));
}

TEST_F(InGameOptionsTest, TheAutoPlayOverlayHidesAndCallsItsCancel) {
    engine::GameObject* overlay = engine::GameObject::Create("1912_UserAI");
    engine::GameObject* cancel = engine::GameObject::Create("1_Cancel");
    cancel->SetParent(overlay);
    cancel->AddComponent<engine::UIButton>();
    auto* ai = overlay->AddComponent<InGameUserAIComponent>();
    int cancels = 0;
    ai->Initialize([&] { ++cancels; });
    // Shown first, so that the inactive overlay below is the work of the click.
    ai->SetAcitive(true);
    cancel->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(cancels, 1);
}

}  // namespace
