/*
 * Drives the start-up view through its bundle check, the user reply and the choice of the next
 * scene, against a stubbed HTTP server and a recording battle link. Several tests leave the bundle
 * request hanging and hand a reply straight to ResponseMyInfo, so that the view's own start-up
 * does not move on beneath them. Results are read from the story's list of calls, the hosts the
 * battle link was asked to join, the popups and SceneChanger::nextScene(). User, shop, battle and
 * table data live in singletons shared with the view, so a test must prepare them before the step
 * that reads them.
 */
#include <gmock/gmock.h>
#include "support/SourcePaths.h"
#include "support/UpperStub.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "LoginFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Controls.h"
#include "framework/AssetBundleLoader.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/LocalPushManager.h"
#include "platform/Device.h"
#include "platform/LocalNotificationService.h"
#include "rules/LocalAlarms.h"
#include "framework/ProgressingComponent.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/UpperServices.h"
#include "lobby/login/StartUpView.h"
#include "lobby/options/GameOptionController.h"
#include "net/socket/MatchmakingManager.h"
#include "state/StorageBattle.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "support/RecordingBattleLink.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableSingleton.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/BattleResponses.h"

namespace {

using krov::HTTPResponse;
using krov::StartUpView;
using logintest::HttpTestServer;
using logintest::Json;

// Members are built in declaration order before the constructor body runs: the story first, then
// the reference into it, then the battle link. The body can therefore install a finished story,
// and the link is in place before a test loads a scene.
class StartUpViewTest : public logintest::LoginFixture {
protected:
    StartUpViewTest() {
        // The user reply reads cards, units and their texts: the shipped sheets.
        UseShippedSheets();
        // These two values come back in the body of the get_user request, where a test compares
        // them with 42 and "k-42".
        krov::StorageUser::instance().SetUserNo(42);
        krov::StorageUser::instance().SetKey("k-42");
        krov::SignInStory::Install(story);
    }
    // The start-up view loaded over an in-game config of that row 1, its bundle check left waiting.
    StartUpView* StartWithInGameConfig(const std::string& row) {
        // The handler sets hang, so the view waits at its first request while the test calls its
        // methods directly.
        server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
        // The row must give its five values in the order of this header, separated by tabs.
        // "1\t1\t1200\t1\t1" thus sets isViewingPrologueAfterAB, the last column, to 1. The sheet
        // has to be written before the tables are cleared and the scene is loaded.
        dataDir().Write("tabledata/904_InGameConfig.txt",
                        "no\tisRoundingValue\tsystemSummonLatency\tuseColdGameRequestInDestroyUnitResponse\tisViewingPrologueAfterAB\n" +
                            row + "\n");
        krov::TableSingletonManager::ClearAllTableSingleton();  // read again, as rewritten
        return LoadStartUp();
    }
    // The story's side of the sign-in, as the calls it heard.
    struct RecordingStory : krov::SignInStory {
        // Every override appends one string to the same list, so an ElementsAre check covers the
        // order of the calls and also that no further call was made.
        void ClearStoryState() override { calls.push_back("clear story"); }
        // A tutorial that was never completed arrives as an empty optional and is noted as "-",
        // which keeps it apart from a completed step 0.
        void RestoreTutorial(std::optional<int> completed) override {
            calls.push_back("restore " + (completed ? std::to_string(*completed) : std::string("-")));
        }
        void SetSynopsisNextScene(krov::SceneList next) override { calls.push_back("synopsis then " + krov::EnumName(next)); }
        void SetNormalTutorialStep(int tableNo) override { calls.push_back("tutorial step " + std::to_string(tableNo)); }
        std::vector<std::string> calls;
    };
    // A full "get_user" reply with the members of the test on top.
    static HTTPResponse UserReply(const std::string& extra) {
        // A fixture file that cannot be opened leaves the text empty, and the parse below then
        // throws instead of yielding an empty reply.
        std::ifstream in(std::string(KROV_TEST_SOURCE_DIR) + "/../state/fixtures/get_user.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json reply = nlohmann::json::parse(text.str());
        // A merge patch replaces the members it names and keeps the rest, but a null removes the
        // member. {"enablePush":null} therefore gives a reply without enablePush, not one holding
        // null.
        reply.merge_patch(nlohmann::json::parse(extra));
        return HTTPResponse(reply);
    }
    // One step after the load brings the scene's objects up so that Find can reach the view. The
    // pointer belongs to that load; a test that loads again takes the new one.
    StartUpView* LoadStartUp() {
        engine().LoadScene(5);
        Step();
        return Find("1_StartUpView")->GetComponent<StartUpView>();
    }

    // Must stay above calls, which is bound to the vector inside this object. The installed story
    // and the test share ownership of it.
    std::shared_ptr<RecordingStory> story = std::make_shared<RecordingStory>();
    std::vector<std::string>& calls = story->calls;
    const std::shared_ptr<testsupport::RecordingBattleLink> battle = testsupport::RecordingBattleLink::Install();
};

// An empty address, or one the client cannot read, is no address.
TEST_F(StartUpViewTest, WithoutABundleAddressTheApplicationEndsThroughAPopup) {
    for (const char* reply : {R"({"url":""})", R"({"url":{"host":"bundles"}})"}) {
        SCOPED_TRACE(reply);
        // Capturing the bare pointer is enough, as both replies are string literals and outlive
        // the handler.
        server.Route("/login/version/bundle", [reply](const HttpTestServer::Request&) { return Json(reply); });
        LoadStartUp();
        RunUntil([] { return krov::GlobalMessagePopup::IsMessagePopupOpen(); });
        // Fatal on failure, because the next line indexes the first recorded body.
        ASSERT_GE(Count("/login/version/bundle"), 1);
        EXPECT_TRUE(Bodies("/login/version/bundle")[0].contains("osType"));
        EXPECT_THAT(logintest::PopupTexts(), testing::AllOf(testing::HasSubstr("UI712"), testing::HasSubstr("UI260")));
        logintest::FirstPopup()->OkButtonClick();
        EXPECT_TRUE(engine().quitting());
    }
}

TEST_F(StartUpViewTest, TheConsentPanelShowsTheSizeAndOnlyOkLetsTheDownloadGoOn) {
    // Text 935 alone gets a placeholder for the size; any other number reads as "UI" plus itself,
    // the form the popup checks look for.
    testsupport::UpperStub::Get().uiString = [](int no) { return no == 935 ? std::string("Download {0} MB?") : "UI" + std::to_string(no); };
    StartUpView* view = LoadStartUp();
    // With this flag up the view has to ask first. The last part of the test lowers it to show the
    // other path.
    krov::AssetBundleLoader::instance()->SetAssetBundleDownloadSizePopupFlag(true);
    int allowed = 0;
    // 50 * 1024 * 1024 bytes divided by 1048576 is exactly 50, so the label shows no decimals. The
    // callback is held back until the OK button is clicked.
    view->OnNeedToDownload(50ull * 1024 * 1024, [&] { ++allowed; });
    EXPECT_TRUE(Active("1_StartUpView/2_DownloadAllow"));
    EXPECT_EQ(Find("1_StartUpView/2_DownloadAllow/1_SizeLabel")->GetComponent<engine::UILabel>()->text(), "Download 50 MB?");
    EXPECT_EQ(allowed, 0);
    view->DownloadAllowOkButtonClick();
    EXPECT_EQ(allowed, 1);
    EXPECT_FALSE(Active("1_StartUpView/2_DownloadAllow"));

    // Sizes are in bytes: 1536 * 1024 / 1048576 = 1.5, and 1179648 / 1048576 = 1.125, which is
    // shown as 1.13.
    const std::pair<uint64_t, const char*> sizes[] = {{1536 * 1024, "Download 1.5 MB?"},
                                                      {1179648, "Download 1.13 MB?"}};
    for (const auto& [bytes, text] : sizes) {
        // Asked again while the panel may still be open from the pass before; the label has to
        // follow the newest size.
        view->OnNeedToDownload(bytes, [] {});
        EXPECT_EQ(Find("1_StartUpView/2_DownloadAllow/1_SizeLabel")->GetComponent<engine::UILabel>()->text(), text)
            << "two decimals at most, 1.125 rounded up";
    }
    // Closes the panel left open by the loop, so that the last check can tell whether the next
    // request opens it. The callback pending here is an empty one, hence allowed stays at 1.
    view->DownloadAllowOkButtonClick();

    krov::AssetBundleLoader::instance()->SetAssetBundleDownloadSizePopupFlag(false);
    view->OnNeedToDownload(1536 * 1024, [&] { ++allowed; });
    EXPECT_EQ(allowed, 2) << "without the flag the download goes on at once";
    EXPECT_FALSE(Active("1_StartUpView/2_DownloadAllow"));
}

TEST_F(StartUpViewTest, SettingDatasClearsTheStoryStateReappliesTheLanguageAndAsksForTheUser) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    server.Route("/game/get_user", [](const HttpTestServer::Request&) { return Json("{}"); });
    StartUpView* view = LoadStartUp();
    engine().prefs().SetInt("LANGUAGE", 3);
    // The language is moved to ENG first, so the CHN seen afterwards can only come from
    // SettingDatas reading the stored 3.
    krov::StringTableLoader::instance().ChangeLocalizeNation(krov::LocalizingNations::ENG);
    view->SettingDatas();
    EXPECT_EQ(krov::StringTableLoader::instance().localizing(), krov::LocalizingNations::CHN) << "a stored CHN wins";
    EXPECT_THAT(calls, testing::ElementsAre("clear story"));
    // The request goes out while the engine runs, not within SettingDatas, so the test waits for
    // it before it reads the body.
    RunUntil([&] { return Count("/game/get_user") == 1; });
    const auto body = Bodies("/game/get_user")[0];
    EXPECT_EQ(body["key"], "k-42");
    EXPECT_EQ(body["userNo"], 42);
}

// The shop's news of the earlier sign-in is not shown again for the new one.
TEST_F(StartUpViewTest, SettingDatasLowersTheShopsFlags) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    // Left hanging as well, so no user reply can touch the shop while its flags are checked.
    server.Route("/game/get_user", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    StartUpView* view = LoadStartUp();
    krov::StorageShop& shop = krov::StorageShop::instance();
    shop.SetShopFlag(HTTPResponse::Parse(R"({"isCardListRefreshed":true,"isNewSpecialItemPackExposed":true,)"
                                         R"("isPromoted":true,"isItemExpired":true})"));
    // Without this the checks below would also pass if the flags had never been raised.
    ASSERT_TRUE(shop.isCardListRefresh() && shop.isNewSpecialItemPackExposed() && shop.isPromoted() && shop.isItemExpired());
    view->SettingDatas();
    EXPECT_FALSE(shop.isCardListRefresh());
    EXPECT_FALSE(shop.isNewSpecialItemPackExposed());
    EXPECT_FALSE(shop.isPromoted());
    EXPECT_FALSE(shop.isDemoted());
    EXPECT_FALSE(shop.isItemExpired());
}

TEST_F(StartUpViewTest, TheUserReplyRestoresTheTutorialConnectsAndGoesToTheLobbyOrTheSynopsis) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    StartUpView* view = LoadStartUp();
    // A completed step of 950 reaches the story as "restore 950". It being the sole entry also
    // shows that no synopsis was prepared.
    view->ResponseMyInfo(UserReply(R"({"completedTutorial":950,"currNoticeNo":7})"));
    EXPECT_THAT(calls, testing::ElementsAre("restore 950"));
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby) << "the shipped config shows no prologue";
}

