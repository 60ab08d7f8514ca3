#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"
#include "kingdom/records/KingdomBaseData.h"
#include "net/http/core/HTTPResponse.h"
#include "net/socket/SocketChatMessages.h"
#include "social/SocialComponents.h"
#include "social/chat/ChattingListViewer.h"
#include "social/chat/ChattingView.h"
#include "social/chat/CheatCommandLink.h"
#include "social/chat/FixedChatPopup.h"
#include "framework/QVConfigHandler.h"
#include "state/StorageChatMessage.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/TableFixture.h"
#include "widgets/CommonWidgets.h"
#include "widgets/ToastMessage.h"

namespace {

using namespace krov;
using KingdomParts = ChattingView::KingdomChatUIPart::Parts;

class ChattingViewTest : public testsupport::TableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/ChattingView.json", text));
        dataDir().Write("UIPrefab/ChattingView.json", text);
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/ChattingItem/NormalChatItem.json", text));
        dataDir().Write("ChattingItem/NormalChatItem.json", text);
        for (const char* item : {"SimpleInfo/FixedChatTabItem", "SimpleInfo/FixedChatTextItem"}) {
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + item + ".json", text));
            dataDir().Write(std::string(item) + ".json", text);
        }
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterSocialComponents();
        ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
    }
    void TearDown() override { ToastDisplay::Install(nullptr); }
    void SignIn(uint64_t kingdomNo) {
        auto user = std::make_shared<UserData>(42, "me", "id-42", 10, 1, static_cast<LadderTier>(5), 100,
                                               UserData::kNoMaxTier, 0);
        if (kingdomNo != 0)
            user->SetKingdomBaseDataLink(
                KingdomBaseData::ConvertToData(HTTPResponse(nlohmann::json{{"kingdomNo", kingdomNo}})));
        UserDataPoolManager::instance().AddUserData(user);
        StorageUser::instance().SetUserNo(42);
        view = ResourceLoader::CreatePrefab("UIPrefab/ChattingView", nullptr, false)->GetComponent<ChattingView>();
        view->Initialize();
    }
    engine::GameObject* KingdomPart(KingdomParts part) const {
        return view->GetChatUIPart(ChattingView::kKingdomChannel)->Part(static_cast<int>(part));
    }
    engine::UIInput* Input() const { return view->gameObject().Find("100_ChattingPanel/1_ChatInput")->GetComponent<engine::UIInput>(); }
    size_t Toasts() const { return ToastMessage::requests().size(); }

    ChattingView* view = nullptr;
};

TEST_F(ChattingViewTest, WithoutAKingdomOnlyTheJoinButtonShows) {
    SignIn(0);
    EXPECT_TRUE(KingdomPart(KingdomParts::kJoinKingdom)->activeSelf());
    for (KingdomParts member : {KingdomParts::kFriendshipBattle, KingdomParts::kDonation, KingdomParts::kFixedChat,
                                KingdomParts::kEmoticonChat, KingdomParts::kWaitRequest})
        EXPECT_FALSE(KingdomPart(member)->activeSelf()) << static_cast<int>(member);
    view->OpenChattingView();
    ASSERT_TRUE(view->isChattingOpen());
    KingdomPart(KingdomParts::kJoinKingdom)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(view->isChattingOpen());
}

TEST_F(ChattingViewTest, TypedTextIsCheckedForLengthAndTheInputAlwaysEmpties) {
    SignIn(77);
    EXPECT_FALSE(Input()->gameObject().activeSelf()) << "typing is a development feature";
    EXPECT_TRUE(KingdomPart(KingdomParts::kFriendshipBattle)->activeSelf());
    const size_t before = Toasts();
    Input()->SetValue(std::string(100, 'a'));
    view->ClickSendChatButton();
    EXPECT_EQ(Toasts(), before) << "exactly the maximum is sent";
    EXPECT_EQ(Input()->value(), "");
    // Length counts UTF-16 units: 99 letters and one Hangul syllable are still 100.
    Input()->SetValue(std::string(99, 'a') + "\xea\xb0\x80");
    view->ClickSendChatButton();
    EXPECT_EQ(Toasts(), before);
    Input()->SetValue(std::string(101, 'a'));
    view->ClickSendChatButton();
    ASSERT_EQ(Toasts(), before + 1);
    EXPECT_NE(ToastMessage::requests().back().message.find(" 100"), std::string::npos) << "the maximum";
    EXPECT_EQ(Input()->value(), "");
    view->ClickSendChatButton();
    EXPECT_EQ(Toasts(), before + 2) << "empty text";
}

