/*
 * Checks how a chat list viewer turns a list of messages into stacked, reusable items. The fixture
 * owns the list and gives the viewer a pointer to it; a test changes the list, runs a frame with
 * Step, and then looks at the items, their positions and the spring that scrolls the panel. Items
 * hang downwards from the lower clip edge while the list object moves up by their summed height,
 * so positions are expected as multiples of one item step. Other tests look at what an item
 * displays: sender names, invitations, emoticons, kingdom ranks and the age of a message.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "engine/ui/Containers.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/ResourceLoader.h"
#include "framework/TimeSpan.h"
#include "framework/enums/ServerType.h"
#include "widgets/CommonWidgets.h"
#include "widgets/EmoticonMenu.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/SocialEnums.h"
#include "net/socket/SocketChatMessages.h"
#include "rules/DisplayTexts.h"
#include "social/SocialComponents.h"
#include "social/chat/BaseChatItem.h"
#include "social/chat/ChattingListViewer.h"
#include "social/chat/EmoticonChatPopup.h"
#include "social/chat/RequestBattleChatItem.h"
#include "state/KingdomData.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/replay/ReplayData.h"
#include "support/ReplayRecordJson.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using namespace krov;

// SetUp stores this number as the current user's, so messages from it take the "Mine" templates
// and an invitation from it shows no battle button.
constexpr uint64_t kMe = 5;
constexpr float kNormalItemStep = 90 + ChattingListViewer::NEXT_CHAT_GAP;  // backboard height + gap
// With n normal items, item i sits at kListTop - i * kNormalItemStep. Moving the list to n *
// kNormalItemStep brings the lower end of the last item back to this edge, which is the "end" the
// tests speak of.
constexpr float kListTop = -200;                                           // lower edge of a 400-high clip region

// The sequence comes first here but fourth in the ChatMessageData constructor. The last argument,
// 0, means no time stamp, and the one-line text keeps the backboard at its normal height of 90.
std::shared_ptr<ChatMessageData> Text(uint64_t sequence, uint64_t userNo, const std::string& nick = "nick",
                                            ChatType type = ChatType::kChat) {
    return std::make_shared<ChatMessageData>(userNo, "id" + std::to_string(userNo), nick, sequence, "hello",
                                                   type, 0);
}

class ChattingListViewerTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        // The whole template folder is copied because the viewer picks the template by message
        // kind, and the tests send many kinds.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KROV_SOURCE_DATA_DIR) / "ChattingItem")) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(entry.path().string(), text));
            dataDir().Write("ChattingItem/" + entry.path().filename().string(), text);
        }
        // Panel, scroll view and viewer sit on one object, so moving that object scrolls the list.
        // The view height of 400 is where kListTop comes from.
        dataDir().Write("Test/ChatList.json", R"({"name":"ChatList","components":[
            {"type":"UIPanel","clipping":"SoftClip","viewSize":[500,400]},
            {"type":"UIScrollView"},{"type":"ChattingListViewer"}]})");
        // The layouts name their components as strings, so the types must be registered before a
        // prefab is created.
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterSocialComponents();
        StorageUser::instance().SetUserNo(kMe);
        viewer = ResourceLoader::CreatePrefab("Test/ChatList", nullptr, false)->GetComponent<ChattingListViewer>();
        viewer->Initialize();
        // The viewer works on this very list object. Tests may therefore push to it, clear it or
        // assign a new list to it, and the next Step sees the change.
        viewer->SetChatMessageDataListRefrence(&messages);
        viewer->SetListViewerActivation(true);
    }

    // Gives the viewer's own order, which can differ from that of the messages until the viewer
    // rebuilds its list.
    std::vector<uint64_t> ShownSequences() const {
        std::vector<uint64_t> sequences;
        for (const BaseChatItem* item : viewer->currentShownItems()) sequences.push_back(item->messageSequence());
        return sequences;
    }
    // The position is local to the list, so scrolling does not change it. A missing item makes
    // at() throw instead of reading past the end.
    float ItemY(size_t index) const { return viewer->currentShownItems().at(index)->gameObject().localPosition().y; }
    engine::GameObject& list() { return viewer->gameObject(); }

    std::list<std::shared_ptr<ChatMessageData>> messages;
    ChattingListViewer* viewer = nullptr;
};

TEST_F(ChattingListViewerTest, NewMessagesHangBelowTheLastAndTheSpringFollowsThem) {
    messages.push_back(Text(1, kMe));
    // Refresh only asks for a reset; the next Step carries it out and jumps to the end at once.
    // Without it, as with the later messages here, the spring moves the list there over several
    // frames.
    viewer->Refresh();
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 1u);
    EXPECT_EQ(viewer->currentShownItems()[0]->gameObject().name(), "NormalMineChatItem");
    EXPECT_FLOAT_EQ(list().localPosition().y, kNormalItemStep) << "a pending reset jumps to the end";

    messages.push_back(Text(2, 9));
    // The notice stays in the message list without getting an item, so item indices and message
    // positions drift apart from here on.
    messages.push_back(std::make_shared<ChatMessageData>(9, "id9", "n", 3, "", ChatType::kNotice, 0));
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 2u) << "a notice makes no item";
    EXPECT_EQ(viewer->currentShownItems()[1]->gameObject().name(), "NormalChatItem");
    EXPECT_FLOAT_EQ(ItemY(0), kListTop);
    EXPECT_FLOAT_EQ(ItemY(1), kListTop - kNormalItemStep);
    EXPECT_FLOAT_EQ(viewer->lastChatSpringYPosition(), 2 * kNormalItemStep);
    const auto* spring = list().GetComponent<engine::SpringPanel>();
    ASSERT_TRUE(spring && spring->isMoving());
    EXPECT_FLOAT_EQ(spring->target.y, 2 * kNormalItemStep);
    EXPECT_FLOAT_EQ(spring->strength, ChattingListViewer::kSpringStrength);
    EXPECT_FALSE(list().GetComponent<engine::UIScrollView>()->enabled()) << "content no taller than the panel";

    messages.push_back(Text(4, 9));
    Step();
    EXPECT_TRUE(list().GetComponent<engine::UIScrollView>()->enabled());

    // The store drops the oldest and replaces one under the same sequence.
    BaseChatItem* dropped = viewer->currentShownItems()[0];
    // The list now holds message 2, the notice and a new object that also has sequence 4. Its item
    // must take over the new object's data even though the sequence has not changed, hence the
    // pointer comparison below.
    messages.pop_front();
    auto replaced = Text(4, 9);
    messages.back() = replaced;
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 2u);
    EXPECT_FALSE(dropped->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ItemY(0), kListTop);
    // A drop leaves the recorded end too low for one frame, so it is read only after another Step.
    Step();
    EXPECT_FLOAT_EQ(viewer->lastChatSpringYPosition(), 2 * kNormalItemStep);
    EXPECT_EQ(viewer->currentShownItems()[1]->messageData(), replaced);

    // A hidden item is reused for the next message of its kind.
    messages.push_back(Text(5, kMe));
    Step();
    // The dropped item came from the "Mine" template, which is why the new message is sent by kMe;
    // one from another user would need a different template.
    EXPECT_EQ(viewer->currentShownItems().back(), dropped);
}

TEST_F(ChattingListViewerTest, TemplatesFollowTheKindTheSenderAndTheReplaysMode) {
    const auto replay = [](BattleModeType mode) {
        // The record holds only a battle type, which is enough here to tell the two replay
        // templates apart.
        const RecordData record = testsupport::RecordFromJson(R"({"battleType": )" + std::to_string(static_cast<int>(mode)) + "}");
        return std::make_shared<KingdomReplayMessageData>(9, "", "", 1, "", ChatType::kKingdomReplay, 0,
                                                          testsupport::ReplayOf(record));
    };
    const struct {
        std::shared_ptr<ChatMessageData> message;
        ChatPrefabType expected;
    } cases[] = {
        {Text(1, kMe), ChatPrefabType::NormalMineChatItem},
        {Text(1, 9), ChatPrefabType::NormalChatItem},
        {Text(1, kMe, "n", ChatType::kEmoticonChat), ChatPrefabType::EmoticonMineChatItem},
        {Text(1, 9, "n", ChatType::kBanish), ChatPrefabType::KickingChatItem},
        {std::make_shared<ChatMessageData>(9, "id9", "n", 1, "", ChatType::kNotice, 0), ChatPrefabType::None},
        {replay(BattleModeType::KingdomFriendshipBattle), ChatPrefabType::KingdomReplayChatItem},
        {replay(BattleModeType::Ladder), ChatPrefabType::KingdomReplayShareChatItem},
        {nullptr, ChatPrefabType::None},
    };
    // The function is static and needs no viewer, but it does depend on the stored user number to
    // tell own messages from others. A null message gives None.
    for (const auto& c : cases) EXPECT_EQ(ChattingListViewer::GetChatPrefabType(c.message), c.expected);
}

TEST_F(ChattingListViewerTest, AMessageOfSeveralLinesMakesItsItemTallerAtOnce) {
    constexpr float kLine = 24;  // the shipped message label's font size
    messages.push_back(Text(1, 9));
    messages.push_back(std::make_shared<ChatMessageData>(9, "id9", "n", 2, "one\ntwo\nthree", ChatType::kChat, 0));
    messages.push_back(Text(3, 9));
    viewer->Refresh();
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 3u);
    EXPECT_FLOAT_EQ(viewer->currentShownItems()[0]->GetBackboardHeight(), 90);
    // Three lines add two line heights: 90 + 2 * 24 = 138. The label has to be measured in the
    // same frame, or the third item would be placed on top of this one.
    EXPECT_FLOAT_EQ(viewer->currentShownItems()[1]->GetBackboardHeight(), 90 + 2 * kLine);
    EXPECT_FLOAT_EQ(ItemY(2), kListTop - 2 * kNormalItemStep - 2 * kLine) << "the next item hangs below the taller one";
    EXPECT_FLOAT_EQ(list().localPosition().y, 3 * kNormalItemStep + 2 * kLine) << "the end takes the whole height";
}

TEST_F(ChattingListViewerTest, SendersTextsAreShownAsTheyCame) {
    // The brackets in the nickname, the id and the text come from the sender and must stay as
    // typed. The "[C8]" and the "#" between nickname and id are added by the item.
    auto message = std::make_shared<ChatMessageData>(9, "ab[c", "[ff0000]Red", 1, "[b]hi", ChatType::kChat, 0);
    messages.push_back(message);
    Step();
    const engine::GameObject& item = viewer->currentShownItems().at(0)->gameObject();
    EXPECT_EQ(item.Find("1_UserNick")->GetComponent<engine::UILabel>()->text(),
              "[ff0000]Red [C8] #ab[c") << "no id label: the id follows the nickname";
    EXPECT_EQ(item.Find("10_Message")->GetComponent<engine::UILabel>()->text(), "[b]hi");

    // With an empty id the "#" is left out, while "[C8]" and the blank after it remain.
    auto anonymous = std::make_shared<ChatMessageData>(9, "", "Nick", 2, "x", ChatType::kChat, 0);
    messages.push_back(anonymous);
    Step();
    EXPECT_EQ(viewer->currentShownItems().at(1)->gameObject().Find("1_UserNick")->GetComponent<engine::UILabel>()->text(),
              "Nick [C8] ");
}

TEST_F(ChattingListViewerTest, AnInvitationOffersItsButtonToOthersAndLeavesWhenFullOrClosed) {
    // String 730 is the only row, with one slot for the inviter's name. An invitation text that is
    // a string number is looked up and formatted; other text is shown unchanged.
    for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_ENG", "tabledatalocalize/1001_UIString_KOR"})
        WriteSheet(sheet, "no\ttext\n730\t{0} calls for a battle!\n");
    const auto invitation = [](uint64_t sequence, uint64_t userNo, const std::string& text) {
        return std::make_shared<RequestBattleMessageData>(userNo, "id", "[b]Bo", sequence, text, ChatType::kRequestBattle,
                                                          0, BattleModeType::KingdomFriendshipBattle, 2, "token");
    };
    auto mine = invitation(1, kMe, "730");
    auto other = invitation(2, 9, "come [i]on");
    auto closed = invitation(3, 9, "730");
    messages = {mine, other, closed};
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 3u);
    const auto part = [this](size_t item, const char* name) { return viewer->currentShownItems()[item]->gameObject().Find(name); };
    EXPECT_FALSE(part(0, "21_RequestBattle")->activeSelf()) << "the inviter has no battle button";
    EXPECT_TRUE(part(1, "21_RequestBattle")->activeSelf());
    EXPECT_EQ(part(0, "10_Message")->GetComponent<engine::UILabel>()->text(), "[b]Bo calls for a battle!");
    EXPECT_EQ(part(1, "10_Message")->GetComponent<engine::UILabel>()->text(), "come [i]on");

    // The invitation was made for two players, so a count of 1 returns false and a count of 2
    // returns true. The third invitation is closed by its remove flag instead.
    EXPECT_FALSE(mine->SetCounting(1));
    EXPECT_TRUE(other->SetCounting(2));
    closed->SetRemoveData(true);
    // Taken before the Step, since the shown list may lose this item and index 1 would then mean
    // another one.
    BaseChatItem* full = viewer->currentShownItems()[1];
    Step();
    EXPECT_TRUE(viewer->currentShownItems()[0]->gameObject().activeSelf()) << "one of two entered: still open";
    EXPECT_FALSE(full->gameObject().activeSelf());
    EXPECT_TRUE(other->isRemoveData()) << "marked for its store to drop";
}

// A broken invitation string is reported and the invitation shows its number as
// sent; the list goes on updating the items after it.
TEST_F(ChattingListViewerTest, AnInvitationStringThatDoesNotFormatShowsTheMessageAsSent) {
    // The placeholder is never closed, so formatting fails and the item falls back to the raw text
    // "730".
    for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_ENG", "tabledatalocalize/1001_UIString_KOR"})
        WriteSheet(sheet, "no\ttext\n730\t{0 calls\n");
    engine::LogCapture log;
    messages = {std::make_shared<RequestBattleMessageData>(9, "id", "Bo", 1, "730", ChatType::kRequestBattle, 0,
                                                           BattleModeType::KingdomFriendshipBattle, 2, "token")};
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 1u);
    EXPECT_EQ(viewer->currentShownItems()[0]->gameObject().Find("10_Message")->GetComponent<engine::UILabel>()->text(), "730");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[RequestBattleChatItem] SetData, "));
    // The failure must not end the update pass, so a later message still has to get its item.
    messages.push_back(Text(2, 9));
    Step();
    EXPECT_EQ(viewer->currentShownItems().size(), 2u) << "the list still updates";
}

TEST_F(ChattingListViewerTest, AnEmoticonMessageShowsTheEmoticonItNamesOrHidesItsItem) {
    CopyRepositorySheets();  // emoticon set 1: eight emoticons, "basic_hello" first
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/emoticons/basic.json", layout));
    dataDir().Write("emoticons/basic.json", layout);
    // Set 1 has the indices 0 to 7, so -1 and 8 lie just outside. An "x" is no set number and the
    // trailing "&" breaks the form, while words before the code are accepted. A valid index gives
    // the emoticon's name plus an underscore as the prefix.
    const struct {
        const char* text;
        const char* prefix;  // none: the item is hidden
    } cases[] = {
        {"###EmoticonChat&1:-1", nullptr},      {"###EmoticonChat&1:8", nullptr},
        {"###EmoticonChat&x:1", nullptr},       {"###EmoticonChat&1:1&", nullptr},
        {"###EmoticonChat&1:7", "basic_good_"}, {"hello ###EmoticonChat&1:2", "basic_cry_"},
    };
    uint64_t sequence = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The sequence rises with each case, because a repeated one would count as the message
        // already shown and not as a new one.
        messages = {std::make_shared<ChatMessageData>(9, "id", "n", ++sequence, c.text, ChatType::kEmoticonChat, 0)};
        Step();
        // The newest message's item is the last one. Calling back() on an empty vector is
        // undefined, so this check stops the test first.
        ASSERT_FALSE(viewer->currentShownItems().empty());
        auto* item = dynamic_cast<EmoticonChatItem*>(viewer->currentShownItems().back());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gameObject().activeSelf(), c.prefix != nullptr);
        if (c.prefix) {
            EXPECT_EQ(item->emoticonPlayPrefix(), c.prefix);
            EXPECT_FALSE(item->gameObject().Find("21_KingdomMemberTypeImage")->activeSelf()) << "not the kingdom channel";
        }
    }
}

// An item hidden for a malformed emoticon text still stands for its message: the
// next message of its kind must get an item of its own, not take that one over.
TEST_F(ChattingListViewerTest, AnItemHiddenForAMalformedEmoticonIsNotHandedToTheNextMessage) {
    CopyRepositorySheets();
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/emoticons/basic.json", layout));
    dataDir().Write("emoticons/basic.json", layout);
    const auto emoticon = [](uint64_t sequence, const char* text) {
        return std::make_shared<ChatMessageData>(9, "id", "n", sequence, text, ChatType::kEmoticonChat, 0);
    };
    messages = {emoticon(1, "###EmoticonChat&1:8")};
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 1u);
    BaseChatItem* hidden = viewer->currentShownItems()[0];
    EXPECT_FALSE(hidden->gameObject().activeSelf());

    // This message needs the same kind of item as the hidden one. A search that goes by visibility
    // alone would hand that item over, so one that still stands for a message in the list has to
    // be passed over.
    messages.push_back(emoticon(2, "###EmoticonChat&1:7"));
    Step();
    // The second frame shows that the result is stable: the first item stays hidden and keeps its
    // message.
    Step();
    EXPECT_EQ(ShownSequences(), (std::vector<uint64_t>{1, 2}));
    ASSERT_EQ(viewer->currentShownItems().size(), 2u);
    EXPECT_EQ(viewer->currentShownItems()[0], hidden);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    auto* shown = dynamic_cast<EmoticonChatItem*>(viewer->currentShownItems()[1]);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, hidden);
    EXPECT_TRUE(shown->gameObject().activeSelf());
    EXPECT_EQ(shown->emoticonPlayPrefix(), "basic_good_");
}

TEST_F(ChattingListViewerTest, AnEmoticonItemLogsWhyItShowsNothingAndReplaysOnAPress) {
    CopyRepositorySheets();  // set 1 "basic": eight emoticons, its template written; set 2 "knight": no template
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/emoticons/basic.json", layout));
    dataDir().Write("emoticons/basic.json", layout);
    // Set 77 has no table row and index 8 is one past the last emoticon, so both items are hidden.
    // Set 2 has a row but no template in the test data; its item stays visible with nothing in it.
    const struct {
        const char* text;
        const char* error;
        bool shown;
    } failures[] = {
        {"###EmoticonChat&77:0", "[EmoticonChatItem] SetData, emoticonTableData is null. tableNo= 77", false},
        {"###EmoticonChat&1:8", "[EmoticonChatItem] SetData, emoticonIndex over resourceNameList. index= 8", false},
        {"###EmoticonChat&2:0", "[EmoticonChatItem] SetData, tempGameObject is null. tableNo= 2", true},
    };
    uint64_t sequence = 0;
    for (const auto& c : failures) {
        SCOPED_TRACE(c.text);
        // One capture for each case, so an error logged for an earlier text cannot satisfy a later
        // check.
        engine::LogCapture log;
        messages = {std::make_shared<ChatMessageData>(9, "id", "n", ++sequence, c.text, ChatType::kEmoticonChat, 0)};
        Step();
        ASSERT_FALSE(viewer->currentShownItems().empty());
        auto* item = dynamic_cast<EmoticonChatItem*>(viewer->currentShownItems().back());
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(item->gameObject().activeSelf(), c.shown);
        // No detail exists after any of these failures, even for the item that stays visible, so
        // visibility alone does not mean that emoticonDetail() can be used.
        EXPECT_EQ(item->emoticonDetail(), nullptr);
    }

    messages = {std::make_shared<ChatMessageData>(9, "id", "n", ++sequence, "###EmoticonChat&1:7", ChatType::kEmoticonChat, 0)};
    Step();
    auto* item = dynamic_cast<EmoticonChatItem*>(viewer->currentShownItems().back());
    ASSERT_TRUE(item && item->emoticonDetail());
    const engine::UISpriteAnimation* animation = item->emoticonDetail()->animation();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isPlaying());
    // Runs a little past the play time so that the last frame surely lies behind the end of the
    // animation.
    RunFor(EmoticonDetailComponent::kPlayTime + 0.2);
    EXPECT_FALSE(animation->isPlaying()) << "stops by itself";
    // The button sits on the emoticon's parent object and not on the item itself.
    item->gameObject().Find("10_EmoticonParent")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_TRUE(animation->isPlaying()) << "a press on the emoticon replays it";
    EXPECT_EQ(item->emoticonPlayPrefix(), "basic_good_");
}

TEST_F(ChattingListViewerTest, AKingdomMessageShowsTheRankOfTheMembershipAKingdomReplyLinked) {
    for (const char* sheet : {"tabledata/520_KingdomFilter", "tabledata/1002_CounntyCodeString", "tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                              "tabledatalocalize/1001_UIString_ENG"})
        CopyRepositorySheet(sheet);
    // The return value is dropped because the side effect is what counts: converting the reply
    // links each listed member's rank to the user number, and the chat item finds it there. Type 6
    // shows as king and type 5 as duke.
    KingdomData::ConvertToData(HTTPResponse(nlohmann::json{
                                   {"kingdomNo", 3},
                                   {"members", nlohmann::json::array({{{"userNo", kMe}, {"type", 6}},
                                                                      {{"userNo", 9}, {"type", 5}}})}}),
                               nullptr);
    // A rank needs both a membership and the right channel. User 9 shows as duke on channel 3 but
    // shows nothing on channel 1, and user 12, who is in no member list, shows nothing on channel
    // 3 either.
    const struct {
        uint64_t sender;
        int channel;
        const char* sprite;  // none: hidden
    } cases[] = {{9, 3, "kingdom_position_duke"}, {kMe, 3, "kingdom_position_king"}, {9, 1, nullptr}, {12, 3, nullptr}};
    uint64_t sequence = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender * 10 + c.channel);
        auto message = Text(++sequence, c.sender);
        // The target is set before the message enters the list, so it is there when the item is
        // first filled.
        message->SetChatTargetData(c.channel, ChatServerType{});
        messages = {message};
        Step();
        ASSERT_EQ(viewer->currentShownItems().size(), 1u);
        const auto* image = viewer->currentShownItems()[0]->gameObject().Find("21_KingdomMemberTypeImage");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->activeSelf(), c.sprite != nullptr);
        if (c.sprite) {
            EXPECT_EQ(image->GetComponent<engine::UISprite>()->spriteName, c.sprite);
        }
    }
}

TEST_F(ChattingListViewerTest, DroppingTheOldestPullsTheSpringDownAndAnEmptyListLeavesTheItems) {
    messages = {Text(1, 9), Text(2, 9), Text(3, 9)};
    // Puts the list exactly at its end, three steps up, so that the move caused by the drop can be
    // measured from a known place.
    viewer->Refresh();
    Step();
    ASSERT_FLOAT_EQ(list().localPosition().y, 3 * kNormalItemStep);

    // Losing one of three items takes one step off the height, so the spring aims at two steps
    // instead of three.
    messages.pop_front();
    Step();
    const auto* spring = list().GetComponent<engine::SpringPanel>();
    ASSERT_TRUE(spring && spring->isMoving());
    EXPECT_FLOAT_EQ(spring->target.y, 2 * kNormalItemStep) << "the list keeps its place relative to its newest line";
    EXPECT_FLOAT_EQ(viewer->lastChatSpringYPosition(), kNormalItemStep) << "the gone item's height comes off the end";
    // For one frame the recorded end reads one step although two items are left; this Step brings
    // it back to two. Code that reads lastChatSpringYPosition right after a drop gets the lower
    // value.
    Step();
    EXPECT_FLOAT_EQ(viewer->lastChatSpringYPosition(), 2 * kNormalItemStep);
    EXPECT_FLOAT_EQ(ItemY(0), kListTop);

    // Emptying the message list is therefore no way to clear the screen: both items stay shown and
    // active.
    messages.clear();
    Step();
    EXPECT_EQ(ShownSequences(), (std::vector<uint64_t>{2, 3})) << "an empty list is skipped, not cleared";
    for (const BaseChatItem* item : viewer->currentShownItems()) EXPECT_TRUE(item->gameObject().activeSelf());
}

// A message filed before the ones shown puts the shown list out of order; the next pass notices it,
// hides every item and lays the channel out again from its start, at its end.
TEST_F(ChattingListViewerTest, AnOutOfOrderListIsRebuiltInTheSameFrameAtItsEnd) {
    messages = {Text(5, 9), Text(6, 9)};
    Step();
    messages.push_front(Text(3, 9));
    // This pass just appends an item for the new message, which gives 5, 6, 3. The order is
    // checked on the following pass, so the wrong order lasts for one frame.
    Step();
    ASSERT_EQ(ShownSequences(), (std::vector<uint64_t>{5, 6, 3}));
    // Opened after the append, so the warning has to come from the next Step, the same one that
    // rebuilds the list.
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[ChattingListViewer] UpdateChatItemList, Chatting sequence has problem. reset."));
    EXPECT_EQ(ShownSequences(), (std::vector<uint64_t>{3, 5, 6}));
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ItemY(i), kListTop - i * kNormalItemStep);
    EXPECT_FLOAT_EQ(list().localPosition().y, 3 * kNormalItemStep) << "jumped to the end";
    size_t visible = 0;
    // Hidden items remain children of the list for later use, so only the active ones are counted.
    for (const engine::GameObject* child : list().children()) visible += child->activeSelf();
    EXPECT_EQ(visible, 3u) << "no item of the old order is left on screen";
}

TEST_F(ChattingListViewerTest, TheEndTestHoldsWithinTheMarginOfTheEnd) {
    // This second viewer never gets its Initialize call, and the question must then be answered
    // with false and not fail.
    auto* bare = ResourceLoader::CreatePrefab("Test/ChatList", nullptr, false)->GetComponent<ChattingListViewer>();
    EXPECT_FALSE(bare->IsScrollPlacedAtEnd(50)) << "not initialised";

    messages = {Text(1, 9), Text(2, 9), Text(3, 9), Text(4, 9), Text(5, 9)};
    viewer->Refresh();
    Step();
    auto* panel = list().GetComponent<engine::UIPanel>();
    EXPECT_TRUE(viewer->IsScrollPlacedAtEnd(50)) << "a jump to the end";
    // The clip offset runs against the list position, so the end lies at the negative of the
    // recorded value and a larger offset means further back in the chat.
    const float end = -viewer->lastChatSpringYPosition();
    // The margin itself is excluded: 49 from the end still counts and 50 does not. An offset
    // beyond the end, such as -300, counts as being there.
    for (const auto& [offset, atEnd] : {std::pair{49.0f, true}, {50.0f, false}, {-300.0f, true}, {120.0f, false}}) {
        panel->clipOffset.y = end + offset;
        EXPECT_EQ(viewer->IsScrollPlacedAtEnd(50), atEnd) << offset;
    }
}

// A scroll request springs no further than the end of the list, at the strength
// last set; the visible band reaches a tenth of the view beyond the panel.
// The viewer starts only while its object is shown.
TEST_F(ChattingListViewerTest, AScrollStopsAtTheEndAndTheViewerStartsOnlyWhileShown) {
    messages = {Text(1, 9), Text(2, 9), Text(3, 9), Text(4, 9), Text(5, 9)};
    viewer->Refresh();
    Step();
    ASSERT_FLOAT_EQ(viewer->lastChatSpringYPosition(), 5 * kNormalItemStep);
    auto* spring = list().GetComponent<engine::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    // A value unlike kSpringStrength, so the check below can tell that SetScrollPosition leaves
    // the strength alone.
    spring->strength = 7;
    const float x = list().localPosition().x;
    viewer->SetScrollPosition(100);
    EXPECT_TRUE(spring->isMoving());
    EXPECT_FLOAT_EQ(spring->target.y, 100);
    EXPECT_FLOAT_EQ(spring->target.x, x);
    EXPECT_FLOAT_EQ(spring->strength, 7);
    // 900 lies past the five items, so the target is cut to the recorded end.
    viewer->SetScrollPosition(900);
    EXPECT_FLOAT_EQ(spring->target.y, 5 * kNormalItemStep) << "not past the newest message";

    // Half of the 400-high view is 200, and 20 more are added on each side. Around -123 the band
    // therefore runs from 97 down to -343.
    list().GetComponent<engine::UIPanel>()->clipOffset.y = -123;
    const auto [upper, lower] = viewer->GetScrollDisplayHeight();
    EXPECT_FLOAT_EQ(upper, -123 + 220);
    EXPECT_FLOAT_EQ(lower, -123 - 220);

    viewer->SetListViewerActivation(false);
    EXPECT_FALSE(viewer->isActive());
    list().SetActive(false);
    viewer->SetListViewerActivation(true);
    EXPECT_FALSE(viewer->isActive()) << "refused while hidden";
    list().SetActive(true);
    // The call refused while the object was hidden is not counted on to take effect later;
    // activation is asked for again once the object is shown.
    viewer->SetListViewerActivation(true);
    EXPECT_TRUE(viewer->isActive());
}

// The time label shows how long ago a stamped message was sent on the lobby clock, again every
// minute while it is visible; a message without a stamp shows none.
TEST_F(ChattingListViewerTest, AStampedMessageShowsItsAgeEveryMinuteWhileVisible) {
    for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledatalocalize/1001_UIString_ENG"})
        CopyRepositorySheet(sheet);
    constexpr int64_t kNow = 1'800'000'000'000;
    constexpr int64_t kHour = 3'600'000;
    wallClock().SetUtcMs(kNow);
    // The server time equals the wall clock set just before, so there is no gap between them and
    // the stamps below can be written relative to kNow.
    ServerTimeManager::instance().SetServerTimeGap(ServerType::kLobby, std::to_string(kNow));
    // Expected texts come from the same formatter that the label is compared with, so the test
    // does not depend on the wording or the language.
    const auto age = [](int64_t ms) { return KROVUtil::GetDisplayElapsedTimeString(TimeSpan::FromMilliseconds(ms)); };
    messages = {std::make_shared<ChatMessageData>(9, "id", "n", 1, "unstamped", ChatType::kChat, 0),
                std::make_shared<ChatMessageData>(9, "id", "n", 2, "stamped", ChatType::kChat, kNow - 2 * kHour)};
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 2u);
    const auto time = [this](size_t item) {
        return viewer->currentShownItems()[item]->gameObject().Find("9_Time")->GetComponent<engine::UILabel>();
    };
    EXPECT_EQ(time(0)->text(), "");
    // Guards the comparison below, which an empty age would let a blank label pass.
    ASSERT_NE(age(2 * kHour), "");
    EXPECT_EQ(time(1)->text(), age(2 * kHour));

    // The age is read from the wall clock, while the wait for the next update is counted in run
    // time. Moving the clock by half an hour thus changes nothing until a minute has been run: 59
    // seconds are too few, and 1.5 more are enough.
    wallClock().AdvanceMs(kHour / 2);
    RunFor(59);
    EXPECT_EQ(time(1)->text(), age(2 * kHour)) << "not yet a minute on";
    RunFor(1.5);
    EXPECT_EQ(time(1)->text(), age(2 * kHour + kHour / 2));

    // Only the label's own object is hidden, while its item stays shown. More than a minute passes
    // and the text keeps the age of two and a half hours.
    time(1)->gameObject().SetActive(false);
    wallClock().AdvanceMs(kHour / 2);
    RunFor(61);
    EXPECT_EQ(time(1)->text(), age(2 * kHour + kHour / 2)) << "a hidden label is left alone";
    time(1)->gameObject().SetActive(true);
    // One frame is enough, with no new minute to wait for: 2 hours plus two jumps of half an hour
    // make 3 hours.
    Step();
    EXPECT_EQ(time(1)->text(), age(3 * kHour)) << "and written again the frame it shows";
    EXPECT_EQ(time(0)->text(), "");
}

}  // namespace
