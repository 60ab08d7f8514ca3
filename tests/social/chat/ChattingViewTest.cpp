/*
 * Exercises the lobby's chat view and its card-request popup against the shipped JSON layouts,
 * copied into the test's data directory so that a test can alter them first. A fixture signs
 * account 42 in, with or without kingdom 77, and only then builds and initializes the view,
 * because the view picks its buttons from the account's state. Tests act by executing button
 * callbacks, adding messages to the chat store or handing replies to the view, and use RunFor
 * where routines or tweens need time. Results are read back from object activity, labels, toasts,
 * captured logs and recorded platform calls. The account pool, chat store, message server and
 * build mode are singletons, so several tests put changed values back at their end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "cards/CardComponents.h"
#include "cards/deck/DeckInfoItem.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include <map>
#include "platform/MobileAnalyticsService.h"
#include "framework/FirebaseController.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/FrameworkComponents.h"
#include "framework/LocalPushManager.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "lobby/topbar/TopNotification.h"
#include "net/socket/MessageServerManager.h"
#include "net/socket/SocketChatMessages.h"
#include "wire/protocol/Envelope.h"
#include "platform/Device.h"
#include "platform/LocalNotificationService.h"
#include "rules/DisplayNames.h"
#include "social/SocialComponents.h"
#include "social/chat/ChattingListViewer.h"
#include "social/chat/ChattingUI.h"
#include "social/chat/ChattingView.h"
#include "social/chat/RequestDonationChatItem.h"
#include "social/chat/CheatCommandLink.h"
#include "social/chat/DonationSelectPopup.h"
#include "social/chat/FixedChatPopup.h"
#include "state/CardRecords.h"
#include "state/StorageChatMessage.h"
#include "state/StorageUser.h"
#include "state/records/events/QuestData.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "support/OpenCountingView.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/CommonWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using namespace krov;
using KingdomParts = ChattingView::KingdomChatUIPart::Parts;
using testsupport::OpenCountingView;

// A view opened on a record: keeps the record.
class RecordKeepingView : public OpenCountingView, public ContentsSetDataView {
public:
    // Stores the record before opening, so whatever runs during OpenView already finds it. The
    // base class counts the opening, which lets a test check both how often the view opened and on
    // which kingdom.
    void OpenViewWithSetData(int64_t record) override {
        shown = record;
        OpenView();
    }
    // Zero until a record is opened; the tests open kingdom 77, so a view opened without its
    // record cannot pass for one opened with it.
    int64_t shown = 0;
};

// Signs the account in and builds the chat view for the tests. SetUp prepares only files and
// component types; a test calls SignIn itself, so it can first change a layout, the build mode or
// the log capture.
class ChattingViewTest : public testsupport::IndexedTableFixture {
protected:
    // Reads each layout from the source tree and writes a copy into the test's own data directory.
    // The view is loaded from that copy, so a test may overwrite it between SetUp and SignIn
    // without touching the shipped file.
    void SetUp() override {
        CopyRepositorySheets();
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/ChattingView.json", text));
        dataDir().Write("UIPrefab/ChattingView.json", text);
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/ChattingItem/NormalChatItem.json", text));
        dataDir().Write("ChattingItem/NormalChatItem.json", text);
        // The two item layouts of the fixed phrases go in as well; the test that unlocks typing
        // opens phrase tabs through the view's popup.
        for (const char* item : {"SimpleInfo/FixedChatTabItem", "SimpleInfo/FixedChatTextItem"}) {
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + item + ".json", text));
            dataDir().Write(std::string(item) + ".json", text);
        }
        // Layouts name their components by type string, so the types have to be registered before
        // the first prefab is created from them.
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterSocialComponents();
        ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
    }
    // Builds the view for account 42. The user must be in the pool and chosen as the current
    // account before Initialize runs, since the starting state of the kingdom buttons follows from
    // it. Pass 0 for an account outside any kingdom. Layout changes made after this call come too
    // late for the view.
    void SignIn(uint64_t kingdomNo) {
        auto user = std::make_shared<UserData>(42, "me", "id-42", 10, 1, static_cast<LadderTier>(5), 100,
                                               UserData::kNoMaxTier, 0);
        // With 0 no kingdom link is set at all, rather than a link to a kingdom numbered 0.
        if (kingdomNo != 0)
            user->SetKingdomBaseDataLink(
                KingdomBaseData::ConvertToData(HTTPResponse(nlohmann::json{{"kingdomNo", kingdomNo}})));
        UserDataPoolManager::instance().AddUserData(user);
        StorageUser::instance().SetUserNo(42);
        // The fixture keeps a plain pointer; the object belongs to the engine. A test that
        // destroys it must also clear the pointer.
        view = ResourceLoader::CreatePrefab("UIPrefab/ChattingView", nullptr, false)->GetComponent<ChattingView>();
        view->Initialize();
    }
    // Joined as the message server joins: the kingdom room and its limit of
    // 50, without which a room keeps no plain chat line.
    static void JoinKingdomRoom() {
        // The room number 77 equals the kingdom number the tests sign in with. Both settings are
        // per channel and server type, so messages have to be added with the same pair to land in
        // this room.
        auto& store = StorageChatMessage::instance();
        store.SetChannelRoomIndex(ChattingView::kKingdomChannel, ChatServerType::kMessage, 77);
        store.SetMaxChattingCount(ChattingView::kKingdomChannel, ChatServerType::kMessage, 50);
    }
    // Looks the part up through the kingdom channel's UI part without any null check, so it suits
    // layouts that still hold the kingdom chat's root.
    engine::GameObject* KingdomPart(KingdomParts part) const {
        return view->GetChatUIPart(ChattingView::kKingdomChannel)->Part(static_cast<int>(part));
    }
    // Finds the input also while its object is inactive. Tests rely on that, because typing is off
    // by default and they still set a value and send it.
    engine::UIInput* Input() const { return view->gameObject().Find("100_ChattingPanel/1_ChatInput")->GetComponent<engine::UIInput>(); }
    // A running count of toast requests. Tests compare it with an earlier reading instead of a
    // fixed number, so toasts raised during setup do not matter.
    size_t Toasts() const { return ToastMessage::requests().size(); }
    // The lobby views the kingdom buttons lead to, and the back-button stack.
    void BuildKingdomViews() {
        // The two test view types are registered before the prefab that names them is parsed. The
        // back-button component is created before the views are initialized, because opening views
        // fills the list that the kingdom test reads.
        auto& registry = engine::ComponentRegistry::Global();
        registry.Register<OpenCountingView>("OpenCountingView");
        registry.Register<RecordKeepingView>("RecordKeepingView");
        engine::GameObject::Create("Back")->AddComponent<BackButton>();
        engine::Prefab views("Views", R"({"name": "3_ContentsView", "children": [
            {"name": "10_KingdomView", "components": [{"type": "OpenCountingView"}]},
            {"name": "11_KingdomMainView", "components": [{"type": "OpenCountingView"}]},
            {"name": "20_KingdomInfoView", "components": [{"type": "RecordKeepingView"}]},
            {"name": "99_ContentsMainView", "components": [{"type": "OpenCountingView"}]}]})");
        ContentsUIBase::InitializeAllView(engine::Engine::Current().Instantiate(views, nullptr));
    }
    // Meaningful only after BuildKingdomViews has run, as that is what initializes the set of
    // views searched here. T must match the component type given in its layout, for example
    // RecordKeepingView for the kingdom info view.
    template <class T>
    T* View(UIViewNo no) const { return ContentsUIBase::GetView<T>(no); }

    // Null until SignIn, or Member in the derived fixture, has run, and set to null again by tests
    // that destroy the view's object.
    ChattingView* view = nullptr;
};

// Builds a bar of two children by hand, without the chat view, so no sign-in is needed. The play
// tween starts disabled in the layout; the click must be what enables it.
TEST_F(ChattingViewTest, TheChatButtonBarsActionSwitchesOnItsPlayTweenAndFindsItsParts) {
    engine::Prefab prefab("Test", R"({"name":"Bar","components":[{"type":"ChattingUI"}],"children":[
        {"name":"0_Back","components":[{"type":"UIButton"}]},
        {"name":"1_Action","components":[{"type":"UIButton"},{"type":"UIPlayTween","enabled":false}]}]})");
    auto* bar = engine::Engine::Current().Instantiate(prefab, nullptr)->GetComponent<ChattingUI>();
    bar->Initialize();
    // GetPart picks a child by its index and then a component on it. It can therefore give null in
    // two ways, both checked below: a child that lacks the component, and an index past the
    // children.
    auto* tween = bar->GetPart<engine::UIPlayTween>(ChattingUI::Parts::ActionBtn);
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(tween->enabled());
    bar->GetPart<engine::UIButton>(ChattingUI::Parts::ActionBtn)->onClick.Execute();
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(bar->GetPart<engine::GameObject>(0)->name(), "0_Back");
    EXPECT_EQ(bar->GetPart<engine::UIPlayTween>(ChattingUI::Parts::BackBtn), nullptr) << "no such component";
    EXPECT_EQ(bar->GetPart<engine::GameObject>(7), nullptr) << "no such part";
}

// An account without a kingdom sees a single way forward. Its click must close the chat and open
// the kingdom view, not the info view, which needs a kingdom number to show.
TEST_F(ChattingViewTest, WithoutAKingdomOnlyTheJoinButtonShows) {
    SignIn(0);
    EXPECT_TRUE(KingdomPart(KingdomParts::kJoinKingdom)->activeSelf());
    // The part's number is streamed into the failure text, since the loop would otherwise not tell
    // which of the five buttons was visible.
    for (KingdomParts member : {KingdomParts::kFriendshipBattle, KingdomParts::kDonation, KingdomParts::kFixedChat,
                                KingdomParts::kEmoticonChat, KingdomParts::kWaitRequest})
        EXPECT_FALSE(KingdomPart(member)->activeSelf()) << static_cast<int>(member);
    BuildKingdomViews();
    view->OpenChattingView();
    // Checked before the click, so that the closed state afterwards is the work of the button and
    // not a chat that failed to open.
    ASSERT_TRUE(view->isChattingOpen());
    KingdomPart(KingdomParts::kJoinKingdom)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(view->isChattingOpen());
    EXPECT_EQ(View<OpenCountingView>(UIViewNo::kKingdomView)->opens, 1);
    EXPECT_EQ(View<RecordKeepingView>(UIViewNo::kKingdomInfoView)->opens, 0);
}

// The same button has two outcomes. From elsewhere it closes the chat and opens the info view on
// kingdom 77; with the kingdom main view already open it closes the chat and opens nothing.
TEST_F(ChattingViewTest, AMembersKingdomButtonOpensItsKingdomUnlessTheKingdomMainViewShows) {
    SignIn(77);
    BuildKingdomViews();
    auto* info = View<RecordKeepingView>(UIViewNo::kKingdomInfoView);
    view->OpenChattingView();
    KingdomPart(KingdomParts::kOpenKingdom)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(view->isChattingOpen());
    EXPECT_EQ(info->opens, 1);
    EXPECT_EQ(info->shown, 77);
    EXPECT_EQ(View<OpenCountingView>(UIViewNo::kKingdomView)->opens, 0);
    // Guards the front() call on the next line, which would be undefined on an empty list. Two
    // entries are the least that make sense: the lobby view at the bottom and the kingdom above
    // it.
    ASSERT_GE(BackButton::openViewList().size(), 2u);
    EXPECT_EQ(BackButton::openViewList().front(), UIViewNo::kContentsMainView) << "the lobby under the kingdom";

    // From here on the info view's count must stay at 1, the opening from the first half of the
    // test.
    View<OpenCountingView>(UIViewNo::kKingdomMainView)->OpenView();
    view->OpenChattingView();
    KingdomPart(KingdomParts::kOpenKingdom)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(view->isChattingOpen());
    EXPECT_EQ(info->opens, 1) << "on the kingdom main view only the chat closes";
}

// Walks the length limit from both sides: 100 characters raise no toast, 101 raise one, and so
// does an empty text. The input is cleared after an accepted text and after a refused one alike.
TEST_F(ChattingViewTest, TypedTextIsCheckedForLengthAndTheInputAlwaysEmpties) {
    SignIn(77);
    EXPECT_FALSE(Input()->gameObject().activeSelf()) << "typing is a development feature";
    EXPECT_TRUE(KingdomPart(KingdomParts::kFriendshipBattle)->activeSelf());
    // The baseline for the toast counts below; it is not taken again, so the refused text is
    // expected at +1 and the empty one at +2.
    const size_t before = Toasts();
    Input()->SetValue(std::string(100, 'a'));
    view->ClickSendChatButton();
    EXPECT_EQ(Toasts(), before) << "exactly the maximum is sent";
    EXPECT_EQ(Input()->value(), "");
    // Length counts characters: 98 letters, a Hangul syllable and an emoji (two UTF-16 units) are 100.
    Input()->SetValue(std::string(98, 'a') + "\xea\xb0\x80" + "\xf0\x9f\x98\x80");
    // The text holds 98 + 1 + 1 = 100 characters, but 98 + 3 + 4 = 105 bytes in UTF-8 and 98 + 1 +
    // 2 = 101 UTF-16 units. A count by bytes or by units would exceed 100 and raise a toast here.
    view->ClickSendChatButton();
    EXPECT_EQ(Toasts(), before);
    Input()->SetValue(std::string(101, 'a'));
    view->ClickSendChatButton();
    // An assertion that stops the test, because the following lines read the last toast and would
    // otherwise look at an older one, or at an empty list.
    ASSERT_EQ(Toasts(), before + 1);
    EXPECT_NE(ToastMessage::requests().back().message.find(" 100"), std::string::npos) << "the maximum";
    EXPECT_FLOAT_EQ(ToastMessage::requests().back().time, 0.75f);
    EXPECT_EQ(Input()->value(), "");
    // Sends once more without setting a value: the refusal just before has emptied the input, so
    // this is the empty-text case.
    view->ClickSendChatButton();
    EXPECT_EQ(Toasts(), before + 2) << "empty text";
}

// Opening with the world channel must not fail or show an empty panel: the target falls back to
// the kingdom channel. The world part still exists with its list viewer, which simply stays
// inactive.
TEST_F(ChattingViewTest, TheWorldChannelIsAskedForButTheKingdomChannelShows) {
    SignIn(77);
    view->OpenChattingView(ChattingView::kWorldChannel);
    EXPECT_EQ(view->currentChatTarget(), ChattingView::kKingdomChannel);
    EXPECT_TRUE(view->GetChatUIPart(ChattingView::kKingdomChannel)->chattingListViewer()->isActive());
    EXPECT_FALSE(view->GetChatUIPart(ChattingView::kWorldChannel)->chattingListViewer()->isActive());
}

// The toggle opens and closes the panel: its sprite shows which, opening hides
// the donation-ready mark, closing stops the kingdom list; the dimmed background
// closes too. The world part, never offered, stays hidden throughout.
TEST_F(ChattingViewTest, TheToggleOpensAndClosesThePanel) {
    SignIn(77);
    // No time is run in this test, so the open state, the sprite and the list's activity have to
    // change within the click itself and not when the slide ends.
    engine::GameObject& root = view->gameObject();
    auto* toggle = root.Find("50_ActivateToggle")->GetComponent<engine::UIButton>();
    const auto* sprite = root.Find("50_ActivateToggle/1_ToggleSprite")->GetComponent<engine::UISprite>();
    engine::GameObject* ready = root.Find("50_ActivateToggle/1_ToggleSprite/10_DonationReady");
    ChattingListViewer* list = view->GetChatUIPart(ChattingView::kKingdomChannel)->chattingListViewer();
    EXPECT_FALSE(view->isChattingOpen());
    EXPECT_EQ(sprite->spriteName, "chat_tap_icon");
    EXPECT_FALSE(list->isActive());

    // The mark is switched on first; without that, finding it hidden after the opening would prove
    // nothing.
    view->SetKingdomIndividualDonationReadyObjectActive(true);
    toggle->onClick.Execute();
    EXPECT_TRUE(view->isChattingOpen());
    EXPECT_EQ(sprite->spriteName, "chat_tap_close_icon");
    EXPECT_FALSE(ready->activeSelf()) << "opening the chat hides the donation-ready mark";
    EXPECT_TRUE(list->isActive());
    toggle->onClick.Execute();
    EXPECT_FALSE(view->isChattingOpen());
    EXPECT_EQ(sprite->spriteName, "chat_tap_icon");
    EXPECT_FALSE(list->isActive());

    // Opens the panel a third time so that the dimmed background has an open chat to close.
    toggle->onClick.Execute();
    root.Find("100_ChattingPanel/0_BlackBackground")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(view->isChattingOpen());
    view->OpenChattingView(ChattingView::kWorldChannel);
    // activeInHierarchy also takes the parents into account. The kingdom part being true on the
    // next line shows that the panel itself is on, so the world part is hidden on its own account.
    EXPECT_FALSE(root.Find("100_ChattingPanel/3_WorldChat")->activeInHierarchy()) << "the world part is never shown";
    EXPECT_TRUE(root.Find("100_ChattingPanel/4_KingdomChat")->activeInHierarchy());
}

// The donation-ready mark grows in each time it is shown, also over itself.
TEST_F(ChattingViewTest, TheDonationReadyMarkPlaysItsAppearTweenFromItsStartEachTimeItShows) {
    SignIn(77);
    engine::GameObject* ready = view->gameObject().Find("50_ActivateToggle/1_ToggleSprite/10_DonationReady");
    auto* appear = ready->GetComponent<engine::TweenScale>();
    // The mark's layout must carry the scale tween; the test stops here if it does not, as the
    // lines below use the pointer.
    ASSERT_NE(appear, nullptr);
    view->SetKingdomIndividualDonationReadyObjectActive(true);
    RunFor(0.5);
    // Half a second is enough for the tween to finish: its factor has reached 1 and the mark its
    // full size.
    EXPECT_FLOAT_EQ(appear->tweenFactor(), 1.0f);
    EXPECT_FLOAT_EQ(ready->localScale().x, 1.0f);
    // Shows the mark again without hiding it in between. Its object is already active, so the
    // replay cannot come from an activation; the call has to reset the tween, whose factor was 1
    // and must now be under one half.
    view->SetKingdomIndividualDonationReadyObjectActive(true);
    EXPECT_LT(appear->tweenFactor(), 0.5f) << "played again from its start";
    RunFor(0.5);
    EXPECT_FLOAT_EQ(ready->localScale().x, 1.0f);
}

// Hiding is held back while the chat is open. SetChattingUIActive(false) leaves the object active,
// and only after CloseChattingView and the slide's time does it go inactive. Switching it off at
// once would cut the slide short.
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

// A layout without the kingdom channel's root and without the panel's slide:
// both are logged, the toggle opens nothing, and the refreshes and the two
// routines pass over the missing part.
TEST_F(ChattingViewTest, AViewWithoutItsKingdomPartOrSlideLogsThemAndDoesNothingElse) {
    // The shipped layout is edited as JSON, not replaced by a small one written by hand, so
    // everything except the two removed pieces is what the view normally gets.
    std::string text;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/ChattingView.json", text));
    nlohmann::json layout = nlohmann::json::parse(text);
    for (nlohmann::json& child : layout["children"]) {
        if (child["name"] != "100_ChattingPanel") continue;
        auto& parts = child["children"];
        // remove_if only moves the kept elements to the front; the erase around it drops the
        // leftovers. The same idiom takes the slide's component off the panel below.
        parts.erase(std::remove_if(parts.begin(), parts.end(), [](const nlohmann::json& part) { return part["name"] == "4_KingdomChat"; }),
                    parts.end());
        auto& components = child["components"];
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const nlohmann::json& component) { return component["type"] == "TweenPosition"; }),
                         components.end());
    }
    // Has to come before SignIn, which creates the view from this file.
    dataDir().Write("UIPrefab/ChattingView.json", layout.dump());
    // Also before SignIn, since the message about the missing root is already expected once the
    // view has been built.
    engine::LogCapture log;
    SignIn(77);
    JoinKingdomRoom();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ChatUIPart] ChatUIPart, _rootObject is null"));

    // The click now meets the missing slide. It logs that and stops before changing anything, so
    // the open flag stays false and the sprite keeps its closed icon; a half-done toggle would
    // leave the two disagreeing.
    view->gameObject().Find("50_ActivateToggle")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ChattingView] ActivateButtonClickAction, _chattingUITween is Null"));
    EXPECT_FALSE(view->isChattingOpen()) << "without the slide the toggle does nothing else";
    EXPECT_EQ(view->gameObject().Find("50_ActivateToggle/1_ToggleSprite")->GetComponent<engine::UISprite>()->spriteName,
              "chat_tap_icon");

    // Gives the refreshes and routines a stored message to work on. The room was joined above, so
    // the line is kept and the missing list is really reached.
    StorageChatMessage::instance().AddChatData(
        ChattingView::kKingdomChannel, ChatServerType::kMessage,
        std::make_shared<ChatMessageData>(9, "id9", "nine", 1, "hi", ChatType::kChat, 0));
    // From here to the closing call, each step would use the kingdom list if it existed. The 2.5
    // seconds give the view's routines time to run several times with the part missing.
    view->RefreshChatView();
    view->OpenChattingView(ChattingView::kKingdomChannel);
    view->SendChat("hi");
    RunFor(2.5);
    view->CloseChattingView();
    // The channel still has a UI part object; what is null is its list viewer. Callers of the
    // viewer therefore need their own check.
    EXPECT_EQ(view->GetChatUIPart(ChattingView::kKingdomChannel)->chattingListViewer(), nullptr);
    EXPECT_EQ(view->currentChatTarget(), ChattingView::kKingdomChannel);
}

// The pulse on the closed toggle announces messages that arrive while the player is there. A
// message already present at the first look is the starting point for the comparison, not news.
TEST_F(ChattingViewTest, AMessageWhileClosedPulsesTheToggleAfterTheFirstLook) {
    SignIn(77);
    JoinKingdomRoom();
    auto& store = StorageChatMessage::instance();
    // The sequence number is passed in, so the second message is newer than the first. Both come
    // from user 9, not from the signed-in account 42.
    const auto add = [&](uint64_t sequence) {
        store.AddChatData(ChattingView::kKingdomChannel, ChatServerType::kMessage,
                          std::make_shared<ChatMessageData>(9, "id9", "nine", sequence, "hi", ChatType::kChat, 0));
    };
    add(1);
    RunFor(0.6);
    EXPECT_FALSE(view->isPlayActivateChangedDirection()) << "the first look never pulses";
    add(2);
    // A shorter wait than the first is enough for the next look to notice the change from sequence
    // 1 to 2.
    RunFor(0.3);
    EXPECT_TRUE(view->isPlayActivateChangedDirection());
    // Opening the chat must end the pulse and also restore the background's colour. Stopping the
    // animation midway without the second step would leave the toggle tinted.
    view->OpenChattingView();
    EXPECT_FALSE(view->isPlayActivateChangedDirection());
    const auto* background =
        view->gameObject().Find("50_ActivateToggle/1_ToggleSprite/1_ToggleBackground")->GetComponent<engine::UISprite>();
    EXPECT_EQ(background->color, engine::Color::White());
}

// With the chat open, a new message marks the scroll-down button only while the
// list is scrolled away from its end; back at the end the mark goes.
TEST_F(ChattingViewTest, AMessageWhileOpenMarksTheScrollDownButtonOnlyAwayFromTheEnd) {
    SignIn(77);
    JoinKingdomRoom();
    auto& store = StorageChatMessage::instance();
    // Incremented before use, so the messages carry 1, 2, 3 and so on, each newer than the one
    // before.
    uint64_t sequence = 0;
    const auto add = [&] {
        store.AddChatData(ChattingView::kKingdomChannel, ChatServerType::kMessage,
                          std::make_shared<ChatMessageData>(9, "id9", "nine", ++sequence, "hi", ChatType::kChat, 0));
    };
    // Thirty lines make the list long enough to scroll and stay under the room's limit of 50, so
    // none are dropped, even with the two added later.
    for (int i = 0; i < 30; ++i) add();
    view->OpenChattingView();
    RunFor(0.6);
    engine::GameObject* panel = view->gameObject().Find("100_ChattingPanel/30_ScrollDown");
    engine::GameObject* mark = view->gameObject().Find("100_ChattingPanel/30_ScrollDown/2_NewChat");
    ChattingListViewer* list = view->GetChatUIPart(ChattingView::kKingdomChannel)->chattingListViewer();
    // A precondition of the next check: the list has to stand at its end, or a hidden mark would
    // say nothing about the rule under test.
    ASSERT_TRUE(list->IsScrollPlacedAtEnd(ChattingView::kScrollEndMargin));
    add();
    RunFor(0.3);
    EXPECT_FALSE(mark->activeSelf()) << "at the end the new line is in sight";
    EXPECT_FALSE(panel->activeSelf());

    // Moves the list far off its end. The time that follows lets it settle and lets the routine
    // take notice; the assertion then confirms that it did not come back to the end by itself.
    list->SetScrollPosition(-100000);
    RunFor(1.5);
    ASSERT_FALSE(list->IsScrollPlacedAtEnd(ChattingView::kScrollEndMargin));
    EXPECT_TRUE(panel->activeSelf()) << "away from the end the scroll-down button shows";
    // The button and its mark are separate. Being away from the end shows the button; the mark
    // needs a new message as well, and none has arrived since the scroll.
    EXPECT_FALSE(mark->activeSelf());
    add();
    RunFor(0.3);
    EXPECT_TRUE(mark->activeSelf());

    // The click brings the list back to its end, after which both the button and the mark go
    // without any further message.
    view->gameObject().Find("100_ChattingPanel/30_ScrollDown/1_ScrollDownButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    RunFor(0.6);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

// Keeps the commands it is handed.
class RecordedCheats : public CheatCommandLink {
public:
    // A leading double slash makes a text a command. The view asks this of each installed link, so
    // the test decides here what counts as a command.
    bool IsCheatCode(const std::string& text) const override { return text.starts_with("//"); }
    // Appends in order, so a test can compare the whole list and would also notice a command
    // handed over twice.
    void UseCheatCode(const std::string& text) override { used.push_back(text); }
    std::vector<std::string> used;
};

// Typing starts locked even in a development build. Opening the phrase popup's tabs in the order
// of its command list unlocks it; after that a command goes to the cheats, while ordinary text
// does not.
TEST_F(ChattingViewTest, UnlockedTypingHandsCommandsToTheCheatsInsteadOfTheChat) {
    auto cheats = std::make_shared<RecordedCheats>();
    CheatCommandLink::Install(cheats);
    // Set before SignIn so that the view and its phrase popup are built under the development mode
    // already.
    QVConfigHandler::instance().configData().devMode = 5;
    SignIn(77);
    FixedChatPopup* phrases = view->fixedChatPopup();
    ASSERT_NE(phrases, nullptr);
    // Follows the list the popup itself gives, so the test holds no copy of the unlocking order.
    for (int tab : phrases->cheatCommandList()) phrases->OpenSecondTab(tab);
    ASSERT_TRUE(Input()->gameObject().activeSelf());
    Input()->SetValue("//getwealth gold 500");
    view->ClickSendChatButton();
    Input()->SetValue("hello");
    view->ClickSendChatButton();
    // Comparing the whole vector covers both texts: the command arrived once and unchanged, and
    // "hello" was not taken for one.
    EXPECT_EQ(cheats->used, std::vector<std::string>{"//getwealth gold 500"});
    // The unlocking toast is searched among all requests, as later toasts may have followed it.
    const auto& unlocked = ToastMessage::requests();
    EXPECT_TRUE(std::any_of(unlocked.begin(), unlocked.end(), [](const ToastMessage::Request& toast) {
        return toast.message == "[System] Activate cheat!" && toast.time == 0.75f;
    }));
    // The mode lives in a singleton, so it is put back to 0 by hand.
    QVConfigHandler::instance().configData().devMode = 0;
}

// A command goes to the cheats only in a build that allows them (QA 5, MANUAL 7,
// DEMO 8, REVIEW 9) and only once it passed the chat's own length check.
TEST_F(ChattingViewTest, OnlyACommandOfAllowedLengthInACheatBuildReachesTheCheats) {
    // Unlike the test before, no phrase tabs are opened. The hand-over depends on the build mode
    // at the moment of sending and on the text's length, not on the input being visible.
    auto cheats = std::make_shared<RecordedCheats>();
    CheatCommandLink::Install(cheats);
    SignIn(77);
    const std::string command = "//ChangeLevel 9";
    // "//ChangeLevel " has 14 characters, so 87 digits bring the text to 101, one above the
    // maximum. It is sent with mode 5, which allows commands, leaving the length as the only
    // reason for a refusal.
    const std::string tooLong = "//ChangeLevel " + std::string(87, '1');  // 101 characters
    // The text is held by reference, so the two strings above must outlive the table; both are
    // locals declared before it.
    const struct {
        int devMode;
        const std::string& text;
        bool handedOn;
    } cases[] = {{5, command, true}, {7, command, true},  {8, command, true},  {9, command, true},
                 {6, command, false}, {10, command, false}, {5, tooLong, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.devMode) + " " + c.text);
        QVConfigHandler::instance().configData().devMode = c.devMode;
        // Cleared for each case, so the expected size is 0 or 1 and does not depend on the cases
        // before.
        cheats->used.clear();
        Input()->SetValue(c.text);
        view->ClickSendChatButton();
        EXPECT_EQ(cheats->used.size(), c.handedOn ? 1u : 0u);
    }
    QVConfigHandler::instance().configData().devMode = 0;
}

// A member of kingdom 77 at tier 5 (an hour's cooldown) who joined and last
// asked for a card at the given times; the lobby clock stands at kNow.
class ChattingViewDonationTest : public ChattingViewTest {
protected:
    // Unix time in milliseconds; times in the donation tests are offsets from it. For example kNow
    // - 9'000'000 is two and a half hours earlier, well past an hour's wait.
    static constexpr int64_t kNow = 1'800'000'000'000;

    // Replaces SignIn where the join and request times matter. It sets the clock, then the
    // account, then the membership, and builds the view last so that it starts from all three. It
    // may be called repeatedly: each call makes a new view and repoints the fixture's pointer,
    // without destroying the earlier one.
    void Member(int64_t joinedAt, int64_t lastRequestAt) {
        wallClock().SetUtcMs(kNow);
        // The wall clock was set just before to the same moment as the server's text, so local and
        // lobby time agree. Setting the gap first would measure it against another clock value.
        ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, std::to_string(kNow));
        UserDataPoolManager::instance().AddUserData(std::make_shared<UserData>(
            42, "me", "id-42", 10, 1, static_cast<LadderTier>(5), 100, UserData::kNoMaxTier, 0));
        StorageUser::instance().SetUserNo(42);
        // The membership as a kingdom reply's own member entry gives it.
        KingdomData::ConvertToData(
            HTTPResponse(nlohmann::json{{"kingdomNo", 77},
                                        {"members", nlohmann::json::array({{{"userNo", 42}, {"level", 10}, {"tier", 5},
                                                                            {"ladderPoint", 100}, {"type", 2},
                                                                            {"joinTime", std::to_string(joinedAt)},
                                                                            {"lastDonationRequestTime",
                                                                             std::to_string(lastRequestAt)}}})}}),
            nullptr);
        view = ResourceLoader::CreatePrefab("UIPrefab/ChattingView", nullptr, false)->GetComponent<ChattingView>();
        view->Initialize();
    }
    // Copies the popup's layout and that of its card items. Tests that alter the popup's layout
    // must do so after this call, which would overwrite their version, and before the popup is
    // created.
    void UseCardChoiceLayouts() {
        for (const char* layout : {"UIPrefab/DonationSelectPopup.json", "ListItem/DeckCardInfo.json"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout, text)) << layout;
            dataDir().Write(layout, text);
        }
        RegisterCardComponents();
    }
    // The table list is static, so it is emptied before the base fixture prepares its sheets and
    // again in TearDown. Otherwise rows read in one test, such as the altered request row of the
    // last one, could be met by another.
    void SetUp() override {
        TableCustomDataManager::ClearTableCustomDataList();
        ChattingViewTest::SetUp();
    }
    void TearDown() override {
        TableCustomDataManager::ClearTableCustomDataList();
        ChattingViewTest::TearDown();
    }
};

// The view adds an action that runs when the game pauses. That action reads the view's own
// donation time, so it has to be withdrawn when the view is destroyed with its scene.
TEST_F(ChattingViewDonationTest, AViewThatGoesWithItsSceneTakesBackItsPauseAction) {
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    LocalPushManager::instance()->isLocalPushEnable(true);
    auto& device = platform::LocalNotificationService::Current();
    Member(kNow - 9'000'000, kNow - 8'000'000);
    // With the join 9000 s and the last request 8000 s ago, both hour-long waits are over. Pausing
    // must register one alarm, which proves that the action exists before the test checks that it
    // is gone.
    engine().SetPaused(true);
    EXPECT_EQ(device.CallCount("RegisterAlarm"), 1) << "a request is possible again: the view adds its alarm";
    engine().SetPaused(false);

    engine().DestroyImmediate(&view->gameObject());
    // The object has just been freed, so the fixture's pointer must not be used again.
    view = nullptr;
    // Both the pending pushes and the recorded calls are emptied, so the count after the second
    // pause can come only from an action still registered.
    LocalPushManager::instance()->ClearLocalPushData();
    device.ClearCalls();
    // An action left behind would read the freed view's donation time and add its alarm again.
    engine().SetPaused(true);
    EXPECT_EQ(device.CallCount("RegisterAlarm"), 0);
    engine().SetPaused(false);
    platform::Device::SetPlatform(platform::RuntimePlatform::LinuxPlayer);
}

// Takes the later of join time plus wait and last request plus cooldown, each an hour in these
// cases. First case: -100 + 3600 = 3500 against -1000 + 3600 = 2600, so 3500. Second: -1400
// against 3500, so 3500. Third: -5400 against -4400, so -4400, which is already past.
TEST_F(ChattingViewDonationTest, TheNextRequestWaitsForTheLaterOfCooldownAndNewcomerWait) {
    const struct {
        int64_t joinedAgo, askedAgo, expectedIn;  // seconds
    } cases[] = {
        {100, 1000, 3500},   // the newcomer wait ends later
        {5000, 100, 3500},   // the cooldown ends later
        {9000, 8000, -4400}, // both over: the button shows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedIn);
        Member(kNow - c.joinedAgo * 1000, kNow - c.askedAgo * 1000);
        // The time may be absent, so it is checked before being read. The comparison is in ticks,
        // hence exact and not rounded to seconds.
        ASSERT_TRUE(view->nextDonationTime());
        EXPECT_EQ(view->nextDonationTime()->ticks, DateTime::FromUnixMilliseconds(kNow + c.expectedIn * 1000).ticks);
        // The third case gives -4400, so neither the waiting button nor its timer may show; in the
        // first two both must.
        const bool waiting = c.expectedIn > 0;
        EXPECT_EQ(KingdomPart(KingdomParts::kWaitRequest)->activeSelf(), waiting);
        EXPECT_EQ(KingdomPart(KingdomParts::kWaitRequestTimer)->activeSelf(), waiting);
    }
    EXPECT_FALSE(KingdomPart(KingdomParts::kDonation)->activeSelf()) << "no card can take copies";
    // The view on hand is the third case's: the time has come, but the account owns no card to ask
    // for. The button shown in that state only explains itself with a toast.
    KingdomPart(KingdomParts::kDonationNotReady)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(1002));
    // One card without copies is enough to make a request possible. The view is rebuilt by Member
    // afterwards, so the buttons are chosen anew with the card in place.
    StorageUser::instance().SetCardData(std::make_shared<CardData>(5001, 101, 1, 0, 0, 0, 0, 0), false);
    Member(kNow - 9'000'000, kNow - 8'000'000);
    EXPECT_TRUE(KingdomPart(KingdomParts::kDonation)->activeSelf());
    EXPECT_FALSE(KingdomPart(KingdomParts::kDonationNotReady)->activeSelf());

    // Joined 100 s ago and asked just now: the cooldown ends 3600 s ahead, the newcomer wait 3500
    // s. The countdown therefore runs, and 1.5 seconds are enough for it to write its label.
    Member(kNow - 100'000, kNow);
    RunFor(1.5);
    EXPECT_NE(KingdomPart(KingdomParts::kWaitRequestTimer)->GetComponent<engine::UILabel>()->text(), "")
        << "the countdown writes its label";
    KingdomPart(KingdomParts::kWaitRequest)->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(97));
}

// The request needs the donation row that matches the account's tier. The row's number goes into
// the message, so without a row there is nothing valid to send and the player gets a toast.
TEST_F(ChattingViewDonationTest, ARequestIsRegisteredOnlyWithADonationRowForTheTier) {
    Member(kNow - 9'000'000, kNow - 9'000'000);
    std::vector<std::pair<std::string, nlohmann::json>> sent;
    // Takes the place of the network. Each request is kept as its type and parsed body, and the
    // reply handler is dropped, so no answer arrives and the view stays as it was.
    GameRequestSender::Install([&sent](HTTPRequest request, GameInfoNetManager::ReplyHandler) {
        sent.emplace_back(request.Type(), nlohmann::json::parse(request.ToJsonText()));
    });
    const auto card = std::make_shared<CardData>(5001, 101, 1, 1, 0, 0, 0, 0);
    view->DonationRequest(card);
    // Stops the test if nothing was sent, since the next lines index the first entry.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "kingdom/individual_donation/register");
    EXPECT_EQ(sent[0].second["message"], "Requesting Card!");
    // Number 15 is the row for an individual request at tier 5, the tier Member gives the account.
    // The card is named by its own number, 5001, not by its table number, 101.
    EXPECT_EQ(sent[0].second["donationNo"], 15);
    EXPECT_EQ(sent[0].second["cardNo"], 5001);

    // Changes the tier on the pooled user, the same account the view works with, so no new view is
    // needed. No row exists for 99, and the count of sent requests must stay at 1.
    UserDataPoolManager::instance().GetUserData(42)->SetTier(static_cast<LadderTier>(99));
    view->DonationRequest(card);
    EXPECT_EQ(sent.size(), 1u) << "no row for the tier: nothing is sent";
    EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(409));
}

TEST_F(ChattingViewDonationTest, AnIndicatorShowsItsCountAndSpringsTheListToItsRequest) {
    Member(kNow - 9'000'000, kNow - 9'000'000);
    // The general part type lacks the indicator methods. The cast holds because the kingdom
    // channel's part is of this derived type.
    auto* kingdom = static_cast<ChattingView::KingdomChatUIPart*>(view->GetChatUIPart(ChattingView::kKingdomChannel));
    engine::GameObject* up = KingdomPart(KingdomParts::kUpDonationIndicator);
    engine::GameObject* down = KingdomPart(KingdomParts::kDownDonationIndicator);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());

    // The arguments are a count and a target for the upper indicator, then the same pair for the
    // lower one. A count of 0 hides that side, whatever its target is.
    kingdom->SetDonationIndicatorData(1, -240.0f, 0, 0);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    EXPECT_EQ(up->Find("1_Count")->GetComponent<engine::UILabel>()->text(), "1");
    up->GetComponentInChildren<engine::UIButton>(true)->onClick.Execute();
    auto* spring = kingdom->chattingListViewer()->gameObject().GetComponentInChildren<engine::SpringPanel>(true);
    ASSERT_NE(spring, nullptr);
    // The target is used just as it was passed, with no change of sign. Whoever calls this with an
    // item's position has to negate it first, as the test of the routine's pass further down
    // shows.
    EXPECT_FLOAT_EQ(spring->target.y, -240.0f) << "the list springs to the request above the band";

    kingdom->SetDonationIndicatorData(0, 0, 0, 0);
    EXPECT_FALSE(up->activeSelf()) << "no request beyond the band hides it again";
}

// The routine of a joined kingdom room: with the chat closed and a request
// possible, the toggle's mark; the first pass hands the lobby the first owned
// card's donors, and a later pass announces every donor of the others once.
TEST_F(ChattingViewDonationTest, TheRoutineMarksTheToggleAndHandsOnOrAnnouncesTheDonations) {
    StorageUser::instance().SetCardData(std::make_shared<CardData>(5001, 101, 1, 0, 0, 0, 0, 0), false);
    StorageUser::instance().SetCardData(std::make_shared<CardData>(5002, 101, 1, 0, 0, 0, 0, 0), false);
    StorageChatMessage::instance().SetChannelRoomIndex(ChattingView::kKingdomChannel, ChatServerType::kMessage, 77);
    // The message server is a singleton shared with the view's routine, so updates fed in here are
    // what the routine later finds.
    MessageServerManager_Clone& server = *MessageServerManager::instance();
    // The account's own request `sequence` for card `cardNo`, given to by the donors.
    const auto donated = [&server](uint64_t sequence, uint64_t cardNo,
                                   std::vector<std::pair<std::string, int>> donors) {
        MessageProtocol::Response::IndividualDonationUpdate u;
        u.DonationType = 2;
        // The receiving group is optional in the message and has to be created before its fields
        // are set. It names kingdom 77, matching the room set above.
        u.ReceiveGroup.emplace();
        u.ReceiveGroup->Target = MessageProtocol::Target::KINGDOM;
        u.ReceiveGroup->No = 77;
        // The request belongs to the signed-in account. That is what makes its donors worth
        // showing to this player.
        u.DonationRegisterUserNo = 42;
        u.Sequence = sequence;
        u.EndTime = kNow + 3'600'000;
        u.DonationCardTableNo = 101;
        u.DonationCardQuantity = 1;
        u.DonationCardLimitQuantity = 10;
        u.ReceiverCardNo = cardNo;
        u.ReceiverCardQuantity = 1;
        // Gives each request its own block of ten donor numbers: request 1 starts at 110, request
        // 2 at 120. Donors of the two cards are thus different users.
        uint64_t donorNo = 100 + sequence * 10;
        for (const auto& [nick, quantity] : donors) {
            MessageProtocol::DonationProgress progress;
            progress.UserNo = donorNo++;
            progress.Nick = nick;
            progress.Quantity = quantity;
            u.DonationProgressList.push_back(progress);
        }
        server.ProcessResponseData(proto::MakeEnvelope<MessageProtocol::Response>(std::move(u)), false);
    };
    Member(kNow - 9'000'000, kNow - 9'000'000);
    donated(1, 5001, {{"Kite", 2}});
    donated(2, 5002, {{"Moss", 1}});
    engine::GameObject* mark = view->gameObject().Find("50_ActivateToggle/1_ToggleSprite/10_DonationReady");
    ASSERT_NE(mark, nullptr);

    // Two seconds would cover several passes of the routine, so an untouched mark shows that the
    // missing join holds it back and not a lack of time.
    RunFor(2.0);
    EXPECT_FALSE(mark->activeSelf()) << "the room is not joined: a pass does nothing";
    EXPECT_FALSE(server.isShowDonatedDataSettingComplete());

    // The channels a connection would join, without the connection.
    server.SocketIOServerManagerBase::Initialize("", nullptr, ChatServerType::kMessage, false);
    server.SetJoinedChannelData(ChattingView::kKingdomChannel, true);
    // Long enough for the first pass after joining but not for a second one; the checks below rely
    // on the other card still waiting.
    RunFor(0.6);
    EXPECT_TRUE(mark->activeSelf()) << "due, a card can take copies and the chat is closed";
    ASSERT_TRUE(server.isShowDonatedDataSettingComplete());
    ASSERT_TRUE(server.showDonatedData());
    EXPECT_EQ(server.showDonatedData()->cardNo(), 5001u);
    EXPECT_EQ(server.showDonatedData()->donationProgressDataDic().size(), 1u);
    const auto pending = server.GetDisplayDonationDataDictionaryEnumerator();
    ASSERT_EQ(pending.size(), 1u) << "the other card waits for the next pass";
    EXPECT_EQ(pending[0].first, 5002u);

    TopNotification* notices = TopNotification::instance();
    ASSERT_NE(notices, nullptr);
    // Taken before the next pass, so the notice it adds can be counted apart from any earlier one.
    const size_t before = notices->messageList().size();
    RunFor(1.0);
    EXPECT_FALSE(server.HasDisplayDonationData()) << "each donation is announced once";
    ASSERT_EQ(notices->messageList().size(), before + 1);
    EXPECT_EQ(notices->messageList().back().titleText(), TableUIString::GetUIString(816));
    // The text is built from the same table strings the game uses: the donor's nickname, the
    // card's name and the quantity given, here Moss, card 5002 and 1.
    EXPECT_EQ(notices->messageList().back().messageText(),
              TextFormat::Format(TableUIString::GetUIString(998),
                                 {std::string("Moss"), StorageUser::instance().GetCardData(5002)->cardTableData()->nameText(), 1},
                                 TextFormat::MissingArgument::Empty));
    EXPECT_EQ(server.showDonatedData()->cardNo(), 5001u) << "the lobby's popup data is set once";

    // Moves the last request to now, which puts the next one an hour ahead. The refresh makes the
    // view work out its time again; only then can the following pass take the mark away.
    StorageUser::instance().userData()->kingdomPrivateUserData()->SetKingdomLastIndividualDonationRequestTime(
        std::to_string(kNow));
    view->RefreshChatView();
    RunFor(1.0);
    EXPECT_FALSE(mark->activeSelf()) << "no longer due";
    // Leaves the kingdom channel again, since the shared server would otherwise keep it joined.
    server.SetJoinedChannelData(ChattingView::kKingdomChannel, false);
}

// The reply moves the last request time; the alarm of the next possible
// request is registered only while that time lies ahead.
TEST_F(ChattingViewDonationTest, TheReplyRegistersTheNextRequestAlarmOnlyWhileItLiesAhead) {
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    LocalPushManager::instance()->isLocalPushEnable(true);
    auto& device = platform::LocalNotificationService::Current();
    const auto card = std::make_shared<CardData>(5001, 101, 1, 1, 0, 0, 0, 0);
    // The alarm ids registered when the player leaves the game.
    const auto registered = [&] {
        // Alarms are registered on pausing, so the lambda pauses, reads the calls and resumes. It
        // then empties both the pushes and the call record, so each use reports just its own
        // pause.
        engine().SetPaused(true);
        std::vector<std::pair<int32_t, int64_t>> ids;
        for (const auto& call : device.calls())
            if (call.method == "RegisterAlarm") ids.emplace_back(call.id, call.delayMillisecond);
        engine().SetPaused(false);
        LocalPushManager::instance()->ClearLocalPushData();
        device.ClearCalls();
        return ids;
    };
    // A live build's analytics, whose mobile back-end is ready.
    QVConfigHandler::instance().configData().devMode = 6;
    // Analytics starts in two steps: the initialization, then the result of the dependency check.
    // Both come before the first reply, so its event is not lost.
    FirebaseController::instance().FirebaseInitialize();
    platform::MobileAnalyticsService::Current().CompleteDependencyCheck(platform::DependencyStatus::Available);
    // Copies the matching events out. The underlying record is not cleared between the cases, so
    // the number found is a running total.
    const auto requestLogs = [] {
        std::vector<std::map<std::string, std::string>> logged;
        for (const auto& event : platform::MobileAnalyticsService::Current().loggedEvents())
            if (event.name == "QUADDLELog_IndivisualCardDonationRequest")
                logged.emplace_back(event.parameters.begin(), event.parameters.end());
        return logged;
    };
    // In the first case the reply dates the request now, so the next lies 3'600'000 ms ahead and
    // alarm 1008 gets that delay. In the second it was 9'000'000 ms ago, so the next time passed
    // 5'400'000 ms ago; only 1009 appears, with 600 seconds.
    const struct {
        int64_t answeredAgo;  // ms before kNow
        std::vector<std::pair<int32_t, int64_t>> expected;
    } cases[] = {
        {0, {{1008, 3'600'000}}},  // a new cooldown of an hour: row 8 after it
        {9'000'000, {{1009, 600'000}}},  // already over: no row 8; the pause adds row 9 with its own seconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answeredAgo);
        Member(kNow - 9'000'000, kNow - 9'000'000);
        // Starts each case with no pushes and no recorded calls, so building the view in Member
        // cannot add to what is compared.
        LocalPushManager::instance()->ClearLocalPushData();
        device.ClearCalls();
        // The reply carries two things: the new request time and a list of quests. Both must be
        // stored for the account, and the view must refresh from them without being asked.
        view->ResponseDonationRequest(
            HTTPResponse(nlohmann::json{{"lastDonationRequestTime", std::to_string(kNow - c.answeredAgo)},
                                        {"quests", nlohmann::json::array({{{"tableNo", 40}, {"detailTableNo", 52}, {"count", 3},
                                                                           {"isComplete", true}, {"nextRefreshTime", "1234"}}})}}),
            card);
        const auto quest = StorageUser::instance().GetQuestData(40);
        ASSERT_NE(quest, nullptr) << "the reply's quests are stored";
        EXPECT_EQ(quest->detailTableNo(), 52);
        EXPECT_EQ(quest->count(), 3);
        EXPECT_TRUE(quest->isComplete());
        EXPECT_EQ(quest->nextRefreshTime(), 1234) << "text read as a number";
        EXPECT_EQ(StorageUser::instance().userData()->kingdomPrivateUserData()->kingdomLastDonationRequestTime(),
                  std::to_string(kNow - c.answeredAgo));
        EXPECT_EQ(KingdomPart(KingdomParts::kWaitRequest)->activeSelf(), c.answeredAgo == 0) << "the view refreshed";
        EXPECT_EQ(registered(), c.expected);
        EXPECT_EQ(requestLogs().size(), 1u) << "sent with the alarm only, so still the first case's one";
        // Destroys the view before the next case builds its own. Its pause action would otherwise
        // still run and register an alarm from the old donation time.
        engine().DestroyImmediate(&view->gameObject());
        view = nullptr;
    }
    // Read once more after both cases: the second reply, whose next request is already possible,
    // added no event.
    ASSERT_EQ(requestLogs().size(), 1u);
    EXPECT_EQ(requestLogs()[0].at("CardTableNo"), "101") << "the requested card's table number";
    QVConfigHandler::instance().configData().devMode = 0;
    platform::Device::SetPlatform(platform::RuntimePlatform::LinuxPlayer);
}

// A last request the server dates 30 days ahead puts the next one past the
// alarm's 32-bit delay: announced at the latest delay it holds, where a
// wrapped, negative delay would have announced it at once.
TEST_F(ChattingViewDonationTest, ANextRequestPastTheAlarmsDelayIsAnnouncedAtTheLatestItHolds) {
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    LocalPushManager::instance()->isLocalPushEnable(true);
    auto& device = platform::LocalNotificationService::Current();
    // Starts out with a request possible; only the reply below moves the next one far ahead.
    Member(kNow - 9'000'000, kNow - 9'000'000);
    LocalPushManager::instance()->ClearLocalPushData();
    device.ClearCalls();
    // Thirty days are 2'592'000'000 ms, and the hour's cooldown makes 2'595'600'000, above the
    // 32-bit maximum of 2'147'483'647. Cut to 32 bits it would turn into -1'699'367'296. This
    // reply has no quests, which must not stop the request time from being handled.
    view->ResponseDonationRequest(
        HTTPResponse(nlohmann::json{{"lastDonationRequestTime", std::to_string(kNow + 30LL * 86'400'000)}}),
        std::make_shared<CardData>(5001, 101, 1, 1, 0, 0, 0, 0));
    engine().SetPaused(true);
    std::vector<std::pair<int32_t, int64_t>> registered;
    for (const auto& call : device.calls())
        if (call.method == "RegisterAlarm") registered.emplace_back(call.id, call.delayMillisecond);
    engine().SetPaused(false);
    // The delay is held to whole seconds: 2'147'483'647 / 1000 gives 2'147'483 in integer
    // division, times 1000 is 2'147'483'000 ms.
    EXPECT_EQ(registered, (std::vector<std::pair<int32_t, int64_t>>{{1008, int64_t{INT32_MAX} / 1000 * 1000}}));
    LocalPushManager::instance()->ClearLocalPushData();
    platform::Device::SetPlatform(platform::RuntimePlatform::LinuxPlayer);
}

// The pass walks the shown items: an open request (a member's, for a card
// the account owns) beyond the visible band of the list is counted for the
// indicator on its side, which points at the nearest one; a request in view
// or the account's own is not counted.
TEST_F(ChattingViewDonationTest, ThePassPointsTheIndicatorsAtTheOpenRequestsBeyondTheVisibleBand) {
    for (const char* layout : {"ChattingItem/RequestDonationChatItem.json", "UIUnitCard/SummonCard.json"}) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout, text)) << layout;
        dataDir().Write(layout, text);
    }
    // The account owns a card of table number 101, the one all the requests ask for. With that and
    // three copies to give, the requests of others get a donate button.
    StorageUser::instance().SetCardData(std::make_shared<CardData>(5001, 101, 1, 3, 0, 0, 0, 0), false);
    auto& store = StorageChatMessage::instance();
    // Joined as the message server joins: a room and its limit of 50.
    store.SetChannelRoomIndex(ChattingView::kKingdomChannel, ChatServerType::kMessage, 77);
    store.SetMaxChattingCount(ChattingView::kKingdomChannel, ChatServerType::kMessage, 50);
    // Shared by the two lambdas below, so requests and chat lines are numbered in one series and
    // the list shows them in the order they are added.
    uint64_t sequence = 0;
    const auto request = [&](uint64_t requester) {
        auto asked = std::make_shared<DonationMessageData>(requester, "id", "nine", ++sequence, "", ChatType::kDonation, kNow, 5,
                                                           std::make_shared<CardData>(777, 101, 1, 0, 0, 0, 0, 0));
        // Ends an hour from now, which keeps the request open during the test.
        asked->SetEndTime(kNow + 3'600'000);
        store.AddChatData(ChattingView::kKingdomChannel, ChatServerType::kMessage, asked);
    };
    const auto lines = [&](int count) {
        for (int i = 0; i < count; ++i)
            store.AddChatData(ChattingView::kKingdomChannel, ChatServerType::kMessage,
                              std::make_shared<ChatMessageData>(9, "id9", "nine", ++sequence, "hi", ChatType::kChat, 0));
    };
    request(9);   // the oldest: an open request
    request(42);  // the account's own: no donate button
    request(8);
    lines(30);
    request(7);   // the newest, in view at the end
    // The room is filled first, then the view is built. It holds 3 + 30 + 1 = 34 entries, under
    // the limit of 50, so the oldest requests have not been dropped.
    Member(kNow - 9'000'000, kNow - 9'000'000);
    MessageServerManager_Clone& server = *MessageServerManager::instance();
    server.SocketIOServerManagerBase::Initialize("", nullptr, ChatServerType::kMessage, false);
    server.SetJoinedChannelData(ChattingView::kKingdomChannel, true);
    // Opening places the list at its newest line. The time after it lets the items settle and the
    // routine make a pass over them.
    view->OpenChattingView();
    RunFor(1.5);

    auto* kingdom = static_cast<ChattingView::KingdomChatUIPart*>(view->GetChatUIPart(ChattingView::kKingdomChannel));
    ChattingListViewer* list = kingdom->chattingListViewer();
    std::vector<float> open;  // the y of each open request, oldest first
    // The shown items include those outside the visible band, which is what makes counting beyond
    // it possible. Chat lines fail the cast and are passed over; the account's own request passes
    // it but has no donate button.
    for (BaseChatItem* item : list->currentShownItems())
        if (auto* asked = dynamic_cast<RequestDonation*>(item); asked && asked->isDonationButtonActive())
            open.push_back(item->gameObject().localPosition().y);
    ASSERT_EQ(open.size(), 3u) << "the account's own request has no donate button";
    // The band's two edges in the same coordinates as the items' y, where larger values lie
    // higher. The four assertions check the layout the test depends on: two open requests above
    // the band and the newest inside it.
    const auto [top, bottom] = list->GetScrollDisplayHeight();
    ASSERT_GT(open[0], top);
    ASSERT_GT(open[1], top);
    ASSERT_LE(open[2], top);
    ASSERT_GE(open[2], bottom);
    engine::GameObject* up = KingdomPart(KingdomParts::kUpDonationIndicator);
    engine::GameObject* down = KingdomPart(KingdomParts::kDownDonationIndicator);
    ASSERT_TRUE(up->activeSelf());
    EXPECT_EQ(up->Find("1_Count")->GetComponent<engine::UILabel>()->text(), "2");
    EXPECT_FALSE(down->activeSelf()) << "the newest is in view";
    up->GetComponentInChildren<engine::UIButton>(true)->onClick.Execute();
    auto* spring = list->gameObject().GetComponentInChildren<engine::SpringPanel>(true);
    ASSERT_NE(spring, nullptr);
    // The vector runs from oldest to newest, so entry 1 lies lower than entry 0 and closer to the
    // band. The list moves opposite to the item: an item at y 240 would need the list at -240.
    EXPECT_FLOAT_EQ(spring->target.y, -open[1]) << "the nearer of the two above";
    // Undoes the join on the shared server, as the routine's passes depend on it.
    server.SetJoinedChannelData(ChattingView::kKingdomChannel, false);
}

// The card choice of a request, as the shipped popup lays it out: owned
// cards up to Unique, highest rarity first, then by card number.
TEST_F(ChattingViewDonationTest, TheCardChoiceListsCardsUpToUniqueByRarityThenCardNumberAndSelectsOneAtATime) {
    // Must run before the popup is created below, as it supplies both the layouts and the card
    // component types.
    UseCardChoiceLayouts();
    Member(kNow - 9'000'000, kNow - 9'000'000);
    // card number, table number (rarity), copies: 112 Hero, 114 Legend, 105 and 110 Unique, 103 Rare, 101 and
    // 102 Normal, the last with every copy it can hold
    for (const auto& [cardNo, tableNo, copies] :
         {std::tuple{5001, 112, 0}, std::tuple{5002, 105, 0}, std::tuple{5003, 101, 0}, std::tuple{5004, 103, 0},
          std::tuple{5005, 114, 0}, std::tuple{5000, 110, 0}, std::tuple{4999, 102, 9999}})
        StorageUser::instance().SetCardData(std::make_shared<CardData>(cardNo, tableNo, 1, copies, 0, 0, 0, 0), false);
    auto* popup =
        ResourceLoader::CreatePrefab("UIPrefab/DonationSelectPopup", nullptr, false)->GetComponent<DonationSelectPopup>();
    ASSERT_NE(popup, nullptr);
    // Opening is what fills the card list and creates the items; cards() and items() are read only
    // after it.
    popup->OpenSeparatePopup();

    // Of the seven cards, 5001 and 5005 are too rare and 4999 is full. The rest sort to 5000 and
    // 5002 as Unique, then 5004 as Rare and 5003 as Normal. Card 5002 was added before 5000, so
    // the order of adding cannot pass for the sorting.
    std::vector<uint64_t> listed;
    for (const auto& card : popup->cards()) listed.push_back(card->cardNo());
    EXPECT_EQ(listed, (std::vector<uint64_t>{5000, 5002, 5004, 5003}))
        << "no Hero or Legend, no card at its maximum; Unique ties by card number";
    ASSERT_EQ(popup->items().size(), 4u);
    // Items and cards run in parallel, so the same index gives an item and its card.
    EXPECT_EQ(popup->items()[0]->cardData(), popup->cards()[0]);
    auto* list = popup->gameObject().Find("4_CardList");
    ASSERT_NE(list, nullptr);
    auto* spring = list->GetComponent<engine::SpringPanel>();
    ASSERT_NE(spring, nullptr) << "opening jumps the list to its top";
    EXPECT_FLOAT_EQ(spring->target.y, list->localPosition().y);
    // A spring this strong covers its distance practically at once, so the list jumps where a
    // tap's scroll would glide.
    EXPECT_FLOAT_EQ(spring->strength, 1000000.0f);

    DeckInfoItem* first = popup->items()[0];
    DeckInfoItem* second = popup->items()[1];
    // Taps the first item twice and then the second. Each tap is two calls in this order: the item
    // marks itself as current, then the popup takes over the choice and releases the previous
    // item. The repeated tap shows that choosing the same item is not treated as releasing it.
    for (DeckInfoItem* tapped : {first, first, second}) {
        tapped->SelectCurrent();
        popup->SelectCardItem();
        EXPECT_EQ(popup->currentSelectItem(), tapped);
        EXPECT_TRUE(tapped->isSelected()) << "a second tap leaves the item selected";
    }
    EXPECT_FALSE(first->isSelected()) << "only one item is selected";
    // The end of a scroll drops the selection, on the item as well as in the popup, so neither
    // keeps a choice the other has forgotten.
    popup->ScrollFinish();
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(popup->currentSelectItem(), nullptr);

    // A tapped item is scrolled into view (the list starts at y -20 and shows 420 of 220-high lines).
    const struct {
        // The targets fit a line centred in the view, with (420 - 220) / 2 = 100 above it. Item
        // -440 needs 440 - 100 = 340, and -20 + 340 = 320. Item -220 covers 220 to 440, past 420,
        // and gives -20 + 120 = 100. Item 0 would give -100, which is held at the start, -20.
        float itemY, listY, target;
    } scrolls[] = {{-440, -20, 320}, {-220, -20, 100}, {0, 280, -20}, {0, -20, 999} /* in view: no move */};
    for (const auto& c : scrolls) {
        SCOPED_TRACE(std::to_string(c.itemY) + " with the list at " + std::to_string(c.listY));
        list->SetLocalPosition({0, c.listY, 0});
        // No case with a move expects 999, so finding it unchanged afterwards means that the popup
        // left the spring alone.
        spring->target.y = 999;
        // One item is placed by hand for each case, so the numbers do not depend on where the grid
        // put it.
        first->gameObject().SetLocalPosition({0, c.itemY, 0});
        first->SelectCurrent();
        popup->SelectCardItem();
        EXPECT_FLOAT_EQ(spring->target.y, c.target);
    }

    engine::LogCapture log;
    // The special-open flag is not supported by this popup. Passing it must leave a logged error
    // and must not bring the client down.
    popup->CardInfoPopupOpenAction(popup->cards()[0], nullptr, 6, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[DonationSelectPopup] CardInfoPopupOpenAction, Can't process isSpecialOpen flag"));
}