// Each pause takes back the event-quest reminder; without a reward to collect
// it is not set again.
TEST_F(StartUpViewTest, APauseWithoutAnEventRewardToCollectDropsTheEventQuestReminder) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    // The platform is a process-wide setting, so it is put back at the end of the test, together
    // with the push switch.
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    StartUpView* view = LoadStartUp();
    view->ResponseMyInfo(UserReply(R"({"enablePush":true})"));
    // A reminder has to exist before the pause; otherwise finding none registered would prove
    // nothing.
    ASSERT_TRUE(krov::KROVUtil::AddLocalPushData(22, 0));
    auto& device = platform::LocalNotificationService::Current();
    // Drops the calls made during the set-up, so the count below covers the pause alone.
    device.ClearCalls();
    engine().SetPaused(true);
    EXPECT_EQ(device.CallCount("RegisterAlarm"), 0) << "the reminder was taken back before the hand-over";
    engine().SetPaused(false);
    // A setter in spite of its name: it switches the local pushes off again for the tests that
    // follow.
    krov::LocalPushManager::instance()->isLocalPushEnable(false);
    platform::Device::SetPlatform(platform::RuntimePlatform::LinuxPlayer);
}

TEST_F(StartUpViewTest, TheServersPushStateReachesTheOptions) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    StartUpView* view = LoadStartUp();
    // On first and then off, so the second pass has to undo the first and cannot pass on a default
    // value.
    for (bool enablePush : {true, false}) {
        view->ResponseMyInfo(UserReply(enablePush ? R"({"enablePush":true})" : R"({"enablePush":false})"));
        EXPECT_EQ(krov::GameOptionController::instance().isPushNotificationEnable(), enablePush);
    }
    // The reply always carries the state: one without it reads as off.
    view->ResponseMyInfo(UserReply(R"({"enablePush":true})"));
    // The null takes the member out of the fixture's reply. The reply before it switched push on,
    // so the off state must come from this one.
    view->ResponseMyInfo(UserReply(R"({"enablePush":null})"));
    EXPECT_FALSE(krov::GameOptionController::instance().isPushNotificationEnable());
}

