/*
 * Tests the age selection popup on a hand-built object tree: stepping by click and by holding a
 * button, the limits of the range, and what confirming does below and at the minimum age. The
 * fixture opens the popup once, so a test starts at the default age, and closing and reopening is
 * how a test gets back to it. Held buttons act as frames run, so those tests advance time in small
 * fixed steps.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>

#include "platform/Browser.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "lobby/login/AgeSelectPopup.h"
#include "tables/core/TableSingleton.h"
#include "LoginFixture.h"

namespace {

using krov::AgeSelectPopup;

class AgeSelectPopupTest : public logintest::LoginFixture {
protected:
    AgeSelectPopupTest() {
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        auto* root = engine::GameObject::Create("AgeSelectPopup");
        auto child = [&](const char* name, bool button) {
            auto* o = engine::GameObject::Create(name);
            o->SetParent(root);
            if (button) o->AddComponent<engine::UIButton>();
            return o;
        };
        // The popup's parts are created under their names before the popup component is added, so
        // they are in place when it starts.
        child("1_Confirm", true);
        child("2_PrivacyLink", true);
        label = child("3_Age", false)->AddComponent<engine::UILabel>();
        left = child("11_Left", true)->GetComponent<engine::UIButton>();
        right = child("12_Right", true)->GetComponent<engine::UIButton>();
        popup = root->AddComponent<AgeSelectPopup>();
        popup->OpenPopup(false, false, false);
    }
    void Steps(AgeSelectPopup& p, int count, bool rightStep) {
        for (int i = 0; i < count; ++i) rightStep ? p.RightAction() : p.LeftAction();
    }

    AgeSelectPopup* popup = nullptr;
    engine::UILabel* label = nullptr;
    engine::UIButton* left = nullptr;
    engine::UIButton* right = nullptr;
};

TEST_F(AgeSelectPopupTest, TheAgeStaysBetweenOneAndFiftyPlus) {
    EXPECT_EQ(label->text(), "10");
    // From 10, 39 steps reach 49. After 50 there is one more position, shown as "50+", for which
    // age() still gives 50.
    Steps(*popup, 39, true);
    EXPECT_EQ(label->text(), "49");
    popup->RightAction();
    EXPECT_EQ(label->text(), "50");
    popup->RightAction();
    EXPECT_EQ(label->text(), "50+");
    EXPECT_EQ(popup->age(), 50);
    // From "50+" down to 1 takes 50 steps, so the last ten of these 60 have to leave the age at 1.
    Steps(*popup, 60, false);
    EXPECT_EQ(label->text(), "1");

    popup->ClosePopup();
    popup->OpenPopup(false, false, false);
    EXPECT_EQ(label->text(), "10") << "reopening starts again at 10";
}

TEST_F(AgeSelectPopupTest, AHeldButtonStepsInTheNextFrameThenEverySixHundredthsAndRightWins) {
    right->OnPointerPress(true);
    Step(0.02);
    EXPECT_EQ(popup->age(), 11);
    // Two more frames bring the time since the first step to 0.04 s, short of the 0.06 s interval,
    // so the age stays at 11.
    Step(0.02);
    Step(0.02);
    EXPECT_EQ(popup->age(), 11);
    // Another 0.2 s holds about three intervals; asking for two steps, from 11 to 13, leaves room
    // for frame rounding.
    RunFor(0.2, 0.02);
    EXPECT_GE(popup->age(), 13) << "held, it keeps stepping";
    const int before = popup->age();
    left->OnPointerPress(true);
    RunFor(0.2, 0.02);
    EXPECT_GT(popup->age(), before) << "the right button wins while both are held";
    right->OnPointerPress(false);
    left->OnPointerPress(false);
    // Read after both releases and before any further frame, so a step taken from here on shows as
    // a difference.
    const int held = popup->age();
    RunFor(0.2, 0.02);
    EXPECT_EQ(popup->age(), held) << "released: no more steps";
}

// Hidden while a button is held (the back key, or another popup in its
// place), the button's release never reaches it: the age must not run on by
// itself once it is shown again.
TEST_F(AgeSelectPopupTest, AButtonHeldAsThePopupClosesIsLetGo) {
    // Each round ends with the popup reopened at the default age, so the left button starts from
    // 10 just as the right one did.
    for (engine::UIButton* held : {right, left}) {
        SCOPED_TRACE(held == right ? "right" : "left");
        held->OnPointerPress(true);
        Step(0.02);
        EXPECT_NE(popup->age(), AgeSelectPopup::DEFAULT_AGE);
        popup->ClosePopup();
        held->OnPointerPress(false);  // lifted over the hidden button
        popup->OpenPopup(false, false, false);
        // Five intervals of 0.06 s fit in here, so a press that was still remembered would move
        // the age.
        RunFor(0.3, 0.02);
        EXPECT_EQ(popup->age(), AgeSelectPopup::DEFAULT_AGE);
        EXPECT_EQ(label->text(), "10");
    }
}

TEST_F(AgeSelectPopupTest, OnlyTheSocialNetworkAgeRunsTheConfirmAction) {
    int confirmed = 0;
    popup->SetConfirmAction([&] { ++confirmed; });
    popup->ConfirmAction();  // 10 is below the shipped 14
    EXPECT_EQ(confirmed, 0);
    EXPECT_THAT(logintest::PopupTexts(), testing::AllOf(testing::HasSubstr("UI404"), testing::HasSubstr("UI1008"),
                                                        testing::HasSubstr("UI260")));
    logintest::FirstPopup()->OkButtonClick();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(confirmed, 0);

    popup->OpenPopup(false, false, false);
    // Reopening went back to 10, and four steps make exactly 14: the minimum age itself is
    // accepted.
    Steps(*popup, 4, true);
    popup->ConfirmAction();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(popup->isOpen());
    popup->PrivacyPolicyButtonClick();
    EXPECT_THAT(platform::Browser::openedURLs(), testing::ElementsAre("https://krov.example/en/privacy"));
}

TEST_F(AgeSelectPopupTest, WithoutInitRowOneTheMinimumAgeReadsAsZero) {
    // Only the header line is kept, so the sheet still has its columns but no row with key 1.
    std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/902_InitTable.txt");
    std::string header;
    std::getline(in, header);
    dataDir().Write("tabledata/902_InitTable.txt", header + "\n");
    krov::TableSingletonManager::ClearAllTableSingleton();  // read again, without its rows
    int confirmed = 0;
    popup->SetConfirmAction([&] { ++confirmed; });
    // Hides the fixture's capture of the same name, so this one holds just what is logged from the
    // confirmation on.
    engine::LogCapture log;
    popup->ConfirmAction();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 1"));
    // With a minimum of zero the default age of 10 passes, and the missing row costs an error
    // line, not the confirmation.
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(popup->isOpen());
}

}  // namespace
