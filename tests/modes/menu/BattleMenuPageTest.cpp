/*
 * Drives the battle menu page the way a player does and checks which mode it shows and saves,
 * which buttons are locked or marked, when it asks about the daily gold, and how its sub-pages,
 * deck tabs and server refreshes behave. Tests put records into storage and the data managers, or
 * edit shipped tables and prefabs and then call ReloadPage, before they open the page, because
 * most of the state is drawn on opening. They then press a button or call a method and read the
 * widgets, toasts, log or captured requests. Sent requests are kept by path, with their reply
 * callbacks pending, so a test decides when the answer arrives. The league and world raid managers
 * are singletons, so the tests that fill them clear them at the end.
 */
#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "cards/deck/DeckButtons.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/QVConst.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "modes/menu/BattleMenuPageNeighbours.h"
#include "state/SmallRecords.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "shop/BoosterPackPage.h"
#include "tables/battle/StoryTables.h"
#include "tables/economy/TableShopItem.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::BattleModeType;
using krov::QVPlayerPrefs;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class BattleMenuPageTest : public modestest::BattleMenuFixture {};

// Two values are followed here: the last open mode, which changes with every switch, and the saved
// number, which changes only for modes that may be remembered. The next plain opening starts from
// the saved one.
TEST_F(BattleMenuPageTest, ANewUserOpensOnTrophyAndWaveOrWorldRaidNeverBecomeThePreference) {
    ASSERT_TRUE(page->OpenPage());
    EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Trophy);
    // The preference holds the mode's number, the same one that prefixes its button and panel
    // names: 22 for Trophy, 11 for Training.
    EXPECT_EQ(QVPlayerPrefs::GetInt(SavedModeKey()), 22);
    EXPECT_TRUE(krov::BattleMenuPageBase::isPageOpen());
    ASSERT_NE(page->currentPanel(), nullptr);
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Trophy);

    // Both modes are really opened, so the last open mode follows them, yet the saved number must
    // still be the 22 written by the first opening.
    for (BattleModeType unsaved : {BattleModeType::Wave, BattleModeType::WorldRaid}) {
        page->OpenPageWithSpecifiedBattleMode(unsaved);
        EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), unsaved);
        EXPECT_EQ(QVPlayerPrefs::GetInt(SavedModeKey()), 22);
    }
    // Training may be saved, so the number goes from 22 to 11. This also gives the reopening at
    // the end a value that differs from both the default and wave.
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    ASSERT_NE(page->currentPanel(), nullptr) << "switched while open";
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Training);
    EXPECT_TRUE(page->currentPanel()->gameObject().activeSelf());
    EXPECT_EQ(QVPlayerPrefs::GetInt(SavedModeKey()), 11);

    // The page is not closed in between, so this switch has to hide the Training panel itself as
    // well as show the wave one. The saved number stays 11.
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    ASSERT_NE(page->currentPanel(), nullptr);
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Wave);
    EXPECT_FALSE(Find("11_BattleMenuPageModeDetailParent/11_Training")->activeSelf());
    EXPECT_FALSE(Find("1_DeckParts")->activeSelf()) << "wave hides the deck";
    // Closing while wave is shown must not carry wave over: the page opened next reads 11 and
    // comes up on Training.
    ASSERT_TRUE(page->ClosePage());
    EXPECT_FALSE(krov::BattleMenuPageBase::isPageOpen());
    ASSERT_TRUE(page->OpenPage());
    EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Training) << "the saved mode, not wave";
}

TEST_F(BattleMenuPageTest, AWinCardModeHidesThePlunderButtonOnly) {
    // PlunderHard is one difficulty of the win-card mode and has no button of its own, so the
    // button to hide is the shared one, number 2. The loop also proves that no other button in the
    // grid is hidden with it.
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::PlunderHard);
    for (engine::GameObject* button : Find("4_BattleModeSelectButtonParent/Grid")->children())
        EXPECT_EQ(button->activeSelf(), button->name() != "2_WinCard") << button->name();
    // After the switch the page hides the button of the new mode and must bring back the one it
    // hid before.
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    EXPECT_FALSE(ModeButton(11)->activeSelf());
    EXPECT_TRUE(ModeButton(2)->activeSelf());
}

