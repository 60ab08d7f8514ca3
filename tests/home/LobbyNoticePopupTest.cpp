/*
 * Checks when the lobby's notice popup asks the server for its texts, what it shows from the
 * reply, and how its reward and read-more buttons behave. The decision to ask compares the numbers
 * saved in the player prefs with those held in StorageNotice, and the first opening in a scene
 * asks regardless. Requests are recorded in paths and bodies and stay open until a test calls
 * Answer or Fail, which lets the tests look at the popup between request and reply.
 */
#include "LobbyHomeFixture.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVPlayerPrefs.h"
#include "home/ContentsMainView.h"
#include "home/LobbyNoticePopup.h"
#include "lobby/topbar/FixedUI.h"
#include "widgets/WealthInfoBar.h"
#include "platform/Browser.h"
#include "state/StorageNotice.h"

namespace {

using krov::LobbyNoticePopup;
using krov::UIViewNo;
using lobbytest::LobbyHomeFixture;

class LobbyNoticePopupTest : public LobbyHomeFixture {
protected:
    // Opens the popup the way the home does, through OpenNews, and returns it while its request is
    // still unanswered, so callers have to Answer or Fail before they expect it to be open.
    LobbyNoticePopup* OpenHomeAndNotice(const std::string& userInfo = "{}") {
        LoadLobby();
        Answer(userInfo);
        // The requests made by loading the lobby are dropped, so that the first recorded path is
        // the popup's own.
        pending.clear();
        paths.clear();
        bodies.clear();
        auto* home = dynamic_cast<krov::ContentsMainView*>(View(UIViewNo::kContentsMainView));
        home->OpenNews();
        return krov::PopupBase::GetPopup<LobbyNoticePopup>(krov::UIPopupNo::kLobbyNoticePopup);
    }
    // Looks at the button's own flag, which does not depend on whether the popup around it is
    // active.
    bool RewardShown() { return Find("5_PopupView/12_LobbyNoticePopup/12_RewardReadMore")->activeSelf(); }
};

TEST_F(LobbyNoticePopupTest, TheFirstOpeningFetchesAndLaterOnesOnlyWhenTheServersNumbersChanged) {
    // The saved numbers and the server's agree, 7 and 3 on both sides, so the request expected
    // below can only come from this being the scene's first opening.
    krov::QVPlayerPrefs::SetInt("PATCH_NO", 7);
    krov::QVPlayerPrefs::SetInt("NOTICE_NO", 3);
    krov::StorageNotice::instance().SetCurrPatchNoteNo(7);
    krov::StorageNotice::instance().SetCurrNoticeNo(3);
    krov::StorageUser::instance().SetLastRewardPatchNoteNo(7);
    LobbyNoticePopup* popup = OpenHomeAndNotice();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(paths, std::vector<std::string>{"notice_patchnote"}) << "the first opening of the scene always asks";
    EXPECT_TRUE(bodies[0].contains("localizeNo"));
    // The popup waits for the reply before it opens.
    EXPECT_FALSE(popup->isOpen());
    Answer(R"({"patchNote": {"title": "Patch 8", "contents": "New units"}, "currNoticeNo": 3, "currPatchNoteNo": 8})");
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("PATCH_NO"), 8);
    EXPECT_EQ(Find("5_PopupView/12_LobbyNoticePopup/3_Title")->GetComponent<engine::UILabel>()->text(), "Patch 8");
    EXPECT_TRUE(RewardShown()) << "patch note 8 against a collected 7";
    // The back button's lock is held for as long as the popup is open and given back on closing.
    EXPECT_TRUE(krov::BackButton::instance()->isLock());
    popup->ClosePopup();
    EXPECT_FALSE(krov::BackButton::instance()->isLock());