TEST_F(StartUpViewTest, TheTutorialPanelStartsAtItsSectionAndGoesOn) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    LoadStartUp();
    Step();  // the root's start binds the panel
    // The shipped control sheet starts Section1 at step 20 and SkipBattleTutorial at step 10.
    const std::pair<const char*, const char*> cases[] = {{"1_Proceed", "tutorial step 20"}, {"2_Skip", "tutorial step 10"}};
    for (auto [button, call] : cases) {
        // The list grows over the passes; without the clearing the second button would find the
        // first button's step in it too.
        calls.clear();
        // Shown anew for each button, because a click on either one closes the panel.
        Find("1_StartUpView/100_TutorialSkip")->SetActive(true);
        Find(std::string("1_StartUpView/100_TutorialSkip/") + button)->GetComponent<engine::UIButton>()->OnPointerClick();
        EXPECT_THAT(calls, testing::ElementsAre(call));
        EXPECT_FALSE(Active("1_StartUpView/100_TutorialSkip"));
        EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
    }
}

TEST_F(StartUpViewTest, TheShippedSceneShowsTheDownloadProgress) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    LoadStartUp();
    Step();
    auto* progress = Find("1_StartUpView/10_DownloadProgress")->GetComponent<krov::ProgressingComponent>();
    // The pointer checks are fatal where the lines after them dereference the pointer.
    ASSERT_NE(progress, nullptr);
    ASSERT_NE(progress->progressSlider(), nullptr);
    EXPECT_NE(progress->descLabel(), nullptr);
    // The count of loading tiles wired up in the shipped scene; a tile added to or taken from the
    // scene changes it.
    EXPECT_EQ(progress->loadingTileList().size(), 11u);
    progress->SetGageSliderValue(0.5f);
    EXPECT_FLOAT_EQ(progress->progressSlider()->value(), 0.5f);
}

