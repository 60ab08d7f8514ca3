/*
 * Tests the nickname change popup from typing a name to the renamed user, against a loopback game
 * server. A name goes through a check on the server, then a first OK that moves to the confirm
 * state and a second OK that sends the change. The server's verdict is set through a reply text
 * that the tests swap between checks, and results are read from the collected toasts, the message
 * popups, the user's storage and the server's request list. A test has to open the popup with its
 * data before it types.
 */
#include <gmock/gmock.h>

#include "LoginFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "lobby/login/ChangeNamePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "lobby/topbar/FixedUI.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/TableSingleton.h"

namespace {

using krov::ChangeNamePopup;
using logintest::HttpTestServer;
using logintest::Json;

// The shipped init table allows 2 to 12 units and prices a later change at
// shop item 2: 500 gold.
class ChangeNamePopupTest : public logintest::LoginFixture {
protected:
    ChangeNamePopupTest() {
        for (const char* sheet : {"tabledata/801_ShopItem.txt", "tabledata/1001_UIString.txt"}) UseShippedData(sheet);
        engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
        auto& user = krov::StorageUser::instance();
        user.SetUserNo(77);
        user.SetKey("k-77");
        // The signed-in user's current name is "Old", which the tests type to provoke the refusal
        // of an unchanged name.
        krov::UserDataPoolManager::instance().AddUserData(
            std::make_shared<krov::UserData>(77, "Old", "id", 1, 0, krov::LadderTier{1}, 0, krov::LadderTier{1}, 0));
        auto* root = engine::GameObject::Create("ChangeNamePopup");
        auto child = [](engine::GameObject* parent, const char* name) {
            auto* o = engine::GameObject::Create(name);
            o->SetParent(parent);
            return o;
        };
        auto* inputPart = child(root, "1_InputPart");
        input = child(inputPart, "1_NameInput")->AddComponent<engine::UIInput>();
        child(inputPart, "2_LimitLabel")->AddComponent<engine::TweenScale>();
        auto* confirmPart = child(root, "2_ConfirmPart");
        info = child(confirmPart, "1_Info")->AddComponent<engine::UILabel>();
        // The helper returns the innermost object, here the lock, so the button above it is looked
        // up again to get its component.
        child(child(root, "3_CheckNickButton"), "Lock");
        root->Find("3_CheckNickButton")->AddComponent<engine::UIButton>();
        child(root, "4_CheckNickMark")->AddComponent<engine::UISprite>();
        auto* ok = child(root, "10_OkButton");
        ok->AddComponent<engine::UIButton>();
        ok->AddComponent<engine::TweenScale>();
        child(ok, "1_WealthSprite")->AddComponent<engine::UISprite>();
        price = child(ok, "2_WealthValue")->AddComponent<engine::UILabel>();
        child(ok, "3_Lock");
        freeLabel = child(ok, "4_Free");
        // Added last, when the parts it works with already exist under its object.
        popup = root->AddComponent<ChangeNamePopup>();
        // The reply text is read when a request arrives, so a test can change the verdict after
        // the route is set.
        server.Route("/game/user/nick/validation", [this](const HttpTestServer::Request&) { return Json(checkReply); });
        // Answers "New" and no gold whatever name was sent, so a renamed user is called "New" in
        // these tests.
        server.Route("/game/user/nick/change", [](const HttpTestServer::Request&) {
            return Json(R"({"nick":"New","wealth":[{"tableNo":1,"quantity":0}]})");
        });
        // The lobby's top bar with its name label.
        auto* topBar = engine::GameObject::Create("0_FixedUI");
        topBarName = child(child(child(topBar, "100_Anchor"), "1_User"), "1_Name")->AddComponent<engine::UILabel>();
        topBar->AddComponent<krov::FixedUI>()->Initialize();
    }

    // Calls the change handler itself, so it works even when the input's own notice has been
    // cleared. Toasts raised by the edit are dropped, leaving the list empty for the next action.
    void Type(const std::string& text) {
        input->SetValue(text);
        popup->NickInputChange();
        toasts.clear();
    }
    // Counts as finished when one more request has arrived and a toast is up. The toast list
    // therefore has to be empty beforehand, as Type leaves it, and a reply that raises no toast
    // runs out of frames and fails here.
    void CheckOnServer() {
        const int before = Count("/game/user/nick/validation");
        popup->CheckNickNameButtonClick();
        RunUntil([&] { return Count("/game/user/nick/validation") == before + 1 && !toasts.empty(); });
    }