// The lock compares the player's furthest sub-story with the mode's limit, and reaching the limit
// is enough. With a limit of 2, an available 2 opens trophy and an available 1 locks it.
TEST_F(BattleMenuPageTest, ALockedModeButtonShowsItsSubStoryAndRefusesWithAToast) {
    const int limit = 2;  // the trophy row's unlock sub-story in the shipped tables
    const std::string name = krov::TableSubStory::GetSubStoryNameText(limit);
    // Searching a toast for an empty name would succeed on any text, so the name has to be there
    // for the check below to mean something.
    ASSERT_FALSE(name.empty());
    for (int available : {limit, limit - 1}) {
        SCOPED_TRACE(available);
        // The progress is set before the page is opened, since the buttons are drawn from it then.
        // Training is the mode opened because the shown mode hides its own button, and trophy's
        // has to be there to press.
        krov::StorageUser::instance().SetAvaliableSubStoryNo(available);
        toasts.clear();
        page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
        engine::GameObject* trophy = ModeButton(22);
        const bool locked = available < limit;
        EXPECT_EQ(trophy->Find("0_Lock")->activeSelf(), locked);
        EXPECT_EQ(trophy->Find("1_LimitStoryName")->activeSelf(), locked);
        EXPECT_EQ(trophy->Find("2_BattleModeName")->activeSelf(), !locked);
        // The name is written into the label in both passes; an open button merely keeps the label
        // hidden.
        EXPECT_EQ(trophy->Find("1_LimitStoryName")->GetComponent<engine::UILabel>()->text(), name);
        // One press tells the two states apart: a locked button raises a single toast and leaves
        // the page on Training, an open one raises none and switches to Trophy.
        trophy->GetComponent<engine::UIButton>()->OnPointerClick();
        if (locked) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_NE(toasts[0].find(name), std::string::npos) << toasts[0];
            EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Training);
        } else {
            EXPECT_TRUE(toasts.empty());
            EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Trophy);
        }
    }
}

// A lock text the string table breaks is reported; the toast then names
// the sub-story alone.
TEST_F(BattleMenuPageTest, AMalformedLockTextIsReportedAndTheToastNamesTheSubStory) {
    // The brace is never closed, so the text cannot be formatted with the sub-story name.
    UseUITexts({{"1344", "Locked until {0"}});
    ReloadPage();
    // An available 1 is below trophy's limit of 2, so the button is locked and its lock text is
    // needed.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    // The capture starts before the opening, because the broken text is already reported while the
    // buttons are drawn and not first on the press.
    engine::LogCapture log;
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BattleModeButton] lock text, "));
    toasts.clear();
    ModeButton(22)->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], krov::TableSubStory::GetSubStoryNameText(2));
}

// Every shipped mode button names a sub-story row; a limit the data leaves
// without one is reported by the lookup and the page still opens, the button
// locked with no name.
TEST_F(BattleMenuPageTest, AModeLimitWithoutASubStoryRowIsReportedAndThePageStillOpens) {
    // Any number without a row in the sub-story table would do; the same constant builds the
    // expected log line, so the two cannot drift apart.
    constexpr int kNoRow = 987;
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
        // Cell 1 is matched against the mode number and cell 2 holds the limit, so only trophy's
        // limit changes.
        if (c[1] == "22") c[2] = std::to_string(kNoRow);
    });
    // The page is built anew after the edit, so that its buttons take their limits from the
    // changed sheet.
    ReloadPage();
    engine::LogCapture log;
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : " + std::to_string(kNoRow)));
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Training);
    engine::GameObject* trophy = ModeButton(22);
    EXPECT_TRUE(trophy->Find("0_Lock")->activeSelf());
    EXPECT_EQ(trophy->Find("1_LimitStoryName")->GetComponent<engine::UILabel>()->text(), "");
    // One bad row must not lock the rest. Training, number 11, is left out because it is the shown
    // mode.
    for (int mode : {12, 2, 20, 14, 18, 99})
        EXPECT_FALSE(ModeButton(mode)->Find("0_Lock")->activeSelf()) << mode;
}

