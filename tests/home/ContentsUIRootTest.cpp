/*
 * Loads the lobby scene and checks how it gets from an empty frame to an open view. Loading builds
 * the frame and sends a user/info request; a test then answers it, fails it or leaves it
 * unanswered, and the outcome decides between a view, a message popup and no view.
 * `BackButton::openViewList` is shared state that must be set before the reply, which opens the
 * view on its top. Where a test loads the lobby twice, it empties `pending` first, so that no
 * request of the earlier load is left to answer.
 */
#include "LobbyHomeFixture.h"

#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/SceneChanger.h"
#include "home/ContentsUIRoot.h"
#include "lobby/topbar/FixedUI.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "tables/core/TableInitTable.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::UIViewNo;
using lobbytest::LobbyHomeFixture;

class ContentsUIRootTest : public LobbyHomeFixture {
protected:
    // Gives null when no popup is found. Callers use the result at once, so they first assert that
    // a message popup is open.
    static krov::MessagePopup* FirstPopup() {
        auto popups = engine::Engine::Current().FindObjectsOfType<krov::MessagePopup>();
        return popups.empty() ? nullptr : popups.front();
    }
};

TEST_F(ContentsUIRootTest, TheFrameIsBuiltAtOnceAndTheUserInfoAskedOnTheFirstFrame) {
    // Slowed down beforehand, so that the 1.0 checked below has to come from the load.
    engine().SetTimeScale(0.25f);
    LoadLobby();
    EXPECT_FLOAT_EQ(engine().timeScale(), 1.0f);
    EXPECT_TRUE(Find("0_FixedUI")->activeSelf());
    EXPECT_TRUE(Find("3_ContentsView")->activeSelf());
    ASSERT_NE(View(UIViewNo::kContentsMainView), nullptr);
    EXPECT_FALSE(View(UIViewNo::kContentsMainView)->gameObject().activeSelf()) << "views wait hidden for the reply";
    EXPECT_FALSE(Find("5_PopupView")->activeSelf()) << "the popup layer starts hidden";
    EXPECT_THAT(paths, testing::ElementsAre("user/info"));
    EXPECT_EQ(krov::ContentsUIBase::currentView(), nullptr);
}

TEST_F(ContentsUIRootTest, ASettingsCompletionAsksForTheUserInfoAgain) {
    LoadLobby();
    auto* root = engine::Engine::Current().FindObjectOfType<krov::ContentsUIRoot>();
    ASSERT_NE(root, nullptr);
    // The handler is called directly, so no settings request shows up in `paths`; the second
    // user/info is its own doing.
    root->ResponseSendSettingStatus(krov::HTTPResponse::Parse("{}"), {});
    EXPECT_THAT(paths, testing::ElementsAre("user/info", "user/info"));
}