    auto* contents = Find("5_PopupView/12_LobbyNoticePopup/4_Contents")->GetComponent<engine::UIScrollView>();
    // Scrolls the text away from its top; without this the check for an offset of 0 would pass
    // even if reopening reset nothing.
    contents->MoveRelative({0, 120, 0});
    popup->OpenPopupWithSetData();
    EXPECT_EQ(paths.size(), 1u) << "numbers unchanged: the stored texts show at once";
    EXPECT_TRUE(popup->isOpen());
    ASSERT_NE(contents->panel(), nullptr);
    EXPECT_FLOAT_EQ(contents->panel()->clipOffset.y, 0) << "the text starts from its top again";
    popup->ClosePopup();
    // Only the notice number moves, from 3 to 4, and the patch number stays at 8: one difference
    // is enough to ask again.
    krov::StorageNotice::instance().SetCurrNoticeNo(4);
    popup->OpenPopupWithSetData();
    EXPECT_EQ(paths.size(), 2u);
    // A reply without a patch note keeps the one stored and shows it.
    Answer(R"({"notice": {"title": "Maintenance", "contents": "Tonight"}, "currNoticeNo": 4, "currPatchNoteNo": 8})");
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(Find("5_PopupView/12_LobbyNoticePopup/3_Title")->GetComponent<engine::UILabel>()->text(), "Patch 8");
    EXPECT_EQ(Find("5_PopupView/12_LobbyNoticePopup/4_Contents")->GetComponentInChildren<engine::UILabel>(true)->text(),
              "New units");
    EXPECT_EQ(krov::StorageNotice::instance().noticeTitle(), "Maintenance") << "the notice is stored, not shown";
    EXPECT_EQ(krov::QVPlayerPrefs::GetInt("NOTICE_NO"), 4);
}

TEST_F(LobbyNoticePopupTest, TheRewardButtonCollectsAndHides) {
    // The reward's icon is loaded from this image.
    UseShippedData("texturepack/ruck_candy_box.png");
    krov::StorageUser::instance().SetLastRewardPatchNoteNo(7);
    LobbyNoticePopup* popup = OpenHomeAndNotice();
    // Carries numbers without any texts. Patch note 8 is newer than the collected 7, and that
    // alone brings up the reward button.
    Answer(R"({"currNoticeNo": 3, "currPatchNoteNo": 8})");
    ASSERT_TRUE(RewardShown());
    EXPECT_NE(Find("5_PopupView/12_LobbyNoticePopup/12_RewardReadMore/1_Icon")->GetComponent<engine::UITexture>()->mainTexture,
              nullptr);
    Find("5_PopupView/12_LobbyNoticePopup/12_RewardReadMore")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(paths.back(), "patchnote/reward");
    // The reply raises the collected number to 8, equal to the current patch note, which is what
    // hides the button. Its wealth entry holds the 90 that the bar must reach.
    Answer(R"({"shopItemTableNos": [], "products": [], "productsFromPack": [], "wealth": [{"tableNo": 2, "quantity": 90}],
               "lastRewardPatchNoteNo": 8})");
    EXPECT_FALSE(RewardShown());
    // The bar takes on its value only once the flying candy has arrived, so the animation needs
    // time to finish.
    RunFor(3);
    EXPECT_EQ(krov::FixedUI::instance()->GetWealthInfoBar(krov::FixedUI::InfoType::kCandy)->currentValue(), 90u)
        << "the candy flew into its bar";

    Find("5_PopupView/12_LobbyNoticePopup/2_ReadMore")->GetComponent<engine::UIButton>()->OnPointerClick();
    // Exactly one page was opened, so collecting the reward did not open the browser too.
    ASSERT_EQ(platform::Browser::openedURLs().size(), 1u);
    EXPECT_EQ(platform::Browser::openedURLs()[0], popup->url());
    EXPECT_TRUE(popup->url().ends_with("/patch-notes")) << "the language's patch-note page: " << popup->url();
}

TEST_F(LobbyNoticePopupTest, AReplacedRewardActionRunsInsteadOfTheCollectingAndThePatchNoteOpensFromUnderTheBlocker) {
    krov::StorageUser::instance().SetLastRewardPatchNoteNo(7);
    LobbyNoticePopup* popup = OpenHomeAndNotice();
    Answer(R"({"currNoticeNo": 3, "currPatchNoteNo": 8})");
    ASSERT_TRUE(RewardShown());
    int clicks = 0;
    // The lambda writes to the local counter by reference, so the popup may not call it after the
    // test body has ended.
    popup->SetRewardReadMoreButtonClickAction([&clicks] { ++clicks; });
    Find("5_PopupView/12_LobbyNoticePopup/12_RewardReadMore")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(paths.back(), "notice_patchnote") << "the reward is not asked for";

    RunFor(3);  // the lobby's gauges are done filling and hold no key
    auto* blocker = krov::GlobalUIEventBlocker::instance();
    // With no keys held by others, the blocker's state below depends on nothing but the call made
    // here.
    ASSERT_TRUE(blocker->blockKeyList().empty());
    blocker->SetEventBlocker(true);
    ASSERT_TRUE(blocker->isBlocked());
    popup->OpenPatchNote();
    // Opening the patch note has to lift the block itself, as nothing else in the test does.
    EXPECT_FALSE(blocker->isBlocked());
    ASSERT_EQ(platform::Browser::openedURLs().size(), 1u);
    EXPECT_EQ(platform::Browser::openedURLs()[0], popup->url());
}

