/*
 * Drives the lobby by clicks and frame steps and checks what each step leaves behind: the requests
 * sent, the objects and texts shown, the scene entered. Request paths, bodies and reply callbacks
 * are collected instead of answered, so a test decides when a reply comes and can look at the
 * state while one is pending. Apart from the first three tests, each opens the record room on a
 * list of records written as JSON, which also empties the collected paths and bodies. A later
 * comparison of paths therefore holds just the test's own requests. Battles to be watched are
 * packed with gzip and put into the replay storage before the watch is asked for.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LobbyRoadFixture.h"
#include "Scenes.h"
#include "Services.h"
#include "battle/field/ObjectPicker.h"
#include "cards/costume/InGameUnitPreviewComponent.h"
#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"
#include "cards/deck/DeckInfoView.h"
#include "cards/placement/PlacementUnitSettingPopup.h"
#include "cards/placement/RecommendedDeckPopup.h"
#include "cards/specials/SpecialListItems.h"
#include "cards/specials/UserCardSpecialPopups.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/MatchEnums.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "replay/OrlenNewsView.h"
#include "replay/RecordRoomView.h"
#include "replay/BattleResultIconComponent.h"
#include "replay/RecordSimpleInfo.h"
#include "tables/content/ChatTables.h"
#include "replay/RecordWaveDeckInfoPopup.h"
#include "replay/RequestReplaySharePopup.h"
#include "social/chat/ChattingView.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageReplayFile.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/replay/ReplayData.h"
#include "support/EngineFixture.h"
#include "support/SheetEdits.h"
#include "support/SourcePaths.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/MessageProtocol.h"
#include "widgets/ListViewer.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace {

// The shipped client from the lobby's home view to a battle (see the fixture).
class BattleMenuRoadTest : public testsupport::LobbyRoadFixture {
protected:
    // The lobby's home view opens the record room on the server's list of one record.
    void OpenRecordRoom(const std::string& tableKey = "") {
        // The user, number 31, fights on team 2 while team 1 is the winner, so tests on this
        // record also cover the swapped view: the allied side takes team 2's score, 7, not the
        // first score in the list. The table key is spliced in between the two raw strings so that
        // a test can name other data tables.
        OpenRecordRoomWith(R"({"battleType": 1, "winnerTeamColor": 1, "roomToken": "room-1", "battleRule": 1,
            "timestamp": 5, "expireTime": 0, "downloadURL": "https://replay.krov.example/room-1.dat", "tableKey": ")" +
                           tableKey + R"(",
            "users": [{"userNo": 31, "nick": "Hero", "teamColor": 2, "acquiredTrophy": 12},
                      {"userNo": 32, "nick": "Rival", "teamColor": 1}],
            "scores": [{"teamColor": 1, "score": 4, "castleScore": 1}, {"teamColor": 2, "score": 7, "castleScore": 2}]})");
    }
    // The text is placed inside the reply's records array, so it may be one JSON object or several
    // joined by commas. An ASSERT that fails in here leaves this helper alone, not the calling
    // test, which then goes on without an open room.
    void OpenRecordRoomWith(const std::string& record) {
        engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
        Step();
        Step();
        // The requests the lobby makes while starting are answered and their paths dropped before
        // the click, so the comparison below sees the record list's request and nothing from the
        // start.
        AnswerAll();
        paths.clear();
        Click("200_WrappedUI/200_TopRight/1_WatchGame");
        ASSERT_EQ(paths, std::vector<std::string>{"replay"});
        // The callback is moved out and its entry removed before it runs. A request sent from
        // inside the reply then finds a queue that no longer holds the one being answered.
        auto onReply = std::move(pending.front());
        pending.pop_front();
        onReply(krov::HTTPResponse::Parse(R"({"replay": [{"records": [)" + record + "]}]}"));
        Step();
        // Whatever opening the room has sent is forgotten here, which lets the tests compare paths
        // with exact lists and read their first body as bodies[0].
        paths.clear();
        bodies.clear();
    }
    // Ends in a slash so that a child's path can be appended directly. Tests that need the row
    // object itself cut the last character off.
    static constexpr const char* kRecordRow = "UI Root/3_ContentsView/81_RecordRoomView/999_SimpleInfoParent/RecordSimpleInfo/";
};

// Follows one training battle from the home view to its scene. The click on play only sends a
// quest report; the battle is entered once the reply has come, first through the loading scene and
// then into the single battle. The checks are made on both sides of that reply.
TEST_F(BattleMenuRoadTest, PlayOpensTheMenuAndTrainingStartsTheSingleBattleThroughLoading) {
    engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
    Step();
    Step();
    AnswerAll();
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);  // a new player: training needs the first stage
    Click("200_WrappedUI/450_Bottom/1_Play");
    auto* page = engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage")->GetComponent<krov::BattleMenuPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isOpen());
    // The open state is also kept outside the page object. That is the copy that can still be
    // asked at the end of the test, when the lobby scene and the page in it have been replaced.
    EXPECT_TRUE(krov::BattleMenuPageBase::isPageOpen());

    Click("30_BattleMenuPage/4_BattleModeSelectButtonParent/Grid/11_Training");
    ASSERT_NE(page->currentPanel(), nullptr);
    EXPECT_EQ(page->currentPanel()->battleModeType(), krov::BattleModeType::Training);
    engine::GameObject* map = engine().FindObject(
        "UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage/10_CenterAddon/1_MapInformation");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->activeSelf()) << "training shows the trophy mode's map";
    // An active map object alone could still be empty, so the grid must hold tiles as well.
    EXPECT_GT(map->Find("1_MiniMapGrid/Grid")->childCount(), 0);
    paths.clear();
    bodies.clear();
    Click("30_BattleMenuPage/30_PlayButton/PlayButton");
    ASSERT_EQ(paths, std::vector<std::string>{"quest/done"});
    EXPECT_EQ(bodies[0]["questTargetTypes"],
              nlohmann::json::parse(R"([{"questTargetType": 69, "value": 1, "subValue": 0}])"));
    // A whole frame runs with the reply outstanding. Had the click started the scene change
    // itself, the lobby would no longer be the active scene at the next check.
    Step();
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::Lobby)) << "the battle waits for the reply";

    AnswerAll();
    EXPECT_EQ(krov::StorageBattle::instance().battleMode(), krov::BattleModeType::Training);
    bool sawLoading = false;
    // The loading scene is only passed through, so it has to be noted on the way; after the loop
    // it can no longer be seen. The limit of 300 frames turns a road that never arrives into a
    // failed check of the active scene instead of an endless loop.
    for (int frame = 0; frame < 300 && ActiveScene() != krov::ToInt(krov::SceneList::SingleInGame); ++frame) {
        sawLoading = sawLoading || ActiveScene() == krov::ToInt(krov::SceneList::Loading);
        Step();
    }
    EXPECT_TRUE(sawLoading);
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::SingleInGame));
    EXPECT_TRUE(krov::BattleMenuPageBase::isPageOpen()) << "the lobby reopens the page after the battle";
    // The field's picker has the mask of the client's tile layer.
    const int tileLayer = engine().layers().NameToLayer("Tile");
    // The layer must exist before a mask is made from its index, otherwise the comparison below
    // would say nothing about the picker.
    ASSERT_GE(tileLayer, 0);
    const auto* picker = engine().FindObjectOfType<krov::ObjectPicker>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->layerMask(), engine::Layers::Mask(tileLayer));
}

// The deck view is a second way into training. It must send the same quest report as the menu
// page's play button and, like there, set the battle mode once the reply has come. The recommended
// decks are opened and closed on the way, before the collected requests are emptied, so the exact
// path list covers the training button alone.
TEST_F(BattleMenuRoadTest, TheDeckViewShowsTheRecommendedDecksAndStartsTraining) {
    engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
    Step();
    Step();
    AnswerAll();
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);  // a new player: training needs the first stage
    auto* view = krov::ContentsUIBase::GetView<krov::DeckInfoView>(krov::UIViewNo::kDeckView);
    ASSERT_NE(view, nullptr);
    view->OpenView();
    Step();
    const std::string top = "UI Root/3_ContentsView/1_DeckInfoView/100_Directing/10_TopButtons/";
    engine().FindObject(top + "3_RecommendedDeck")->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* popup = krov::PopupBase::GetPopup<krov::RecommendedDeckPopup>(krov::UIPopupNo::kRecommendedDeckPopup);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_FALSE(popup->deckTypeButtons().empty()) << "the shipped decks";
    popup->ClosePopup();

    paths.clear();
    bodies.clear();
    engine::GameObject* training = engine().FindObject(top + "1_Training");
    // OnPointerClick is called on the component directly, so the button's visibility is checked on
    // its own first.
    ASSERT_TRUE(training->activeSelf());
    training->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(paths, std::vector<std::string>{"quest/done"});
    EXPECT_EQ(bodies[0]["questTargetTypes"],
              nlohmann::json::parse(R"([{"questTargetType": 69, "value": 1, "subValue": 0}])"));
    AnswerAll();
    EXPECT_EQ(krov::StorageBattle::instance().battleMode(), krov::BattleModeType::Training);
}

// Walks through three popups in one lobby: the slot specials of card 502, the costumes of card 501
// and the placement settings. The first two are each closed before the next one opens, so each
// check is about the popup opened last.
TEST_F(BattleMenuRoadTest, TheDeckViewOpensTheSpecialPopupsOfACard) {
    auto& user = krov::StorageUser::instance();
    // The cards are owned before the lobby loads, with card numbers apart from table rows: 501 is
    // of row 101, 502 of row 102 and 503 of row 103. Requests name the card number, while the
    // new-special marks and the preview go by the row.
    for (auto [cardNo, tableNo] : {std::pair<uint64_t, int>{501, 101}, {502, 102}, {503, 103}})
        user.SetCardData(std::make_shared<krov::CardData>(cardNo, tableNo, 1, 0, 0, 0, 0, 0), false);
    // The list's name ends in the user's number and its entry is a table row, 102, not a card
    // number. It matches card 502, whose click below has to remove it.
    krov::QVPlayerPrefs::AddList("newSpecialList_31", 102, false);
    engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
    Step();
    Step();
    AnswerAll();
    auto* view = krov::ContentsUIBase::GetView<krov::DeckInfoView>(krov::UIViewNo::kDeckView);
    view->OpenView();
    Step();

    view->SlotButtonclickAction(user.GetCardData(502));
    auto* slot = krov::PopupBase::GetPopup<krov::UserCardSlotSpecialInfoPopup>(krov::UIPopupNo::kUserCardSlotSpecialInfoPopup);
    ASSERT_TRUE(slot->isOpen());
    EXPECT_TRUE(krov::QVPlayerPrefs::GetList("newSpecialList_31").empty()) << "the card's new-special mark is cleared";
    ASSERT_FALSE(slot->slotPage()->specialListItemBaseList().empty());
    EXPECT_FALSE(slot->preview()->currentViews().empty()) << "the shipped unit views";
    // Emptied after the popup has opened, so the equip request is compared without anything sent
    // on opening.
    paths.clear();
    bodies.clear();
    // The first listed item has to be a slot special for the cast to give a usable pointer. Its
    // equip sends card 503 as the target, although the popup was opened for card 502.
    auto* fits = dynamic_cast<krov::SpecialListItemSlotSpecial*>(slot->slotPage()->specialListItemBaseList()[0].get());
    fits->EquipButtonClick();
    ASSERT_EQ(paths, std::vector<std::string>{"card/slot/equip"});
    EXPECT_EQ(bodies[0]["targetCardNo"], 503);
    slot->ClosePopup();

    view->SpecialButtonClickAction(user.GetCardData(501));
    auto* costumes = krov::PopupBase::GetPopup<krov::UserCardSpecialInfoPopup>(krov::UIPopupNo::kUserCardSpecialInfoPopup);
    ASSERT_TRUE(costumes->isOpen());
    EXPECT_EQ(costumes->currentSpecialType(), krov::SpecialType::NormalSpecial);
    EXPECT_EQ(costumes->preview()->currentCardTableData()->no(), 101);
    costumes->ClosePopup();

    // Opened through its own method instead of a button; it only has to be registered under its
    // number and open with its defaults.
    auto* placement = krov::PopupBase::GetPopup<krov::PlacementUnitSettingPopup>(krov::UIPopupNo::kPlacementUnitSettingPopup);
    placement->OpenDefaultPopup();
    EXPECT_TRUE(placement->isOpen()) << "the profile's castle page opens it by its number";
}

// The record room's watch: the listed record's stored file plays in the
// replay scene, entered through Loading; a second click while the view
// request is pending sends nothing.
// The record room takes the chat away while it is open and gives it back when it closes.
TEST_F(BattleMenuRoadTest, TheRecordRoomHidesTheChatWhileOpen) {
    // The same chat object is looked at twice: hidden right after the room has opened and shown
    // again once the room has closed. Testing only the second state would also pass for a room
    // that never touched the chat.
    OpenRecordRoom();
    krov::ChattingView* chat = krov::ChattingView::instance();
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->gameObject().activeSelf());
    auto* room = engine().FindObject("UI Root/3_ContentsView/81_RecordRoomView")->GetComponent<krov::RecordRoomView>();
    ASSERT_NE(room, nullptr);
    room->CloseView();
    EXPECT_TRUE(chat->gameObject().activeSelf());
}

// The room token "room-1" joins the listed record, the stored file and the replay that is finally
// played. With the file in place the click sends the view request, and the replay, the battle mode
// and the change of scene are looked at only after its reply.
TEST_F(BattleMenuRoadTest, WatchingAStoredRecordEntersTheReplaySceneThroughLoadingOnce) {
    OpenRecordRoom();

    Replay::ReplayBattle battle;
    battle.SuffleSeedID = 7;
    battle.StageNo = 1;
    battle.RoomToken = "room-1";
    // The battle is serialized, packed and stored under the user and the token before the click.
    // Without that file the watch would have to fetch it first and the path compared below would
    // be another one.
    krov::StorageReplay::instance().SaveReplayBattleData(
        kUserNo, "room-1", krov::replayfile::Gzip(Replay::ReplayBattle::SerializeToBytes(battle)));
    const std::string row = kRecordRow;
    ASSERT_NE(engine().FindObject(row + "7_WatchBtn"), nullptr);
    EXPECT_EQ(engine().FindObject(row + "1_AlliesTrans/4_UserNick")->GetComponent<engine::UILabel>()->text(), "Hero");
    EXPECT_EQ(engine().FindObject(row + "1_AlliesTrans/1_Score")->GetComponent<engine::UILabel>()->text(), "7")
        << "the user fought on red and is shown as the allied side";
    // A gain is written with its plus sign. A loss, as in the Wave record test, brings its own
    // minus and gets no second sign.
    EXPECT_EQ(engine().FindObject(row + "4_AcquiredPoint")->GetComponent<engine::UILabel>()->text(), "+12");
    EXPECT_FALSE(engine().FindObject(row + "5_TimeLabel")->GetComponent<engine::UILabel>()->text().empty());

    paths.clear();
    // Both clicks happen before any reply, so the second meets a view request that is still
    // running. The exact list with one path is what shows that it sent nothing.
    for (int click = 0; click < 2; ++click) ClickObject(row + "7_WatchBtn");
    ASSERT_EQ(paths, std::vector<std::string>{"quest/replay/view"}) << "the file is stored: no download";
    AnswerAll();
    EXPECT_EQ(krov::StorageBattle::instance().battleMode(), krov::BattleModeType::Ladder);
    ASSERT_NE(krov::StorageReplay::instance().playReplayData(), nullptr);
    // The user recorded on team 2 is shown as the allied side, so the replay has to be played with
    // its teams swapped.
    EXPECT_TRUE(krov::StorageReplay::instance().playReplayData()->isTeamSwap());
    bool sawLoading = false;
    // The same bounded walk as on the training road: the loading scene is noted in passing, and a
    // replay scene not reached within 300 frames fails the checks below.
    for (int frame = 0; frame < 300 && ActiveScene() != krov::ToInt(krov::SceneList::ReplayInGame); ++frame) {
        sawLoading = sawLoading || ActiveScene() == krov::ToInt(krov::SceneList::Loading);
        Step();
    }
    EXPECT_TRUE(sawLoading);
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::ReplayInGame));
}

// The watch reads only the recorded battle from the file: a listed record
// with nine participants plays like any other.
TEST_F(BattleMenuRoadTest, AListedRecordOfNineParticipantsIsWatched) {
    // The loop adds users 32 to 39 to user 31, which makes nine. Odd numbers go to team 1 and even
    // ones to team 2, so the sides hold five and four. The added ones carry no nick, level or
    // cards, so the list must also take participants with those fields left out.
    std::string users = R"({"userNo": 31, "nick": "Hero", "teamColor": 1})";
    for (int userNo = 32; userNo < 40; ++userNo)
        users += R"(, {"userNo": )" + std::to_string(userNo) + R"(, "teamColor": )" + (userNo % 2 ? "1" : "2") + "}";
    OpenRecordRoomWith(R"({"battleType": 1, "winnerTeamColor": 1, "roomToken": "room-9", "battleRule": 1,
        "timestamp": 5, "expireTime": 0, "downloadURL": "https://replay.krov.example/room-9.dat", "tableKey": "",
        "users": [)" + users + "]}");
    // Asked first, because a list that had dropped some of the participants would make the watch
    // below prove nothing about nine of them.
    ASSERT_EQ(krov::StorageReplay::instance().GetReplayData("room-9")->recordData().userList().size(), 9u);
    Replay::ReplayBattle battle;
    battle.StageNo = 1;
    battle.RoomToken = "room-9";
    krov::StorageReplay::instance().SaveReplayBattleData(
        kUserNo, "room-9", krov::replayfile::Gzip(Replay::ReplayBattle::SerializeToBytes(battle)));
    ClickObject(std::string(kRecordRow) + "7_WatchBtn");
    ASSERT_EQ(paths, std::vector<std::string>{"quest/replay/view"});
    AnswerAll();
    ASSERT_NE(krov::StorageReplay::instance().playReplayData(), nullptr);
    EXPECT_EQ(krov::StorageReplay::instance().playReplayData()->recordData().roomToken(), "room-9");
    // The token alone could come from the list. This shows that the battle itself was read from
    // the stored file and attached to the record.
    EXPECT_TRUE(krov::StorageReplay::instance().playReplayData()->hasBattleData());
}

// Sharing needs a kingdom; an empty comment goes as the default fixed
// phrase, and a record the server no longer has leaves the list.
TEST_F(BattleMenuRoadTest, SharingARecordSendsTheDefaultPhraseAndDropsARecordTheServerLost) {
    // Takes one record through the whole share: refused without a kingdom, opened with one, sent
    // once with the default phrase, and removed when the server answers that it no longer has the
    // record.
    OpenRecordRoom();
    const std::string row = kRecordRow;
    auto* popup = engine().FindObject("UI Root/5_PopupView/202_RequestReplaySharePopup")->GetComponent<krov::PopupBase>();
    ASSERT_NE(popup, nullptr);
    ClickObject(row + "6_ShareBtn");
    EXPECT_FALSE(popup->isOpen()) << "no kingdom";

    // The kingdom is set on the user data in the pool, the state the share button looks at, so no
    // request is needed and the list of paths stays empty until the share itself.
    krov::UserDataPoolManager::instance().GetUserData(kUserNo)->SetKingdomBaseDataLink(
        std::make_shared<krov::KingdomBaseData>(7, "North", 1, 1, 1, 1, 1));
    ClickObject(row + "6_ShareBtn");
    ASSERT_TRUE(popup->isOpen());
    // The empty comment input shows the default phrase as its placeholder.
    const auto* phrase = krov::TableFixedChattingDetail::GetData(5001);
    ASSERT_NE(phrase, nullptr);
    // Without this an empty label would equal an empty phrase and the comparison below would pass
    // with no text at all.
    ASSERT_FALSE(phrase->fixedChattingContentText().empty());
    EXPECT_EQ(engine().FindObject("UI Root/5_PopupView/202_RequestReplaySharePopup/1_CommentInput/Label")->GetComponent<engine::UILabel>()->text(),
              phrase->fixedChattingContentText());
    for (int click = 0; click < 2; ++click)
        ClickObject("UI Root/5_PopupView/202_RequestReplaySharePopup/11_ShareButton");
    ASSERT_EQ(paths, std::vector<std::string>{"replay/share"});
    // Only the start is compared: the marker and the phrase's number 5001. What follows them in
    // the sent comment is left open.
    EXPECT_TRUE(bodies[0]["comment"].get<std::string>().starts_with("###FixedChat&5001")) << bodies[0]["comment"];
    EXPECT_EQ(bodies[0]["shareType"], 2);

    auto onReply = std::move(pending.front());
    pending.pop_front();
    onReply(krov::HTTPResponse::Parse(R"({"recordNotExist": true})"));
    Step();
    const auto* listed = krov::StorageReplay::instance().GetReplayTypeToRoomTokenKeyList(krov::ReplayType::User);
    // Both a missing list for the replay type and one with no entries count as the record being
    // gone.
    EXPECT_TRUE(!listed || listed->empty());
    // Cutting the trailing slash gives the row object itself, which stays in the scene and is
    // switched off when no record is left for it.
    EXPECT_FALSE(engine().FindObject(row.substr(0, row.size() - 1))->activeSelf());
}

// The share popup measures the comment in UTF-16 units against the init
// table's limit: one unit over is refused on the client and keeps the popup
// and its text; exactly at the limit (in letters of three UTF-8 bytes) is sent.
TEST_F(BattleMenuRoadTest, AShareCommentOverTheLimitIsRefusedInThePopupAndOneAtTheLimitIsSent) {
    // Two comments are tried on the same popup, first one unit too long and then exactly at the
    // limit. The order matters: the second can only be sent because the refusal left the popup
    // open.
    OpenRecordRoom();
    krov::UserDataPoolManager::instance().GetUserData(kUserNo)->SetKingdomBaseDataLink(
        std::make_shared<krov::KingdomBaseData>(7, "North", 1, 1, 1, 1, 1));
    ClickObject(std::string(kRecordRow) + "6_ShareBtn");
    const std::string path = "UI Root/5_PopupView/202_RequestReplaySharePopup";
    auto* popup = engine().FindObject(path)->GetComponent<krov::PopupBase>();
    ASSERT_TRUE(popup->isOpen());
    const krov::TableInitTableData* init = krov::TableInitTable::GetData(1);
    ASSERT_NE(init, nullptr);
    // Taken from the table instead of written out, so the test follows a changed limit. It must be
    // positive, or the text at the limit would be empty and would go out as the default phrase.
    const int limit = init->replayCommentLimit();
    ASSERT_GT(limit, 0);
    auto* input = engine().FindObject(path + "/1_CommentInput")->GetComponent<engine::UIInput>();
    ASSERT_NE(input, nullptr);

    // Plain ASCII letters, for which bytes and UTF-16 units are the same count, so this text is
    // too long by either measure.
    const std::string tooLong(static_cast<size_t>(limit) + 1, 'a');
    input->SetValue(tooLong);
    ClickObject(path + "/11_ShareButton");
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, krov::TableUIString::GetUIString(1273));
    EXPECT_TRUE(paths.empty()) << "refused before any request";
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(input->value(), tooLong);

    std::string atLimit;
    // The letter tells the two measures apart. With a limit of 20, for example, the text would
    // have 20 UTF-16 units but 60 bytes, and a check that counted bytes would refuse it.
    for (int unit = 0; unit < limit; ++unit) atLimit += "\xea\xb0\x80";  // one UTF-16 unit, three bytes
    input->SetValue(atLimit);
    ClickObject(path + "/11_ShareButton");
    ASSERT_EQ(paths, std::vector<std::string>{"replay/share"});
    EXPECT_EQ(bodies[0]["comment"].get<std::string>(), atLimit);
    // The reply is still pending here, so the popup closes on sending and does not wait for the
    // server's answer.
    EXPECT_FALSE(popup->isOpen());
}

// The share calls its action and then drops it, also one that the action
// handed in while it ran, so a second tap hands nothing over.
TEST_F(BattleMenuRoadTest, TheShareDropsItsActionAfterCallingItEvenOneHandedInMeanwhile) {
    // The popup's own action is replaced by one that records the comment and, while it is running,
    // hands in another. If the popup cleared its action before the call instead of after it, the
    // second action would survive and the second tap would add its text to the list.
    OpenRecordRoom();
    krov::UserDataPoolManager::instance().GetUserData(kUserNo)->SetKingdomBaseDataLink(
        std::make_shared<krov::KingdomBaseData>(7, "North", 1, 1, 1, 1, 1));
    ClickObject(std::string(kRecordRow) + "6_ShareBtn");
    auto* popup = engine().FindObject("UI Root/5_PopupView/202_RequestReplaySharePopup")
                      ->GetComponent<krov::RequestReplaySharePopup>();
    ASSERT_TRUE(popup && popup->isOpen());
    std::vector<std::string> handed;
    // The inner action captures only the list, the outer one the popup as well. Setting an action
    // from inside the running one replaces the very function that is being called, which is the
    // case this test is about.
    popup->SetShareButtonClickAction([&handed, popup](const std::string& comment) {
        handed.push_back(comment);
        popup->SetShareButtonClickAction([&handed](const std::string&) { handed.push_back("handed in meanwhile"); });
    });
    // The handler is called directly, twice, so the count depends on the action alone and not on
    // whether a closed popup's button can still be clicked.
    popup->ShareButtonClick();
    popup->ShareButtonClick();
    // The message looks at the list's last entry only when there is one, because back() on an
    // empty vector is undefined.
    ASSERT_EQ(handed.size(), 1u) << (handed.empty() ? "" : handed.back());
    EXPECT_TRUE(handed[0].starts_with("###FixedChat&5001")) << handed[0];
}

// The room lists the server's records newest first, whatever order they
// came in; rebuilt without records, it shows its no-data object.
TEST_F(BattleMenuRoadTest, RecordsAreListedNewestFirstAndNoneShowsTheNoDataObject) {
    // Three records arrive with timestamps 5, 9 and 7, so neither the order they came in nor its
    // reverse gives the expected one. Sorting from newest to oldest yields new, mid, old.
    auto record = [](const char* token, int timestamp) {
        return std::string(R"({"battleType": 1, "winnerTeamColor": 1, "roomToken": ")") + token +
               R"(", "battleRule": 1, "timestamp": )" + std::to_string(timestamp) +
               R"(, "expireTime": 0, "downloadURL": "", "tableKey": "",
            "users": [{"userNo": 31, "nick": "Hero", "teamColor": 1}, {"userNo": 32, "nick": "Rival", "teamColor": 2}]})";
    };
    const std::string room = "UI Root/3_ContentsView/81_RecordRoomView";
    // Reads the tokens from the list's data, not from drawn rows, so the result does not depend on
    // how many rows fit on the screen. The search includes inactive objects, which keeps the list
    // within reach when the room has nothing to show.
    auto tokens = [&] {
        std::vector<std::string> listed;
        auto* list = engine().FindObject(room)->GetComponentInChildren<krov::ListViewerComponent>(true);
        for (const auto& data : list->dataList())
            listed.push_back(std::dynamic_pointer_cast<krov::RecordSimpleData>(data)->replayData()->recordData().roomToken());
        return listed;
    };
    OpenRecordRoomWith(record("old", 5) + "," + record("new", 9) + "," + record("mid", 7));
    EXPECT_EQ(tokens(), (std::vector<std::string>{"new", "mid", "old"}));
    EXPECT_FALSE(engine().FindObject(room + "/998_NoData")->activeSelf());

    // The records are taken out of the storage itself and the view is then told to rebuild, so
    // both the list and the no-data object have to follow from what the storage still holds.
    for (const char* token : {"old", "new", "mid"})
        krov::StorageReplay::instance().RemoveReplayData(krov::ReplayType::User, token);
    engine().FindObject(room)->GetComponent<krov::RecordRoomView>()->RefreshView();
    EXPECT_TRUE(tokens().empty());
    EXPECT_TRUE(engine().FindObject(room + "/998_NoData")->activeSelf());
}

// A record whose file the preference list names is watched from that file
// without a download; a file deleted or spoiled meanwhile stops the watch
// with the log line alone. Once read, the battle stays with the record: the
// next watch reads no file.
TEST_F(BattleMenuRoadTest, AListedFileIsReadOnceAndAMissingOrSpoiledOneStopsTheWatchWithALogLine) {
    // Goes through the states a listed file can be in: deleted, overwritten with other bytes,
    // holding a whole replay, holding a battle, and deleted after the battle was read. The first
    // three must stop the watch, the last two must not.
    OpenRecordRoom();
    auto* room = engine().FindObject("UI Root/3_ContentsView/81_RecordRoomView")->GetComponent<krov::RecordRoomView>();
    const auto replay = krov::StorageReplay::instance().GetReplayData("room-1");
    ASSERT_TRUE(room && replay);
    // The watch handler takes the row's data, so one is made by hand around the stored record.
    // Because every watch here shares that record, a battle kept with it is found again by the
    // later ones.
    const auto row = std::make_shared<krov::RecordSimpleData>(replay);
    Replay::ReplayBattle battle;
    battle.StageNo = 1;
    battle.RoomToken = "room-1";
    krov::StorageReplay::instance().SaveReplayBattleData(
        kUserNo, "room-1", krov::replayfile::Gzip(Replay::ReplayBattle::SerializeToBytes(battle)));
    const std::filesystem::path file = krov::replayfile::FilePath(kUserNo, "room-1");
    // Proves that the computed path is the one the storage wrote to; otherwise removing it below
    // would change nothing and the first case would test a file still in place.
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string stopped = "[RecordRoomView] WatchingReplay, ReplayBattle is null... RoomToken : room-1";
    // Remembered as a starting count, because the check after the three cases is that none of them
    // added a toast, not that there are none.
    const size_t toasts = krov::ToastMessage::requests().size();

    std::filesystem::remove(file);
    {
        // Each case has a capture of its own, so the line logged by an earlier watch cannot
        // satisfy the check of a later one.
        engine::LogCapture log;
        room->RecordSimpleInfoWatchButtonClick(row);
        EXPECT_TRUE(log.Contains(stopped));
    }
    {
        // The stream is a temporary: it is closed, and its text written out, at the end of this
        // statement, before the watch opens the file.
        std::ofstream(file, std::ios::binary) << "not a replay";
        engine::LogCapture log;
        room->RecordSimpleInfoWatchButtonClick(row);
        EXPECT_TRUE(log.Contains(stopped)) << "a spoiled file stops the watch with the same line";
    }
    {
        // The battle inside a whole replay with its record, as "krov --record"
        // keeps it, reads as a battle holding nothing: it is not watched either.
        Replay::ReplayTask task;
        // A whole replay holds a record and the battle as two parts, whereas the watch expects the
        // battle alone. Written here with both parts filled, it unpacks without trouble but gives
        // no battle that could be played.
        Replay::ReplayRecord& record = task.Record.emplace();
        record.Nick = record.DownloadURL = record.Comment = "";
        record.RoomToken = "room-1";
        task.Battle = battle;
        krov::StorageReplay::instance().SaveReplayBattleData(
            kUserNo, "room-1", krov::replayfile::Gzip(Replay::ReplayTask::SerializeToBytes(task)));
        engine::LogCapture log;
        room->RecordSimpleInfoWatchButtonClick(row);
        EXPECT_TRUE(log.Contains(stopped)) << "a whole recorded replay stops the watch with the same line";
        EXPECT_FALSE(replay->hasBattleData());
    }
    EXPECT_TRUE(paths.empty()) << "listed: no download, and no view request without the battle";
    EXPECT_EQ(krov::ToastMessage::requests().size(), toasts) << "the user sees nothing";

    // Saving again replaces the whole replay with the battle alone, so the next watch finds a
    // readable file and goes on to the view request.
    krov::StorageReplay::instance().SaveReplayBattleData(
        kUserNo, "room-1", krov::replayfile::Gzip(Replay::ReplayBattle::SerializeToBytes(battle)));
    room->RecordSimpleInfoWatchButtonClick(row);
    ASSERT_EQ(paths, std::vector<std::string>{"quest/replay/view"});
    // Ending the request without a reply lets the next watch through. It also leaves the record's
    // battle in memory as the only source once the file is removed.
    FailFront();
    std::filesystem::remove(file);
    engine::LogCapture log;
    room->RecordSimpleInfoWatchButtonClick(row);
    EXPECT_EQ(paths, (std::vector<std::string>{"quest/replay/view", "quest/replay/view"}));
    EXPECT_FALSE(log.Contains(stopped)) << "the battle read before is used again";
}

// The record's table key names other tables than the client's, which is enough to refuse both
// actions, each with its own text. A kingdom is set beforehand so that the share is refused for
// the tables and not for the missing kingdom.
TEST_F(BattleMenuRoadTest, ARecordOfOtherDataTablesCanBeNeitherWatchedNorShared) {
    OpenRecordRoom("older-tables");
    krov::UserDataPoolManager::instance().GetUserData(kUserNo)->SetKingdomBaseDataLink(
        std::make_shared<krov::KingdomBaseData>(7, "North", 1, 1, 1, 1, 1));
    const std::string row = kRecordRow;
    // Gives an empty text when no toast was asked for, so a missing refusal shows up as a failed
    // comparison instead of a read past an empty list.
    auto lastToast = [] { return krov::ToastMessage::requests().empty() ? std::string() : krov::ToastMessage::requests().back().message; };
    ClickObject(row + "7_WatchBtn");
    EXPECT_EQ(lastToast(), krov::TableUIString::GetUIString(1279));
    ClickObject(row + "6_ShareBtn");
    EXPECT_EQ(lastToast(), krov::TableUIString::GetUIString(1272));
    // One more frame runs first, so a request sent a little after the click would be caught too.
    Step();
    EXPECT_TRUE(paths.empty());
    EXPECT_FALSE(engine().FindObject("UI Root/5_PopupView/202_RequestReplaySharePopup")->GetComponent<krov::PopupBase>()->isOpen());
}

// A Wave record's wave buttons open the side's cards of that wave: the
// deck's cards of the wave (a number the deck lacks is skipped), their
// summed cost, and steps that stay within the recorded waves.
TEST_F(BattleMenuRoadTest, AWaveButtonOfARecordShowsThatWavesCards) {
    // Wave 1 lists cards 501, 502 and 999, of which the deck holds the first two; wave 2 lists 502
    // alone. So two cards are drawn for the first wave and one for the second, while the skipped
    // number still has an effect on the name of the unit-type item checked further down.
    OpenRecordRoomWith(R"({"battleType": 20, "winnerTeamColor": 2, "roomToken": "wave-1", "battleRule": 1,
        "timestamp": 5, "expireTime": 0, "downloadURL": "https://replay.krov.example/wave-1.dat", "tableKey": "",
        "users": [{"userNo": 31, "nick": "Hero", "teamColor": 2,
                   "cards": [{"cardNo": 501, "tableNo": 101, "level": 1, "rank": 1}, {"cardNo": 502, "tableNo": 103, "level": 1}],
                   "waves": [{"waveNo": 1, "cardNos": [501, 502, 999]}, {"waveNo": 2, "cardNos": [502]}]},
                  {"userNo": 32, "nick": "Rival", "teamColor": 1}],
        "scores": [{"teamColor": 1, "score": 4, "castleScore": 1}, {"teamColor": 2, "score": 7, "castleScore": 2}]})");
    const std::string row = kRecordRow;
    ASSERT_TRUE(engine().FindObject(row + "1_AlliesTrans/21_WaveDeckParent")->activeSelf());
    ClickObject(row + "1_AlliesTrans/21_WaveDeckParent/1_Wave");
    auto* popup = krov::PopupBase::GetPopup<krov::RecordWaveDeckInfoPopup>(krov::UIPopupNo::kRecordWaveDeckInfoPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->currentWaveNo(), 1);
    EXPECT_EQ(popup->ShownCardCount(), 2);
    // The cost is shown with one decimal even when it is whole: the cards of rows 101 and 103 add
    // up to 7.
    EXPECT_EQ(popup->manaCostLabel()->text(), "7.0");
    EXPECT_EQ(popup->unitTypeItemBackground()->width, 116) << "both cards are of one unit type";
    // The background takes 116 for one type and 78 more for each further one: three types give 116
    // + 156 = 272. Zero is treated like one; counting on below it would give 38.
    popup->SetUnitTypeBackgroundSize(3);
    EXPECT_EQ(popup->unitTypeItemBackground()->width, 116 + 78 * 2);
    popup->SetUnitTypeBackgroundSize(0);
    EXPECT_EQ(popup->unitTypeItemBackground()->width, 116);
    // The first of two waves has nothing before it and one after it, so only the next button is
    // offered.
    EXPECT_FALSE(popup->prevButton()->activeSelf());
    ASSERT_TRUE(popup->nextButton()->activeSelf());
    // The title is a table text with a placeholder for the wave's number. The expected text is the
    // part before the placeholder followed by the number, so it also requires that nothing comes
    // after it.
    const std::string title = krov::TableUIString::GetUIString(741);
    EXPECT_EQ(popup->gameObject().Find("2_NameParent/1_Name")->GetComponent<engine::UILabel>()->text(),
              title.substr(0, title.find("{0}")) + "1");
    EXPECT_EQ(popup->gameObject().Find("2_NameParent/2_NameShadow")->GetComponent<engine::UILabel>()->text(),
              title.substr(0, title.find("{0}")) + "1");
    // One unit type counted twice: the item's name leads with 3 numbers - 2 (the skipped one counts).
    std::vector<std::pair<std::string, int>> unitTypes;
    // Items that are switched off are passed over, since the grid may keep more of them than the
    // wave being shown needs.
    for (engine::GameObject* item : popup->gameObject().Find("7_UnitTypeItemGrid")->children())
        if (item->activeSelf())
            unitTypes.emplace_back(item->name(), item->GetComponent<krov::RecommendedDeckUnitTypeItem>()->quantity());
    ASSERT_EQ(unitTypes.size(), 1u);
    EXPECT_EQ(unitTypes[0].first.substr(0, 1), "1");
    EXPECT_GT(unitTypes[0].first.size(), 1u) << "followed by the icon's name";
    EXPECT_EQ(unitTypes[0].second, 2);
    // A card of the wave opens its information without buttons.
    engine::GameObject* firstCard = popup->gameObject().Find("3_DeckCardParent/Grid")->children().front();
    // Fetched by the number of the variant without buttons, before the tap, so the check after it
    // is about that popup and not the one with buttons.
    auto* info = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(firstCard->GetComponent<engine::UIButton>(), nullptr);
    firstCard->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(info->isOpen());
    EXPECT_TRUE(popup->isOpen()) << "the information opens beside the wave";
    info->ClosePopup();
    auto* cards = popup->gameObject().GetComponentInChildren<engine::UIScrollView>(true);
    ASSERT_NE(cards, nullptr);
    const engine::Vec3 start = cards->gameObject().localPosition();
    // The list is moved by 40 first. Without an offset to undo, an unchanged position after the
    // step would not show that the new wave resets it.
    cards->MoveRelative({0, -40, 0});
    popup->NextButtonClick();
    EXPECT_EQ(cards->gameObject().localPosition().y, start.y) << "each wave shows its cards from the start";
    // The popup is already on the last wave. The handler is called directly although its button is
    // hidden, so it has to hold the bound itself.
    popup->NextButtonClick();
    EXPECT_EQ(popup->currentWaveNo(), 2) << "no wave past the recorded ones";
    // The card item is reused for every wave drawn: a tap still runs its
    // actions once (the item's selection and the popup's card tap).
    EXPECT_EQ(firstCard->GetComponent<engine::UIButton>()->onClick.size(), 2u);
    EXPECT_EQ(popup->ShownCardCount(), 1);
    EXPECT_FALSE(popup->nextButton()->activeSelf());

    // A wave number with neither a deck nor waves must still draw: no cards, a cost of 0.0 and the
    // background at the width of one type.
    popup->SetData(5, nullptr, {});
    EXPECT_EQ(popup->ShownCardCount(), 0);
    EXPECT_EQ(popup->manaCostLabel()->text(), "0.0");
    EXPECT_EQ(popup->unitTypeItemBackground()->width, 116);
}

// A Wave record whose owner, on red, holds those cards and waves.
std::string OwnersWaveRecord(const std::string& roomToken, const std::string& cards, const std::string& waves) {
    // Both cards and waves are complete JSON arrays given as text and go in without quotes. The
    // token is used twice, as the room token and as the name in the download address.
    return R"({"battleType": 20, "winnerTeamColor": 2, "roomToken": ")" + roomToken +
           R"(", "battleRule": 1, "timestamp": 5, "expireTime": 0, "downloadURL": "https://replay.krov.example/)" +
           roomToken + R"(.dat", "tableKey": "", "users": [{"userNo": 31, "nick": "Hero", "teamColor": 2, "cards": )" +
           cards + R"(, "waves": )" + waves + R"(}, {"userNo": 32, "nick": "Rival", "teamColor": 1}]})";
}

// A wave's card whose row links no unit adds its summon cost but no unit
// type; it still counts in the other types' item names.
TEST_F(BattleMenuRoadTest, AWaveCardWithoutUnitsAddsItsCostButNoUnitType) {
    // Edits one row of the card sheet so that it links no unit, then opens a wave with that card
    // and a normal one. The cost has to count both, the unit types only the normal one.
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/51_Card.txt", text));
    std::vector<size_t> firstUnitLink;
    // The columns are looked up by name in the tab-separated header, so the edit stays right when
    // columns are added or moved. Finding exactly three is checked below, because a renamed column
    // would otherwise leave the row half edited.
    std::stringstream header(text.substr(0, text.find('\n')));
    size_t column = 0;
    for (std::string name; std::getline(header, name, '\t'); ++column)
        if (name == "unitLink1" || name == "returnMana1" || name == "unitLinkStat1") firstUnitLink.push_back(column);
    ASSERT_EQ(firstUnitLink.size(), 3u);
    // Written before the lobby is loaded by the helper below. Whether the client really works with
    // the edited sheet is checked afterwards by the row's empty list of units. The first cell is
    // compared as a whole, so only row 103 is changed.
    dataDir().Write("tabledata/51_Card.txt", modestest::EditSheet(text, [&](modestest::Cells& row) {
                        if (row.front() == "103")
                            for (size_t at : firstUnitLink) row.at(at) = "-1";
                    }));

    OpenRecordRoomWith(OwnersWaveRecord(
        "wave-2", R"([{"cardNo": 501, "tableNo": 101, "level": 1}, {"cardNo": 502, "tableNo": 103, "level": 1}])",
        R"([{"waveNo": 1, "cardNos": [501, 502]}])"));
    const krov::TableCardData* unitless = krov::TableCard::GetData(103);
    ASSERT_NE(unitless, nullptr);
    ASSERT_TRUE(unitless->unitLinkList().empty());
    ClickObject(std::string(kRecordRow) + "1_AlliesTrans/21_WaveDeckParent/1_Wave");
    auto* popup = krov::PopupBase::GetPopup<krov::RecordWaveDeckInfoPopup>(krov::UIPopupNo::kRecordWaveDeckInfoPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->ShownCardCount(), 2);
    // Computed from the table instead of written as a number; the edit changed the unit columns
    // and has to leave the summon cost as it was.
    EXPECT_EQ(popup->manaCostLabel()->text(),
              std::to_string(krov::TableCard::GetData(101)->summonCost() + unitless->summonCost()) + ".0");
    std::vector<std::pair<std::string, int>> unitTypes;
    for (engine::GameObject* item : popup->gameObject().Find("7_UnitTypeItemGrid")->children())
        if (item->activeSelf())
            unitTypes.emplace_back(item->name(), item->GetComponent<krov::RecommendedDeckUnitTypeItem>()->quantity());
    ASSERT_EQ(unitTypes.size(), 1u) << "the card without units has no type";
    EXPECT_EQ(unitTypes[0].second, 1);
    // The leading figure is the number of cards in the wave less those of the type: 2 - 1 = 1. Had
    // the card without units been left out of the count, it would be 0.
    EXPECT_EQ(unitTypes[0].first.substr(0, 1), "1") << "two cards in the wave, one of this type";
    EXPECT_EQ(popup->unitTypeItemBackground()->width, 116);
}

// The owner's first wave of a Wave record holding those cards, opened from its row.
class RecordWaveDeckTest : public BattleMenuRoadTest {
protected:
    // Gives null when the popup is missing or did not open, so callers need just one assertion
    // before they use it. The card numbers are a JSON array as text, in the order in which the
    // wave draws them.
    krov::RecordWaveDeckInfoPopup* OpenOwnersWave(const std::string& cards, const std::string& cardNos) {
        OpenRecordRoomWith(OwnersWaveRecord("wave-5", cards, R"([{"waveNo": 1, "cardNos": )" + cardNos + "}]"));
        ClickObject(std::string(kRecordRow) + "1_AlliesTrans/21_WaveDeckParent/1_Wave");
        auto* popup = krov::PopupBase::GetPopup<krov::RecordWaveDeckInfoPopup>(krov::UIPopupNo::kRecordWaveDeckInfoPopup);
        return popup && popup->isOpen() ? popup : nullptr;
    }

    // Counts grid children that are both switched on and carry the unit-type component, so an
    // object made from a layout without that component does not count as a shown type.
    static int ShownUnitTypes(krov::RecordWaveDeckInfoPopup& popup) {
        int shown = 0;
        for (engine::GameObject* item : popup.gameObject().Find("7_UnitTypeItemGrid")->children())
            shown += item->activeSelf() && item->GetComponent<krov::RecommendedDeckUnitTypeItem>();
        return shown;
    }

    // Sums the summon costs the client's own table gives and adds the one decimal of the label.
    // Each row must exist, since the result of the lookup is used directly.
    static std::string CostOf(std::initializer_list<int> tableNos) {
        int cost = 0;
        for (int tableNo : tableNos) cost += krov::TableCard::GetData(tableNo)->summonCost();
        return std::to_string(cost) + ".0";
    }

    // Data whose card item or unit-type item holds no display of its own
    // leaves the wave without those items; the cost and the types are still
    // counted from every card.
    void ExpectCountedWithout(const std::string& layout, int cards, int types) {
        // Replaces one item layout by an object with nothing but a plain widget, before the lobby
        // is loaded and the popup creates its items. The component that would draw the card or the
        // type is then not found on it.
        dataDir().Write("ListItem/" + layout + ".json",
                        R"({"name": ")" + layout + R"(", "components": [{"type": "UIWidget"}]})");
        auto* popup = OpenOwnersWave(
            R"([{"cardNo": 501, "tableNo": 101, "level": 1}, {"cardNo": 502, "tableNo": 103, "level": 1}])", "[501, 502]");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ShownCardCount(), cards);
        EXPECT_EQ(popup->manaCostLabel()->text(), CostOf({101, 103}));
        EXPECT_EQ(ShownUnitTypes(*popup), types);
        // The width follows the counted types, not the drawn items. Both cards are of one type, so
        // it stays at 116 even when no type item could be made.
        EXPECT_EQ(popup->unitTypeItemBackground()->width, 116);
    }
};

// A recorded card whose table number the client's data lacks (a record of
// newer data) is shown without adding a cost or a unit type; the wave still
// draws, its other cards counted.
TEST_F(RecordWaveDeckTest, ACardOfAnUnknownTableRowAddsNoCost) {
    // The test rests on this number being absent from the shipped table, so that is checked before
    // anything is opened.
    ASSERT_EQ(krov::TableCard::GetData(999999), nullptr);
    // The unknown card stands first in the wave. Drawing has to go on past it to reach card 501,
    // which supplies the whole cost and the one unit type.
    auto* popup = OpenOwnersWave(
        R"([{"cardNo": 501, "tableNo": 101, "level": 1}, {"cardNo": 503, "tableNo": 999999, "level": 1}])", "[503, 501]");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownCardCount(), 2);
    EXPECT_EQ(popup->manaCostLabel()->text(), CostOf({101}));
    EXPECT_EQ(ShownUnitTypes(*popup), 1);
}

// Neither card can be drawn, yet their single unit type is still listed.
TEST_F(RecordWaveDeckTest, ACardItemWithoutItsDisplay) { ExpectCountedWithout("DeckCardInfoForMatchingPopup", 0, 1); }

// Both cards are drawn, but their unit type has no item to show it.
TEST_F(RecordWaveDeckTest, AUnitTypeItemWithoutItsDisplay) { ExpectCountedWithout("RecommendedDeckUnitTypeItem", 2, 0); }

// With more than one other participant the row's enemy side is the last of
// them, and its wave buttons show that participant's waves.
TEST_F(BattleMenuRoadTest, TheEnemySideOfARecordWithSeveralOthersIsTheLastOfThem) {
    // The two others are on the same team and differ in what they recorded: First has one card in
    // the wave, Rival has two. The nick and the count of 2 therefore both tell which of them the
    // row and its wave button took.
    OpenRecordRoomWith(R"({"battleType": 20, "winnerTeamColor": 1, "roomToken": "wave-3", "battleRule": 1,
        "timestamp": 5, "expireTime": 0, "downloadURL": "https://replay.krov.example/wave-3.dat", "tableKey": "",
        "users": [{"userNo": 31, "nick": "Hero", "teamColor": 1},
                  {"userNo": 33, "nick": "First", "teamColor": 2, "cards": [{"cardNo": 601, "tableNo": 101, "level": 1}],
                   "waves": [{"waveNo": 1, "cardNos": [601]}]},
                  {"userNo": 32, "nick": "Rival", "teamColor": 2,
                   "cards": [{"cardNo": 701, "tableNo": 101, "level": 1}, {"cardNo": 702, "tableNo": 103, "level": 1}],
                   "waves": [{"waveNo": 1, "cardNos": [701, 702]}]}]})");
    const std::string row = kRecordRow;
    EXPECT_EQ(engine().FindObject(row + "2_EnemiesTrans/4_UserNick")->GetComponent<engine::UILabel>()->text(), "Rival");
    ClickObject(row + "2_EnemiesTrans/21_WaveDeckParent/1_Wave");
    auto* popup = krov::PopupBase::GetPopup<krov::RecordWaveDeckInfoPopup>(krov::UIPopupNo::kRecordWaveDeckInfoPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->ShownCardCount(), 2) << "the last participant's wave";
}

// A row shows who won, both sides' kingdoms and points, the hot-time bonus,
// and an enemy menu that offers the enemy's kingdom only when there is one.
TEST_F(BattleMenuRoadTest, ARecordRowShowsTheResultPointsKingdomsAndTheEnemyMenu) {
    // The two participants differ in every value compared, such as 420 against 380 points and no
    // kingdom against North, so sides that were mixed up would be noticed. Only the owner has a
    // gain and an additional trophy.
    OpenRecordRoomWith(R"({"battleType": 22, "winnerTeamColor": 1, "roomToken": "room-3", "battleRule": 1,
        "timestamp": 5, "expireTime": 0, "downloadURL": "https://replay.krov.example/room-3.dat", "tableKey": "",
        "users": [{"userNo": 31, "nick": "Hero", "teamColor": 1, "point": 420, "acquiredTrophy": 12, "additionalTrophy": 3},
                  {"userNo": 32, "nick": "Rival", "teamColor": 2, "point": 380, "kingdomNo": 7, "kingdomName": "North",
                   "kingdomMarkPattern": 1, "kingdomMarkPatternColor": 1, "kingdomMarkSymbol": 1,
                   "kingdomMarkSymbolColor": 1, "kingdomMarkBorder": 1}],
        "scores": [{"teamColor": 1, "score": 4, "castleScore": 1}, {"teamColor": 2, "score": 7, "castleScore": 2}]})");
    const std::string row = kRecordRow;
    auto text = [this, &row](const std::string& path) {
        return engine().FindObject(row + path)->GetComponent<engine::UILabel>()->text();
    };
    auto active = [this, &row](const std::string& path) { return engine().FindObject(row + path)->activeSelf(); };
    auto* icon = engine().FindObject(row + "3_BattleResultIconParent")->GetComponent<krov::BattleResultIconComponent>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->shownIcon(), 1) << "the owner won";
    EXPECT_TRUE(active("3_BattleResultIconParent/BattleResultIconPart/1_Win"));
    EXPECT_FALSE(active("3_BattleResultIconParent/BattleResultIconPart/3_Draw"));

    EXPECT_EQ(text("1_AlliesTrans/7_Point"), "420");
    EXPECT_EQ(text("2_EnemiesTrans/7_Point"), "380");
    EXPECT_EQ(engine().FindObject(row + "10_AcquiredPointIcon")->GetComponent<engine::UISprite>()->spriteName, "trophy_score_icon");
    EXPECT_FALSE(active("1_AlliesTrans/11_ArenaTierIcon")) << "tiers belong to win-card records";
    EXPECT_TRUE(active("11_HotTimeBuffIcon"));
    // The bonus is a figure of its own, 3 beside the gain of 12, and gets a plus sign as well.
    EXPECT_EQ(text("12_HotTimeAdditionalPointLabel"), "+3");
    EXPECT_EQ(text("1_AlliesTrans/5_KingdomName"), krov::TableUIString::GetUIString(102)) << "the owner has no kingdom";
    EXPECT_EQ(text("2_EnemiesTrans/5_KingdomName"), "North");
    EXPECT_FALSE(active("2_EnemiesTrans/10_KingdomLv"));
    EXPECT_FALSE(active("1_AlliesTrans/22_WaveScore"));

    EXPECT_FALSE(active("101_EnemyMenuParent"));
    ClickObject(row + "100_EnemyMenuOpenButton");
    EXPECT_TRUE(active("101_EnemyMenuParent"));
    EXPECT_TRUE(active("101_EnemyMenuParent/2_ButtonGrid/2_KingdomButton"));
    // The background is sized to the buttons it holds: 135 with the kingdom button, 80 without it,
    // as the Wave record test shows for a rival without a kingdom.
    EXPECT_EQ(engine().FindObject(row + "101_EnemyMenuParent/1_Background")->GetComponent<engine::UISprite>()->height, 135);
    ClickObject(row + "101_EnemyMenuParent/2_ButtonGrid/1_ProfileButton");
    EXPECT_EQ(paths, std::vector<std::string>{"get_another_user"}) << "the enemy's profile is asked for";
    // The background doubles as the button that closes the menu.
    ClickObject(row + "101_EnemyMenuParent/1_Background");
    EXPECT_FALSE(active("101_EnemyMenuParent"));

    // Opened a second time, since the click on the background has just closed it and the drag
    // needs an open menu to act on.
    ClickObject(row + "100_EnemyMenuOpenButton");
    ASSERT_TRUE(active("101_EnemyMenuParent"));
    auto* list = engine().FindObject("UI Root/3_ContentsView/81_RecordRoomView")
                     ->GetComponentInChildren<engine::UIScrollView>(true);
    ASSERT_NE(list, nullptr);
    // The whole gesture is played on the list itself: pressed, moved by 10 and let go. The menu is
    // looked at after the release, when the drag has ended.
    list->Press(true);
    list->Drag({0, 10});
    list->Press(false);
    EXPECT_FALSE(active("101_EnemyMenuParent")) << "a drag of the list that ends closes every menu";
}

// What a row shows by mode: the points and their icons, the tiers, the mode's
// look and who won. A record without a rival leaves the rival's side blank.
struct RecordRowCase {
    // One mode and what its row must show. The winner is a team colour, 0 for a draw, and the
    // owner is always on team 1: winner 1 gives result icon 1, winner 2 gives icon 2 and a draw
    // gives icon 3. Without a point icon the sprite is not compared, because the row then hides
    // its points.
    int battleType, winner;
    bool rivalRecorded;
    bool pointsShown;
    const char* pointIcon;
    bool tiersShown;
    const char* modeSprite;
    int modeUIString;  // 0: no name
    int resultIcon;
};
class RecordRowByModeTest : public BattleMenuRoadTest, public ::testing::WithParamInterface<RecordRowCase> {};

// Runs once for each case below on a record that differs only in mode, winner and rival.
// Visibility is checked for both sides alike, so a record without a rival still shows that side's
// point objects; it is only the rival's texts that stay blank.
TEST_P(RecordRowByModeTest, ARecordRowShowsItsModesPointsTiersLookAndResult) {
    const RecordRowCase& c = GetParam();
    // Begins with a comma, since it continues the users array after the owner. Left empty, it ends
    // the array with the owner alone.
    const std::string rival = c.rivalRecorded ? R"(, {"userNo": 32, "nick": "Rival", "level": 7, "teamColor": 2, "point": 380})" : "";
    OpenRecordRoomWith(R"({"battleType": )" + std::to_string(c.battleType) + R"(, "winnerTeamColor": )" +
                       std::to_string(c.winner) + R"(, "roomToken": "mode-row", "battleRule": 1, "timestamp": 5,
        "expireTime": 0, "downloadURL": "https://replay.krov.example/mode-row.dat", "tableKey": "",
        "users": [{"userNo": 31, "nick": "Hero", "level": 4, "teamColor": 1, "point": 420, "acquiredTrophy": 3})" + rival + "]}");
    const std::string row = kRecordRow;
    auto active = [this, &row](const std::string& path) { return engine().FindObject(row + path)->activeSelf(); };
    auto sprite = [this, &row](const std::string& path) {
        return engine().FindObject(row + path)->GetComponent<engine::UISprite>()->spriteName;
    };
    auto text = [this, &row](const std::string& path) {
        return engine().FindObject(row + path)->GetComponent<engine::UILabel>()->text();
    };
    for (const std::string side : {"1_AlliesTrans/", "2_EnemiesTrans/"}) {
        EXPECT_EQ(active(side + "7_Point"), c.pointsShown) << side;
        EXPECT_EQ(active(side + "9_PointIcon"), c.pointsShown) << side;
        EXPECT_EQ(active(side + "11_ArenaTierIcon"), c.tiersShown) << side;
        if (c.pointIcon) {
            EXPECT_EQ(sprite(side + "9_PointIcon"), c.pointIcon) << side;
        }
    }
    EXPECT_EQ(active("4_AcquiredPoint"), c.pointsShown);
    EXPECT_EQ(active("10_AcquiredPointIcon"), c.pointsShown);
    if (c.pointIcon) {
        EXPECT_EQ(sprite("10_AcquiredPointIcon"), c.pointIcon);
    }
    EXPECT_EQ(sprite("8_BattleModeIcon"), c.modeSprite);
    EXPECT_EQ(text("9_BattleModeLabel"), c.modeUIString ? krov::TableUIString::GetUIString(c.modeUIString) : "");
    auto* icon = engine().FindObject(row + "3_BattleResultIconParent")->GetComponent<krov::BattleResultIconComponent>();
    EXPECT_EQ(icon->shownIcon(), c.resultIcon);
    EXPECT_EQ(text("1_AlliesTrans/3_UserLv"), "4");
    // Compared in every mode, also where the points are hidden: the label is filled either way and
    // only its object is switched off.
    EXPECT_EQ(text("1_AlliesTrans/7_Point"), "420");
    EXPECT_EQ(text("2_EnemiesTrans/4_UserNick"), c.rivalRecorded ? "Rival" : "");
    EXPECT_EQ(text("2_EnemiesTrans/3_UserLv"), c.rivalRecorded ? "7" : "") << "no rival, nothing read of one";
}

// Between them the cases cover points with two different icons, tiers in place of points, and
// neither of the two. The first case expects an empty mode sprite and no mode name, the last one
// leaves the rival out.
INSTANTIATE_TEST_SUITE_P(Modes, RecordRowByModeTest, ::testing::Values(
    RecordRowCase{9, 1, true, true, "kingdom_score_icon", false, "", 0, 1},          // kingdom team battle
    RecordRowCase{16, 2, true, false, nullptr, true, "win_game_img", 93, 2},        // plunder (hero)
    RecordRowCase{5, 0, true, false, nullptr, false, "friendly_game_img", 95, 3},   // friendship, a draw
    RecordRowCase{22, 1, false, true, "trophy_score_icon", false, "normal_game_img", 92, 1}));  // no rival

TEST_F(BattleMenuRoadTest, ARecordRowCountsTheTimeSinceItsBattleEachMinute) {
    // Two clocks take part. The wall clock gives the battle's age, 30 s at first, and the time the
    // engine runs decides when the label is refreshed. Moving the first to an age of at least 90 s
    // changes nothing until the second has passed a full minute: not after 30 s, but after 30 + 31
    // = 61 s.
    const int64_t recorded = wallClock().UtcNowMs() - 30'000;
    OpenRecordRoomWith(R"({"battleType": 22, "winnerTeamColor": 1, "roomToken": "room-4", "battleRule": 1,
        "timestamp": )" + std::to_string(recorded) + R"(, "users": [{"userNo": 31, "teamColor": 1}]})");
    auto* label = engine().FindObject(std::string(kRecordRow) + "5_TimeLabel")->GetComponent<engine::UILabel>();
    const std::string justNow = krov::TableUIString::GetUIString(739);
    EXPECT_EQ(label->text(), justNow);
    wallClock().AdvanceMs(60'000);
    RunFor(30);
    EXPECT_EQ(label->text(), justNow) << "refreshed only once a minute";
    RunFor(31);
    EXPECT_NE(label->text(), justNow);
}

// The record list fills a cell before it shows it: a row refilled while
// hidden counts its time once shown, and starts no routine while hidden.
TEST_F(BattleMenuRoadTest, ARecordRowRefilledWhileHiddenCountsItsTimeOnceShown) {
    // The row is hidden, aged by ten minutes, refilled while still hidden and only then shown. The
    // refill has to leave the starting of its minute routine to the moment the row appears.
    const int64_t recorded = wallClock().UtcNowMs() - 30'000;
    OpenRecordRoomWith(R"({"battleType": 22, "winnerTeamColor": 1, "roomToken": "room-5", "battleRule": 1,
        "timestamp": )" + std::to_string(recorded) + R"(, "users": [{"userNo": 31, "teamColor": 1}]})");
    engine::GameObject* row = engine().FindObject(std::string(kRecordRow).substr(0, std::string(kRecordRow).size() - 1));
    ASSERT_NE(row, nullptr);
    auto* label = engine().FindObject(std::string(kRecordRow) + "5_TimeLabel")->GetComponent<engine::UILabel>();
    const std::string justNow = krov::TableUIString::GetUIString(739);
    ASSERT_EQ(label->text(), justNow);
    // Captured from before the row is hidden, so an error from starting a routine on an inactive
    // object would be seen at whichever step it came.
    engine::LogCapture log;
    row->SetActive(false);
    wallClock().AdvanceMs(10 * 60'000);
    row->GetComponent<krov::RecordSimpleInfo>()->RefreshSimpleInfo();
    row->SetActive(true);
    Step();
    EXPECT_NE(label->text(), justNow) << "the shown row counts the ten minutes since its battle";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Coroutine")) << "no routine started on a hidden row";
}

// A wave record shows crystal scores by result instead of scores and castles.
TEST_F(BattleMenuRoadTest, AWaveRecordShowsCrystalScoresAndLeaguePoints) {
    // The owner is on team 1 and team 2 wins, so the sides are not swapped: the allied crystal is
    // the blue losing one and the enemy's the red winning one. The scores 4 and 7 appear in the
    // Wave labels, while the usual score and castle count are hidden.
    OpenRecordRoomWith(R"({"battleType": 20, "winnerTeamColor": 2, "roomToken": "wave-2", "battleRule": 1,
        "timestamp": 5, "expireTime": 0, "downloadURL": "https://replay.krov.example/wave-2.dat", "tableKey": "",
        "users": [{"userNo": 31, "nick": "Hero", "teamColor": 1, "acquiredTrophy": -5},
                  {"userNo": 32, "nick": "Rival", "teamColor": 2}],
        "scores": [{"teamColor": 1, "score": 4, "castleScore": 1}, {"teamColor": 2, "score": 7, "castleScore": 2}]})");
    const std::string row = kRecordRow;
    auto sprite = [this, &row](const std::string& path) {
        return engine().FindObject(row + path)->GetComponent<engine::UISprite>()->spriteName;
    };
    EXPECT_FALSE(engine().FindObject(row + "1_AlliesTrans/1_Score")->activeSelf());
    EXPECT_FALSE(engine().FindObject(row + "2_EnemiesTrans/2_DestroyCount")->activeSelf());
    EXPECT_EQ(engine().FindObject(row + "1_AlliesTrans/22_WaveScore")->GetComponent<engine::UILabel>()->text(), "4");
    EXPECT_EQ(engine().FindObject(row + "2_EnemiesTrans/22_WaveScore")->GetComponent<engine::UILabel>()->text(), "7");
    EXPECT_EQ(sprite("1_AlliesTrans/22_WaveScore/1_Icon"), "replay_crystal_blue_losing");
    EXPECT_EQ(sprite("2_EnemiesTrans/22_WaveScore/1_Icon"), "replay_crystal_red_winning");
    EXPECT_EQ(sprite("1_AlliesTrans/9_PointIcon"), "trophy_score_icon_max");
    // The minus comes from the number itself, and a loss gets no plus in front of it.
    EXPECT_EQ(engine().FindObject(row + "4_AcquiredPoint")->GetComponent<engine::UILabel>()->text(), "-5");
    EXPECT_FALSE(engine().FindObject(row + "11_HotTimeBuffIcon")->activeSelf());
    EXPECT_EQ(engine().FindObject(row + "3_BattleResultIconParent")->GetComponent<krov::BattleResultIconComponent>()->shownIcon(), 2);
    EXPECT_FALSE(engine().FindObject(row + "101_EnemyMenuParent/2_ButtonGrid/2_KingdomButton")->activeSelf());
    EXPECT_EQ(engine().FindObject(row + "101_EnemyMenuParent/1_Background")->GetComponent<engine::UISprite>()->height, 80);
}

// A record of another mode shows each side's deck by position; a tapped
// card opens its information.
TEST_F(BattleMenuRoadTest, ARecordShowsEachSidesDeckCards) {
    // Capturing starts before the room opens, because the line about the card gauge that must not
    // appear would be logged while the row is drawn.
    engine::LogCapture log;
    OpenRecordRoomWith(R"({"battleType": 1, "winnerTeamColor": 2, "roomToken": "room-2", "battleRule": 1,
        "timestamp": 5, "expireTime": 0, "downloadURL": "https://replay.krov.example/room-2.dat", "tableKey": "",
        "users": [{"userNo": 31, "nick": "Hero", "teamColor": 2,
                   "cards": [{"cardNo": 501, "tableNo": 101, "level": 1, "rank": 1}, {"cardNo": 502, "tableNo": 103, "level": 1}]},
                  {"userNo": 32, "nick": "Rival", "teamColor": 1}],
        "scores": [{"teamColor": 1, "score": 4, "castleScore": 1}, {"teamColor": 2, "score": 7, "castleScore": 2}]})");
    const std::string row = kRecordRow;
    EXPECT_FALSE(engine().FindObject(row + "1_AlliesTrans/21_WaveDeckParent")->activeSelf());
    ASSERT_TRUE(engine().FindObject(row + "1_AlliesTrans/8_CardsParent")->activeSelf());
    auto* info = engine().FindObject(row.substr(0, row.size() - 1))->GetComponent<krov::RecordSimpleInfo>();
    ASSERT_NE(info, nullptr);
    // Collects the table rows of the cards that can be seen, in the order of their positions. A
    // visible item without card data would add a 0 and fail the comparison, so an empty position
    // cannot pass unnoticed.
    std::vector<int> shown;
    for (const auto& [position, item] : info->alliesUnitCards())
        if (item && item->gameObject().activeSelf()) shown.push_back(item->cardData() ? item->cardData()->tableNo() : 0);
    EXPECT_EQ(shown, (std::vector<int>{101, 103})) << "the positions the deck fills";
    // Two cards fill positions 0 and 1, which makes 2 the first one past the deck.
    EXPECT_FALSE(info->alliesUnitCards().at(2)->gameObject().activeSelf()) << "a position past the deck has no card to draw";
    EXPECT_FALSE(log.Contains("GetCardGaugeMaxValue")) << "an empty position draws no card gauge";
    krov::DeckInfoItem* first = info->alliesUnitCards().at(0).get();
    ASSERT_NE(first->gameObject().GetComponent<engine::UIButton>(), nullptr);
    first->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    auto* card = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_TRUE(card && card->isOpen()) << "a tapped card opens its information";
    auto* shownItem = dynamic_cast<krov::DeckInfoItem*>(card->cardInfoItem());
    ASSERT_NE(shownItem, nullptr);
    EXPECT_EQ(shownItem->cardData()->tableNo(), 101);
    ASSERT_NE(shownItem->cardRankGaugeParent(), nullptr);
    EXPECT_FALSE(shownItem->cardRankGaugeParent()->activeSelf()) << "without its rank gauge";
    // The rival's first position is looked up including inactive objects, as the item exists but
    // must be switched off.
    const auto* empty = engine().FindObject(row + "2_EnemiesTrans/8_CardsParent/0_Card")->GetComponentInChildren<krov::DeckInfoItem>(true);
    EXPECT_FALSE(empty->gameObject().activeSelf()) << "the rival recorded no deck";
}

// The record room has only its home button; nothing in the lobby opens the
// news view. Given a row, a share from there needs no kingdom and, once the
// server accepts it, opens the kingdom chat.
TEST_F(BattleMenuRoadTest, TheNewsViewSharesARowWithoutAKingdomAndASharedOneOpensTheKingdomChat) {
    // The view has no button that leads to it, so the test fetches it by its number, opens it and
    // hands it the record the room has already loaded. The user has no kingdom here, which the
    // record room would refuse before opening the popup.
    OpenRecordRoom();
    EXPECT_EQ(engine().FindObject("UI Root/3_ContentsView/81_RecordRoomView/10_NewsButtonParent"), nullptr);
    auto* news = krov::ContentsUIBase::GetView<krov::OrlenNewsView>(static_cast<krov::UIViewNo>(82));
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(news->gameObject().activeSelf());
    news->OpenView();
    EXPECT_TRUE(paths.empty()) << "the view asks for no list of its own";
    ASSERT_NE(krov::StorageReplay::instance().GetReplayData("room-1"), nullptr);
    news->RecordSimpleinfoShareButtonClick(
        std::make_shared<krov::RecordSimpleData>(krov::StorageReplay::instance().GetReplayData("room-1")));
    auto* popup = engine().FindObject("UI Root/5_PopupView/202_RequestReplaySharePopup")->GetComponent<krov::PopupBase>();
    ASSERT_TRUE(popup->isOpen()) << "no kingdom test here: the server decides";
    ClickObject("UI Root/5_PopupView/202_RequestReplaySharePopup/11_ShareButton");
    ASSERT_EQ(paths, std::vector<std::string>{"replay/share"});
    EXPECT_EQ(bodies[0]["roomToken"], "room-1");
    krov::ChattingView* chat = krov::ChattingView::instance();
    ASSERT_NE(chat, nullptr);
    // The chat is closed first if it was open, so finding it open after the reply can only be the
    // work of the accepted share.
    if (chat->isChattingOpen()) chat->CloseChattingView();
    AnswerAll();
    EXPECT_TRUE(chat->isChattingOpen());
    EXPECT_EQ(chat->currentChatTarget(), static_cast<int>(MessageProtocol::Target::KINGDOM));

    ClickObject("UI Root/3_ContentsView/82_OrlenNewsView/99_HomeButtonParent/HomeButton");
    EXPECT_FALSE(news->gameObject().activeSelf());
}

// A watch or a share waits while its request runs and no longer once it
// ended without a reply (the game handler gave up and showed its popup):
// the next click asks again, in the news view and in the record room.
TEST_F(BattleMenuRoadTest, AWatchOrShareWhoseRequestEndedWithoutAReplyIsAskedAgain) {
    // Four actions, a watch and a share in each of two views, go through the same steps. Two
    // clicks give one request, the request fails, and the next click gives a second one. A pending
    // state that outlived the failure would block that last click.
    OpenRecordRoom();
    Replay::ReplayBattle battle;
    battle.StageNo = 1;
    battle.RoomToken = "room-1";
    // With the battle stored, a watch sends its view request straight away, which is the path the
    // table below expects; otherwise a download would come first.
    krov::StorageReplay::instance().SaveReplayBattleData(
        kUserNo, "room-1", krov::replayfile::Gzip(Replay::ReplayBattle::SerializeToBytes(battle)));
    const auto replay = krov::StorageReplay::instance().GetReplayData("room-1");
    ASSERT_NE(replay, nullptr);
    const auto row = std::make_shared<krov::RecordSimpleData>(replay);
    auto* news = engine().FindObject("UI Root/3_ContentsView/82_OrlenNewsView")->GetComponent<krov::OrlenNewsView>();
    auto* room = engine().FindObject("UI Root/3_ContentsView/81_RecordRoomView")->GetComponent<krov::RecordRoomView>();
    ASSERT_TRUE(news && room);
    // The actions capture the views, the row and the record by reference. All of those live until
    // the end of the test, longer than the loop that calls them.
    const struct {
        const char* what;
        std::function<void()> click;
        const char* path;
    } asks[] = {
        {"news view watch", [&] { news->RecordSimpleInfoWatchButtonClick(row); }, "quest/replay/view"},
        {"news view share", [&] { news->ReplayShare(replay->recordData(), "hi"); }, "replay/share"},
        {"record room watch", [&] { room->RecordSimpleInfoWatchButtonClick(row); }, "quest/replay/view"},
        {"record room share", [&] { room->ReplayShare(replay->recordData(), "hi"); }, "replay/share"},
    };
    for (const auto& ask : asks) {
        paths.clear();
        ask.click();
        ask.click();
        EXPECT_EQ(paths, std::vector<std::string>{ask.path}) << ask.what << ": one at a time";
        FailFront();
        ask.click();
        EXPECT_EQ(paths, (std::vector<std::string>{ask.path, ask.path})) << ask.what << ": asked again";
        // The repeated request is ended as well, so each action starts with nothing pending from
        // the one before.
        FailFront();
    }
}

// Whether a player without a kingdom is below the kingdom's level is read
// from the kingdom table's first row; data without that row ends the share
// with the table's own report, refusing with neither text.
TEST_F(BattleMenuRoadTest, AShareWithoutAKingdomStopsWhenTheKingdomTableLacksItsFirstRow) {
    // Takes the shipped sheet and changes the key of its first row from 1 to 2, so a lookup of key
    // 1 finds nothing. The search text starts with a line break and ends with a tab, which keeps
    // it from matching a 1 elsewhere in the sheet.
    std::string sheet;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/510_Kingdom.txt", sheet));
    const size_t row = sheet.find("\n1\t");
    ASSERT_NE(row, std::string::npos);
    sheet.replace(row, 3, "\n2\t");
    // Put in place before the lobby loads, since the share button looks the row up in the table
    // the client has loaded.
    dataDir().Write("tabledata/510_Kingdom.txt", sheet);
    OpenRecordRoom();
    // Counted after the room has opened, so only a toast caused by the share click would change
    // it.
    const size_t toasts = krov::ToastMessage::requests().size();
    engine::LogCapture log;
    ClickObject(std::string(kRecordRow) + "6_ShareBtn");
    EXPECT_TRUE(log.Contains("The key is not valid : 1"));
    EXPECT_EQ(krov::ToastMessage::requests().size(), toasts);
}

// The record room's share refusals come in their order: no kingdom (1293
// below the kingdom level), then a Wave record even when it has expired;
// the server's refusal of a comment names the words it refused as plain text.
TEST_F(BattleMenuRoadTest, ShareRefusalsComeInOrderAndRefusedWordsAreShownInRedAsSent) {
    // The record gives several reasons to refuse at once: the user has no kingdom, it is a Wave
    // record and its expiry lies in the past. Which text appears shows which test comes first, and
    // giving the user a kingdom uncovers the next one.
    OpenRecordRoomWith(R"({"battleType": 20, "winnerTeamColor": 1, "roomToken": "wave-9", "battleRule": 1,
        "timestamp": 5, "expireTime": 1, "downloadURL": "https://replay.krov.example/wave-9.dat", "tableKey": "",
        "users": [{"userNo": 31, "nick": "Hero", "teamColor": 2}, {"userNo": 32, "nick": "Rival", "teamColor": 1}],
        "scores": [{"teamColor": 1, "score": 4, "castleScore": 1}, {"teamColor": 2, "score": 7, "castleScore": 2}]})");
    const std::string row = kRecordRow;
    auto lastToast = [] { return krov::ToastMessage::requests().empty() ? std::string() : krov::ToastMessage::requests().back().message; };
    ClickObject(row + "6_ShareBtn");
    EXPECT_EQ(lastToast(), krov::TableUIString::GetUIString(1293)) << "level 2, below the kingdom's level";
    krov::UserDataPoolManager::instance().GetUserData(kUserNo)->SetKingdomBaseDataLink(
        std::make_shared<krov::KingdomBaseData>(7, "North", 1, 1, 1, 1, 1));
    ClickObject(row + "6_ShareBtn");
    EXPECT_EQ(lastToast(), krov::TableUIString::GetUIString(16)) << "a Wave record, before its expiry is looked at";
    // The text itself is written out here besides its number, so a wrong translation under the
    // right number is noticed too.
    EXPECT_EQ(lastToast(), "준비 중입니다.") << "the shipped Korean text says not yet offered, not copied";

    auto* room = engine().FindObject("UI Root/3_ContentsView/81_RecordRoomView")->GetComponent<krov::RecordRoomView>();
    const auto record = krov::StorageReplay::instance().GetReplayData("wave-9");
    ASSERT_NE(record, nullptr);
    // Calls the share step directly, past the checks of the button, as those would refuse this
    // record. The second call comes while the first request is pending and has to send nothing.
    room->ReplayShare(record->recordData(), "hello [b]you[/b]");
    room->ReplayShare(record->recordData(), "again");
    ASSERT_EQ(paths, std::vector<std::string>{"replay/share"}) << "one share at a time";
    // The reply reports both faults at once. The message then names the length, and the
    // description still lists the refused words.
    Reply(R"({"invalidLength": true, "hasProhibitedWord": true, "prohibitedWords": "[b]you[/b]"})");
    auto* refused = engine::Engine::Current().FindObjectOfType<krov::MessagePopupWithDescription>();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(),
              krov::TableUIString::GetUIString(1273)) << "too long wins over the refused words";
    // The popup puts its red colour code in front of the words. The brackets within them come from
    // the server and must be left as they are, neither removed nor escaped.
    EXPECT_EQ(refused->gameObject().Find("10_Description")->GetComponent<engine::UILabel>()->text(),
              "[F42020FF][b]you[/b]") << "the refused words are drawn as the server sent them";
}

}  // namespace

