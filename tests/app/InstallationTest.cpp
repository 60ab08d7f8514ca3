/*
 * Checks that krov::InstallServices fills the engine's links as the start needs them, and that the
 * shipped scenes work on top of those links. The fixture drops the loaded tables and installs into
 * its engine before a test body runs, so a test begins with the full set unless it restarts the
 * engine. The first tests walk engine::LinkRegistry and compare what each link needs with what is
 * installed. The scene tests register the scenes and copy shipped files into the test's data
 * folder, then load a scene by index, run a Step and look up the objects; registration and files
 * have to be in place before the load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ExitCodes.h"
#include "LinkCheck.h"
#include "Scenes.h"
#include "Services.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battleui/RunningBattle.h"
#include "battleui/UserHand.h"
#include "devtools/ProtoTypeInGameUI.h"
#include "devtools/TestBattleFieldRoot.h"
#include "devtools/TestInGameUI.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Link.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "events/arena/ArenaPassPage.h"
#include "events/banners/EventBanners.h"
#include "framework/ContentsUIBase.h"
#include "framework/PopupBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/SceneChanger.h"
#include "framework/TableText.h"
#include "framework/enums/UnitSummonType.h"
#include "home/ContentsMainView.h"
#include "home/ContentsUIRoot.h"
#include "home/LobbyNoticePopup.h"
#include "kingdom/cards/KingdomCardDetailView.h"
#include "kingdom/cards/KingdomCardInfoPopup.h"
#include "kingdom/cards/KingdomCardListView.h"
#include "kingdom/cards/KingdomCardSpecialInfoPopup.h"
#include "kingdom/marks/KingdomMarkSettingPopup.h"
#include "kingdom/views/ApproveKingdomPopup.h"
#include "kingdom/views/KingdomBattleDailyRewardPopup.h"
#include "kingdom/views/KingdomBattleRewardViews.h"
#include "kingdom/views/KingdomCreateView.h"
#include "kingdom/views/KingdomDetailInfoListView.h"
#include "kingdom/views/KingdomInfoListView.h"
#include "kingdom/views/KingdomMainView.h"
#include "kingdom/views/KingdomRankingInfoListPopup.h"
#include "kingdom/views/KingdomSearchListView.h"
#include "kingdom/views/KingdomSettingView.h"
#include "kingdom/views/KingdomView.h"
#include "lobby/login/StartUpView.h"
#include "lobby/options/SelectListPopups.h"
#include "lobby/topbar/FixedUI.h"
#include "story/help/GameTips.h"
#include "story/tutorial/TutorialLinks.h"
#include "support/RecordingBattleLink.h"
#include "widgets/MultiPurpose.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/BattleResponses.h"
#include <nlohmann/json.hpp>
#include "framework/PlatformGameHooks.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/TopNotification.h"
#include "net/socket/MessageServerManager.h"
#include "shop/GetCardAnimationDirecting.h"
#include "shop/GrantNoticePopups.h"
#include "shop/ProductDirecting.h"
#include "state/LobbyClock.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopItemPackData.h"
#include "support/EngineFixture.h"
#include "support/ShippedData.h"
#include "support/SourcePaths.h"
#include "tables/battle/CardTables.h"
#include "tables/indexes/DropTablesAndIndexes.h"
#include "widgets/MultiPurpose.h"
#include "wire/http/ServerTimeManager.h"

namespace {

// The links as the shipped executable installs them at start.
class InstallationTest : public testsupport::EngineFixture {
protected:
    // Each test reads the sheets of its own data folder.
    InstallationTest() {
        // Dropping comes before installing, so nothing the installation touches can meet tables
        // left loaded by an earlier test in the same process.
        testsupport::DropTablesAndIndexes();
        krov::InstallServices(engine());
    }
    // A derived destructor runs before its base's, so the tables go while the EngineFixture part,
    // with its engine and data folder, still exists.
    ~InstallationTest() override { testsupport::DropTablesAndIndexes(); }

    // The shipped files of these folders, as the client reads them.
    void UseShippedFolders(std::vector<std::string> folders) {
        // Tests that need a few folders name them here; the ones that call CopyShippedData with
        // the data folder alone name none.
        for (const std::string& folder : folders) testsupport::CopyShippedData(dataDir(), folder);
    }
};

// The registered links the shipped installation leaves empty, each optional.
const std::set<std::string_view> kLeftEmpty = {
    "BattleLink",          // the battle connection answers unless a test stands in for it
    "BattleReport",        // a headless run installs it while it prints a battle's lines
    "GameCenterService",   // headless, the stand-in in which nobody is signed in answers
    "GamesSignInService",  // likewise
    "SingleBattleFieldRoot::SceneFieldsHook",  // a headless battle run installs it while it sets its opponent
};

// Asks twice on purpose: the list of missing links prints their names when the test fails, while
// CheckLinksAtStart shows that the start itself agrees through its exit code.
TEST_F(InstallationTest, TheStartFillsEveryRequiredLink) {
    EXPECT_EQ(krov::MissingRequiredLinks(), std::vector<std::string>{});
    engine::LogCapture log;
    EXPECT_EQ(krov::CheckLinksAtStart(), krov::kExitDone);
    // The capture is opened after the fixture has installed the links, so this asks for silence
    // from the check alone, not from the installation.
    EXPECT_TRUE(log.Lines().empty());
}

// Sorts the registry into two groups with nothing between: a newly registered link fails here
// until it is either installed or added to kLeftEmpty.
TEST_F(InstallationTest, EveryRegisteredLinkIsInstalledButTheListedOptionalOnes) {
    for (const engine::RegisteredLink& link : engine::LinkRegistry::All()) {
        SCOPED_TRACE(std::string(link.name));
        if (kLeftEmpty.count(link.name)) {
            // A link may stay empty only if it is optional. Were a listed one made required, the
            // start check would stop the program, so the list and the registry have to change
            // together.
            EXPECT_EQ(link.need, engine::LinkNeed::kOptional);
            EXPECT_FALSE(link.installed());
        } else {
            EXPECT_TRUE(link.installed());
        }
    }
    // The loop above sees registered links only, so a name in kLeftEmpty that is misspelt or has
    // left the registry would pass it unnoticed. This walks the list the other way round.
    for (std::string_view name : kLeftEmpty) EXPECT_NE(engine::LinkRegistry::Find(name), nullptr) << name;
}

// Links are looked up by name through LinkRegistry::Find, so two entries sharing a name could not
// be told apart.
TEST_F(InstallationTest, EveryLinkIsRegisteredOnceByName) {
    std::set<std::string_view> names;
    for (const engine::RegisteredLink& link : engine::LinkRegistry::All()) {
        EXPECT_FALSE(link.name.empty());
        // insert reports false in second when the name is already in the set, so the second of two
        // equal names is the one that fails and gets printed.
        EXPECT_TRUE(names.insert(link.name).second) << link.name;
    }
}

// Names these links one by one because the general tests cannot notice a change of need: a link
// turned from required to optional would still be installed and still pass them.
TEST_F(InstallationTest, TheComputerOpponentAndTheBattleManagersAreRequired) {
    for (std::string_view name : {"BattleAIPlayer::NormalMaker", "BattleAIPlayer::ReactionMaker",
                                  "BattleController::SingleManagerMaker", "BattleController::MultiManagerMaker",
                                  "BattleController::ReplayManagerMaker", "BattleController::WorldRaidManagerMaker",
                                  "BattleController::WaveBattleManagerMaker", "BattleStorySpeech::Maker"}) {
        const engine::RegisteredLink* link = engine::LinkRegistry::Find(name);
        // Stops here for an unknown name, as the next line reads through the pointer.
        ASSERT_NE(link, nullptr) << name;
        EXPECT_EQ(link->need, engine::LinkNeed::kRequired) << name;
    }
}

// Takes the required links in turn and removes exactly one at a time, which shows that the start
// check notices each of them and not just the first it comes to.
TEST_F(InstallationTest, AnEmptiedRequiredLinkStopsTheStartNamingIt) {
    std::set<std::string_view> emptied;
    for (const engine::RegisteredLink& link : engine::LinkRegistry::All()) {
        if (link.need != engine::LinkNeed::kRequired) continue;
        SCOPED_TRACE(std::string(link.name));
        // Remembers which links had their turn; the check after the loop needs it.
        emptied.insert(link.name);
        // Restarting and installing again brings back the full set. Otherwise the links emptied in
        // earlier rounds could still be missing, and the count of one message below would not
        // hold. The loop's reference to the registry entry is used across the restart, so the
        // entries have to outlive the engine.
        RestartEngine();
        krov::InstallServices(engine());
        // Here empty is an order that clears the link, not a question about it; the question is
        // installed().
        link.empty();
        engine::LogCapture log;
        EXPECT_EQ(krov::CheckLinksAtStart(), krov::kExitRunFailed);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Required link missing: " + std::string(link.name)));
        // With a single link gone there must be a single message. Two would mean that the check
        // also blames a link that is filled, or reports the same one twice.
        EXPECT_EQ(log.Count("Required link missing: "), 1);
    }
    // Guards the loop itself: optional links are skipped with continue, so if this one lost its
    // required mark the loop would pass without ever trying it.
    EXPECT_TRUE(emptied.count("BattleAIPlayer::NormalMaker")) << "a battle against the computer needs its opponent";
}

// The fixture's constructor has already filled the links, so what is tested is that a restart
// clears them and nothing is carried over from the engine before.
TEST_F(InstallationTest, ANewEngineStartsWithEveryLinkEmpty) {
    RestartEngine();
    // Covers optional links too, which the start check on its own would not complain about.
    for (const engine::RegisteredLink& link : engine::LinkRegistry::All())
        EXPECT_FALSE(link.installed()) << link.name;
    EXPECT_EQ(krov::CheckLinksAtStart(), krov::kExitRunFailed);
}

// Asks only whether these three are filled, not whether they are required; the failure then names
// the link that broke the connection.
TEST_F(InstallationTest, TheBattleFieldReachesTheBattleInterfaceAndTheTutorial) {
    for (std::string_view name : {"BattleFieldInterface", "BattleAllyAlert", "BattleTutorialDriver"}) {
        const engine::RegisteredLink* link = engine::LinkRegistry::Find(name);
        ASSERT_NE(link, nullptr) << name;
        EXPECT_TRUE(link->installed()) << name;
    }
}

// The same time and user number are read through krov::PlatformGame and through the state they
// come from, so a second copy kept on either side would show up as a difference.
TEST_F(InstallationTest, TheLobbyClockAndTheSignedInUserHaveOneOwner) {
    constexpr int64_t kServerMs = 1'800'000'000'000;
    // The server's time goes in as text in Unix milliseconds. Nothing below makes sense if it is
    // refused, hence the ASSERT.
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kServerMs)));
    krov::StorageUser::instance().SetUserNo(4242);
    // Compares two separate readings without any tolerance, so it relies on the clock giving the
    // same ticks for both calls.
    EXPECT_EQ(krov::PlatformGame::LobbyServerTime(), krov::LobbyServerTime());
    // Dividing both sides by the ticks in a millisecond drops anything finer, because the server's
    // time was given in whole milliseconds.
    EXPECT_EQ(krov::LobbyServerTime().ticks / krov::DateTime::kTicksPerMillisecond,
              krov::DateTime::FromUnixMilliseconds(kServerMs).ticks / krov::DateTime::kTicksPerMillisecond);
    EXPECT_EQ(krov::PlatformGame::UserNo(), 4242u);
}

// A server notice that comes before any lobby screen exists makes the banner queue, which keeps it
// across the scene change to show it in the lobby.
TEST_F(InstallationTest, AServerNoticeBeforeTheLobbyIsKeptByTheBannerQueueItMakes) {
    krov::MessageServerManager_Clone::ScheduledBanner::Call(7, 0, 60'000, 1, "Notice", R"({"message":"m","args":[]})");
    krov::MessageServerManager_Clone::Banner::Call("Kingdom", "You lead the kingdom now");
    // The test never creates the queue itself, so an instance found here was made by the two calls
    // above.
    krov::TopNotification* banners = krov::TopNotification::instance();
    ASSERT_NE(banners, nullptr);
    ASSERT_EQ(banners->messageList().size(), 2u);
    // The entries keep the order of arrival: the 7 passed to the first call comes back as the
    // sequence of entry 0, and the title passed to the second call belongs to entry 1.
    EXPECT_EQ(banners->messageList()[0].sequence(), 7u);
    EXPECT_EQ(banners->messageList()[1].titleText(), "Kingdom");
}

// Copies just the listed files instead of the whole data folder, so a prefab that the lobby newly
// needs has to be added to this list before its view or popup can be found.
TEST_F(InstallationTest, TheShippedLobbySceneHoldsItsRootTheHomeViewAndTheTopBar) {
    krov::RegisterScenes(engine());
    std::vector<std::string> files{"scenes/Lobby.json", "UIPrefab/KingdomView.json", "UIPrefab/KingdomMainView.json",
                                   "UIPrefab/KingdomInfoListView.json", "UIPrefab/KingdomCreateView.json",
                                   "UIPrefab/KingdomSearchListView.json", "UIPrefab/KingdomSettingView.json",
                                   "ListItem/KingdomMarkItem.json", "UIPrefab/ApproveKingdomPopup.json",
                                   "UIPrefab/KingdomMarkSettingPopup.json", "UIPrefab/KingdomItemBuyPopup.json",
                                   "UIPrefab/KingdomMessagePopup.json", "UIPrefab/LocationSelectPopup.json",
                                   "UIPrefab/KingdomBattleDailyRewardPopup.json", "UIPrefab/KingdomBattleKingdomRewardPopup.json",
                                   "UIPrefab/KingdomBattleKingdomRewardView.json", "UIPrefab/KingdomBattlePersonalRewardView.json",
                                   "UIPrefab/KingdomRankingInfoListPopup.json", "UIPrefab/KingdomDetailInfoListView.json",
                                   "UIPrefab/KingdomCardListView.json", "UIPrefab/KingdomCardDetailView.json",
                                   "UIPrefab/KingdomCardSpecialInfoPopup.json", "UIPrefab/KingdomCardInfoPopup.json",
                                   "UIPrefab/KingdomCardInfoPopupWithoutButton.json",
                                   "Directing/FixedUIGainWealthUIDirectingObject.json",
                                   "Directing/GainWealthUIDeltaValueDirectingObject.json",
                                   "Directing/TileGainWealthUIDirectingObject.json", "UIPrefab/BattleMenuPage.json",
                                   "UIPrefab/ArenaPassPage.json", "UIPrefab/GameTipPopup.json"};
    // Adds the table files by folder and name, so they land under the same relative path. The
    // iterator does not go into subfolders; a directory in there would be listed as a file and
    // fail the check for content.
    for (const char* folder : {"tabledata", "tabledatalocalize"})
        for (const auto& entry : std::filesystem::directory_iterator(std::string(KROV_SOURCE_DATA_DIR) + "/" + folder))
            files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    for (const std::string& file : files) {
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/" + file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // A file that cannot be opened leaves the text empty, just as an empty one does, so this
        // one check catches both and names the path.
        ASSERT_FALSE(bytes.str().empty()) << file;
        dataDir().Write(file, bytes.str());
    }
    engine().LoadScene(2);
    Step();
    ASSERT_NE(engine().FindObject("UI Root")->GetComponent<krov::ContentsUIRoot>(), nullptr);
    // dynamic_cast gives null for a missing view as well as for one of another class, so each of
    // these lines checks that the number is taken and that the right type took it.
    EXPECT_NE(dynamic_cast<krov::ContentsMainView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kContentsMainView)), nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomView)), nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomMainView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomMainView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomInfoListView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomInfoView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomCreateView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomCreateView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomSearchListView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomSearchView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomSettingView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomSettingView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomCardListView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomCardListView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomCardDetailView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomCardDetailView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::UIMultiPurposePopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomItemBuyPopup)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomCardSpecialInfoPopup*>(
                  krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomCardSpecialInfoPopup)),
              nullptr);
    // Two popup numbers share one class here, so both are asked for; finding the one says nothing
    // about the other.
    for (auto no : {krov::UIPopupNo::kKingdomCardInfoPopup, krov::UIPopupNo::kKingdomCardInfoPopupWithoutButton})
        EXPECT_NE(dynamic_cast<krov::KingdomCardInfoPopup*>(krov::PopupBase::GetPopup(no)), nullptr);
    EXPECT_NE(dynamic_cast<krov::LobbyNoticePopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kLobbyNoticePopup)), nullptr);
    EXPECT_NE(dynamic_cast<krov::ApproveKingdomPopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kApproveKingdomPopup)), nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomMarkSettingPopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomMarkSettingPopup)),
              nullptr);
    for (krov::UIPopupNo asking : {krov::UIPopupNo::kKingdomItemBuyPopup, krov::UIPopupNo::kKingdomMessagePopup})
        EXPECT_NE(dynamic_cast<krov::UIMultiPurposePopup*>(krov::PopupBase::GetPopup(asking)), nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomBattleKingdomRewardView*>(
                  krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomBattleKingdomRewardView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomBattlePersonalRewardView*>(
                  krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomBattlePersonalRewardView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomBattleKingdomRewardPopup*>(
                  krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomDetailInfoListView*>(krov::ContentsUIBase::GetView(krov::UIViewNo::kKingdomDetailInfoView)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomRankingInfoListPopup*>(
                  krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomRankingInfoListPopup)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::KingdomBattleDailyRewardPopup*>(
                  krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomBattleDailyRewardPopup)),
              nullptr);
    EXPECT_NE(dynamic_cast<krov::LocationSelectPopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kLocationSelectPopup)), nullptr);
    // Looked up by its path in the scene, so the digits in front of the names are part of the key,
    // and renaming or moving an object breaks the lookup.
    EXPECT_NE(engine().FindObject("UI Root/0_FixedUI")->GetComponent<krov::FixedUI>(), nullptr);
    EXPECT_NE(dynamic_cast<krov::GameTipPopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kGameTipPopup)), nullptr);
    const std::string home = "UI Root/3_ContentsView/99_ContentsMainView/";
    EXPECT_NE(engine().FindObject(home + "30_BattleMenuPage/20_OtherPageParent/2_ArenaPassPage")->GetComponent<krov::ArenaPassPage>(),
              nullptr);
    EXPECT_NE(engine().FindObject(home + "200_WrappedUI/202_Left/15_EventQuestBanner")
                  ->GetComponent<krov::EventQuestBannerScrollComponent>(),
              nullptr);
}

TEST_F(InstallationTest, ABattleStillRunningAtSignInIsResumedAndARefusalLeadsToTheLobby) {
    UseShippedFolders({"tabledata", "tabledatalocalize"});
    // Has to be installed before the reply is handed over, since the view joins the battle while
    // it handles it.
    const auto battle = testsupport::RecordingBattleLink::Install();
    std::ifstream in(std::string(KROV_TEST_SOURCE_DIR) + "/../state/fixtures/get_user.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json reply = nlohmann::json::parse(text.str());
    // merge_patch replaces or adds just the members named here and leaves the rest of the stored
    // user reply alone, so the view still gets a complete sign-in answer.
    reply.merge_patch(nlohmann::json::parse(
        R"({"isRestart":true,"port":9000,"hosts":[{"host":"a.example","addressFamily":1},{"host":"b.example","addressFamily":2}],
            "token":"resume-1","battleModeType":1,"battleRule":1})"));
    auto* view = engine::GameObject::Create("1_StartUpView")->AddComponent<krov::StartUpView>();
    view->ResponseMyInfo(krov::HTTPResponse(reply));

    // Both hosts of the reply are tried. They share its one port, which is why the second entry is
    // expected with b.example and 9000.
    ASSERT_EQ(battle->joined.size(), 2u);
    EXPECT_EQ(battle->joined[1].address, "b.example");
    EXPECT_EQ(battle->joined[1].port, 9000);
    EXPECT_EQ(battle->battleToken, "resume-1");
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::None) << "no lobby while the battle server answers";
    Protocol::Response refusal;
    refusal.Error = Protocol::ErrorCode::ROOM_NOT_EXIST;
    // Runs the answer handler by hand, which fixes the moment of the refusal: the next scene is
    // None before this line and Lobby after it.
    battle->serverAnswer(refusal);
    EXPECT_EQ(krov::SceneChanger::nextScene(), krov::SceneList::Lobby);
}

// Follows one granted card from the directing component to the popup that shows it, and back again
// through the callback for the end.
TEST_F(InstallationTest, TheShippedLobbyAnnouncesGrantsInItsNoticePopups) {
    krov::RegisterScenes(engine());
    testsupport::CopyShippedData(dataDir());
    engine().LoadScene(2);
    Step();
    EXPECT_NE(dynamic_cast<krov::ShopGetEmoticonPopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kShopGetEmoticonPopup)), nullptr);
    EXPECT_NE(dynamic_cast<krov::ShopGetNewItemPopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kShopGetNewItemPopup)), nullptr);
    auto* special = dynamic_cast<krov::ShopGetSpecialPopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kShopGetSpecialPopup));
    ASSERT_NE(special, nullptr);

    auto* directing = engine::GameObject::Create("Owner")->AddComponent<krov::ProductDirectingComponent>();
    // The 101 given here is the card's table number, and it is read back from the popup's card
    // directing below.
    const krov::ProductData card(0, krov::WealthType::Card, krov::DirectionType::NONE, 101, 1);
    bool ended = false;
    // The callback writes to a local by reference, so the popup has to be closed before the test
    // returns, which the last lines do.
    directing->StartDirecting(0, {card}, {}, {}, [&ended] { ended = true; });
    ASSERT_TRUE(special->isOpen());
    ASSERT_NE(special->cardDirecting(), nullptr);
    EXPECT_EQ(special->cardDirecting()->cardTableData()->no(), 101);
    special->ClosePopup();
    Step();
    EXPECT_TRUE(ended);
}

// Every shipped card reaches the acquisition directing of the shipped lobby:
// a unit card stands each of its units on the unit layer, a spell or a
// building shows its card face.
TEST_F(InstallationTest, EveryShippedCardShowsInTheShippedLobbysCardDirecting) {
    krov::RegisterScenes(engine());
    testsupport::CopyShippedData(dataDir());
    engine().LoadScene(2);
    Step();
    auto* special = dynamic_cast<krov::ShopGetSpecialPopup*>(krov::PopupBase::GetPopup(krov::UIPopupNo::kShopGetSpecialPopup));
    ASSERT_NE(special, nullptr);
    // Opened once before the loop; after that SetData alone swaps the card, so the test also shows
    // that one open popup can go from card to card without keeping units of the last.
    special->OpenSeparatePopup();
    const int unitLayer = engine().layers().NameToLayer("InGameUnit");
    engine::LogCapture log;
    // Counts the renderers that were checked. Without it the layer check would pass even if no
    // card had put up a single unit.
    int layered = 0;
    for (const auto& [no, card] : krov::TableCard::GetSheet()) {
        SCOPED_TRACE(no);
        special->SetData(no, "");
        ASSERT_NE(special->cardDirecting(), nullptr);
        const krov::GetCardAnimationDirecting& directing = *special->cardDirecting();
        // Follows the card's own data: one with an illustration resource is shown by the
        // illustration part, any other by the normal part, and the checks below apply to whichever
        // was chosen.
        const auto& part = krov::KROVUtil::HasStringValue(card->illustrationResourceName())
                               ? *directing.illustrationDirectingPart()
                               : *directing.normalDirectingPart();
        EXPECT_TRUE(part.root()->activeInHierarchy());
        const krov::UnitSummonType kind = card->unitSummonType();
        const bool isCardFace = kind == krov::UnitSummonType::Spell || kind == krov::UnitSummonType::Building;
        EXPECT_EQ(part.cardParent()->activeSelf(), isCardFace);
        // A unit card with three unit links must give three controllers, while a spell or a
        // building must give none. That also proves that the units of the previous card are gone.
        ASSERT_EQ(part.objControllerList().size(), isCardFace ? 0 : card->unitLinkList().size());
        // The true asks for inactive children as well, so a renderer that is hidden for now must
        // already be on the unit layer.
        for (const auto& view : part.objControllerList())
            for (auto* renderer : view->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
                EXPECT_EQ(renderer->gameObject().layer(), unitLayer);
                ++layered;
            }
    }
    EXPECT_GT(layered, 0);
    // The capture was opened before the loop, so this holds for the whole card sheet and not just
    // for the last card.
    EXPECT_FALSE(log.Contains("[DirectingPart]"));
    EXPECT_FALSE(log.Contains("[GetCardAnimationDirecting]"));
}

TEST_F(InstallationTest, TheTutorialFindsTheShippedBattleScenesTilesAndHand) {
    krov::RegisterScenes(engine());
    testsupport::CopyShippedData(dataDir());
    engine().LoadScene(6);
    Step();
    const auto* root = engine().FindObjectOfType<krov::BattleFieldRootBase>();
    ASSERT_TRUE(root);
    const krov::InGameTile* tile = root->GetTile(krov::LineType::Middle, 1);
    ASSERT_TRUE(tile);
    // Dereferenced without a check because the fixture's installation fills this link, as the
    // first tests establish.
    krov::TutorialBattleScene& links = *krov::TutorialBattleScene::Installed();
    // The last two numbers act as a range with both ends included: 1 to 1 finds the single tile at
    // position 1, while 90 to 99 lies off the line and finds nothing.
    const auto tiles = links.FindTiles(krov::LineType::Middle, static_cast<int>(tile->tileType()), 1, 1);
    ASSERT_EQ(tiles.size(), 1u);
    // Compares addresses, so it must be the very object of the scene and not merely a tile with
    // the same line and type.
    EXPECT_EQ(tiles.front(), &tile->gameObject());
    EXPECT_TRUE(links.FindTiles(krov::LineType::Middle, static_cast<int>(tile->tileType()), 90, 99).empty());
    ASSERT_TRUE(links.FindHandView());
    EXPECT_NE(links.FindHandView()->GetComponent<krov::NormalInGameUIUserHand>(), nullptr);
}

// The panels sit in the developers' test scene of their own; the player's single battle has none.
TEST_F(InstallationTest, TheTestBattleSceneOffersItsPanelsInEveryBuildAndNoOtherSceneDoes) {
    krov::RegisterScenes(engine());
    UseShippedFolders({"."});
    auto& config = krov::QVConfigHandler::instance().configData();
    // The developer mode is already on for the single battle, so the panels are missing there
    // because of the scene and not because the mode hides them.
    config.devMode = static_cast<int32_t>(krov::QVConfigHandler::DEV_MODE::MANUAL);
    engine().LoadScene(6);
    Step();
    // Inactive objects are searched too; a panel that was present but switched off would fail
    // here.
    EXPECT_EQ(engine().FindObjectOfType<krov::TestInGameUI>(true), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<krov::ProtoTypeInGameUI>(true), nullptr);
    for (auto mode : {krov::QVConfigHandler::DEV_MODE::MANUAL, krov::QVConfigHandler::DEV_MODE::LIVE_DEBUG}) {
        SCOPED_TRACE(static_cast<int>(mode));
        config.devMode = static_cast<int32_t>(mode);
        // Loads the scene afresh for each mode, so panels and battle are built under the mode just
        // set and not left over from the round before.
        engine().LoadScene(krov::kTestBattleSceneIndex);
        Step();
        EXPECT_NE(engine().FindObjectOfType<krov::TestBattleFieldRoot>(true), nullptr);
        auto* summons = engine().FindObjectOfType<krov::TestInGameUI>(true);
        auto* waves = engine().FindObjectOfType<krov::ProtoTypeInGameUI>(true);
        ASSERT_TRUE(summons && waves);
        EXPECT_TRUE(summons->gameObject().activeInHierarchy());
        EXPECT_TRUE(waves->gameObject().activeInHierarchy());
        krov::BattleManagerBase* battle = krov::RunningBattleManager();
        ASSERT_TRUE(battle);
        // Taken before the click because the battle may already have cards waiting; only the
        // difference counts.
        const size_t queued = battle->spawnList().size();
        // Runs the button's handlers directly, without a tap. No Step follows, so the wave has to
        // be queued within the click: a list of 0 becomes 2.
        waves->gameObject().Find("1_Run")->GetComponent<engine::UIButton>()->onClick.Execute();
        EXPECT_EQ(battle->spawnList().size(), queued + 2) << "the first wave, one card a side";
    }
    // The configuration belongs to a singleton, so the mode is put back for whatever runs next in
    // the same process.
    config.devMode = 0;
}

}  // namespace