    ChangeNamePopup* popup = nullptr;
    engine::UIInput* input = nullptr;
    engine::UILabel* info = nullptr;
    engine::UILabel* price = nullptr;
    engine::GameObject* freeLabel = nullptr;
    std::string checkReply = "{}";
    engine::UILabel* topBarName = nullptr;
};

TEST_F(ChangeNamePopupTest, LocalRefusalsLetTheCurrentNameWinOverLength) {
    popup->SetDataWithOpenPopup(false, true, false, false);
    // The limits are 2 to 12 units: the empty name is too short and the 13 letters are one too
    // many. "Old" would fit by length and is refused as the current name.
    for (auto [text, toast] : {std::pair{"", "UI468"}, {"Old", "UI584"}, {"abcdefghijklm", "UI468"}}) {
        Type(text);
        popup->CheckNickNameButtonClick();
        EXPECT_THAT(toasts, testing::ElementsAre(toast)) << text;
    }
    Type("");
    popup->CheckNickNameButtonClick();
    popup->OkButtonClick();
    // The check before it already left a toast of its own, so only the last one belongs to OK.
    EXPECT_EQ(toasts.back(), "UI583") << "nothing is confirmed unchecked";
    EXPECT_EQ(Count("/game/user/nick/validation"), 0);
}

TEST_F(ChangeNamePopupTest, ServerRefusalsOverrideEachOtherAndDuplicateWins) {
    popup->SetDataWithOpenPopup(false, true, false, false);
    // Three reasons arrive together, yet a single toast is shown: the same one as for keeping the
    // current name.
    checkReply = R"({"invalidLength":true,"duplicated":true,"hasWhitespace":true})";
    Type("Newer");
    CheckOnServer();
    EXPECT_THAT(toasts, testing::ElementsAre("UI584"));
    EXPECT_FALSE(popup->isCheckNick());
}

TEST_F(ChangeNamePopupTest, AFirstChangeIsFreeRenamesAtOnceAndTheNextOpeningShowsThePrice) {
    popup->SetDataWithOpenPopup(true, false, true, true);
    EXPECT_TRUE(freeLabel->activeSelf());
    Type("New");
    CheckOnServer();
    EXPECT_THAT(toasts, testing::ElementsAre("UI934"));
    EXPECT_TRUE(popup->isCheckNick());
    // The first OK only moves on to the confirm state; the request goes out with the second.
    popup->OkButtonClick();
    EXPECT_EQ(popup->currentState(), ChangeNamePopup::State::kConfirm);
    popup->OkButtonClick();
    // The top bar takes its name from the change, so once it reads "New" the request has been
    // answered and the first body below exists.
    RunUntil([&] { return topBarName->text() == "New"; });
    EXPECT_EQ(Bodies("/game/user/nick/change")[0]["nick"], "New");
    EXPECT_EQ(krov::StorageUser::instance().userData()->nickName(), "New");
    EXPECT_EQ(krov::StorageUser::instance().nickNameChangeCount(), 1);
    EXPECT_FALSE(popup->isOpen()) << "closed without the first-change question";
    EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Login);

    // The change count is now 1, so the same popup shows the price of 500 in place of the free
    // label.
    popup->SetDataWithOpenPopup(false, true, false, false);
    EXPECT_FALSE(freeLabel->activeSelf());
    EXPECT_EQ(price->text(), "500");
}

TEST_F(ChangeNamePopupTest, ALaterChangeNeedsThePriceAndSignsInAgain) {
    krov::StorageUser::instance().SetNicknameChangeCount(1);
    // One gold short of the price of 500.
    krov::StorageUser::instance().SetGoldInfo(499);
    popup->SetDataWithOpenPopup(false, true, false, false);
    Type("Newest");
    CheckOnServer();
    popup->OkButtonClick();
    toasts.clear();
    popup->OkButtonClick();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_THAT(toasts[0], testing::StartsWith("UI702"));
    // Gives a request that was wrongly started a few frames to reach the server before the count
    // is read.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Count("/game/user/nick/change"), 0) << "nothing is sent without the price";

    // Exactly the price is enough. The refusal left the popup in the confirm state, so a single OK
    // sends the change.
    krov::StorageUser::instance().SetGoldInfo(500);
    popup->OkButtonClick();
    RunUntil([] { return krov::SceneChanger::nextScene() == krov::SceneList::Login; });
    EXPECT_EQ(Count("/game/user/nick/change"), 1);
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->isBlocked());
    EXPECT_TRUE(blocker->blockKeyList().empty()) << "raised without a key";
    // The snapshot taken with the reply's wealth (no gold) sees what comes after.
    krov::StorageUser::instance().SetGoldInfo(40);
    EXPECT_TRUE(krov::StorageUser::instance().SetUserInGameWealthRecordData()) << "a snapshot was recorded";
}