TEST_F(StartUpViewTest, TheSynopsisComesFirstUntilItWasSeen) {
    // The last column is 1, so the prologue is to be shown; with the shipped sheet the same kind
    // of reply leads straight to the lobby.
    StartUpView* view = StartWithInGameConfig("1\t1\t1200\t1\t1");
    // The null removes completedTutorial, so the story is given an empty optional and records
    // "restore -". The lobby is passed on as the scene that follows the synopsis.
    view->ResponseMyInfo(UserReply(R"({"completedTutorial":null})"));
    EXPECT_THAT(calls, testing::ElementsAre("restore -", "synopsis then Lobby"));
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Synopsis);

    // The mark is kept per user, under a key such as "42_SYNOPSIS_INTRO". The number is read from
    // the storage so that the key matches the user it holds after the reply.
    krov::QVPlayerPrefs::SetBool(std::to_string(krov::StorageUser::instance().userNo()) + "_SYNOPSIS_INTRO", true);
    view = LoadStartUp();
    view->CheckSynopsisAndChangeScene(krov::SceneList::Lobby);
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby) << "seen once, never again";
}

// An in-game config sheet that does not load is the caller's failure, not a
// silent "no synopsis": the scene is left as it was.
TEST_F(StartUpViewTest, AnUnreadableInGameConfigFailsTheSynopsisCheck) {
    // "yes" in the last column is a value the sheet's reader does not accept, so the failure comes
    // up when the synopsis check asks for the config.
    StartUpView* view = StartWithInGameConfig("1\t1\t1200\t1\tyes");
    // Taken before the call, so the check compares with whatever scene was set and does not rely
    // on a fixed one.
    const krov::SceneList before = krov::SceneChanger::nextScene();
    EXPECT_THROW(view->CheckSynopsisAndChangeScene(krov::SceneList::Lobby), std::runtime_error);
    EXPECT_EQ(krov::SceneChanger::nextScene(), before);
}