TEST_F(ChattingViewTest, TheWorldChannelIsAskedForButTheKingdomChannelShows) {
    SignIn(77);
    view->OpenChattingView(ChattingView::kWorldChannel);
    EXPECT_EQ(view->currentChatTarget(), ChattingView::kKingdomChannel);
    EXPECT_TRUE(view->GetChatUIPart(ChattingView::kKingdomChannel)->chattingListViewer()->isActive());
    EXPECT_FALSE(view->GetChatUIPart(ChattingView::kWorldChannel)->chattingListViewer()->isActive());
}

TEST_F(ChattingViewTest, HidingAnOpenChatWaitsForItsSlideToEnd) {
    SignIn(77);
    view->OpenChattingView();
    RunFor(1);
    view->SetChattingUIActive(false);
    EXPECT_TRUE(view->gameObject().activeSelf());
    view->CloseChattingView();
    RunFor(1);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(ChattingViewTest, AMessageWhileClosedPulsesTheToggleAfterTheFirstLook) {
    SignIn(77);
    auto& store = StorageChatMessage::instance();
    store.SetChannelRoomIndex(ChattingView::kKingdomChannel, ChatServerType::kMessage, 77);
    const auto add = [&](uint64_t sequence) {
        store.AddChatData(ChattingView::kKingdomChannel, ChatServerType::kMessage,
                          std::make_shared<SocketChatMessageData>(9, "id9", "nine", sequence, "hi", ChatType::kChat, 0));
    };
    add(1);
    RunFor(0.6);
    EXPECT_FALSE(view->isPlayActivateChangedDirection()) << "the first look never pulses";
    add(2);
    RunFor(0.3);
    EXPECT_TRUE(view->isPlayActivateChangedDirection());
    view->OpenChattingView();
    EXPECT_FALSE(view->isPlayActivateChangedDirection());
    const auto* background =
        view->gameObject().Find("50_ActivateToggle/1_ToggleSprite/1_ToggleBackground")->GetComponent<engine::UISprite>();
    EXPECT_EQ(background->color, engine::Color::White());
}

// Keeps the commands it is handed.
class RecordedCheats : public CheatCommandLink {
public:
    bool IsCheatCode(const std::string& text) const override { return text.starts_with("//"); }
    void UseCheatCode(const std::string& text) override { used.push_back(text); }
    std::vector<std::string> used;
};

TEST_F(ChattingViewTest, UnlockedTypingHandsCommandsToTheCheatsInsteadOfTheChat) {
    auto cheats = std::make_shared<RecordedCheats>();
    CheatCommandLink::Install(cheats);
    QVConfigHandler::instance().configData().devMode = 5;
    SignIn(77);
    FixedChatPopup* phrases = view->fixedChatPopup();
    ASSERT_NE(phrases, nullptr);
    for (int tab : phrases->cheatCommandList()) phrases->OpenSecondTab(tab);
    ASSERT_TRUE(Input()->gameObject().activeSelf());
    Input()->SetValue("//getwealth gold 500");
    view->ClickSendChatButton();
    Input()->SetValue("hello");
    view->ClickSendChatButton();
    EXPECT_EQ(cheats->used, std::vector<std::string>{"//getwealth gold 500"});
    QVConfigHandler::instance().configData().devMode = 0;
    CheatCommandLink::Install(nullptr);
}

}  // namespace