TEST_F(ContentsUIRootTest, ATopBarThatCannotBeSetUpLeavesTheRestOfTheFrameBuilt) {
    // At the highest level the gauge writes UI string 407, here a broken format text.
    for (const char* sheet :
         {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"})
        dataDir().Write(std::string(sheet) + ".txt", "no\ttext\n407\t{0\n");
    // Set before the load, because the top bar is set up during it.
    me->SetLevel(krov::TableInitTable::GetUserMaxLvLimit(1));
    engine::LogCapture log;
    LoadLobby();
    EXPECT_TRUE(log.Contains("[ContentsUIRoot] Awake, the top bar not set up"));
    EXPECT_NE(View(UIViewNo::kContentsMainView), nullptr) << "the views are registered";
    EXPECT_THAT(paths, testing::ElementsAre("user/info"));
}

TEST_F(ContentsUIRootTest, TheReplyOpensTheViewOnTopOfTheStackOrTheHomeView) {
    struct Case {
        std::vector<UIViewNo> stack;
        UIViewNo opened;
    };
    // The last entry is the top of the stack: {main, deck} opens the deck view, while an empty
    // stack falls back to the home view.
    for (const Case& c : {Case{{}, UIViewNo::kContentsMainView}, Case{{UIViewNo::kContentsMainView}, UIViewNo::kContentsMainView},
                          Case{{UIViewNo::kContentsMainView, UIViewNo::kDeckView}, UIViewNo::kDeckView}}) {
        SCOPED_TRACE(c.stack.size());
        krov::BackButton::openViewList() = c.stack;
        pending.clear();
        LoadLobby();
        // From the second round on this also shows that a new load drops the view the previous
        // round had opened.
        EXPECT_EQ(krov::ContentsUIBase::currentView(), nullptr);
        Answer("{}");
        ASSERT_NE(krov::ContentsUIBase::currentView(), nullptr);
        EXPECT_EQ(krov::ContentsUIBase::currentView()->viewNo(), c.opened);
        if (c.opened == UIViewNo::kDeckView) {
            EXPECT_EQ(StandIn(UIViewNo::kDeckView)->opens, 1);
            EXPECT_THAT(krov::BackButton::openViewList(),
                        testing::ElementsAre(UIViewNo::kContentsMainView, UIViewNo::kDeckView))
                << "the home view was not opened first";
        }
    }
}

TEST_F(ContentsUIRootTest, AReplyWithoutThePlayersKingdomStillEntersTheLobby) {
    // Starts with kingdom 4, so the 0 below is a change made by the reply.
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4})")));
    LoadLobby();
    Answer("{}");  // no "kingdom": the player lost it
    EXPECT_EQ(me->GetUserKingdomNo(), 0u);
    ASSERT_NE(krov::ContentsUIBase::currentView(), nullptr);
    EXPECT_EQ(krov::ContentsUIBase::currentView()->viewNo(), UIViewNo::kContentsMainView);
}

TEST_F(ContentsUIRootTest, AFailedUserInfoRequestLeavesTheFrameWithNoViewOpen) {
    LoadLobby();
    Fail();
    // One second gives a late view or a repeated request time to appear.
    RunFor(1);
    EXPECT_EQ(krov::ContentsUIBase::currentView(), nullptr);
    EXPECT_TRUE(Find("0_FixedUI")->activeSelf()) << "the frame stays";
    EXPECT_THAT(paths, testing::ElementsAre("user/info")) << "the lobby does not ask again by itself";
}

TEST_F(ContentsUIRootTest, AStackEntryOfAViewThisSceneLacksOpensNothing) {
    // The shop view on top has no view in this scene, and the home view below it is not opened in
    // its place.
    krov::BackButton::openViewList() = {UIViewNo::kContentsMainView, UIViewNo::kShopView};
    LoadLobby();
    Answer("{}");
    EXPECT_EQ(krov::ContentsUIBase::currentView(), nullptr);
}

TEST_F(ContentsUIRootTest, AnUnreadableUserInfoOffersARetryOrTheLogin) {
    LoadLobby();
    Answer(R"({"wealth": 5})");
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen()) << "the lobby does not stay without a view";
    // OK is the retry: one frame later the same request is out again.
    FirstPopup()->OkButtonClick();
    Step();
    EXPECT_THAT(paths, testing::ElementsAre("user/info", "user/info"));
    Answer("{}");
    ASSERT_NE(krov::ContentsUIBase::currentView(), nullptr);
    EXPECT_EQ(krov::ContentsUIBase::currentView()->viewNo(), UIViewNo::kContentsMainView);

    // Two entries, so the empty stack at the end shows that Cancel cleared it.
    krov::BackButton::openViewList() = {UIViewNo::kContentsMainView, UIViewNo::kDeckView};
    pending.clear();
    LoadLobby();
    Answer(R"({"wealth": 5})");
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    FirstPopup()->CancelButtonClick();
    Step();
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
    EXPECT_TRUE(krov::BackButton::openViewList().empty());
}

}  // namespace