// A layout whose list holds no grid keeps the cards inside the popup, so
// that they go away with it rather than staying over the chat.
TEST_F(ChattingViewDonationTest, TheCardsOfALayoutWithoutAGridCloseWithThePopup) {
    // Copies the shipped layouts first; the altered popup layout is then written over one of them.
    UseCardChoiceLayouts();
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/DonationSelectPopup.json", layout));
    const size_t grid = layout.find("\"3_CardGrid\"");
    ASSERT_NE(grid, std::string::npos);
    // Renames the grid so that it is no longer found. The replaced length, 12, is the ten
    // characters of the name and its two quotes; searching with the quotes avoids matching a
    // longer name.
    dataDir().Write("UIPrefab/DonationSelectPopup.json", layout.replace(grid, 12, "\"CardGrid\""));
    Member(kNow - 9'000'000, kNow - 9'000'000);
    StorageUser::instance().SetCardData(std::make_shared<CardData>(5000, 110, 1, 0, 0, 0, 0, 0), false);
    auto* popup =
        ResourceLoader::CreatePrefab("UIPrefab/DonationSelectPopup", nullptr, false)->GetComponent<DonationSelectPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OpenSeparatePopup();
    ASSERT_EQ(popup->items().size(), 1u);
    popup->ClosePopup();
    // Asks for activity through the parents: the item itself is not switched off, it goes because
    // the popup above it closed. A card created outside the popup would still count as active.
    EXPECT_FALSE(popup->items()[0]->gameObject().activeInHierarchy());
}

