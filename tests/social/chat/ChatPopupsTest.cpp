/*
 * Drives the phrase popup and the emoticon picker of a chatting view, using repository layouts and
 * small replacement sheets. SetUp writes the sheets and layouts, registers the components and sets
 * the current user, and only then builds the view prefab. A test initializes the view, presses
 * buttons or calls a popup directly, and reads back tabs, items, background heights and log lines.
 * Whatever a popup sends goes through a callback into one list of strings, so chat codes are
 * compared as plain text. Build mode, tables and user storage are shared singletons, so a test
 * sets them before the call that reads them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "social/SocialComponents.h"
#include "social/chat/ChattingView.h"
#include "social/chat/EmoticonChatPopup.h"
#include "social/chat/FixedChatPopup.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/social/EmoticonData.h"
#include "tables/content/ChatTables.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPResponse.h"

namespace chat_popups_test {

using namespace krov;

// Groups by button order 3, 1, (2 without phrases), 5; group 1 has five
// phrases, group 3 three (a Level and a WinCardLevel one), group 5 loops;
// row 50, in no group, links to itself.
constexpr const char* kGroups =
    "no\tfixedChattingType\tbuttonOrder\tfixedChattingDetailInfo\tbuttonString\n"
    "1\t1\t3\t30\t20061\n2\t2\t1\t10\t20062\n3\t4\t2\t-1\t20063\n4\t5\t5\t40\t20064\n";
// A chain starts at the group's fixedChattingDetailInfo and follows nextContentLink until -1, so
// the group with button order 3 starts at row 30 and yields 30, 31 and 32. Row 31 shows string
// 90000, which SetUp appends to the string sheets.
constexpr const char* kPhrases =
    "no\tnextContentLink\ttype\tfixedChattingContent\n"
    "10\t11\t0\t21061\n11\t12\t0\t21062\n12\t13\t0\t21063\n13\t14\t0\t21064\n14\t-1\t0\t21065\n"
    "30\t31\t0\t21066\n31\t32\t1\t90000\n32\t-1\t4\t21067\n"
    "40\t41\t0\t21068\n41\t40\t0\t21069\n50\t50\t0\t21061\n";

class ChatPopupsTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        // Written after the repository copies so that these rows replace them; in the other order
        // the copies would overwrite the test data.
        WriteSheet("tabledata/1701_FixedChatting", kGroups);
        WriteSheet("tabledata/1702_FixedChattingDetail", kPhrases);
        for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_ENG",
                                  "tabledatalocalize/1001_UIString_KOR"}) {
            std::string strings;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + sheet + ".txt", strings));
            // The placeholder lets a test see that the user's level is filled in. All three string
            // sheets get the row, so the result does not hang on the language in use.
            WriteSheet(sheet, strings + "90000\tI am level {0}!\n");
        }
        for (const char* layout : {"UIPrefab/ChattingView", "SimpleInfo/FixedChatTabItem", "SimpleInfo/FixedChatTextItem",
                                   "SimpleInfo/EmoticonChatMainItem", "emoticons/basic", "emoticons/basic_menu",
                                   "emoticons/knight", "emoticons/knight_menu"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text)) << layout;
            dataDir().Write(std::string(layout) + ".json", text);
        }
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterSocialComponents();
        ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
        // In mode 6 the tab sequence unlocks nothing. Tests that read error lines switch to 5
        // themselves.
        QVConfigHandler::instance().configData().devMode = 6;
        // The 7 is the level that phrase 31 puts into its text and its chat code.
        auto user = std::make_shared<UserData>(42, "me", "id-42", 7, 1, static_cast<LadderTier>(5), 100,
                                               UserData::kNoMaxTier, 0);
        user->SetKingdomBaseDataLink(KingdomBaseData::ConvertToData(HTTPResponse(nlohmann::json{{"kingdomNo", 77}})));
        UserDataPoolManager::instance().AddUserData(user);
        StorageUser::instance().SetUserNo(42);
        view = ResourceLoader::CreatePrefab("UIPrefab/ChattingView", nullptr, false)->GetComponent<ChattingView>();
    }
    void TearDown() override {
        // The config handler outlives the test, so a mode left behind would leak into the next
        // one.
        QVConfigHandler::instance().configData().devMode = 0;
        testsupport::TableFixture::TearDown();
    }
    // Initializing the view already walks the phrase chains, so a test that wants the errors of
    // that walk must open its LogCapture before calling this.
    FixedChatPopup* Phrases() {
        view->Initialize();
        FixedChatPopup* popup = view->fixedChatPopup();
        popup->SetSendChatAction([this](const std::string& text) { sent.push_back(text); });
        return popup;
    }
    // Goes through the button's click handler instead of calling the popup, so the wiring from the
    // kingdom channel's bar to the popup is covered too.
    void Press(int kingdomPart) {
        view->GetChatUIPart(ChattingView::kKingdomChannel)->Part(kingdomPart)->GetComponent<engine::UIButton>()->onClick.Execute();
    }
    static int Height(const char* path, const engine::GameObject& root) {
        return root.Find(path)->GetComponent<engine::UISprite>()->height;
    }
    // Items are kept for reuse: a shorter group hides the surplus instead of removing it, so the
    // size of the list would count too many.
    static size_t Shown(const std::vector<FixedChatTextItem*>& items) {
        size_t shown = 0;
        for (const FixedChatTextItem* item : items) shown += item->gameObject().activeSelf();
        return shown;
    }

    ChattingView* view = nullptr;
    std::vector<std::string> sent;
};

TEST_F(ChatPopupsTest, PhraseGroupsOpenInButtonOrderAndSizeTheirBackgrounds) {
    FixedChatPopup* popup = Phrases();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    Press(static_cast<int>(ChattingView::KingdomChatUIPart::Parts::kFixedChat));
    ASSERT_TRUE(popup->gameObject().activeSelf());
    std::vector<int> orders;
    for (const FixedChatTabItem* tab : popup->tabItems()) orders.push_back(tab->tabOrder());
    EXPECT_EQ(orders, (std::vector<int>{1, 3, 5})) << "a group without phrases is left out";
    // Three tabs give 16 + 64 * 3 = 208. Phrase rows are 60 high, so three of them give 196
    // further down.
    EXPECT_EQ(Height("1_FirstBG", popup->gameObject()), 16 + 64 * 3);

    // Index 0 is the tab with button order 1, whose chain 10 to 14 has five phrases.
    popup->tabItems()[0]->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(Shown(popup->textItems()), 5u);
    // OpenSecondTab takes a button order, not an index or a row number. Coming from five phrases,
    // the fourth item still exists and has to be hidden.
    popup->OpenSecondTab(3);
    EXPECT_EQ(Shown(popup->textItems()), 3u);
    EXPECT_FALSE(popup->textItems()[3]->gameObject().activeSelf());
    EXPECT_EQ(Height("2_SecondBG", popup->gameObject()), 16 + 60 * 3);
    EXPECT_EQ(popup->textItems()[1]->text()->text(), "I am level 7!") << "shown as receivers read it";

    popup->textItems()[1]->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "sending closes the popup";
    popup->OpenChatFirstTab();
    popup->OpenSecondTab(3);
    // SendChat takes the phrase's row number. The code is the prefix plus that number, and row 31
    // adds the level after a colon so that a receiver can fill the placeholder; row 32 goes out
    // here without a value.
    popup->SendChat(32);
    EXPECT_EQ(sent, (std::vector<std::string>{"###FixedChat&31:7", "###FixedChat&32"}));
}

TEST_F(ChatPopupsTest, APhraseChainThatLoopsEndsAtTheFirstRepeat) {
    QVConfigHandler::instance().configData().devMode = 5;  // a build that writes error lines to the log
    engine::LogCapture log;
    const auto self = FixedChatPopup::CollectPhraseChain(50);
    ASSERT_EQ(self.size(), 1u) << "a self-linked row is collected, then ends its chain";
    // Counted before the second chain is walked, so that loop cannot disturb the count of one.
    EXPECT_EQ(log.Count("FixedChattingDetail [NextContentsLink] Same Previous Index."), 1);
    // Row 40 links to 41 and 41 back to 40. The walk stops when 40 would come a second time, which
    // leaves 40 and 41.
    const auto chain = FixedChatPopup::CollectPhraseChain(40);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[1]->no(), 41);
    FixedChatPopup* popup = Phrases();
    popup->OpenChatFirstTab();
    popup->OpenSecondTab(5);
    EXPECT_EQ(Shown(popup->textItems()), 2u);
}

TEST_F(ChatPopupsTest, APhraseChainEndsAtALinkToAMissingRowAndItsGroupStillOpens) {
    // Row 32 ended its chain with -1; now it points at 33, a number the sheet has no row for.
    EditSheetCell("tabledata/1702_FixedChattingDetail", 32, "nextContentLink", "33");
    // Drops the table singletons so that the next read picks up the edited cell.
    TableSingletonManager::ClearAllTableSingleton();
    QVConfigHandler::instance().configData().devMode = 5;  // a build that writes error lines to the log
    engine::LogCapture log;
    FixedChatPopup* popup = Phrases();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FixedChattingDetail [NextContentsLink] No such row. no= 33"));
    popup->OpenChatFirstTab();
    popup->OpenSecondTab(3);
    // The rows collected before the broken link are kept: 30, 31 and 32.
    ASSERT_EQ(Shown(popup->textItems()), 3u);
    EXPECT_EQ(popup->textItems()[2]->textOrder(), 32);
}

TEST_F(ChatPopupsTest, APressForAPhraseTheSheetLacksIsLoggedSendsNothingAndCloses) {
    QVConfigHandler::instance().configData().devMode = 5;  // a build that writes error lines to the log
    FixedChatPopup* popup = Phrases();
    popup->OpenChatFirstTab();
    // Opened after the popup, so the error found below can only come from SendChat.
    engine::LogCapture log;
    popup->SendChat(99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[KROVUtil] MakeFixedChatStringAddPrefix, fixedChattingDetailTableData is null"));
    EXPECT_TRUE(sent.empty()) << "no empty chat text goes out";
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

// A template that makes no item is logged; each level is still sized as
// its steps say: the tabs it has, the group's phrase count.
TEST_F(ChatPopupsTest, ALevelWhoseItemTemplateMakesNoItemIsStillSized) {
    QVConfigHandler::instance().configData().devMode = 5;  // a build that writes error lines to the log
    FixedChatPopup* popup = Phrases();
    popup->OpenChatFirstTab();
    popup->OpenSecondTab(3);
    ASSERT_EQ(popup->textItems().size(), 3u);
    // These layouts are valid but carry no components, so a prefab is made without a tab or phrase
    // item on it.
    dataDir().Write("SimpleInfo/FixedChatTabItem.json", R"({"name":"NoItem"})");
    dataDir().Write("SimpleInfo/FixedChatTextItem.json", R"({"name":"NoItem"})");
    // Templates loaded earlier would otherwise be used again, and the files just written would go
    // unread.
    ResourceLoader::ReleaseAllResource();

    // This group needs five items, but only three exist and no more can be made. The height
    // follows the phrase count all the same: 16 + 60 * 5 = 316.
    popup->OpenSecondTab(1);
    EXPECT_EQ(Height("2_SecondBG", popup->gameObject()), 16 + 60 * 5);

    // The first view already has its tabs, so it takes a new one to make the first level fail.
    auto fresh = ResourceLoader::CreatePrefab("UIPrefab/ChattingView", nullptr, false)->GetComponent<ChattingView>();
    fresh->Initialize();
    FixedChatPopup* empty = fresh->fixedChatPopup();
    // A starting height far from the expected one shows that the size really is written: with no
    // tabs it becomes 16 + 64 * 0 = 16.
    empty->gameObject().Find("1_FirstBG")->GetComponent<engine::UISprite>()->height = 500;
    engine::LogCapture log;
    empty->OpenChatFirstTab();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ChatPopupBase] CreatePrefab, no item in SimpleInfo/FixedChatTabItem"));
    EXPECT_EQ(Height("1_FirstBG", empty->gameObject()), 16);
}

TEST_F(ChatPopupsTest, ATabPressMarksOnlyItsTabAndReopeningStartsWithNoTabAndNoPhrases) {
    FixedChatPopup* popup = Phrases();
    const engine::GameObject& root = popup->gameObject();
    // Reads the sprites anew on each call, so the state before and after a press can be compared.
    // The sprite ending in 3 marks the selected tab, the one ending in 4 the others.
    auto sprites = [&] {
        std::vector<std::string> names;
        for (const FixedChatTabItem* tab : popup->tabItems())
            names.push_back(tab->gameObject().Find("1_BG")->GetComponent<engine::UISprite>()->spriteName);
        return names;
    };
    popup->OpenChatFirstTab();
    EXPECT_FALSE(root.Find("2_SecondBG")->activeSelf());
    EXPECT_FALSE(root.Find("200_SecondItemParent")->activeSelf());
    popup->tabItems()[1]->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(sprites(), (std::vector<std::string>{"event_reward_bg_4", "event_reward_bg_3", "event_reward_bg_4"}));
    EXPECT_TRUE(root.Find("200_SecondItemParent")->activeSelf());

    root.Find("99_CloseButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(root.activeSelf());
    // The popup object survives closing, so the old selection and the open second level would come
    // back unless opening resets them.
    popup->OpenChatFirstTab();
    EXPECT_TRUE(root.Find("1_FirstBG")->activeSelf());
    EXPECT_TRUE(root.Find("100_FirstItemParent")->activeSelf());
    EXPECT_FALSE(root.Find("2_SecondBG")->activeSelf());
    EXPECT_FALSE(root.Find("200_SecondItemParent")->activeSelf());
    EXPECT_EQ(sprites(), std::vector<std::string>(3, "event_reward_bg_4"));
    EXPECT_TRUE(sent.empty()) << "the background closes without sending";
}

TEST_F(ChatPopupsTest, TheTabSequenceUnlocksTypingOnceAndOnlyInBuildsWithCheats) {
    for (int mode : {6, 10, 8, 5}) {
        SCOPED_TRACE(mode);
        QVConfigHandler::instance().configData().devMode = mode;
        // A new view for each mode keeps an unlock or a half-entered sequence from carrying over.
        view = ResourceLoader::CreatePrefab("UIPrefab/ChattingView", nullptr, false)->GetComponent<ChattingView>();
        FixedChatPopup* popup = Phrases();
        ASSERT_EQ(popup->cheatCommandList(), (std::vector<int>{1, 5, 1, 5}));
        // Toast requests pile up over the modes, so the check is made against the count taken
        // here.
        const size_t before = ToastMessage::requests().size();
        // The presses 1, 5 match half of the list and 3 breaks it; the next 1, 5, 1, 5 completes
        // it. The last four complete it once more, which must not raise a second toast.
        for (int tab : {1, 5, 3, 1, 5, 1, 5, 1, 5, 1, 5}) popup->OpenSecondTab(tab);
        const bool unlocked = mode == 5 || mode == 8;
        ASSERT_EQ(ToastMessage::requests().size(), before + (unlocked ? 1 : 0));
        if (unlocked) {
            EXPECT_EQ(ToastMessage::requests().back().message, "[System] Activate cheat!");
        }
        EXPECT_EQ(view->gameObject().Find("100_ChattingPanel/1_ChatInput")->activeSelf(), unlocked);
    }
}

TEST_F(ChatPopupsTest, TheEmoticonPickerOffersOwnedUsableSetsNewestFirstAndSendsTheCode) {
    std::string sheet = "no\temoticonUseType\tshopItemLink\ttitleEmotiocnResourceName\ttitleEmoticonString\t"
                       "baseResourceName\tr1\tr2\tr3\tr4\tr5\tr6\tr7\tr8\n";
    // The second value is the use type: set 7 has -1 and is left out although the user owns it.
    // The rows share "knight", whose layouts SetUp wrote.
    for (const char* row : {"2\t0", "5\t0", "7\t-1", "9\t0"})
        sheet += std::string(row) + "\t-1\ticon\t20091\tknight\ta\tb\tc\td\te\tf\tg\th\n";
    WriteSheet("tabledata/820_Emoticon", sheet);
    // Handed over in mixed order, so the result 9, 5, 2 proves a sort by falling set number.
    for (int set : {5, 2, 9, 7}) StorageUser::instance().UpdateEmoticon(std::make_shared<EmoticonData>(set, false));
    view->Initialize();
    EmoticonChatPopup* picker = view->emoticonChatPopup();
    picker->SetSendChatAction([this](const std::string& text) { sent.push_back(text); });
    picker->SendChat(0);
    EXPECT_TRUE(sent.empty()) << "no set shown yet";
    Press(static_cast<int>(ChattingView::KingdomChatUIPart::Parts::kEmoticonChat));
    std::vector<int> sets;
    for (const TableEmoticonData* row : picker->ownedEmoticons()) sets.push_back(row->no());
    EXPECT_EQ(sets, (std::vector<int>{9, 5, 2}));
    auto backgrounds = [&] {
        std::vector<std::string> names;
        for (const EmoticonChatMainItem* item : picker->emoticonMainItems())
            names.push_back(item->gameObject().Find("1_BG")->GetComponent<engine::UISprite>()->spriteName);
        return names;
    };
    picker->emoticonMainItems()[1]->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(picker->emoticonMenu()->emoticonTableData()->no(), 5);
    EXPECT_EQ(backgrounds(), (std::vector<std::string>{"event_reward_bg_4", "event_reward_bg_3", "event_reward_bg_4"}));
    // The code holds the set number, then the emoticon's index: index 1 of set 5 becomes "5:1".
    picker->emoticonMenu()->EmoticonButtonClick(1);
    EXPECT_EQ(sent, std::vector<std::string>{"###EmoticonChat&5:1"});
    EXPECT_FALSE(picker->gameObject().activeSelf());
    EXPECT_EQ(backgrounds(), std::vector<std::string>(3, "event_reward_bg_4")) << "closing unselects every set";
}

// A set button template that makes no button is logged; the picker still
// opens, with no set to choose, and opens again the same way.
TEST_F(ChatPopupsTest, ASetButtonTemplateWithoutItsItemIsLoggedAndThePickerOpensEmpty) {
    // The template has a button but lacks the item component, which is what CreatePrefab reports.
    dataDir().Write("SimpleInfo/EmoticonChatMainItem.json",
                    R"({"name": "EmoticonChatMainItem", "components": [{"type": "UIWidget"}, {"type": "UIButton"}]})");
    for (int set : {1, 2}) StorageUser::instance().UpdateEmoticon(std::make_shared<EmoticonData>(set, false));
    QVConfigHandler::instance().configData().devMode = 5;  // a build that logs
    view->Initialize();
    EmoticonChatPopup* picker = view->emoticonChatPopup();
    for (int opening = 0; opening < 2; ++opening) {
        // With a new capture for each round the second opening must log by itself, which shows
        // that the creation is tried again.
        engine::LogCapture log;
        Press(static_cast<int>(ChattingView::KingdomChatUIPart::Parts::kEmoticonChat));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[ChatPopupBase] CreatePrefab, no item in SimpleInfo/EmoticonChatMainItem"));
        EXPECT_TRUE(picker->gameObject().activeSelf());
        // Owned sets and their buttons are separate lists that can differ in length, so an index
        // into one need not be valid in the other.
        EXPECT_EQ(picker->ownedEmoticons().size(), 2u);
        EXPECT_TRUE(picker->emoticonMainItems().empty());
    }
}

}  // namespace chat_popups_test