TEST_F(LobbyNoticePopupTest, ALaterOpeningAsksAgainWhenEitherServerNumberChangedOrTheLobbyWasLoadedAnew) {
    struct Case {
        const char* name;
        int serverPatchNo;
        int serverNoticeNo;
        bool lobbyLoadedAnew;
        bool asks;
    };
    // Columns are the server's patch number, its notice number, whether the scene is loaded again,
    // and whether a request is expected. Every case starts from 7 and 3 as fetched, so 8, 3
    // differs in the patch note only and 7, 4 in the notice only.
    const Case cases[] = {
        {"both numbers as fetched", 7, 3, false, false},
        {"a newer patch note", 8, 3, false, true},
        {"a newer notice", 7, 4, false, true},
        {"back in a new lobby scene", 7, 3, true, true},
    };
    const std::string numbers = R"({"currNoticeNo": 3, "currPatchNoteNo": 7})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own lobby and therefore fetches at first, and the reply writes 7 and
        // 3 over the numbers the case before left in the prefs.
        LobbyNoticePopup* popup = OpenHomeAndNotice(numbers);
        ASSERT_EQ(paths, std::vector<std::string>{"notice_patchnote"});
        Answer(numbers);
        ASSERT_TRUE(popup->isOpen());
        popup->ClosePopup();

        if (c.lobbyLoadedAnew) {
            // The old pointer belongs to the previous scene and is replaced. The helper also
            // clears the recorded paths, so a single entry means a new request.
            popup = OpenHomeAndNotice(numbers);
        } else {
            krov::StorageNotice::instance().SetCurrPatchNoteNo(c.serverPatchNo);
            krov::StorageNotice::instance().SetCurrNoticeNo(c.serverNoticeNo);
            // Drops the first opening's request, so that an empty list means the second opening
            // did not ask.
            paths.clear();
            popup->OpenPopupWithSetData();
        }
        // Comparing the whole list catches a doubled request as well as a missing one.
        EXPECT_EQ(paths, c.asks ? std::vector<std::string>{"notice_patchnote"} : std::vector<std::string>{});
        if (c.asks) {
            // The reply confirms the changed numbers, and these must then be the saved ones; for
            // the newer patch note that is 8 and 3.
            Answer(R"({"currNoticeNo": )" + std::to_string(c.serverNoticeNo) + R"(, "currPatchNoteNo": )" +
                   std::to_string(c.serverPatchNo) + "}");
            EXPECT_EQ(krov::QVPlayerPrefs::GetInt("PATCH_NO"), c.serverPatchNo);
            EXPECT_EQ(krov::QVPlayerPrefs::GetInt("NOTICE_NO"), c.serverNoticeNo);
        }
        // Holds in every case: without a request the popup opens at once from the stored texts,
        // otherwise after the reply.
        EXPECT_TRUE(popup->isOpen());
        popup->ClosePopup();
    }
}

TEST_F(LobbyNoticePopupTest, AFailedFetchOpensNothingAndAFailedCollectingKeepsTheRewardButton) {
    krov::StorageUser::instance().SetLastRewardPatchNoteNo(7);
    LobbyNoticePopup* popup = OpenHomeAndNotice();
    Fail();
    EXPECT_FALSE(popup->isOpen());
    // A failed fetch does not count as the first one, so this opening asks again. The paths are
    // not cleared in between, hence two entries.
    popup->OpenPopupWithSetData();
    EXPECT_EQ(paths, (std::vector<std::string>{"notice_patchnote", "notice_patchnote"})) << "still nothing fetched";
    Answer(R"({"currNoticeNo": 3, "currPatchNoteNo": 8})");
    ASSERT_TRUE(popup->isOpen());
    ASSERT_TRUE(RewardShown());

    Find("5_PopupView/12_LobbyNoticePopup/12_RewardReadMore")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(paths.back(), "patchnote/reward");
    Fail();
    EXPECT_TRUE(RewardShown()) << "the reward is still to be collected";
    // The collected number stays at 7, below patch note 8, so the reward can still be claimed with
    // another click.
    EXPECT_EQ(krov::StorageUser::instance().lastRewardPatchNoteNo(), 7);
}

}  // namespace
