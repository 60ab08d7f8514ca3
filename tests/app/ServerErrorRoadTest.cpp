#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyRoadFixture.h"
#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "engine/web/WebRequest.h"
#include "framework/MessagePopup.h"
#include "framework/SceneChanger.h"
#include "net/http/LoopbackHandler.h"
#include "support/HttpTestServer.h"
#include "tables/core/LocalizingNations.h"
#include "tables/core/StringTableLoader.h"

namespace {

using testsupport::HttpTestServer;

// A refused request's code and the popup it shows: title, message,
// description (empty without one) and button.
struct Refusal {
    int code;
    std::vector<std::string> shown;
};

// The shipped lobby with its shop open, in English, and a game server that
// refuses every request with the error code the test gives.
class ServerErrorRoadTest : public testsupport::LobbyRoadFixture {
protected:
    ServerErrorRoadTest() {
        krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG);
        EnterLobby();
        Click("200_WrappedUI/450_Bottom/14_Shop");
        AnswerAll();
        engine::GameObject* holder = engine::GameObject::Create("game handler");
        engine().DontDestroyOnLoad(holder);
        handler = holder->AddComponent<testsupport::LoopbackHandler>();
        handler->url = server.Url("/");
    }

    // The popup that the refusal of one request opens.
    std::vector<std::string> Refuse(int code) {
        server.Route("/shop/buy", [code](const HttpTestServer::Request&) {
            return HttpTestServer::Response::Status(400, R"({"code":)" + std::to_string(code) + "}");
        });
        bool answered = false;
        handler->SendRequest(krov::HTTPRequest("shop/buy"), [&](const krov::HTTPResponse&, const auto&) { answered = true; });
        for (int frame = 0; frame < 500 && !krov::MessagePopup::currentMessagePopup(); ++frame) {
            engine().web().WaitForActivity(10);
            Step();
        }
        EXPECT_FALSE(answered) << "a refused request is not answered";
        krov::MessagePopup* popup = krov::MessagePopup::currentMessagePopup();
        if (!popup) return {"no popup"};
        const auto text = [&](const char* part) {
            engine::GameObject* label = popup->gameObject().Find(part);
            return label && label->activeInHierarchy() ? label->GetComponent<engine::UILabel>()->text() : std::string();
        };
        return {text("1_Title"), text("2_Message"), text("10_Description"), popup->okLabel()->text()};
    }
    // The refusal's popup as the case says, then its button pressed.
    void RefuseAndConfirm(const Refusal& refusal) {
        EXPECT_EQ(Refuse(refusal.code), refusal.shown);
        ASSERT_NE(krov::MessagePopup::currentMessagePopup(), nullptr);
        krov::MessagePopup::currentMessagePopup()->OkButtonClick();
    }
    bool ShopIsOpen() {
        engine::GameObject* shop = engine().FindObject("UI Root/3_ContentsView/51_ShopView");
        return shop && shop->activeInHierarchy();
    }

    HttpTestServer server;
    testsupport::LoopbackHandler* handler = nullptr;
};

// A refusal the server words itself shows its text under the error title
// with OK, and OK leaves the player where they were: in the lobby's shop,
// not back at the login as for a reply the client cannot read.
TEST_F(ServerErrorRoadTest, ARefusalShowsTheServersTextAndOkLeavesThePlayerWhereTheyWere) {
    const Refusal cases[] = {
        {4104, {"Error", "You do not have enough copies of this card.", "", "OK"}},
        {4408, {"Error", "Not enough star points to open this pack.", "", "OK"}},
        {4814, {"Error", "You have bought this item as often as you can.", "", "OK"}},
        {7014, {"Error", "The battle rules have changed. They will be loaded again.", "", "OK"}},
        {4802, {"Error", "The card data does not match the server's. Refresh the shop to see its cards.", "", "Refresh"}},
    };
    ASSERT_TRUE(ShopIsOpen());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        RefuseAndConfirm(c);
        AnswerAll();
        EXPECT_EQ(krov::MessagePopup::currentMessagePopup(), nullptr);
        EXPECT_NE(krov::SceneChanger::nextScene(), krov::SceneList::Login);
        EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::Lobby));
        EXPECT_TRUE(ShopIsOpen());
    }
}

// The refusals that need a new sign-in show the server's text with their
// own title, description and button, and the button leads to the login.
TEST_F(ServerErrorRoadTest, ARefusalThatNeedsANewSignInShowsItsTextAndLeadsToTheLogin) {
    const Refusal cases[] = {
        {1012, {"Notice", "The nickname holds a word that is not allowed.", "Choose a nickname after signing in again.", "OK"}},
        {4815, {"Error", "The shop has been refreshed. Please sign in again.", "", "Refresh"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        RefuseAndConfirm(c);
        EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
        StepUntilScene(krov::SceneList::Login);
        EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::Login));
    }
}

}  // namespace