// Opened with no account signed in, the choice names no tier and lists
// what the tierless row allows, without stopping the client.
TEST_F(ChattingViewDonationTest, TheCardChoiceWithoutASignedInAccountNamesNoTier) {
    UseCardChoiceLayouts();
    // No user 4242 is in the pool, so the current account has no user data. Member is not called,
    // since it would sign account 42 in.
    StorageUser::instance().SetUserNo(4242);
    auto* popup =
        ResourceLoader::CreatePrefab("UIPrefab/DonationSelectPopup", nullptr, false)->GetComponent<DonationSelectPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OpenSeparatePopup();
    EXPECT_TRUE(popup->isOpen());
    // The expected label is formed with the name for NONE, so the popup has to fall back to that
    // tier when there is no user to ask.
    EXPECT_EQ(popup->gameObject().Find("1_TierLabel")->GetComponent<engine::UILabel>()->text(),
              TextFormat::Format(TableUIString::GetUIString(322), {KROVUtil::GetTierName(LadderTier::NONE)},
                                 TextFormat::MissingArgument::Empty));
}

// A request row whose rarities outnumber its counts (a count cell left at -1)
// names only the pairs it has, rather than reading past the counts.
TEST_F(ChattingViewDonationTest, TheRequestTextNamesOnlyTheRarityAndCountPairsOfItsRow) {
    // Supplies the layouts for the popup; the changed table sheet is written separately below.
    UseCardChoiceLayouts();
    std::string sheet;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/513_Donation.txt", sheet));
    // Row 15, the individual request of tier 5: "1 10 2 5 3 2" loses its last count.
    const std::string row = "15\t2\t5\t3600\t25\t0\t1\t10\t2\t5\t3\t2\t";
    const size_t at = sheet.find("\n" + row);
    // Stops the test if the shipped row no longer reads as above. The leading line break in the
    // search ties the match to the start of a line, so a row such as 115 cannot be taken for row
    // 15.
    ASSERT_NE(at, std::string::npos);
    // Skips the line break that was found and replaces just the row's beginning. The rarities stay
    // 1, 2 and 3, while the counts are now 10, 5 and -1, so the third rarity has no count to go
    // with it.
    sheet.replace(at + 1, row.size(), "15\t2\t5\t3600\t25\t0\t1\t10\t2\t5\t3\t-1\t");
    // Written before Member and the popup, so that the changed row is in place when the donation
    // table is needed.
    dataDir().Write("tabledata/513_Donation.txt", sheet);
    Member(kNow - 9'000'000, kNow - 9'000'000);
    auto* popup =
        ResourceLoader::CreatePrefab("UIPrefab/DonationSelectPopup", nullptr, false)->GetComponent<DonationSelectPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OpenSeparatePopup();
    // Two pairs are left: ten of Normal and five of Rare, joined by the table's own word. With the
    // shipped count of 2 a third pair would follow; here the text must end after the second, with
    // no joining word left over.
    EXPECT_EQ(popup->requestLabel()->text(), "10 " + KROVUtil::GetCardRarityName(CardRarity::Normal) + " " +
                                                 TableUIString::GetUIString(727) + " 5 " +
                                                 KROVUtil::GetCardRarityName(CardRarity::Rare));
}

}  // namespace
