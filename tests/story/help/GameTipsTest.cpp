/*
 * Tests the paged game tip popup and the label that rotates tips. The popup tests build one layout
 * with a full, a single-page, an empty and a repeated category, then drive it through its buttons
 * and read back the page index, the category and the active flags. The rotation tests run on
 * simulated time: they advance the clock in 0.05 s frames and sample the label at chosen points of
 * its cycle, so each RunFor depends on the total time run before it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "story/StoryFixture.h"
#include "story/help/GameTips.h"

namespace {

using krov::GameTipPopup;
using Category = GameTipPopup::TipCategory;

// The number before the underscore ties a holder under 1_Pages to the button under 11_Categories.
// Category 1 has one page, 2 has three, 3 has none, and 2_Spare repeats number 2 in both places.
class GameTipPopupTest : public testsupport::StoryFixture {
protected:
    GameTipPopupTest() {
        auto* root = Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}],"children":[
          {"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"950_GameTip","components":[{"type":"GameTipPopup"},{"type":"UIPanel"}],"children":[
              {"name":"1_Pages","children":[
                {"name":"1_Rules","children":[)" + Page("0", "rule_0") + R"(]},
                {"name":"2_World","children":[)" + Page("0", "world_0") + "," + Page("1", "world_1") + "," +
                           Page("2", "world_2") + R"(]},
                {"name":"3_Arena"},
                {"name":"2_Spare","children":[)" + Page("0", "spare_0") + R"(]}]},
              {"name":"11_Categories","children":[
                {"name":"1_Rules","components":[{"type":"UIButton"}],"children":[{"name":"1_Mark"}]},
                {"name":"2_World","components":[{"type":"UIButton"}],"children":[{"name":"1_Mark"}]},
                {"name":"3_Arena","components":[{"type":"UIButton"}],"children":[{"name":"1_Mark"}]},
                {"name":"2_Spare","components":[{"type":"UIButton"}],"children":[{"name":"1_Mark"}]}]},
              {"name":"51_Left","components":[{"type":"UIButton"}]},
              {"name":"52_Right","components":[{"type":"UIButton"}]}]}]}]})");
        krov::PopupBase::InitializePopupBase(root->Find("Popups"));
        popup = krov::PopupBase::GetPopup<GameTipPopup>(krov::UIPopupNo::kGameTipPopup);
        // An empty file is enough for the texture check on page world_0. The other pages' images
        // get no file, so a test can't expect a texture from them.
        dataDir().Write("texturetutorial/world_0.png", "");
    }
    // The number becomes the page's name prefix and the image its imageTextureName. The result is
    // a bare JSON object, so the caller supplies the commas between pages.
    static std::string Page(const std::string& number, const std::string& image) {
        return R"({"name":")" + number + R"(_Page","components":[{"type":"GameTipPageItem","imageTextureName":")" +
               image + R"("}],"children":[{"name":"1_Image","components":[{"type":"UITexture"}]}]})";
    }
    engine::GameObject* Part(int number) { return popup->parts().at(number); }
    // Reads the object's own flag, not its parents': a mark can count as shown inside a hidden
    // branch. The path must exist, since the result of Find is used unchecked.
    bool Shown(const std::string& path) { return popup->gameObject().Find(path)->activeSelf(); }
    std::vector<bool> WorldPages() {
        std::vector<bool> shown;
        for (auto* page : popup->Pages(Category::WorldTourGuide)) shown.push_back(page->gameObject().activeSelf());
        return shown;
    }
    // Calls the handler directly, without a pointer or a hit test, so a test can also click a
    // button that is hidden at that moment.
    void Click(const std::string& path) {
        popup->gameObject().Find(path)->GetComponent<engine::UIButton>()->OnPointerClick();
    }

    GameTipPopup* popup = nullptr;
};

TEST_F(GameTipPopupTest, PagesOfACategoryTurnWithTheirButtons) {
    popup->OpenPopupToCategory(Category::WorldTourGuide);
    EXPECT_EQ(WorldPages(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(Shown("51_Left"));
    EXPECT_TRUE(Shown("52_Right"));
    EXPECT_FALSE(Shown("1_Pages/1_Rules"));
    EXPECT_TRUE(Shown("11_Categories/2_World/1_Mark"));
    EXPECT_FALSE(Shown("11_Categories/1_Rules/1_Mark"));
    EXPECT_NE(popup->Pages(Category::WorldTourGuide)[0]->image()->mainTexture, nullptr);

    // Three clicks for two steps: the index goes from 0 to 1 to 2, and the third click must leave
    // it on the last page instead of reaching 3.
    Click("52_Right");
    Click("52_Right");
    Click("52_Right");
    EXPECT_EQ(popup->currPageIndex(), 2);
    EXPECT_EQ(WorldPages(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Shown("51_Left"));
    EXPECT_FALSE(Shown("52_Right"));

    Click("11_Categories/2_World");
    EXPECT_EQ(popup->currPageIndex(), 2) << "the category already shown stays on its page";
    // Going from 2 to 1 also confirms that the click on the category's own button had not reset
    // the page to 0.
    Click("51_Left");
    EXPECT_EQ(popup->currPageIndex(), 1);
}

// A category number given twice: the first holder and the first button's
// mark are the category's; the later button still shows the category.
TEST_F(GameTipPopupTest, TheFirstChildOfARepeatedCategoryWins) {
    // Opens on category 1 so that the click on 2_Spare is a real change of category.
    popup->OpenPopupToCategory(Category::InGameBattleRule);
    // Three pages, not four: the page spare_0 under the later holder is not added to the category.
    EXPECT_EQ(popup->Pages(Category::WorldTourGuide).size(), 3u);
    Click("11_Categories/2_Spare");
    EXPECT_EQ(popup->currPageCategory(), Category::WorldTourGuide);
    EXPECT_EQ(WorldPages(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Shown("11_Categories/2_World/1_Mark"));
    EXPECT_FALSE(Shown("11_Categories/1_Rules/1_Mark"));
    EXPECT_TRUE(Shown("1_Pages/2_Spare")) << "a later holder is not the category's and is left as it is";
    Click("11_Categories/1_Rules");
    EXPECT_FALSE(Shown("1_Pages/2_World"));
    EXPECT_TRUE(Shown("1_Pages/2_Spare"));
}

TEST_F(GameTipPopupTest, ReopeningStartsAtTheFirstPageAndEmptyCategoriesDoNothing) {
    popup->OpenPopupToCategory(Category::WorldTourGuide);
    // Leaves the popup on page 1, so that index 0 after reopening proves a reset.
    popup->RightButtonClick();
    popup->ClosePopup();
    EXPECT_EQ(popup->currPageCategory(), Category::None);
    popup->OpenPopupToCategory(Category::WorldTourGuide);
    EXPECT_EQ(popup->currPageIndex(), 0);
    EXPECT_EQ(WorldPages(), (std::vector<bool>{true, false, false}));

    Click("11_Categories/3_Arena");
    EXPECT_EQ(popup->currPageCategory(), Category::ArenaGuide);
    EXPECT_TRUE(Shown("52_Right")) << "a category without pages leaves the buttons";
    // With no pages there is nothing to turn to, so the index has to stay at 0 although the right
    // button is still showing from the world category.
    popup->RightButtonClick();
    EXPECT_EQ(popup->currPageIndex(), 0);
    EXPECT_TRUE(Shown("1_Pages/3_Arena"));
    EXPECT_FALSE(Shown("1_Pages/2_World"));
}

class GameTipObjectTest : public testsupport::StoryFixture {
protected:
    GameTipObjectTest() {
        WriteUIStrings({{1, "Tip one"}, {2, "Tip two"}});
        WriteSheet("tabledata/964_GameTip", "no\tgameTipString\n1\t1\n2\t2\n");
        // With no defaults given, the columns not named here are 0. The rotation time of 3 is the
        // 3 s that the timings below count on.
        WriteRows("tabledata/902_InitTable", {}, {{{"no", "1"}, {"gameTipRotationTime", "3"}}});
    }
};

TEST_F(GameTipObjectTest, TipsRotateWhileEnabledAndStartOverWhenEnabledAgain) {
    auto* object = Build(R"({"name":"Tip","components":[{"type":"GameTipObject"}],"children":[
        {"name":"1_Label","components":[{"type":"UILabel"}]}]})");
    auto* tip = object->GetComponent<krov::GameTipObject>();
    auto* label = tip->tipLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(label->alpha(), 0);
    // The first tip is due at 1 s; the extra frame of 0.05 s makes sure that the moment has
    // passed. The clock then stands at 1.05 s.
    RunFor(1.05, 0.05);
    const std::string first = label->text();
    EXPECT_TRUE(first == "Tip one" || first == "Tip two") << first;
    RunFor(1.0, 0.05);
    EXPECT_FLOAT_EQ(label->alpha(), 1);
    EXPECT_EQ(label->gameObject().localScale(), engine::Vec3::One());
    // From 2.05 s to 5.60 s: the tip is full at about 2 s, holds for 3 s until about 5 s and has
    // scaled out by about 5.5 s.
    RunFor(3.0 + 0.5 + 0.05, 0.05);
    EXPECT_FLOAT_EQ(label->gameObject().localScale().x, 0) << "the tip scaled out after its 3 s";
    std::set<std::string> seen{first};
    std::string previous = first;
    int repeats = 0;
    // One tip per cycle: 1 s in, 3 s shown, the next 1.5 s after the fade-out began.
    for (int i = 0; i < 20; ++i) {
        // A pass lasts 5.5 s, one whole cycle, so the label is sampled at the same point every
        // time, shortly after a tip has scaled out and about 0.9 s before the next one.
        RunFor(1.0 + 3.0 + 1.5, 0.05);
        seen.insert(label->text());
        repeats += label->text() == previous;
        previous = label->text();
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Tip one", "Tip two"}));
    // Were each tip an even, independent draw from the two, 20 cycles without a repeat would come
    // up about once in a million runs (0.5 to the power of 20).
    EXPECT_GT(repeats, 0) << "a tip may follow itself";

    // Disabled halfway through the next scale-in: it stops where it is.
    RunFor(1.4, 0.05);
    // The loop ended about 0.9 s before the next tip, so the 1.4 s just run put this point about
    // 0.5 s into its 1 s scale-in.
    const engine::Vec3 scale = label->gameObject().localScale();
    const float alpha = label->alpha();
    const std::string text = label->text();
    // The scale must be strictly between its ends; at 0 or 1 the later comparison could hold even
    // if the tween had run on.
    ASSERT_GT(scale.x, 0);
    ASSERT_LT(scale.x, 1);
    object->SetActive(false);
    // Longer than a full cycle of 5.5 s, so a routine still running would have changed the label.
    RunFor(10, 0.05);
    EXPECT_EQ(label->gameObject().localScale(), scale);
    EXPECT_FLOAT_EQ(label->alpha(), alpha);
    EXPECT_EQ(label->text(), text);

    object->SetActive(true);
    EXPECT_EQ(label->text(), "") << "enabled again: the empty, invisible label";
    EXPECT_EQ(label->alpha(), 0);
    EXPECT_EQ(label->gameObject().localScale(), engine::Vec3{});
    RunFor(0.5, 0.05);
    EXPECT_EQ(label->text(), "") << "the first tip comes after 1 s again";
    // Together with the 0.5 s before it this makes 1.05 s, the same wait as for the first tip
    // after building.
    RunFor(0.55, 0.05);
    EXPECT_NE(label->text(), "");
}

// A tip object whose child 1 is no label has nothing to rotate: enabled, it
// shows nothing and runs no routine.
TEST_F(GameTipObjectTest, ATipObjectWithoutItsLabelRotatesNothing) {
    auto* object = Build(R"({"name":"Tip","components":[{"type":"GameTipObject"}],"children":[{"name":"1_Label"}]})");
    auto* tip = object->GetComponent<krov::GameTipObject>();
    EXPECT_EQ(tip->tipLabel(), nullptr);
    RunFor(2.5, 0.05);
    // Switching the object off and on takes it through enabling a second time, again without a
    // label; the frames after it would reach a routine that had been started.
    object->SetActive(false);
    object->SetActive(true);
    RunFor(2.5, 0.05);
    EXPECT_EQ(tip->tipLabel(), nullptr);
}

}  // namespace