// A mode without a limit is never locked and looks up no sub-story.
TEST_F(BattleMenuPageTest, AModeWithoutALimitLooksUpNoSubStory) {
    EditShippedSheet("tabledata/240_BattleMode", [](modestest::Cells& c) {
        // A limit of -1 stands for no limit, so it must be recognised before it is used as a key
        // into the sub-story table.
        if (c[1] == "22") c[2] = "-1";
    });
    ReloadPage();
    // With an available 0, trophy's usual limit of 2 would lock the button; only the missing limit
    // keeps it open.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(0);
    engine::LogCapture log;
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    EXPECT_FALSE(log.Contains("The key is not valid : -1"));
    engine::GameObject* trophy = ModeButton(22);
    EXPECT_FALSE(trophy->Find("0_Lock")->activeSelf());
    EXPECT_EQ(trophy->Find("1_LimitStoryName")->GetComponent<engine::UILabel>()->text(), "");
}

// The question needs both conditions at once: the count has reached the day's limit and the reset
// time is still ahead of the server time. Each case below breaks one of them or leaves the record
// out.
TEST_F(BattleMenuPageTest, TheDailyGoldCheckAsksOnlyWhileTheRewardIsUsedUpBeforeItsReset) {
    // The reset times of the cases lie 60,000 ms to either side of this instant: 1800000060000 is
    // a minute ahead and 1799999940000 a minute past.
    constexpr int64_t kNowMs = 1'800'000'000'000;
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
    // The day's gains of the daily gold row, as the shipped table gives them.
    const int limit = krov::TableShopItem::GetAbleToGainCount(krov::QVConst::DAILY_GOLD_REWARD_DATA);
    // The case with one gain left uses limit - 1, which would be a negative count if the limit
    // were 0.
    ASSERT_GT(limit, 0);
    // Builds the reply the server would send for one shop item; the count is a number, while the
    // reset time is a string of milliseconds.
    const auto record = [](int count, const char* resetTime) {
        return R"([{"userNo": 5, "tableNo": 1, "count": )" + std::to_string(count) + R"(, "resetTime": ")" + resetTime +
               R"("}])";
    };
    struct Case {
        const char* name;
        std::string limits;
        bool asks;
    };
    for (const Case& c : {Case{"used up, reset ahead", record(limit, "1800000060000"), true},
                          Case{"one left, reset ahead", record(limit - 1, "1800000060000"), false},
                          Case{"used up, reset passed", record(limit, "1799999940000"), false},
                          Case{"no record", "[]", false}}) {
        SCOPED_TRACE(c.name);
        krov::StorageUser::instance().SetShopItemLimitDataList(krov::HTTPResponse::Parse(c.limits));
        // The gold record is evaluated while the page draws itself on opening, so every case needs
        // a fresh opening. The results are not checked, since in the first pass there is no open
        // page to close.
        page->ClosePage();
        page->OpenPage();
        int starts = 0;
        // Without a question the callback runs before the call returns, so starts is 1 at once.
        // With the question open it has to wait for the player, and starts is still 0.
        page->CheckForStartBattle([&starts] { ++starts; });
        EXPECT_EQ(krov::GlobalMessagePopup::IsMessagePopupOpen(), c.asks);
        EXPECT_EQ(starts, c.asks ? 0 : 1);
        if (c.asks) {
            // The question is dismissed and a frame is run, so that the next case does not find
            // this popup still open and take it for its own.
            krov::GlobalMessagePopup::CurrentMessagePopupClose();
            Step();
        }
    }
}

// A daily gold record whose reset time is no number is reported; the page
// opens all the same, marked open, and a battle starts without the question.
TEST_F(BattleMenuPageTest, AnUnreadableDailyGoldResetTimeIsReportedAndThePageStillOpens) {
    krov::StorageUser::instance().SetShopItemLimitDataList(
        krov::HTTPResponse::Parse(R"([{"userNo": 5, "tableNo": 1, "count": 99, "resetTime": "tomorrow"}])"));
    // The report comes from the drawing during OpenPage, so the capture has to be in place first.
    engine::LogCapture log;
    ASSERT_TRUE(page->OpenPage());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BattleMenuPage] SetDataAndUI, daily gold reset time"));
    EXPECT_TRUE(krov::BattleMenuPageBase::isPageOpen());
    EXPECT_EQ(QVPlayerPrefs::GetInt(SavedModeKey()), 22) << "the mode was drawn and saved";
    int starts = 0;
    // An unreadable time counts as nothing to ask about: the start goes straight through, even
    // though the record carries a count of 99.
    page->CheckForStartBattle([&starts] { ++starts; });
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen());
}

