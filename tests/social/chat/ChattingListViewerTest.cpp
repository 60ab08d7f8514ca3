#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/SocialEnums.h"
#include "net/socket/SocketChatMessages.h"
#include "replay/records/ReplayData.h"
#include "social/SocialComponents.h"
#include "social/chat/BaseChatItem.h"
#include "social/chat/ChattingListViewer.h"
#include "state/StorageUser.h"
#include "tables/core/TableFixture.h"

namespace {

using namespace krov;

constexpr uint64_t kMe = 5;
constexpr float kNormalItemStep = 90 + ChattingListViewer::NEXT_CHAT_GAP;  // backboard height + gap
constexpr float kListTop = -200;                                           // lower edge of a 400-high clip region

std::shared_ptr<SocketChatMessageData> Text(uint64_t sequence, uint64_t userNo, const std::string& nick = "nick",
                                            ChatType type = ChatType::kChat) {
    return std::make_shared<SocketChatMessageData>(userNo, "id" + std::to_string(userNo), nick, sequence, "hello",
                                                   type, 0);
}

class ChattingListViewerTest : public testsupport::TableFixture {
protected:
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KROV_SOURCE_DATA_DIR) / "ChattingItem")) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(entry.path().string(), text));
            dataDir().Write("ChattingItem/" + entry.path().filename().string(), text);
        }
        dataDir().Write("Test/ChatList.json", R"({"name":"ChatList","components":[
            {"type":"UIPanel","clipping":"SoftClip","viewSize":[500,400]},
            {"type":"UIScrollView"},{"type":"ChattingListViewer"}]})");
        RegisterFrameworkComponents();
        RegisterSocialComponents();
        StorageUser::instance().SetUserNo(kMe);
        viewer = ResourceLoader::CreatePrefab("Test/ChatList", nullptr, false)->GetComponent<ChattingListViewer>();
        viewer->Initialize();
        viewer->SetChatMessageDataListRefrence(&messages);
        viewer->SetListViewerActivation(true);
    }

    float ItemY(size_t index) const { return viewer->currentShownItems().at(index)->gameObject().localPosition().y; }
    engine::GameObject& list() { return viewer->gameObject(); }

    std::list<std::shared_ptr<ChatMessageData>> messages;
    ChattingListViewer* viewer = nullptr;
};

TEST_F(ChattingListViewerTest, NewMessagesHangBelowTheLastAndTheSpringFollowsThem) {
    messages.push_back(Text(1, kMe));
    viewer->Refresh();
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 1u);
    EXPECT_EQ(viewer->currentShownItems()[0]->gameObject().name(), "NormalMineChatItem");
    EXPECT_FLOAT_EQ(list().localPosition().y, kNormalItemStep) << "a pending reset jumps to the end";

    messages.push_back(Text(2, 9));
    messages.push_back(std::make_shared<ChatMessageData>(3, ChatType::kNotice));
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
    messages.pop_front();
    auto replaced = Text(4, 9);
    messages.back() = replaced;
    Step();
    ASSERT_EQ(viewer->currentShownItems().size(), 2u);
    EXPECT_FALSE(dropped->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ItemY(0), kListTop);
    Step();
    EXPECT_FLOAT_EQ(viewer->lastChatSpringYPosition(), 2 * kNormalItemStep);
    EXPECT_EQ(viewer->currentShownItems()[1]->messageData(), replaced);

    // A hidden item is reused for the next message of its kind.
    messages.push_back(Text(5, kMe));
    Step();
    EXPECT_EQ(viewer->currentShownItems().back(), dropped);
}

TEST_F(ChattingListViewerTest, TemplatesFollowTheKindTheSenderAndTheReplaysMode) {
    const auto replay = [](BattleModeType mode) {
        RecordData record;
        record.battleType = mode;
        return std::make_shared<KingdomReplayMessageData>(9, "", "", 1, "", ChatType::kKingdomReplay, 0,
                                                          std::make_shared<ReplayData>(record));
    };
    const struct {
        std::shared_ptr<ChatMessageData> message;
        ChatPrefabType expected;
    } cases[] = {
        {Text(1, kMe), ChatPrefabType::NormalMineChatItem},
        {Text(1, 9), ChatPrefabType::NormalChatItem},
        {Text(1, kMe, "n", ChatType::kEmoticonChat), ChatPrefabType::EmoticonMineChatItem},
        {Text(1, 9, "n", ChatType::kBanish), ChatPrefabType::KickingChatItem},
        {std::make_shared<ChatMessageData>(1, ChatType::kNotice), ChatPrefabType::None},
        {replay(BattleModeType::KingdomFriendshipBattle), ChatPrefabType::KingdomReplayChatItem},
        {replay(BattleModeType::Ladder), ChatPrefabType::KingdomReplayShareChatItem},
        {nullptr, ChatPrefabType::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ChattingListViewer::GetChatPrefabType(c.message), c.expected);
}

TEST_F(ChattingListViewerTest, SendersTextsAreShownAsTypedNotAsLabelCodes) {
    auto message = std::make_shared<SocketChatMessageData>(9, "ab[c", "[ff0000]Red", 1, "[b]hi", ChatType::kChat, 0);
    messages.push_back(message);
    Step();
    const engine::GameObject& item = viewer->currentShownItems().at(0)->gameObject();
    EXPECT_EQ(item.Find("1_UserNick")->GetComponent<engine::UILabel>()->text(),
              "[[]ff0000]Red [C8] #ab[[]c") << "no id label: the id follows the nickname";
    EXPECT_EQ(item.Find("10_Message")->GetComponent<engine::UILabel>()->text(), "[[]b]hi");

    auto anonymous = std::make_shared<SocketChatMessageData>(9, "", "Nick", 2, "x", ChatType::kChat, 0);
    messages.push_back(anonymous);
    Step();
    EXPECT_EQ(viewer->currentShownItems().at(1)->gameObject().Find("1_UserNick")->GetComponent<engine::UILabel>()->text(),
              "Nick [C8] ");
}

}  // namespace
