/*
 * Checks a block that spreads lists of texts, sprite names and texture paths over its numbered
 * child widgets, together with a popup and a slider row built on numbered parts. Values are first
 * stored by the setters and reach the widgets only in SetUI, which needs an initialized block.
 * Widgets without a value are hidden. The popup adds an order of its own: open, then set texts and
 * actions, then SetUI.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "widgets/MultiPurpose.h"
#include "WidgetFixture.h"

namespace {

using krov::UIMultiPurposeObject;
using krov::UIMultiPurposePopup;

// The labels stand out of order and Frame has no number, because the leading number decides
// whether a child is collected and at which index: 1_A comes first although it is listed second.
constexpr const char* kBlock = R"({"name":"1_Block","components":[{"type":"UIMultiPurposeObject"}],"children":[
    {"name":"1_Labels","children":[{"name":"2_B","components":[{"type":"UILabel"}]},
                                   {"name":"1_A","components":[{"type":"UILabel"}]},
                                   {"name":"3_C","components":[{"type":"UILabel"}]},
                                   {"name":"Frame","components":[{"type":"UILabel"}]}]},
    {"name":"2_Sprites","children":[{"name":"1_Icon","components":[{"type":"UISprite"}]},
                                    {"name":"2_Icon","components":[{"type":"UISprite"}]}]}]})";

class MultiPurposeTest : public testsupport::WidgetFixture {
protected:
    // Gives one entry for each collected label, in part order. A hidden label becomes a marker, so
    // leftover text on it cannot pass for a shown value.
    static std::vector<std::string> Shown(const UIMultiPurposeObject& block) {
        std::vector<std::string> texts;
        for (auto& label : block.labelList())
            texts.push_back(label->gameObject().activeSelf() ? label->text() : "<hidden>");
        return texts;
    }
};

TEST_F(MultiPurposeTest, TextsFillTheLabelsInPartOrderAndHideTheRest) {
    auto* block = Build(kBlock)->GetComponent<UIMultiPurposeObject>();
    engine::LogCapture log;
    block->SetTexts({"x"});
    block->SetUI();
    EXPECT_TRUE(log.Contains("[UIMultiPurposeObject] SetUI, this object not initialized"));
    EXPECT_EQ(Shown(*block), std::vector<std::string>{}) << "nothing collected yet";

    block->Initialize();
    ASSERT_EQ(block->labelList().size(), 3u) << "only numbered children";
    block->SetTexts({"one", "two"});
    // One name more than there are sprites: the surplus has to be dropped without harm.
    block->SetSpriteNames({"gold_icon", "cash_icon", "extra"});
    block->SetUI();
    EXPECT_EQ(Shown(*block), (std::vector<std::string>{"one", "two", "<hidden>"}));
    EXPECT_EQ(block->spriteList()[1]->spriteName, "cash_icon");
    // Four texts for three labels, the last of them hidden by the previous SetUI. SetUI does not
    // show a label again, so c is not seen, and d has no label at all.
    block->SetTexts({"a", "b", "c", "d"});
    block->SetUI();
    EXPECT_EQ(Shown(*block), (std::vector<std::string>{"a", "b", "<hidden>"})) << "a hidden label stays hidden";
}

TEST_F(MultiPurposeTest, TexturesLoadTheirPathsFromTheBundlesAndTheRestAreHidden) {
    auto* block = Build(R"({"name":"Block","components":[{"type":"UIMultiPurposeObject"}],"children":[
        {"name":"3_Textures","children":[{"name":"2_Second","components":[{"type":"UITexture"}]},
                                         {"name":"1_First","components":[{"type":"UITexture"}]}]}]})")
                      ->GetComponent<UIMultiPurposeObject>();
    dataDir().Write("Diorama/arena_2.png", "");
    block->Initialize();
    ASSERT_EQ(block->textureList().size(), 2u);
    EXPECT_EQ(block->labelList().size(), 0u) << "a block without labels or sprites still takes its textures";
    // One path for two textures: it goes to 1_First, which is listed second in the JSON, and
    // 2_Second is left without a picture.
    block->SetTexutrePaths({"Diorama/arena_2"});
    block->SetUI();
    // The pictures are compared by pointer, so this relies on a second load of the same path
    // returning the same object.
    const auto picture = krov::ResourceLoader::LoadResource<engine::Texture>("Diorama/arena_2", true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(block->textureList()[0]->mainTexture, picture);
    EXPECT_EQ(block->textureList()[0]->gameObject().name(), "1_First") << "ascending part number";
    EXPECT_TRUE(block->textureList()[0]->gameObject().activeSelf());
    EXPECT_FALSE(block->textureList()[1]->gameObject().activeSelf());
}

TEST_F(MultiPurposeTest, PopupClearsOnOpenAndClosesBeforeTheOkAction) {
    auto* root = Build(std::string(R"({"name":"Confirm","active":false,"components":[{"type":"UIMultiPurposePopup"}],
        "children":[)") + kBlock + R"(,{"name":"98_Ok","components":[{"type":"UIButton"}]}]})");
    auto* popup = root->GetComponent<UIMultiPurposePopup>();
    auto* ok = root->Find("98_Ok")->GetComponent<engine::UIButton>();

    // The texts and actions are set after opening, because opening clears what was set before.
    popup->OpenPopup(true, false, true);
    popup->SetTexts({"Buy this?", "100"});
    std::vector<std::string> order;
    popup->SetCloseAfterFunc([&] { order.push_back("closed"); });
    popup->SetOkButtonAction([&] { order.push_back("ok"); });
    popup->SetUI();
    EXPECT_EQ(Shown(*popup->multiPurposeObject()), (std::vector<std::string>{"Buy this?", "100", "<hidden>"}));
    // The close action comes first, so an OK action runs when the popup is already closed and
    // could open it again.
    ok->OnPointerClick();
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "ok"}));
    EXPECT_FALSE(popup->isOpen());

    order.clear();
    // The second opening sets neither texts nor actions. The click below must then leave order
    // empty, so the close action of the first round must not run again either.
    popup->OpenPopup(true, false, true);
    popup->SetUI();
    EXPECT_EQ(Shown(*popup->multiPurposeObject()), (std::vector<std::string>{"<hidden>", "<hidden>", "<hidden>"}))
        << "opening emptied the texts";
    root->SetActive(true);
    ok->OnPointerClick();
    EXPECT_TRUE(order.empty()) << "no OK action: the button only closes";
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(MultiPurposeTest, QuickLinkButtonShowsOnlyWithAnAction) {
    auto* root = Build(R"({"name":"Row","components":[{"type":"UISliderQuickLinkInfo"}],"children":[
        {"name":"1_Label","components":[{"type":"UILabel"}]},
        {"name":"2_Slider","components":[{"type":"UISlider"}]},
        {"name":"3_Go","components":[{"type":"UIButton"}],"children":[{"name":"1_Icon","components":[{"type":"UISprite"}]}]}]})");
    auto* row = root->GetComponent<krov::UISliderQuickLinkInfo>();
    int runs = 0;
    // The parts are found by number, the icon inside the button's own children. SetData works
    // right after Build, with no explicit Initialize.
    row->SetData("3/10", 0.3f, "shop_icon", [&] { ++runs; });
    EXPECT_EQ(root->Find("1_Label")->GetComponent<engine::UILabel>()->text(), "3/10");
    EXPECT_FLOAT_EQ(root->Find("2_Slider")->GetComponent<engine::UISlider>()->value(), 0.3f);
    EXPECT_EQ(root->Find("3_Go/1_Icon")->GetComponent<engine::UISprite>()->spriteName, "shop_icon");
    root->Find("3_Go")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(runs, 1);
    // The icon name is still given, so it is the missing action alone that hides the button.
    row->SetData("0/10", 0, "shop_icon", nullptr);
    EXPECT_FALSE(root->Find("3_Go")->activeSelf());
}

}  // namespace