// Records what the page asks of the chat and the game tips.
class RecordingNeighbours : public krov::BattleMenuPageNeighbours {
public:
    // Requests are kept in order and not just as the latest state, so a test can see that opening
    // sends exactly one false and closing adds exactly one true.
    void SetChattingUIActive(bool isActive) override { chat.push_back(isActive); }
    void OpenBattleRuleGameTips() override { ++tips; }
    void OpenArenaGuideGameTips() override { ++arenaTips; }
    std::vector<bool> chat;
    int tips = 0;
    int arenaTips = 0;
};

TEST_F(BattleMenuPageTest, TheChatHidesWhileThePageIsOpenAndTheTipButtonOpensTheBattleRuleTips) {
    // The test keeps its own shared pointer to read the records later. The object is installed
    // before the page opens, since hiding the chat is part of the opening.
    auto neighbours = std::make_shared<RecordingNeighbours>();
    krov::BattleMenuPageNeighbours::Install(neighbours);
    ASSERT_TRUE(page->OpenPage());
    EXPECT_EQ(neighbours->chat, (std::vector<bool>{false}));
    page->gameObject().Find("5_GameTipButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(neighbours->tips, 1);
    ASSERT_TRUE(page->ClosePage());
    EXPECT_EQ(neighbours->chat, (std::vector<bool>{false, true}));
    EXPECT_FALSE(page->IsArenaPassPageOpen()) << "no arena pass page in this test's registry";
}

// The routine restarts the fade at once, waits a frame, then sizes the spacer of a tab and lays
// the row out again. Every value it should change is first set to something it would not produce,
// so that a step left out shows.
TEST_F(BattleMenuPageTest, RepositioningTheDeckTabsFitsEachToItsLabelLaysThemOutAndFadesThemIn) {
    ASSERT_TRUE(page->OpenPage());
    engine::GameObject* tabs = Find("1_DeckParts/1_DeckSelectTabs");
    engine::GameObject* first = tabs->Find("0_Deck1");
    // The spacer starts at width 1. It must end at 95, the label's width of 90 plus the 5 by which
    // the selection sprite reaches out to the left (90 - (-5)).
    engine::GameObject* space = engine::GameObject::Create("10_Space");
    space->SetParent(first, false);
    space->AddComponent<engine::UIWidget>()->width = 1;
    // A tab finds its parts when it is given its data; the page itself never gives it any.
    first->GetComponent<krov::DeckSlotButton>()->SetData(1, true, false, nullptr);
    first->Find("2_Label")->GetComponent<engine::UILabel>()->width = 90;
    first->Find("1_Select")->GetComponent<engine::UISprite>()->leftAnchorAbsolute = -5;
    engine::GameObject* second = tabs->Find("1_Deck2");
    // The second tab is put far off its place; only a new layout of the row can move it away from
    // 999.
    second->SetLocalPosition({999, 999, 0});
    auto* fade = tabs->GetComponent<engine::TweenAlpha>();
    // The fade is put at its end, so that falling back to 0 proves a restart.
    fade->SetTweenFactor(1);

    // Starting a routine runs it up to its first wait. That is why the fade is already reset here
    // while the spacer still has its old width.
    engine::RoutineHandle routine = page->StartRoutine(page->RepositionDeckSelectButtons());
    EXPECT_EQ(fade->tweenFactor(), 0) << "the fade starts over at once";
    EXPECT_EQ(space->GetComponent<engine::UIWidget>()->width, 1) << "a frame before the tabs are re-spaced";
    // The loop is bounded, so a routine that never ends fails the next check and does not hang the
    // test.
    for (int frame = 0; frame < 3 && !routine.IsDone(); ++frame) Step();
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(space->GetComponent<engine::UIWidget>()->width, 95);
    EXPECT_TRUE(space->activeSelf());
    EXPECT_NE(second->localPosition().x, 999) << "the table laid the row out again";
    EXPECT_TRUE(fade->enabled());
    EXPECT_TRUE(fade->playingForward());
}

// The press has to look at the kind of page found in the pack slot: a booster pack page is opened,
// any other page is left closed and reported.
TEST_F(BattleMenuPageTest, ThePackButtonOpensOnlyABoosterPackPage) {
    ASSERT_TRUE(page->OpenPage());
    krov::PageBase* pack = page->GetOtherPageBase(krov::OtherPageParts::kPackPage);
    ASSERT_NE(dynamic_cast<krov::BoosterPackPage*>(pack), nullptr) << "the shipped page has its pack page";
    Click("2_PackButtonParent/1_PackPageOpenButton");
    EXPECT_TRUE(pack->isOpen());
    ASSERT_TRUE(page->ClosePage());

    // The pack slot of the sub-pages holds a page of another kind.
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/UIPrefab/BattleMenuPage.json", text));
    auto layout = nlohmann::json::parse(text);
    // Only the entry named 1_PackPage is replaced. It keeps its name, so the page still finds the
    // slot, but its single component is now a world reward page. The extra braces around the type
    // make a list with one object in it.
    for (auto& child : layout["children"])
        if (child["name"] == "20_OtherPageParent")
            for (auto& sub : child["children"])
                if (sub["name"] == "1_PackPage") sub = {{"name", "1_PackPage"}, {"components", {{{"type", "WorldRewardInfoPage"}}}}};
    dataDir().Write("UIPrefab/BattleMenuPage.json", layout.dump());
    // The prefab is read when the page is built, so the changed layout shows only after a reload.
    ReloadPage();
    ASSERT_TRUE(page->OpenPage());
    krov::PageBase* other = page->GetOtherPageBase(krov::OtherPageParts::kPackPage);
    // The slot is filled, so the message about a null pack page below comes from the wrong kind of
    // page and not from an empty slot.
    ASSERT_NE(other, nullptr);
    engine::LogCapture log;
    Click("2_PackButtonParent/1_PackPageOpenButton");
    EXPECT_TRUE(log.Contains("[BattleMenuPage] PackPageOpenButtonClick, packPage is null"));
    EXPECT_FALSE(other->isOpen());
}

}  // namespace

