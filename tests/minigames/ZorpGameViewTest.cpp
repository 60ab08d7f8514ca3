/*
 * Drives the whole mini-game view the way a player does: opening it, choosing a game, paying,
 * playing, continuing and reading the result. A fake game server keeps the reply handler of each
 * request, so a test decides when an answer arrives and can close or destroy the view in between.
 * Most plays follow one path: mark the tutorial seen, set the coins, open the view, press start,
 * answer the start request, take all lives, and answer the end request. Setting _testOnServer to
 * false leaves out both requests. Time passes only through Step and RunFor, so delays are checked
 * exactly.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/MessagePopup.h"
#include "framework/FrameworkComponents.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/ResourceLoader.h"
#include "framework/SetLayerComponent.h"
#include "framework/VideoAdsHelper.h"
#include "framework/enums/MiniGameEnums.h"
#include "framework/enums/WealthType.h"
#include "minigames/GlimmerfallPang.h"
#include "minigames/GlimmerfallPangTile.h"
#include "minigames/MiniGameFixture.h"
#include "minigames/ZorpGameContinuePopup.h"
#include "minigames/ZorpGameHelpPage.h"
#include "minigames/ZorpGameLifeChecker.h"
#include "minigames/ZorpGamePopup.h"
#include "tables/content/TableZorpGame.h"
#include "minigames/ZorpGameResultPopup.h"
#include "minigames/ZorpGameSelectPage.h"
#include "minigames/ZorpGameView.h"
#include "minigames/ZorpGameViewTopUI.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "platform/RewardedVideoService.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopItemPackData.h"
#include "support/SourcePaths.h"
#include "widgets/CommonWidgets.h"
#include "widgets/ListViewer.h"
#include "widgets/RankingWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::GameInfoNetManager;
using krov::HTTPResponse;
using krov::ZorpGamePageMenu;
using krov::ZorpGameType;
using krov::ZorpGameView;

// The shipped view, whose game list holds the puzzle, registered as view 101, and a game
// server that keeps each request until the test answers it.
class ZorpGameViewTest : public testsupport::MiniGameFixture {
protected:
    // The view's template and the widget components have to be in place before CreatePrefab builds
    // the view from them, and the request sender is installed before the view can send anything.
    ZorpGameViewTest() {
        CopyRepositoryFile("ZorpGame/ZorpGameView.json");
        krov::RegisterCommonWidgetComponents();
        SetUIStrings({{1324, "{0} coins"}, {1325, "{0}/{1} left"}, {971, "{0} of {1}"}, {974, "Leave?"}, {461, "Free"}});
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
            // The select page asks for the ranking on every opening.
            if (request.Type() == "ranking/zorp_game") ++rankingRequests_;
            else paths_.push_back(request.Type());
            // Both maps hold one entry per request type, so a second request of the same type
            // replaces the first. A test that needs both replies must answer the first one before
            // the second is sent.
            requests_[request.Type()] = request.ToJsonText();
            replies_[request.Type()] = std::move(onReply);
        });
        auto* views = engine::GameObject::Create("Views");
        auto* object = krov::ResourceLoader::CreatePrefab("ZorpGame/ZorpGameView", views, false);
        krov::ContentsUIBase::InitializeAllView(views);
        view_ = object->GetComponent<ZorpGameView>();
    }

    void Answer(const std::string& path, const std::string& body) {
        ASSERT_TRUE(replies_.count(path)) << path;
        // The handler is taken out and its entry erased before it runs. A reply may send another
        // request of the same type, and erasing afterwards would throw that new handler away.
        auto reply = std::move(replies_[path]);
        replies_.erase(path);
        reply(HTTPResponse::Parse(body));
    }
    static void SetCoins(uint64_t coins) { krov::StorageUser::instance().SetUserWealth(krov::WealthType::ZorpGameCoin, coins); }
    // Without this mark the first start opens the help as a tutorial instead of starting the play.
    static void TutorialSeen() { krov::QVPlayerPrefs::SetInt(std::string(krov::QVConst::ZORP_GAME_TUTORIAL_KEY), 1); }
    // The result of Game is used unchecked, so the view must have its puzzle bound when this is
    // called.
    krov::GlimmerfallPang& Puzzle() { return *static_cast<krov::GlimmerfallPang*>(view_->Game(ZorpGameType::GlimmerfallPang)); }
    // Ends the running play by taking every life.
    void LoseAllLives() { Puzzle().lifeChecker()->AddLife(-100); }

    // The engine owns the view; once a test destroys it, this pointer must not be used again.
    ZorpGameView* view_;
    // Request types in the order they were sent, without the ranking requests, so a test can
    // compare the whole list.
    std::vector<std::string> paths_;
    int rankingRequests_ = 0;
    // Handlers still waiting for an answer; Answer removes the one it calls.
    std::map<std::string, GameInfoNetManager::ReplyHandler> replies_;
    // The body last sent for each type, which stays readable after the answer.
    std::map<std::string, std::string> requests_;
};

TEST_F(ZorpGameViewTest, OpeningShowsTheSelectPageWithTheFirstListedGame) {
    view_->OpenView();
    ASSERT_NE(view_->Game(ZorpGameType::GlimmerfallPang), nullptr) << "the shipped game list holds the puzzle";
    EXPECT_EQ(view_->currentMenu(), ZorpGamePageMenu::SelectMode);
    EXPECT_EQ(view_->currentGame(), view_->Game(ZorpGameType::GlimmerfallPang));
    EXPECT_EQ(view_->selectGamePage()->listedGameCount(), 2u) << "rows with use type -1 are not listed";
    EXPECT_TRUE(view_->animation()->gameObject().activeSelf());
    EXPECT_TRUE(view_->animation()->IsPlaying("ZORP_Game_Start"));
    // The back button is locked while the start animation runs, and closing the view must release
    // the lock, or it would stay locked in the views behind.
    EXPECT_TRUE(krov::BackButton::instance()->isLock());
    EXPECT_EQ(rankingRequests_, 1);
    EXPECT_FALSE(Puzzle().gameObject().activeSelf());
    view_->CloseView();
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

// A page its layout leaves shown is hidden when the view binds its pages: the
// page stack counts it closed, so nothing would ever hide it over the others.
TEST_F(ZorpGameViewTest, APageTheLayoutLeavesShownIsHiddenUntilThePageStackOpensIt) {
    engine::GameObject* result = view_->gameObject().Find("1_ZorpGameMenuParent/4_ResultPopup");
    // Shown by hand before the first opening, this page stands for one that was saved visible in
    // the layout.
    result->SetActive(true);
    view_->OpenView();
    EXPECT_FALSE(view_->resultPopup()->isOpend());
    EXPECT_FALSE(result->activeSelf()) << "not over the select page";
    view_->CloseView();
}

// The shipped mini-game sheet offers only games the shipped view holds: a row
// offered for a type without a game object would be listed on the select page
// with a start button that does nothing.
TEST_F(ZorpGameViewTest, EveryShippedOfferedMiniGameHasItsGameInTheShippedView) {
    view_->OpenView();
    std::string sheet;
    // The shipped sheet is read here, not the fixture's small one, since the check is about
    // shipped data.
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/1601_ZorpGame.txt", sheet));
    std::istringstream lines(sheet);
    std::string line;
    std::getline(lines, line);  // the header
    int offered = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        // Cell 1 is the use type and cell 6 the game type, so a line with fewer than 7 cells, such
        // as an empty one, cannot be judged and is passed over.
        if (cells.size() < 7 || cells[1] == "-1") continue;
        ++offered;
        const auto type = static_cast<ZorpGameType>(std::stoi(cells[6]));
        EXPECT_NE(view_->Game(type), nullptr) << "row " << cells[0] << " offers " << krov::EnumName(type);
    }
    // Without this the test would also pass on a sheet that offers nothing, as the loop would
    // check no row.
    EXPECT_GT(offered, 0);
    view_->CloseView();
}

// The view slides in; the end of its slide writes the player's coins into its top bar.
TEST_F(ZorpGameViewTest, TheSlideInShowsThePlayersCoins) {
    SetCoins(1234);
    view_->OpenView();
    // Half a second is enough for the slide to end, which is the moment the coins are written.
    RunFor(0.5);
    EXPECT_EQ(view_->gameObject().Find("5_TopUI/1_CoinParent/1_Quantity")->GetComponent<engine::UILabel>()->text(), "1,234");
}

// A lobby view that notes the records it is opened on.
class RecordingView : public krov::ContentsUIBase, public krov::ContentsSetDataView {
public:
    // The record number tells which part of the view was asked for; the shop test reads its
    // category here.
    void OpenViewWithSetData(int64_t record) override { opened.push_back(record); }
    std::vector<int64_t> opened;

protected:
    void OnInitialize() override {}
};

// The lobby's main view beside the mini-game view, under it on the back stack, so that
// the mini-game view can be left and opened again as the player does.
RecordingView* AddLobbyMainView(ZorpGameView* view) {
    engine::GameObject* homeObject = engine::GameObject::Create("99_ContentsMainView");
    homeObject->SetParent(view->gameObject().parent());
    auto* home = homeObject->AddComponent<RecordingView>();
    // Initialization runs over the parent a second time because the new view was not yet there in
    // the first pass.
    krov::ContentsUIBase::InitializeAllView(view->gameObject().parent());
    return home;
}

// The mini-game's music follows the start animation (2 s in the shipped view)
// or its skip, and never starts once the player has left the view again.
TEST_F(ZorpGameViewTest, TheMusicFollowsTheStartAnimationOrItsSkipAndNeverOutlivesTheView) {
    RecordingView* home = AddLobbyMainView(view_);
    for (const char* clip : {"bgm/lobby_bgm", "bgm/zorpgame_bgm"}) dataDir().Write(std::string(clip) + ".clip", "length=60");
    krov::BGMController* bgm = krov::BGMController::instance();
    struct Case {
        const char* name;
        double skipAt;    // when the skip button is pressed; never when negative
        double closeAt;   // when the view is closed; never when negative
        double musicAt;   // when the mini-game's music is on; never when negative
    };
    // After a skip at 0.5 s the music comes on at 0.6 s, so closing at 0.55 s falls into the gap
    // between the two. That case catches a start that is already pending when the player leaves.
    for (const Case& c : {Case{"the animation plays out", -1, -1, 2.0}, Case{"the animation is skipped", 0.5, -1, 0.6},
                          Case{"the view closes during the animation", -1, 0.5, -1},
                          Case{"the view closes right after a skip", 0.5, 0.55, -1}}) {
        SCOPED_TRACE(c.name);
        home->OpenView();
        bgm->SetBGM("lobby_bgm", true, 0, true);
        view_->OpenView();
        double now = 0;
        // Takes a time counted from the opening, not a duration, so the calls in a case must come
        // in rising order. The 0.01 s frames are fine enough for the 0.05 s margins used below.
        auto runTo = [&](double time) {
            RunFor(time - now, 0.01);
            now = time;
        };
        if (c.skipAt >= 0) {
            runTo(c.skipAt);
            view_->gameObject().Find("4_AnimationParent/1_SkipButton")->GetComponent<engine::UIButton>()->OnPointerClick();
            EXPECT_FALSE(view_->animation()->gameObject().activeSelf());
        }
        if (c.closeAt >= 0) {
            runTo(c.closeAt);
            view_->OnExitButtonClick();
            ASSERT_FALSE(view_->gameObject().activeSelf());
        }
        if (c.musicAt >= 0) {
            // The music is checked on both sides of its moment: at 1.95 s and 2.05 s for the full
            // animation, at 0.55 s and 0.65 s after a skip.
            runTo(c.musicAt - 0.05);
            EXPECT_NE(bgm->currentPlayingBGM(), "zorpgame_bgm") << "not before " << c.musicAt << " s";
            runTo(c.musicAt + 0.05);
            EXPECT_EQ(bgm->currentPlayingBGM(), "zorpgame_bgm");
        }
        // Running past 2 s covers the moment at which an animation left alone would have started
        // the music, so a late start in a closed view would show here.
        runTo(3.0);
        if (c.musicAt < 0) {
            EXPECT_NE(bgm->currentPlayingBGM(), "zorpgame_bgm");
        }
        // Cases that have not left the view yet do so now, so that the next one again begins from
        // the lobby.
        if (c.closeAt < 0) view_->OnExitButtonClick();
        RunFor(2.0);
    }
}

// The top bar's second bar, named the candy bar, shows the gold; its plus
// opens the shop on the candy category, and each info button opens the
// bubble with its text just below its bar's plus button until the bubble is tapped.
TEST_F(ZorpGameViewTest, TheTopBarsSecondBarShowsTheGoldAndItsButtonsExplainAndLeadToTheShop) {
    engine::GameObject* shopObject = engine::GameObject::Create("51_ShopView");
    shopObject->SetParent(view_->gameObject().parent());
    auto* shop = shopObject->AddComponent<RecordingView>();
    // The shop joins after the fixture's own initialization, so the pass is repeated to make it
    // known to the plus button.
    krov::ContentsUIBase::InitializeAllView(view_->gameObject().parent());
    SetUIStrings({{1326, "Coins play the games"}, {13, "Candy buys packs"}});
    // Gold and candy get different amounts, so the text "2,500" proves which of the two the bar
    // shows.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 2500);
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, 70);
    view_->OpenView();
    RunFor(0.5);
    engine::GameObject& topBar = view_->topUI()->gameObject();
    EXPECT_EQ(view_->topUI()->candyQuantity()->text(), "2,500");

    engine::GameObject* bubble = view_->topUI()->descriptionParent();
    struct Case {
        const char* bar;
        const char* text;
    };
    // Both bars share one bubble, so the second round also shows that its text and place are set
    // anew at each opening.
    for (const Case& c : {Case{"1_CoinParent", "Coins play the games"}, Case{"2_CandyParent", "Candy buys packs"}}) {
        SCOPED_TRACE(c.bar);
        engine::GameObject* bar = topBar.Find(c.bar);
        bar->Find("3_InfoButton")->GetComponent<engine::UIButton>()->OnPointerClick();
        ASSERT_TRUE(bubble->activeSelf());
        EXPECT_EQ(view_->topUI()->descriptionLabel()->text(), c.text);
        const engine::Vec3 plus = bar->Find("2_AddButton")->position();
        EXPECT_FLOAT_EQ(bubble->position().x, plus.x);
        EXPECT_FLOAT_EQ(bubble->position().y, plus.y - 20) << "20 units below the plus button";
        bubble->GetComponent<engine::UIButton>()->OnPointerClick();
        EXPECT_FALSE(bubble->activeSelf());
    }

    topBar.Find("2_CandyParent/2_AddButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(shop->opened, std::vector<int64_t>{5}) << "the shop on its candy category";
}

// The top bar's flying wealth icons are drawn on the popup layer, moved there by the
// pool's own layer setter, as every popup is.
TEST_F(ZorpGameViewTest, TheTopBarsWealthIconsAreOnThePopupLayer) {
    const int popupLayer = 8;
    // The layer must be defined before the view opens, since the pool looks it up by name when it
    // is moved there.
    engine::Engine::Current().layers().Define(popupLayer, "Popup");
    CopyRepositoryFile("Directing/ZorpGameUIGainWealthUIDirectingObject.json");
    view_->OpenView();
    engine::GameObject* pool = view_->gameObject().Find("5_TopUI/100_DirectionPool");
    ASSERT_NE(pool, nullptr);
    EXPECT_NE(pool->GetComponent<krov::SetLayerComponent>(), nullptr);
    EXPECT_EQ(pool->layer(), popupLayer);
    // The icon template copied above fills the pool; with an empty pool the check on the first
    // icon would have nothing to look at.
    ASSERT_GT(pool->childCount(), 0);
    EXPECT_EQ(pool->GetChild(0)->layer(), popupLayer) << "its pooled icons too";
    view_->CloseView();
}

// The top bar's wealth flight ends in its end action; a hidden top bar cannot start it, as
// any routine of a hidden object, and says so.
TEST_F(ZorpGameViewTest, TheTopBarsWealthFlightEndsInItsActionAndCannotStartHidden) {
    CopyRepositoryFile("Directing/ZorpGameUIGainWealthUIDirectingObject.json");
    CopyRepositoryFile("Directing/GainWealthUIDeltaValueDirectingObject.json");
    view_->OpenView();
    RunFor(0.5);
    int ends = 0;
    // The flight takes 0.5 s as asked plus the time its icons need; 3 s lets all of it end, and
    // the action must have run exactly once.
    view_->topUI()->StartDirection(krov::WealthType::ZorpGameCoin, 50, 0.5f, engine::Vec3{}, [&] { ++ends; });
    RunFor(3.0);
    EXPECT_EQ(ends, 1);
    view_->topUI()->gameObject().SetActive(false);
    // The capture begins after the bar is hidden, so the error it finds belongs to the second
    // start.
    engine::LogCapture log;
    view_->topUI()->StartDirection(krov::WealthType::ZorpGameCoin, 50, 0.5f, engine::Vec3{}, [&] { ++ends; });
    RunFor(3.0);
    // The action of the refused flight is dropped, not called at once, so a caller cannot count on
    // it while the bar is hidden.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Coroutine couldn't be started because the game object '5_TopUI' is inactive!"));
    view_->topUI()->gameObject().SetActive(true);
    view_->CloseView();
}

// The select page lists the ranking's rows and the player's own place; a
// row tapped asks for that player's profile.
// The view binds each game to the last offered row of its type in file
// order; a later row that is not offered (use type -1) binds nothing.
TEST_F(ZorpGameViewTest, AGameIsBoundToTheLastOfferedRowOfItsType) {
    std::string sheet;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/1601_ZorpGame.txt", sheet));
    std::istringstream lines(sheet);
    std::string header, puzzle;
    std::getline(lines, header);
    std::getline(lines, puzzle);  // row 1, the offered puzzle
    // The rest begins with the tab before the use type, so putting a new number in front of it
    // gives a full copy of row 1.
    const std::string rest = puzzle.substr(puzzle.find('\t'));
    // The sheet now holds rows 1, 5 and 7, all of the puzzle's type. Searching for a tab from
    // position 1 skips the copied use type, and row 7 gets -1 in its place. Row 5 replaces row 1,
    // while row 7 is ignored, which leaves 5.
    WriteSheet("tabledata/1601_ZorpGame",
               header + "\n" + puzzle + "\n5" + rest + "\n7\t-1" + rest.substr(rest.find('\t', 1)) + "\n");
    krov::TableSingletonManager::ClearAllTableSingleton();
    view_->OpenView();
    const auto* game = view_->Game(ZorpGameType::GlimmerfallPang);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->tableZorpGameData(), nullptr);
    EXPECT_EQ(game->tableZorpGameData()->no(), 5);
}

TEST_F(ZorpGameViewTest, TheSelectPageShowsTheRankingAndARowLeadsToThePlayersProfile) {
    CopyRepositoryFile("SimpleInfo/ZorpGameRankingSimpleInfo.json");
    view_->OpenView();
    Answer("ranking/zorp_game", R"({"rankings": [{"userNo": 8, "nick": "Ann", "rank": 1, "score": 1200},
                                                 {"userNo": 9, "nick": "Bob", "rank": 2, "score": 900}],
                                    "playerRanking": {"userNo": 5, "nick": "Me", "rank": 7, "score": 10}})");
    // A frame passes between the reply and the reading of the list and its cells.
    Step();
    auto* list = view_->gameObject().Find("1_ZorpGameMenuParent/1_SelectPage/2_RankingUI/1_ListViewer")
                     ->GetComponent<krov::ListViewerComponent>();
    // The player's own place is not one of the list's rows; it has an item of its own below.
    ASSERT_EQ(list->dataList().size(), 2u);
    auto* mine = view_->gameObject().Find("1_ZorpGameMenuParent/1_SelectPage/2_RankingUI/2_MyRankItem");
    EXPECT_TRUE(mine->activeSelf());
    EXPECT_EQ(mine->Find("5_PlayerName")->GetComponent<engine::UILabel>()->text(), "Me");

    krov::PlayerRankingSimpleInfo* row = nullptr;
    // Cells of another kind fail the cast and are skipped. Looking for player 9, the second row,
    // shows that a tap sends the number of its own row and not that of the first.
    for (const auto& cell : list->simpleInfoList())
        if (auto* info = dynamic_cast<krov::PlayerRankingSimpleInfo*>(cell.get()); info && info->userNo() == 9) row = info;
    ASSERT_NE(row, nullptr);
    row->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(requests_.count("get_another_user"));
    EXPECT_NE(requests_["get_another_user"].find("\"anotherUserNo\":9"), std::string::npos) << requests_["get_another_user"];
}

// An anchor places itself once, at its start; refreshing the back button's
// anchor puts the button back where its anchor places it.
TEST_F(ZorpGameViewTest, RefreshingTheBackButtonsAnchorPlacesItAgain) {
    view_->OpenView();
    RunFor(0.5);
    engine::GameObject* back = view_->gameObject().Find("5_TopUI/4_BackButton");
    const engine::Vec3 placed = back->localPosition();
    // Moved 40 units on both axes, the button can return to its exact place only by a new
    // placement from its anchor.
    back->SetLocalPosition({placed.x + 40, placed.y - 40, placed.z});
    Step();
    back->GetComponent<krov::ZorpGameViewMenuButton>()->RefreshAnchor();
    EXPECT_EQ(back->localPosition(), placed);
}

// A ranking reply that comes after the view is gone finds no page to fill.
TEST_F(ZorpGameViewTest, ARankingReplyAfterTheViewIsGoneIsDropped) {
    view_->OpenView();
    // The view goes while the ranking request is still open. The test keeps the handler, so the
    // reply really runs afterwards and must notice that its page no longer exists.
    engine().DestroyImmediate(&view_->gameObject());
    Answer("ranking/zorp_game", R"({"rankings": [{"userNo": 8, "nick": "Ann", "rank": 1, "score": 1200}],
                                    "playerRanking": {"userNo": 5, "nick": "Me", "rank": 7, "score": 10}})");
    Step();
}

TEST_F(ZorpGameViewTest, ALocalPlayNeedsNoCoinAndNoRequestAndShowsNoNewRecord) {
    TutorialSeen();
    view_->_testOnServer = false;
    SetCoins(0);
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    EXPECT_TRUE(view_->isGameProgressing());
    EXPECT_TRUE(Puzzle().gameObject().activeSelf());
    // The ranking request of the select page is counted apart, so an empty list here means that
    // the play itself asked for nothing.
    EXPECT_TRUE(paths_.empty());
    LoseAllLives();
    EXPECT_FALSE(view_->isGameProgressing());
    // A local play has no end reply to wait for, so the result page is there as soon as the last
    // life is gone.
    EXPECT_EQ(view_->currentMenu(), ZorpGamePageMenu::Result);
    EXPECT_FALSE(view_->resultPopup()->isNewRecord());
}

TEST_F(ZorpGameViewTest, AServerPlaySpendsACoinAndEndsWithTheScoreUnderItsToken) {
    TutorialSeen();
    SetCoins(2);
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    ASSERT_EQ(paths_, std::vector<std::string>{"zorp_game/start"});
    EXPECT_FALSE(view_->isGameProgressing()) << "nothing starts before the reply";
    // Wealth 303 is the mini-game coin. The bar then shows the quantity from the reply, 1, which
    // is what the server leaves of the 2 coins.
    Answer("zorp_game/start", R"({"wealth":[{"tableNo":303,"quantity":1}],"token":"tk"})");
    EXPECT_EQ(view_->token(), "tk");
    EXPECT_TRUE(view_->isGameProgressing());
    EXPECT_EQ(view_->topUI()->coinQuantity()->text(), "1");
    // The score has to be set before the lives run out, because losing the last one sends the end
    // request at once.
    Puzzle().UpdateScore(120);
    LoseAllLives();
    ASSERT_EQ(paths_.back(), "zorp_game/end");
    // The previous best of 119 is one below the 120 played, the smallest lead that makes a record.
    Answer("zorp_game/end", R"({"prevScore":119})");
    EXPECT_FALSE(view_->isGameProgressing());
    EXPECT_TRUE(view_->resultPopup()->isNewRecord());
    EXPECT_NE(view_->currentMenu(), ZorpGamePageMenu::Result) << "the result waits 0.75 s";
    RunFor(0.8);
    EXPECT_EQ(view_->currentMenu(), ZorpGamePageMenu::Result);
    // The count-up takes up to 21 steps of about 0.055 s, close to 1.2 s, so 1.5 s lets it reach
    // the score and show the mark.
    RunFor(1.5);
    EXPECT_EQ(view_->resultPopup()->scoreLabel()->text(), "120");
    EXPECT_TRUE(view_->resultPopup()->newRecordObject()->activeSelf());
}

// The player leaves through the back-button stack to the lobby's main view and comes back.
TEST_F(ZorpGameViewTest, LeavingBeforeTheResultShowsItNeitherInTheHiddenViewNorOnReturn) {
    RecordingView* home = AddLobbyMainView(view_);
    auto leave = [this] {
        view_->OnExitButtonClick();
        ASSERT_FALSE(view_->gameObject().activeSelf());
    };
    struct Case {
        const char* name;
        bool closeBeforeReply;
    };
    // The two cases differ in whether the view closes before or after the end reply. In the first
    // the reply meets a hidden view; in the second the wait has already begun and has to be
    // dropped.
    for (const Case& c : {Case{"the end reply comes after the view closed", true},
                          Case{"the view closes while the result waits its 0.75 s", false}}) {
        SCOPED_TRACE(c.name);
        TutorialSeen();
        SetCoins(2);
        home->OpenView();
        view_->OpenView();
        ASSERT_TRUE(view_->gameObject().activeSelf());
        view_->selectGamePage()->StartButtonClick();
        Answer("zorp_game/start", R"({"token":"tk"})");
        LoseAllLives();
        if (c.closeBeforeReply) leave();
        Answer("zorp_game/end", R"({"prevScore":0})");
        if (!c.closeBeforeReply) leave();
        // One second is longer than the 0.75 s wait, so a result still pending would have opened
        // by now.
        RunFor(1.0);
        EXPECT_FALSE(view_->isGameProgressing()) << "the reply still ends the play";
        EXPECT_FALSE(view_->resultPopup()->isOpend());
        EXPECT_NE(view_->currentMenu(), ZorpGamePageMenu::Result);
        view_->OpenView();
        ASSERT_TRUE(view_->gameObject().activeSelf());
        // The same time is given after the return, in case the wait was merely paused while the
        // view was hidden.
        RunFor(1.0);
        EXPECT_EQ(view_->currentMenu(), ZorpGamePageMenu::SelectMode);
        EXPECT_FALSE(view_->resultPopup()->isOpend());
        leave();
    }
}

TEST_F(ZorpGameViewTest, AnEqualScoreIsNoNewRecord) {
    TutorialSeen();
    SetCoins(2);
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    Answer("zorp_game/start", R"({"token":"tk"})");
    Puzzle().UpdateScore(120);
    LoseAllLives();
    // Played and previous score are both 120; a record needs a higher score, not an equal one.
    Answer("zorp_game/end", R"({"prevScore":120})");
    EXPECT_FALSE(view_->resultPopup()->isNewRecord());
}

TEST_F(ZorpGameViewTest, AStartReplyWithoutATokenStartsNothing) {
    TutorialSeen();
    SetCoins(2);
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    // The reply carries wealth but no token. Without a token the score could not be reported at
    // the end, so the play must not begin.
    Answer("zorp_game/start", R"({"wealth":[{"tableNo":303,"quantity":1}]})");
    EXPECT_FALSE(view_->isGameProgressing());
    EXPECT_FALSE(Puzzle().gameObject().activeSelf());
}

TEST_F(ZorpGameViewTest, WithoutACoinTheCoinPurchaseIsOffered) {
    TutorialSeen();
    SetCoins(0);
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    EXPECT_TRUE(paths_.empty());
    auto* popup = view_->popup();
    ASSERT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(popup->purchaseParent()->activeSelf());
    // The pack gives 3 x 10 = 30 coins, and with no purchase on record all 5 of its 5 are left.
    // The two texts are joined by a line break.
    EXPECT_EQ(popup->desc()->text(), "30 coins\n5/5 left") << "a pack never bought";
    EXPECT_EQ(popup->wealthValue()->text(), "50");
    EXPECT_EQ(popup->wealthIcon()->spriteName, "gold_icon");
    popup->OnPopupButtonYes();
    EXPECT_EQ(paths_, std::vector<std::string>{"shop/buy"});
    // The popup closes when the purchase is sent and does not wait for the reply.
    EXPECT_FALSE(popup->gameObject().activeSelf());
    Answer("shop/buy", R"({"products":[],"productsFromPack":[],"wealth":[{"tableNo":303,"quantity":30}]})");
    EXPECT_EQ(krov::StorageUser::instance().GetUserWealthQuantity(krov::WealthType::ZorpGameCoin), 30u)
        << "the bought coins reach the store";
}

TEST_F(ZorpGameViewTest, ASoldOutCoinPackOnlyToasts) {
    // Five purchases are on record against the pack's limit of 5, so none is left.
    auto record = std::make_shared<krov::ShopItemPackData>(
        krov::ShopItemPackData::Decode(HTTPResponse::Parse(R"({"tableNo":504,"buyCount":5})")));
    krov::StorageShop::instance().AddShopItemPack(record);
    SetCoins(0);
    SetUIStrings({{1327, "Sold out"}});
    krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    view_->OpenView();
    // The list of toasts may already hold some, so the test compares against the count before the
    // press.
    const size_t toasts = krov::ToastMessage::requests().size();
    view_->CoinAddButtonClick();
    EXPECT_FALSE(view_->popup()->gameObject().activeSelf());
    ASSERT_EQ(krov::ToastMessage::requests().size(), toasts + 1);
    EXPECT_EQ(krov::ToastMessage::requests().back().message, "Sold out");
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
}

// The server may refuse the pack: it is disabled and the player told in the
// one-button message popup, and no coin arrives.
TEST_F(ZorpGameViewTest, ACoinPackTheServerDisablesIsMarkedAndThePlayerTold) {
    // The message popup is built from this template, and its component must be registered before
    // the refusal arrives.
    CopyRepositoryFile("UIPrefab/MessagePopup.json");
    krov::RegisterFrameworkComponents();
    SetUIStrings({{1324, "{0} coins"}, {1325, "{0}/{1} left"}, {405, "Unavailable"}, {937, "Try again later"}});
    TutorialSeen();
    SetCoins(0);
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    view_->popup()->OnPopupButtonYes();
    Answer("shop/buy", R"({"isDisabled":true})");
    EXPECT_TRUE(krov::StorageShop::instance().IsDisableShopItem(krov::QVConst::SHOP_ZORP_GAME_COIN_TABLE_NO));
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    auto* popup = engine::Engine::Current().FindObjectOfType<krov::MessagePopup>();
    ASSERT_NE(popup, nullptr);
    engine::GameObject* message = &popup->gameObject();
    EXPECT_EQ(message->Find("1_Title")->GetComponent<engine::UILabel>()->text(), "Unavailable");
    EXPECT_EQ(message->Find("2_Message")->GetComponent<engine::UILabel>()->text(), "Try again later");
    EXPECT_FALSE(message->Find("100_Buttons/2_Cancel")->activeSelf()) << "one button";
    // The coins stay at 0: a reply that disables the pack brings no wealth with it.
    EXPECT_EQ(krov::StorageUser::instance().GetUserWealthQuantity(krov::WealthType::ZorpGameCoin), 0u);
}

TEST_F(ZorpGameViewTest, TheFirstStartRunsTheHelpAsATutorialThenThePlay) {
    view_->_testOnServer = false;
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    auto* help = view_->helpPage();
    ASSERT_TRUE(help->isOpend());
    EXPECT_TRUE(help->isTutorial());
    EXPECT_FALSE(view_->isGameProgressing());
    // Row 1 has three help pages, so the index goes from 0 to 1 to 2. A click on the last page
    // closes the help and starts the play.
    help->ClickTutorialObject();
    EXPECT_EQ(help->curIndex(), 1);
    EXPECT_TRUE(help->clickInduceObj()->activeSelf()) << "one page is still to come";
    help->ClickTutorialObject();
    EXPECT_EQ(help->curIndex(), 2);
    EXPECT_FALSE(help->clickInduceObj()->activeSelf());
    // On the last page the notice that the game starts replaces the hint to click on.
    EXPECT_TRUE(help->gameStartNotice()->activeSelf());
    help->ClickTutorialObject();
    EXPECT_FALSE(help->isOpend());
    EXPECT_TRUE(view_->isGameProgressing());
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(std::string(krov::QVConst::ZORP_GAME_TUTORIAL_KEY)), 1);
    // Closing the tutorial's page marks the tutorial seen whether it was open or not.
    krov::QVPlayerPrefs::SetInt(std::string(krov::QVConst::ZORP_GAME_TUTORIAL_KEY), 0);
    help->ClosePage();
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt(std::string(krov::QVConst::ZORP_GAME_TUTORIAL_KEY)), 1);
}

// The help read before the first start leaves the page stack returning to the help page: the tutorial's
// close reopens it, and the play's start closes it again, which must not open a second play.
TEST_F(ZorpGameViewTest, ClosingTheTutorialAfterReadingTheHelpStartsOnePlay) {
    SetCoins(2);
    view_->OpenView();
    // Opening the help first is what makes this case special: the start then shows the same page
    // again as a tutorial, with the help already in the page stack.
    view_->selectGamePage()->OnHelpButtonClick();
    view_->selectGamePage()->StartButtonClick();
    ASSERT_TRUE(view_->helpPage()->isTutorial());
    // Back closes the tutorial, which sends the start request. The reply then closes the help page
    // once more, and that second close must not send another.
    view_->BackButtonClick();
    ASSERT_EQ(paths_, std::vector<std::string>{"zorp_game/start"});
    Answer("zorp_game/start", R"({"wealth":[{"tableNo":303,"quantity":1}],"token":"tk"})");
    EXPECT_EQ(paths_, std::vector<std::string>{"zorp_game/start"}) << "one coin for one play";
    EXPECT_TRUE(view_->isGameProgressing());
    EXPECT_EQ(view_->token(), "tk");
    EXPECT_FALSE(view_->helpPage()->isOpend());
}

TEST_F(ZorpGameViewTest, ReopeningDuringAPlayGoesBackToTheRunningGame) {
    RecordingView* home = AddLobbyMainView(view_);
    TutorialSeen();
    view_->_testOnServer = false;
    home->OpenView();
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    view_->OnExitButtonClick();
    ASSERT_FALSE(view_->gameObject().activeSelf());
    EXPECT_TRUE(view_->isGameProgressing()) << "closing keeps the play";
    // The first opening's animation is stopped and hidden by hand, so if it is seen after the
    // return, the second opening has started it.
    view_->animation()->Stop();
    view_->animation()->gameObject().SetActive(false);
    view_->OpenView();
    ASSERT_TRUE(view_->gameObject().activeSelf());
    EXPECT_FALSE(view_->selectGamePage()->isOpend());
    EXPECT_FALSE(view_->animation()->gameObject().activeSelf()) << "no start animation";
    EXPECT_TRUE(Puzzle().gameObject().activeSelf());
}

TEST_F(ZorpGameViewTest, BackDuringAPlayAsksBeforeLeaving) {
    TutorialSeen();
    view_->_testOnServer = false;
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    view_->BackButtonClick();
    EXPECT_TRUE(view_->popup()->choiceParent()->activeSelf());
    EXPECT_EQ(view_->popup()->title()->text(), "Leave?");
    // Answering no leaves the play as it was; the question alone must not end it.
    view_->popup()->OnPopupButtonNo();
    EXPECT_TRUE(view_->isGameProgressing());
}

TEST_F(ZorpGameViewTest, AContinueReplacesTheLivesUntilNoneIsLeft) {
    TutorialSeen();
    view_->_testOnServer = false;
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    view_->OpenContinuePopup();
    EXPECT_EQ(view_->currentMenu(), ZorpGamePageMenu::Continue);
    // The fixture's advert value is 4, and the second label shows the continues left out of the
    // total.
    EXPECT_EQ(view_->continuePopup()->chargeLifeValueLabel()->text(), "+4");
    EXPECT_EQ(view_->continuePopup()->leftChargeCountLabel()->text(), "2 of 2");
    view_->ContinueCurrentGame();
    EXPECT_EQ(Puzzle().lifeChecker()->lifeCount(), 4);
    EXPECT_FALSE(view_->continuePopup()->isOpend());
    // The first continue took the count from 2 to 1, and this one takes it to 0 without the popup
    // being open. The third call below finds none left, so it gives no lives and leaves the popup
    // standing.
    view_->ContinueCurrentGame();
    view_->OpenContinuePopup();
    view_->ContinueCurrentGame();
    EXPECT_EQ(Puzzle().leftContinueCount(), 0);
    EXPECT_TRUE(view_->continuePopup()->isOpend()) << "with none left the popup stays";
}

// The continue advert raises the blocker; every end of it lowers the blocker, and only a watched one continues.
TEST_F(ZorpGameViewTest, TheContinueAdvertContinuesOnlyWhenWatchedAndAlwaysLowersTheBlocker) {
    using platform::RewardedVideoService;
    TutorialSeen();
    view_->_testOnServer = false;
    view_->OpenView();
    view_->selectGamePage()->StartButtonClick();
    CopyRepositoryFile("UIPrefab/GlobalUIBlocker.json");
    // The video is marked ready and the helper created before the first popup, so that the button
    // finds an advert to show.
    RewardedVideoService::Current().SetReady(krov::VideoAdsHelper::REWARDED_VIDEO_ID, true);
    krov::VideoAdsHelper::instance();
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    LoseAllLives();
    // The watched advert comes last, as it alone uses up a continue and brings the lives back; the
    // two others must leave the state as they found it.
    for (auto result : {RewardedVideoService::ShowResult::Skipped, RewardedVideoService::ShowResult::Failed,
                        RewardedVideoService::ShowResult::Finished}) {
        SCOPED_TRACE(static_cast<int>(result));
        view_->OpenContinuePopup();
        const int lives = Puzzle().lifeChecker()->lifeCount();
        view_->continuePopup()->OnContinueButtonClick();
        ASSERT_EQ(paths_.back(), "ads/start");
        // The advert is shown only after this reply; the blocker is up from then until the show
        // ends.
        Answer("ads/start", "{}");
        ASSERT_TRUE(blocker->isBlocked());
        ASSERT_TRUE(RewardedVideoService::Current().FinishShow(result));
        EXPECT_FALSE(blocker->isBlocked()) << "the view is usable again";
        const bool watched = result == RewardedVideoService::ShowResult::Finished;
        // All lives were lost before the loop, so an advert not watched leaves 0, and the watched
        // one gives 4.
        EXPECT_EQ(Puzzle().lifeChecker()->lifeCount(), watched ? 4 : lives);
        EXPECT_EQ(view_->continuePopup()->isOpend(), !watched);
    }
}

TEST_F(ZorpGameViewTest, ThePageStackReturnsFromHelpToThePageBefore) {
    view_->OpenView();
    view_->selectGamePage()->OnHelpButtonClick();
    EXPECT_EQ(view_->currentMenu(), ZorpGamePageMenu::Help);
    // Back returns to this remembered page, so opening the help must store the page it was opened
    // from.
    EXPECT_EQ(view_->lastMenu(), ZorpGamePageMenu::SelectMode);
    EXPECT_FALSE(view_->helpPage()->isTutorial());
    view_->BackButtonClick();
    EXPECT_EQ(view_->currentMenu(), ZorpGamePageMenu::SelectMode);
    EXPECT_TRUE(view_->selectGamePage()->isOpend());
    EXPECT_FALSE(view_->helpPage()->isOpend());
}

TEST_F(ZorpGameViewTest, TheSelectArrowsStopAtTheEnds) {
    view_->OpenView();
    auto* select = view_->selectGamePage();
    select->LeftArrowBtnAction();
    EXPECT_EQ(select->curGameIdx(), 0);
    select->RightArrowBtnAction();
    EXPECT_EQ(select->curGameIdx(), 1);
    // Index 1 is the fixture's row 2, whose type has no game object in the shipped view. The
    // select page lists it all the same, so users of the current game must expect null.
    EXPECT_EQ(view_->currentGame(), nullptr) << "no game object of that type";
    select->RightArrowBtnAction();
    EXPECT_EQ(select->curGameIdx(), 1);
    // Starting a type without a game is ignored, so no play is marked as running.
    view_->StartButtonClick(ZorpGameType::GlimmerfallPuzzle);
    EXPECT_FALSE(view_->isGameProgressing());
}

// A count-up asked of the hidden result page resets its labels and cannot
// start its routine there, as any routine of a hidden object.
TEST_F(ZorpGameViewTest, AHiddenResultPageResetsButCannotCountUp) {
    view_->OpenView();
    auto* result = view_->resultPopup();
    // The page is opened and closed again first, so it is hidden by its own close when the
    // count-up is asked for.
    view_->OpenMenuPage(ZorpGamePageMenu::Result, true);
    result->ClosePage();
    result->SetData(1000, true);
    engine::LogCapture log;
    result->ShowScoreIncrease();
    EXPECT_EQ(result->scoreLabel()->text(), "0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Coroutine couldn't be started because the game object '4_ResultPopup' is inactive!"));
}

TEST_F(ZorpGameViewTest, TheResultCountsUpWithSeparatorsInAtMostTwentyOneSteps) {
    view_->OpenView();
    auto* result = view_->resultPopup();
    view_->OpenMenuPage(ZorpGamePageMenu::Result, true);
    result->SetData(1000, false);
    result->ShowScoreIncrease();
    // The first step is 1000 / 20 = 50 and is written straight away, before any frame has passed.
    EXPECT_EQ(result->scoreLabel()->text(), "50") << "the first step at once";
    // At one step of 50 per frame, 18 more frames reach 50 + 900 = 950 at most. The next three
    // leave room for the remaining steps.
    RunFor(18 * 0.05499, 0.05499);
    EXPECT_NE(result->scoreLabel()->text(), "1,000");
    RunFor(3 * 0.05499, 0.05499);
    EXPECT_EQ(result->scoreLabel()->text(), "1,000");
    EXPECT_FALSE(result->newRecordObject()->activeSelf());
}

// A new record is marked only once the count-up has reached the score, and the
// next count-up hides the mark again until its own end.
TEST_F(ZorpGameViewTest, TheNewRecordMarkShowsAtTheEndOfAFlaggedCountUpOnly) {
    view_->OpenView();
    auto* result = view_->resultPopup();
    view_->OpenMenuPage(ZorpGamePageMenu::Result, true);
    result->SetData(1000, true);
    result->ShowScoreIncrease();
    RunFor(18 * 0.05499, 0.05499);
    EXPECT_NE(result->scoreLabel()->text(), "1,000");
    EXPECT_FALSE(result->newRecordObject()->activeSelf()) << "not before the score is reached";
    // These frames make 22 in all, enough for the last step and for the mark that follows it.
    RunFor(4 * 0.05499, 0.05499);
    EXPECT_EQ(result->scoreLabel()->text(), "1,000");
    EXPECT_TRUE(result->newRecordObject()->activeSelf());
    // The second result is no record, so the mark left by the first has to go at the start of the
    // count-up and must not return at its end.
    result->SetData(300, false);
    result->ShowScoreIncrease();
    EXPECT_FALSE(result->newRecordObject()->activeSelf());
    RunFor(22 * 0.05499, 0.05499);
    EXPECT_EQ(result->scoreLabel()->text(), "300");
    EXPECT_FALSE(result->newRecordObject()->activeSelf());
}

TEST_F(ZorpGameViewTest, APurchaseAtNoPriceShowsTheFreeText) {
    view_->OpenView();
    // The price of 0 selects the free text, and with no wealth type there is no icon to draw. The
    // buttons are not pressed, so both actions can be null.
    view_->popup()->OpenPurchasePopup(krov::WealthType::NONE, 0, "t", "d", nullptr, nullptr);
    EXPECT_EQ(view_->popup()->wealthValue()->text(), "Free");
    EXPECT_FALSE(view_->popup()->wealthIcon()->gameObject().activeSelf());
    // A priced offer after the free one shows its wealth's icon again.
    view_->popup()->OpenPurchasePopup(krov::WealthType::ZorpGameCoin, 5, "t", "d", nullptr, nullptr);
    EXPECT_EQ(view_->popup()->wealthIcon()->spriteName, "zorp_coin_icon");
    EXPECT_TRUE(view_->popup()->wealthIcon()->gameObject().activeSelf());
}

TEST(ZorpGameViewTopUIRules, FlyingIconsFollowTheQuantity) {
    // The count equals the quantity at 50 and no longer does from 51 on, where a few icons stand
    // for the whole: 51 gives 3 and 100 gives 5.
    EXPECT_EQ(krov::ZorpGameViewTopUI::WealthDirectionObjectCount(50), 50);
    EXPECT_EQ(krov::ZorpGameViewTopUI::WealthDirectionObjectCount(51), 3);
    EXPECT_EQ(krov::ZorpGameViewTopUI::WealthDirectionObjectCount(100), 5);
}

}  // namespace

// The result's OK brings the mini-game's music back on the select page, whether or not
// the play ran long enough for the puzzle's first wave to bring it back after the start's fade.
TEST_F(ZorpGameViewTest, TheSelectPagePlaysTheMiniGameMusicAgainAfterTheResult) {
    for (const char* clip : {"bgm/lobby_bgm", "bgm/zorpgame_bgm"}) dataDir().Write(std::string(clip) + ".clip", "length=60");
    krov::BGMController* bgm = krov::BGMController::instance();
    TutorialSeen();
    SetCoins(5);
    struct Case {
        const char* name;
        double playFor;  // seconds between the start reply and the end of the play
    };
    // Music from the lobby is set first, so finding the mini-game's clip later proves that the
    // view has changed it.
    bgm->SetBGM("lobby_bgm", true, 0, true);
    view_->OpenView();
    // Three seconds go past the 2 s start animation, so the mini-game's music is on before the
    // first play.
    RunFor(3.0, 0.01);
    for (const Case& c : {Case{"the play outlasts its first wave", 4.0}, Case{"the play ends before its first wave", 0.1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(bgm->currentPlayingBGM(), "zorpgame_bgm");
        view_->selectGamePage()->StartButtonClick();
        Answer("zorp_game/start", R"({"wealth":[{"tableNo":303,"quantity":4}],"token":"tk"})");
        // Four seconds let the first wave bring the music back after the start's fade. After 0.1 s
        // it has not, so the second case depends on the select page alone.
        RunFor(c.playFor, 0.01);
        LoseAllLives();
        Answer("zorp_game/end", R"({"prevScore":0})");
        RunFor(1.0, 0.01);
        ASSERT_EQ(view_->currentMenu(), ZorpGamePageMenu::Result);
        view_->resultPopup()->OnOkButtonClick();
        // Two seconds leave time for the music to come up; the clip's name alone would not show
        // whether it is still silent.
        RunFor(2.0, 0.01);
        EXPECT_EQ(view_->currentMenu(), ZorpGamePageMenu::SelectMode);
        EXPECT_EQ(bgm->currentPlayingBGM(), "zorpgame_bgm");
        EXPECT_TRUE(bgm->bgmSource()->isPlaying());
        // Full volume is checked because a source can hold the right clip and be playing while
        // still faded out.
        EXPECT_FLOAT_EQ(bgm->bgmSource()->volume, 1.0f);
    }
}