TEST_F(StartUpViewTest, ARunningBattleIsResumedInsteadOfLeavingTheScene) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    StartUpView* view = LoadStartUp();
    // The null between the two hosts is skipped, so three entries give two joins. The one port,
    // 9000, goes to each host, while the address family stays the host's own. The room number is
    // 2^64 - 1, the largest that an unsigned 64-bit field can hold and too large for a signed one.
    view->ResponseMyInfo(UserReply(
        R"({"isRestart":true,"port":9000,"hosts":[{"host":"a.example","addressFamily":2},null,{"host":"b.example","addressFamily":23}],
            "roomNo":18446744073709551615,"token":"t","battleModeType":3,"battleRule":2})"));
    ASSERT_EQ(battle->joined.size(), 2u);
    EXPECT_EQ(battle->joined[0].address, "a.example");
    EXPECT_EQ(battle->joined[1].port, 9000);
    EXPECT_EQ(battle->joined[1].addressFamily, 23);
    EXPECT_EQ(battle->battleToken, "t");
    EXPECT_EQ(krov::StorageBattle::instance().battleRuleTableNo(), 2);
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::None) << "the scene waits for the battle server";

    // Plays the battle server's answer by hand. A refused resume must release the waiting scene to
    // the lobby, and the handler for the answer must be gone afterwards.
    Protocol::Response refusal;
    refusal.Error = Protocol::ErrorCode::CLOSE_BY_ANORMAL_ACTIVITY;
    battle->serverAnswer(refusal);
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
    EXPECT_EQ(krov::MatchmakingManager::instance()->pvpResponseActionCount(), 0u) << "the resume is not kept";
}

TEST_F(StartUpViewTest, OnlyTheBattleServersRefusalsOfAResumeLeadToTheLobby) {
    using Protocol::ErrorCode;
    using Protocol::GameStatus;
    // One answer of the battle server and whether it counts as a refusal.
    struct Case {
        ErrorCode error;
        GameStatus status;  // NONE_GS: the answer carries no matching record
        bool refused;
    };
    // An error of the matching or the room refuses by itself. Without an error the matching status
    // decides: WAIT and CANCEL refuse, RECONN and SUCCEED do not. An answer with neither, or a
    // network timeout, is no refusal.
    for (const Case& c : std::vector<Case>{{ErrorCode::MATCHING_FAILED, GameStatus::NONE_GS, true},
                                           {ErrorCode::ROOM_NOT_EXIST, GameStatus::NONE_GS, true},
                                           {ErrorCode::CANT_ENTER_THIS_ROOM, GameStatus::NONE_GS, true},
                                           {ErrorCode::CLOSE_BY_ANORMAL_ACTIVITY, GameStatus::NONE_GS, true},
                                           {ErrorCode::NONE_E, GameStatus::WAIT, true},
                                           {ErrorCode::NONE_E, GameStatus::CANCEL, true},
                                           {ErrorCode::NONE_E, GameStatus::RECONN, false},
                                           {ErrorCode::NONE_E, GameStatus::SUCCEED, false},
                                           {ErrorCode::NONE_E, GameStatus::NONE_GS, false},
                                           {ErrorCode::NETWORK_TIMEOUT, GameStatus::NONE_GS, false}}) {
        Protocol::Response answer;
        answer.Error = c.error;
        // The matching record is optional, so for NONE_GS it stays absent; this covers reading an
        // answer that has none.
        if (c.status != GameStatus::NONE_GS) {
            answer.Matching.emplace();
            answer.Matching->Status = c.status;
        }
        EXPECT_EQ(StartUpView::IsResumeRefused(answer), c.refused) << krov::EnumName(c.error) << " " << krov::EnumName(c.status);
    }
}