namespace {

TEST_F(BattleMenuPageTest, SubPagesAreClosedOneAtATimeAndNoneIsOpenBeforeTheFirstOpen) {
    EXPECT_FALSE(page->IsOtherPageOpen()) << "not initialised yet";
    ASSERT_TRUE(page->OpenPage());
    EXPECT_FALSE(page->IsOtherPageOpen()) << "opening closes every sub-page";
    krov::PageBase* pack = page->GetOtherPageBase(krov::OtherPageParts::kPackPage);
    krov::PageBase* rewards = page->GetOtherPageBase(krov::OtherPageParts::kWorldRewardInfoPage);
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(rewards, nullptr);
    // The sub-pages are opened directly, which lets two be open together; that is what shows
    // whether one call closes one page or all of them.
    pack->OpenPage();
    rewards->OpenPage();
    page->CloseOtherOpendPage();
    // Two different flags mean exactly one page is still open. Which of them closes first is left
    // free.
    EXPECT_NE(pack->isOpen(), rewards->isOpen()) << "only one of the two closes";
    EXPECT_TRUE(page->IsOtherPageOpen());
    page->CloseOtherOpendPage();
    EXPECT_FALSE(page->IsOtherPageOpen());
}

// The fixture sets up no mode selection popup, so the panel's action has nothing to open. Called
// directly it lets the exception out; reached through the button it must end in an error log, with
// the page still on its mode.
TEST_F(BattleMenuPageTest, TheModeChangeOfALobbyWithoutTheModeSelectionIsAReportedFailure) {
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
    ASSERT_NE(page->currentPanel(), nullptr);
    EXPECT_THROW(page->currentPanel()->BattleButtonClickAction(), std::out_of_range);
    engine::LogCapture log;
    Click("11_BattleMenuPageModeDetailParent/22_Trophy/ChangeMode");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "popup")) << "the press reports the missing popup";
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Trophy);
}

// A requested mode wins over the saved one, and being savable it also replaces it: the 22 written
// here becomes 11 once Training is open.
TEST_F(BattleMenuPageTest, ARequestedModeOpensOverTheSavedOneAndTheDeckShortcutKeepsItThroughAClose) {
    QVPlayerPrefs::SetInt(SavedModeKey(), 22);
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Training);
    ASSERT_TRUE(page->isOpen());
    ASSERT_NE(page->currentPanel(), nullptr);
    EXPECT_EQ(page->currentPanel()->battleModeType(), BattleModeType::Training);

    // Wave is not saved, so a plain close would fall back to Training. Going to the deck by the
    // shortcut must suppress that fallback for the close that follows.
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    page->DeckShortCutButtonClick();
    ASSERT_TRUE(page->ClosePage());
    EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Wave) << "kept for the way back";
    // The exception holds for one close only: after another opening, an ordinary close brings back
    // the saved Training.
    ASSERT_TRUE(page->OpenPage());
    ASSERT_TRUE(page->ClosePage());
    EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Training) << "a plain close restores";
}

}  // namespace