// A checked name edited without the input's notice is checked again on OK.
TEST_F(ChangeNamePopupTest, OkRefusesAnEmptyAShortOrTheCurrentName) {
    popup->SetDataWithOpenPopup(false, true, false, false);
    // Without its listener the input can be edited behind the popup's back, so the name stays
    // marked as checked and OK has to look at the text again.
    input->onChange.Clear();
    // An empty name gets a different message from OK than from the check button, which treats it
    // as a wrong length. "a" is one unit below the minimum of 2.
    for (auto [text, toast] : {std::pair{"", "UI467"}, {"a", "UI468"}, {"Old", "UI584"}}) {
        Type("Fresh");
        CheckOnServer();
        ASSERT_TRUE(popup->isCheckNick());
        EXPECT_TRUE(popup->isOkTweenRunning()) << "the OK button beckons once the name is checked";
        input->SetValue(text);
        toasts.clear();
        popup->OkButtonClick();
        EXPECT_THAT(toasts, testing::ElementsAre(toast)) << text;
        EXPECT_EQ(popup->currentState(), ChangeNamePopup::State::kInputName);
    }
}

// Punctuation, whitespace and prohibited words share one message; listed
// words come in a popup that shows them, with no toast.
TEST_F(ChangeNamePopupTest, TheServersRefusalOfTheWordsIsToldWithTheWordsWhenItNamesThem) {
    popup->SetDataWithOpenPopup(false, true, false, false);
    checkReply = R"({"hasPunctuation":true})";
    Type("Bad!");
    CheckOnServer();
    EXPECT_THAT(toasts, testing::ElementsAre("UI902"));
    EXPECT_TRUE(popup->isLimitTweenRunning());
    EXPECT_FALSE(popup->isOkTweenRunning());

    checkReply = R"({"hasProhibitedWord":true,"prohibitedWords":"darn"})";
    Type("Darned");
    // CheckOnServer cannot be used here: it waits for a toast, and this refusal comes as a popup.
    popup->CheckNickNameButtonClick();
    RunUntil([] { return logintest::FirstPopup() != nullptr; });
    // The offending word is shown behind a colour tag within the popup's text.
    EXPECT_THAT(logintest::PopupTexts(), testing::AllOf(testing::HasSubstr("UI405"), testing::HasSubstr("UI902"),
                                                        testing::HasSubstr("[F42020FF]darn")));
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(popup->isCheckNick());
}

TEST_F(ChangeNamePopupTest, ALaterChangeWithoutItsPriceRowIsRefusedAndLogged) {
    // Leaves the shop sheet with a header and no rows. The loaded tables are dropped as well, or
    // the price row read earlier could still be found.
    dataDir().Write("tabledata/801_ShopItem.txt", "no\twealthType\twealthValue\n");
    krov::TableSingletonManager::ClearAllTableSingleton();
    // A first change is free and needs no price, so the user must have changed the name once for
    // the missing row to matter.
    krov::StorageUser::instance().SetNicknameChangeCount(1);
    popup->SetDataWithOpenPopup(false, true, false, false);
    Type("Newest");
    CheckOnServer();
    popup->OkButtonClick();
    popup->OkButtonClick();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Count("/game/user/nick/change"), 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[ChangeNamePopup] OnInitialize: no shop item row for a nickname change."));
}

TEST_F(ChangeNamePopupTest, ClosingAFirstChangeAsksAndCancelKeepsTheTypedName) {
    popup->SetDataWithOpenPopup(true, false, false, false);
    Type("Typed");
    // Closing a first change does not close the popup; it opens a question, and only that
    // question's OK lets it go.
    popup->ClosePopup();
    EXPECT_THAT(logintest::PopupTexts(), testing::AllOf(testing::HasSubstr("UI1085"), testing::HasSubstr("UI667"),
                                                        testing::HasSubstr("UI668")));
    logintest::FirstPopup()->CancelButtonClick();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(input->value(), "Typed");
    popup->ClosePopup();
    logintest::FirstPopup()->OkButtonClick();
    EXPECT_FALSE(popup->isOpen());
}

}  // namespace
