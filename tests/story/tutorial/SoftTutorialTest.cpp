#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/QVPlayerPrefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/SetLayerComponent.h"
#include "state/SmallRecords.h"
#include "state/UserData.h"
#include "story/tutorial/SoftTutorialPopup.h"
#include "widgets/effects/EffectComponents.h"
#include "story/tutorial/TutorialFixture.h"
#include "widgets/TextEffects.h"

namespace {

using krov::SoftTutorialPopup;

// Guide 1 has three views; 2 needs guide 1 first; 3 is switched off; 4 needs
// stage 3; 5 has no template; 6 names a template that does not exist; 7's
// template has no guide popup on it.
class SoftTutorialTest : public testsupport::TutorialFixture {
protected:
    SoftTutorialTest() {
        // The signed-in client has its preference keys.
        krov::EncryptedPlayerPrefs::SetKeys({"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"});
        WriteUIStrings({{1, "#"}});
        WriteTutorialRows({{{"no", "10"}, {"tutorialText", "1"}}});
        WriteRows("tabledata/711_SoftTutorial", {{"activate", "1"}, {"guidePrefabPath", "Guide/three"}},
                  {{{"no", "1"}},
                   {{"no", "2"}, {"softTutorialSaveCondition", "1"}},
                   {{"no", "3"}, {"activate", "0"}},
                   {{"no", "4"}, {"limitTier", "3"}},
                   {{"no", "5"}, {"guidePrefabPath", "-1"}},
                   {{"no", "6"}, {"guidePrefabPath", "Guide/missing"}},
                   {{"no", "7"}, {"guidePrefabPath", "Guide/plain"}}});
        WriteTemplate("Guide/three", R"({"name":"Guide","components":[{"type":"SoftTutorialPopup"}],"children":[
            {"name":"1_Views","children":[
              {"name":"2_Second","children":[{"name":"Text","components":[{"type":"UILabel"},{"type":"TextTypingEffect"}]}]},
              {"name":"1_First"},{"name":"3_Third"}]},
            {"name":"100_Next","components":[{"type":"UIButton"}]}]})");
        WriteTemplate("Guide/plain", R"({"name":"PlainGuide","children":[{"name":"1_Views"}]})");
        WriteTemplate("softtutorial/SoftTutorialSkipButton",
                      R"({"name":"Skip","children":[{"name":"Button","components":[{"type":"UIButton"}]}]})");
    }
    SoftTutorialPopup* Popup() { return engine().FindObjectOfType<SoftTutorialPopup>(); }
    std::vector<bool> Views() {
        std::vector<bool> shown;
        for (auto* view : Popup()->viewList()) shown.push_back(view->activeSelf());
        return shown;
    }
    void Tap(int afterMs = 150) {
        wallClock().AdvanceMs(afterMs);
        Popup()->OpenNextView();
    }
};

TEST_F(SoftTutorialTest, AGuideIsTappedThroughOnceAndMarkedWhenItOpens) {
    int ends = 0;
    constexpr int kPopupLayer = 5;
    engine().layers().Define(kPopupLayer, "Popup");
    ASSERT_TRUE(Process().ShowSoftTutorial(1, [&] { ++ends; }));
    EXPECT_NE(Popup()->gameObject().GetComponent<krov::SetLayerComponent>(), nullptr);
    EXPECT_EQ(Popup()->gameObject().layer(), kPopupLayer) << "the guide draws on the popup layer";
    EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("RENEWAL_SOFT_TUTO_"), "0,1") << "in the engine's preferences";
    EXPECT_EQ(engine().prefs().GetString("RENEWAL_SOFT_TUTO_"), "0,1");
    EXPECT_FALSE(krov::QVPlayerPrefs::HasKey("RENEWAL_SOFT_TUTO_")) << "never in the account's enciphered store";
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false})) << "views in the order of their numbers";
    Tap(50);
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false})) << "a tap within the cool-down is ignored";
    Tap();
    EXPECT_EQ(Views(), (std::vector<bool>{false, true, false}));
    Tap();
    EXPECT_EQ(Views(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(ends, 0);
    Tap();
    EXPECT_EQ(ends, 1);
    Step();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Process().ShowSoftTutorial(1, [&] { ++ends; })) << "shown once per device";
}

TEST_F(SoftTutorialTest, ATapWhileTypingCompletesTheTextFirst) {
    ASSERT_TRUE(Process().ShowSoftTutorial(1, nullptr));
    Tap();
    auto* text = Popup()->viewList()[1]->Find("Text");
    text->GetComponent<krov::TextTypingEffect>()->SetUp(text->GetComponent<engine::UILabel>(), "A long guide text");
    Step(0.05);
    EXPECT_NE(text->GetComponent<engine::UILabel>()->text(), "A long guide text");
    Tap();
    EXPECT_EQ(text->GetComponent<engine::UILabel>()->text(), "A long guide text");
    EXPECT_EQ(Views(), (std::vector<bool>{false, true, false}));
    Tap();
    EXPECT_EQ(Views(), (std::vector<bool>{false, false, true}));
}

TEST_F(SoftTutorialTest, SkipClosesFromAnyView) {
    int ends = 0;
    ASSERT_TRUE(Process().ShowSoftTutorial(1, [&] { ++ends; }));
    ASSERT_NE(Popup()->skipButton(), nullptr);
    Popup()->skipButton()->OnPointerClick();
    EXPECT_EQ(ends, 1);
}

TEST_F(SoftTutorialTest, GuidesThatMayNotShowAreRefusedWithoutAMark) {
    EXPECT_FALSE(Process().ShowSoftTutorial(2, nullptr)) << "guide 1 not shown yet";
    EXPECT_FALSE(Process().ShowSoftTutorial(3, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(4, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(5, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(6, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(99, nullptr));
    EXPECT_FALSE(Process().ShowSoftTutorial(7, nullptr));
    Step();
    for (engine::GameObject* child : engine().FindObject("UI Root")->children())
        EXPECT_EQ(child->name().find("PlainGuide"), std::string::npos) << "a guide that cannot close is not left on screen";
    EXPECT_EQ(krov::EncryptedPlayerPrefs::GetString("RENEWAL_SOFT_TUTO_", "0"), "0");
    EXPECT_FALSE(Process().IsShowAbleSoftTutorial(0)) << "row 0 always counts as shown";

    krov::StorageUser::instance().SetAvaliableSubStoryNo(3);
    EXPECT_TRUE(Process().IsShowAbleSoftTutorial(4));
    Process().StartTutorial(10, [](int, bool, std::function<void(bool)>, std::function<void(bool)>) {}, nullptr);
    ASSERT_TRUE(Process().isPlayTutorial());
    EXPECT_FALSE(Process().IsShowAbleSoftTutorial(4)) << "never while a tutorial step plays";
}

}  // namespace