namespace {

// Each refresh asks the server for what it names and redraws only once the
// reply is there (a redraw closes every sub-page); a normal refresh redraws
// at once.
TEST_F(BattleMenuPageTest, ARefreshAsksForWhatItNamesAndRedrawsOnTheReply) {
    struct Case {
        krov::RefreshUIType type;
        // Null marks the refresh that sends no request.
        const char* path;
    };
    ASSERT_TRUE(page->OpenPage());
    krov::PageBase* pack = page->GetOtherPageBase(krov::OtherPageParts::kPackPage);
    ASSERT_NE(pack, nullptr);
    for (const Case& c : {Case{krov::RefreshUIType::kEvent, "contents"}, Case{krov::RefreshUIType::kWave, "league/schedule"},
                          Case{krov::RefreshUIType::kWorldRaid, "world/raid/schedule"},
                          Case{krov::RefreshUIType::kTrophy, "trophy/schedule"}, Case{krov::RefreshUIType::kNormal, nullptr}}) {
        SCOPED_TRACE(c.path ? c.path : "normal");
        paths.clear();
        pending.clear();
        // The open pack page serves as a probe: a redraw closes all sub-pages, so whether it is
        // still open tells if the page has been drawn again. The world box is shown by hand so
        // that its hiding can be seen.
        pack->OpenPage();
        Find("3_WorldInfo")->SetActive(true);
        page->RefreshUI(c.type);
        EXPECT_FALSE(Find("3_WorldInfo")->activeSelf()) << "the world box goes at once";
        if (!c.path) {
            EXPECT_TRUE(paths.empty());
            EXPECT_FALSE(pack->isOpen()) << "redrawn at once";
            continue;
        }
        // Calling front() on an empty list is undefined, so the test stops here if nothing was
        // sent.
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.front(), c.path);
        EXPECT_TRUE(pack->isOpen()) << "nothing redrawn before the reply";
        // The callback is moved out before the list is cleared, because clearing would destroy it;
        // only then is it run, and an empty reply is enough to cause the redraw.
        auto reply = std::move(pending.front());
        pending.clear();
        reply(krov::HTTPResponse::Parse("{}"));
        EXPECT_FALSE(pack->isOpen()) << "redrawn on the reply";
    }
}

TEST_F(BattleMenuPageTest, ChoosingTheSelectedDeckSendsNothingAndAnotherDeckIsAskedForThenRedrawn) {
    ASSERT_TRUE(page->OpenPage());
    // Requests sent by the opening itself are dropped, so that what follows was caused by the deck
    // buttons.
    paths.clear();
    pending.clear();
    page->DeckSelectButtonClick(0);
    EXPECT_TRUE(paths.empty()) << "deck 0 is already the selected one";

    krov::PageBase* pack = page->GetOtherPageBase(krov::OtherPageParts::kPackPage);
    // Again the open sub-page shows the redraw: it must survive the request and close only after
    // the answer.
    pack->OpenPage();
    page->DeckSelectButtonClick(2);
    ASSERT_EQ(paths, std::vector<std::string>{"select_deck"});
    EXPECT_NE(lastBody.find("\"deckIdx\":2"), std::string::npos) << lastBody;
    EXPECT_TRUE(pack->isOpen());
    Answer(R"({"deckIdx": 2})");
    EXPECT_EQ(me->privateUserData()->selectedDeckNo(), 2);
    EXPECT_FALSE(pack->isOpen()) << "the page is drawn again";
}

