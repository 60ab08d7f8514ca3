/*
 * Tests the friends popup, the friendly battle form it opens, and the rules for which pictures a
 * friend row may show. The fixture builds both popups under one root from the source tree's
 * layouts and sheets, so widget names used in the tests are those of the real layouts. Server
 * replies are made up as JSON and handed straight to ResponseFriendList, which fills the list that
 * the sorting, row and menu tests then read. Time moves only when a test calls Step, RunFor or the
 * wall clock, and results are read back from labels, active flags, recorded toasts and the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "social/SocialComponents.h"
#include "social/friends/SocialPopup.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPResponse.h"

namespace social_popup_test {

using namespace krov;
using nlohmann::json;

class SocialPopupTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        // Each layout keeps its relative path in the test's data directory, where CreatePrefab
        // looks it up by the same name. A file that cannot be read ends SetUp with a fatal
        // failure, and the test body is then skipped.
        for (const char* layout : {"UIPrefab/SocialPopup", "UIPrefab/FriendBattleFormPopup", "SimpleInfo/FriendSimpleInfo",
                                   "UIComponentPrefab/KingdomMarkItem"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text)) << layout;
            dataDir().Write(std::string(layout) + ".json", text);
        }
        // The layouts name their components by type, so these registrations have to come before
        // the first CreatePrefab; otherwise the GetComponent calls below would have nothing to
        // find.
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        RegisterSocialComponents();
        engine::ComponentRegistry::Global().Register<KingdomMarkItem>("KingdomMarkItem");
        ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
        engine::GameObject* root = engine::GameObject::Create("Popups");
        root->AddComponent<engine::UIPanel>();
        popup = ResourceLoader::CreatePrefab("UIPrefab/SocialPopup", root, false)->GetComponent<SocialPopup>();
        form = ResourceLoader::CreatePrefab("UIPrefab/FriendBattleFormPopup", root, false)->GetComponent<FriendBattleFormPopup>();
        // Both names are set before InitializePopupBase goes over the root. The popup is never
        // handed a pointer to the form, yet FriendlyMatching has to open it, so the form must be
        // known to the popup system by then.
        popup->gameObject().SetName("71_SocialPopup");
        form->gameObject().SetName("72_FriendBattleFormPopup");
        PopupBase::InitializePopupBase(root);
        popup->InitView();
    }
    // Builds a reply with one friend for each ladder score, in the given order. User numbers start
    // at 101 because the counter is raised before use, so {300, 100, 300} gives users 101, 102 and
    // 103.
    static HTTPResponse Friends(std::vector<int> ladderPoints) {
        json friends = json::array();
        uint64_t userNo = 100;
        for (int points : ladderPoints)
            friends.push_back({{"userNo", ++userNo}, {"level", 3}, {"nick", "f"}, {"ladderPoint", points}, {"kingdomNo", 0}});
        return HTTPResponse(json{{"friends", friends}});
    }
    // The popup opened on the friends of one reply; the last row filled.
    FriendSimpleInfo* ShowFriends(const json& friends) {
        // The popup is opened before the reply is handed over, and the Step gives the list a frame
        // in which to fill its rows.
        popup->OpenDefaultPopup();
        popup->ResponseFriendList(HTTPResponse(json{{"friends", friends}}), {});
        Step();
        FriendSimpleInfo* row = nullptr;
        // Cells that hold no data are passed over, so the result is the last filled row, or null
        // when none was filled. Callers assert on it before use.
        for (const auto& cell : popup->simpleInfoList())
            if (auto* info = dynamic_cast<FriendSimpleInfo*>(cell.get()); info && info->data()) row = info;
        return row;
    }
    // Reads the order numbers in the list's present order, which shows numbering and sorting at
    // once: {2, 1, 3} means that the friend numbered second now stands first.
    std::vector<int> Orders() const {
        std::vector<int> orders;
        for (const auto& f : popup->friends()) orders.push_back(f->orderNo);
        return orders;
    }

    SocialPopup* popup = nullptr;
    FriendBattleFormPopup* form = nullptr;
};

TEST_F(SocialPopupTest, FriendsAreNumberedCountedAndSortedByLadderPoints) {
    popup->ResponseFriendList(Friends({300, 100, 300}), {});
    EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(popup->gameObject().Find("1_OnlineCountParent/1_Count")->GetComponent<engine::UILabel>()->text(), "3");
    // Fewer points come first and equal points keep their earlier order. With 300, 100, 300 the
    // friend numbered 2 moves to the front, and the two with 300 follow as 1 and 3.
    popup->SortButtonClick(static_cast<int>(SocialPopup::FriendSortingType::kLadderPoint));
    EXPECT_EQ(Orders(), (std::vector<int>{2, 1, 3}));
    popup->SortButtonClick(static_cast<int>(SocialPopup::FriendSortingType::kLoggedIn));
    EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 3})) << "everyone offline: the server's order";
    // A sort number of 7 must leave the list as the sort before it did.
    popup->SortButtonClick(7);
    EXPECT_EQ(Orders(), (std::vector<int>{1, 2, 3}));

    popup->ResponseFriendList(Friends({5}), {});
    EXPECT_EQ(popup->friends().size(), 4u) << "a second reply within the gap adds to the list";
    // With two seconds gone since the replies, the update starts a new list instead of adding to
    // the old one, so the four friends are dropped before another reply comes.
    wallClock().AdvanceMs(2000);
    popup->UpdateFriendList();
    EXPECT_TRUE(popup->friends().empty());
}

// Tiers 2 to 7 form a ring: left from 2 gives 7 and right from 7 gives 2. A start outside it, such
// as 10, steps down to 9 on the left but goes to 2 on the right.
TEST_F(SocialPopupTest, TheMapButtonsCycleThroughTheFirstSixArenas) {
    const struct {
        int from;
        bool left;
        int to;
    } cases[] = {{2, true, 7}, {7, false, 2}, {10, true, 9}, {10, false, 2}, {4, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // The form is set up anew for each case, so no case starts from the map the one before it
        // ended on. The first tier passed is the map shown at the start.
        form->SetPopup(FriendBattleFormPopup::FriendBattlePopupType::kRequestPopup, "you", "me",
                       static_cast<LadderTier>(c.from), LadderTier{0});
        c.left ? form->MapChangeLeft() : form->MapChangeRight();
        EXPECT_EQ(static_cast<int>(form->currentSelectTier()), c.to);
    }
}

TEST_F(SocialPopupTest, ASecondInvitationWithinThreeSecondsIsRefused) {
    // The pool gets a record for user 42 and the storage names 42 as the player, so a lookup of
    // the own user finds a full record, with kingdom 77 linked to it.
    auto me = std::make_shared<UserData>(42, "me", "id", 10, 1, LadderTier{5}, 0, LadderTier{5}, 0);
    me->SetKingdomBaseDataLink(KingdomBaseData::ConvertToData(HTTPResponse(json{{"kingdomNo", 77}})));
    UserDataPoolManager::instance().AddUserData(me);
    StorageUser::instance().SetUserNo(42);
    form->OpenPopup(true, false, false);
    form->SetPopup(FriendBattleFormPopup::FriendBattlePopupType::kRequestPopup, "you", "me", LadderTier{3}, LadderTier{5});
    // Counts the refusal toasts recorded so far. The count is never reset, so the expected values
    // below only grow: 0, 1, 1, 2, 2.
    const auto refusals = [] {
        size_t count = 0;
        for (const auto& toast : ToastMessage::requests()) count += toast.message == "Already in request battle.";
        return count;
    };
    form->RequestFriendMatching();
    EXPECT_EQ(refusals(), 0u);
    form->RequestFriendMatching();
    EXPECT_EQ(refusals(), 1u);
    RunFor(3.1);
    EXPECT_FALSE(form->isRequestBattle());
    form->RequestFriendMatching();
    EXPECT_EQ(refusals(), 1u) << "the lock has passed";

    EXPECT_TRUE(form->isRequestBattle());
    // One second before closing plus 2.1 after reopening make 3.1 seconds since the invitation.
    // Had reopening or the refused request started the lock again, it would still hold at the
    // check after RunFor(2.1).
    RunFor(1);
    form->ClosePopup();
    form->OpenPopup(true, false, false);
    form->RequestFriendMatching();
    EXPECT_EQ(refusals(), 2u) << "closing and reopening the form keeps the lock of the invitation just sent";
    RunFor(2.1);
    EXPECT_FALSE(form->isRequestBattle()) << "the reopened form still ends the lock 3 s after the invitation";
    form->RequestFriendMatching();
    EXPECT_EQ(refusals(), 2u);
}

TEST(FacePictureTest, OnlySmallImagesFromHttpsAddressesAreShown) {
    // The explicit length of 24 keeps the zero bytes, at which a constructor from a plain C string
    // would stop. The last eight bytes carry the width 0x20 and the height 0x10, the 32 and 16
    // checked below.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10", 24);
    EXPECT_TRUE(FacePicture::IsAllowedAddress("https://pictures.example/a.png"));
    for (const char* refused : {"http://pictures.example/a.png", "file:///etc/passwd", "https://", "", "https://a b"})
        EXPECT_FALSE(FacePicture::IsAllowedAddress(refused)) << refused;
    const auto picture = FacePicture::FromReply("u", png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->height(), 16);
    // The opening bytes decide whether a reply counts as an image: four bytes with a JPEG start
    // are accepted, though no size can be read from them.
    EXPECT_TRUE(FacePicture::FromReply("u", "\xFF\xD8\xFF\xE0"));
    EXPECT_FALSE(FacePicture::FromReply("u", "<html>")) << "not an image";
    // The header is the valid one from above and the whole is kMaxBytes + 24 bytes long, so only
    // the size can be the reason for the refusal.
    EXPECT_FALSE(FacePicture::FromReply("u", png + std::string(FacePicture::kMaxBytes, 'x'))) << "too large";
}

// A row shows its friend's texts as they came and no picture of its own
// before the download's: an address the client will not fetch leaves the
// face empty, also where an earlier friend's picture stood.
TEST_F(SocialPopupTest, ARowShowsTheFriendsTextsAsTheyCameAndOnlyTheDownloadsPicture) {
    json friends = json::array({{{"userNo", 7}, {"level", 3}, {"nick", "[b]f[/b]"}, {"ladderPoint", 1}, {"kingdomNo", 9},
                                 {"kingdomName", "[ff0000]red"}, {"facebook", {{"id", "x"}, {"picture", "http://p.example/a.png"}}}}});
    // The capture has to exist before the row is filled, since the lines looked for are written
    // during ShowFriends.
    engine::LogCapture log;
    FriendSimpleInfo* row = ShowFriends(friends);
    ASSERT_NE(row, nullptr);
    for (const char* widget : {"1_No", "2_OnlineState", "3_Picture", "KingdomMarkItem", "5_Level", "6_NickName", "7_KingdomName",
                               "8_LadderPoint"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("[FriendSimpleInfo] OnSetSimpleInfo, ") + widget))
            << "each widget is named in the developer log before it is filled: " << widget;
    EXPECT_EQ(row->gameObject().Find("6_NickName")->GetComponent<engine::UILabel>()->text(), "[b]f[/b]");
    EXPECT_EQ(row->gameObject().Find("7_KingdomName")->GetComponent<engine::UILabel>()->text(), "[ff0000]red");
    EXPECT_EQ(row->facebookID(), "x") << "the row names its friend's id at the social service";
    auto* face = row->gameObject().Find("3_Picture")->GetComponent<engine::UITexture>();
    face->mainTexture = std::make_shared<engine::Texture>("earlier", 1, 1);
    // The friend's address is plain http and starts no download that could replace the texture, so
    // SetSimpleInfo itself has to clear what stood there.
    row->SetSimpleInfo(row->data());
    Step();
    EXPECT_EQ(face->mainTexture, nullptr);
}

// Each map the form shows plays the form's tween from its start.
TEST_F(SocialPopupTest, EveryMapShownPlaysTheFormsTween) {
    auto* tween = form->gameObject().Find("21_MapDiorama")->GetComponent<engine::TweenAlpha>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(tween->enabled());
    form->OpenPopup(true, false, false);
    form->SetPopup(FriendBattleFormPopup::FriendBattlePopupType::kRequestPopup, "you", "me", LadderTier{3}, LadderTier{5});
    EXPECT_TRUE(tween->enabled());
    RunFor(1);
    EXPECT_FALSE(tween->enabled()) << "played to its end";
    form->MapChangeRight();
    EXPECT_TRUE(tween->enabled());
}

TEST_F(SocialPopupTest, ThePopMenuOpensWhereTheRowWasPressedAndOffersTheFriendsKingdom) {
    json friends = json::array({{{"userNo", 7}, {"level", 3}, {"nick", "f"}, {"ladderPoint", 1}, {"kingdomNo", 9}}});
    FriendSimpleInfo* row = ShowFriends(friends);
    ASSERT_NE(row, nullptr);
    const engine::Screen& screen = engine().screen();
    // The click below carries no position, so the menu has to take it from the input. The Step
    // lets the injected touch arrive there first.
    engine().input().InjectTouch({0, {screen.width() / 2.0f + 100, screen.height() / 2.0f - 50}, engine::TouchPhase::Began});
    Step();
    row->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    engine::GameObject* menu = popup->gameObject().Find("31_PopMenu");
    ASSERT_TRUE(menu->activeSelf());
    // The menu's position counts from the middle of the screen, in interface units: the touch lies
    // 100 right of it and 50 below, each times the root's pixel factor. Without a UIRoot the
    // factor is 1 and the menu stands at (100, -50).
    const float pixel = engine::UIRoot::list().empty() ? 1.0f : engine::UIRoot::list().front()->pixelSizeAdjustment();
    EXPECT_FLOAT_EQ(menu->localPosition().x, 100 * pixel);
    EXPECT_FLOAT_EQ(menu->localPosition().y, -50 * pixel);
    EXPECT_TRUE(menu->Find("1_Grid/2_Kingdom")->activeSelf()) << "the friend has a kingdom";

    popup->FriendlyMatching();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(form->isOpen());
    EXPECT_EQ(form->gameObject().Find("31_To")->GetComponent<engine::UILabel>()->text(), "f");
}

// isOrderBy turns the sign round: 1 against 2 gives -1 without it and 1 with it, while equal
// values give 0 either way.
TEST_F(SocialPopupTest, TheThreeWayComparisonFollowsItsOrder) {
    const struct {
        int x, y;
        bool isOrderBy;
        int expected;
    } cases[] = {{1, 2, false, -1}, {2, 1, false, 1}, {3, 3, false, 0}, {1, 2, true, 1}, {2, 1, true, -1}, {3, 3, true, 0}};
    for (const auto& c : cases) EXPECT_EQ(SocialPopup::Sort(c.x, c.y, c.isOrderBy), c.expected) << c.x << " " << c.y;
}

}  // namespace social_popup_test