TEST_F(StartUpViewTest, AnUnreadableUserReplyIsLoggedAndAppliesNothing) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    StartUpView* view = LoadStartUp();
    // Parsed as they stand, not laid over the fixture: the first lacks the other members of a full
    // reply, the second has an object as its server time.
    for (const char* reply : {R"({"completedTutorial":3})", R"({"serverTime":{"at":1}})"}) {
        SCOPED_TRACE(reply);
        // Otherwise the error logged for the first reply would satisfy the check for the second.
        log.Clear();
        view->ResponseMyInfo(HTTPResponse::Parse(reply));
        // The first reply does hold a completed tutorial, yet nothing is restored: a reply is
        // applied as a whole or not at all.
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::None);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StartUpView] ResponseMyInfo, the reply is not applied"));
    }
}

// Left waiting, the start-up would have no way on: the player is told the reply is unreadable and goes back to
// the login, once the popup is read. A connection reward's time that no 64-bit count holds is one such reply.
TEST_F(StartUpViewTest, AnUnreadableUserReplyTellsThePlayerAndLeadsBackToTheLogin) {
    server.Route("/login/version/bundle", [](const HttpTestServer::Request&) { HttpTestServer::Response r; r.hang = true; return r; });
    StartUpView* view = LoadStartUp();
    bool first = true;
    // Each member spoils an otherwise full reply: a text as level, a negative user number, an
    // object as cards, and a reward time of 10^20, beyond the 2^64 - 1 (about 1.8 * 10^19) of an
    // unsigned 64-bit count.
    for (const char* member : {R"({"level":"not a number"})", R"({"userNo":-1})", R"({"cards":{}})",
                               R"({"loginReward":{"tableNo":1,"rewardTime":100000000000000000000}})"}) {
        SCOPED_TRACE(member);
        view->ResponseMyInfo(UserReply(member));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StartUpView] ResponseMyInfo, the reply is not applied"));
        ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
        EXPECT_THAT(logintest::PopupTexts(),
                    testing::AllOf(testing::HasSubstr("UI405"), testing::HasSubstr("UI470"), testing::HasSubstr("UI311")));
        // True in the first pass alone. From then on the next scene is already Login from the
        // click before, so None could not be expected again.
        if (std::exchange(first, false)) {
            EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::None) << "until the player reads it";
        }
        logintest::FirstPopup()->OkButtonClick();
        EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Login);
    }
}

TEST_F(StartUpViewTest, OnlyARestartFlagMakesAResumeAndMissingFieldsReadAsZero) {
    // Neither a missing flag nor a false one gives data, even when other resume fields such as the
    // port are present.
    EXPECT_FALSE(StartUpView::PVPReconnectData::ConvertToData(HTTPResponse::Parse("{}")));
    EXPECT_FALSE(StartUpView::PVPReconnectData::ConvertToData(HTTPResponse::Parse(R"({"isRestart":false,"port":1})")));
    auto data = StartUpView::PVPReconnectData::ConvertToData(HTTPResponse::Parse(R"({"isRestart":true})"));
    // Fatal on failure, since the lines below dereference the optional.
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isRestart);
    EXPECT_TRUE(data->pvpHostInfoDataList.empty());
    EXPECT_EQ(data->roomIndex, 0u);
    EXPECT_EQ(data->battleToken, "");
    EXPECT_EQ(static_cast<int>(data->battleModeType), 0);
}

}  // namespace