// The new mark of the mode change lights for news of another mode (an
// unclaimed league reward) but never for the shown mode, wave or world raid.
TEST_F(BattleMenuPageTest, TheNewMarkLightsForNewsOfAnotherModeOnly) {
    engine::GameObject* mark = Find("12_BattleModeNewIcon");
    ASSERT_NE(mark, nullptr);
    krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(
        krov::HTTPResponse::Parse(R"([{"no": 4, "startTime": "1900000000000", "endTime": "1900000001000"}])"));
    auto* raid = page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::WorldRaid);
    // The raid has to have a reason of its own for a mark; without this check the dark mark below
    // could simply mean that there was no news.
    ASSERT_TRUE(raid && raid->HasNewMarkActivatedReason()) << "a raid not seen yet";
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
    EXPECT_FALSE(mark->activeSelf()) << "world raid lights no mark";

    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 2, "startTime": "1700000000000", "endTime": "1900000000000", "quests": [], "rewardLinks": []}])"));
    LinkLeagueRecord(true);
    // The league is opened while its reward waits, so the same news is first the shown mode's,
    // which lights nothing, and after the switch to Trophy another mode's, which does.
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::League);
    auto* league = page->GetBattleMenuPageModeDetailComponentBase(BattleModeType::League);
    ASSERT_TRUE(league && league->HasNewMarkActivatedReason()) << "the league reward waits";
    EXPECT_FALSE(mark->activeSelf()) << "the shown mode lights no mark";
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
    EXPECT_TRUE(mark->activeSelf());
    krov::LeagueDataManager::instance().ClearAllData();
    krov::WorldRaidDataManager::instance().ClearAllData();
}

// Closing a sub-page draws the new marks again: the pack notice follows the
// packs the player holds, the mode change's mark the news of another mode.
TEST_F(BattleMenuPageTest, ClosingASubPageRedrawsThePackNoticeAndTheModeChangeMark) {
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
    engine::GameObject* notice = Find("2_PackButtonParent/2_PackPageNotice");
    engine::GameObject* mark = Find("12_BattleModeNewIcon");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(mark, nullptr);
    // Both marks start dark, so lighting up at the end can only come from the records added in
    // between.
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(mark->activeSelf());
    krov::PageBase* rewards = page->GetOtherPageBase(krov::OtherPageParts::kWorldRewardInfoPage);
    ASSERT_NE(rewards, nullptr);
    rewards->OpenPage();

    // A pack waits in a locked slot, and a league reward waits.
    krov::StorageUser::instance().SetBoosterPackData(
        std::make_shared<krov::BoosterData>(101, 1, 1, krov::LadderTier::Prologue, false, false, "0", false));
    krov::LeagueDataManager::instance().SetLeagueScheduleDataDictionay(krov::HTTPResponse::Parse(
        R"([{"no": 2, "startTime": "1700000000000", "endTime": "1900000000000", "quests": [], "rewardLinks": []}])"));
    LinkLeagueRecord(true);
    EXPECT_FALSE(notice->activeSelf()) << "nothing is redrawn while the sub-page is open";
    // Changing the records alone redraws nothing; the closing of the sub-page is the event that
    // makes the page read them again.
    rewards->ClosePage();
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(mark->activeSelf());
    // The pack and the league data live in singletons, so they are taken out again before the test
    // ends.
    krov::StorageUser::instance().RemoveBoosterPack(1);
    krov::LeagueDataManager::instance().ClearAllData();
}

}  // namespace

namespace {

// The close button brings the lobby music back, looping, then closes the
// page, which frees the back key and restores the saved mode.
TEST_F(BattleMenuPageTest, TheCloseButtonBringsTheLobbyMusicBackAndClosesThePage) {
    // The lobby music needs a clip under its name in the data folder before the press that starts
    // it.
    dataDir().Write(std::string("bgm/") + std::string(krov::BGMController::LOBBY) + ".clip", "length=60");
    ASSERT_TRUE(page->OpenPage());
    // Wave is shown and the back key locked on purpose, so that the restored mode and the released
    // key are visible changes and not the state the page began with.
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Wave);
    krov::BackButton::instance()->SetLock(true);
    Click("99_CloseButton/CloseButton");
    EXPECT_FALSE(page->isOpen());
    EXPECT_FALSE(krov::BattleMenuPageBase::isPageOpen());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
    EXPECT_EQ(krov::BattleMenuPage::lastOpenBattleModeType(), BattleModeType::Trophy) << "wave is never saved";
    krov::BGMController* bgm = krov::BGMController::instance();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->currentPlayingBGM(), krov::BGMController::LOBBY);
    ASSERT_NE(bgm->bgmSource(), nullptr);
    EXPECT_TRUE(bgm->bgmSource()->loop());
}

}  // namespace
